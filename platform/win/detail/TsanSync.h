#pragma once
// Private: hand-offs that synchronise inside Qt. Qt's event queue orders a poster and the thread
// that handles the event with Qt's own lock, which ThreadSanitizer cannot see (Qt is not built
// with it). The poster releases the event before posting and the handler acquires it, so the
// sanitizer knows what the poster wrote before posting happens before the handler runs, as the
// queue guarantees. Nothing in other builds.

#if defined(__SANITIZE_THREAD__)
#define QO_TSAN_SYNC 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QO_TSAN_SYNC 1
#endif
#endif

#if defined(QO_TSAN_SYNC)
#include <sanitizer/tsan_interface.h>
#endif

namespace win::detail {

inline void TsanRelease(const void* p) {
#if defined(QO_TSAN_SYNC)
  __tsan_release(const_cast<void*>(p));
#else
  (void)p;
#endif
}

inline void TsanAcquire(const void* p) {
#if defined(QO_TSAN_SYNC)
  __tsan_acquire(const_cast<void*>(p));
#else
  (void)p;
#endif
}

// libstdc++'s timed mutexes lock through pthread_mutex_clocklock, which GCC 12's sanitizer does
// not intercept: it would miss such a lock and then report its unlock. The timed lock is told
// to it by hand (around the call, on the mutex's own address).
inline void TsanTryLockBegin(void* mutex) {
#if defined(QO_TSAN_SYNC)
  __tsan_mutex_pre_lock(mutex, __tsan_mutex_try_lock);
#else
  (void)mutex;
#endif
}

inline void TsanTryLockEnd(void* mutex, bool locked) {
#if defined(QO_TSAN_SYNC)
  __tsan_mutex_post_lock(mutex, locked ? __tsan_mutex_try_lock : __tsan_mutex_try_lock_failed, 0);
#else
  (void)mutex;
  (void)locked;
#endif
}

}  // namespace win::detail
