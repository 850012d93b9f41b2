/*
 * Adapts the domestic stock basket to bar market 6 by adding small steps around the base's own.
 * The trading configuration decides during initial setup whether button 752 is hidden, and a press
 * of that button walks the basket's rows and puts them at market.
 */
#include "qo/order/ViewHKTradeM.h"

#include "qo/report/TradeRecord.h"
#include "qoTrade/DealMgr.h"

IMPLEMENT_DYNCREATE(CViewHKTradeM, CViezOvudoM)

namespace {

// The price cell of the domestic basket's rows.
constexpr int kHKTradePriceCell = 10;

}  // namespace

CViewHKTradeM::CViewHKTradeM() { m_wndTradeBar.SetTrade(kMarket); }

BOOL CViewHKTradeM::IsMarketPriceSwitchOn() {
  // No configuration counts as off.
  CDealMgr* deals = DealMgr();
  ITSConfig* config = deals ? deals->GetConfigObject() : nullptr;
  if (!config) return FALSE;
  // Zeroed first, so a switch that the call does not fill in reads as off.
  NXP_BASKET_SWITCHES switches{};
  config->GetBasketSwitches(&switches);
  config->Release();
  return switches.nMarketPrice != 0 ? TRUE : FALSE;
}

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
    // One refresh after the loop shows all changed rows together.
    m_wndGrid.Populate();
    return TRUE;
  }
  return CViezOvudoM::OnCommand(wParam, lParam);
}
