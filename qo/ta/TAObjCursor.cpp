// What the chart shows of the bar under the cursor: the cursor list, the bar's tooltip, the
// crosshair's axis labels, the inspector's groups and the visible bars as a table of texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "qo/base/SymbolChecks.h"
#include "qo/base/ValueFormat.h"
#include "qo/ta/InspectRow.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/ToolAnchor.h"
#include "qo/ta/VolumeText.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Module.h"

namespace {

using ta::detail::Day;
using ta::detail::Hour;
using ta::detail::IsIntraday;
using ta::detail::KeyOf;
using ta::detail::LabelDate;
using ta::detail::Minute;
using ta::detail::Month;
using ta::detail::Res;
using ta::detail::Year;
using ta::detail::kNoValueText;
using ta::detail::kSlotText;
using ta::detail::VolumeUnitText;

constexpr UINT kDateText = 39003;
constexpr UINT kInspectNameText = 39016;
constexpr UINT kCursorValueText = 39018;
constexpr UINT kOpenText = 41051;
constexpr UINT kHighText = 41052;
constexpr UINT kLowText = 41053;
constexpr UINT kCloseText = 41054;
constexpr UINT kVolumeText = 41058;
constexpr UINT kChangeText = 41064;
constexpr UINT kPercentText = 41065;
constexpr UINT kPercentFormat = 41066;
constexpr UINT kDayHourMinute = 41200;
constexpr UINT kDayHourMinuteSecond = 41201;
constexpr UINT kTwoNumbers = 41204;
constexpr UINT kOneNumber = 41205;
constexpr UINT kDateColumn = 41224;
constexpr UINT kOpenColumn = 41225;
constexpr UINT kHighColumn = 41226;
constexpr UINT kLowColumn = 41227;
constexpr UINT kCloseColumn = 41228;
constexpr UINT kTipFormat = 43754;
constexpr UINT kYearMonthDay = 43760;

constexpr int kSlotSecondSymbol = 221;
constexpr int kSlotPrimarySymbol = 222;
constexpr int kFirstOverlayId = 3001;

std::string Fmt(const char* fmt, int a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a);
  return buf;
}
std::string Fmt(const char* fmt, int a, int b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a, b);
  return buf;
}
std::string Fmt(const char* fmt, int a, int b, int c) {
  char buf[96];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}
std::string Fmt(const char* fmt, int a, int b, int c, int d) {
  char buf[96];
  std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
  return buf;
}

std::string FormatResText(UINT id, std::initializer_list<int> ints,
                          std::initializer_list<std::string> texts = {}, double number = 0.0) {
  return FormatResourceText(Res(id), ints, texts, number);
}

int Second(int32_t t) { return t % 100; }

bool IsYearly(int freq) { return freq == 16 || freq == 29; }
bool IsQuarterOrHalf(int freq) { return freq == 14 || freq == 15 || freq == 27 || freq == 28; }
bool IsDailyType(int f) { return CFrequencyUtility::IsDWM(f) || CFrequencyUtility::IsAdjustDWM(f); }

// Tick bars carry their tick time in the sequence field.
int32_t RecordTime(const QOHistData& r, int f) {
  return CFrequencyUtility::IsTick(f) ? r.nSeq : r.nTime;
}

std::string ClockText(int32_t t) { return Fmt("%02d:%02d:%02d", Hour(t), Minute(t), Second(t)); }

// The date of the cursor list, the inspector and the export; empty on intraday frequencies,
// where the time item carries the bar.
std::string ListDateText(int32_t d, int f) {
  if (IsYearly(f)) return Fmt("%02d", Year(d));
  if (IsQuarterOrHalf(f)) return Fmt("%02d/%02d", Year(d), Month(d));
  return Fmt("%02d/%02d/%02d", Year(d), Month(d), Day(d));
}

std::string TipDateText(int32_t d, int32_t t, int f) {
  if (IsYearly(f)) return FormatResText(kOneNumber, {Year(d)});
  if (IsQuarterOrHalf(f)) return FormatResText(kTwoNumbers, {Year(d), Month(d)});
  if (CFrequencyUtility::IsMin(f))
    return FormatResText(kDayHourMinute, {Day(d), Hour(t), Minute(t)});
  if (CFrequencyUtility::IsTick(f))
    return FormatResText(kDayHourMinuteSecond, {Day(d), Hour(t), Minute(t), Second(t)});
  return FormatResText(kYearMonthDay, {Year(d), Month(d), Day(d)});
}

std::string AxisDateText(int32_t d, int32_t t, int f) {
  if (IsYearly(f)) return Fmt("%d", Year(d));
  if (IsQuarterOrHalf(f)) return Fmt("%d/%02d", Year(d), Month(d));
  if (IsIntraday(f)) return Fmt("%02d/%02d %02d:%02d", Month(d), Day(d), Hour(t), Minute(t));
  return Fmt("%d/%02d/%02d", Year(d), Month(d), Day(d));
}

std::string PriceText(const CStockAttr* pAttr, int32_t price) {
  if (price <= 0 || price == FIELD_NO_VALUE) return Res(kNoValueText);
  std::string out;
  pAttr->GetPriceString(price, out, 1);
  return out;
}

std::string SignedPriceText(const CStockAttr* pAttr, int32_t change) {
  std::string out;
  pAttr->GetPriceString(change, out, 1);
  return change > 0 ? "+" + out : out;
}

std::string PercentText(int32_t close, int32_t prev) {
  return FormatResText(kPercentFormat, {}, {},
                       static_cast<double>(close - prev) * 100.0 / static_cast<double>(prev));
}

bool ValidPrice(const CStockAttr* pAttr, int32_t price) {
  return IsValidPrice(price, pAttr->GetSymbolType(), pAttr->GetSubType());
}

bool AllPricesValid(const CStockAttr* pAttr, const QOHistData& r) {
  return ValidPrice(pAttr, r.nOpen) && ValidPrice(pAttr, r.nHigh) && ValidPrice(pAttr, r.nLow) &&
         ValidPrice(pAttr, r.nClose);
}

bool IsVolumeMissing(double v) { return v < 0 || v == VALUE_MISSING; }

std::string VolumeText(const CStockAttr* pAttr, double volume, double reference, int lotSize) {
  std::string text;
  FormatVolumeText(pAttr, volume, reference, lotSize, &text);
  return text;
}

// Four strings per item (label, value, colour as decimal text, extra) into items.
void AppendFourTexts(const std::vector<std::string>& texts, std::vector<TAValueText>& items) {
  for (size_t i = 0; i + 3 < texts.size(); i += 4)
    items.push_back({texts[i], texts[i + 1],
                     static_cast<COLORREF>(std::strtoul(texts[i + 2].c_str(), nullptr, 10)),
                     texts[i + 3]});
}

void AppendRows(const std::vector<TAValueText>& items, std::vector<InspectRow>& rows) {
  for (const TAValueText& t : items) rows.push_back({t.label, t.value, t.color, t.extra});
}

// A value cell for the spreadsheet: numbers become "=number"; anything else a quoted text
// formula, so dates and the no-value mark are not evaluated.
std::string ExportCell(const std::string& value) {
  if (!value.empty()) {
    char* end = nullptr;
    std::strtod(value.c_str(), &end);
    if (end && *end == '\0' && value.find_first_not_of("+-.0123456789") == std::string::npos)
      return "=" + value;
  }
  std::string out = "=\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

struct BarView {
  const QOHistData* hist = nullptr;
  int count = 0;
  int F = 0, V = 0, S = 0, R = 0, A = 0;
};

bool GetBarView(const CTAObj& obj, BarView& v) {
  TADataSeriesRef main = obj.GetMainData();
  if (!main || !main->GetHist()) return false;
  v.hist = main->GetHist();
  v.count = main->GetCount();
  v.F = main->GetF();
  v.V = main->GetV();
  v.S = main->GetS();
  v.R = main->GetR();
  v.A = main->GetA();
  return v.count > 0;
}

}  // namespace

int CTAObj::GetCursorValueTexts(const CStockAttr* pAttr, int nCursorArea, const ToolAnchor& anchor,
                                std::vector<TAValueText>& items, bool bPrimary, int nChartKind) {
  BarView v;
  if (!pAttr || anchor.nBar < 0 || !GetBarView(*this, v)) return 0;
  const size_t start = items.size();
  const int freq = GetFrequency(KeyOf(pAttr));
  m_anchorIndex = v.F + anchor.nBar;

  // Quote items over every record.
  const int found = FindBarForTime(freq, anchor.nDate, anchor.nTime, v.hist, v.count);
  const QOHistData* rec = found >= 0 ? &v.hist[found] : nullptr;
  const QOHistData* prev = found > 0 ? &v.hist[found - 1] : nullptr;
  const COLORREF text = GetColor(kSlotText);
  const COLORREF symbol =
      nChartKind == 4 ? GetColor(bPrimary ? kSlotPrimarySymbol : kSlotSecondSymbol) : text;
  std::string value;
  if (nCursorArea == 0) FormatAreaValue(pAttr, 0, anchor.dValue, &value);
  AppendQuoteTexts(pAttr, rec, prev, freq, anchor.nDate, anchor.nTime, text, symbol,
                   nCursorArea == 0 ? &value : nullptr, items);
  const std::string none = Res(kNoValueText);

  // Indicator items over the records up to the end of the view.
  int row = FindBarForTime(freq, anchor.nDate, anchor.nTime, v.hist, std::min(v.F + v.V, v.count));
  if (row >= 0 && v.count - v.A < m_anchorIndex + 1) row = -1;
  const int decimals = pAttr->GetDecimalPt();
  auto rowFor = [&](const CTAIndicator& ind) {
    if (row < 0 && ind.GetForwardBars() > 0 && anchor.nDate > 0) return v.F + anchor.nBar;
    return row;
  };
  std::vector<std::string> texts;
  for (const TAIndicatorRef& ind : m_mainIndicators) {
    if (!ind) continue;
    texts.clear();
    ind->GetInstantTexts(pAttr, rowFor(*ind), decimals, freq, &texts, false);
    AppendFourTexts(texts, items);
  }
  for (size_t k = 0; k < m_subIndicators.size(); ++k) {
    CTAIndicator* ind = m_subIndicators[k].get();
    if (!ind) continue;
    int r = rowFor(*ind);
    if (ind->GetId() >= kFirstOverlayId && row >= 0 && !AllPricesValid(pAttr, v.hist[row])) r = -1;
    texts.clear();
    ind->GetInstantTexts(pAttr, r, decimals, freq, &texts, false);
    AppendFourTexts(texts, items);
    if (nCursorArea == static_cast<int>(k) + 1) {
      std::string value = none;
      if (ind->GetRowCount() > 0) {
        ind->FormatScaleValue(pAttr, freq, anchor.dValue, &value, 1);
        std::string unit;
        ind->GetUnitText(pAttr, freq, ind->GetRangeMax(), 0, &unit);
        value += unit;
      }
      items.push_back({Res(kCursorValueText), value, text, {}});
    }
  }
  return static_cast<int>(items.size() - start);
}

int CTAObj::AppendQuoteTexts(const CStockAttr* pAttr, const QOHistData* rec, const QOHistData* prev,
                             int freq, int32_t nDate, int32_t nTime, COLORREF text, COLORREF symbol,
                             const std::string* pCursorValue, std::vector<TAValueText>& items) {
  if (!pAttr) return 0;
  const size_t start = items.size();
  const int32_t date = rec ? LabelDate(*rec) : nDate;
  const int32_t time = rec ? RecordTime(*rec, freq) : nTime;
  items.push_back({Res(kDateText), ListDateText(date, freq), text, {}});
  if (IsIntraday(freq)) items.push_back({{}, ClockText(time), text, {}});
  std::string name;
  pAttr->GetName(name);
  items.push_back({Res(kInspectNameText), name, symbol, {}});
  const std::string none = Res(kNoValueText);
  const UINT labels[4] = {kOpenText, kHighText, kLowText, kCloseText};
  const int32_t prices[4] = {rec ? rec->nOpen : 0, rec ? rec->nHigh : 0, rec ? rec->nLow : 0,
                             rec ? rec->nClose : 0};
  for (int i = 0; i < 4; ++i)
    items.push_back({Res(labels[i]), PriceText(pAttr, prices[i]), symbol, {}});
  const bool change =
      rec && prev && ValidPrice(pAttr, rec->nClose) && ValidPrice(pAttr, prev->nClose);
  items.push_back({Res(kChangeText),
                   change ? SignedPriceText(pAttr, rec->nClose - prev->nClose) : none,
                   symbol,
                   {}});
  items.push_back(
      {Res(kPercentText), change ? PercentText(rec->nClose, prev->nClose) : none, symbol, {}});
  if (pCursorValue) items.push_back({Res(kCursorValueText), *pCursorValue, symbol, {}});
  return static_cast<int>(items.size() - start);
}

std::string CTAObj::CursorDateText(int32_t nDate, int32_t nTime, int nFreq) {
  return AxisDateText(nDate, nTime, nFreq);
}

std::string CTAObj::GetBarTipText(const CStockAttr* pAttr, int, const ToolAnchor& anchor,
                                  std::string* pText) {
  BarView v;
  if (!pAttr || anchor.nBar < 0 || !GetBarView(*this, v)) {
    if (pText) pText->clear();
    return {};
  }
  const int freq = GetFrequency(KeyOf(pAttr));
  const int index = std::min(v.F + anchor.nBar, v.count - 1);
  const QOHistData& rec = v.hist[index];
  const QOHistData* prev = index > 0 ? &v.hist[index - 1] : nullptr;
  const std::string none = Res(kNoValueText);
  std::string name;
  pAttr->GetName(name);
  const std::string volumeText =
      IsVolumeMissing(rec.dVolume) ? none : VolumeText(pAttr, rec.dVolume, rec.dVolume, m_lotSize);
  const bool change = prev && ValidPrice(pAttr, anchor.nClose) && ValidPrice(pAttr, prev->nClose);
  const std::string result =
      FormatResText(kTipFormat, {},
                    {name, TipDateText(LabelDate(rec), RecordTime(rec, freq), freq),
                     PriceText(pAttr, anchor.nOpen), PriceText(pAttr, anchor.nHigh),
                     PriceText(pAttr, anchor.nLow), PriceText(pAttr, anchor.nClose), volumeText,
                     change ? SignedPriceText(pAttr, anchor.nClose - prev->nClose) : none,
                     change ? PercentText(anchor.nClose, prev->nClose) : none});
  if (pText) *pText = result;
  return result;
}

bool CTAObj::CalcCrosshairLabels(const CStockAttr* pAttr, IKChartSettings*, CDC*,
                                 const ToolAnchor& anchor, int nArea, const RECT& rcArea,
                                 const RECT& rcPriceLabel, const RECT& rcTimeAxis, CFont*,
                                 bool bFlag1, bool bFlag2, std::string* pValueText,
                                 std::string* pDateText, POINT* pValuePt, POINT* pDatePt,
                                 bool bLog) {
  m_cursorValue = anchor.dValue;
  m_cursorArea = nArea;
  m_cursorAreaRect = CRect(rcArea);
  m_showCursorLabels = bFlag1 ? 1 : 0;
  m_cursorOption = bFlag2 ? 1 : 0;
  BarView v;
  if (!pAttr || anchor.nBar < 0 || !GetBarView(*this, v) || anchor.nBar >= v.V + v.R) return false;
  const int freq = GetFrequency(KeyOf(pAttr));
  const std::string none = Res(kNoValueText);

  int y = 0;
  std::string value;
  if (nArea == 0) {
    FormatAreaValue(pAttr, 0, anchor.dValue, &value);
    y = ValueToY(anchor.dValue, rcArea, m_areaMax[0], m_areaMin[0], bLog);
  } else {
    const size_t k = static_cast<size_t>(nArea - 1);
    CTAIndicator* ind = nArea > 0 && nArea < AREA_COUNT && k < m_subIndicators.size()
                            ? m_subIndicators[k].get()
                            : nullptr;
    // No such sub-chart: no value label and no date label.
    if (!ind) return false;
    y = ind->ValueToY(anchor.dValue, rcArea.top, rcArea.bottom);
    if (ind->GetRowCount() > 0)
      ind->FormatScaleValue(pAttr, freq, anchor.dValue, &value, 1);
    else
      value = none;
  }
  if (pValueText) *pValueText = value;
  if (pValuePt) *pValuePt = POINT{rcPriceLabel.left, y};

  const int index = v.F + anchor.nBar;
  int32_t date = 0, time = 0;
  if (index < v.count) {
    date = LabelDate(v.hist[index]);
    time = RecordTime(v.hist[index], freq);
  }
  if (pDateText) *pDateText = date != 0 ? AxisDateText(date, time, freq) : none;
  if (pDatePt) *pDatePt = POINT{BarToX(rcArea, index, v.F, v.F + v.S - 1), rcTimeAxis.top + 2};
  return true;
}

// The dual-symbol chart's crosshair: its bars are found by date, as the two symbols' slots
// are the shared axis dates.
bool CTAObj::CalcDualChartCrosshairLabels(const CStockAttr* pAttr, IKChartSettings* pSettings,
                                          CDC* pDC, const ToolAnchor& anchor, int nArea,
                                          const RECT& rcArea, const RECT& rcPriceLabel,
                                          const RECT& rcTimeAxis, CFont* pFont, bool bFlag1,
                                          bool bFlag2, std::string* pValueText,
                                          std::string* pDateText, POINT* pValuePt, POINT* pDatePt,
                                          int nSlot, int nFirst, int nLast) {
  const int freq = GetFrequency(KeyOf(pAttr));
  const CKChartMainSetting* main = pSettings ? pSettings->GetMainSetting(freq) : nullptr;
  const bool log = main && main->GetCoord() == 2;
  if (!CalcCrosshairLabels(pAttr, pSettings, pDC, anchor, nArea, rcArea, rcPriceLabel, rcTimeAxis,
                           pFont, bFlag1, bFlag2, pValueText, nullptr, pValuePt, nullptr, log))
    return false;
  BarView v;
  const int found = GetBarView(*this, v) ? FindBarForTime(freq, anchor.nDate, anchor.nTime, v.hist,
                                                          std::min(v.F + v.V, v.count))
                                         : -1;
  const int32_t date = found >= 0 ? LabelDate(v.hist[found]) : anchor.nDate;
  const int32_t time = found >= 0 ? RecordTime(v.hist[found], freq) : anchor.nTime;
  if (pDateText) *pDateText = date != 0 ? AxisDateText(date, time, freq) : Res(kNoValueText);
  if (pDatePt) *pDatePt = POINT{BarToX(rcArea, nSlot, nFirst, nLast), rcTimeAxis.top + 2};
  return true;
}

int CTAObj::GetInspectorData(const CStockAttr* pAttr, int, const ToolAnchor& anchor,
                             std::vector<std::vector<InspectRow>>* pGroups, int, int) {
  if (!pGroups) return 0;
  pGroups->clear();
  BarView v;
  if (!pAttr || !GetBarView(*this, v)) return 0;
  const int freq = GetFrequency(KeyOf(pAttr));
  m_anchorIndex = v.F + anchor.nBar;
  int found = anchor.nBar < 0 ? -1
                              : FindBarForTime(freq, anchor.nDate, anchor.nTime, v.hist,
                                               std::min(v.F + v.V, v.count));
  if (found >= 0 && v.count - v.A < m_anchorIndex + 1) found = -1;
  const QOHistData* rec = found >= 0 ? &v.hist[found] : nullptr;
  const QOHistData* prev = found > 0 ? &v.hist[found - 1] : nullptr;
  const std::string none = Res(kNoValueText);
  const COLORREF text = GetColor(kSlotText);

  std::vector<TAValueText> quote;
  const int32_t date = rec ? LabelDate(*rec) : anchor.nDate;
  const int32_t time = rec ? RecordTime(*rec, freq) : anchor.nTime;
  quote.push_back(
      {Res(kDateText), IsIntraday(freq) ? ClockText(time) : ListDateText(date, freq), text, {}});
  auto price = [&](int32_t p) { return rec && ValidPrice(pAttr, p) ? PriceText(pAttr, p) : none; };
  quote.push_back({Res(kOpenText), price(rec ? rec->nOpen : 0), text, {}});
  quote.push_back({Res(kHighText), price(rec ? rec->nHigh : 0), text, {}});
  quote.push_back({Res(kLowText), price(rec ? rec->nLow : 0), text, {}});
  quote.push_back({Res(kCloseText), price(rec ? rec->nClose : 0), text, {}});
  const bool change =
      rec && prev && ValidPrice(pAttr, rec->nClose) && ValidPrice(pAttr, prev->nClose);
  quote.push_back({Res(kChangeText),
                   change ? SignedPriceText(pAttr, rec->nClose - prev->nClose) : none,
                   text,
                   {}});
  std::string volume = none;
  if (rec && !IsVolumeMissing(rec->dVolume)) {
    const double reference = std::max(rec->dVolume, m_maxVolume);
    volume = VolumeText(pAttr, rec->dVolume, reference, m_lotSize) +
             VolumeUnitText(pAttr, reference * m_lotSize);
  }
  quote.push_back({Res(kVolumeText), volume, text, {}});
  quote.push_back(
      {Res(kPercentText), change ? PercentText(rec->nClose, prev->nClose) : none, text, {}});

  int total = static_cast<int>(quote.size());
  pGroups->emplace_back();
  AppendRows(quote, pGroups->back());

  const int decimals = pAttr->GetDecimalPt();
  std::vector<std::string> texts;
  std::vector<TAValueText> items;
  for (const TAIndicatorRef& ind : m_mainIndicators) {
    if (!ind) continue;
    texts.clear();
    ind->GetInstantTexts(pAttr, found, decimals, freq, &texts, true);
    AppendFourTexts(texts, items);
  }
  total += static_cast<int>(items.size());
  pGroups->emplace_back();
  AppendRows(items, pGroups->back());

  for (const TAIndicatorRef& ind : m_subIndicators) {
    if (!ind) continue;
    items.clear();
    texts.clear();
    ind->AppendTitleItems(&texts);
    ind->GetInstantTexts(pAttr, found, decimals, freq, &texts, true);
    AppendFourTexts(texts, items);
    total += static_cast<int>(items.size());
    pGroups->emplace_back();
    AppendRows(items, pGroups->back());
  }
  return total;
}

bool CTAObj::ExportVisibleBars(std::vector<std::vector<std::string>>* pArray, int* pRows,
                               int* pCols, const CStockAttr* pAttr) {
  BarView v;
  if (!pArray || !pAttr || !GetBarView(*this, v) || v.V <= 0) return false;
  const int freq = GetFrequency(KeyOf(pAttr));
  const int decimals = pAttr->GetDecimalPt();
  const std::string none = Res(kNoValueText);
  std::vector<std::vector<TAValueText>> bars;
  std::vector<std::string> texts;
  for (int i = v.F; i < v.F + v.V; ++i) {
    std::vector<TAValueText> items;
    const QOHistData* rec = i < v.count ? &v.hist[i] : nullptr;
    const int32_t date = rec ? LabelDate(*rec) : 0;
    const int32_t time = rec ? RecordTime(*rec, freq) : 0;
    if (IsIntraday(freq)) {
      items.push_back(
          {Res(kDateColumn), Fmt("%02d/%02d/%02d", Year(date), Month(date), Day(date)), 0, {}});
      items.push_back({Res(kDateText), ClockText(time), 0, {}});
    } else if (IsDailyType(freq)) {
      items.push_back(
          {Res(kDateText), Fmt("%02d/%02d/%02d", Year(date), Month(date), Day(date)), 0, {}});
    } else {
      items.push_back({Res(kDateText), {}, 0, {}});
    }
    const UINT labels[4] = {kOpenColumn, kHighColumn, kLowColumn, kCloseColumn};
    const int32_t prices[4] = {rec ? rec->nOpen : 0, rec ? rec->nHigh : 0, rec ? rec->nLow : 0,
                               rec ? rec->nClose : 0};
    for (int k = 0; k < 4; ++k)
      items.push_back({Res(labels[k]), PriceText(pAttr, prices[k]), 0, {}});
    const bool valid = rec && rec->nDate > 0 && AllPricesValid(pAttr, *rec);
    for (const TAIndicatorRef& ind : m_mainIndicators) {
      if (!ind) continue;
      texts.clear();
      ind->GetInstantTexts(pAttr, valid ? i : -1, decimals, freq, &texts, false);
      AppendFourTexts(texts, items);
    }
    for (const TAIndicatorRef& ind : m_subIndicators) {
      if (!ind) continue;
      texts.clear();
      const bool always = ind->GetId() < kFirstOverlayId;
      ind->GetInstantTexts(pAttr, valid || always ? i : -1, decimals, freq, &texts, false);
      AppendFourTexts(texts, items);
    }
    bars.push_back(std::move(items));
  }
  const size_t cols = bars.front().size();
  pArray->assign(bars.size() + 1, std::vector<std::string>(cols));
  for (size_t c = 0; c < cols; ++c) (*pArray)[0][c] = bars.front()[c].label;
  for (size_t r = 0; r < bars.size(); ++r)
    for (size_t c = 0; c < cols && c < bars[r].size(); ++c)
      (*pArray)[r + 1][c] = ExportCell(bars[r][c].value);
  if (pRows) *pRows = static_cast<int>(pArray->size());
  if (pCols) *pCols = static_cast<int>(cols);
  return true;
}
