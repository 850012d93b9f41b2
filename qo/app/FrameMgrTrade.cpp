// The frame manager's share of the trading model: the trading symbol pool's window and the
// model's active service at start, both ended with the frame manager.

#include "qo/app/FrameMgr.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"

namespace frametrade {
constexpr UINT kPoolWindowId = 1;
constexpr UINT kMsgNotice = 1144;
constexpr UINT kTradeNotice = 1174;
}  // namespace frametrade

BOOL CFrameMgr::InitTradingModel() {
  CStockMgr2* pool = StockMgr();
  if (!pool) return TRUE;
  CAppHost* app = GetAppHost();
  if (!pool->Create(this, frametrade::kPoolWindowId) ||
      !pool->Init(app ? app->GetAppId() : std::string(), std::string(), std::string(), 1,
                  g_pStockMgr)) {
    QoLog().Write(QOLOG_ERROR, "CFrameMgr::Init() the trading symbol pool fails.");
    return FALSE;
  }
  const HWND hWnd = pool->GetSafeHwnd();
  if (CMgrMsg* msg = GetMgrMsg(); msg && msg->GetSafeHwnd())
    msg->AddNotifyWnd(frametrade::kMsgNotice, hWnd);
  if (CMgrNX2* trade = GetMgrNX(); trade && trade->GetSafeHwnd()) {
    trade->AddNotifyWnd(frametrade::kTradeNotice, hWnd);
    const std::string first = trade->GetTradeServiceId(0);
    if (!first.empty() && DealMgr()) DealMgr()->SetActService(first);
  }
  return TRUE;
}

void CFrameMgr::TermTradingModel() {
  CStockMgr2::arrOption.Clean();
  CStockMgr2::arrFutures.Clean();
  if (CStockMgr2* pool = StockMgr()) pool->Fini();
  if (CDealMgr* model = DealMgr()) model->Term();
}
