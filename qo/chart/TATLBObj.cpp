// The three-line-break model: boxes, settings, colours, series keys, coordinates and periods.

#include "qo/chart/TATLBObj.h"
#include "qo/chart/TATLBObjDetail.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/chart/KChartModeData.h"
#include "qo/services/SysParam.h"
#include "qo/ta/ChartFrequency.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TADate.h"
#include "qo/ta/TAServices.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"
#include "win/Wnd.h"

IMPLEMENT_DYNCREATE(CTATLBObj, CObject)

namespace {

using namespace tlb::detail;

// Slots of the box colours.
constexpr int kSlotOther = 258;

bool IsValidIntField(int32_t v) { return v != TLB_NO_INT; }

// Doubles become pixel coordinates only inside a range that cannot overflow an int.
int ToPixelTLB(double d) {
  if (std::isnan(d)) return 0;
  return static_cast<int>(std::clamp(d, -1e9, 1e9));
}

double SafeLog(double v) { return v > 0.0 ? std::log(v) : 0.0; }

// The date a box is compared and shown by: its second date when positive.
int32_t ShownLastDate(const TLBBox& b) {
  return b.nLastCalDate > 0 ? b.nLastCalDate : b.nLastDate;
}

}  // namespace

// ---- TLBBox ----

TLBBox::TLBBox(const QOHistData& bar, const std::vector<double>& vals)
    : nFirstDate(bar.nDate),
      nLastDate(bar.nDate),
      nFirstCalDate(bar.nCalDate),
      nLastCalDate(bar.nCalDate),
      nFirstTime(bar.nTime),
      nLastTime(bar.nTime),
      dVolume(bar.dVolume),
      nSeq(bar.nSeq),
      nClose(bar.nClose),
      nOpen(bar.nOpen),
      nHigh(bar.nHigh),
      nLow(bar.nLow),
      values(vals) {}

void TLBBox::Swap(TLBBox& o) noexcept {
  using std::swap;
  swap(nFirstDate, o.nFirstDate);
  swap(nLastDate, o.nLastDate);
  swap(nFirstCalDate, o.nFirstCalDate);
  swap(nLastCalDate, o.nLastCalDate);
  swap(nFirstTime, o.nFirstTime);
  swap(nLastTime, o.nLastTime);
  swap(dVolume, o.dVolume);
  swap(nSeq, o.nSeq);
  swap(nClose, o.nClose);
  swap(nOpen, o.nOpen);
  swap(nHigh, o.nHigh);
  swap(nLow, o.nLow);
  values.swap(o.values);
}

double TLBBox::GetValue(int index) const {
  if (index < 0 || index >= static_cast<int>(values.size())) return TLB_NO_VALUE;
  return values[static_cast<size_t>(index)];
}

void TLBBox::SetValue(double value, int index) {
  if (index < 0) return;
  if (index >= static_cast<int>(values.size())) values.resize(static_cast<size_t>(index) + 1, 0.0);
  values[static_cast<size_t>(index)] = value;
}

// ---- lifecycle and settings ----

CTATLBObj::CTATLBObj() = default;

CTATLBObj::~CTATLBObj() = default;

CKChartModeData* CTATLBObj::GetKChartModeData() const {
  return dynamic_cast<CKChartModeData*>(m_pModeData);
}

COLORREF CTATLBObj::GetColor(int nSlot) const {
  return m_pColorScheme ? m_pColorScheme->GetColor(nSlot) : 0;
}

int CTATLBObj::GetFreq(CStockKey* pKey) const {
  return GetChartFrequency(GetKChartModeData(), pKey);
}

int CTATLBObj::MapFreqForSymbol(const CStockAttr* pAttr, int nFrequency) {
  if (!pAttr || pAttr->GetSymbolType() != 1) return nFrequency;
  const CSysParam* param = GetSysParam();
  if (!param || param->GetShowTSEKData() == 0) return nFrequency;
  return GetTSEKHistFrequency(nFrequency);
}

int CTATLBObj::GetDataTypeForIndicator(int id) {
  // This chart reads fewer TA data types than the standard chart: these ids compute on its bars.
  if (id == 46 || id == 53 || (id >= 214 && id <= 218) || (id >= 3501 && id <= 3513)) return 0;
  return CTAObj::GetDataTypeForIndicator(id);
}

std::string CTATLBObj::GetSeriesName(const CKChartSubSetting* pSub) const {
  if (!pSub) return std::string();
  const int id = pSub->GetIndicatorId(1);
  const std::string& text = pSub->GetParamText();
  if (id >= 38 && id <= 40) return text;
  if (id != 37 || text.empty() || !m_pServices) return std::string();
  int n = 0;
  if (!m_pServices->LookUpSymbolGetInt(110, text, std::string(), n) || n == 0) return std::string();
  char buf[24];
  std::snprintf(buf, sizeof buf, ",%d", n);
  return text + buf;
}

// ---- boxes ----

const TLBBox* CTATLBObj::GetBox(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetBoxCount()) return nullptr;
  return &m_boxes[static_cast<size_t>(nIndex)];
}

COLORREF CTATLBObj::GetBoxColor(int nIndex) const {
  int slot = kSlotText;
  if (const TLBBox* b = GetBox(nIndex)) {
    const double d = b->GetValue(TLBBox::VALUE_DIRECTION);
    if (d == TLBBox::DIR_UP)
      slot = kSlotUp;
    else if (d == TLBBox::DIR_DOWN)
      slot = kSlotDown;
    else if (d == TLBBox::DIR_OTHER)
      slot = kSlotOther;
  }
  return GetColor(slot);
}

int CTATLBObj::GetBoxTime(CStockKey* pKey, const void* pSeriesData, int nIndex) const {
  if (!pSeriesData || nIndex < 0 || nIndex >= GetBoxCount()) return 0;
  return FU::IsMin(GetFreq(pKey)) ? m_boxes[static_cast<size_t>(nIndex)].nLastTime : 0;
}

void CTATLBObj::TrimRealtimeBoxes(CStockKey* pKey) {
  if (!pKey || !HasRealtimeBars() || m_boxes.empty()) return;
  const QOHistData& first = m_rtBars.front();
  const int freq = GetFreq(pKey);
  if (first.nDate <= 0) return;
  if ((FU::IsTick(freq) || FU::IsMin(freq)) && first.nTime <= 0) return;
  // Bars without a second date compare by their date.
  const int32_t D = first.nCalDate > 0 ? first.nCalDate : first.nDate;
  const int32_t T = first.nTime;
  size_t keep = m_boxes.size();
  for (size_t i = m_boxes.size(); i-- > 0;) {
    const TLBBox& b = m_boxes[i];
    if (b.nLastDate == 0) continue;
    const int32_t d = ShownLastDate(b);
    if (d < D || (d == D && b.nLastTime < T)) {
      keep = i + 1;
      break;
    }
    if (d == D && b.nLastTime == T) {
      keep = i;
      break;
    }
  }
  while (m_boxes.size() > keep) RemoveLastBox();
}

void CTATLBObj::RemoveLastBox() {
  if (!m_boxes.empty()) m_boxes.pop_back();
}

void CTATLBObj::RemoveBoxes(int nFirst, int nCount) {
  const int n = GetBoxCount();
  if (nFirst < 0 || nFirst >= n || nCount <= 0) return;
  const int last = std::min(n, nFirst + nCount);
  m_boxes.erase(m_boxes.begin() + nFirst, m_boxes.begin() + last);
}

int CTATLBObj::GetLineCount() const {
  CKChartModeData* mode = GetKChartModeData();
  int lines = -1;
  if (!mode || !mode->GetTLBSetting(lines)) return 0;
  return lines;
}

int CTATLBObj::BuildBoxes(CStockKey* /*pKey*/) {
  const int lines = GetLineCount();
  if (lines <= 0) return 0;
  // Nothing to build from: the old list stays.
  if (m_boxBarCount <= 0 || GetBarCount() == 0 || m_boxBars.empty()) return 0;
  m_boxes.clear();
  const int n = std::min(m_boxBarCount, static_cast<int>(m_boxBars.size()));
  const auto present = [](int32_t v) { return IsValidIntField(v); };
  // The first box: the first close and the next close that differs from it (dates and times
  // are not looked at here).
  int i = 0;
  while (i < n && !present(m_boxBars[static_cast<size_t>(i)].nClose)) ++i;
  if (i >= n) return 0;
  const QOHistData& start = m_boxBars[static_cast<size_t>(i)];
  const int32_t c0 = start.nClose;
  for (++i; i < n; ++i) {
    const QOHistData& r = m_boxBars[static_cast<size_t>(i)];
    if (!present(r.nClose) || r.nClose == c0) continue;
    const bool up = r.nClose > c0;
    TLBBox b(r, {static_cast<double>(std::max(r.nClose, c0)),
                 static_cast<double>(std::min(r.nClose, c0)),
                 static_cast<double>(up ? TLBBox::DIR_UP : TLBBox::DIR_DOWN)});
    b.nFirstDate = start.nDate;
    b.nFirstCalDate = start.nCalDate;
    b.nFirstTime = start.nTime;
    m_boxes.push_back(std::move(b));
    ++i;
    break;
  }
  if (m_boxes.empty()) return 0;
  for (; i < n; ++i) ApplyBoxBar(m_boxBars[static_cast<size_t>(i)], lines);
  return GetBoxCount();
}

int CTATLBObj::UpdateBoxes(CStockKey* pKey, int /*nFirst*/, int /*nLast*/, int /*nNew*/) {
  // The real-time bars build their boxes again from the whole array, never twice.
  TrimRealtimeBoxes(pKey);
  const int lines = GetLineCount();
  if (lines <= 0) return 0;
  if (m_rtBarCount == 0 || GetBarCount() == 0 || m_boxes.empty())
    return GetBarCount() != 0 && m_boxes.empty() ? BuildBoxes(pKey) : 0;
  if (m_rtBars.empty()) return GetBoxCount();
  const int n = std::min(m_rtBarCount, static_cast<int>(m_rtBars.size()));
  for (int i = 0; i < n; ++i) ApplyBoxBar(m_rtBars[static_cast<size_t>(i)], lines);
  return GetBoxCount();
}

void CTATLBObj::ApplyBoxBar(const QOHistData& r, int nLines) {
  if (m_boxes.empty() || r.nDate == 0 || !IsValidIntField(r.nDate) ||
      !IsValidIntField(r.nTime) || !IsValidIntField(r.nClose))
    return;
  const int k = GetBoxCount();
  const TLBBox& last = m_boxes.back();
  const double top = last.GetValue(TLBBox::VALUE_TOP);
  const double bottom = last.GetValue(TLBBox::VALUE_BOTTOM);
  const double dir = last.GetValue(TLBBox::VALUE_DIRECTION);
  const double close = r.nClose;
  // The extreme of the last N boxes, stopping at a box without a direction.
  const auto extreme = [&](bool lowest) {
    double v = lowest ? 1e8 : -1e7;
    for (int j = k - 1, seen = 0; j >= 0 && seen < nLines; --j, ++seen) {
      const TLBBox& b = m_boxes[static_cast<size_t>(j)];
      if (b.GetValue(TLBBox::VALUE_DIRECTION) == TLB_NO_VALUE) break;
      v = lowest ? std::min(v, b.GetValue(TLBBox::VALUE_BOTTOM))
                 : std::max(v, b.GetValue(TLBBox::VALUE_TOP));
    }
    return v;
  };
  std::vector<double> vals;
  // A box that continues the last one starts where it ended; a reversal starts where box k-N
  // ended (box 0 when there are no more than N).
  const TLBBox* from = &last;
  const TLBBox& reversalFrom = m_boxes[static_cast<size_t>(k <= nLines ? 0 : k - nLines)];
  if (dir == TLBBox::DIR_UP) {
    if (close > top) {
      vals = {close, top, static_cast<double>(TLBBox::DIR_UP)};
    } else if (close < extreme(true)) {
      vals = {bottom, close, static_cast<double>(TLBBox::DIR_DOWN)};
      from = &reversalFrom;
    }
  } else if (dir == TLBBox::DIR_DOWN) {
    if (close < bottom) {
      vals = {bottom, close, static_cast<double>(TLBBox::DIR_DOWN)};
    } else if (close > extreme(false)) {
      vals = {close, top, static_cast<double>(TLBBox::DIR_UP)};
      from = &reversalFrom;
    }
  }
  if (vals.empty()) return;
  TLBBox b(r, vals);
  b.nFirstDate = from->nLastDate;
  b.nFirstCalDate = from->nLastCalDate;
  b.nFirstTime = from->nLastTime;
  m_boxes.push_back(std::move(b));
}

// ---- values ----

double CTATLBObj::GetAreaMax(int nArea) const {
  return nArea >= 0 && nArea < AREA_COUNT ? m_areaMax[nArea] : 0.0;
}

double CTATLBObj::GetAreaMin(int nArea) const {
  return nArea >= 0 && nArea < AREA_COUNT ? m_areaMin[nArea] : 0.0;
}

void CTATLBObj::SetAreaMax(int nArea, double v) {
  if (nArea >= 0 && nArea < AREA_COUNT) m_areaMax[nArea] = v;
}

void CTATLBObj::SetAreaMin(int nArea, double v) {
  if (nArea >= 0 && nArea < AREA_COUNT) m_areaMin[nArea] = v;
}

int CTATLBObj::GetAreaDecimals(int nArea) const {
  return nArea >= 0 && nArea < AREA_COUNT ? m_areaDecimals[nArea] : 0;
}

void CTATLBObj::SetAreaDecimals(int nArea, int n) {
  if (nArea >= 0 && nArea < AREA_COUNT) m_areaDecimals[nArea] = n;
}

void CTATLBObj::SetAreaRect(int nArea, const RECT& rc) {
  if (nArea >= 0 && nArea < AREA_COUNT) m_areaRects[nArea] = rc;
}

CRect CTATLBObj::GetAreaRect(CWnd* pWnd, int nArea) const {
  if (nArea < 0 || nArea >= AREA_COUNT) return CRect();
  CRect rc = m_areaRects[nArea];
  if (pWnd) {
    CRect client;
    pWnd->GetClientRect(&client);
    rc.left = client.left;
    rc.right = client.right;
  }
  return rc;
}

// ---- indicators ----

int CTATLBObj::GetMaxLookback() const {
  int most = 0;
  for (const auto& ind : m_mainIndicators)
    if (ind) most = std::max(most, ind->GetLookback());
  for (const auto& ind : m_subIndicators)
    if (ind) most = std::max(most, ind->GetLookback());
  return most;
}

void CTATLBObj::ClearIndicatorRows() {
  for (auto& ind : m_mainIndicators)
    if (ind) ind->ClearRows();
  for (auto& ind : m_subIndicators)
    if (ind) ind->ClearRows();
}

void CTATLBObj::ClearIndicators() {
  m_mainIndicators.clear();
  m_subIndicators.clear();
}

int CTATLBObj::BuildCursorValueTexts(const CTADataSeries* pSeries, const CStockAttr* pAttr,
                                     int nBarIndex, int nDecimals,
                                     std::vector<std::string>* pTexts) {
  if (!pSeries || !pTexts || nBarIndex < 0) return 0;
  const int freq = GetFreq(nullptr);
  int count = 0;
  for (auto* list : {&m_mainIndicators, &m_subIndicators})
    for (auto& ind : *list)
      if (ind) count += ind->GetInstantTexts(pAttr, nBarIndex, nDecimals, freq, pTexts, false);
  return count;
}

// ---- dates of the cursor bar ----

void CTATLBObj::GetCursorDate(int nBarIndex, int32_t nFallbackDate, int32_t* pOutDate,
                              bool bFromLast) {
  if (!pOutDate) return;
  TLBSeriesRef main = GetMainData();
  const QOHistData* bars = main ? main->GetHist() : nullptr;
  int lastFilled = -1;
  if (bars)
    for (int i = main->GetAllocatedCount() - 1; i >= 0; --i)
      if (bars[i].nDate > 0) {
        lastFilled = i;
        break;
      }
  if (lastFilled < 0) {
    if (nFallbackDate > 0) *pOutDate = nFallbackDate;
    return;
  }
  if (bFromLast) m_cursorBar = lastFilled;
  if (m_cursorBar < 0 || m_cursorBar >= main->GetAllocatedCount()) return;
  int32_t date = bars[m_cursorBar].nDate;
  if (m_cursorBar == lastFilled && nBarIndex >= m_barCount - 1) {
    if (nFallbackDate > 0 && nFallbackDate != kNoDateMark)
      date = nFallbackDate;
    else if (m_lastHistDate > 0)
      date = m_lastHistDate;
  }
  *pOutDate = date;
}

void CTATLBObj::GetDaySpan(int32_t nDate, int nFrequency, int* pOutDays) const {
  if (!pOutDays) return;
  TLBSeriesRef main = GetMainData();
  const QOHistData* bars = main ? main->GetHist() : nullptr;
  bool any = false;
  if (bars)
    for (int i = 0; i < main->GetAllocatedCount() && !any; ++i) any = bars[i].nDate > 0;
  if (!any) {
    if (nDate > 0) *pOutDays = 1;
    return;
  }
  if (m_cursorBar < 0 || m_cursorBar >= main->GetAllocatedCount()) return;
  const int32_t cur = bars[m_cursorBar].nDate;
  const auto span = [](int32_t from, int32_t to) {
    return ta::IsCalendarDate(from) && ta::IsCalendarDate(to)
               ? static_cast<int>(ta::DaysBetween(from, to))
               : 0;
  };
  if (nFrequency < 8 || nFrequency > 13) {
    *pOutDays = cur == m_lastHistDate ? span(cur, nDate) + 1 : 1;
    return;
  }
  *pOutDays = m_cursorBar == 0 ? span(cur, nDate) + 1 : span(bars[m_cursorBar - 1].nDate, nDate);
}

void CTATLBObj::MeasureSymbolTitle(CDC* pDC, CModeData* pSettings, RECT* pRect) const {
  if (!pDC || !pSettings || !pRect) return;
  CFontRef* font = pSettings->GetLargerFont(0);
  if (!font) return;
  std::string id, name;
  pSettings->GetSymbolID(id);
  const auto* k = dynamic_cast<const CKChartModeData*>(pSettings);
  const bool withId = k ? k->GetShowSymbolID() : true;
  if (m_pServices)
    m_pServices->GetSymbolDisplayName(name, id, withId);
  else
    name = id;
  CSize size;
  font->MeasureText(size, pDC, name);
  pRect->right = pRect->left + size.cx;
}

// ---- coordinates and sizes ----

int CTATLBObj::BarToX(const RECT* pPlot, int nIndex, int nFirst, int nLast) {
  if (!pPlot || nFirst < 0 || nLast < 0 || nLast < nFirst) return 0;
  const int w = (pPlot->right - pPlot->left) / (nLast - nFirst + 1);
  return ToPixelTLB(pPlot->left + w * (nIndex - nFirst + 0.5));
}

int CTATLBObj::ValueToY(double dValue, int /*left*/, int top, int /*right*/, int bottom,
                        double dMax, double dMin, bool bLog) {
  if (bLog) {
    dValue = SafeLog(dValue);
    dMax = SafeLog(dMax);
    dMin = SafeLog(dMin);
  }
  // A flat range has no scale: everything sits on the bottom row.
  if (dMax == dMin) return bottom;
  return ToPixelTLB(top + (bottom - top) * (dMax - dValue) / (dMax - dMin) + 0.5);
}

double CTATLBObj::YToValue(int /*left*/, int top, int /*right*/, int bottom, int y, double dMin,
                           double dMax, bool bLog) {
  if (bLog) {
    dMax = SafeLog(dMax);
    dMin = SafeLog(dMin);
  }
  const int h = bottom - top;
  const double v = h == 0 ? dMin : dMax - (y - top) * (dMax - dMin) / h;
  return bLog ? std::exp(v) : v;
}

int CTATLBObj::XToBar(int left, int /*top*/, int right, int /*bottom*/, int x, int nCount) {
  if (nCount <= 0) return 0;
  const int w = (right - left) / nCount;
  return w > 0 ? (x - left) / w : 0;
}

int CTATLBObj::PickBoxWidth(int nPlotWidth, int nCount) {
  for (int w = 41; w >= 3; w -= 2)
    if (static_cast<long long>(nCount) * (w + 2) < nPlotWidth) return w;
  return 3;
}

CRect CTATLBObj::GetPlotRect(const RECT& rcArea, int nMargin) {
  CRect r(rcArea.left + 1, rcArea.top, rcArea.right - 1, rcArea.bottom - 1);
  r.left += nMargin / 2;
  r.right -= nMargin - nMargin / 2;
  return r;
}

void CTATLBObj::CalcUpdateRect(const RECT& rcArea, int nFirst, int nLast, int nMargin,
                               RECT* pOut) const {
  TLBSeriesRef main = GetMainData();
  if (!pOut || !main) return;
  *pOut = rcArea;
  const int shown = main->GetV();
  if (shown < 2) return;
  const int i = shown >= 3 ? shown - 3 : shown - 2;
  const CRect plot = GetPlotRect(rcArea, nMargin);
  const int w = PickBoxWidth(plot.Width(), nLast - nFirst + 1);
  pOut->left = BarToX(&plot, i, 0, main->GetS()) - w / 2;
}

void CTATLBObj::FormatPrice(const CStockAttr* pAttr, std::string* pOut, int32_t nPrice,
                            int nDecimals) {
  if (!pOut) return;
  const int dp = pAttr ? pAttr->GetDecimalPt() : 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%f", nPrice / std::pow(10.0, dp));
  std::string text = buf;
  const size_t point = text.find('.');
  if (point != std::string::npos) {
    const size_t keep = nDecimals > 0 ? point + 1 + static_cast<size_t>(nDecimals) : point;
    if (keep < text.size()) text.resize(keep);
  }
  *pOut = text;
}

// ---- periods ----

void CTATLBObj::CalcVisibleVolumeRange() {
  m_volumeHigh = -1e9;
  m_volumeLow = 1e9;
  const int last = std::min(m_lastVisibleBox, GetBoxCount() - 1);
  for (int i = std::max(m_firstVisibleBox, 0); i <= last; ++i) {
    const TLBBox& b = m_boxes[static_cast<size_t>(i)];
    if (b.nHigh <= 0 || b.nLow <= 0 || !IsValidIntField(b.nHigh) || !IsValidIntField(b.nLow))
      continue;
    m_volumeHigh = std::max(m_volumeHigh, b.dVolume);
    m_volumeLow = std::min(m_volumeLow, b.dVolume);
  }
}

bool CTATLBObj::FindHighLowBoxes(int nFirst, int nLast, int nKind) {
  m_highBarIndex = m_lowBarIndex = -1;
  if (nKind != 0 && nKind != 1 && nKind != 2 && nKind != 4) return false;
  const bool byClose = nKind == 0 || nKind == 4;
  double hi = 0, lo = 0;
  const int last = std::min(nLast, GetBoxCount() - 1);
  for (int i = std::max(nFirst, 0); i <= last; ++i) {
    const TLBBox& b = m_boxes[static_cast<size_t>(i)];
    const int32_t h = byClose ? b.nClose : b.nHigh;
    const int32_t l = byClose ? b.nClose : b.nLow;
    if (!IsValidIntField(h) || !IsValidIntField(l) || h <= 0 || l <= 0) continue;
    // The later box wins a tie.
    if (m_highBarIndex < 0 || h >= hi) {
      hi = h;
      m_highBarIndex = i;
    }
    if (m_lowBarIndex < 0 || l <= lo) {
      lo = l;
      m_lowBarIndex = i;
    }
  }
  return m_highBarIndex >= 0;
}
