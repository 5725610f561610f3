#include "uCheck.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <vector>

#include "gPackUtils.h"
#include "skUtils.h"
#include "uOsPath.h"
#include "uUtils.h"

namespace vedar {
namespace {

std::string Normalised(std::string_view s) {
  std::string out = LowerCase(Trim(s));
  out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == ' ' || c == '\t'; }), out.end());
  return out;
}

// Items between separators, each trimmed, empty ones left out.
std::vector<std::string> ListItems(const std::string& text, std::string_view sep) {
  std::vector<std::string> items;
  std::string rest = text;
  while (!rest.empty()) {
    std::string item = Trim(CutAtFirst(rest, sep));
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

// Quotes do not count when list items are compared.
std::string Unquoted(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '\xAB' && c != '\xBB' && c != '"') out += c;
  return LowerCase(out);
}

bool Mode1(const std::string& r, const std::string& a, std::string_view sep) {
  std::vector<std::string> answer = ListItems(a, sep);
  if (answer.empty()) return false;
  for (std::string& item : answer) item = Unquoted(item);
  std::string alternatives = r;
  while (true) {
    const bool last = alternatives.find('#') == std::string::npos;
    std::vector<std::string> alt = ListItems(Trim(CutAtFirst(alternatives, "#")), sep);
    for (std::string& item : alt) item = Unquoted(item);
    if (!alt.empty() &&
        std::all_of(answer.begin(), answer.end(), [&](const std::string& item) {
          return std::find(alt.begin(), alt.end(), item) != alt.end();
        }))
      return true;
    if (last) return false;
  }
}

// The pieces between "#" characters, the one after the last "#" included even when empty; a
// text without any "#" is one piece.
std::vector<std::string> HashItems(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    const size_t hash = text.find('#', start);
    items.push_back(text.substr(start, hash == std::string::npos ? std::string::npos : hash - start));
    if (hash == std::string::npos) break;
    start = hash + 1;
  }
  return items;
}

// Any order, but every item of the answer stands for an item of the key of its own: "1#1#1"
// does not pass for "1#3#4", nor does an item more than the key has.
bool Mode2(const std::string& r, const std::string& a) {
  const std::vector<std::string> right = HashItems(r), answer = HashItems(a);
  if (answer.size() != right.size()) return false;
  // Both texts are lower case already: equal items are equal strings.
  std::unordered_map<std::string, int> free;
  for (const std::string& item : right) ++free[item];
  for (const std::string& item : answer)
    if (--free[item] < 0) return false;
  return true;
}

// The element before `at`: from the nearest "<" + tag through the first ">" after that "<".
bool ElementAround(const std::string& text, size_t at, std::string_view tag, size_t& begin, size_t& end) {
  const std::string open = "<" + std::string(tag);
  const size_t lt = text.rfind(open, at);
  if (lt == std::string::npos) return false;
  const size_t gt = text.find('>', lt);
  if (gt == std::string::npos) return false;
  begin = lt;
  end = gt + 1;
  return true;
}

// The text is plain; the template is the course's own HTML.
std::string Shown(const TOptions& o, const std::string& picture, const std::string& text) {
  return "<" + FormatTwo(o.cAnsverTemplate, picture, HtmlText(text));
}

}  // namespace

namespace {

// The mode a right answer asks for ("$" and a digit), and the text after that prefix.
int ModeOf(std::string_view trimmed, std::string_view& body) {
  body = trimmed;
  if (trimmed.size() > 2 && trimmed[0] == '$' && trimmed[1] >= '0' && trimmed[1] <= '9') {
    body = trimmed.substr(2);
    return trimmed[1] - '0';
  }
  return 0;
}

// Every item of every alternative of a list answer, each once, in order.
std::vector<std::string> ListForms(std::string_view body, std::string_view separator) {
  std::string sep = Trim(separator);
  if (sep.empty()) sep = ",";
  std::vector<std::string> forms;
  std::string alternatives(body);
  while (!alternatives.empty())
    for (const std::string& item : ListItems(Trim(CutAtFirst(alternatives, "#")), sep))
      if (std::find(forms.begin(), forms.end(), item) == forms.end()) forms.push_back(item);
  return forms;
}

}  // namespace

std::string ShownAnswer(std::string_view right, std::string_view separator) {
  const std::string trimmed = Trim(right);
  std::string_view body;
  switch (ModeOf(trimmed, body)) {
    case 0: return trimmed;
    case 1: {
      const std::vector<std::string> forms = ListForms(body, separator);
      if (forms.empty()) return std::string(body);
      std::string out = forms[0];
      for (size_t i = 1; i < forms.size(); ++i) out += T1251(" или ") + forms[i];
      return out;
    }
    case 2: return std::string(body);
    default: return trimmed;  // no mode the check knows: nothing is accepted, shown as written
  }
}

std::string AcceptedAnswer(std::string_view right, std::string_view separator) {
  const std::string trimmed = Trim(right);
  std::string_view body;
  switch (ModeOf(trimmed, body)) {
    case 1: {
      const std::vector<std::string> forms = ListForms(body, separator);
      return forms.empty() ? std::string(body) : forms[0];
    }
    case 2: return std::string(body);
    default: return trimmed;
  }
}

bool CompareAnsver(std::string_view right, std::string_view answer, std::string_view separator) {
  std::string sep = Trim(separator);
  if (sep.empty()) sep = ",";
  std::string r = Normalised(right);
  const std::string a = Normalised(answer);
  if (a.empty()) return false;
  int mode = 0;
  // "$" and a digit choose the mode; "$" and anything else is plain text.
  if (r.size() > 2 && r[0] == '$' && r[1] >= '0' && r[1] <= '9') {
    mode = r[1] - '0';
    r.erase(0, 2);
  }
  switch (mode) {
    case 0:
      if (r.find('#') != std::string::npos) return Mode2(r, a);
      return a == r;
    case 1:
      return Mode1(r, a, sep);
    case 2:
      return Mode2(r, a);
    default:
      return false;
  }
}

std::vector<std::string> RightChoices(std::string_view right) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= right.size()) {
    const size_t hash = std::min(right.find('#', start), right.size());
    if (std::string item = Trim(right.substr(start, hash - start)); !item.empty()) items.push_back(item);
    start = hash + 1;
  }
  return items;
}

bool CompareChoices(std::string_view right, const std::vector<std::string>& chosen) {
  const std::vector<std::string> wanted = RightChoices(right);
  if (wanted.empty() || wanted.size() != chosen.size()) return false;
  auto listed = [](const std::vector<std::string>& list, const std::string& item) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& x) { return SameText(Normalised(x), Normalised(item)); });
  };
  return std::all_of(chosen.begin(), chosen.end(), [&](const std::string& c) { return listed(wanted, c); }) &&
         std::all_of(wanted.begin(), wanted.end(), [&](const std::string& w) { return listed(chosen, w); });
}

std::string MarkFor(int right, int total) {
  if (total <= 0) return "2";
  const int p = right * 100 / total;
  if (p >= 0 && p <= 24) return "2";
  if (p >= 25 && p <= 49) return "3";
  if (p >= 50 && p <= 74) return "4";
  if (p >= 75 && p <= 100) return "5";
  return "2";
}

std::string JournalMark(int rightA, int countA, int rightB, int countB) {
  if (countA <= 0 && countB <= 0) return "2";
  if (countB <= 0) return MarkFor(rightA, countA);
  if (countA <= 0) return MarkFor(rightB, countB);
  const int a = std::stoi(MarkFor(rightA, countA)), b = std::stoi(MarkFor(rightB, countB));
  return std::to_string((a + b) / 2);
}

namespace {

// Where a question's written answer goes in the report: this, its number and "-->".
constexpr std::string_view kWrittenPlace = "<!--vedar-answer ";

// The keys that name an answer's place in a report: the cell of a radio ("tdparam7id") and the
// id attribute of a list or a text field (either case of "id").
void IndexPlaces(const std::string& r, std::unordered_map<std::string, std::vector<size_t>>& places) {
  auto digitsFrom = [&](size_t at) {
    size_t end = at;
    while (end < r.size() && r[end] >= '0' && r[end] <= '9') ++end;
    return end;
  };
  for (size_t at = r.find("tdparam"); at != std::string::npos; at = r.find("tdparam", at + 1)) {
    const size_t end = digitsFrom(at + 7);
    if (end > at + 7 && r.compare(end, 2, "id") == 0) places[r.substr(at, end + 2 - at)].push_back(at);
  }
  for (size_t at = r.find("=\""); at != std::string::npos; at = r.find("=\"", at + 1)) {
    if (at < 2 || !((r[at - 2] == 'i' || r[at - 2] == 'I') && (r[at - 1] == 'd' || r[at - 1] == 'D'))) continue;
    const size_t close = r.find('"', at + 2);
    if (close == std::string::npos) break;
    places[r.substr(at - 2, close + 1 - (at - 2))].push_back(at - 2);
  }
  for (size_t at = r.find(kWrittenPlace); at != std::string::npos; at = r.find(kWrittenPlace, at + 1)) {
    const size_t end = r.find("-->", at);
    if (end == std::string::npos) break;
    places[r.substr(at, end + 3 - at)].push_back(at);
  }
}

}  // namespace

std::string WrittenAnswerPlace(int question) {
  return std::string(kWrittenPlace) + std::to_string(question) + "-->";
}

TReportMarker::TReportMarker(std::string report) : report_(std::move(report)) { IndexPlaces(report_, places_); }

size_t TReportMarker::Find(const std::string& key, size_t from) const {
  const auto it = places_.find(key);
  if (it == places_.end()) return std::string::npos;
  const auto at = std::lower_bound(it->second.begin(), it->second.end(), from);
  return at == it->second.end() ? std::string::npos : *at;
}

namespace {

// The first place of an ASCII tag name at or after `from`, in either case.
size_t FindNoCase(const std::string& text, std::string_view what, size_t from) {
  for (size_t at = text.find('<', from); at != std::string::npos; at = text.find('<', at + 1)) {
    if (text.size() - at < what.size()) break;
    if (SameText(std::string_view(text).substr(at, what.size()), what)) return at;
  }
  return std::string::npos;
}

}  // namespace

bool TReportMarker::Edit(size_t begin, size_t end, std::string text) {
  // Marks never overlap; a place taken already is not marked again.
  auto next = edits_.lower_bound(begin);
  if (next != edits_.end() && next->first < end) return false;
  if (next != edits_.begin() && std::prev(next)->second.end > begin) return false;
  edits_.emplace(begin, TEdit{begin, end, std::move(text)});
  return true;
}

std::string TReportMarker::Text() const {
  std::string out;
  out.reserve(report_.size() + report_.size() / 4);
  size_t at = 0;
  for (const auto& [begin, e] : edits_) {
    out.append(report_, at, e.begin - at);
    out += e.text;
    at = e.end;
  }
  out.append(report_, at, std::string::npos);
  return out;
}

bool TReportMarker::Radio(const std::string& id, const std::string& picture, const std::string& note) {
  const size_t at = Find("tdparam" + id + "id");
  size_t begin, end;
  if (at == std::string::npos || !ElementAround(report_, at, "input", begin, end)) return false;
  std::string mark = "<img src=\"" + picture + "\">";
  if (!note.empty()) {
    // After the option's own text, at the end of its cell; beside the picture when the cell's
    // end is not where it belongs.
    const std::string shown = " <i>" + HtmlText(note) + "</i>";
    const size_t cellEnd = FindNoCase(report_, "</td", at);
    const size_t nextCell = std::min(FindNoCase(report_, "<td", at + 1), FindNoCase(report_, "<tr", at + 1));
    if (cellEnd == std::string::npos || cellEnd > nextCell || !Edit(cellEnd, cellEnd, shown)) mark += shown;
  }
  return Edit(begin, end, std::move(mark));
}

bool TReportMarker::Written(int question, const std::string& text, const std::string& none) {
  const std::string key = WrittenAnswerPlace(question);
  const size_t at = Find(key);
  if (at == std::string::npos) return false;
  std::string shown;
  if (Trim(text).empty()) {
    shown = "<i>" + HtmlText(none) + "</i>";
  } else {
    // The pupil's lines as typed.
    for (const std::string& line : SplitLines(text)) shown += (shown.empty() ? "" : "<br>") + HtmlText(line);
  }
  return Edit(at, at + key.size(),
              "<div class=\"pupil-answer\" style=\"margin:6px 0 0 18px\"><b>" + T1251("Ваш ответ:") + "</b><br>" +
                  shown + "</div>");
}

bool TReportMarker::Select(const std::string& id, bool right, const std::string& text, const std::string& need,
                           const TOptions& o) {
  const size_t at = Find("ID=\"" + id + "\"");
  if (at == std::string::npos) return false;
  const size_t begin = report_.rfind("<select", at);
  const size_t close = report_.find("/select>", at);
  if (begin == std::string::npos || close == std::string::npos) return false;
  const std::string shown = right ? Shown(o, o.trueAnsv, text)
                                  : Shown(o, o.falseAnsv, text) + "<br>" + Shown(o, o.trueAnsv, need);
  return Edit(begin, close + 8, shown);
}

bool TReportMarker::TextField(const std::string& id, bool right, const std::string& text,
                              const std::string& rightAnswer, const TOptions& o) {
  const std::string key = "id=\"" + id + "\"";
  size_t at = Find(key), begin, end;
  if (at == std::string::npos || !ElementAround(report_, at, "input", begin, end)) return false;
  if (!Edit(begin, end, Shown(o, right ? o.trueAnsv : o.falseAnsv, text))) return false;
  // The report's own field for the right answer, if it has one after the typed one.
  at = Find(key, end);
  size_t begin2, end2;
  const bool second = at != std::string::npos && ElementAround(report_, at, "input", begin2, end2) && begin2 >= end;
  if (right) {
    if (second) Edit(begin2, end2, "");
  } else if (second) {
    Edit(begin2, end2, Shown(o, o.trueAnsv, rightAnswer));
  } else {
    // Right after the typed answer's mark.
    edits_.at(begin).text += "<br>" + Shown(o, o.trueAnsv, rightAnswer);
  }
  return true;
}

namespace {

struct TSummaryPlace {
  const char* name;
  std::string (*value)(const TExamSummary&);
};

std::string Percent(int right, int total) { return total > 0 ? std::to_string(right * 100 / total) : "0"; }

const TSummaryPlace kSummaryPlaces[] = {
    {"<res_summary>", [](const TExamSummary& s) { return SummaryBlock(s); }},
    {"<res_right>", [](const TExamSummary& s) { return std::to_string(s.right); }},
    {"<res_total>", [](const TExamSummary& s) { return std::to_string(s.total); }},
    {"<res_right_a>", [](const TExamSummary& s) { return std::to_string(s.rightA); }},
    {"<res_count_a>", [](const TExamSummary& s) { return std::to_string(s.countA); }},
    {"<res_right_b>", [](const TExamSummary& s) { return std::to_string(s.rightB); }},
    {"<res_count_b>", [](const TExamSummary& s) { return std::to_string(s.countB); }},
    {"<res_mark>", [](const TExamSummary& s) { return HtmlText(s.mark); }},
    {"<res_variant>", [](const TExamSummary& s) { return HtmlText(VariantText(s.variant)); }},
    {"<res_date>", [](const TExamSummary& s) { return HtmlText(s.date); }},
    {"<res_time>", [](const TExamSummary& s) { return HtmlText(s.time); }},
    {"<res_spent>", [](const TExamSummary& s) { return HtmlText(s.spent); }},
};

// Every place of the list in one pass over the page; `fill` gives what goes there.
template <typename Fill>
bool ReplacePlaces(std::string& page, Fill fill) {
  constexpr std::string_view kPrefix = "<res_";
  if (page.find(kPrefix) == std::string::npos) return false;
  std::string out;
  out.reserve(page.size() + 512);
  bool any = false;
  size_t at = 0;
  for (size_t p = page.find(kPrefix); p != std::string::npos; p = page.find(kPrefix, p + 1)) {
    for (const TSummaryPlace& place : kSummaryPlaces) {
      const std::string_view name(place.name);
      if (page.compare(p, name.size(), name) != 0) continue;
      out.append(page, at, p - at);
      out += fill(place);
      at = p + name.size();
      any = true;
      break;
    }
  }
  out.append(page, at, std::string::npos);
  page = std::move(out);
  return any;
}

}  // namespace

std::string VariantText(int variant) {
  return variant > 0 ? T1251("вариант ") + std::to_string(variant) : T1251("случайный вариант");
}

std::string SummaryBlock(const TExamSummary& s) {
  std::string parts;
  if (s.countA > 0)
    parts += T1251("Часть А: ") + std::to_string(s.rightA) + T1251(" из ") + std::to_string(s.countA);
  if (s.countB > 0)
    parts += std::string(parts.empty() ? "" : T1251(" &nbsp;·&nbsp; ")) + T1251("Часть В: ") +
             std::to_string(s.rightB) + T1251(" из ") + std::to_string(s.countB);
  return "<div class=\"vedar-summary\" style=\"margin:8px;padding:8px 12px;border:1px solid #8A9BB5;"
         "background-color:#FFFFFF;color:#1B1B1B;font-family:Arial,sans-serif;font-size:14px\">"
         "<b>" + T1251("Результат: ") + std::to_string(s.right) + T1251(" из ") + std::to_string(s.total) + " (" +
         Percent(s.right, s.total) + "%). " + T1251("Оценка: ") + HtmlText(s.mark) + "</b><br>" +
         (parts.empty() ? "" : parts + "<br>") + T1251("Вариант: ") +
         HtmlText(s.variant > 0 ? std::to_string(s.variant) : T1251("случайный")) + T1251(" &nbsp;·&nbsp; ") +
         HtmlText(s.date) + " " + HtmlText(s.time) + T1251(" &nbsp;·&nbsp; Затрачено времени: ") + HtmlText(s.spent) +
         "</div>";
}

void PutSummary(std::string& report, const TExamSummary& s) {
  if (ReplacePlaces(report, [&](const TSummaryPlace& place) { return place.value(s); })) return;
  // At the top of the body, where the pupil looks first.
  size_t at = 0;
  for (size_t p = FindNoCase(report, "<body", 0); p != std::string::npos; p = FindNoCase(report, "<body", p + 1)) {
    if (p + 5 < report.size() && std::isalnum(static_cast<unsigned char>(report[p + 5]))) continue;
    const size_t close = report.find('>', p);
    if (close != std::string::npos) at = close + 1;
    break;
  }
  report.insert(at, SummaryBlock(s));
}

void ClearSummaryPlaces(std::string& page) {
  ReplacePlaces(page, [](const TSummaryPlace&) { return std::string(); });
}

bool MarkRadio(std::string& report, const std::string& id, const std::string& picture) {
  TReportMarker marker(report);
  if (!marker.Radio(id, picture)) return false;
  report = marker.Text();
  return true;
}

bool MarkSelect(std::string& report, const std::string& id, bool right, const std::string& text,
                const std::string& need, const TOptions& o) {
  TReportMarker marker(report);
  if (!marker.Select(id, right, text, need, o)) return false;
  report = marker.Text();
  return true;
}

bool MarkTextField(std::string& report, const std::string& id, bool right, const std::string& text,
                   const std::string& rightAnswer, const TOptions& o) {
  TReportMarker marker(report);
  if (!marker.TextField(id, right, text, rightAnswer, o)) return false;
  report = marker.Text();
  return true;
}

std::string DiaryDir(const TOptions& o) {
  // A course given by its path writes beside the folder its settings name, not into it: a copy
  // of a course names the same folder and must not write into the other's journal.
  const std::string course = CourseDataId();
  return SpecialFolderPath(26) + "\\" + o.dirJournal + (course.empty() ? "" : "." + course) + "\\";
}

std::string DiaryFile(const TOptions& o) { return DiaryDir(o) + "Journal.htm"; }

std::string DiaryRow(int right, int total, const std::string& mark, const std::string& date,
                     const std::string& timeUsed) {
  return "<tr align=\"center\"> <td>" + std::to_string(right) + "/" + std::to_string(total) + "</td> <td>" +
         mark + "</td> <td>" + date + "</td> <td>" + timeUsed + "</td> </tr>\r\n<insert>";
}

namespace {

std::string JoinLines(const TStringList& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Temporary copies that a run ended in the middle of a write left beside the journal: its name,
// a dot and six letters or digits.
void RemoveLeftovers(const TOptions& o) {
  QDir folder(OsPath(DiaryDir(o)));
  const QRegularExpression copy(QStringLiteral("^Journal\\.htm\\.[A-Za-z0-9]{6}$"));
  for (const QString& name : folder.entryList({QStringLiteral("Journal.htm.*")}, QDir::Files | QDir::Hidden))
    if (copy.match(name).hasMatch()) folder.remove(name);
}

bool SaveJournal(const TOptions& o, const std::string& text, std::string* error) {
  QDir().mkpath(OsPath(DiaryDir(o)));
  RemoveLeftovers(o);
  QString why;
  // Lines out as they came in: the text splits into lines and every line ends in CR LF.
  if (WriteOsFileAtomically(OsPath(DiaryFile(o)), JoinLines(SplitLines(text)), &why)) return true;
  if (error) *error = FromQString(why);
  return false;
}

}  // namespace

// A journal with no place for rows (the course has no template, or one without <insert>) still
// keeps every row: a plain table, or the rows added after what is there.
static std::string WithRowPlace(std::string text) {
  if (text.find("<insert>") != std::string::npos) return text;
  if (Trim(text).empty())
    return T1251("<html><head><title>Журнал</title></head><body>\r\n<table border=\"1\" cellpadding=\"4\">\r\n"
                 "<insert>\r\n</table>\r\n</body></html>\r\n");
  return text + "\r\n<insert>\r\n";
}

bool AddDiaryRow(const TOptions& o, const std::string& row, std::string* error) {
  const std::string file = DiaryFile(o);
  const TStringList lines = OsFileExists(file) ? SplitLines(ReadOsFile(file)) : *LoadStringList("content\\Journal.htm");
  std::string text = WithRowPlace(JoinLines(lines));
  std::string out;
  for (size_t pos = 0;;) {
    const size_t at = text.find("<insert>", pos);
    out.append(text, pos, at == std::string::npos ? std::string::npos : at - pos);
    if (at == std::string::npos) break;
    out += row;
    pos = at + 8;
  }
  return SaveJournal(o, out, error);
}

bool ClearDiaryFile(const TOptions& o, std::string* error) {
  return SaveJournal(o, WithRowPlace(JoinLines(*LoadStringList("content\\Journal.htm"))), error);
}

}  // namespace vedar
