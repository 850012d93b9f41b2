#include "KELObj/KELObj.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<bool> g_bStarted{false};
std::atomic<bool> g_bData{false};
}  // namespace

int KELInit(HINSTANCE, LPCSTR, LPCSTR text1, LPCSTR text2) {
  if (!text1 || !*text1 || !text2 || !*text2) return 0;
  g_bStarted = true;
  return 1;
}

int KELProcessCmdLine(LPCSTR, int* goOn, int* result) {
  if (goOn) *goOn = 1;
  if (result) *result = 0;
  return 1;
}

int KELInitData() {
  if (!g_bStarted) return 0;
  g_bData = true;
  return 1;
}

int KELRegisterClassFactory() { return g_bStarted ? 1 : 0; }

int KELFiniData() {
  g_bData = false;
  return 1;
}

int KELFini() {
  g_bData = false;
  g_bStarted = false;
  return 1;
}

int KELIsInit() { return g_bStarted ? 1 : 0; }

int KELConnect(LPCSTR, LPCSTR) { return 0; }

int KELDisConnect() { return 1; }

int KELIsConnected() { return 0; }
