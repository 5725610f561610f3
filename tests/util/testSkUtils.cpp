/*
 * Checks the small helpers the windows share: action templates, alignment names, star-separated
 * fields, command arguments that open a file dialog, anchor specs, page skeletons and HTML
 * escaping, plus the folder where the save dialog starts. Dialogs are replaced by hooks or, in the
 * last test, closed from a timer, so nothing waits for a user.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "skUtils.h"
#include "uErrors.h"
#include "uUtils.h"

using namespace vedar;

TEST(Helpers, FormatActionTemplates) {
  // The word insert is replaced wherever it appears; with append and no insert the value is added
  // after one star, and a trailing star is not doubled.
  struct Case { const char* tmpl; const char* value; bool append; const char* expected; } cases[] = {
      {"open*insert", "page2", false, "open*page2"},
      {"go", "5", true, "go*5"},
      {"go*", "5", true, "go*5"},
      {"go", "5", false, "go"},
      {"show*insert*x//insert", "7", true, "show*7*x//7"},
      {"show*INSERT", "7", true, "show*INSERT*7"},  // the word is case-sensitive
      {"", "5", true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatAction(c.tmpl, c.value, c.append), c.expected) << c.tmpl;
}

TEST(Helpers, AlignAndAlignmentNames) {
  // Names ignore case; an unknown alignment name gives None, and centre is accepted for Center.
  EXPECT_EQ(TextToAlign("Client"), TAlign::Client);
  EXPECT_EQ(TextToAlign("TOP"), TAlign::Top);
  EXPECT_EQ(TextToAlign("custom"), TAlign::Custom);
  EXPECT_EQ(TextToAlign("middle"), TAlign::None);
  EXPECT_EQ(TextToAlignment("Right"), TTextAlignment::Right);
  EXPECT_EQ(TextToAlignment("centre"), TTextAlignment::Center);
}

TEST(Helpers, StarFieldsAndArguments) {
  // Fields count from 1; index 0 or one past the end gives an empty string.
  EXPECT_EQ(StarField("a*b*c", 2), "b");
  EXPECT_EQ(StarField("a*b*c", 4), "");
  EXPECT_EQ(StarField("a*b*c", 0), "");
  EXPECT_EQ(StarField("a", 1), "a");

  std::string asked;
  SetFileDialogHook([&](const std::string& filter) {
    asked = filter;
    return std::string("C:\\chosen.txt");
  });
  // Open_File(.TXT) is not a plain argument: it asks the file dialog hook with the filter *.txt,
  // in lower case, and yields the chosen path.
  const TStringList args = {"Html", "Open_File(.TXT)"};
  EXPECT_EQ(CommandArg(args, 0), "Html");
  EXPECT_EQ(CommandArg(args, 1), "C:\\chosen.txt");
  EXPECT_EQ(asked, "*.txt");
  EXPECT_EQ(CommandArg(args, 2), "");
  // An empty answer from the hook stands for a cancelled dialog and gives an empty argument.
  SetFileDialogHook([](const std::string&) { return std::string(); });  // cancelled
  EXPECT_EQ(CommandArg(args, 1), "");
  SetFileDialogHook({});
}

TEST(Helpers, AnchorSpecs) {
  QWidget parent;
  parent.resize(300, 200);
  auto* a = new QWidget(&parent);
  a->setGeometry(0, 0, 100, 50);
  // The order is left, top, right, bottom; in a 300-wide parent, left 10 and right 10 give a width
  // of 300-10-10=280.
  ApplyAnchorSpec(a, "10 * 10 *");
  EXPECT_EQ(a->geometry(), QRect(10, 0, 280, 50));
  EXPECT_EQ(GetAnchors(a), akLeft | akTop | akRight);

  auto* b = new QWidget(&parent);
  b->setGeometry(0, 0, 100, 50);
  SetAnchors(b, 0);
  // Only right and bottom are fixed: x is 300-20-100=180 and y is 200-20-50=130.
  ApplyAnchorSpec(b, "* * 20 20");
  EXPECT_EQ(b->geometry(), QRect(180, 130, 100, 50));
  EXPECT_EQ(GetAnchors(b), akRight | akBottom);

  parent.resize(400, 300);
  // After resizing to 400x300 the anchors keep the distances: a widens to 380, and b moves to
  // 280,230.
  ApplyLayout(&parent);
  EXPECT_EQ(a->geometry(), QRect(10, 0, 380, 50));
  EXPECT_EQ(b->geometry(), QRect(280, 230, 100, 50));

  // Three fields, a word, nothing, or a double space are all refused with EConvertError.
  for (const char* bad : {"10 10 10", "a * * *", "", "10  10 10 10"})
    EXPECT_THROW(ApplyAnchorSpec(a, bad), EConvertError) << bad;

  // Distances at the ends of int are taken as far as a widget reaches.
  ApplyAnchorSpec(a, "2147483647 2147483647 2147483647 2147483647");
  EXPECT_EQ(a->pos(), QPoint(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  ApplyAnchorSpec(b, "* * -2147483648 -2147483648");
  EXPECT_EQ(b->geometry().bottomRight(), QPoint(400 + QWIDGETSIZE_MAX - 1, 300 + QWIDGETSIZE_MAX - 1));
}

TEST(Helpers, PageSkeletonAndSmallOnes) {
  TStringList lines = {"<p>x</p>"};
  OpenHtml(lines, "");
  CloseHtml(lines);
  EXPECT_EQ(lines, (TStringList{"<html>", "<head></head>", "<body >", "<p>x</p>", "</body>", "</html>"}));
  // Only the low byte counts: 0x101 is true, 0x100 false.
  EXPECT_TRUE(ByteToBool(0x101));
  EXPECT_FALSE(ByteToBool(0x100));
  EXPECT_EQ(StripProgramDir("page.htm"), "page.htm");
  // Paths under ProgramDir() lose that prefix; others stay as given.
  EXPECT_EQ(StripProgramDir(ProgramDir() + "pic\\a.bmp"), "pic\\a.bmp");
}

TEST(Helpers, CourseTextKeepsItsCharacterReferences) {
  // References are kept only when complete, a name or decimal or hex digits closed by a semicolon;
  // any other & is escaped.
  const struct {
    const char* text;
    const char* html;
  } cases[] = {
      {"96 cm&sup2;", "96 cm&sup2;"},
      {"&#178; &#xB2; &amp;", "&#178; &#xB2; &amp;"},
      {"a & b", "a &amp; b"},
      {"&sup2 &#; &#x; &;", "&amp;sup2 &amp;#; &amp;#x; &amp;;"},
      {"<b>\"x\"</b>", "&lt;b&gt;&quot;x&quot;&lt;/b&gt;"},
      {"&", "&amp;"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlTextKeepingReferences(c.text), c.html) << c.text;
  EXPECT_EQ(HtmlText("96 cm&sup2;"), "96 cm&amp;sup2;");  // what a pupil typed stays text
}

TEST(Dialogs, SavingStartsInThePicturesFolderWithTheProposedName) {
  // The pictures folder as the desktop names it, in this test's own settings folder.
  QTemporaryDir pictures;
  // main points XDG_CONFIG_HOME at a temporary folder, so this file belongs to the test run alone,
  // and it is removed afterwards.
  const QString dirs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/user-dirs.dirs";
  QDir().mkpath(QFileInfo(dirs).absolutePath());
  {
    QFile f(dirs);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("XDG_PICTURES_DIR=\"" + pictures.path().toUtf8() + "\"\n");
  }
  QString folder, selected;
  // The zero-delay timer fires once the modal dialog's loop runs; it reads the dialog's folder and
  // proposed file, then rejects it.
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      folder = dialog->directory().absolutePath();
      selected = dialog->selectedFiles().value(0);
      dialog->reject();
    }
  });
  // A rejected dialog gives an empty name.
  EXPECT_EQ(AskSaveFileName("*.png|*.png|*.*|*.*", ".png", "chart.png"), "");
  QFile::remove(dirs);
  EXPECT_EQ(folder, QDir(pictures.path()).absolutePath());
  EXPECT_EQ(selected, QDir(pictures.path()).absoluteFilePath("chart.png"));
}
