/*
 * Runs the program's author modes from the command line. ParseAuthorOptions turns the arguments
 * into AuthorOptions, and each Run function builds a structure window or loads a page, then shows
 * or writes what it finds to a stream, a PNG or a PDF, closing the archive before it returns.
 * TAuthorScope, held by the dump, lint, render, forms and print modes, makes the registry
 * read-only and turns file, save and print dialogs and shell launches into messages. It also
 * closes modal windows as they show, and puts back the hooks it replaced when it goes.
 * ProgramWindowOf and LintStructure check a structure file against the commands and objects the
 * program's own windows expect.
 */
#include "uAuthorModes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <map>

#include "PreviewForm.h"
#include "gPack.h"
#include "uHtmlViewer.h"
#include "uOsPath.h"
#include "uPrinter.h"
#include "skButton.h"
#include "skForm.h"
#include "skLabel.h"
#include "skLint.h"
#include "skMedia.h"
#include "skPanel.h"
#include "skSpeedButton.h"
#include "skUseStract.h"
#include "uAlignLayout.h"
#include "uCourse.h"
#include "uFORM.h"
#include "uFlashPlayer.h"
#include "uMessages.h"
#include "uRegistry.h"
#include "uUtils.h"

namespace vedar {
namespace {

std::string OneLine(std::string text) {
  // Tabs and line breaks become spaces, so each record stays one tab-separated line; the text is
  // then turned from 1251 into UTF-8 for the stream.
  for (char& c : text)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return Cp1251ToUtf8(text);
}

std::string CaptionOf(QObject* o) {
  // The program's own widgets give their Caption, then Qt buttons, line edits and combo boxes give
  // their text; the first match wins, and any other object has no caption.
  if (auto* c = qobject_cast<TSkButton*>(o)) return c->Caption();
  if (auto* c = qobject_cast<TSkLabel*>(o)) return c->Caption();
  if (auto* c = qobject_cast<TSkPanel*>(o)) return c->Caption();
  if (auto* c = qobject_cast<QAbstractButton*>(o)) return FromQString(c->text());
  if (auto* c = qobject_cast<QLineEdit*>(o)) return FromQString(c->text());
  if (auto* c = qobject_cast<QComboBox*>(o)) return FromQString(c->currentText());
  return {};
}

// The course's archive, as the program itself opens it.
void OpenProgramArchive() { OpenPack(CourseArchive()); }

void Say(const std::string& text) { ShowMessage(Message{MessageKind::Info, {}, text}); }

// An author's action runs as a click would: what it raises is shown, and the mode goes on.
void RunAuthorAction(TSkStract& engine, const std::string& action) {
  // Only std::exception and its subclasses are caught and shown, and the remaining actions still
  // run.
  try {
    engine.RunAction(action);
  } catch (const std::exception& e) {
    ShowMessage(Message{MessageKind::Error, {}, e.what()});
  }
}

}  // namespace

// Each Set...Hook call hands back the hook it replaces, which is kept in a member so the
// destructor can put it back. The new hooks only say what was skipped and return an empty name or
// false.
TAuthorScope::TAuthorScope()
    : registryReadOnly_(RegSetReadOnly(true)),
      fileDialog_(SetFileDialogHook([](const std::string&) {
        Say(T1251("Режим автора: окно выбора файла не открывается"));
        return std::string();
      })),
      saveDialog_(SetSaveDialogHook([](const std::string&, const std::string&, const std::string&) {
        Say(T1251("Режим автора: окно сохранения файла не открывается"));
        return std::string();
      })),
      printDialog_(SetPrintDialogHook([](QPrinter&, TPrintRange&) {
        Say(T1251("Режим автора: окно печати не открывается"));
        return false;
      })),
      shell_(SetShellOpenHook([](const std::string& file, const std::string& params) {
        Say(T1251("Режим автора: не запускается ") + file + (params.empty() ? "" : " " + params));
      })) {
  SetFlashWebEngineAllowed(false);
  // Filtering at the application level lets eventFilter see the Show of every window.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

TAuthorScope::~TAuthorScope() {
  // The hooks go back in the reverse of the order they were set, and the registry returns to its
  // earlier read-only state, so an inner scope hands back exactly what an outer one had set.
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  SetShellOpenHook(std::move(shell_));
  SetPrintDialogHook(std::move(printDialog_));
  SetSaveDialogHook(std::move(saveDialog_));
  SetFileDialogHook(std::move(fileDialog_));
  RegSetReadOnly(registryReadOnly_);
}

bool TAuthorScope::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    // Only top-level modal windows are closed, since their own event loop would otherwise wait for
    // a person.
    if (window->isWindow() && window->isModal()) {
      // Closed from its own loop, once that runs; an outer scope's call finds it closed already.
      QTimer::singleShot(0, window, [window] {
        if (!window->isVisible()) return;
        Say(T1251("Режим автора: окно «") + FromQString(window->windowTitle()) +
            T1251("» закрыто, не дожидаясь человека"));
        window->close();
      });
    }
  }
  // The base filter returns false, so the Show still reaches the window.
  return QObject::eventFilter(watched, event);
}

std::string Usage(const std::string& program) {
  return "Использование:\n"
         "  " + program + " [ПАРАМЕТР [ПРОГРАММА]]   экзамен; ПРОГРАММА (второй аргумент) открывается командой show_main\n"
         "  " + program + " --struct ФАЙЛ [--action ТЕКСТ]...   окно из файла структуры\n"
         "  " + program + " --struct ФАЙЛ --dump [--size ШxВ] [--action ТЕКСТ]...   дерево объектов без окна\n"
         "  " + program + " --lint ФАЙЛ   проверка файла структуры\n"
         "  " + program + " --check-course [ПАПКА|АРХИВ] [--strict]   проверка всего курса (по умолчанию interface.dat рядом с программой);\n"
         "      предупреждения печатаются, но ошибкой считаются только с --strict\n"
         "  " + program + " --render СТРАНИЦА --png ФАЙЛ.png [--width N]   страница в картинку (N от 16 до 20000)\n"
         "  " + program + " --forms СТРАНИЦА   элементы форм страницы\n"
         "  " + program + " --print СТРАНИЦА --pdf ФАЙЛ.pdf [--from N --to M] [--even|--odd]   печать страницы в PDF (A4)\n"
         "  " + program + " --help   эта справка\n"
         "  --course ПАПКА|АРХИВ   с любым режимом: курс не рядом с программой; журнал и настройки у него свои\n"
         "Имена файлов ищутся в курсе (по умолчанию interface.dat рядом с программой), затем на диске.\n";
}

AuthorOptions ParseAuthorOptions(const std::vector<std::string>& args) {
  AuthorOptions o;
  // Parsing stops at the first error, whose text names the option concerned.
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    // next() takes the following argument as the option's value, converted from UTF-8 to 1251;
    // with no argument left, it records the error and returns an empty string.
    auto next = [&]() -> std::string {
      if (i + 1 >= args.size()) {
        o.error = a + " требует значения";
        return {};
      }
      return Utf8ToCp1251(args[++i]);
    };
    if (a == "--struct") o.structFile = next();
    else if (a == "--lint") o.lint = true, o.structFile = next();
    else if (a == "--dump") o.dump = true;
    else if (a == "--strict") o.strict = true;
    else if (a == "--check-course") {
      o.checkCourse = true;
      // --check-course takes a course only when the next argument is not an option, so
      // "--check-course --strict" keeps the default course.
      if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        if (o.courseGiven) o.error = "--check-course: курс уже задан ключом --course";
        else o.course = args[++i];
      }
    }
    else if (a == "--course") {
      // A course may be given only once, either by --course or by --check-course's value; unlike
      // next()'s values, the course name stays in UTF-8.
      if (o.courseGiven) o.error = "--course: курс уже задан";
      else if (!o.course.empty()) o.error = "--course: курс уже задан ключом --check-course";
      else if (i + 1 >= args.size()) o.error = "--course требует значения";
      else o.course = args[++i], o.courseGiven = true;
    }
    else if (a == "--render") o.renderPage = next();
    else if (a == "--png") o.pngFile = i + 1 < args.size() ? args[++i] : (o.error = "--png требует значения", "");
    else if (a == "--forms") o.formsPage = next();
    else if (a == "--print") o.printPage = next();
    else if (a == "--pdf") o.pdfFile = i + 1 < args.size() ? args[++i] : (o.error = "--pdf требует значения", "");
    else if (a == "--from" || a == "--to") {
      // A value that is not an integer, or is below 1, gives one error, and an error next()
      // already set is kept: "--from 0" reports that page numbers start at 1.
      try {
        const int n = StrToInt(next());
        if (n < 1) throw std::out_of_range("page");
        (a == "--from" ? o.fromPage : o.toPage) = n;
      } catch (const std::exception&) {
        if (o.error.empty()) o.error = a + ": номер страницы от 1";
      }
    }
    else if (a == "--even") o.even = true;
    else if (a == "--odd") o.odd = true;
    else if (a == "--width") {
      // Only widths from 16 to 20000 pixels are accepted, so --width 10 is an error.
      try {
        o.renderWidth = StrToInt(next());
        if (o.renderWidth < 16 || o.renderWidth > 20000) throw std::out_of_range("width");
      } catch (const std::exception&) {
        o.error = "--width: ширина в пикселях от 16 до 20000";
      }
    }
    else if (a == "--action") o.actions.push_back(next());
    else if (a == "--size") {
      const std::string size = next();
      // The value is split at the first lower-case x: "800x600" gives 800 by 600, while "800X600"
      // or "800" is an error.
      const size_t x = size.find('x');
      try {
        if (x == std::string::npos) throw std::invalid_argument("size");
        o.width = StrToInt(size.substr(0, x));
        o.height = StrToInt(size.substr(x + 1));
      } catch (const std::exception&) {
        o.error = "--size: ШИРИНАxВЫСОТА, например 800x600";
      }
    }
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a.starts_with("--")) o.error = "неизвестный ключ " + a;
    else o.positional.push_back(a);
  }
  // Checks that need the whole command line run after the loop, and only while no error has been
  // found.
  if (o.dump && o.structFile.empty() && o.error.empty()) o.error = "--dump требует --struct ФАЙЛ";
  if (!o.renderPage.empty() && o.pngFile.empty() && o.error.empty()) o.error = "--render требует --png ФАЙЛ.png";
  if (o.error.empty()) {
    if (!o.printPage.empty() && o.pdfFile.empty()) o.error = "--print требует --pdf ФАЙЛ.pdf";
    else if (o.printPage.empty() && !o.pdfFile.empty()) o.error = "--pdf нужен вместе с --print СТРАНИЦА";
    else if (o.printPage.empty() && (o.fromPage || o.toPage || o.even || o.odd))
      o.error = "--from, --to, --even и --odd нужны вместе с --print";
    else if (o.even && o.odd) o.error = "--even и --odd вместе не бывают";
    else if (o.fromPage && o.toPage && o.fromPage > o.toPage) o.error = "--from больше, чем --to";
  }
  return o;
}

bool IsHeadless(const AuthorOptions& o) {
  // --struct alone is not headless, because it shows its window.
  return o.dump || o.lint || o.checkCourse || !o.renderPage.empty() || !o.formsPage.empty() || !o.printPage.empty();
}

int RunStructWindow(const AuthorOptions& o) {
  // Unlike the other modes, no TAuthorScope is held here, so the dialog and shell hooks stay as
  // they were.
  OpenProgramArchive();
  TfrmFORM form;
  auto engine = std::make_unique<TSkStract>(&form, o.structFile);
  // Commands meant for the main program are only shown as a message.
  engine->OnAction = [](void*, const RHelpAction& a) {
    ShowMessage(T1251("Команда для программы: ") + a.Action);
  };
  engine->Build();
  form.show();
  // Events posted by the build run before any action.
  QCoreApplication::processEvents();
  // After showing, so that what the actions open (a menu, say) belongs to a window on screen.
  QObject::connect(&form, &TSkForm::Closed, qApp, &QCoreApplication::quit);
  for (const std::string& action : o.actions) RunAuthorAction(*engine, action);
  // An action that closed the window (form_close) ends the run: no loop would see it close.
  const int rc = form.isVisible() ? QApplication::exec() : 0;
  engine.reset();
  ClosePack();
  return rc;
}

int RunDump(const AuthorOptions& o, std::ostream& out) {
  TAuthorScope author;
  // errors counts only Error messages, while every message is also written to out.
  int errors = 0;
  ScopedMessageHandler messages([&](const Message& m) {
    out << "message: " << OneLine(m.text) << "\n";
    if (m.kind == MessageKind::Error) ++errors;
  });
  OpenProgramArchive();
  TfrmFORM form;
  auto engine = std::make_unique<TSkStract>(&form, o.structFile);
  // Commands for the program go to out as "app:" lines instead of running.
  engine->OnAction = [&](void*, const RHelpAction& a) { out << "app: " << OneLine(a.Action) << "\n"; };
  // A window that form_show opens is built as the program builds it, and never waited for; what
  // would reach outside the window (a program, a printer) is passed over.
  engine->Sandboxed = true;
  engine->Build();
  // --size applies only when both sides are positive; otherwise the form keeps the size the build
  // gave it.
  if (o.width > 0 && o.height > 0) form.resize(o.width, o.height);
  form.show();
  QCoreApplication::processEvents();
  for (const std::string& action : o.actions) RunAuthorAction(*engine, action);
  QCoreApplication::processEvents();
  // Writes one line per object the engine made, tab-separated: name, type, master, x and y within
  // the parent's client area, width, height, a shown flag, an enabled flag and the caption.
  for (QObject* obj : engine->Objects()) {
    auto* w = qobject_cast<QWidget*>(obj);
    out << OneLine(FromQString(obj->objectName())) << "\t" << obj->property("vedar_type").toString().toStdString()
        << "\t" << OneLine(FromQString(obj->property("vedar_master").toString())) << "\t";
    if (w) {
      const QRect g = w->geometry();
      // A widget without a parent measures from an empty rectangle, so its own geometry is written
      // as it is.
      const QRect client = w->parentWidget() ? ClientRect(w->parentWidget()) : QRect();
      out << g.x() - client.x() << "\t" << g.y() - client.y() << "\t" << g.width() << "\t" << g.height()
          << "\t" << (w->isHidden() ? 0 : 1) << "\t" << (w->isEnabled() ? 1 : 0);
    } else {
      // An object that is not a widget gets zero geometry, is marked hidden, and is marked
      // enabled.
      out << "0\t0\t0\t0\t0\t1";
    }
    out << "\t" << OneLine(CaptionOf(obj)) << "\n";
  }
  const bool built = engine->Built();
  engine.reset();
  ClosePack();
  // Returns 0 only for a built window that raised no error messages.
  return built && errors == 0 ? 0 : 1;
}

namespace {

// A clip starts playing as it is loaded, and the media system opens it while the event loop runs:
// stopped before that, it waits a second for a loop that never comes.
void WaitForMedia(QWidget& form) {
  // The clips are those found after the build; each poll runs events for at most 20 ms, and the
  // loop gives up after 2 s.
  const QList<TSkMedia*> media = form.findChildren<TSkMedia*>();
  QElapsedTimer clock;
  clock.start();
  auto loading = [&] {
    for (const TSkMedia* m : media)
      if (m->Loading()) return true;
    return false;
  };
  while (loading() && clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // One last pass delivers whatever the finished loads posted.
  QCoreApplication::processEvents();
}

}  // namespace

const TProgramWindow* ProgramWindowOf(const std::string& structFile) {
  // Keyed by lower-case file name, each known window lists the commands it accepts and the objects
  // it needs, as name and type pairs.
  static const std::map<std::string, TProgramWindow, std::less<>> windows = {
      {"struct_main.txt",
       {{"resize_form", "go_examen", "test_rep", "act_instruction", "test_go", "goto", "show_test", "play", "read",
         "clear_diary", "go_diary", "print", "test_examen", "show_main"},
        {{"html", "html"}, {"menu_html", "pop_menu"}, {"label_timer", "label"}, {"label_title", "label"},
         {"but_diary", "sp_button"}, {"but_examen", "sp_button"}, {"but_instruction", "sp_button"},
         {"but_print", "sp_button"}, {"but_test_examen", "sp_button"}, {"but_no_test", "sp_button"},
         {"but_rep_test", "sp_button"}, {"but_test_go", "sp_button"}}}},
      {"struct_sound.txt", {{"play"}, {{"label_sound", "label"}, {"but_play", "sp_button"}}}},
      {"struct_read.txt", {{}, {{"html", "html"}}}},
      // Its message label is optional.
      {"struct_progress.txt", {{}, {{"progress", "progress_bar"}}}},
      {"struct_print.txt",
       {{"first_page", "fit_page", "fit_width_page", "goto_page", "last_page", "move_page", "next_page", "num_page",
         "one_page", "orient_page", "prev_page", "print", "print_event", "print_no_event", "print_select",
         "print_zoom", "resize_form", "two_page", "zoom", "zoom_page"},
        {}}},
      {"struct_viewpic.txt", {{"save_as", "wallpaper"}, {{"html", "html"}}}},
      {"struct_message.txt", {{}, {{"label_messge", "label"}}}},
  };
  // Any other file may be shown by --struct, or become one of these windows in another course:
  // the program's words are known words there, though only a misspelt one is surely wrong.
  static const TProgramWindow other = [] {
    // Builds the union of every known window's commands, each listed once, with no objects
    // required.
    TProgramWindow w;
    for (const auto& [name, window] : windows)
      for (std::string_view c : window.commands)
        if (std::find(w.commands.begin(), w.commands.end(), c) == w.commands.end()) w.commands.push_back(c);
    return w;
  }();
  // Only the file name counts, in lower case, so "Struct_Main.TXT" in any folder finds the main
  // window.
  const auto it = windows.find(LowerCase(ExtractFileName(structFile)));
  // Both results point into statics that live until the process ends.
  return it == windows.end() ? &other : &it->second;
}

std::vector<std::string> LintStructure(const std::string& structFile) {
  TAuthorScope author;
  std::vector<std::string> problems;
  const TLintResult lint = LintStructureFile(structFile, ProgramWindowOf(structFile));
  for (const std::string& p : lint.problems) problems.push_back(OneLine(p));
  // A file the lint cannot build yields only the lint's own problems.
  if (!lint.buildable) return problems;
  // The build finds what the file cannot show: values that are no numbers or colours, pictures
  // that do not load. A name the lint found missing is not said a second time.
  ScopedMessageHandler messages([&](const Message& m) {
    // The names in lint.missing are searched for in the lower-cased message.
    const std::string lower = LowerCase(m.text);
    for (const std::string& name : lint.missing)
      if (lower.find(name) != std::string::npos) return;
    std::string text = m.text;
    const std::string head = structFile + "\r\n";
    // A message that starts with the file's name and CR LF loses that head before WithLine adds
    // the lint's placing.
    text = WithLine(lint, structFile, text.starts_with(head) ? text.substr(head.size()) : text);
    problems.push_back(OneLine(text));
  });
  TfrmFORM form;
  TSkStract engine(&form, structFile);
  // Commands the window sends are ignored; only messages are gathered.
  engine.OnAction = [](void*, const RHelpAction&) {};
  // While the clips start, a Flash movie's timeline may send commands: none reaches outside.
  engine.Sandboxed = true;
  engine.Build();
  // Messages from clips that load late still reach the handler, which lives until the function
  // returns.
  WaitForMedia(form);
  return problems;
}

int RunLint(const AuthorOptions& o, std::ostream& out) {
  std::vector<std::string> problems;
  // A file on the disk belongs to the course of its folder: the names it gives are read there, as
  // the program standing in that folder would read them.
  const QFileInfo onDisk(OsPath(o.structFile));
  // A file on disk is linted by its bare name from its own folder; the executable folder and the
  // current folder are restored afterwards.
  std::string file = o.structFile;
  const QString current = QDir::currentPath();
  if (onDisk.isFile()) {
    OverrideExecutableDir(onDisk.absolutePath());
    QDir::setCurrent(onDisk.absolutePath());
    file = FromQString(onDisk.fileName());
  }
  {
    // Messages raised while opening the archive count as problems too.
    ScopedMessageHandler messages([&](const Message& m) { problems.push_back(OneLine(m.text)); });
    // The archive is opened when the name is not a disk file, or when the file's folder holds
    // interface.dat; otherwise the pack is closed and its base folder is set to ProgramDir().
    if (!onDisk.isFile() || QFileInfo::exists(onDisk.absolutePath() + QStringLiteral("/interface.dat"))) {
      OpenProgramArchive();
    } else {
      ClosePack();
      DatPack.BaseDir = ProgramDir();
    }
  }
  for (std::string& p : LintStructure(file)) problems.push_back(std::move(p));
  ClosePack();
  if (onDisk.isFile()) {
    OverrideExecutableDir({});
    QDir::setCurrent(current);
  }
  for (const std::string& p : problems) out << p << "\n";
  // A run without problems prints "ok" and returns 0; any problem line makes it return 1.
  if (problems.empty()) out << "ok\n";
  return problems.empty() ? 0 : 1;
}

namespace {

// Loads a page the way the program does (archive, then disk) and reports whether it came.
bool LoadPage(THtmlViewer& viewer, const std::string& page, int& errors) {
  // errors is the caller's counter; warnings are printed but not counted.
  ScopedMessageHandler messages([&](const Message& m) {
    PrintMessageToStderr(m);
    // A warning (a picture left out) is said, and the page is still drawn.
    if (m.kind != MessageKind::Warning) ++errors;
  });
  viewer.LoadFromFile(page);
  return errors == 0;
}

// The page's viewer as the program has it, shown, but off the screen: its form controls then lay
// themselves out as in the program (a text area that needs no scroll bar draws none).
void ShowOffScreen(THtmlViewer& viewer, int width) {
  // The viewer is laid out at the given width without appearing on screen; 600 is only its initial
  // height.
  viewer.setAttribute(Qt::WA_DontShowOnScreen);
  viewer.resize(width, 600);
  viewer.show();
}

const char* KindName(THtmlControlKind kind) {
  switch (kind) {
    case THtmlControlKind::Radio: return "radio";
    case THtmlControlKind::Select: return "select";
    case THtmlControlKind::CheckBox: return "checkbox";
    case THtmlControlKind::TextArea: return "textarea";
    // Text fields, and every kind not named above, print as text.
    default: return "text";
  }
}

}  // namespace

int RunRender(const AuthorOptions& o) {
  TAuthorScope author;
  OpenProgramArchive();
  THtmlViewer viewer;
  ShowOffScreen(viewer, o.renderWidth);
  int errors = 0;
  const bool loaded = LoadPage(viewer, CommandLineName(o.renderPage), errors);
  // rc stays 1 when the page fails to load or the picture is not written.
  int rc = 1;
  if (loaded) {
    // A picture of a long page is cut where the painting engine's coordinates end; what was left
    // out is said. A picture that cannot be written leaves no file behind.
    constexpr int kMaxHeight = 32000;
    int fullHeight = 0;
    // fullHeight receives the whole page's height, so a page taller than the picture can be
    // detected and reported.
    const QImage image = viewer.RenderToImage(o.renderWidth, kMaxHeight, &fullHeight);
    const QString file = QString::fromStdString(o.pngFile);
    if (!image.isNull() && image.save(file, "PNG")) {
      rc = 0;
      if (fullHeight > image.height())
        ShowMessage(Message{MessageKind::Warning, {},
                            T1251("Страница выше ") + std::to_string(kMaxHeight) + T1251(" точек (") +
                                std::to_string(fullHeight) + T1251("): в картинку вошли первые ") +
                                std::to_string(image.height()) + T1251(" точек.")});
    } else {
      QFile::remove(file);
      ShowMessage(Message{MessageKind::Error, {}, T1251("Не удалось записать картинку ") + Utf8ToCp1251(o.pngFile)});
    }
  }
  ClosePack();
  return rc;
}

int RunForms(const AuthorOptions& o, std::ostream& out) {
  TAuthorScope author;
  OpenProgramArchive();
  THtmlViewer viewer;
  ShowOffScreen(viewer, 800);
  int errors = 0;
  const bool loaded = LoadPage(viewer, CommandLineName(o.formsPage), errors);
  if (loaded)
    for (const THtmlFormControl* c : viewer.FormControls()) {
      out << KindName(c->Kind);
      // Prints every attribute as name=value, followed by the control's state.
      for (const auto& [name, value] : c->Attributes) out << "\t" << OneLine(name) << "=" << OneLine(value);
      switch (c->Kind) {
        case THtmlControlKind::Radio:
        case THtmlControlKind::CheckBox: out << "\tchecked=" << (c->Checked() ? 1 : 0); break;
        case THtmlControlKind::Select: {
          // Every chosen option of a list of several choices, by index, comma-separated.
          std::string chosen;
          for (int k = 0; k < static_cast<int>(c->Options.size()); ++k)
            if (c->Selected(k)) chosen += (chosen.empty() ? "" : ",") + std::to_string(k);
          // A single list prints its ItemIndex; a list of several choices prints the chosen
          // indices, e.g. "0,2" when the first and third options are chosen.
          out << "\tselected=" << (c->Multiple() ? chosen : std::to_string(c->ItemIndex()));
          break;
        }
        default: out << "\ttext=" << OneLine(c->Text()); break;
      }
      out << "\n";
    }
  ClosePack();
  // Success means only that the page loaded, even when it has no controls.
  return loaded ? 0 : 1;
}

int RunPrint(const AuthorOptions& o, std::ostream& out) {
  TAuthorScope author;
  OpenProgramArchive();
  THtmlViewer viewer;
  ShowOffScreen(viewer, 800);
  int errors = 0;
  int rc = 1;
  if (LoadPage(viewer, CommandLineName(o.printPage), errors)) {
    QPrinter& printer = ResetProgramPrinter();
    UsePdfFile(printer, QString::fromStdString(o.pdfFile));
    // The pages are counted against the PDF printer as it was just set up.
    const int count = viewer.PrintPageCount(printer);
    // The range first; even or odd pages are chosen within it.
    std::vector<int> pages;
    // A --to past the end is clipped to the count: with 5 pages, "--from 2 --odd" prints pages 3
    // and 5.
    for (int n = std::max(1, o.fromPage); n <= (o.toPage ? std::min(o.toPage, count) : count); ++n)
      if ((!o.even && !o.odd) || (n % 2 == 0) == o.even) pages.push_back(n);
    std::string why;
    // Writability is tested before printing, so an unwritable path gives its reason and nothing is
    // printed.
    if (!OsFileWritable(QString::fromStdString(o.pdfFile), &why)) {
      out << "Не удалось записать " << o.pdfFile << ": " << Cp1251ToUtf8(why) << "\n";
    } else if (pages.empty()) {
      out << "В документе " << count << " стр.: выбранных страниц в нём нет\n";
    } else if (viewer.PrintPageList(printer, pages)) {
      out << "Напечатано страниц: " << pages.size() << " из " << count << "\n";
      rc = 0;
    } else {
      out << "Не удалось записать " << o.pdfFile << "\n";
    }
  }
  ClosePack();
  return rc;
}

}  // namespace vedar
