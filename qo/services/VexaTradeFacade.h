#pragma once
// The trading facade of the host object: plug-ins reach the trading model of the active trading
// service through it (login readiness, trade permissions, accounts, guarantee money, settings,
// order objects and sending, default symbols and symbol conversions) without linking to it.
//
// Plug-in libraries include this header: the operations keep their order, new ones go at the
// end. Every operation answers its neutral value (0, null, empty, 0.0) when the trading model,
// the active service, a key or an argument is missing.

#include <string>
#include <vector>

#include "qoTrade/AccInfo.h"
#include "win/Types.h"

class COrder;
class CWnd;
class IVexaAppSite;
struct TradeDefaultSetting;


// GetTableValue's request: two symbols, five numbers and one price.
struct VexaTableRequest {
  std::string symbol1, symbol2;
  int values[5] = {};
  double value = 0;
};

class IVexaTradeFacade {
 public:
  virtual int IsLoginReady() = 0;
  virtual unsigned GetSupportTrade() = 0;
  // Appends the active service's accounts: copies owned by the caller (free them with
  // FreeAccounts) when bCopy, else the model's own records. FALSE without the frame manager or
  // a service.
  virtual BOOL GetAccounts(std::vector<AccInfo*>& out, int nUnused, BOOL bCopy) = 0;
  virtual char GetAccountTypeChar(int nUnused) = 0;
  virtual COLORREF GetColor(int nIndex) = 0;
  // The trading model's pickers: TRUE with the chosen symbol id and its name in out (and the
  // option's side, 'B' or 'S'); the stock search starts from the first text.
  virtual BOOL SymbolDlgSearchStock(HWND hWnd, std::vector<std::string>& out, const std::string& a,
                                    const std::string& b) = 0;
  virtual BOOL SymbolDlgSearchFuture(HWND hWnd, std::vector<std::string>& out, const std::string& a,
                                     const std::string& b) = 0;
  virtual BOOL SymbolDlgSearchFutureM(HWND hWnd, std::string& a, std::string& b, std::string& c,
                                      std::string& d) = 0;
  virtual BOOL SymbolDlgSearchOption(HWND hWnd, std::vector<std::string>& out, const std::string& a,
                                     const std::string& b, int& nOut) = 0;
  virtual BOOL SymbolDlgSearchOptionM(HWND hWnd, std::vector<std::string>& out) = 0;
  // A date picked over the window, opened on the date's yyyymmdd (today for another text): TRUE
  // with the chosen date as yyyymmdd; FALSE and the text unchanged when cancelled.
  virtual BOOL DoCalendarDlg(HWND hWnd, std::string& date) = 0;
  virtual double CalcGuaranteeMoneyFutures(const std::string& symbol, int nSide, double dPrice) = 0;
  virtual double CalcGuaranteeMoneyFuturesM(const std::string& a, std::string& b,
                                            const std::string& c, int nSide, double dPrice) = 0;
  virtual double CalcGuaranteeMoneyOption(const std::string& symbol, int nOffset, int nSide,
                                          int nPriceKind, double d1, double d2) = 0;
  virtual double CalcGuaranteeMoneyOptionM(void* pObject, const std::string& symbol, int nSide,
                                           const std::string& symbol2, int nSide2, double d, int n,
                                           int nPriceKind) = 0;
  // The trading model's warning of a day-trade sale over the window: 1 when the user accepts.
  virtual BOOL DoHedgeWarningDlg(HWND hWnd) = 0;
  virtual std::string ConvertNumber(const std::string& text, int nDecimals) = 0;
  virtual BOOL GetTradeBarSetting(const std::string& serviceId, int nDealKind, void* pSetting) = 0;
  virtual BOOL GetTradeDefaultSetting(const std::string& serviceId,
                                      TradeDefaultSetting* pSetting) = 0;
  virtual double GetTableValue(int nDealKind, const VexaTableRequest* pRequest) = 0;
  // A new empty order (the caller deletes it) for flag 0; null otherwise.
  virtual COrder* NewOrder(int nFlag) = 0;
  virtual BOOL CheckVolValid(COrder* pOrder) = 0;
  virtual std::string OrderCheckErrorString(COrder* pOrder, int nCode, const std::string& text,
                                            int nTradeType) = 0;
  virtual int GetOrderTDate(COrder* pOrder) = 0;
  // Sends the orders (all of order type 0) of the active service; the model's result.
  virtual int SendOrders(const std::vector<COrder*>* pOrders, int nOption, HWND hWnd, int n,
                         BOOL bSpecial) = 0;
  virtual std::string ReservedText(int a, int b) = 0;
  virtual void SetGlobalAccLastTradeID(const AccInfo* pAccount) = 0;
  virtual int GetOffsetDefault(int nDealKind, const std::string& name, int& nOut) = 0;
  virtual int GetDefaultSymbol(int nKind, std::string& out) = 0;
  virtual int GetSymbolTradeType(const std::string& symbol, int& nOut) = 0;
  virtual void GetDefaultTradeSymbols(std::vector<std::string>& out) = 0;
  virtual int IsTradeSettingOn(int nDealKind) = 0;
  virtual int ReservedE(const std::string& a, const std::string& b, const std::string& c) = 0;
  virtual int CanHedge(const std::string& symbol, const AccInfo* pAccount) = 0;
  virtual std::string GetSymbolCurrencyName(int nMarket, const std::string& symbol, BOOL bRaw) = 0;
  virtual std::string ToTradeSymbol(const std::string& symbol) = 0;
  virtual BOOL IsTradeSimType(int nType) = 0;
  virtual ~IVexaTradeFacade() = default;
  // Frees the copies GetAccounts made (the plug-in and the program may use different heaps).
  virtual void FreeAccounts(std::vector<AccInfo*>& accounts) = 0;
};

class CVexaTradeFacade : public IVexaTradeFacade {
 public:
  // The frame manager's window is handed to the model's send; the site answers the login state
  // and market types (both may be null).
  CVexaTradeFacade(HWND hFrameMgr, IVexaAppSite* pSite) : m_hFrameMgr(hFrameMgr), m_pSite(pSite) {}

  int IsLoginReady() override;
  unsigned GetSupportTrade() override;
  // The service's trade mask without bit 0x10 unless the account's mask has it too.
  static unsigned MaskSupportTrade(unsigned nService, unsigned nAccount) {
    return nAccount & 0x10 ? nService : nService & ~0x10u;
  }
  BOOL GetAccounts(std::vector<AccInfo*>& out, int nUnused, BOOL bCopy) override;
  char GetAccountTypeChar(int) override { return '5'; }
  COLORREF GetColor(int nIndex) override;
  BOOL SymbolDlgSearchStock(HWND, std::vector<std::string>&, const std::string&,
                            const std::string&) override;
  BOOL SymbolDlgSearchFuture(HWND, std::vector<std::string>&, const std::string&,
                             const std::string&) override;
  BOOL SymbolDlgSearchFutureM(HWND, std::string&, std::string&, std::string&,
                              std::string&) override;
  BOOL SymbolDlgSearchOption(HWND, std::vector<std::string>&, const std::string&,
                             const std::string&, int&) override;
  BOOL SymbolDlgSearchOptionM(HWND, std::vector<std::string>&) override;
  BOOL DoCalendarDlg(HWND, std::string&) override;
  double CalcGuaranteeMoneyFutures(const std::string& symbol, int nSide, double dPrice) override;
  double CalcGuaranteeMoneyFuturesM(const std::string&, std::string&, const std::string&, int,
                                    double) override;
  double CalcGuaranteeMoneyOption(const std::string& symbol, int nOffset, int nSide, int nPriceKind,
                                  double d1, double d2) override;
  double CalcGuaranteeMoneyOptionM(void*, const std::string& symbol, int, const std::string&, int,
                                   double, int, int) override;
  BOOL DoHedgeWarningDlg(HWND hWnd) override;
  std::string ConvertNumber(const std::string& text, int nDecimals) override;
  BOOL GetTradeBarSetting(const std::string&, int, void*) override;
  BOOL GetTradeDefaultSetting(const std::string& serviceId, TradeDefaultSetting* pSetting) override;
  double GetTableValue(int nDealKind, const VexaTableRequest* pRequest) override;
  COrder* NewOrder(int nFlag) override;
  BOOL CheckVolValid(COrder* pOrder) override;
  std::string OrderCheckErrorString(COrder* pOrder, int nCode, const std::string& text,
                                    int nTradeType) override;
  int GetOrderTDate(COrder* pOrder) override;
  int SendOrders(const std::vector<COrder*>* pOrders, int nOption, HWND hWnd, int n,
                 BOOL bSpecial) override;
  std::string ReservedText(int, int) override { return std::string(); }
  void SetGlobalAccLastTradeID(const AccInfo* pAccount) override;
  int GetOffsetDefault(int nDealKind, const std::string& name, int& nOut) override;
  int GetDefaultSymbol(int nKind, std::string& out) override;
  int GetSymbolTradeType(const std::string& symbol, int& nOut) override;
  void GetDefaultTradeSymbols(std::vector<std::string>& out) override;
  int IsTradeSettingOn(int nDealKind) override;
  int ReservedE(const std::string&, const std::string&, const std::string&) override { return 0; }
  int CanHedge(const std::string& symbol, const AccInfo* pAccount) override;
  std::string GetSymbolCurrencyName(int nMarket, const std::string& symbol, BOOL bRaw) override;
  std::string ToTradeSymbol(const std::string& symbol) override;
  BOOL IsTradeSimType(int nType) override;
  void FreeAccounts(std::vector<AccInfo*>& accounts) override;

 private:
  HWND m_hFrameMgr;
  IVexaAppSite* m_pSite;  // not owned
};
