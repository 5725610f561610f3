#pragma once
// What rendering and checking an exam share: the running id of answer controls and the right
// answers of text fields, and the files a test file names.
#include <string>
#include <vector>

#include "uText.h"

namespace vedar {

// The four files a test file's LISTDATA names, relative to dir_test.
struct TListData {
  std::string title;
  std::string templ;     // template
  std::string repTitle;  // rep_title
  std::string repBody;   // rep_body
};

struct TRenderState {
  int IdCounter = 0;
  TStringList FieldIds;      // id of each text field that has a right answer
  TStringList FieldAnsvers;  // and that answer
  // The last id of each rendered question, ascending: question k owns the ids after entry k-1
  // up to entry k.
  std::vector<int> QuestionLastIds;
};

}  // namespace vedar
