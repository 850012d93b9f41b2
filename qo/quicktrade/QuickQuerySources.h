#pragma once
// The six query sources of the quick report pane over what they share (CQuickRecordSource):
// the kept answer, the row array {check mark, record index}, the sort index and, for futures
// and options, the leg index (two grid rows for a two-leg record). A market gives its request,
// its result reader, its record import and its row record.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qo/quicktrade/QuickQuerySource.h"

class CQuickRecordSource : public CQuickQuerySource {
 public:
  CQuickRecordSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane, int nMarket, BOOL bMatch);
  ~CQuickRecordSource() override;

  BOOL Query(BOOL bAutomatic) override;
  BOOL OnQueryResult() override;
  int GetCheckColumn() override { return GetQuickCheckColumn(m_nMarket, m_bMatch); }
  int SetSortColumn(CXTPReportColumn* pColumn) override;
  COrder GetOrderAt(int nRow) override;
  void Sort(NMHDR* pNotify) override;
  int GetRowPosition(int nRow) override;
  int GetRowCount() const override;

  // The record shown at a grid row and its leg; null when the row does not resolve.
  const void* RecordAt(int nRow, int* pLeg = nullptr) const;
  // The row-array positions in display order (tests and the pane's diagnostics).
  std::vector<int> GetDisplayedRecords() const;
  ITSResultRecords* GetResult() const { return m_pResult; }

 protected:
  friend class CQuickRefresh;
  struct Row {
    int nCheck = 0;
    int nRecord = -1;  // index in the kept result (stays valid when a merge appends)
  };

  // ---- What a market gives ----
  virtual int MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, int32_t nDate,
                          BOOL bAutomatic) = 0;
  virtual int ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) = 0;
  virtual BOOL ImportRecord(COrder& order, const void* pRecord) const = 0;
  virtual CXTPReportRecord* NewRowRecord(HWND hPane, COrder* pOrder) const = 0;
  // The trade kind of the trading date (-1: the query takes no date of the login service).
  virtual int DateTradeKind() const { return 4; }
  virtual bool IsTwoLeg(const void* pRecord) const {
    (void)pRecord;
    return false;
  }
  // Where a record of a full answer goes in the row array (Hong Kong orders: by status and time).
  virtual std::size_t PlaceOf(const void* pRecord) const;

  // ---- Shared steps ----
  const void* RecordOf(const Row& row) const;
  int PositionAt(int nRow, int* pLeg) const;
  BOOL ImportAndFix(COrder& order, const void* pRecord) const;
  // The rows again from the kept answer (the open filter of the order sources applied).
  void RebuildRows();
  void RebuildLegs();
  // A new row record in virtual mode with the row count; the grid populated.
  void InstallRows();
  // The open test of the order records: done quantities short of the ordered one, still working.
  static bool IsOpenRecord(const void* pRecord);
  bool PassesFilter(const void* pRecord) const;
  // Merges one record of a single-order answer; FALSE when it is not shown.
  BOOL MergeOrderRecord(const void* pRecord);
  void MergeMatchRecord(const void* pRecord);
  void InsertTop(int nRecord);
  // The notice's connector object (a new reference) and account block.
  ITSObject* NoticeObject(const TRADE_NOTIFY_RECORD& notice, NXP_ACCOUNT_INFO* pInfo) const;
  // After a refresh: a new row record, scrolled to the top.
  void ShowRefreshedRows();
  bool HasLegs() const { return m_nMarket == kAdapterFutOpt; }

  ITSResultRecords* m_pResult = nullptr;
  std::vector<Row> m_rows;
  std::vector<std::pair<TradeReportSortKey, int>> m_sort;  // {key, row-array position}
  std::vector<std::pair<int, int>> m_legs;                 // {leg, row-array position}
  BOOL m_bAutomatic = FALSE;
};

// What the three order sources add: check marks, buttons, error cells.
class CQuickOrderSource : public CQuickRecordSource {
 public:
  using CQuickRecordSource::CQuickRecordSource;
  void PrepareItem(XTP_NM_REPORTRECORDITEM* pNotify) override;
  int HitItemButton(XTP_NM_REPORTRECORDITEM* pNotify, LRESULT* pResult) override;
  void CheckRows(BOOL bValue, BOOL bAll, int nMode) override;
  int GetItemButton(int nColumn, int nButton, QuickButtonAction* pButton) override;
  void ReloadRows() override;
  BOOL IsErrorCell(int nColumn, int nRow) override;
  BOOL IsRowChecked(int nRow) override;
  void OnCellDblClick(XTP_NM_REPORTRECORDITEM* pNotify) override;

 protected:
  // Enables each button of the item by GetItemButton and the row's own condition; the live
  // button under the notification's point is the hit: its command goes back in the point and
  // is returned (0: none).
  int UpdateItemButtons(XTP_NM_REPORTRECORDITEM* pNotify, const COrder& order, int nRow);
  // The side test of CheckRows: 1 buy, 2 sell.
  virtual int SideCodeOf(const void* pRecord) const;
  virtual bool ChecksRow(const void* pRecord) const;
  COrder m_current;  // the row's order while its buttons are asked about
};

class CQuickStockAuthSource : public CQuickOrderSource {
 public:
  CQuickStockAuthSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane);
  BOOL RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) override;
  BOOL RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) override;

 protected:
  int MakeRequest(ITSObject*, ITSRequest**, int32_t, BOOL) override;
  int ReadResult(ITSResult*, ITSResultRecords**) override;
  BOOL ImportRecord(COrder&, const void*) const override;
  CXTPReportRecord* NewRowRecord(HWND, COrder*) const override;
};

class CQuickFutOptAuthSource : public CQuickOrderSource {
 public:
  CQuickFutOptAuthSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane);
  BOOL RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) override;
  BOOL RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) override;

 protected:
  int MakeRequest(ITSObject*, ITSRequest**, int32_t, BOOL) override;
  int ReadResult(ITSResult*, ITSResultRecords**) override;
  BOOL ImportRecord(COrder&, const void*) const override;
  CXTPReportRecord* NewRowRecord(HWND, COrder*) const override;
  int DateTradeKind() const override { return -1; }
  bool IsTwoLeg(const void* pRecord) const override;
  int SideCodeOf(const void* pRecord) const override;
};

class CQuickOverseasAuthSource : public CQuickOrderSource {
 public:
  CQuickOverseasAuthSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane);
  BOOL RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) override;
  BOOL RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) override;

 protected:
  int MakeRequest(ITSObject*, ITSRequest**, int32_t, BOOL) override;
  int ReadResult(ITSResult*, ITSResultRecords**) override;
  BOOL ImportRecord(COrder&, const void*) const override;
  CXTPReportRecord* NewRowRecord(HWND, COrder*) const override;
  int DateTradeKind() const override { return -1; }
  std::size_t PlaceOf(const void* pRecord) const override;
  bool ChecksRow(const void* pRecord) const override;
};

class CQuickStockMatchSource : public CQuickRecordSource {
 public:
  CQuickStockMatchSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane);
  BOOL RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) override;
  BOOL RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) override;

 protected:
  int MakeRequest(ITSObject*, ITSRequest**, int32_t, BOOL) override;
  int ReadResult(ITSResult*, ITSResultRecords**) override;
  BOOL ImportRecord(COrder&, const void*) const override;
  CXTPReportRecord* NewRowRecord(HWND, COrder*) const override;
};

class CQuickFutOptMatchSource : public CQuickRecordSource {
 public:
  CQuickFutOptMatchSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane);
  BOOL RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) override;
  BOOL RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) override;

 protected:
  int MakeRequest(ITSObject*, ITSRequest**, int32_t, BOOL) override;
  int ReadResult(ITSResult*, ITSResultRecords**) override;
  BOOL ImportRecord(COrder&, const void*) const override;
  CXTPReportRecord* NewRowRecord(HWND, COrder*) const override;
  int DateTradeKind() const override { return -1; }
  bool IsTwoLeg(const void* pRecord) const override;
};

class CQuickOverseasMatchSource : public CQuickRecordSource {
 public:
  CQuickOverseasMatchSource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane);
  BOOL RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) override;
  BOOL RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) override;

 protected:
  int MakeRequest(ITSObject*, ITSRequest**, int32_t, BOOL) override;
  int ReadResult(ITSResult*, ITSResultRecords**) override;
  BOOL ImportRecord(COrder&, const void*) const override;
  CXTPReportRecord* NewRowRecord(HWND, COrder*) const override;
  int DateTradeKind() const override { return 199; }
};

// The pair of a market (0 stock, 1 futures/options, 2 Hong Kong): the order source and the
// match source; empty for another market.
struct CQuickQueryPair {
  std::shared_ptr<CQuickQuerySource> orders;
  std::shared_ptr<CQuickQuerySource> matches;
};
CQuickQueryPair MakeQuickQueryPair(int nMarket, CQotReportCtrl* pOrderGrid,
                                   CQotReportCtrl* pMatchGrid, IQuickQueryPane* pPane);
