// Arbitrary bytes as options.txt: the settings and the test list are read, and, when the program
// would start with them, the exam is assembled from the demo course's test files (a drawn exam and
// variant 1) and every answer of its report is marked.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzSupport.h"
#include "gPackUtils.h"
#include "uCheck.h"
#include "uExamen.h"
#include "uOptions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vedar::fuzz::StartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vedar::TKeepData settings(vedar::SplitLines(std::string_view(reinterpret_cast<const char*>(data), size)));
  vedar::TArrayInt testList;
  vedar::TOptions options;
  try {
    options = vedar::LoadOptions(settings, testList);
  } catch (const std::exception&) {
    return 0;  // the program shows the reason and does not start
  }
  (void)vedar::DiaryFile(options);
  for (const int variant : {0, 1}) {
    vedar::TRenderState state;
    vedar::TArrayStr exam, report;
    vedar::PinRandomSeed(1);
    vedar::AssembleExam(testList, options, variant, state, exam, report, {});
    vedar::TReportMarker marker(report.Text());
    for (int id = 1; id <= state.IdCounter; ++id) {
      const std::string name = std::to_string(id);
      marker.Radio(name, options.trueAnsv);
      marker.Select(name, id % 2 == 0, "answer", "need", options);
      marker.TextField(name, id % 2 != 0, "typed", "right", options);
    }
    (void)marker.Text();
  }
  return 0;
}
