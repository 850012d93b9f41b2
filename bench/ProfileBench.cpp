// Settings files: loading the simulated market's symbol master of N symbols from a symbol file
// (about 20 keys read per symbol, one profile call each), as the engine does at every start, and
// the same count generated from the seed (the Symbols setting). Target at 5,000: < 1 s.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "MVSim/SymbolMaster.h"

namespace {

struct MasterFile {
  explicit MasterFile(int symbols) {
    char folder[] = "/tmp/qo-profile-bench-XXXXXX";
    dir = ::mkdtemp(folder);
    path = (dir / "Symbols.ini").string();
    std::ofstream out(path);
    for (int i = 0; i < symbols; ++i)
      out << "[" << 10000 + i << ".TW]\nName=Symbol " << i << "\nEnglishName=S" << i
          << "\nType=1\nBase=" << 20 + i % 500 << "\nVolume=" << 1000 + i
          << "\nTicks=" << 1 + i % 20 << "\nDriver=TSE.TW\nBeta=0.8\nLot=1000\n\n";
    out.close();
    // An installed master is old: its times are long settled.
    const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), old, 0);
  }
  ~MasterFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::string path;
};

void BM_LoadSymbolMaster(benchmark::State& state) {
  MasterFile file(static_cast<int>(state.range(0)));
  std::size_t loaded = 0;
  long shift = 0;
  for (auto _ : state) {
    // Every load starts cold: a new stamp (still long settled) makes the file read anew.
    state.PauseTiming();
    const timespec old[2] = {{::time(nullptr) - 3600 - ++shift, 0},
                             {::time(nullptr) - 3600 - shift, 0}};
    ::utimensat(AT_FDCWD, file.path.c_str(), old, 0);
    state.ResumeTiming();
    mvsim::CSymbolMaster master;
    master.Load(false, file.path);
    loaded = master.Symbols().size();
  }
  state.counters["symbols"] = static_cast<double>(loaded);
  state.SetLabel("target: < 1000 ms per load at 5000");
}
BENCHMARK(BM_LoadSymbolMaster)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The built-in symbols filled up to N with generated ones.
void BM_GenerateSymbolMaster(benchmark::State& state) {
  std::size_t loaded = 0;
  for (auto _ : state) {
    mvsim::CSymbolMaster master;
    master.Load(true, std::string(), static_cast<int>(state.range(0)), 11);
    loaded = master.Symbols().size();
  }
  state.counters["symbols"] = static_cast<double>(loaded);
  state.SetLabel("target: < 1000 ms per load at 5000");
}
BENCHMARK(BM_GenerateSymbolMaster)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
