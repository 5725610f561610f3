/*
 * Supplies cursors by number and by classic name. Negative numbers map to Qt's standard shapes,
 * and the crZoom and hand constants map to magnifier and hand cursors painted into 32x32 pixmaps
 * on first use. Painted cursors are built once per kind and reused. CursorNumberFromText turns a
 * case-insensitive name into the number that CursorForNumber takes.
 */
#include "uCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <utility>

namespace vedar {
namespace {

enum class Glass { Plain, Plus, Minus };

// The hotspot sits at the lens centre, so the click lands where the glass points.
constexpr QPoint kGlassCentre(12, 12);

// Drawn twice, wide in white then narrow in black, so it shows on any background.
QCursor DrawGlass(Glass sign) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The white pass is two pixels wider and drawn first, so the black one on top leaves a white
  // rim.
  for (const auto& [colour, extra] : {std::pair{QColor(Qt::white), 2}, std::pair{QColor(Qt::black), 0}}) {
    p.setPen(QPen(colour, 2 + extra, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kGlassCentre, 8, 8);
    p.setPen(QPen(colour, 4 + extra, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPoint(18, 18), QPoint(28, 28));
    p.setPen(QPen(colour, 2 + extra, Qt::SolidLine, Qt::FlatCap));
    if (sign != Glass::Plain) p.drawLine(QPoint(8, 12), QPoint(16, 12));
    if (sign == Glass::Plus) p.drawLine(QPoint(12, 8), QPoint(12, 16));
  }
  p.end();
  return QCursor(pixmap, kGlassCentre.x(), kGlassCentre.y());
}

// Never destroyed: a pixmap must not outlive the application that made it.
const QCursor& GlassCursor(Glass sign) {
  static const auto* cursors = new std::array<QCursor, 3>{
      DrawGlass(Glass::Plain), DrawGlass(Glass::Plus), DrawGlass(Glass::Minus)};
  return (*cursors)[static_cast<size_t>(sign)];
}

// An open hand (four fingers and a thumb spread) or a closed one (the fingers folded).
QCursor DrawHand(bool open) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath hand;
  hand.addRoundedRect(QRectF(8, 14, 16, 13), 5, 5);  // the palm
  if (open) {
    // Fingers stand at x 8.5, 12.5, 16.5 and 20.5; the first and last (i % 3 == 0) start 2 pixels
    // lower, so they look shorter.
    for (int i = 0; i < 4; ++i) hand.addRoundedRect(QRectF(8.5 + i * 4, 4 + (i % 3 ? 0 : 2), 3.5, 14), 1.7, 1.7);
    hand.addRoundedRect(QRectF(3, 15, 8, 3.5), 1.7, 1.7);  // the thumb
  } else {
    hand.addRoundedRect(QRectF(8.5, 11, 15, 6), 3, 3);  // the folded fingers
  }
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  p.drawPath(hand.simplified());
  if (!open)
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(8.5 + i * 3.75, 11.5), QPointF(8.5 + i * 3.75, 16));
  p.end();
  return QCursor(pixmap, 16, 16);
}

const QCursor& HandCursor(bool open) {
  static const auto* cursors = new std::array<QCursor, 2>{DrawHand(false), DrawHand(true)};
  // Index 0 is the closed hand and index 1 the open one, matching the order of the initializer.
  return (*cursors)[open ? 1 : 0];
}

struct NamedCursor {
  const char* name;
  int number;
};

// crDefault and crArrow have no case in CursorForNumber and end at its default arrow.
constexpr NamedCursor kNames[] = {
    {"crDefault", 0},      {"crArrow", -2},     {"crCross", -3},      {"crIBeam", -4},
    {"crSizeNESW", -6},    {"crSizeNS", -7},    {"crSizeNWSE", -8},   {"crSizeWE", -9},
    {"crUpArrow", -10},    {"crHourGlass", -11}, {"crDrag", -12},     {"crNoDrop", -13},
    {"crHSplit", -14},     {"crVSplit", -15},   {"crMultiDrag", -16}, {"crSQLWait", -17},
    {"crNo", -18},         {"crAppStart", -19}, {"crHelp", -20},      {"crHandPoint", -21},
    {"crSizeAll", -22},
};

// Folds only ASCII letters and needs both strings to end together: "CRARROW" matches "crArrow",
// while "crArrowX" matches nothing.
bool SameAscii(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return i == a.size() && !b[i];
}

}  // namespace

QCursor CursorForNumber(int n) {
  switch (n) {
    case -3: return Qt::CrossCursor;
    case -4: return Qt::IBeamCursor;
    case -6: return Qt::SizeBDiagCursor;
    case -7: return Qt::SizeVerCursor;
    case -8: return Qt::SizeFDiagCursor;
    case -9: return Qt::SizeHorCursor;
    case -10: return Qt::UpArrowCursor;
    case -11:
    case -17: return Qt::WaitCursor;
    case -12: return Qt::DragMoveCursor;
    case -13:
    case -18: return Qt::ForbiddenCursor;
    case -14: return Qt::SplitHCursor;
    case -15: return Qt::SplitVCursor;
    case -16: return Qt::DragCopyCursor;
    case -19: return Qt::BusyCursor;
    case -20: return Qt::WhatsThisCursor;
    case -21: return Qt::PointingHandCursor;
    case -22: return Qt::SizeAllCursor;
    case crZoom: return GlassCursor(Glass::Plain);
    case crZoomIn: return GlassCursor(Glass::Plus);
    case crZoomOut: return GlassCursor(Glass::Minus);
    case crHandOpened: return HandCursor(true);
    case crHandClosed: return HandCursor(false);
    // Any number not listed, including 0 and -2, gives the plain arrow.
    default: return Qt::ArrowCursor;
  }
}

int CursorNumberFromText(const std::string& text, bool& ok) {
  for (const NamedCursor& c : kNames)
    if (SameAscii(text, c.name)) {
      ok = true;
      return c.number;
    }
  // A miss returns 0, which is also crDefault's number, so callers must check ok to tell the two
  // apart.
  ok = false;
  return 0;
}

}  // namespace vedar
