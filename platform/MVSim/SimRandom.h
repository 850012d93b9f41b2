#pragma once
// Deterministic pseudo-random numbers. Every value of the simulated market is drawn from a
// generator seeded by a hash of (settings seed, symbol, day, ...), so any part of any day can be
// rebuilt on its own and two runs with the same seed see the same market.
#include <cstdint>
#include <string_view>

namespace mvsim {

constexpr uint64_t MixBits(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

constexpr uint64_t HashCombine(uint64_t a, uint64_t b) {
  return MixBits(a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2)));
}

// FNV-1a, for symbol ids.
constexpr uint64_t HashText(std::string_view text) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return MixBits(h);
}

// splitmix64 stream.
class CSimRandom {
 public:
  explicit CSimRandom(uint64_t seed) : m_state(seed) {}
  uint64_t Next() {
    m_state += 0x9e3779b97f4a7c15ULL;
    return MixBits(m_state);
  }
  // [0, 1)
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // [-1, 1)
  double Signed() { return Uniform() * 2.0 - 1.0; }
  // [lo, hi]
  int Range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // Roughly normal, bounded to [-3, 3]: the sum of three uniforms keeps every step bounded,
  // which keeps daily moves inside the price limits.
  double Bell() { return (Uniform() + Uniform() + Uniform() - 1.5) * 2.0; }
  bool Chance(double p) { return Uniform() < p; }

 private:
  uint64_t m_state;
};

// A value in [-1, 1) fixed by its key alone.
inline double KeyedSigned(uint64_t key) { return CSimRandom(key).Signed(); }

}  // namespace mvsim
