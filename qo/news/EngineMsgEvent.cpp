/*
 * Checks a pushed message, copies it and passes the copy to the manager method for its type; a
 * static initialiser registers the function with the manager class.
 */
#include "qo/news/EngineMsgEvent.h"

#include <cstring>
#include <new>

#include "qo/session/MgrMv.h"
#include "qo/session/SessionHost.h"

int OnEngineMsgEvent(int nType, const void* pData, int nLength) {
  if (nType < 0 || nType > 2 || nLength < 0 || (!pData && nLength > 0)) return 0;
  ISessionHost* host = FindSessionHost();
  if (!host) return 0;
  CMgrMv& mgr = host->MgrMv();
  // One extra byte holds the closing zero, so even a message of length 0 becomes a valid empty
  // string.
  char* copy = new (std::nothrow) char[static_cast<size_t>(nLength) + 1];
  if (!copy) return 0;
  if (nLength > 0) std::memcpy(copy, pData, static_cast<size_t>(nLength));
  copy[nLength] = '\0';
  switch (nType) {
    case 0:
      return mgr.PostRTMessage(copy, nLength);
    case 1:
      return mgr.QueueSensorMessage(copy, nLength);
    default:
      return mgr.QueueSymbolAlert(copy, nLength);
  }
}

namespace {
// The manager registers the relay with the engine whenever it connects.
const bool g_bEngineMsgEventInstalled = [] {
  CMgrMv::SetEngineMsgEvent(&OnEngineMsgEvent);
  return true;
}();
}  // namespace
