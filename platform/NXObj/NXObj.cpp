#include "NXObj/NXObj.h"

#include <atomic>

namespace {
std::atomic<int> g_execOrderType{0};
}

void NXSetExecOrderType(int type) { g_execOrderType = type; }

int NXGetExecOrderType() { return g_execOrderType; }
