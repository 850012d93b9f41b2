/*
 * Keeps one computed row per bar for an indicator and turns row values into ranges and screen
 * coordinates. A calculation first calls PrepareRows or PrepareTailRows to stamp the rows with bar
 * dates and missing values, then fills them in. CalcLineRanges reduces a span of rows to per-line
 * extremes, which the GetLineRange and CombineLineRangesInt calls read afterwards, so it has to
 * run before them. The axis range in m_dMaxValue and m_dMinValue is separate state: ValueToY and
 * YToValue map through it. Most virtual operations here are plain defaults for derived classes to
 * replace.
 */
#include "qo/ta/TAIndicator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "qo/formula/FormulaOverlay.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "win/Dc.h"

namespace {

// Output lines of an id: the envelope and band overlays have 2 * p4 + 1 lines.
int LineCapacityOf(const CTAParamSet& set) {
  // The result sizes the per-line vectors in the constructor. A missing or negative p4 counts as 0
  // and gives one line; without the lower clamp a negative count would become a huge vector size.
  switch (set.id) {
    case 3008:
    case 3009: {
      const int p4 = set.params.size() > 3 ? set.params[3] : 0;
      return 2 * std::clamp(p4, 0, kMaxBandsPerSide) + 1;
    }
    case 3013:
      return 1;
    default:
      return 5;
  }
}

// Pixel arithmetic on values far outside the area must not overflow the int.
int TruncToInt(double v) {
  // NaN fails both comparisons below, and converting it to int is undefined, so it is caught
  // first.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// A restamped row must look like a freshly prepared one (values of the old bar gone), so that
// a tail pass computes exactly what a full pass would.
void StampRow(TAValueRowRef row, TABarCRef bar) {
  row.date = bar.date;
  row.time = bar.time;
  row.values.assign(4, TA_NO_VALUE);
}

// Date 0 marks a row without a bar: HasRowsInRange does not count it as data, and PrepareTailRows
// lets it match any bar.
void StampEmptyRow(TAValueRowRef row) {
  row.date = 0;
  row.time = 0;
  row.values.assign(4, TA_NO_VALUE);
}

// The pair starts inverted, so the first valid value lying between the two sets both ends. A line
// without valid values keeps its max below its min.
constexpr double kRangeMaxInit = -10000000.0;
constexpr double kRangeMinInit = 10000000.0;

}  // namespace

// m_nLineCapacity is declared before the per-line vectors and so is ready when they are sized from
// it. Changing m_paramSet later, as a derived constructor may, does not by itself resize them.
CTAIndicator::CTAIndicator(const CTAParamSet& paramSet, CTAObj* pOwner)
    : m_paramSet(paramSet),
      m_nLineCapacity(LineCapacityOf(paramSet)),
      m_lineRanges(static_cast<size_t>(m_nLineCapacity), {kRangeMaxInit, kRangeMinInit}),
      m_titleTexts(static_cast<size_t>(m_nLineCapacity)),
      m_valueTexts(static_cast<size_t>(m_nLineCapacity)),
      m_titleRects(static_cast<size_t>(m_nLineCapacity), CRect(0, 0, 0, 0)),
      m_lineMax(static_cast<size_t>(m_nLineCapacity), -1000000000.0),
      m_lineMin(static_cast<size_t>(m_nLineCapacity), 1000000000.0),
      m_pOwner(pOwner) {}

CTAIndicator::~CTAIndicator() = default;

// ---- virtual operations with a base behaviour of their own ----

bool CTAIndicator::Calc(const CStockAttr*, const TABars&, int, int, int) { return false; }

bool CTAIndicator::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                            int, int calcKind) {
  // The call is virtual, so a class that overrides only Calc still gets correct tail updates, at
  // the cost of a full pass. The count of new rows is not used.
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

void CTAIndicator::GetRowRangeInt(int* pMax, int* pMin, int fromRow, int toRow) {
  if (!pMax || !pMin) return;
  const int id = GetId();
  // These ids scan their rows directly over the full line capacity, with toRow exclusive. The
  // caller's values are only widened, so both must be seeded before the call.
  if (id == 1 || id == 2001 || (id >= 3001 && id <= 3014)) {
    const int rows = std::min(toRow, GetRowCount());
    for (int r = std::max(fromRow, 0); r < rows; ++r) {
      // Rows at or past the bar count are not backed by counted bars and stay out of the range.
      if (r >= m_nBarCount) break;
      const TAValueRowCRef row = m_rows[static_cast<size_t>(r)];
      for (int line = 0; line < m_nLineCapacity; ++line) {
        const double v = row.GetValue(line);
        if (!IsValidValue(v, line)) continue;
        const int iv = TruncToInt(v);
        *pMax = std::max(*pMax, iv);
        *pMin = std::min(*pMin, iv);
      }
    }
    return;
  }
  // This refills m_lineRanges, so line ranges calculated earlier for another span are lost.
  CalcLineRanges(fromRow, toRow, 3);
  CombineLineRangesInt(pMax, pMin);
}

void CTAIndicator::GetAuxRange(int* pA, int* pB) {
  if (pA) *pA = 0;
  if (pB) *pB = 0;
}

int CTAIndicator::AppendTitleItems(std::vector<std::string>*) { return 0; }

int CTAIndicator::GetLookback() const {
  int best = 0;
  // Only the first four parameters count, and starting from 0 discards negative ones: 5, 20, 60
  // gives 60.
  for (size_t i = 0; i < m_paramSet.params.size() && i < 4; ++i)
    best = std::max(best, static_cast<int>(m_paramSet.params[i]));
  return best;
}

int CTAIndicator::GetBackShift() const { return 0; }
int CTAIndicator::GetForwardBars() const { return 0; }

bool CTAIndicator::IsValidValue(double value, int) const { return value != TA_NO_VALUE; }

bool CTAIndicator::AllowNegativeScale(std::string*) const { return false; }

void CTAIndicator::GetValueRangeInt(int* pMax, int* pMin, CDC*, int, int, int, int) {
  // Until a range has been set, the fields hold their inverted start values, max -1000000000 and
  // min 1000000000.
  if (pMax) *pMax = TruncToInt(m_dMaxValue);
  if (pMin) *pMin = TruncToInt(m_dMinValue);
}

void CTAIndicator::GetValueRange(double* pMax, double* pMin, CDC*, int, int, int, int) {
  if (pMax) *pMax = m_dMaxValue;
  if (pMin) *pMin = m_dMinValue;
}

bool CTAIndicator::LabelEndsChanged() const {
  // front and back need at least one label, so an empty axis reports no change. The remembered
  // texts are only compared here, not updated.
  if (m_labelTexts.empty()) return false;
  return m_strFirstLabelText != m_labelTexts.front() || m_strLastLabelText != m_labelTexts.back();
}

COLORREF CTAIndicator::GetLineColor(int line) const { return GetColor(221 + line); }

bool CTAIndicator::DrawsBeforePrice() const { return false; }

bool CTAIndicator::IsLogScale() const { return GetId() == 24; }

std::string* CTAIndicator::GetLineTitle(std::string* pOut, int, int, int, bool) {
  if (pOut) pOut->clear();
  return pOut;
}

int CTAIndicator::GetShownLineCount() const {
  switch (GetDrawKind()) {
    case 1:
    case 10:
    case 17:
    case 18:
      return 1;
    case 2:
    case 7:
    case 11:
    case 12:
    case 15:
      return 2;
    case 3:
    case 6:
    case 8:
    case 13:
    case 14:
    case 16:
    case 20:
    case 21:
      return 3;
    case 4:
      return 4;
    case 9:
      return 5;
    case 5:
      return 11;
    default:
      return 0;
  }
}

void CTAIndicator::GetRange0To100(int, int, int, double* pMax, double* pMin) {
  if (pMax) *pMax = 100.0;
  if (pMin) *pMin = 0.0;
}

void CTAIndicator::GetRangeMinus100To100(int, int, int, double* pMax, double* pMin) {
  if (pMax) *pMax = 100.0;
  if (pMin) *pMin = -100.0;
}

void CTAIndicator::GetRangeMinus100To0(int, int, int, double* pMax, double* pMin) {
  if (pMax) *pMax = 0.0;
  if (pMin) *pMin = -100.0;
}

int CTAIndicator::GetDrawKind() const { return 0; }

// ---- rows ----

bool CTAIndicator::PrepareRows(const TABars& bars, int count) {
  // Everything is checked before the rows are touched. A count of 0 with bars present succeeds and
  // leaves no rows.
  if (bars.empty() || count < 0 || static_cast<int>(bars.size()) < count) return false;
  const size_t n = static_cast<size_t>(count);
  // Room for the four values first, so new rows are not widened one value at a time.
  m_rows.ReserveValues(4);
  m_rows.resize(n);
  // Reused rows are stamped as well as new ones. The bar count is not set here; SetBarCount does
  // that separately.
  for (size_t i = 0; i < n; ++i) StampRow(m_rows[i], bars[i]);
  return true;
}

bool CTAIndicator::PrepareTailRows(const TABars& bars, int fromRow, int toRow) {
  if (bars.empty() || static_cast<int>(bars.size()) < toRow || fromRow < 0 || toRow < 0 ||
      toRow < fromRow)
    return false;
  const int have = GetRowCount();
  // From row 0 nothing is kept, so nothing needs to match. The rows present in the range are
  // compared even when they do not reach toRow: rows of other bars must never be kept.
  if (fromRow > 0) {
    // The comparison covers the rows about to be restamped; those before fromRow are not compared.
    // With 100 rows, fromRow 98 and toRow 101, rows 98 and 99 are compared, then restamped, and
    // row 100 is appended. It finishes before any row changes, so a mismatch leaves the rows as
    // they were.
    for (int i = fromRow; i < toRow && i < have; ++i) {
      const TAValueRowCRef row = m_rows[static_cast<size_t>(i)];
      const TABarCRef bar = bars[static_cast<size_t>(i)];
      if ((row.date != 0 && row.date != bar.date) || (row.time != 0 && row.time != bar.time))
        return false;
    }
  }
  // Rows past the bars (room kept for forward slots) have no bar behind them.
  const int nBars = static_cast<int>(bars.size());
  // Restamping runs to the last existing row, even past toRow, so no old values survive behind the
  // tail. Rows are never removed here.
  for (int i = fromRow; i < have; ++i) {
    if (i < nBars)
      StampRow(m_rows[static_cast<size_t>(i)], bars[static_cast<size_t>(i)]);
    else
      StampEmptyRow(m_rows[static_cast<size_t>(i)]);
  }
  // Appending starts at the old row count, not at fromRow, so no gap can form: with no rows,
  // fromRow 5 and toRow 8, rows 0 to 7 are all created.
  for (int i = have; i < toRow; ++i) {
    m_rows.emplace_back();
    StampRow(m_rows.back(), bars[static_cast<size_t>(i)]);
  }
  return true;
}

bool CTAIndicator::HasRowsInRange(int firstRow, int lastRow) const {
  if (firstRow < 0 || lastRow < 0) return false;
  const int n = GetRowCount();
  // A bound past the rows is answered here, which also keeps the loop's index inside them.
  if (firstRow >= n || lastRow >= n) return true;
  for (int i = firstRow; i <= lastRow; ++i)
    if (m_rows[static_cast<size_t>(i)].date != 0) return true;
  // An empty range (last before first) counts as data.
  return lastRow < firstRow;
}

void CTAIndicator::CalcLineRanges(int fromRow, int toRow, int lineCount) {
  // All lines are reset, including those at or above lineCount, so nothing remains from an earlier
  // call. Unlike the direct scan in GetRowRangeInt, toRow is inclusive.
  for (auto& r : m_lineRanges) r = {kRangeMaxInit, kRangeMinInit};
  const int lines = std::min(lineCount, m_nLineCapacity);
  const int n = GetRowCount();
  for (int i = std::max(fromRow, 0); i <= toRow && i < n; ++i) {
    const TAValueRowCRef row = m_rows[static_cast<size_t>(i)];
    for (int line = 0; line < lines; ++line) {
      const double v = row.GetValue(line);
      if (!IsValidValue(v, line)) continue;
      auto& r = m_lineRanges[static_cast<size_t>(line)];
      r.first = std::max(r.first, v);
      r.second = std::min(r.second, v);
    }
  }
}

void CTAIndicator::GetLineRangeInt(int* pMax, int* pMin, int line) const {
  if (line < 0 || line >= m_nLineCapacity) return;
  const auto& r = m_lineRanges[static_cast<size_t>(line)];
  // Rounding goes outward so the integer range still encloses the values: 10.2 to 19.7 becomes 10
  // to 20. A bad line number leaves the outputs untouched.
  if (pMax) *pMax = TruncToInt(std::ceil(r.first));
  if (pMin) *pMin = TruncToInt(std::floor(r.second));
}

void CTAIndicator::GetLineRange(double* pMax, double* pMin, int line) const {
  if (line < 0 || line >= m_nLineCapacity) return;
  const auto& r = m_lineRanges[static_cast<size_t>(line)];
  if (pMax) *pMax = r.first;
  if (pMin) *pMin = r.second;
}

int CTAIndicator::CombineLineRangesInt(int* pMax, int* pMin) {
  int lines = 0;
  // This list is shorter than the one in GetShownLineCount: kinds such as 5, 6 and 10 show lines
  // but fall to the default and yield a zero range.
  switch (GetDrawKind()) {
    case 1:
      lines = 1;
      break;
    case 2:
    case 7:
    case 12:
      lines = 2;
      break;
    case 3:
    case 8:
    case 13:
      lines = 3;
      break;
    case 4:
      lines = 4;
      break;
    case 9:
      lines = 5;
      break;
    default:
      break;
  }
  lines = std::min(lines, m_nLineCapacity);
  if (lines == 0) {
    if (pMax) *pMax = 0;
    if (pMin) *pMin = 0;
    return 0;
  }
  int hi = 0, lo = 0;
  GetLineRangeInt(&hi, &lo, 0);
  for (int line = 1; line < lines; ++line) {
    int h = 0, l = 0;
    GetLineRangeInt(&h, &l, line);
    hi = std::max(hi, h);
    lo = std::min(lo, l);
  }
  if (pMax) *pMax = hi;
  if (pMin) *pMin = lo;
  return lines;
}

int CTAIndicator::FindYearStartRow(const TABars& bars) const {
  if (bars.empty() || !m_pOwner) return 0;
  TADataSeriesRef main = m_pOwner->GetMainData();
  if (!main) return 0;
  const int n = static_cast<int>(bars.size());
  int i = std::max(main->GetF(), 0);
  while (i < n && !TAIsValidDate(bars[static_cast<size_t>(i)].date)) ++i;
  if (i >= n) return 0;
  // Dates are yyyymmdd, so 20240315 becomes 20240000 and then 20240101. The search below takes the
  // first valid date from there on, which relies on the bars being in date order.
  const int32_t yearStart = bars[static_cast<size_t>(i)].date / 10000 * 10000 + 101;
  for (int j = 0; j <= i; ++j) {
    const int32_t d = bars[static_cast<size_t>(j)].date;
    if (TAIsValidDate(d) && d >= yearStart) return j;
  }
  return i;
}

// ---- small shared operations ----

COLORREF CTAIndicator::GetColor(int slot) const {
  if (!m_pOwner || slot < 0 || slot > 612) return 0;
  return m_pOwner->GetColor(slot);
}

bool CTAIndicator::IsPlainText(const std::string& text) {
  for (unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) continue;
    // strchr also finds the terminating null of its list, so a null byte inside the text has to be
    // excluded explicitly.
    if (std::strchr(" %-+.=/()?_", c) && c != '\0') continue;
    return false;
  }
  return true;
}

int CTAIndicator::GetVolumeStep(const int* pValue) {
  const int v = pValue ? *pValue : 0;
  // The limits are exclusive: 10000 gives 250 and 10001 gives 2500. A null pointer counts as 0 and
  // gives 1.
  if (v > 100000000) return 2500000;
  if (v > 1000000) return 250000;
  if (v > 100000) return 25000;
  if (v > 10000) return 2500;
  if (v > 1000) return 250;
  if (v > 100) return 25;
  return 1;
}

void CTAIndicator::Draw3dFrame(CDC* pDC, const CRect& rect, COLORREF color) {
  if (!pDC) return;
  // The frame is drawn with filled rectangles, which take the background colour.
  const COLORREF old = pDC->GetBkColor();
  pDC->Draw3dRect(&rect, color, color);
  pDC->SetBkColor(old);
}

namespace {
// Each cell takes 8 bytes, so a 3-cell record is 24 bytes long.
int SeriesRecordSize(int cells) { return cells >= 2 && cells <= 5 ? cells * 8 : 48; }
}  // namespace

int CTAIndicator::GetSeriesRecordDate(const void* pRecords, int index, int count, int cells) {
  if (!pRecords || index < 0 || index >= count) return 0;
  int32_t date;
  // The date is the first four bytes of the record. Copying the bytes avoids any alignment or type
  // demands on the untyped buffer.
  std::memcpy(&date,
              static_cast<const unsigned char*>(pRecords) +
                  static_cast<size_t>(index) * static_cast<size_t>(SeriesRecordSize(cells)),
              sizeof date);
  return date;
}

double CTAIndicator::GetSeriesRecordValue(const void* pRecords, int index, int count, int cells,
                                          int cell) {
  // The date occupies the first cell, leaving cells - 1 values: a 3-cell record has values 0 and
  // 1, at byte offsets 8 and 16. Other record kinds give 0 here, although their date can be read.
  if (!pRecords || index < 0 || index >= count || cells < 2 || cells > 5 || cell < 0 ||
      cell > cells - 2)
    return 0.0;
  double v;
  std::memcpy(&v,
              static_cast<const unsigned char*>(pRecords) +
                  static_cast<size_t>(index) * static_cast<size_t>(SeriesRecordSize(cells)) + 8 +
                  static_cast<size_t>(cell) * 8,
              sizeof v);
  return v;
}

// ---- coordinates ----

int CTAIndicator::BarToX(int left, int right, int index, int first, int last) {
  if (first < 0 || last < 0 || last < first) return 0;
  // Integer division leaves spare pixels on the right: 30 bars over 100 pixels get 3 each and use
  // 90. With left at 0, the third bar is centred at 7.5, cut to 7. With more bars than pixels the
  // width is 0 and all bars fall on left.
  const int w = (right - left) / (last - first + 1);
  return TruncToInt(left + w * (index - first + 0.5));
}

int CTAIndicator::ValueToY(double value, int top, int bottom) const {
  if (IsLogScale()) return LogValueToY(value, top, bottom, m_dMaxValue, m_dMinValue);
  return LinearValueToY(value, top, bottom, m_dMaxValue, m_dMinValue);
}

int CTAIndicator::LinearValueToY(double value, int top, int bottom, double max, double min) {
  // A flat range has no slope: everything sits in the middle.
  if (max == min) return top + (bottom - top) / 2;
  // Max lands on top and min on bottom. For top 0, bottom 100, max 50 and min 0, the value 20
  // gives 60. Values outside the range land outside the area, since only int overflow is limited.
  return TruncToInt(top + (bottom - top) * (max - value) / (max - min) + 0.5);
}

int CTAIndicator::IntValueToY(double value, int top, int bottom, double max, double min) {
  if (max == min) return top + (bottom - top) / 2;
  // An offset of 33.7 becomes 33 here, where LinearValueToY gives 34.
  return top + TruncToInt((bottom - top) * (max - value) / (max - min));
}

int CTAIndicator::ValueToYRounded(double value, int top, int bottom, double max, double min) {
  if (max == min) return top + (bottom - top) / 2;
  const double y = top + (bottom - top) * (max - value) / (max - min);
  return TruncToInt(value != max ? y + 0.5 : y);
}

int CTAIndicator::LogValueToY(double value, int top, int bottom, double max, double min) {
  const double lp = max > 0 ? std::log(max) : 0.0;
  const double lm = min > 0 ? std::log(min) : 0.0;
  // Without a range around 1 there is no logarithmic axis to map on.
  if (!(lp > 0) || !(lm < 0)) return LinearValueToY(value, top, bottom, max, min);
  if (value <= 0) return bottom;
  const int half = (bottom - top) / 2;
  const double lv = std::log(value);
  // Each half has its own log scale. From top 0 to bottom 100 with max 4 and min 0.5, the value 4
  // is at 0, 2 near 25 and 0.5 at 100. The value 1 takes the lower branch and lands at 50.
  if (value > 1) return top + half - TruncToInt(lv * half / lp);
  return bottom - TruncToInt(-(half * (lv - lm)) / lm);
}

double CTAIndicator::YToValue(int y, int top, int bottom, double max, double min) const {
  // The comparison is exact, so callers must pass the stored range itself, not a rounded or
  // recomputed copy.
  if (max != m_dMaxValue || min != m_dMinValue) return 0.0;
  if (IsLogScale()) {
    // Logs exist only for positive bounds, and equal edges leave no height to interpolate over.
    if (max <= 0 || min <= 0 || bottom == top) return 0.0;
    return std::exp(LinearYToValue(y, top, bottom, std::log(max), std::log(min)));
  }
  return LinearYToValue(y, top, bottom, max, min);
}

double CTAIndicator::LinearYToValue(int y, int top, int bottom, double max, double min) {
  // Without height the division below would be by zero, so min is returned. Otherwise bottom gives
  // min and top gives max.
  if (bottom == top) return min;
  return min + static_cast<double>(bottom - y) * (max - min) / (bottom - top);
}
