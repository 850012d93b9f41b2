#pragma once
// The edition's page of the day's Hong Kong stock orders in the trading area (港股委託查詢): for
// the account chosen in the title, or for every Hong Kong account of the view when the
// all-accounts entry is chosen, one merged query asks the broker for the orders of the trading
// date (NXPRequest_HKQueryMergeOrder), and the grid lists them virtually, filtered by status
// and market. Rows are checked and cancelled together, or acted on through their buttons:
// cancel, the order's steps, its matches and its currency lines.

#include <string>
#include <vector>

#include "NXProxy2/TSHKOrder.h"
#include "qo/report/MenuDropButton.h"
#include "qo/report/RuvoHKQueryOrderRules.h"
#include "qo/report/ViewRuvoStockVirtualQuery.h"

struct TRADE_NOTIFY_RECORD;

// The page's one row record in virtual mode: 20 empty cells whose texts and colours come from
// the view's row as the grid draws them.
class CRuvoHKQueryOrderRec : public CRuvoVirtualQueryRec {
  DECLARE_DYNAMIC(CRuvoHKQueryOrderRec)

 public:
  explicit CRuvoHKQueryOrderRec(HWND hView);
};

class CViewRuvoHKQueryOrder : public CViewRuvoStockVirtualQuery {
  DECLARE_DYNCREATE(CViewRuvoHKQueryOrder)

 public:
  static constexpr UINT kTemplate = 893;
  // Row commands beyond the query views' own.
  static constexpr int kCmdAction6918 = 6918;
  static constexpr int kCmdMatches = 25800;
  static constexpr int kCmdDetail = 25801;
  static constexpr int kCmdCurrency = 25802;

  CViewRuvoHKQueryOrder();
  ~CViewRuvoHKQueryOrder() override;

  // The all-accounts entry queries every Hong Kong account of the combo at once.
  BOOL AllowNoAccount() override { return TRUE; }
  // Accounts of types 0 and 3.
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL QueryStock() override { return StartQuery(); }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  void SetQueryUiState(BOOL bEnable) override;
  void SetViewType(int nViewType) override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnInitialUpdate() override;
  int SetPriceColumns(int) override { return 1; }
  int GetCheckColumn() override { return RUVO_HKORDER_COL_CHECK; }
  // The trade notices' hooks of kinds 2 and 3 do nothing here.
  BOOL PostRequeryForRecord(const TRADE_NOTIFY_RECORD*) override { return 1; }
  BOOL PostRequeryIf(int) override { return 1; }

  // ---- Rows (virtual mode) ----
  int GetRowCount() override { return m_rows.GetRowCount(); }
  // The rows from the held answer by the status (672) and market (671) filters.
  BOOL FillRows();
  BOOL IsRowChecked(int nRow) override { return m_rows.IsChecked(nRow) ? TRUE : FALSE; }
  BOOL IsLinkCell(int nColumn, int nRow) override;
  void GetRowMetrics(CRuvoVirtualQueryRec* pRecord, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pItemMetrics, const COrder* pOrder) override;
  const CRuvoHKOrderRows& GetRows() const { return m_rows; }
  CComboBox& GetStatusCombo() { return GetOpenOnlyCombo(); }
  CComboBox& GetMarketCombo() { return GetFilterCombo(); }
  // The ids of the markets the active service supports.
  const std::vector<std::string>& GetSupportedMarkets() const { return m_supported; }

  // The check menu's operations (button 750) and the check cell's toggle.
  void CheckAllRows() override;
  void UncheckAllRows() override;
  void CheckBuyRows() override;
  void CheckSellRows() override;
  void ToggleRowCheck(int nRow);
  CMenuDropButton* GetSelectButton() { return &m_btnSelect; }
  // A row's button: the state of button n of the action column.
  virtual RuvoHKRowButton GetRowButton(int nRow, int nButton);
  bool IsCurrencyButtonEnabled(int nRow);

  // A row's command: 6901 cancels and 6918 runs action 6 on the order, 6902 changes it through
  // the modify dialog (nothing sent without OK), 25801, 25800 and 25802 open the order's steps,
  // matches and currency lines. A sent action queries again. The notification's result.
  LRESULT RunRowCommand(int nRow, int nCommand);
  // 754: every checked row's order cancelled; 37462 when none is checked.
  void CancelCheckedRows();
  // The detail of the order's state (the link of column 7).
  void ShowStateDetail(int nRow);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  int GetRowPosition(int nRow) const override { return m_rows.PositionAt(nRow); }
  bool ImportRowAt(int nPosition, COrder& order) const override;
  void SetRowSortIndex(std::vector<RuvoSortEntry> entries, int nDirection) override {
    m_rows.SetSortIndex(std::move(entries), nDirection);
  }
  CRuvoVirtualQueryRec* MakeTemplateRecord() override;
  std::string GetOrderCellText(const COrder& order, int nColumn, COLORREF* pTextColor) override {
    return GetRuvoHKOrderCellText(order, nColumn, pTextColor);
  }
  RuvoOrderSortKey GetSortKey(const COrder& order, int nColumn) override {
    return BuildHKOrderSortKey(order, nColumn);
  }
  RuvoOrderSortKey GetSecondarySortKey(const COrder&, int) override { return {}; }
  int GetSortColumnCount() const override { return RUVO_HKORDER_COLUMNS; }
  int GetSecondaryKeyColumn() const override { return -1; }
  int GetFitColumn() const override { return RUVO_HKORDER_COL_STATE; }

 private:
  void FillStatusCombo();
  void FillMarketCombo();
  void SetupSelectMenu();
  void OpenSelectMenu();
  std::string SelectedMarket() const;
  int SelectedStatus() const;
  bool IsOrderMarketSupported(const COrder& order) const;
  void ClearResult();
  void PrepareCell(XTP_NM_REPORTRECORDITEM* pItem);
  int HitRowButton(XTP_NM_REPORTRECORDITEM* pItem);
  // The record dialogs' trade id of the order's symbol (the symbol itself without one).
  static std::string TradeIdOf(const COrder& order);

  CMenuDropButton m_btnSelect;
  CRuvoHKOrderRows m_rows;
  ITSResultHKQueryOrder* m_pResult = nullptr;
  std::vector<std::string> m_supported;
  // The market entries' ids, in the market box's order after its first entry.
  std::vector<std::string> m_marketIds;
};

// The requery rule of the page: a relayed broadcast (both parameters set) counts only for the
// view its page shows, from another window, for code 3, while the main frame (if any) shows page
// 4; a plain requery always counts.
bool AcceptsHKOrderRequery(bool bRelayed, bool bVisibleView, bool bFromSelf, LPARAM nCode,
                           bool bHasFrame, int nActivePage);
// The messages the Hong Kong day pages answer alike: a requery (by the rule above), a trade
// notice classified with the page's market kind, a message the tab container forwards (taken).
// FALSE for any other message, which the page passes on.
BOOL HandleHKDayPageMessage(CViewRuvoStockVirtualQuery& view, UINT message, WPARAM wParam,
                            LPARAM lParam, LRESULT* pResult, int nNoticeMarket);
