#pragma once
// Helpers shared by the test programs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "uMessages.h"
#include "uOsPath.h"
#include "uText.h"

namespace vedar::test {

// Records every message shown while it lives, and every question asked, which it answers with
// `answer`.
class MessageRecorder {
 public:
  MessageRecorder()
      : handler_([this](const Message& m) {
          texts.push_back(m.text);
          kinds.push_back(m.kind);
        }),
        questionHandler_([this](const Message& m) {
          questions.push_back(m.text);
          return answer;
        }) {}
  std::vector<std::string> texts;
  std::vector<MessageKind> kinds;
  std::vector<std::string> questions;
  bool answer = false;

 private:
  ScopedMessageHandler handler_;
  ScopedQuestionHandler questionHandler_;
};

// A temporary folder, named the way the program names folders.
class TempDir {
 public:
  // Program form with a trailing backslash.
  std::string Name() const { return ProgramName(dir_.path()) + "\\"; }
  QString Os() const { return dir_.path(); }
  // Writes bytes to a path below the folder ('/' between folders), creating folders.
  QString Write(const QString& rel, const std::string& bytes) const {
    const QString path = dir_.path() + '/' + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace vedar::test
