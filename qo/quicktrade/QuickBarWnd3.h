#pragma once
// CQuickBarWnd3: the host window of the third-generation quick bar (the futures and the options
// bar of the trading model, one shown at a time) across the top of a quick-trade window: it
// hands the bar the quantities, settings and trade-bar state, asks it for the account and the
// order values, and turns its notices into calls on the quick-trade window.

#include <string>
#include <vector>

#include "win/Wnd.h"

class COrder;
class CQTBarState;
class CQTSetting3;
class IQuickTradeHost3;
struct AccInfo;

class CQuickBarWnd3 : public CWnd {
 public:
  CQuickBarWnd3();
  ~CQuickBarWnd3() override;

  // Set directly by the owner; none is owned.
  void SetHost(IQuickTradeHost3* pHost);
  void SetSettings(CQTSetting3* pSettings);
  void SetBarState(CQTBarState* pState);

  int ChangeSymbol(int nMarketKind, const std::string& symbolId);
  // May correct the id and the market kind; FALSE when the bar cannot resolve the id.
  BOOL ResolveSymbol(std::string& symbolId, int& nMarketKind);
  // 0 when no bar is current or the bar refuses the order.
  int FillOrder(COrder* pOrder);
  int GetAccount(AccInfo* pAccount);
  int ResetBar();
  int GetReportWidth();
  void SetBarQuantities(const std::vector<UINT>& quantities);
  void NotifyTradeState(int nFirst, int bLoggedIn);
  void LoadBarValues();
  void StoreBarValues();
  void ApplyLayout();
  virtual int PassToBar(int nValue);
};
