#include "uExamen.h"

#include <algorithm>
#include <cstdio>

#include "gPackUtils.h"
#include "uCheck.h"
#include "uQuestion.h"
#include "uRandom.h"

namespace vedar {
namespace {

std::vector<pugi::xml_node> ChildElements(const pugi::xml_node& node) {
  std::vector<pugi::xml_node> list;
  for (const pugi::xml_node& child : node.children())
    if (child.type() == pugi::node_element) list.push_back(child);
  return list;
}

// A file LISTDATA does not name has nothing to give; looking up the bare folder would only
// bring a "not found" message.
std::string LoadListed(const TOptions& options, const std::string& name) {
  return name.empty() ? std::string() : LoadTextFile(options.dirTest + name);
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
}

bool Contains(const std::vector<pugi::xml_node>& list, const pugi::xml_node& node) {
  return std::find(list.begin(), list.end(), node) != list.end();
}

}  // namespace

char ExamPartOf(const std::string& fileName) {
  const size_t sep = fileName.find_last_of("\\/:");
  const std::string_view bare =
      sep == std::string::npos ? std::string_view(fileName) : std::string_view(fileName).substr(sep + 1);
  if (bare.size() < 5) return 0;
  // Course guides name the parts with Cyrillic letters; the Cyrillic А, В and С look exactly like
  // the Latin ones, and an author cannot see which of them a file name holds.
  switch (static_cast<unsigned char>(bare[4])) {
    case 'A': case 'a': case 0xC0: case 0xE0: return 'A';
    case 'B': case 'b': case 0xC2: case 0xE2: return 'B';
    case 'C': case 'c': case 0xD1: case 0xF1: return 'C';
    default: return 0;
  }
}

void TakeVariant(const pugi::xml_node& variant, std::vector<pugi::xml_node>& list) {
  for (const pugi::xml_node& child : ChildElements(variant)) list.push_back(child);
}

bool TakeRandomQuestion(const pugi::xml_node& variant, std::vector<pugi::xml_node>& list) {
  const std::vector<pugi::xml_node> children = ChildElements(variant);
  // Checked first: redrawing only ends when some child is still free.
  if (std::all_of(children.begin(), children.end(), [&](const pugi::xml_node& c) { return Contains(list, c); }))
    return false;
  for (;;) {
    const pugi::xml_node& drawn = children[static_cast<size_t>(RandomInt(static_cast<int>(children.size())))];
    if (!Contains(list, drawn)) {
      list.push_back(drawn);
      return true;
    }
  }
}

std::string SecondsToTime(int s) {
  s = std::max(s, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  return text;
}

bool TagAnswerControls(std::string& text, int question) {
  bool written = false;
  const std::string mark = " data-q=\"" + std::to_string(question) + "\"";
  std::string out;
  out.reserve(text.size() + 64);
  size_t at = 0;
  for (size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', lt + 1)) {
    for (const std::string_view tag : {"input", "select", "textarea"}) {
      const size_t end = lt + 1 + tag.size();
      if (end >= text.size() || !SameText(std::string_view(text).substr(lt + 1, tag.size()), tag)) continue;
      const char next = text[end];
      if (next != ' ' && next != '\t' && next != '\r' && next != '\n' && next != '>' && next != '/') continue;
      written = written || tag == "textarea";
      out.append(text, at, end - at);
      out += mark;
      at = end;
      break;
    }
  }
  out.append(text, at, std::string::npos);
  text = std::move(out);
  return written;
}

void MarkWrittenAnswerPlace(std::string& report, int question) {
  const std::string place = WrittenAnswerPlace(question);
  if (const size_t at = report.find("<pupilanswer>"); at != std::string::npos)
    report.replace(at, 13, place);
  else
    report += place;
}

TExamResult AssembleExam(const TArrayInt& testList, const TOptions& options, int variantNumber,
                         TRenderState& state, TArrayStr& examPieces, TArrayStr& reportPieces,
                         const std::function<void()>& progress) {
  examPieces.Clear();
  reportPieces.Clear();
  state.IdCounter = 0;
  state.FieldIds.clear();
  state.FieldAnsvers.clear();
  state.QuestionLastIds.clear();
  const std::string header = LoadTextFile(options.dirTest + "header.htm");
  // The header's places for the result belong to the report.
  std::string examHeader = header;
  ClearSummaryPlaces(examHeader);
  examPieces.Add(std::move(examHeader));
  reportPieces.Add(header);

  int counters[3] = {0, 0, 0};  // A, B, C: numbering runs on across files of a part
  int questions = 0;
  for (int k = 0; k < testList.Count(); ++k) {
    if (progress) progress();
    const TTestDocument doc = LoadTestFile(testList.FileName(k));
    const pugi::xml_node listdata = doc.Root().child("LISTDATA");
    if (!listdata) continue;
    const TListData files = ReadListData(listdata);

    std::vector<pugi::xml_node> drawn;
    if (variantNumber != 0) {
      const std::string wanted = "variant" + std::to_string(variantNumber);
      for (const pugi::xml_node& child : ChildElements(listdata))
        if (IsNamed(child, wanted)) {
          TakeVariant(child, drawn);
          break;
        }
    } else {
      const std::vector<pugi::xml_node> variants = ChildElements(listdata);
      size_t available = 0;
      for (const pugi::xml_node& v : variants) available += ChildElements(v).size();
      // A fixed number of tries: a count above the questions there are just draws fewer; once
      // every question is taken, further tries could only come back empty.
      for (int c = 0; c < testList.Value(k) && drawn.size() < available; ++c)
        TakeRandomQuestion(variants[static_cast<size_t>(RandomInt(static_cast<int>(variants.size())))], drawn);
    }
    if (drawn.empty()) continue;

    if (testList.NeedTitle(k)) examPieces.Add(LoadListed(options, files.title));
    const std::string templ = LoadListed(options, files.templ);
    reportPieces.Add(LoadListed(options, files.repTitle));
    const std::string body = LoadListed(options, files.repBody);

    const int count = static_cast<int>(drawn.size());
    int first = std::max(testList.From(k) - 1, 0);
    // A start past the last drawn question shows them all: also the one just past it, which
    // otherwise alone would show nothing.
    if (first >= count) first = 0;
    int last = testList.To(k);
    if (last < 1 || last > count) last = count;
    const char part = ExamPartOf(testList.FileName(k));
    for (int p = first; p < last; ++p) {
      const int number = part != 0 ? ++counters[part - 'A'] : 0;
      std::string E = templ, R = body;
      ReplaceAll(E, "<num>", std::to_string(number));
      ReplaceAll(R, "<num>", std::to_string(number));
      RenderQuestion(drawn[static_cast<size_t>(p)], E, R, testList.Type(k), options, state);
      state.QuestionLastIds.push_back(state.IdCounter);
      ++questions;
      if (TagAnswerControls(E, questions)) MarkWrittenAnswerPlace(R, questions);
      examPieces.Add(std::move(E));
      reportPieces.Add(std::move(R));
    }
  }

  const std::string footer = LoadTextFile(options.dirTest + "footer.htm");
  examPieces.Add(footer);
  reportPieces.Add(footer);
  return {counters[0], counters[1], questions};
}

}  // namespace vedar
