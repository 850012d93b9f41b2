#include "qo/ta/VolumeIndicators.h"

#include <memory>
#include <algorithm>
#include <cstdio>

#include "qo/formula/FormulaVolume.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TADetail.h"
#include "qoStock/HistData.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

using ta::detail::Fill;
using ta::detail::Mix;
using ta::detail::kAverageText;

constexpr UINT kVolumeNameText = 44123;

const CTAIndicatorRegistration g_volumeRegistration("CTAInd2001", &CTAInd2001::Create);

// The base walks every line; lines hidden by their flag are given period 0 while it runs, the
// value the base already leaves out for this indicator.
class CHiddenLinesMask {
 public:
  CHiddenLinesMask(std::vector<int32_t>& params, const CTAInd2001& ind)
      : m_params(params), m_saved(params) {
    for (size_t k = 1; k < params.size(); ++k)
      if (!ind.IsLineShown(static_cast<int>(k))) params[k] = 0;
  }
  ~CHiddenLinesMask() { m_params = m_saved; }
  CHiddenLinesMask(const CHiddenLinesMask&) = delete;
  CHiddenLinesMask& operator=(const CHiddenLinesMask&) = delete;

 private:
  std::vector<int32_t>& m_params;
  std::vector<int32_t> m_saved;
};

}  // namespace

CTAInd2001::CTAInd2001(const CTAParamSet& paramSet, CTAObj* pOwner)
    : CTAIndicator(paramSet, pOwner) {
  // Line 0 averages one bar, so it is the volume; entries 1-4 are the average periods.
  std::vector<int32_t> params(5, 0);
  params[0] = 1;
  for (size_t k = 0; k < 4 && k < paramSet.params.size(); ++k) params[k + 1] = paramSet.params[k];
  m_paramSet.params = params;
}

CTAInd2001::~CTAInd2001() = default;

std::unique_ptr<CTAIndicator> CTAInd2001::Create(const CTAParamSet& paramSet, CTAObj* pOwner) {
  return std::make_unique<CTAInd2001>(paramSet, pOwner);
}

bool CTAInd2001::IsLineShown(int line) const {
  if (line == 0) return true;
  if (line < 1 || line > 4 || static_cast<size_t>(line) >= m_paramSet.params.size()) return false;
  return GetParam(line) != 0 && GetFlag(line - 1);
}

bool CTAInd2001::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TACalcVolumeMA(bars, m_rows, GetParams(), 0, static_cast<int>(bars.size()));
}

bool CTAInd2001::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  const int n = GetBarCount();
  if (newCount >= 0 && newCount < n &&
      TACalcVolumeMA(bars, m_rows, GetParams(), n - newCount - 1, n))
    return true;
  return CTAIndicator::CalcTail(pAttr, bars, barCount, lastRow, newCount, calcKind);
}

void CTAInd2001::LayoutTitle(CStockKey* pKey, CDC* pDC, IKChartSettings* pFonts, int frequency,
                             int left, int top, int right, int bottom, int row, int decimals,
                             int symbolType, CRect* pUnion, bool fits) {
  CHiddenLinesMask mask(m_paramSet.params, *this);
  CTAIndicator::LayoutTitle(pKey, pDC, pFonts, frequency, left, top, right, bottom, row, decimals,
                            symbolType, pUnion, fits);
}

void CTAInd2001::GetAuxRange(int* pA, int* pB) {
  if (pA) *pA = 0;
  if (pB) *pB = 0;
}

int CTAInd2001::AppendTitleItems(std::vector<std::string>* pTexts) {
  if (!pTexts) return 0;
  pTexts->push_back(win::LoadStringText(kVolumeNameText));
  pTexts->push_back(std::string());
  pTexts->push_back(std::to_string(GetColor(21)));
  pTexts->push_back(std::string());
  return 1;
}

int CTAInd2001::ShownInstantTexts(const CStockAttr* pAttr, int row, int decimals, int frequency,
                                  std::vector<std::string>* pTexts, bool flag, bool plain) {
  if (!pAttr || !pTexts) return 0;
  std::vector<std::string> all;
  const int lines = CTAIndicator::GetInstantTexts(pAttr, row, decimals, frequency, &all, flag);
  const bool usable = row >= 0 && row < GetRowCount();
  int shown = 0;
  for (int i = 0; i < lines && all.size() >= 4 * static_cast<size_t>(i + 1); ++i) {
    if (!IsLineShown(i)) continue;
    const auto group = all.begin() + 4 * i;
    std::string value = group[1];
    if (plain) {
      value.clear();
      FormatValue(pAttr, frequency, &value, usable ? GetRow(row).GetValue(i) : TA_NO_VALUE, i,
                  decimals, true);
    }
    pTexts->push_back(group[0]);
    pTexts->push_back(value);
    pTexts->push_back(group[2]);
    pTexts->push_back(group[3]);
    ++shown;
  }
  return shown;
}

int CTAInd2001::GetInstantTexts(const CStockAttr* pAttr, int row, int decimals, int frequency,
                                std::vector<std::string>* pTexts, bool flag) {
  return ShownInstantTexts(pAttr, row, decimals, frequency, pTexts, flag, false);
}

int CTAInd2001::GetPlainInstantTexts(const CStockAttr* pAttr, int row, int decimals, int frequency,
                                     std::vector<std::string>* pTexts, bool flag) {
  return ShownInstantTexts(pAttr, row, decimals, frequency, pTexts, flag, true);
}

int CTAInd2001::GetLookback() const {
  int best = 1;
  for (int32_t p : m_paramSet.params) best = std::max(best, static_cast<int>(p));
  return best;
}

void CTAInd2001::DrawVolumeBar(CDC* pDC, const CRect& rect, int x, int barWidth, double value,
                               COLORREF color) const {
  const double max = m_dMaxValue, min = m_dMinValue;
  if (!(max > min)) return;
  const double v = std::min(std::max(value, min), max);
  const int y = IntValueToY(v, rect.top, rect.bottom, max, min);
  const int yMin = IntValueToY(min, rect.top, rect.bottom, max, min);
  CRect rc(x - barWidth / 2, y, x - barWidth / 2 + barWidth, std::max(yMin, y + 1));
  Fill(pDC, rc, color);
  if (rc.Width() >= 3 && rc.Height() >= 3) {
    rc.DeflateRect(1, 1);
    Fill(pDC, rc, Mix(color, GetColor(0), 0.6));
  }
}

void CTAInd2001::Draw(const TADrawContext& ctx) {
  CDC* const pDC = ctx.pDC;
  CTADataSeries* const pMain = ctx.pMain;
  const int firstRow = ctx.firstRow;
  const int lastRow = ctx.lastRow;
  if (!pDC) return;
  if (!pMain || !HasRowsInRange(firstRow, lastRow)) {
    DrawNoData(pDC, ctx.area.left, ctx.area.top, ctx.area.right, ctx.area.bottom, ctx.pFont);
    return;
  }
  if (ctx.plot.Height() < 30) return;
  DrawScaleAndGrid(pDC, ctx.area, ctx.label, ctx.clip, ctx.showGrid, m_dMaxValue, m_dMinValue,
                   ctx.pFont, m_labelY, m_labelTexts);
  if (GetRowCount() < m_nBarCount) return;

  const QOHistData* pRecords = pMain->GetHist();
  const int nRecords = pRecords ? pMain->GetAllocatedCount() : 0;
  // The room after the last record with data is zero-filled.
  int dataEnd = nRecords;
  while (dataEnd > 0 && pRecords[dataEnd - 1].nDate == 0) --dataEnd;
  const int last = std::min(lastRow, dataEnd - 1);

  CRect rc = ctx.plot;
  rc.bottom -= 1;
  const COLORREF same = GetColor(21);
  double largest = 0.0;
  for (int i = std::max(firstRow, 0); i <= last && i < m_nBarCount; ++i) {
    const TAValueRowCRef row = GetRow(i);
    if (row.GetDate() == 0) break;
    COLORREF color = same;
    if (i > 0 && i < nRecords) {
      const int32_t c = pRecords[i].nClose, p = pRecords[i - 1].nClose;
      if (c != TA_NO_INT && p != TA_NO_INT && c != p) color = GetColor(c > p ? 28 : 29);
    }
    const double v = row.GetValue(0);
    if (!(v > 0) || !IsValidValue(v, 0)) continue;
    DrawVolumeBar(pDC, rc, BarToX(rc.left, rc.right, i, firstRow, lastRow), ctx.barWidth, v, color);
    largest = std::max(largest, v);
  }

  for (int k = 1; k <= 4; ++k) {
    // Averages of nothing drawn would hang over an empty chart.
    if (!(largest > 0)) break;
    if (!IsLineShown(k)) continue;
    std::vector<int> rows;
    std::vector<double> values;
    for (int i = std::max(firstRow, 0); i <= last && i < m_nBarCount && i < GetRowCount(); ++i) {
      const double v = GetRow(i).GetValue(k);
      if (!IsValidValue(v, k)) continue;
      rows.push_back(i);
      values.push_back(v);
    }
    DrawPolyline(rows, values, firstRow, lastRow, m_dMaxValue, m_dMinValue, pDC, rc,
                 GetColor(220 + k), ctx.lineWidth);
  }
}

void CTAInd2001::DrawTitle(CDC* pDC, const CStockAttr* pAttr, IKChartSettings* pFonts,
                           int frequency, int left, int top, int right, int bottom, int row,
                           int decimals, int symbolType, bool underline) {
  // Items of switched-off lines are left out for this painting only.
  std::vector<CRect> saved = m_titleRects;
  for (int k = 1; k < static_cast<int>(m_titleRects.size()); ++k)
    if (!GetFlag(k - 1)) m_titleRects[static_cast<size_t>(k)].SetRectEmpty();
  CTAIndicator::DrawTitle(pDC, pAttr, pFonts, frequency, left, top, right, bottom, row, decimals,
                          symbolType, underline);
  m_titleRects = saved;
}

bool CTAInd2001::IsValidValue(double value, int) const {
  return value != TA_NO_VALUE && !(value < 0);
}

COLORREF CTAInd2001::GetLineColor(int line) const { return GetColor(line >= 1 ? 220 + line : 21); }

std::string* CTAInd2001::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  if (!pOut) return pOut;
  pOut->clear();
  if (line == 0) {
    *pOut = win::LoadStringText(kVolumeNameText);
  } else if (line >= 1 && static_cast<size_t>(line) < m_paramSet.params.size() &&
             GetParam(line) != 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", GetParam(line));
    *pOut = win::LoadStringText(kAverageText) + buf;
  }
  return pOut;
}

int CTAInd2001::GetDrawKind() const { return 9; }

void CTAInd2001::GetSubChartRange(int fromRow, int toRow, double* pMax, double* pMin) {
  ComputeSubChartRange(fromRow, toRow, pMax, pMin);
}

// ---- running volume totals ----

CTAVolumeTotalIndicator::CTAVolumeTotalIndicator(const CTAParamSet& paramSet, CTAObj* pOwner,
                                                 UINT nameText, FullFn full, TailFn tail,
                                                 bool fromYearStart)
    : CTAIndicator(paramSet, pOwner),
      m_nameText(nameText),
      m_full(full),
      m_tail(tail),
      m_fromYearStart(fromYearStart) {}

bool CTAVolumeTotalIndicator::Calc(const CStockAttr*, const TABars& bars, int, int lastRow, int) {
  return m_full(bars, m_rows, m_fromYearStart ? FindYearStartRow(bars) : lastRow);
}

bool CTAVolumeTotalIndicator::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount,
                                       int lastRow, int newCount, int calcKind) {
  const int n = GetBarCount();
  if (newCount >= 0 && newCount < n && m_tail(bars, m_rows, n - newCount - 1, n)) return true;
  return CTAIndicator::CalcTail(pAttr, bars, barCount, lastRow, newCount, calcKind);
}

int CTAVolumeTotalIndicator::AppendTitleItems(std::vector<std::string>* pTexts) {
  if (!pTexts) return 0;
  pTexts->push_back(win::LoadStringText(m_nameText));
  pTexts->push_back(std::string());
  pTexts->push_back(std::to_string(GetColor(21)));
  pTexts->push_back(std::string());
  return 1;
}

int CTAVolumeTotalIndicator::GetLookback() const { return 420; }

bool CTAVolumeTotalIndicator::IsValidValue(double value, int) const { return value != TA_NO_VALUE; }

std::string* CTAVolumeTotalIndicator::GetLineTitle(std::string* pOut, int, int, int, bool) {
  if (pOut) *pOut = win::LoadStringText(m_nameText);
  return pOut;
}

int CTAVolumeTotalIndicator::GetDrawKind() const { return 1; }

namespace {

constexpr int kObvSpacing = 300;

bool ObvFull(const TABars& bars, TAValueRows& rows, int lastRow) {
  return TACalcOBV(bars, rows, {kObvSpacing}, lastRow);
}

bool ValueDiffSumFull(const TABars& bars, TAValueRows& rows, int) {
  return TACalcExtraDiffSum(bars, rows, 0, static_cast<int>(bars.size()));
}

const CTAIndicatorRegistration g_reg2002("CTAInd2002", &CTAInd2002::Create);
const CTAIndicatorRegistration g_reg2004("CTAInd2004", &CTAInd2004::Create);
const CTAIndicatorRegistration g_reg2008("CTAInd2008", &CTAInd2008::Create);
const CTAIndicatorRegistration g_reg2009("CTAInd2009", &CTAInd2009::Create);
const CTAIndicatorRegistration g_reg2012("CTAInd2012", &CTAInd2012::Create);
const CTAIndicatorRegistration g_reg2013("CTAInd2013", &CTAInd2013::Create);
const CTAIndicatorRegistration g_reg2014("CTAInd2014", &CTAInd2014::Create);
const CTAIndicatorRegistration g_reg2015("CTAInd2015", &CTAInd2015::Create);

}  // namespace

CTAInd2002::CTAInd2002(const CTAParamSet& paramSet, CTAObj* pOwner)
    : CTAVolumeTotalIndicator(paramSet, pOwner, 44124, ObvFull, TACalcOBVTail, false) {
  if (m_paramSet.params.empty()) m_paramSet.params.push_back(0);
  m_paramSet.params[0] = kObvSpacing;
}

std::unique_ptr<CTAIndicator> CTAInd2002::Create(const CTAParamSet& paramSet, CTAObj* pOwner) {
  return std::make_unique<CTAInd2002>(paramSet, pOwner);
}

void CTAInd2002::GetAuxRange(int*, int*) {}

int CTAInd2002::GetLookback() const {
  int best = 1;
  for (int32_t p : m_paramSet.params) best = std::max(best, static_cast<int>(p));
  return best;
}

void CTAInd2002::GetLine0RangeInt(int* pMax, int* pMin, int fromRow, int toRow) {
  CalcLineRanges(fromRow, toRow, 1);
  GetLineRangeInt(pMax, pMin, 0);
}

#define QO_VOLUME_TOTAL_DEFINE(cls, text, full, tail, fromYear)                            \
  cls::cls(const CTAParamSet& paramSet, CTAObj* pOwner)                                    \
      : CTAVolumeTotalIndicator(paramSet, pOwner, text, full, tail, fromYear) {}           \
  std::unique_ptr<CTAIndicator> cls::Create(const CTAParamSet& paramSet, CTAObj* pOwner) { \
    return std::make_unique<cls>(paramSet, pOwner);                                        \
  }
QO_VOLUME_TOTAL_DEFINE(CTAInd2004, 44126, TACalcAD, TACalcADTail, true)
QO_VOLUME_TOTAL_DEFINE(CTAInd2008, 44206, ValueDiffSumFull, TACalcExtraDiffSum, false)
QO_VOLUME_TOTAL_DEFINE(CTAInd2009, 44207, TACalcVolumeChangeSum, TACalcVolumeChangeSumTail, true)
QO_VOLUME_TOTAL_DEFINE(CTAInd2012, 44211, TACalcNVI, TACalcNVITail, true)
QO_VOLUME_TOTAL_DEFINE(CTAInd2013, 44212, TACalcPVI, TACalcPVITail, true)
QO_VOLUME_TOTAL_DEFINE(CTAInd2014, 44213, TACalcPVT, TACalcPVTTail, true)
QO_VOLUME_TOTAL_DEFINE(CTAInd2015, 44214, TACalcIntradayIntensity, TACalcIntradayIntensityTail,
                       true)
#undef QO_VOLUME_TOTAL_DEFINE
