#pragma once
// The Hong Kong stock account's position adjustment page: the adjustments of the chosen stock or
// Hong Kong account's holdings between the two picker dates, asked of the broker's named page
// "eHKPositionAdjustment" (always for all markets). The market combo and the account combo
// filter the kept answer again without asking. Virtual grid over the view's rows with one
// record, a header click sorts through the view's index, the export button writes the rows to a
// CSV file, and the page keeps its last answer: the view made again shows it without asking,
// the market combo on all markets.
//
// UI thread only. The view owns its rows and the answer text.

#include <string>
#include <vector>

#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/SystemColorLabel.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoHKFunds.h"
#include "qo/report/ViewTitleReport.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeViewParser.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

// One adjustment of the answer.
struct HKPositionAdjustmentRow {
  int modifyDate = 0;  // yyyymmdd, 0 when absent
  std::string market;
  std::string stockId;
  std::string stockName;
  std::string tradeTypeName;
  float tradeQty = 0;  // the broker's quantity as single precision
  int actType = 0;     // 1 or 2; 0 for any other value
  std::string seq;
  std::string note;
};

const ViewFieldDef* GetHKPositionAdjustmentFieldTable();
// A parsed row as an adjustment; FALSE when a number field holds no number or the row is short.
BOOL ReadHKPositionAdjustmentRow(const CTradeViewRow& row, HKPositionAdjustmentRow* pOut);
// The program's symbol id and the name (the symbol table's, else the broker's) of a row.
void GetHKAdjustmentSymbol(const HKPositionAdjustmentRow& row, std::string* pId,
                           std::string* pName);
std::string GetHKPositionAdjustmentCellText(const HKPositionAdjustmentRow& row, int nColumn);
HKFundsSortKey GetHKPositionAdjustmentSortKey(const HKPositionAdjustmentRow& row, int nColumn);

// The grid's one record: nine cells (eight shown) whose texts come from the view, in black.
class CRuvoHKPositionAdjustmentRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoHKPositionAdjustmentRec)

 public:
  static constexpr int kColumnCount = 8;
  CRuvoHKPositionAdjustmentRec();
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
  void GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                       int nItemIndex) override;
};

class CViewRuvoHKPositionAdjustment : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoHKPositionAdjustment)

 public:
  static constexpr UINT kTemplate = 892;
  static constexpr UINT kTitle = 67650;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kMarketCombo = 1290;
  static constexpr UINT kExportId = 745;
  static constexpr int kFitColumn = 2;
  static constexpr int kFitMinWidth = 60;

  CViewRuvoHKPositionAdjustment();
  ~CViewRuvoHKPositionAdjustment() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL CanRestoreViewAccount() override { return FALSE; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  BOOL CacheResult(ITSResult* pResult) override;
  BOOL RestoreCachedResult() override;
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  BOOL IsTextColumn(int nColumn) override { return nColumn >= 0 && nColumn <= 7; }
  int GetRowCount() override { return static_cast<int>(m_shown.size()); }

  // The page's positional values: an empty text (every market), the from and to dates.
  std::vector<HKPageParam> MakePageParams() const;
  BOOL OnQuery();
  BOOL ShowAnswer();
  const HKPositionAdjustmentRow* GetRowAt(int nRow) const;
  std::string GetCellText(int nRow, int nColumn) const;
  void OnSortColumn(int nColumn);
  void OnSortChanged();
  BOOL ExportRows();

  int GetSortColumn() const { return m_nSortColumn; }
  const std::string& GetRequestAccount() const { return m_strRequestAccount; }
  CComboBox* GetMarketCombo() { return &m_comboMarket; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void ClearRows();
  void ResetGrid();
  BOOL IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount) const;
  void ShowKeptAnswer();
  void Layout(int cx, int cy);

  CComboBox m_comboMarket;
  CSystemColorLabel m_labelMarket;
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
  std::vector<CMarketInfo> m_markets;
  std::vector<std::string> m_marketCodes;
  std::string m_strAnswer;
  std::vector<HKPositionAdjustmentRow> m_rows;          // the answer's rows, in its order
  std::vector<const HKPositionAdjustmentRow*> m_shown;  // those of the account and market
  std::vector<HKFundsSortEntry> m_sortIndex;
  int m_nSortColumn = 0;
  int m_nSecondaryColumn = 0;
  std::string m_strRequestAccount;
};
