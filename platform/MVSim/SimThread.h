#pragma once
// Ends a feed provider's worker thread once it was told to stop. A sink that disconnects from
// inside a callback runs on that very thread and cannot wait for it: the thread is let go.
#include <thread>

namespace mvsim {

inline void JoinWorker(std::thread& thread) {
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id())
    thread.detach();
  else
    thread.join();
}

}  // namespace mvsim
