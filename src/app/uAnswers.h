#pragma once
// The answers of an exam page's controls: filling in the right ones (Ctrl+O) and checking what is
// there. The main window and the course checker share them, so a course that passes the checker
// is marked by the very code a pupil's exam is marked by.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "uCheck.h"
#include "uExamData.h"
#include "uHtmlViewer.h"
#include "uOptions.h"

namespace vedar {

// Puts the right answer into every control that has one: radios by need, text fields by the
// recorded answers (in the form the check accepts), lists by need.
void FillRightAnswers(const std::vector<THtmlFormControl*>& controls, const TRenderState& render);

// Whether a control holds an answer: a radio or box checked, a field with text, a list with a
// chosen option whose value is not empty.
bool HasAnswer(const THtmlFormControl& control);

// The questions of an exam page (its controls grouped by their data-q number) and those of them
// that no control answers.
struct TAnswerCount {
  int questions = 0;
  int answered = 0;
  std::unordered_set<int> open;  // the numbers of the questions left unanswered
};
TAnswerCount CountAnswers(const std::vector<THtmlFormControl*>& controls);

// Checks the controls of one exam page one after another, marking each in the report.
class TAnswerCheck {
 public:
  // `open`: the questions left unanswered, whose right option the report marks as such.
  TAnswerCheck(const TRenderState& render, const TOptions& options, std::unordered_set<int> open = {});
  // Marks the control's answer in the report; true when it counts as a right answer. An empty
  // text field is given the "no answer" text, as the pupil sees it in the report.
  bool Check(THtmlFormControl& control, TReportMarker& report);
  // The recorded right answers without those of wrong answers: a wrong answer's right one leaves
  // the lists.
  TRenderState Remaining() const;

 private:
  const TRenderState& render_;
  const TOptions& options_;
  std::unordered_map<std::string, std::vector<size_t>> fields_;  // id -> its places in render_'s lists
  std::vector<bool> dropped_;
  std::unordered_set<int> open_;
};

}  // namespace vedar
