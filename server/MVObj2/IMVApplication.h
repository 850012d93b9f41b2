#pragma once
// The engine's application interface: what the client library (libMVProxy) calls to reach the
// engine (libMVObj). One object per client binding, made by MVCreateApp and destroyed through
// the virtual destructor by MVReleaseApp. The declaration order is the fixed slot order.
//
// Results are COM-style: S_OK, S_FALSE where stated, E_FAIL on failure; callers treat every
// non-negative value as success.
//
// Table reads hand out three values: the entry count (SHORT*, required), the records (void**,
// may be null) and the byte size count x record size (int*, required). Unless an operation
// says "new block", the records are the provider's block; either way the caller frees them with
// free() after reading.

#include <cstddef>
#include <cstdint>
#include <string>

#include "win/HResult.h"
#include "win/Types.h"

class CMVSymbol;
class CMVNewsSymbol;
class CMVStockNewsSymbol;
class INotifyListener;

#pragma pack(push, 1)

// A symbol's directory entry as the database provider fills it; also the first 94 bytes of a
// ProviderSymbolRecord.
struct SymbolInfoRecord {
  int16_t nExchID;    // 0
  char szID[20];      // 2: symbol id, "2330.TW"
  char szFeedID[20];  // 22: the name towards the real-time feed; may be empty
  char szName[50];    // 42
  int16_t nSymNo2;    // 92: second symbol number
};
static_assert(sizeof(SymbolInfoRecord) == 94);
static_assert(offsetof(SymbolInfoRecord, szFeedID) == 22);
static_assert(offsetof(SymbolInfoRecord, nSymNo2) == 92);

// Head of one request record in the quote buffer of GetQuote; the data area follows at once:
// the base quote (nBaseLen bytes), then each of the first nFields fields (anFieldLen[i] bytes).
// Bytes 19 to 122 are a QuoteRequest.
struct QuoteBufferHeader {
  char szID[19];            // 0: symbol id, blanks around it ignored, not always terminated
  int32_t nFields;          // 19
  int16_t nBaseLen;         // 23
  int16_t anFieldKind[24];  // 25
  int16_t anFieldLen[24];   // 73
  char reserved[2];         // 121
};
static_assert(sizeof(QuoteBufferHeader) == 123);
static_assert(offsetof(QuoteBufferHeader, anFieldLen) == 73);

#pragma pack(pop)

// Bytes per entry of the tables the interface hands out.
constexpr int MV_EXCH_RECORD_SIZE = 184;
constexpr int MV_SPREAD_RULE_RECORD_SIZE = 200;
constexpr int MV_TA_DATA_RECORD_SIZE = 304;
constexpr int MV_SYMBOL_TYPE_RECORD_SIZE = 220;
constexpr int MV_SYMBOL_INFO_RECORD_SIZE = 94;
constexpr int MV_FIELD_INFO_RECORD_SIZE = 36;
constexpr int MV_GROUP_RECORD_SIZE = 72;
constexpr int MV_NEWS_PROVIDER_RECORD_SIZE = 54;
constexpr int MV_NEWS_SYMBOL_RECORD_SIZE = 20;
constexpr int MV_NEWS_CATEGORY_RECORD_SIZE = 80;
constexpr int MV_FRAME_STAT_RECORD_SIZE = 180;
constexpr int MV_EXTENDED_ATTR_RECORD_SIZE = 130;
constexpr int MV_PROVIDER_SYMBOL_RECORD_SIZE = 1108;
constexpr int MV_TRADE_ATTR_RECORD_SIZE = 108;
constexpr int MV_QUOTE_BUFFER_HEADER_SIZE = 123;

class IMVApplication {
 public:
  // 0: see CMVApplication for what destruction releases.
  virtual ~IMVApplication() = default;

  // 1: a new symbol item for the id; *ppSymbol is null on failure. Release with ReleaseSymbol.
  virtual HRESULT GetSymbol(const char* pszID, CMVSymbol** ppSymbol) = 0;
  // 2: as GetSymbol, looked up by code and exchange id.
  virtual HRESULT GetSymbolByValue(const char* pszID, int nValue, CMVSymbol** ppSymbol) = 0;
  // 3
  virtual HRESULT ReleaseSymbol(CMVSymbol* pSymbol) = 0;
  // 4: the database provider's value for the id.
  virtual HRESULT GetSymbolValue(const char* pszID, int* pnValue) = 0;

  // 5-8: listeners. Only in-process listeners are kept; their cookie is the listener's address
  // (pointer-sized here). The plain forms accept nothing and give cookie 0.
  virtual HRESULT AddNotify(INotifyListener* pListener, INT_PTR* pnCookie) = 0;
  virtual HRESULT RemoveNotify(INT_PTR nCookie) = 0;
  virtual HRESULT AddNotifyInProc(INotifyListener* pListener, INT_PTR* pnCookie) = 0;
  virtual HRESULT RemoveNotifyInProc(INT_PTR nCookie) = 0;

  // 9: table read, 184-byte records.
  virtual HRESULT GetExch(SHORT* pnCount, void** ppRecords, int* pnSize) = 0;
  // 10: the exchange's quote-type text ("id=type;..."), E_FAIL when the provider has none.
  virtual HRESULT GetExchQuoteType(int nExch, std::string& strText) = 0;
  // 11-13: a provider data block by type; *ppData when given, *pnSize as the provider sets it.
  virtual HRESULT GetInfoData(int nType, void** ppData, int* pnSize) = 0;
  virtual HRESULT GetTradeInfo(int nType, void** ppData, int* pnSize) = 0;
  virtual HRESULT GetExtendData(int nType, void** ppData, int* pnSize) = 0;
  // 14, 15
  virtual HRESULT AddInfoData(int nType) = 0;
  virtual HRESULT RemoveInfoData(int nType) = 0;

  // 16-18: quote subscriptions by client handle (0 to 65535). a and b go to the real-time
  // provider unread.
  virtual HRESULT AddQuote(const char* pszList, int a, int b, int* pnHandle) = 0;
  virtual HRESULT UpdateQuote(int nHandle, const char* pszList, int a, int b) = 0;
  virtual HRESULT RemoveQuote(int nHandle, int a, int b) = 0;
  // 19: fills the caller's quote buffer in place (QuoteBufferHeader records).
  virtual HRESULT GetQuote(const char* pszDataSet, int nBufferLen, char* pBuffer, int nRecords) = 0;

  // 20-22: table reads, 200-, 304- and 220-byte records.
  virtual HRESULT GetSpreadRule(SHORT* pnCount, void** ppRecords, int* pnSize) = 0;
  virtual HRESULT GetTAData(SHORT* pnCount, void** ppRecords, int* pnSize) = 0;
  virtual HRESULT GetSymbolType(SHORT* pnCount, void** ppRecords, int* pnSize) = 0;
  // 23, 24: SymbolInfoRecords matching the text(s).
  virtual HRESULT FindSymbol(const char* pszText, SHORT* pnCount, int a, int b, void** ppRecords,
                             int* pnSize) = 0;
  virtual HRESULT FindSymbol2(const char* pszText, const char* pszText2, SHORT* pnCount, int a,
                              int b, void** ppRecords, int* pnSize) = 0;
  // 25: table read, 36-byte records, from the real-time provider.
  virtual HRESULT GetFieldInfo(SHORT* pnCount, void** ppRecords, int* pnSize) = 0;
  // 26: fills one SymbolInfoRecord; nSize is not used.
  virtual HRESULT GetSymbolInfo(const char* pszID, int nSize, void* pRecord) = 0;
  // 27-29: groups (72-byte records) and a group's symbols (SymbolInfoRecords).
  virtual HRESULT GetSubGroup(int nType, const char* pszID, SHORT* pnCount, void** ppRecords,
                              int* pnSize) = 0;
  virtual HRESULT GetGroupSymbol(int nType, const char* pszID, SHORT* pnCount, void** ppRecords,
                                 int* pnSize, int nFlag) = 0;
  virtual HRESULT FindSymbolGroup(const char* pszID, const char* pszText2, const char* pszText3,
                                  SHORT* pnCount, void** ppRecords, int* pnSize) = 0;
  // 30: new block, one SymbolInfoRecord per list item (zero for unknown ids).
  virtual HRESULT GetSymbolInfos(const char* pszList, SHORT* pnCount, void** ppRecords,
                                 int* pnSize) = 0;

  // 31-38: news.
  virtual HRESULT AddNews(const char* pszProviders) = 0;
  virtual HRESULT RemoveNews(const char* pszProviders) = 0;
  virtual HRESULT GetNewsProviderInfos(SHORT* pnCount, void** ppRecords, int* pnSize) = 0;
  // new block of 20-byte records
  virtual HRESULT GetNewsSymbolInfos(const char* pszProvider, SHORT* pnCount, void** ppRecords,
                                     int* pnSize) = 0;
  virtual HRESULT GetNewsSymbol(const char* pszText, const char* pszText2,
                                CMVNewsSymbol** ppNews) = 0;
  virtual HRESULT ReleaseNewsSymbol(CMVNewsSymbol* pNews) = 0;
  virtual HRESULT GetStockNewsSymbol(const char* pszID, const char* pszText, int nValue,
                                     CMVStockNewsSymbol** ppNews) = 0;
  virtual HRESULT ReleaseStockNewsSymbol(CMVStockNewsSymbol* pNews) = 0;

  // 39: engine start, hub creation and registration; called once after creation.
  virtual HRESULT Start() = 0;

  // 40: SymbolInfoRecords selected by a, b and a value.
  virtual HRESULT GetSymbolInfos2(int a, int b, int nValue, SHORT* pnCount, void** ppRecords,
                                  int* pnSize) = 0;
  // 41: new block, one 1108-byte ProviderSymbolRecord per list item, in list order.
  virtual HRESULT GetBaseAttrs(const char* pszList, SHORT* pnCount, void** ppRecords,
                               int* pnSize) = 0;
  // 42, 43: whole-exchange subscription.
  virtual HRESULT AddExchange(int nExch) = 0;
  virtual HRESULT RemoveExchange(int nExch) = 0;
  // 44
  virtual HRESULT GetGroupTypeCount(SHORT* pnCount) = 0;
  // 45: table read, 80-byte records.
  virtual HRESULT GetNewsCategoryInfos(SHORT* pnCount, void** ppRecords, int* pnSize) = 0;
  // 46: flags 1 real-time buffers, 2 database kinds, 4 history kinds, 8 technical data.
  virtual HRESULT ClearBuffer(const char* pszList, int nFlags, const char* pszDataSet) = 0;
  // 47: one 180-byte record, the caller's to free.
  virtual HRESULT GetFrameSTAT(void** ppRecord, int* pnSize) = 0;
  // 48: 130-byte records of one symbol.
  virtual HRESULT GetExtendedAttr(const char* pszID, SHORT* pnCount, void** ppRecords,
                                  int* pnSize) = 0;
  // 49: same flags as ClearBuffer.
  virtual HRESULT UpdateData(const char* pszList, int nFlags, const char* pszDataSet) = 0;
  // 50, 51: related symbols (SymbolInfoRecords).
  virtual HRESULT GetRelation(const char* pszID, int nType, SHORT* pnCount, void** ppRecords,
                              int* pnSize) = 0;
  virtual HRESULT GetRelationID(const char* pszID, int nType, SHORT* pnCount, void** ppRecords,
                                int* pnSize) = 0;
  // 52
  virtual HRESULT UpdateNews(const char* pszProvider) = 0;
  // 53: new block, one 130-byte record per list item.
  virtual HRESULT GetExtendAttr(const char* pszList, int nKind, SHORT* pnCount, void** ppRecords,
                                int* pnSize) = 0;
  // 54: ProviderSymbolRecords in the provider's block, completed in place.
  virtual HRESULT GetBaseAttrs2(int a, int b, int nValue, SHORT* pnCount, void** ppRecords,
                                int* pnSize) = 0;

  // 55-57: the feed's server clock.
  virtual HRESULT GetServerClock(int* pnFirst, int* pnSecond) = 0;
  virtual HRESULT GetServerTime(int* pnTime) = 0;
  virtual HRESULT GetServerDate(int* pnDate) = 0;
  // 58, 59: background request over a list; S_FALSE with request id 0 when nothing started.
  virtual HRESULT BackProcAllItems(const char* pszList, int* pnRequest) = 0;
  virtual HRESULT BackProcAbort(int nRequest) = 0;
  // 60
  virtual HRESULT IsServerOK(int* pnReady) = 0;
  // 61, 62: S_FALSE when the provider refuses.
  virtual HRESULT BeginHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4, const char* pszText) = 0;
  virtual HRESULT EndHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4, const char* pszText) = 0;
  // 63
  virtual HRESULT SetBackHistSpeed(int nSpeed) = 0;

  // 64-73: trade symbols and trading ids.
  virtual HRESULT FindTradeSymbol(int a, int b, const char* pszText, SHORT* pnCount, int nValue,
                                  void** ppRecords, int* pnSize) = 0;
  virtual HRESULT GetTradeAttr(int nExch, SHORT* pnCount, void** ppRecords, int* pnSize) = 0;
  virtual HRESULT GetTradeSymbolInfos(int a, int b, const char* pszText, SHORT* pnCount,
                                      void** ppRecords, int* pnSize) = 0;
  // 67, 68: copy the id with its terminating zero into the caller's buffer; S_FALSE when unknown.
  virtual HRESULT GetTradeID(const char* pszID, char* pszOut) = 0;
  virtual HRESULT GetVexaID(int nExch, const char* pszID, char* pszOut) = 0;
  virtual HRESULT EX2VexaID2(int nExch, const char* pszText, SHORT* pnCount, void** ppRecords,
                             int* pnSize) = 0;
  // 70: the count is an int here.
  virtual HRESULT GetTradeSymbolInfo(int a, int b, int* pnCount, void** ppRecords, int* pnSize) = 0;
  // 71: one SymbolInfoRecord; S_FALSE when unknown; nSize not used.
  virtual HRESULT GetTradeSymbolInfo2(const char* pszID, int nSize, void* pRecord) = 0;
  // 72: new block of ProviderSymbolRecords for the items the provider knows.
  virtual HRESULT GetTradeBaseAttrs(const char* pszList, SHORT* pnCount, void** ppRecords,
                                    int* pnSize) = 0;
  // 73: one 108-byte record; S_FALSE when unknown; nSize not used.
  virtual HRESULT GetTradeAttr2(const char* pszID, int nSize, void* pRecord) = 0;

  // 74-77: HTML blocks keyed by three texts. GetHtmlData's block is the caller's to free.
  virtual HRESULT GetHtmlData(const char* pszDataSet, const char* pszText1, const char* pszText2,
                              const char* pszText3, void** ppBlock, int* pnLength) = 0;
  // S_FALSE when the provider refuses.
  virtual HRESULT AddHtmlData(const char* pszText1, const char* pszText2, const char* pszText3,
                              int nValue) = 0;
  virtual HRESULT RemoveHtmlData(const char* pszText1, const char* pszText2,
                                 const char* pszText3) = 0;
  virtual HRESULT ClearHtmlData(const char* pszText1, const char* pszText2,
                                const char* pszText3) = 0;

  // 78: whether the id is known; *pnSize = 94 and *pnCount = 0 (when given) if so.
  virtual HRESULT GetSymbolInfoSize(const char* pszID, int* pnCount, int* pnSize) = 0;

  // 79-81: real-time link switches.
  virtual HRESULT RTSetEcho(int nValue) = 0;
  virtual HRESULT RTSetNoDelay(int nValue) = 0;
  virtual HRESULT RTSetMonitorSymbol(int nValue) = 0;

  // 82, 83: pass values to the symbol's real-time item.
  virtual HRESULT SetSymbolRTValue(const char* pszID, int nValue) = 0;
  virtual HRESULT SetSymbolRTValues(const char* pszID, int n1, int n2, int n3, int n4) = 0;

  // 84-87: strategies and alert events.
  virtual HRESULT SubStragegys(int nValue) = 0;
  virtual HRESULT UnSubStragegys(int nValue) = 0;
  virtual HRESULT AddAlertEvent(int nValue) = 0;
  virtual HRESULT RemoveAlertEvent(int nValue) = 0;

  // 88: the real-time provider's answer itself: nonzero while it still uses the symbol; 1
  // without a real-time provider.
  virtual HRESULT IsSymbolInUse(const char* pszCode, int nExch) = 0;

  // 89, 90: real-time provider switches without a client API caller.
  virtual HRESULT RTSetValue58(int nValue) = 0;
  virtual HRESULT RTSetValue59(int nValue) = 0;

  // 91, 92: alert symbols by list; S_FALSE when registered (the real-time provider's choice).
  virtual HRESULT AddAlertTS(const char* pszList) = 0;
  virtual HRESULT RemoveAlertTS(const char* pszList) = 0;
  // 93-96: callback data by kind; 95 and 96 give S_FALSE when registered.
  virtual HRESULT AddCallBackDataEvent(int nKind, int nValue) = 0;
  virtual HRESULT RemoveCallBackDataEvent(int nKind, int nValue) = 0;
  virtual HRESULT AddCallBackData(int nKind, const char* pszList) = 0;
  virtual HRESULT RemoveCallBackData(int nKind, const char* pszList) = 0;

 protected:
  IMVApplication() = default;
  IMVApplication(const IMVApplication&) = delete;
  IMVApplication& operator=(const IMVApplication&) = delete;
};
