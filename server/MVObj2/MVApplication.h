#pragma once
// The engine's application object: turns the client library's calls into calls of the two
// providers held by the module object, and keeps the quote subscriptions per client handle.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/MVObj2/IMVApplication.h"
#include "win/Sync.h"

class CProviderSinkHub;

// One symbol of a subscription, named as the real-time provider knows it. The subscription's
// map points into its entry array, so entries never move while the subscription lives.
struct QuoteSubscriptionEntry {
  std::string FeedName;
  int16_t nSymNo1 = 0;  // database symbol's first number
  int16_t nSymNo2 = 0;  // database symbol's second number
};

// The symbols of one client handle. Unknown items keep an empty entry in the array so that the
// array stays parallel to the list; the map holds only known symbols, keyed by pair text.
class CQuoteSubscription {
 public:
  explicit CQuoteSubscription(int nHandle) : m_nHandle(nHandle) {}
  CQuoteSubscription(const CQuoteSubscription&) = delete;
  CQuoteSubscription& operator=(const CQuoteSubscription&) = delete;

  // Empties the subscription, then looks up every non-empty item of the comma-separated list.
  void Build(const char* pszList);

  int m_nHandle;
  std::vector<QuoteSubscriptionEntry> m_entries;
  std::unordered_map<std::string, QuoteSubscriptionEntry*> m_map;
};

class CMVApplication : public IMVApplication {
 public:
  CMVApplication();
  ~CMVApplication() override;

  HRESULT GetSymbol(const char* pszID, CMVSymbol** ppSymbol) override;
  HRESULT GetSymbolByValue(const char* pszID, int nValue, CMVSymbol** ppSymbol) override;
  HRESULT ReleaseSymbol(CMVSymbol* pSymbol) override;
  HRESULT GetSymbolValue(const char* pszID, int* pnValue) override;
  HRESULT AddNotify(INotifyListener* pListener, INT_PTR* pnCookie) override;
  HRESULT RemoveNotify(INT_PTR nCookie) override;
  HRESULT AddNotifyInProc(INotifyListener* pListener, INT_PTR* pnCookie) override;
  HRESULT RemoveNotifyInProc(INT_PTR nCookie) override;
  HRESULT GetExch(SHORT* pnCount, void** ppRecords, int* pnSize) override;
  HRESULT GetExchQuoteType(int nExch, std::string& strText) override;
  HRESULT GetInfoData(int nType, void** ppData, int* pnSize) override;
  HRESULT GetTradeInfo(int nType, void** ppData, int* pnSize) override;
  HRESULT GetExtendData(int nType, void** ppData, int* pnSize) override;
  HRESULT AddInfoData(int nType) override;
  HRESULT RemoveInfoData(int nType) override;
  HRESULT AddQuote(const char* pszList, int a, int b, int* pnHandle) override;
  HRESULT UpdateQuote(int nHandle, const char* pszList, int a, int b) override;
  HRESULT RemoveQuote(int nHandle, int a, int b) override;
  HRESULT GetQuote(const char* pszDataSet, int nBufferLen, char* pBuffer, int nRecords) override;
  HRESULT GetSpreadRule(SHORT* pnCount, void** ppRecords, int* pnSize) override;
  HRESULT GetTAData(SHORT* pnCount, void** ppRecords, int* pnSize) override;
  HRESULT GetSymbolType(SHORT* pnCount, void** ppRecords, int* pnSize) override;
  HRESULT FindSymbol(const char* pszText, SHORT* pnCount, int a, int b, void** ppRecords,
                     int* pnSize) override;
  HRESULT FindSymbol2(const char* pszText, const char* pszText2, SHORT* pnCount, int a, int b,
                      void** ppRecords, int* pnSize) override;
  HRESULT GetFieldInfo(SHORT* pnCount, void** ppRecords, int* pnSize) override;
  HRESULT GetSymbolInfo(const char* pszID, int nSize, void* pRecord) override;
  HRESULT GetSubGroup(int nType, const char* pszID, SHORT* pnCount, void** ppRecords,
                      int* pnSize) override;
  HRESULT GetGroupSymbol(int nType, const char* pszID, SHORT* pnCount, void** ppRecords,
                         int* pnSize, int nFlag) override;
  HRESULT FindSymbolGroup(const char* pszID, const char* pszText2, const char* pszText3,
                          SHORT* pnCount, void** ppRecords, int* pnSize) override;
  HRESULT GetSymbolInfos(const char* pszList, SHORT* pnCount, void** ppRecords,
                         int* pnSize) override;
  HRESULT AddNews(const char* pszProviders) override;
  HRESULT RemoveNews(const char* pszProviders) override;
  HRESULT GetNewsProviderInfos(SHORT* pnCount, void** ppRecords, int* pnSize) override;
  HRESULT GetNewsSymbolInfos(const char* pszProvider, SHORT* pnCount, void** ppRecords,
                             int* pnSize) override;
  HRESULT GetNewsSymbol(const char* pszText, const char* pszText2, CMVNewsSymbol** ppNews) override;
  HRESULT ReleaseNewsSymbol(CMVNewsSymbol* pNews) override;
  HRESULT GetStockNewsSymbol(const char* pszID, const char* pszText, int nValue,
                             CMVStockNewsSymbol** ppNews) override;
  HRESULT ReleaseStockNewsSymbol(CMVStockNewsSymbol* pNews) override;
  HRESULT Start() override;
  HRESULT GetSymbolInfos2(int a, int b, int nValue, SHORT* pnCount, void** ppRecords,
                          int* pnSize) override;
  HRESULT GetBaseAttrs(const char* pszList, SHORT* pnCount, void** ppRecords, int* pnSize) override;
  HRESULT AddExchange(int nExch) override;
  HRESULT RemoveExchange(int nExch) override;
  HRESULT GetGroupTypeCount(SHORT* pnCount) override;
  HRESULT GetNewsCategoryInfos(SHORT* pnCount, void** ppRecords, int* pnSize) override;
  HRESULT ClearBuffer(const char* pszList, int nFlags, const char* pszDataSet) override;
  HRESULT GetFrameSTAT(void** ppRecord, int* pnSize) override;
  HRESULT GetExtendedAttr(const char* pszID, SHORT* pnCount, void** ppRecords,
                          int* pnSize) override;
  HRESULT UpdateData(const char* pszList, int nFlags, const char* pszDataSet) override;
  HRESULT GetRelation(const char* pszID, int nType, SHORT* pnCount, void** ppRecords,
                      int* pnSize) override;
  HRESULT GetRelationID(const char* pszID, int nType, SHORT* pnCount, void** ppRecords,
                        int* pnSize) override;
  HRESULT UpdateNews(const char* pszProvider) override;
  HRESULT GetExtendAttr(const char* pszList, int nKind, SHORT* pnCount, void** ppRecords,
                        int* pnSize) override;
  HRESULT GetBaseAttrs2(int a, int b, int nValue, SHORT* pnCount, void** ppRecords,
                        int* pnSize) override;
  HRESULT GetServerClock(int* pnFirst, int* pnSecond) override;
  HRESULT GetServerTime(int* pnTime) override;
  HRESULT GetServerDate(int* pnDate) override;
  HRESULT BackProcAllItems(const char* pszList, int* pnRequest) override;
  HRESULT BackProcAbort(int nRequest) override;
  HRESULT IsServerOK(int* pnReady) override;
  HRESULT BeginHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4, const char* pszText) override;
  HRESULT EndHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4, const char* pszText) override;
  HRESULT SetBackHistSpeed(int nSpeed) override;
  HRESULT FindTradeSymbol(int a, int b, const char* pszText, SHORT* pnCount, int nValue,
                          void** ppRecords, int* pnSize) override;
  HRESULT GetTradeAttr(int nExch, SHORT* pnCount, void** ppRecords, int* pnSize) override;
  HRESULT GetTradeSymbolInfos(int a, int b, const char* pszText, SHORT* pnCount, void** ppRecords,
                              int* pnSize) override;
  HRESULT GetTradeID(const char* pszID, char* pszOut) override;
  HRESULT GetVexaID(int nExch, const char* pszID, char* pszOut) override;
  HRESULT EX2VexaID2(int nExch, const char* pszText, SHORT* pnCount, void** ppRecords,
                     int* pnSize) override;
  HRESULT GetTradeSymbolInfo(int a, int b, int* pnCount, void** ppRecords, int* pnSize) override;
  HRESULT GetTradeSymbolInfo2(const char* pszID, int nSize, void* pRecord) override;
  HRESULT GetTradeBaseAttrs(const char* pszList, SHORT* pnCount, void** ppRecords,
                            int* pnSize) override;
  HRESULT GetTradeAttr2(const char* pszID, int nSize, void* pRecord) override;
  HRESULT GetHtmlData(const char* pszDataSet, const char* pszText1, const char* pszText2,
                      const char* pszText3, void** ppBlock, int* pnLength) override;
  HRESULT AddHtmlData(const char* pszText1, const char* pszText2, const char* pszText3,
                      int nValue) override;
  HRESULT RemoveHtmlData(const char* pszText1, const char* pszText2, const char* pszText3) override;
  HRESULT ClearHtmlData(const char* pszText1, const char* pszText2, const char* pszText3) override;
  HRESULT GetSymbolInfoSize(const char* pszID, int* pnCount, int* pnSize) override;
  HRESULT RTSetEcho(int nValue) override;
  HRESULT RTSetNoDelay(int nValue) override;
  HRESULT RTSetMonitorSymbol(int nValue) override;
  HRESULT SetSymbolRTValue(const char* pszID, int nValue) override;
  HRESULT SetSymbolRTValues(const char* pszID, int n1, int n2, int n3, int n4) override;
  HRESULT SubStragegys(int nValue) override;
  HRESULT UnSubStragegys(int nValue) override;
  HRESULT AddAlertEvent(int nValue) override;
  HRESULT RemoveAlertEvent(int nValue) override;
  HRESULT IsSymbolInUse(const char* pszCode, int nExch) override;
  HRESULT RTSetValue58(int nValue) override;
  HRESULT RTSetValue59(int nValue) override;
  HRESULT AddAlertTS(const char* pszList) override;
  HRESULT RemoveAlertTS(const char* pszList) override;
  HRESULT AddCallBackDataEvent(int nKind, int nValue) override;
  HRESULT RemoveCallBackDataEvent(int nKind, int nValue) override;
  HRESULT AddCallBackData(int nKind, const char* pszList) override;
  HRESULT RemoveCallBackData(int nKind, const char* pszList) override;

  // The number of live client handles and one handle's subscription (null when absent).
  size_t GetSubscriptionCount();
  const CQuoteSubscription* FindSubscription(int nHandle);

 private:
  uint16_t NextHandle();
  HRESULT RegisterCallbackByList(int nSlot, int nKind, const char* pszList);

  std::unique_ptr<CProviderSinkHub> m_pHub;
  BOOL m_bHubRegistered = FALSE;  // the hub's faces are registered with both providers
  int16_t m_nHandleCounter = 0;
  std::map<uint16_t, std::unique_ptr<CQuoteSubscription>> m_subscriptions;
  CRITICAL_SECTION m_csCounter;
  CRITICAL_SECTION m_csSubscriptions;
};
