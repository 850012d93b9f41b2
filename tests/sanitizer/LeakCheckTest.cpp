// The leak check of every test program's exit against the sanitizer runtime's own faults.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr std::uintptr_t kGuessedOffset = 16;  // where the runtime takes a block for glibc 2.19's

// A thread that places its thread-local block of the module at kGuessedOffset into a page (the
// allocator hands out small chunks of one size in steady steps: it takes them until the next
// step lands there, then touches the value), and stays alive until told to end.
class CPlacedThread {
 public:
  explicit CPlacedThread(int* (*value)()) : m_thread([this, value] { Run(value); }) {}
  ~CPlacedThread() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_end = true;
    }
    m_changed.notify_all();
    m_thread.join();
  }
  std::uintptr_t BlockAddress() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_block != 0; });
    return m_block;
  }

 private:
  void Run(int* (*value)()) {
    std::vector<void*> held;
    std::uintptr_t previous = 0;
    for (int i = 0; i < 100000; ++i) {
      void* p = std::malloc(sizeof(int));
      held.push_back(p);
      const auto at = reinterpret_cast<std::uintptr_t>(p);
      const std::uintptr_t step = previous ? at - previous : 0;
      previous = at;
      if (step && (at + step) % 4096 == kGuessedOffset) break;
    }
    int* mine = value();
    *mine = 1;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_block = reinterpret_cast<std::uintptr_t>(mine);
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_end; });
    for (void* p : held) std::free(p);
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::uintptr_t m_block = 0;
  bool m_end = false;
  std::thread m_thread;
};

TEST(LeakCheckTest, SurvivesAThreadLocalBlockWhereTheRuntimeGuessesAnOldLayout) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no leak check in this build";
#else
  void* module = dlopen(QO_TLS_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto value = reinterpret_cast<int* (*)()>(dlsym(module, "QoTestThreadValue"));
  ASSERT_NE(value, nullptr);
  // A few threads, in case a step of the allocator fell between two of its batches.
  std::vector<std::unique_ptr<CPlacedThread>> threads;
  bool placed = false;
  for (int attempt = 0; attempt < 8 && !placed; ++attempt) {
    threads.push_back(std::make_unique<CPlacedThread>(value));
    placed = threads.back()->BlockAddress() % 4096 == kGuessedOffset;
  }
  if (!placed) GTEST_SKIP() << "the allocator placed no block where the runtime guesses";
  // With the guess, the tracer reads the chunk header as a range and dies here, ending the
  // process with an error.
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

}  // namespace
