#pragma once
// The html_grid control of structure files: an HTML control that owns a table model, loads it
// from a file of the course and shows the generated table, optionally centred.
#include <memory>
#include <string>

#include "skHTML.h"
#include "uGridHtml.h"

namespace vedar {

class TskHtmlGrid : public TSkHtml {
  Q_OBJECT
 public:
  explicit TskHtmlGrid(QWidget* parent = nullptr);

  bool RefreshOn() const { return refresh_; }
  // The engine switches it off while a section's keys are applied, so the table is generated
  // once, after all of them.
  void SetRefresh(bool on);
  bool Centred() const { return centred_; }
  TGridHtml& Table() { return *table_; }
  // Reads the table file through the archive lookup (archive first, then disk).
  void Load(const std::string& file);
  void Refresh();
  // The section's keys other than the common ones. EConvertError for a bad number.
  void SetKey(const std::string& key, const std::string& value);

 private:
  bool refresh_ = true;
  bool centred_ = false;
  std::unique_ptr<TGridHtml> table_;
};

}  // namespace vedar
