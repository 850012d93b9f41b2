#pragma once
// The broker's realized and unrealized gain-and-loss pages of the selected stock account (the
// stock group's 已實現損益 and 未實現損益 tabs): the real-time gain-and-loss view's code on their own
// forms, with the balance web server's built-in addresses. The server is the setting
// "BalanceHost" (host[:port]) of section "Web" of "\qo.ini"; a service's own address format for
// the view comes first, as for the real-time page. Their login code carries the login password
// (the real-time page's carries the user id).

#include "qo/report/ViewRuvoRealTimeStockGainLoss.h"

class CViewRuvoStockRealizedGainLoss : public CViewRuvoRealTimeStockGainLoss {
  DECLARE_DYNCREATE(CViewRuvoStockRealizedGainLoss)

 public:
  static constexpr UINT kTemplate = 899;
  static constexpr const char* kBuiltInPath = "/BALR/list.asp?i=%s&t=%s&m=%s";
  CViewRuvoStockRealizedGainLoss();
  std::string GetLoginCodeText() const override;
};

class CViewRuvoStockUnRealizedGainLoss : public CViewRuvoRealTimeStockGainLoss {
  DECLARE_DYNCREATE(CViewRuvoStockUnRealizedGainLoss)

 public:
  static constexpr UINT kTemplate = 905;
  static constexpr const char* kBuiltInPath = "/BALU/list.asp?i=%s&t=%s&m=%s";
  CViewRuvoStockUnRealizedGainLoss();
  std::string GetLoginCodeText() const override;
};

// The setting of the balance web server.
constexpr const char* kGainLossBalanceHostSetting = "BalanceHost";
