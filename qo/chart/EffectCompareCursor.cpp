// The comparison chart's tool cursor labels: the cursor's date below the chart in the date
// strip, its percentage beside the percentage column.
#include <cstdio>

#include "qo/base/FontRef.h"
#include "qo/chart/EffectCompareWnd.h"
#include "qo/dockpane/EffectModeData.h"
#include "win/Dc.h"
#include "win/Gdi.h"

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
    label.SetFontAndFit(digit->GetFont());
    CRect rc;
    label.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The date is centred on the cursor's x, the value on its y.
    const CPoint pos = date ? CPoint(at.x - rc.Width() / 2, at.y) : CPoint(at.x, at.y - rc.Height() / 2);
    if (old != text || rc.TopLeft() != pos || !label.IsWindowVisible())
      label.SetWindowPos(nullptr, pos.x, pos.y, 0, 0,
                         SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  };
  place(m_wndDateLabel, labels.dateText, labels.datePos, true);
  place(m_wndValueLabel, labels.valueText, labels.valuePos, false);
  UpdateWindow();
}
