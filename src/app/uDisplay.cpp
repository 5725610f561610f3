/*
 * Decides, before Qt starts, whether a window can be opened, and returns a one-line Russian notice
 * when it cannot. The checks run in order: an explicit QT_QPA_PLATFORM, then a Wayland socket,
 * then an X server reached through a dynamically loaded xcb library. The other functions only
 * change environment variables, so they must run before Qt reads them. TRuntimeFolder sets
 * XDG_RUNTIME_DIR to a private folder for one run, and its destructor removes both.
 */
#include "uDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <cstdlib>
#include <stdlib.h>

namespace vedar {
namespace {

// An unset variable and one set to an empty string both count as absent.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

bool WaylandSocketExists(const char* display) {
  // An absolute WAYLAND_DISPLAY names the socket itself. A bare name is looked up in
  // XDG_RUNTIME_DIR, and without that folder no socket is found.
  if (display[0] == '/') return QFileInfo::exists(QString::fromLocal8Bit(display));
  const char* runtime = Env("XDG_RUNTIME_DIR");
  return runtime && QFileInfo::exists(QString::fromLocal8Bit(runtime) + '/' + QString::fromLocal8Bit(display));
}

// Tries the X server the way Qt will. Without the X library there is nothing to ask: Qt decides.
bool CanOpenX11(const char* display) {
  QLibrary xcb(QStringLiteral("xcb"), 1);
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  const auto connect = reinterpret_cast<Connect>(xcb.resolve("xcb_connect"));
  const auto hasError = reinterpret_cast<HasError>(xcb.resolve("xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<Disconnect>(xcb.resolve("xcb_disconnect"));
  if (!connect || !hasError || !disconnect) return true;
  void* c = connect(display, nullptr);
  const bool ok = c && hasError(c) == 0;
  if (c) disconnect(c);  // also frees a connection that failed
  return ok;
}

}  // namespace

std::string MissingDisplayNotice(const char* programName) {
  // An explicitly chosen platform is left to Qt, so there is no notice.
  if (Env("QT_QPA_PLATFORM")) return {};
  const std::string program(programName);
  const std::string hint = "; запустите программу на рабочем столе или под виртуальным экраном: xvfb-run -a " + program;
  const char* wayland = Env("WAYLAND_DISPLAY");
  // A missing Wayland socket falls through to DISPLAY. Only when DISPLAY is unset does the Wayland
  // failure become the message.
  if (wayland && WaylandSocketExists(wayland)) return {};
  if (const char* x11 = Env("DISPLAY")) {
    if (CanOpenX11(x11)) return {};
    return program + ": не удаётся открыть экран " + x11 + " (DISPLAY)" + hint;
  }
  if (wayland) return program + ": не удаётся подключиться к экрану " + wayland + " (WAYLAND_DISPLAY)" + hint;
  return program + ": нет экрана (не заданы ни DISPLAY, ни WAYLAND_DISPLAY)" + hint;
}

void UseRussianDates() {
  if (const char* all = Env("LC_ALL")) {
    qputenv("LANG", all);
    qunsetenv("LC_ALL");
  }
  qputenv("LC_TIME", "ru_RU.UTF-8");
}

TRuntimeFolder::TRuntimeFolder() {
  if (Env("XDG_RUNTIME_DIR")) return;
  // mkdtemp makes the folder readable by its owner alone, as the runtime folder must be.
  QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/vedar-runtime-XXXXXX"));
  // On failure the variable stays unset and made_ stays empty, so the destructor does nothing.
  if (!mkdtemp(pattern.data())) return;
  made_ = QFile::decodeName(pattern);
  qputenv("XDG_RUNTIME_DIR", pattern);
}

TRuntimeFolder::~TRuntimeFolder() {
  if (made_.isEmpty()) return;
  QDir(made_).removeRecursively();
  qunsetenv("XDG_RUNTIME_DIR");
}

}  // namespace vedar
