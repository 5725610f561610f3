#pragma once
// Elements the viewer makes in place of litehtml's own: those of tags whose presentational
// attributes (bgcolor, cellpadding, <font size=+1> ...) litehtml leaves out or maps wrongly, pictures
// with a placeholder, and the boxes that form control widgets cover. Blocks and list items raise
// the text of superscripts after litehtml's layout; the common inline tags are ours for the letter
// spacing and small capitals their text takes.
#include <litehtml/litehtml.h>

#include <string>

namespace vedar {

// The element for a tag with presentational attributes, or null to let litehtml make its own.
litehtml::element::ptr CreateHtmlElement(const char* tag,
                                         const std::shared_ptr<litehtml::document>& doc);

// An attribute's value as CSS: "100" -> "100px", "50%" kept, "" when it makes no length.
std::string LegacyLength(std::string_view value);
// "ff0000" -> "#ff0000"; names and "#..." kept.
std::string LegacyColor(std::string_view value);
// <font size>: 1..7, or +N/-N from 3, as pixels for a default size.
int LegacyFontPixels(std::string_view size, int defaultPx);

// The box of a form control: an empty inline block of the widget's size. A negative width makes
// no box (hidden inputs).
class THtmlControlElement : public litehtml::html_tag {
 public:
  // `baseline`: from the box's bottom up to the baseline of the control's text, which sits on the
  // line's baseline as the text around it does.
  THtmlControlElement(const std::shared_ptr<litehtml::document>& doc, int width, int height, int baseline = 0);
  // Options and the text area's text belong to the widget, not to the page's flow.
  bool appendChild(const litehtml::element::ptr&) override { return false; }
  void parse_attributes() override;
  // Aligns by its own style, not a cell's valign passed down.
  void parse_styles(bool is_reparse) override;
  int get_base_line() override { return baseline_; }

 private:
  int width_;
  int height_;
  int baseline_;
};

}  // namespace vedar
