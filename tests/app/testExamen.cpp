/*
 * Tests how an exam is built from its pieces: the part letter read from a test file's name, the
 * time text, the random draw of questions from an XML node, and AssembleExam. AssembleExam turns a
 * list of files, each with a count and from/to bounds, into exam and report pieces. The Assembly
 * fixture packs an archive of templates and question files, opens it and pins the random seed.
 * Each Run builds a TArrayInt from its entries, then calls AssembleExam with a callback that
 * counts progress calls. Pieces strips trailing line breaks so that text can be compared alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "archiveSupport.h"
#include "testSupport.h"
#include "uExamen.h"
#include "uQuestion.h"
#include "uRandom.h"

using namespace vedar;
using namespace vedar::test;

TEST(Examen, PartFromTheFifthCharacterOfTheBareName) {
  // As these cases show, a backslash or colon cuts off the folder and a lowercase letter comes
  // back uppercase. A name with a forward slash, or a bare name shorter than five characters,
  // gives 0.
  struct Case { const char* name; char part; } cases[] = {
      {"testA1.xml", 'A'}, {"dir\\testb.xml", 'B'}, {"c:testc", 'C'}, {"x/y/testd.xml", 0},
      {"abcd", 0},         {"tests\\abcd", 0},      {"testA/abc", 0},  {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ExamPartOf(c.name), c.part) << c.name;
}

TEST(Examen, SecondsToTime) {
  // Hours do not wrap at a day, so 90000 gives 25:00:00, and negative seconds give all zeros.
  struct Case { int s; const char* text; } cases[] = {
      {5400, "01:30:00"}, {59, "00:00:59"}, {0, "00:00:00"}, {3661, "01:01:01"},
      {86399, "23:59:59"}, {90000, "25:00:00"}, {-5, "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(SecondsToTime(c.s), c.text) << c.s;
}

TEST(Examen, RandomQuestionsAreDistinctAndTheDrawEnds) {
  PinRandomSeed(7);
  // The text between <a/> and <b/> is not drawn; only the three element children of v are
  // questions, and <e/> has none.
  const TTestDocument d = ParseTestDocument("<v><a/>text<b/><c/></v><e/>");
  std::vector<pugi::xml_node> list;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(TakeRandomQuestion(d.Root().child("v"), list));
  // The fourth draw fails because each of the three children is already in list.
  EXPECT_FALSE(TakeRandomQuestion(d.Root().child("v"), list));
  ASSERT_EQ(list.size(), 3u);
  std::vector<std::string> names;
  for (const pugi::xml_node& n : list) names.push_back(n.name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(TakeRandomQuestion(d.Root().child("e"), list));
  // TakeVariant appends every child in document order after those already drawn, so 3 + 3 gives 6
  // and the last is "c".
  TakeVariant(d.Root().child("v"), list);
  EXPECT_EQ(list.size(), 6u);
  EXPECT_EQ(std::string(list[5].name()), "c");
}

namespace {

std::string Question(const std::string& text) {
  return "<Q><QUESTBLOCK1><TEXT>" + text + "</TEXT></QUESTBLOCK1><QUESTBLOCK2/></Q>";
}

// A test file whose variants hold questions with the given texts.
std::string TestFile(std::initializer_list<std::pair<const char*, std::vector<std::string>>> variants) {
  // The LISTDATA attributes name the templates t.htm, q.htm, rt.htm and rb.htm that the Assembly
  // archive holds; T1251 encodes the whole file.
  std::string x = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                  "<LISTDATA title=\"t.htm\" template=\"q.htm\" rep_title=\"rt.htm\" rep_body=\"rb.htm\">\n";
  for (const auto& [name, texts] : variants) {
    x += std::string("<") + name + ">\n";
    for (const std::string& t : texts) x += Question(t) + "\n";
    x += std::string("</") + name + ">\n";
  }
  return T1251(x + "</LISTDATA>");
}

struct Entry {
  const char* file;
  int count;
  int from = 1;
  int to = 0;
};

class Assembly : public PackTest {
 protected:
  // q.htm and rb.htm make each exam piece "number:text" and each report piece the same with a
  // leading "r", which is how the tests read numbering and text.
  void SetUp() override {
    dir.Write(QStringLiteral("interface.dat"),
              BuildArchive({
                  {"tests\\header.htm", "HEAD"},
                  {"tests\\footer.htm", "FOOT"},
                  {"tests\\t.htm", "TITLE"},
                  {"tests\\q.htm", "<num>:<quest>"},
                  {"tests\\rt.htm", "RTITLE"},
                  {"tests\\rb.htm", "r<num>:<quest>"},
                  {"tests\\qst_a1.xml", TestFile({{"Variant1", {"a1", "a2", "a3"}}})},
                  {"tests\\qst_a2.xml", TestFile({{"Variant1", {"b1", "b2"}}})},
                  {"tests\\qst_b1.xml", TestFile({{"Variant1", {"c1", "c2", "c3", "c4"}}})},
                  {"tests\\qst_a5.xml", TestFile({{"Variant1", {"q1", "q2", "q3", "q4", "q5"}}})},
                  {"tests\\qst_av.xml", TestFile({{"Variant1", {"v1"}}, {"VARIANT2", {"w1", "w2", "w3"}}})},
                  {"tests\\abcd", TestFile({{"Variant1", {"z1", "z2"}}})},
                  {"tests\\nolist.xml", "<OTHER/>"},
              }));
    ASSERT_TRUE(OpenPack(dir.Name() + "interface.dat"));
    options.dirTest = "tests\\";
    // The seed is pinned after the pack opens, so every test repeats the same draws.
    PinRandomSeed(3);
  }

  TExamResult Run(std::initializer_list<Entry> entries, int variant = 0) {
    TArrayInt list;
    for (const Entry& e : entries) {
      // Add returns the new count, so minus one is the index of the entry just added.
      const int i = list.Add(e.count) - 1;
      list.SetFileName(i, std::string("tests\\") + e.file);
      list.SetFrom(i, e.from);
      list.SetTo(i, e.to);
    }
    // The count is reset so each Run reports its own calls: one per entry, a missing file
    // included, as the three-entry runs show.
    progressCalls = 0;
    return AssembleExam(list, options, variant, state, exam, report, [this] { ++progressCalls; });
  }

  // The pieces without their line breaks.
  static std::vector<std::string> Pieces(const TArrayStr& a) {
    std::vector<std::string> v;
    for (int i = 0; i < a.Count(); ++i) {
      std::string s = a.Get(i);
      while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
      v.push_back(s);
    }
    return v;
  }

  TempDir dir;
  MessageRecorder messages;
  TOptions options;
  TRenderState state;
  TArrayStr exam, report;
  int progressCalls = 0;
};

}  // namespace

TEST_F(Assembly, PartsNumberOnAcrossFiles) {
  // Values other than the defaults, to show that assembling clears the counter and the field ids.
  state.IdCounter = 42;
  state.FieldIds = {"1"};
  const TExamResult r = Run({{"qst_a1.xml", 3}, {"qst_a2.xml", 2}, {"qst_b1.xml", 4}});
  EXPECT_EQ(r.CountA, 5);
  EXPECT_EQ(r.CountB, 4);
  EXPECT_EQ(progressCalls, 3);
  EXPECT_EQ(state.IdCounter, 0);
  EXPECT_TRUE(state.FieldIds.empty());
  EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();

  const std::vector<std::string> e = Pieces(exam), rep = Pieces(report);
  // Header, then a title and the questions for each file, then footer: 1 + (1+3) + (1+2) + (1+4) +
  // 1 = 14.
  ASSERT_EQ(e.size(), 1u + 3 + 3 + 2 + 4 + 1);
  ASSERT_EQ(rep.size(), e.size());
  EXPECT_EQ(e.front(), "HEAD");
  EXPECT_EQ(rep.front(), "HEAD");
  EXPECT_EQ(e.back(), "FOOT");
  EXPECT_EQ(rep.back(), "FOOT");
  // Each file: its title, then its questions, numbered by part; the questions drawn are distinct.
  struct Block { size_t at; const char* prefix; int first, count; } blocks[] = {
      {1, "a", 1, 3}, {5, "b", 4, 2}, {8, "c", 1, 4}};
  for (const Block& b : blocks) {
    EXPECT_EQ(e[b.at], "TITLE");
    EXPECT_EQ(rep[b.at], "RTITLE");
    std::vector<std::string> texts;
    for (int j = 0; j < b.count; ++j) {
      const std::string& piece = e[b.at + 1 + static_cast<size_t>(j)];
      const std::string num = std::to_string(b.first + j) + ":";
      ASSERT_EQ(piece.substr(0, num.size()), num) << piece;
      texts.push_back(piece.substr(num.size()));
      EXPECT_EQ(texts.back().substr(0, 1), b.prefix);
      EXPECT_EQ(rep[b.at + 1 + static_cast<size_t>(j)], "r" + piece);
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::unique(texts.begin(), texts.end()), texts.end());
  }
}

TEST_F(Assembly, FromAndToSliceTheDrawnQuestions) {
  // The cases cover a to past the end (clipped to q5), a from past the count (all five), a from of
  // 0 (counts as 1) and a from after to (nothing).
  struct Case { int from, to; std::vector<std::string> questions; } cases[] = {
      {2, 3, {"1:q2", "2:q3"}},
      {2, 9, {"1:q2", "2:q3", "3:q4", "4:q5"}},
      {7, 0, {"1:q1", "2:q2", "3:q3", "4:q4", "5:q5"}},
      {6, 0, {"1:q1", "2:q2", "3:q3", "4:q4", "5:q5"}},
      {0, 2, {"1:q1", "2:q2"}},
      {4, 2, {}},
  };
  for (const Case& c : cases) {
    // Variant 1 takes the questions in file order.
    const TExamResult r = Run({{"qst_a5.xml", 5, c.from, c.to}}, 1);
    std::vector<std::string> e = Pieces(exam);
    ASSERT_GE(e.size(), 3u);
    // Skips HEAD and TITLE at the front and FOOT at the end, leaving only the question pieces.
    const std::vector<std::string> got(e.begin() + 2, e.end() - 1);
    EXPECT_EQ(got, c.questions) << c.from << ".." << c.to;
    EXPECT_EQ(r.CountA, static_cast<int>(c.questions.size()));
  }
}

TEST_F(Assembly, VariantNumberTakesTheWholeVariant) {
  TExamResult r = Run({{"qst_av.xml", 1}}, 2);
  EXPECT_EQ(Pieces(exam), (std::vector<std::string>{"HEAD", "TITLE", "1:w1", "2:w2", "3:w3", "FOOT"}));
  EXPECT_EQ(r.CountA, 3);
  EXPECT_EQ(r.Questions, 3);
  // No such variant: the file gives nothing, not even its titles.
  r = Run({{"qst_av.xml", 1}}, 3);
  EXPECT_EQ(Pieces(exam), (std::vector<std::string>{"HEAD", "FOOT"}));
  EXPECT_EQ(Pieces(report), (std::vector<std::string>{"HEAD", "FOOT"}));
  EXPECT_EQ(r.CountA, 0);
  EXPECT_EQ(r.Questions, 0);
}

TEST_F(Assembly, OddFilesAndCounts) {
  // More wanted than there are: the draw ends with what there is.
  TExamResult r = Run({{"qst_a2.xml", 50}});
  std::vector<std::string> e = Pieces(exam);
  // Header, title, the two questions of qst_a2 and footer: the draw stops at two however many are
  // wanted.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[2].substr(0, 2), "1:");
  EXPECT_EQ(e[3].substr(0, 2), "2:");
  EXPECT_EQ((std::set<std::string>{e[2].substr(2), e[3].substr(2)}), (std::set<std::string>{"b1", "b2"}));
  EXPECT_EQ(r.CountA, 2);

  // A name without a part numbers 0; files without LISTDATA or not found give nothing.
  r = Run({{"abcd", 2}, {"nolist.xml", 2}, {"missing.xml", 2}});
  e = Pieces(exam);
  ASSERT_EQ(e.size(), 5u);
  // "abcd" has no fifth character, so its questions number 0 and count toward neither part.
  EXPECT_EQ(e[2].substr(0, 3), "0:z");
  EXPECT_EQ(e[3].substr(0, 3), "0:z");
  EXPECT_EQ(r.CountA + r.CountB, 0);
  EXPECT_EQ(r.Questions, 2);  // counted although of no part
  EXPECT_EQ(messages.texts.size(), 1u);  // the lookup's "not found"
  EXPECT_EQ(progressCalls, 3);
}

TEST_F(Assembly, AHugeCountEndsOnceEveryQuestionIsTaken) {
  // Nearly a billion tries would take hours; the draw stops when the files have nothing left.
  const TExamResult r = Run({{"qst_av.xml", 999999999}, {"qst_a2.xml", 999999999}});
  EXPECT_EQ(r.CountA, 6);
  EXPECT_EQ(r.Questions, 6);
}
