#pragma once
// The one channel through which every message reaches a person. The GUI shows a modal box;
// tests and command-line tools install a handler that records or prints instead.
#include <functional>
#include <string>

namespace vedar {

enum class MessageKind { Info, Error };

struct Message {
  MessageKind kind = MessageKind::Info;
  std::string caption;  // 1251; empty: the application's title
  std::string text;     // 1251
};

using MessageHandler = std::function<void(const Message&)>;

void ShowMessage(const std::string& text);
void ShowMessage(const Message& message);

// Returns the handler that was installed before. An empty handler restores the default one
// (a modal box when a widget application runs, standard error otherwise).
MessageHandler SetMessageHandler(MessageHandler handler);

// Prints every message to standard error as UTF-8, one line per message.
void PrintMessageToStderr(const Message& message);

// Installs a handler for the lifetime of the object, then puts the previous one back.
class ScopedMessageHandler {
 public:
  explicit ScopedMessageHandler(MessageHandler handler);
  ~ScopedMessageHandler();
  ScopedMessageHandler(const ScopedMessageHandler&) = delete;
  ScopedMessageHandler& operator=(const ScopedMessageHandler&) = delete;

 private:
  MessageHandler previous_;
};

}  // namespace vedar
