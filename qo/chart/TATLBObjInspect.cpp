// The rows of the inspector's value box and of the pane's inspect column for a box of the
// three-line-break chart: the box that holds the cursor's moment, its prices and state (the
// value box also where it starts and ends, its top and bottom).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/TATLBObj.h"
#include "qo/chart/TATLBObjDetail.h"
#include "qo/ta/InspectRow.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/ToolAnchor.h"
#include "qo/ta/VolumeText.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"

using namespace tlb::detail;

namespace {

// Colour slot passed to GetColor for the ordinary rows of both the value box and the inspect
// column; only the state row takes its colour from the box instead.
constexpr int kTlbInspectSlotText = 21;
constexpr UINT kCapDate = 39003;
constexpr UINT kCapName = 39016;
// Both row builders form the four price captions as kCapOpen + k, so the ids must stay consecutive
// and in the same order as their prices arrays.
constexpr UINT kCapOpen = 41051;  // to 41054: open, high, low, close
constexpr UINT kCapPrice = 39018;
constexpr UINT kCapState = 47375;
constexpr UINT kCapStart = 41230;
constexpr UINT kCapEnd = 41231;
constexpr UINT kCapTop = 44094;
constexpr UINT kCapBottom = 44095;

// Splits a decimal yyyymmdd number: 20240315 gives 2024, then 202403 % 100 = 03, then 15, so the
// text is 2024/03/15.
std::string DateText(int32_t d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d / 10000, d / 100 % 100, d % 100);
  return buf;
}

// Splits a decimal hhmmss number and pads each part: 93005 becomes 09:30:05.
std::string TimeText(int32_t t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t / 10000, t / 100 % 100, t % 100);
  return buf;
}

// The price text, or the no-value text for a price of 0 or less.
std::string PriceOrNone(const CStockAttr* pAttr, int32_t price) {
  if (price <= 0) return Res(kNoValueText);
  std::string text;
  pAttr->GetPriceString(price, text, 1);
  return text;
}

}  // namespace

// Turns away a missing anchor or a negative bar before the main series is fetched. The series
// reference stays in a local so that the raw pointer handed on is used only while the reference
// exists.
int CTATLBObj::GetToolValueRows(CStockKey* pKey, int nArea, const ToolAnchor* pAnchor,
                                InspectRow** ppRow, int nFlag, int nChartType) {
  if (!pAnchor || pAnchor->nBar < 0) return 0;
  TLBSeriesRef main = GetMainData();
  return FillToolValueRows(pKey, main.get(), nArea, pAnchor, ppRow, nFlag, nChartType);
}

// Writes rows through *ppRow and leaves it one past the last row written. The array's size is not
// known here, so the caller must provide room for the longest case, 15 rows: a minute frequency in
// area 0. A daily chart in another area takes 11.
int CTATLBObj::FillToolValueRows(const CStockAttr* pAttr, const CTADataSeries* pSeries, int nArea,
                                 const ToolAnchor* pAnchor, InspectRow** ppRow, int /*nFlag*/,
                                 int nChartType) {
  const int n = GetBoxCount();
  if (!pAttr || !pSeries || !pAnchor || !ppRow || !*ppRow || n <= 0) return 0;
  CStockKey* key = dynamic_cast<CStockKey*>(const_cast<CStockAttr*>(pAttr));
  const int freq = GetFreq(key);
  const bool minutes = FU::IsMin(freq);
  // The anchor's bar counts from the first visible box, so with box 40 first and nBar 3 the cursor
  // is at 43. It is stored before the search and changes even if no box is found.
  m_cursorBar = m_firstVisibleBox + pAnchor->nBar;
  const int i = FindBoxInPeriod(freq, pAnchor->nDate, pAnchor->nTime, pSeries->GetRecords(), n,
                                nChartType);
  // No match leaves box null and the rows are still written: dates and times fall back to the
  // anchor's, prices to the no-value text.
  const TLBBox* box = i >= 0 && i < n ? &m_boxes[static_cast<size_t>(i)] : nullptr;
  // The calendar date wins when it is set (above 0); otherwise the box's own last date is shown.
  const int32_t endDate = box ? (box->nLastCalDate > 0 ? box->nLastCalDate : box->nLastDate)
                              : pAnchor->nDate;
  const int32_t startDate = box ? (box->nFirstCalDate > 0 ? box->nFirstCalDate : box->nFirstDate)
                                : pAnchor->nDate;
  const int32_t endTime = box ? box->nLastTime : pAnchor->nTime;
  const int32_t startTime = box ? box->nFirstTime : pAnchor->nTime;
  const int32_t prices[4] = {box ? box->nOpen : 0, box ? box->nHigh : 0, box ? box->nLow : 0,
                             box ? box->nClose : 0};
  const COLORREF color = GetColor(kTlbInspectSlotText);
  int count = 0;
  const auto add = [&](const std::string& caption, const std::string& value, COLORREF c) {
    InspectRow& row = **ppRow;
    row.strCaption = caption;
    row.strValue = value;
    row.clrValue = c;
    ++*ppRow;
    ++count;
  };
  add(Res(kCapDate), DateText(endDate), color);
  // The time row has an empty caption because it continues the date row above it.
  if (minutes) add(std::string(), TimeText(endTime), color);
  std::string name;
  pAttr->GetName(name);
  add(Res(kCapName), name, color);
  for (UINT k = 0; k < 4; ++k) add(Res(kCapOpen + k), PriceOrNone(pAttr, prices[k]), color);
  if (nArea == 0) {
    char buf[64];
    // dValue is a price scaled by the stock's decimal point: 12345 with 2 decimals is 123.45. The
    // number of digits printed comes from the area's own setting.
    std::snprintf(buf, sizeof buf, "%.*f", m_areaDecimals[0],
                  pAnchor->dValue / std::pow(10.0, pAttr->GetDecimalPt()));
    add(Res(kCapPrice), buf, color);
  }
  int lines = 0;
  if (CKChartModeData* mode = GetKChartModeData())
    if (!mode->GetTLBSetting(lines)) lines = 0;
  std::string state;
  // The index goes on unchecked, here and to GetBoxColor, so both have to cope with one that
  // matches no box.
  GetBoxStateText(&state, i);
  add(Res(kCapState) + std::to_string(lines), state, GetBoxColor(i));
  add(Res(kCapStart), DateText(startDate), color);
  if (minutes) add(std::string(), TimeText(startTime), color);
  add(Res(kCapEnd), DateText(endDate), color);
  if (minutes) add(std::string(), TimeText(endTime), color);
  for (const auto& [caption, index] : {std::pair<UINT, int>{kCapTop, TLBBox::VALUE_TOP},
                                       std::pair<UINT, int>{kCapBottom, TLBBox::VALUE_BOTTOM}}) {
    std::string value;
    if (box) {
      const double v = box->GetValue(index);
      // The cast drops the fraction, so a value between 0 and 1 becomes 0 and shows the no-value
      // text.
      value = PriceOrNone(pAttr, v > 0 ? static_cast<int32_t>(v) : 0);
    }
    add(Res(caption), value, color);
  }
  return count;
}

// ---- the inspect column ----

namespace {

constexpr UINT kCapChange = 41064;
constexpr UINT kCapVolume = 41058;

// The date row of the inspect column by frequency.
std::string InspectDateText(int freq, int32_t d, int32_t t) {
  // Starts empty so that a frequency matching no branch gives an empty text. For 20240315 a yearly
  // chart shows 2024, a quarterly one 2024/03, and a minute chart shows only the time.
  char buf[32] = "";
  const int y = d / 10000, m = d / 100 % 100, day = d % 100;
  if (FU::IsMin(freq))
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t / 10000, t / 100 % 100, t % 100);
  else if (FU::IsYear(freq))
    std::snprintf(buf, sizeof buf, "%02d", y);
  else if (FU::IsQHY(freq))
    std::snprintf(buf, sizeof buf, "%02d/%02d", y, m);
  else if (FU::IsDWM(freq) || FU::IsAdjustDWM(freq))
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", y, m, day);
  return buf;
}

}  // namespace

// Once the guard is passed, exactly one group is appended, even an empty one when the builder
// returns 0.
int CTATLBObj::FillInspectorRows(CStockKey* pKey, int /*nArea*/, const ToolAnchor* pAnchor,
                                 std::vector<std::vector<InspectRow>>* pGroups, bool /*bFlag*/,
                                 int nChartType) {
  if (!pAnchor || !pGroups || pAnchor->nBar < 0) return 0;
  TLBSeriesRef main = GetMainData();
  std::vector<InspectRow> rows;
  const int n = BuildInspectorRows(pKey, main.get(), pAnchor, &rows, nChartType);
  pGroups->push_back(std::move(rows));
  return n;
}

// Appends eight rows when its inputs are usable: date, four prices, change, volume and state.
int CTATLBObj::BuildInspectorRows(CStockKey* pKey, const CTADataSeries* pSeries,
                                  const ToolAnchor* pAnchor, std::vector<InspectRow>* pRows,
                                  int nChartType) {
  const int n = GetBoxCount();
  if (!pKey || !pSeries || !pAnchor || !pRows || n <= 0) return 0;
  m_cursorBar = m_firstVisibleBox + pAnchor->nBar;
  if (!pSeries->GetRecords()) return 0;
  const int freq = GetFreq(pKey);
  const int i = FindBoxInPeriod(freq, pAnchor->nDate, pAnchor->nTime, pSeries->GetRecords(), n,
                                nChartType);
  const TLBBox* box = i >= 0 && i < n ? &m_boxes[static_cast<size_t>(i)] : nullptr;
  const int32_t date = box ? (box->nLastCalDate > 0 ? box->nLastCalDate : box->nLastDate)
                           : pAnchor->nDate;
  const int32_t time = box ? box->nLastTime : pAnchor->nTime;
  const int32_t prices[4] = {box ? box->nOpen : 0, box ? box->nHigh : 0, box ? box->nLow : 0,
                             box ? box->nClose : 0};
  const double volume = box ? box->dVolume : 0.0;
  // The change is measured against the preceding box, so the first box has no reference and keeps
  // 0.
  const int32_t prevClose = box && i > 0 ? m_boxes[static_cast<size_t>(i - 1)].nClose : 0;
  const COLORREF color = GetColor(kTlbInspectSlotText);
  const auto add = [&](UINT caption, const std::string& value, COLORREF c) {
    InspectRow row;
    row.strCaption = Res(caption);
    row.strValue = value;
    row.clrValue = c;
    pRows->push_back(std::move(row));
  };
  add(kCapDate, InspectDateText(freq, date, time), color);
  for (UINT k = 0; k < 4; ++k) add(kCapOpen + k, PriceOrNone(pKey, prices[k]), color);
  const int32_t close = prices[3];
  add(kCapChange,
      close > 0 && prevClose > 0 ? [&] {
        std::string text;
        // Formatted directly and not through PriceOrNone, which would hide a fall or an unchanged
        // close: 10100 after 10250 must show as -150 in price units.
        pKey->GetPriceString(close - prevClose, text, 1);
        return text;
      }()
                                 : Res(kNoValueText),
      color);
  std::string volumeText = Res(kNoValueText);
  // With no box the volume is 0, which passes this test and is formatted as a number, unlike the
  // prices.
  if (volume >= 0 && volume != TLB_NO_VALUE) {
    // The number and its unit must be built from the same reference, or the suffix would not match
    // the scaling. Taking the larger value keeps the reference from falling below the volume
    // shown.
    const double reference = std::max(m_volumeHigh, volume);
    volumeText.clear();
    FormatVolumeText(pKey, volume, reference, m_lotSize, &volumeText);
    volumeText += ta::detail::VolumeUnitText(pKey, reference);
  }
  add(kCapVolume, volumeText, color);
  std::string state;
  GetBoxStateText(&state, i);
  add(kCapState, state, GetBoxColor(i));
  // Counts everything in the vector, so the result equals the rows added only if the caller passes
  // an empty one, as FillInspectorRows does.
  return static_cast<int>(pRows->size());
}
