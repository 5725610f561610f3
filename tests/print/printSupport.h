#pragma once
// A course archive with the preview's structure file, a PDF printer in a temporary folder, and
// help for the modal windows that printing opens.
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTimer>
#include <functional>
#include <string>

#include "stractSupport.h"
#include "uHtmlViewer.h"
#include "uPrinter.h"

namespace vedar::test {

// A preview window with every command; its labels are the patterns the program fills in.
inline const char* kStructPrint = R"([preview]
type=form
width=800
height=600
[menu_double]
type=pop_menu
caption=Выбор;Чётные;Нечётные
action=print_select;print_event;print_no_event
[bar]
type=panel
align=top
height=40
[b_print]
type=sp_button
master=bar
left=0
width=30
action=print
[b_first]
type=sp_button
master=bar
left=30
width=30
action=first_page
[b_prev]
type=sp_button
master=bar
left=60
width=30
action=prev_page
[b_next]
type=sp_button
master=bar
left=90
width=30
action=next_page
[b_last]
type=sp_button
master=bar
left=120
width=30
action=last_page
[b_goto]
type=sp_button
master=bar
left=150
width=30
action=goto_page
[b_one]
type=sp_button
master=bar
left=180
width=30
action=one_page
[b_two]
type=sp_button
master=bar
left=210
width=30
action=two_page
[b_fit]
type=sp_button
master=bar
left=240
width=30
action=fit_page
[b_fitw]
type=sp_button
master=bar
left=270
width=30
action=fit_width_page
[b_orient]
type=sp_button
master=bar
left=300
width=30
action=orient_page
[b_zoom]
type=sp_button
master=bar
left=330
width=30
action=zoom_page
[b_move]
type=sp_button
master=bar
left=360
width=30
action=move_page
[b_num]
type=sp_button
master=bar
left=390
width=30
action=num_page
[b_pzoom]
type=sp_button
master=bar
left=420
width=30
action=print_zoom
[zoom_list]
type=combo_box
master=bar
left=450
width=150
action=zoom
[label_number]
type=label
master=bar
left=600
width=80
caption=%d/%d
[label_zoom]
type=label
master=bar
left=680
width=60
caption=%.0f
[label_zoom_print]
type=label
master=bar
left=740
width=60
caption=Шрифт %.0f
[ScrollBox]
type=scroll_box
align=client
)";

// Pages of a PDF file (its page objects).
inline int PdfPageCount(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const std::string pdf = f.readAll().toStdString();
  int n = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
  return n;
}

// Runs `fn` on the first modal window of type T once it is up (polling the event loop).
template <class T>
void WhenModal(std::function<void(T*)> fn) {
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer, fn] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      fn(w);
    }
  });
  timer->start();
}

class PrintTest : public StractTest {
 protected:
  void SetUp() override {
    printer_ = &ResetProgramPrinter();
    UsePdfFile(*printer_, Pdf());
  }
  void TearDown() override {
    ResetProgramPrinter();
    StractTest::TearDown();
  }
  QString Pdf() const { return dir.Os() + "/out.pdf"; }
  // A document of `pages` printed pages on A4: blocks a little shorter than a page each.
  static std::string Pages(int pages) {
    std::string html;
    for (int i = 0; i < pages; ++i)
      html += "<div style=\"height:1000px\">Страница " + std::to_string(i + 1) + "</div>";
    return T1251(html);
  }
  QPrinter* printer_ = nullptr;
};

}  // namespace vedar::test
