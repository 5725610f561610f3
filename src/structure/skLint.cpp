// The structure lint: one pass over a file's sections and keys, with the engine's vocabulary.
#include "skLint.h"

#include <QFileInfo>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "gPack.h"
#include "gPackUtils.h"
#include "skCommand.h"
#include "skUtils.h"
#include "skVocabulary.h"
#include "uIniFiles.h"
#include "uOsPath.h"
#include "uText.h"
#include "uUtils.h"

namespace vedar {
namespace {

// Edits that turn one name into the other; names here are short, so the table is small.
size_t Distance(std::string_view a, std::string_view b) {
  // Keeps one row of the edit table at a time: after pass i, row[j] is the number of edits that
  // turn the first i characters of a into the first j of b. It starts as 0, 1, 2 … because
  // reaching a prefix of b from nothing takes one insertion per character.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // diagonal holds the previous row's value at j-1, the cost before the last characters were
    // compared. row[0] = i is the cost of deleting all i characters.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      // The smallest of deleting from a, inserting from b, or replacing (free when the characters
      // match). For example, "capton" against "caption" ends at 1, one inserted "i".
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  // After the last pass the final cell covers both whole strings.
  return row[b.size()];
}

// " (может быть, caption)" when a known name is a slip of the pen away.
std::string Suggestion(std::string_view wrong, const std::vector<std::string_view>& known) {
  // bestDistance starts at 3, so only a name one or two edits away is offered. Because the
  // comparison is strict, a tie keeps the earlier name in `known`.
  std::string_view best;
  size_t bestDistance = 3;
  for (std::string_view k : known)
    if (const size_t d = Distance(wrong, k); d < bestDistance) best = k, bestDistance = d;
  return best.empty() ? std::string() : T1251(" (может быть, ") + std::string(best) + ")";
}

// Splits `types` at '|' and compares each field whole. For "tree|tree_ex" and "tree_ex", the first
// field "tree" fails, start moves to 5, and the second field matches. The loop ends when start
// passes the end (size + 1).
bool HasType(std::string_view types, std::string_view type) {
  size_t start = 0;
  while (start <= types.size()) {
    size_t end = types.find('|', start);
    if (end == std::string_view::npos) end = types.size();
    if (types.substr(start, end - start) == type) return true;
    start = end + 1;
  }
  return false;
}

// Spells a type list for messages, e.g. "tree|tree_ex" becomes "tree/tree_ex".
std::string TypesText(std::string_view types) {
  std::string out(types);
  std::replace(out.begin(), out.end(), '|', '/');
  return out;
}

// The keys whose value names another object of the file, and the types it may have.
std::string_view NamedObjectKey(std::string_view type, std::string_view key) {
  // The key is the pair (object type, key), both lower-cased by the callers, and the value is the
  // one type the named object must have. The table is static and built once.
  static const std::map<std::pair<std::string_view, std::string_view>, std::string_view> keys = {
      {{"sp_button", "but_next_tree"}, "tree"}, {{"sp_button", "but_prev_tree"}, "tree"},
      {{"sp_button", "menu"}, "pop_menu"},      {{"label", "html_title"}, "html"},
      {{"edit_box", "min_link"}, "edit_box"},   {{"html", "menu"}, "pop_menu"},
      {{"html", "link_tree_ex"}, "tree_ex"},    {{"html", "link_tree"}, "tree"},
      {{"html", "label_title"}, "label"},       {{"tree", "link_html"}, "html"},
      {{"tree", "but_next"}, "sp_button"},      {{"tree", "but_prev"}, "sp_button"},
      {{"tree_ex", "link_html"}, "html"},       {{"flash", "track_bar"}, "track_bar"},
      {{"media", "track_bar"}, "track_bar"},    {{"image", "menu"}, "pop_menu"},
      {{"list_img", "next_button"}, "button"},  {{"list_img", "prev_button"}, "button"}};
  // An empty view means the key names no object; CheckSection then goes on to its other checks.
  const auto it = keys.find({type, key});
  return it == keys.end() ? std::string_view() : it->second;
}

// The file a key's value names, or "" for a key that names none. Skins of controls are the widget
// set's business and are left out.
std::string NamedFile(std::string_view type, std::string_view key, const std::string& value) {
  // For these keys the whole value is the file name.
  if (key == "load" || (type == "sp_button" && key == "bmp") ||
      (type == "list_img" && (key == "next_gif" || key == "prev_gif")) ||
      (type == "form" && (key == "const" || key == "ico")))
    return value;
  // For a form's skin, only the field that StarField returns at index 1 is taken as the file.
  if (type == "form" && key == "skin") return StarField(value, 1);
  return {};
}

// A linter is used once per file. Run fills result_ in a fixed order: line index, object table,
// creation order, then each section, then the objects the program asks for.
class TLinter {
 public:
  // commands_ holds string_views, so the engine's and the program's command names must outlive the
  // linter.
  TLinter(const std::string& file, const TProgramWindow* program) : file_(file), program_(program) {
    for (const TEngineCommand& c : EngineCommands()) commands_.push_back(c.name);
    if (program_) commands_.insert(commands_.end(), program_->commands.begin(), program_->commands.end());
  }
  TLintResult Run();

 private:
  struct Object {
    std::string name;  // as written
    std::string type;  // lower-cased
  };
  void Problem(int line, const std::string& text) {
    result_.problems.push_back(file_ + (line > 0 ? T1251(", строка ") + std::to_string(line) : std::string()) +
                               ": " + text);
  }
  // Lines are looked up by lower-cased section, a newline, then the lower-cased key. An empty key
  // gives the line of the section's header. WithLine builds the same key from a message.
  int LineOf(const std::string& section, const std::string& key = {}) const {
    const auto it = result_.lines.find(LowerCase(section) + "\n" + LowerCase(key));
    return it == result_.lines.end() ? 0 : it->second;
  }
  void IndexLines(const std::string& bytes);
  void CheckSection(const std::string& section);
  void CheckActions(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& action);
  // `todo` says what to do when the name is missing; an object of another type is named as such.
  // True when the object is there with a fitting type.
  bool CheckName(const std::string& where, int line, const std::string& name, std::string_view types,
                 const std::string& todo, bool required = false);
  void PlanCreation(const TStringList& sections);
  bool FileThere(const std::string& name) const;

  std::string file_;
  const TProgramWindow* program_;
  std::vector<std::string_view> commands_;  // the engine's and the program's
  std::unique_ptr<TPakIniFile> ini_;
  std::map<std::string, Object> objects_;   // lower-cased name -> object
  std::string formName_;
  // Numbers come from PlanCreation. An object with no entry here is not checked for creation
  // order.
  std::map<std::string, int> created_;  // lower-cased name -> place in the order of creation
  TLintResult result_;
};

// Reads the raw text itself, apart from the ini parser, so every problem can point at a line. Each
// line is counted, including blank and ';' comment lines, so the numbers match an editor's.
void TLinter::IndexLines(const std::string& bytes) {
  std::string section;
  int number = 0;
  for (const std::string& raw : SplitLines(bytes)) {
    ++number;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      const std::string name = Trim(line.substr(1, line.size() - 2));
      section = LowerCase(name);
      // Both objects would be made from the last section's keys.
      if (const auto first = result_.lines.find(section + "\n"); first != result_.lines.end())
        Problem(number, "[" + name + T1251("]: секция с таким именем уже есть (строка ") +
                            std::to_string(first->second) +
                            T1251("); дайте объекту другое имя: из двух секций берутся ключи только последней"));
      // The entry is overwritten with the later header, so LineOf points at the section whose keys
      // are actually used.
      result_.lines[section + "\n"] = number;
    } else if (const size_t eq = line.find('='); eq != std::string::npos) {
      // Keys before the first header are filed under the empty section. A repeated key keeps the
      // line of its last occurrence.
      result_.lines[section + "\n" + LowerCase(Trim(line.substr(0, eq)))] = number;
    }
  }
}

namespace {

// What a file that its name gives out as sound or video holds instead, by its first bytes; empty
// when it looks like what it says (or its kind has no signature to tell).
std::string MediaMismatch(const std::string& name) {
  // Anything from '#' on is not part of the file name. Only the listed extensions are checked at
  // all.
  const std::string ext = LowerCase(ExtractFileExt(TextBefore(name, "#")));
  static const std::set<std::string, std::less<>> media = {".ogg", ".oga", ".ogv", ".wav", ".mid", ".midi",
                                                           ".mp3", ".avi", ".mpg", ".mpeg", ".mp4", ".webm"};
  if (!media.contains(ext)) return {};
  // A file that cannot be opened gives no mismatch; missing files are reported by the callers
  // through FileThere.
  const std::unique_ptr<TPack> pack = OpenPackStream(TextBefore(name, "#"));
  if (!pack) return {};
  // Twelve bytes are enough for every check below; the RIFF test also reads bytes 8 to 11.
  const std::string_view head = std::string_view(pack->Bytes()).substr(0, 12);
  // Image signatures are tried first, for any of the media extensions.
  for (const auto& [sign, what] : {std::pair<std::string_view, const char*>{"\x89PNG", "PNG"}, {"\xFF\xD8\xFF", "JPEG"},
                                   {"GIF8", "GIF"}, {"BM", "BMP"}})
    if (head.starts_with(sign)) return T1251("это рисунок ") + what + T1251(", а не звук или видео");
  // fits stays true for extensions with no test here (.mp3, .avi, .mpg, .mpeg, .mp4, .webm).
  bool fits = true;
  if (ext == ".ogg" || ext == ".oga" || ext == ".ogv") fits = head.starts_with("OggS");
  else if (ext == ".wav") fits = head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WAVE";
  else if (ext == ".mid" || ext == ".midi") fits = head.starts_with("MThd");
  // The message names the extension upper-cased without its dot, e.g. ".wav" becomes "WAV".
  return fits ? std::string() : T1251("по содержимому это не файл ") + UpperCase(ext.substr(1));
}

}  // namespace

bool TLinter::FileThere(const std::string& name) const {
  return PackFileExists(TextBefore(name, "#"));
}

bool TLinter::CheckName(const std::string& where, int line, const std::string& name, std::string_view types,
                        const std::string& todo, bool required) {
  // Names are looked up lower-cased. A missing name goes into result_.missing and is reported with
  // the closest name as written in the file.
  const auto it = objects_.find(LowerCase(name));
  if (it == objects_.end()) {
    result_.missing.push_back(LowerCase(name));
    std::vector<std::string_view> names;
    // Objects are named as the file spells them.
    for (const auto& [lower, o] : objects_) names.push_back(o.name);
    Problem(line, where + T1251(": в файле нет объекта ") + name + Suggestion(name, names) + "; " + todo);
    return false;
  } else if (types != "*" && TypeKeys(it->second.type) && !HasType(types, it->second.type)) {
    // An object of a type the engine does not know is reported once, at its own section.
    Problem(line, where + T1251(": объект ") + name + T1251(" имеет type=") + it->second.type +
                      T1251(", а здесь нужен ") + TypesText(types) + "; " +
                      (required ? todo : T1251("назовите здесь объект с type=") + TypesText(types)));
    return false;
  }
  return true;
}

// The order in which the engine creates the objects: windows, then menus, then each object at
// the window in file order with everything inside it before the next.
void TLinter::PlanCreation(const TStringList& sections) {
  // Forms and pop_menus take the first numbers, in file order, before any other object. Every
  // other section is filed either at the top level or under its lower-cased master, keeping file
  // order.
  std::map<std::string, std::vector<std::string>> children;  // lower-cased master -> sections in order
  std::vector<std::string> top;
  int next = 0;
  for (const std::string& s : sections) {
    const std::string& type = objects_[LowerCase(s)].type;
    if (type == "form" || type == "pop_menu") {
      created_[LowerCase(s)] = next++;
      continue;
    }
    const std::string master = LowerCase(ini_->ReadString(s, "master", ""));
    // An empty master, or one naming the form, places the object directly on the window.
    if (master.empty() || master == formName_)
      top.push_back(LowerCase(s));
    else
      children[master].push_back(LowerCase(s));
  }
  // Depth-first from each top-level object. Children are pushed in reverse so the first child pops
  // first. For a panel P numbered 3 with children A and B: A gets 4, then A's own children, then
  // B.
  std::vector<std::string> stack;
  for (const std::string& t : top) {
    stack.push_back(t);
    while (!stack.empty()) {
      const std::string name = stack.back();
      stack.pop_back();
      // Skips names already numbered, such as a form or menu reached again as a child.
      if (created_.count(name)) continue;
      created_[name] = next++;
      // Children of a non-container are never reached, and neither are objects whose master is not
      // reached from the top. They stay unnumbered.
      if (!IsContainerType(objects_[name].type)) continue;
      const auto it = children.find(name);
      if (it != children.end()) stack.insert(stack.end(), it->second.rbegin(), it->second.rend());
    }
  }
}

void TLinter::CheckActions(const std::string& section, const std::string& key, const std::string& value,
                           const std::string& action) {
  // Every problem of this action points at the key's line and quotes the whole key=value, even
  // when `action` is only one piece of the value.
  const int line = LineOf(section, key);
  const std::string where = "[" + section + "] " + key + "=" + value;
  const TSkCommand commands(action);
  for (int i = 0; i < commands.Count(); ++i) {
    const RCommand& cmd = commands.Command(i);
    // Empty command names are skipped.
    if (cmd.Name.empty()) continue;
    const TEngineCommand* engine = FindEngineCommand(cmd.Name);
    if (!engine) {
      // Program commands carry no argument types here, so only their names are checked. An unknown
      // name is reported with the closest known command.
      if (std::find(commands_.begin(), commands_.end(), cmd.Name) == commands_.end())
        Problem(line, where + T1251(": неизвестная команда ") + cmd.Name + Suggestion(cmd.Name, commands_) +
                          T1251("; исправьте её имя: такую команду окно не выполнит"));
      continue;
    }
    // Only the first two arguments are checked, against the engine command's first and second
    // types.
    for (size_t a = 0; a < 2 && a < cmd.Args.size(); ++a) {
      const std::string_view types = a == 0 ? engine->first.types : engine->second.types;
      const std::string& arg = cmd.Args[a];
      // A template's place for the value, or a file the pupil chooses, is known only when it runs.
      const std::string lower = LowerCase(arg);
      // The test is case-insensitive because `lower` is used. An empty type means the argument is
      // not checked.
      if (types.empty() || lower.find("insert") != std::string::npos || lower.starts_with("open_file")) continue;
      // "@struct" and "@file" mean the argument is a file: it is checked for existence, then for
      // content. Any other type list means it is an object name.
      if (types == "@struct" || types == "@file") {
        if (!FileThere(arg)) {
          result_.missing.push_back(LowerCase(arg));
          Problem(line, where + ": " + cmd.Name + T1251(": нет файла ") + arg +
                            T1251(" ни в архиве курса, ни рядом с программой; исправьте имя или добавьте файл"));
        } else if (const std::string wrong = MediaMismatch(arg); !wrong.empty()) {
          Problem(line, where + ": " + cmd.Name + ": " + arg + ": " + wrong + T1251("; замените файл"));
        }
      } else {
        CheckName(where, line, arg, types,
                  T1251("исправьте имя в команде ") + cmd.Name + T1251(" или добавьте объект [") + arg + "]");
      }
    }
  }
}

void TLinter::CheckSection(const std::string& section) {
  // The type is lower-cased once and used for every lookup below.
  const std::string type = LowerCase(ini_->ReadString(section, "type", ""));
  const int sectionLine = LineOf(section);
  // Without a type, the section is recorded as missing and nothing else in it is checked.
  if (type.empty()) {
    result_.missing.push_back(LowerCase(section));
    Problem(sectionLine, "[" + section + T1251("]: нет ключа type; укажите тип объекта, например type=panel"));
    return;
  }
  if (!TypeKeys(type)) {
    result_.missing.push_back(LowerCase(section));  // the window will not have it
    Problem(LineOf(section, "type"), "[" + section + "] type=" + type + T1251(": неизвестный тип объекта") +
                                         Suggestion(type, ObjectTypes()) +
                                         T1251("; исправьте type, иначе объекта в окне не будет"));
    return;
  }
  TStringList keys;
  ini_->ReadSection(section, keys);
  // `known` only feeds suggestions; whether a key is accepted is decided by IsTypeKey.
  std::vector<std::string_view> known(CommonKeys());
  known.insert(known.end(), TypeKeys(type)->begin(), TypeKeys(type)->end());
  for (const std::string& rawKey : keys) {
    const std::string key = LowerCase(rawKey);
    const std::string value = ini_->ReadString(section, rawKey, "");
    const std::string where = "[" + section + "] " + rawKey + "=" + value;
    if (key.empty()) continue;
    if (!IsTypeKey(type, key)) {
      Problem(LineOf(section, key), where + T1251(": объект type=") + type + T1251(" не знает параметра ") + rawKey +
                                        Suggestion(key, known) +
                                        T1251("; исправьте имя параметра или уберите строку: программа её пропустит"));
      continue;
    }
    const int line = LineOf(section, key);
    // The master check is skipped for forms, pop_menus, types for which AnyKey holds, an empty
    // master, and a master naming the window itself.
    if (key == "master" && type != "form" && type != "pop_menu" && !AnyKey(type) && !value.empty() &&
        LowerCase(value) != formName_) {
      const auto it = objects_.find(LowerCase(value));
      // The section is recorded first and removed only in the last branch, so every failing branch
      // leaves it in result_.missing.
      result_.missing.push_back(LowerCase(section));  // unless all is well below, it is not placed
      if (it == objects_.end()) {
        // CheckName also records the missing master's name.
        CheckName(where, line, value, "*",
                  T1251("назовите в master окно или контейнер этого файла (panel, parent_panel, scroll_box, flash)"));
      } else if (TypeKeys(it->second.type) && !IsContainerType(it->second.type)) {
        Problem(line, where + T1251(": объект ") + value + T1251(" (type=") + it->second.type +
                          T1251(") не может содержать другие; назовите в master окно или panel, parent_panel, "
                                "scroll_box, flash"));
      } else if (LowerCase(value) == LowerCase(section)) {
        Problem(line, where + T1251(": объект не может лежать сам в себе; назовите в master окно или контейнер"));
      } else {
        // This removes the section pushed above; nothing was pushed in between on this branch.
        result_.missing.pop_back();
      }
      continue;
    }
    // An empty value is not checked.
    if (const std::string_view named = NamedObjectKey(type, key); !named.empty() && !value.empty()) {
      if (!CheckName(where, line, value, named,
                     T1251("исправьте имя или добавьте объект с type=") + std::string(named)))
        continue;
      // The key is applied as the object is made: the one it names must be made before.
      const auto self = created_.find(LowerCase(section));
      const auto other = created_.find(LowerCase(value));
      // Checked only when both objects have a number. For example, a tree numbered 2 with
      // link_html naming an html numbered 5 is reported, since 5 > 2.
      if (self != created_.end() && other != created_.end() && other->second > self->second) {
        result_.missing.push_back(LowerCase(value));
        Problem(line, where + T1251(": объект ") + value + T1251(" создаётся позже, чем [") + section +
                          T1251("], и ключ его не найдёт; поставьте секцию [") + value + T1251("] выше в файле"));
      }
      continue;
    }
    if (type == "check_box" && key == "enable_control") {
      // A ';' list of object names of any type. Names are trimmed, and empty pieces are skipped.
      std::string rest = value;
      while (!rest.empty())
        if (const std::string name = Trim(CutAtFirst(rest, ";")); !name.empty())
          CheckName(where, line, name, "*", T1251("исправьте имя в списке enable_control"));
      continue;
    }
    // NamedFile gives a non-empty name only for keys that name a file.
    if (const std::string named = NamedFile(type, key, value); !named.empty()) {
      if (!FileThere(named)) {
        result_.missing.push_back(LowerCase(named));
        Problem(line, where + T1251(": нет файла ") + named +
                          T1251(" ни в архиве курса, ни рядом с программой; исправьте имя или добавьте файл"));
      } else if (const std::string wrong = MediaMismatch(named); !wrong.empty()) {
        Problem(line, where + ": " + named + ": " + wrong + T1251("; замените файл"));
      }
      continue;
    }
    // Where the file names an action: a control's or the window's, a menu's items, a hot key.
    if (type == "pop_menu" && (key == "action" || key == "last_action" || key == "glob_action")) {
      // A menu's value is several actions, cut off one at each ';' and checked one by one.
      std::string rest = value;
      while (!rest.empty()) CheckActions(section, rawKey, value, CutAtFirst(rest, ";"));
    } else if (key == "action" || (type == "form" && key == "but_help")) {
      CheckActions(section, rawKey, value, value);
    } else if (type == "hot_key") {
      // A hot key is "shortcut*action", as TSkHotKey::Add reads it: everything after the first '*'
      // is the action.
      std::string rest = value;
      CutAtFirst(rest, "*");
      CheckActions(section, rawKey, value, rest);
    }
  }
}

TLintResult TLinter::Run() {
  // A path that is a folder gets its own message. Either way the file cannot be built.
  if (!PackFileExists(file_)) {
    Problem(0, QFileInfo(OsPath(ProgramPath(file_))).isDir()
                   ? T1251("это папка, а не файл структуры; назовите файл struct_ИМЯ.txt")
                   : T1251("нет такого файла ни в архиве курса, ни на диске; проверьте имя файла"));
    result_.buildable = false;
    return result_;
  }
  // The text is read once; the ini parser and the line index both work from the same bytes.
  const std::string bytes = OpenPackStream(file_)->Bytes();
  ini_ = std::make_unique<TPakIniFile>(TPakIniFile::FromText(bytes));
  IndexLines(bytes);
  TStringList all, sections;
  ini_->ReadSections(all);
  // Sections that differ only in case count once, under the first spelling.
  std::set<std::string> seen;
  for (const std::string& s : all)
    if (seen.insert(LowerCase(s)).second) sections.push_back(s);
  for (const std::string& s : sections) {
    const std::string type = LowerCase(ini_->ReadString(s, "type", ""));
    objects_[LowerCase(s)] = {s, type};
    // The first form section is the window. Later sections with type=form are still listed as
    // objects.
    if (type == "form" && formName_.empty()) formName_ = LowerCase(s);
  }
  if (sections.empty() || formName_.empty()) {
    // Problems already found by IndexLines are dropped, so only this message is reported.
    result_.problems.clear();  // a page or a list: what its lines look like says nothing more
    Problem(0, sections.empty() ? T1251("это не файл структуры: в нём нет ни одной секции [имя]; проверьте, тот ли "
                                        "файл назван")
                                : T1251("это не файл структуры: в нём нет секции с type=form, описания окна; "
                                        "добавьте её или проверьте, тот ли файл назван"));
    result_.buildable = false;
    return result_;
  }
  // Must come before CheckSection, whose creation-order check reads created_.
  PlanCreation(sections);
  for (const std::string& s : sections) CheckSection(s);
  if (program_)
    for (const auto& [name, type] : program_->objects)
      CheckName(T1251("программа ищет в этом окне объект ") + std::string(name), 0, std::string(name), type,
                T1251("в файле должна быть секция [") + std::string(name) + T1251("] с type=") + std::string(type),
                true);
  return result_;
}

}  // namespace

TLintResult LintStructureFile(const std::string& file, const TProgramWindow* program) {
  // A fresh linter per call, so nothing carries over from one file to the next.
  return TLinter(file, program).Run();
}

// A message of the form "[section] key=…" gets the line of that key; without '=' it gets the
// section's header line. For example, "[Main] caption=x: …" is looked up as "main", a newline,
// then "caption".
std::string WithLine(const TLintResult& lint, const std::string& file, const std::string& message) {
  int line = 0;
  if (message.starts_with("[")) {
    const size_t close = message.find(']');
    // The search for '=' starts at ']', so an '=' inside the section name is ignored.
    const size_t eq = message.find('=', close);
    if (close != std::string::npos) {
      const std::string key =
          eq == std::string::npos ? std::string() : LowerCase(Trim(message.substr(close + 1, eq - close - 1)));
      const auto it = lint.lines.find(LowerCase(message.substr(1, close - 1)) + "\n" + key);
      if (it != lint.lines.end()) line = it->second;
    }
  }
  // With no ']' or no indexed line, the message gets only the file name.
  return file + (line > 0 ? T1251(", строка ") + std::to_string(line) : std::string()) + ": " + message;
}

}  // namespace vedar
