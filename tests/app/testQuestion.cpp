/*
 * Tests how questions of a test file are rendered into an exam template (E) and a report template
 * (R) by `RenderQuestion`. The tests cover fixed-order and shuffled options, ids kept in a shared
 * `TRenderState`, and errors passed to a `MessageRecorder`. The `QuestionTest` fixture packs a
 * windows-1251 XML file into an archive in a temporary directory, opens it with `OpenPack`, and
 * loads the questions with `LoadTestFile`. Each question node stays inside the fixture's document.
 * Seeds are pinned with `PinRandomSeed` so that each shuffle repeats, and several seeds show that
 * the order really changes. Helpers build numbered slot templates and split the rendered bracket
 * groups back into fields.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "archiveSupport.h"
#include "testSupport.h"
#include "uQuestion.h"
#include "uRandom.h"

using namespace vedar;
using namespace vedar::test;

namespace {

// Declaration put in front of every file that `Load` packs, so those files are read as 1251.
const char* const kDecl1251 = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

// A question with the given options (UTF-8 source, "<text>" elements) and extra children.
std::string Question(std::initializer_list<const char*> options, const std::string& extra = "") {
  // QUESTBLOCK1 holds the question text and QUESTBLOCK2 holds the options in file order. The tests
  // expect the first option to be the one marked needed.
  std::string q = "<Q><QUESTBLOCK1><TEXT>Вопрос</TEXT></QUESTBLOCK1><QUESTBLOCK2>";
  for (const char* o : options) q += std::string("<text>") + o + "</text>";
  return q + "</QUESTBLOCK2>" + extra + "</Q>";
}

// Numbered slots 1..n: "[answer,id,need]" in the exam, "[answer,id,td]" in the report.
std::string Slots(int n, bool report) {
  // For example, Slots(1, false) gives "<ans1>[<answer1>,<id1>,<need1>]</ans1>".
  std::string s;
  for (int k = 1; k <= n; ++k) {
    const std::string K = std::to_string(k);
    s += "<ans" + K + ">[<answer" + K + ">,<id" + K + ">," + (report ? "<td tdparam" + K + ">" : "<need" + K + ">") +
         "]</ans" + K + ">";
  }
  return s;
}

// The bracketed groups of a rendered text, split at commas.
std::vector<std::vector<std::string>> Groups(const std::string& text) {
  std::vector<std::vector<std::string>> groups;
  // Captures the text between '[' and the next ']', so groups cannot nest.
  static const std::regex group(R"(\[([^\]]*)\])");
  for (std::sregex_iterator it(text.begin(), text.end(), group), end; it != end; ++it) {
    std::vector<std::string> fields;
    std::string rest = (*it)[1].str();
    // Each pass takes the text before a comma and erases through that comma. For example, "x,1,1"
    // gives {"x","1"} here, and the last "1" is added after the loop.
    for (size_t comma; (comma = rest.find(',')) != std::string::npos; rest.erase(0, comma + 1))
      fields.push_back(rest.substr(0, comma));
    fields.push_back(rest);
    groups.push_back(fields);
  }
  return groups;
}

std::vector<std::string> Texts(std::initializer_list<const char*> utf8) {
  std::vector<std::string> v;
  // Rendered text is in 1251, so expected option texts are converted before they are compared.
  for (const char* s : utf8) v.push_back(T1251(s));
  return v;
}

class QuestionTest : public PackTest {
 protected:
  // The questions of a 1251 test file in an archive: LISTDATA / Variant1 / questions.
  std::vector<pugi::xml_node> Load(const std::string& questionsUtf8) {
    // The archive is always written as "interface.dat", which holds one q.xml with
    // LISTDATA/Variant1 wrapped around the given questions.
    dir.Write(QStringLiteral("interface.dat"),
              BuildArchive({{"q.xml", T1251(std::string(kDecl1251) + "<LISTDATA><Variant1>" + questionsUtf8 +
                                            "</Variant1></LISTDATA>")}}));
    EXPECT_TRUE(OpenPack(dir.Name() + "interface.dat"));
    doc = LoadTestFile("q.xml");
    std::vector<pugi::xml_node> list;
    // Only children named "Q" are collected, in file order.
    for (const pugi::xml_node& q : doc.Root().child("LISTDATA").child("Variant1").children("Q")) list.push_back(q);
    return list;
  }
  // `at(0)` throws when the text holds no Q element.
  pugi::xml_node LoadOne(const std::string& questionUtf8) { return Load(questionUtf8).at(0); }

  TempDir dir;
  // Kept as a member so the nodes returned by `Load` keep pointing into a live document.
  TTestDocument doc;
  TOptions options;
  // Shared by all `RenderQuestion` calls in one test, so ids carry on from one call to the next.
  TRenderState state;
  MessageRecorder messages;
};

}  // namespace

TEST(CutTaggedBlock, FirstOccurrencesWithoutRegardToCase) {
  // Matching ignores case for 1251 Cyrillic letters too. Only the first open/close pair is cut. A
  // missing open or close tag, or empty text, gives false and leaves the text as it was.
  struct Case { const char* text; const char* open; const char* close; bool cut; const char* result; } cases[] = {
      {"a<ANS4>x</Ans4>b", "<ans4>", "</ans4>", true, "ab"},
      {"a<ЖИР>x</жир>b<жир>y</ЖИР>", "<жир>", "</жир>", true, "ab<жир>y</ЖИР>"},
      {"a</t>b<t>c</t>", "<t>", "</t>", true, "a</t>b<t>c</t>"},  // close first: kept
      {"a<t>b", "<t>", "</t>", false, "a<t>b"},
      {"a</t>b", "<t>", "</t>", false, "a</t>b"},
      {"", "<t>", "</t>", false, ""},
  };
  for (const Case& c : cases) {
    std::string text = T1251(c.text);
    EXPECT_EQ(CutTaggedBlock(text, T1251(c.open), T1251(c.close)), c.cut) << c.text;
    EXPECT_EQ(text, T1251(c.result)) << c.text;
  }
}

TEST_F(QuestionTest, TestFilesInEitherEncoding) {
  const std::string cyr = T1251("Заголовок");
  // The cases are 1251 with and without a declaration, a UTF-8 declaration with spaces and single
  // quotes, and a UTF-8 byte order mark. Every case must yield the same 1251 title.
  struct Case { const char* name; std::string bytes; } cases[] = {
      {"1251 declared", T1251(std::string(kDecl1251) + "<LISTDATA title=\"Заголовок\"/>")},
      {"1251 bare", T1251("<LISTDATA title=\"Заголовок\"/>")},
      {"utf-8 declared", "<?xml version='1.0' encoding = 'UTF-8'?><LISTDATA title=\"Заголовок\"/>"},
      {"bom", "\xEF\xBB\xBF<LISTDATA title=\"Заголовок\"/>"},
  };
  for (const Case& c : cases) {
    const TTestDocument d = ParseTestDocument(c.bytes);
    const TListData l = ReadListData(d.Root().child("LISTDATA"));
    EXPECT_EQ(l.title, cyr) << c.name;
    // A LISTDATA without a template attribute gives an empty templ.
    EXPECT_EQ(l.templ, "") << c.name;
  }

  dir.Write(QStringLiteral("interface.dat"),
            BuildArchive({{"bad.xml", "<LISTDATA><x></LISTDATA>"},
                          {"ok.xml", T1251("<LISTDATA template=\"т.htm\" rep_title=\"a\" rep_body=\"b\"/>")}}));
  ASSERT_TRUE(OpenPack(dir.Name() + "interface.dat"));
  // Asking for "OK.XML" finds ok.xml, so names in the pack are matched without regard to case.
  const TListData l = ReadListData(LoadTestFile("OK.XML").Root().child("LISTDATA"));
  EXPECT_EQ(l.templ, T1251("т.htm"));
  EXPECT_EQ(l.repTitle, "a");
  EXPECT_EQ(l.repBody, "b");
  EXPECT_TRUE(messages.texts.empty());
  // A missing file and a broken file both give an empty document. Each of them adds one message,
  // and the second message names bad.xml and its parse error.
  EXPECT_TRUE(LoadTestFile("none.xml").Empty());
  EXPECT_TRUE(LoadTestFile("bad.xml").Empty());
  ASSERT_EQ(messages.texts.size(), 2u);
  EXPECT_EQ(Cp1251ToUtf8(messages.texts[1]),
            "Ошибка в файле теста bad.xml\r\nзакрывающий тег не соответствует открывающему, строка 1, столбец 16");
  std::string error;
  ParseTestDocument("", &error);
  EXPECT_EQ(Cp1251ToUtf8(error), "в документе нет ни одного элемента, строка 1, столбец 1");
  // Counted in the author's file: a 1251 letter is one column, "\r\n" ends one line.
  ParseTestDocument(T1251("<LISTDATA>\r\n<a>Ответ</a>\r\n  <б>да</в>\r\n</LISTDATA>"), &error);
  // Column 10 is traced as two blanks, then "<б>" in columns 3-5, "да" in 6-7, "</" in 8-9, and
  // the mismatched "в" in 10.
  EXPECT_EQ(Cp1251ToUtf8(error), "закрывающий тег не соответствует открывающему, строка 3, столбец 10");
  const TTestDocument d = ParseTestDocument(T1251("<LISTDATA>\r\n<a>Ответ</a>\r\n  <б>да</б>\r\n</LISTDATA>"));
  EXPECT_EQ(d.LineOf(d.Root().child("LISTDATA").last_child()), 3);
}

TEST_F(QuestionTest, NodeTextGivesMarkup) {
  // Entities inside elements and attributes stay escaped and &nbsp; is kept. Top-level "&lt;u&gt;"
  // comes out as real "<u>", and CDATA content is inserted raw.
  const TTestDocument d = ParseTestDocument(T1251(
      "<T>Вопрос <b class=\"x&amp;y\">жир&amp;ный</b> <i>&nbsp;</i> &lt;u&gt;п&lt;/u&gt; "
      "<![CDATA[<s>c</s>]]><br/><span></span></T>"));
  EXPECT_EQ(NodeText(d.Root().child("T")),
            T1251("Вопрос <b class=\"x&amp;y\">жир&amp;ный</b> <i>&nbsp;</i> <u>п</u> <s>c</s><br/><span></span>"));
  // A null node gives an empty string.
  EXPECT_EQ(NodeText(d.Root().child("none")), "");
}

TEST_F(QuestionTest, NumberedSlotsTakeAShuffleAndMarkTheFirstOption) {
  const pugi::xml_node q = LoadOne(Question({"один", "два", "три"}));
  const std::vector<std::string> texts = Texts({"один", "два", "три"});
  std::set<std::vector<std::string>> orders;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    PinRandomSeed(seed);
    TRenderState st;
    // "<quest>" is replaced by the question text. Slots 4 and 5 have no option and are cut.
    std::string E = "<quest>|" + Slots(5, false), R = "<quest>|" + Slots(5, true);
    RenderQuestion(q, E, R, 0, options, st);
    for (const std::string* text : {&E, &R}) {  // slots 4 and 5 cut, the tags of 1..3 stay
      EXPECT_NE(text->find("</ans3>"), std::string::npos) << *text;
      EXPECT_EQ(text->find("ans4"), std::string::npos) << *text;
      EXPECT_EQ(text->find("ans5"), std::string::npos) << *text;
    }
    // The first 7 bytes are the six 1251 letters of "Вопрос" plus '|'.
    EXPECT_EQ(E.substr(0, 7), T1251("Вопрос|"));
    const auto exam = Groups(E), report = Groups(R);
    ASSERT_EQ(exam.size(), 3u);
    ASSERT_EQ(report.size(), 3u);
    std::vector<std::string> order;
    for (size_t j = 0; j < 3; ++j) {
      // i is the file position of the option shown in slot j.
      const size_t i = static_cast<size_t>(std::find(texts.begin(), texts.end(), exam[j][0]) - texts.begin());
      ASSERT_LT(i, 3u) << exam[j][0];
      order.push_back(exam[j][0]);
      EXPECT_EQ(exam[j][1], std::to_string(i + 1));  // ids follow the file's order
      // Only the first option of the file is marked "1", wherever the shuffle puts it.
      EXPECT_EQ(exam[j][2], i == 0 ? "1" : "0");
      // The report uses the same order. Its slot becomes "<td tdparamNid>" with N the option's id,
      // for example "<td tdparam2id>".
      EXPECT_EQ(report[j], (std::vector<std::string>{texts[i], exam[j][1], "<td tdparam" + exam[j][1] + "id>"}));
    }
    // Each of the three options spends one id.
    EXPECT_EQ(st.IdCounter, 3);
    orders.insert(order);
  }
  // At least two different orders across the 12 seeds show that the options are shuffled.
  EXPECT_GT(orders.size(), 1u);
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(QuestionTest, RightAnswerOrTypeFiveKeepFileOrder) {
  // The first question has a RIGHTANSWER with a separ attribute and is rendered as type 0. The
  // second has none and is rendered as type 5. Both keep file order under every seed.
  const auto qs = Load(Question({"один", "два", "три"}, "<RIGHTANSWER separ=\";\"/>") +
                       Question({"один", "два", "три"}));
  struct Case { size_t question; int type; } cases[] = {{0, 0}, {1, 5}};
  for (const Case& c : cases)
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      PinRandomSeed(seed);
      TRenderState st;
      std::string E = Slots(3, false), R = "<separ>" + Slots(3, true);
      RenderQuestion(qs[c.question], E, R, c.type, options, st);
      EXPECT_EQ(E, T1251("<ans1>[один,1,1]</ans1><ans2>[два,2,0]</ans2><ans3>[три,3,0]</ans3>")) << c.question;
      // "<separ>" becomes ";" only for the question with RIGHTANSWER. Otherwise it stays, so R
      // starts with '<'.
      EXPECT_EQ(R.substr(0, 1), c.question == 0 ? ";" : "<") << c.question;  // separ only with RIGHTANSWER
    }
}

TEST_F(QuestionTest, RightAnswerRecordsTheCurrentId) {
  const auto qs = Load(Question({"один", "два", "три"}, "<RIGHTANSWER>два</RIGHTANSWER>") + Question({"x"}));
  // `<rightanswer>` takes the RIGHTANSWER text. A `<need>` inside an input value also gets an id
  // and testtype="B".
  const std::string body = "<rans>(<rightanswer>)</rans>|<input value=\"<need>\">|<need>";
  std::string E = Slots(3, false), R = body;
  RenderQuestion(qs[0], E, R, 0, options, state);
  // The input's id is 3, the counter's value after the three options, so no new id is spent. The
  // id and the answer are saved in the state.
  EXPECT_EQ(R, T1251("<rans>(два)</rans>|<input value=\"два\" id=\"3\" testtype=\"B\">|два"));
  EXPECT_EQ(state.FieldIds, TStringList{"3"});
  EXPECT_EQ(state.FieldAnsvers, TStringList{T1251("два")});

  E = "", R = body;
  RenderQuestion(qs[1], E, R, 0, options, state);
  // Without RIGHTANSWER the rans block is cut, the `<need>` tags become empty, and no field is
  // recorded.
  EXPECT_EQ(R, "|<input value=\"\">|");
  EXPECT_EQ(state.FieldIds.size(), 1u);
}

TEST_F(QuestionTest, RowTemplateShufflesRowsWithTheirOwnIds) {
  const pugi::xml_node q = LoadOne(Question({"один", "два", "три"}));
  const std::vector<std::string> texts = Texts({"один", "два", "три"});
  std::set<std::vector<std::string>> orders;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    PinRandomSeed(seed);
    TRenderState st;
    // The `<ansver>` block is taken out as a row pattern. One filled row per option is placed at
    // `<ansver_place>`.
    std::string E = "<quest><ansver>[<answer1>,<id1>,<need1>]</ansver><table><ansver_place></table>";
    std::string R = "<ansver>[<answer1>,<id1>,<td tdparam1>]</ansver><ansver_place>";
    RenderQuestion(q, E, R, 0, options, st);
    EXPECT_EQ(E.find("ansver"), std::string::npos);
    // Each row begins with "\r\n", and the first row comes right after "Вопрос<table>".
    EXPECT_EQ(E.find("\r\n["), T1251("Вопрос<table>").size());
    const auto exam = Groups(E), report = Groups(R);
    ASSERT_EQ(exam.size(), 3u);
    ASSERT_EQ(report.size(), 3u);
    std::vector<std::string> order;
    for (size_t j = 0; j < 3; ++j) {
      // Here ids follow row position, unlike numbered slots, where ids follow file order.
      const std::string id = std::to_string(j + 1);  // ids follow the rows
      EXPECT_EQ(exam[j][1], id);
      EXPECT_EQ(exam[j][2], exam[j][0] == texts[0] ? "1" : "0");
      EXPECT_EQ(report[j], (std::vector<std::string>{exam[j][0], id, "<td tdparam" + id + "id>"}));
      order.push_back(exam[j][0]);
    }
    // Sorting both lists checks that every option appears exactly once.
    std::vector<std::string> sorted = order, want = texts;
    std::sort(sorted.begin(), sorted.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sorted, want);
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(QuestionTest, IdsRunOnAcrossQuestions) {
  const auto qs = Load(Question({"a", "b", "c", "d"}) + Question({"e", "f"}));
  // The four options take ids 1-4, so `<id_textfield>` gets 5. In R, "inputparam1" becomes id="5".
  std::string E = Slots(4, false) + "<input id=\"<id_textfield>\">", R = "<input inputparam1>";
  RenderQuestion(qs[0], E, R, 0, options, state);
  EXPECT_EQ(state.IdCounter, 5);
  EXPECT_NE(E.find("<input id=\"5\">"), std::string::npos) << E;
  EXPECT_EQ(R, "<input id=\"5\">");

  // No text field here: the report's "id=" keeps inputparam1 and no id is spent on it.
  E = Slots(2, false), R = "<input inputparam1 id=\"x\">";
  RenderQuestion(qs[1], E, R, 0, options, state);
  // Two more options take 6 and 7, in shuffled order.
  EXPECT_EQ(state.IdCounter, 7);
  std::set<std::string> ids;
  for (const auto& g : Groups(E)) ids.insert(g[1]);
  EXPECT_EQ(ids, (std::set<std::string>{"6", "7"}));
  EXPECT_EQ(R, "<input inputparam1 id=\"x\">");
}

TEST_F(QuestionTest, LinksTitlesAndTheSecondBlock) {
  // The QUESTBLOCK3 options use both "text" and "Text", and both are read.
  const pugi::xml_node q = LoadOne(
      "<Q><TEXTFN>t.htm</TEXTFN><QUESTBLOCK1><TEXT><![CDATA[<b>Что</b>]]></TEXT></QUESTBLOCK1>"
      "<QUESTBLOCK2><TITLE>Выбор</TITLE><text>x</text></QUESTBLOCK2>"
      "<QUESTBLOCK3><title>Пары</title><text>p</text><Text>q</Text></QUESTBLOCK3></Q>");
  options.dirTest = "tests\\";
  options.cReadLink = "<a href=\"%s\">read</a>";
  options.cSoundLink = "<a href=\"%s\">play</a>";
  // `<hrefText>` is filled from cReadLink with dirTest plus TEXTFN. `<hrefSound>` is left as is
  // because this question has no sound file. `<ans2_3>` is cut because block 3 has only two
  // options.
  std::string E = "<quest><Quest><hrefText><hrefSound><title1><title2>" + Slots(1, false) +
                  "<ans2_1>[<answer2_1>]</ans2_1><ans2_2>[<answer2_2>,<id2>,<need2>]</ans2_2>"
                  "<ans2_3>[<answer2_3>]</ans2_3>";
  std::string R = "<quest><title1>";
  RenderQuestion(q, E, R, 0, options, state);
  // "<Quest>" is not replaced. The second option of block 3 shows id 3 after x took 1, and it is
  // not marked needed.
  EXPECT_EQ(E, T1251("<b>Что</b><Quest><a href=\"tests\\t.htm\">read</a><hrefSound>ВыборПары"
                     "<ans1>[x,1,1]</ans1><ans2_1>[p]</ans2_1><ans2_2>[q,3,0]</ans2_2>"));
  // The report gets the question text and only the first title.
  EXPECT_EQ(R, T1251("<b>Что</b>Выбор"));
}

TEST_F(QuestionTest, BrokenQuestionsAndTemplatesAreReported) {
  // The first question lacks QUESTBLOCK1, the second lacks QUESTBLOCK2, and the third is complete.
  const auto qs = Load("<Q><QUESTBLOCK2><text>a</text></QUESTBLOCK2></Q>"
                       "<Q><QUESTBLOCK1><TEXT>Вопрос</TEXT></QUESTBLOCK1></Q>" +
                       Question({"a"}));
  std::string E = "<quest><answer1>", R = "<quest>";
  RenderQuestion(qs[0], E, R, 0, options, state);
  // With no QUESTBLOCK1 both templates stay untouched.
  EXPECT_EQ(E, "<quest><answer1>");
  EXPECT_EQ(R, "<quest>");
  RenderQuestion(qs[1], E, R, 0, options, state);
  EXPECT_EQ(E, T1251("Вопрос<answer1>"));
  // Without QUESTBLOCK2 the question text is still filled in, but no option slot is filled and no
  // id is spent.
  EXPECT_EQ(state.IdCounter, 0);

  // An open row tag without its end: the numbered slots still work.
  E = "<ansver>[<answer1>]", R = "";
  RenderQuestion(qs[2], E, R, 0, options, state);
  // The unclosed `<ansver>` is left in the text and the numbered slot is filled.
  EXPECT_EQ(E, "<ansver>[a]");
  // One message per problem, in the order of the calls.
  EXPECT_EQ(messages.texts, (std::vector<std::string>{T1251("Не найдена нода QUESTBLOCK1"),
                                                       T1251("Не найдена нода QUESTBLOCK2"),
                                                       T1251("В шаблоне нет закрывающего тега </ansver>")}));
}
