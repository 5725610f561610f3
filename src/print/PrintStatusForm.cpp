// The status window of formatting and printing.
#include "PrintStatusForm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "uHtmlPrint.h"
#include "uHtmlViewer.h"

namespace vedar {

// The window keeps a fixed 245 by 94 size, and the label starts with placeholder text that
// PageEvent replaces.
TPrnStatusForm::TPrnStatusForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Статус"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(245, 94);
  status_ = new QLabel(QStringLiteral("XXXXXXXX"), this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setGeometry(8, 24, 233, 13);
  status_->setAlignment(Qt::AlignCenter);
  cancel_ = new QPushButton(QStringLiteral("Отмена"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  cancel_->setGeometry(85, 56, 75, 25);
  connect(cancel_, &QPushButton::clicked, this, &TPrnStatusForm::CancelButtonClick);
  // The label takes the parent's font, so its height is raised to that font's line height, never
  // below the 13 pixels of its set geometry.
  if (parent) status_->setFont(parent->font());
  status_->setMinimumHeight(status_->fontMetrics().height());
  status_->resize(233, std::max(13, status_->fontMetrics().height()));
  // The window is centred on the primary screen's free area; without a screen it stays where Qt
  // puts it.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Both ways of cancelling only set the flag, and the window stays up until the work ends; the next
// PageEvent turns the flag into a stop request.
void TPrnStatusForm::CancelButtonClick() { Cancelled = true; }

// Overriding reject keeps Escape and the close box from closing the window mid-run; only done() in
// Run closes it.
void TPrnStatusForm::reject() { Cancelled = true; }

void TPrnStatusForm::PageEvent(int pageNumber, bool* stop) {
  // The cancel button is seen only when pending events are handled between pages.
  QCoreApplication::processEvents();
  // Once cancelled, every later page event asks the viewer to stop and leaves the text as it was.
  if (Cancelled) {
    *stop = true;
    return;
  }
  // Page 0 is the formatting pass; later pages are shown by number, e.g. 3 gives «Номер страницы
  // 3».
  status_->setText(pageNumber == 0 ? QStringLiteral("Форматирование")
                                   : QStringLiteral("Номер страницы ") + QString::number(pageNumber));
  // repaint draws the new text at once instead of waiting for the next pass of the event loop.
  status_->repaint();
}

bool TPrnStatusForm::Run(THtmlViewer* viewer, const std::function<void()>& work) {
  // The flag is cleared for each run, so a form used again after a cancel starts afresh; a null
  // viewer gives false without showing the window.
  Cancelled = false;
  if (!viewer) return false;
  // The connection lasts only for this run and is removed after exec returns, so repeated runs do
  // not stack handlers.
  const QMetaObject::Connection events = connect(viewer, &THtmlViewer::PageEvent, this, &TPrnStatusForm::PageEvent);
  // The work starts once the window is up, inside its own modal loop, and closes it.
  QTimer::singleShot(0, this, [this, work] {
    // The work runs synchronously inside the modal loop, and done() ends that loop with its
    // result.
    work();
    done(Cancelled ? QDialog::Rejected : QDialog::Accepted);
  });
  const int result = exec();
  disconnect(events);
  // Rejected means the person cancelled; an unhindered run ends Accepted and so gives false.
  return result == QDialog::Rejected;
}

void TPrnStatusForm::RenderPreview(THtmlViewer* viewer, TPageRecorder& recorder, QPrinter& printer, bool& abort) {
  // The lambda captures by reference, which holds because Run returns only after the work has run.
  abort = Run(viewer, [&] { viewer->RenderPreview(recorder, printer); });
}

void TPrnStatusForm::PrintPages(THtmlViewer* viewer, QPrinter& printer, int fromPage, int toPage, bool& abort) {
  abort = Run(viewer, [&] { viewer->PrintPages(printer, fromPage, toPage); });
}

void TPrnStatusForm::PrintPageList(THtmlViewer* viewer, QPrinter& printer, const std::vector<int>& pages,
                                   bool& abort) {
  abort = Run(viewer, [&] { viewer->PrintPageList(printer, pages); });
}

}  // namespace vedar
