/*
 * Splits an action string into commands at each "//" and each command into a lower-cased name and
 * its "*"-separated arguments, keeping the raw text that follows each command. Rebuild writes a
 * command back as its name and arguments. For example, "Form_Close*6//nil" gives form_close with
 * the argument 6 and Rest "nil", then nil.
 */
#include "skCommand.h"

namespace vedar {

TSkCommand::TSkCommand(std::string_view action) {
  size_t pos = 0;
  while (pos <= action.size()) {
    const size_t sep = action.find("//", pos);
    const std::string_view piece =
        action.substr(pos, sep == std::string_view::npos ? std::string_view::npos : sep - pos);
    const size_t star = piece.find('*');
    RCommand cmd;
    cmd.Name = LowerCase(piece.substr(0, star));
    if (star != std::string_view::npos) {
      cmd.ArgText = std::string(piece.substr(star + 1));
      size_t a = 0;
      const std::string_view args = cmd.ArgText;
      while (a <= args.size()) {
        const size_t next = args.find('*', a);
        const std::string_view arg =
            args.substr(a, next == std::string_view::npos ? std::string_view::npos : next - a);
        // Empty arguments are dropped, while ArgText keeps the text whole, so "a**b" gives two
        // arguments.
        if (!arg.empty()) cmd.Args.emplace_back(arg);
        if (next == std::string_view::npos) break;
        a = next + 1;
      }
    }
    if (sep != std::string_view::npos) cmd.Rest = std::string(action.substr(sep + 2));
    // A piece without a name (a leading "*", or nothing between two "//") is no command.
    if (!cmd.Name.empty()) commands_.push_back(std::move(cmd));
    if (sep == std::string_view::npos) break;
    pos = sep + 2;
  }
}

// The name's original case and any empty arguments are not restored, so "Go*a**b" rebuilds as
// "go*a*b".
std::string TSkCommand::Rebuild(int index) const {
  const RCommand& c = Command(index);
  std::string out = c.Name;
  for (const std::string& a : c.Args) out += "*" + a;
  return out;
}

}  // namespace vedar
