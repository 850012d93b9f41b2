#pragma once
// The history-database provider as the quote engine sees it: the provider object (IDBProxy), its
// per-symbol and news objects, the callback interface it reports into (IDBProxySink) and its
// factory. The declaration order of every interface is its operation order; the slot number of
// each operation is given in its comment.
//
// Conventions: int results are nonzero for success unless stated. Tables are handed out as a
// records pointer and an entry count; the provider allocates the records with malloc and the
// caller frees them with free. Texts are zero-terminated; texts handed to the sink are the
// provider's own strings, valid for the call.

#include <string>
#include <vector>

#include "feed/ProviderRecords.h"
#include "win/Types.h"

class IDBProxySink;

// The engine object through which the database provider reaches the real-time provider.
class IMVProviderBridge {
 public:
  // 0: forwarded unchanged to IRTProxy::BridgeCall; its result comes back.
  virtual int Call(int n1, int n2, int n3, int n4, int n5) = 0;

 protected:
  ~IMVProviderBridge() = default;
};

// What a technical-analysis read (GetTADataBefore/After) answers, by its second request value:
// the record's date, the low (2c + 1) and high (2c + 2) 32 bits of its value c as a double, the
// number of records, or the values per record (0 when the symbol has no such series).
inline constexpr int DB_TA_READ_DATE = 0;
inline constexpr int DB_TA_READ_COUNT = 100;
inline constexpr int DB_TA_READ_VALUES = 101;
// The same reads of the record of the day in progress, which the history does not hold yet:
// DB_TA_READ_TODAY plus the date or value request above (the date 0 while the day has none).
inline constexpr int DB_TA_READ_TODAY = 200;

// The database provider's object for one symbol. Reference counted: a holder takes a reference
// with AddRef and gives it back with Release; the provider frees the object when the last
// reference is gone.
class IDBSymbol {
 public:
  // 1, 2: the new reference count.
  virtual int AddRef() = 0;
  virtual int Release() = 0;
  // 3: the symbol id, "2330.TW".
  virtual std::string GetSymbolID() = 0;
  // 4: the symbol's code as the engine pairs symbols ("2330").
  virtual std::string GetPairCode() = 0;
  // 5: the first symbol number towards the real-time provider.
  virtual SHORT GetSymNo1() = 0;
  // 7: the second symbol number towards the real-time provider.
  virtual SHORT GetSymNo2() = 0;
  // 8: the name towards the real-time feed; may be empty (then the symbol id stands for it).
  virtual std::string GetFeedID() = 0;
  // 10, 11: a second pair code and whether it applies (nonzero); the engine pairs symbols by
  // "code,second code", so two symbols of one code need different second codes.
  virtual std::string GetPairCode2() = 0;
  virtual int HasPairCode2() = 0;
  // 14: fills the record's database part.
  virtual int GetBaseAttr(ProviderSymbolRecord* pRecord) = 0;
  // 15: extended attributes, 130-byte records.
  virtual int GetExtendedAttr(void** ppRecords, SHORT* pnCount) = 0;
  // 17: benchmark entries, 100-byte records.
  virtual int GetBenchmark(void** ppRecords, SHORT* pnCount) = 0;
  // 18, 19: related symbols (94-byte records) and related ids (19-byte records) of a kind.
  virtual int GetRelation(int nKind, void** ppRecords, SHORT* pnCount) = 0;
  virtual int GetRelationID(int nKind, void** ppRecords, SHORT* pnCount) = 0;
  // 20: a database data block by type: the block and its size.
  virtual int GetDBData(const char* pszDataSet, SHORT nType, void** ppData, int* pnSize) = 0;
  // 21, 22
  virtual int AddDBData(SHORT nType) = 0;
  virtual int RemoveDBData(SHORT nType) = 0;
  // 23, 24: drops and refreshes one database data kind (-1: all).
  virtual void ClearDBData(int nKind) = 0;
  virtual void UpdateDBData(int nKind) = 0;
  // 25, 26: technical-analysis series: the request values in the order the engine received
  // them, the data set and a last value; the result is the series' answer value.
  virtual int GetTADataBefore(int nTAType, int nFreq, int n1, int n2, int n3, int n4, int n5,
                              const char* pszDataSet, int nLast) = 0;
  virtual int GetTADataAfter(int nTAType, int nFreq, int n1, int n2, int n3, int n4, int n5,
                             const char* pszDataSet, int nLast) = 0;
  // 27, 28
  virtual int AddTAData(int nTAType, int nFreq, const char* pszText) = 0;
  virtual int RemoveTAData(int nTAType, int nFreq, const char* pszText) = 0;
  // 29, 30: drops and refreshes technical-analysis data of kind nKind, index nIndex.
  virtual void ClearTAData(int nIndex, int nKind, const char* pszDataSet) = 0;
  virtual void UpdateTAData(int nIndex, int nKind, const char* pszDataSet) = 0;
  // 31, 32: history bars of a frequency; the result is the answer value.
  virtual int GetHistDataBefore(int nFreq, int n1, int n2, int n3, int n4, int n5, int n6,
                                const char* pszDataSet, int nLast) = 0;
  virtual int GetHistDataAfter(int nFreq, int n1, int n2, int n3, int n4, int n5, int n6,
                               const char* pszDataSet, int nLast) = 0;
  // 33: a history-detail block.
  virtual int GetHDData(const char* pszDataSet, int n1, int n2, int n3, int n4, int n5, int n6,
                        int n7) = 0;
  // 35, 36
  virtual int AddHistData(int nFreq) = 0;
  virtual int RemoveHistData(int nFreq) = 0;
  // 37, 38: drops and refreshes one history kind (-1: all).
  virtual void ClearHistData(int nKind) = 0;
  virtual void UpdateHistData(int nKind) = 0;
  // 39-41: answer values.
  virtual int GetHistAckDate(int nFreq) = 0;
  virtual int GetLotSize(int nValue) = 0;
  virtual int GetHistDataCount(const char* pszDataSet, int nFreq) = 0;
  // 42-44: daily ticks of past days.
  virtual int AddHistDailyTickData(int a, int b) = 0;
  virtual int RemoveHistDailyTickData(int a, int b) = 0;
  virtual int GetHistDailyTickData(int a, int b, int* pnFirst, int* pnSecond) = 0;
  // 45: fills a minute-data merge request (see MergeMinRequest).
  virtual int FillMergeRequest(MergeMinRequest* pRequest) = 0;
  // The change serials of a frequency's history (loaded as a read would): *pnRefill changes
  // whenever the bars are loaded or replaced as a whole, *pnChange whenever a bar or the ack
  // date changes; between two refills bars are only appended and only the newest one changes.
  // 0 when the provider keeps no serials: a reader then reads the whole history each time.
  virtual int GetHistSerial(int nFreq, int* pnRefill, int* pnChange) {
    (void)nFreq, (void)pnRefill, (void)pnChange;
    return 0;
  }

 protected:
  // 0: only the provider destroys its objects (after the last Release).
  virtual ~IDBSymbol() = default;
};

// The database side of a news provider's symbol. Reference counted as IDBSymbol.
class IDBNewsSymbol {
 public:
  // 1, 2
  virtual int AddRef() = 0;
  virtual int Release() = 0;
  // 5: the number of news items.
  virtual int GetCount() = 0;
  // 6, 7: writes up to nCount 72-byte item records (156-byte headline records) from item
  // nStart into the destination of nSize bytes; the result is the number written.
  virtual int GetItemInfo(const char* pszDataSet, int nSize, void* pDest, int nStart,
                          int nCount) = 0;
  virtual int GetHeadline(const char* pszDataSet, int nSize, void* pDest, int nStart,
                          int nCount) = 0;
  // 8, 9: the two sub-tables of item nIndex (19- and 12-byte entries); 0 when none.
  virtual int GetItemTable1(const char* pszDataSet, int nIndex, void** ppRecords, int* pnCount) = 0;
  virtual int GetItemTable2(const char* pszDataSet, int nIndex, void** ppRecords, int* pnCount) = 0;
  // 10: the text of an item; the block is the caller's to free.
  virtual int GetDetail(const char* pszDataSet, int a, int b, void** ppText) = 0;

 protected:
  // 0
  virtual ~IDBNewsSymbol() = default;
};

// News of one stock. Reference counted as IDBSymbol.
class IDBStockNewsSymbol {
 public:
  // 1, 2
  virtual int AddRef() = 0;
  virtual int Release() = 0;
  // 3: headlines, 126-byte records.
  virtual int GetHeadline(const char* pszDataSet, void** ppRecords, SHORT* pnCount) = 0;
  // 4: the text of a headline; the block is the caller's to free.
  virtual int GetDetail(const char* pszDataSet, int a, int b, int c, int d, void** ppText) = 0;
  // 5
  virtual int ClearHeadline(const char* pszDataSet) = 0;

 protected:
  // 0
  virtual ~IDBStockNewsSymbol() = default;
};

class IDBProxy {
 public:
  // 0: called after Terminate.
  virtual ~IDBProxy() = default;
  // 1: configuration folder (native or backslash form), application id, data set, region code.
  virtual int Init(const char* pszConfigFolder, const char* pszAppID, const char* pszDataSet,
                   const char* pszRegion) = 0;
  // 2-4
  virtual int Connect(const char* pszServer, const char* pszUser) = 0;
  virtual void Disconnect() = 0;
  virtual void Terminate() = 0;
  // 5-7: symbol lookups; the object stays the provider's (AddRef to keep it).
  virtual IDBSymbol* GetSymbolByCode(const char* pszCode, int nExch) = 0;
  virtual IDBSymbol* GetSymbol(const char* pszID) = 0;
  virtual IDBSymbol* GetSymbolInExch(const char* pszID, int nExch) = 0;
  // 8: a number the provider keeps for the id.
  virtual int GetSymbolValue(const char* pszID) = 0;
  // 9: the exchange's code text ("TW"); empty when unknown.
  virtual std::string GetExchCode(int nExch) = 0;
  // 10: exchanges, 184-byte records (int16 id at 0, code text at 2).
  virtual int GetExch(void** ppRecords, SHORT* pnCount) = 0;
  // 11: the exchange's quote-type text.
  virtual int GetExchQuoteType(int nExch, std::string& strText) = 0;
  // 12, 13: the engine's callback interface.
  virtual void RegisterSink(IDBProxySink* pSink) = 0;
  virtual void UnregisterSink(IDBProxySink* pSink) = 0;
  // 14
  virtual void SetBridge(IMVProviderBridge* pBridge) = 0;
  // 15-17: data blocks by type; *pnSize is set by the provider.
  virtual int GetInfoData(SHORT nType, void** ppData, int* pnSize) = 0;
  virtual int GetTradeInfo(SHORT nType, void** ppData, int* pnSize) = 0;
  virtual int GetExtendData(SHORT nType, void** ppData, int* pnSize) = 0;
  // 18, 19
  virtual int AddInfoData(SHORT nType) = 0;
  virtual int RemoveInfoData(SHORT nType) = 0;
  // 20, 21: SymbolInfoRecords (94 bytes) matching the text(s).
  virtual int FindSymbol(const char* pszText, void** ppRecords, SHORT* pnCount, int a, int b) = 0;
  virtual int FindSymbol2(const char* pszText, const char* pszText2, void** ppRecords,
                          SHORT* pnCount, int a, int b) = 0;
  // 22-24: symbol types (220 bytes), spread rules (200), technical-analysis kinds (304).
  virtual int GetSymbolType(void** ppRecords, SHORT* pnCount) = 0;
  virtual int GetSpreadRule(void** ppRecords, SHORT* pnCount) = 0;
  virtual int GetTAData(void** ppRecords, SHORT* pnCount) = 0;
  // 25: fills one SymbolInfoRecord (94 bytes); with no record it only answers whether the id
  // is known.
  virtual int GetSymbolInfo(const char* pszID, void* pRecord) = 0;
  // 26: fills one extended attribute record (130 bytes).
  virtual int GetExtendAttr(const char* pszID, SHORT nKind, void* pRecord) = 0;
  // 27
  virtual void SetAuth(const char* pszB, const char* pszC, const char* pszD) = 0;
  // 28-30: groups (72-byte records) and a group's symbols (94-byte records).
  virtual int GetSubGroup(SHORT nType, const char* pszID, void** ppRecords, SHORT* pnCount) = 0;
  virtual int GetGroupSymbol(SHORT nType, const char* pszID, void** ppRecords, SHORT* pnCount,
                             int nFlag) = 0;
  virtual int FindSymbolGroup(const char* pszID, const char* pszText2, const char* pszText3,
                              void** ppRecords, SHORT* pnCount) = 0;
  // 31: the real-time feed announced a symbol's new day.
  virtual void OnSunrise(const char* pszCode, int nExch, int nValue) = 0;
  // 32-35: news providers (54-byte records) and a provider's symbols (20-byte records).
  virtual int AddNews(const char* pszProvider) = 0;
  virtual int RemoveNews(const char* pszProvider) = 0;
  virtual int GetNewsProviderInfos(void** ppRecords, SHORT* pnCount) = 0;
  virtual int GetNewsSymbolInfos(const char* pszProvider, void** ppRecords, SHORT* pnCount) = 0;
  // 36, 37: news objects; they stay the provider's (AddRef to keep them).
  virtual IDBNewsSymbol* GetNewsSymbol(const char* pszText, const char* pszText2) = 0;
  virtual IDBStockNewsSymbol* GetStockNewsSymbol(const char* pszID, const char* pszText, int nValue,
                                                 SHORT nSymNo2) = 0;
  // 38: news categories, 80-byte records.
  virtual int GetNewsCategoryInfos(void** ppRecords, SHORT* pnCount) = 0;
  // 39: whether the 20-byte news symbol record names a symbol the database knows.
  virtual int FindNewsSymbol(const void* pRecord) = 0;
  // 40: SymbolInfoRecords selected by a, b and a value.
  virtual int GetSymbolInfos2(SHORT a, SHORT b, void** ppRecords, SHORT* pnCount, int nValue) = 0;
  // 41
  virtual int GetGroupTypeCount() = 0;
  // 42-47: the data refresh session.
  virtual int RefreshBegin(const char* psz1, const char* psz2, const char* psz3) = 0;
  virtual int RefreshSetting(DWORD nFlags, DWORD* pnResult, int nMode) = 0;
  virtual int RefreshGroup(DWORD nFlags, DWORD* pnResult, int nMode, const char* pszGroups) = 0;
  virtual int RefreshSymbol(const std::vector<UINT>& in, std::vector<UINT>& out, int n1,
                            int n2) = 0;
  virtual int RefreshEnd() = 0;
  virtual int RefreshAbort() = 0;
  // 48
  virtual int UpdateNews(const char* pszProvider) = 0;
  // 49: ProviderSymbolRecords (1108 bytes) selected by a, b and a value.
  virtual int GetBaseAttrs2(SHORT a, SHORT b, void** ppRecords, SHORT* pnCount, int nValue) = 0;
  // 50-52: history requests.
  virtual int BeginHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4, const char* pszText) = 0;
  virtual int EndHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4, const char* pszText) = 0;
  virtual int SetBackHistSpeed(int nSpeed) = 0;
  // 53-55: direct history requests.
  virtual int BeginHistReqDirect(HWND hWnd, int n1, int n2, int n3, int n4,
                                 const char* pszText) = 0;
  virtual int EndHistReqDirect(HWND hWnd, int n1, int n2, int n3, int n4, const char* pszText) = 0;
  virtual int HistReqDirectParse(const char* pszText, SHORT nValue, const char* pszText2) = 0;
  // 56-59: background history objects, run step by step.
  virtual int NewBackHistObj(int n1, int n2, int n3, int n4, const char* pszText, void** ppObject,
                             int* pnSteps, const char* pszText2) = 0;
  virtual int BackHistExec(void* pObject, int nStep) = 0;
  virtual int BackHistAbort(void* pObject) = 0;
  virtual int ReleaseBackHistObj(int n1, int n2, int n3, int n4, const char* pszText,
                                 void* pObject) = 0;
  // 60: trade symbols (94-byte records).
  virtual int FindTradeSymbol(int a, int b, const char* pszText, void** ppRecords, SHORT* pnCount,
                              int nValue) = 0;
  // 61: fills one trade attribute record (108 bytes).
  virtual int GetTradeAttr2(const char* pszID, void* pRecord) = 0;
  // 62: trade attributes of an exchange, 108-byte records.
  virtual int GetTradeAttr(SHORT nExch, void** ppRecords, SHORT* pnCount) = 0;
  // 65: the server's date (YYYYMMDD) and time (HHMMSS); -1, -1 after a change of the clock.
  virtual void SetServerTime(LONG nDate, LONG nTime) = 0;
  // 66, 67: trade symbol tables (94-byte records); 66 counts in an int.
  virtual int GetTradeSymbolInfo(SHORT a, SHORT b, void** ppRecords, int* pnCount) = 0;
  virtual int GetTradeSymbolInfos(SHORT a, SHORT b, const char* pszText, void** ppRecords,
                                  SHORT* pnCount) = 0;
  // 68-70: id conversions.
  virtual int GetTradeID(const char* pszID, std::string& strOut) = 0;
  virtual int GetVexaID(SHORT nExch, const char* pszID, std::string& strOut) = 0;
  virtual int EX2VexaID2(SHORT nExch, const char* pszText, void** ppRecords, SHORT* pnCount) = 0;
  // 71: fills one SymbolInfoRecord of a trade symbol.
  virtual int GetTradeSymbolInfo2(const char* pszID, void* pRecord) = 0;
  // 72: fills one ProviderSymbolRecord of a trade symbol.
  virtual int GetTradeBaseAttr(const char* pszID, ProviderSymbolRecord* pRecord) = 0;
  // 73-76: HTML blocks keyed by three texts; GetHtmlData's block is the caller's to free.
  virtual int GetHtmlData(const char* pszDataSet, const char* psz1, const char* psz2,
                          const char* psz3, void** ppBlock, int* pnLength) = 0;
  virtual int AddHtmlData(const char* psz1, const char* psz2, const char* psz3, int nValue) = 0;
  virtual int RemoveHtmlData(const char* psz1, const char* psz2, const char* psz3) = 0;
  virtual int ClearHtmlData(const char* psz1, const char* psz2, const char* psz3) = 0;
  // 77: a value the real-time provider reports for the database side (IRTProxySink slot 12).
  virtual void OnRTForward(int nValue) = 0;
};

// What the database provider reports, called on the provider's threads. Symbol callbacks carry
// the symbol code and the exchange id; the engine builds the symbol id from them.
class IDBProxySink {
 public:
  // 0
  virtual void OnDBDataChange(const std::string& strCode, int nExch, int nType) = 0;
  // 1-3
  virtual void OnInfoDataChange(int nType) = 0;
  virtual void OnTradeInfoChange(int nValue) = 0;
  virtual void OnExtendDataChange(int nValue) = 0;
  // 4: pText points to the series' text.
  virtual void OnTADataChange(const std::string& strCode, int nExch, int n1, int n2, int n3, int n4,
                              const std::string* pText) = 0;
  // 5
  virtual void OnHistDataChange(const std::string& strCode, int nExch, int nFieldType, int nDate,
                                int nValue) = 0;
  // 6-11
  virtual void OnDirectoryChange() = 0;
  virtual void OnExchangeChange(int nExch) = 0;
  virtual void OnExchSymbolChage(const std::string& strList, int nExch, int nKind) = 0;
  virtual void OnGroupTypeChange(int nType) = 0;
  virtual void OnGroupChange(int nType, const std::string& strID) = 0;
  virtual void OnSpreadTableChange() = 0;
  // 12-18: news.
  virtual void OnNewsProviderChange(const std::string& strProvider) = 0;
  virtual void OnNewsTick(const std::string& strProvider, const std::string& strText,
                          int nValue) = 0;
  virtual void OnNewsTickList(const std::string& strProvider, const std::string& strText, int n1,
                              int n2) = 0;
  virtual void OnNewsDetail(const std::string& strProvider, const std::string& strText,
                            int nValue) = 0;
  virtual void OnStockNewsHeadline(const std::string& str1, const std::string& str2, int n1, int n2,
                                   int n3) = 0;
  virtual void OnStockNewsDetail(const std::string& str1, const std::string& str2, int n1,
                                 const std::string& str3, int n2) = 0;
  virtual void OnNewsCategoryChange() = 0;
  // 19: a value for the real-time provider (IRTProxy::OnDBForward).
  virtual void OnDBForward(int nValue) = 0;
  // 20-28
  virtual void OnBackProcTAData(int n1, int n2, int n3, int n4, const std::string& strText) = 0;
  virtual void OnIDChange(int nCount, const std::string& strOld, const std::string& strNew) = 0;
  virtual void OnRelogin(const std::string& str1, const std::string& str2) = 0;
  virtual void OnExchChangeStart(int nExch) = 0;
  virtual void OnExchChangeEnd(int nExch) = 0;
  virtual void OnTradeListChange(int nValue) = 0;
  virtual void OnServerTime(int nDate, int nTime) = 0;
  virtual void OnHtmlDataChange(const std::string& str1, const std::string& str2,
                                const std::string& str3, int nValue) = 0;
  virtual void OnDBSymbolNotice(const std::string& strID, int n1, int n2, int n3) = 0;
  // 29: the engine destroys its sink itself; a provider never deletes it.
  virtual ~IDBProxySink() = default;
};

// A new database provider, or null when none can be made. The caller owns it.
IDBProxy* MVDBProxyFactory();
