#include "qo/report/RuvoHKQueryOrderRules.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "win/Module.h"

namespace {

constexpr COLORREF kHKBlack = RGB(0, 0, 0);
constexpr COLORREF kHKRed = RGB(255, 0, 0);
// The trade caption's parts: side and price type.
constexpr int kHKCaptionStyle = 6;
// Broker states of orders it still works: working and partly matched.
constexpr int kHKStateWorking = 10;
constexpr int kHKStatePartlyMatched = 30;
// The account kinds' texts: cash and margin accounts.
constexpr UINT kHKAccKindCash = 61304, kHKAccKindMargin = 61303;
// Row button commands and images.
constexpr int kHKCmdCancel = 6901, kHKImgCancel = 14;
constexpr int kHKCmdAction6918 = 6918, kHKImgAction6918 = 6;
constexpr int kHKCmdDetail = 25801, kHKImgDetail = 24;
constexpr int kHKCmdMatches = 25800, kHKImgMatches = 23;

std::string HKTimeText(int32_t nTime, const char* szFormat) {
  if (nTime < 1) return {};
  const std::time_t when = nTime;
  std::tm tm{};
  localtime_r(&when, &tm);
  char text[32];
  return std::strftime(text, sizeof text, szFormat, &tm) ? std::string(text) : std::string();
}

std::string HKDateText(int32_t nDate) {
  if (nDate < 10000101) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", nDate / 10000, nDate / 100 % 100,
                nDate % 100);
  return text;
}

int HKUnitOf(const COrder& o) { return std::max(1, o.GetVolUnit()); }

std::string HKUnitsText(const COrder& o, int nShares) {
  if (nShares <= 0) return "0";
  return COrderUtil::ConvertNumber(std::to_string(nShares / HKUnitOf(o)), 0);
}

// What is left of the order after its cancellations and reductions.
int HKCurrentVolume(const COrder& o) { return std::max(0, o.m_nVolume - o.m_nCancelVol); }

int HKAccountKind(const COrder& o) { return o.m_nOrderType == NX_OT_CASH ? 1 : 2; }

double HKAmount(const COrder& o) { return static_cast<double>(o.m_nVolume) * o.m_dPrice; }

std::string HKOrderNumberText(const COrder& o) {
  return !o.m_strOrderNo.empty() && o.m_nAltNoFlag ? o.m_strOrderNo : o.m_strOrderNoFallback;
}

std::string HKStateText(const COrder& o) {
  return o.m_strStatusText.empty() ? o.m_strCodeText : o.m_strStatusText;
}

}  // namespace

bool HKOrderPassesStatus(const NXP_QUERYORDER_RECORD_HK& r, int nStatus) {
  switch (nStatus) {
    case RUVO_HKORDER_WORKING:
      return r.nQtyOriginal != 0 && r.nQtyOriginal != r.nQtyMatched + r.nQtyCancelled &&
             r.nQtyRemain != 0;
    case RUVO_HKORDER_ENDED:
      return r.nQtyRemain == 0;
    case RUVO_HKORDER_UNTOUCHED:
      return r.nMatchCount == 0 && r.nQtyMatched == 0 && r.nQtyCancelled == 0;
  }
  return true;
}

bool IsHKOrderFirstGroup(const NXP_QUERYORDER_RECORD_HK& r) {
  return r.nState == kHKStateWorking || r.nState == kHKStatePartlyMatched;
}

std::string HKOrderMarketId(const NXP_QUERYORDER_RECORD_HK&) { return NXP_HK_ORDER_MARKET; }

bool IsHKMarketSupported(const std::string& strMarket, const std::vector<std::string>& supported) {
  return std::find(supported.begin(), supported.end(), strMarket) != supported.end();
}

RuvoHKRowButton GetHKRowButton(const COrder& o, int nButton, bool bMarketSupported) {
  RuvoHKRowButton b{0, 0, false};
  switch (nButton) {
    case 0:
      if (o.m_nActions & 0x01)
        b = {kHKCmdCancel, kHKImgCancel, false};
      else if (o.m_nActions & 0x08)
        b = {kHKCmdAction6918, kHKImgAction6918, false};
      break;
    case 1:
      if (o.m_nAltNoFlag) b = {kHKCmdDetail, kHKImgDetail, false};
      break;
    case 2:
      if (o.m_nMatchVol > 0) b = {kHKCmdMatches, kHKImgMatches, false};
      break;
  }
  b.bEnabled = b.nCommand != 0 && bMarketSupported;
  return b;
}

bool IsHKCurrencyButtonEnabled(const COrder& o, bool bMarketSupported) {
  return o.m_nMatchVol > 0 && bMarketSupported;
}

bool HKOrderHasDetailLink(const COrder& o) { return o.m_nStatusKind != 1; }

std::string GetRuvoHKOrderCellText(const COrder& o, int nColumn, COLORREF* pTextColor) {
  if (pTextColor) *pTextColor = kHKBlack;
  const int decimals = o.m_nPriceDecimals;
  switch (nColumn) {
    case RUVO_HKORDER_COL_DATE:
      return HKTimeText(o.m_nOrderTime, "%Y/%m/%d");
    case RUVO_HKORDER_COL_TIME:
      return HKTimeText(o.m_nOrderTime, "%H:%M:%S");
    case RUVO_HKORDER_COL_MARKET:
      return o.m_strMarketName;
    case RUVO_HKORDER_COL_ORDERNO:
      return HKOrderNumberText(o);
    case RUVO_HKORDER_COL_SYMBOL:
      return o.FormatSymbolString(1);
    case RUVO_HKORDER_COL_STATE:
      if (pTextColor && HKOrderHasDetailLink(o)) *pTextColor = kHKRed;
      return HKStateText(o);
    case RUVO_HKORDER_COL_CAPTION:
      if (pTextColor) *pTextColor = SideTextColor(o.m_nSide);
      return BuildTradeCaption(&o, kHKCaptionStyle, FALSE);
    case RUVO_HKORDER_COL_ORDERED:
      return HKUnitsText(o, o.m_nVolume);
    case RUVO_HKORDER_COL_CURRENT:
      return HKUnitsText(o, HKCurrentVolume(o));
    case RUVO_HKORDER_COL_PRICE:
      if (o.m_dPrice == 0) return COrderUtil::ConvertNumber(GetPriceTypeText(&o), decimals);
      return COrderUtil::ConvertNumber(FormatHKPrice(o.m_dPrice, decimals), decimals);
    case RUVO_HKORDER_COL_MATCHED:
      return HKUnitsText(o, o.m_nMatchVol);
    case RUVO_HKORDER_COL_TIME2:
      return HKTimeText(o.m_nTime2, "%H:%M:%S");
    case RUVO_HKORDER_COL_ACCTYPE:
      return win::LoadStringText(HKAccountKind(o) == 1 ? kHKAccKindCash : kHKAccKindMargin);
    case RUVO_HKORDER_COL_TDATE:
      return HKDateText(o.m_nTDate);
    case RUVO_HKORDER_COL_AMOUNT: {
      const double amount = HKAmount(o);
      if (amount == 0) return {};
      const std::string text = COrderUtil::ConvertNumber(FormatHKPrice(amount, decimals), decimals);
      return o.m_strCurrency.empty() ? text : o.m_strCurrency + ". " + text;
    }
    case RUVO_HKORDER_COL_SOURCE:
      return o.m_strTradeSource;
    case RUVO_HKORDER_COL_MESSAGE:
      return o.m_strCodeText;
  }
  return {};
}

RuvoOrderSortKey BuildHKOrderSortKey(const COrder& o, int nColumn) {
  switch (nColumn) {
    case RUVO_HKORDER_COL_DATE:
    case RUVO_HKORDER_COL_TIME:
      return static_cast<double>(o.m_nOrderTime);
    case RUVO_HKORDER_COL_MARKET:
      return o.m_strMarketName;
    case RUVO_HKORDER_COL_ORDERNO:
      return HKOrderNumberText(o);
    case RUVO_HKORDER_COL_SYMBOL:
      return o.m_strSymbol;
    case RUVO_HKORDER_COL_STATE:
      return HKStateText(o);
    case RUVO_HKORDER_COL_CAPTION: {
      // The price type before the side, so that a sort groups each kind's buys and sells.
      char text[32];
      std::snprintf(text, sizeof text, "%d_%d", o.m_nPriceType, o.m_nSide);
      return std::string(text);
    }
    case RUVO_HKORDER_COL_ORDERED:
      return static_cast<double>(o.m_nVolume);
    case RUVO_HKORDER_COL_CURRENT:
      return static_cast<double>(HKCurrentVolume(o));
    case RUVO_HKORDER_COL_PRICE:
      return o.m_dPrice;
    case RUVO_HKORDER_COL_MATCHED:
      return static_cast<double>(o.m_nMatchVol);
    case RUVO_HKORDER_COL_TIME2:
      return static_cast<double>(o.m_nTime2);
    case RUVO_HKORDER_COL_ACCTYPE:
      return static_cast<double>(HKAccountKind(o));
    case RUVO_HKORDER_COL_TDATE:
      return static_cast<double>(o.m_nTDate);
    case RUVO_HKORDER_COL_AMOUNT:
      return HKAmount(o);
    case RUVO_HKORDER_COL_SOURCE:
      return o.m_strTradeSource;
    case RUVO_HKORDER_COL_MESSAGE:
      return o.m_strCodeText;
  }
  return {};
}

// ---- Rows ----

void CRuvoHKOrderRows::Fill(ITSResultHKQueryOrder* pList, int nStatus,
                            const std::string& strMarket) {
  ClearRows();
  if (!pList) return;
  // The end of the first group: its rows come before every other row.
  std::size_t firstEnd = 0;
  auto timeOf = [](const NXP_QUERYORDER_RECORD_HK& r) {
    return COrderUtil::ConvertTime(r.nCreateDate, r.nCreateTime);
  };
  for (int i = 0; i < pList->GetCount(); ++i) {
    const NXP_QUERYORDER_RECORD_HK* record = pList->GetAt(i);
    if (!record || !HKOrderPassesStatus(*record, nStatus)) continue;
    if (!strMarket.empty() && HKOrderMarketId(*record) != strMarket) continue;
    const bool first = IsHKOrderFirstGroup(*record);
    const std::time_t when = timeOf(*record);
    const std::size_t begin = first ? 0 : firstEnd;
    const std::size_t end = first ? firstEnd : m_rows.size();
    std::size_t at = end;
    for (std::size_t k = begin; k < end; ++k) {
      if (timeOf(*m_rows[k].pRecord) < when) {
        at = k;
        break;
      }
    }
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), {0, record});
    if (first) ++firstEnd;
  }
}

bool CRuvoHKOrderRows::IsChecked(int nRow) const {
  const RuvoHKOrderRowEntry* entry = EntryAt(nRow);
  return entry && entry->nCheck != 0;
}

void CRuvoHKOrderRows::Toggle(int nRow, const std::vector<std::string>& supported) {
  RuvoHKOrderRowEntry* entry = EntryAt(nRow);
  if (!entry || !(entry->pRecord->nActions & 0x01) ||
      !IsHKMarketSupported(HKOrderMarketId(*entry->pRecord), supported))
    return;
  entry->nCheck = entry->nCheck ? 0 : 1;
}

void CRuvoHKOrderRows::CheckAll(bool bCheck, const std::vector<std::string>& supported) {
  for (RuvoHKOrderRowEntry& entry : m_rows)
    if ((entry.pRecord->nActions & 0x01) &&
        IsHKMarketSupported(HKOrderMarketId(*entry.pRecord), supported))
      entry.nCheck = bCheck ? 1 : 0;
}

void CRuvoHKOrderRows::CheckSide(int nSide) {
  for (RuvoHKOrderRowEntry& entry : m_rows)
    if (entry.pRecord->nActions & 0x01) entry.nCheck = entry.pRecord->nSide == nSide ? 1 : 0;
}
