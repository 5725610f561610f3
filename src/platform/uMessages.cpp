#include "uMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "uText.h"

namespace vedar {
namespace {

MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}

void DefaultHandler(const Message& m) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QString caption = m.caption.empty() ? QApplication::applicationDisplayName() : ToQString(m.caption);
    if (m.kind == MessageKind::Error)
      QMessageBox::critical(QApplication::activeWindow(), caption, ToQString(m.text));
    else
      QMessageBox::information(QApplication::activeWindow(), caption, ToQString(m.text));
    return;
  }
  PrintMessageToStderr(m);
}

}  // namespace

void PrintMessageToStderr(const Message& m) {
  std::string line = m.caption.empty() ? m.text : m.caption + ": " + m.text;
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  std::fprintf(stderr, "%s\n", Cp1251ToUtf8(line).c_str());
}

void ShowMessage(const std::string& text) { ShowMessage(Message{MessageKind::Info, {}, text}); }

void ShowMessage(const Message& message) {
  if (Handler())
    Handler()(message);
  else
    DefaultHandler(message);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
  MessageHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

ScopedMessageHandler::ScopedMessageHandler(MessageHandler handler)
    : previous_(SetMessageHandler(std::move(handler))) {}

ScopedMessageHandler::~ScopedMessageHandler() { SetMessageHandler(std::move(previous_)); }

}  // namespace vedar
