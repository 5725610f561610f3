// The program entry.
#include <QApplication>
#include <cstdio>
#include <iostream>

#include "gPack.h"
#include "skForm.h"
#include "skUseStract.h"
#include "uAuthorModes.h"
#include "uDisplay.h"
#include "uFORM.h"
#include "uMessages.h"
#include "uText.h"
#include "uUtils.h"

namespace {

// Until the main window of the exam program exists, the program opens the main structure file
// of its course as a window of its own.
int RunMainWindow() {
  vedar::OpenPack(vedar::ProgramDir() + "interface.dat");
  vedar::TfrmFORM form;
  form.setObjectName(QStringLiteral("frmMain"));
  auto engine = std::make_unique<vedar::TSkStract>(&form, "struct_main.txt");
  engine->OnAction = [](void*, const vedar::RHelpAction& a) {
    vedar::ShowMessage(vedar::T1251("Команда для программы: ") + a.Action);
  };
  engine->Build();
  form.show();
  QObject::connect(&form, &vedar::TSkForm::Closed, qApp, &QCoreApplication::quit);
  const int rc = QApplication::exec();
  engine.reset();
  vedar::ClosePack();
  return rc;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const vedar::AuthorOptions options = vedar::ParseAuthorOptions(args);
  if (!options.error.empty()) {
    std::fprintf(stderr, "vedar: %s\n", options.error.c_str());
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
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Ведарь"));
  if (options.lint) return vedar::RunLint(options, std::cout);
  if (options.dump) return vedar::RunDump(options, std::cout);
  if (!options.renderPage.empty()) return vedar::RunRender(options, std::cerr);
  if (!options.formsPage.empty()) return vedar::RunForms(options, std::cout);
  if (!options.structFile.empty()) return vedar::RunStructWindow(options);
  return RunMainWindow();
}
