#pragma once
// The form controls of one page: real Qt widgets over the page, each covering the box litehtml
// laid out for its tag.
#include <litehtml/litehtml.h>

#include <QButtonGroup>
#include <QRect>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "uHtmlViewer.h"

class QPainter;

namespace vedar {

class THtmlForms {
 public:
  explicit THtmlForms(QWidget* host);
  ~THtmlForms();
  THtmlForms(const THtmlForms&) = delete;
  THtmlForms& operator=(const THtmlForms&) = delete;

  // Reads the controls of a page (UTF-8) before litehtml parses it: litehtml hands attributes over
  // sorted by name and drops options, so the page's own order comes from this pass. Returns the
  // deepest nesting of elements in the page (the walk itself takes no stack for it).
  int Scan(const std::string& html);
  // The element (and widget) for an input, select or text area; null for other tags.
  litehtml::element::ptr Create(const char* tag, const litehtml::string_map& attributes,
                                const std::shared_ptr<litehtml::document>& doc);
  // Deletes every widget and forgets every control.
  void Clear();

  // Puts each widget over its element's box, shifted by the scroll offset, shown when the element
  // is visible in the document `root`.
  void Place(const litehtml::element::ptr& root, int dx, int dy);
  // Draws the visible controls as their widgets look, at document positions; with an `area`, only
  // those whose boxes meet it.
  void Render(const litehtml::element::ptr& root, QPainter& painter, const QRect& area = {});

  std::vector<THtmlFormControl*> Controls() const;

  struct TOption {
    std::string value, text;  // UTF-8
    bool selected = false;
  };
  struct TScanned {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;  // UTF-8, in the page's order
    std::vector<TOption> options;
    std::string text;  // a text area's content
  };

 private:
  struct TEntry {
    std::unique_ptr<THtmlFormControl> control;
    std::weak_ptr<litehtml::element> element;
  };
  QWidget* host_;
  std::vector<TScanned> scanned_;
  size_t next_ = 0;
  std::vector<TEntry> entries_;
  std::map<std::string, std::unique_ptr<QButtonGroup>> groups_;
};

}  // namespace vedar
