// The desktop suite: every row of the table (Rows.cpp) played on the suite's own X server and
// window manager against the program started as scripts/run starts it. A row marked
// expected-to-fail is reported as skipped while it fails, and fails once it passes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "desktop/Rows.h"
#include "desktop/Scenario.h"
#include "support/TestEnv.h"

namespace {

std::filesystem::path FailureFolder() {
  if (const char* own = std::getenv("QO_DESKTOP_OUT"); own && *own) return own;
  return QO_DESKTOP_OUT;
}

class DesktopRow : public ::testing::TestWithParam<size_t> {
 protected:
  static CRunner& Runner() {
    if (!s_runner)
      s_runner = std::make_unique<CRunner>(QO_DESKTOP_BIN, FailureFolder(), QoTestScratch() / "d");
    return *s_runner;
  }
  static void TearDownTestSuite() { s_runner.reset(); }

  static std::unique_ptr<CRunner> s_runner;
};
std::unique_ptr<CRunner> DesktopRow::s_runner;

TEST_P(DesktopRow, ShowsItsSight) {
  const std::string missing = CDesktop::Missing();
  if (!missing.empty())
    GTEST_SKIP() << "the desktop suite needs " << missing << " (scripts/setup installs them)";
  const CRow& row = DesktopRows()[GetParam()];
  const CRowResult r = Runner().Play(row);
  if (!r.notRun.empty()) GTEST_SKIP() << "not run: " << r.notRun;
  const std::string kept = r.kept.empty() ? "" : "\n  pictures and logs: " + r.kept.string();
  if (!row.expectedFailure.empty()) {
    if (r.passed)
      FAIL() << row.name << " passes but is marked expected-to-fail (" << row.expectedFailure
             << "): take the mark out of the table";
    GTEST_SKIP() << "expected to fail: " << row.expectedFailure << "\n  failed: " << r.failure
                 << kept;
  }
  EXPECT_TRUE(r.passed) << row.name << ": " << row.sight << "\n  failed: " << r.failure << kept
                        << "\n  steps:\n"
                        << r.trace;
}

// The rows this process plays: with QO_TEST_TOTAL_SHARDS as many as the table has stretches
// (qo_test's OWN_SHARDS), shard i plays the table's stretches for process i; otherwise every
// row. A count that does not match the table plays every row in shard 0 and none in the others.
std::vector<size_t> ShardRows() {
  const char* total = std::getenv("QO_TEST_TOTAL_SHARDS");
  const char* index = std::getenv("QO_TEST_SHARD_INDEX");
  const auto& shards = DesktopShards();
  std::vector<size_t> rows;
  auto add = [&rows](const CRowRange& r) {
    for (size_t i = r.begin; i < r.end; ++i) rows.push_back(i);
  };
  if (!total || !index) {
    add({0, DesktopRows().size()});
    return rows;
  }
  const int count = std::atoi(total);
  const int shard = std::atoi(index);
  if (count != static_cast<int>(shards.size())) {
    if (shard == 0) {
      std::fprintf(stderr, "QO_TEST_TOTAL_SHARDS=%d, the table has %zu: shard 0 plays every row\n",
                   count, shards.size());
      add({0, DesktopRows().size()});
    }
    return rows;
  }
  if (shard < 0 || shard >= count) return rows;
  for (const CRowRange& r : shards[static_cast<size_t>(shard)]) add(r);
  return rows;
}

// A process given a count that does not match plays no row but shard 0's.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DesktopRow);
INSTANTIATE_TEST_SUITE_P(Rows, DesktopRow,
                         ::testing::ValuesIn(ShardRows()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return DesktopRows()[info.param].name;
                         });

// The processes' stretches play every row of the table once, in order within each.
TEST(DesktopShards, PlayEveryRowOnce) {
  std::vector<int> played(DesktopRows().size(), 0);
  for (const auto& shard : DesktopShards()) {
    ASSERT_FALSE(shard.empty());
    for (const CRowRange& r : shard) {
      EXPECT_LT(r.begin, r.end);
      ASSERT_LE(r.end, played.size());
      for (size_t i = r.begin; i < r.end; ++i) ++played[i];
    }
  }
  for (size_t i = 0; i < played.size(); ++i)
    EXPECT_EQ(played[i], 1) << DesktopRows()[i].name;
}

}  // namespace
