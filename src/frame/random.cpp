/*
 * Keeps one 32-bit seed shared by every caller. Each Random or RandomReal call first advances it
 * by one LCG step, wrapping modulo 2^32, and then reads it. Randomize reloads the seed from the
 * clock in milliseconds unless freezeRandomize is on.
 */
#include "frame/random.h"

#include <chrono>

namespace frame {

namespace {
std::uint32_t seed = 0;
bool frozen = false;

void step() { seed = seed * 134775813u + 1u; }
}  // namespace

std::uint32_t RandSeed() { return seed; }
void setRandSeed(std::uint32_t s) { seed = s; }

void freezeRandomize(bool f) { frozen = f; }

void Randomize() {
  if (frozen) return;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  seed = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

int Random(int n) {
  step();
  if (n <= 0) return 0;
  // Takes the high 32 bits of seed*n, which maps the seed into 0..n-1. For example, seed 2^31 with
  // n 10 gives 5.
  return static_cast<int>((static_cast<std::uint64_t>(seed) * static_cast<std::uint32_t>(n)) >> 32);
}

double RandomReal() {
  step();
  return static_cast<double>(seed) / 4294967296.0;
}

}  // namespace frame
