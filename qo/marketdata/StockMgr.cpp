#include "qo/marketdata/StockMgr.h"

#include <algorithm>

#include "qo/app/AppLog.h"
#include "qo/app/qoApp.h"
#include "win/Geometry.h"
#include "win/Time.h"

namespace {
constexpr UINT kDataNotify = 1124;  // WM_USER + 100: the engine's data notice
}  // namespace

CStockMgr* g_pStockMgr = nullptr;

CStockMgr::CStockMgr() = default;

CStockMgr::~CStockMgr() = default;

BOOL CStockMgr::Create(CWnd* pParent, UINT nID) {
  return CWnd::Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), pParent, nID);
}

BOOL CStockMgr::InitData() { return TRUE; }

void CStockMgr::Term() { m_stash.RemoveAll(); }

BOOL CStockMgr::AddNotifyWnd(HWND hWnd) {
  if (!hWnd) return FALSE;
  if (std::find(m_notifyWnds.begin(), m_notifyWnds.end(), hWnd) == m_notifyWnds.end())
    m_notifyWnds.push_back(hWnd);
  return TRUE;
}

BOOL CStockMgr::RemoveNotifyWnd(HWND hWnd) {
  auto it = std::find(m_notifyWnds.begin(), m_notifyWnds.end(), hWnd);
  if (it == m_notifyWnds.end()) return FALSE;
  m_notifyWnds.erase(it);
  return TRUE;
}

LRESULT CStockMgr::SendNotifyWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  const DWORD start = GetTickCount();
  // The windows registered when the walk starts; a handler may change the list for the next one.
  const std::vector<HWND> windows = m_notifyWnds;
  for (HWND h : windows) {
    if (h && ::IsWindow(h)) ::SendMessage(h, message, wParam, lParam);
  }
  const DWORD elapsed = GetTickCount() - start;
  if (elapsed > 200)
    QoLog().Write(64,
                  "CStockMgr::SendNotifyWndMsg over elapse error ! elapse = [%u]millisecs "
                  "message=[%u:%u]",
                  elapsed, message, static_cast<UINT>(wParam));
  return 1;
}

LRESULT CStockMgr::DispatchNotify(UINT message, WPARAM wParam, LPARAM lParam, BOOL bFromPump) {
  CqoApp* app = GetQoApp();
  const int pump = app ? app->GetMessagePumpMode() : 0;
  if (!bFromPump && message == kDataNotify && pump != 0 && wParam >= 4 && wParam <= 6) {
    if (BOOL kept = m_stash.Push(message, wParam, lParam)) return kept;
  }
  return SendNotifyWndMsg(message, wParam, lParam);
}

BOOL CStockMgr::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == kDataNotify) {
    *pResult = OnDataNotify(wParam, lParam);
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CStockMgr::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  DispatchNotify(kDataNotify, wParam, lParam, FALSE);
  return 0;
}

int CStockMgr::PumpNotify(int) {
  UINT message = 0;
  WPARAM wParam = 0;
  BYTE record[CqoStash::kRecordSize];
  int remaining = 0;
  if (!m_stash.Retrive(&message, &wParam, record, &remaining)) return 0;
  DispatchNotify(message, wParam, reinterpret_cast<LPARAM>(record), TRUE);
  return remaining;
}
