// The rows of the inspector's value box for a box of the three-line-break chart: the box that
// holds the cursor's moment, its prices and state, where it starts and ends, its top and bottom.

#include <cmath>
#include <cstdio>
#include <string>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/TATLBObj.h"
#include "qo/chart/TATLBObjDetail.h"
#include "qo/ta/InspectRow.h"
#include "qo/ta/ToolAnchor.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"

using namespace tlb::detail;

namespace {

constexpr int kTlbInspectSlotText = 21;
constexpr UINT kCapDate = 39003;
constexpr UINT kCapName = 39016;
constexpr UINT kCapOpen = 41051;  // to 41054: open, high, low, close
constexpr UINT kCapPrice = 39018;
constexpr UINT kCapState = 47375;
constexpr UINT kCapStart = 41230;
constexpr UINT kCapEnd = 41231;
constexpr UINT kCapTop = 44094;
constexpr UINT kCapBottom = 44095;

std::string DateText(int32_t d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d / 10000, d / 100 % 100, d % 100);
  return buf;
}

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

int CTATLBObj::GetToolValueRows(CStockKey* pKey, int nArea, const ToolAnchor* pAnchor,
                                InspectRow** ppRow, int nFlag, int nChartType) {
  if (!pAnchor || pAnchor->nBar < 0) return 0;
  TLBSeriesRef main = GetMainData();
  return FillToolValueRows(pKey, main.get(), nArea, pAnchor, ppRow, nFlag, nChartType);
}

int CTATLBObj::FillToolValueRows(const CStockAttr* pAttr, const CTADataSeries* pSeries, int nArea,
                                 const ToolAnchor* pAnchor, InspectRow** ppRow, int /*nFlag*/,
                                 int nChartType) {
  const int n = GetBoxCount();
  if (!pAttr || !pSeries || !pAnchor || !ppRow || !*ppRow || n <= 0) return 0;
  CStockKey* key = dynamic_cast<CStockKey*>(const_cast<CStockAttr*>(pAttr));
  const int freq = GetFreq(key);
  const bool minutes = FU::IsMin(freq);
  m_cursorBar = m_firstVisibleBox + pAnchor->nBar;
  const int i = FindBoxInPeriod(freq, pAnchor->nDate, pAnchor->nTime, pSeries->GetRecords(), n,
                                nChartType);
  const TLBBox* box = i >= 0 && i < n ? &m_boxes[static_cast<size_t>(i)] : nullptr;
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
  if (minutes) add(std::string(), TimeText(endTime), color);
  std::string name;
  pAttr->GetName(name);
  add(Res(kCapName), name, color);
  for (UINT k = 0; k < 4; ++k) add(Res(kCapOpen + k), PriceOrNone(pAttr, prices[k]), color);
  if (nArea == 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", m_areaDecimals[0],
                  pAnchor->dValue / std::pow(10.0, pAttr->GetDecimalPt()));
    add(Res(kCapPrice), buf, color);
  }
  int lines = 0;
  if (CKChartModeData* mode = GetKChartModeData())
    if (!mode->GetTLBSetting(lines)) lines = 0;
  std::string state;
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
      value = PriceOrNone(pAttr, v > 0 ? static_cast<int32_t>(v) : 0);
    }
    add(Res(caption), value, color);
  }
  return count;
}
