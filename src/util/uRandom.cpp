/*
 * Keeps one process-wide 64-bit Mersenne Twister, first seeded from std::random_device. Randomize
 * reseeds it from the steady clock unless PinRandomSeed has fixed a seed, so pinned draws repeat
 * from run to run.
 */
#include "uRandom.h"

#include <chrono>
#include <random>

namespace vedar {
namespace {

struct Source {
  std::mt19937_64 engine{std::random_device{}()};
  bool pinned = false;
};

Source& TheSource() {
  static Source source;
  return source;
}

}  // namespace

int RandomInt(int n) {
  if (n <= 1) return 0;
  return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(TheSource().engine));
}

void Randomize() {
  if (TheSource().pinned) return;
  TheSource().engine.seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void PinRandomSeed(uint64_t seed) {
  TheSource().engine.seed(seed);
  TheSource().pinned = true;
}

}  // namespace vedar
