#pragma once
// The Hong Kong stock basket (made by class name, bar market 6): the domestic basket of
// ViezOvudoM.h on Hong Kong orders, with its columns, rows, buttons, sends and files. Button 752
// shows only where the trading configuration switches it on, and then makes every row a market
// order; every view type reloads the bar's form.
//
// IsMarketPriceSwitchOn is the switch the Hong Kong and broker baskets share.

#include "qo/order/ViezOvudoM.h"

class CViewHKTradeM : public CViezOvudoM {
  DECLARE_DYNCREATE(CViewHKTradeM)

 public:
  static constexpr int kMarket = 6;

  CViewHKTradeM();

  // The basket's step, then button 752 by the configuration switch.
  void OnInitialUpdate() override;
  // The basket's step, then the bar's form reloads.
  void SetViewType(int nViewType) override;

  // The trading configuration's switch of button 752 on the Hong Kong baskets (the third field of
  // its basket switches). The trading model offers no such record, and no configuration counts
  // as off.
  static BOOL IsMarketPriceSwitchOn();

 protected:
  // 752: every row at market.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
