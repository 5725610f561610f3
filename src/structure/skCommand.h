#pragma once
// Action strings: commands separated by "//", each a name followed by "*"-separated arguments.
#include <QPointer>
#include <string>
#include <string_view>
#include <vector>

#include "uText.h"

class QObject;

namespace vedar {

// What every caller of the dispatch fills: the action, and where the raising control is (the
// point and height let a menu drop below it).
struct RHelpAction {
  std::string Action;
  int Height = 0;
  int X = 0;
  int Y = 0;
  QPointer<QObject> Sender;
};

struct RCommand {
  std::string Name;     // lower-cased
  std::string ArgText;  // everything after the first "*", unsplit
  TStringList Args;     // the non-empty arguments
  std::string Rest;     // the raw text after this command's "//"
};

class TSkCommand {
 public:
  explicit TSkCommand(std::string_view action);
  int Count() const { return static_cast<int>(commands_.size()); }
  const RCommand& Command(int index) const { return commands_[static_cast<size_t>(index)]; }
  // The command as text again: its name, then "*" and each argument.
  std::string Rebuild(int index) const;

 private:
  std::vector<RCommand> commands_;
};

}  // namespace vedar
