// The comparison chart's tool cursor: its date label below the chart in the date strip, its
// percentage label beside the percentage column, and its moves by the arrow keys.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "qo/base/FontRef.h"
#include "qo/chart/EffectCompareWnd.h"
#include "qo/dockpane/EffectModeData.h"
#include "qo/ta/TADataSeries.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/TextUtil.h"

// Gives the raw anchor points of the two labels, not their final corners: datePos.x is the
// cursor's x and valuePos.y its y, and ShowValueLabel does the centring. It fails for a negative
// bar, without a digit font or when the date axis is empty.
bool CEffectCompareWnd::FormatCursorLabels(const ToolAnchor& anchor, CursorLabels* pLabels) {
  CFontRef* digit = DigitFont();
  if (!pLabels || !digit || anchor.nBar < 0) return false;
  // A value outside the chart keeps the label at the chart's top.
  POINT pt{0, m_rcChart.top};
  if (!AnchorToPoint(0, &pt, &anchor, false, nullptr)) return false;
  int w9 = 0;
  {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(digit->GetFont());
    w9 = dc.GetTextExtent("9").cx;
    dc.SelectObject(old);
  }
  pLabels->datePos = CPoint(pt.x, m_rcXLabel.top + w9);
  pLabels->valuePos = CPoint(m_rcYLabel.left, pt.y);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f", anchor.dValue);
  pLabels->valueText = buf;
  pLabels->dateText = AnchorDateText(anchor.nDate);
  return true;
}

// Hiding touches just labels that exist and are visible. Showing takes the value from dValue and
// the bar and date from the anchor, which is a copy, so the caller's anchor keeps its own value.
void CEffectCompareWnd::ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF,
                                       bool bShow) {
  CFontRef* digit = DigitFont();
  if (!m_calc->GetModeData() || !TextFont() || !digit) return;
  if (!bShow) {
    for (CToolYValueWnd* label : {&m_wndDateLabel, &m_wndValueLabel})
      if (label->GetSafeHwnd() && label->IsWindowVisible())
        label->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOOWNERZORDER | SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    return;
  }
  if (nArea < 0 || nArea > 2) return;
  anchor.dValue = dValue;
  CursorLabels labels;
  if (!FormatCursorLabels(anchor, &labels)) return;
  auto place = [&](CToolYValueWnd& label, const std::string& text, CPoint at, bool date) {
    if (!label.GetSafeHwnd()) return;
    std::string old;
    label.GetWindowText(old);
    label.SetWindowText(text.c_str());
    // The label is measured after its new text and font are set, because the centring below works
    // with that size.
    label.SetFontAndFit(digit->GetFont());
    CRect rc;
    label.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The date is centred on the cursor's x, the value on its y.
    const CPoint pos = date ? CPoint(at.x - rc.Width() / 2, at.y) : CPoint(at.x, at.y - rc.Height() / 2);
    // An unchanged, visible label is left alone, so repeated calls for the same position do not
    // move the window again.
    if (old != text || rc.TopLeft() != pos || !label.IsWindowVisible())
      label.SetWindowPos(nullptr, pos.x, pos.y, 0, 0,
                         SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  };
  place(m_wndDateLabel, labels.dateText, labels.datePos, true);
  place(m_wndValueLabel, labels.valueText, labels.valuePos, false);
  UpdateWindow();
}

// The result is built in a local anchor and written at the end, so a failed move leaves pTo's
// anchor as it was and pFrom and pTo may be the same object.
BOOL CEffectCompareWnd::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx,
                                   int dy, int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) {
  CEffectModeData* data = m_calc->GetModeData();
  if (!data || !pFrom || !pTo) return FALSE;
  const int n = m_calc->BuildDateAxis();
  if (n <= 0) return FALSE;
  // The chart has one area: the move stays in it.
  if (pNewArea) *pNewArea = nArea;
  if (pLeftAtTop) *pLeftAtTop = false;
  if (pLeftAtBottom) *pLeftAtBottom = false;
  // Moves stop at the ends of the axis: with 5 dates, bar 4 and dx 1 stay at bar 4.
  const int i = std::clamp(pFrom->nBar + dx, 0, n - 1);
  const int key = m_calc->GetAxis()[i];
  std::vector<std::string> ids = {win::Trim(data->GetSymbol())};
  for (const std::string& other : data->GetOthers()) ids.push_back(win::Trim(other));
  std::string id;
  int b = -1;
  // The main symbol comes first; another symbol supplies the bar when the earlier ones have none
  // on this date.
  for (const std::string& candidate : ids) {
    if (candidate.empty()) continue;
    b = m_calc->FindBarIndex(key, candidate);
    if (b >= 0) {
      id = candidate;
      break;
    }
  }
  ToolAnchor to;
  to.nBar = i;
  to.nDate = key;
  if (b < 0) {
    to.dValue = 0;
    *pTo = to;
    return TRUE;
  }
  auto series = m_calc->FindSeries(0, id.c_str(), nullptr);
  if (!series || b >= series->GetCount()) return FALSE;
  const QOHistData& bar = series->GetHist()[b];
  to.nOpen = bar.nOpen;
  to.nHigh = bar.nHigh;
  to.nLow = bar.nLow;
  to.nClose = bar.nClose;
  // A sideways move snaps the value to the symbol's return at the new bar. A vertical move starts
  // from the old value instead, so dy wins when both are given.
  to.dValue = pFrom->dValue;
  if (dx != 0) to.dValue = CEffectCompareCalc::ReturnAt(*series, b);
  if (dy != 0) {
    const double top = m_calc->GetScaleTop(), bottom = m_calc->GetScaleBottom();
    // One step is 2% of the scale. From 10 to -10 it is 0.4, a positive dy lowers the value, and
    // the lower limit is -9.96, a tenth of a step above the bottom.
    const double g = (top - bottom) * 0.02;
    to.dValue = pFrom->dValue - g * dy;
    if (to.dValue > top) to.dValue = top;
    if (to.dValue < bottom) to.dValue = bottom + 0.1 * g;
  }
  *pTo = to;
  return TRUE;
}
