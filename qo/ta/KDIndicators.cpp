#include "qo/ta/KDIndicators.h"

#include <memory>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "qo/base/FontRef.h"
#include "qo/formula/FormulaOscillator.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TATitleFonts.h"
#include "qoGraphic/DrawFunc.h"
#include "qoStock/HistData.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

using ta::detail::kNoValueText;

// Resource texts of the indicator names and the line titles.
constexpr UINT kNameKD = 44102;
constexpr UINT kNameFastKD = 44103;
constexpr UINT kNameKDJ = 44232;
constexpr UINT kTitleK = 41133;
constexpr UINT kTitleD = 41134;
constexpr UINT kTitleJ = 41135;
constexpr UINT kTitleFastRaw = 41136;
constexpr UINT kTitleFastSmoothed = 41137;
constexpr UINT kTitleFastMissing = 41138;
constexpr UINT kTitleRawKD = 41171;
constexpr UINT kTitleRawKDJ = 52000;

// The show-raw-line flag of the parameter set.
constexpr int kRawLineFlag = 3;

std::string Format(UINT id, int a) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s%d", win::LoadStringText(id).c_str(), a);
  return buf;
}

std::string Format(UINT id, int a, int b) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s(%d,%d)", win::LoadStringText(id).c_str(), a, b);
  return buf;
}

std::unique_ptr<CTAIndicator> Create1002(const CTAParamSet& params, CTAObj* pOwner) {
  return std::make_unique<CTAInd1002>(params, pOwner);
}
std::unique_ptr<CTAIndicator> Create1030(const CTAParamSet& params, CTAObj* pOwner) {
  return std::make_unique<CTAInd1030>(params, pOwner);
}

const CTAIndicatorRegistration g_reg1002("CTAInd1002", &Create1002);
const CTAIndicatorRegistration g_reg1030("CTAInd1030", &Create1030);

}  // namespace

// ---- CTAInd1002 ----

CTAInd1002::CTAInd1002(const CTAParamSet& paramSet, CTAObj* pOwner)
    : CTAIndicator(paramSet, pOwner) {}

CTAInd1002::~CTAInd1002() = default;

int CTAInd1002::GetRawLine() const {
  switch (GetId()) {
    case 1002:
      return 2;
    case 1030:
      return 3;
    default:
      return -1;
  }
}

bool CTAInd1002::IsLineShown(int line) const {
  return line != GetRawLine() || GetFlag(kRawLineFlag);
}

int CTAInd1002::GetComputedLineCount() const {
  switch (GetId()) {
    case 1002:
      return 3;
    case 1003:
      return 2;
    case 1030:
      return 4;
    default:
      return 0;
  }
}

bool CTAInd1002::RunFormula(const TABars& bars, int from, int to) {
  const std::vector<int32_t>& p = GetParams();
  switch (GetId()) {
    case 1002:
      return TACalcKD(bars, m_rows, p, from, to);
    case 1003:
      return TACalcKDFast(bars, m_rows, p, from, to);
    case 1030:
      return TACalcKDJ(bars, m_rows, p, from, to);
    default:
      return false;
  }
}

bool CTAInd1002::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  const int id = GetId();
  if (id != 1002 && id != 1003) return false;
  const int n = static_cast<int>(bars.size());
  const int newest = ta::detail::NewestBarIndex(GetBarCount(), bars.size());
  if (newest >= 0) m_dNewestClose = bars[static_cast<size_t>(newest)].close;
  if (!RunFormula(bars, 0, n)) return false;
  if (newest >= 0 && newest < GetRowCount()) {
    const TAValueRowCRef row = GetRow(newest);
    for (int i = 0; i < (id == 1002 ? 3 : 2); ++i) m_dNewest[i] = row.GetValue(i);
  }
  return true;
}

bool CTAInd1002::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  const int id = GetId();
  const int b = m_nBarCount;
  if ((id == 1002 || id == 1003) && newCount < b &&
      RunFormula(bars, b - std::max(newCount, 0) - 1, b))
    return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

void CTAInd1002::LayoutTitle(CStockKey* pKey, CDC* pDC, IKChartSettings* pFonts, int frequency,
                             int left, int top, int right, int bottom, int row, int decimals,
                             int symbolType, CRect* pUnion, bool fits) {
  // The raw line is the last shown line, so leaving it out moves no other item.
  CTAIndicator::LayoutTitle(pKey, pDC, pFonts, frequency, left, top, right, bottom, row, decimals,
                            symbolType, nullptr, fits);
  if (!fits) return;
  const int raw = GetRawLine();
  if (raw >= 0 && raw < m_nLineCapacity && !IsLineShown(raw)) {
    const size_t k = static_cast<size_t>(raw);
    m_titleRects[k].SetRectEmpty();
    m_titleTexts[k].clear();
    m_valueTexts[k].clear();
  }
  if (!pUnion) return;
  const int lines = std::min(GetShownLineCount(), m_nLineCapacity);
  for (int i = 0; i < lines; ++i)
    if (IsLineShown(i)) pUnion->UnionRect(pUnion, &m_titleRects[static_cast<size_t>(i)]);
}

void CTAInd1002::GetRowRangeInt(int* pMax, int* pMin, int fromRow, int toRow) {
  if (!pMax || !pMin) return;
  const int lines = std::min(GetComputedLineCount(), m_nLineCapacity);
  if (lines == 0) return;
  CalcLineRanges(fromRow, toRow, lines);
  int hi = 0, lo = 0;
  GetLineRangeInt(&hi, &lo, 0);
  for (int line = 1; line < lines; ++line) {
    int h = 0, l = 0;
    GetLineRangeInt(&h, &l, line);
    hi = std::max(hi, h);
    lo = std::min(lo, l);
  }
  *pMax = hi;
  *pMin = lo;
}

int CTAInd1002::AppendTitleItems(std::vector<std::string>* pTexts) {
  if (!pTexts) return 0;
  const int id = GetId();
  const UINT name = id == 1030 ? kNameKDJ : (id == 1003 ? kNameFastKD : kNameKD);
  pTexts->push_back(win::LoadStringText(name));
  pTexts->push_back(std::string());
  pTexts->push_back(std::to_string(GetColor(21)));
  pTexts->push_back(std::string());
  return 1;
}

int CTAInd1002::GetInstantTexts(const CStockAttr* pAttr, int row, int decimals, int frequency,
                                std::vector<std::string>* pTexts, bool flag) {
  if (!pTexts) return 0;
  const size_t before = pTexts->size();
  int lines = CTAIndicator::GetInstantTexts(pAttr, row, decimals, frequency, pTexts, flag);
  // The raw line is the last group the base listed.
  const int raw = GetRawLine();
  if (raw >= 0 && raw == lines - 1 && !IsLineShown(raw) &&
      pTexts->size() >= before + 4 * static_cast<size_t>(lines)) {
    pTexts->resize(pTexts->size() - 4);
    --lines;
  }
  return lines;
}

int CTAInd1002::GetLookback() const { return 420; }

void CTAInd1002::Draw(const TADrawContext& ctx) {
  CDC* const pDC = ctx.pDC;
  const int firstRow = ctx.firstRow;
  const int lastRow = ctx.lastRow;
  if (!pDC) return;
  CRect meet;
  const bool areaMeets = meet.IntersectRect(&ctx.area, &ctx.clip) != FALSE;
  const bool labelMeets = meet.IntersectRect(&ctx.label, &ctx.clip) != FALSE;
  if (!areaMeets && !labelMeets) return;
  if (!ctx.pOwn || !HasRowsInRange(firstRow, lastRow)) {
    DrawNoData(pDC, ctx.area.left, ctx.area.top, ctx.area.right, ctx.area.bottom, ctx.pFont);
    return;
  }
  if (ctx.plot.Height() < 30) return;
  DrawScaleAndGrid(pDC, ctx.area, ctx.label, ctx.clip, ctx.showGrid, m_dMaxValue, m_dMinValue,
                   ctx.pFont, m_labelY, m_labelTexts);
  if (!ctx.pMain || !areaMeets) return;

  int lines = 0;
  switch (GetDrawKind()) {
    case 2:
      lines = 2;
      break;
    case 3:
      lines = 3;
      break;
    case 4:
      lines = 4;
      break;
    default:
      return;
  }
  CRect rc = ctx.plot;
  rc.bottom -= 1;
  double dmax = 0.0, dmin = 0.0;
  GetValueRange(&dmax, &dmin, pDC, rc.left, rc.top, rc.right, rc.bottom);
  const QOHistData* pRecords = ctx.pMain->GetHist();
  const int nRecords = pRecords ? ctx.pMain->GetAllocatedCount() : 0;
  for (int i = 0; i < lines && i < m_nLineCapacity; ++i)
    if (IsLineShown(i))
      DrawLine(pRecords, nRecords, firstRow, lastRow, dmax, dmin, pDC, rc, i, ctx.lineWidth);
}

void CTAInd1002::DrawTitle(CDC* pDC, const CStockAttr* pAttr, IKChartSettings* pFonts,
                           int frequency, int, int, int right, int bottom, int row, int decimals,
                           int, bool underline) {
  if (!pDC) return;
  const bool usable = row >= 0 && row < GetRowCount();
  const TATitleFonts fonts(pFonts);
  const int dw = TATitleFonts::Measure(pDC, fonts.digit, "9").cx;
  const std::string noValue = win::LoadStringText(kNoValueText);
  const COLORREF halo = GetColor(41);
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->GetTextColor();
  const int lines = std::min(GetShownLineCount(), m_nLineCapacity);
  bool pastNoValue = false;
  for (int i = 0; i < lines; ++i) {
    if (!IsLineShown(i)) continue;
    const size_t k = static_cast<size_t>(i);
    const CRect item = m_titleRects[k];
    if (item.IsRectEmpty()) continue;
    // Items further down do not fit the strip either.
    if (item.bottom > bottom) break;
    if (item.right > right) continue;

    std::string refText;
    bool haveRef = false;
    if (usable && !pastNoValue) {
      const double ref = GetRow(row > 0 ? row - 1 : row).GetValue(i);
      FormatValue(pAttr, frequency, &refText, ref, i, decimals, true);
      haveRef = true;
    }
    const COLORREF color = GetLineColor(i);
    int x = item.left;
    x += DrawTATitlePiece(pDC, fonts, m_titleTexts[k], x, item.top, item.bottom, color, halo);
    x += dw / 2;
    const std::string& text = m_valueTexts[k];
    x += DrawTATitlePiece(pDC, fonts, text, x, item.top, item.bottom, color, halo);
    x += dw / 4;

    const double value = usable ? GetRow(row).GetValue(i) : TA_NO_VALUE;
    const bool isNoValue = text == noValue;
    if (haveRef && !isNoValue && IsValidValue(value, i)) {
      const double a = std::strtod(refText.c_str(), nullptr);
      const double b = std::strtod(text.c_str(), nullptr);
      if (a != b) {
        const bool up = !(a > b);
        CDrawFunc::DrawArrow(pDC, up, GetColor(up ? 28 : 29), x, item.top, dw, item.Height(),
                             item.Height());
      } else {
        CFont* pOld = nullptr;
        if (fonts.digit && fonts.digit->GetFont()) pOld = pDC->SelectObject(fonts.digit->GetFont());
        CRect rc(x, item.top, x + dw, item.bottom);
        pDC->SetTextColor(GetColor(21));
        pDC->DrawText("=", &rc, kTATitleFormat | DT_CENTER);
        if (pOld) pDC->SelectObject(pOld);
      }
    }
    if (isNoValue) pastNoValue = true;
    if (!isNoValue) {
      x += dw + dw / 4;
      std::string unit;
      GetUnitText(pAttr, frequency, m_dMaxValue, i, &unit);
      x += DrawTATitlePiece(pDC, fonts, unit, x, item.top, item.bottom, color, halo);
    }
    if (underline)
      Draw3dFrame(pDC, CRect(item.left, item.bottom - 1, std::max(item.right, x), item.bottom),
                  GetColor(21));
  }
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldBk);
}

bool CTAInd1002::IsValidValue(double value, int) const { return value != TA_NO_VALUE; }

void CTAInd1002::GetValueRangeInt(int* pMax, int* pMin, CDC*, int, int, int, int) {
  if (pMax) *pMax = 100;
  if (pMin) *pMin = 0;
}

void CTAInd1002::GetIntScaleTicks(int* pCount, std::vector<int>* pTicks, CDC* pDC, int, int top,
                                  int, int bottom) {
  TAPercentScaleTicks(pCount, pTicks, pDC, top, bottom);
}

std::string* CTAInd1002::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  if (!pOut) return pOut;
  pOut->clear();
  const std::vector<int32_t>& p = GetParams();
  auto param = [&](size_t i) { return i < p.size() ? static_cast<int>(p[i]) : 0; };
  const int p1 = param(0), p2 = param(1), p3 = param(2);
  switch (GetId()) {
    case 1002:
    case 1030:
      if (line == 0) *pOut = Format(kTitleK, p1, p2);
      if (line == 1) *pOut = Format(kTitleD, p1, p3);
      if (line == 2)
        *pOut = GetId() == 1002 ? Format(kTitleRawKD, p1) : win::LoadStringText(kTitleJ);
      if (line == 3 && GetId() == 1030) *pOut = Format(kTitleRawKDJ, p1);
      break;
    case 1003:
      if (line == 0) *pOut = Format(kTitleFastRaw, p1);
      if (line == 1) *pOut = Format(kTitleFastSmoothed, p1, p2);
      if (line == 2) *pOut = Format(kTitleFastMissing, p1);
      break;
    default:
      break;
  }
  return pOut;
}

int CTAInd1002::GetDrawKind() const {
  switch (GetId()) {
    case 1002:
      return 3;
    case 1003:
      return 2;
    default:
      return 0;
  }
}

// ---- CTAInd1030 ----

CTAInd1030::CTAInd1030(const CTAParamSet& paramSet, CTAObj* pOwner)
    : CTAInd1002(paramSet, pOwner) {}

CTAInd1030::~CTAInd1030() = default;

bool CTAInd1030::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TACalcKDJ(bars, m_rows, GetParams(), 0, static_cast<int>(bars.size()));
}

bool CTAInd1030::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  const int b = m_nBarCount;
  if (newCount < b && TACalcKDJ(bars, m_rows, GetParams(), b - std::max(newCount, 0) - 1, b))
    return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1030::GetDrawKind() const { return 4; }
