#pragma once
// A course given by its path instead of the one beside the program: a folder of its files or an
// archive. The program, every author mode and the course checker open it the same way.
#include <string>

namespace vedar {

// Points the program at the course: ExecutableDir() becomes its folder (the archive's, for an
// archive) and the process-wide archive is the course's; the course's journal and registry are its
// own from then on. Returns an empty text when done, else why not (1251), and then nothing changed.
// Does not ask for options.txt: the checker says that fault itself.
std::string OpenCourseAt(const std::string& pathUtf8);

// The archive the program opens for its course: the one given to OpenCourseAt, else interface.dat
// in the program's folder (which a course folder may hold as well). A program name.
std::string CourseArchive();

// A file named on the command line: a file that is there, seen from the current folder, is taken
// by its full name (the program's own rule would read "..\\" from the program's folder); any
// other name is looked up in the course as written. A course given by its path is the author's
// own, so its files come first.
std::string CommandLineName(const std::string& name);

struct AuthorOptions;
// For --course: opens the course, which must have its options.txt, and makes the names of the
// command line the course's. Returns an empty text when done or when no course is given, else
// why not (UTF-8), and then the program's own course is left as it was.
std::string OpenCommandLineCourse(AuthorOptions& options);

// Gives the program its own course back and closes the archive.
void CloseCourse();

}  // namespace vedar
