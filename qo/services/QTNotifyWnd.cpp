#include "qo/services/QTNotifyWnd.h"

#include <cstring>

#include "qo/services/VexaQTHelper.h"
#include "feed/Messages.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"

namespace {
// The notify kind of the trading model's notify windows that gets 1124.
constexpr int kQTNotifyKind = 1;
}  // namespace

BOOL ConvertQTDataNotice(WPARAM nType, LPARAM lParam, QTDataNotice* pOut) {
  // The trading model's pool relays the engine's notices by its own kinds with the symbol's id
  // text alone (qoTrade/StockMgr2.cpp), so the text is all there is to read: a changed field's
  // value does not travel and is told as unknown (-1, flagged).
  const char* symbol = reinterpret_cast<const char*>(lParam);
  QTDataNotice notice;
  if (nType == 2) {
    notice.kind = 0;
  } else if (symbol) {
    notice.text = std::string(symbol, strnlen(symbol, 20));
    switch (nType) {
      case QOT_POOL_QUOTE:
        notice.kind = 2, notice.value = -1, notice.flag = 1;
        break;
      case QOT_POOL_TICK:
        notice.kind = 3, notice.value = -1, notice.flag = 1;
        break;
      case QOT_POOL_TICKLIST:
        notice.kind = 4;
        break;
      default:
        break;
    }
  }
  if (notice.kind < 0) return FALSE;
  *pOut = std::move(notice);
  return TRUE;
}

CQTNotifyWnd::~CQTNotifyWnd() { Destroy(); }

BOOL CQTNotifyWnd::Create(CWnd* pParent, UINT nID) {
  if (!CWnd::Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), pParent, nID)) return FALSE;
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(m_hWnd, kQTNotifyKind);
  return TRUE;
}

void CQTNotifyWnd::Destroy() {
  if (!GetSafeHwnd()) return;
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(m_hWnd);
  DestroyWindow();
}

BOOL CQTNotifyWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_MV_NOTIFY) return CWnd::OnMessage(message, wParam, lParam, pResult);
  QTDataNotice notice;
  if (ConvertQTDataNotice(wParam, lParam, &notice) && m_pListener)
    m_pListener->OnDataNotice(notice.text, notice.kind, notice.value, notice.flag);
  *pResult = 1;
  return TRUE;
}
