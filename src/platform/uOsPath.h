#pragma once
// The program names files as its formats do: `\` between folders, absolute when the second
// character is ':' (and, here, when the first is '/'). OsPath is the one way from such a name to
// the operating system; on a case-sensitive file system it finds each folder and file without
// regard to case, so content written for a case-insensitive system is found.
#include <QString>
#include <string>
#include <string_view>

namespace vedar {

bool IsAbsoluteName(std::string_view name);

// Program name (1251) -> operating-system path. Relative names stay relative (to the current folder).
QString OsPath(std::string_view name);

// A name as the system writes it, for what a person reads (1251): "/" between folders here.
std::string ShownPath(std::string_view name);

// Operating-system path -> program name: 1251, `\` between folders, a leading '/' kept.
std::string ProgramName(const QString& osPath);
// The same for a 1251 name that may hold '/' between folders.
std::string ProgramName(std::string_view name);

// The running executable's folder as an operating-system path.
QString ExecutableDir();
// Makes ExecutableDir() give `dir` (empty: the executable's own folder again). The course checker
// sees a course as the program would see it standing beside it; `course` is the course folder or
// archive given instead of the one beside the program (empty: that one).
void OverrideExecutableDir(const QString& dir, const QString& course = {});
// The course given to OverrideExecutableDir; empty for the course beside the program.
QString OverriddenCourse();
// What keeps the journal and the settings of a given course apart from every other course's:
// hex of a hash of its canonical path; empty for the course beside the program, whose data stay
// where they always were.
std::string CourseDataId();

bool OsFileExists(std::string_view name);       // a regular file, not a folder
bool OsDirectoryExists(std::string_view name);

// Whole content of a file; EFOpenError when it exists but cannot be read.
std::string ReadOsFile(std::string_view name);

// Writes through a temporary file (the target's name followed by "." and six characters) that is
// flushed to the disk and only then replaces the target, so neither a failure nor a power cut
// leaves a half-written file behind. Returns false and the reason, in Russian, on failure.
bool WriteOsFileAtomically(const QString& osPath, std::string_view bytes, QString* error = nullptr);
// Whether a file can be written there, tried without changing what is there; `error` receives why
// not (1251 text of OsErrorText).
bool OsFileWritable(const QString& osPath, std::string* error = nullptr);

// What a system error number means, in Russian (1251): "на диске нет места" for a full disk.
std::string OsErrorText(int errnum);

}  // namespace vedar
