#include "server/MVObj2/MVSymbol.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "server/MVObj2/MVObjModule.h"
#include "win/TextUtil.h"

namespace {

constexpr int kMaxQuoteFields = 24;

IRTProxy* RTProvider() { return CMVObjModule::Instance().GetRTProxy(); }

// The three values that name the symbol to the real-time provider.
struct FeedKey {
  SHORT nSymNo1 = 0;
  SHORT nSymNo2 = 0;
  std::string strFeed;
};

FeedKey KeyOf(IDBSymbol* pDB) {
  FeedKey key;
  if (pDB) {
    key.nSymNo1 = pDB->GetSymNo1();
    key.nSymNo2 = pDB->GetSymNo2();
    key.strFeed = MVFeedName(pDB);
  }
  return key;
}

// A provider table: count, byte size and the provider's records.
HRESULT PutTable(int nResult, SHORT nCount, void* pRecords, int nRecordSize, SHORT* pnCount,
                 void** ppRecords, int* pnSize) {
  if (!nResult) return E_FAIL;
  if (pnCount) *pnCount = nCount;
  if (pnSize) *pnSize = nCount * nRecordSize;
  if (ppRecords) *ppRecords = pRecords;
  return S_OK;
}

}  // namespace

std::string MVFeedName(IDBSymbol* pDBItem) {
  if (!pDBItem) return std::string();
  std::string strFeed = pDBItem->GetFeedID();
  return strFeed.empty() ? pDBItem->GetSymbolID() : strFeed;
}

// ---------------------------------------------------------------------------------------------
// CMVSymbol

CMVSymbol::CMVSymbol(IMVApplication* pOwner, IDBSymbol* pDBItem, IRTItem* pRTItem)
    : m_pDBItem(pDBItem), m_pRTItem(pRTItem), m_pOwner(pOwner) {
  if (m_pDBItem) m_pDBItem->AddRef();
  if (m_pRTItem) m_pRTItem->AddRef();
}

CMVSymbol::~CMVSymbol() {
  if (m_pDBItem) m_pDBItem->Release();
  if (m_pRTItem) m_pRTItem->Release();
}

HRESULT CMVSymbol::GetDBData(const char* pszDataSet, int nType, void** ppData, int* pnSize) {
  if (!m_pDBItem) return E_FAIL;
  void* pData = nullptr;
  int nSize = 0;
  int nResult = m_pDBItem->GetDBData(pszDataSet, static_cast<SHORT>(nType), &pData, &nSize);
  if (pnSize) *pnSize = nSize;
  if (ppData) *ppData = pData;
  return nResult ? S_OK : E_FAIL;
}

HRESULT CMVSymbol::AddDBData(int nType) {
  if (!m_pDBItem) return E_FAIL;
  return m_pDBItem->AddDBData(static_cast<SHORT>(nType)) ? S_OK : E_FAIL;
}

HRESULT CMVSymbol::RemoveDBData(int nType) {
  if (!m_pDBItem) return E_FAIL;
  m_pDBItem->RemoveDBData(static_cast<SHORT>(nType));
  return S_OK;
}

HRESULT CMVSymbol::GetBenchmark(SHORT* pnCount, void** ppRecords, int* pnSize) {
  if (!m_pDBItem) return E_FAIL;
  void* pRecords = nullptr;
  SHORT nCount = 0;
  if (!m_pDBItem->GetBenchmark(&pRecords, &nCount)) return E_FAIL;
  const int nBytes = nCount > 0 ? nCount * MV_BENCHMARK_RECORD_SIZE : 0;
  void* pCopy = nullptr;
  if (nBytes > 0) {
    pCopy = std::malloc(static_cast<size_t>(nBytes));
    if (!pCopy) return E_FAIL;
    if (pRecords) {
      std::memcpy(pCopy, pRecords, static_cast<size_t>(nBytes));
    } else {
      std::memset(pCopy, 0, static_cast<size_t>(nBytes));
    }
  }
  if (pnCount) *pnCount = nCount;
  if (pnSize) *pnSize = nBytes;
  if (ppRecords) {
    *ppRecords = pCopy;
  } else {
    std::free(pCopy);
  }
  return S_OK;
}

HRESULT CMVSymbol::GetRelation(int nKind, SHORT* pnCount, void** ppRecords, int* pnSize) {
  if (!m_pDBItem) return E_FAIL;
  void* pRecords = nullptr;
  SHORT nCount = 0;
  int nResult = m_pDBItem->GetRelation(nKind, &pRecords, &nCount);
  return PutTable(nResult, nCount, pRecords, MV_RELATION_RECORD_SIZE, pnCount, ppRecords, pnSize);
}

HRESULT CMVSymbol::GetRelationID(int nKind, SHORT* pnCount, void** ppRecords, int* pnSize) {
  if (!m_pDBItem) return E_FAIL;
  void* pRecords = nullptr;
  SHORT nCount = 0;
  int nResult = m_pDBItem->GetRelationID(nKind, &pRecords, &nCount);
  return PutTable(nResult, nCount, pRecords, MV_RELATION_ID_RECORD_SIZE, pnCount, ppRecords,
                  pnSize);
}

HRESULT CMVSymbol::AddTAData(int nTAType, int nFreq, const char* pszText) {
  if (!m_pDBItem) return E_FAIL;
  return m_pDBItem->AddTAData(nTAType, nFreq, pszText) ? S_OK : E_FAIL;
}

HRESULT CMVSymbol::RemoveTAData(int nTAType, int nFreq, const char* pszText) {
  if (!m_pDBItem) return E_FAIL;
  m_pDBItem->RemoveTAData(nTAType, nFreq, pszText);
  return S_OK;
}

HRESULT CMVSymbol::GetTADataBefore(const char* pszDataSet, int nTAType, int nFreq, int l, int k,
                                   int j, int m, int* pnOutput, int n) {
  return GetTADataBefore2(pszDataSet, nTAType, nFreq, l, k, j, m, pnOutput, n, 0);
}

HRESULT CMVSymbol::GetTADataAfter(const char* pszDataSet, int nTAType, int nFreq, int l, int k,
                                  int j, int m, int* pnOutput, int n) {
  return GetTADataAfter2(pszDataSet, nTAType, nFreq, l, k, j, m, pnOutput, n, 0);
}

HRESULT CMVSymbol::AddHistData(int nFreq) {
  if (!m_pDBItem) return E_FAIL;
  return m_pDBItem->AddHistData(nFreq) ? S_OK : E_FAIL;
}

HRESULT CMVSymbol::RemoveHistData(int nFreq) {
  if (!m_pDBItem) return E_FAIL;
  m_pDBItem->RemoveHistData(nFreq);
  return S_OK;
}

HRESULT CMVSymbol::GetHistDataBefore(const char* pszDataSet, int nFreq, int l, int m, int k, int j,
                                     int n, int p, int* pnOutput) {
  return GetHistDataBefore2(pszDataSet, nFreq, l, m, k, j, n, p, pnOutput, 0);
}

HRESULT CMVSymbol::GetHistDataAfter(const char* pszDataSet, int nFreq, int l, int m, int k, int j,
                                    int n, int p, int* pnOutput) {
  return GetHistDataAfter2(pszDataSet, nFreq, l, m, k, j, n, p, pnOutput, 0);
}

HRESULT CMVSymbol::GetBaseAttr(int nSize, void* pRecord) { return FillBaseAttr(pRecord, nSize); }

HRESULT CMVSymbol::FillBaseAttr(void* pRecord, int nSize) {
  // The size is not checked: both sides fill a whole record.
  auto* pRec = static_cast<ProviderSymbolRecord*>(pRecord);
  if (m_pDBItem) m_pDBItem->GetBaseAttr(pRec);
  if (m_pRTItem) m_pRTItem->GetBaseAttr(pRec);
  return S_OK;
}

HRESULT CMVSymbol::GetIndexes(const char* pszDataSet, int nCapacity, int* pnIndexes) {
  if (!pnIndexes || nCapacity <= 0) return S_OK;
  int n = m_pRTItem->GetIndexCount();
  // The caller's array holds the count and then the indexes.
  if (n > nCapacity - 1) n = nCapacity - 1;
  if (n < 0) n = 0;
  pnIndexes[0] = n;
  for (int k = 1; k <= n; ++k) pnIndexes[k] = m_pRTItem->GetCurrentIndex(pszDataSet, k);
  return S_OK;
}

HRESULT CMVSymbol::GetQuote(const char* pszDataSet, int nRequestSize, const QuoteRequest* pRequest,
                            int nDataLength, void* pDest, int nIndexCapacity, int* pnIndexes) {
  if (!m_pRTItem || !pRequest) return E_FAIL;
  BYTE* pOut = static_cast<BYTE*>(pDest);
  m_pRTItem->GetBaseQuote(pszDataSet, pOut, pRequest->nBaseLen);
  int nOffset = pRequest->nBaseLen;
  int nFields = pRequest->nFields < kMaxQuoteFields ? pRequest->nFields : kMaxQuoteFields;
  for (int i = 0; i < nFields; ++i) {
    int nField = m_pRTItem->GetFieldNo(pRequest->anFieldKind[i]);
    m_pRTItem->GetField(pszDataSet, nField, -1, 1, pRequest->anFieldLen[i], pOut + nOffset);
    nOffset += pRequest->anFieldLen[i];
  }
  return GetIndexes(pszDataSet, nIndexCapacity, pnIndexes);
}

HRESULT CMVSymbol::GetTick(const char* pszDataSet, int nKind, int nStart, int nCount,
                           int nRecordSize, int nDestSize, void* pDest, int* pnOutput) {
  if (!m_pRTItem) return E_FAIL;
  int nField = m_pRTItem->GetFieldNo(static_cast<SHORT>(nKind));
  int nResult = m_pRTItem->GetField(pszDataSet, nField, nStart, nCount,
                                    static_cast<SHORT>(nRecordSize), pDest);
  if (pnOutput) *pnOutput = nResult;
  return S_OK;
}

HRESULT CMVSymbol::GetCurrentIndex(const char* pszDataSet, int nCapacity, int* pnIndexes) {
  if (!m_pRTItem) return E_FAIL;
  return GetIndexes(pszDataSet, nCapacity, pnIndexes);
}

HRESULT CMVSymbol::AddQuote(int nClientHandle) {
  IRTProxy* pRT = RTProvider();
  if (!m_pRTItem || !pRT) return S_OK;
  try {
    FeedKey key = KeyOf(m_pDBItem);
    int nBatch = pRT->BeginAddBatch();
    pRT->AddToBatch(nBatch, key.nSymNo1, key.nSymNo2, key.strFeed.c_str());
    ReferenceChangeList changes;
    pRT->CommitAddBatch(nBatch, 1, 1, nClientHandle, changes);
    CMVObjModule::Instance().UpdateReference(changes);
  } catch (const std::exception& e) {
    MVObjLog().Write(QOLOG_ERROR, "SymAddQuote : %s", e.what());
  }
  return S_OK;
}

HRESULT CMVSymbol::RemoveQuote(int nClientHandle) {
  IRTProxy* pRT = RTProvider();
  if (!m_pRTItem || !pRT) return E_FAIL;
  FeedKey key = KeyOf(m_pDBItem);
  int nBatch = pRT->BeginRemoveBatch();
  pRT->RemoveFromBatch(nBatch, key.nSymNo1, key.nSymNo2, key.strFeed.c_str());
  ReferenceChangeList changes;
  pRT->CommitRemoveBatch(nBatch, 1, nClientHandle, changes);
  CMVObjModule::Instance().UpdateReference(changes);
  return S_OK;
}

HRESULT CMVSymbol::AddTick(int nKind, int nValue) {
  IRTProxy* pRT = RTProvider();
  if (!m_pRTItem || !pRT) return S_OK;
  try {
    FeedKey key = KeyOf(m_pDBItem);
    int nField = m_pRTItem->GetFieldNo(static_cast<SHORT>(nKind));
    pRT->AddTick(nField, key.nSymNo1, key.nSymNo2, key.strFeed.c_str(), nValue);
  } catch (const std::exception& e) {
    MVObjLog().Write(QOLOG_ERROR, "SymAddTick : %s", e.what());
  }
  return S_OK;
}

HRESULT CMVSymbol::RemoveTick(int nKind, int nValue) {
  IRTProxy* pRT = RTProvider();
  if (!m_pRTItem || !m_pDBItem || !pRT) return E_FAIL;
  FeedKey key = KeyOf(m_pDBItem);
  int nField = m_pRTItem->GetFieldNo(static_cast<SHORT>(nKind));
  pRT->RemoveTick(nField, key.nSymNo1, key.nSymNo2, key.strFeed.c_str(), nValue);
  return S_OK;
}

HRESULT CMVSymbol::GetExtendedAttr(SHORT* pnCount, void** ppRecords, int* pnSize) {
  if (!m_pDBItem) return E_FAIL;
  void* pRecords = nullptr;
  SHORT nCount = 0;
  int nResult = m_pDBItem->GetExtendedAttr(&pRecords, &nCount);
  return PutTable(nResult, nCount, pRecords, MV_EXT_ATTR_RECORD_SIZE, pnCount, ppRecords, pnSize);
}

HRESULT CMVSymbol::GetHistAckDate(int nFreq, int* pnOutput) {
  if (!m_pDBItem) return E_FAIL;
  int n = m_pDBItem->GetHistAckDate(nFreq);
  if (pnOutput) *pnOutput = n;
  return S_OK;
}

HRESULT CMVSymbol::GetLotSize(int nValue, int* pnOutput) {
  if (!m_pDBItem) return E_FAIL;
  int n = m_pDBItem->GetLotSize(nValue);
  if (pnOutput) *pnOutput = n;
  return S_OK;
}

HRESULT CMVSymbol::GetHistDataCount(const char* pszDataSet, int nFreq, int* pnOutput) {
  if (!m_pDBItem) return E_FAIL;
  int n = m_pDBItem->GetHistDataCount(pszDataSet, nFreq);
  if (pnOutput) *pnOutput = n;
  return S_OK;
}

HRESULT CMVSymbol::ClearBuffer(int nFlags, const char* pszText) {
  if ((nFlags & 1) && m_pRTItem) m_pRTItem->ClearBuffer();
  if (!m_pDBItem) return S_OK;
  if (nFlags & 2) {
    for (int i = 1; i <= 55; ++i) m_pDBItem->ClearDBData(i);
  }
  if (nFlags & 4) {
    for (int i = 1; i <= 31; ++i) m_pDBItem->ClearHistData(i);
  }
  if (nFlags & 8) {
    for (int i = 8; i <= 22; ++i) {
      for (int j = 1; j <= 99; ++j) m_pDBItem->ClearTAData(j, i, pszText);
    }
  }
  return S_OK;
}

HRESULT CMVSymbol::AddFixPage(int nPage, int nValue) {
  if (!m_pRTItem) {
    MVObjLog().Write(QOLOG_TRACE, "+++++ AddFixPage : !m_pRTItem");
    return S_OK;
  }
  if (IRTProxy* pRT = RTProvider()) {
    FeedKey key = KeyOf(m_pDBItem);
    pRT->AddFixPage(static_cast<SHORT>(nPage), key.nSymNo1, key.nSymNo2, key.strFeed.c_str(),
                    nValue);
  }
  MVObjLog().Write(QOLOG_TRACE, "+++++ AddFixPage : OK");
  return S_OK;
}

HRESULT CMVSymbol::RemoveFixPage(int nPage, int nValue) {
  if (!m_pDBItem) {
    MVObjLog().Write(QOLOG_TRACE, "----- RemoveFixPage : !m_pDBItem");
    return S_OK;
  }
  if (IRTProxy* pRT = RTProvider()) {
    FeedKey key = KeyOf(m_pDBItem);
    pRT->RemoveFixPage(static_cast<SHORT>(nPage), key.nSymNo1, key.nSymNo2, key.strFeed.c_str(),
                       nValue);
  }
  MVObjLog().Write(QOLOG_TRACE, "----- RemoveFixPage : OK");
  return S_OK;
}

HRESULT CMVSymbol::GetFixPage(const char* pszDataSet, int nPage, int nKind, char* pszText, int b,
                              int a) {
  if (!m_pRTItem) return E_FAIL;
  int nResult = m_pRTItem->GetFixPage(pszDataSet, static_cast<SHORT>(nPage),
                                      static_cast<SHORT>(nKind), pszText, b, a);
  return nResult ? S_OK : E_FAIL;
}

HRESULT CMVSymbol::UpdateData(int nFlags, const char* pszText) {
  if ((nFlags & 1) && m_pRTItem) m_pRTItem->UpdateData(-1, -1);
  if (!m_pDBItem) return S_OK;
  if (nFlags & 2) m_pDBItem->UpdateDBData(-1);
  if (nFlags & 4) m_pDBItem->UpdateHistData(-1);
  if (nFlags & 8) m_pDBItem->UpdateTAData(-1, -1, pszText);
  return S_OK;
}

HRESULT CMVSymbol::GetHDBeforeData(const char* pszDataSet, int j, int k, int l, int m, int n,
                                   int nConst, int p) {
  if (!m_pDBItem) return E_FAIL;
  return m_pDBItem->GetHDData(pszDataSet, j, k, l, m, n, nConst, p) ? S_OK : E_FAIL;
}

HRESULT CMVSymbol::GetHDAfterData(const char* pszDataSet, int j, int k, int l, int m, int n,
                                  int nConst, int p) {
  // The database side has one history-detail read for both directions.
  return GetHDBeforeData(pszDataSet, j, k, l, m, n, nConst, p);
}

HRESULT CMVSymbol::GetTADataBefore2(const char* pszDataSet, int nTAType, int nFreq, int l, int k,
                                    int j, int m, int* pnOutput, int n, int q) {
  if (!m_pDBItem) return E_FAIL;
  int nResult = m_pDBItem->GetTADataBefore(nTAType, nFreq, l, k, j, m, n, pszDataSet, q);
  if (pnOutput) *pnOutput = nResult;
  return S_OK;
}

HRESULT CMVSymbol::GetTADataAfter2(const char* pszDataSet, int nTAType, int nFreq, int l, int k,
                                   int j, int m, int* pnOutput, int n, int q) {
  if (!m_pDBItem) return E_FAIL;
  int nResult = m_pDBItem->GetTADataAfter(nTAType, nFreq, l, k, j, m, n, pszDataSet, q);
  if (pnOutput) *pnOutput = nResult;
  return S_OK;
}

HRESULT CMVSymbol::GetHistDataBefore2(const char* pszDataSet, int nFreq, int l, int m, int k, int j,
                                      int n, int p, int* pnOutput, int q) {
  if (!m_pDBItem) return E_FAIL;
  int nResult = m_pDBItem->GetHistDataBefore(nFreq, l, m, k, j, n, p, pszDataSet, q);
  if (pnOutput) *pnOutput = nResult;
  return S_OK;
}

HRESULT CMVSymbol::GetHistDataAfter2(const char* pszDataSet, int nFreq, int l, int m, int k, int j,
                                     int n, int p, int* pnOutput, int q) {
  if (!m_pDBItem) return E_FAIL;
  int nResult = m_pDBItem->GetHistDataAfter(nFreq, l, m, k, j, n, p, pszDataSet, q);
  if (pnOutput) *pnOutput = nResult;
  return S_OK;
}

HRESULT CMVSymbol::GetFieldBlock(const char* pszDataSet, const char* pszFieldList, int* pnSize,
                                 void** ppBlock) {
  if (!m_pDBItem || !m_pRTItem || !pnSize) return E_FAIL;
  ProviderSymbolRecord record{};
  m_pDBItem->GetBaseAttr(&record);
  m_pRTItem->GetBaseAttr(&record);

  // Field ids index the record's tables of kinds and lengths.
  std::vector<int> ids;
  for (const std::string& item : win::Split(pszFieldList, ',', win::SplitEmpty::Drop)) {
    int id = std::atoi(item.c_str());
    if (id >= 0 && id < kMaxQuoteFields) ids.push_back(id);
  }
  int nSize = record.nBaseLen > 0 ? record.nBaseLen : 0;
  for (int id : ids) nSize += record.anFieldLen[id] > 0 ? record.anFieldLen[id] : 0;

  BYTE* pBlock = static_cast<BYTE*>(std::calloc(nSize > 0 ? nSize : 1, 1));
  if (!pBlock) return E_FAIL;
  m_pRTItem->GetBaseQuote(pszDataSet, pBlock, record.nBaseLen);
  int nOffset = record.nBaseLen > 0 ? record.nBaseLen : 0;
  for (int id : ids) {
    if (record.anFieldLen[id] <= 0) continue;
    int nField = m_pRTItem->GetFieldNo(record.anFieldKind[id]);
    m_pRTItem->GetField(pszDataSet, nField, -1, 1, record.anFieldLen[id], pBlock + nOffset);
    nOffset += record.anFieldLen[id];
  }
  *pnSize = nSize;
  if (ppBlock) {
    *ppBlock = pBlock;
  } else {
    std::free(pBlock);
  }
  return S_OK;
}

HRESULT CMVSymbol::GetTickArray(const char* pszDataSet, int nKind, int nRecordSize, int* pnStart,
                                int* pnCount, int nOutput, int* pnResult) {
  if (!m_pRTItem) return E_FAIL;
  int nField = m_pRTItem->GetFieldNo(static_cast<SHORT>(nKind));
  m_pRTItem->GetTickArray(pszDataSet, nField, static_cast<SHORT>(nRecordSize), nOutput, pnStart,
                          pnCount, pnResult);
  return S_OK;
}

HRESULT CMVSymbol::AskPageupTickData(int nKind, int nStart, int nCount) {
  if (!m_pRTItem) return E_FAIL;
  int nField = m_pRTItem->GetFieldNo(static_cast<SHORT>(nKind));
  return m_pRTItem->AskPageupTickData(nField, nStart, nCount) ? S_OK : E_FAIL;
}

HRESULT CMVSymbol::AddHistDailyTickData(int a, int b) {
  if (!m_pDBItem) return E_FAIL;
  return m_pDBItem->AddHistDailyTickData(a, b) ? S_OK : E_FAIL;
}

HRESULT CMVSymbol::RemoveHistDailyTickData(int a, int b) {
  if (!m_pDBItem) return E_FAIL;
  m_pDBItem->RemoveHistDailyTickData(a, b);
  return S_OK;
}

HRESULT CMVSymbol::GetHistDailyTickData(int a, int b, int* pnFirst, int* pnSecond) {
  if (!m_pDBItem) return E_FAIL;
  int nFirst = 0;
  int nSecond = 0;
  int nResult = m_pDBItem->GetHistDailyTickData(a, b, &nFirst, &nSecond);
  if (pnSecond) *pnSecond = nSecond;
  if (pnFirst) *pnFirst = nFirst;
  return nResult ? S_OK : E_FAIL;
}

HRESULT CMVSymbol::MergeMinData(int j, void* k, void* l, int m, int n, int p) {
  if (!m_pDBItem || !m_pRTItem) return E_FAIL;
  MergeMinRequest request;
  request.nKind = p & 0xFF;
  m_pDBItem->FillMergeRequest(&request);
  int nResult = m_pRTItem->MergeMinData(j, k, l, m, n, p, &request);
  std::free(request.pData);
  return nResult ? S_OK : E_FAIL;
}

HRESULT CMVSymbol::GetHistSerial(int nFreq, int* pnRefill, int* pnChange) {
  if (!m_pDBItem) return E_FAIL;
  return m_pDBItem->GetHistSerial(nFreq, pnRefill, pnChange) ? S_OK : E_FAIL;
}

// ---------------------------------------------------------------------------------------------
// CMVNewsSymbol

CMVNewsSymbol::CMVNewsSymbol(IDBNewsSymbol* pDBNews, IRTNewsSymbol* pRTNews)
    : m_pDBNews(pDBNews), m_pRTNews(pRTNews) {
  if (m_pDBNews) m_pDBNews->AddRef();
  if (m_pRTNews) m_pRTNews->AddRef();
}

CMVNewsSymbol::~CMVNewsSymbol() {
  if (m_pDBNews) m_pDBNews->Release();
  if (m_pRTNews) m_pRTNews->Release();
}

HRESULT CMVNewsSymbol::GetItemInfo(const char* pszDataSet, int nSize, void* pDest, int nStart,
                                   int nCount, int* pnWritten) {
  int n = 0;
  if (m_pDBNews) {
    n = m_pDBNews->GetItemInfo(pszDataSet, nSize, pDest, nStart, nCount);
  } else if (m_pRTNews) {
    n = m_pRTNews->GetItemInfo(pszDataSet, nSize, pDest, nStart, nCount);
  }
  if (pnWritten) *pnWritten = n;
  return S_OK;
}

HRESULT CMVNewsSymbol::GetHeadline(const char* pszDataSet, int nSize, void* pDest, int nStart,
                                   int nCount, int* pnWritten) {
  int n = 0;
  if (m_pDBNews) {
    n = m_pDBNews->GetHeadline(pszDataSet, nSize, pDest, nStart, nCount);
  } else if (m_pRTNews) {
    n = m_pRTNews->GetHeadline(pszDataSet, nSize, pDest, nStart, nCount);
  }
  if (pnWritten) *pnWritten = n;
  return S_OK;
}

namespace {

HRESULT PutNewsTable(bool bAsked, int nResult, int nCount, void* pRecords, int nRecordSize,
                     int* pnCount, void** ppRecords, int* pnSize) {
  if (bAsked && !nResult) return E_FAIL;
  if (pnCount) *pnCount = nCount;
  if (ppRecords) *ppRecords = pRecords;
  if (pnSize) *pnSize = nCount * nRecordSize;
  return S_OK;
}

}  // namespace

HRESULT CMVNewsSymbol::GetItemTable1(const char* pszDataSet, int nIndex, int* pnCount,
                                     void** ppRecords, int* pnSize) {
  void* pRecords = nullptr;
  int nCount = 0;
  int nResult = 0;
  if (m_pDBNews) {
    nResult = m_pDBNews->GetItemTable1(pszDataSet, nIndex, &pRecords, &nCount);
  } else if (m_pRTNews) {
    nResult = m_pRTNews->GetItemTable1(pszDataSet, nIndex, &pRecords, &nCount);
  }
  return PutNewsTable(m_pDBNews || m_pRTNews, nResult, nCount, pRecords, MV_NEWS_TABLE1_RECORD_SIZE,
                      pnCount, ppRecords, pnSize);
}

HRESULT CMVNewsSymbol::GetItemTable2(const char* pszDataSet, int nIndex, int* pnCount,
                                     void** ppRecords, int* pnSize) {
  void* pRecords = nullptr;
  int nCount = 0;
  int nResult = 0;
  if (m_pDBNews) {
    nResult = m_pDBNews->GetItemTable2(pszDataSet, nIndex, &pRecords, &nCount);
  } else if (m_pRTNews) {
    nResult = m_pRTNews->GetItemTable2(pszDataSet, nIndex, &pRecords, &nCount);
  }
  return PutNewsTable(m_pDBNews || m_pRTNews, nResult, nCount, pRecords, MV_NEWS_TABLE2_RECORD_SIZE,
                      pnCount, ppRecords, pnSize);
}

HRESULT CMVNewsSymbol::GetDetail(const char* pszDataSet, int a, int b, void** ppText) {
  void* pText = nullptr;
  if (m_pDBNews) {
    m_pDBNews->GetDetail(pszDataSet, a, b, &pText);
  } else if (m_pRTNews) {
    m_pRTNews->GetDetail(pszDataSet, a, b, &pText);
  }
  if (ppText) *ppText = pText;
  return S_OK;
}

HRESULT CMVNewsSymbol::GetCount(const char* pszDataSet, int* pnCount) {
  int n = 0;
  if (m_pDBNews) {
    n = m_pDBNews->GetCount();
  } else if (m_pRTNews) {
    n = m_pRTNews->GetCount(pszDataSet);
  }
  if (pnCount) *pnCount = n;
  return S_OK;
}

// ---------------------------------------------------------------------------------------------
// CMVStockNewsSymbol

CMVStockNewsSymbol::CMVStockNewsSymbol(IDBStockNewsSymbol* pNews) : m_pNews(pNews) {
  if (m_pNews) m_pNews->AddRef();
}

CMVStockNewsSymbol::~CMVStockNewsSymbol() {
  if (m_pNews) m_pNews->Release();
}

HRESULT CMVStockNewsSymbol::GetStockNewsHeadline(const char* pszDataSet, SHORT* pnCount,
                                                 void** ppRecords, int* pnSize) {
  if (!m_pNews) return E_FAIL;
  void* pRecords = nullptr;
  SHORT nCount = 0;
  if (!m_pNews->GetHeadline(pszDataSet, &pRecords, &nCount)) return E_FAIL;
  const int nBytes = nCount > 0 ? nCount * MV_STOCK_NEWS_HEADLINE_SIZE : 0;
  BYTE* pCopy = nullptr;
  if (nBytes > 0) {
    // One byte more, so the block also reads as a zero-terminated text.
    pCopy = static_cast<BYTE*>(std::malloc(static_cast<size_t>(nBytes) + 1));
    if (!pCopy) return E_FAIL;
    if (pRecords) {
      std::memcpy(pCopy, pRecords, static_cast<size_t>(nBytes));
    } else {
      std::memset(pCopy, 0, static_cast<size_t>(nBytes));
    }
    pCopy[nBytes] = 0;
  }
  if (pnCount) *pnCount = nCount;
  if (pnSize) *pnSize = nBytes;
  if (ppRecords) {
    *ppRecords = pCopy;
  } else {
    std::free(pCopy);
  }
  return S_OK;
}

HRESULT CMVStockNewsSymbol::GetStockNewsDetail(const char* pszDataSet, int a, int b, int c, int d,
                                               void** ppText) {
  if (!m_pNews) return E_FAIL;
  void* pText = nullptr;
  int nResult = m_pNews->GetDetail(pszDataSet, a, b, c, d, &pText);
  if (ppText) *ppText = pText;
  return nResult ? S_OK : E_FAIL;
}

HRESULT CMVStockNewsSymbol::ClearStockNewsHeadline(const char* pszDataSet) {
  if (!m_pNews) return E_FAIL;
  return m_pNews->ClearHeadline(pszDataSet) ? S_OK : E_FAIL;
}
