#pragma once
// The query cycle of the edition's Taiwan stock account views on a report grid: the query
// button (a logged query), the requery message 1379 (automatic; a broadcast of another view
// counts only while this view is the one its page shows, for the stock family, on trade page
// 4), the account combo (the account applied, then a requery), trade notices (1174, mask 5) and
// quotes (1124: the rows of the symbol refresh their price column). The start step waits for a
// running query (requery pending) or checks the selected account and starts the query; the
// bases run request, time-out, result and error. Derived views make their request and read its
// result.

#include "qo/report/ViewTitleReport.h"

class CComboBox;
struct ReportColumnDef;

// Whether a requery broadcast (1379 with both arguments) reaches a view: it is the view its page
// shows, another window sent it, for the stock family (1), while the main frame shows page 4 (a
// view without a main frame does not test the page: nActivePage -1).
bool AcceptsRuvoStockRequery(bool bShownView, bool bFromSelf, LPARAM nFamily, int nActivePage);

// Chooses the account the broker keeps under maintenance (CDealMgr::GetMaintAcct(1)) in the
// combo and tells the view with CBN_SELCHANGE of the control; whether an entry was chosen.
BOOL SelectMaintenanceAccount(CWnd* pView, CComboBox* pCombo, UINT nControlId);

// The start step of a title view's query: while one runs (its query button disabled) the next
// is made pending; else the selected account is checked and the query starts.
void StartQueryUnlessRunning(CViewTitleBase& view);

class CViewRuvoStockQueryBase : public CViewTitleReport {
  DECLARE_DYNAMIC(CViewRuvoStockQueryBase)

 public:
  static constexpr UINT kQueryButtonId = 743;
  static constexpr LPARAM kStockFamily = 1;
  static constexpr int kTradePageId = 4;
  static constexpr int kNoticeMask = 5;

  explicit CViewRuvoStockQueryBase(UINT nIDTemplate);
  ~CViewRuvoStockQueryBase() override;

  void SetQueryUiState(BOOL bEnable) override;
  // Stock accounts: types 0, 1 and 4.
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  // The start step: a running query makes the next one pending; else the selected account is
  // checked and the query starts.
  void StartQueryStep();
  // Refreshes the rows of the symbol from its pooled key: a row belongs to the key the pool
  // keeps for its order's symbol (a broker's symbol lacks the quote engine's market suffix).
  BOOL UpdateSymbolQuote(const std::string& strSymbol, int nPriceColumn) override;
  // Whether the key is the one the pool keeps for the order's symbol.
  static bool IsRowKey(const COrder* pOrder, const CStockKey* pKey);
  // The column quotes refresh (-1: none).
  virtual int GetQuoteColumn() const { return -1; }
  // After the rows of a quoted symbol refreshed.
  virtual void AfterSymbolQuote() {}

 protected:
  // The title's labels, account combo and query button.
  BOOL CreateQueryTitle();
  // The grid below the title, emptied, with its columns.
  BOOL CreateQueryGrid(const ReportColumnDef* pColumns, int nCount);
  // Once the trade service connects, the account under maintenance is chosen unless the view
  // restores an account of its own.
  void SelectMaintenanceAccountOnConnect(BOOL bConnected);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT OnRequery(WPARAM wParam, LPARAM lParam);
};
