// The program's printer and the print dialog.
#include "uPrinter.h"

#include <QPrintDialog>
#include <memory>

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
  if (Hook()) return Hook()(printer, range);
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

}  // namespace vedar
