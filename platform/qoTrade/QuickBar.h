#pragma once
// The trading model's quick bars of the two earlier quick-trade windows. They keep the form of
// the third-generation bars (QuickBar3.h) and differ in what their hosts ask of them:
// generation 1 (CQuickBarBase: CQTBarFut, CQTBarOpt) names its symbol with the symbol's name;
// generation 2 (CQuickBarBase2: CQTBarStock2, CQTBarFuture2, CQTBarOption2) also trades
// stocks and reads and writes its host's tabs as TabData. UI thread only.

#include <string>

#include "qoTrade/QuickBar3.h"

// Generation 1.
class CQuickBarBase : public CQuickBarBase3 {
  DECLARE_DYNAMIC(CQuickBarBase)

 public:
  using CQuickBarBase3::GetSymbol;
  // The bar's symbol and its name; FALSE while it has none.
  BOOL GetSymbol(std::string& symbolId, std::string& name) const;
};

class CQTBarFut : public CQuickBarBase {
  DECLARE_DYNCREATE(CQTBarFut)

 public:
  int GetMarketKind() const override;

 protected:
  std::string GetDefaultSymbol() const override;
};

class CQTBarOpt : public CQuickBarBase {
  DECLARE_DYNCREATE(CQTBarOpt)

 public:
  int GetMarketKind() const override;
};

// A tab of the generation-2 bar host: the product kind (0 stock, 1 future, 2 option), the
// symbol and its name, and five values the bar keeps in it: i1 the quantity, i2 unused, i3
// open/close, i4 the time in force, i5 the chosen account's place (-1 none).
struct TabData {
  int nKind = 0;
  std::string strSymbol;
  std::string strName;
  int i1 = 0;
  int i2 = 0;
  int i3 = 0;
  int i4 = 0;
  int i5 = -1;
};

// Generation 2.
class CQuickBarBase2 : public CQuickBarBase3 {
  DECLARE_DYNAMIC(CQuickBarBase2)

 public:
  // The bar's product, symbol, values and account into the tab.
  virtual void GetTabData(TabData* pData) const;
  // The tab's symbol (when it has one) and values into the bar.
  virtual void SetTabData(const TabData* pData);
};

class CQTBarStock2 : public CQuickBarBase2 {
  DECLARE_DYNCREATE(CQTBarStock2)

 public:
  int GetMarketKind() const override;

 protected:
  bool OffersAccount(const NXP_ACCOUNT_RECORD& account) const override;
  // A stock's quote id as the quote engine knows it ("2330.TW").
  BOOL LookUpSymbol(std::string& id, int& kind, std::string& name) override;
};

class CQTBarFuture2 : public CQuickBarBase2 {
  DECLARE_DYNCREATE(CQTBarFuture2)

 public:
  int GetMarketKind() const override;

 protected:
  std::string GetDefaultSymbol() const override;
};

class CQTBarOption2 : public CQuickBarBase2 {
  DECLARE_DYNCREATE(CQTBarOption2)

 public:
  int GetMarketKind() const override;
};
