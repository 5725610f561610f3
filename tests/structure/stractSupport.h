#pragma once
// Windows built from structure files kept in a fresh archive. Every message a test causes must
// be taken and checked by it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "archiveSupport.h"
#include "skForm.h"
#include "skUseStract.h"
#include "testSupport.h"
#include "uFORM.h"
#include "uRegistry.h"

namespace vedar::test {

// A window built from one structure file; what the engine hands to the application is kept.
struct Window {
  explicit Window(const std::string& file, bool withApp = true) : engine(&form, file) {
    if (withApp)
      engine.OnAction = [this](void*, const RHelpAction& a) { actions.push_back(a.Action); };
    engine.Build();
  }
  template <class T>
  T* Get(const char* name) {
    return qobject_cast<T*>(engine.GetControl(name));
  }
  // The object name of the widget's parent ("Default" for the first page), or "(none)".
  std::string ParentOf(const char* name) {
    const bool saved = engine.ShowErrors;
    engine.ShowErrors = false;
    auto* w = qobject_cast<QWidget*>(engine.GetControl(name));
    engine.ShowErrors = saved;
    return w && w->parentWidget() ? FromQString(w->parentWidget()->objectName()) : "(none)";
  }
  TfrmFORM form;
  std::vector<std::string> actions;
  TSkStract engine;
};

class StractTest : public PackTest {
 protected:
  // Files given as UTF-8 text, stored as the program's 1251.
  void Pack(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<RawEntry> entries;
    for (const auto& [name, text] : files) {
      RawEntry e;
      e.name = name;
      e.content = T1251(text);
      entries.push_back(e);
    }
    dir.Write(QStringLiteral("interface.dat"), BuildArchive(entries));
    ASSERT_TRUE(OpenPack(dir.Name() + "interface.dat"));
  }

  // The messages shown since the last call, as UTF-8.
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const std::string& t : messages.texts) out.push_back(Cp1251ToUtf8(t));
    messages.texts.clear();
    return out;
  }

  // A key press and release. Each event is kept alive to the end of the test, so no two presses
  // share an address (the window's guard against handling one press twice compares addresses).
  void Press(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      keys_.push_back(std::make_unique<QKeyEvent>(type, key, mods));
      QApplication::sendEvent(target, keys_.back().get());
    }
  }

  void TearDown() override {
    EXPECT_THAT(Messages(), ::testing::IsEmpty()) << "messages no check took";
    PackTest::TearDown();
  }

  TempDir dir;
  MessageRecorder messages;

 private:
  std::vector<std::unique_ptr<QKeyEvent>> keys_;
};

// The engine's own reports name the structure file first.
inline std::string Report(const std::string& file, const std::string& text) {
  return file + "\r\n" + text;
}

}  // namespace vedar::test
