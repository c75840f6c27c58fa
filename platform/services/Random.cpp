/*
 * Draws uniform random numbers from one 64-bit Mersenne Twister. value() and both Range()
 * overloads get their bits through below(), so a sequence repeats only with the same seed and the
 * same calls in the same order.
 */
#include "platform/services/Random.h"

#include "platform/base/Settings.h"

namespace nook {
namespace {
std::uint64_t entropySeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}
}  // namespace

Random::Random() { seed(entropySeed()); }
Random::Random(std::uint64_t seed) { this->seed(seed); }

Random Random::fromSettings(const Settings& settings) {
  if (!settings.has("random.seed")) return Random();
  return Random(static_cast<std::uint64_t>(settings.getDouble("random.seed", 0)));
}

void Random::seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

// Draws at or above the largest multiple of `bound` are thrown away. For bound 10 the top six
// 64-bit values are redrawn, since they would favour 0 to 5.
std::uint64_t Random::below(std::uint64_t bound) {
  // Rejection keeps every result equally likely; the same on every standard library.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  std::uint64_t x;
  do { x = engine_(); } while (x >= limit);
  return x % bound;
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps: exact floats from 0 to 1, both included.
  constexpr std::uint64_t kSteps = (1u << 24) - 1;
  return static_cast<float>(below(kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
  float t = value();
  float r = min + (max - min) * t;
  // Rounding must not step outside the bounds.
  float lo = min < max ? min : max;
  float hi = min < max ? max : min;
  return r < lo ? lo : (r > hi ? hi : r);
}

int Random::Range(int min, int max) {
  // Returns before below(), which would divide by zero, and leaves the engine where it was.
  if (min == max) return min;
  if (min < max) {
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(below(span)));
  }
  // Range(5, 2) has span 3, so below() gives 0 to 2 and the result is 3, 4 or 5.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
  return static_cast<int>(static_cast<std::int64_t>(max) + 1 + static_cast<std::int64_t>(below(span)));
}

}  // namespace nook
