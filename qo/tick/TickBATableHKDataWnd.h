#pragma once
// The base of the Hong Kong page's queue modules (the five-level ladder and the broker-queue
// table): it draws nothing, and keeps the decoded bid/ask queue of the pane's Hong Kong stock
// with the row texts of a broker table (broker numbers, names and the spread rows between
// levels, per side). Symbol changes, activation, reloads and data notices rebuild them.
//
// UI thread only.

#include <string>
#include <vector>

#include "feed/DBData.h"
#include "qo/tick/HKQueueData.h"
#include "qo/tick/TickNoToolChildWnd.h"
#include "qoStock/StockKey.h"

class CTickBATableHKDataWnd : public CTickNoToolChildWnd {
  DECLARE_DYNCREATE(CTickBATableHKDataWnd)

 public:
  static constexpr int kQueueSeries = TICK_DEALER_QUOTES;
  static constexpr int kHKStockType = 16;
  static constexpr int kBrokerInfoKind = INFO_HK_BROKERS;

  CTickBATableHKDataWnd() = default;
  ~CTickBATableHKDataWnd() override;

  void OnDraw(CDC* pDC) override {}
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override {}
  void OnColorChanged() override;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override {}

  BOOL RefreshIfHKStock();
  BOOL RebuildQueue();
  BOOL LoadQueue(CStockKey* pKey, int nSeries);
  void ClearQueue();
  // The first record whose numbers bound the broker number (padded to four digits): equal to its
  // first or last entry or strictly between them, byte-wise; empty records are skipped.
  static const StockInfoRecord* FindBroker(const StockInfoArray* pTable, const std::string& number);
  // Fills the side's row texts: each broker's number and name, one empty row for a level
  // without brokers, and a spread row ("-1s" bid, "+1s" ask...) between levels.
  void BuildRowTexts(int nSide, std::vector<std::string>* pNumbers);
  // The rows of a side: its brokers (1 for a level without any) and one between levels.
  int CountRows(int nSide) const;

  int GetLevelBrokerCount(int nLevel, int nSide) const { return m_queue.GetBrokerCount(nLevel, nSide); }
  int GetBestPriceText(CStockKey* pKey, int nSide, std::string& out) const {
    return CHKQueueData::GetBestPriceText(pKey, nSide, out);
  }
  int GetLevelValueText(int nLevel, int nSide, std::string& out) const {
    return m_queue.GetLevelValueText(nLevel, nSide, out);
  }
  int GetOrderCount(int nLevel, int nSide) const { return m_queue.GetOrderCount(nLevel, nSide); }

  const CHKQueueData& GetQueue() const { return m_queue; }
  CHKQueueData& GetQueue() { return m_queue; }
  void SetBrokerTable(const StockInfoArray* pTable) { m_brokerTable = pTable; }

  CHKQueueData m_queue;
  std::vector<UINT> m_bidLevelCounts, m_askLevelCounts;
  std::vector<UINT> m_levelMaxCounts;
  const StockInfoArray* m_brokerTable = nullptr;
  std::vector<std::string> m_bidRowNumbers, m_askRowNumbers;
  std::vector<std::string> m_bidRowNames, m_askRowNames;
  int m_rowsChanged = 0;

 protected:
  // Asks the key for the queue's list.
  static void RequestQueue(CStockKey* pKey);
  // Fills the level counts and, with a broker table, the row texts from the decoded queue.
  void BuildLists();
};
