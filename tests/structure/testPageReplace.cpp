// A page replaced by a key while one of its own form controls has the focus: Qt is still
// delivering the key to that control when the command returns.
#include <QComboBox>
#include <QTest>

#include "skHTML.h"
#include "stractSupport.h"

using namespace vedar;
using namespace vedar::test;

namespace {

const char* kForms =
    "<html><body><p><input type=radio name=q value=1> <input type=checkbox>"
    " <input type=text size=10> <select><option>a<option>b</select>"
    " <textarea rows=2 cols=10></textarea></p>"
    "<p><a href='p2.htm'>дальше</a></p></body></html>";

class PageReplace : public StractTest {
 protected:
  void SetUp() override {
    Pack({{"struct_p.txt",
           "[w]\ntype=form\nwidth=600\nheight=400\n"
           "[keys]\ntype=hot_key\nk1=F2*html_load*html*p2.htm\nk2=F3*html_back*html\n"
           "k3=F4*html_forward*html\nk4=F6*html_go_history*html*1\nk5=F7*html_load*html*p1.htm\n"
           "[b]\ntype=button\ncaption=Кнопка\nalign=top\n[html]\ntype=html\nalign=client\n"},
          {"p1.htm", kForms},
          {"p2.htm", kForms}});
  }
};

}  // namespace

TEST_F(PageReplace, AHotKeyReplacesThePageUnderEveryKindOfFocusedControl) {
  Window w("struct_p.txt");
  auto* html = w.Get<TSkHtml>("html");
  ASSERT_NE(html, nullptr);
  w.form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form));
  const struct {
    int key;
    const char* before;  // pages loaded first, oldest first
    const char* after;
  } keys[] = {
      {Qt::Key_F2, "p1.htm", "p2.htm"},
      {Qt::Key_F3, "p1.htm p2.htm", "p1.htm"},
      {Qt::Key_F4, "p1.htm p2.htm", "p2.htm"},  // after a step back
      {Qt::Key_F6, "p1.htm p2.htm", "p1.htm"},
      {Qt::Key_F7, "p1.htm", "p1.htm"},  // the same page again
  };
  html->LoadFile("p1.htm");
  const int kinds = static_cast<int>(html->Viewer()->FormControls().size());
  ASSERT_EQ(kinds, 5);
  for (const auto& k : keys) {
    for (int kind = 0; kind < kinds; ++kind) {
      for (const QString& page : QString::fromLatin1(k.before).split(' '))
        html->LoadFile(page.toStdString());
      if (k.key == Qt::Key_F4) w.engine.RunAction("html_back*html");
      QCoreApplication::processEvents();
      QWidget* control = html->Viewer()->FormControls()[static_cast<size_t>(kind)]->Widget;
      ASSERT_NE(control, nullptr);
      control->setFocus();
      ASSERT_TRUE(control->hasFocus()) << kind;
      QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k.key));
      EXPECT_EQ(html->Viewer()->CurrentFile(), k.after) << k.key << " kind " << kind;
      // The focus stays in the page, and Tab goes on to the new page's first control.
      EXPECT_EQ(QApplication::focusWidget(), html->Viewer()) << k.key << " kind " << kind;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), html->Viewer()->FormControls()[0]->Widget) << k.key << " kind " << kind;
      // The new page's controls work at once.
      ASSERT_EQ(html->Viewer()->FormControls().size(), 5u);
      html->Viewer()->FormControls()[0]->SetChecked(true);
      EXPECT_TRUE(html->Viewer()->FormControls()[0]->Checked());
    }
  }
}
