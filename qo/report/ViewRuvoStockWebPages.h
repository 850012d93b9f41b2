#pragma once
// The broker's auction, custom gain-and-loss and day-trade holding pages of the selected stock
// account: the real-time gain-and-loss view's code (embedded browser, signed login post) on
// their own forms with their own built-in addresses. The auction page lives on the broker's web
// trading site (setting "OutsideLoginHost"), the other two on its balance site ("BalanceHost"),
// both of section "Web" of "\qo.ini"; a service's own address format for the view comes first.
// All three log in with a code made of the login password.

#include "qo/report/ViewRuvoStockGainLossPages.h"

class CViewRuvoStockAuction : public CViewRuvoRealTimeStockGainLoss {
  DECLARE_DYNCREATE(CViewRuvoStockAuction)

 public:
  static constexpr UINT kTemplate = 912;
  static constexpr const char* kBuiltInPath =
      "/TSWeb/loginForOutside.asp?i=%s&t=%s&m=%s&linkName=C0204&source=d";
  CViewRuvoStockAuction();
  std::string GetLoginCodeText() const override;
  BOOL FollowLastTradeAccount() override { return TRUE; }
  // A page shown again follows the account of the last stock order while views follow it.
  void OnInitialUpdate() override;

 private:
  bool m_bShownBefore = false;
};

class CViewRuvoStockCustomGainLoss : public CViewRuvoRealTimeStockGainLoss {
  DECLARE_DYNCREATE(CViewRuvoStockCustomGainLoss)

 public:
  static constexpr UINT kTemplate = 906;
  static constexpr const char* kBuiltInPath = "/Assets/list.asp?i=%s&t=%s&m=%s";
  CViewRuvoStockCustomGainLoss();
  std::string GetLoginCodeText() const override;
};

class CViewRuvoStockDayTradeHolding : public CViewRuvoRealTimeStockGainLoss {
  DECLARE_DYNCREATE(CViewRuvoStockDayTradeHolding)

 public:
  static constexpr UINT kTemplate = 908;
  static constexpr const char* kBuiltInPath = "/DayTrade/list.asp?i=%s&t=%s&m=%s";
  CViewRuvoStockDayTradeHolding();
  std::string GetLoginCodeText() const override;
};
