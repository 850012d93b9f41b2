// Shared main of every test program: a private scratch folder per process, so tests that
// write the registry or files never see another program's leftovers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "support/TestEnv.h"

namespace {
std::filesystem::path g_scratch;
}

const std::filesystem::path& QoTestScratch() { return g_scratch; }

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* base = std::getenv("QO_TEST_TMP");
  std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
  g_scratch = root / ("qo-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(g_scratch);
  std::filesystem::create_directories(g_scratch / "home");
  std::filesystem::create_directories(g_scratch / "registry");
  setenv("HOME", (g_scratch / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_scratch / "home" / ".config").c_str(), 1);
  setenv("QO_REGISTRY_DIR", (g_scratch / "registry").c_str(), 1);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("TZ")) setenv("TZ", "Asia/Taipei", 1);
  tzset();
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(g_scratch, ec);
  return rc;
}
