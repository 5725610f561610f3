// Arbitrary bytes as a structure file: the window it describes is built offscreen beside the demo
// course's archive, its first action runs, and it is shown once. The engine is sandboxed: nothing
// outside the window is started, opened, printed or written, and no modal window waits.
#include <cstdint>
#include <string_view>

#include "fuzzSupport.h"
#include "skUseStract.h"
#include "uFORM.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vedar::fuzz::StartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = vedar::fuzz::WriteScratchFile(
      QStringLiteral("struct_fuzz.txt"), std::string_view(reinterpret_cast<const char*>(data), size));
  {
    vedar::TfrmFORM form;
    vedar::TSkStract engine(&form, file);
    engine.Sandboxed = true;
    engine.OnAction = [](void*, const vedar::RHelpAction&) {};
    engine.Build();
    form.show();
    QCoreApplication::processEvents();
  }
  vedar::fuzz::Settle();
  return 0;
}
