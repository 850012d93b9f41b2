#pragma once
// CQuickTradeWnd: the first-generation quick-trade window as its agents see it: the operations
// its children call through CTradeAgent, COrderAgent and CSymbolAgent. The quick-trade window
// itself (its ladder, quick bar and product selector) comes with the quick-trade screens; until
// then every operation says it is not available and answers 0.

#include <string>
#include <vector>

#include "win/Wnd.h"

class CQuickTradeWnd : public CWnd {
 public:
  CQuickTradeWnd() = default;
  ~CQuickTradeWnd() override = default;

  virtual int CancelSide(int nSide);
  virtual int CancelAtPrice(double dPrice, int nSide);
  virtual int SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices);
  virtual int SendAtPrice(int nSide, int nPriceType, double dPrice);
  // Starts both polling queries (after 1 ms).
  virtual int StartQueries();
  virtual int RequestTrim();
  virtual int ResetQuery();
  virtual void* GetSettings();
  virtual int ApplySettings(void* pSettings);
  virtual int ChangeSymbol(const std::string& symbolId, int nMarketKind);
  virtual int ToggleProductList(int nValue);
  // The agent leaves the window's agent list; 1 when it was there.
  virtual int RemoveAgent(void* pAgent);
};
