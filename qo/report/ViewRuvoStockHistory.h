#pragma once
// The edition's stock history pages (證券歷史委託, 證券歷史成交 of the stock group's 帳務 tab):
// for the chosen account and a date range they ask the broker for the account's orders or
// matches and list them, narrowed by the trade-kind combo (671) and, for one query, by a symbol
// typed into the box 1121. A change of account or trade kind shows the kept answer again
// without asking; the last answer is kept for the page and shown again when the page opens
// anew. The order page's state of a refused order is a red link to the broker's reason.

#include <string>
#include <vector>

#include "NXProxy2/TSStockHistory.h"
#include "qo/report/ViewRuvoStockVirtualQuery.h"
#include "qoUI/FocusEdit.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

enum RuvoStockHisMatchColumn : int {
  STOCK_HISMATCH_COL_TIME = 0,
  STOCK_HISMATCH_COL_ORDERNO = 1,
  STOCK_HISMATCH_COL_KIND = 2,
  STOCK_HISMATCH_COL_CAPTION = 3,
  STOCK_HISMATCH_COL_SYMBOL = 4,
  STOCK_HISMATCH_COL_QTY = 5,
  STOCK_HISMATCH_COL_PRICE = 6,
  STOCK_HISMATCH_COL_AMOUNT = 7,
  STOCK_HISMATCH_COLUMNS = 8,
};

enum RuvoStockHisOrderColumn : int {
  STOCK_HISORDER_COL_TIME = 0,
  STOCK_HISORDER_COL_ORDERNO = 1,
  STOCK_HISORDER_COL_KIND = 2,
  STOCK_HISORDER_COL_CAPTION = 3,
  STOCK_HISORDER_COL_COND = 4,
  STOCK_HISORDER_COL_SYMBOL = 5,
  STOCK_HISORDER_COL_ORDERED = 6,
  STOCK_HISORDER_COL_PRICE = 7,
  STOCK_HISORDER_COL_CANCELLED = 8,
  STOCK_HISORDER_COL_MATCHED = 9,
  STOCK_HISORDER_COL_AVGPRICE = 10,
  STOCK_HISORDER_COL_STATE = 11,
  STOCK_HISORDER_COLUMNS = 12,
};

// ---- The pages' rules ----

// The text of a column for a row's order and the colour it takes (black; the trade caption in
// the side's colour; the order page's state red unless the order was accepted).
std::string GetStockHisMatchCellText(const COrder& order, int nColumn, COLORREF* pTextColor);
std::string GetStockHisOrderCellText(const COrder& order, int nColumn, COLORREF* pTextColor);
// The keys a column sorts by (the trade caption: side, then the order type as second key).
RuvoOrderSortKey BuildStockHisMatchSortKey(const COrder& order, int nColumn);
RuvoOrderSortKey BuildStockHisOrderSortKey(const COrder& order, int nColumn);
RuvoOrderSortKey BuildStockHisSecondaryKey(const COrder& order, int nColumn);
// A grid text as the CSV file takes it: a quantity's "--" is 0 (bOrderPage: the order page's
// three quantity columns, else the match page's one).
std::string StockHisExportText(const std::string& strCell, int nColumn, bool bOrderPage);
bool IsStockHisTextColumn(int nColumn, bool bOrderPage);
// Whether a refused order's state opens its reason (the order page's link).
bool IsStockHisStateLink(const COrder& order);
// Whether a record of the trade type and symbol passes the trade-kind entry's item data (-1:
// nothing selected, none passes; 4 every kind); a symbol of the emerging market counts as 9.
bool PassesStockHisTradeKind(int nSelected, int nRecordKind, const std::string& strSymbol);
// A resolved symbol id as the broker's records name it: its trade id, else the id before its
// market suffix ("2330.TW": "2330").
std::string StockHisBrokerSymbol(const std::string& strSymbolId);
// The symbol filter of a result: the symbol's first 19 characters, the rest zero.
NXP_FILTER_INFO MakeStockHisFilter(const std::string& strSymbol);
// The query block of the dates (yyyymmdd).
NXP_QUERYHISORDER_INFO MakeStockHisQuery(int nFromDate, int nToDate);

// The records of the kept answer a page shows (pointers into the answer's list, in list order)
// and the sort index over them. Record gives its trade type and symbol through the page.
class CRuvoStockHisRows {
 public:
  int GetRowCount() const { return static_cast<int>(m_shown.size()); }
  // The shown record of a grid row (through the sort index); -1 / null outside.
  int PositionAt(int nRow) const;
  const void* RecordAt(int nPosition) const;
  void Clear() {
    m_shown.clear();
    m_sort.clear();
  }
  void Append(const void* pRecord) { m_shown.push_back(pRecord); }
  // +1 ascending by (primary, secondary), -1 descending, 0 clears the index.
  void SetSortIndex(std::vector<RuvoSortEntry> entries, int nDirection);
  const std::vector<RuvoSortEntry>& GetSortIndex() const { return m_sort; }

 private:
  std::vector<const void*> m_shown;
  std::vector<RuvoSortEntry> m_sort;
};

// ---- The pages ----

// What the two pages share; each names its request, its list and its columns.
class CViewRuvoStockHisBase : public CViewRuvoStockVirtualQuery {
  DECLARE_DYNAMIC(CViewRuvoStockHisBase)

 public:
  static constexpr UINT kTitle = 67660;
  static constexpr UINT kSymbolEdit = 1121;
  static constexpr UINT kExportId = 745;

  explicit CViewRuvoStockHisBase(UINT nIDTemplate);
  ~CViewRuvoStockHisBase() override;

  void SetViewType(int nViewType) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  BOOL CacheResult(ITSResult* pResult) override;
  BOOL RestoreCachedResult() override;
  // The rows are the queried account's: the page follows no other view's account.
  BOOL IsAccountSyncView() override { return FALSE; }
  BOOL CanRestoreViewAccount() override { return FALSE; }
  int SetPriceColumns(int) override { return 1; }
  int GetRowCount() override { return m_rows.GetRowCount(); }
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  BOOL IsTextColumn(int nColumn) override { return IsStockHisTextColumn(nColumn, IsOrderPage()); }
  void GetRowMetrics(CRuvoVirtualQueryRec* pRecord, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pItemMetrics, const COrder* pOrder) override;

  // The rows of the kept list by the selected account and trade kind; FALSE without a list.
  BOOL ShowResult();
  // The user's query: the account and dates checked, the box's symbol resolved; whether it
  // started.
  BOOL OnQuery();
  BOOL OnExport();
  // The title row over a width: the export button at the right edge; the title label hides
  // first when room runs out, then the export button, never the query button.
  void LayoutTitleRow(int cx);
  int SelectedTradeKind();
  // Whether the selected trade-kind entry passes a record of the trade type and symbol.
  bool PassesTradeType(int nTradeType, const std::string& strSymbol);
  // Whether the account is the one the kept answer was asked for.
  bool IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount) const;
  // The enclosing page's trade mode changed: the entry for it chosen, the rows left as they are.
  LRESULT OnPageTradeType();
  // A new choice of account or trade kind shows the kept answer's rows for it; nothing is asked.
  void OnAccountChanged(WPARAM wParam, LPARAM lParam);
  void OnTradeTypeChanged();
  const std::string& GetRequestAccount() const { return m_strRequestAccount; }
  const std::string& GetSymbolFilter() const { return m_strSymbolFilter; }
  const CRuvoStockHisRows& GetRows() const { return m_rows; }
  CFocusEdit& GetSymbolEdit() { return m_editSymbol; }
  CQOIconButton& GetExportButton() { return m_btnExport; }

 protected:
  // ---- What a page gives ----
  virtual bool IsOrderPage() const = 0;
  virtual int MakePageRequest(ITSObject* pObject, ITSRequest** ppRequest,
                              const NXP_QUERYHISORDER_INFO& info) = 0;
  // The page's list of the result (a new reference kept by the page); FALSE for none.
  virtual BOOL TakeList(ITSResult* pResult, const NXP_FILTER_INFO* pFilter) = 0;
  virtual void ReleaseList() = 0;
  virtual int GetListCount() = 0;
  virtual const void* GetListAt(int nIndex) = 0;
  virtual int RecordTradeType(const void* pRecord) const = 0;
  virtual std::string RecordSymbol(const void* pRecord) const = 0;
  virtual bool ImportRecord(const void* pRecord, COrder& order) const = 0;
  virtual const ReportColumnDef* GetColumnDefs(int* pCount) const = 0;

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  int GetRowPosition(int nRow) const override { return m_rows.PositionAt(nRow); }
  bool ImportRowAt(int nPosition, COrder& order) const override;
  void SetRowSortIndex(std::vector<RuvoSortEntry> entries, int nDirection) override {
    m_rows.SetSortIndex(std::move(entries), nDirection);
  }
  RuvoOrderSortKey GetSecondarySortKey(const COrder& order, int nColumn) override {
    return BuildStockHisSecondaryKey(order, nColumn);
  }
  int GetSecondaryKeyColumn() const override { return STOCK_HISMATCH_COL_CAPTION; }

  // Forgets the list and the rows; the grid emptied.
  void ClearResult();
  // The rows and the sort index forgotten, the grid out of virtual mode.
  void ResetGrid();

 private:
  void InitTradeTypeCombo();
  // The selected account's texts kept as the request's account.
  void KeepRequestAccount();
  std::string SelectedAccountText() const;

  CRuvoStockHisRows m_rows;
  std::string m_strRequestAccount;
  std::string m_strRequestAccount2;
  std::string m_strSymbolFilter;
  CDateTimeCtrl m_pickerFromDate;
  CDateTimeCtrl m_pickerToDate;
  CFocusEdit m_editSymbol;
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
};

class CRuvoStockHisMatchRec : public CRuvoVirtualQueryRec {
  DECLARE_DYNAMIC(CRuvoStockHisMatchRec)

 public:
  CRuvoStockHisMatchRec();
};

class CRuvoStockHisOrderRec : public CRuvoVirtualQueryRec {
  DECLARE_DYNAMIC(CRuvoStockHisOrderRec)

 public:
  explicit CRuvoStockHisOrderRec(HWND hView);
};

class CViewRuvoStockHisMatch : public CViewRuvoStockHisBase {
  DECLARE_DYNCREATE(CViewRuvoStockHisMatch)

 public:
  static constexpr UINT kTemplate = 880;

  CViewRuvoStockHisMatch();
  ~CViewRuvoStockHisMatch() override;

 protected:
  bool IsOrderPage() const override { return false; }
  int MakePageRequest(ITSObject* pObject, ITSRequest** ppRequest,
                      const NXP_QUERYHISORDER_INFO& info) override;
  BOOL TakeList(ITSResult* pResult, const NXP_FILTER_INFO* pFilter) override;
  void ReleaseList() override;
  int GetListCount() override;
  const void* GetListAt(int nIndex) override;
  int RecordTradeType(const void* pRecord) const override;
  std::string RecordSymbol(const void* pRecord) const override;
  bool ImportRecord(const void* pRecord, COrder& order) const override;
  const ReportColumnDef* GetColumnDefs(int* pCount) const override;
  CRuvoVirtualQueryRec* MakeTemplateRecord() override { return new CRuvoStockHisMatchRec; }
  std::string GetOrderCellText(const COrder& order, int nColumn, COLORREF* pTextColor) override {
    return GetStockHisMatchCellText(order, nColumn, pTextColor);
  }
  RuvoOrderSortKey GetSortKey(const COrder& order, int nColumn) override {
    return BuildStockHisMatchSortKey(order, nColumn);
  }
  int GetSortColumnCount() const override { return STOCK_HISMATCH_COLUMNS; }
  int GetFitColumn() const override { return STOCK_HISMATCH_COL_SYMBOL; }

 private:
  ITSResultHisMatch2* m_pList = nullptr;
};

class CViewRuvoStockHisOrder : public CViewRuvoStockHisBase {
  DECLARE_DYNCREATE(CViewRuvoStockHisOrder)

 public:
  static constexpr UINT kTemplate = 879;

  CViewRuvoStockHisOrder();
  ~CViewRuvoStockHisOrder() override;

  // The state of a refused order is a link.
  BOOL IsLinkCell(int nColumn, int nRow) override;
  // The condition column hides for the simulation service; the average price always.
  void GetColumnSettings(std::vector<std::pair<int, BOOL>>& settings) override;
  // Opens the broker's reason of a row's refused order; whether a box was shown.
  BOOL OnLinkClick(int nRow);
  // Before a state cell draws: a refused order's state is underlined.
  void OnCellDraw(XTP_NM_REPORTRECORDITEM* pItem);

 protected:
  bool IsOrderPage() const override { return true; }
  int MakePageRequest(ITSObject* pObject, ITSRequest** ppRequest,
                      const NXP_QUERYHISORDER_INFO& info) override;
  BOOL TakeList(ITSResult* pResult, const NXP_FILTER_INFO* pFilter) override;
  void ReleaseList() override;
  int GetListCount() override;
  const void* GetListAt(int nIndex) override;
  int RecordTradeType(const void* pRecord) const override;
  std::string RecordSymbol(const void* pRecord) const override;
  bool ImportRecord(const void* pRecord, COrder& order) const override;
  const ReportColumnDef* GetColumnDefs(int* pCount) const override;
  CRuvoVirtualQueryRec* MakeTemplateRecord() override { return new CRuvoStockHisOrderRec(m_hWnd); }
  std::string GetOrderCellText(const COrder& order, int nColumn, COLORREF* pTextColor) override {
    return GetStockHisOrderCellText(order, nColumn, pTextColor);
  }
  RuvoOrderSortKey GetSortKey(const COrder& order, int nColumn) override {
    return BuildStockHisOrderSortKey(order, nColumn);
  }
  int GetSortColumnCount() const override { return STOCK_HISORDER_COLUMNS; }
  int GetFitColumn() const override { return STOCK_HISORDER_COL_SYMBOL; }
  void ApplyColumnVisibility() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  ITSResultHisOrder2* m_pList = nullptr;
};
