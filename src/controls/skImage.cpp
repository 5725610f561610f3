// The picture control: loading, fitting with its exact pixel sizes, centring, and the picture
// commands that write files.
#include "skImage.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>

#include "gPackUtils.h"
#include "skUtils.h"
#include "uAlignLayout.h"
#include "uGridHtml.h"
#include "uJpeg.h"
#include "uMessages.h"
#include "uOsPath.h"
#include "uPicture.h"
#include "uText.h"
#include "uUtils.h"

namespace vedar {

namespace {

double PercentScale(const std::string& value) { return StrToInt(value) / 100.0; }

}  // namespace

QSize TFitResult::Size() const {
  return {static_cast<int>(std::ceil(Width)), static_cast<int>(std::ceil(Height))};
}

std::optional<TFitResult> FitPicture(int w, int h, int pw, int ph, double minScale, double maxScale) {
  if (pw <= 0 || ph <= 0 || w <= 0 || h <= 0) return std::nullopt;
  TFitResult r;
  r.Width = w;
  r.Height = h;
  double s = (pw - 2.0) / r.Width;
  if (minScale > 0 && s < minScale) s = minScale;
  if (maxScale > 0 && s > maxScale) s = maxScale;
  r.Width *= s;
  r.Height *= s;
  // The limits hold for the width only: the height correction may go below the minimum.
  if (r.Height > ph - 2.0) {
    s = (ph - 2.0) / r.Height;
    r.Width *= s;
    r.Height *= s;
  }
  r.Factor = s;
  // A parent of two pixels or less has no room; nothing is made of a factor of zero or less.
  if (s <= 0 || r.Width <= 0 || r.Height <= 0) return std::nullopt;
  const QSize size = r.Size();
  if (!PictureSizeAllowed(size)) return std::nullopt;
  return r;
}

TSkImage::TSkImage(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  WatchParent();
}

TSkImage::~TSkImage() {
  if (watched_) watched_->removeEventFilter(this);
}

void TSkImage::WatchParent() {
  // The picture follows its parent's size: the parent's resize is where the fit changes.
  if (watched_ == parentWidget()) return;
  if (watched_) watched_->removeEventFilter(this);
  watched_ = parentWidget();
  if (watched_) watched_->installEventFilter(this);
}

void TSkImage::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::ParentChange) WatchParent();
}

void TSkImage::SetKey(const std::string& key, const std::string& value) {
  if (key == "load") Load(value);
  else if (key == "scale") SetScale(TextToBool(value, false));
  else if (key == "min_scale") MinScale = PercentScale(value);
  else if (key == "max_scale") MaxScale = PercentScale(value);
  else if (key == "center") SetCenter(TextToBool(value, false));
}

void TSkImage::SetCenter(bool on) {
  center_ = on;
  setAlignment(on ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

void TSkImage::ShowPicture(const QImage& image) {
  picture_ = image;
  setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

void TSkImage::Load(const std::string& name) {
  if (name.empty() || name == FileName) return;
  FileName = name;
  QSize natural;
  std::unique_ptr<QImage> bitmap = ReadPicture(name, Scale, natural);
  NaturalWidth = natural.width();
  NaturalHeight = natural.height();
  if (Fit(*bitmap, natural, true)) resize(bitmap->size());
  ShowPicture(*bitmap);
  // A parent that fills its own parent lays its children out again.
  QWidget* p = parentWidget();
  if (p && GetAlign(p) == TAlign::Client && p->parentWidget()) ApplyLayout(p->parentWidget());
}

void TSkImage::SetScale(bool on) {
  Scale = on;
  if (!on || picture_.isNull()) return;
  // Fitted from the picture as loaded: a copy of what is shown now would enlarge a reduced
  // picture and lose its detail.
  QImage copy = picture_;
  QSize natural = picture_.size();
  if (!FileName.empty() && (picture_.width() != NaturalWidth || picture_.height() != NaturalHeight)) {
    try {
      copy = *ReadPicture(FileName, true, natural);
    } catch (const std::exception&) {
      copy = picture_;
      natural = picture_.size();
    }
  }
  if (Fit(copy, natural, false) || copy.size() != picture_.size()) ShowPicture(copy);
}

void TSkImage::SuspendScaling() {
  SavedScale = Scale;
  SetScale(false);
  ScalingSuspended = true;
}

void TSkImage::ResumeScaling() {
  if (!ScalingSuspended) return;
  SetScale(SavedScale);
  ScalingSuspended = false;
}

std::optional<QSize> TSkImage::FittedSize(QSize natural) const {
  const QWidget* p = parentWidget();
  if (!p || p->width() == 0 || p->height() == 0) return std::nullopt;
  const std::optional<TFitResult> fit =
      FitPicture(natural.width(), natural.height(), p->width(), p->height(), MinScale, MaxScale);
  if (!fit) return std::nullopt;
  return fit->Size();
}

std::unique_ptr<QImage> TSkImage::ReadPicture(const std::string& name, bool fitting, QSize& natural) const {
  // Decoding a large photograph whole only to shrink it costs its full size twice over in time and
  // memory; the decoder's own reduction stops short of the fitted size and the resampling does the rest.
  return LoadBitmapFile(
      name, [&](QSize n) { return fitting ? FittedSize(n).value_or(QSize()) : QSize(); }, natural);
}

bool TSkImage::Fit(QImage& bitmap, QSize natural, bool onlyWhenScaling) {
  if (onlyWhenScaling && !Scale) return false;
  if (bitmap.isNull()) return false;
  const std::optional<QSize> size = FittedSize(natural);
  if (!size) return false;
  resize(*size);
  if (*size != bitmap.size()) {
    // Qt's smooth transformation is bilinear, up or down; it works on 32-bit pixels, other
    // formats (bitmaps of a palette) are widened first.
    const QImage::Format f = bitmap.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
      bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
    bitmap = bitmap.scaled(*size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return *size != natural;
}

bool TSkImage::RefitNeeded() const {
  if (!isVisible() || !Scale || NaturalWidth == 0 || NaturalHeight == 0) return false;
  const QWidget* p = parentWidget();
  if (!p) return false;
  // Whether the parent grew or shrank: a picture made small for a small parent grows back.
  const std::optional<QSize> size = FittedSize(QSize(NaturalWidth, NaturalHeight));
  return size && *size != picture_.size();
}

void TSkImage::HandleResize() {
  if (Busy) return;
  Busy = true;
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{Busy};
  QWidget* p = parentWidget();
  if (!p) return;
  auto centre = [&] { move((p->width() - width()) / 2, (p->height() - height()) / 2); };
  centre();
  if (!FileName.empty() && RefitNeeded()) {
    QSize natural;
    std::unique_ptr<QImage> bitmap = ReadPicture(FileName, true, natural);
    // A refit is needed because the size shown is not the fitted one, whatever the file's is.
    Fit(*bitmap, natural, true);
    ShowPicture(*bitmap);
    centre();  // the fit gave the control its new size
  }
}

void TSkImage::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  try {
    HandleResize();
  } catch (const std::exception& e) {
    ShowMessage(Message{MessageKind::Error, {}, e.what()});
  }
}

bool TSkImage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_ && event->type() == QEvent::Resize) {
    try {
      HandleResize();
    } catch (const std::exception& e) {
      ShowMessage(Message{MessageKind::Error, {}, e.what()});
    }
  }
  return false;
}

void TSkImage::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // Taken here, so that the parent (a panel that drags its window) never sees it: only the
  // picture's own `move` key makes a press drag the window.
  event->accept();
  emit LeftMouseDown();
}

void TSkImage::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}

void TSkImage::contextMenuEvent(QContextMenuEvent* event) {
  if (Menu) Menu->popup(event->globalPos());
  else QLabel::contextMenuEvent(event);
}

void TSkImage::SaveAs() {
  if (FileName.empty()) return;
  const std::string name = AskSaveFileName("*.jpg|*.jpg|*.*|*.*", ".jpg", "");
  if (!name.empty()) SaveJpeg(name);
}

bool TSkImage::SaveJpeg(const std::string& fileName) {
  // The picture as it is in its file, not as the window shows it.
  const std::unique_ptr<QImage> bitmap = LoadBitmapFile(FileName);
  const std::unique_ptr<TJpegImage> jpeg = BitmapToJpeg(bitmap.get(), 90);
  if (jpeg && jpeg->SaveToFile(fileName)) return true;
  ShowMessage(Message{MessageKind::Error, {}, T1251("Не удалось сохранить рисунок в файл ") + ShownPath(fileName)});
  return false;
}

bool WriteBitmapFile(const QImage& image, const std::string& fileName) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "BMP")) return false;
  return WriteOsFileAtomically(OsPath(fileName), std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

bool TSkImage::SetAsWallpaper() {
  if (FileName.empty()) return false;
  const std::unique_ptr<QImage> bitmap = LoadBitmapFile(FileName);
  const std::string target = WindowsDir() + "wallp.bmp";
  if (!WriteBitmapFile(*bitmap, target)) {
    ShowMessage(Message{MessageKind::Error, {}, T1251("Не удалось записать файл обоев ") + ShownPath(target)});
    return false;
  }
  SetWallpaper(target, false);
  return true;
}

std::string TSkImage::PrintPage() const {
  return "<img src=\"" + HtmlText(ExpandRelativePath(FileName, {})) + "\">";
}

}  // namespace vedar
