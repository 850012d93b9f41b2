#pragma once
// CQTProductListWnd3: the product list, the right-hand column of a quick-trade window: ten
// recent-product buttons, the requery and alert buttons and the order statistics, average
// price and profit-and-loss grids of the traded product.

#include <string>
#include <vector>

#include "qo/quicktrade/QuickTradePolling.h"
#include "win/Wnd.h"

class IQuickTradeHost3;

class CQTProductListWnd3 : public CWnd, public IQuickTradeProductView {
 public:
  CQTProductListWnd3();
  ~CQTProductListWnd3() override;

  void SetHost(IQuickTradeHost3* pHost);  // not owned
  void SetCurrentSymbol(const std::string& symbolId, int nMarketKind);
  // Re-reads the settings only when nArg is 0.
  void RefreshFromSettings(int nArg);

  // IQuickTradeProductView
  void UpdateOrders(const std::vector<COrder*>& orders) override;
  void UpdatePositions(const std::vector<COrder*>& positions) override;
  void ShowQueryAlert() override;
};
