#pragma once
// Uniform random numbers, seedable so that tests and replays repeat exactly.
#include <cstdint>
#include <random>

namespace nook {

class Settings;

class Random {
 public:
  Random();  // seeded from the system's entropy source
  explicit Random(std::uint64_t seed);
  // "random.seed" when set, else from the system.
  static Random fromSettings(const Settings& settings);

  void seed(std::uint64_t seed);
  std::uint64_t seedValue() const { return seed_; }

  // In [0, 1], both ends included.
  float value();
  // In [min, max], both ends included.
  float Range(float min, float max);
  // In [min, max): max is excluded. Equal bounds give min; with max < min the result is in (max, min].
  int Range(int min, int max);

 private:
  std::uint64_t below(std::uint64_t bound);  // uniform in [0, bound), bound > 0

  std::uint64_t seed_ = 0;
  std::mt19937_64 engine_;
};

}  // namespace nook
