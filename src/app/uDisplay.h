#pragma once
// What the desktop session gives the program, settled before Qt is started: whether a window can
// be opened at all (Qt ends the process when its display cannot be opened, without a word of
// ours), and the session's runtime folder.
#include <QString>
#include <string>

namespace vedar {

// Empty when a window can be shown; otherwise one line (UTF-8) saying why and what to do instead.
std::string MissingDisplayNotice(const char* programName);

// Qt writes the dates of its own windows (the file dialog's list) in the system's language, read
// from the environment once Qt starts: the dates are made Russian there, before that. LC_ALL,
// which would cover them, gives its value to LANG instead, so the rest stays as the system has it.
void UseRussianDates();

// A session started without a runtime folder (XDG_RUNTIME_DIR: a plain terminal, a service, a
// virtual screen) gets a private one of the program's own, made for the run and removed after it;
// Qt would otherwise complain about it on every start and put its files in a shared place. A
// session that has one keeps it.
class TRuntimeFolder {
 public:
  TRuntimeFolder();
  ~TRuntimeFolder();
  TRuntimeFolder(const TRuntimeFolder&) = delete;
  TRuntimeFolder& operator=(const TRuntimeFolder&) = delete;
  // The folder made for this run; empty when the session had one.
  const QString& Made() const { return made_; }

 private:
  QString made_;
};

}  // namespace vedar
