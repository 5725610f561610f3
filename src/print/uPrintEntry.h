#pragma once
// The ways into printing and the skinned message window: the message window of struct_message.txt,
// the check that a printer is there, the print dialog of an HTML view, its print preview, and the
// printing of a grid. They keep no state of their own.
#include <QColor>
#include <QFont>
#include <optional>
#include <string>

class QWidget;

namespace vedar {

class THtmlViewer;
class TSkGrid;

// A modal message: "#13#10" (any case) becomes a line break; the window of struct_message.txt
// shows it (its label label_messge), or a plain box in the given font when the course has no
// such window. Goes through the message channel, so tests and command-line modes see it there.
void ShowMessageWindow(const std::string& text, const std::optional<QFont>& font = std::nullopt,
                       const std::optional<QColor>& fontColor = std::nullopt);
// The text with every "#13#10" (any case) made CR LF.
std::string MessageWindowText(const std::string& text);

// True when there is nothing to print on: no print queue of the system, and the program's
// printer does not write a PDF file either. A non-empty msg is then shown in the message window.
bool NoDefaultPrinter(const std::string& msg);

// The print dialog for the viewer's document, all pages or a range of them.
void PrintHtml(THtmlViewer* viewer, QWidget* parent = nullptr);

// The print preview of the viewer's document, after the printer check. menuPrint: the preview's
// print command opens its print menu instead of the dialog.
void PrintPreviewHtml(QWidget* owner, THtmlViewer* viewer, bool menuPrint);

// The grid as HTML pages in the print preview; a grid over 500 columns or rows is refused with a
// message.
void PrintGrid(TSkGrid* grid);

// Shows the window of struct_message.txt with the text; false when the course has no such file.
// The message channel calls it for window messages (installed by ShowMessageWindow).
bool PresentMessageWindow(const std::string& text);

// What "Да" closes the question window with ("Нет" closes it with 7).
constexpr int kQuestionYes = 6;
// Asks a yes/no question in the window of struct_message.txt when it has the buttons but_yes and
// but_no (form_close*6 and form_close*7; a message hides them, a question hides but_ok): true
// for "Да"; "Нет", Escape, Enter's form_close*1 and closing the window answer no. Nothing when
// the course has no such window: the plain box asks then.
std::optional<bool> PresentQuestionWindow(const std::string& text);
// Lets the message channel show window messages and every yes/no question in the course's window.
void InstallMessageWindows();

// The course's go-to-page window answered: the page chosen (1-based), or none when the person
// kept the page (Escape, «Отмена», closing the window).
struct RGoPageAnswer {
  std::optional<int> Page;
};
// Asks for a page out of `count` in the question window of struct_message.txt: label_messge says
// «Перейти на страницу», a number field under its text holds `current` selected, but_yes says «Ok»
// and but_no «Отмена». Enter in the field or on «Ok» chooses the page. Nothing when the course has
// no such window or its window has no but_yes and but_no: the plain dialog asks then.
std::optional<RGoPageAnswer> PresentGoPageWindow(int current, int count, QWidget* owner = nullptr);

}  // namespace vedar
