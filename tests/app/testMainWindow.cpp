#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "archiveSupport.h"
#include "skHTML.h"
#include "gPackUtils.h"
#include "skLabel.h"
#include "skSpeedButton.h"
#include "skUseStract.h"
#include "testSupport.h"
#include "uCheck.h"
#include "uFORM.h"
#include <QLabel>
#include "uAuthorModes.h"
#include "uMain.h"
#include "uSound.h"
#include "uOsPath.h"
#include "uRandom.h"
#include "uRegistry.h"
#include "uUtils.h"

using namespace vedar;
using namespace vedar::test;

namespace {

RawEntry File(const std::string& name, const std::string& utf8) {
  RawEntry e;
  e.name = name;
  e.content = T1251(utf8);
  return e;
}

std::string Question(const std::string& q, const std::string& right, const std::string& wrong) {
  return "<q><QUESTBLOCK1><TEXT>" + q + "</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>" + right + "</text><text>" + wrong +
         "</text></QUESTBLOCK2></q>";
}

// A course of two files: part A with two single-choice questions (and a second variant of three),
// part B with a text field whose right answer is a list of two forms.
std::vector<RawEntry> Course(const std::string& journal) {
  return {
      File("options.txt", "timer=2\r\ndir_test=tests\\\r\ndir_journal=" + journal +
                              "\r\nbefore_test=instr.htm\r\nfile_test=tests\\partA1.xml;tests\\partB1.xml\r\n"
                              "count_test=2;1\r\ntype_test=5;0\r\nneed_title=0;0\r\n"
                              "cAnsverTemplate=<img src=\"%s\"> %s\r\ndefTextAnsver=(нет)\r\n"
                              "true_ansv=ok.gif\r\nfalse_ansv=bad.gif\r\ndef_ansv=none.gif\r\n"),
      File("struct_main.txt",
           "[main]\ntype=form\nwidth=800\nheight=600\n[keys]\ntype=hot_key\nk1=F1*act_instruction\n[menu_html]\ntype=pop_menu\ncaption=x\naction=clear_diary\n"
           "[label_timer]\ntype=label\n[label_title]\ntype=label\n"
           "[but_examen]\ntype=sp_button\n[but_test_examen]\ntype=sp_button\n[but_no_test]\ntype=sp_button\n"
           "[but_rep_test]\ntype=sp_button\n[but_test_go]\ntype=sp_button\n[but_instruction]\ntype=sp_button\n"
           "[but_diary]\ntype=sp_button\n[but_print]\ntype=sp_button\n[html]\ntype=html\nalign=client\n"),
      File("struct_sound.txt", "[s]\ntype=form\n[label_sound]\ntype=label\ncaption=%d %s\n[but_play]\ntype=sp_button\naction=play\n"),
      File("struct_read.txt", "[r]\ntype=form\n[html]\ntype=html\nalign=client\n"),
      File("struct_progress.txt", "[p]\ntype=form\n[progress]\ntype=progress_bar\n"),
      File("instr.htm", "<html><body>Инструкция</body></html>"),
      File("content\\journal.htm", "<table>\r\n<insert>\r\n</table>\r\n"),
      File("tests\\header.htm", "<html><body>"),
      File("tests\\footer.htm", "</body></html>"),
      File("tests\\parta1.xml",
           "<?xml version=\"1.0\" encoding=\"windows-1251\"?><LISTDATA template=\"tA.htm\" rep_body=\"rA.htm\">"
           "<variant1>" + Question("2+2?", "4", "5") + Question("3+3?", "6", "7") + "</variant1>"
           "<variant2>" + Question("1+1?", "2", "3") + Question("2+3?", "5", "6") + Question("3+4?", "7", "8") +
           "</variant2></LISTDATA>"),
      File("tests\\ta.htm",
           "<p><num>. <quest></p><ans1><input type=\"radio\" name=\"q<num>\" id=\"<id1>\" need=\"<need1>\"><answer1></ans1>"
           "<ans2><input type=\"radio\" name=\"q<num>\" id=\"<id2>\" need=\"<need2>\"><answer2></ans2>"),
      File("tests\\ra.htm",
           "<p><num>. <quest></p><table><ans1><tr><td><input type=\"radio\"></td><td tdparam1><answer1></td></tr></ans1>"
           "<ans2><tr><td><input type=\"radio\"></td><td tdparam2><answer2></td></tr></ans2></table>"),
      File("tests\\partb1.xml",
           "<?xml version=\"1.0\" encoding=\"windows-1251\"?><LISTDATA template=\"tB.htm\" rep_body=\"rB.htm\">"
           "<variant1><q><QUESTBLOCK1><TEXT>6*7?</TEXT></QUESTBLOCK1><QUESTBLOCK2/>"
           "<RIGHTANSWER separ=\";\">$142;42,0</RIGHTANSWER></q></variant1></LISTDATA>"),
      File("tests\\tb.htm",
           "<p><num>. <quest> <input type=\"text\" id=\"<id_textfield>\" separ=\";\" testtype=\"B\"></p>"),
      File("tests\\rb.htm", "<p><num>. <quest> <input inputparam1> <rans><input value=\"<need>\"></rans></p>"),
  };
}

class MainWindow : public PackTest {
 protected:
  void SetUp() override {
    journal = "vedar_test_main_" + std::to_string(QCoreApplication::applicationPid());
    Start(Course(journal));
  }
  // Opens the main window on a course (again).
  void Start(const std::vector<RawEntry>& course) {
    main.reset();
    PinRandomSeed(7);
    dir.Write(QStringLiteral("interface.dat"), BuildArchive(course));
    main = std::make_unique<TfrmMain>("", dir.Name() + "interface.dat");
    main->show();
    QCoreApplication::processEvents();
  }
  // The course with one more key in the main window's form section.
  std::vector<RawEntry> CourseWithFormKeys(const std::string& keys) {
    std::vector<RawEntry> course = Course(journal);
    for (RawEntry& e : course)
      if (e.name == "struct_main.txt") e.content.insert(e.content.find("width="), T1251(keys));
    return course;
  }
  void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QApplication::setActiveWindow(main.get());
    QTest::keyClick(main.get(), key, modifiers);
  }
  void TearDown() override {
    TOptions options;
    options.dirJournal = journal;
    QDir(OsPath(DiaryDir(options))).removeRecursively();
    main.reset();
    PackTest::TearDown();
  }
  std::vector<THtmlFormControl*> Controls() { return main->Html()->Viewer()->FormControls(); }
  TStringList JournalRows() {
    TStringList rows;
    const std::string file = DiaryFile(main->Options);
    if (!OsFileExists(file)) return rows;
    for (const std::string& line : SplitLines(ReadOsFile(file)))
      if (line.rfind("<tr", 0) == 0) rows.push_back(line);
    return rows;
  }

  TempDir dir;
  std::string journal;
  std::unique_ptr<TfrmMain> main;
};

}  // namespace

TEST_F(MainWindow, AWholeExamIsAnsweredCheckedMarkedAndJournaled) {
  EXPECT_EQ(main->State(), TMainState::Instruction);
  main->Stract()->RunAction("go_examen");
  ASSERT_EQ(main->State(), TMainState::Exam);
  EXPECT_EQ(main->CountA, 2);
  EXPECT_EQ(main->CountB, 1);
  EXPECT_EQ(main->Stract()->GetLabel("label_timer")->Caption(), "00:02:00");
  std::vector<THtmlFormControl*> controls = Controls();
  ASSERT_EQ(controls.size(), 5u);
  // The first question answered right, the second wrong (type 5 keeps each question's options
  // in the file's order: the first is the right one), the text field right.
  ASSERT_EQ(controls[0]->Attr("need"), "1");
  ASSERT_EQ(controls[3]->Attr("need"), "0");
  controls[0]->SetChecked(true);
  controls[3]->SetChecked(true);
  ASSERT_EQ(controls[4]->Kind, THtmlControlKind::Text);
  controls[4]->SetText("42");
  main->Stract()->RunAction("test_examen");
  EXPECT_EQ(main->State(), TMainState::Report);
  EXPECT_EQ(main->RightCount, 2);
  const std::string& r = main->ReportText;
  const std::string ok = ProgramDir() + "ok.gif", bad = ProgramDir() + "bad.gif", none = ProgramDir() + "none.gif";
  // The right option shows the right mark whether chosen or not; a wrong choice the wrong one.
  EXPECT_NE(r.find("<img src=\"" + ok + "\"></td><td tdparam1id>"), std::string::npos) << Cp1251ToUtf8(r);
  EXPECT_NE(r.find("<img src=\"" + none + "\"></td><td tdparam2id>"), std::string::npos);
  EXPECT_NE(r.find("<img src=\"" + ok + "\"></td><td tdparam3id>"), std::string::npos);
  EXPECT_NE(r.find("<img src=\"" + bad + "\"></td><td tdparam4id>"), std::string::npos);
  EXPECT_NE(r.find("<img src=\"" + ok + "\"> 42"), std::string::npos) << r;
  const TStringList rows = JournalRows();
  ASSERT_EQ(rows.size(), 1u);
  // 1 of 2 in part A gives 4, 1 of 1 in part B gives 5: the journal mark is 4.
  EXPECT_NE(rows[0].find("<td>2/3</td> <td>4</td>"), std::string::npos) << rows[0];
  // The date is written the Russian way, whatever language the system speaks.
  const QString date = QLocale(QLocale::Russian, QLocale::Russia).toString(QDate::currentDate(), QStringLiteral("dd.MM.yyyy"));
  EXPECT_NE(Cp1251ToUtf8(rows[0]).find("<td>" + date.toStdString() + ", случайный вариант</td>"), std::string::npos)
      << rows[0];
  // The result heads the report, whose header has no places for it.
  const std::string shown = Cp1251ToUtf8(r);
  EXPECT_EQ(shown.find("<html><body><div class=\"vedar-summary\""), 0u) << shown;
  for (const std::string& part : {std::string("Результат: 2 из 3 (66%). Оценка: 4"), std::string("Часть А: 1 из 2"),
                                  std::string("Часть В: 1 из 1"), std::string("Вариант: случайный"), date.toStdString(),
                                  std::string("Затрачено времени: 00:00:0")})
    EXPECT_NE(shown.find(part), std::string::npos) << part;
  EXPECT_TRUE(main->Stract()->GetSpeedButton("but_rep_test")->isVisible());

  main->Stract()->RunAction("go_diary");
  EXPECT_EQ(main->State(), TMainState::Journal);
  // Clearing the journal asks first; "no" keeps every row.
  MessageRecorder asked;
  main->Stract()->RunAction("clear_diary");
  EXPECT_EQ(asked.questions.size(), 1u);
  EXPECT_EQ(JournalRows().size(), 1u);
  asked.answer = true;
  main->Stract()->RunAction("clear_diary");
  EXPECT_EQ(asked.questions.size(), 2u);
  EXPECT_TRUE(JournalRows().empty());
}

// The lint asks of the program's windows the objects the program looks up in them: windows that
// hold just those run an exam, its check and the journal without a word about a missing object.
TEST_F(MainWindow, TheObjectsTheLintAsksForAreAllTheProgramLooksUp) {
  std::vector<RawEntry> course = Course(journal);
  for (RawEntry& e : course) {
    if (e.name != "struct_main.txt" && e.name != "struct_progress.txt") continue;
    std::string text = "[w]\ntype=form\n";
    for (const auto& [object, type] : ProgramWindowOf(e.name)->objects) {
      text += "[" + std::string(object) + "]\ntype=" + std::string(type) + "\n";
      if (type == "html") text += "align=client\n";
      if (type == "pop_menu") text += "caption=x\naction=nil\n";
    }
    e.content = text;
  }
  MessageRecorder messages;
  messages.answer = true;  // check with questions left unanswered
  Start(course);
  for (const char* action : {"go_examen", "test_examen", "go_diary", "act_instruction"}) main->Stract()->RunAction(action);
  EXPECT_EQ(main->State(), TMainState::Instruction);
  for (const std::string& text : messages.texts)
    EXPECT_EQ(Cp1251ToUtf8(text).find("нет объекта"), std::string::npos) << Cp1251ToUtf8(text);
}

// The guide writes the parts with Cyrillic letters, which look exactly like the Latin ones: an
// exam of files named with them, answered entirely right, is marked as such.
TEST_F(MainWindow, FilesWhosePartLetterIsCyrillicCountForTheirParts) {
  std::vector<RawEntry> course = Course(journal);
  for (RawEntry& e : course) {
    if (e.name == "options.txt") {
      e.content.replace(e.content.find("partA1"), 6, T1251("partА1"));
      e.content.replace(e.content.find("partB1"), 6, T1251("partв1"));
    }
    if (e.name == "tests\\parta1.xml") e.name = T1251("tests\\partа1.xml");
    if (e.name == "tests\\partb1.xml") e.name = T1251("tests\\partв1.xml");
  }
  Start(course);
  main->Stract()->RunAction("go_examen");
  ASSERT_EQ(main->State(), TMainState::Exam);
  EXPECT_EQ(main->CountA, 2);
  EXPECT_EQ(main->CountB, 1);
  main->FillAnsvers();
  main->Stract()->RunAction("test_examen");
  const TStringList rows = JournalRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("<td>3/3</td> <td>5</td>"), std::string::npos) << rows[0];
}

TEST_F(MainWindow, AReportHeaderPlacesTheResultWhereItWants) {
  std::vector<RawEntry> course = Course(journal);
  for (RawEntry& e : course)
    if (e.name == "tests\\header.htm")
      e.content = T1251("<html><body><p>Верно <res_right> из <res_total>, оценка <res_mark>, <res_variant>; "
                        "A <res_right_a>/<res_count_a>, B <res_right_b>/<res_count_b>; <res_spent>; <res_sum>");
  Start(course);
  PressKey(Qt::Key_1, Qt::ControlModifier);  // variant 1
  ASSERT_EQ(main->State(), TMainState::Exam);
  // The exam page shares the header, without the places.
  EXPECT_EQ(main->ExamPieces.Text().find("<res_right>"), std::string::npos);
  EXPECT_NE(main->ExamPieces.Text().find(T1251("Верно  из , оценка")), std::string::npos);
  std::vector<THtmlFormControl*> controls = Controls();
  controls[0]->SetChecked(true);
  controls[2]->SetChecked(true);
  controls[4]->SetText("42");
  main->Stract()->RunAction("test_examen");
  const std::string r = Cp1251ToUtf8(main->ReportText);
  EXPECT_NE(r.find("Верно 3 из 3, оценка 5, вариант 1; A 2/2, B 1/1; 00:00:0"), std::string::npos) << r;
  EXPECT_NE(r.find("<res_sum>"), std::string::npos);  // not a place of ours: left alone
  EXPECT_EQ(r.find("vedar-summary"), std::string::npos);  // placed by the header, not added
  const TStringList rows = JournalRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(Cp1251ToUtf8(rows[0]).find(", вариант 1</td>"), std::string::npos) << rows[0];
}

TEST_F(MainWindow, UnansweredQuestionsAreAskedAboutAndMarkedInTheReport) {
  // Part B's question also has a text area for a written solution, with no place of its own in
  // the report's template.
  std::vector<RawEntry> course = Course(journal);
  for (RawEntry& e : course)
    if (e.name == "tests\\tb.htm") e.content += "<textarea name=\"c<num>\"></textarea>";
  Start(course);
  main->Stract()->RunAction("go_examen");
  std::vector<THtmlFormControl*> controls = Controls();
  ASSERT_EQ(controls.size(), 6u);
  controls[0]->SetChecked(true);  // the first question only
  MessageRecorder asked;
  main->Stract()->RunAction("test_examen");
  ASSERT_EQ(asked.questions.size(), 1u);
  EXPECT_EQ(Cp1251ToUtf8(asked.questions[0]), "Вы ответили не на все вопросы: 1 из 3. Проверить?");
  EXPECT_EQ(main->State(), TMainState::Exam);  // "no" goes back to the answers
  EXPECT_TRUE(controls[0]->Checked());
  EXPECT_TRUE(JournalRows().empty());

  // A written solution answers its question; the second question is still open.
  controls[5]->SetText(T1251("Решение:\r\nx = 42 <b>"));
  asked.answer = true;
  main->Stract()->RunAction("test_examen");
  ASSERT_EQ(asked.questions.size(), 2u);
  EXPECT_EQ(Cp1251ToUtf8(asked.questions[1]), "Вы ответили не на все вопросы: 2 из 3. Проверить?");
  ASSERT_EQ(main->State(), TMainState::Report);
  const std::string r = Cp1251ToUtf8(main->ReportText);
  const std::string ok = Cp1251ToUtf8(ProgramDir()) + "ok.gif";
  // The right option of the open question says it was not answered; the answered one does not.
  EXPECT_NE(r.find("<img src=\"" + ok + "\"></td><td tdparam3id>6 <i>(нет)</i></td>"), std::string::npos) << r;
  EXPECT_NE(r.find("<img src=\"" + ok + "\"></td><td tdparam1id>"), std::string::npos) << r;
  // The written solution as typed, as text.
  EXPECT_NE(r.find("<b>Ваш ответ:</b><br>Решение:<br>x = 42 &lt;b&gt;</div>"), std::string::npos) << r;

  // All answered: no question.
  main->Stract()->RunAction("go_examen");
  controls = Controls();
  controls[0]->SetChecked(true);
  controls[2]->SetChecked(true);
  controls[4]->SetText("1");
  main->Stract()->RunAction("test_examen");
  EXPECT_EQ(asked.questions.size(), 2u);
  EXPECT_EQ(main->State(), TMainState::Report);
}

TEST_F(MainWindow, TheCountdownReachingZeroChecksOnceAndWritesOneRow) {
  MessageRecorder asked;  // nothing answered, and nothing asked: time is up
  main->Stract()->RunAction("go_examen");
  for (int tick = 0; tick < 200; ++tick) main->TimerTimer();  // well past two minutes
  EXPECT_TRUE(asked.questions.empty());
  EXPECT_EQ(main->State(), TMainState::Report);
  EXPECT_FALSE(main->Timer.isActive());
  EXPECT_FALSE(main->Stract()->GetLabel("label_timer")->isVisible());
  EXPECT_EQ(JournalRows().size(), 1u);
}

// A circle the template checks starts empty in the exam all the same.
TEST_F(MainWindow, AnExamStartsWithNoCircleChosen) {
  std::vector<RawEntry> course = Course(journal);
  for (RawEntry& e : course)
    if (e.name == "tests\\ta.htm") e.content.replace(e.content.find("<input "), 7, "<input checked ");
  Start(course);
  main->Stract()->RunAction("go_examen");
  const std::vector<THtmlFormControl*> controls = Controls();
  ASSERT_GE(controls.size(), 4u);
  EXPECT_TRUE(controls[0]->HasAttr("checked"));
  for (const THtmlFormControl* c : controls) EXPECT_FALSE(c->Checked());
}

TEST_F(MainWindow, RightAnswersFillInOnlyDuringAnExam) {
  main->FillAnsvers();  // instruction page: no controls, nothing happens
  main->Stract()->RunAction("go_examen");
  main->FillAnsvers();
  std::vector<THtmlFormControl*> controls = Controls();
  EXPECT_TRUE(controls[0]->Checked());
  EXPECT_FALSE(controls[1]->Checked());
  EXPECT_EQ(controls[4]->Text(), "42");
  main->Stract()->RunAction("test_examen");
  EXPECT_EQ(main->RightCount, 3);

  // A course for pupils turns the key off.
  std::vector<RawEntry> course = Course(journal);
  course[0].content += "answer_key=0\r\n";
  Start(course);
  main->Stract()->RunAction("go_examen");
  PressKey(Qt::Key_O, Qt::ControlModifier);
  EXPECT_FALSE(Controls()[0]->Checked());
  EXPECT_EQ(Controls()[4]->Text(), "");
  // As a teacher's course has it: the key fills in.
  Start(Course(journal));
  main->Stract()->RunAction("go_examen");
  PressKey(Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(Controls()[0]->Checked());
}

TEST_F(MainWindow, AListOfSeveralChoicesIsFilledAndCheckedAsAWhole) {
  std::vector<RawEntry> course = Course(journal);
  for (RawEntry& e : course)
    if (e.name == "tests\\footer.htm")
      e.content = "<select multiple need=\"x#z\"><option>x<option>y<option>z</select></body></html>";
  for (const bool fill : {true, false}) {
    Start(course);
    main->Stract()->RunAction("go_examen");
    THtmlFormControl* list = Controls().back();
    ASSERT_TRUE(list->Multiple());
    if (fill) {
      main->FillAnsvers();
      EXPECT_EQ(list->Text(), "x;z");
    } else {
      main->FillAnsvers();
      list->SetSelected(1, true);  // one choice too many
    }
    main->Stract()->RunAction("test_examen");
    EXPECT_EQ(main->RightCount, fill ? 4 : 3);
  }
}

TEST_F(MainWindow, ListensAreCountedPerSoundWhateverTheLetterCase) {
  EXPECT_EQ(main->ListenCount(" Snd\\A.wav "), 2);
  main->ListenCounts.back() = "snd\\a.wav=1";
  EXPECT_EQ(main->ListenCount("SND\\a.WAV"), 1);
  // The label shows the count and the word that goes with it.
  TfrmSound* sound = main->Sound();
  struct Case { int remaining; const char* text; bool playable; } cases[] = {
      {2, "2 раза", true}, {1, "1 раз", true}, {0, "0 ", false}};
  for (const Case& c : cases) {
    sound->Remaining = c.remaining;
    sound->Update();
    EXPECT_EQ(Cp1251ToUtf8(sound->findChild<TSkLabel*>("label_sound")->Caption()), c.text);
    EXPECT_EQ(sound->findChild<TSkSpeedButton*>("but_play")->isEnabled(), c.playable);
  }
}

TEST_F(MainWindow, LeavingARunningExamAsksFirstAndNoKeepsTheAnswers) {
  struct Route {
    const char* name;
    std::function<void()> go;
    TMainState afterYes;
  } routes[] = {
      {"F1", [this] { PressKey(Qt::Key_F1); }, TMainState::Instruction},
      {"Ctrl+1", [this] { PressKey(Qt::Key_1, Qt::ControlModifier); }, TMainState::Exam},
      {"go_diary", [this] { main->Stract()->RunAction("go_diary"); }, TMainState::Journal},
      {"go_examen", [this] { main->Stract()->RunAction("go_examen"); }, TMainState::Exam},
      {"act_instruction", [this] { main->Stract()->RunAction("act_instruction"); },
       TMainState::Instruction},
      {"a link of the page",
       [this] {
         bool handled = false;
         emit main->Html()->Viewer()->LinkClicked("other.htm", &handled);
         if (!handled) main->Html()->Viewer()->LoadFromString("<p>other</p>", "");
       },
       TMainState::Instruction},
  };
  for (const Route& r : routes)
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(std::string(r.name) + (yes ? ": yes" : ": no"));
      Start(Course(journal));  // a fresh window for every key press
      main->Stract()->RunAction("go_examen");
      ASSERT_TRUE(main->ExamRunning);
      Controls()[0]->SetChecked(true);
      MessageRecorder asked;
      asked.answer = yes;
      r.go();
      EXPECT_EQ(asked.questions.size(), 1u);
      if (!yes) {
        EXPECT_EQ(main->State(), TMainState::Exam);
        EXPECT_TRUE(main->ExamRunning);
        EXPECT_TRUE(main->Timer.isActive());
        ASSERT_FALSE(Controls().empty());
        EXPECT_TRUE(Controls()[0]->Checked());
      } else {
        EXPECT_EQ(main->State(), r.afterYes);
        if (r.afterYes != TMainState::Exam) {
          EXPECT_FALSE(main->ExamRunning);
          EXPECT_FALSE(main->Timer.isActive());
        }
      }
    }
  EXPECT_TRUE(JournalRows().empty());
}

TEST_F(MainWindow, AKeyThatReplacesTheExamPageWhileOneOfItsControlsHasTheFocus) {
  // Every kind of answer control on the page: the footer adds those the course's questions lack.
  std::vector<RawEntry> course = Course(journal);
  for (RawEntry& e : course) {
    if (e.name == "struct_main.txt") {
      const std::string keys = T1251("k1=F1*act_instruction\n");
      e.content.replace(e.content.find(keys), keys.size(), keys + "k2=F3*go_diary\nk3=F4*go_examen\n");
    }
    if (e.name == "tests\\footer.htm")
      e.content = "<input type=checkbox><select><option>a<option>b</select><textarea></textarea></body></html>";
  }
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    TMainState after;
  } keys[] = {
      {Qt::Key_F1, Qt::NoModifier, TMainState::Instruction},
      {Qt::Key_F3, Qt::NoModifier, TMainState::Journal},
      {Qt::Key_F4, Qt::NoModifier, TMainState::Exam},
      {Qt::Key_1, Qt::ControlModifier, TMainState::Exam},
  };
  for (const auto& k : keys)
    for (size_t control = 0; control < 8; ++control) {
      SCOPED_TRACE(QKeySequence(static_cast<int>(k.key) | static_cast<int>(k.modifiers)).toString().toStdString() +
                   " with control " + std::to_string(control));
      Start(course);
      main->Stract()->RunAction("go_examen");
      ASSERT_EQ(Controls().size(), 8u);  // 2 x 2 radios, a text field, a check box, a list, a text area
      const QPointer<QWidget> focused = Controls()[control]->Widget;
      ASSERT_FALSE(focused.isNull());
      QApplication::setActiveWindow(main.get());
      focused->setFocus();
      MessageRecorder asked;
      asked.answer = true;
      QTest::keyClick(focused.data(), k.key, k.modifiers);
      EXPECT_EQ(asked.questions.size(), 1u);
      EXPECT_EQ(main->State(), k.after);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(focused.isNull());  // the old page's controls are gone once the loop is back
    }
}

TEST_F(MainWindow, AKeyThatOpensAQuestionIsTakenOnce) {
  // The question's own loop sees the key's release; the press must not come back afterwards
  // from the control (which leaves F1 and Ctrl+2 to its parents) as a new one.
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_2, Qt::ControlModifier}}) {
    Start(Course(journal));
    main->Stract()->RunAction("go_examen");
    QWidget* radio = Controls()[0]->Widget;
    radio->setFocus();
    int asked = 0;
    ScopedQuestionHandler no([&](const Message&) {
      ++asked;
      QKeyEvent release(QEvent::KeyRelease, key, modifiers);
      QApplication::sendEvent(radio, &release);
      return false;
    });
    QTest::keyPress(radio, key, modifiers);
    EXPECT_EQ(asked, 1) << key;
    EXPECT_TRUE(main->ExamRunning);
  }
}

TEST_F(MainWindow, VariantKeysWorkWhileTheWindowIsNotThePlatformsActiveOne) {
  // After a message box closes on a desktop without a window manager, keys still reach the page
  // but no window is active.
  QApplication::setActiveWindow(nullptr);
  QTest::keyClick(main->Html()->Viewer()->viewport(), Qt::Key_2, Qt::ControlModifier);
  ASSERT_EQ(main->State(), TMainState::Exam);
  EXPECT_EQ(main->CountA, 3);  // variant 2 whole
  Controls()[0]->Widget->setFocus();
  QTest::keyClick(Controls()[0]->Widget, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(Controls()[0]->Checked(), Controls()[0]->Attr("need") == "1");
  for (THtmlFormControl* c : Controls()) {
    if (c->Kind == THtmlControlKind::Text) {
      EXPECT_EQ(c->Text(), "142");
    }
  }
}

TEST_F(MainWindow, AVariantPressedDuringTheCheckIsNotLeftForTheNextExam) {
  MessageRecorder asked;
  asked.answer = true;  // check with nothing answered
  main->Stract()->RunAction("go_examen");
  // Ctrl+2 arrives while the check lets pending events through.
  QTimer::singleShot(0, main.get(), [this] { PressKey(Qt::Key_2, Qt::ControlModifier); });
  main->Stract()->RunAction("test_examen");
  ASSERT_EQ(main->State(), TMainState::Report);
  main->Stract()->RunAction("test_rep");
  // Drawn at random as options.txt says (two of part A, one of part B), not variant 2 whole.
  EXPECT_EQ(main->CountA, 2);
  EXPECT_EQ(main->CountB, 1);
}

TEST_F(MainWindow, AVariantNoFileHasStartsNoExam) {
  MessageRecorder messages;
  PressKey(Qt::Key_4, Qt::ControlModifier);
  EXPECT_EQ(messages.texts, std::vector<std::string>{T1251("Ни в одном файле теста нет варианта 4. Экзамен не начат.")});
  EXPECT_EQ(main->State(), TMainState::Instruction);
  EXPECT_FALSE(main->Timer.isActive());
  EXPECT_FALSE(main->Stract()->GetLabel("label_timer")->isVisible());

  // During an exam: nothing to leave it for, so no question; the exam goes on as it was.
  main->Stract()->RunAction("go_examen");
  Controls()[0]->SetChecked(true);
  PressKey(Qt::Key_9, Qt::ControlModifier);
  EXPECT_EQ(messages.texts.size(), 2u);
  EXPECT_TRUE(messages.questions.empty());
  EXPECT_EQ(main->State(), TMainState::Exam);
  EXPECT_TRUE(Controls()[0]->Checked());
  EXPECT_TRUE(main->Timer.isActive());
  messages.answer = true;
  main->Stract()->RunAction("test_examen");
  const TStringList rows = JournalRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("<td>1/3</td>"), std::string::npos) << rows[0];
}

TEST_F(MainWindow, TypedTextStaysTextInTheReport) {
  MessageRecorder asked;
  asked.answer = true;
  main->Stract()->RunAction("go_examen");
  Controls()[4]->SetText("x<!--");
  main->Stract()->RunAction("test_examen");
  const std::string& r = main->ReportText;
  EXPECT_NE(r.find("x&lt;!--"), std::string::npos) << r;
  EXPECT_EQ(r.find("x<!--"), std::string::npos);
  // The right answer of a list shows its forms, not its code.
  EXPECT_NE(r.find(T1251("42 или 42,0")), std::string::npos) << Cp1251ToUtf8(r);
  EXPECT_EQ(r.find("$1"), std::string::npos);
}

TEST_F(MainWindow, ARestoredPlaceIsKeptExactly) {
  const std::string key = "\\Software\\VedarTest\\Main";
  Start(CourseWithFormKeys("reg_dat=" + key + "\nsave_pos=1\n"));
  main.reset();  // saves its own place
  RegWriteString(key, "pos_frmMain", "60;40;500;400;0");
  Start(CourseWithFormKeys("reg_dat=" + key + "\nsave_pos=1\n"));
  EXPECT_EQ(main->geometry(), QRect(40, 60, 500, 400));
  RegDeleteValue(key, "pos_frmMain");
}

TEST_F(MainWindow, TheTaskBarShowsTheCourseTitleOnce) {
  const QString saved = QGuiApplication::applicationDisplayName();
  Start(CourseWithFormKeys("caption=Ведарь\ntitle=Ведарь — пробный экзамен\n"));
  // The platform puts the application's title after a window title that does not end with it.
  const QString title = main->windowTitle(), app = QGuiApplication::applicationDisplayName();
  const QString shown = title.endsWith(app) ? title : title + QStringLiteral(" — ") + app;
  EXPECT_EQ(shown.toStdString(), "Ведарь — пробный экзамен");
  QGuiApplication::setApplicationDisplayName(saved);
}

TEST_F(MainWindow, TheJournalTemplateIsFoundFromAnyWorkingFolder) {
  TempDir elsewhere;
  const QString saved = QDir::currentPath();
  QDir::setCurrent(elsewhere.Os());
  main->Stract()->RunAction("go_diary");  // no journal yet: the template beside the program
  QDir::setCurrent(saved);
  EXPECT_EQ(main->State(), TMainState::Journal);
}

// Whether a library whose file name holds `part` is mapped into this process.
bool Mapped(const char* part) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

TEST_F(MainWindow, TheMediaSystemComesWithTheFirstSound) {
  TfrmSound* sound = main->Sound();
  EXPECT_EQ(sound->Player(), nullptr);
  EXPECT_FALSE(Mapped("libQt6Multimedia"));
  EXPECT_FALSE(Mapped("libvedar_mediaqt"));
  QTimer::singleShot(0, sound, [sound] {
    QTest::mouseClick(sound->findChild<TSkSpeedButton*>("but_play"), Qt::LeftButton);
  });
  MessageRecorder messages;  // the course has no such sound: the look-up says so, and the player is made
  main->PlaySound("a.wav");
  EXPECT_EQ(main->ListenCount("a.wav"), 1);
  EXPECT_EQ(messages.texts.size(), 1u);
  ASSERT_NE(sound->Player(), nullptr);
  EXPECT_TRUE(Mapped("libvedar_mediaqt"));
}

TEST_F(MainWindow, AnExhaustedSoundIsAWarning) {
  main->ListenCounts.push_back("a.wav=0");
  MessageRecorder messages;
  main->PlaySound("a.wav");
  ASSERT_EQ(messages.kinds.size(), 1u);
  EXPECT_EQ(messages.kinds[0], MessageKind::Warning);
}

TEST_F(MainWindow, AMissingOrDamagedCourseStopsWithOneMessageNamingTheFile) {
  main.reset();
  dir.Write(QStringLiteral("damaged.dat"), "not an archive at all");
  const struct {
    std::string archive;
    const char* says;
  } cases[] = {{dir.Name() + "missing.dat", "Курс не найден"}, {dir.Name() + "damaged.dat", "повреждён"}};
  for (const auto& c : cases) {
    MessageRecorder messages;
    try {
      TfrmMain window("", c.archive);
      ADD_FAILURE() << c.archive;
    } catch (const ECourseMissing& e) {
      const std::string text = Cp1251ToUtf8(e.what());
      EXPECT_NE(text.find(c.says), std::string::npos) << text;
      EXPECT_NE(text.find(OsPath(c.archive).toStdString()), std::string::npos) << text;
    }
    EXPECT_TRUE(messages.texts.empty());
  }
}

TEST(DemoCourse, TheTimerIsCentredAndClearOfTheButtonsAtTheNarrowestWidth) {
  MessageRecorder messages;  // the splash is looked for beside the working folder
  ASSERT_TRUE(OpenPack(ProgramDir() + "interface.dat"));
  TfrmFORM form;
  {
    TSkStract engine(&form, "struct_main.txt");
    engine.Build();
    form.resize(form.minimumSize());
    form.show();
    QCoreApplication::processEvents();
    const QWidget* timer = engine.GetLabel("label_timer");
    ASSERT_TRUE(timer);
    EXPECT_TRUE(static_cast<const QLabel*>(timer)->alignment() & Qt::AlignVCenter);
    for (const char* name : {"but_no_test", "but_test_examen", "but_rep_test", "but_test_go", "but_book"})
      EXPECT_FALSE(timer->geometry().intersects(engine.GetSpeedButton(name)->geometry())) << name;
    // The textbook's button keeps clear of the exam's buttons too.
    for (const char* name : {"but_no_test", "but_test_examen", "but_rep_test", "but_test_go", "but_diary"})
      EXPECT_FALSE(engine.GetSpeedButton("but_book")->geometry().intersects(engine.GetSpeedButton(name)->geometry()))
          << name;
  }
  ClosePack();
}
