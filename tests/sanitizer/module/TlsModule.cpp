// A module opened at run time with one small thread-local value: each thread's copy lives in a
// block the dynamic linker allocates on the thread's first use.
thread_local int g_threadValue;

extern "C" __attribute__((visibility("default"))) int* QoTestThreadValue() {
  return &g_threadValue;
}
