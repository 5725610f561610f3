// The program entry: its command line, the display check and the author modes' page names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTest>
#include <QStandardPaths>
#include <sstream>
#include <tuple>

#include "testSupport.h"
#include "uAuthorModes.h"
#include "uDisplay.h"
#include "uQtTexts.h"

using namespace vedar;

namespace {

// Sets environment variables for the lifetime of the object (an empty value unsets one).
class ScopedEnv {
 public:
  // The name pointers are kept until destruction, so the names must outlive the object. String
  // literals do. An empty value cannot set a variable to empty: it unsets it.
  explicit ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      // The old value and whether the variable was set are both kept, so an unset variable is
      // unset again, not set to empty.
      saved_.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
      if (*value) qputenv(name, value);
      else qunsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (const auto& [name, value, set] : saved_)
      if (set) qputenv(name, value);
      else qunsetenv(name);
  }

 private:
  std::vector<std::tuple<const char*, QByteArray, bool>> saved_;
};

}  // namespace

// The parser only reports help or an error. No window is started here.
TEST(Entry, HelpAndUnknownOptionsDoNotStartTheProgram) {
  EXPECT_TRUE(ParseAuthorOptions({"--help"}).help);
  EXPECT_TRUE(ParseAuthorOptions({"-h"}).help);
  const AuthorOptions unknown = ParseAuthorOptions({"--verbose"});
  EXPECT_NE(unknown.error.find("--verbose"), std::string::npos) << unknown.error;
  // The arguments that are no options reach the main window in their places.
  const AuthorOptions plain = ParseAuthorOptions({"first", "/opt/return"});
  EXPECT_TRUE(plain.error.empty());
  EXPECT_EQ(plain.positional, (std::vector<std::string>{"first", "/opt/return"}));
  // The usage names every mode and option.
  const std::string usage = Usage("vedar");
  for (const char* option : {"--struct", "--dump", "--size", "--action", "--lint", "--render", "--png", "--width",
                             "--forms", "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(Entry, ADisplayThatCannotBeOpenedIsSaidInOneLine) {
  test::TempDir runtime;
  // The platform and the Wayland display are unset, so the display tried is the X display :59999,
  // where nothing listens.
  const ScopedEnv env({{"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":59999"},
                       {"XDG_RUNTIME_DIR", runtime.Os().toLocal8Bit().constData()}});
  const std::string notice = MissingDisplayNotice("vedar");
  EXPECT_NE(notice.find(":59999"), std::string::npos) << notice;
  EXPECT_EQ(notice.find('\n'), std::string::npos);
  // This object is destroyed before env, so DISPLAY gets env's value back first and its original
  // value last.
  const ScopedEnv none({{"DISPLAY", ""}});
  EXPECT_FALSE(MissingDisplayNotice("vedar").empty());
}

namespace {

// Messages are gathered by KeepQtWarning while it is installed.
std::vector<QString> qtWarnings;

void KeepQtWarning(QtMsgType, const QMessageLogContext&, const QString& text) { qtWarnings.push_back(text); }

}  // namespace

// Qt needs a runtime folder; a session without one gets a private folder for the run, which Qt
// takes without a word and which is gone after the run. A session's own folder is kept.
TEST(Entry, ASessionWithoutARuntimeFolderGetsAPrivateOneForTheRun) {
  // The path is kept outside the block so the folder's removal can be checked after runtime is
  // destroyed.
  QString made;
  {
    const ScopedEnv env({{"XDG_RUNTIME_DIR", ""}});
    const TRuntimeFolder runtime;
    made = runtime.Made();
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), made);
    // No group or other bits may remain, so only the owner can read or write the folder.
    EXPECT_EQ(QFileInfo(made).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    qtWarnings.clear();
    // The handler is installed only around the writableLocation call, and the previous handler is
    // restored right after.
    const QtMessageHandler saved = qInstallMessageHandler(KeepQtWarning);
    const QString location = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    qInstallMessageHandler(saved);
    EXPECT_EQ(location, made);
    // gtest builds the message only on failure, so front() runs only when a warning was kept.
    EXPECT_TRUE(qtWarnings.empty()) << qtWarnings.front().toStdString();
  }
  // Destroying runtime removed the folder it made.
  EXPECT_FALSE(QFileInfo::exists(made));
  test::TempDir own;
  const ScopedEnv env({{"XDG_RUNTIME_DIR", own.Os().toLocal8Bit().constData()}});
  {
    const TRuntimeFolder runtime;
    // When the session has its own folder, Made() is empty, and XDG_RUNTIME_DIR keeps the
    // session's value.
    EXPECT_TRUE(runtime.Made().isEmpty());
  }
  EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), own.Os());
}

// Qt's file dialog lists a folder's entries with their types in Russian: the texts Debian's
// translation lacks as well. And the dates Qt writes from the system's settings are Russian.
TEST(Entry, QtsOwnWindowsSpeakRussian) {
  test::TempDir dir;
  QDir(dir.Os()).mkdir(QStringLiteral("pictures"));
  // The texts must stay in place for as long as the dialog is shown.
  const TQtTexts texts;
  QFileDialog dialog(nullptr, QString(), dir.Os());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.show();
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  // Column 2 of QFileSystemModel is the type column.
  const auto type = [&](const QString& path) { return model->index(path).siblingAtColumn(2).data().toString(); };
  const QString folder = dir.Os() + QStringLiteral("/pictures");
  // The model fills in the background, so the test waits in 20 ms steps for at most 3000 ms until
  // the folder's type appears.
  for (int waited = 0; type(folder).isEmpty() && waited < 3000; waited += 20) QTest::qWait(20);
  EXPECT_EQ(type(folder), QStringLiteral("Папка"));
  EXPECT_EQ(type(QStringLiteral("/")), QStringLiteral("Диск"));
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Тип"));

  // LC_ALL is en_US, LANG is de_DE and LC_TIME is unset. The checks below show UseRussianDates
  // moving LC_ALL's value into LANG, removing LC_ALL and setting LC_TIME to Russian.
  const ScopedEnv env({{"LC_ALL", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}, {"LC_TIME", ""}});
  UseRussianDates();
  EXPECT_FALSE(qEnvironmentVariableIsSet("LC_ALL"));
  EXPECT_EQ(qEnvironmentVariable("LANG"), QStringLiteral("en_US.UTF-8"));
  EXPECT_EQ(qEnvironmentVariable("LC_TIME"), QStringLiteral("ru_RU.UTF-8"));
}

// The page is named relative to the work folder, with "..".
TEST(Entry, APageNamedWithParentFoldersIsFoundFromTheCurrentFolder) {
  test::TempDir dir;
  dir.Write(QStringLiteral("pages/x.htm"), "<html><body><input type=\"text\" id=\"a\" value=\"found\"></body></html>");
  QDir().mkpath(dir.Os() + "/work");
  const QString saved = QDir::currentPath();
  QDir::setCurrent(dir.Os() + "/work");
  AuthorOptions o = ParseAuthorOptions({"--forms", "../pages/x.htm"});
  std::ostringstream out;
  test::MessageRecorder messages;
  const int rc = RunForms(o, out);
  // The current folder is restored before the checks run.
  QDir::setCurrent(saved);
  EXPECT_EQ(rc, 0);
  EXPECT_NE(out.str().find("text=found"), std::string::npos) << out.str();
}

TEST(Entry, PrintModeWritesTheChosenPagesIntoAPdf) {
  test::TempDir dir;
  std::string page = "<html><body>";
  // There are five blocks 1000px high, and the table below expects them to print as 5 pages.
  for (int i = 0; i < 5; ++i) page += "<div style=\"height:1000px\">page</div>";
  dir.Write(QStringLiteral("long.htm"), page + "</body></html>");
  const QString saved = QDir::currentPath();
  QDir::setCurrent(dir.Os());
  struct Case {
    std::vector<std::string> options;
    int rc, pages;
  };
  // For example, --from 4 prints pages 4 and 5, --odd prints 1, 3 and 5, and --from 3 --to 4 --odd
  // prints page 3 only. A range past the last page, or one with no even page, returns 1 and writes
  // no file, which pages records as -1.
  const Case cases[] = {{{}, 0, 5},
                        {{"--from", "2", "--to", "3"}, 0, 2},
                        {{"--from", "4"}, 0, 2},
                        {{"--even"}, 0, 2},
                        {{"--odd"}, 0, 3},
                        {{"--from", "9"}, 1, -1},
                        // Even or odd pages within the range.
                        {{"--from", "3", "--to", "4", "--odd"}, 0, 1},
                        {{"--from", "2", "--to", "5", "--even"}, 0, 2},
                        {{"--from", "5", "--even"}, 1, -1},
                        {{"--from", "900", "--to", "1000", "--even"}, 1, -1}};
  for (const Case& c : cases) {
    // The earlier output is removed, so pages stays -1 when this run writes nothing.
    QFile::remove(dir.Os() + "/out.pdf");
    std::vector<std::string> args{"--print", "long.htm", "--pdf", (dir.Os() + "/out.pdf").toStdString()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const AuthorOptions o = ParseAuthorOptions(args);
    ASSERT_TRUE(o.error.empty()) << o.error;
    std::ostringstream out;
    test::MessageRecorder messages;
    EXPECT_EQ(RunPrint(o, out), c.rc) << out.str();
    QFile pdf(dir.Os() + "/out.pdf");
    int pages = -1;
    if (pdf.open(QIODevice::ReadOnly)) {
      const std::string bytes = pdf.readAll().toStdString();
      pages = 0;
      // Each "/Type /Page" object is counted, but "/Type /Pages" is skipped because it shares the
      // same prefix.
      for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
    }
    EXPECT_EQ(pages, c.pages) << out.str();
  }
  // A file that cannot be written is said with its reason, before anything is printed.
  QDir().mkpath(dir.Os() + "/folder.pdf");
  // One target is in a folder that does not exist. The other is a path where a folder already
  // stands.
  for (const auto& [pdf, reason] : {std::pair<QString, std::string>{dir.Os() + "/none/out.pdf", "папка не найдена"},
                                    {dir.Os() + "/folder.pdf", "на месте файла находится папка"}}) {
    const AuthorOptions o = ParseAuthorOptions({"--print", "long.htm", "--pdf", pdf.toStdString()});
    std::ostringstream out;
    EXPECT_EQ(RunPrint(o, out), 1);
    EXPECT_NE(out.str().find("Не удалось записать " + pdf.toStdString() + ": " + reason), std::string::npos) << out.str();
  }
  QDir::setCurrent(saved);
  // Each of these argument lists must be refused by the parser: --print without --pdf, --pdf
  // without --print, --even with --odd, --from after --to, and --from 0.
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--print", "a.htm"}, {"--pdf", "a.pdf"}, {"--print", "a", "--pdf", "b", "--even", "--odd"},
        {"--print", "a", "--pdf", "b", "--from", "3", "--to", "2"}, {"--print", "a", "--pdf", "b", "--from", "0"}})
    EXPECT_FALSE(ParseAuthorOptions(wrong).error.empty()) << wrong[0];
}
