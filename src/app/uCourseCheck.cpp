#include "uCourseCheck.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "gPack.h"
#include "gPackUtils.h"
#include "uAnswers.h"
#include "uArrayInt.h"
#include "uAuthorModes.h"
#include "uErrors.h"
#include "uExamen.h"
#include "uFlashPlayer.h"
#include "uHtmlViewer.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uQuestion.h"
#include "uRegistry.h"
#include "uUtils.h"

namespace vedar {
namespace {

// Every key options.txt may hold: any other name is a misspelt one, which the program would
// silently read as empty.
const std::set<std::string> kOptionKeys = {
    "timer",      "dir_test",   "dir_journal", "before_test",     "file_test",     "count_test",
    "type_test",  "need_title", "from_test",   "to_test",         "creadlink",     "csoundlink",
    "cansvertemplate", "deftextansver", "true_ansv", "false_ansv", "def_ansv",     "color_true",
    "color_false", "color_text", "dir_info"};
const char* const kListKeys[] = {"file_test", "count_test", "type_test", "need_title", "from_test", "to_test"};

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return Cp1251ToUtf8(text);
}

// A name inside the course: backslashes, no "." or ".." steps, small letters. A name that climbs
// out of the course comes back empty.
std::string CourseKey(std::string_view name, std::string_view folder) {
  std::string full = std::string(folder) + std::string(name);
  std::replace(full.begin(), full.end(), '/', '\\');
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= full.size()) {
    size_t end = full.find('\\', start);
    if (end == std::string::npos) end = full.size();
    const std::string part = full.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return {};
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string key;
  for (const std::string& p : parts) key += (key.empty() ? "" : "\\") + p;
  return LowerCase(key);
}

void ReplaceText(std::string& s, std::string_view from, std::string_view to) {
  for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
}

class TCourseChecker {
 public:
  explicit TCourseChecker(const std::string& course) : course_(course) {}
  std::vector<std::string> Run();

 private:
  void Problem(const std::string& where, const std::string& what) {
    problems_.push_back(OneLine(where) + ": " + OneLine(what));
  }
  bool Open();
  bool Exists(std::string_view name, std::string_view folder = {}) const;
  void CheckOptions();
  void CheckStructures();
  void CheckProgramFiles();
  void CheckTests();
  void CheckQuestions(const std::string& file, const pugi::xml_node& listdata, int type);
  void CheckVariants(const std::map<int, std::vector<std::string>>& variants, int files);
  void CheckLinks(const std::string& where, const std::string& html, const std::string& folder);
  void CheckPages();

  std::string course_;
  std::string baseDir_;             // the folder beside the archive, or the course folder
  std::set<std::string> files_;     // every file of the course, as CourseKey gives it
  std::vector<std::string> names_;  // and as written
  TOptions options_;
  TArrayInt testList_;
  bool optionsRead_ = false;
  std::vector<std::string> problems_;
};

bool TCourseChecker::Open() {
  const QFileInfo info(course_.empty() ? ExecutableDir() + QStringLiteral("/interface.dat")
                                       : QString::fromStdString(course_));
  if (!info.exists()) {
    Problem(FromQString(info.filePath()), T1251("нет такого файла или папки"));
    return false;
  }
  // The course is checked as the program standing beside it would read it.
  OverrideExecutableDir(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
  // Relative names (the splash) are the program folder's, as the program makes them at its start.
  QDir::setCurrent(ExecutableDir());
  if (info.isDir()) {
    baseDir_ = ProgramName(info.absoluteFilePath()) + "\\";
    const QString root = info.absoluteFilePath();
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString rel = QDir(root).relativeFilePath(it.next());
      std::string name = FromQString(rel);
      std::replace(name.begin(), name.end(), '/', '\\');
      names_.push_back(name);
    }
    ClosePack();
    DatPack.BaseDir = baseDir_;  // every lookup goes to the folder
  } else {
    bool opened = false;
    {
      ScopedMessageHandler quiet([](const Message&) {});
      opened = OpenPack(ProgramName(info.absoluteFilePath()));
    }
    if (!opened) {
      Problem(FromQString(info.filePath()), T1251("архив не читается"));
      return false;
    }
    baseDir_ = DatPack.BaseDir;
    for (const TData& d : *DatPack.Files) names_.push_back(d.Name);
  }
  for (const std::string& n : names_) files_.insert(CourseKey(n, {}));
  return true;
}

bool TCourseChecker::Exists(std::string_view name, std::string_view folder) const {
  const std::string key = CourseKey(name, folder);
  if (!key.empty() && files_.count(key)) return true;
  // Beside the archive: sounds and clips are read from the disk.
  return OsFileExists(ExpandRelativePath(std::string(folder) + std::string(name), baseDir_));
}

void TCourseChecker::CheckOptions() {
  const std::string where = "options.txt";
  if (!Exists(where)) {
    Problem(where, T1251("в курсе нет файла настроек"));
    return;
  }
  const TStringList lines = *LoadStringList(where);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (Trim(line).empty()) continue;
    const std::string at = where + T1251(", строка ") + std::to_string(i + 1);
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      Problem(at, T1251("строка без знака «=»"));
      continue;
    }
    const std::string key = LowerCase(line.substr(0, eq));
    if (!kOptionKeys.count(key)) Problem(at, T1251("неизвестный параметр ") + line.substr(0, eq));
  }
  const TKeepData data(lines);
  try {
    options_ = LoadOptions(data, testList_);
    optionsRead_ = true;
  } catch (const std::exception& e) {
    Problem(where, e.what());
    return;
  }
  for (const char* key : {"timer", "dir_test", "before_test", "file_test", "count_test"})
    if (Trim(data.Value(key)).empty()) Problem(where, T1251("не задан параметр ") + key);
  // The lists go side by side: the n-th item of each belongs to the n-th test file.
  const auto items = [&](const char* key) {
    const std::string v = data.Value(key);
    return v.empty() ? 0 : static_cast<int>(std::count(v.begin(), v.end(), ';')) + 1;
  };
  const int files = items("file_test");
  for (const char* key : kListKeys)
    if (items(key) != files && !(items(key) == 0 && std::string(key) != "count_test"))
      Problem(where, std::string(key) + T1251(": элементов ") + std::to_string(items(key)) +
                         T1251(", а файлов в file_test ") + std::to_string(files));
  for (int k = 0; k < testList_.Count(); ++k) {
    const std::string item = T1251("file_test, файл ") + std::to_string(k + 1);
    if (testList_.Value(k) < 1) Problem(where, item + T1251(": count_test меньше 1"));
    if (testList_.To(k) != 0 && testList_.To(k) < testList_.From(k))
      Problem(where, item + T1251(": to_test меньше from_test"));
    // Such a file's right answers still count for part A or B, while its questions count for
    // neither: the marks come out wrong.
    if (ExamPartOf(testList_.FileName(k)) == 0)
      Problem(testList_.FileName(k), T1251("пятая буква имени файла не А, не В и не С: задания файла не войдут "
                                           "ни в одну часть, и оценки будут неверны"));
  }
  for (const char* key : {"before_test", "true_ansv", "false_ansv", "def_ansv"}) {
    const std::string file = Trim(data.Value(key));
    if (!file.empty() && !Exists(file)) Problem(where, std::string(key) + T1251(": нет файла ") + file);
  }
}

// The windows the program builds when it starts, and the journal's template: a course without them
// does not start cleanly, or keeps its journal in a bare table.
void TCourseChecker::CheckProgramFiles() {
  for (const char* name : {"struct_main.txt", "struct_progress.txt", "struct_sound.txt"})
    if (!Exists(name)) Problem(name, T1251("нет файла: программа строит это окно при запуске"));
  const std::string journal = "content\\Journal.htm";
  if (!Exists(journal)) {
    Problem(journal, T1251("нет шаблона журнала: строки журнала встанут в таблицу без оформления"));
  } else if (const auto stream = OpenPackStream(journal); stream && stream->Bytes().find("<insert>") == std::string::npos) {
    Problem(journal, T1251("в шаблоне журнала нет отметки <insert>: строки журнала встанут в его конец"));
  }
}

void TCourseChecker::CheckStructures() {
  for (const std::string& name : names_) {
    const std::string lower = LowerCase(name);
    if (lower.find('\\') != std::string::npos || !lower.starts_with("struct") || !lower.ends_with(".txt")) continue;
    for (const std::string& line : LintStructure(name)) problems_.push_back(line);
  }
}

// The placeholders the program puts something in place of. One left in a page is a template the
// question does not fit (or a misspelt name).
bool IsPlaceholder(std::string_view name, bool hasTextFile, bool hasSoundFile) {
  auto numbered = [&](std::string_view head) {
    if (!name.starts_with(head) || name.size() == head.size()) return false;
    return std::all_of(name.begin() + static_cast<long>(head.size()), name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
  };
  if (name == "quest" || name == "num" || name == "id_textfield" || name == "rightanswer" || name == "need" ||
      name == "ansver_place")
    return true;
  if (name == "hrefText") return hasTextFile;
  if (name == "hrefSound") return hasSoundFile;
  return numbered("answer2_") || numbered("answer") || numbered("id") || numbered("need");
}

std::vector<std::string> LeftPlaceholders(const std::string& text, bool hasTextFile, bool hasSoundFile) {
  std::vector<std::string> left;
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    size_t end = at + 1;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
    if (end >= text.size() || text[end] != '>') continue;
    const std::string name = text.substr(at + 1, end - at - 1);
    if (IsPlaceholder(name, hasTextFile, hasSoundFile) && std::find(left.begin(), left.end(), name) == left.end())
      left.push_back(name);
  }
  return left;
}

void TCourseChecker::CheckQuestions(const std::string& file, const pugi::xml_node& listdata, int type) {
  const TListData names = ReadListData(listdata);
  std::string templ, body;
  for (const auto& [key, value] : {std::pair<const char*, std::string>{"template", names.templ},
                                   {"rep_title", names.repTitle}, {"rep_body", names.repBody}, {"title", names.title}}) {
    if (value.empty()) {
      if (std::string(key) != "title") Problem(file, T1251("в LISTDATA не задан атрибут ") + key);
    } else if (!Exists(options_.dirTest + value)) {
      Problem(file, std::string(key) + T1251(": нет файла ") + options_.dirTest + value);
    }
  }
  if (!names.templ.empty() && Exists(options_.dirTest + names.templ)) templ = LoadTextFile(options_.dirTest + names.templ);
  if (!names.repBody.empty() && Exists(options_.dirTest + names.repBody)) body = LoadTextFile(options_.dirTest + names.repBody);

  TRenderState state;
  std::string exam, report;
  struct TPlace {
    std::string where;
    int firstId, lastId;
  };
  std::vector<TPlace> places;
  int numbered = 0;
  for (const pugi::xml_node& variant : listdata.children()) {
    if (variant.type() != pugi::node_element) continue;
    for (const pugi::xml_node& question : variant.children()) {
      if (question.type() != pugi::node_element) continue;
      const std::string where = file + ", " + Utf8ToCp1251(variant.name()) + "/" + Utf8ToCp1251(question.name());
      std::string E = templ, R = body;
      // Numbered as the exam numbers them, so each question's radios form a group of their own.
      const std::string number = std::to_string(++numbered);
      ReplaceText(E, "<num>", number);
      ReplaceText(R, "<num>", number);
      const int before = state.IdCounter;
      {
        std::vector<std::string> said;
        ScopedMessageHandler messages([&](const Message& m) { said.push_back(m.text); });
        RenderQuestion(question, E, R, type, options_, state);
        for (const std::string& s : said) Problem(where, s);
      }
      const bool textFile = !NodeText(question.child("TEXTFN")).empty();
      const bool soundFile = !NodeText(question.child("SOUNDFN")).empty();
      for (const std::string& name : LeftPlaceholders(E, textFile, soundFile))
        Problem(where, T1251("в странице экзамена осталось <") + name + T1251(">: шаблон не подходит к вопросу"));
      for (const std::string& name : LeftPlaceholders(R, textFile, soundFile))
        Problem(where, T1251("в странице отчёта осталось <") + name + T1251(">: шаблон не подходит к вопросу"));
      for (const char* element : {"TEXTFN", "SOUNDFN"}) {
        const std::string named = NodeText(question.child(element));
        if (!named.empty() && !Exists(options_.dirTest + named))
          Problem(where, std::string(element) + T1251(": нет файла ") + options_.dirTest + named);
      }
      CheckLinks(where, E, options_.dirTest);
      places.push_back({where, before + 1, state.IdCounter});
      exam += E + "\r\n";
      report += R + "\r\n";
    }
  }
  if (places.empty()) return;

  // The answer key: Ctrl+O's answers, checked as the pupil's are, must all be right.
  THtmlViewer viewer;
  viewer.resize(800, 600);
  {
    ScopedMessageHandler quiet([](const Message&) {});
    viewer.LoadFromString(exam, ProgramDir() + options_.dirTest);
  }
  const std::vector<THtmlFormControl*> controls = viewer.FormControls();
  FillRightAnswers(controls, state);
  TReportMarker marker(report);
  TAnswerCheck check(state, options_);
  // Per question: its radios and how many of them count as right, its other answers found wrong.
  std::vector<int> radios(places.size(), 0), rightRadios(places.size(), 0), wrong(places.size(), 0);
  for (THtmlFormControl* c : controls) {
    int id = 0;
    try {
      id = StrToInt(c->Attr("id"));
    } catch (const std::exception&) {
      continue;  // not an answer of a question
    }
    // Questions take their ids in turn, so their ranges ascend: the last one starting at or
    // before the id is the only one that can hold it.
    const auto after = std::upper_bound(places.begin(), places.end(), id,
                                        [](int value, const TPlace& p) { return value < p.firstId; });
    if (after == places.begin() || id > std::prev(after)->lastId) continue;
    const size_t q = static_cast<size_t>(std::prev(after) - places.begin());
    const bool isRight = check.Check(*c, marker);
    if (c->Kind == THtmlControlKind::Radio) {
      ++radios[q];
      if (isRight) ++rightRadios[q];
    } else if ((c->Kind == THtmlControlKind::Select || (c->Kind == THtmlControlKind::Text && c->Widget)) && !isRight) {
      ++wrong[q];
    }
  }
  for (size_t q = 0; q < places.size(); ++q) {
    if (wrong[q] > 0)
      Problem(places[q].where, T1251("ответ, который вставляет Ctrl+O, проверка считает неверным (полей: ") +
                                   std::to_string(wrong[q]) + ")");
    if (radios[q] > 0 && rightRadios[q] == 0)
      Problem(places[q].where, T1251("среди вариантов ответа нет верного"));
  }
}

void TCourseChecker::CheckVariants(const std::map<int, std::vector<std::string>>& variants, int files) {
  // Ctrl+N takes variant N from every test file: a file without it leaves its part out of that
  // exam, and a number below the last that no file has gives no exam at all.
  const int last = variants.empty() ? 0 : variants.rbegin()->first;
  for (int n = 1; n <= std::min(last, 9); ++n) {
    const auto it = variants.find(n);
    if (it == variants.end()) {
      Problem("options.txt", T1251("ни в одном файле теста нет варианта ") + std::to_string(n) +
                                 T1251(" (Ctrl+") + std::to_string(n) + ")");
      continue;
    }
    if (static_cast<int>(it->second.size()) == files) continue;
    for (int k = 0; k < testList_.Count(); ++k) {
      const std::string& file = testList_.FileName(k);
      if (std::find(it->second.begin(), it->second.end(), file) == it->second.end())
        Problem(file, T1251("нет варианта ") + std::to_string(n) + T1251(", который есть в других файлах (Ctrl+") +
                          std::to_string(n) + ")");
    }
  }
}

void TCourseChecker::CheckTests() {
  std::map<int, std::vector<std::string>> variants;  // number -> the files that have it
  int parsed = 0;
  for (int k = 0; k < testList_.Count(); ++k) {
    const std::string& file = testList_.FileName(k);
    if (!Exists(file)) {
      Problem("options.txt", T1251("file_test: нет файла ") + file);
      continue;
    }
    std::string error;
    const TTestDocument doc = ParseTestDocument(OpenPackStream(file)->Bytes(), &error);
    if (!error.empty()) {
      Problem(file, error);
      continue;
    }
    const pugi::xml_node listdata = doc.Root().child("LISTDATA");
    if (!listdata) {
      Problem(file, T1251("нет элемента LISTDATA"));
      continue;
    }
    ++parsed;
    for (const pugi::xml_node& child : listdata.children()) {
      const std::string name = LowerCase(Utf8ToCp1251(child.name()));
      if (child.type() != pugi::node_element || !name.starts_with("variant") || name.size() == 7) continue;
      try {
        const int n = StrToInt(name.substr(7));
        if (n >= 1) variants[n].push_back(file);
      } catch (const std::exception&) {
      }
    }
    CheckQuestions(file, listdata, testList_.Type(k));
  }
  if (parsed == testList_.Count()) CheckVariants(variants, parsed);
}

std::string AttrValue(const std::string& html, size_t at) {
  while (at < html.size() && html[at] == ' ') ++at;
  if (at >= html.size()) return {};
  const char quote = html[at];
  if (quote == '"' || quote == '\'') {
    const size_t end = html.find(quote, at + 1);
    return end == std::string::npos ? std::string() : html.substr(at + 1, end - at - 1);
  }
  size_t end = at;
  while (end < html.size() && html[end] != ' ' && html[end] != '>' && html[end] != '\t' && html[end] != '\r' &&
         html[end] != '\n')
    ++end;
  return html.substr(at, end - at);
}

// Pictures (src=) and the links the HTML control follows itself (pages, pictures, movies) must be
// in the course, seen from the page's folder or from the course's root, as the control looks.
void TCourseChecker::CheckLinks(const std::string& where, const std::string& html, const std::string& folder) {
  const std::string lower = LowerCase(html);
  for (const std::string_view attr : {std::string_view("src="), std::string_view("href="), std::string_view("background=")}) {
    for (size_t at = lower.find(attr); at != std::string::npos; at = lower.find(attr, at + attr.size())) {
      if (at == 0 || !std::isspace(static_cast<unsigned char>(lower[at - 1]))) continue;
      std::string link = TextBefore(AttrValue(html, at + attr.size()), "#");
      link = TextBefore(link, "?");
      if (link.empty() || link[0] == '$' || link.find(':') != std::string::npos || link.find('%') != std::string::npos)
        continue;
      const std::string kind = LowerCase(ExtractFileExt(link));
      if (attr == "href=" && kind != ".htm" && kind != ".html" && kind != ".swf" && kind != ".jpg" && kind != ".gif" &&
          kind != ".bmp" && kind != ".png")
        continue;
      if (!Exists(link, folder) && !Exists(link))
        Problem(where, T1251("нет файла ") + link + T1251(", на который ссылается страница"));
    }
  }
}

void TCourseChecker::CheckPages() {
  const std::string testDir = LowerCase(CourseKey(options_.dirTest, {}));
  for (const std::string& name : names_) {
    const std::string kind = LowerCase(ExtractFileExt(name));
    if (kind != ".htm" && kind != ".html") continue;
    // The pieces of exam pages are checked as the questions are put into them.
    const std::string key = CourseKey(name, {});
    if (!testDir.empty() && key.starts_with(testDir + "\\") && key.find('\\', testDir.size() + 1) == std::string::npos)
      continue;
    CheckLinks(name, OpenPackStream(name)->Bytes(), ExtractFilePath(name));
  }
}

std::vector<std::string> TCourseChecker::Run() {
  if (!Open()) {
    OverrideExecutableDir({});
    return problems_;
  }
  CheckOptions();
  CheckStructures();
  CheckProgramFiles();
  if (optionsRead_) CheckTests();
  CheckPages();
  ClosePack();
  OverrideExecutableDir({});
  return problems_;
}

}  // namespace

std::vector<std::string> CheckCourse(const std::string& course) {
  const QString current = QDir::currentPath();
  std::vector<std::string> problems;
  {
    // The structure files' windows are built as the lint builds them: nothing of the user's is
    // written, Flash movies are not started, nothing waits for a person.
    TAuthorScope author;
    // A message the checker did not expect is a fault of the course as well.
    std::vector<std::string> stray;
    ScopedMessageHandler messages([&](const Message& m) { stray.push_back(OneLine(m.text)); });
    problems = TCourseChecker(course).Run();
    for (const std::string& s : stray) problems.push_back(s);
  }
  QDir::setCurrent(current);
  return problems;
}

int RunCheckCourse(const std::string& course, std::ostream& out) {
  const std::vector<std::string> problems = CheckCourse(course);
  for (const std::string& p : problems) out << p << "\n";
  if (problems.empty()) out << "ok\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace vedar
