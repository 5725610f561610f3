#pragma once
// Test files (XML, 1251 unless they say UTF-8) and the rendering of one question into the exam
// page and the report page. No window: the main window calls these.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "uExamData.h"
#include "uOptions.h"

namespace vedar {

// A parsed test file. Nodes taken from it are valid while it lives.
class TTestDocument {
 public:
  TTestDocument();
  pugi::xml_node Root() const { return *doc_; }  // the document node
  bool Empty() const { return !doc_->first_child(); }
  // The line (from 1) of the author's file where the node starts; 0 when it is not known.
  int LineOf(const pugi::xml_node& node) const;

 private:
  friend TTestDocument ParseTestDocument(std::string_view bytes, std::string* error);
  std::unique_ptr<pugi::xml_document> doc_;  // on the heap: moving the object keeps nodes valid
  std::vector<size_t> lineStarts_;           // in the text the parser read
};

// Parses the bytes of a test file: UTF-8 when they start with a BOM or the declaration says
// encoding="utf-8", 1251 otherwise. A malformed file gives an empty document and, when `error`
// is given, the parser's description there (1251) with the line and column of the author's file.
TTestDocument ParseTestDocument(std::string_view bytes, std::string* error = nullptr);
// Whether a test file's bytes are read as UTF-8 (a BOM or encoding="utf-8"); 1251 otherwise.
bool TestFileIsUtf8(std::string_view bytes);
// Looks the file up in the archive, then on disk. A missing file shows the lookup's message, a
// malformed one a message of its own; both give an empty document.
TTestDocument LoadTestFile(const std::string& name);

// The node's content as 1251 text: its text and CDATA children as they are (escaped or CDATA
// HTML comes out as markup), child elements serialized as markup.
std::string NodeText(const pugi::xml_node& node);
// The attribute's value in 1251; empty when absent.
std::string AttrText(const pugi::xml_node& node, const char* name);
// The element's name equals `name` without regard to case.
bool IsNamed(const pugi::xml_node& node, std::string_view name);

TListData ReadListData(const pugi::xml_node& listdata);

// Finds the first occurrence of each tag without regard to case. When both occur it deletes from
// the start of the open tag through the end of the close tag (nothing when the close tag comes
// first) and returns true; otherwise it changes nothing and returns false.
bool CutTaggedBlock(std::string& text, std::string_view openTag, std::string_view closeTag);

// The type_test that keeps the answer options in file order; every other value draws their order.
constexpr int kKeepOptionOrder = 5;

// Fills the question into E (exam text) and R (report text), both copies of the question
// template and report body with <num> already replaced. Ids come from state.IdCounter; text
// fields with a right answer are recorded in state.FieldIds / FieldAnsvers. typeTest 5 keeps the
// options in file order.
void RenderQuestion(const pugi::xml_node& question, std::string& E, std::string& R, int typeTest,
                    const TOptions& options, TRenderState& state);

}  // namespace vedar
