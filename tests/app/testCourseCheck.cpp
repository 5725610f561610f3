// The course checker: a small clean course passes, each fault of a table of broken copies of it
// is found and named on a line of its own, and the demo course is clean.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <sstream>

#include "testSupport.h"
#include "uCourseCheck.h"

using namespace vedar;

namespace {

// A course of one test file with two questions: one of choice with a text answer as well, one with
// a text answer of two forms.
struct TCourse {
  // Each setting sits on its own line, and the fault table edits this text by exact pieces such as
  // "timer=10", "type_test=0" and "partA1.xml". Rewording a setting here makes Replace fail for
  // those faults. The paths use backslashes, while WriteTo writes the same file with forward
  // slashes.
  std::string options =
      "timer=10\ndir_test=tests\\\nbefore_test=start.htm\nfile_test=tests\\partA1.xml\ncount_test=2\n"
      "type_test=0\nneed_title=0\nfrom_test=1\nto_test=0\n";
  // The test file is one line with no line breaks, so the XML error column that "malformed test
  // file" expects depends on every character before "</variant1>". quest1 offers the options 4 and
  // 5 and has the key 4. quest2 has an empty QUESTBLOCK2 and a list key with separ=";" for the
  // template's text field.
  std::string test =
      "<LISTDATA template=\"q.htm\" rep_title=\"rt.htm\" rep_body=\"r.htm\"><variant1>"
      "<quest1><QUESTBLOCK1><TEXT>2+2?</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>4</text><text>5</text>"
      "</QUESTBLOCK2><RIGHTANSWER>4</RIGHTANSWER></quest1>"
      "<quest2><QUESTBLOCK1><TEXT>3+3?</TEXT></QUESTBLOCK1><QUESTBLOCK2/>"
      "<RIGHTANSWER separ=\";\">$16;six</RIGHTANSWER></quest2>"
      "</variant1></LISTDATA>";
  // The exam template has two radio options with their placeholders and one text field. Its
  // separ=";" matches the separ of quest2's RIGHTANSWER. The separator faults remove it here to
  // make the two disagree.
  std::string templ =
      "<p><quest></p><ans1><input type=\"radio\" name=\"q<num>\" id=\"<id1>\" need=\"<need1>\"><answer1></ans1>"
      "<ans2><input type=\"radio\" name=\"q<num>\" id=\"<id2>\" need=\"<need2>\"><answer2></ans2>"
      "<input type=\"text\" id=\"<id_textfield>\" separ=\";\">";
  // The report piece written for each question shows only the question text.
  std::string report = "<p><quest></p>";
  // It is empty by default, so tests/rt.htm is written as an empty file. One fault puts a missing
  // picture into it.
  std::string repTitle;
  // The start page refers to pic.gif and tests\q.htm, and WriteTo writes both files, so by default
  // the page has no missing picture and no missing link.
  std::string start = "<html><body><img src=\"pic.gif\"><a href=\"tests\\q.htm\">q</a></body></html>";
  // The journal template keeps its <insert> marker. Dropping it is the "journal template without
  // its marker" fault.
  std::string journal = "<table>\n<insert>\n</table>\n";
  // A window with a contents tree, and its contents.
  std::string book = "[frm]\ntype=form\n[toc]\ntype=tree_ex\nload=toc.txt\n";
  // A tab puts "Question" one level under "Tests". "Tests" has no page of its own but has a nested
  // item, so it is not an empty heading.
  std::string contents = "Start;start.htm\nTests\n\tQuestion;tests\\q.htm\n";
  // The windows as the program needs them, with harmless variations: keys in capitals, blanks
  // around "=", a comment, master naming the window, a child written before its panel.
  std::string mainWindow =
      "; the main window\n"          // 1
      "[frm]\n"                      // 2
      "type=form\n"                  // 3
      "action=html_load*html*start.htm\n"
      "[menu_html]\n"                // 5
      "type=pop_menu\n"
      "caption=Copy\n"
      "action=html_copy*html\n"
      "[keys]\n"                     // 9
      "type=hot_key\n"
      "k1=F5*html_go_top*html\n"
      "[but_diary]\n"                // 12
      "type=sp_button\n"
      "master=panel_top\n"
      "Caption = Diary\n"
      "action=go_diary\n"
      "[panel_top]\n"                // 17
      "type=panel\n"
      "master=FRM\n"
      "align=top\n"
      "[but_examen]\n"               // 21
      "type=sp_button\n"
      "master=panel_top\n"
      "action=go_examen\n"
      "[but_instruction]\n"          // 25
      "type=sp_button\n"
      "master=panel_top\n"
      "action=act_instruction\n"
      "[but_print]\n"                // 29
      "type=sp_button\n"
      "master=panel_top\n"
      "action=print\n"
      "[label_timer]\n"              // 33
      "type=label\n"
      "master=panel_top\n"
      "[label_title]\n"              // 36
      "type=label\n"
      "master=panel_top\n"
      "[html]\n"                     // 39
      "type=html\n"
      "align=client\n"
      "menu=menu_html\n"             // 42
      "[but_test_examen]\ntype=sp_button\nmaster=panel_top\naction=test_examen\n"
      "[but_no_test]\ntype=sp_button\nmaster=panel_top\naction=act_instruction\n"
      "[but_rep_test]\ntype=sp_button\nmaster=panel_top\naction=test_rep\n"
      "[but_test_go]\ntype=sp_button\nmaster=panel_top\naction=go_examen\n";
  // This window and the sound window are written as struct_progress.txt and struct_sound.txt.
  // Leaving one out through skipWindow is reported as a window the program builds at start.
  std::string progressWindow =
      "[frm]\ntype=form\n[label_massage]\ntype=label\n[progress]\ntype=progress_bar\n";
  std::string soundWindow = "[frm]\ntype=form\n[label_sound]\ntype=label\n[but_play]\ntype=sp_button\n";
  // This holds the file name of a window WriteTo leaves out. When it is empty, all three window
  // files are written.
  std::string skipWindow;
  // This is one more file, written only when extraName is not empty. Tests use it for a second
  // test file, a renamed test file or a stray structure file.
  std::string extraFile, extraName;

  // The course is laid out in dir with forward-slash paths: options, the test file and its pages
  // under tests/, the start page, the windows, the journal, the book and its contents. pic.gif
  // holds only a short header text.
  void WriteTo(const test::TempDir& dir) const {
    dir.Write(QStringLiteral("options.txt"), options);
    dir.Write(QStringLiteral("tests/partA1.xml"), test);
    dir.Write(QStringLiteral("tests/q.htm"), templ);
    dir.Write(QStringLiteral("tests/r.htm"), report);
    dir.Write(QStringLiteral("tests/rt.htm"), repTitle);
    dir.Write(QStringLiteral("start.htm"), start);
    dir.Write(QStringLiteral("pic.gif"), "GIF89a");
    // Each pair binds the member string by reference, so nothing is copied. A window whose file
    // name equals skipWindow is not written.
    for (const auto& [window, text] : {std::pair<const char*, const std::string&>{"struct_main.txt", mainWindow},
                                       {"struct_progress.txt", progressWindow},
                                       {"struct_sound.txt", soundWindow}})
      if (std::string(window) != skipWindow) dir.Write(QString::fromLatin1(window), text);
    dir.Write(QStringLiteral("content/Journal.htm"), journal);
    dir.Write(QStringLiteral("struct_book.txt"), book);
    dir.Write(QStringLiteral("toc.txt"), contents);
    // The extra file is written last, so an extraName equal to one of the paths above would
    // replace that file.
    if (!extraName.empty()) dir.Write(QString::fromStdString(extraName), extraFile);
  }
};

// The course is written into a fresh temporary folder, and CheckCourse runs on that folder's OS
// path. The result has one line per problem, and an empty result means the check found nothing.
std::vector<std::string> Check(const TCourse& course) {
  test::TempDir dir;
  course.WriteTo(dir);
  return CheckCourse(dir.Os().toStdString());
}

// This puts each problem on its own line, for failure messages.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Every fault below starts from this same course, so the table only shows its own fault while this
// baseline stays clean.
TEST(CourseCheck, ASmallCleanCoursePasses) {
  const std::vector<std::string> problems = Check(TCourse{});
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// spoil changes a clean course in one place. EachFaultIsFoundAndNamed looks for expected anywhere
// in any problem line, while the structure test needs the single line to start with it.
struct TFault {
  const char* name;
  void (*spoil)(TCourse&);
  const char* expected;  // a part of the one line the fault gives
};

// Only the first occurrence is replaced, so renaming both the opening and closing tag takes two
// calls. If from is absent, the gtest assertion ends only this helper, so the test goes on with s
// unchanged.
void Replace(std::string& s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  s.replace(at, from.size(), to);
}

// The guide names the parts with Cyrillic letters: a file named so belongs to its part, whichever
// alphabet its fifth letter is written in.
TEST(CourseCheck, APartLetterMayBeCyrillic) {
  // The fifth letters are Cyrillic А, lowercase в and С. options names the file through T1251,
  // while the file itself is written under the literal name. The original partA1.xml is still
  // written but no longer named in options.
  for (const char* name : {"partА1.xml", "partв1.xml", "partС1.xml"}) {
    TCourse course;
    Replace(course.options, "partA1.xml", T1251(name));
    course.extraName = std::string("tests/") + name;
    course.extraFile = course.test;
    const std::vector<std::string> problems = Check(course);
    EXPECT_TRUE(problems.empty()) << name << "\n" << Joined(problems);
  }
}

// Each entry spoils one thing. The test needs just one problem line containing expected, and other
// lines may appear beside it.
const TFault kFaults[] = {
    {"unknown option", [](TCourse& c) { c.options += "timmer=5\n"; }, "неизвестный параметр timmer"},
    {"line without =", [](TCourse& c) { c.options += "timer 5\n"; }, "строка без знака"},
    {"answer key neither on nor off", [](TCourse& c) { c.options += "answer_key=no\n"; },
     "answer_key=no: напишите 0 (Ctrl+O выключен) или 1 (включён)"},
    {"timer not a number", [](TCourse& c) { Replace(c.options, "timer=10", "timer=x"); }, "timer"},
    {"lists of different length", [](TCourse& c) { Replace(c.options, "type_test=0", "type_test=0;0"); },
     "type_test: элементов 2, а файлов в file_test 1"},
    {"missing start page", [](TCourse& c) { Replace(c.options, "before_test=start.htm", "before_test=none.htm"); },
     "before_test: нет файла none.htm"},
    {"missing test file", [](TCourse& c) { Replace(c.options, "partA1.xml", "partA9.xml"); },
     "file_test: нет файла tests\\partA9.xml"},
    {"malformed test file", [](TCourse& c) { Replace(c.test, "</variant1>", "</variant2>"); },
     "tests\\partA1.xml, строка 1, столбец 339: закрывающий тег не соответствует открывающему; исправьте разметку XML"},
    // Counted in the author's 1251 file, not in the text the parser read.
    {"malformed test file: line and column",
     [](TCourse& c) {
       Replace(c.test, "2+2?", T1251("Сколько будет 2+2?"));
       Replace(c.test, "<quest2>", "\r\n<quest2>");
       Replace(c.test, "</variant1>", "\r\n  </variant2>");
     },
     "tests\\partA1.xml, строка 3, столбец 5: закрывающий тег не соответствует открывающему"},
    {"missing template", [](TCourse& c) { Replace(c.test, "template=\"q.htm\"", "template=\"w.htm\""); },
     "template: нет файла tests\\w.htm"},
    {"question without QUESTBLOCK2", [](TCourse& c) { Replace(c.test, "<QUESTBLOCK2/>", ""); },
     "variant1/quest2: в задании нет элемента QUESTBLOCK2"},
    {"placeholder left", [](TCourse& c) { c.templ += "<answer3>"; },
     "variant1/quest1: в странице экзамена осталось <answer3>"},
    {"missing reading text", [](TCourse& c) { Replace(c.test, "<QUESTBLOCK2/>", "<TEXTFN>t.htm</TEXTFN><QUESTBLOCK2/>"); },
     "variant1/quest2: TEXTFN: нет файла tests\\t.htm"},
    {"missing picture of a page", [](TCourse& c) { Replace(c.start, "pic.gif", "pict.gif"); },
     "start.htm: нет файла pict.gif"},
    {"missing linked page", [](TCourse& c) { Replace(c.start, "tests\\q.htm", "other.htm"); },
     "start.htm: нет файла other.htm"},
    // The exam and report pages are shown from dir_test: their pieces' pictures are looked for there.
    {"missing picture of a report title", [](TCourse& c) { c.repTitle = "<img src=\"img/true.gif\">"; },
     "tests\\rt.htm: нет файла img/true.gif"},
    {"missing picture of a report question", [](TCourse& c) { c.report += "<img src=\"mark.gif\">"; },
     "variant1/quest1: нет файла mark.gif"},
    {"text field without a key", [](TCourse& c) { Replace(c.test, "<RIGHTANSWER separ=\";\">$16;six</RIGHTANSWER>", ""); },
     "variant1/quest2: у поля ввода нет верного ответа: любой ответ ученика отчёт покажет неверным"},
    {"key of a mode the check does not know", [](TCourse& c) { Replace(c.test, "$16;six", "$36;six"); },
     "variant1/quest2: верный ответ «$36;six»: вида ответа «$3» нет (есть $1 и $2): не засчитают никакой ответ; "
     "в отчёте ученик увидит верным ответ «$36;six»"},
    {"key with an empty part", [](TCourse& c) { Replace(c.test, "$16;six", "1##3#4"); },
     "верный ответ «1##3#4»: пустая часть между «#»"},
    {"list key with an empty set", [](TCourse& c) { Replace(c.test, "$16;six", "$16;six#"); },
     "верный ответ «$16;six#»: пустая часть между «#»"},
    {"list key whose separator is declared for the report only",
     [](TCourse& c) { Replace(c.templ, " separ=\";\"", ""); },
     "в отчёте формы разделены «;» (separ у RIGHTANSWER), а поле ввода в шаблоне делит ответ по «,»: засчитают "
     "«6;six»; в отчёте ученик увидит верным ответ «6 или six»"},
    {"list key whose separator is not declared",
     [](TCourse& c) {
       // Without separ, the field splits the answer by ",", as the expected message says.
       Replace(c.templ, " separ=\";\"", "");
       // This key contains both "," and ";", so the list separator and the form separator give
       // different splits.
       Replace(c.test, "<RIGHTANSWER separ=\";\">$16;six", "<RIGHTANSWER>$10,5;0.5");
     },
     "верный ответ «$10,5;0.5»: формы разделены «;», а разделитель списка — «,»: засчитают «0», но не те формы; в "
     "отчёте ученик увидит верным ответ «0 или 5;0.5»; добавьте separ=\";\""},
    {"key that is only a mode", [](TCourse& c) { Replace(c.test, "$16;six", "$1"); },
     "верный ответ «$1»: после «$1» нет ответа"},
    {"parts key without parts", [](TCourse& c) { Replace(c.test, "$16;six", "$26"); },
     "верный ответ «$26»: у «$2» нет частей через «#»: засчитают только ответ «6» целиком"},
    {"drop-down whose right text is not among its options",
     [](TCourse& c) {
       // quest1's text field becomes a drop-down with the options 4 and 5, and need asks for its
       // title.
       Replace(c.templ, "<input type=\"text\" id=\"<id_textfield>\" separ=\";\">",
               "<select id=\"<id_textfield>\" need=\"<title1>\"><option>4</option><option>5</option></select>");
       // The first "<QUESTBLOCK2><text>4</text>" is quest1's, so quest1 gets the title 6, which is
       // not among the drop-down's options.
       Replace(c.test, "<QUESTBLOCK2><text>4</text>", "<QUESTBLOCK2><title>6</title><text>4</text>");
     },
     "variant1/quest1: верного ответа «6» (title в QUESTBLOCK2) нет среди вариантов списка: любой выбор ученика "
     "отчёт покажет неверным"},
    {"question without text", [](TCourse& c) { Replace(c.test, "<TEXT>3+3?</TEXT>", "<TEXT> </TEXT>"); },
     "variant1/quest2: у задания нет условия"},
    {"question with nothing to answer",
     [](TCourse& c) {
       // The template loses its text field.
       Replace(c.templ, "<input type=\"text\" id=\"<id_textfield>\" separ=\";\">", "");
       // quest1 loses both options.
       Replace(c.test, "<text>4</text><text>5</text>", "");
       // quest1 loses its key as well, so it has neither options nor a RIGHTANSWER.
       Replace(c.test, "<RIGHTANSWER>4</RIGHTANSWER>", "");
     },
     "variant1/quest1: у задания нет ни вариантов ответа (text в QUESTBLOCK2), ни RIGHTANSWER: ученику нечего "
     "ответить"},
    {"options in UTF-8", [](TCourse& c) { c.options += "deftextansver=нет ответа\n"; },
     "options.txt, строка 10: файл записан в UTF-8, а читается как windows-1251: вместо «нет» ученик увидит «РЅРµС‚»"},
    {"structure file in UTF-8", [](TCourse& c) { c.book += "caption=Книга\n"; },
     "struct_book.txt, строка 6: файл записан в UTF-8"},
    {"contents in UTF-8", [](TCourse& c) { c.contents += "Ещё;start.htm\n"; }, "toc.txt, строка 4: файл записан в UTF-8"},
    {"test file in UTF-8 read as 1251", [](TCourse& c) { Replace(c.test, "2+2?", "Сколько?"); },
     "tests\\partA1.xml, строка 1: файл записан в UTF-8, а читается как windows-1251"},
    {"test file declared UTF-8 and written in 1251",
     [](TCourse& c) { c.test = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + c.test; Replace(c.test, "2+2?", T1251("Сколько?")); },
     "tests\\partA1.xml, строка 2: файл читается как UTF-8, а записан в windows-1251: вместо «Сколько?» ученик увидит «????????»"},
    {"page in UTF-8 without a charset", [](TCourse& c) { Replace(c.start, "<body>", "<body>Привет"); },
     "start.htm, строка 1: файл записан в UTF-8, а читается как windows-1251"},
    {"page declared UTF-8 and written in 1251",
     [](TCourse& c) { Replace(c.start, "<body>", "<head><meta charset=\"utf-8\"></head><body>" + T1251("Привет")); },
     "start.htm, строка 1: файл читается как UTF-8, а записан в windows-1251"},
    {"exam template declared UTF-8", [](TCourse& c) { c.templ = "<meta charset=utf-8>" + c.templ; },
     "tests\\q.htm: кусок страницы экзамена объявляет кодировку UTF-8"},
    {"contents line naming a missing page", [](TCourse& c) { Replace(c.contents, "Start;start.htm", "Start;begin.htm"); },
     "toc.txt, строка 1: нет страницы begin.htm: ученик, выбрав «Start», увидит «Не найден файл»"},
    {"contents line without ;", [](TCourse& c) { Replace(c.contents, "Start;start.htm", "Start start.htm"); },
     "toc.txt, строка 1: нет «;» между заголовком и страницей"},
    {"contents heading with nothing under it", [](TCourse& c) { c.contents += "Appendix\n"; },
     "toc.txt, строка 4: у пункта «Appendix» нет ни страницы, ни вложенных пунктов"},
    {"contents line two levels deeper", [](TCourse& c) { Replace(c.contents, "\tQuestion", "\t\tQuestion"); },
     "toc.txt, строка 3: отступ на 2 уровня глубже строки перед ней"},
    {"contents indented with spaces", [](TCourse& c) { Replace(c.contents, "\tQuestion", "    Question"); },
     "toc.txt, строка 3: отступ на 4 уровня глубже строки перед ней"},
    {"contents file missing", [](TCourse& c) { Replace(c.book, "load=toc.txt", "load=book.txt"); },
     "struct_book.txt: [toc] load: нет файла содержания book.txt"},
    {"no right option", [](TCourse& c) { Replace(c.templ, "need=\"<need1>\"", "need=\"0\""); },
     "variant1/quest1: среди вариантов ответа нет верного"},
    {"variant missing in a file",
     [](TCourse& c) {
       // Every list setting must get two entries. Otherwise the "lists of different length"
       // problem would also appear beside the fault under test.
       Replace(c.options, "file_test=tests\\partA1.xml", "file_test=tests\\partA1.xml;tests\\partA1.xml");
       Replace(c.options, "count_test=2", "count_test=2;2");
       Replace(c.options, "type_test=0", "type_test=0;0");
       Replace(c.options, "need_title=0", "need_title=0;0");
       Replace(c.options, "from_test=1", "from_test=1;1");
       Replace(c.options, "to_test=0", "to_test=0;0");
       // The second file is a copy of the test with variant1 renamed.
       c.extraName = "tests/partA2.xml";
       c.extraFile = c.test;
       // Replace changes only the first match, so the first call renames the opening tag and the
       // second the closing one.
       Replace(c.extraFile, "variant1", "variant2");
       Replace(c.extraFile, "variant1", "variant2");
       // This runs after the first Replace has doubled the entry, and it points the second entry
       // at partA2.xml, which has only variant 2.
       Replace(c.options, "partA1.xml;tests\\partA1.xml", "partA1.xml;tests\\partA2.xml");
     },
     "tests\\partA2.xml: нет варианта 1, который есть в других файлах (Ctrl+1)"},
    {"variant numbers with a gap",
     [](TCourse& c) {
       // Both tags are renamed, so the only test file has variant 2 and no variant 1.
       Replace(c.test, "variant1", "variant2");
       Replace(c.test, "variant1", "variant2");
     },
     "ни в одном файле теста нет варианта 1 (Ctrl+1)"},
    {"window the program builds at start missing", [](TCourse& c) { c.skipWindow = "struct_sound.txt"; },
     "struct_sound.txt: нет файла: программа строит это окно при запуске"},
    {"journal template without its marker", [](TCourse& c) { c.journal = "<table></table>"; },
     "content\\Journal.htm: в шаблоне журнала нет отметки <insert>"},
    {"test file without a part",
     [](TCourse& c) {
       // The fifth letter of "parts1.xml" is s, where "partA1.xml" has A. So the file belongs to
       // no part.
       Replace(c.options, "partA1.xml", "parts1.xml");
       c.extraName = "tests/parts1.xml";
       c.extraFile = c.test;
     },
     "tests\\parts1.xml: пятая буква имени файла не А, не В и не С"},
    {"structure file with an error", [](TCourse& c) {
       c.extraName = "struct_x.txt";
       c.extraFile = "[frm]\ntype=form\nwidth=wide\n";
     },
     "struct_x.txt, строка 3: [frm] width=wide: "},
};

// Each fault gets a fresh copy of the clean course.
TEST(CourseCheck, EachFaultIsFoundAndNamed) {
  for (const TFault& f : kFaults) {
    TCourse course;
    f.spoil(course);
    const std::vector<std::string> problems = Check(course);
    // The expected text goes through T1251 and back through Cp1251ToUtf8, so it is searched for in
    // UTF-8, the form the problems come in.
    const std::string expected = Cp1251ToUtf8(T1251(f.expected));
    // A match in any problem line is enough, at any position in that line.
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.find(expected) != std::string::npos; }))
        << f.name << "\n" << Joined(problems);
  }
}

// What an author writes in more than one way and the program reads the same.
TEST(CourseCheck, HarmlessVariationsPass) {
  TCourse course;
  // File names differ only in letter case from the files on disk.
  Replace(course.start, "pic.gif", "PIC.Gif");
  course.repTitle = "<img src=\"Pic.GIF\">";  // found from the course's root, as the viewer looks
  // A forward slash is used in place of the backslash, with a capital file name.
  Replace(course.start, "tests\\q.htm", "tests/Q.htm");
  // The key has blanks around the mode, the form and the separator.
  Replace(course.test, "$16;six", " $1 6 ; six ");
  Replace(course.contents, "tests\\q.htm", "Tests/Q.HTM");
  // The contents line has blanks around ";" and after the page name.
  Replace(course.contents, "Start;start.htm", "Start ;  start.htm ");
  // Setting values are written with blanks around them.
  Replace(course.options, "count_test=2", "count_test= 2 ");
  Replace(course.options, "file_test=tests\\partA1.xml", "file_test= tests\\partA1.xml ");
  // A trailing empty line follows the contents.
  course.contents += "\n";
  // 0 is an accepted value for answer_key, unlike "no" in the fault table.
  course.options += "answer_key=0\n";
  // 1251 text with the signs and letters whose bytes continue a UTF-8 letter.
  Replace(course.test, "2+2?", T1251("«Ёлка» — №1: ёж?"));
  Replace(course.start, "<body>", T1251("<body>Ёж — «№»"));
  const std::vector<std::string> problems = Check(course);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Settings the program takes, though an author most likely did not mean them: said, and only
// --strict refuses the course for them.
TEST(CourseCheck, SuspiciousSettingsAreWarningsUnlessStrict) {
  TCourse course;
  // Both settings are accepted by the program and produce warnings here, not problems.
  Replace(course.options, "type_test=0", "type_test=3");
  Replace(course.options, "from_test=1", "from_test=3");  // two drawn, two in the variant
  test::TempDir dir;
  course.WriteTo(dir);
  const std::string path = dir.Os().toStdString();
  std::vector<std::string> warnings;
  // When a warnings vector is given, CheckCourse puts warnings there, and its returned problems
  // stay empty.
  EXPECT_TRUE(CheckCourse(path, &warnings).empty());
  const std::string said = Joined(warnings);
  for (const char* expected : {"type_test=3", "from_test=3 больше count_test=2", "variant1: заданий 2"})
    EXPECT_NE(said.find(Cp1251ToUtf8(T1251(expected))), std::string::npos) << expected << "\n" << said;
  // Without strict, the run returns 0 and ends with "ok". With strict, the same warnings make it
  // return 1 without "ok". The warning prefix is printed in both cases.
  for (const bool strict : {false, true}) {
    std::ostringstream out;
    EXPECT_EQ(RunCheckCourse(path, out, strict), strict ? 1 : 0) << out.str();
    EXPECT_EQ(out.str().ends_with("ok\n"), !strict) << out.str();
    EXPECT_NE(out.str().find("предупреждение: "), std::string::npos) << out.str();
  }
}

// A mistake in a structure file is one line: the file, the line, what is wrong and what to do.
const TFault kStructureFaults[] = {
    {"unknown key", [](TCourse& c) { Replace(c.mainWindow, "Caption = Diary", "captoin=Diary"); },
     "struct_main.txt, строка 15: [but_diary] captoin=Diary: объект type=sp_button не знает параметра captoin "
     "(может быть, caption); исправьте имя параметра или уберите строку"},
    {"key of another type",
     [](TCourse& c) { Replace(c.mainWindow, "align=top", "align=top\ncaption=Top\nfont=Arial"); },
     "struct_main.txt, строка 22: [panel_top] font=Arial: объект type=panel не знает параметра font"},
    {"unknown type", [](TCourse& c) { Replace(c.mainWindow, "type=panel", "type=pannel"); },
     "struct_main.txt, строка 18: [panel_top] type=pannel: неизвестный тип объекта (может быть, panel)"},
    {"unknown command", [](TCourse& c) { Replace(c.mainWindow, "action=print", "action=form_shw*struct_book.txt"); },
     "struct_main.txt, строка 32: [but_print] action=form_shw*struct_book.txt: неизвестная команда form_shw "
     "(может быть, form_show)"},
    {"unknown command of a hot key", [](TCourse& c) { Replace(c.mainWindow, "html_go_top", "html_gotop"); },
     "struct_main.txt, строка 11: [keys] k1=F5*html_gotop*html: неизвестная команда html_gotop"},
    {"unknown command of a menu item", [](TCourse& c) { Replace(c.mainWindow, "html_copy*html", "html_cpy*html"); },
     "struct_main.txt, строка 8: [menu_html] action=html_cpy*html: неизвестная команда html_cpy"},
    {"window file missing",
     [](TCourse& c) { Replace(c.mainWindow, "action=print", "action=form_show*struct_bok.txt"); },
     "struct_main.txt, строка 32: [but_print] action=form_show*struct_bok.txt: form_show: нет файла struct_bok.txt"},
    {"page file missing", [](TCourse& c) { Replace(c.mainWindow, "html*start.htm", "html*strat.htm"); },
     "struct_main.txt, строка 4: [frm] action=html_load*html*strat.htm: html_load: нет файла strat.htm"},
    {"file of a key missing",
     [](TCourse& c) { Replace(c.mainWindow, "menu=menu_html", "menu=menu_html\nload=no.htm"); },
     "struct_main.txt, строка 43: [html] load=no.htm: нет файла no.htm ни в архиве курса, ни рядом с программой"},
    {"control missing", [](TCourse& c) { Replace(c.mainWindow, "action=print", "action=click_but*nobutton"); },
     "struct_main.txt, строка 32: [but_print] action=click_but*nobutton: в файле нет объекта nobutton"},
    {"control of another type",
     [](TCourse& c) { Replace(c.mainWindow, "action=print", "action=click_but*label_timer"); },
     "struct_main.txt, строка 32: [but_print] action=click_but*label_timer: объект label_timer имеет type=label, "
     "а здесь нужен button; назовите здесь объект с type=button"},
    {"key naming a missing object", [](TCourse& c) { Replace(c.mainWindow, "menu=menu_html", "menu=menu_htm"); },
     "struct_main.txt, строка 42: [html] menu=menu_htm: в файле нет объекта menu_htm (может быть, menu_html)"},
    {"object the program needs missing",
     [](TCourse& c) { Replace(c.mainWindow, "[label_timer]\ntype=label\nmaster=panel_top\n", ""); },
     "struct_main.txt: программа ищет в этом окне объект label_timer: в файле нет объекта label_timer; в файле "
     "должна быть секция [label_timer] с type=label"},
    {"object the program needs of another type",
     [](TCourse& c) { Replace(c.soundWindow, "[but_play]\ntype=sp_button", "[but_play]\ntype=button"); },
     "struct_sound.txt: программа ищет в этом окне объект but_play: объект but_play имеет type=button, а здесь нужен "
     "sp_button"},
    {"master missing", [](TCourse& c) { Replace(c.mainWindow, "[label_title]\ntype=label\nmaster=panel_top",
                                                "[label_title]\ntype=label\nmaster=panel_lft"); },
     "struct_main.txt, строка 38: [label_title] master=panel_lft: в файле нет объекта panel_lft"},
    {"master that holds nothing", [](TCourse& c) { Replace(c.mainWindow, "[label_title]\ntype=label\nmaster=panel_top",
                                                           "[label_title]\ntype=label\nmaster=label_timer"); },
     "struct_main.txt, строка 38: [label_title] master=label_timer: объект label_timer (type=label) не может "
     "содержать другие"},
};

// Each structure fault must give exactly one line, starting with the file, the line and the
// section. That line must contain none of the program's lookup names or inner words.
TEST(CourseCheck, EachStructureFaultIsOneLineWithItsPlace) {
  for (const TFault& f : kStructureFaults) {
    TCourse course;
    f.spoil(course);
    const std::vector<std::string> problems = Check(course);
    // ASSERT_EQ ends the whole test at the first fault that gives another count, so the faults
    // after it go unchecked in that run.
    ASSERT_EQ(problems.size(), 1u) << f.name << "\n" << Joined(problems);
    EXPECT_TRUE(problems[0].starts_with(Cp1251ToUtf8(T1251(f.expected)))) << f.name << "\n" << problems[0];
    for (const char* inner : {"GetComponent", "GetControl", "MakeObject", "контрол", "нода"})
      EXPECT_EQ(problems[0].find(inner), std::string::npos) << f.name << "\n" << problems[0];
  }
}

// A course path that does not exist gives exit code 1 and output with exactly one newline.
TEST(CourseCheck, AMissingCourseIsOneLineAndNotOk) {
  std::ostringstream out;
  EXPECT_EQ(RunCheckCourse("/nonexistent/course.dat", out), 1);
  const std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
