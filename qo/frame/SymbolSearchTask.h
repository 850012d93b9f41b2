#pragma once
// The symbol search of the symbol boxes: while the user types, a box's edit window hands a task
// to the program's task-queue pool; on a pool thread the task asks the quote engine's client
// API for the symbols that match the text and posts the ids back to the window as message 1609
// (QOM_SYMBOL_SEARCH_RESULT) with a CSymbolSearchResult, which the window owns and deletes.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win/Types.h"

class CQOSymbolListMgr;
class CSymbolTableMgr;

// What one search found: the text it answers and the symbol ids, in the order of the search.
class CSymbolSearchResult {
 public:
  CSymbolSearchResult(std::string text, std::vector<std::string> symbols)
      : m_strText(std::move(text)), m_arrSymbols(std::move(symbols)) {}
  virtual ~CSymbolSearchResult() = default;

  const std::string& GetText() const { return m_strText; }
  const std::vector<std::string>& GetSymbols() const { return m_arrSymbols; }

 private:
  std::string m_strText;
  std::vector<std::string> m_arrSymbols;
};

class CSymbolSearchTask {
 public:
  // hTarget (may be null) receives the result; the managers are only read, from the pool
  // thread; nResultLimit is the most ids the text searches collect.
  CSymbolSearchTask(HWND hTarget, const std::string& text, CQOSymbolListMgr* pListMgr,
                    CSymbolTableMgr* pTableMgr, int nResultLimit);
  virtual ~CSymbolSearchTask();
  CSymbolSearchTask(const CSymbolSearchTask&) = delete;
  CSymbolSearchTask& operator=(const CSymbolSearchTask&) = delete;

  // Searches and posts the result to the target window (freed here when there is none or the
  // window is gone); TRUE when a result was made.
  virtual BOOL Run();
  // The ids the search finds, without posting them.
  std::vector<std::string> Search();

  const std::string& GetText() const { return m_strText; }
  // The target window is going: a result made from now on is freed instead of posted. Any
  // thread.
  void DetachTarget();

 private:
  void FreeRecords();
  // The ids of the records held, after those already in ids, at most limit of them in all.
  void CollectIds(std::vector<std::string>& ids, size_t limit) const;

  std::string m_strText;
  void* m_pRecords = nullptr;  // the last engine call's records (freed with free)
  int m_nRecordCount = 0;
  CQOSymbolListMgr* m_pListMgr;  // not owned
  CSymbolTableMgr* m_pTableMgr;  // not owned
  std::mutex m_targetLock;       // the target is cleared from the UI thread
  HWND m_hTarget;
  int m_nResultLimit;
};

// Queues the task on the program's task-queue pool (first argument 100); the job keeps the task
// alive until it has run. FALSE when the pool takes no job.
BOOL PostSymbolSearch(const std::shared_ptr<CSymbolSearchTask>& task);
