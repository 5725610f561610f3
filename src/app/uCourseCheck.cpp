#include "uCourseCheck.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unordered_set>

#include "gPack.h"
#include "gPackUtils.h"
#include "uAnswers.h"
#include "uArrayInt.h"
#include "uCourse.h"
#include "uAuthorModes.h"
#include "uErrors.h"
#include "uExamen.h"
#include "uFlashPlayer.h"
#include "uHtmlContainer.h"
#include "uHtmlViewer.h"
#include "uIniFiles.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uQuestion.h"
#include "uRegistry.h"
#include "uTreeModel.h"
#include "uUtils.h"

namespace vedar {
namespace {

// Every key options.txt may hold: any other name is a misspelt one, which the program would
// silently read as empty.
const std::set<std::string> kOptionKeys = {
    "timer",      "dir_test",   "dir_journal", "before_test",     "file_test",     "count_test",
    "type_test",  "need_title", "from_test",   "to_test",         "creadlink",     "csoundlink",
    "cansvertemplate", "deftextansver", "true_ansv", "false_ansv", "def_ansv",     "color_true",
    "color_false", "color_text", "dir_info", "answer_key"};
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
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  void Problem(const std::string& where, const std::string& what) {
    problems_.push_back(OneLine(where) + ": " + OneLine(what));
  }
  // Possible, and maybe meant, but most likely a slip: said, and a fault only under --strict.
  void Warning(const std::string& where, const std::string& what) {
    warnings_.push_back(OneLine(where) + ": " + OneLine(what));
  }
  bool Open();
  bool Exists(std::string_view name, std::string_view folder = {}) const;
  void CheckOptions();
  void CheckStructures();
  void CheckProgramFiles();
  void CheckTests();
  void CheckQuestions(const std::string& file, const TTestDocument& doc, const pugi::xml_node& listdata, int type);
  void CheckAnswerKey(const std::string& where, const std::string& key, const std::string& reportSepar,
                      const std::string& fieldSepar);
  void CheckEncoding(const std::string& name, const std::string& bytes, bool readAsUtf8, const std::string& fix);
  void CheckEncodings();
  void CheckContentsTrees();
  void CheckContents(const std::string& file, bool withRaise);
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
  std::vector<std::string> warnings_;
};

bool TCourseChecker::Open() {
  const QFileInfo info(course_.empty() ? ExecutableDir() + QStringLiteral("/interface.dat")
                                       : QString::fromStdString(course_));
  // The course is checked as the program standing beside it would read it.
  if (const std::string trouble = OpenCourseAt(FromQString(info.filePath())); !trouble.empty()) {
    Problem(FromQString(info.filePath()), trouble);
    return false;
  }
  // Relative names (the splash) are the program folder's, as the program makes them at its start.
  QDir::setCurrent(ExecutableDir());
  baseDir_ = DatPack.BaseDir;
  if (info.isDir()) {
    const QString root = info.absoluteFilePath();
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString rel = QDir(root).relativeFilePath(it.next());
      std::string name = FromQString(rel);
      std::replace(name.begin(), name.end(), '/', '\\');
      names_.push_back(name);
    }
  }
  if (DatPack.Files)
    for (const TData& d : *DatPack.Files) names_.push_back(d.Name);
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
  // A slip here would leave the teacher's key on for pupils.
  if (const std::string key = LowerCase(Trim(data.Value("answer_key")));
      !key.empty() && key != "0" && key != "1" && key != "false" && key != "true")
    Problem(where, T1251("answer_key=") + data.Value("answer_key") +
                       T1251(": напишите 0 (Ctrl+O выключен) или 1 (включён)"));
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
    if (testList_.Type(k) != 0 && testList_.Type(k) != kKeepOptionOrder)
      Warning(where, item + T1251(": type_test=") + std::to_string(testList_.Type(k)) +
                         T1251(" программе не известен и действует как 0 (варианты ответа в случайном порядке); "
                               "напишите 0 или 5 (варианты в порядке файла)"));
    if (testList_.From(k) > testList_.Value(k))
      Warning(where, item + T1251(": from_test=") + std::to_string(testList_.From(k)) +
                         T1251(" больше count_test=") + std::to_string(testList_.Value(k)) +
                         T1251(": в случайной работе файл даст меньше заданий, и ученик увидит их все; "
                               "уменьшите from_test"));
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

// The program's own words for a broken question, said the way an author can act on them.
std::string QuestionMessage(const std::string& said) {
  if (said == T1251("Не найдена нода QUESTBLOCK1"))
    return T1251("в задании нет элемента QUESTBLOCK1: ученик увидит задание без условия и сообщение об ошибке; "
                 "добавьте <QUESTBLOCK1><TEXT>условие</TEXT></QUESTBLOCK1>");
  if (said == T1251("Не найдена нода QUESTBLOCK2"))
    return T1251("в задании нет элемента QUESTBLOCK2: ученик увидит задание без вариантов ответа и сообщение об "
                 "ошибке; добавьте <QUESTBLOCK2> с вариантами <text> (или пустой <QUESTBLOCK2/>)");
  return said;
}

// The line (from 1) of a byte of a file.
int LineAt(std::string_view bytes, size_t at) {
  return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(std::min(at, bytes.size())), '\n'));
}

// The word around a byte, to show how it reads.
std::string WordAt(std::string_view bytes, size_t at) {
  const auto ends = [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || std::string_view("<>=;,\"'").find(c) != std::string_view::npos;
  };
  size_t begin = at, end = at;
  while (begin > 0 && at - begin < 24 && !ends(bytes[begin - 1])) --begin;
  while (end < bytes.size() && end - at < 24 && !ends(bytes[end])) ++end;
  return std::string(bytes.substr(begin, end - begin));
}

// Whether the program reads a page as UTF-8: a BOM or a charset in its head.
bool PageIsUtf8(std::string_view bytes) {
  // A letter of 1251 put after the head comes back as it was only when the page is not converted.
  return HtmlBytesToUtf8(std::string(bytes.substr(0, 4096)) + "\xE0").back() == '\xE0';
}

void TCourseChecker::CheckQuestions(const std::string& file, const TTestDocument& doc, const pugi::xml_node& listdata,
                                    int type) {
  const TListData names = ReadListData(listdata);
  std::string templ, body;
  for (const auto& [key, value] : {std::pair<const char*, std::string>{"template", names.templ},
                                   {"rep_title", names.repTitle}, {"rep_body", names.repBody}, {"title", names.title}}) {
    if (value.empty()) {
      if (std::string(key) != "title") Problem(file, T1251("в LISTDATA не задан атрибут ") + key);
    } else if (!Exists(options_.dirTest + value)) {
      Problem(file, std::string(key) + T1251(": нет файла ") + options_.dirTest + value);
    } else if (std::string(key) == "title" || std::string(key) == "rep_title") {
      // Titles go into the exam and report pages as they are, shown from dir_test.
      CheckLinks(options_.dirTest + value, LoadTextFile(options_.dirTest + value), options_.dirTest);
    }
  }
  if (!names.templ.empty() && Exists(options_.dirTest + names.templ)) templ = LoadTextFile(options_.dirTest + names.templ);
  if (!names.repBody.empty() && Exists(options_.dirTest + names.repBody)) body = LoadTextFile(options_.dirTest + names.repBody);

  TRenderState state;
  std::string exam, report;
  struct TPlace {
    std::string where;
    int firstId, lastId;
    std::string key, keySepar;  // RIGHTANSWER and its separ
    bool options = false;       // QUESTBLOCK2 or QUESTBLOCK3 has a text
  };
  std::vector<TPlace> places;
  int numbered = 0;
  for (const pugi::xml_node& variant : listdata.children()) {
    if (variant.type() != pugi::node_element) continue;
    for (const pugi::xml_node& question : variant.children()) {
      if (question.type() != pugi::node_element) continue;
      const std::string where = file + T1251(", строка ") + std::to_string(doc.LineOf(question)) + ", " +
                                Utf8ToCp1251(variant.name()) + "/" + Utf8ToCp1251(question.name());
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
        for (const std::string& s : said) Problem(where, QuestionMessage(s));
      }
      if (const pugi::xml_node block = question.child("QUESTBLOCK1"); block && Trim(NodeText(block.child("TEXT"))).empty())
        Problem(where, T1251("у задания нет условия: ученик увидит пустое задание; впишите условие в <TEXT> "
                             "внутри QUESTBLOCK1"));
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
      CheckLinks(where, R, options_.dirTest);
      bool options = false;
      for (const char* block : {"QUESTBLOCK2", "QUESTBLOCK3"})
        for (const pugi::xml_node& option : question.child(block).children())
          options = options || IsNamed(option, "text");
      const pugi::xml_node key = question.child("RIGHTANSWER");
      places.push_back({where, before + 1, state.IdCounter, Trim(NodeText(key)), AttrText(key, "separ"), options});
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
  std::vector<int> radios(places.size(), 0), rightRadios(places.size(), 0), wrong(places.size(), 0),
      answers(places.size(), 0);
  std::vector<std::string> firstWrong(places.size());
  std::set<std::string> keyed(state.FieldIds.begin(), state.FieldIds.end());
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
    const std::string filled = c->Kind == THtmlControlKind::Select ? c->Attr("need") : c->Text();
    const bool isRight = check.Check(*c, marker);
    const bool answer = c->Kind == THtmlControlKind::Select || (c->Kind == THtmlControlKind::Text && c->Widget);
    ++answers[q];
    if (c->Kind == THtmlControlKind::Radio) {
      ++radios[q];
      if (isRight) ++rightRadios[q];
    } else if (answer) {
      if (c->Kind == THtmlControlKind::Text && keyed.erase(c->Attr("id")) > 0)
        CheckAnswerKey(places[q].where, places[q].key, places[q].keySepar, c->Attr("separ"));
      if (!isRight && wrong[q]++ == 0)
        firstWrong[q] = c->Kind == THtmlControlKind::Select
                            ? T1251("верного ответа «") + filled +
                                  T1251("» (title в QUESTBLOCK2) нет среди вариантов списка: любой выбор ученика "
                                        "отчёт покажет неверным; впишите в title тот же текст, что в первом text")
                        : places[q].key.empty()
                            ? T1251("у поля ввода нет верного ответа: любой ответ ученика отчёт покажет неверным; "
                                    "добавьте RIGHTANSWER")
                            : T1251("ответ «") + filled + T1251("», который вставляет Ctrl+O, проверка считает "
                                                               "неверным: верный ответ засчитать нельзя, в отчёте "
                                                               "ученик увидит «") +
                                  ShownAnswer(places[q].key, places[q].keySepar) + T1251("»; исправьте RIGHTANSWER");
    }
  }
  for (size_t q = 0; q < places.size(); ++q) {
    if (wrong[q] > 0) Problem(places[q].where, firstWrong[q]);
    if (radios[q] > 0 && rightRadios[q] == 0)
      Problem(places[q].where, T1251("среди вариантов ответа нет верного"));
    // Part C is the pupil's own solution, compared with the sample by the pupil and not marked.
    if (answers[q] == 0 && ExamPartOf(file) != 'C')
      Problem(places[q].where,
              (places[q].options || !places[q].key.empty()
                   ? T1251("в шаблоне нет места для ответа этого задания")
                   : T1251("у задания нет ни вариантов ответа (text в QUESTBLOCK2), ни RIGHTANSWER")) +
                  T1251(": ученику нечего ответить, а задание войдёт в число заданий при подсчёте оценки"));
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
      // The place first, as every other line gives it.
      const size_t place = error.find(T1251(", строка "));
      Problem(place == std::string::npos ? file : file + error.substr(place),
              error.substr(0, place) + T1251("; исправьте разметку XML в этом месте"));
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
      const auto questions = std::count_if(child.begin(), child.end(),
                                           [](const pugi::xml_node& q) { return q.type() == pugi::node_element; });
      if (testList_.From(k) > questions)
        Warning(file + T1251(", строка ") + std::to_string(doc.LineOf(child)),
                Utf8ToCp1251(child.name()) + T1251(": заданий ") + std::to_string(questions) +
                    T1251(", а from_test=") + std::to_string(testList_.From(k)) +
                    T1251(": выбрав этот вариант, ученик увидит все его задания; уменьшите from_test"));
    }
    CheckQuestions(file, doc, listdata, testList_.Type(k));
  }
  if (parsed == testList_.Count()) CheckVariants(variants, parsed);
  for (const char* piece : {"header.htm", "footer.htm"})
    if (Exists(options_.dirTest + piece))
      CheckLinks(options_.dirTest + piece, LoadTextFile(options_.dirTest + piece), options_.dirTest);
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

// A key that the check cannot take as the author meant it. Each message says what the report shows.
void TCourseChecker::CheckAnswerKey(const std::string& where, const std::string& key, const std::string& reportSepar,
                                    const std::string& fieldSepar) {
  std::string sep = Trim(fieldSepar);
  if (sep.empty()) sep = ",";
  std::string shownSep = Trim(reportSepar);
  if (shownSep.empty()) shownSep = ",";
  const std::string shown = T1251("; в отчёте ученик увидит верным ответ «") + ShownAnswer(key, reportSepar) + T1251("»");
  const std::string what = T1251("верный ответ «") + key + T1251("»: ");
  if (key.size() == 2 && key[0] == '$' && std::isdigit(static_cast<unsigned char>(key[1]))) {
    Problem(where, what + T1251("после «") + key + T1251("» нет ответа: засчитают только сам текст «") + key + T1251("»") +
                       shown + T1251("; допишите ответ после ") + key);
    return;
  }
  int mode = 0;
  std::string body = key;
  if (key.size() > 2 && key[0] == '$' && std::isdigit(static_cast<unsigned char>(key[1]))) {
    mode = key[1] - '0';
    body = key.substr(2);
  }
  if (mode > 2) {
    Problem(where, what + T1251("вида ответа «$") + std::to_string(mode) +
                       T1251("» нет (есть $1 и $2): не засчитают никакой ответ") + shown);
    return;
  }
  // The pieces between "#": parts of a mode-2 answer, sets of forms of a list answer.
  std::vector<std::string> pieces;
  if (body.find('#') != std::string::npos)
    for (size_t start = 0;;) {
      const size_t hash = body.find('#', start);
      pieces.push_back(Trim(body.substr(start, hash == std::string::npos ? std::string::npos : hash - start)));
      if (hash == std::string::npos) break;
      start = hash + 1;
    }
  if (std::any_of(pieces.begin(), pieces.end(), [](const std::string& p) { return p.empty(); })) {
    Problem(where, what + T1251("пустая часть между «#» (или «#» в начале или в конце): засчитают только ответ с "
                                "такой же пустой частью") +
                       shown + T1251("; уберите лишний «#»"));
    return;
  }
  if (mode == 2 && pieces.empty()) {
    // The whole text is the one item: the author meant parts, the pupil must write it all as one.
    Problem(where, what + T1251("у «$2» нет частей через «#»: засчитают только ответ «") + body +
                       T1251("» целиком, как без «$2»") + shown +
                       T1251("; разделите части знаком «#» или уберите $2"));
    return;
  }
  if (mode != 1) return;
  if (sep != shownSep) {
    Problem(where, what + T1251("в отчёте формы разделены «") + shownSep + T1251("» (separ у RIGHTANSWER), а поле "
                                                                                "ввода в шаблоне делит ответ по «") +
                       sep + T1251("»: засчитают «") + AcceptedAnswer(key, fieldSepar) + T1251("»") + shown +
                       T1251("; дайте RIGHTANSWER и полю ввода в шаблоне один и тот же separ"));
    return;
  }
  if (sep != ";" && body.find(';') != std::string::npos) {
    Problem(where, what + T1251("формы разделены «;», а разделитель списка — «") + sep +
                       T1251("»: засчитают «") + AcceptedAnswer(key, fieldSepar) + T1251("», но не те формы") +
                       shown + T1251("; добавьте separ=\";\" к RIGHTANSWER и к полю ввода в шаблоне"));
  }
}

// A file read in one encoding and written in the other shows the pupil garbled letters. Real 1251
// text is never well-formed UTF-8 with letters of several bytes, so the bytes tell them apart.
void TCourseChecker::CheckEncoding(const std::string& name, const std::string& bytes, bool readAsUtf8,
                                   const std::string& fix) {
  bool multiByte = false;
  const size_t bad = Utf8InvalidAt(bytes, &multiByte);
  if (readAsUtf8 && bad != std::string::npos) {
    const std::string word = WordAt(bytes, bad);
    Problem(name + T1251(", строка ") + std::to_string(LineAt(bytes, bad)),
            T1251("файл читается как UTF-8, а записан в windows-1251: вместо «") + word +
                T1251("» ученик увидит «") + Utf8ToCp1251(word) + T1251("»; ") + fix);
  } else if (!readAsUtf8 && bad == std::string::npos && multiByte) {
    size_t first = 0;
    while (first < bytes.size() && static_cast<unsigned char>(bytes[first]) < 0x80) ++first;
    const std::string word = WordAt(bytes, first);
    Problem(name + T1251(", строка ") + std::to_string(LineAt(bytes, first)),
            T1251("файл записан в UTF-8, а читается как windows-1251: вместо «") + Utf8ToCp1251(word) +
                T1251("» ученик увидит «") + word + T1251("»; ") + fix);
  }
}

void TCourseChecker::CheckEncodings() {
  const std::string testDir = CourseKey(options_.dirTest, {});
  std::map<std::string, std::string> tests;  // as CourseKey gives them -> as file_test writes them
  for (int k = 0; k < testList_.Count(); ++k) tests.emplace(CourseKey(testList_.FileName(k), {}), testList_.FileName(k));
  for (const std::string& name : names_) {
    const std::string kind = LowerCase(ExtractFileExt(name));
    const std::string key = CourseKey(name, {});
    const bool piece = !testDir.empty() && key.starts_with(testDir + "\\") &&
                       key.find('\\', testDir.size() + 1) == std::string::npos;
    if (kind != ".txt" && kind != ".htm" && kind != ".html" && !tests.count(key)) continue;
    const std::string bytes = OpenPackStream(name)->Bytes();
    if (tests.count(key)) {
      const bool utf8 = TestFileIsUtf8(bytes);
      CheckEncoding(tests[key], bytes, utf8,
                    utf8 ? T1251("сохраните файл в UTF-8 или уберите из первой строки encoding=\"utf-8\"")
                         : T1251("сохраните файл в windows-1251 или начните его строкой "
                                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    } else if (kind == ".txt") {
      CheckEncoding(name, bytes, false, T1251("сохраните файл в кодировке windows-1251"));
    } else if (piece) {
      // The exam page is put together from these pieces and the questions in 1251.
      if (PageIsUtf8(bytes))
        Problem(name, T1251("кусок страницы экзамена объявляет кодировку UTF-8, а страница экзамена собирается в "
                            "windows-1251: ученик увидит искажённые буквы; уберите charset=utf-8 и сохраните файл в "
                            "windows-1251"));
      else
        CheckEncoding(name, bytes, false, T1251("сохраните файл в кодировке windows-1251"));
    } else {
      const bool utf8 = PageIsUtf8(bytes);
      CheckEncoding(name, bytes, utf8,
                    utf8 ? T1251("сохраните страницу в UTF-8 или уберите из неё charset=utf-8")
                         : T1251("сохраните страницу в windows-1251 или добавьте в её <head> строку "
                                 "<meta charset=\"utf-8\">"));
    }
  }
}

// The contents files that the trees of the structure files load.
void TCourseChecker::CheckContentsTrees() {
  std::set<std::string> done;
  for (const std::string& name : names_) {
    const std::string lower = LowerCase(name);
    if (lower.find('\\') != std::string::npos || !lower.starts_with("struct") || !lower.ends_with(".txt")) continue;
    const TPakIniFile ini(name);
    TStringList sections;
    ini.ReadSections(sections);
    for (const std::string& section : sections) {
      const std::string type = LowerCase(Trim(ini.ReadString(section, "type", "")));
      const std::string file = Trim(ini.ReadString(section, "load", ""));
      if ((type != "tree" && type != "tree_ex") || file.empty()) continue;
      if (!Exists(file)) {
        Problem(name, "[" + section + T1251("] load: нет файла содержания ") + file +
                          T1251(": дерево будет пустым; исправьте имя или добавьте файл в курс"));
        continue;
      }
      if (done.insert(CourseKey(file, {})).second) CheckContents(file, type == "tree");
    }
  }
}

void TCourseChecker::CheckContents(const std::string& file, bool withRaise) {
  const TStringList lines = *LoadStringList(file);
  const auto at = [&](size_t i) { return file + T1251(", строка ") + std::to_string(i + 1); };
  int prevDepth = -1;
  // A line without a page is a heading: something must be under it.
  size_t heading = std::string::npos;
  int headingDepth = 0;
  const auto emptyHeading = [&] {
    Problem(at(heading), T1251("у пункта «") + ParseTreeLine(lines[heading], withRaise).Caption +
                             T1251("» нет ни страницы, ни вложенных пунктов: ученик не сможет его открыть; "
                                   "допишите «;страница» или уберите строку"));
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    const TTreeLine line = ParseTreeLine(lines[i], withRaise);
    if (heading != std::string::npos && line.Depth <= headingDepth) emptyHeading();
    heading = std::string::npos;
    if (line.Depth > prevDepth + 1)
      Problem(at(i), prevDepth < 0 ? T1251("первая строка с отступом: все пункты сдвинутся на уровень; уберите "
                                           "отступ")
                                   : T1251("отступ на ") + std::to_string(line.Depth - prevDepth) +
                                         T1251(" уровня глубже строки перед ней: пункт встанет не туда; каждый "
                                               "пробел и каждая табуляция в начале строки — один уровень"));
    prevDepth = line.Depth;
    if (lines[i].find(';') == std::string::npos) {
      const std::string kind = LowerCase(ExtractFileExt(line.Caption));
      if (kind == ".htm" || kind == ".html" || line.Caption.find('\\') != std::string::npos)
        Problem(at(i), T1251("нет «;» между заголовком и страницей: ученик увидит имя файла вместо заголовка, "
                             "а страница не откроется; пишите «заголовок;страница»"));
      else
        heading = i, headingDepth = line.Depth;
    } else if (line.Value.empty()) {
      // The simple tree raises its action for an empty value when the line asks for it.
      if (line.Raise == 0) heading = i, headingDepth = line.Depth;
    } else if (!Exists(line.Value)) {
      Problem(at(i), T1251("нет страницы ") + line.Value + T1251(": ученик, выбрав «") + line.Caption +
                         T1251("», увидит «Не найден файл»; исправьте имя страницы или добавьте её в курс"));
    }
  }
  if (heading != std::string::npos) emptyHeading();
}

std::vector<std::string> TCourseChecker::Run() {
  if (!Open()) {
    CloseCourse();
    return problems_;
  }
  CheckOptions();
  CheckEncodings();
  CheckStructures();
  CheckContentsTrees();
  CheckProgramFiles();
  if (optionsRead_) CheckTests();
  CheckPages();
  CloseCourse();
  // A piece shared by several files or questions is one fault, said once.
  std::unordered_set<std::string> said;
  std::erase_if(problems_, [&](const std::string& p) { return !said.insert(p).second; });
  return problems_;
}

}  // namespace

std::vector<std::string> CheckCourse(const std::string& course, std::vector<std::string>* warnings) {
  const QString current = QDir::currentPath();
  std::vector<std::string> problems;
  {
    // The structure files' windows are built as the lint builds them: nothing of the user's is
    // written, Flash movies are not started, nothing waits for a person.
    TAuthorScope author;
    // A message the checker did not expect is a fault of the course as well.
    std::vector<std::string> stray;
    ScopedMessageHandler messages([&](const Message& m) { stray.push_back(OneLine(m.text)); });
    TCourseChecker checker(course);
    problems = checker.Run();
    if (warnings) *warnings = checker.Warnings();
    for (const std::string& s : stray) problems.push_back(s);
  }
  QDir::setCurrent(current);
  return problems;
}

int RunCheckCourse(const std::string& course, std::ostream& out, bool strict) {
  std::vector<std::string> warnings;
  const std::vector<std::string> problems = CheckCourse(course, &warnings);
  for (const std::string& p : problems) out << p << "\n";
  for (const std::string& w : warnings) out << Cp1251ToUtf8(T1251("предупреждение: ")) << w << "\n";
  const bool failed = !problems.empty() || (strict && !warnings.empty());
  if (!failed) out << "ok\n";
  return failed ? 1 : 0;
}

}  // namespace vedar
