/*
 * Runs the tick pane's K-line chart inside the mini quote windows, with the symbol key, settings
 * and drawing buffer looked up through the miniquote bridge on each request. A symbol change or
 * data reload repaints even when the key or settings are missing; a frequency command then does
 * nothing. Commands enter at OnCommand() and their enable/check queries at OnCmdMsg(); both pick
 * out the frequency ids and leave the rest to CTickKWnd.
 */
#include "qo/quicktrade/MKTickKWnd.h"

#include "qo/quicktrade/MiniQuoteBridge.h"
#include "qo/tick/TickKLineRules.h"
#include "qo/tick/TickKLineSteps.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Messages.h"

IMPLEMENT_DYNCREATE(CMKTickKWnd, CTickKWnd)

namespace {

constexpr int kMkButtonSize = 16;
constexpr COLORREF kMkButtonMask = RGB(127, 127, 127);

}  // namespace

CStockKey* CMKTickKWnd::GetStockKey() const { return miniquote::BridgedStockKey(this); }

CTickModeData* CMKTickKWnd::GetModeData() const { return miniquote::BridgedModeData(this); }

CDC* CMKTickKWnd::GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) {
  return miniquote::BridgedBufferDC(this, nWidth, nHeight, bForce);
}

void CMKTickKWnd::OnSymbolChanged() {
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  // GetFrequency() takes both the key and the settings, so a chart without either is left unloaded
  // and just repainted.
  if (key && data) ReloadChart(key, GetFrequency(key, data), TRUE);
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CMKTickKWnd::OnDataReload() {
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  if (key && data) ReloadChart(key, GetFrequency(key, data), FALSE);
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CMKTickKWnd::OnFontChanged() {
  CTickKWnd::OnFontChanged();
  ResetFreqIcons();
}

void CMKTickKWnd::CalcLayout(const RECT& rcClient) {
  CTickKWnd::CalcLayout(rcClient);
  CQOIconButton& button = GetFreqButton();
  const CRect& rc = GetButtonRect();
  // An empty rectangle leaves the button where it was instead of shrinking it to nothing.
  if (button.GetSafeHwnd() && !rc.IsRectEmpty())
    button.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height());
}

void CMKTickKWnd::ResetFreqIcons() {
  CQOIconButton& button = GetFreqButton();
  if (!button.GetSafeHwnd()) return;
  button.SetBitmap(kButtonBitmap, kMkButtonSize, kMkButtonSize, 0, kMkButtonMask);
  button.Invalidate();
}

int CMKTickKWnd::ResetCursorAndIcons() {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  ResetFreqIcons();
  return 0;
}

void CMKTickKWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // Calls CWnd directly, so CTickKWnd's own handling of the press is skipped.
  CWnd::OnLButtonDown(nFlags, point);
  ResetFreqIcons();
}

void CMKTickKWnd::OnMiniFrequencyCommand(UINT nId) {
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  if (!key || !data) return;
  // A negative result means the id maps to no frequency; it is dropped below before the settings
  // are touched.
  const int freq = CFrequencyUtility::SwitchFrequencyType(nId);
  // The frequency already shown asks nothing again.
  if (freq < 0 || freq == GetFrequency(key, data)) return;
  OnFrequencyCommand(nId);
  ResetFreqIcons();
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CMKTickKWnd::OnUpdateMiniFrequencyCommand(CCmdUI* pCmdUI) {
  CStockKey* key = GetStockKey();
  CTickModeData* data = GetModeData();
  if (!key || !data) return;
  OnUpdateFrequencyCommand(pCmdUI);
}

BOOL CMKTickKWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The high word of wParam carries the notification code, so the id must be cut out before the
  // test.
  const UINT id = LOWORD(wParam);
  if (tickkline::IsFreqCommand(id)) {
    OnMiniFrequencyCommand(id);
    return TRUE;
  }
  return CTickKWnd::OnCommand(wParam, lParam);
}

BOOL CMKTickKWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // With CN_UPDATE_COMMAND_UI, pExtra points to the CCmdUI, which makes the cast valid. Returning
  // TRUE ends the routing, so no later target overrides the button's state.
  if (nCode == CN_UPDATE_COMMAND_UI && pExtra && tickkline::IsFreqCommand(nID)) {
    OnUpdateMiniFrequencyCommand(static_cast<CCmdUI*>(pExtra));
    return TRUE;
  }
  return CTickKWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
