#pragma once
// litehtml's document container for the viewer: fonts, text, pictures, backgrounds and borders
// painted with QPainter; pages, pictures and style sheets read through the archive lookup.
#include <litehtml/litehtml.h>

#include <QImage>
#include <QRect>
#include <functional>
#include <map>
#include <string>

#include "uHtmlStyle.h"

namespace vedar {

// A program name (1251) for `name` as written in a page (1251, '/' or '\'), relative to
// `folder` (1251, with a trailing separator, or empty for the archive's root).
std::string ResolveHtmlName(std::string_view name, std::string_view folder);

// The page's bytes as UTF-8: a UTF-8 BOM or a charset=utf-8 meta keeps them, else they are 1251.
std::string HtmlBytesToUtf8(std::string_view bytes);

// Old pages hide their style sheets from old browsers in "<!-- ... -->". A browser ignores the two
// marks in a style sheet; litehtml reads "<!--" as part of the first selector and drops that rule.
// Blanks them in every <style> element (the page keeps its length), or in a whole style sheet.
void BlankStyleCommentMarks(std::string& html);
void BlankCommentMarksOfStyleSheet(std::string& css);

// A browser moves text after a tab in <pre> to the next multiple of 8 columns from the start of
// its line; litehtml makes every tab four spaces. Each tab there becomes the spaces up to its stop.
void ExpandPreTabs(std::string& html);

// What litehtml's fonts lack, carried to create_font at the end of the family name: letter
// spacing in pixels and small capitals. Empty for neither.
std::string HtmlFontVariant(double letterSpacing, bool smallCaps);

class THtmlContainer : public litehtml::document_container {
 public:
  THtmlContainer();
  virtual ~THtmlContainer();

  // Folder (1251, with separator) that page names are resolved against.
  std::string base;
  std::string defaultFontName = "Times New Roman";  // UTF-8
  int defaultFontPx = 16;
  std::string title;  // UTF-8, from <title>
  // The area that litehtml lays out into and the root background fills (device pixels).
  QRect client;
  QPainter* painter = nullptr;  // set around drawing only
  bool print = false;  // the "print" media type, for laying pages out for a printer
  THtmlMode mode = THtmlMode::Quirks;  // the shown page's, from its DOCTYPE

  std::function<void(const std::string& url)> onAnchorClick;  // UTF-8
  std::function<void(const std::string& cursor)> onCursor;
  // Makes the element for a form control tag, or returns null.
  std::function<litehtml::element::ptr(const char* tag, const litehtml::string_map& attributes,
                                       const std::shared_ptr<litehtml::document>&)>
      createControl;

  // The decoded picture, null when missing or broken; looked up once per name.
  const QImage& Image(const char* src, const char* baseurl);
  void ClearImages() { images_.clear(); }
  static void DrawPlaceholder(QPainter* painter, const QRect& rect);

  litehtml::uint_ptr create_font(const char* faceName, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr hFont) override;
  int text_width(const char* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override;
  const char* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const char* src, const char* baseurl, bool redraw_on_ready) override;
  void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                    const litehtml::position& draw_pos, bool root) override;
  void set_caption(const char* caption) override;
  void set_base_url(const char* base_url) override;
  void link(const std::shared_ptr<litehtml::document>& doc,
            const litehtml::element::ptr& el) override;
  void on_anchor_click(const char* url, const litehtml::element::ptr& el) override;
  void set_cursor(const char* cursor) override;
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                  litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                bool valid_x, bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  litehtml::element::ptr create_element(const char* tag_name,
                                        const litehtml::string_map& attributes,
                                        const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  std::string Resolve(const char* src, const char* baseurl) const;
  std::string ReadStyleSheet(const std::string& name);

  std::map<std::string, QImage> images_;
  int clipDepth_ = 0;
};

}  // namespace vedar
