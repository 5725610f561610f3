#pragma once
// Grading answers, marking them in the report text, marks and the journal.
#include <map>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "uOptions.h"

namespace vedar {

bool CompareAnsver(std::string_view right, std::string_view answer, std::string_view separator);
// A list of several choices: right when the chosen options are exactly those that `right` names,
// separated by "#", in any order (compared as CompareAnsver compares items).
bool CompareChoices(std::string_view right, const std::vector<std::string>& chosen);
// The options that `right` names for a list of several choices.
std::vector<std::string> RightChoices(std::string_view right);
// A right answer as a pupil reads it: a list answer ("$1") shows its acceptable forms joined with
// "или", the other forms as they are written (without a mode prefix).
std::string ShownAnswer(std::string_view right, std::string_view separator);
// An answer that CompareAnsver accepts for this right answer: for a list answer its first form.
std::string AcceptedAnswer(std::string_view right, std::string_view separator);

// "2" .. "5" by the share of right answers; a part without questions gives "2".
std::string MarkFor(int right, int total);
// The journal's mark of an exam: the mean of the two parts' marks, rounded down; a part that had
// no questions leaves the other part's mark alone.
std::string JournalMark(int rightA, int countA, int rightB, int countB);

// What the report page says of the whole exam. Texts are 1251.
struct TExamSummary {
  int right = 0, total = 0;
  int rightA = 0, countA = 0, rightB = 0, countB = 0;
  std::string mark;     // the journal's mark
  int variant = 0;      // 0: drawn at random
  std::string date;     // "dd.MM.yyyy"
  std::string time;     // "hh:mm" of the check
  std::string spent;    // "hh:nn:ss"
};

// "вариант 3", or "случайный вариант".
std::string VariantText(int variant);
// The summary as a block of its own, for a report header without places for it.
std::string SummaryBlock(const TExamSummary& s);
// The places a report header may hold: <res_summary> (the whole block), <res_right>,
// <res_total>, <res_right_a>, <res_count_a>, <res_right_b>, <res_count_b>, <res_mark>,
// <res_variant>, <res_date>, <res_time>, <res_spent>. Fills them in; a report without any gets
// the block at the top of its body.
void PutSummary(std::string& report, const TExamSummary& s);
// Takes the places out of a page that is not a report (the exam page shares the header).
void ClearSummaryPlaces(std::string& page);

// The place in a question's report text where the pupil's written answer (a text area) goes.
std::string WrittenAnswerPlace(int question);

// Marks the answers of a whole report in one pass over its text: the places of every id are found
// once, the marks are collected and put in when the text is taken. A report of any size is marked
// in time linear in its length and its number of answers. Each mark returns false when the report
// holds no place for it (or the place was marked already). The texts (typed, chosen, right) are
// plain text; they are escaped on their way into the report.
class TReportMarker {
 public:
  explicit TReportMarker(std::string report);
  // `note` (plain text, may be empty) follows the picture: the right option of a question left
  // unanswered says so.
  bool Radio(const std::string& id, const std::string& picture, const std::string& note = {});
  bool Select(const std::string& id, bool right, const std::string& text, const std::string& need,
              const TOptions& options);
  bool TextField(const std::string& id, bool right, const std::string& text, const std::string& rightAnswer,
                 const TOptions& options);
  // The pupil's own written answer (a text area) at its question's place; an empty one shows
  // `none`. False when the report has no place for that question.
  bool Written(int question, const std::string& text, const std::string& none);
  // The report with every mark in place.
  std::string Text() const;

 private:
  struct TEdit {
    size_t begin, end;
    std::string text;
  };
  // The first place of `key` at or after `from`, in the report as it was given.
  size_t Find(const std::string& key, size_t from = 0) const;
  bool Edit(size_t begin, size_t end, std::string text);

  std::string report_;
  std::unordered_map<std::string, std::vector<size_t>> places_;  // key -> positions, ascending
  std::map<size_t, TEdit> edits_;                                 // by begin
};

// Marking of one answer in the report text R (a marker for one answer).
bool MarkRadio(std::string& report, const std::string& id, const std::string& picture);
bool MarkSelect(std::string& report, const std::string& id, bool right, const std::string& text,
                const std::string& need, const TOptions& options);
bool MarkTextField(std::string& report, const std::string& id, bool right, const std::string& text,
                   const std::string& rightAnswer, const TOptions& options);

// The journal: the per-user data folder + dir_journal, with a trailing separator.
std::string DiaryDir(const TOptions& options);
std::string DiaryFile(const TOptions& options);
std::string DiaryRow(int right, int total, const std::string& mark, const std::string& date,
                     const std::string& timeUsed);
// Inserts the row at every "<insert>" of the journal (made from "content\Journal.htm" the first
// time) and replaces the file whole. False, with the reason, when it cannot be written; the old
// journal then stays as it was.
bool AddDiaryRow(const TOptions& options, const std::string& row, std::string* error = nullptr);
bool ClearDiaryFile(const TOptions& options, std::string* error = nullptr);

}  // namespace vedar
