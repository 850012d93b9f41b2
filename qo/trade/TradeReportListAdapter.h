#pragma once
// CTradeReportListAdapter: what the six grid adapters of the trade report pane share. It keeps
// the proxy's answer records (never one grid record per order): the row list {tick flag,
// record}, the sort order, the sort column(s) and, for two-leg orders, the display rows; it
// fills the grid's one shared row object's order for the row asked about. The market adapters
// give the proxy calls, the record import and their row class.

#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/trade/TradeReportAdapterRules.h"
#include "qo/trade/TradeReportGridAdapter.h"
#include "qoTrade/TradeTypes.h"

class CXTPReportRecord;
class CWnd;

class CTradeReportListAdapter : public CTradeReportGridAdapter {
 public:
  // nMarket: kAdapterStock, kAdapterFutOpt or kAdapterHK; bMatch: the match grid's adapter.
  CTradeReportListAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl, int nMarket,
                          BOOL bMatch);
  ~CTradeReportListAdapter() override;

  BOOL StartQuery(BYTE bFlag) override;
  BOOL TakeQueryResult() override;
  int OnSortColumn(WPARAM wParam, LPARAM) override;
  void Resort(void* pNotify, LPARAM) override;
  CTradeReportRowOrder GetRowOrder(int nRow) override;
  int GetRowNumber(int nRow) override;
  BOOL IsRowChecked(int nRow) override;
  void SetChecks(BYTE bBuy, BYTE bAll) override;
  void PrepareItem(void* pNotify, LPARAM) override;
  int GetItemCommand(void* pNotify, LPARAM) override;
  int GetButtonCommand(int nColumn, int nButton, QuickButtonAction* pButton,
                       const CTradeReportRowOrder& row) override;
  BOOL IsItemLinked(int nColumn, int nRow) override;
  void OnRowDoubleClick(void* pNotify, LPARAM) override;

  // Takes the answer's records over (one reference) and builds the rows from them.
  BOOL SetResult(ITSResultRecords* pResult);
  // The rows from the result object (the grid cleared first, then in virtual mode).
  BOOL BuildRows();
  // The grid's row count (the display rows of two-leg orders).
  int GetRowCount() const;
  int GetMarket() const { return m_nMarket; }
  int GetSortColumn() const { return m_nSortColumn; }
  int GetSecondSortColumn() const { return m_nSortColumn2; }

 protected:
  // A row: its tick and its record's index in the result object (indexes stay valid when a
  // merge appends to the result's records; pointers would not).
  struct Entry {
    int32_t nCheck = 0;
    int nRecord = -1;
  };

  // ---- What a market gives ----
  virtual BOOL AcceptsAccount(const NXP_ACCOUNT_RECORD& account) const = 0;
  // A new request of the market's query into *ppRequest.
  virtual int MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) = 0;
  virtual int ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) = 0;
  virtual BOOL ImportRecord(COrder& order, const void* pRecord) const = 0;
  virtual CXTPReportRecord* NewRowObject(HWND hPane, CWnd* pPane, COrder* pOrder) const = 0;
  // Two display rows (legs 0 and 1) for a two-leg record.
  virtual bool IsTwoLeg(const void* pRecord) const {
    (void)pRecord;
    return false;
  }
  // The record's order may still be cancelled; its side (1 buy, 2 sell).
  virtual bool IsCancellable(const void* pRecord) const {
    (void)pRecord;
    return false;
  }
  virtual int SideCodeOf(const void* pRecord) const {
    (void)pRecord;
    return 0;
  }

  // Where a new record of the answer goes in the row list (Hong Kong orders: by their rule).
  virtual std::size_t InsertPlaceOf(int nRecord) const;

  // ---- Shared steps ----
  const void* RecordOf(const Entry& entry) const;
  // PrepareItem (bClick false) and GetItemCommand (true).
  int CellStep(void* pNotify, bool bClick);
  // A known record that can no longer be cancelled loses its tick.
  void UntickIfDone(int nRecord);
  // A new row object after a merge, shown from the top.
  void ShowMergedRows();
  // The trading-date number of the query (yyyymmdd) from the login service's date of the trade
  // kind, else today.
  static int32_t QueryDate(int nTradeKind);
  // The order of a record imported and completed as GetRowOrder does.
  BOOL ImportAndComplete(COrder& order, const void* pRecord);
  // A new row object with the row count, in virtual mode.
  void InstallRows();
  void RebuildDisplayRows();
  // The row-list index of a grid row; -1 outside the rows.
  int ListIndexOf(int nRow) const;
  int LegOf(int nRow) const;
  // Merges a record of the single-order answers into the result: a new one goes on top.
  // pIsNew tells which; FALSE without a record or result object.
  BOOL MergeIntoRows(const void* pRecord, BOOL* pIsNew, int* pIndex);
  // The notice's service object and account block (the notice's account key); FALSE when
  // either is missing. *ppObject is a new reference.
  BOOL NoticeObjectAndAccount(const TRADE_NOTIFY_RECORD& notice, ITSObject** ppObject,
                              NXP_ACCOUNT_INFO& info) const;
  // The sort key of a column for the order (pairs where the market has them).
  virtual TradeReportSortKey SortKeyOf(const COrder& order) const;
  bool HasLegs() const { return m_nMarket == kAdapterFutOpt; }
  int MarketCode() const { return m_nMarket + 1; }

  int m_nMarket;
  BOOL m_bMatch;
  ITSResultRecords* m_pResult = nullptr;
  std::vector<Entry> m_rows;
  std::vector<std::pair<TradeReportSortKey, int>> m_sort;
  std::vector<int> m_sortIndex;                // the row-list indexes of m_sort
  std::vector<std::pair<int, int>> m_display;  // (leg, row-list index)
  int m_nSortColumn = -1;
  int m_nSortColumn2 = -1;
  // The flag of the request in the grid's slot (0: the user's query).
  BYTE m_bQueryFlag = 0;
  // The last row answered: a row's cells ask for it one after the other, and one import per
  // drawn row is enough. Forgotten whenever the rows, their order or the result change.
  int m_nCachedRow = -1;
  CTradeReportRowOrder m_cached;
};
