// Replays every fuzz target's seed inputs (tests/fuzz/corpus/<target>/) as ordinary tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/GrownSeeds.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// File name or grown name of the seed being run. The replay loops set it before each call of a
// target's function, whose arguments carry only bytes, and Fail reads it to name the seed in its
// message.
std::string g_currentInput;

// Sorted, so the order of the test instances does not hang on the order of Targets(). Duplicates
// are kept: EachHasItsTarget needs them to notice a shared name.
std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const qo::fuzz::Target& t : qo::fuzz::Targets()) names.push_back(t.name);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<fs::path> SeedsOf(const std::string& target) {
  std::vector<fs::path> seeds;
  const fs::path dir = fs::path(QO_FUZZ_CORPUS) / target;
  std::error_code ec;
  // With the error_code a missing folder gives an empty loop instead of an exception, so the
  // caller's check for an empty list reports it by target name.
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file()) seeds.push_back(e.path());
  // Directory iteration has no specified order; sorting makes each run replay the seeds alike.
  std::sort(seeds.begin(), seeds.end());
  return seeds;
}

class CorpusReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusReplay, EverySeedParsesAndReadsBack) {
  const auto& targets = qo::fuzz::Targets();
  auto it = std::find_if(targets.begin(), targets.end(),
                         [&](const qo::fuzz::Target& t) { return GetParam() == t.name; });
  ASSERT_NE(it, targets.end());
  const std::vector<fs::path> seeds = SeedsOf(GetParam());
  ASSERT_FALSE(seeds.empty()) << "no seeds in tests/fuzz/corpus/" << GetParam();
  for (const fs::path& seed : seeds) {
    std::ifstream in(seed, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    g_currentInput = seed.filename().string();
    SCOPED_TRACE("seed " + g_currentInput);
    it->fn(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  g_currentInput.clear();
}

// The target's name becomes the test name's suffix, so it must be unique and hold only letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The large and the deep seed of every target (GrownSeeds.h), which the fuzzers never grow to.
class GrownSeedReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(GrownSeedReplay, LargeAndDeepSeedsParse) {
  const auto& targets = qo::fuzz::Targets();
  auto it = std::find_if(targets.begin(), targets.end(),
                         [&](const qo::fuzz::Target& t) { return GetParam() == t.name; });
  ASSERT_NE(it, targets.end());
  const std::vector<qo::fuzz::GrownSeed> seeds = qo::fuzz::GrownSeedsOf(GetParam());
  ASSERT_EQ(seeds.size(), 2u) << "no grown seeds for " << GetParam() << " in GrownSeeds.cpp";
  for (const qo::fuzz::GrownSeed& seed : seeds) {
    g_currentInput = seed.name;
    SCOPED_TRACE("seed " + seed.name);
    // The bound is exclusive: 36 * 1024 = 36864 bytes fails and 36865 passes. A miss is not fatal,
    // so the seed is still run.
    if (seed.name == "grown-large")
      EXPECT_GT(seed.bytes.size(), 36u * 1024u) << "no larger than the fuzzers grow by themselves";
    it->fn(reinterpret_cast<const std::uint8_t*>(seed.bytes.data()), seed.bytes.size());
  }
  g_currentInput.clear();
}

INSTANTIATE_TEST_SUITE_P(Fuzz, GrownSeedReplay, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(CorpusFolders, EachHasItsTarget) {
  const std::vector<std::string> names = TargetNames();
  const std::set<std::string> known(names.begin(), names.end());
  // The set drops repeats: names a, a, b give 3 names but 2 known ones.
  EXPECT_EQ(known.size(), names.size()) << "two targets share a name";
  // No error_code here, so a missing corpus root throws and fails the test rather than passing
  // with nothing checked.
  for (const fs::directory_entry& e : fs::directory_iterator(QO_FUZZ_CORPUS))
    if (e.is_directory()) {
      EXPECT_TRUE(known.count(e.path().filename().string())) << e.path();
    }
  for (const std::string& grown : qo::fuzz::GrownSeedTargets())
    EXPECT_TRUE(known.count(grown)) << "grown seeds of no target: " << grown;
}

}  // namespace

namespace qo::fuzz {

// Adds a nonfatal failure at the place passed in and returns, so the replay loop can go on to
// later seeds.
void Fail(const char* file, int line, const std::string& what) {
  ADD_FAILURE_AT(file, line) << what << " (seed " << g_currentInput << ")";
}

// The same folder each time, emptied on every call: no file of an earlier input is left for the
// next, and paths from an earlier call no longer hold their files.
fs::path FreshScratch() {
  const fs::path dir = QoTestScratch() / "fuzz-input";
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace qo::fuzz
