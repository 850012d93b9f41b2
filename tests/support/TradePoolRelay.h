#pragma once
// The quote-engine manager's part for tests of the trading symbol pool: each notice out of the
// engine's ring, on to the pool's window.

#include "server/MVProxy2/MVProxy.h"
#include "qoTrade/StockMgr2.h"
#include "support/UiTest.h"

inline bool RelayEngineNoticeToTradePool(CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam,
                                         LRESULT*) {
  if (msg != WM_MV_NOTIFY) return false;
  alignas(8) unsigned char buffer[512] = {};
  int type = MVS_Invalid;
  MVGetNotify(static_cast<int>(lParam), buffer, &type);
  if (type != MVS_Invalid && StockMgr()->GetSafeHwnd())
    StockMgr()->SendMessage(WM_MV_NOTIFY, static_cast<WPARAM>(type),
                            reinterpret_cast<LPARAM>(buffer));
  return true;
}
