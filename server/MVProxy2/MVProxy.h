#pragma once
// The quote engine's client API (libMVProxy): binding to the engine, data notices and their
// record, events, and the engine tables.
//
// Data notices: after MVSInit the library posts message WM_MV_NOTIFY (1124) to the notify window
// with the notice type in wParam and a ring slot index in lParam. The window copies the payload
// out with MVGetNotify(lParam, buffer of at least MV_NOTIFY_DATA_SIZE bytes, &type), which frees
// the slot; a type other than wParam, or MVS_Invalid, means the notice is gone and is dropped.
// Payload layouts are the Notify* records below; every byte not written is zero.

#include <cstddef>
#include <cstdint>

#include "feed/Messages.h"
#include "win/Types.h"

#define MVPROXY_API __attribute__((visibility("default")))

class IMVApplication;
class CMVSymbol;
struct SymbolInfoRecord;
struct ProviderSymbolRecord;
struct QuoteRequest;
class CMVNewsSymbol;
class CMVStockNewsSymbol;

// The data notice is WM_MV_NOTIFY (feed/Messages.h): wParam notice type, lParam ring slot index.

// Notice types (wParam of WM_MV_NOTIFY, type of MVGetNotify).
enum MVNotifyType : int32_t {
  MVS_SystemStatus = 0,
  MVS_ExchChange = 1,
  MVS_ExchSymbolChage = 2,
  MVS_Sunrise = 3,
  MVS_SymbolChange = 4,
  MVS_SymbolTick = 5,
  MVS_SymbolTickListChange = 6,
  MVS_DBSystemStatus = 7,
  MVS_DBDataChange = 8,
  MVS_TADataChange = 9,
  MVS_HistDataChange = 10,
  MVS_InfoDataChange = 11,
  MVS_DirectoryChange = 12,
  MVS_GropTypeChange = 13,
  MVS_GroupChange = 14,
  MVS_SpreadTableChange = 15,
  MVS_NewsProviderChange = 16,
  MVS_NewsSunrise = 17,
  MVS_NewsTick = 18,
  MVS_NewsTickList = 19,
  MVS_NewsDetail = 20,
  MVS_StockNewsHeadline = 21,
  MVS_StockNewsDetail = 22,
  MVS_NewsCategoryChange = 23,
  MVS_SymbolFixPageChange = 24,
  MVS_SymbolTickArray = 25,
  MVS_BackProcStatus = 26,
  MVS_BackProcTAData = 27,
  MVS_BackProcTADataDirect = 28,
  MVS_IDChange = 29,
  MVS_Relogin = 30,
  MVS_TradeInfoChange = 31,
  MVS_VexaTradeInfoChange = 32,
  MVS_ExtendDataChange = 33,
  MVS_VexaExtendDataChange = 34,
  MVS_ExchChangeStart = 35,
  MVS_ExchChangeEnd = 36,
  MVS_TradeListChange = 37,
  MVS_ServerTime = 38,
  MVS_HtmlDataChange = 39,
  MVS_DiffSession = 40,
  MVS_DBSymbolNotice = 45,
  MVS_WarningMsg = 46,
  MVS_Invalid = 47,  // a free ring slot; the answer of a failed read
  MVS_MsgDataNotify = 48,
};

// Status codes of an MVS_SystemStatus notice (an int at byte 0), as the real-time feed reports
// its connection: 1xx the connection's course, 2xx errors that the program only logs.
constexpr int MV_STATUS_CONNECTED = 100;       // the real-time feed connected
constexpr int MV_STATUS_DISCONNECTED = 101;    // the connection broke; the feed reconnects
constexpr int MV_STATUS_CONNECT_FAILED = 102;  // a connection attempt failed
constexpr int MV_STATUS_SWAP_GROUP = 104;      // the server group is to be swapped
constexpr int MV_STATUS_RETRY = 105;           // the feed tries the connection again
constexpr int MV_STATUS_CONNECT_ERROR = 201;   // a connection error
constexpr int MV_STATUS_CLIENT_VERSION = 202;  // the server refused the client's version
constexpr int MV_STATUS_ALIVE_ERROR = 203;     // a keep-alive frame was wrong
constexpr int MV_STATUS_UNKNOWN_ERROR = 299;

constexpr int MV_NOTIFY_DATA_SIZE = 384;  // the reader's buffer must hold this many bytes
constexpr int MV_NOTIFY_RING_SIZE = 10240;
constexpr int MV_SYMBOL_ID_SIZE = 20;     // text[20]: at most 19 characters and a zero
constexpr int MV_NOTIFY_MAX_FIELDS = 24;  // field pairs of a quote or tick notice
constexpr int MV_TICK_BLOCK_SIZE = 52;

#pragma pack(push, 1)

// One data notice as the ring, the queue and the merge stage keep it (little-endian).
struct NotifyRecord {
  int32_t nType;                      // 0: MVNotifyType
  uint8_t data[MV_NOTIFY_DATA_SIZE];  // 4: the first nLength bytes are the payload
  int32_t nLength;                    // 388
  int32_t nTime;                      // 392: seconds since 1970-01-01 UTC
};
static_assert(sizeof(NotifyRecord) == 396);
static_assert(offsetof(NotifyRecord, nLength) == 388);

// Payloads. Texts are zero-terminated and cut to their field; "bytes" fields are copied as given.

// MVS_SymbolChange (length 172), MVS_SymbolTick (220: with the tick block), MVS_SymbolTickArray
// (220: the block stays zero and so does the extra value).
struct NotifySymbolQuote {
  char szID[MV_SYMBOL_ID_SIZE];               // 0
  int32_t nCount;                             // 20: 0 to 24
  int16_t anFieldID[MV_NOTIFY_MAX_FIELDS];    // 24
  int32_t anValue[MV_NOTIFY_MAX_FIELDS];      // 72
  int32_t nExtra;                             // 168 (MVS_SymbolChange only)
  uint8_t tickBlock[MV_TICK_BLOCK_SIZE - 4];  // 172
};
static_assert(sizeof(NotifySymbolQuote) == 220);
static_assert(offsetof(NotifySymbolQuote, anValue) == 72);
constexpr int MV_SYMBOL_CHANGE_LENGTH = 172;
constexpr int MV_SYMBOL_TICK_LENGTH = 220;
constexpr int MV_TICK_BLOCK_OFFSET = 168;  // the tick block overlays nExtra and tickBlock

// MVS_SymbolTickListChange (length 32).
struct NotifyTickListChange {
  char szID[MV_SYMBOL_ID_SIZE];  // 0
  int16_t nTickIndex;            // 20
  int16_t reserved;              // 22
  int32_t nStart;                // 24
  int32_t nCount;                // 28
};
static_assert(sizeof(NotifyTickListChange) == 32);

// MVS_ExchSymbolChage (length 204): up to ten ids of 19 characters, blank-padded.
struct NotifyExchSymbolChange {
  int32_t nCount;    // 0: 1 to 10
  char ids[10][19];  // 4: empty cells are all blanks
  char zero[2];      // 194
  int16_t nExchID;   // 196
  int16_t reserved;  // 198
  int32_t nKind;     // 200: MV_EXCH_SYMBOL_*
};
static_assert(sizeof(NotifyExchSymbolChange) == 204);
// Kinds of an exchange's symbol change (NotifyExchSymbolChange::nKind).
constexpr int MV_EXCH_SYMBOL_UPDATE = 0;
constexpr int MV_EXCH_SYMBOL_ADD = 1;
constexpr int MV_EXCH_SYMBOL_REMOVE = 2;
// An update of symbols that no client uses: they are sent apart, after the used ones.
constexpr int MV_EXCH_SYMBOL_UPDATE_UNUSED = 3;

// MVS_IDChange (length 204).
struct NotifyIDChange {
  int32_t nCount;                      // 0: 0 to 5
  char szOldID[5][MV_SYMBOL_ID_SIZE];  // 4
  char szNewID[5][MV_SYMBOL_ID_SIZE];  // 104
};
static_assert(sizeof(NotifyIDChange) == 204);

// MVS_WarningMsg (length 12).
struct NotifyWarning {
  int16_t nType;   // 0
  int16_t zero;    // 2
  int32_t nParam;  // 4
  uint8_t nFlag;   // 8: 0 or 1, so bytes 8-11 also read as an int32
  uint8_t pad[3];  // 9
};
static_assert(sizeof(NotifyWarning) == 12);

// MVGetExch with form 1: one 184-byte record per exchange.
struct MVExchRecord {
  int16_t nExchID;     // 0
  char szCode[3];      // 2: "TW"
  char szName[64];     // 5: zero-terminated
  int16_t nSpanCount;  // 69
  int32_t anSpan[4];   // 71: the exchange's usual trading spans, hhmm * 10000 + hhmm
  uint8_t reserved[97];
};
static_assert(sizeof(MVExchRecord) == 184);
static_assert(offsetof(MVExchRecord, szName) == 5);

// The request of MVGetSymbolTick and MVGetSymbolTickArray.
struct TickRequest {
  int16_t nKind;        // 0: tick kind, mapped by the symbol item to a real-time field
  int16_t pad1;         // 2
  int32_t nStartIdx;    // 4
  int32_t nRecCount;    // 8
  int16_t nRecordSize;  // 12: bytes per record
  int16_t pad2;         // 14
};
static_assert(sizeof(TickRequest) == 16);
static_assert(offsetof(TickRequest, nRecordSize) == 12);

#pragma pack(pop)

// News records with sub-tables. They pass only between the engine, this library and the
// program, so the array cells are full pointers: the fields keep the order of the 32-bit records
// (72 and 156 bytes, arrays at 60 and 68) at the offsets given here, and the news handle fills
// records of these sizes. The arrays belong to the record: its holder frees them with free().
struct MVNewsItemInfo {
  uint8_t head[58];  // 0: as the news handle fills it
  int16_t nCount1;   // 58: entries of the first sub-table (19 bytes each)
  void* pTable1;     // 64
  int16_t nCount2;   // 72: entries of the second sub-table (12 bytes each)
  void* pTable2;     // 80
};
static_assert(sizeof(MVNewsItemInfo) == 88);
static_assert(offsetof(MVNewsItemInfo, pTable1) == 64);

struct MVNewsHeadline {
  char szProvider[5];  // 0
  char szDate[9];      // 5: yyyymmdd
  char szTime[7];      // 14: hhmmss
  char cFlag;          // 21
  char szText[33];     // 22
  char reserved55;     // 55
  int16_t nNumber;     // 56: headline number within its news symbol, from 1
  int16_t nCodeCount;  // 58
  char* pCodes;        // 64: nCodeCount codes of 19 characters, blank-padded, not terminated
  int16_t nCount2;     // 72: the headline read leaves the second array empty
  void* pSecond;       // 80
  char szTitle[84];    // 88
};
static_assert(sizeof(MVNewsHeadline) == 176);
static_assert(offsetof(MVNewsHeadline, szTitle) == 88);

// Message-event callback: kind 0 message data, 1 pushed message data, 2 script frame; the data
// (size bytes and a zero byte) is valid during the call only. Called on the library's delivery
// thread; the result is not used. It must not add or remove message-event callbacks.
using MVMsgEventProc = int (*)(int nKind, const void* pData, int nSize);
// Server-clock callback of the 200 ms tick: date YYYYMMDD, time HHMMSS.
using MVTimerEventProc = void (*)(int nDate, int nTime);

extern "C" {

// ---- Binding ----
// Binds the library to a new engine application object, starts it and posts data notices to
// hNotifyWnd from then on. 1 when bound, 0 when a step failed (the engine is then not running).
MVPROXY_API int MVSInit(HWND hNotifyWnd, int nValue, const char* pszDataSet, const char* pszText,
                        int nUnused);
MVPROXY_API void MVSFini();
// The bound application interface (also through ppApp when given), 0 when not bound.
MVPROXY_API IMVApplication* MVSGetApplication(IMVApplication** ppApp);
// Watchdog: replaces the notify layer when no notification arrived since the last call.
MVPROXY_API void MVCheckConnect();

// ---- Notices and events ----
// Copies the payload of ring slot nIndex to pData (at least MV_NOTIFY_DATA_SIZE bytes) and frees
// the slot; *pnType is MVS_Invalid for a bad index or a slot already read.
MVPROXY_API void MVGetNotify(int nIndex, void* pData, int* pnType);
MVPROXY_API int MVAddMsgEvent(MVMsgEventProc pfn);
MVPROXY_API int MVRemoveMsgEvent(MVMsgEventProc pfn);
MVPROXY_API int MVAddTimerEvent(MVTimerEventProc pfn);
MVPROXY_API int MVRemoveTimerEvent();
// Asks for a (merged) MVS_MsgDataNotify notice of the kind; 0 when not bound.
MVPROXY_API int MVAddMsgDataNotify(int nKind);

// ---- Exchanges ----
// "id:alias;id:alias...": replaces the exchange alias map (empty aliases are skipped).
MVPROXY_API void MVSetExch(const char* pszText);
MVPROXY_API int MVGetExchQuoteType(int nExch, int* pnType);

// ---- Engine tables: records belong to the caller, who frees them with free() ----
// MVGetExch: form 0 the engine's own records (feed/SymbolAttr.h ExchangeRecord), form 1
// MVExchRecord; both 184 bytes each.
MVPROXY_API int MVGetExch(void** ppRecords, int* pnCount, int nForm = 0);
MVPROXY_API int MVGetSymbolType(void** ppRecords, int* pnCount);
MVPROXY_API int MVGetSpreadRule(void** ppRecords, int* pnCount);
MVPROXY_API int MVGetTAData(void** ppRecords, int* pnCount);
MVPROXY_API int MVGetFieldInfo(void** ppRecords, int* pnCount);
// Copies the feed's 180-byte frame statistics record.
MVPROXY_API int MVGetFrameSTAT(void* pRecord);
// The feed's server time (HHMMSS) and date (YYYYMMDD); -1 when not bound or on failure.
MVPROXY_API int MVGetServerTime();
MVPROXY_API int MVGetServerDate();

// ---- Symbols ----
// A symbol handle for the id (looked up upper-cased), 0 on failure.
MVPROXY_API CMVSymbol* MVGetSymbol(const char* pszID);
// Releases a handle of MVGetSymbol (nothing for 0).
MVPROXY_API void MVReleaseSymbol(CMVSymbol* pSymbol);
MVPROXY_API CMVNewsSymbol* MVGetNewsSymbol(const char* pszText, const char* pszText2);
MVPROXY_API CMVStockNewsSymbol* MVGetStockNewsSymbol(const char* pszID, const char* pszText,
                                                     int nValue);

// ---- Attributes: records belong to the caller, who frees them with free() ----
// One 1108-byte base-attribute record per id of the comma-separated list, in list order (an
// unknown id keeps its place as a zero record). Every flag gives the same records; callers pass
// 1. 1 on success.
MVPROXY_API int MVGetBaseAttrs(const char* pszList, void** ppRecords, int* pnCount, int nFlag = 1);
// One 130-byte extended-attribute record of the kind per id of the list. 1 on success.
MVPROXY_API int MVGetExtendAttr(const char* pszList, int nKind, void** ppRecords, int* pnCount);
// A symbol's benchmark records (100 bytes: the 94-byte base record, an int at byte 96).
MVPROXY_API int MVGetSymbolBenchmark(CMVSymbol* pSymbol, void** ppRecords, int* pnCount);
// A symbol's related symbols of a kind as 94-byte base records, or their ids as 19-byte fields.
MVPROXY_API int MVGetSymbolRelation(CMVSymbol* pSymbol, int nKind, void** ppRecords, int* pnCount);
MVPROXY_API int MVGetSymbolRelationID(CMVSymbol* pSymbol, int nKind, void** ppRecords,
                                      int* pnCount);

// ---- Quote subscriptions ----
// Subscribes the quotes of a comma-separated id list; the client handle (0 to 65535), 0 when
// the engine refuses. a and b go to the real-time side unread.
MVPROXY_API int MVAddQuote(const char* pszList, int a, int b);
// Replaces the ids of a subscription; 1 on success.
MVPROXY_API int MVUpdateQuote(int nHandle, const char* pszList, int a, int b);
MVPROXY_API void MVRemoveQuote(int nHandle, int a, int b);
// Fills the data areas of a quote buffer in place: nRecords records, each a 123-byte
// QuoteBufferHeader (server/MVObj2/IMVApplication.h) followed by its data. A null or empty data
// set reads the default one of MVSInit. 1 on success.
MVPROXY_API int MVGetQuote(char* pBuffer, int nBufferLen, int nRecords, const char* pszDataSet);

// ---- Trade alerts ----
// Registers the symbols of a text of ids joined by "," for trade (time-and-sales) alert
// notices; ids are kept upper-cased, blanks around them dropped. The list goes to the engine as
// callback data of kind 0, and the result is MVAddCallBackData's (0 while not bound); the set
// keeps the ids either way, and while bound the library follows each registered symbol's trades
// itself (a symbol registered while unbound from its next registration on).
MVPROXY_API int MVAddAlertTS(const char* pszIDs);
// Gives back one registration of each id of the text; the result is MVRemoveCallBackData's.
MVPROXY_API int MVRemoveAlertTS(const char* pszIDs);
// The registered ids joined by "," in ascending order into pszOut (at most nSize bytes with the
// zero); the length of the whole text.
MVPROXY_API int MVGetAlertTS(char* pszOut, int nSize);

// Conventions of the calls below: 0 (or nothing) when the library is not bound or a handle is
// null; 1 (or the value stated) when the engine's result is non-negative, else one line
// "<name> Error:%x ..." in the library log at QOLOG_TRACE and 0. A null or empty data set is the
// default one of MVSInit. Tables: *ppRecords gets a block the caller frees with free(), *pnCount
// (when given) its record count; both stay untouched on failure.

// ---- Symbol search and symbol information (94-byte SymbolInfoRecords) ----
// Symbols whose id or code starts with the text (upper-cased) or whose name holds it.
MVPROXY_API int MVFindSymbol(const char* pszText, void** ppRecords, int* pnCount, int a, int b);
// As MVFindSymbol, within the second text (an exchange code).
MVPROXY_API int MVFindSymbol2(const char* pszText, const char* pszText2, void** ppRecords,
                              int* pnCount, int a, int b);
MVPROXY_API int MVGetSymbolInfo(const char* pszID, SymbolInfoRecord* pRecord);
// One record per item of the comma-separated list, zero for unknown ids.
MVPROXY_API int MVGetSymbolInfos(const char* pszList, void** ppRecords, int* pnCount);
MVPROXY_API int MVGetSymbolInfos2(int a, int b, void** ppRecords, int* pnCount, int nValue);

// ---- Attributes ----
// 1108-byte ProviderSymbolRecords selected by a, b and the value.
MVPROXY_API int MVGetBaseAttrs2(int a, int b, void** ppRecords, int* pnCount, int nValue);
MVPROXY_API int MVGetSymbolBaseAttr(CMVSymbol* pSymbol, ProviderSymbolRecord* pRecord);
// 130-byte extended-attribute records of a symbol.
MVPROXY_API int MVGetSymbolExtendedAttr(CMVSymbol* pSymbol, void** ppRecords, int* pnCount);
MVPROXY_API int MVGetExtendedAttr(const char* pszID, void** ppRecords, int* pnCount);
// Related symbols of a type as SymbolInfoRecords.
MVPROXY_API int MVGetRelation(const char* pszID, int nType, void** ppRecords, int* pnCount);
MVPROXY_API int MVGetRelationID(const char* pszID, int nType, void** ppRecords, int* pnCount);
// The symbol's lot size; 0 on failure.
MVPROXY_API int MVGetSymbolLotSize(CMVSymbol* pSymbol, int nValue);

// ---- Quotes of one symbol ----
// The base quote and the request's fields into pData (the request's base length plus its first
// nFields field lengths), the current tick indexes into pnIndexes (room for 100 ints). A request
// of 24 fields or more is refused.
MVPROXY_API int MVGetSymbolQuote(CMVSymbol* pSymbol, void* pData, const QuoteRequest* pRequest,
                                 int* pnIndexes, const char* pszDataSet);
MVPROXY_API int MVGetSymbolCurrentIndex(CMVSymbol* pSymbol, int* pnIndexes);
MVPROXY_API int MVSymbolAddQuote(CMVSymbol* pSymbol, int nClientHandle);
// Works on a valid handle also when the library is not bound.
MVPROXY_API void MVSymbolRemoveQuote(CMVSymbol* pSymbol, int nClientHandle);
// Flags: 1 real-time buffers, 2 database data kinds, 4 history kinds, 8 technical-analysis
// data. The data set goes to the engine as given.
MVPROXY_API void MVClearBuffer(const char* pszList, int nFlags, const char* pszDataSet);
MVPROXY_API void MVUpdateData(const char* pszList, int nFlags, const char* pszDataSet);
MVPROXY_API void MVSymbolClearBuffer(CMVSymbol* pSymbol, int nFlags, const char* pszText);
MVPROXY_API void MVSymbolUpdateData(CMVSymbol* pSymbol, int nFlags, const char* pszText);

// ---- Ticks ----
// Reads nRecCount records of nRecordSize bytes from nStartIdx into pDest (which holds their
// product); the value the symbol item reports, 0 on failure.
MVPROXY_API int MVGetSymbolTick(CMVSymbol* pSymbol, void* pDest, const TickRequest* pRequest,
                                const char* pszDataSet);
// The engine may move the request's start index and record count in place.
MVPROXY_API int MVGetSymbolTickArray(CMVSymbol* pSymbol, int nOutput, TickRequest* pRequest,
                                     const char* pszDataSet);
MVPROXY_API int MVSymbolAddTick(CMVSymbol* pSymbol, int nKind, int nValue);
MVPROXY_API void MVSymbolRemoveTick(CMVSymbol* pSymbol, int nKind, int nValue);
// Asks the feed for older ticks.
MVPROXY_API int MVSymbolAskPageupTickData(CMVSymbol* pSymbol, int nKind, int nStartIdx,
                                          int nRecCount);
MVPROXY_API int MVSymbolAddHistDailyTickData(CMVSymbol* pSymbol, int a, int b);
MVPROXY_API void MVSymbolRemoveHistDailyTickData(CMVSymbol* pSymbol, int a, int b);
// A past day's two values: the first to *pnFirst, the second to *pnOutput (each when given).
MVPROXY_API void MVGetSymbolHistDailyTickData(CMVSymbol* pSymbol, int a, int b, int* pnFirst,
                                              int* pnOutput);

// ---- History bars (the request values j to q go to the symbol item in the order it takes) ----
MVPROXY_API int MVSymbolAddHistData(CMVSymbol* pSymbol, int nFreq);
MVPROXY_API void MVSymbolRemoveHistData(CMVSymbol* pSymbol, int nFreq);
// The engine's answer value, 0 on failure.
MVPROXY_API int MVGetSymbolHistDataBefore(CMVSymbol* pSymbol, int nFreq, int j, int k, int l, int m,
                                          int n, const char* pszDataSet, int p);
MVPROXY_API int MVGetSymbolHistDataAfter(CMVSymbol* pSymbol, int nFreq, int j, int k, int l, int m,
                                         int n, const char* pszDataSet, int p);
MVPROXY_API int MVGetSymbolHistDataBefore2(CMVSymbol* pSymbol, int nFreq, int j, int k, int l,
                                           int m, int n, const char* pszDataSet, int p, int q);
MVPROXY_API int MVGetSymbolHistDataAfter2(CMVSymbol* pSymbol, int nFreq, int j, int k, int l, int m,
                                          int n, const char* pszDataSet, int p, int q);
MVPROXY_API int MVGetSymbolHistAckDate(CMVSymbol* pSymbol, int nFreq);
MVPROXY_API int MVGetSymbolHistDataCount(CMVSymbol* pSymbol, int nFreq, const char* pszDataSet);
MVPROXY_API int MVGetSymbolHDBeforeData(CMVSymbol* pSymbol, int j, int k, int l, int m, int n,
                                        int p, const char* pszDataSet);
MVPROXY_API int MVGetSymbolHDAfterData(CMVSymbol* pSymbol, int j, int k, int l, int m, int n, int p,
                                       const char* pszDataSet);
// 1 when the handle, k and l are given and the merge succeeds; needs no binding.
MVPROXY_API int MVMergeMinData(CMVSymbol* pSymbol, int j, void* k, void* l, int m, int n, int p);

// ---- Technical-analysis series ----
MVPROXY_API int MVSymbolAddTAData(CMVSymbol* pSymbol, int nTAType, int nFreq, const char* pszText);
MVPROXY_API void MVSymbolRemoveTAData(CMVSymbol* pSymbol, int nTAType, int nFreq,
                                      const char* pszText);
// The engine's answer value, 0 on failure.
MVPROXY_API int MVGetSymbolTADataBefore(CMVSymbol* pSymbol, int nTAType, int nFreq, int j, int k,
                                        int l, int m, const char* pszDataSet, int n);
MVPROXY_API int MVGetSymbolTADataAfter(CMVSymbol* pSymbol, int nTAType, int nFreq, int j, int k,
                                       int l, int m, const char* pszDataSet, int n);
MVPROXY_API int MVGetSymbolTADataBefore2(CMVSymbol* pSymbol, int nTAType, int nFreq, int j, int k,
                                         int l, int m, const char* pszDataSet, int n, int p);
MVPROXY_API int MVGetSymbolTADataAfter2(CMVSymbol* pSymbol, int nTAType, int nFreq, int j, int k,
                                        int l, int m, const char* pszDataSet, int n, int p);

// ---- Database data kinds ----
MVPROXY_API int MVSymbolAddDBData(CMVSymbol* pSymbol, int nType);
MVPROXY_API void MVSymbolRemoveDBData(CMVSymbol* pSymbol, int nType);
// The kind's block to *ppData, its size to *pnSize (each when given).
MVPROXY_API int MVGetSymbolDBData(CMVSymbol* pSymbol, int nType, void** ppData, int* pnSize,
                                  const char* pszDataSet);

// ---- Engine-wide history requests and background item requests ----
MVPROXY_API int MVBeginHistRequest(int n1, int n2, int n3, int n4, const char* pszText);
MVPROXY_API int MVEndHistRequest(int n1, int n2, int n3, int n4, const char* pszText);
MVPROXY_API int MVSetBackHistSpeed(int nSpeed);
// Starts a request over a comma-separated id list; its id (0: the feed started nothing) goes to
// *pnRequest and names the later MVS_BackProcStatus notices.
MVPROXY_API int MVBackProcAllItems(const char* pszList, int* pnRequest);
MVPROXY_API int MVBackProcAbort(int nRequest);

// ---- News ----
MVPROXY_API int MVAddNews(const char* pszProviders);
MVPROXY_API void MVRemoveNews(const char* pszProviders);
MVPROXY_API void MVUpdateNews(const char* pszProvider);
// Providers (54-byte records), a provider's news symbols (20), categories (80).
MVPROXY_API int MVGetNewsProviderInfos(void** ppRecords, int* pnCount);
MVPROXY_API int MVGetNewsSymbolInfos(const char* pszProvider, void** ppRecords, int* pnCount);
MVPROXY_API int MVGetNewsCategoryInfos(void** ppRecords, int* pnCount);
MVPROXY_API void MVReleaseNewsSymbol(CMVNewsSymbol* pNews);
MVPROXY_API int MVGetNewsSymbolCount(CMVNewsSymbol* pNews);
// Fills up to nCount MVNewsItemInfo records from item nStart with both sub-tables; the number of
// records written, 0 on failure.
MVPROXY_API int MVGetNewsItemInfo(CMVNewsSymbol* pNews, void* pDest, int nStart, int nCount);
// Fills up to nCount MVNewsHeadline records from nStart with their code arrays (the second array
// stays empty); the number written, 0 on failure.
MVPROXY_API int MVGetNewsHeadline(CMVNewsSymbol* pNews, void* pDest, int nStart, int nCount,
                                  const char* pszDataSet);
MVPROXY_API int MVGetNewsDetail(CMVNewsSymbol* pNews, int a, int b, void** ppText,
                                const char* pszDataSet);
MVPROXY_API void MVReleaseStockNewsSymbol(CMVStockNewsSymbol* pNews);
// 126-byte stock headline records (the block ends with one more zero byte).
MVPROXY_API int MVGetStockNewsHeadline(CMVStockNewsSymbol* pNews, void** ppRecords, int* pnCount,
                                       const char* pszDataSet);
MVPROXY_API int MVClearStockNewsHeadline(CMVStockNewsSymbol* pNews, const char* pszDataSet);
MVPROXY_API int MVGetStockNewsDetail(CMVStockNewsSymbol* pNews, int a, int b, int c, int d,
                                     void** ppText, const char* pszDataSet);

// ---- Information data kinds ----
// 1 when bound, also when the engine refuses (that is only logged).
MVPROXY_API int MVAddInfoData(int nType);
MVPROXY_API void MVRemoveInfoData(int nType);
// The kind's block to *ppData, its size to *pnSize (each when given).
MVPROXY_API int MVGetInfoData(int nType, void** ppData, int* pnSize);
MVPROXY_API int MVGetTradeInfo(int nType, void** ppData, int* pnSize);
MVPROXY_API int MVGetExtendData(int nType, void** ppData, int* pnSize);

// ---- HTML blocks, keyed by three texts (no log lines) ----
MVPROXY_API int MVGetHtmlData(const char* pszText1, const char* pszText2, const char* pszText3,
                              void** ppBlock, int* pnLength, const char* pszDataSet);
// 1 when the engine took the registration.
MVPROXY_API int MVAddHtmlData(const char* pszText1, const char* pszText2, const char* pszText3,
                              int nValue);
// The engine's result: 0 when done.
MVPROXY_API int MVRemoveHtmlData(const char* pszText1, const char* pszText2, const char* pszText3);
MVPROXY_API int MVClearHtmlData(const char* pszText1, const char* pszText2, const char* pszText3);

// ---- Fixed pages of a symbol ----
MVPROXY_API int MVSymbolAddFixPage(CMVSymbol* pSymbol, int nPage, int nValue);
MVPROXY_API void MVSymbolRemoveFixPage(CMVSymbol* pSymbol, int nPage, int nValue);
MVPROXY_API int MVGetSymbolFixPage(CMVSymbol* pSymbol, int nPage, int nKind, const char* pszText,
                                   int a, int b);

// ---- Alerts, strategies and callback data (1 when the engine takes it; no log lines) ----
MVPROXY_API int MVAddAlertEvent(int nValue);
MVPROXY_API int MVRemoveAlertEvent(int nValue);
MVPROXY_API int MVSubStragegys(int nValue);
MVPROXY_API int MVUnSubStragegys(int nValue);
MVPROXY_API int MVAddCallBackDataEvent(int nKind, int nValue);
MVPROXY_API int MVRemoveCallBackDataEvent(int nKind, int nValue);
MVPROXY_API int MVAddCallBackData(int nKind, const char* pszList);
MVPROXY_API int MVRemoveCallBackData(int nKind, const char* pszList);
// The callback-data events of kind 0 (trade alerts).
MVPROXY_API int MVAddAlertTSEvent(int nValue);
MVPROXY_API int MVRemoveAlertTSEvent(int nValue);

// ---- Real-time link switches ----
MVPROXY_API void MVRTSetEcho(int nValue);
MVPROXY_API void MVRTSetNoDelay(int nValue);
MVPROXY_API void MVRTSetMonitorSymbol(int nValue);

// ---- Whole exchanges and groups ----
// Subscribes (removes) every symbol of the exchange.
MVPROXY_API int MVAddExchange(int nExch);
MVPROXY_API int MVRemoveExchange(int nExch);
// The number of group types; 0 when not bound, -1 when the engine refuses.
MVPROXY_API int MVGetGroupTypeCount();
// Groups (72-byte records) and a group's symbols (SymbolInfoRecords).
MVPROXY_API int MVGetSubGroup(int nType, const char* pszID, void** ppRecords, int* pnCount);
MVPROXY_API int MVGetGroupSymbol(int nType, const char* pszID, void** ppRecords, int* pnCount,
                                 int nFlag);
MVPROXY_API int MVFindSymbolGroup(const char* pszID, const char* pszText2, const char* pszText3,
                                  void** ppRecords, int* pnCount);

// ---- Trade symbols and trading ids ----
// The trading id of a symbol id, with its zero, into pszOut; 1 when found.
MVPROXY_API int MVGetTradeID(const char* pszID, char* pszOut);
// The symbol id of a trading id (nExch -1: any exchange); 1 when found.
MVPROXY_API int MVGetVexaID(int nExch, const char* pszID, char* pszOut);
// Do nothing: 0.
MVPROXY_API int MVVexa2EXID();
MVPROXY_API int MVEX2VexaID();
// Symbols of the exchange whose trading id starts with the text; *pnCount is 0 on failure.
MVPROXY_API int MVEX2VexaID2(int nExch, const char* pszID, void** ppRecords, int* pnCount);
MVPROXY_API int MVFindTradeSymbol(int a, int b, const char* pszText, void** ppRecords, int* pnCount,
                                  int nValue);
MVPROXY_API int MVGetTradeSymbolInfo(int a, int b, void** ppRecords, int* pnCount);
// 1 when found.
MVPROXY_API int MVGetTradeSymbolInfo2(const char* pszID, SymbolInfoRecord* pRecord);
MVPROXY_API int MVGetTradeSymbolInfos(int a, int b, const char* pszText, void** ppRecords,
                                      int* pnCount);
// ProviderSymbolRecords of the listed ids the provider knows.
MVPROXY_API int MVGetTradeBaseAttrs(const char* pszList, void** ppRecords, int* pnCount);
// 108-byte trade attribute records of an exchange, or of one symbol (1 when found).
MVPROXY_API int MVGetTradeAttr(int nExch, void** ppRecords, int* pnCount);
MVPROXY_API int MVGetTradeAttr2(const char* pszID, void* pRecord);

}  // extern "C"
