// The title rows of the three-line-break chart's areas: the overlays' titles over the boxes and
// each sub-chart's indicator title, drawn by the indicators themselves.

#include <string>

#include "qo/base/FontRef.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/TATLBObj.h"
#include "qo/ta/TAIndicator.h"
#include "qoStock/StockKey.h"

namespace {

constexpr int kTlbTitleInset = 2;

// The first title row of an area: inset on every side, one text line high.
CRect TitleRow(const CRect& area, int nLineHeight, int nRow) {
  CRect r = area;
  r.DeflateRect(kTlbTitleInset, kTlbTitleInset);
  r.top += (nLineHeight + 2) * nRow;
  r.bottom = r.top + nLineHeight;
  return r;
}

// The width and height of "9" in the title font; false without one.
bool DigitSize(CDC* pDC, CKChartModeData* pSettings, CSize* pOut) {
  CFontRef* font = pSettings ? pSettings->GetSmallerFont(1) : nullptr;
  if (!pDC || !font) return false;
  font->MeasureText(*pOut, pDC, "9");
  return true;
}

}  // namespace

CRect CTATLBObj::GetTitleRect(int nArea) const {
  return nArea >= 0 && nArea < AREA_COUNT ? m_titleRects[nArea] : CRect();
}

void CTATLBObj::CalcMainChartTitleRects(CDC* pDC, CStockKey* pKey, CKChartModeData* pSettings,
                                        const RECT* pArea, int nDecimals, int nSymbolType,
                                        RECT* pOut) {
  TLBSeriesRef main = GetMainData();
  if (!pDC || !pKey || !pSettings || !pArea || !main || main->GetCount() <= 0) return;
  const int last = main->GetCount() - 1;
  CSize digit;
  if (!DigitSize(pDC, pSettings, &digit)) return;
  const CRect area(*pArea);
  const int freq = GetFreq(pKey);
  CRect drawn;
  bool fits = false;
  int row = 0;
  CRect r = TitleRow(area, digit.cy, 0);
  for (size_t i = 0; i < m_mainIndicators.size(); ++i) {
    const TLBIndicatorRef& ind = m_mainIndicators[i];
    if (!ind) continue;
    const int id = ind->GetId();
    if (id >= 3001 && id <= 3006) {
      // The short overlays share the row left to right; one that starts past the area is left
      // out.
      if (i > 0) {
        const int x = drawn.right + 2 * digit.cx;
        if (x > area.right) continue;
        r.left = x;
      }
    } else if (id >= 3007 && id <= 3012) {
      if (i > 0) ++row;
      r = TitleRow(area, digit.cy, row);
    }
    if (r.bottom < area.bottom) fits = true;
    ind->LayoutTitle(pKey, pDC, pSettings, freq, r.left, r.top, r.right, r.bottom, last,
                     nDecimals, nSymbolType, &drawn, fits);
  }
  if (drawn.IsRectEmpty()) drawn = r;
  CRect result = pOut ? CRect(*pOut) : CRect();
  result.UnionRect(result, drawn);
  m_titleRects[0] = result;
  if (pOut) *pOut = result;
}

void CTATLBObj::CalcSubChartTATitleRect(CDC* pDC, CStockKey* pKey, CKChartModeData* pSettings,
                                        int left, int top, int right, int bottom, int nSub,
                                        int nDecimals, int nSymbolType, RECT* pOut) {
  CSize digit;
  if (!DigitSize(pDC, pSettings, &digit)) return;
  if (nSub < 1 || nSub >= AREA_COUNT || nSub > static_cast<int>(m_subIndicators.size())) return;
  CRect drawn;
  const CRect area(left, top, right, bottom);
  if (const TLBIndicatorRef ind = m_subIndicators[static_cast<size_t>(nSub - 1)]) {
    TLBSeriesRef series =
        GetFitHistData(GetDataTypeForIndicator(ind->GetId()), ind->GetName().c_str());
    const int last = series ? series->GetF() + series->GetV() - 1 : -1;
    const CRect r = TitleRow(area, digit.cy, 0);
    ind->LayoutTitle(pKey, pDC, pSettings, GetFreq(pKey), r.left, r.top, r.right, r.bottom, last,
                     nDecimals, nSymbolType, &drawn, r.bottom < area.bottom);
  }
  m_titleRects[nSub] = drawn;
  if (pOut) *pOut = drawn;
}
