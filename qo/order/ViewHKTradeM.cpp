#include "qo/order/ViewHKTradeM.h"

#include "qo/report/TradeRecord.h"

IMPLEMENT_DYNCREATE(CViewHKTradeM, CViezOvudoM)

namespace {

// The price cell of the domestic basket's rows.
constexpr int kHKTradePriceCell = 10;

}  // namespace

CViewHKTradeM::CViewHKTradeM() { m_wndTradeBar.SetTrade(kMarket); }

BOOL CViewHKTradeM::IsMarketPriceSwitchOn() { return FALSE; }

void CViewHKTradeM::OnInitialUpdate() {
  CViezOvudoM::OnInitialUpdate();
  if (!IsMarketPriceSwitchOn()) HideMarketPriceButton();
}

void CViewHKTradeM::SetViewType(int nViewType) {
  CViezOvudoM::SetViewType(nViewType);
  if (CTradeBarCtxInterface* form = m_wndTradeBar.GetActiveTradeDlgInterface()) form->Reload();
}

BOOL CViewHKTradeM::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_BASKET_MARKET_PRICE) {
    for (CStockTradeRec* row : BasketRows()) ApplyHKMarketStep(row, kHKTradePriceCell, TRUE);
    m_wndGrid.Populate();
    return TRUE;
  }
  return CViezOvudoM::OnCommand(wParam, lParam);
}
