#pragma once
// The edition's page of the day's Hong Kong stock matches in the trading area (港股成交回報): for
// the account chosen in the title, or for every Hong Kong account of the view when the
// all-accounts entry is chosen, one query asks the broker for the matches of the trading date
// (NXPRequest_HKQueryMatch), and the grid lists them virtually, one row per match report or one
// combined row per order (the mode the stored settings keep; its box stays hidden), filtered by
// market. No row actions.

#include <string>
#include <vector>

#include "NXProxy2/TSHKMatch.h"
#include "qo/report/RuvoHKQueryMatchRules.h"
#include "qo/report/ViewRuvoStockVirtualQuery.h"

// The page's one row record in virtual mode: 16 empty cells whose texts and colours come from
// the view's row as the grid draws them.
class CRuvoHKQueryMatchRec : public CRuvoVirtualQueryRec {
  DECLARE_DYNAMIC(CRuvoHKQueryMatchRec)

 public:
  explicit CRuvoHKQueryMatchRec(HWND hView);
};

class CViewRuvoHKQueryMatch : public CViewRuvoStockVirtualQuery {
  DECLARE_DYNCREATE(CViewRuvoHKQueryMatch)

 public:
  static constexpr UINT kTemplate = 894;
  static constexpr UINT kTitle = 37297;
  // Mode box 671: item value 0 combined, 1 detail.
  static constexpr int kModeCombined = 0;
  static constexpr int kModeDetail = 1;

  CViewRuvoHKQueryMatch();
  ~CViewRuvoHKQueryMatch() override;

  BOOL AllowNoAccount() override { return TRUE; }
  // Accounts of types 0 and 3.
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL FollowLastTradeAccount() override { return TRUE; }
  BOOL QueryStock() override { return StartQuery(); }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  void SetQueryUiState(BOOL bEnable) override;
  void SetViewType(int nViewType) override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnInitialUpdate() override;
  int SetPriceColumns(int) override { return 1; }
  BOOL PostRequeryForRecord(const TRADE_NOTIFY_RECORD*) override { return 1; }
  BOOL PostRequeryIf(int) override { return 1; }

  // ---- Rows (virtual mode) ----
  int GetRowCount() override { return m_rows.GetRowCount(); }
  // The rows from the held answer by the mode and the market filter; FALSE without an answer.
  BOOL ShowRows();
  // Column visibility and the price caption by the mode and the account box.
  void ApplyMatchColumns();
  bool IsDetailMode() const;
  // The market codes of the market box's entries after the all-markets one.
  const std::vector<std::string>& GetMarketCodes() const { return m_marketCodes; }
  const CRuvoHKMatchRows& GetRows() const { return m_rows; }
  CComboBox& GetModeCombo() { return GetFilterCombo(); }
  CComboBox& GetMarketCombo() { return GetOpenOnlyCombo(); }
  void GetRowMetrics(CRuvoVirtualQueryRec* pRecord, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pItemMetrics, const COrder* pOrder) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  int GetRowPosition(int nRow) const override { return m_rows.PositionAt(nRow); }
  bool ImportRowAt(int nPosition, COrder& order) const override;
  void SetRowSortIndex(std::vector<RuvoSortEntry> entries, int nDirection) override {
    m_rows.SetSortIndex(std::move(entries), nDirection);
  }
  CRuvoVirtualQueryRec* MakeTemplateRecord() override;
  std::string GetOrderCellText(const COrder& order, int nColumn, COLORREF* pTextColor) override {
    return GetRuvoHKMatchCellText(order, nColumn, pTextColor);
  }
  RuvoOrderSortKey GetSortKey(const COrder& order, int nColumn) override {
    return BuildHKMatchSortKey(order, nColumn);
  }
  RuvoOrderSortKey GetSecondarySortKey(const COrder&, int) override { return {}; }
  int GetSortColumnCount() const override { return RUVO_HKMATCH_COLUMNS; }
  int GetSecondaryKeyColumn() const override { return -1; }
  int GetFitColumn() const override { return RUVO_HKMATCH_COL_ACCOUNT; }
  void ApplyColumnVisibility() override { ApplyMatchColumns(); }

 private:
  void FillModeBox();
  void FillMarketBox();
  std::string SelectedMarket() const;
  void ReleaseResult();
  void SaveSettings();
  void RestoreSettings();

  CRuvoHKMatchRows m_rows;
  ITSResultHKQueryMatch* m_pResult = nullptr;
  std::vector<std::string> m_marketCodes;
};
