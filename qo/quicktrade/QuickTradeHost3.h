#pragma once
// IQuickTradeHost3: the third-generation quick-trade window as its children (the ladder host,
// the quick bar and the product list) see it. Slots in the order the children rely on. Sides
// are the order's side codes ('B' 66, 'S' 83; 'N' both sides in CancelSide); price types are
// the order's price-type codes.

#include <string>
#include <vector>

#include "win/Types.h"

class CQTBarState;
class CQTSetting3;

class IQuickTradeHost3 {
 public:
  virtual ~IQuickTradeHost3() = default;
  virtual int CancelSide(int nSide) = 0;                         // 0
  virtual int CancelAtPrice(double dPrice, int nSide) = 0;       // 1
  // At most 10 prices.
  virtual int SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) = 0;  // 2
  virtual int SendAtPrice(int nSide, int nPriceType, double dPrice) = 0;                       // 3
  virtual int Requery() = 0;                                     // 4
  virtual CQTSetting3* GetSettings() = 0;                        // 5
  virtual int ApplySettings(const CQTSetting3* pSettings, int bBroadcast) = 0;  // 6
  virtual CQTBarState* GetBarState() = 0;                        // 7
  virtual int ApplyBarState(const CQTBarState* pState) = 0;      // 8
  virtual int ChangeSymbol(const std::string& symbolId, int nMarketKind) = 0;  // 9
  virtual int RequestTrim() = 0;                                 // 10
  virtual int ResetQuery() = 0;                                  // 11
  virtual int ToggleProductList() = 0;                           // 12
  virtual int NotifyQuickBar(int nValue) = 0;                    // 13
  virtual int FocusLadderIfKeyboard() = 0;                       // 14
  virtual int SetLadderFocus(int bFlag) = 0;                     // 15
  virtual int HandleKey(UINT nKey) = 0;                          // 16
};
