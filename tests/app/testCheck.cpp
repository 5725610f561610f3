/*
 * Checks answer comparison, marks, the marking of a pupil's report and the journal file.
 * CompareAnsver, CompareChoices and the Shown/Accepted pair are given 1251 texts and must agree
 * with one another. The report cases rewrite HTML strings in place through MarkRadio, MarkSelect
 * and MarkTextField. The journal fixtures open a built archive through PackTest before any
 * AddDiaryRow call. Each journal case uses a folder named after the process id, and removes it
 * before and after, so runs do not see each other's rows.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QCoreApplication>
#include <csignal>
#include <QDir>
#include <QFile>

#include "archiveSupport.h"
#include "testSupport.h"
#include "uCheck.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uUtils.h"

using namespace vedar;
using namespace vedar::test;

// The cases show that case, blanks and Ё/ё do not matter and that '#' items match one for one in
// any order. "$" and a digit picks a mode; a shorter text, or "$" without a digit, is plain text,
// and an unknown digit never matches. A separator given by the caller replaces the default:
// "$1x;y" matches "y;x" only with ";".
TEST(Check, CompareAnsver) {
  struct Case { const char* right; const char* answer; const char* sep; bool expected; } cases[] = {
      {"Москва ", "москва", "", true},
      {"1 2 3", "123", "", true},
      {"abc", "ab c d", "", false},
      {"abc", "", "", false},
      {"abc", "   ", "", false},
      {"$1а,б#в,г", "б,а", "", true},
      {"$1а,б#в,г", "в", "", true},
      {"$1а,б#в,г", "а,г", "", false},
      {"$1«а»,б", "а", "", true},
      {"$1x;y", "y;x", ";", true},
      {"$1x;y", "y;x", "", false},
      {"$1а,,б##", ",,", "", false},  // no items: no match
      {"a#b#c", "c#a#b", "", true},
      {"a#b#c", "a#b#d", "", false},
      // Each answer item stands for a right item of its own.
      {"a#b#c", "a#a#a", "", false},
      {"1#3#4", "1#1#1", "", false},
      {"$2профаза#метафаза", "профаза#профаза", "", false},
      {"$2профаза#метафаза", "Метафаза # профаза", "", true},
      {"a#a#b", "a#b#a", "", true},   // a key that repeats an item wants it twice
      {"a#a#b", "a#b#b", "", false},
      {"a#b", "b#a#c", "", false},    // an item more than the key has
      {"a#b", "b#a#", "", false},
      {"$2a#b", "a", "", false},      // fewer answer items than right ones
      {"$2ab", "xyz", "", false},     // no "#": the whole text is the one item
      {"$2ab", "AB", "", true},
      {"$1", "$1", "", true},         // two characters: no mode, plain text
      {"$x12", "$x12", "", true},     // "$" and no digit: plain text
      {"$9abc", "abc", "", false},    // an unknown mode
      {"ЁЛКА", "ёлка", "", true},
  };
  // Each text goes through T1251 because the comparison works on 1251 strings, so the Cyrillic
  // cases would not compare as written otherwise.
  for (const Case& c : cases)
    EXPECT_EQ(CompareAnsver(T1251(c.right), T1251(c.answer), c.sep), c.expected) << c.right << " / " << c.answer;
}

// CompareChoices wants exactly the key's items, in any order, with blanks and case treated as in
// CompareAnsver. A missing item, an extra item or an empty key fails.
TEST(Check, ChoicesOfAListOfSeveral) {
  const struct {
    const char* right;
    std::vector<std::string> chosen;
    bool expected;
  } cases[] = {
      {"a#b", {"b", "a"}, true},       // any order
      {"a # b", {"A", "b"}, true},     // blanks and case as CompareAnsver takes them
      {"a#b", {"a"}, false},           // one missing
      {"a#b", {"a", "b", "c"}, false}, // one too many: choosing everything is not right
      {"a", {"a"}, true},
      {"", {}, false},
      {"a#b", {}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareChoices(c.right, c.chosen), c.expected) << c.right;
  // RightChoices splits at '#', trims blanks and drops empty items, so "x# y ##z" gives three
  // items.
  EXPECT_EQ(RightChoices("x# y ##z"), (std::vector<std::string>{"x", "y", "z"}));
}

TEST(Check, Marks) {
  struct Case { int right, total; const char* mark; } cases[] = {
      {3, 4, "5"}, {1, 4, "3"}, {0, 4, "2"}, {2, 3, "4"}, {4, 4, "5"}, {0, 0, "2"}, {5, 4, "2"}};
  // A total of 0, and more right answers than the total, both fall to "2".
  for (const Case& c : cases) EXPECT_EQ(MarkFor(c.right, c.total), c.mark) << c.right << "/" << c.total;
  EXPECT_EQ(JournalMark(4, 4, 3, 5), "4");  // 5 and 4
  EXPECT_EQ(JournalMark(1, 4, 0, 4), "2");  // 3 and 2
  EXPECT_EQ(JournalMark(3, 4, 0, 0), "5");  // no part B: part A alone
  EXPECT_EQ(JournalMark(0, 0, 0, 0), "2");
}

namespace {

// The first %s takes the picture file and the second the answer text. The expected reports show
// each mark starting with '<' ahead of this text.
TOptions MarkOptions() {
  TOptions o;
  o.cAnsverTemplate = "img src=\"%s\"> %s";
  o.trueAnsv = "ok.gif";
  o.falseAnsv = "bad.gif";
  o.defAnsv = "none.gif";
  return o;
}

}  // namespace

TEST(Check, ReportMarking) {
  const TOptions o = MarkOptions();
  std::string r = "<tr><td><input type=radio id=\"3\"></td><td tdparam3id>x</td></tr>";
  // The whole input tag of id 3 becomes the picture. The neighbouring "tdparam3id" is left alone,
  // and an absent id returns false.
  EXPECT_TRUE(MarkRadio(r, "3", "ok.gif"));
  EXPECT_EQ(r, "<tr><td><img src=\"ok.gif\"></td><td tdparam3id>x</td></tr>");
  EXPECT_FALSE(MarkRadio(r, "4", "ok.gif"));

  std::string s = "a <select ID=\"5\"><option>x</option></select> b";
  std::string wrong = s;
  EXPECT_TRUE(MarkSelect(s, "5", true, "x", "x", o));
  EXPECT_EQ(s, "a <img src=\"ok.gif\"> x b");
  // A wrong choice shows the bad picture with the chosen text, then a line break and the good
  // picture with the right text.
  EXPECT_TRUE(MarkSelect(wrong, "5", false, "y", "x", o));
  EXPECT_EQ(wrong, "a <img src=\"bad.gif\"> y<br><img src=\"ok.gif\"> x b");

  const std::string field = "<input inputparam1 id=\"7\"> / <input value=\"42\" id=\"7\" testtype=\"B\">";
  std::string right = field, bad = field, single = "<input id=\"7\" size=5> end";
  // Of two fields sharing id 7, a right answer marks the first and removes the second. A wrong one
  // gives the second field the right answer's mark.
  EXPECT_TRUE(MarkTextField(right, "7", true, "42", "42", o));
  EXPECT_EQ(right, "<img src=\"ok.gif\"> 42 / ");
  EXPECT_TRUE(MarkTextField(bad, "7", false, "—", "42", o));
  EXPECT_EQ(bad, "<img src=\"bad.gif\"> — / <img src=\"ok.gif\"> 42");
  EXPECT_TRUE(MarkTextField(single, "7", false, "1", "42", o));
  EXPECT_EQ(single, "<img src=\"bad.gif\"> 1<br><img src=\"ok.gif\"> 42 end");
  std::string none = "no fields here";
  // With no field of that id the call returns false and the report stays as it was.
  EXPECT_FALSE(MarkTextField(none, "7", true, "1", "1", o));
  EXPECT_EQ(none, "no fields here");
}

// Typed and chosen texts are written with <, >, & and " as entities. Without this, a typed id="2"
// would be found when field 2 is marked.
TEST(Check, TypedAndChosenTextsStayTextInTheReport) {
  TOptions o;
  o.cAnsverTemplate = "img src=\"%s\"> %s";
  o.trueAnsv = "ok.gif";
  o.falseAnsv = "bad.gif";
  const struct { const char* typed; const char* shown; } cases[] = {
      {"x<!--", "x&lt;!--"},
      {"id=\"2\"", "id=&quot;2&quot;"},  // would otherwise take the second field's mark
      {"<b>a&b</b>", "&lt;b&gt;a&amp;b&lt;/b&gt;"},
  };
  for (const auto& c : cases) {
    std::string r = "<input id=\"1\"> | <input id=\"2\"> | <select ID=\"3\"></select>";
    ASSERT_TRUE(MarkTextField(r, "1", false, c.typed, "y", o));
    ASSERT_TRUE(MarkTextField(r, "2", true, "z", "z", o));
    ASSERT_TRUE(MarkSelect(r, "3", true, c.typed, c.typed, o));
    EXPECT_EQ(r, std::string("<img src=\"bad.gif\"> ") + c.shown + "<br><img src=\"ok.gif\"> y | <img src=\"ok.gif\"> z | " +
                     "<img src=\"ok.gif\"> " + c.shown)
        << c.typed;
  }
}

// ShownAnswer joins $1 alternatives with " или " and keeps other keys as written, trimmed.
// AcceptedAnswer gives one answer the check then accepts, the first alternative for $1. The
// CompareAnsver check ties the two together.
TEST(Check, RightAnswersAsAPupilReadsThemAndAsTheCheckTakesThem) {
  const struct { const char* right; const char* separ; const char* shown; const char* accepted; } cases[] = {
      {"$12,5;2.5", ";", "2,5 или 2.5", "2,5"},
      {"$1а,б#в,г", "", "а или б или в или г", "а"},
      {"$2x#y", "", "x#y", "x#y"},
      {"2#3", "", "2#3", "2#3"},
      {" 10 км/ч ", "", "10 км/ч", "10 км/ч"},
      {"$1", "", "$1", "$1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1251ToUtf8(ShownAnswer(T1251(c.right), c.separ)), c.shown) << c.right;
    const std::string accepted = AcceptedAnswer(T1251(c.right), c.separ);
    EXPECT_EQ(Cp1251ToUtf8(accepted), c.accepted) << c.right;
    EXPECT_TRUE(CompareAnsver(T1251(c.right), accepted, c.separ)) << c.right;
  }
}

class Journal : public PackTest {};

// Each row goes in just before the <insert> line. Rows therefore keep their order, the marker
// survives, and ClearDiaryFile brings back the bare template.
TEST_F(Journal, RowsAccumulateInOrderAndTheMarkerStays) {
  TempDir dir;
  dir.Write(QStringLiteral("interface.dat"),
            BuildArchive({{"content\\journal.htm", "<table>\r\n<insert>\r\n</table>\r\n"}}));
  ASSERT_TRUE(OpenPack(dir.Name() + "interface.dat"));
  TOptions o;
  o.dirJournal = "vedar_test_journal_" + std::to_string(QCoreApplication::applicationPid());
  QDir(OsPath(DiaryDir(o))).removeRecursively();
  ASSERT_TRUE(AddDiaryRow(o, DiaryRow(3, 4, "5", "12.12.2026", "00:10:00")));
  ASSERT_TRUE(AddDiaryRow(o, DiaryRow(1, 4, "3", "13.12.2026", "00:20:00")));
  const std::string text = ReadOsFile(DiaryFile(o));
  EXPECT_EQ(text,
            "<table>\r\n"
            "<tr align=\"center\"> <td>3/4</td> <td>5</td> <td>12.12.2026</td> <td>00:10:00</td> </tr>\r\n"
            "<tr align=\"center\"> <td>1/4</td> <td>3</td> <td>13.12.2026</td> <td>00:20:00</td> </tr>\r\n"
            "<insert>\r\n</table>\r\n");
  ASSERT_TRUE(ClearDiaryFile(o));
  EXPECT_EQ(ReadOsFile(DiaryFile(o)), "<table>\r\n<insert>\r\n</table>\r\n");
  QDir(OsPath(DiaryDir(o))).removeRecursively();
}

// Messages about the missing template or marker are silenced; the test asks only that both rows
// land in the file, in order.
TEST_F(Journal, NoRowIsLostWithoutATemplateOrItsMarker) {
  const struct {
    const char* name;
    std::vector<test::RawEntry> files;
  } cases[] = {
      {"no template", {{"options.txt", "timer=1\r\n"}}},
      {"a template without <insert>", {{"content\\journal.htm", "<table></table>\r\n"}}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write(QStringLiteral("interface.dat"), BuildArchive(c.files));
    ASSERT_TRUE(OpenPack(dir.Name() + "interface.dat"));
    TOptions o;
    o.dirJournal = "vedar_test_journal_none_" + std::to_string(QCoreApplication::applicationPid());
    QDir(OsPath(DiaryDir(o))).removeRecursively();
    {
      ScopedMessageHandler quiet([](const Message&) {});
      ASSERT_TRUE(AddDiaryRow(o, DiaryRow(3, 4, "5", "d1", "t1"))) << c.name;
      ASSERT_TRUE(AddDiaryRow(o, DiaryRow(1, 4, "3", "d2", "t2"))) << c.name;
    }
    const std::string text = ReadOsFile(DiaryFile(o));
    const size_t first = text.find("<td>3/4</td>"), second = text.find("<td>1/4</td>");
    EXPECT_NE(first, std::string::npos) << c.name;
    EXPECT_NE(second, std::string::npos) << c.name;
    EXPECT_LT(first, second) << c.name;
    QDir(OsPath(DiaryDir(o))).removeRecursively();
  }
}

TEST_F(Journal, AFailedWriteLeavesTheOldJournalWhole) {
  TempDir dir;
  dir.Write(QStringLiteral("interface.dat"), BuildArchive({{"content\\journal.htm", "<insert>\r\n"}}));
  ASSERT_TRUE(OpenPack(dir.Name() + "interface.dat"));
  TOptions o;
  o.dirJournal = "vedar_test_journal_ro_" + std::to_string(QCoreApplication::applicationPid());
  QDir(OsPath(DiaryDir(o))).removeRecursively();
  ASSERT_TRUE(AddDiaryRow(o, DiaryRow(1, 1, "5", "d", "t")));
  const std::string before = ReadOsFile(DiaryFile(o));
  // A disk that fills up in the middle of the write: the process may write no more than a few
  // bytes past the old journal's size.
  struct rlimit saved;
  // RLIMIT_FSIZE lets the journal grow by only 8 bytes, so the new row cannot be written. SIGXFSZ
  // is ignored because its default action ends the process; ignored, the write just fails.
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = before.size() + 8;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string error;
  const bool written = AddDiaryRow(o, DiaryRow(2, 2, "5", "d", "t"), &error);
  // The old limit and handler come back before any expectation, so a failing check cannot leave
  // later tests limited.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  // The error text names the cause in Russian, and the journal on disk keeps its earlier contents
  // byte for byte.
  EXPECT_EQ(Cp1251ToUtf8(error), "файл слишком велик");  // the cause, not Qt's "canceled"
  EXPECT_EQ(ReadOsFile(DiaryFile(o)), before);
  QDir(OsPath(DiaryDir(o))).removeRecursively();
}

TEST_F(Journal, LeftoversOfAnEarlierRunGoAndAFolderInTheWayIsSaidInRussian) {
  TempDir dir;
  dir.Write(QStringLiteral("interface.dat"), BuildArchive({{"content\\journal.htm", "<insert>\r\n"}}));
  ASSERT_TRUE(OpenPack(dir.Name() + "interface.dat"));
  TOptions o;
  o.dirJournal = "vedar_test_journal_left_" + std::to_string(QCoreApplication::applicationPid());
  const QString folder = OsPath(DiaryDir(o));
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  // Two files beside the journal: after the next write only the one ending in ".notes" is expected
  // to remain.
  for (const char* name : {"Journal.htm.Ab12Yz", "Journal.htm.notes"}) {
    QFile f(folder + '/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(AddDiaryRow(o, DiaryRow(1, 1, "5", "d", "t")));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("Journal.htm"), QStringLiteral("Journal.htm.notes")}));

  QFile::remove(folder + "/Journal.htm");
  // A folder where the journal file should be makes AddDiaryRow fail and report this in Russian.
  // ENOSPC also has its own Russian text.
  QDir().mkpath(folder + "/Journal.htm");
  std::string error;
  EXPECT_FALSE(AddDiaryRow(o, DiaryRow(1, 1, "5", "d", "t"), &error));
  EXPECT_EQ(Cp1251ToUtf8(error), "на месте файла находится папка");
  EXPECT_EQ(Cp1251ToUtf8(OsErrorText(ENOSPC)), "на диске нет места");
  QDir(folder).removeRecursively();
}
