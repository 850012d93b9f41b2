#include "server/MVObj2/MVApplication.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string_view>

#include "server/MVObj2/MVObjModule.h"
#include "server/MVObj2/MVSymbol.h"
#include "server/MVObj2/ModuleProviders.h"
#include "server/MVObj2/ProviderSinkHub.h"
#include "server/common/FixedArray.h"
#include "win/TextUtil.h"

namespace {

using mvobj::detail::DB;
using mvobj::detail::RT;

// The key under which two lists are compared: one real-time subscription per pair text.
std::string PairText(IDBSymbol* pSymbol) {
  std::string first = pSymbol->GetPairCode();
  std::string second = pSymbol->HasPairCode2() ? pSymbol->GetPairCode2() : first;
  return first + "," + second;
}

// Hands out a provider table: count, records (freed here when the caller does not take them,
// since nobody else could) and byte size.
HRESULT PutTableOrFree(int nResult, void* pRecords, SHORT nCount, int nRecordSize, SHORT* pnCount,
                       void** ppRecords, int* pnSize) {
  if (!nResult) {
    if (pRecords) free(pRecords);
    return E_FAIL;
  }
  if (pnCount) *pnCount = nCount;
  if (pnSize) *pnSize = nCount * nRecordSize;
  if (ppRecords) {
    *ppRecords = pRecords;
  } else if (pRecords) {
    free(pRecords);
  }
  return S_OK;
}

// Reads a provider table through read(&records, &count) and hands it out as PutTableOrFree does.
template <class Read>
HRESULT ReadTable(int nRecordSize, SHORT* pnCount, void** ppRecords, int* pnSize, Read read) {
  void* p = nullptr;
  SHORT n = 0;
  int r = read(&p, &n);
  return PutTableOrFree(r, p, n, nRecordSize, pnCount, ppRecords, pnSize);
}

// Reads a provider block through read(&data, &size); the size is written even when the caller
// does not want the block.
template <class Read>
HRESULT ReadBlock(void** ppData, int* pnSize, Read read) {
  void* pData = nullptr;
  int nSize = 0;
  if (!read(&pData, pnSize ? pnSize : &nSize)) return E_FAIL;
  if (ppData) *ppData = pData;
  return S_OK;
}

// The symbol id of a quote buffer record: up to 19 characters, blanks around it dropped.
std::string QuoteRecordID(const char* pszField) {
  return win::Trim({pszField, strnlen(pszField, 19)});
}

// The text of a fixed-width, possibly unterminated record field.
std::string FieldText(const char* pszField, size_t nWidth) {
  return std::string(pszField, strnlen(pszField, nWidth));
}

IRTItem* RTItemOf(IDBSymbol* pSymbol) {
  IRTProxy* pRT = RT();
  if (!pRT || !pSymbol) return nullptr;
  return pRT->GetItem(pSymbol->GetSymNo1(), pSymbol->GetSymNo2(), MVFeedName(pSymbol).c_str(), 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Subscriptions

void CQuoteSubscription::Build(const char* pszList) {
  m_map.clear();
  m_entries.clear();
  std::vector<std::string> items = win::Split(pszList, ',', win::SplitEmpty::Drop);
  // Sized once: the map and the real-time batches hold the entries' addresses.
  m_entries.resize(items.size());
  IDBProxy* pDB = DB();
  if (!pDB) return;
  for (size_t i = 0; i < items.size(); ++i) {
    IDBSymbol* pSymbol = pDB->GetSymbol(items[i].c_str());
    if (!pSymbol) continue;
    QuoteSubscriptionEntry& entry = m_entries[i];
    entry.FeedName = MVFeedName(pSymbol);
    entry.nSymNo1 = pSymbol->GetSymNo1();
    entry.nSymNo2 = pSymbol->GetSymNo2();
    m_map[PairText(pSymbol)] = &entry;
  }
}

CMVApplication::CMVApplication() {
  InitializeCriticalSection(&m_csCounter);
  InitializeCriticalSection(&m_csSubscriptions);
}

CMVApplication::~CMVApplication() {
  if (m_pHub) {
    // A provider must never call into a destroyed hub.
    if (IDBProxy* pDB = DB()) pDB->UnregisterSink(m_pHub->GetDBSink());
    if (IRTProxy* pRT = RT()) pRT->UnregisterSink(m_pHub->GetRTSink());
    m_pHub.reset();
  }
  // The handles die with the binding; the real-time side is not asked to unsubscribe.
  {
    CCriticalSectionGuard lock(&m_csSubscriptions);
    m_subscriptions.clear();
  }
  MVObjLog().Write(QOLOG_TRACE, "Application Release ");
  DeleteCriticalSection(&m_csSubscriptions);
  DeleteCriticalSection(&m_csCounter);
}

uint16_t CMVApplication::NextHandle() {
  CCriticalSectionGuard lock(&m_csCounter);
  m_nHandleCounter = static_cast<int16_t>(static_cast<uint16_t>(m_nHandleCounter) + 1);
  return static_cast<uint16_t>(m_nHandleCounter);
}

size_t CMVApplication::GetSubscriptionCount() {
  CCriticalSectionGuard lock(&m_csSubscriptions);
  return m_subscriptions.size();
}

const CQuoteSubscription* CMVApplication::FindSubscription(int nHandle) {
  CCriticalSectionGuard lock(&m_csSubscriptions);
  auto it = m_subscriptions.find(static_cast<uint16_t>(nHandle));
  return it == m_subscriptions.end() ? nullptr : it->second.get();
}

HRESULT CMVApplication::AddQuote(const char* pszList, int a, int b, int* pnHandle) {
  try {
    uint16_t nHandle = NextHandle();
    auto pSubscription = std::make_unique<CQuoteSubscription>(nHandle);
    pSubscription->Build(pszList);
    if (IRTProxy* pRT = RT()) {
      int nBatch = pRT->BeginAddBatch();
      for (auto& [pair, pEntry] : pSubscription->m_map)
        pRT->AddToBatch(nBatch, pEntry->nSymNo1, pEntry->nSymNo2, pEntry->FeedName.c_str());
      ReferenceChangeList changes;
      pRT->CommitAddBatch(nBatch, 1, a, b, changes);
      CMVObjModule::Instance().UpdateReference(changes);
    }
    {
      CCriticalSectionGuard lock(&m_csSubscriptions);
      // Only after 65536 handles can a number come round while still in use; the newer list
      // wins.
      m_subscriptions[nHandle] = std::move(pSubscription);
    }
    if (pnHandle) *pnHandle = nHandle;
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  } catch (const std::exception& e) {
    MVObjLog().Write(QOLOG_ERROR, "App Add Quote : %.255s", e.what());
    return S_OK;
  }
}

HRESULT CMVApplication::UpdateQuote(int nHandle, const char* pszList, int a, int b) {
  try {
    CQuoteSubscription* pOld = nullptr;
    {
      CCriticalSectionGuard lock(&m_csSubscriptions);
      auto it = m_subscriptions.find(static_cast<uint16_t>(nHandle));
      if (it != m_subscriptions.end()) pOld = it->second.get();
    }
    if (!pOld) return E_FAIL;

    CQuoteSubscription fresh(pOld->m_nHandle);
    fresh.Build(pszList);
    if (IRTProxy* pRT = RT()) {
      int nBatch = pRT->BeginRemoveBatch();
      for (auto& [pair, pEntry] : pOld->m_map) {
        if (!fresh.m_map.count(pair))
          pRT->RemoveFromBatch(nBatch, pEntry->nSymNo1, pEntry->nSymNo2, pEntry->FeedName.c_str());
      }
      ReferenceChangeList removed;
      pRT->CommitRemoveBatch(nBatch, a, b, removed);
      CMVObjModule::Instance().UpdateReference(removed);

      nBatch = pRT->BeginAddBatch();
      for (auto& [pair, pEntry] : fresh.m_map) {
        if (!pOld->m_map.count(pair))
          pRT->AddToBatch(nBatch, pEntry->nSymNo1, pEntry->nSymNo2, pEntry->FeedName.c_str());
      }
      ReferenceChangeList added;
      pRT->CommitAddBatch(nBatch, 1, a, b, added);
      CMVObjModule::Instance().UpdateReference(added);
    }
    // Take over what was just subscribed instead of looking the list up a second time: a
    // symbol that vanished in between would otherwise leave the provider's view and ours apart.
    // Swapping keeps every entry where it is, so both maps stay valid.
    std::swap(pOld->m_entries, fresh.m_entries);
    std::swap(pOld->m_map, fresh.m_map);
    return S_OK;
  } catch (const std::exception& e) {
    MVObjLog().Write(QOLOG_ERROR, "App Update Quote : %.255s", e.what());
    return S_OK;
  }
}

HRESULT CMVApplication::RemoveQuote(int nHandle, int a, int b) {
  try {
    std::unique_ptr<CQuoteSubscription> pSubscription;
    {
      CCriticalSectionGuard lock(&m_csSubscriptions);
      auto it = m_subscriptions.find(static_cast<uint16_t>(nHandle));
      if (it != m_subscriptions.end()) {
        pSubscription = std::move(it->second);
        m_subscriptions.erase(it);
      }
    }
    if (!pSubscription) return S_OK;
    if (IRTProxy* pRT = RT()) {
      int nBatch = pRT->BeginRemoveBatch();
      for (auto& [pair, pEntry] : pSubscription->m_map)
        pRT->RemoveFromBatch(nBatch, pEntry->nSymNo1, pEntry->nSymNo2, pEntry->FeedName.c_str());
      ReferenceChangeList changes;
      pRT->CommitRemoveBatch(nBatch, a, b, changes);
      CMVObjModule::Instance().UpdateReference(changes);
    }
    return S_OK;
  } catch (const std::exception& e) {
    MVObjLog().Write(QOLOG_ERROR, "App Remove Quote : %.255s", e.what());
    return S_OK;
  }
}

HRESULT CMVApplication::GetQuote(const char* pszDataSet, int nBufferLen, char* pBuffer,
                                 int nRecords) {
  if (!pBuffer) return E_FAIL;
  try {
    IDBProxy* pDB = DB();
    long long nOffset = 0;
    for (int r = 0; r < nRecords; ++r) {
      // A header that does not fit ends the walk: nothing after it can be located.
      if (nOffset + MV_QUOTE_BUFFER_HEADER_SIZE > nBufferLen) break;
      QuoteBufferHeader header;
      memcpy(&header, pBuffer + nOffset, sizeof header);
      if (header.nFields < 0 || header.nFields > 24 || header.nBaseLen < 0) break;
      long long nDataLen = header.nBaseLen;
      bool bBadLength = false;
      for (int i = 0; i < header.nFields; ++i) {
        if (header.anFieldLen[i] < 0) bBadLength = true;
        nDataLen += header.anFieldLen[i];
      }
      if (bBadLength) break;

      char* pData = pBuffer + nOffset + MV_QUOTE_BUFFER_HEADER_SIZE;
      std::string id = QuoteRecordID(header.szID);
      IDBSymbol* pSymbol = pDB && !id.empty() ? pDB->GetSymbol(id.c_str()) : nullptr;
      if (pSymbol) {
        IRTItem* pItem = RTItemOf(pSymbol);
        if (pItem && nOffset + MV_QUOTE_BUFFER_HEADER_SIZE + nDataLen <= nBufferLen) {
          pItem->GetBaseQuote(pszDataSet, pData, header.nBaseLen);
          int nPos = header.nBaseLen;
          for (int i = 0; i < header.nFields; ++i) {
            pItem->GetField(pszDataSet, pItem->GetFieldNo(header.anFieldKind[i]), -1, 1,
                            header.anFieldLen[i], pData + nPos);
            nPos += header.anFieldLen[i];
          }
        }
      }
      nOffset += MV_QUOTE_BUFFER_HEADER_SIZE + nDataLen;
    }
  } catch (const std::exception& e) {
    MVObjLog().Write(QOLOG_ERROR, "App Get Quote : %.255s", e.what());
  }
  return S_OK;
}

// ---------------------------------------------------------------------------------------------
// Symbols and news objects

HRESULT CMVApplication::GetSymbol(const char* pszID, CMVSymbol** ppSymbol) {
  if (!ppSymbol) return E_FAIL;
  *ppSymbol = nullptr;
  try {
    IDBProxy* pDB = DB();
    IDBSymbol* pDBItem = pDB && pszID ? pDB->GetSymbol(pszID) : nullptr;
    if (!pDBItem) return E_FAIL;
    *ppSymbol = new CMVSymbol(this, pDBItem, RTItemOf(pDBItem));
    return S_OK;
  } catch (const std::exception& e) {
    MVObjLog().Write(QOLOG_ERROR, "AppGetSymol : %.255s", e.what());
    return S_OK;
  }
}

HRESULT CMVApplication::GetSymbolByValue(const char* pszID, int nValue, CMVSymbol** ppSymbol) {
  if (!ppSymbol) return E_FAIL;
  *ppSymbol = nullptr;
  try {
    IDBProxy* pDB = DB();
    IDBSymbol* pDBItem = pDB && pszID ? pDB->GetSymbolByCode(pszID, nValue) : nullptr;
    if (!pDBItem) return E_FAIL;
    *ppSymbol = new CMVSymbol(this, pDBItem, RTItemOf(pDBItem));
    return S_OK;
  } catch (const std::exception& e) {
    MVObjLog().Write(QOLOG_ERROR, "AppGetSymol : %.255s", e.what());
    return S_OK;
  }
}

HRESULT CMVApplication::ReleaseSymbol(CMVSymbol* pSymbol) {
  delete pSymbol;
  return S_OK;
}

HRESULT CMVApplication::GetSymbolValue(const char* pszID, int* pnValue) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  int nValue = pDB->GetSymbolValue(pszID);
  if (pnValue) *pnValue = nValue;
  return S_OK;
}

HRESULT CMVApplication::GetNewsSymbol(const char* pszText, const char* pszText2,
                                      CMVNewsSymbol** ppNews) {
  if (!ppNews) return E_FAIL;
  *ppNews = nullptr;
  IDBNewsSymbol* pDBNews = nullptr;
  IRTNewsSymbol* pRTNews = nullptr;
  if (IDBProxy* pDB = DB()) pDBNews = pDB->GetNewsSymbol(pszText, pszText2);
  if (!pDBNews) {
    if (IRTProxy* pRT = RT()) pRTNews = pRT->GetNewsSymbol(pszText, pszText2);
  }
  if (!pDBNews && !pRTNews) return E_FAIL;
  *ppNews = new (std::nothrow) CMVNewsSymbol(pDBNews, pRTNews);
  return *ppNews ? S_OK : E_FAIL;
}

HRESULT CMVApplication::ReleaseNewsSymbol(CMVNewsSymbol* pNews) {
  delete pNews;
  return S_OK;
}

HRESULT CMVApplication::GetStockNewsSymbol(const char* pszID, const char* pszText, int nValue,
                                           CMVStockNewsSymbol** ppNews) {
  if (!ppNews) return E_FAIL;
  *ppNews = nullptr;
  IDBProxy* pDB = DB();
  IDBSymbol* pSymbol = pDB && pszID ? pDB->GetSymbol(pszID) : nullptr;
  if (!pSymbol) return E_FAIL;
  IDBStockNewsSymbol* pObject =
      pDB->GetStockNewsSymbol(pszID, pszText, nValue, pSymbol->GetSymNo2());
  if (!pObject) return E_FAIL;
  *ppNews = new (std::nothrow) CMVStockNewsSymbol(pObject);
  return *ppNews ? S_OK : E_FAIL;
}

HRESULT CMVApplication::ReleaseStockNewsSymbol(CMVStockNewsSymbol* pNews) {
  delete pNews;
  return S_OK;
}

// ---------------------------------------------------------------------------------------------
// Listeners and start

HRESULT CMVApplication::AddNotify(INotifyListener* pListener, INT_PTR* pnCookie) {
  INT_PTR nCookie = m_pHub ? m_pHub->AddListener(pListener, FALSE) : 0;
  if (pnCookie) *pnCookie = nCookie;
  MVObjLog().Write(QOLOG_TRACE, "AddNotify : %lld", static_cast<long long>(nCookie));
  return S_OK;
}

HRESULT CMVApplication::RemoveNotify(INT_PTR nCookie) {
  if (m_pHub) m_pHub->RemoveListener(nCookie, FALSE);
  MVObjLog().Write(QOLOG_TRACE, "Remove Notify: %lld", static_cast<long long>(nCookie));
  return S_OK;
}

HRESULT CMVApplication::AddNotifyInProc(INotifyListener* pListener, INT_PTR* pnCookie) {
  if (pnCookie) *pnCookie = 0;
  // Without a started hub nothing would ever reach the listener.
  if (!m_pHub) return E_FAIL;
  INT_PTR nCookie = m_pHub->AddListener(pListener, TRUE);
  if (pnCookie) *pnCookie = nCookie;
  MVObjLog().Write(QOLOG_TRACE, "AddNotify InProc: %lld", static_cast<long long>(nCookie));
  return S_OK;
}

HRESULT CMVApplication::RemoveNotifyInProc(INT_PTR nCookie) {
  if (m_pHub) m_pHub->RemoveListener(nCookie, TRUE);
  MVObjLog().Write(QOLOG_TRACE, "RemoveNotify: %lld", static_cast<long long>(nCookie));
  return S_OK;
}

HRESULT CMVApplication::Start() {
  CMVObjModule& module = CMVObjModule::Instance();
  // Copies: the start stores the texts it is given into the very strings they come from.
  std::string dataSet = module.GetDataSet();
  std::string appID = module.GetAppID();
  std::string region = module.GetRegion();
  if (!module.Start(dataSet.c_str(), appID.c_str(), region.c_str())) return E_FAIL;
  IDBProxy* pDB = module.GetDBProxy();
  IRTProxy* pRT = module.GetRTProxy();
  if (!pDB || !pRT) return E_FAIL;
  if (m_bHubRegistered) return S_OK;
  // A hub held from an earlier call failed its initialisation; it goes with this object.
  if (m_pHub) return E_FAIL;
  m_pHub.reset(new (std::nothrow) CProviderSinkHub());
  if (!m_pHub || !m_pHub->Init()) return E_FAIL;
  pDB->RegisterSink(m_pHub->GetDBSink());
  pRT->RegisterSink(m_pHub->GetRTSink());
  m_bHubRegistered = TRUE;
  MVObjLog().Write(QOLOG_TRACE, "Application Init ");
  return S_OK;
}

// ---------------------------------------------------------------------------------------------
// Tables and lookups

HRESULT CMVApplication::GetExch(SHORT* pnCount, void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(MV_EXCH_RECORD_SIZE, pnCount, ppRecords, pnSize,
                   [&](void** pp, SHORT* pn) { return pDB->GetExch(pp, pn); });
}

HRESULT CMVApplication::GetExchQuoteType(int nExch, std::string& strText) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return pDB->GetExchQuoteType(nExch, strText) ? S_OK : E_FAIL;
}

HRESULT CMVApplication::GetInfoData(int nType, void** ppData, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadBlock(ppData, pnSize, [&](void** pp, int* pn) {
    return pDB->GetInfoData(static_cast<SHORT>(nType), pp, pn);
  });
}

HRESULT CMVApplication::GetTradeInfo(int nType, void** ppData, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadBlock(ppData, pnSize, [&](void** pp, int* pn) {
    return pDB->GetTradeInfo(static_cast<SHORT>(nType), pp, pn);
  });
}

HRESULT CMVApplication::GetExtendData(int nType, void** ppData, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadBlock(ppData, pnSize, [&](void** pp, int* pn) {
    return pDB->GetExtendData(static_cast<SHORT>(nType), pp, pn);
  });
}

HRESULT CMVApplication::AddInfoData(int nType) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return pDB->AddInfoData(static_cast<SHORT>(nType)) ? S_OK : E_FAIL;
}

HRESULT CMVApplication::RemoveInfoData(int nType) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  pDB->RemoveInfoData(static_cast<SHORT>(nType));
  return S_OK;
}

HRESULT CMVApplication::GetSpreadRule(SHORT* pnCount, void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(MV_SPREAD_RULE_RECORD_SIZE, pnCount, ppRecords, pnSize,
                   [&](void** pp, SHORT* pn) { return pDB->GetSpreadRule(pp, pn); });
}

HRESULT CMVApplication::GetTAData(SHORT* pnCount, void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(MV_TA_DATA_RECORD_SIZE, pnCount, ppRecords, pnSize,
                   [&](void** pp, SHORT* pn) { return pDB->GetTAData(pp, pn); });
}

HRESULT CMVApplication::GetSymbolType(SHORT* pnCount, void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(MV_SYMBOL_TYPE_RECORD_SIZE, pnCount, ppRecords, pnSize,
                   [&](void** pp, SHORT* pn) { return pDB->GetSymbolType(pp, pn); });
}

HRESULT CMVApplication::FindSymbol(const char* pszText, SHORT* pnCount, int a, int b,
                                   void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(MV_SYMBOL_INFO_RECORD_SIZE, pnCount, ppRecords, pnSize,
                   [&](void** pp, SHORT* pn) { return pDB->FindSymbol(pszText, pp, pn, a, b); });
}

HRESULT CMVApplication::FindSymbol2(const char* pszText, const char* pszText2, SHORT* pnCount,
                                    int a, int b, void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(
      MV_SYMBOL_INFO_RECORD_SIZE, pnCount, ppRecords, pnSize,
      [&](void** pp, SHORT* pn) { return pDB->FindSymbol2(pszText, pszText2, pp, pn, a, b); });
}

HRESULT CMVApplication::GetFieldInfo(SHORT* pnCount, void** ppRecords, int* pnSize) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  return ReadTable(MV_FIELD_INFO_RECORD_SIZE, pnCount, ppRecords, pnSize,
                   [&](void** pp, SHORT* pn) { return pRT->GetFieldInfo(pp, pn); });
}

HRESULT CMVApplication::GetSymbolInfo(const char* pszID, int nSize, void* pRecord) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return pDB->GetSymbolInfo(pszID, pRecord) ? S_OK : E_FAIL;
}

HRESULT CMVApplication::GetSubGroup(int nType, const char* pszID, SHORT* pnCount, void** ppRecords,
                                    int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(MV_GROUP_RECORD_SIZE, pnCount, ppRecords, pnSize, [&](void** pp, SHORT* pn) {
    return pDB->GetSubGroup(static_cast<SHORT>(nType), pszID, pp, pn);
  });
}

HRESULT CMVApplication::GetGroupSymbol(int nType, const char* pszID, SHORT* pnCount,
                                       void** ppRecords, int* pnSize, int nFlag) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(MV_SYMBOL_INFO_RECORD_SIZE, pnCount, ppRecords, pnSize,
                   [&](void** pp, SHORT* pn) {
                     return pDB->GetGroupSymbol(static_cast<SHORT>(nType), pszID, pp, pn, nFlag);
                   });
}

HRESULT CMVApplication::FindSymbolGroup(const char* pszID, const char* pszText2,
                                        const char* pszText3, SHORT* pnCount, void** ppRecords,
                                        int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(MV_GROUP_RECORD_SIZE, pnCount, ppRecords, pnSize, [&](void** pp, SHORT* pn) {
    return pDB->FindSymbolGroup(pszID, pszText2, pszText3, pp, pn);
  });
}

HRESULT CMVApplication::GetSymbolInfos(const char* pszList, SHORT* pnCount, void** ppRecords,
                                       int* pnSize) {
  IDBProxy* pDB = DB();
  std::vector<std::string> items = win::Split(pszList, ',', win::SplitEmpty::Drop);
  if (!pDB || items.empty()) return E_FAIL;
  BYTE* pBlock = static_cast<BYTE*>(calloc(items.size(), MV_SYMBOL_INFO_RECORD_SIZE));
  if (!pBlock) return E_FAIL;
  for (size_t i = 0; i < items.size(); ++i)
    pDB->GetSymbolInfo(items[i].c_str(), pBlock + i * MV_SYMBOL_INFO_RECORD_SIZE);
  return PutTableOrFree(1, pBlock, static_cast<SHORT>(items.size()), MV_SYMBOL_INFO_RECORD_SIZE,
                        pnCount, ppRecords, pnSize);
}

HRESULT CMVApplication::GetSymbolInfos2(int a, int b, int nValue, SHORT* pnCount, void** ppRecords,
                                        int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(
      MV_SYMBOL_INFO_RECORD_SIZE, pnCount, ppRecords, pnSize, [&](void** pp, SHORT* pn) {
        return pDB->GetSymbolInfos2(static_cast<SHORT>(a), static_cast<SHORT>(b), pp, pn, nValue);
      });
}

HRESULT CMVApplication::GetBaseAttrs(const char* pszList, SHORT* pnCount, void** ppRecords,
                                     int* pnSize) {
  try {
    std::vector<std::string> items = win::Split(pszList, ',', win::SplitEmpty::Drop);
    IDBProxy* pDB = DB();
    if (!pDB || items.empty()) return E_FAIL;
    IRTProxy* pRT = RT();
    CFixedArray records(MV_PROVIDER_SYMBOL_RECORD_SIZE, true);
    for (const std::string& item : items) {
      ProviderSymbolRecord record;
      memset(&record, 0, sizeof record);
      if (IDBSymbol* pSymbol = pDB->GetSymbol(item.c_str())) {
        pSymbol->GetBaseAttr(&record);
        if (pRT) pRT->FillBaseAttr(pSymbol->GetSymNo1(), pSymbol->GetSymNo2(), &record);
      }
      // Unknown items keep their place as a zero record: callers read by list position.
      records.Add(&record);
    }
    int nCount = records.GetSize();
    void* pBlock = malloc(static_cast<size_t>(nCount) * MV_PROVIDER_SYMBOL_RECORD_SIZE);
    if (!pBlock) return E_FAIL;
    memcpy(pBlock, records.GetData(), static_cast<size_t>(nCount) * MV_PROVIDER_SYMBOL_RECORD_SIZE);
    return PutTableOrFree(1, pBlock, static_cast<SHORT>(nCount), MV_PROVIDER_SYMBOL_RECORD_SIZE,
                          pnCount, ppRecords, pnSize);
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CMVApplication::GetTradeBaseAttrs(const char* pszList, SHORT* pnCount, void** ppRecords,
                                          int* pnSize) {
  try {
    std::vector<std::string> items = win::Split(pszList, ',', win::SplitEmpty::Drop);
    IDBProxy* pDB = DB();
    if (!pDB) return E_FAIL;
    CFixedArray records(MV_PROVIDER_SYMBOL_RECORD_SIZE, true);
    for (const std::string& item : items) {
      ProviderSymbolRecord record;
      memset(&record, 0, sizeof record);
      if (pDB->GetTradeBaseAttr(item.c_str(), &record)) records.Add(&record);
    }
    int nCount = records.GetSize();
    if (nCount == 0) return E_FAIL;
    void* pBlock = malloc(static_cast<size_t>(nCount) * MV_PROVIDER_SYMBOL_RECORD_SIZE);
    if (!pBlock) return E_FAIL;
    memcpy(pBlock, records.GetData(), static_cast<size_t>(nCount) * MV_PROVIDER_SYMBOL_RECORD_SIZE);
    return PutTableOrFree(1, pBlock, static_cast<SHORT>(nCount), MV_PROVIDER_SYMBOL_RECORD_SIZE,
                          pnCount, ppRecords, pnSize);
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CMVApplication::GetBaseAttrs2(int a, int b, int nValue, SHORT* pnCount, void** ppRecords,
                                      int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  void* p = nullptr;
  SHORT n = 0;
  if (!pDB->GetBaseAttrs2(static_cast<SHORT>(a), static_cast<SHORT>(b), &p, &n, nValue)) {
    if (p) free(p);
    return E_FAIL;
  }
  // Completed in place with the feed's values.
  if (IRTProxy* pRT = RT(); pRT && p) {
    auto* pRecords = static_cast<ProviderSymbolRecord*>(p);
    for (int i = 0; i < n; ++i) {
      ProviderSymbolRecord& record = pRecords[i];
      std::string id = FieldText(record.szID, sizeof record.szID);
      if (IDBSymbol* pSymbol = pDB->GetSymbolInExch(id.c_str(), record.nExchID))
        pRT->FillBaseAttr(pSymbol->GetSymNo1(), pSymbol->GetSymNo2(), &record);
    }
  }
  return PutTableOrFree(1, p, n, MV_PROVIDER_SYMBOL_RECORD_SIZE, pnCount, ppRecords, pnSize);
}

HRESULT CMVApplication::GetExtendAttr(const char* pszList, int nKind, SHORT* pnCount,
                                      void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  std::vector<std::string> items = win::Split(pszList, ',', win::SplitEmpty::Drop);
  if (!pDB || items.empty()) return E_FAIL;
  BYTE* pBlock = static_cast<BYTE*>(calloc(items.size(), MV_EXTENDED_ATTR_RECORD_SIZE));
  if (!pBlock) return E_FAIL;
  for (size_t i = 0; i < items.size(); ++i)
    pDB->GetExtendAttr(items[i].c_str(), static_cast<SHORT>(nKind),
                       pBlock + i * MV_EXTENDED_ATTR_RECORD_SIZE);
  return PutTableOrFree(1, pBlock, static_cast<SHORT>(items.size()), MV_EXTENDED_ATTR_RECORD_SIZE,
                        pnCount, ppRecords, pnSize);
}

HRESULT CMVApplication::GetExtendedAttr(const char* pszID, SHORT* pnCount, void** ppRecords,
                                        int* pnSize) {
  IDBProxy* pDB = DB();
  IDBSymbol* pSymbol = pDB && pszID ? pDB->GetSymbol(pszID) : nullptr;
  if (!pSymbol) {
    if (pnCount) *pnCount = 0;
    return E_FAIL;
  }
  void* p = nullptr;
  SHORT n = 0;
  pSymbol->GetExtendedAttr(&p, &n);
  return PutTableOrFree(1, p, n, MV_EXTENDED_ATTR_RECORD_SIZE, pnCount, ppRecords, pnSize);
}

HRESULT CMVApplication::GetRelation(const char* pszID, int nType, SHORT* pnCount, void** ppRecords,
                                    int* pnSize) {
  IDBProxy* pDB = DB();
  IDBSymbol* pSymbol = pDB && pszID ? pDB->GetSymbol(pszID) : nullptr;
  if (!pSymbol) {
    if (pnCount) *pnCount = 0;
    return E_FAIL;
  }
  void* p = nullptr;
  SHORT n = 0;
  pSymbol->GetRelation(nType, &p, &n);
  return PutTableOrFree(1, p, n, MV_SYMBOL_INFO_RECORD_SIZE, pnCount, ppRecords, pnSize);
}

HRESULT CMVApplication::GetRelationID(const char* pszID, int nType, SHORT* pnCount,
                                      void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  IDBSymbol* pSymbol = pDB && pszID ? pDB->GetSymbol(pszID) : nullptr;
  if (!pSymbol) {
    if (pnCount) *pnCount = 0;
    return E_FAIL;
  }
  void* p = nullptr;
  SHORT n = 0;
  pSymbol->GetRelationID(nType, &p, &n);
  return PutTableOrFree(1, p, n, MV_SYMBOL_INFO_RECORD_SIZE, pnCount, ppRecords, pnSize);
}

HRESULT CMVApplication::GetGroupTypeCount(SHORT* pnCount) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  SHORT n = static_cast<SHORT>(pDB->GetGroupTypeCount());
  if (pnCount) *pnCount = n;
  return S_OK;
}

HRESULT CMVApplication::GetSymbolInfoSize(const char* pszID, int* pnCount, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB || !pDB->GetSymbolInfo(pszID, nullptr)) return E_FAIL;
  if (pnSize) *pnSize = MV_SYMBOL_INFO_RECORD_SIZE;
  if (pnCount) *pnCount = 0;
  return S_OK;
}

// ---------------------------------------------------------------------------------------------
// News

HRESULT CMVApplication::AddNews(const char* pszProviders) {
  IDBProxy* pDB = DB();
  IRTProxy* pRT = RT();
  for (const std::string& item : win::Split(pszProviders, ',', win::SplitEmpty::Drop)) {
    if (pDB && pDB->AddNews(item.c_str()) && pRT) pRT->AddNews(item.c_str());
  }
  return S_OK;
}

HRESULT CMVApplication::RemoveNews(const char* pszProviders) {
  IDBProxy* pDB = DB();
  IRTProxy* pRT = RT();
  for (const std::string& item : win::Split(pszProviders, ',', win::SplitEmpty::Drop)) {
    if (pDB) pDB->RemoveNews(item.c_str());
    if (pRT) pRT->RemoveNews(item.c_str());
  }
  return S_OK;
}

HRESULT CMVApplication::GetNewsProviderInfos(SHORT* pnCount, void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(MV_NEWS_PROVIDER_RECORD_SIZE, pnCount, ppRecords, pnSize,
                   [&](void** pp, SHORT* pn) { return pDB->GetNewsProviderInfos(pp, pn); });
}

HRESULT CMVApplication::GetNewsSymbolInfos(const char* pszProvider, SHORT* pnCount,
                                           void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  IRTProxy* pRT = RT();
  if (!pDB || !pRT) return E_FAIL;
  void* pDBRecords = nullptr;
  SHORT nCount = 0;
  BYTE rtRecord[MV_NEWS_SYMBOL_RECORD_SIZE] = {};
  int nDB = pDB->GetNewsSymbolInfos(pszProvider, &pDBRecords, &nCount);
  int nRT = nDB ? pRT->GetNewsProviderSymbol(pszProvider, rtRecord) : 0;
  if (!nDB || !nRT || nCount < 0) {
    if (pDBRecords) free(pDBRecords);
    return E_FAIL;
  }
  BYTE* pBlock = static_cast<BYTE*>(malloc((nCount + 1) * MV_NEWS_SYMBOL_RECORD_SIZE));
  if (!pBlock) {
    if (pDBRecords) free(pDBRecords);
    return E_FAIL;
  }
  if (nCount > 0 && pDBRecords) memcpy(pBlock, pDBRecords, nCount * MV_NEWS_SYMBOL_RECORD_SIZE);
  // The feed's own symbol of the provider joins when the database does not list it.
  if (rtRecord[5] != 0 && pDB->FindNewsSymbol(rtRecord) == 0) {
    memcpy(pBlock + nCount * MV_NEWS_SYMBOL_RECORD_SIZE, rtRecord, MV_NEWS_SYMBOL_RECORD_SIZE);
    ++nCount;
  }
  if (pDBRecords) free(pDBRecords);
  return PutTableOrFree(1, pBlock, nCount, MV_NEWS_SYMBOL_RECORD_SIZE, pnCount, ppRecords, pnSize);
}

HRESULT CMVApplication::GetNewsCategoryInfos(SHORT* pnCount, void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(MV_NEWS_CATEGORY_RECORD_SIZE, pnCount, ppRecords, pnSize,
                   [&](void** pp, SHORT* pn) { return pDB->GetNewsCategoryInfos(pp, pn); });
}

HRESULT CMVApplication::UpdateNews(const char* pszProvider) {
  if (IDBProxy* pDB = DB()) pDB->UpdateNews(pszProvider);
  if (IRTProxy* pRT = RT()) pRT->UpdateNews(pszProvider);
  return S_OK;
}

// ---------------------------------------------------------------------------------------------
// Exchanges, buffers, background requests

HRESULT CMVApplication::AddExchange(int nExch) {
  IDBProxy* pDB = DB();
  IRTProxy* pRT = RT();
  if (!pDB || !pRT) return E_FAIL;
  void* p = nullptr;
  SHORT n = 0;
  if (!pDB->GetSymbolInfos2(static_cast<SHORT>(nExch), -1, &p, &n, 1)) {
    if (p) free(p);
    return E_FAIL;
  }
  pRT->AddExchange(nExch);
  int nBatch = pRT->BeginAddBatch();
  const auto* pRecords = static_cast<const SymbolInfoRecord*>(p);
  for (int i = 0; pRecords && i < n; ++i) {
    const SymbolInfoRecord& record = pRecords[i];
    std::string name = FieldText(record.szFeedID, sizeof record.szFeedID);
    if (name.empty()) name = FieldText(record.szID, sizeof record.szID);
    // The feed knows the code without the exchange suffix: "2330.TW" -> "2330".
    name = name.substr(0, name.find('.'));
    pRT->AddToBatch(nBatch, record.nExchID, record.nSymNo2, name.c_str());
  }
  ReferenceChangeList changes;
  pRT->CommitAddBatch(nBatch, 0, 1, 1, changes);
  pRT->GetExchangeChanges(nExch, changes);
  CMVObjModule::Instance().UpdateReference(changes);
  free(p);
  return S_OK;
}

HRESULT CMVApplication::RemoveExchange(int nExch) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  pRT->RemoveExchange(nExch);
  return S_OK;
}

HRESULT CMVApplication::ClearBuffer(const char* pszList, int nFlags, const char* pszDataSet) {
  IDBProxy* pDB = DB();
  if (!pDB) return S_OK;
  for (const std::string& item : win::Split(pszList, ',', win::SplitEmpty::Drop)) {
    IDBSymbol* pSymbol = pDB->GetSymbol(item.c_str());
    if (!pSymbol) continue;
    IRTItem* pItem = RTItemOf(pSymbol);
    if (nFlags & 2) {
      for (int i = 1; i <= 55; ++i) pSymbol->ClearDBData(i);
    }
    if (nFlags & 4) {
      for (int i = 1; i <= 31; ++i) pSymbol->ClearHistData(i);
    }
    if (nFlags & 8) {
      for (int i = 8; i <= 22; ++i)
        for (int j = 1; j <= 99; ++j) pSymbol->ClearTAData(j, i, pszDataSet);
    }
    if ((nFlags & 1) && pItem) pItem->ClearBuffer();
  }
  return S_OK;
}

HRESULT CMVApplication::UpdateData(const char* pszList, int nFlags, const char* pszDataSet) {
  IDBProxy* pDB = DB();
  std::string items;
  if (pDB) {
    for (const std::string& item : win::Split(pszList, ',', win::SplitEmpty::Drop)) {
      IDBSymbol* pSymbol = pDB->GetSymbol(item.c_str());
      if (!pSymbol) continue;
      if (!items.empty()) items += ';';
      items += std::to_string(pSymbol->GetSymNo1()) + "," + std::to_string(pSymbol->GetSymNo2()) +
               "," + MVFeedName(pSymbol);
      if (nFlags & 2) pSymbol->UpdateDBData(-1);
      if (nFlags & 4) pSymbol->UpdateHistData(-1);
      if (nFlags & 8) pSymbol->UpdateTAData(-1, -1, pszDataSet);
    }
  }
  if (IRTProxy* pRT = RT()) pRT->UpdateData(items.c_str(), -1, -1);
  return S_OK;
}

HRESULT CMVApplication::GetFrameSTAT(void** ppRecord, int* pnSize) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  FrameStatRecord* pRecord = nullptr;
  if (!pRT->GetFrameStat(&pRecord)) {
    if (pRecord) free(pRecord);
    return E_FAIL;
  }
  if (pnSize) *pnSize = MV_FRAME_STAT_RECORD_SIZE;
  if (ppRecord) {
    *ppRecord = pRecord;
  } else if (pRecord) {
    free(pRecord);
  }
  return S_OK;
}

HRESULT CMVApplication::BackProcAllItems(const char* pszList, int* pnRequest) {
  std::vector<std::string> items = win::Split(pszList, ',', win::SplitEmpty::Drop);
  IRTProxy* pRT = RT();
  if (items.empty() || !pRT) return E_FAIL;
  int nRequest = pRT->BeginBackProc();
  if (pnRequest) *pnRequest = nRequest;
  if (nRequest == 0) return S_FALSE;
  if (IDBProxy* pDB = DB()) {
    for (const std::string& item : items) {
      IDBSymbol* pSymbol = pDB->GetSymbol(item.c_str());
      if (pSymbol)
        pRT->AddBackProcItem(nRequest, pSymbol->GetSymNo1(), pSymbol->GetSymNo2(),
                             MVFeedName(pSymbol).c_str());
    }
  }
  pRT->RunBackProc(nRequest);
  return S_OK;
}

HRESULT CMVApplication::BackProcAbort(int nRequest) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  pRT->AbortBackProc(nRequest);
  return S_OK;
}

// ---------------------------------------------------------------------------------------------
// Server clock and state, history requests

HRESULT CMVApplication::GetServerClock(int* pnFirst, int* pnSecond) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  int nFirst = -1, nSecond = -1;
  pRT->GetServerClock(pnFirst ? pnFirst : &nFirst, pnSecond ? pnSecond : &nSecond);
  return S_OK;
}

HRESULT CMVApplication::GetServerTime(int* pnTime) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  int n = pRT->GetServerTime();
  if (pnTime) *pnTime = n;
  return S_OK;
}

HRESULT CMVApplication::GetServerDate(int* pnDate) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  int n = pRT->GetServerDate();
  if (pnDate) *pnDate = n;
  return S_OK;
}

HRESULT CMVApplication::IsServerOK(int* pnReady) {
  if (pnReady) *pnReady = CMVObjModule::Instance().IsServerReady();
  return S_OK;
}

HRESULT CMVApplication::BeginHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4,
                                         const char* pszText) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return pDB->BeginHistRequest(n1, n2, n3, n4, pszText) ? S_OK : S_FALSE;
}

HRESULT CMVApplication::EndHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4,
                                       const char* pszText) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return pDB->EndHistRequest(n1, n2, n3, n4, pszText) ? S_OK : S_FALSE;
}

HRESULT CMVApplication::SetBackHistSpeed(int nSpeed) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  pDB->SetBackHistSpeed(nSpeed);
  return S_OK;
}

// ---------------------------------------------------------------------------------------------
// Trade symbols and ids

HRESULT CMVApplication::FindTradeSymbol(int a, int b, const char* pszText, SHORT* pnCount,
                                        int nValue, void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(
      MV_SYMBOL_INFO_RECORD_SIZE, pnCount, ppRecords, pnSize,
      [&](void** pp, SHORT* pn) { return pDB->FindTradeSymbol(a, b, pszText, pp, pn, nValue); });
}

HRESULT CMVApplication::GetTradeAttr(int nExch, SHORT* pnCount, void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(
      MV_TRADE_ATTR_RECORD_SIZE, pnCount, ppRecords, pnSize,
      [&](void** pp, SHORT* pn) { return pDB->GetTradeAttr(static_cast<SHORT>(nExch), pp, pn); });
}

HRESULT CMVApplication::GetTradeSymbolInfos(int a, int b, const char* pszText, SHORT* pnCount,
                                            void** ppRecords, int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(MV_SYMBOL_INFO_RECORD_SIZE, pnCount, ppRecords, pnSize,
                   [&](void** pp, SHORT* pn) {
                     return pDB->GetTradeSymbolInfos(static_cast<SHORT>(a), static_cast<SHORT>(b),
                                                     pszText, pp, pn);
                   });
}

HRESULT CMVApplication::GetTradeID(const char* pszID, char* pszOut) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  std::string text;
  if (!pDB->GetTradeID(pszID, text)) return S_FALSE;
  if (pszOut) memcpy(pszOut, text.c_str(), text.size() + 1);
  return S_OK;
}

HRESULT CMVApplication::GetVexaID(int nExch, const char* pszID, char* pszOut) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  std::string text;
  if (!pDB->GetVexaID(static_cast<SHORT>(nExch), pszID, text)) return S_FALSE;
  if (pszOut) memcpy(pszOut, text.c_str(), text.size() + 1);
  return S_OK;
}

HRESULT CMVApplication::EX2VexaID2(int nExch, const char* pszText, SHORT* pnCount, void** ppRecords,
                                   int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return ReadTable(MV_SYMBOL_INFO_RECORD_SIZE, pnCount, ppRecords, pnSize,
                   [&](void** pp, SHORT* pn) {
                     return pDB->EX2VexaID2(static_cast<SHORT>(nExch), pszText, pp, pn);
                   });
}

HRESULT CMVApplication::GetTradeSymbolInfo(int a, int b, int* pnCount, void** ppRecords,
                                           int* pnSize) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  void* p = nullptr;
  int n = 0;
  if (!pDB->GetTradeSymbolInfo(static_cast<SHORT>(a), static_cast<SHORT>(b), &p, &n)) {
    if (p) free(p);
    return E_FAIL;
  }
  if (pnCount) *pnCount = n;
  if (pnSize) *pnSize = n * MV_SYMBOL_INFO_RECORD_SIZE;
  if (ppRecords) {
    *ppRecords = p;
  } else if (p) {
    free(p);
  }
  return S_OK;
}

HRESULT CMVApplication::GetTradeSymbolInfo2(const char* pszID, int nSize, void* pRecord) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return pDB->GetTradeSymbolInfo2(pszID, pRecord) ? S_OK : S_FALSE;
}

HRESULT CMVApplication::GetTradeAttr2(const char* pszID, int nSize, void* pRecord) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return pDB->GetTradeAttr2(pszID, pRecord) ? S_OK : S_FALSE;
}

// ---------------------------------------------------------------------------------------------
// HTML blocks

HRESULT CMVApplication::GetHtmlData(const char* pszDataSet, const char* pszText1,
                                    const char* pszText2, const char* pszText3, void** ppBlock,
                                    int* pnLength) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  void* pBlock = nullptr;
  int nLength = 0;
  if (!pDB->GetHtmlData(pszDataSet, pszText1, pszText2, pszText3, &pBlock, &nLength)) {
    if (pBlock) free(pBlock);
    return E_FAIL;
  }
  if (pnLength) *pnLength = nLength;
  if (ppBlock) {
    *ppBlock = pBlock;
  } else if (pBlock) {
    free(pBlock);
  }
  return S_OK;
}

HRESULT CMVApplication::AddHtmlData(const char* pszText1, const char* pszText2,
                                    const char* pszText3, int nValue) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  return pDB->AddHtmlData(pszText1, pszText2, pszText3, nValue) ? S_OK : S_FALSE;
}

HRESULT CMVApplication::RemoveHtmlData(const char* pszText1, const char* pszText2,
                                       const char* pszText3) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  pDB->RemoveHtmlData(pszText1, pszText2, pszText3);
  return S_OK;
}

HRESULT CMVApplication::ClearHtmlData(const char* pszText1, const char* pszText2,
                                      const char* pszText3) {
  IDBProxy* pDB = DB();
  if (!pDB) return E_FAIL;
  pDB->ClearHtmlData(pszText1, pszText2, pszText3);
  return S_OK;
}

// ---------------------------------------------------------------------------------------------
// Real-time switches, events and callback registrations

HRESULT CMVApplication::RTSetEcho(int nValue) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  pRT->SetEcho(nValue);
  return S_OK;
}

HRESULT CMVApplication::RTSetNoDelay(int nValue) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  pRT->SetNoDelay(nValue);
  return S_OK;
}

HRESULT CMVApplication::RTSetMonitorSymbol(int nValue) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  pRT->SetMonitorSymbol(nValue);
  return S_OK;
}

HRESULT CMVApplication::SetSymbolRTValue(const char* pszID, int nValue) {
  IDBProxy* pDB = DB();
  IDBSymbol* pSymbol = pDB && pszID ? pDB->GetSymbol(pszID) : nullptr;
  IRTItem* pItem = RTItemOf(pSymbol);
  if (!pItem) return E_FAIL;
  pItem->SetValue(nValue);
  return S_OK;
}

HRESULT CMVApplication::SetSymbolRTValues(const char* pszID, int n1, int n2, int n3, int n4) {
  IDBProxy* pDB = DB();
  IDBSymbol* pSymbol = pDB && pszID ? pDB->GetSymbol(pszID) : nullptr;
  IRTItem* pItem = RTItemOf(pSymbol);
  if (!pItem) return E_FAIL;
  pItem->SetValues(n1, n2, n3, n4);
  return S_OK;
}

HRESULT CMVApplication::SubStragegys(int nValue) {
  IRTProxy* pRT = RT();
  return pRT && pRT->SubStrategys(nValue) ? S_OK : E_FAIL;
}

HRESULT CMVApplication::UnSubStragegys(int nValue) {
  IRTProxy* pRT = RT();
  return pRT && pRT->UnSubStrategys(nValue) ? S_OK : E_FAIL;
}

HRESULT CMVApplication::AddAlertEvent(int nValue) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  pRT->AddAlertEvent(nValue);
  return S_OK;
}

HRESULT CMVApplication::RemoveAlertEvent(int nValue) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  pRT->RemoveAlertEvent(nValue);
  return S_OK;
}

HRESULT CMVApplication::IsSymbolInUse(const char* pszCode, int nExch) {
  IRTProxy* pRT = RT();
  // Without a feed nobody can say; keep the symbol.
  if (!pRT) return 1;
  return pRT->IsSymbolInUse(pszCode, static_cast<SHORT>(nExch));
}

HRESULT CMVApplication::RTSetValue58(int nValue) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  pRT->SetValue58(nValue);
  return S_OK;
}

HRESULT CMVApplication::RTSetValue59(int nValue) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  pRT->SetValue59(nValue);
  return S_OK;
}

HRESULT CMVApplication::AddCallBackDataEvent(int nKind, int nValue) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  pRT->AddCallBackDataEvent(nKind, nValue);
  return S_OK;
}

HRESULT CMVApplication::RemoveCallBackDataEvent(int nKind, int nValue) {
  IRTProxy* pRT = RT();
  if (!pRT) return E_FAIL;
  pRT->RemoveCallBackDataEvent(nKind, nValue);
  return S_OK;
}

// nSlot names the registration: 91 AddAlertTS, 92 RemoveAlertTS, 95 AddCallBackData, 96
// RemoveCallBackData.
HRESULT CMVApplication::RegisterCallbackByList(int nSlot, int nKind, const char* pszList) {
  IDBProxy* pDB = DB();
  IRTProxy* pRT = RT();
  if (!pDB || !pRT) return S_OK;
  try {
    std::vector<int> symNo1;
    std::vector<int> symNo2;
    std::vector<std::string> ids;
    for (const std::string& item : win::Split(pszList, ',', win::SplitEmpty::Drop)) {
      IDBSymbol* pSymbol = pDB->GetSymbol(item.c_str());
      if (!pSymbol) continue;
      symNo1.push_back(pSymbol->GetSymNo1());
      symNo2.push_back(pSymbol->GetSymNo2());
      ids.push_back(pSymbol->GetSymbolID());
    }
    switch (nSlot) {
      case 91:
        pRT->AddAlertTS(symNo1, symNo2, ids);
        break;
      case 92:
        pRT->RemoveAlertTS(symNo1, symNo2, ids);
        break;
      case 95:
        pRT->AddCallBackData(nKind, symNo1, symNo2, ids);
        break;
      default:
        pRT->RemoveCallBackData(nKind, symNo1, symNo2, ids);
        break;
    }
  } catch (...) {
    switch (nSlot) {
      case 91:
        MVObjLog().Write(QOLOG_ERROR, "App Add AlertTS  exception");
        break;
      case 92:
        MVObjLog().Write(QOLOG_ERROR, "App RemoveAlertTS exception");
        break;
      case 95:
        MVObjLog().Write(QOLOG_ERROR, "[AddCallBackData exception]%d", nKind);
        break;
      default:
        MVObjLog().Write(QOLOG_ERROR, "[RemoveCallBackData exception]%d", nKind);
        break;
    }
  }
  return S_FALSE;
}

HRESULT CMVApplication::AddAlertTS(const char* pszList) {
  return RegisterCallbackByList(91, 0, pszList);
}

HRESULT CMVApplication::RemoveAlertTS(const char* pszList) {
  return RegisterCallbackByList(92, 0, pszList);
}

HRESULT CMVApplication::AddCallBackData(int nKind, const char* pszList) {
  return RegisterCallbackByList(95, nKind, pszList);
}

HRESULT CMVApplication::RemoveCallBackData(int nKind, const char* pszList) {
  return RegisterCallbackByList(96, nKind, pszList);
}
