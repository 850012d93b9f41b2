#include "qo/frame/SymbolSearchTask.h"

#include <cstdlib>
#include <cstring>

#include "feed/Fields.h"
#include "qo/base/Messages.h"
#include "qo/quicktrade/SymbolRanking.h"
#include "qo/session/TaskQueueThreadPool.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolRecords.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Wnd.h"

namespace {

// Every exchange's symbols of an exchange-side code.
constexpr int kAnyExchange = -1;
// The first argument of the search jobs on the pool.
constexpr int kSearchJobParam = 100;

void RunSearchJob(int, DWORD_PTR dwParam) {
  std::unique_ptr<std::shared_ptr<CSymbolSearchTask>> task(
      reinterpret_cast<std::shared_ptr<CSymbolSearchTask>*>(dwParam));
  if (task && *task) (*task)->Run();
}

}  // namespace

CSymbolSearchTask::CSymbolSearchTask(HWND hTarget, const std::string& text,
                                     CQOSymbolListMgr* pListMgr, CSymbolTableMgr* pTableMgr,
                                     int nResultLimit)
    : m_strText(text),
      m_pListMgr(pListMgr),
      m_pTableMgr(pTableMgr),
      m_hTarget(hTarget),
      m_nResultLimit(nResultLimit) {}

CSymbolSearchTask::~CSymbolSearchTask() { FreeRecords(); }

void CSymbolSearchTask::FreeRecords() {
  std::free(m_pRecords);
  m_pRecords = nullptr;
  m_nRecordCount = 0;
}

void CSymbolSearchTask::CollectIds(std::vector<std::string>& ids, size_t limit) const {
  const auto* records = static_cast<const SymbolInfo*>(m_pRecords);
  for (int i = 0; records && i < m_nRecordCount && ids.size() < limit; ++i) {
    const std::string id(records[i].szID, strnlen(records[i].szID, sizeof records[i].szID));
    // Unknown ids of an id list come back as empty records.
    if (!id.empty()) ids.push_back(id);
  }
}

void CSymbolSearchTask::DetachTarget() {
  std::lock_guard<std::mutex> guard(m_targetLock);
  m_hTarget = nullptr;
}

std::vector<std::string> CSymbolSearchTask::Search() {
  FreeRecords();
  std::vector<std::string> ids;
  const size_t unlimited = static_cast<size_t>(-1);
  const std::string& text = m_strText;
  bool ranked = false;
  std::string rankText = text;
  if (!text.empty() && text[0] == '.') {
    // An exchange-side code: the program's symbols of it.
    const std::string code = text.substr(1);
    if (!code.empty() && MVEX2VexaID2(kAnyExchange, code.c_str(), &m_pRecords, &m_nRecordCount)) {
      CollectIds(ids, unlimited);
      ranked = true;
      rankText = code;
    }
    FreeRecords();
  } else if (const size_t dot = text.find('.'); dot != std::string::npos && dot >= 1) {
    const std::string code = text.substr(0, dot);
    const std::string exch = text.substr(dot + 1);
    std::string id;
    if (!exch.empty() && m_pTableMgr &&
        m_pTableMgr->LookUpSymbolGetString(SYMQ_ID, code, exch, id) &&
        MVGetSymbolInfos(text.c_str(), &m_pRecords, &m_nRecordCount)) {
      CollectIds(ids, unlimited);
      ranked = true;
    }
    FreeRecords();
  }
  if (ids.empty()) {
    const size_t limit = static_cast<size_t>(m_nResultLimit > 0 ? m_nResultLimit : 0);
    const int option = m_pListMgr ? m_pListMgr->GetSearchOption() : 0;
    std::vector<int> order;
    if (m_pListMgr && m_pListMgr->GetDefExchOrder(order)) {
      for (int exch : order) {
        if (ids.size() >= limit) break;
        const std::string exchText = std::to_string(exch);
        if (MVFindSymbol2(text.c_str(), exchText.c_str(), &m_pRecords, &m_nRecordCount, 0, option))
          CollectIds(ids, limit);
        FreeRecords();
      }
    } else {
      if (MVFindSymbol(text.c_str(), &m_pRecords, &m_nRecordCount, 0, option))
        CollectIds(ids, limit);
      FreeRecords();
    }
    ranked = false;
  }
  if (ranked) {
    std::vector<std::string> sorted;
    RankSymbolIds(ids, sorted, rankText, m_pTableMgr);
    ids.swap(sorted);
  }
  return ids;
}

BOOL CSymbolSearchTask::Run() {
  auto result = std::make_unique<CSymbolSearchResult>(m_strText, Search());
  std::lock_guard<std::mutex> guard(m_targetLock);
  if (m_hTarget &&
      ::PostMessage(m_hTarget, QOM_SYMBOL_SEARCH_RESULT, reinterpret_cast<WPARAM>(result.get()), 0))
    result.release();  // the window owns it now
  return TRUE;
}

BOOL PostSymbolSearch(const std::shared_ptr<CSymbolSearchTask>& task) {
  CTaskQueueThreadPool* pool = g_pClientSyncThreadPool;
  if (!pool || !task) return FALSE;
  auto* held = new std::shared_ptr<CSymbolSearchTask>(task);
  TASK_JOB job;
  job.nParam = kSearchJobParam;
  job.pfnProc = RunSearchJob;
  job.dwParam = reinterpret_cast<DWORD_PTR>(held);
  if (pool->AddTask(&job)) return TRUE;
  delete held;
  return FALSE;
}
