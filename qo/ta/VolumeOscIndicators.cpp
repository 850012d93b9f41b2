/*
 * Drives eight volume indicators from constant records: each record holds the formula, text ids,
 * look-back rule and value test of one class, and the shared base works from its own copy of it.
 * Calc runs the formula over the whole bar vector, while CalcTail tries the same formula on the
 * newest rows and falls back to Calc when that is refused. CTAInd2007 replaces the value test and
 * paints bars itself, taking heights from its own rows and colours from the main series. Creation
 * goes through the registration table at the end.
 */
#include "qo/ta/VolumeOscIndicators.h"

#include <algorithm>

#include "qo/formula/FormulaVolume.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TADetail.h"
#include "qoStock/HistData.h"

namespace {

using ta::detail::SetTitle;
using Lookback = TAVolumeOscSpec::Lookback;
using Title = TAVolumeOscSpec::Title;

constexpr UINT kName2003 = 44125;
constexpr UINT kName2005 = 44127;
constexpr UINT kName2006 = 44128;
constexpr UINT kName2007 = 44193;
constexpr UINT kName2010 = 44208;
constexpr UINT kAverage2010 = 44209;
constexpr UINT kName2011 = 44210;
constexpr UINT kName2016 = 44215;
constexpr UINT kName2017 = 44216;

// The money-flow volume reads no parameter.
bool MoneyFlowVolume(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&, int from,
                     int to) {
  // Drops the parameter vector so that this formula fits the TAOscFormula signature shared by the
  // records below.
  return TACalcCLVVolume(bars, rows, from, to);
}

// The initialisers are positional, in the order of TAVolumeOscSpec. The first bool is
// fromPeriodRow and the second everyValueValid; swapping them would still compile. Only this
// record sets the second one.
const TAVolumeOscSpec k2003 = {
    kName2003, &MoneyFlowVolume, false, Lookback::Largest, Title::Name, true, 1};
// The only record whose full run starts at the period row, and the only one with the fixed
// look-back.
const TAVolumeOscSpec k2005 = {kName2005, &TACalcVR, true, Lookback::Fixed420, Title::NameAndPeriod,
                               false,     1};
const TAVolumeOscSpec k2006 = {
    kName2006, &TACalcVolumePerPrice, false, Lookback::Largest, Title::Name, false, 1};
const TAVolumeOscSpec k2007 = {
    kName2007, &TACalcPositiveExtra, false, Lookback::Largest, Title::Name, false, 18};
const TAVolumeOscSpec k2010 = {
    kName2010, &TACalcEMV, false, Lookback::Period, Title::EaseOfMovement, false, 2};
const TAVolumeOscSpec k2011 = {kName2011, &TACalcMFI, false, Lookback::Period, Title::NameAndPeriod,
                               false,     1};
const TAVolumeOscSpec k2016 = {
    kName2016, &TACalcVROC, false, Lookback::Period, Title::NameAndPeriod, false, 1};
const TAVolumeOscSpec k2017 = {
    kName2017, &TACalcVolumeOsc, false, Lookback::Period, Title::NameAndPeriod, false, 1};

}  // namespace

CTAVolumeOscIndicator::CTAVolumeOscIndicator(const CTAParamSet& paramSet, CTAObj* pOwner,
                                             const TAVolumeOscSpec& spec)
    : CTAIndicator(paramSet, pOwner), m_spec(spec) {}

bool CTAVolumeOscIndicator::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  // A period of 26 starts at row 25, the first row with 26 bars up to and including itself. A
  // period of 0 would give -1, so the start is held at 0.
  const int from = m_spec.fromPeriodRow ? std::max(TAOscParam(*this, 0) - 1, 0) : 0;
  return m_spec.formula(bars, m_rows, GetParams(), from, static_cast<int>(bars.size()));
}

bool CTAVolumeOscIndicator::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount,
                                     int lastRow, int newCount, int calcKind) {
  // The spec's start row plays no part here: the helper is given only the formula and the number
  // of new rows.
  if (TAOscCalcTail(*this, m_spec.formula, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAVolumeOscIndicator::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, m_spec.nameText, pTexts);
}

int CTAVolumeOscIndicator::GetLookback() const {
  switch (m_spec.lookback) {
    case Lookback::Fixed420:
      return 420;
    case Lookback::Period:
      return TAOscParam(*this, 0);
    case Lookback::Largest:
      break;
  }
  // Largest has no rule of its own and ends in the base class's look-back.
  return CTAIndicator::GetLookback();
}

bool CTAVolumeOscIndicator::IsValidValue(double value, int) const {
  // With everyValueValid set, TA_NO_VALUE itself passes as a number.
  return m_spec.everyValueValid || value != TA_NO_VALUE;
}

std::string* CTAVolumeOscIndicator::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  const std::string name = win::LoadStringText(m_spec.nameText);
  switch (m_spec.title) {
    case Title::Name:
      return SetTitle(pOut, name);
    case Title::NameAndPeriod:
      return SetTitle(pOut, TAOscTextNumber(name, TAOscParam(*this, 0)));
    case Title::EaseOfMovement:
      break;
  }
  if (line == 0) return SetTitle(pOut, name);
  if (line == 1)
    return SetTitle(pOut, TAOscTextNumber(win::LoadStringText(kAverage2010), TAOscParam(*this, 0)));
  return SetTitle(pOut, std::string());
}

int CTAVolumeOscIndicator::GetDrawKind() const { return m_spec.drawKind; }

void CTAVolumeOscLine0Indicator::GetAuxRange(int*, int*) {}

void CTAVolumeOscLine0Indicator::GetLine0RangeInt(int* pMax, int* pMin, int fromRow, int toRow) {
  // Has to come first: GetLineRangeInt is given no rows, so the range it hands out is the one
  // worked out here, for one line only.
  CalcLineRanges(fromRow, toRow, 1);
  GetLineRangeInt(pMax, pMin, 0);
}

// baseClass must be the direct base named in the header, or the constructor's initialiser does not
// compile. The record is copied into m_spec, so each object carries its own.
#define QO_VOLUME_OSC_DEFINE(cls, baseClass, spec)                                             \
  cls::cls(const CTAParamSet& paramSet, CTAObj* pOwner) : baseClass(paramSet, pOwner, spec) {} \
  std::unique_ptr<CTAIndicator> cls::Create(const CTAParamSet& paramSet, CTAObj* pOwner) {     \
    return std::make_unique<cls>(paramSet, pOwner);                                            \
  }

QO_VOLUME_OSC_DEFINE(CTAInd2003, CTAVolumeOscLine0Indicator, k2003)
QO_VOLUME_OSC_DEFINE(CTAInd2005, CTAVolumeOscLine0Indicator, k2005)
QO_VOLUME_OSC_DEFINE(CTAInd2006, CTAVolumeOscLine0Indicator, k2006)
QO_VOLUME_OSC_DEFINE(CTAInd2010, CTAVolumeOscIndicator, k2010)
QO_VOLUME_OSC_DEFINE(CTAInd2011, CTAVolumeOscIndicator, k2011)
QO_VOLUME_OSC_DEFINE(CTAInd2016, CTAVolumeOscIndicator, k2016)
QO_VOLUME_OSC_DEFINE(CTAInd2017, CTAVolumeOscIndicator, k2017)

QO_VOLUME_OSC_DEFINE(CTAInd2007, CTAVolumeOscIndicator, k2007)

#undef QO_VOLUME_OSC_DEFINE

bool CTAInd2007::IsValidValue(double value, int) const {
  // Overrides the record's test, so everyValueValid is not consulted for this class. Zero still
  // counts as a value; -1 does not.
  return value != TA_NO_VALUE && value >= 0;
}

void CTAInd2007::Draw(const TADrawContext& ctx) {
  CDC* const pDC = ctx.pDC;
  if (!pDC) return;
  if (!ctx.pOwn || !ctx.pMain || !HasRowsInRange(ctx.firstRow, ctx.lastRow)) {
    DrawNoData(pDC, ctx.area.left, ctx.area.top, ctx.area.right, ctx.area.bottom, ctx.pFont);
    return;
  }
  // Below a height of 30 the scale and grid are left out as well as the bars.
  if (ctx.plot.Height() < 30) return;
  DrawScaleAndGrid(pDC, ctx.area, ctx.label, ctx.clip, ctx.showGrid, m_dMaxValue, m_dMinValue,
                   ctx.pFont, m_labelY, m_labelTexts);
  const QOHistData* pRecords = ctx.pMain->GetHist();
  const int recordCount = pRecords ? ctx.pMain->GetAllocatedCount() : 0;
  // Comes after the grid, so a chart whose rows or main records are not ready shows an empty grid
  // rather than the no-data text.
  if (GetRowCount() < m_nBarCount || recordCount <= 0) return;
  CRect plot = ctx.plot;
  plot.bottom -= 1;
  for (int i = std::max(ctx.firstRow, 0); i <= ctx.lastRow && i < GetRowCount(); ++i) {
    const TAValueRowCRef row = GetRow(i);
    // A row without a date ends the drawing, whereas an invalid value further down only leaves a
    // gap.
    if (row.GetDate() < 1) break;
    if (i >= recordCount) break;
    // The colour follows the main series' close, not the value drawn.
    COLORREF color = GetColor(21);
    // Row 0 has no earlier close and keeps colour 21, as does an unchanged close. After a close of
    // 1000, 1010 takes colour 28 and 990 colour 29.
    if (i > 0) {
      const int32_t c = pRecords[i].nClose, p = pRecords[i - 1].nClose;
      if (c < p) color = GetColor(29);
      if (c > p) color = GetColor(28);
    }
    const double v = row.GetValue(0);
    const QOHistData& r = pRecords[i];
    // The main series must have all four prices above 0 on this row, even though only its close
    // affects the bar.
    if (!IsValidValue(v, 0) || !(r.nClose > 0 && r.nOpen > 0 && r.nHigh > 0 && r.nLow > 0))
      continue;
    DrawSolidBarD(pDC, plot, BarToX(plot.left, plot.right, i, ctx.firstRow, ctx.lastRow),
                  ctx.barWidth, v, m_dMaxValue, m_dMinValue, color);
  }
}

namespace {

// Filled during static initialisation; the strings are the names under which the Create functions
// are registered.
const CTAIndicatorRegistration g_volumeOscRegistrations[] = {
    {"CTAInd2003", &CTAInd2003::Create}, {"CTAInd2005", &CTAInd2005::Create},
    {"CTAInd2006", &CTAInd2006::Create}, {"CTAInd2007", &CTAInd2007::Create},
    {"CTAInd2010", &CTAInd2010::Create}, {"CTAInd2011", &CTAInd2011::Create},
    {"CTAInd2016", &CTAInd2016::Create}, {"CTAInd2017", &CTAInd2017::Create},
};

}  // namespace
