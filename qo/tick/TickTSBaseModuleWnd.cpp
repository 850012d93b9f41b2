#include "qo/tick/TickTSBaseModuleWnd.h"

#include <algorithm>
#include <cstdio>

#include "qo/base/Messages.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickTSModuleWnd.h"
#include "win/CmdUI.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CTickTSBaseModuleWnd, CChildViewWnd)

CTSModulePrintPlace TSModulePrintPlace(int nHorzRes, int nVertRes, int w, int h,
                                       int nOrientation) {
  CTSModulePrintPlace place;
  if (w <= 0 || h <= 0) return place;
  // The side that runs out first sets the scale, with a margin.
  const int d = nVertRes / h < nHorzRes / w ? (nVertRes - 400) / h : (nHorzRes - 300) / w;
  place.nScale = std::max(d, 1);
  if (nOrientation == 1 || nOrientation == 2) {
    place.y = 200;
    place.x = (nHorzRes - w * place.nScale) / 2;
  }
  return place;
}

std::string TSModulePrintTime(int year, int month, int day, int hour, int minute, int second) {
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d/%d %.2d:%.2d:%.2d", year, month, day, hour % 12,
                minute, second);
  return text;
}

CTickTSBaseModuleWnd::CTickTSBaseModuleWnd() = default;
CTickTSBaseModuleWnd::~CTickTSBaseModuleWnd() = default;

int CTickTSBaseModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (g_pStockMgr) {
    if (!g_pStockMgr->AddNotifyWnd(GetSafeHwnd())) return -1;
    m_bRegistered = TRUE;
  }
  if (!wndPane.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                      kPaneId))
    return -1;
  return 0;
}

void CTickTSBaseModuleWnd::OnDestroy() {
  if (wndPane.GetSafeHwnd()) wndPane.DestroyWindow();
  // Registered for the view's life only, so a later window with this handle is not refused.
  if (m_bRegistered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(GetSafeHwnd());
  m_bRegistered = FALSE;
  CChildViewWnd::OnDestroy();
}

void CTickTSBaseModuleWnd::InitView() { wndPane.SetNeedUpdate(); }

std::string CTickTSBaseModuleWnd::GetFilterStateText() {
  CTickTSModuleWnd* list = wndPane.GetModuleList();
  return list ? list->GetFilterStateText() : std::string();
}

void CTickTSBaseModuleWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  if (wndPane.GetSafeHwnd()) wndPane.MoveWindow(0, 0, cx, cy, TRUE);
}

BOOL CTickTSBaseModuleWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= pane::shared::kFontLarger && id <= pane::shared::kFontDefault && wndPane.GetSafeHwnd()) {
    wndPane.SendMessage(WM_COMMAND, id, 0);
    return TRUE;
  }
  return CChildViewWnd::OnCommand(wParam, lParam);
}

BOOL CTickTSBaseModuleWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_UPDATE_COMMAND_UI &&
      (nID == pane::shared::kFontLarger || nID == pane::shared::kFontSmaller)) {
    if (CTickModeData* mode = wndPane.GetTickModeData())
      if (auto* ui = static_cast<CCmdUI*>(pExtra)) mode->OnUpdateFontSize(ui);
    return TRUE;
  }
  return CChildViewWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTickTSBaseModuleWnd::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint pt) {
  if (wndPane.GetSafeHwnd())
    wndPane.SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(zDelta)) << 16,
                        (static_cast<LPARAM>(pt.y) << 16) | (pt.x & 0xFFFF));
  return TRUE;
}

void CTickTSBaseModuleWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (wndPane.GetSafeHwnd()) wndPane.SendMessage(WM_KEYDOWN, nChar, 0);
}

void CTickTSBaseModuleWnd::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (wndPane.GetSafeHwnd()) wndPane.SendMessage(WM_KEYUP, nChar, 0);
}

BOOL CTickTSBaseModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                     LRESULT* pResult) {
  if (message == QOM_COLOR_CHANGED || message == QOM_RELOAD_DATA) {
    if (wndPane.GetSafeHwnd()) wndPane.SendMessage(message, 0, 0);
    *pResult = 1;
    return TRUE;
  }
  return CChildViewWnd::OnMessage(message, wParam, lParam, pResult);
}

void CTickTSBaseModuleWnd::PrintView(CDC* pDC, int /*nScope*/, int nOrientation,
                                     CPrintInfo* /*pInfo*/) {
  if (!pDC || !wndPane.GetSafeHwnd()) return;
  CRect client;
  wndPane.GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w <= 0 || h <= 0) return;
  const CTSModulePrintPlace place = TSModulePrintPlace(
      pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES), w, h, nOrientation);
  const int oldMode = pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(w, h);
  pDC->SetViewportExt(place.nScale * w, place.nScale * h);
  const CPoint oldOrg = pDC->OffsetViewportOrg(place.x, place.y);
  wndPane.PrintDraw(pDC, place.nScale);
  pDC->SetViewportOrg(oldOrg);
  pDC->SetMapMode(oldMode);
}
