#pragma once
// The program's printer (one for the whole run, so the preview's orientation and the print
// dialog's choices hold for the next print) and the print dialog with its page range.
#include <QPrinter>
#include <functional>

class QWidget;

namespace vedar {

// Created on first use for the system's default print queue, at high resolution.
QPrinter& ProgramPrinter();
// Puts a fresh printer in its place (tests, the author mode's PDF); the old one is deleted.
QPrinter& ResetProgramPrinter(QPrinter::PrinterMode mode = QPrinter::HighResolution);

// Points the printer at a PDF file: A4 portrait with 10 mm margins.
void UsePdfFile(QPrinter& printer, const QString& fileName);

// What the print dialog offers and what the person chose.
struct TPrintRange {
  int minPage = 1;
  int maxPage = 9999;
  int fromPage = 1;
  int toPage = 1;
  bool rangeChosen = false;  // the person chose pages from..to rather than all
};

// The print dialog (offering a page range, and printing into a PDF file besides the queues).
// True when the person confirmed; the printer then carries the chosen queue or file.
bool RunPrintDialog(QWidget* parent, QPrinter& printer, TPrintRange& range);

// Replaces the dialog (tests, headless runs); an empty function restores it.
using PrintDialogHook = std::function<bool(QPrinter& printer, TPrintRange& range)>;
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);

}  // namespace vedar
