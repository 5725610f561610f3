// The window's keyboard: Tab follows the controls where they stand, and the paging keys that no
// control uses scroll the window's page.
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "skHTML.h"
#include "skListBox.h"
#include "stractSupport.h"
#include "uHtmlViewer.h"

using namespace vedar;
using namespace vedar::test;

namespace {

// Declared in an order that has nothing to do with where they stand.
const char* kForm =
    "[w]\ntype=form\nwidth=420\nheight=330\naction=html_load*page*p.htm\n"
    "[ok]\ntype=button\nanchor=* * 10 10\nwidth=80\nheight=30\n"
    "[page]\ntype=html\nleft=150\ntop=40\nwidth=250\nheight=200\n"
    "[cancel]\ntype=button\nanchor=* * 100 10\nwidth=80\nheight=30\n"
    "[b2]\ntype=button\nleft=10\ntop=75\nwidth=120\nheight=30\n"
    "[name]\ntype=edit_box\nleft=80\ntop=8\nwidth=200\nheight=22\n"
    "[b1]\ntype=button\nleft=10\ntop=40\nwidth=120\nheight=30\n"
    "[kind]\ntype=combo_box\nleft=290\ntop=8\nwidth=110\nheight=22\n"
    "[cap]\ntype=label\nleft=10\ntop=10\ncaption=Имя\n"
    "[off]\ntype=button\nleft=10\ntop=110\nwidth=120\nheight=30\nenabled=0\n"
    "[gone]\ntype=button\nleft=10\ntop=145\nwidth=120\nheight=30\nvisible=0\n"
    "[count]\ntype=spin_edit\nleft=10\ntop=180\nwidth=120\nheight=24\n";

class FormKeys : public StractTest {
 protected:
  // The focus widget's name: a page's form control is named by its page and its name attribute.
  static std::string NameOf(QWidget* w) {
    if (!w) return "(none)";
    for (QWidget* p = w; p; p = p->parentWidget()) {
      auto* viewer = qobject_cast<THtmlViewer*>(p);
      if (!viewer) continue;
      const std::string page = FromQString(viewer->parentWidget()->objectName());
      if (viewer == w) return page;
      for (THtmlFormControl* c : viewer->FormControls())
        if (c->Widget == w) return page + ":" + c->Attr("name");
      return page + ":?";
    }
    return FromQString(w->objectName());
  }
  // Where the focus goes at each of `steps` presses of Tab (Shift+Tab when backwards).
  std::string Walk(TSkForm& form, int steps, bool backwards = false) {
    std::string out;
    for (int i = 0; i < steps; ++i) {
      QWidget* from = form.focusWidget() ? form.focusWidget() : &form;
      Press(from, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
      out += (out.empty() ? "" : " ") + NameOf(form.focusWidget());
    }
    return out;
  }
};

TEST_F(FormKeys, TabGoesThroughTheControlsInReadingOrder) {
  Pack({{"struct_f.txt", kForm},
        {"p.htm", "<html><body><input type=text name=t1><br><input type=checkbox name=c1></body></html>"}});
  Window w("struct_f.txt");
  w.form.show();
  QApplication::processEvents();
  w.Get<QWidget>("name")->setFocus();
  // The buttons stacked beside the page come before it; the page is one stop that Tab goes on
  // through its own controls, and leaves after the last.
  EXPECT_EQ(Walk(w.form, 11), "kind b1 b2 count page page:t1 page:c1 cancel ok name kind");
  // Backwards the page is entered at its last control, as in a browser; from its first control
  // Shift+Tab goes to the page itself, which stands before its controls, and from the page to the
  // stop before it.
  EXPECT_EQ(Walk(w.form, 9, true), "name ok cancel page:c1 page:t1 page count b2 b1");
  Walk(w.form, 4);
  ASSERT_EQ(NameOf(w.form.focusWidget()), "page:t1");
  EXPECT_EQ(Walk(w.form, 2, true), "page count");
  // The combo box's and the spin box's editors are theirs: Shift+Tab from them leaves them.
  w.Get<QComboBox>("kind")->lineEdit()->setFocus();
  EXPECT_EQ(Walk(w.form, 1, true), "name");
  w.Get<QSpinBox>("count")->findChild<QLineEdit*>()->setFocus();
  EXPECT_EQ(Walk(w.form, 1, true), "b2");
}

TEST_F(FormKeys, TabFollowsTheLayoutAfterAResizeAndSkipsHiddenPages) {
  // c keeps its distance to the bottom: in a low window it stands in b's line, left of b.
  Pack({{"struct_a.txt",
         "[w]\ntype=form\nwidth=300\nheight=300\n"
         "[c]\ntype=button\nanchor=10 * * 10\nwidth=80\nheight=24\n"
         "[b]\ntype=button\nleft=120\ntop=50\nwidth=80\nheight=24\n"
         "[a]\ntype=button\nleft=10\ntop=10\nwidth=80\nheight=24\n"},
        {"struct_b.txt",
         "[w2]\ntype=form\n[y]\ntype=button\nleft=120\ntop=10\n[x]\ntype=button\nleft=10\ntop=10\n"}});
  Window w("struct_a.txt");
  w.form.show();
  w.form.SetClientSize(300, 90);
  QApplication::processEvents();
  w.Get<QWidget>("a")->setFocus();
  EXPECT_EQ(Walk(w.form, 3), "c b a");
  w.form.SetClientSize(300, 300);
  QApplication::processEvents();
  EXPECT_EQ(Walk(w.form, 3), "b c a");
  // A second structure fills the next page of the window; the first page's controls are hidden
  // with it.
  TSkStract second(&w.form, "struct_b.txt");
  second.Build();
  QApplication::processEvents();
  qobject_cast<QWidget*>(second.GetControl("y"))->setFocus();
  EXPECT_EQ(Walk(w.form, 3), "x y x");
}

std::string LongPage() {
  std::string html = "<html><body>";
  for (int i = 0; i < 200; ++i) html += "<p>Строка " + std::to_string(i) + "</p>";
  return html + "</body></html>";
}

TEST_F(FormKeys, PagingKeysThatNoControlUsesScrollThePage) {
  Pack({{"struct_p.txt",
         "[w]\ntype=form\nwidth=420\nheight=330\naction=html_load*page*long.htm//html_load*small*long.htm\n"
         "[go]\ntype=button\nleft=10\ntop=10\nwidth=80\nheight=24\n"
         "[tick]\ntype=check_box\nleft=100\ntop=10\nwidth=80\nheight=24\n"
         "[list]\ntype=list_box\nleft=190\ntop=10\nwidth=80\nheight=60\n"
         "[field]\ntype=edit_box\nleft=280\ntop=10\nwidth=100\nheight=22\n"
         "[small]\ntype=html\nleft=10\ntop=80\nwidth=60\nheight=60\n"
         "[page]\ntype=html\nleft=80\ntop=80\nwidth=300\nheight=180\n"},
        {"long.htm", LongPage()}});
  Window w("struct_p.txt");
  auto* list = w.Get<TSkListBox>("list");
  for (int i = 0; i < 20; ++i) list->AddItem("item", "v");
  list->setCurrentRow(0);
  w.form.show();
  QApplication::processEvents();
  THtmlViewer* page = w.Get<TSkHtml>("page")->Viewer();
  THtmlViewer* small = w.Get<TSkHtml>("small")->Viewer();
  ASSERT_GT(page->VScrollMax(), 0);
  EXPECT_EQ(w.form.PagedViewer(), page);  // the larger of the two

  for (const char* name : {"go", "tick"}) {
    SCOPED_TRACE(name);
    QWidget* control = w.Get<QWidget>(name);
    control->setFocus();
    page->SetVScrollPos(0);
    Press(control, Qt::Key_PageDown);
    EXPECT_EQ(page->VScrollPos(), page->VPageStep());
    Press(control, Qt::Key_End);
    EXPECT_EQ(page->VScrollPos(), page->VScrollMax());
    Press(control, Qt::Key_PageUp);
    EXPECT_EQ(page->VScrollPos(), page->VScrollMax() - page->VPageStep());
    Press(control, Qt::Key_Home);
    EXPECT_EQ(page->VScrollPos(), 0);
    Press(control, Qt::Key_PageDown, Qt::ControlModifier);  // not a paging key
    EXPECT_EQ(page->VScrollPos(), 0);
    EXPECT_EQ(small->VScrollPos(), 0);
  }
  // The list and the edit box keep the keys, though a text field leaves PageDown to its parents.
  for (const char* name : {"list", "field"}) {
    SCOPED_TRACE(name);
    QWidget* control = w.Get<QWidget>(name);
    control->setFocus();
    for (int key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_PageDown}) {
      Press(control, key);
      EXPECT_EQ(page->VScrollPos(), 0) << key;
    }
  }
  EXPECT_GT(list->currentRow(), 0);
  // The page that had the focus last is the one the keys scroll.
  small->setFocus();
  w.Get<QWidget>("go")->setFocus();
  Press(w.Get<QWidget>("go"), Qt::Key_PageDown);
  EXPECT_GT(small->VScrollPos(), 0);
  EXPECT_EQ(page->VScrollPos(), 0);
}

TEST_F(FormKeys, AHotKeyOnAPagingKeyWins) {
  Pack({{"struct_h.txt",
         "[w]\ntype=form\nwidth=420\nheight=330\naction=html_load*page*long.htm\n"
         "[go]\ntype=button\nleft=10\ntop=10\nwidth=80\nheight=24\n"
         "[page]\ntype=html\nleft=10\ntop=40\nwidth=300\nheight=180\n"
         "[keys]\ntype=hot_key\nk1=PgDn*mine\n"},
        {"long.htm", LongPage()}});
  Window w("struct_h.txt");
  w.form.show();
  QApplication::processEvents();
  QWidget* go = w.Get<QWidget>("go");
  go->setFocus();
  w.actions.clear();
  Press(go, Qt::Key_PageDown);
  EXPECT_THAT(w.actions, ::testing::ElementsAre("mine"));
  EXPECT_EQ(w.Get<TSkHtml>("page")->Viewer()->VScrollPos(), 0);
  Press(go, Qt::Key_End);
  EXPECT_GT(w.Get<TSkHtml>("page")->Viewer()->VScrollPos(), 0);
}

}  // namespace
