#pragma once
// Seeds past the sizes a fuzzer grows by itself: for every target a large input (many elements,
// some hundred kilobytes) and a deep one (nested as far as the format nests; a flat format gets
// its longest single record instead). They are made here rather than kept as files, so the
// corpus stays small: the replay feeds them to every target, and a fuzz run gets them written
// beside its corpus (QO_FUZZ_GROWN_SEEDS, see driver/FuzzMain.cpp).

#include <string>
#include <vector>

namespace qo::fuzz {

struct GrownSeed {
  std::string name;  // "grown-large" or "grown-deep"
  std::string bytes;
};

// The grown seeds of a target; empty for a target without a recipe.
std::vector<GrownSeed> GrownSeedsOf(const std::string& target);
// The targets that have a recipe.
std::vector<std::string> GrownSeedTargets();

}  // namespace qo::fuzz
