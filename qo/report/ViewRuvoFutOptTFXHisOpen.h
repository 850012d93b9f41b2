#pragma once
// The edition's futures and options closed-position page (歷史沖銷查詢 of the futures group's
// account tab): the positions of the chosen futures account closed between the two picker
// dates, asked of the broker once per press of the query button (NXPRequest_TFXQueryClosedOI),
// one row per close with the second leg of a two-leg position as its child row, narrowed by
// product kind without asking again, and the quantity and amount totals of the shown rows in a
// one-row list under the grid. The export button writes the grid to a CSV file; the page keeps
// the last answer, so the view made again shows it without asking.
//
// UI thread only. The view owns its rows (through the grid) and the typed result it keeps.

#include <string>

#include "NXProxy2/TSFutHistory.h"
#include "qo/report/SystemColorLabel.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"
#include "qoUI/QOIconButton.h"
#include "toolkit/ListCtrl.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

// The product-kind choices (text id, trade kind); the first, every kind, is selected.
struct FutOptHisOpenKindChoice {
  UINT nText;
  int nKind;
};
inline constexpr FutOptHisOpenKindChoice kFutOptHisOpenKinds[] = {
    {37293, 7}, {59595, 5}, {37370, 10}, {59596, 6}, {37292, 8}};
// The choice that lets every kind through (the trading model's "any" trade type).
inline constexpr int kFutOptHisOpenAllKinds = 7;

// Whether a record of the trade kind passes the choice (no selection: none passes).
bool FutOptHisOpenKindShown(bool bHasSelection, int nChoice, int nRecordKind);
// The local midnight of a close date (yyyymmdd, or yymmdd of this century); 0 for none.
int32_t FutOptHisOpenCloseTime(int32_t nDate);
// A total as the totals list shows it: whole, as the trading model writes numbers, never "-0".
std::string FutOptHisOpenTotalText(double dTotal);

// A grid row of one closed position; it holds no order and points at its record. The child row
// of a two-leg position shows the second leg's side and contract and the same quantity.
class CRuvoFutOptFXHisOpenRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoFutOptFXHisOpenRec)

 public:
  static constexpr int kColumnCount = 6;
  CRuvoFutOptFXHisOpenRec(const NXP_TFX_QUERYCLOSEDOI_REC* pRecord, const std::string& strTSID);
  const NXP_TFX_QUERYCLOSEDOI_REC* GetClosedRecord() const { return m_pRecord; }

 private:
  CRuvoFutOptFXHisOpenRec(const NXP_TFX_QUERYCLOSEDOI_REC* pRecord, const std::string& strTSID,
                          bool bLeg);
  void AddLegRow(const std::string& strTSID);

  const NXP_TFX_QUERYCLOSEDOI_REC* m_pRecord;
};

class CViewRuvoFutOptTFXHisOpen : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoFutOptTFXHisOpen)

 public:
  static constexpr UINT kTemplate = 476;
  static constexpr UINT kTitle = 37317;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kKindCombo = 671;
  static constexpr UINT kKindLabel = 650;
  static constexpr UINT kTotalsList = 1241;
  static constexpr UINT kExportId = 745;

  CViewRuvoFutOptTFXHisOpen();
  ~CViewRuvoFutOptTFXHisOpen() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  // The page keeps its own account: the one last chosen in other views does not come back.
  BOOL CanRestoreViewAccount() override { return FALSE; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  // The answer kept in the page's entry of the class with the account, the dates and the kind.
  BOOL CacheResult(ITSResult* pResult) override;
  // The kept answer shown again under its account, dates and kind; FALSE without one.
  BOOL RestoreCachedResult() override;

  // The request record of the picker dates.
  NXP_TFX_QUERYCLOSEDOI_INFO MakeQueryInfo() const;
  // The query button's step: the date range checked, the account taken, the query started.
  BOOL RunUserQuery();
  // The rows of the kept answer for the request account and the kind; FALSE without one.
  BOOL FillRows();
  BOOL IsKindShown(int nRecordKind) const;
  BOOL IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount) const;
  void ClearTotals();
  void ShowTotals();
  // The CSV export of the six columns; whether a file was written.
  BOOL ExportRows();
  void PlaceExportButton();

  double GetQuantityTotal() const { return m_dQtyTotal; }
  double GetAmountTotal() const { return m_dAmountTotal; }
  const std::string& GetRequestAccount() const { return m_strRequestAccount; }
  CComboBox* GetKindCombo() { return &m_comboKind; }
  CXTListCtrl* GetTotalsList() { return &m_listTotals; }
  CQOIconButton* GetExportButton() { return &m_btnExport; }
  CSystemColorLabel* GetKindLabel() { return &m_labelKind; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillKindCombo();
  void SetupTotalsList();
  void AddRow(const NXP_TFX_QUERYCLOSEDOI_REC* pRecord);
  void AddToTotals(const NXP_TFX_QUERYCLOSEDOI_REC* pRecord);
  void Layout(int cx, int cy);
  void ReleaseResult();

  CComboBox m_comboKind;
  CSystemColorLabel m_labelKind;
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
  ITSResultTFXQueryClosedOI* m_pResult = nullptr;  // one reference
  std::string m_strRequestAccount;                 // the account the kept answer was asked for
  CXTListCtrl m_listTotals;
  double m_dQtyTotal = 0.0;
  double m_dAmountTotal = 0.0;
};
