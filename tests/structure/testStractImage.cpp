// The picture control in a window built from a structure file: what a press on it does to a
// window that may be dragged by its content.
#include <QMouseEvent>
#include <QSignalSpy>

#include "skImage.h"
#include "stractSupport.h"

using namespace vedar;
using namespace vedar::test;

namespace {

class StractImage : public StractTest {};

void SendMouse(QWidget* w, QEvent::Type type, QPoint local, QPoint global,
               Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons buttons = Qt::LeftButton) {
  QMouseEvent e(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Presses the control's middle, moves the mouse by `delta` with the button held and lets go;
// how far the window went.
QPoint DragOn(QWidget* control, QPoint delta) {
  QWidget* window = control->window();
  const QPoint before = window->pos();
  const QPoint local = control->rect().center();
  const QPoint global = control->mapToGlobal(local);
  QCursor::setPos(global);
  SendMouse(control, QEvent::MouseButtonPress, local, global);
  SendMouse(control, QEvent::MouseMove, local + delta, global + delta);
  SendMouse(control, QEvent::MouseButtonRelease, local + delta, global + delta, Qt::LeftButton, Qt::NoButton);
  return window->pos() - before;
}

TEST_F(StractImage, OnlyAnImageWithMoveDragsAWindowThatMoves) {
  // Each picture sits on a panel, which drags the window wherever nothing on it takes the press.
  Pack({{"struct_w.txt",
         "[w]\ntype=form\nwidth=600\nheight=400\nmoving=1\n"
         "[left]\ntype=panel\nalign=left\nwidth=300\n"
         "[right]\ntype=panel\nalign=client\n"
         "[still]\ntype=image\nmaster=left\nwidth=100\nheight=80\n"
         "[grip]\ntype=image\nmaster=right\nwidth=100\nheight=80\nmove=1\n"
         "[plain]\ntype=image\nmaster=left\nwidth=40\nheight=30\nleft=0\ntop=0\nmove=0\n"}});
  Window w("struct_w.txt");
  w.form.move(100, 100);
  w.form.show();
  auto* still = w.Get<TSkImage>("still");
  auto* grip = w.Get<TSkImage>("grip");
  auto* plain = w.Get<TSkImage>("plain");
  ASSERT_TRUE(still && grip && plain);
  EXPECT_EQ(DragOn(still, {30, 20}), QPoint(0, 0));
  EXPECT_EQ(DragOn(plain, {30, 20}), QPoint(0, 0));
  EXPECT_EQ(DragOn(grip, {30, 20}), QPoint(30, 20));
  // The panel itself still drags.
  EXPECT_EQ(DragOn(w.Get<QWidget>("left"), {-10, 5}), QPoint(-10, 5));
  // A click on a picture that does not drag still reaches its action.
  QSignalSpy clicks(still, &TSkImage::Clicked);
  DragOn(still, {0, 0});
  EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
