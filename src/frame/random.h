// The one pseudo-random generator of the program: a 32-bit linear
// congruential generator with a fixed start seed, reseedable from the clock
// (Randomize) or, in tests, from a given seed.
#pragma once

#include <cstdint>

namespace frame {

std::uint32_t RandSeed();
void setRandSeed(std::uint32_t seed);
void Randomize();
// While frozen, Randomize() leaves the seed alone (the probe's --seed and the
// tests keep their runs reproducible this way).
void freezeRandomize(bool frozen);
// Uniform over 0..n-1 (0 when n <= 0).
int Random(int n);
// Uniform in [0, 1).
double RandomReal();

}  // namespace frame
