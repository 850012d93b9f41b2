#include "qo/alert/StrategyKChart.h"

#include <array>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CStrategyKChart, CToolPaneBase)

namespace {

// Bars, ticks, the quote, the day's summary and history of the chart's symbol.
constexpr std::array<int, 5> kSkcChartNotices = {1, 2, 3, 4, 8};

}  // namespace

BOOL CStrategyKChart::IsChartNotice(int nType) {
  for (int t : kSkcChartNotices)
    if (t == nType) return TRUE;
  return FALSE;
}

BOOL CStrategyKChart::OnDataNotify(int nType, const char* pSymbol, const char* pText) {
  if (!IsChartNotice(nType) || !pSymbol || m_strSymbol.empty() || m_strSymbol != pSymbol)
    return FALSE;
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

void CStrategyKChart::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  dc.DrawText(win::LoadStringText(kNotAvailableText), &rc,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
