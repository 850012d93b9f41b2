// libFuzzer entry of one fuzz target program (fuzz_<target>): the program's only registered
// target gets every input. The process first moves HOME, the registry and the runtime folder into
// a private temporary folder, so no input ever touches a real profile.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "fuzz/FuzzTarget.h"
#include "fuzz/GrownSeeds.h"

namespace fs = std::filesystem;

namespace {
fs::path g_root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (fs::temp_directory_path() / "qo-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  g_root = pattern;
  // Gone when the run ends; a crash leaves it for a look at what the input wrote.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_root, ec);
  });
  for (const char* sub : {"home", "registry", "run"}) fs::create_directories(g_root / sub);
  fs::permissions(g_root / "run", fs::perms::owner_all);
  setenv("HOME", (g_root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_root / "home" / ".config").c_str(), 1);
  setenv("QO_REGISTRY_DIR", (g_root / "registry").c_str(), 1);
  setenv("QO_RUNTIME_DIR", (g_root / "run").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("TZ", "Asia/Taipei", 1);
  tzset();
  if (qo::fuzz::Targets().size() != 1) {
    std::fprintf(stderr, "a fuzz program holds exactly one target, this one %zu\n",
                 qo::fuzz::Targets().size());
    std::abort();
  }
  // QO_FUZZ_GROWN_SEEDS=<folder>: the target's large and deep seeds are written there first, so
  // a run given that folder as a corpus starts from them (fuzz_x <folder> tests/fuzz/corpus/x).
  if (const char* grown = std::getenv("QO_FUZZ_GROWN_SEEDS"); grown && *grown) {
    fs::create_directories(grown);
    for (const qo::fuzz::GrownSeed& seed : qo::fuzz::GrownSeedsOf(qo::fuzz::Targets().front().name))
      std::ofstream(fs::path(grown) / seed.name, std::ios::binary) << seed.bytes;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qo::fuzz::Targets().front().fn(data, size);
  return 0;
}

namespace qo::fuzz {

void Fail(const char* file, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: %s\n", file, line, what.c_str());
  std::abort();
}

fs::path FreshScratch() {
  const fs::path dir = g_root / "input";
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace qo::fuzz
