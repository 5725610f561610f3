#pragma once
// The picture control of structure files (type image): one picture from the archive, fitted
// into its parent between a smallest and a largest scale, kept centred, saved as JPEG, made the
// wallpaper or printed.
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>

class QMenu;

namespace vedar {

// Where a picture of w × h ends when fitted into a parent of pw × ph: the fitted size before
// rounding and the last factor applied. Nothing when there is no room or no picture, or when
// the result would be larger than a picture may be.
struct TFitResult {
  double Width = 0;
  double Height = 0;
  double Factor = 0;  // the width factor, or the height correction when that was applied
  QSize Size() const;  // Ceil of both sides
};
std::optional<TFitResult> FitPicture(int w, int h, int pw, int ph, double minScale, double maxScale);

// Writes the picture as a Windows bitmap, replacing the file only when complete.
bool WriteBitmapFile(const QImage& image, const std::string& fileName);

class TSkImage : public QLabel {
  Q_OBJECT
 public:
  explicit TSkImage(QWidget* parent = nullptr);
  ~TSkImage() override;

  bool ScalingSuspended = false;
  bool SavedScale = false;
  bool Scale = false;
  std::string Action;
  std::string FileName;
  bool Busy = false;
  int NaturalWidth = 0;
  int NaturalHeight = 0;
  double MinScale = 0;
  double MaxScale = 0;
  QPointer<QMenu> Menu;

  // load, scale, min_scale, max_scale, center; EConvertError for a bad number.
  void SetKey(const std::string& key, const std::string& value);
  // Throws EInvalidGraphic for a picture that cannot be decoded; the name is kept all the same.
  void Load(const std::string& name);
  void SetScale(bool on);
  void SuspendScaling();
  void ResumeScaling();
  void SetCenter(bool on);
  bool Center() const { return center_; }
  const QImage& Picture() const { return picture_; }

  // Asks for a name and saves the unscaled picture there as JPEG of quality 90.
  void SaveAs();
  // False (after a message) when the file could not be written.
  bool SaveJpeg(const std::string& fileName);
  // wallp.bmp in the Windows folder, made the desktop's wallpaper, not tiled.
  bool SetAsWallpaper();
  // The one-line page that prints the picture.
  std::string PrintPage() const;

  // Fits the bitmap, decoded from a picture of the natural size (perhaps reduced already), into
  // the parent; true when the fitted size is not the natural one.
  bool Fit(QImage& bitmap, QSize natural, bool onlyWhenScaling);
  bool RefitNeeded() const;
  // The Ceil size of a picture of this natural size fitted into the parent, if it fits.
  std::optional<QSize> FittedSize(QSize natural) const;

 signals:
  void Clicked();
  void LeftMouseDown();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowPicture(const QImage& image);
  // The file's picture and its natural size; when fitting, decoded no larger than the fit needs.
  std::unique_ptr<QImage> ReadPicture(const std::string& name, bool fitting, QSize& natural) const;
  void HandleResize();
  void WatchParent();

  QImage picture_;
  bool center_ = false;
  QPointer<QWidget> watched_;
};

}  // namespace vedar
