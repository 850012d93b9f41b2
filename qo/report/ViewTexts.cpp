#include "qo/report/ViewTexts.h"

#include <iterator>

#include "qo/base/TradeSvcSetting.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/StrUtil.h"
#include "win/Controls.h"
#include "win/Module.h"

namespace {

constexpr UINT kTradeTypeTexts[] = {37145, 38082, 37147, 37148, 37149, 37150,
                                    37151, 37152, 37198, 37199, 37200, 38080};

struct FilterEntry {
  UINT nText;
  int nData;
};
constexpr FilterEntry kFutOptFilter[] = {{37293, 4}, {37287, 0}, {37289, 2}, {37288, 1}};
constexpr FilterEntry kStockFilter[] = {
    {37293, 7}, {37290, 5}, {37370, 10}, {37291, 6}, {37292, 8}};
// The variant's texts of the second and fourth stock entries.
constexpr UINT kStockVariant2 = 59595;
constexpr UINT kStockVariant4 = 59596;

}  // namespace

std::string GetTradeTypeCodeText(int nCode) {
  if (nCode < 0 || nCode >= static_cast<int>(std::size(kTradeTypeTexts))) return std::string();
  return CStrUtil::LoadResourceString(kTradeTypeTexts[nCode]);
}

std::string GetTimeInForceText(int nCode) {
  switch (nCode) {
    case NX_COND_FOK:
      return win::LoadStringText(37282);
    case NX_COND_IOC:
      return win::LoadStringText(37283);
    case NX_COND_ROD:
      return win::LoadStringText(37279);
    default:
      return std::string();
  }
}

std::string GetPurchaseCodeText(int nCode) {
  switch (nCode) {
    case 'O':
      return win::LoadStringText(37295);
    case 'T':
      return win::LoadStringText(37294);
    case 'U':
      return win::LoadStringText(37296);
    default:
      return std::string();
  }
}

std::string GetOffsetCodeText(int nCode) { return GetTradeTypeText(nCode); }

std::string LoadStringById(UINT nId) { return win::LoadStringText(nId); }

std::string FormatNumberText(const std::string& text, int nValue) {
  std::string out = text;
  const size_t at = out.find("%d");
  if (at != std::string::npos) out.replace(at, 2, std::to_string(nValue));
  return out;
}

void FillTradeTypeCombo(CComboBox* pCombo, BOOL bFutures, BOOL bVariant) {
  if (!pCombo || !pCombo->m_hWnd) return;
  pCombo->ResetContent();
  auto add = [pCombo](UINT text, int data) {
    const int i = pCombo->AddString(win::LoadStringText(text).c_str());
    pCombo->SetItemData(i, static_cast<DWORD_PTR>(data));
  };
  if (bFutures) {
    for (const FilterEntry& e : kFutOptFilter) add(e.nText, e.nData);
  } else {
    for (size_t i = 0; i < std::size(kStockFilter); ++i) {
      UINT text = kStockFilter[i].nText;
      if (bVariant && i == 1) text = kStockVariant2;
      if (bVariant && i == 3) text = kStockVariant4;
      add(text, kStockFilter[i].nData);
    }
  }
  pCombo->SetCurSel(0);
  if (CWnd* parent = pCombo->GetParent())
    parent->PostMessage(WM_COMMAND,
                        MAKEWPARAM(static_cast<WORD>(pCombo->GetDlgCtrlID()), CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(pCombo->m_hWnd));
}

void SetDefaultDecimals(COrder* pOrder) {
  if (!pOrder) return;
  int decimals = 3;
  switch (pOrder->m_nDealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      decimals = 2;
      break;
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      decimals = 4;
      break;
    default:
      break;
  }
  if (pOrder->m_nPriceDecimals == -1) pOrder->m_nPriceDecimals = decimals;
  if (pOrder->m_nAvgPriceDecimals == -1) pOrder->m_nAvgPriceDecimals = decimals;
}

void PrepareOrderMarket(COrder* pOrder) {
  if (!pOrder) return;
  if (const CTradeSvcSetting* setting = GetTradeSvcSetting(pOrder->m_strServiceID)) {
    if (pOrder->m_nDealType == DEAL_HK)
      setting->FillOrderFromMarkets(pOrder, FALSE, TRUE);
    else
      setting->MatchOrderMarket(pOrder, FALSE);
    setting->SetOrderCurrencyName(pOrder);
  }
  SetDefaultDecimals(pOrder);
}

// The service's settings keep no list of mapped exchange codes: the exchange list's display name
// of the symbol's exchange is what they give an order.
void MapOrderExchange(COrder* pOrder) {
  if (!pOrder) return;
  if (const CTradeSvcSetting* setting = GetTradeSvcSetting(pOrder->m_strServiceID))
    setting->MatchOrderExchange(pOrder);
}
