#pragma once
// Doubles of the holding pages' tests: a proxy answer of holding records behind a finished
// request, and a page that holds one request.

#include <atomic>
#include <cstring>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/StockHoldingData.h"
#include "win/HResult.h"

// The holding records of an answer.
class CFakeHoldingRecords : public ITSResultRecords {
 public:
  explicit CFakeHoldingRecords(std::vector<NXP_HOLDING_RECORD> rows) : m_rows(std::move(rows)) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int GetCount() override { return static_cast<int>(m_rows.size()); }
  const void* GetRecord(int i) override {
    return i >= 0 && i < GetCount() ? &m_rows[static_cast<size_t>(i)] : nullptr;
  }
  int GetRecordSize() override { return static_cast<int>(sizeof(NXP_HOLDING_RECORD)); }
  int MergeRecord(const void*, BOOL*) override { return -1; }
  int GetSkippedCount() override { return 0; }

 private:
  std::vector<NXP_HOLDING_RECORD> m_rows;
  std::atomic<ULONG> m_refs{1};
};

// A result whose records view is the answer (none: it parses to nothing).
class CFakeHoldingResult : public ITSResult {
 public:
  explicit CFakeHoldingResult(CFakeHoldingRecords* records) : m_records(records) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int GetResultCode() override { return 0; }
  LPCSTR GetErrorCode() override { return ""; }
  LPCSTR GetDescription() override { return ""; }
  LPCSTR GetAnswer() override { return ""; }
  HRESULT GetTypedResult(int kind, ITSUnknown** out) override {
    if (kind != NXP_RESULT_RECORDS || !m_records || !out) return E_FAIL;
    m_records->AddRef();
    *out = m_records;
    return S_OK;
  }

 private:
  ~CFakeHoldingResult() override {
    if (m_records) m_records->Release();
  }
  CFakeHoldingRecords* m_records;  // one reference
  std::atomic<ULONG> m_refs{1};
};

// A finished request with its result (or none).
class CFakeHoldingRequest : public ITSRequest {
 public:
  explicit CFakeHoldingRequest(CFakeHoldingResult* result) : m_result(result) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int AddAccInfo(const NXP_ACCOUNT_INFO*) override { return 0; }
  int Call(const NXP_NOTIFYPARAM*) override { return 0; }
  int CallNoWait() override { return 0; }
  BOOL IsBusy() override { return FALSE; }
  void Cancel() override {}
  HRESULT GetResult(ITSResult** out) override {
    if (!m_result || !out) return E_FAIL;
    m_result->AddRef();
    *out = m_result;
    return S_OK;
  }
  void GetRequestIds(int* a, int* b) override {
    if (a) *a = 1;
    if (b) *b = 13;
  }

 private:
  ~CFakeHoldingRequest() override {
    if (m_result) m_result->Release();
  }
  CFakeHoldingResult* m_result;
  std::atomic<ULONG> m_refs{1};
};

// A page that holds one request; sends are counted and refused.
class CFakeHoldingPage : public IHoldingRequestHolder {
 public:
  ~CFakeHoldingPage() { ReleaseHeldRequest(); }
  ITSRequest* GetHeldRequest() const override { return m_pHeld; }
  void ReleaseHeldRequest() override {
    if (m_pHeld) m_pHeld->Release();
    m_pHeld = nullptr;
  }
  BOOL SendHeldRequest(ITSObject*, ITSRequest* pRequest, const NXP_ACCOUNT_RECORD*) override {
    ++sends;
    if (pRequest) pRequest->Release();
    return FALSE;
  }
  // Holds a finished request answering these records.
  void HoldAnswer(const std::vector<NXP_HOLDING_RECORD>& rows) {
    ReleaseHeldRequest();
    m_pHeld = new CFakeHoldingRequest(new CFakeHoldingResult(new CFakeHoldingRecords(rows)));
  }
  int sends = 0;

 private:
  ITSRequest* m_pHeld = nullptr;  // one reference
};

// A holding record: the symbol, trade type, held and sellable quantities (lots for board lots),
// the credit kind.
inline NXP_HOLDING_RECORD HoldingRecord(const char* symbol, int tradeType, int qty, int sellable,
                                        int kind = 0) {
  NXP_HOLDING_RECORD r{};
  r.nKind = kind;
  std::strncpy(r.szSymbol, symbol, sizeof r.szSymbol - 1);
  std::strncpy(r.szSymbolName, "Name", sizeof r.szSymbolName - 1);
  std::strncpy(r.szAccount, "X1", sizeof r.szAccount - 1);
  r.nTradeType = tradeType;
  r.nQty = qty;
  r.nQtySellable = sellable;
  r.dPrice = 100;
  r.dCost = 1000;
  std::strncpy(r.szCurrency, "TWD", sizeof r.szCurrency - 1);
  return r;
}
