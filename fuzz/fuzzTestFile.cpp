// Arbitrary bytes as a test file: parsing, reading its list data and rendering every question of
// every variant into a template that holds every placeholder must not crash.
#include <cstdint>
#include <string>
#include <string_view>

#include "uOptions.h"
#include "uQuestion.h"

namespace {

// Every placeholder a question template and a report body may hold.
const std::string kTemplate =
    "<p><num>. <quest> <hrefText> <hrefSound></p>"
    "<ans1><input type=radio id=\"<id1>\" need=\"<need1>\"><answer1></ans1>"
    "<ans2><input type=radio id=\"<id2>\" need=\"<need2>\"><answer2></ans2>"
    "<ans3><input type=radio id=\"<id3>\" need=\"<need3>\"><answer3></ans3>"
    "<ans4><input type=radio id=\"<id4>\" need=\"<need4>\"><answer4></ans4>"
    "<ans5><input type=radio id=\"<id5>\" need=\"<need5>\"><answer5></ans5>"
    "<ansver><tr><td><input type=radio id=\"<id>\" need=\"<need>\"></td><td><answer></td></tr></ansver>"
    "<input type=text id=\"<id_textfield>\"> <rans><input value=\"<need>\"></rans>"
    "<td tdparam1> <td tdparam2> <input inputparam1>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vedar::TTestDocument doc =
      vedar::ParseTestDocument(std::string_view(reinterpret_cast<const char*>(data), size));
  const pugi::xml_node listdata = doc.Root().child("LISTDATA");
  if (!listdata) return 0;
  (void)vedar::ReadListData(listdata);
  vedar::TOptions options;
  options.cAnsverTemplate = "<img src=\"%s\"> %s";
  vedar::TRenderState state;
  for (const pugi::xml_node& variant : listdata.children())
    for (const pugi::xml_node& question : variant.children())
      for (const int type : {0, 5}) {
        std::string exam = kTemplate, report = kTemplate;
        vedar::RenderQuestion(question, exam, report, type, options, state);
      }
  return 0;
}
