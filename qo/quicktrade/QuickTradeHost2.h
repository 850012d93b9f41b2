#pragma once
// IQuickTradeHost2: the second-generation quick-trade window as its ladder host and quick bar see
// it, slots in the order they rely on. CancelSide takes 'B' or 'S' only (no both-sides case).

#include <string>
#include <vector>

class CQTSetting2;

class IQuickTradeHost2 {
 public:
  virtual ~IQuickTradeHost2() = default;
  virtual int CancelSide(int nSide) = 0;                    // 0
  virtual int CancelAtPrice(double dPrice, int nSide) = 0;  // 1
  // At most 10 prices.
  virtual int SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) = 0;  // 2
  virtual int SendAtPrice(int nSide, int nPriceType, double dPrice) = 0;                       // 3
  virtual int Requery() = 0;                                                                   // 4
  virtual CQTSetting2* GetSettings() = 0;                                                      // 5
  virtual int ApplySettings(const CQTSetting2* pSettings, int bBroadcast) = 0;                 // 6
  virtual int ChangeSymbol(const std::string& symbolId, int nMarketKind) = 0;                  // 7
  virtual int RequestTrim() = 0;                                                               // 8
  virtual int ResetQuery() = 0;                                                                // 9
};
