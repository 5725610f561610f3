#pragma once
// Command-line modes for course authors: open one structure file as a window, dump the object
// tree of a headless build, lint a structure file, draw, list or print a page.
#include <QObject>
#include <ostream>
#include <string>
#include <vector>

#include "skLint.h"
#include "skUtils.h"
#include "uPrinter.h"
#include "uUtils.h"

namespace vedar {

// While it lives, the program works for an author, not a person: the user's registry stays as
// it was, Flash movies play on the timeline core, nothing is started outside, every dialog
// answers as cancelled, and a modal window that opens anyway is closed at once. Each of these
// is said through the message channel. Scopes nest; each puts back what it found.
class TAuthorScope : public QObject {
 public:
  TAuthorScope();
  ~TAuthorScope() override;
  TAuthorScope(const TAuthorScope&) = delete;
  TAuthorScope& operator=(const TAuthorScope&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool registryReadOnly_;
  FileDialogHook fileDialog_;
  SaveDialogHook saveDialog_;
  PrintDialogHook printDialog_;
  ShellOpenHook shell_;
};

struct AuthorOptions {
  std::string structFile;  // 1251 program name
  bool dump = false;
  bool lint = false;
  bool checkCourse = false;  // --check-course [FOLDER|ARCHIVE]
  std::string course;        // its folder or archive (UTF-8 path); empty: the archive beside the program
  bool courseGiven = false;  // --course PATH: every mode and the program itself work on `course`
  bool strict = false;       // --strict: a warning of the check is a fault
  std::string renderPage;  // --render PAGE
  std::string pngFile;     // --png OUT.png (UTF-8 path)
  int renderWidth = 800;   // --width N
  std::string formsPage;   // --forms PAGE
  std::string printPage;   // --print PAGE
  std::string pdfFile;     // --pdf OUT.pdf (UTF-8 path)
  int fromPage = 0;        // --from N; 0: the first page
  int toPage = 0;          // --to M; 0: the last page
  bool even = false;       // --even
  bool odd = false;        // --odd
  int width = 0;           // outer size for --dump; 0: as the file says
  int height = 0;
  std::vector<std::string> actions;  // 1251
  bool help = false;                 // --help, -h
  std::vector<std::string> positional;  // the other arguments, UTF-8, in order (for the main window)
  std::string error;       // set when the arguments are wrong (UTF-8)
};

// Every mode and option, one line each, UTF-8.
std::string Usage(const std::string& programName);

// Reads the author options from the arguments; structFile empty when none given. An argument
// starting with "--" that is no option here is an error; the others are kept as positional.
AuthorOptions ParseAuthorOptions(const std::vector<std::string>& argsUtf8);
bool IsHeadless(const AuthorOptions& options);

// Runs a mode; needs a QApplication. Returns the exit code.
int RunStructWindow(const AuthorOptions& options);
int RunDump(const AuthorOptions& options, std::ostream& out);
int RunLint(const AuthorOptions& options, std::ostream& out);
// The windows the program builds itself: the commands each hands over to the program, and the
// objects the program looks up in it by name (a missing one is a pupil's broken window). Any
// other file gets the commands of them all and no objects.
const TProgramWindow* ProgramWindowOf(const std::string& structFile);
// Every fault of a structure file, one line each in UTF-8 starting with its name: what the lint
// reads in it, then what its headless build shows.
std::vector<std::string> LintStructure(const std::string& structFile);
int RunRender(const AuthorOptions& options);
int RunForms(const AuthorOptions& options, std::ostream& out);
// Prints a page into a PDF file the way the program prints it; says how many pages it printed.
int RunPrint(const AuthorOptions& options, std::ostream& out);

}  // namespace vedar
