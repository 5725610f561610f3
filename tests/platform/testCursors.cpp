/*
 * Checks how CursorForNumber turns a cursor number into a QCursor, and how CursorNumberFromText
 * turns an identifier into such a number. Plain numbers map to standard Qt shapes, and unknown
 * ones fall back to the arrow. The hand and magnifying-glass numbers give drawn bitmap cursors,
 * whose pixels, hot spots and reuse are probed directly.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "uCursors.h"

using namespace vedar;

TEST(Cursors, NumbersGiveTheirShapes) {
  const std::pair<int, Qt::CursorShape> cases[] = {
      {0, Qt::ArrowCursor},          {-2, Qt::ArrowCursor},        {-3, Qt::CrossCursor},
      {-4, Qt::IBeamCursor},         {-6, Qt::SizeBDiagCursor},    {-7, Qt::SizeVerCursor},
      {-8, Qt::SizeFDiagCursor},     {-9, Qt::SizeHorCursor},      {-10, Qt::UpArrowCursor},
      {-11, Qt::WaitCursor},         {-12, Qt::DragMoveCursor},    {-13, Qt::ForbiddenCursor},
      {-14, Qt::SplitHCursor},       {-15, Qt::SplitVCursor},      {-16, Qt::DragCopyCursor},
      {-17, Qt::WaitCursor},         {-18, Qt::ForbiddenCursor},   {-19, Qt::BusyCursor},
      {-20, Qt::WhatsThisCursor},    {-21, Qt::PointingHandCursor}, {-22, Qt::SizeAllCursor},
      // Unknown numbers, including the gaps, are the arrow.
      {-1, Qt::ArrowCursor},         {-5, Qt::ArrowCursor},        {-23, Qt::ArrowCursor},
      {1, Qt::ArrowCursor},          {139, Qt::ArrowCursor},       {145, Qt::ArrowCursor},
  };
  // Many numbers share one expected shape, so the streamed number is what names a failing case.
  for (const auto& [n, shape] : cases) EXPECT_EQ(CursorForNumber(n).shape(), shape) << n;
}

TEST(Cursors, HandsAreOurOwnDistinctBitmaps) {
  const QCursor open = CursorForNumber(crHandOpened), closed = CursorForNumber(crHandClosed);
  ASSERT_EQ(open.shape(), Qt::BitmapCursor);
  ASSERT_EQ(closed.shape(), Qt::BitmapCursor);
  EXPECT_NE(open.pixmap().toImage(), closed.pixmap().toImage());
  // The open hand's fingers reach above the folded ones.
  EXPECT_GT(qAlpha(open.pixmap().toImage().pixel(10, 7)), 0);
  EXPECT_EQ(qAlpha(closed.pixmap().toImage().pixel(10, 7)), 0);
}

TEST(Cursors, MagnifyingGlassesAreDistinctBitmapsWithTheHotSpotInTheGlass) {
  QImage images[3];
  for (int i = 0; i < 3; ++i) {
    // crZoom + i walks three consecutive numbers from crZoom, and the test relies on all three
    // being magnifying glasses.
    const QCursor c = CursorForNumber(crZoom + i);
    ASSERT_EQ(c.shape(), Qt::BitmapCursor) << i;
    EXPECT_EQ(c.pixmap().size(), QSize(32, 32));
    images[i] = c.pixmap().toImage();
    // The hot spot is the centre of the ring.
    const QPoint hot = c.hotSpot();
    // Each point 8 pixels left, right, above and below the hot spot must be at least partly
    // opaque, so the hot spot sits inside a drawn ring.
    for (const QPoint ring : {QPoint(8, 0), QPoint(-8, 0), QPoint(0, 8), QPoint(0, -8)})
      EXPECT_GT(qAlpha(images[i].pixel(hot + ring)), 0) << i;
    EXPECT_EQ(qAlpha(images[i].pixel(0, 31)), 0) << i;
  }
  // Only for the first glass is the hot spot itself checked to be transparent; the centres of the
  // other two are left unchecked.
  EXPECT_EQ(qAlpha(images[0].pixel(CursorForNumber(crZoom).hotSpot())), 0);
  EXPECT_NE(images[0], images[1]);
  EXPECT_NE(images[1], images[2]);
  EXPECT_NE(images[0], images[2]);
  // The cached cursor is drawn once.
  EXPECT_EQ(CursorForNumber(crZoomIn).pixmap().cacheKey(), CursorForNumber(crZoomIn).pixmap().cacheKey());
}

TEST(Cursors, IdentifiersIgnoreAsciiCaseAndOthersAreRefused) {
  const std::pair<const char*, int> known[] = {
      {"crDefault", 0},    {"crArrow", -2},      {"CRCROSS", -3},     {"cribeam", -4},
      {"crSizeNESW", -6},  {"crSizeNS", -7},     {"crSizeNWSE", -8},  {"crSizeWE", -9},
      {"crUpArrow", -10},  {"crHourGlass", -11}, {"crDrag", -12},     {"crNoDrop", -13},
      {"crHSplit", -14},   {"crVSplit", -15},    {"crMultiDrag", -16}, {"crSQLWait", -17},
      {"crNo", -18},       {"crAppStart", -19},  {"crHelp", -20},     {"crHandPoint", -21},
      {"crSizeAll", -22},
  };
  for (const auto& [text, n] : known) {
    // ok is preset to the opposite of what each loop expects, so a parser that never writes it
    // fails the check.
    bool ok = false;
    EXPECT_EQ(CursorNumberFromText(text, ok), n) << text;
    EXPECT_TRUE(ok) << text;
  }
  // The refused inputs are an empty string, a bare number, the prefix alone, a truncated name, an
  // extended name, one with a leading space, and crZoom, which CursorForNumber draws but the
  // parser does not accept by name.
  for (const char* text : {"", "-21", "cr", "crHandPoin", "crHandPointX", " crNo", "crZoom"}) {
    bool ok = true;
    CursorNumberFromText(text, ok);
    EXPECT_FALSE(ok) << text;
  }
}
