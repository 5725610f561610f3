// The program entry.
#include <QApplication>
#include <QLocale>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <iostream>

#include "gPack.h"
#include "skForm.h"
#include "skUseStract.h"
#include "uAuthorModes.h"
#include "uCourse.h"
#include "uCourseCheck.h"
#include "uDisplay.h"
#include "uErrors.h"
#include "uFORM.h"
#include "uMain.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uQtTexts.h"
#include "uText.h"
#include "uUtils.h"

namespace {

int RunMainWindow(const std::vector<std::string>& args, const std::string& archive) {
  // The second argument names a program to hand over to; one named relative to where the
  // program was started keeps pointing there.
  std::string returnProgram;
  if (args.size() > 1) {
    const QFileInfo file(QString::fromStdString(args[1]));
    returnProgram = file.exists() ? vedar::ProgramName(file.absoluteFilePath()) : vedar::Utf8ToCp1251(args[1]);
  }
  // Every relative name of the program (the splash, the journal's template) is relative to its
  // own folder, wherever it was started from.
  QDir::setCurrent(vedar::ExecutableDir());
  std::unique_ptr<vedar::TfrmMain> main;
  try {
    main = std::make_unique<vedar::TfrmMain>(returnProgram, archive);
  } catch (const vedar::EVedarError& e) {
    // The course or its settings cannot be used: say which file or option and stop.
    vedar::ShowMessage(vedar::Message{vedar::MessageKind::Error, {}, e.what()});
    vedar::ClosePack();
    return 1;
  }
  main->show();
  QObject::connect(main.get(), &vedar::TSkForm::Closed, qApp, &QCoreApplication::quit);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  // First of all: Qt reads the system's date settings once, at its first use of them.
  vedar::UseRussianDates();
  const std::vector<std::string> args(argv + 1, argv + argc);
  vedar::AuthorOptions options = vedar::ParseAuthorOptions(args);
  if (options.help) {
    std::fputs(vedar::Usage("vedar").c_str(), stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "vedar: %s\n%s", options.error.c_str(), vedar::Usage("vedar").c_str());
    return 2;
  }
  if (const std::string trouble = vedar::OpenCommandLineCourse(options); !trouble.empty()) {
    std::fprintf(stderr, "vedar: --course %s: %s\n", options.course.c_str(), trouble.c_str());
    return 2;
  }
  if (vedar::IsHeadless(options)) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vedar::SetMessageHandler(vedar::PrintMessageToStderr);
  } else if (const std::string notice = vedar::MissingDisplayNotice(argc > 0 ? argv[0] : "vedar");
             !notice.empty()) {
    std::fprintf(stderr, "%s\n", notice.c_str());
    return 2;
  }
  const vedar::TRuntimeFolder runtime;
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Ведарь"));
  // The program speaks Russian whatever language the system speaks: Qt's own windows (the print
  // and file dialogs), and the numbers and dates that Qt writes.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  const vedar::TQtTexts qtTexts;
  if (options.checkCourse) return vedar::RunCheckCourse(options.course, std::cout, options.strict);
  if (options.lint) return vedar::RunLint(options, std::cout);
  if (options.dump) return vedar::RunDump(options, std::cout);
  if (!options.renderPage.empty()) return vedar::RunRender(options);
  if (!options.formsPage.empty()) return vedar::RunForms(options, std::cout);
  if (!options.printPage.empty()) return vedar::RunPrint(options, std::cout);
  if (!options.structFile.empty()) return vedar::RunStructWindow(options);
  return RunMainWindow(options.positional, options.courseGiven ? vedar::CourseArchive() : std::string());
}
