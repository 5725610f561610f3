#pragma once
// The ring a control draws round itself while it has the keyboard focus. Skins paint controls
// through style sheets that show no focus at all; the ring is drawn over whatever the skin drew,
// dark outside and light inside, so it shows on dark and light skins alike.
class QWidget;

namespace vedar {

// Paints the ring inside the widget's rectangle when the widget has the focus. Call it at the
// end of the widget's paint event.
void PaintFocusRing(QWidget& widget);
// The same on `surface` (a list's or tree's view port) for the focus of `owner`.
void PaintFocusRing(QWidget& surface, const QWidget& owner);

}  // namespace vedar
