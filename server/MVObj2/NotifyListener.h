#pragma once
// The listener through which the engine's callback hub reports every feed event to the client
// library. Calls arrive on the providers' threads, several at once; every notification returns
// S_OK. A listener must not add or remove listeners from inside a notification.
//
// The declaration order is the slot order (slot 0 is the destructor). Texts are zero-terminated
// and valid for the call only; so are arrays and byte blocks.

#include "win/HResult.h"
#include "win/Types.h"

class INotifyListener {
 public:
  // 0
  virtual ~INotifyListener() = default;
  // 1
  virtual HRESULT OnSystemStatus(int nStatus) = 0;
  // 2
  virtual HRESULT OnDBDataChange(const char* pszID, int nExch, SHORT nType) = 0;
  // 3
  virtual HRESULT OnInfoDataChange(SHORT nType) = 0;
  // 4
  virtual HRESULT OnTADataChange(const char* pszID, int nExch, SHORT n1, SHORT n2, int n3, int n4,
                                 const char* pszText) = 0;
  // 5
  virtual HRESULT OnHistDataChange(const char* pszID, SHORT nExch, SHORT nFieldType, int nDate,
                                   int nValue) = 0;
  // 6
  virtual HRESULT OnSunrise(const char* pszID, int nExch) = 0;
  // 7: field ids and values as comma-separated integers.
  virtual HRESULT OnSymbolChangeText(const char* pszID, int nExch, SHORT nCount,
                                     const char* pszFieldIDs, const char* pszValues,
                                     int nExtra) = 0;
  // 8
  virtual HRESULT OnSymbolTickListChange(const char* pszID, SHORT nExch, SHORT nTickIndex,
                                         int nStart, int nCount) = 0;
  // 9-13
  virtual HRESULT OnDirectoryChange() = 0;
  virtual HRESULT OnExchangeChange(SHORT nExch) = 0;
  virtual HRESULT OnGroupTypeChange(SHORT nType) = 0;
  virtual HRESULT OnGroupChange(SHORT nType, const char* pszID) = 0;
  virtual HRESULT OnSpreadTableChange() = 0;
  // 14-18: news.
  virtual HRESULT OnNewsProviderChange(const char* pszProvider) = 0;
  virtual HRESULT OnNewsSunrise(const char* pszProvider, const char* pszText) = 0;
  virtual HRESULT OnNewsTick(const char* pszProvider, const char* pszText, int nValue) = 0;
  virtual HRESULT OnNewsTickList(const char* pszProvider, const char* pszText, int n1, int n2) = 0;
  virtual HRESULT OnNewsDetail(const char* pszProvider, const char* pszText, int nValue) = 0;
  // 19, 20
  virtual HRESULT OnStockNewsHeadline(const char* psz1, const char* psz2, int n1, int n2,
                                      int n3) = 0;
  virtual HRESULT OnStockNewsDetail(const char* psz1, const char* psz2, int n1, const char* psz3,
                                    int n2) = 0;
  // 21: field ids and values as comma-separated integers, then the tick block.
  virtual HRESULT OnSymbolTickText(const char* pszID, int nExch, SHORT nCount,
                                   const char* pszFieldIDs, const char* pszValues,
                                   const void* pBlock, int nBlockLen) = 0;
  // 22
  virtual HRESULT OnNewsCategoryChange() = 0;
  // 23
  virtual HRESULT OnSymbolFixPageChange(const char* pszID, int nExch, SHORT nValue,
                                        const char* pszPage) = 0;
  // 24: comma-separated symbol ids.
  virtual HRESULT OnExchSymbolChage(const char* pszList, SHORT nExch, SHORT nKind) = 0;
  // 25
  virtual HRESULT OnReserved25() = 0;
  // 26
  virtual HRESULT OnSymbolTickArrayText(const char* pszID, int nExch, SHORT nCount,
                                        const char* pszFieldIDs, const char* pszValues) = 0;
  // 27, 28
  virtual HRESULT OnBackProcStatus(int n1, int n2, int n3, int n4) = 0;
  virtual HRESULT OnBackProcTAData(int n1, int n2, int n3, int n4, const char* pszText) = 0;
  // 29: comma-separated old and new ids.
  virtual HRESULT OnIDChange(int nCount, const char* pszOldIDs, const char* pszNewIDs) = 0;
  // 30
  virtual HRESULT OnRelogin(const char* psz1, const char* psz2) = 0;
  // 31-35
  virtual HRESULT OnTradeInfoChange(SHORT nValue) = 0;
  virtual HRESULT OnExtendDataChange(SHORT nValue) = 0;
  virtual HRESULT OnExchChangeStart(SHORT nExch) = 0;
  virtual HRESULT OnExchChangeEnd(SHORT nExch) = 0;
  virtual HRESULT OnTradeListChange(SHORT nValue) = 0;
  // 36
  virtual HRESULT OnServerTime(int n1, int n2) = 0;
  // 37
  virtual HRESULT OnHtmlDataChange(const char* psz1, const char* psz2, const char* psz3,
                                   int nValue) = 0;
  // 38: pushed message data.
  virtual HRESULT OnPushMsgData(const void* pData, int nSize) = 0;
  // 39: nCount field ids and values.
  virtual HRESULT OnSymbolChange(const char* pszID, int nExch, SHORT nCount, const SHORT* pFieldIDs,
                                 const int* pValues, int nExtra) = 0;
  // 40: as 39 without the extra value, then the tick block (52 bytes from the hub).
  virtual HRESULT OnSymbolTick(const char* pszID, int nExch, SHORT nCount, const SHORT* pFieldIDs,
                               const int* pValues, const void* pBlock, int nBlockLen) = 0;
  // 41
  virtual HRESULT OnSymbolTickArray(const char* pszID, int nExch, SHORT nCount,
                                    const SHORT* pFieldIDs, const int* pValues) = 0;
  // 42
  virtual HRESULT OnSessionDual() = 0;
  // 43: message data.
  virtual HRESULT OnMsgData(const void* pData, int nSize) = 0;
  // 44
  virtual HRESULT OnDBSymbolNotice(const char* pszID, SHORT n1, int n2, int n3) = 0;
  // 45: script frame data.
  virtual HRESULT OnKVFrame(const void* pData, int nSize) = 0;
  // 46: nFlag is 0 or 1.
  virtual HRESULT OnWarningMsg(SHORT nType, int nParam, BYTE nFlag) = 0;

 protected:
  INotifyListener() = default;
  INotifyListener(const INotifyListener&) = delete;
  INotifyListener& operator=(const INotifyListener&) = delete;
};
