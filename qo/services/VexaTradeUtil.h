#pragma once
// The trading utility of the host object: price rules, symbol texts, order-unit rules, message
// boxes and the trading plug-ins' log for code in other modules (plug-ins), with its three
// smaller objects: the order utility, the log writer and the stock-key pool accessor.
//
// Plug-in libraries include this header: the operations keep their order, new ones go at the
// end. Every operation degrades to its neutral value (0, empty, "--", 1.0, kNoKey) when the
// trading model, a key or its data is missing.

#include <cstdint>
#include <string>
#include <vector>

#include "win/Types.h"

class IVexaAppSite;

class IVexaOrderUtil {
 public:
  virtual std::string GetSymbolFullID(const std::string& a, const std::string& b, int nType) = 0;
  virtual std::string GetTradeSymbolName(const std::string& symbol, int nType) = 0;
  virtual int LookUpSymbolText(int nField, const std::string& a, const std::string& b,
                               std::string& out) = 0;
  virtual int GetVolUnit(int nDealKind, int nTradeType, const std::string& symbol) = 0;
  virtual int GetMaxVol(int nDealKind, int nTradeType, const std::string& a,
                        const std::string& b) = 0;
  virtual int CheckDisposalStock(BOOL bSkip, const std::string& symbol, int, std::string& message,
                                 int n) = 0;
  virtual std::string GetVolUnitTypeString(int nDealKind, int nTradeType, const std::string& symbol,
                                           int n) = 0;
  virtual std::string GetReadID(const std::string& symbol) = 0;
  virtual ~IVexaOrderUtil() = default;
};

class IVexaLogWriter {
 public:
  // Kind 1 level 128, 2 level 64, 3 level 8, any other 256. Answers 1.
  virtual int WriteLog(int nKind, const std::string& text) = 0;
  virtual ~IVexaLogWriter() = default;
};

// Each operation takes the symbol first and works on the trading model's pooled key only.
class IVexaStockKeyPool {
 public:
  static constexpr int32_t kNoKey = INT32_MIN;

  virtual BOOL AddKey(const std::string& symbol) = 0;
  virtual BOOL DelKey(const std::string& symbol) = 0;
  virtual BOOL KeepKey(const std::string& symbol) = 0;
  virtual int32_t GetFieldString(const std::string& symbol, int nField, std::string& out) = 0;
  virtual int32_t FindUpperPrice(const std::string& symbol, int32_t price) = 0;
  virtual int32_t FindUpperPrice1(const std::string& symbol, int32_t price) = 0;
  virtual int32_t FindLowerPrice(const std::string& symbol, int32_t price) = 0;
  virtual int32_t FindLowerPrice1(const std::string& symbol, int32_t price) = 0;
  virtual int32_t FindSpread(const std::string& symbol, int32_t price) = 0;
  virtual int32_t GetField(const std::string& symbol, int nField) = 0;
  virtual int32_t CheckUpperPrice(const std::string& symbol, int32_t price) = 0;
  virtual int GetPriceString(const std::string& symbol, int32_t price, std::string& out, int n) = 0;
  virtual BOOL EnsureKey(const std::string& symbol) = 0;
  virtual int32_t GetTickField(const std::string& symbol, int nTickKind, int nIndex,
                               int nField) = 0;
  virtual int32_t GetTickFieldString(const std::string& symbol, int nTickKind, int nIndex,
                                     int nField, std::string& out, int n) = 0;
  virtual int32_t GetTickCount(const std::string& symbol, int nTickKind) = 0;
  virtual int GetDecimalPt(const std::string& symbol) = 0;

 protected:
  ~IVexaStockKeyPool() = default;
};

class IVexaTradeUtil {
 public:
  virtual IVexaOrderUtil* GetOrderUtil() = 0;
  virtual IVexaLogWriter* GetLogWriter() = 0;
  virtual IVexaStockKeyPool* GetStockKeyPool() = 0;
  virtual BOOL MakeFutureMProdID(const std::string& leg1, const std::string& leg2,
                                 std::string& out) = 0;
  virtual double GetNextTickPrice(const std::string& symbol, const std::string& second, int bUp,
                                  double price) = 0;
  virtual std::string GetSymbolFieldText(const std::string& symbol, int nField) = 0;
  virtual double GetPriceNow(const std::string& symbol, std::string* pText) = 0;
  virtual double GetInfoValue(const std::string& symbol) = 0;
  // "%.3f" without the zeros ending the fraction (and the point when nothing is left).
  virtual std::string FormatNumber3(double value) = 0;
  virtual std::string GetMainUid() = 0;
  // At least one digit, at most one "-" and one ".".
  virtual BOOL IsNumericText(const std::string& text) = 0;
  virtual int ShowHtmlMessage(const std::string& url, const std::string& html, HWND hParent,
                              int nWidth, int nHeight) = 0;
  virtual int ShowQuickTradeMessage(int nKind, HWND hParent, int, int) = 0;
  virtual std::string GetTradeID(const std::string& symbol) = 0;
  virtual BOOL ResolveSymbolInput(HWND hOwner, const std::string& text, std::string& id,
                                  std::string& name) = 0;
  virtual double GetDecimalBase(const std::string& symbol) = 0;
  virtual void LoadSelectSymbolColors(int nCount, COLORREF* pBuffer, int nList) = 0;
  // Mode 0: the symbols of the list whose id (a std::string) pArg points to, "VEXASYSLIST1"
  // when null; other modes: the trading service's lists of the account kind (an int) pArg
  // points to. The symbols joined by ',' into out.
  virtual int GetSymbolIdList(int nMode, const void* pArg, std::string& out) = 0;
  virtual int ShowMessage(HWND hOwner, const std::string& text, UINT nType) = 0;
  virtual BOOL IsEqualPrice(double a, double b) = 0;
  virtual BOOL IsGreaterOrEqualPrice(double a, double b) = 0;
  virtual BOOL IsLessOrEqualPrice(double a, double b) = 0;
  virtual void SetFilterHwnd(HWND hWnd, int n) = 0;
  virtual void RemoveFilterHwnd(HWND hWnd) = 0;
  virtual ~IVexaTradeUtil() = default;
};

class CVexaTradeUtil : public IVexaTradeUtil {
 public:
  // The site (may be null, not owned) resolves typed symbols and gives the selection colours.
  explicit CVexaTradeUtil(IVexaAppSite* pSite = nullptr);
  ~CVexaTradeUtil() override;
  CVexaTradeUtil(const CVexaTradeUtil&) = delete;
  CVexaTradeUtil& operator=(const CVexaTradeUtil&) = delete;

  IVexaOrderUtil* GetOrderUtil() override { return m_pOrderUtil; }
  IVexaLogWriter* GetLogWriter() override { return m_pLogWriter; }
  IVexaStockKeyPool* GetStockKeyPool() override { return m_pKeyPool; }
  BOOL MakeFutureMProdID(const std::string& leg1, const std::string& leg2,
                         std::string& out) override;
  double GetNextTickPrice(const std::string& symbol, const std::string& second, int bUp,
                          double price) override;
  std::string GetSymbolFieldText(const std::string& symbol, int nField) override;
  double GetPriceNow(const std::string& symbol, std::string* pText) override;
  double GetInfoValue(const std::string& symbol) override;
  // The third column of the last row (of three columns or more) whose first is the code; 1.0
  // when none.
  static double FindInfoValue(const std::vector<std::vector<std::string>>* rows,
                              const std::string& code);
  std::string FormatNumber3(double value) override;
  std::string GetMainUid() override;
  BOOL IsNumericText(const std::string& text) override;
  int ShowHtmlMessage(const std::string& url, const std::string& html, HWND hParent, int nWidth,
                      int nHeight) override;
  int ShowQuickTradeMessage(int nKind, HWND hParent, int, int) override;
  std::string GetTradeID(const std::string& symbol) override;
  BOOL ResolveSymbolInput(HWND hOwner, const std::string& text, std::string& id,
                          std::string& name) override;
  double GetDecimalBase(const std::string& symbol) override;
  void LoadSelectSymbolColors(int nCount, COLORREF* pBuffer, int nList) override;
  int GetSymbolIdList(int nMode, const void* pArg, std::string& out) override;
  int ShowMessage(HWND hOwner, const std::string& text, UINT nType) override;
  BOOL IsEqualPrice(double a, double b) override;
  BOOL IsGreaterOrEqualPrice(double a, double b) override;
  BOOL IsLessOrEqualPrice(double a, double b) override;
  void SetFilterHwnd(HWND hWnd, int n) override;
  void RemoveFilterHwnd(HWND hWnd) override;

 private:
  int RunHtmlMessage(const struct VexaHtmlMessage& message);
  // Made in this order right after the object, freed in the same order.
  IVexaOrderUtil* m_pOrderUtil = nullptr;
  IVexaLogWriter* m_pLogWriter = nullptr;
  IVexaStockKeyPool* m_pKeyPool = nullptr;
  IVexaAppSite* m_pSite;
};
