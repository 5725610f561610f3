// The message window and the ways into printing: the printer check, the print dialog, the
// preview opened by the engine's commands, the grid and the HTML table of structure files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "PreviewForm.h"
#include "skGrid.h"
#include "skHtmlGrid.h"
#include "printSupport.h"
#include "uFORM.h"
#include "uPrintEntry.h"
#include "uPrinter.h"

namespace vedar {
namespace {

using test::PdfPageCount;
using test::WhenModal;

class PrintEntryTest : public test::PrintTest {};

TEST_F(PrintEntryTest, PrintingToAFileProposesAFreshNameAndAsksBeforeWritingOverOne) {
  QPrinter printer(QPrinter::HighResolution);
  const QString last = dir.Os() + "/last.pdf";
  UsePdfFile(printer, last);
  dir.Write(QStringLiteral("last.pdf"), "%PDF-1.4 printed before");
  dir.Write(QStringLiteral("Печать.pdf"), "%PDF-1.4 printed before too");
  QString proposed;
  QString chosen;  // empty: the person keeps the proposed name
  const PrintDialogHook saved = SetPrintDialogHook([&](QPrinter& p, TPrintRange&) {
    proposed = p.outputFileName();
    if (!chosen.isEmpty()) p.setOutputFileName(chosen);
    return true;
  });
  std::vector<std::string> asked;
  bool answer = false;
  ScopedQuestionHandler questions([&](const Message& m) {
    asked.push_back(Cp1251ToUtf8(m.text));
    return answer;
  });
  TPrintRange range;

  // Beside the last file, under a name not taken yet; nothing to ask.
  EXPECT_TRUE(RunPrintDialog(nullptr, printer, range));
  EXPECT_EQ(proposed, dir.Os() + "/Печать (2).pdf");
  EXPECT_TRUE(asked.empty());

  // A file that is there is written over only with the person's word.
  chosen = last;
  EXPECT_FALSE(RunPrintDialog(nullptr, printer, range));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Файл " + QDir::toNativeSeparators(last).toStdString() + " уже есть. Заменить его?");
  answer = true;
  EXPECT_TRUE(RunPrintDialog(nullptr, printer, range));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(printer.outputFileName(), last);
  SetPrintDialogHook(saved);
}

TEST_F(PrintEntryTest, MessageWindowBreaksLines) {
  // Through the channel: a recording handler sees the text with its line breaks.
  std::vector<Message> seen;
  {
    ScopedMessageHandler record([&](const Message& m) { seen.push_back(m); });
    ShowMessageWindow(T1251("one#13#10line two#13#10"));
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].window);
  EXPECT_EQ(seen[0].text, "one\r\nline two\r\n");
  EXPECT_EQ(MessageWindowText("a#13#10b"), "a\r\nb");
  EXPECT_EQ(MessageWindowText("#13#1"), "#13#1");

  // The window of the course shows the text in its label, on two lines.
  Pack({{"struct_message.txt",
         "[msg]\ntype=form\nwidth=300\nheight=150\nesc_close=1\n[label_messge]\ntype=label\nleft=10\ntop=10\n"
         "width=280\nheight=80\nword_wrap=1\n[ok]\ntype=button\ntop=100\naction=form_close*1\n"}});
  QString shown;
  int lines = 0;
  WhenModal<TfrmFORM>([&](TfrmFORM* f) {
    auto* label = f->findChild<TSkLabel*>("label_messge");
    ASSERT_NE(label, nullptr);
    shown = label->text();
    lines = label->fontMetrics().boundingRect(label->rect(), Qt::TextWordWrap, shown).height() /
            label->fontMetrics().lineSpacing();
    QTest::mouseClick(f->findChild<QPushButton*>("ok"), Qt::LeftButton);
  });
  EXPECT_TRUE(PresentMessageWindow(MessageWindowText(T1251("one#13#10line two"))));
  EXPECT_EQ(shown, QStringLiteral("one\r\nline two"));
  EXPECT_EQ(lines, 2);
  ClosePack();
  EXPECT_FALSE(PresentMessageWindow("x"));  // no window in the course: the plain box stands in
}

TEST_F(PrintEntryTest, QuestionsAreAskedInTheCoursesMessageWindow) {
  const std::string window =
      "[msg]\ntype=form\nwidth=300\nheight=150\nesc_close=1\n[label_messge]\ntype=label\nleft=10\ntop=10\nwidth=280\n"
      "height=80\n[but_ok]\ntype=button\ntop=100\naction=form_close*1\n";
  const std::string buttons = "[but_yes]\ntype=button\nleft=100\ntop=100\naction=form_close*6\n"
                              "[but_no]\ntype=button\nleft=200\ntop=100\naction=form_close*7\n";
  Pack({{"struct_message.txt", window + buttons}});
  for (const char* press : {"but_yes", "but_no", "", "tab enter", "enter"}) {
    SCOPED_TRACE(press);
    QString shown;
    bool okShown = true, noFocused = false;
    WhenModal<TfrmFORM>([&](TfrmFORM* f) {
      shown = f->findChild<TSkLabel*>("label_messge")->text();
      okShown = f->findChild<QWidget*>("but_ok")->isVisible();
      QCoreApplication::processEvents();
      noFocused = f->focusWidget() == f->findChild<QWidget*>("but_no");
      const std::string how = press;
      if (how.rfind("but_", 0) == 0) {
        QTest::mouseClick(f->findChild<QPushButton*>(press), Qt::LeftButton);
      } else if (how.empty()) {
        QTest::keyClick(f, Qt::Key_Escape);
      } else {
        // Enter presses the focused button: «Нет», or «Да» once Tab has moved there.
        if (how == "tab enter") f->findChild<QWidget*>("but_yes")->setFocus();
        QTest::keyClick(f->focusWidget(), Qt::Key_Return);
      }
    });
    const std::optional<bool> answer = PresentQuestionWindow(T1251("Проверить?"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::string(press) == "but_yes" || std::string(press) == "tab enter");
    EXPECT_EQ(shown, QStringLiteral("Проверить?"));
    EXPECT_FALSE(okShown);
    EXPECT_TRUE(noFocused);  // "Нет" is the default
  }
  // A message in the same window shows its own button only.
  bool yesShown = true;
  WhenModal<TfrmFORM>([&](TfrmFORM* f) {
    yesShown = f->findChild<QWidget*>("but_yes")->isVisible();
    QTest::mouseClick(f->findChild<QPushButton*>("but_ok"), Qt::LeftButton);
  });
  EXPECT_TRUE(PresentMessageWindow("x"));
  EXPECT_FALSE(yesShown);
  // A window for messages only leaves questions to the plain box.
  Pack({{"struct_message.txt", window}});
  EXPECT_FALSE(PresentQuestionWindow("x").has_value());
  ClosePack();
  EXPECT_FALSE(PresentQuestionWindow("x").has_value());
}

TEST_F(PrintEntryTest, WithoutAPrinterThePreviewWritesAPdfNamedByThePage) {
  if (!QPrinterInfo::defaultPrinterName().isEmpty()) GTEST_SKIP() << "this machine has a print queue";
  ResetProgramPrinter();  // a printer of no queue and no file
  EXPECT_TRUE(NoDefaultPrinter(""));
  Pack({{"struct_print.txt", test::kStructPrint}});
  THtmlViewer viewer;
  viewer.LoadFromString(T1251("<html><head><title>Отчёт: 9/Б класс</title></head><body><p>x</p></body></html>"), "");
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
  const QString expected = QDir(folder).filePath(QStringLiteral("Отчёт_ 9_Б класс.pdf"));
  QFile::remove(expected);
  QString proposed;
  const PrintDialogHook saved = SetPrintDialogHook([&](QPrinter& p, TPrintRange&) {
    proposed = p.outputFileName();
    return true;
  });
  QString caption;
  // html_print without a printer opens the preview too; its Print writes the file.
  WhenModal<TfrmPreviewForm>([&](TfrmPreviewForm* f) {
    caption = f->windowTitle();
    RHelpAction print;
    print.Action = "print";
    f->HandleAction(print);
    f->close();
  });
  PrintHtml(&viewer, nullptr);
  SetPrintDialogHook(saved);
  EXPECT_TRUE(caption.contains(QStringLiteral("принтер не найден")));
  EXPECT_EQ(proposed, expected);
  EXPECT_EQ(PdfPageCount(expected), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Страницы сохранены в файл " +
                                                 QDir::toNativeSeparators(expected).toStdString()});
  QFile::remove(expected);
}

// A window with a page, a grid and an HTML table, and the buttons that print them.
const char* kTables = R"([tables]
type=form
width=700
height=500
[page]
type=html
left=0
top=0
width=300
height=200
[units]
type=grid
left=0
top=200
width=300
height=200
color_even=#E0E0E0
print_column=2
load=units.txt
[timetable]
type=html_grid
left=300
top=0
width=400
height=300
row=2
load=timetable.txt
color_even=#E0E0E0
center=1
width_one_row=90
width_row=120
[b_preview]
type=button
action=html_preview*page
[b_print]
type=button
action=html_print*page
[b_grid]
type=button
action=grid_print*units
[b_table]
type=button
action=html_preview*timetable
)";

TEST_F(PrintEntryTest, EngineCommandsPrintPagesGridsAndTables) {
  Pack({{"struct_print.txt", test::kStructPrint},
        {"struct_tables.txt", kTables},
        {"units.txt", "Величина;Обозначение;Единица;Прибор\nСила;F;Н;динамометр\nМасса;m;кг;весы\n"},
        {"timetable.txt", "2#3\nНеделя\nТема\nЗадачи\n1\n<b>Кинематика</b>\n1-20\n"}});
  test::Window w("struct_tables.txt");

  // The HTML table: generated once after all keys, colours as written, centred.
  auto* table = w.Get<TskHtmlGrid>("timetable");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->RefreshOn());
  EXPECT_TRUE(table->Centred());
  EXPECT_EQ(table->Table().RowCount(), 2);
  EXPECT_EQ(table->Table().ColCount(), 3);
  const TStringList& html = table->Table().Output();
  EXPECT_EQ(html.at(0), "<table width=\"330\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">");
  EXPECT_EQ(html.at(6), "<tr>");
  EXPECT_EQ(Cp1251ToUtf8(html.at(8)), "<td bgcolor=\"#E0E0E0\"><b>Кинематика</b></td>");
  EXPECT_NE(table->Viewer()->DocumentHeight(), 0);

  auto* grid = w.Get<TSkGrid>("units");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->columnCount(), 4);
  EXPECT_EQ(Cp1251ToUtf8(grid->Cell(1, 2)), "m");

  // The preview of the page and of the grid open on their pages; closing them ends the command.
  w.form.show();
  auto page = w.Get<TSkHtml>("page");
  page->Viewer()->LoadFromString(Pages(3), "");
  int previewPages = 0;
  WhenModal<TfrmPreviewForm>([&](TfrmPreviewForm* f) {
    previewPages = f->PageCount();
    f->close();
  });
  QTest::mouseClick(w.Get<QPushButton>("b_preview"), Qt::LeftButton);
  EXPECT_EQ(previewPages, 3);

  WhenModal<TfrmPreviewForm>([&](TfrmPreviewForm* f) {
    previewPages = f->PageCount();
    f->close();
  });
  QTest::mouseClick(w.Get<QPushButton>("b_table"), Qt::LeftButton);  // an HTML table prints as a page
  EXPECT_EQ(previewPages, 1);

  WhenModal<TfrmPreviewForm>([&](TfrmPreviewForm* f) {
    previewPages = f->PageCount();
    f->close();
  });
  QTest::mouseClick(w.Get<QPushButton>("b_grid"), Qt::LeftButton);
  EXPECT_EQ(previewPages, 1);

  // html_print: the dialog's range goes to the printer.
  QFile::remove(Pdf());
  SetPrintDialogHook([&](QPrinter& printer, TPrintRange& r) {
    printer.setOutputFileName(Pdf());  // the person's choice of file
    EXPECT_EQ(r.maxPage, 3);
    r.rangeChosen = true;
    r.fromPage = 2;
    r.toPage = 3;
    return true;
  });
  QTest::mouseClick(w.Get<QPushButton>("b_print"), Qt::LeftButton);
  SetPrintDialogHook({});
  EXPECT_EQ(PdfPageCount(Pdf()), 2);

  // A grid too large for paper is refused in the message window.
  grid->setColumnCount(501);
  std::vector<Message> seen;
  {
    ScopedMessageHandler record([&](const Message& m) { seen.push_back(m); });
    QTest::mouseClick(w.Get<QPushButton>("b_grid"), Qt::LeftButton);
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].window);
  EXPECT_EQ(Cp1251ToUtf8(seen[0].text), "Слишком большая таблица");
}

}  // namespace
}  // namespace vedar
