/*
 * Fills an exam page's form controls with their right answers, tells whether a control holds an
 * answer, counts questions by their data-q number, and marks each control against the recorded
 * answers. TRenderState supplies two parallel lists, FieldIds and FieldAnsvers, with one place per
 * text field. FillRightAnswers and TAnswerCheck both look these places up by the control's id. A
 * TAnswerCheck drops the place of each wrong text answer, so later controls of the same id move on
 * to the next place, and Remaining returns the places still left.
 */
#include "uAnswers.h"

#include <algorithm>

#include "uUtils.h"

namespace vedar {

void FillRightAnswers(const std::vector<THtmlFormControl*>& controls, const TRenderState& render) {
  // try_emplace keeps the first place of an id that repeats, so every text field with that id gets
  // the same answer.
  std::unordered_map<std::string, size_t> fields;  // id -> its first place: one look-up a field
  for (size_t k = 0; k < render.FieldIds.size(); ++k) fields.try_emplace(render.FieldIds[k], k);
  for (THtmlFormControl* c : controls) {
    const std::string id = c->Attr("id"), need = c->Attr("need");
    switch (c->Kind) {
      case THtmlControlKind::Radio:
        // A radio whose need is missing or not a true value is unchecked, so only the right
        // options end up checked.
        c->SetChecked(TextToBool(need, false));
        break;
      case THtmlControlKind::Text: {
        // What the check accepts, not the stored code of a list answer.
        if (const auto at = fields.find(id); at != fields.end())
          c->SetText(AcceptedAnswer(render.FieldAnsvers[at->second], c->Attr("separ")));
        break;
      }
      case THtmlControlKind::Select:
        // Each option is chosen when either member of its pair equals one of RightChoices(need),
        // and unchosen otherwise, so any earlier choices are cleared.
        if (c->Multiple()) {
          const std::vector<std::string> wanted = RightChoices(need);
          for (size_t k = 0; k < c->Options.size(); ++k)
            c->SetSelected(static_cast<int>(k), std::find_if(wanted.begin(), wanted.end(), [&](const std::string& w) {
                                                   return w == c->Options[k].second || w == c->Options[k].first;
                                                 }) != wanted.end());
          break;
        }
        // A single list takes the last option whose pair matches need; with no match, its index
        // stays as it was.
        for (size_t k = 0; k < c->Options.size(); ++k)
          if (c->Options[k].second == need || c->Options[k].first == need) c->SetItemIndex(static_cast<int>(k));
        break;
      // Check boxes, text areas and buttons are left as they are.
      default:
        break;
    }
  }
}

namespace {

// The question's number that the exam gave the control; 0 for none.
int QuestionOf(const THtmlFormControl& c) {
  const std::string q = c.Attr("data-q");
  // At most nine digits, so stoi always fits in an int: "12" gives 12, while "-3", "4a" and
  // "1234567890" give 0.
  if (q.empty() || q.size() > 9 || q.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(q);
}

// What the report says of a question the pupil did not answer.
std::string NoAnswerText(const TOptions& o) {
  // A defTextAnsver made only of blanks falls back to the fixed text.
  return Trim(o.defTextAnsver).empty() ? T1251("(нет ответа)") : o.defTextAnsver;
}

}  // namespace

bool HasAnswer(const THtmlFormControl& c) {
  switch (c.Kind) {
    case THtmlControlKind::Radio:
    case THtmlControlKind::CheckBox:
      return c.Checked();
    case THtmlControlKind::Text:
    case THtmlControlKind::TextArea:
      // A text field without a widget never counts as answered.
      return c.Widget && !Trim(c.Text()).empty();
    case THtmlControlKind::Select:
      if (c.Multiple()) {
        for (int k = 0; k < static_cast<int>(c.Options.size()); ++k)
          if (c.Selected(k)) return true;
        return false;
      } else {
        // An index below 0 or past the last option means nothing is chosen.
        const int index = c.ItemIndex();
        // A leading "(не выбрано)" option carries an empty value.
        return index >= 0 && index < static_cast<int>(c.Options.size()) &&
               !Trim(c.Options[static_cast<size_t>(index)].first).empty();
      }
    default:
      return false;
  }
}

TAnswerCount CountAnswers(const std::vector<THtmlFormControl*>& controls) {
  std::unordered_map<int, bool> questions;  // number -> answered
  for (const THtmlFormControl* c : controls) {
    const int q = QuestionOf(*c);
    // Controls with no question number, and buttons, play no part; text fields without a widget
    // are skipped before they can create an entry, so a question made only of them is not counted.
    if (q <= 0 || c->Kind == THtmlControlKind::Button) continue;
    if ((c->Kind == THtmlControlKind::Text || c->Kind == THtmlControlKind::TextArea) && !c->Widget) continue;
    // operator[] makes the entry the first time a number is seen, and any one answering control
    // marks it answered: three radios of question 4 with one checked make question 4 answered.
    bool& answered = questions[q];
    answered = answered || HasAnswer(*c);
  }
  TAnswerCount count;
  count.questions = static_cast<int>(questions.size());
  for (const auto& [q, answered] : questions)
    if (answered)
      ++count.answered;
    else
      count.open.insert(q);
  return count;
}

TAnswerCheck::TAnswerCheck(const TRenderState& render, const TOptions& options, std::unordered_set<int> open)
    : render_(render), options_(options), dropped_(render.FieldIds.size(), false), open_(std::move(open)) {
  // Unlike FillRightAnswers, every place of a repeated id is kept, in list order.
  for (size_t k = 0; k < render.FieldIds.size(); ++k) fields_[render.FieldIds[k]].push_back(k);
}

bool TAnswerCheck::Check(THtmlFormControl& c, TReportMarker& report) {
  const std::string id = c.Attr("id"), need = c.Attr("need"), separ = c.Attr("separ");
  switch (c.Kind) {
    case THtmlControlKind::Radio: {
      const bool right = TextToBool(need, false), chosen = c.Checked();
      // Only the right radio of a question left wholly unanswered carries the no-answer note.
      const bool unanswered = right && !chosen && open_.count(QuestionOf(c)) > 0;
      // The report mark is trueAnsv for every right option, chosen or not; falseAnsv for a wrong
      // option that was chosen; and defAnsv for the rest.
      report.Radio(id, right ? options_.trueAnsv : chosen ? options_.falseAnsv : options_.defAnsv,
                   unanswered ? NoAnswerText(options_) : std::string());
      return chosen && right;
    }
    case THtmlControlKind::TextArea:
      // Not graded: the report shows what the pupil wrote, for the teacher.
      if (const int q = QuestionOf(c); q > 0 && c.Widget) report.Written(q, c.Text(), NoAnswerText(options_));
      return false;
    case THtmlControlKind::Select: {
      if (c.Multiple()) {
        // The chosen options as a whole, against the options that need names ("a#b").
        std::vector<std::string> chosen;
        std::string text;
        for (int k = 0; k < static_cast<int>(c.Options.size()); ++k)
          if (c.Selected(k)) {
            chosen.push_back(c.Options[static_cast<size_t>(k)].second);
            text += (text.empty() ? "" : "; ") + chosen.back();
          }
        // The chosen values are joined with "; " for the report, e.g. "a; c"; the right choices
        // are joined the same way for display.
        const bool right = CompareChoices(need, chosen);
        std::string shown;
        for (const std::string& item : RightChoices(need)) shown += (shown.empty() ? "" : "; ") + item;
        report.Select(id, right, text, shown, options_);
        return right;
      }
      const int index = c.ItemIndex();
      // When no option is chosen, an empty text is compared with need.
      const std::string text =
          index >= 0 && index < static_cast<int>(c.Options.size()) ? c.Options[static_cast<size_t>(index)].second : "";
      const bool right = CompareAnsver(need, text, "");
      report.Select(id, right, text, need, options_);
      return right;
    }
    case THtmlControlKind::Text: {
      if (!c.Widget) return false;  // a hidden field is no answer
      // typed is read before the default text is set, so an empty field is graded as empty while
      // the report shows the default text.
      const std::string typed = c.Text();
      if (typed.empty()) c.SetText(options_.defTextAnsver);
      // The first place of the id that no wrong answer took away.
      long k = -1;
      if (const auto it = fields_.find(id); it != fields_.end())
        for (const size_t place : it->second)
          if (!dropped_[place]) {
            k = static_cast<long>(place);
            break;
          }
      // When no place is left for the id, the control's own need attribute serves as the right
      // answer.
      const std::string rightAnswer = k >= 0 ? render_.FieldAnsvers[static_cast<size_t>(k)] : need;
      const bool right = CompareAnsver(rightAnswer, typed, separ);
      // Only a wrong answer drops its place. If id f has places 2 and 5 and the first f field is
      // wrong, the next f field is checked against place 5; if the first was right, the next is
      // checked against place 2 again.
      if (!right && k >= 0) dropped_[static_cast<size_t>(k)] = true;
      report.TextField(id, right, c.Text(), ShownAnswer(rightAnswer, separ), options_);
      return right;
    }
    default:
      return false;
  }
}

TRenderState TAnswerCheck::Remaining() const {
  // Keeps IdCounter and the undropped pairs, in their original order.
  TRenderState left;
  left.IdCounter = render_.IdCounter;
  for (size_t k = 0; k < dropped_.size(); ++k)
    if (!dropped_[k]) {
      left.FieldIds.push_back(render_.FieldIds[k]);
      left.FieldAnsvers.push_back(render_.FieldAnsvers[k]);
    }
  return left;
}

}  // namespace vedar
