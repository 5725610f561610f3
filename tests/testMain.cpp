#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "uMessages.h"
#include "uText.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Settings and data folders of the tests never touch the user's own, and each test program
  // has its own: ctest runs them side by side, and two writers of one registry file race.
  const QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
  // The desktop's own settings (the wallpaper) are never changed by a test.
  qputenv("GSETTINGS_BACKEND", "memory");
  QApplication app(argc, argv);
  // Nothing may wait on a modal box: a message that no test records is a failure.
  vedar::SetMessageHandler([](const vedar::Message& m) {
    ADD_FAILURE() << "unexpected message: " << vedar::Cp1251ToUtf8(m.text);
  });
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
