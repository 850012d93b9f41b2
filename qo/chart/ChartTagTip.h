#pragma once
// What the chart windows share of the market tag's tip and the symbol-alert mark. Our tooltip
// control shows whole-window tips, so the window's one tool carries the tag's text while the
// mouse is over the tag; the alert manager hands the mark's menu to the frame's extra bar.

#include <string>

#include "qo/chart/TAChartWnd.h"
#include "win/Types.h"

class CDC;
class CStockKey;
class CToolTipCtrl;
class CWnd;
struct SymbolAlertInfo;

namespace chart_tag {

// 1 with the tag's tool in pTI when point lies on the tag; -1 otherwise.
int HitTest(const CWnd& wnd, const CRect& rcTag, CPoint point, CTAChartWnd::ChartToolInfo* pTI);

// The tag's short label of the key's market state as the tip's text; empty without a key or tag.
std::string ShortLabelTipText(CStockKey* pKey);

// The tip's text into the tip buffer (tips as wide as 500 pixels); false without the control.
bool FillTipText(CToolTipCtrl* pTip, const std::string& text,
                 char (&out)[CTAChartWnd::kToolTextSize]);
bool FillTipText(CToolTipCtrl* pTip, const std::string& text,
                 char16_t (&out)[CTAChartWnd::kToolTextSize]);

// The window's tool takes the tag's text while the mouse is inside the tag and is emptied once
// when it left; pShown says whether the tool holds the tag's text.
void UpdateTip(CWnd& wnd, CToolTipCtrl* pTip, bool bInTag, const std::string& text,
               bool* pShown);

// The bar the alert manager hands the mark's menu to: the window's main frame's extra bar; null
// without one.
CWnd* FrameAlertBar(CWnd& wnd);

// The alert mark of symbol at rcMark, kept registered with the alert manager as the symbol and
// place change, and drawn. Without pBar the first registration waits.
void SyncAlertMark(CWnd& wnd, SymbolAlertInfo& info, const std::string& symbol,
                   const CRect& rcMark, CWnd* pBar, CToolTipCtrl* pTip, CDC* pDC);

}  // namespace chart_tag
