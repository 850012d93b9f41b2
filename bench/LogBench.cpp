// Logs on a per-notice road. Two figures against their targets:
//  - a line whose level is off costs a level test, not a formatted line (held to the cost of the
//    formatted line itself);
//  - a caller never waits for the log file: while the file cannot take lines for 20 ms, the
//    slowest Write stays far under a millisecond; the peer, a log that appends in the caller as
//    every line did before, waits the whole 20 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "QOLog/QOLog.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Folder {
  Folder() {
    char name[] = "/tmp/qo-log-bench-XXXXXX";
    dir = ::mkdtemp(name);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

// A tick-list notice's trace line as the provider side would write it.
void WriteNotice(CQOLog& log, int level, int i) {
  log.Write(level, "OnTickList: %s serial %d price %.2f volume %d", "2330.TW", i, 612.5 + i % 7,
            1000 + i);
}

void BM_LineLevelOff(benchmark::State& state) {
  Folder folder;
  QOLogInit(folder.dir.c_str(), 0, 255, FALSE, FALSE, 0);
  CQOLog log;
  log.Open(nullptr, "Bench", "Off");
  int i = 0;
  for (auto _ : state) WriteNotice(log, QOLOG_TRACE, ++i);
  state.SetLabel("level off: no line is formatted");
}
BENCHMARK(BM_LineLevelOff);

void BM_LineLevelOn(benchmark::State& state) {
  Folder folder;
  QOLogInit(folder.dir.c_str(), 0, 255, FALSE, FALSE, 0);
  CQOLog log;
  log.Open(nullptr, "Bench", "On");
  int i = 0;
  for (auto _ : state) WriteNotice(log, QOLOG_INFO, ++i);
  QOLogFlush();
  state.SetLabel("level on: formatted and queued");
}
BENCHMARK(BM_LineLevelOn);

// The peer: formats and appends in the caller under the log's lock.
struct SyncPeer {
  std::mutex mutex;
  int fd = -1;
  void Write(int i) {
    char line[256];
    int n = std::snprintf(line, sizeof line, "OnTickList: %s serial %d price %.2f volume %d\n",
                          "2330.TW", i, 612.5 + i % 7, 1000 + i);
    std::lock_guard lk(mutex);
    if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    if (::write(fd, line, static_cast<size_t>(n)) < 0) return;
  }
  std::string path;
};

// The file is a pipe whose reader comes 20 ms late: kBlockedWrites lines are written meanwhile,
// and the slowest call is reported (a maximum, printed with the count).
constexpr int kBlockedWrites = 2000;

template <class WriteFn, class CloseFn>
double SlowestWriteMs(const fs::path& pipe, WriteFn write, CloseFn close) {
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int fd = ::open(pipe.c_str(), O_RDONLY);
    char buf[65536];
    while (::read(fd, buf, sizeof buf) > 0) {
    }
    ::close(fd);
  });
  double slowest = 0;
  for (int i = 0; i < kBlockedWrites; ++i) {
    auto t0 = Clock::now();
    write(i);
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  close();  // the reader ends when the last writer closes the pipe
  reader.join();
  return slowest;
}

double g_oursMs = 0, g_peerMs = 0;

void BM_SlowestWriteWhileFileBlocked(benchmark::State& state) {
  for (auto _ : state) {
    Folder folder;
    QOLogInit(folder.dir.c_str(), 0, 255, FALSE, FALSE, 0);
    const fs::path pipe = folder.dir / "Bench_Hot.log";
    ::mkfifo(pipe.c_str(), 0600);
    double ours = 0;
    {
      CQOLog log;
      log.Open(nullptr, "Bench", "Hot", FALSE);
      ours = SlowestWriteMs(pipe, [&](int i) { WriteNotice(log, QOLOG_INFO, i); },
                            [&] { log.Close(); });
    }
    const fs::path peerPipe = folder.dir / "Peer.log";
    ::mkfifo(peerPipe.c_str(), 0600);
    SyncPeer peer;
    peer.path = peerPipe.string();
    double theirs = SlowestWriteMs(peerPipe, [&](int i) { peer.Write(i); },
                                   [&] { ::close(peer.fd); });
    g_oursMs = ours;
    g_peerMs = theirs;
  }
  char label[160];
  std::snprintf(label, sizeof label,
                "slowest Write of %d %.3f ms while the file is blocked 20 ms (target < 1 ms); "
                "peer writing in the caller %.1f ms",
                kBlockedWrites, g_oursMs, g_peerMs);
  state.SetLabel(label);
}
BENCHMARK(BM_SlowestWriteWhileFileBlocked)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// ns per call of a direct loop, for the summary.
double NsPerLine(int level) {
  Folder folder;
  QOLogInit(folder.dir.c_str(), 0, 255, FALSE, FALSE, 0);
  CQOLog log;
  log.Open(nullptr, "Bench", "Sum");
  constexpr int kLines = 200000;
  auto t0 = Clock::now();
  for (int i = 0; i < kLines; ++i) WriteNotice(log, level, i);
  double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kLines;
  QOLogFlush();
  return ns;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double off = NsPerLine(QOLOG_TRACE);
  const double on = NsPerLine(QOLOG_INFO);
  std::printf("\nFigures\n");
  std::printf("line with its level off  %8.2f ns (target: no formatting, well under the %.0f ns of a "
              "formatted line) %s\n",
              off, on, off * 10 < on ? "met" : "MISSED");
  std::printf("slowest Write of %d, file blocked 20 ms  %6.3f ms (target < 1 ms) %s; peer writing "
              "in the caller %.1f ms (its slowest of %d)\n",
              kBlockedWrites, g_oursMs, g_oursMs < 1.0 ? "met" : "MISSED", g_peerMs,
              kBlockedWrites);
  return 0;
}
