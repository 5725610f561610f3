// Arbitrary bytes as a Flash movie: reading it, and patching a movie that was read, must not crash;
// a patched movie must read again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "uSwfMovie.h"
#include "uSwfPatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vedar::TSwfMovie movie;
  if (!movie.Read(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  (void)movie.TotalFrames();
  const vedar::RSwfPatched patched = vedar::PatchSwf(movie);
  vedar::TSwfMovie again;
  if (!patched.bytes.empty() && !again.Read(patched.bytes)) std::abort();
  return 0;
}
