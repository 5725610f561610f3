#pragma once
// Assembling an exam from the test list: drawing questions from the test files, numbering them
// by exam part and rendering the exam and report pages piece by piece. No window.
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "uArrayInt.h"
#include "uArrayStr.h"
#include "uExamData.h"
#include "uOptions.h"

namespace vedar {

struct TExamResult {
  int CountA = 0;  // questions numbered in part A
  int CountB = 0;  // and in part B
  int Questions = 0;  // in the whole exam, of every part and none
};

// The part a test file belongs to, from the fifth character of its bare (1251) name: 'A', 'B',
// 'C' for that Latin letter or the Cyrillic one that looks like it, in either case; 0 for any
// other character or a shorter name.
char ExamPartOf(const std::string& fileName);

// Appends every child element of the variant, in order.
void TakeVariant(const pugi::xml_node& variant, std::vector<pugi::xml_node>& list);
// Appends one child element of the variant, drawn at random among those not in the list yet.
// False (nothing appended) when the list holds them all or there is none.
bool TakeRandomQuestion(const pugi::xml_node& variant, std::vector<pugi::xml_node>& list);

// "hh:nn:ss"; the hours go on past 23 ("25:00:00"), a negative time shows as "00:00:00".
std::string SecondsToTime(int s);

// Gives every answer control of a question's exam text (input, select, textarea) the attribute
// data-q with the question's number in the exam (from 1), so the check knows which controls
// answer one question. True when one of them is a text area.
bool TagAnswerControls(std::string& text, int question);
// The place in a question's report text where the pupil's own written answer (a text area) goes:
// the template's <pupilanswer>, or the end of the question's text. Only for a question that has
// a text area.
void MarkWrittenAnswerPlace(std::string& report, int question);

// Fills the exam and report pieces: header, then per test list entry its title (when wanted),
// report title and the drawn questions, then footer. variantNumber 0 draws at random; N takes
// every question of the LISTDATA child named VariantN (any case). A file gives at most the
// questions it has, however many are asked for. Ids and text-field answers
// start afresh in `state`. `progress` (may be empty) is called once per entry.
TExamResult AssembleExam(const TArrayInt& testList, const TOptions& options, int variantNumber,
                         TRenderState& state, TArrayStr& examPieces, TArrayStr& reportPieces,
                         const std::function<void()>& progress);

}  // namespace vedar
