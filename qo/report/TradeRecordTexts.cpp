// What the record kinds share: cell colours, order texts, exchange information and brokers.

#include "qo/report/TradeRecordTexts.h"

#include <cstdio>

#include "qo/base/TradeSvcSetting.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportRecordItem.h"

namespace {

// Texts of the order kinds.
enum : UINT {
  IDS_SIDE_OTHER = 37142,
  IDS_SIDE_BUY = 37143,
  IDS_SIDE_SELL = 37144,
  IDS_UNIT_SHARES = 37274,
  IDS_PRICE_TYPE_1 = 37226,  // price types 1 to 4: 37226 to 37229
  IDS_PRICE_FIXED = 37231,
  IDS_NO_VALUE = 39118,
};

// The information kind of the foreign exchanges' brokers.
constexpr int kBrokerInfoKind = 1;

}  // namespace

// Sides are compared as the characters 'B' and 'S', so 0, a lower-case letter and every other code
// fall to the neutral colour.
COLORREF SideTextColor(int nSide) {
  return GetColor(nSide == 'B' ? QOT_CLR_BUY : nSide == 'S' ? QOT_CLR_SELL : QOT_CLR_NULL);
}

// The result does not tell whether a colour was set: 0 comes back for a missing cell or setting
// and also for colouring mode 1. The cell is tested first, so no setting is looked up without one.
int SetItemSideColor(CXTPReportRecordItem* pItem, const std::string& tsid, int nSide) {
  const CTradeSvcSetting* pSetting = pItem ? GetTradeSvcSetting(tsid) : nullptr;
  if (!pSetting) return 0;
  const int nMode = pSetting->GetReportColorStyle();
  if (nMode == TRADE_ROWCOLOR_BY_PARITY) pItem->SetTextColor(SideTextColor(nSide));
  return nMode - 1;
}

int SetItemSideColorByTradeType(CXTPReportRecordItem* pItem, const COrder* pOrder, BOOL bLeg2) {
  if (!pItem || !pOrder) return 0;
  // The second leg's side is read only when both the flag and the trade type ask for it; bLeg2 on
  // a single-leg order falls back to m_nSide.
  const int nSide =
      bLeg2 && IsTwoLegTradeType(pOrder->m_nTradeType) ? pOrder->m_nLeg2Side : pOrder->m_nSide;
  return SetItemSideColor(pItem, pOrder->m_strServiceID, nSide);
}

int SetItemCreditColor(CXTPReportRecordItem* pItem, const COrder* pOrder) {
  const CTradeSvcSetting* pSetting =
      pItem && pOrder ? GetTradeSvcSetting(pOrder->m_strServiceID) : nullptr;
  if (!pSetting) return 0;
  const int nMode = pSetting->GetReportColorStyle();
  if (nMode == TRADE_ROWCOLOR_BY_PARITY) {
    // The credit kind decides here, not the side, and the fallback is QOT_CLR_NULL_BASE where the
    // side rule uses QOT_CLR_NULL.
    const int k = pOrder->m_nOrderType;
    pItem->SetTextColor(GetColor(k == NX_OT_MARGIN_BUY   ? QOT_CLR_BUY
                                 : k == NX_OT_SHORT_SELL ? QOT_CLR_SELL
                                                         : QOT_CLR_NULL_BASE));
  }
  return nMode - 1;
}

std::string GetQueryUnitText(const COrder* pOrder) {
  if (!pOrder) return {};
  std::string text =
      pOrder->GetVolUnitType() == 1 ? CStrUtil::LoadResourceString(IDS_UNIT_SHARES) : std::string();
  // The converter is asked only once the shares text is there, so an order counted in another unit
  // stays without text even when its symbol has a converter.
  if (!text.empty())
    if (const CTradeUnitConverter* pConverter =
            DealMgr()->GetTradeUnitConverter(pOrder->m_strSymbol))
      text = pConverter->GetQuerySmallUnit();
  return text;
}

std::string MakeDecimalsFormat(int nDecimals) {
  if (nDecimals < 0) return "%f";
  char buf[24];
  // The doubled percent sign leaves one in the result: 2 gives "%.2f". Even the longest int needs
  // only 14 of the 24 bytes.
  std::snprintf(buf, sizeof buf, "%%.%df", nDecimals);
  return buf;
}

std::string GetPriceTypeText(const COrder* pOrder) {
  if (!pOrder) return CStrUtil::LoadResourceString(IDS_NO_VALUE);
  const int t = pOrder->m_nTradeType;
  if (t == 0 || t == 1 || t == 11) {
    const int p = pOrder->m_nPriceType;
    // The four string ids must stay consecutive, as the type is used as an offset: type 3 loads
    // 37226 + 2 = 37228. Types outside 1 to 4 drop to the last return.
    if (p >= 1 && p <= 4) return CStrUtil::LoadResourceString(IDS_PRICE_TYPE_1 + (p - 1));
  } else if (t == 2) {
    return CStrUtil::LoadResourceString(IDS_PRICE_FIXED);
  }
  return CStrUtil::LoadResourceString(IDS_NO_VALUE);
}

std::string GetSideText(int nSide) {
  return CStrUtil::LoadResourceString(nSide == 'B'   ? IDS_SIDE_BUY
                                      : nSide == 'S' ? IDS_SIDE_SELL
                                                     : IDS_SIDE_OTHER);
}

CXTPReportRecordItem* MakeTimeCell(int32_t nTime, const char* szFormat) {
  if (nTime < 1) return new CXTPReportRecordItemText(std::string());
  auto* p = new CXTPReportRecordItemDateTime(CTime(static_cast<std::time_t>(nTime)));
  p->SetFormatString(szFormat);
  return p;
}

CXTPReportRecordItem* MakeStatusCell(const COrder& order) {
  auto* p = new CXTPReportRecordItemText(order.m_strStatusText);
  // The link runs from position 0 over the string's size in bytes.
  if (order.m_nStatusKind != 1) p->AddHyperlink(0, static_cast<int>(order.m_strStatusText.size()));
  return p;
}

// Returns the cell it was given, so the call can wrap the one that makes the cell; pItem must not
// be null.
CXTPReportRecordItem* MakeFixed(CXTPReportRecordItem* pItem) {
  pItem->SetEditable(FALSE);
  pItem->SetFocusable(FALSE);
  return pItem;
}

const StockInfoArray* GetSymbolExchangeInfo(const std::string& symbol, std::string& prefix) {
  // Without a '.' the find gives npos and the whole symbol becomes the prefix. The prefix is set
  // even when the result is null, and the array does not depend on the symbol.
  prefix = symbol.substr(0, symbol.find('.'));
  return CStockKey::GetInfoArray(kBrokerInfoKind);
}

CBrokerInfoData MakeBrokerInfo(const StockInfoRecord* pRecord) {
  if (!pRecord) return {};
  // A record may hold fewer than four texts; those beyond its end are read as empty, so three
  // texts give an empty fourth.
  auto text = [pRecord](size_t i) { return i < pRecord->size() ? (*pRecord)[i] : std::string(); };
  return CBrokerInfoData(text(0), text(1), text(2), text(3));
}
