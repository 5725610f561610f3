#pragma once
// What the fuzz targets of windows and pages share: one offscreen application for the whole run,
// settings and data folders of their own, messages and questions answered without a person, and
// the demo course's archive beside the target opened as the program opens its own.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gPack.h"
#include "uFlashPlayer.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uRandom.h"
#include "uRegistry.h"
#include "uText.h"
#include "uUtils.h"

namespace vedar::fuzz {

// The scratch folder of the run: settings, data and the files a target writes its input to.
inline QTemporaryDir& Scratch() {
  static QTemporaryDir dir;
  return dir;
}

inline void StartApplication() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("XDG_CONFIG_HOME", (Scratch().path() + "/config").toLocal8Bit());
  qputenv("XDG_DATA_HOME", (Scratch().path() + "/data").toLocal8Bit());
  qputenv("GSETTINGS_BACKEND", "memory");
  static int argc = 1;
  static char name[] = "vedar-fuzz";
  static char* argv[] = {name, nullptr};
  // Lives to the end of the process: libFuzzer leaves through exit().
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  // Qt's notes about what the offscreen platform lacks (opacity, window raising) would flood the
  // log at every input; its critical and fatal messages still show.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  SetMessageHandler([](const Message&) {});
  SetQuestionHandler([](const Message&) { return false; });
  RegSetReadOnly(true);
  SetFlashWebEngineAllowed(false);
  PinRandomSeed(1);
  const std::string archive = ProgramDir() + "interface.dat";
  if (!OpenPack(archive)) {
    std::fprintf(stderr, "The demo course's archive is missing: %s (build the target interface_dat)\n",
                 Cp1251ToUtf8(archive).c_str());
    std::exit(1);
  }
}

// Writes bytes to a file of the scratch folder; returns its program name.
inline std::string WriteScratchFile(const QString& name, std::string_view bytes) {
  QFile file(Scratch().path() + "/" + name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(file.fileName()));
    std::exit(1);
  }
  return ProgramName(file.fileName());
}

// Runs what the input left posted (layouts, paints, deletions), so that nothing piles up from
// one input to the next.
inline void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vedar::fuzz
