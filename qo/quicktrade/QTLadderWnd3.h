#pragma once
// CQTLadderWnd3: the host window of the third-generation price ladder. It owns the ladder's
// model (the row prices of one symbol between its limits, the own working orders summed per
// price and side, the cells, the centring and the keyboard cursors) and turns the grid's
// notifications into orders and cancellations through its owner.

#include <string>
#include <vector>

#include "qo/quicktrade/PriceLadderRules.h"
#include "qo/quicktrade/QuickTradePolling.h"
#include "win/Wnd.h"

class CQTBarState;
class CQTQotReportCtrl3;
class CQTSetting3;
class CStockkeyPoolMgr;
class IQuickTradeHost3;

class CQTLadderWnd3 : public CWnd, public IQuickTradeLadderView, public IPriceLadderHost {
 public:
  CQTLadderWnd3();
  ~CQTLadderWnd3() override;

  void SetOwner(IQuickTradeHost3* pOwner);  // not owned
  void SetPoolMgr(CStockkeyPoolMgr* pPool);  // not owned; also handed to the grid
  // FALSE for an empty id.
  BOOL SetSymbol(const std::string& symbolId);
  void ApplySettings(const CQTSetting3* pSettings, const CQTBarState* pBarState);
  void Refresh();
  void FocusLadder();
  CQTQotReportCtrl3* GetLadderCtrl() const;

  // IQuickTradeLadderView
  void UpdateOrders(const std::vector<COrder*>& orders) override;
  void UpdatePriceLevel(double dPrice, int nSide, const QuickTradePriceLevel* level) override;
};
