#include "qo/report/ViewRuvoStockHoldingBuy.h"

#include "qo/report/ViewMessages.h"
#include "qo/report/ViewOZMHKHolding.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViewRuvoStockHoldingBuy, CViewRuvoStockHoldingSell)
IMPLEMENT_DYNCREATE(CViewRuvoStockHoldingEqual, CViewRuvoStockHoldingBuy)

namespace {

// Titles of the regular and the fixed-price session (view type 2).
constexpr UINT kRuvoBuyTitle = 37305;
constexpr UINT kRuvoBuyFixedTitle = 37306;
constexpr UINT kRuvoEqualTitle = 37307;
constexpr UINT kRuvoEqualFixedTitle = 37308;
constexpr int kRuvoFixedViewType = 2;

}  // namespace

CViewRuvoStockHoldingBuy::CViewRuvoStockHoldingBuy() : CViewRuvoStockHoldingBuy(kTemplate) {}

CViewRuvoStockHoldingBuy::CViewRuvoStockHoldingBuy(UINT nIDTemplate)
    : CViewRuvoStockHoldingSell(nIDTemplate) {}

CViewRuvoStockHoldingBuy::~CViewRuvoStockHoldingBuy() = default;

void CViewRuvoStockHoldingBuy::SetViewType(int nViewType) {
  CViewRuvoStockHoldingSell::SetViewType(nViewType);
  m_strTitle =
      win::LoadStringText(nViewType == kRuvoFixedViewType ? kRuvoBuyFixedTitle : kRuvoBuyTitle);
}

std::vector<std::pair<UINT, int>> CViewRuvoStockHoldingBuy::KindEntries() const {
  return {{67006, 0}, {67007, kRuvoFixedViewType}};
}

std::vector<UINT> CViewRuvoStockHoldingBuy::MenuCommands() const {
  return {kMenuCheckAll, kMenuUncheckAll, kMenuMarketPrice};
}

std::vector<RUVO_SELL_ROW> CViewRuvoStockHoldingBuy::MakeRows(const COrder& holding) {
  return RuvoBuyRows(holding, GetViewType());
}

double CViewRuvoStockHoldingBuy::RowPrice(const CStockKey* pKey, const COrder& order) {
  // The day-trade buy of the offsetting page takes the fitting price, the others the last.
  if (order.m_nSide == NX_SIDE_BUY && order.m_nOrderType == 0)
    return COrderUtil::GetFitPrice(pKey, NX_SIDE_SELL);
  return CStockMgr2::GetPriceNow(const_cast<CStockKey*>(pKey), 0, std::string());
}

CViewRuvoStockHoldingEqual::CViewRuvoStockHoldingEqual() : CViewRuvoStockHoldingBuy(kTemplate) {}

CViewRuvoStockHoldingEqual::~CViewRuvoStockHoldingEqual() = default;

void CViewRuvoStockHoldingEqual::SetViewType(int nViewType) {
  CViewRuvoStockHoldingBuy::SetViewType(nViewType);
  m_strTitle = win::LoadStringText(nViewType == kRuvoFixedViewType ? kRuvoEqualFixedTitle
                                                                   : kRuvoEqualTitle);
}

void CViewRuvoStockHoldingEqual::OnInitialUpdate() {
  CViewRuvoStockHoldingBuy::OnInitialUpdate();
  // The page asks as soon as it shows: requeries do not reach it.
  PostMessage(WM_COMMAND, MAKEWPARAM(kQueryButtonId, BN_CLICKED), 0);
}

std::vector<RUVO_SELL_ROW> CViewRuvoStockHoldingEqual::MakeRows(const COrder& holding) {
  const int permission = DealMgr()->CanHedge(holding.m_strSymbol, nullptr, nullptr, 0);
  return RuvoEqualRows(holding, permission, GetViewType());
}

int CViewRuvoStockHoldingEqual::ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) {
  if (nCommand != kSellAction) return 0;
  return ConfirmOZMHKSellOrders(this, m_pGrid.get(), orders, NX_PT_MARKET, true);
}

BOOL CViewRuvoStockHoldingEqual::OnCommand(WPARAM wParam, LPARAM lParam) {
  const bool account = LOWORD(wParam) == IDC_VIEW_ACCOUNT_COMBO;
  if ((account || LOWORD(wParam) == kKindComboId) && HIWORD(wParam) == CBN_SELCHANGE) {
    // Another account or trade kind: its rows at once, as the page takes no requery.
    if (account) OnAccountComboChange();
    SetQueryLog(0);
    StartQueryStep();
    return TRUE;
  }
  return CViewRuvoStockHoldingBuy::OnCommand(wParam, lParam);
}

BOOL CViewRuvoStockHoldingEqual::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT* pResult) {
  if (message == QOT_REQUERY) {
    *pResult = 1;
    return TRUE;
  }
  return CViewRuvoStockHoldingBuy::OnMessage(message, wParam, lParam, pResult);
}
