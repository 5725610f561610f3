// The program's printer and the print dialog.
#include "uPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QStandardPaths>
#include <memory>

#include "uMessages.h"
#include "uText.h"

namespace vedar {
namespace {

std::unique_ptr<QPrinter>& PrinterSlot() {
  static std::unique_ptr<QPrinter> printer;
  return printer;
}

PrintDialogHook& Hook() {
  static PrintDialogHook hook;
  return hook;
}

// A file name from a page's title: what no system allows in a name becomes "_".
QString PdfBaseName(const QString& title) {
  QString base;
  for (const QChar c : title.simplified()) base += (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) ? QChar('_') : c;
  base = base.left(100).trimmed();
  while (base.endsWith('.')) base.chop(1);
  return base.isEmpty() ? QStringLiteral("Печать") : base;
}

// A PDF name not yet taken, in the folder of the last one or else the documents folder, named
// by the document: the last name proposed again would be written over by a pupil who only
// presses Print.
QString FreshPdfName(const QString& last, const QString& title) {
  QString folder = last.isEmpty() ? QString() : QFileInfo(last).absolutePath();
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  const QDir dir(folder);
  const QString base = PdfBaseName(title);
  QString name = dir.filePath(base + QStringLiteral(".pdf"));
  for (int n = 2; QFileInfo::exists(name); ++n) name = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
  return name;
}

bool ShowPrintDialog(QWidget* parent, QPrinter& printer, TPrintRange& range) {
  printer.setFromTo(range.fromPage, range.toPage);
  printer.setPrintRange(QPrinter::AllPages);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Печать"));
  dialog.setMinMax(range.minPage, range.maxPage);
  // Printing into a PDF file is offered by the dialog as one of its printers.
  dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                    QAbstractPrintDialog::PrintShowPageSize);
  if (dialog.exec() != QDialog::Accepted) return false;
  range.rangeChosen = printer.printRange() == QPrinter::PageRange;
  if (range.rangeChosen) {
    range.fromPage = printer.fromPage();
    range.toPage = printer.toPage();
  }
  return true;
}

}  // namespace

QPrinter& ProgramPrinter() {
  auto& slot = PrinterSlot();
  if (!slot) {
    slot = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Without a print queue the printer writes PDF files; pupils here print on A4.
    if (slot->outputFormat() == QPrinter::PdfFormat) {
      slot->setPageSize(QPageSize(QPageSize::A4));
      slot->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    }
  }
  return *slot;
}

void UsePdfFile(QPrinter& printer, const QString& fileName) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(fileName);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QPrinter& ResetProgramPrinter(QPrinter::PrinterMode mode) {
  auto& slot = PrinterSlot();
  slot = std::make_unique<QPrinter>(mode);
  return *slot;
}

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook) {
  PrintDialogHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

bool RunPrintDialog(QWidget* parent, QPrinter& printer, TPrintRange& range) {
  if (printer.outputFormat() == QPrinter::PdfFormat)
    printer.setOutputFileName(FreshPdfName(printer.outputFileName(), printer.docName()));
  if (!(Hook() ? Hook()(printer, range) : ShowPrintDialog(parent, printer, range))) return false;
  // The person may have typed or chosen a file that is there already.
  const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
  if (!file.isEmpty() && QFileInfo::exists(file) &&
      !AskYesNo(T1251("Файл ") + FromQString(QDir::toNativeSeparators(file)) + T1251(" уже есть. Заменить его?")))
    return false;
  return true;
}

}  // namespace vedar
