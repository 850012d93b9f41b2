#pragma once
// The edition's stock holding detail page of the trading area (庫存明細查詢): for the account
// chosen in the title it asks the broker for the account's position list (NXPRequest_
// PositionList: cash shares, margin purchases and short sales with cost, date and credit
// amounts) and shows one row per position record, or one row per account, kind and symbol with
// the records merged (mode combo 671), the current price, market value and profit of every row
// kept live by quotes, one subtotal row per currency (TWD first) and the account ratio above.
// The export button writes the grid to a CSV file. Only the query button queries: neither
// another account, a broadcast requery nor a trade notice does.
//
// UI thread only; the view holds the last answer, so a mode change rebuilds the rows at once.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/RuvoStockHoldingDetailRules.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

// One row: a position record (or a merged one) with its currency, or a currency's subtotals.
// Neither owns an order; a subtotal row has no record.
class CRuvoStockHoldingDetailRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoStockHoldingDetailRec)

 public:
  struct CCells {
    std::string strAccount, strCurrency, strCurrencyName, strKindText;
    int nRowKind = 0;
  };
  CRuvoStockHoldingDetailRec(const NXP_POSITIONLIST_ITEM* pItem, const CCells& cells);
  CRuvoStockHoldingDetailRec(const HoldDetailSums& sums, const std::string& strCurrency,
                             const std::string& strCurrencyName);
  const NXP_POSITIONLIST_ITEM* GetPosition() const { return m_pItem; }
  const std::string& GetCurrency() const { return m_strCurrency; }
  const std::string& GetCurrencyName() const { return m_strCurrencyName; }
  // The subtotal captions of the sums.
  void SetSums(const HoldDetailSums& sums);

 private:
  const NXP_POSITIONLIST_ITEM* m_pItem = nullptr;
  std::string m_strCurrency, m_strCurrencyName;
};

class CViewRuvoStockHoldingDetail : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoStockHoldingDetail)

 public:
  static constexpr UINT kTemplate = 884;
  // 37473 names the grouping box of the grids: the page has a title of its own.
  static constexpr UINT kTitle = 70200;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kModeCombo = 671;
  static constexpr UINT kRatioList = 1241;
  static constexpr UINT kExportId = 745;
  static constexpr int kPriceColumn = 12;

  CViewRuvoStockHoldingDetail();
  ~CViewRuvoStockHoldingDetail() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  // The answer kept in the page's result cache under the view's class, kind and sub-kind with
  // the account it was asked for; 0 without a page cache or a selected account.
  BOOL CacheResult(ITSResult* pResult) override;
  // The page's cached answers shown again (a view made anew shows the last answer at once); 1
  // when the page kept any.
  BOOL RestoreCachedResult() override;
  BOOL UpdateSymbolQuote(const std::string& strSymbol, int nPriceColumn) override;

  // The rows from the held position list by the mode; FALSE without one.
  BOOL FillRows();
  // The query button's step.
  BOOL RunUserQuery();
  BOOL ExportRows();
  // 1 merged (also while nothing is chosen), 0 by position.
  int GetMode() const;
  void ApplyColumnVisibility();
  void PlaceExportButton();
  // The export button at the title row's right end; the answer time's label gives way to it,
  // and it gives way to the query button. Also after every change of the title texts.
  void LayoutTitleArea(int nFlag) override;

  int GetRowCount() override;
  double GetRatio() const { return m_dRatio; }
  const std::map<std::string, HoldDetailSums>& GetSums() const { return m_sums; }
  CComboBox* GetModeCombo() { return &m_comboMode; }
  CListCtrl* GetRatioList() { return &m_listRatio; }
  CQOIconButton* GetExportButton() { return &m_btnExport; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The ratio list draws its own row, 1.6 times the height of a full-width character.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The ratio list keeps no selection.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void ReleaseList();
  void ReleaseSymbols();
  void ClearRows();
  void AddRow(const NXP_POSITIONLIST_ITEM* pItem, const std::string& strServiceId);
  void ComputeSums();
  void RefreshSubtotals();
  void WriteRatioList();
  void Layout(int cx, int cy);
  std::string SelectedAccountText() const;

  ITSResultPositionList* m_pList = nullptr;
  std::string m_strKeptAccount;  // the account the held answer was asked for
  double m_dRatio = 0;
  std::set<std::string> m_symbols;
  CHoldDetailMerge m_merge;
  std::map<std::string, HoldDetailSums> m_sums;
  std::map<std::string, std::string> m_names;
  CComboBox m_comboMode;
  CListCtrl m_listRatio;
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
};
