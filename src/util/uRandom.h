#pragma once
// The one random source of exam drawing and option shuffling. Tests pin its seed so that an
// exam comes out the same every time.
#include <cstdint>

namespace vedar {

// Uniform in 0 .. n-1 (0 for n <= 1).
int RandomInt(int n);
// Seeds from the clock, unless a seed is pinned.
void Randomize();
// Pins the seed: Randomize no longer changes it. For tests.
void PinRandomSeed(uint64_t seed);

}  // namespace vedar
