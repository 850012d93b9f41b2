#pragma once
// Symbol items: the engine's handle for one symbol (the client library's hSymbol), wrapping the
// database provider's symbol object and the real-time provider's item, and the two news
// wrappers. Each operation picks the provider object that serves it; results are S_OK or E_FAIL
// (E_FAIL also when the object it needs is absent) unless stated.

#include <cstddef>
#include <cstdint>
#include <string>

#include "MVDBSP/DBProxy.h"
#include "MVRTSP/RTProxy.h"
#include "win/HResult.h"
#include "win/Types.h"

class IMVApplication;

#pragma pack(push, 1)
// The field request of a quote read (104 bytes).
struct QuoteRequest {
  int32_t nFields;          // 0: at most 23 accepted by the client library
  int16_t nBaseLen;         // 4
  int16_t anFieldKind[24];  // 6
  int16_t anFieldLen[24];   // 54
  char reserved[2];         // 102
};
#pragma pack(pop)
static_assert(sizeof(QuoteRequest) == 104);
static_assert(offsetof(QuoteRequest, anFieldLen) == 54);

// Bytes per entry of the tables the symbol items hand out.
constexpr int MV_BENCHMARK_RECORD_SIZE = 100;
constexpr int MV_RELATION_RECORD_SIZE = 94;
constexpr int MV_RELATION_ID_RECORD_SIZE = 19;
constexpr int MV_EXT_ATTR_RECORD_SIZE = 130;
constexpr int MV_NEWS_TABLE1_RECORD_SIZE = 19;
constexpr int MV_NEWS_TABLE2_RECORD_SIZE = 12;
constexpr int MV_STOCK_NEWS_HEADLINE_SIZE = 126;

// The name of a database symbol towards the real-time feed: its feed id, or its symbol id when
// the feed id is empty.
std::string MVFeedName(IDBSymbol* pDBItem);

class CMVSymbol {
 public:
  // Takes a reference on each object given (either may be null).
  CMVSymbol(IMVApplication* pOwner, IDBSymbol* pDBItem, IRTItem* pRTItem);
  // 0: releases both objects.
  virtual ~CMVSymbol();
  CMVSymbol(const CMVSymbol&) = delete;
  CMVSymbol& operator=(const CMVSymbol&) = delete;

  // 1: the data block to *ppData (when given) and its size to *pnSize.
  virtual HRESULT GetDBData(const char* pszDataSet, int nType, void** ppData, int* pnSize);
  // 2, 3
  virtual HRESULT AddDBData(int nType);
  virtual HRESULT RemoveDBData(int nType);
  // 4: a new block of count x 100 bytes (the caller frees it with free).
  virtual HRESULT GetBenchmark(SHORT* pnCount, void** ppRecords, int* pnSize);
  // 5, 6: the provider's records (94- and 19-byte entries).
  virtual HRESULT GetRelation(int nKind, SHORT* pnCount, void** ppRecords, int* pnSize);
  virtual HRESULT GetRelationID(int nKind, SHORT* pnCount, void** ppRecords, int* pnSize);
  // 7, 8
  virtual HRESULT AddTAData(int nTAType, int nFreq, const char* pszText);
  virtual HRESULT RemoveTAData(int nTAType, int nFreq, const char* pszText);
  // 9, 10: the series' answer value to *pnOutput.
  virtual HRESULT GetTADataBefore(const char* pszDataSet, int nTAType, int nFreq, int l, int k,
                                  int j, int m, int* pnOutput, int n);
  virtual HRESULT GetTADataAfter(const char* pszDataSet, int nTAType, int nFreq, int l, int k,
                                 int j, int m, int* pnOutput, int n);
  // 11, 12
  virtual HRESULT AddHistData(int nFreq);
  virtual HRESULT RemoveHistData(int nFreq);
  // 13, 14: the answer value to *pnOutput.
  virtual HRESULT GetHistDataBefore(const char* pszDataSet, int nFreq, int l, int m, int k, int j,
                                    int n, int p, int* pnOutput);
  virtual HRESULT GetHistDataAfter(const char* pszDataSet, int nFreq, int l, int m, int k, int j,
                                   int n, int p, int* pnOutput);
  // 15: lets both providers fill the 1108-byte record; nSize is not checked; always S_OK.
  virtual HRESULT GetBaseAttr(int nSize, void* pRecord);
  // 16: the base quote and the request's fields into pDest, then the current tick indexes
  // (count first, at most nIndexCapacity - 1 of them) into pnIndexes.
  virtual HRESULT GetQuote(const char* pszDataSet, int nRequestSize, const QuoteRequest* pRequest,
                           int nDataLength, void* pDest, int nIndexCapacity, int* pnIndexes);
  // 17: the field's answer value to *pnOutput.
  virtual HRESULT GetTick(const char* pszDataSet, int nKind, int nStart, int nCount,
                          int nRecordSize, int nDestSize, void* pDest, int* pnOutput);
  // 18: the count and then the current tick indexes (at most nCapacity - 1 of them).
  virtual HRESULT GetCurrentIndex(const char* pszDataSet, int nCapacity, int* pnIndexes);
  // 19, 20: the symbol's quote subscription for a client handle; S_OK in every case.
  virtual HRESULT AddQuote(int nClientHandle);
  virtual HRESULT RemoveQuote(int nClientHandle);
  // 21, 22: tick subscription of a kind; S_OK in every case.
  virtual HRESULT AddTick(int nKind, int nValue);
  virtual HRESULT RemoveTick(int nKind, int nValue);
  // 23: the provider's 130-byte records.
  virtual HRESULT GetExtendedAttr(SHORT* pnCount, void** ppRecords, int* pnSize);
  // 24-26: the answer value to *pnOutput.
  virtual HRESULT GetHistAckDate(int nFreq, int* pnOutput);
  virtual HRESULT GetLotSize(int nValue, int* pnOutput);
  virtual HRESULT GetHistDataCount(const char* pszDataSet, int nFreq, int* pnOutput);
  // 27: flags 1 real-time buffers, 2 database kinds, 4 history kinds, 8 technical data; S_OK.
  virtual HRESULT ClearBuffer(int nFlags, const char* pszText);
  // 28, 29: fixed pages; S_OK in every case.
  virtual HRESULT AddFixPage(int nPage, int nValue);
  virtual HRESULT RemoveFixPage(int nPage, int nValue);
  // 30: pszText is the caller's copy of the page text.
  virtual HRESULT GetFixPage(const char* pszDataSet, int nPage, int nKind, char* pszText, int b,
                             int a);
  // 31: same flags as ClearBuffer; S_OK.
  virtual HRESULT UpdateData(int nFlags, const char* pszText);
  // 32, 33: the same history-detail read.
  virtual HRESULT GetHDBeforeData(const char* pszDataSet, int j, int k, int l, int m, int n,
                                  int nConst, int p);
  virtual HRESULT GetHDAfterData(const char* pszDataSet, int j, int k, int l, int m, int n,
                                 int nConst, int p);
  // 34-37: as 9, 10, 13, 14 with the last value passed on.
  virtual HRESULT GetTADataBefore2(const char* pszDataSet, int nTAType, int nFreq, int l, int k,
                                   int j, int m, int* pnOutput, int n, int q);
  virtual HRESULT GetTADataAfter2(const char* pszDataSet, int nTAType, int nFreq, int l, int k,
                                  int j, int m, int* pnOutput, int n, int q);
  virtual HRESULT GetHistDataBefore2(const char* pszDataSet, int nFreq, int l, int m, int k, int j,
                                     int n, int p, int* pnOutput, int q);
  virtual HRESULT GetHistDataAfter2(const char* pszDataSet, int nFreq, int l, int m, int k, int j,
                                    int n, int p, int* pnOutput, int q);
  // 38: as 15.
  virtual HRESULT FillBaseAttr(void* pRecord, int nSize);
  // 39: a new zeroed block (free) with the base quote and the listed fields (comma-separated
  // field ids); its size to *pnSize (required), the block to *ppBlock when given.
  virtual HRESULT GetFieldBlock(const char* pszDataSet, const char* pszFieldList, int* pnSize,
                                void** ppBlock);
  // 40: *pnStart and *pnCount may be moved by the provider.
  virtual HRESULT GetTickArray(const char* pszDataSet, int nKind, int nRecordSize, int* pnStart,
                               int* pnCount, int nOutput, int* pnResult);
  // 41
  virtual HRESULT AskPageupTickData(int nKind, int nStart, int nCount);
  // 42, 43
  virtual HRESULT AddHistDailyTickData(int a, int b);
  virtual HRESULT RemoveHistDailyTickData(int a, int b);
  // 44: the first value to *pnFirst when given, the second to *pnSecond.
  virtual HRESULT GetHistDailyTickData(int a, int b, int* pnFirst, int* pnSecond);
  // 45: needs both objects.
  virtual HRESULT MergeMinData(int j, void* k, void* l, int m, int n, int p);
  // The change serials of a frequency's history (IDBSymbol::GetHistSerial); E_FAIL when the
  // provider keeps none.
  virtual HRESULT GetHistSerial(int nFreq, int* pnRefill, int* pnChange);

  IDBSymbol* GetDBItem() const { return m_pDBItem; }
  IRTItem* GetRTItem() const { return m_pRTItem; }
  IMVApplication* GetOwner() const { return m_pOwner; }

 private:
  HRESULT GetIndexes(const char* pszDataSet, int nCapacity, int* pnIndexes);

  IDBSymbol* m_pDBItem;      // one reference held
  IRTItem* m_pRTItem;        // one reference held
  IMVApplication* m_pOwner;  // not owned
};

// A provider's news symbol: the database side when it has one, else the real-time side.
class CMVNewsSymbol {
 public:
  // Takes a reference on each object given.
  CMVNewsSymbol(IDBNewsSymbol* pDBNews, IRTNewsSymbol* pRTNews);
  // 0: releases both.
  virtual ~CMVNewsSymbol();
  CMVNewsSymbol(const CMVNewsSymbol&) = delete;
  CMVNewsSymbol& operator=(const CMVNewsSymbol&) = delete;

  // 1, 2: records written to *pnWritten.
  virtual HRESULT GetItemInfo(const char* pszDataSet, int nSize, void* pDest, int nStart,
                              int nCount, int* pnWritten);
  virtual HRESULT GetHeadline(const char* pszDataSet, int nSize, void* pDest, int nStart,
                              int nCount, int* pnWritten);
  // 3, 4: an item's sub-table: count, records, byte size (19- and 12-byte entries); E_FAIL when
  // the object answers 0.
  virtual HRESULT GetItemTable1(const char* pszDataSet, int nIndex, int* pnCount, void** ppRecords,
                                int* pnSize);
  virtual HRESULT GetItemTable2(const char* pszDataSet, int nIndex, int* pnCount, void** ppRecords,
                                int* pnSize);
  // 5: the text of an item to *ppText.
  virtual HRESULT GetDetail(const char* pszDataSet, int a, int b, void** ppText);
  // 6: the item count to *pnCount.
  virtual HRESULT GetCount(const char* pszDataSet, int* pnCount);

 private:
  IDBNewsSymbol* m_pDBNews;  // one reference held
  IRTNewsSymbol* m_pRTNews;  // one reference held
};

// News of one stock, over the database provider's object.
class CMVStockNewsSymbol {
 public:
  // Takes a reference.
  explicit CMVStockNewsSymbol(IDBStockNewsSymbol* pNews);
  // 0: releases it.
  virtual ~CMVStockNewsSymbol();
  CMVStockNewsSymbol(const CMVStockNewsSymbol&) = delete;
  CMVStockNewsSymbol& operator=(const CMVStockNewsSymbol&) = delete;

  // 1: a new zero-terminated block of count x 126 bytes (free), none when the size is 0.
  virtual HRESULT GetStockNewsHeadline(const char* pszDataSet, SHORT* pnCount, void** ppRecords,
                                       int* pnSize);
  // 2: the text to *ppText.
  virtual HRESULT GetStockNewsDetail(const char* pszDataSet, int a, int b, int c, int d,
                                     void** ppText);
  // 3
  virtual HRESULT ClearStockNewsHeadline(const char* pszDataSet);

 private:
  IDBStockNewsSymbol* m_pNews;  // one reference held
};
