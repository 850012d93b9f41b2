#include "qo/tick/TickTSBaseModuleWnd.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickTSModuleWnd.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/Print.h"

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

CTSModulePageBands TSModulePageBands(int nHorzRes, int nVertRes) {
  CTSModulePageBands bands;
  bands.header = CRect(75, 0, (nHorzRes - 150) / 2, 100);
  bands.footer = CRect(75, (nVertRes - 100) / 2, (nHorzRes - 150) / 2, nVertRes / 2);
  return bands;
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

void CTickTSBaseModuleWnd::PrintPageBands(CDC* pDC, CPrintInfo* pInfo, int w, int h) {
  PrintModulePageBands(pDC, pInfo, w, h, GetMainFrameWnd(), pane::shared::ColorsOf(this));
}

void PrintModulePageBands(CDC* pDC, CPrintInfo* pInfo, int w, int h, CWnd* pFrame,
                          CColorScheme* pColors) {
  if (!pDC || !pInfo || !pInfo->m_pPD || pInfo->GetMaxPage() == 0) return;
  const CTSModulePageBands bands =
      TSModulePageBands(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
  const int oldMode = pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(w, h);
  pDC->SetViewportExt(2 * w, 2 * h);
  // The bands are drawn at two device pixels a unit: the largest table size keeps them legible.
  CFontRef* font = nullptr;
  CFont* oldFont = nullptr;
  IFontMgr* fonts = GetFontMgr2();
  if (fonts && fonts->GetFont(fonts->GetLargestFontSize(), &font) && font && font->GetFont())
    oldFont = pDC->SelectObject(font->GetFont());
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(pColors, 46));
  const COLORREF oldBack = pDC->SetBkColor(RGB(255, 255, 255));
  std::string title;
  if (pFrame) pFrame->GetWindowText(title);
  CRect header = bands.header;
  pDC->DrawText(title, &header, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  char page[128];
  std::snprintf(page, sizeof page, win::LoadStringText(47021).c_str(), pInfo->m_nCurPage,
                pInfo->GetMaxPage());
  header = bands.header;
  pDC->DrawText(page, &header, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  const std::string when = TSModulePrintTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                                             tm.tm_hour, tm.tm_min, tm.tm_sec);
  CRect footer = bands.footer;
  CRect measure = footer;
  pDC->DrawText(when, &measure, DT_RIGHT | DT_SINGLELINE | DT_CALCRECT);
  // A text taller than the band raises its top.
  if (measure.Height() > footer.Height()) footer.top = footer.bottom - measure.Height();
  pDC->DrawText(when, &footer, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  if (oldFont) pDC->SelectObject(oldFont);
  pDC->SetMapMode(oldMode);
}

void CTickTSBaseModuleWnd::PrintView(CDC* pDC, int /*nScope*/, int nOrientation,
                                     CPrintInfo* pInfo) {
  if (!pDC || !wndPane.GetSafeHwnd()) return;
  CRect client;
  wndPane.GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w <= 0 || h <= 0) return;
  const CTSModulePrintPlace place = TSModulePrintPlace(
      pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES), w, h, nOrientation);
  PrintPageBands(pDC, pInfo, w, h);
  const int oldMode = pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(w, h);
  pDC->SetViewportExt(place.nScale * w, place.nScale * h);
  const CPoint oldOrg = pDC->OffsetViewportOrg(place.x, place.y);
  wndPane.PrintDraw(pDC, place.nScale);
  pDC->SetViewportOrg(oldOrg);
  pDC->SetMapMode(oldMode);
}
