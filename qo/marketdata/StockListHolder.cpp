/*
 * Serializes the use of one symbol list: each forwarding method holds the holder's own critical
 * section for the whole call and passes the call to the list, or gives an empty answer (0, FALSE,
 * an empty string or id) when there is no list. Free takes the same lock, so the list cannot be
 * deleted while another thread is inside a forwarded call.
 */
#include "qo/marketdata/StockListHolder.h"

#include "qo/marketdata/StockList.h"

CStockListHolder::CStockListHolder(CStockList* list) : m_pList(list) {}

CStockListHolder::~CStockListHolder() { Free(); }

// May be called before the destructor runs it again; the second reset finds a null pointer and
// does nothing.
void CStockListHolder::Free() {
  CSingleLock lock(this, TRUE);
  m_pList.reset();
}

int CStockListHolder::OnDataNotify(int type, const void* record, std::vector<UINT>* changedRows,
                                   CStockTable* table) {
  CSingleLock lock(this, TRUE);
  return m_pList ? m_pList->OnDataNotify(type, record, changedRows, table) : 0;
}

BOOL CStockListHolder::Setup(CWnd* hub, CQOSymbolListMgr* mgr, CListID* id, int* rebuild,
                             int flag) {
  CSingleLock lock(this, TRUE);
  return m_pList ? m_pList->Setup(hub, mgr, id, rebuild, flag) : FALSE;
}

BOOL CStockListHolder::Reload() {
  CSingleLock lock(this, TRUE);
  return m_pList ? m_pList->Reload() : FALSE;
}

BOOL CStockListHolder::GetListSymbolIDs(std::string& out) {
  CSingleLock lock(this, TRUE);
  return m_pList ? m_pList->GetListSymbolIDs(out) : FALSE;
}

int CStockListHolder::GetSymbolID(int index, char* out, BOOL stripExchange) {
  CSingleLock lock(this, TRUE);
  // Without a list the caller's buffer is still set to an empty string, so old text in it is not
  // taken for an id.
  if (!m_pList) {
    if (out) *out = '\0';
    return 0;
  }
  return m_pList->GetSymbolID(index, out, stripExchange);
}

std::string CStockListHolder::GetSymbolID(int index, BOOL stripExchange) {
  CSingleLock lock(this, TRUE);
  return m_pList ? m_pList->GetSymbolID(index, stripExchange) : std::string();
}

int CStockListHolder::GetCount() {
  CSingleLock lock(this, TRUE);
  return m_pList ? m_pList->GetCount() : 0;
}

void CStockListHolder::BuildKeyIndex() {
  CSingleLock lock(this, TRUE);
  if (m_pList) m_pList->BuildKeyIndex();
}

void CStockListHolder::BuildCodeIndex() {
  CSingleLock lock(this, TRUE);
  if (m_pList) m_pList->BuildCodeIndex();
}

CListID CStockListHolder::GetListID() {
  CSingleLock lock(this, TRUE);
  return m_pList ? m_pList->GetListID() : CListID();
}

BOOL CStockListHolder::FindRow(const std::string& id, int* out) {
  CSingleLock lock(this, TRUE);
  return m_pList ? m_pList->FindRow(id, out) : FALSE;
}

void CStockListHolder::GetAllSymbolIDs(std::string& out, std::vector<std::string>* ids) {
  // One lock spans the whole walk, so the count and the rows read belong to the same state of the
  // list.
  CSingleLock lock(this, TRUE);
  out.clear();
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    const std::string id = m_pList->GetSymbolID(i, FALSE);
    if (ids) ids->push_back(id);
    // ids is appended to, while out starts empty. Rows "A" and "B" build "A,B,", and the loop at
    // the end cuts the trailing comma.
    out += id;
    out += ',';
  }
  while (!out.empty() && out.back() == ',') out.pop_back();
}
