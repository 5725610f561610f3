#include "uCourse.h"

#include <QFileInfo>

#include "gPack.h"
#include "uAuthorModes.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uText.h"
#include "uUtils.h"

namespace vedar {

namespace {

// The course beside the program, by whatever path it is given, keeps the data it always had (and
// is the archive beside the program, so CourseArchive() names it all the same).
QString GivenCourse(const QFileInfo& info) {
  OverrideExecutableDir({});
  const QFileInfo own(ExecutableDir() + QStringLiteral("/interface.dat"));
  const QString path = info.canonicalFilePath();
  if (path == QFileInfo(ExecutableDir()).canonicalFilePath() || path == own.canonicalFilePath()) return {};
  return info.absoluteFilePath();
}

}  // namespace

std::string OpenCourseAt(const std::string& pathUtf8) {
  const QFileInfo info(QString::fromStdString(pathUtf8));
  if (!info.exists()) return T1251("нет такого файла или папки");
  const QString course = GivenCourse(info);
  if (info.isDir()) {
    OverrideExecutableDir(info.absoluteFilePath(), course);
    const std::string archive = CourseArchive();
    bool opened = false;
    if (OsFileExists(archive)) {
      ScopedMessageHandler quiet([](const Message&) {});
      opened = OpenPack(archive);
    }
    if (!opened) {
      // Loose files: every lookup goes to the folder.
      ClosePack();
      DatPack.BaseDir = ProgramDir();
    }
    return {};
  }
  OverrideExecutableDir(info.absolutePath(), course);
  bool opened = false;
  {
    ScopedMessageHandler quiet([](const Message&) {});
    opened = OpenPack(ProgramName(info.absoluteFilePath()));
  }
  if (!opened) {
    CloseCourse();
    return T1251("не папка курса и не архив курса (архив не читается)");
  }
  return {};
}

std::string CourseArchive() {
  const QFileInfo course(OverriddenCourse());
  if (!course.filePath().isEmpty() && !course.isDir()) return ProgramName(course.absoluteFilePath());
  return ProgramDir() + "interface.dat";
}

std::string CommandLineName(const std::string& name) {
  if (!OverriddenCourse().isEmpty() && PackFileExists(name)) return name;
  const QFileInfo file(OsPath(name));
  return file.isFile() ? ProgramName(file.absoluteFilePath()) : name;
}

std::string OpenCommandLineCourse(AuthorOptions& options) {
  if (!options.courseGiven) return {};
  std::string trouble = OpenCourseAt(options.course);
  if (trouble.empty() && !PackFileExists("options.txt"))
    trouble = T1251("не курс: нет options.txt ни в папке, ни в архиве");
  if (!trouble.empty()) {
    CloseCourse();
    return Cp1251ToUtf8(trouble);
  }
  // The current folder stays where the program was started, so the files a mode writes land there.
  for (std::string* name : {&options.structFile, &options.renderPage, &options.formsPage, &options.printPage})
    if (!name->empty()) *name = CommandLineName(*name);
  return {};
}

void CloseCourse() {
  ClosePack();
  OverrideExecutableDir({});
}

}  // namespace vedar
