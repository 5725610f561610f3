#pragma once
// The plain sub-window that structure files open (form_show and the program's own dialogs).
#include "skForm.h"

namespace vedar {

class TfrmFORM : public TSkForm {
  Q_OBJECT
 public:
  explicit TfrmFORM(QWidget* parent = nullptr);
};

}  // namespace vedar
