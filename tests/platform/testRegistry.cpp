// The registry's saves: one replacement of the file for a window's values, leftovers of a killed
// run cleared, and a write that fails said with its cause.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include "testSupport.h"
#include "uRegistry.h"
#include "uText.h"

namespace vedar {
namespace {

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    key = "Software\\VedarTests\\" + std::to_string(QCoreApplication::applicationPid()) + "\\" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    file = RegistryFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
  }
  void TearDown() override {
    const TRegistrySave save;
    for (int n = 0; n < 20; ++n) RegDeleteValue(key, "v" + std::to_string(n));
  }
  QByteArray OnDisk() const {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  std::string key;
  QString file;
};

TEST_F(Registry, ASaveWritesTheFileOnceWithEverything) {
  RegWriteString(key, "v0", "old");
  const QByteArray before = OnDisk();
  {
    const TRegistrySave save;
    for (int n = 0; n < 20; ++n) RegWriteString(key, "v" + std::to_string(n), T1251("значение ") + std::to_string(n));
    {
      const TRegistrySave nested;
      RegDeleteValue(key, "v19");
    }
    // Nothing reaches the file until the outermost save ends; reads see the new values meanwhile.
    EXPECT_EQ(OnDisk(), before);
    EXPECT_EQ(RegReadString(key, "v3"), T1251("значение 3"));
    EXPECT_FALSE(RegValueExists(key, "v19"));
  }
  EXPECT_NE(OnDisk(), before);
  for (int n = 0; n < 19; ++n) EXPECT_EQ(RegReadString(key, "v" + std::to_string(n)), T1251("значение ") + std::to_string(n));
  EXPECT_FALSE(RegValueExists(key, "v19"));
}

TEST_F(Registry, LeftoversOfAKilledRunAreCleared) {
  const QString copy = file + ".Ab12Z9", other = file + ".keep.txt", lock = file + ".lock";
  for (const QString& name : {copy, other}) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("half a file");
  }
  {
    // The lock of a run that is gone: a number no process has.
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("2147480000\nvedar\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  }
  RegWriteString(key, "v0", "x");
  EXPECT_FALSE(QFile::exists(copy));
  EXPECT_FALSE(QFile::exists(lock));
  EXPECT_TRUE(QFile::exists(other));
  QFile::remove(other);
  EXPECT_EQ(RegReadString(key, "v0"), "x");
}

TEST_F(Registry, AWriteThatFailsSaysWhy) {
  RegWriteString(key, "v0", "kept");
  const QString aside = file + ".aside";
  QFile::remove(aside);
  ASSERT_TRUE(QFile::rename(file, aside));
  // A folder where the file should be: the write cannot replace it.
  ASSERT_TRUE(QDir().mkdir(file));
  test::MessageRecorder messages;
  {
    const TRegistrySave save;
    RegWriteString(key, "v1", "lost");
    RegWriteString(key, "v2", "lost");
  }
  ASSERT_EQ(messages.texts.size(), 1u);
  const std::string text = messages.texts[0];
  EXPECT_NE(text.find(T1251("Не удалось сохранить настройки в файл ") + FromQString(QDir::toNativeSeparators(file))),
            std::string::npos) << Cp1251ToUtf8(text);
  EXPECT_NE(text.find(T1251("на месте файла находится папка")), std::string::npos) << Cp1251ToUtf8(text);
  ASSERT_TRUE(QDir().rmdir(file));
  ASSERT_TRUE(QFile::rename(aside, file));
  // The next save writes again.
  RegWriteString(key, "v3", "saved");
  EXPECT_TRUE(messages.texts.size() == 1u);
  EXPECT_EQ(RegReadString(key, "v3"), "saved");
}

}  // namespace
}  // namespace vedar
