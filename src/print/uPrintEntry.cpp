// The message window and the print entry points.
#include "uPrintEntry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "PreviewForm.h"
#include "PrintStatusForm.h"
#include "gPack.h"
#include "skButton.h"
#include "skForm.h"
#include "skGrid.h"
#include "skLabel.h"
#include "skSpeedButton.h"
#include "skUseStract.h"
#include "skUtils.h"
#include "uFORM.h"
#include "uHtmlViewer.h"
#include "uMessages.h"
#include "uPrinter.h"
#include "uUtils.h"

namespace vedar {
namespace {

// The program's main window owns the message window; before it exists, the active window does.
QWidget* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("frmMain")) return w;
  return QApplication::activeWindow();
}

// The question window: Enter presses the button that has the focus, so a pupil who moved to
// «Да» with Tab is not answered «Нет» by the window's own Enter key.
class TQuestionForm : public TfrmFORM {
 public:
  using TfrmFORM::TfrmFORM;
  // Pressed by Enter while the focus is on no button (the go-to-page number); without it the
  // window's own Enter key answers.
  QPointer<QAbstractButton> EnterButton;

 protected:
  bool OwnKey(int key, Qt::KeyboardModifiers modifiers) override {
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || (modifiers & ~Qt::KeypadModifier)) return false;
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (!button) button = EnterButton;
    if (!button || !button->isVisible()) return false;
    button->click();
    return true;
  }
};

// The window of struct_message.txt set up for a question: its two answers shown, «Понятно» hidden.
struct TQuestionWindow {
  std::unique_ptr<TQuestionForm> form;
  std::unique_ptr<TSkStract> engine;  // goes before its window
  QWidget* yes = nullptr;
  QWidget* no = nullptr;
  TSkLabel* label = nullptr;
};

// Nothing when the course has no such window, or a window for messages only.
std::optional<TQuestionWindow> BuildQuestionWindow(QWidget* owner) {
  if (!PackFileExists("struct_message.txt")) return std::nullopt;
  TQuestionWindow q;
  q.form = std::make_unique<TQuestionForm>(owner ? owner : MainWindow());
  q.form->setWindowFlag(Qt::Window);
  q.engine = std::make_unique<TSkStract>(q.form.get(), "struct_message.txt");
  q.engine->Build();
  q.yes = q.form->findChild<QWidget*>("but_yes");
  q.no = q.form->findChild<QWidget*>("but_no");
  if (!q.yes || !q.no) return std::nullopt;
  if (auto* ok = q.form->findChild<QWidget*>("but_ok")) ok->hide();
  q.yes->show();
  q.no->show();
  q.engine->Activate();
  q.label = q.form->findChild<TSkLabel*>("label_messge");
  return q;
}

void SetButtonCaption(QWidget* button, const std::string& caption) {
  if (auto* b = qobject_cast<TSkButton*>(button)) b->SetCaption(caption);
  else if (auto* s = qobject_cast<TSkSpeedButton*>(button)) s->SetCaption(caption);
  else if (auto* a = qobject_cast<QAbstractButton*>(button)) a->setText(ToQString(caption));
  else if (auto* l = qobject_cast<QLabel*>(button)) l->setText(ToQString(caption));
}

// Where the label's text ends, in its master's coordinates (the text keeps to the label's
// alignment, so it need not start at the top).
int TextBottom(const QLabel* label) {
  const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
  const QRect text = label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
  return label->mapToParent(QPoint(0, text.bottom() + 1)).y();
}

}  // namespace

std::string MessageWindowText(const std::string& text) {
  static const std::string mark = "#13#10";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.size() - i >= mark.size() && SameText(std::string_view(text).substr(i, mark.size()), mark)) {
      out += "\r\n";
      i += mark.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

bool PresentMessageWindow(const std::string& text) {
  if (!PackFileExists("struct_message.txt")) return false;
  auto form = std::make_unique<TfrmFORM>(MainWindow());
  form->setWindowFlag(Qt::Window);
  {
    auto engine = std::make_unique<TSkStract>(form.get(), "struct_message.txt");
    engine->Build();
    // The question's buttons are for questions.
    for (const char* name : {"but_yes", "but_no"})
      if (auto* button = form->findChild<QWidget*>(name)) button->hide();
    engine->Activate();
    if (TSkLabel* label = engine->GetLabel("label_messge")) label->SetCaption(text);
    form->ShowModal();
  }
  return true;
}

std::optional<bool> PresentQuestionWindow(const std::string& text) {
  std::optional<TQuestionWindow> q = BuildQuestionWindow(nullptr);
  if (!q) return std::nullopt;
  if (TSkLabel* label = q->engine->GetLabel("label_messge")) label->SetCaption(text);
  // "Нет" is the default: Escape, closing the window and Enter on it keep what there is. The
  // window gives its first control the focus when shown; "Нет" takes it once the window is up.
  QWidget* no = q->no;
  no->setFocus();
  QTimer::singleShot(0, no, [no] { no->setFocus(); });
  return q->form->ShowModal() == kQuestionYes;
}

std::optional<RGoPageAnswer> PresentGoPageWindow(int current, int count, QWidget* owner) {
  std::optional<TQuestionWindow> q = BuildQuestionWindow(owner);
  if (!q) return std::nullopt;
  SetButtonCaption(q->yes, "Ok");
  SetButtonCaption(q->no, T1251("Отмена"));
  // The number goes under the question's text, in the label's master; without the label, at the
  // window's top left.
  QWidget* master = q->label && q->label->parentWidget() ? q->label->parentWidget() : q->form->ClientArea();
  auto* number = new QSpinBox(master);
  number->setObjectName(QStringLiteral("page_number"));
  number->setRange(1, std::max(1, count));
  number->setValue(std::clamp(current, 1, std::max(1, count)));
  QPoint at(12, 12);
  if (q->label) {
    q->label->SetCaption(T1251("Перейти на страницу"));
    number->setFont(q->label->font());
    at = QPoint(q->label->x(), TextBottom(q->label) + 8);
  }
  const QSize hint = number->sizeHint();
  number->setGeometry(QRect(at, QSize(std::max(hint.width(), 100), std::max(hint.height(), 26))));
  number->show();
  number->raise();
  q->form->EnterButton = qobject_cast<QAbstractButton*>(q->yes);
  // The window gives its first control the focus when shown; the number takes it once the window
  // is up, its text chosen so that typing replaces it.
  auto focusNumber = [number] {
    number->setFocus();
    number->selectAll();
  };
  focusNumber();
  QTimer::singleShot(0, number, focusNumber);
  if (q->form->ShowModal() != kQuestionYes) return RGoPageAnswer{};
  number->interpretText();  // a number typed and not yet taken
  return RGoPageAnswer{number->value()};
}

void InstallMessageWindows() {
  static const bool installed = [] {
    SetMessageWindowPresenter([](const Message& m) { return PresentMessageWindow(m.text); });
    SetQuestionWindowPresenter([](const Message& m) { return PresentQuestionWindow(MessageWindowText(m.text)); });
    return true;
  }();
  (void)installed;
}

void ShowMessageWindow(const std::string& text, const std::optional<QFont>& font,
                       const std::optional<QColor>& fontColor) {
  InstallMessageWindows();
  Message m{MessageKind::Info, {}, MessageWindowText(text)};
  m.window = true;
  m.font = font;
  m.fontColor = fontColor;
  ShowMessage(m);
}

bool NoDefaultPrinter(const std::string& msg) {
  if (!DefaultPrinterName().empty()) return false;
  // A printer pointed at a PDF file (the print dialog's file choice, the author mode) prints too.
  const QPrinter& printer = ProgramPrinter();
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) return false;
  if (!msg.empty()) ShowMessageWindow(msg);
  return true;
}

namespace {

// Without a print queue the program's printer writes a PDF file; the print dialog proposes it
// in the documents folder under the page's title. False when there is a queue.
bool PrintIntoPdfWithoutPrinter(THtmlViewer* viewer) {
  if (!DefaultPrinterName().empty()) return false;
  QPrinter& printer = ProgramPrinter();
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    UsePdfFile(printer, QDir(folder).filePath(QStringLiteral("Печать.pdf")));
  }
  printer.setDocName(ToQString(viewer->DocumentTitle()));
  return true;
}

}  // namespace

void PrintHtml(THtmlViewer* viewer, QWidget* parent) {
  if (!viewer) return;
  // Without a printer every print goes through the preview, which says so and writes a PDF.
  if (NoDefaultPrinter("")) {
    PrintPreviewHtml(parent ? parent : viewer->window(), viewer, false);
    return;
  }
  try {
    QPrinter& printer = ProgramPrinter();
    TPrintRange range;
    range.minPage = 1;
    range.fromPage = 1;
    BusyCursor(true);
    range.maxPage = range.toPage = std::max(1, viewer->PrintPageCount(printer));
    BusyCursor(false);
    if (!RunPrintDialog(parent ? parent : viewer->window(), printer, range)) return;
    TPrnStatusForm status(parent ? parent : viewer->window());
    bool abort = false;
    status.PrintPages(viewer, printer, range.rangeChosen ? range.fromPage : 1, range.rangeChosen ? range.toPage : 9999,
                      abort);
  } catch (...) {
    // A failed print leaves the program as it was.
    BusyCursor(false);
  }
}

void PrintPreviewHtml(QWidget* owner, THtmlViewer* viewer, bool menuPrint) {
  if (!viewer) return;
  const bool noPrinter = PrintIntoPdfWithoutPrinter(viewer);
  if (!noPrinter) ProgramPrinter().setDocName(ToQString(viewer->DocumentTitle()));
  bool abort = false;
  auto preview = std::make_unique<TfrmPreviewForm>(owner, abort, viewer, ProgramPrinter());
  preview->MenuPrint = menuPrint;
  if (noPrinter) preview->SayNoPrinter();
  if (abort)
    preview->FormCloseQuery();
  else
    preview->ShowModal();
}

void PrintGrid(TSkGrid* grid) {
  if (!grid) return;
  if (grid->TooLargeToPrint()) {
    ShowMessageWindow(T1251("Слишком большая таблица"));
    return;
  }
  QWidget* parent = grid->parentWidget() ? grid->parentWidget() : grid;
  auto viewer = std::make_unique<THtmlViewer>(parent);
  viewer->hide();
  viewer->SetDefaultFontName(FromQString(grid->FontCell.family()));
  const int points = grid->FontCell.pointSize();
  viewer->SetDefaultFontSize(points > 0 ? points : 10);
  TMemoryStream stream;
  for (const std::string& line : grid->PrintLines()) {
    stream.Write(line.data(), static_cast<int64_t>(line.size()));
    stream.Write("\r\n", 2);
  }
  stream.SetPosition(0);
  viewer->LoadFromStream(stream, {});
  PrintPreviewHtml(parent, viewer.get(), false);
}

}  // namespace vedar
