#pragma once
// The skin cache of one window: every skin file (a Qt style sheet) is loaded once. Pictures that
// a skin names with url(...) are looked up like every other resource and handed to Qt as files.
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace vedar {

struct TSkinLink {
  std::string file;    // the name the skin was loaded from
  QString styleSheet;  // ready for QWidget::setStyleSheet
};

class TSkSkin {
 public:
  explicit TSkSkin(QWidget* window) : window_(window) {}
  // True when the file was loaded now; false for an empty name or one already in the cache.
  bool Load(const std::string& path);
  // The link of the file of that name (folders ignored, case ignored), or none.
  const TSkinLink* Link(std::string_view name) const;
  QWidget* Window() const { return window_; }

 private:
  struct AExEngine {
    std::string name;
    std::unique_ptr<TSkinLink> link;
  };
  QString ResolvePictures(const QString& sheet, const std::string& folder);

  QWidget* window_;
  std::vector<AExEngine> records_;
  std::unique_ptr<QTemporaryDir> pictures_;
  int pictureCount_ = 0;
};

// A style sheet file's text: UTF-8 when it carries a byte-order mark, code page 1251 otherwise.
QString StyleSheetText(const std::string& bytes);

}  // namespace vedar
