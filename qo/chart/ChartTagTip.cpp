/*
 * Serves the market tag's tip and the symbol-alert mark for a chart window. For the tag, it tests
 * the mouse point, builds the text and writes it either into a tip buffer or into the window's
 * single tool. For the mark, it compares the caller's stored symbol and rectangle with the wanted
 * ones, and calls the alert manager only for what changed. The state between calls lives with the
 * caller, in pShown and info.
 */
#include "qo/chart/ChartTagTip.h"

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/pane/MarketTag.h"
#include "qoStock/StockKey.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/ToolTips.h"
#include "win/Wnd.h"

namespace chart_tag {

int HitTest(const CWnd& wnd, const CRect& rcTag, CPoint point, CTAChartWnd::ChartToolInfo* pTI) {
  if (!pTI || rcTag.IsRectEmpty() || !rcTag.PtInRect(point)) return -1;
  pTI->hwnd = wnd.GetSafeHwnd();
  pTI->uId = CTAChartWnd::kMarketTagToolId;
  pTI->rect = rcTag;
  pTI->bTextCallback = true;
  return 1;
}

std::string ShortLabelTipText(CStockKey* pKey) {
  std::string text;
  if (pKey)
    GetMarketTagTextEx(pKey->GetField(FIELD_STATUS), pKey->GetField(FIELD_MARKET_STATE), &text);
  return text;
}

namespace {
// One body serves both character widths; out is left untouched when the control has no window.
template <class Char>
bool FillTip(CToolTipCtrl* pTip, const std::string& text,
             Char (&out)[CTAChartWnd::kToolTextSize]) {
  if (!pTip || !pTip->GetSafeHwnd()) return false;
  pTip->SetMaxTipWidth(500);
  CTAChartWnd::CopyToolText(text, out);
  return true;
}
}  // namespace

bool FillTipText(CToolTipCtrl* pTip, const std::string& text,
                 char (&out)[CTAChartWnd::kToolTextSize]) {
  return FillTip(pTip, text, out);
}

bool FillTipText(CToolTipCtrl* pTip, const std::string& text,
                 char16_t (&out)[CTAChartWnd::kToolTextSize]) {
  return FillTip(pTip, text, out);
}

void UpdateTip(CWnd& wnd, CToolTipCtrl* pTip, bool bInTag, const std::string& text,
               bool* pShown) {
  if (!pTip || !pTip->GetSafeHwnd()) return;
  // After the call that empties the tool, *pShown is false, so further moves outside the tag stop
  // here.
  if (!bInTag && !*pShown) return;
  std::string current;
  pTip->GetText(current, &wnd);
  const std::string wanted = bInTag ? text : std::string();
  // The tool is set only when it is missing or its text differs, not at each mouse move.
  if (pTip->GetToolCount() == 0 || current != wanted) pTip->AddTool(&wnd, wanted.c_str());
  *pShown = bInTag;
}

CWnd* FrameAlertBar(CWnd& wnd) {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(&wnd));
  return frame ? frame->GetExtraBarWnd() : nullptr;
}

void SyncAlertMark(CWnd& wnd, SymbolAlertInfo& info, const std::string& symbol,
                   const CRect& rcMark, CWnd* pBar, CToolTipCtrl* pTip, CDC* pDC) {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  if (!mgr) return;
  auto enroll = [&] {
    // Without the bar the manager has nowhere to put the mark's menu: wait.
    if (symbol.empty() || !pBar) return;
    info.strSymbol = symbol;
    info.rcMark = rcMark;
    mgr->Register(&wnd, &info, pBar, pTip);
  };
  if (info.strSymbol.empty()) {
    enroll();
  } else if (info.strSymbol != symbol) {
    // The old name must go to the manager before it is cleared. If enroll then has to wait for the
    // bar, the empty name makes the next call try again as a first registration.
    mgr->Unregister(&wnd, info.strSymbol.c_str());
    info.strSymbol.clear();
    info.rcMark.SetRectEmpty();
    enroll();
  } else if (info.rcMark != rcMark) {
    // The new rectangle is stored first because Update receives it through info.
    info.rcMark = rcMark;
    mgr->Update(&wnd, &info);
  }
  if (pDC) mgr->Draw(&wnd, pDC);
}

}  // namespace chart_tag
