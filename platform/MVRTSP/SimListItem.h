#pragma once
// The real-time item of a list symbol of the simulated market (MVSim's CSymbolMaster::Lists):
// an alert list serves its alerts as tick lists 24 (and 25), a ranking its entries as tick
// list 10, both as records with the symbol's id as text (QuoteRecords.h). Its quote holds the
// market's status, the time of the newest record (field 47) and, for a ranking, the time it
// was made at (field 155); nothing trades. Thread-safe: the engine reads it on the caller's
// threads while the feed thread asks for the counts.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "feed/QuoteRecords.h"
#include "MVRTSP/RTProxy.h"
#include "MVSim/AlertFeed.h"
#include "MVSim/RankingFeed.h"
#include "MVSim/SimRankSymbols.h"
#include "MVSim/SimMarket.h"

class CSimListItem final : public IRTItem {
 public:
  CSimListItem(std::shared_ptr<mvsim::CSimMarket> market, const mvsim::SimSymbol& symbol);

  int AddRef() override;
  int Release() override;
  int GetBaseQuote(const char* pszDataSet, void* pDest, int nBaseLen) override;
  int GetCurrentIndex(const char* pszDataSet, int k) override;
  int GetField(const char* pszDataSet, int nField, int nStart, int nCount, SHORT nLength,
               void* pDest) override;
  int GetFixPage(const char* pszDataSet, SHORT nPage, SHORT nKind, char* pszText, int b,
                 int a) override;
  int GetIndexCount() override;
  int GetTickIndex(int nValue) override;
  int GetFieldNo(SHORT nKind) override;
  int GetBaseAttr(ProviderSymbolRecord* pRecord) override;
  void ClearBuffer() override;
  void UpdateData(int n1, int n2) override;
  int GetTickArray(const char* pszDataSet, int nField, SHORT nRecordSize, int nOutput, int* pnStart,
                   int* pnCount, int* pnResult) override;
  int AskPageupTickData(int nField, int nStart, int nCount) override;
  int SetValue(int nValue) override;
  int SetValues(int n1, int n2, int n3, int n4) override;
  int MergeMinData(int j, void* k, void* l, int m, int n, int p,
                   MergeMinRequest* pRequest) override;

  const mvsim::SimSymbol& Symbol() const { return m_symbol; }
  // The tick lists the item serves, in the order of its current indexes.
  const std::vector<int>& TickLists() const { return m_lists; }
  // Records of a tick list as of a moment.
  int Count(int nList, const mvsim::SimMoment& at);
  // The newest alert of a tick list as of a moment; false when none.
  bool NewestAlert(int nList, const mvsim::SimMoment& at, SimAlertRecord& out);
  // The moment of the ranking shown at a moment (a ranking changes only with it).
  mvsim::SimRankMoment RankMoment(const mvsim::SimMoment& at) const;

 private:
  ~CSimListItem() override = default;
  // The alerts of a tick list up to a moment (those later are left out); under m_lock.
  const std::vector<mvsim::SimAlertTick>* AlertsLocked(int nList, const mvsim::SimMoment& at,
                                                       int& count, int& ymd);
  // The ranking shown at a moment; under m_lock.
  const std::vector<mvsim::SimRankEntry>& RankingLocked(const mvsim::SimMoment& at);
  // The board ranking shown at a moment (its rows in list 1, members in 28); under m_lock.
  const mvsim::SimBoardRanking& BoardLocked(const mvsim::SimMoment& at);
  int GetBoardField(int nField, int nStart, int nCount, SHORT nLength, BYTE* out,
                    const mvsim::SimMoment& at);
  int32_t QuoteField(int nField, const mvsim::SimMoment& at);

  std::shared_ptr<mvsim::CSimMarket> m_market;
  const mvsim::SimSymbol& m_symbol;
  const bool m_ranking;
  std::vector<int> m_lists;
  std::atomic<int> m_refs{1};
  std::mutex m_lock;
  std::vector<std::unique_ptr<mvsim::CSimAlertStream>> m_alerts;  // one per tick list
  bool m_hasRanking = false;
  mvsim::SimRankMoment m_rankAt;
  std::vector<mvsim::SimRankEntry> m_entries;
  const mvsim::SimBoardRankSymbol* m_board = nullptr;  // a board rank symbol's table entry
  mvsim::SimBoardRanking m_boardRanking;
};
