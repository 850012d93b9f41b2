// The desktop suite: every row of the table (Rows.cpp) played on the suite's own X server and
// window manager against the program started as scripts/run starts it. A row marked
// expected-to-fail is reported as skipped while it fails, and fails once it passes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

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

// The rows this process plays: with QO_TEST_TOTAL_SHARDS=2 (qo_test's OWN_SHARDS), shard 0
// plays the table's first part and shard 1 its second, side by side; otherwise every row.
std::pair<size_t, size_t> ShardRows() {
  const char* total = std::getenv("QO_TEST_TOTAL_SHARDS");
  const char* index = std::getenv("QO_TEST_SHARD_INDEX");
  const size_t all = DesktopRows().size();
  if (!total || std::atoi(total) != 2 || !index) return {0, all};
  const size_t split = DesktopSecondPartBegin();
  return std::atoi(index) == 0 ? std::pair<size_t, size_t>{0, split}
                               : std::pair<size_t, size_t>{split, all};
}

INSTANTIATE_TEST_SUITE_P(Rows, DesktopRow,
                         ::testing::Range<size_t>(ShardRows().first, ShardRows().second),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return DesktopRows()[info.param].name;
                         });

}  // namespace
