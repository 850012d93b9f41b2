#pragma once
// The edition's futures and options history match page (期權歷史成交): for the chosen account and
// a date range it asks the broker for the account's matches, lists them (a spread in two rows),
// exports them to CSV and shows its last answer again, without asking, when the page opens anew.
// It takes no trade notices and shows no quotes.

#include <deque>
#include <string>
#include <vector>

#include "NXProxy2/TSFutHisMatch.h"
#include "qo/report/RuvoTFXQueryGridView.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

enum RuvoTFXHisMatchColumn : int {
  TFX_HISMATCH_COL_DATE = 0,
  TFX_HISMATCH_COL_SIDE = 1,
  TFX_HISMATCH_COL_SYMBOL = 2,
  TFX_HISMATCH_COL_QTY = 3,
  TFX_HISMATCH_COL_PRICE = 4,
  TFX_HISMATCH_COL_ORDERNO = 5,
  TFX_HISMATCH_COLUMNS = 6,
};

bool IsTFXSpreadRecord(const NXP_TFX_QUERYHISMATCH_REC& r);
template <>
int TFXRecordKindOf(const NXP_TFX_QUERYHISMATCH_REC& r);

// The record as an order: the match, with the second leg's price and quantity.
bool ImportTFXHisMatch(const NXP_TFX_QUERYHISMATCH_REC& record, COrder& order);
// The text of a column of a match's order on a leg.
std::string GetTFXHisMatchCellText(const COrder& order, int nColumn, int nLeg,
                                   COLORREF* pTextColor);
RuvoOrderSortKey BuildTFXHisMatchSortKey(const COrder& order, int nColumn);
// A grid text as the CSV file takes it: the quantity's "--" is 0.
std::string TFXHisMatchExportText(const std::string& strCell, int nColumn);
// Columns 0, 1, 2 and 5 are exported as texts.
bool IsTFXHisMatchTextColumn(int nColumn);

// The kept answer and the rows shown from it: the records of the queried account that pass the
// product kind, while that account is the selected one.
class CRuvoTFXHisMatchRows {
 public:
  void SetAnswer(std::vector<NXP_TFX_QUERYHISMATCH_REC> records);
  bool HasAnswer() const { return m_bAnswer; }
  void ClearRows() { m_rows.Clear(); }
  void ClearAll();
  // The count of the records shown.
  int Fill(int nProductKind, const std::string& strSelectedAccount,
           const std::string& strQueriedAccount);
  CRuvoTFXRows<NXP_TFX_QUERYHISMATCH_REC>& Rows() { return m_rows; }
  const CRuvoTFXRows<NXP_TFX_QUERYHISMATCH_REC>& Rows() const { return m_rows; }

 private:
  bool m_bAnswer = false;
  std::deque<NXP_TFX_QUERYHISMATCH_REC> m_answer;
  CRuvoTFXRows<NXP_TFX_QUERYHISMATCH_REC> m_rows;
};

class CRuvoTFXHisMatchRec : public CRuvoVirtualQueryRec {
  DECLARE_DYNAMIC(CRuvoTFXHisMatchRec)

 public:
  CRuvoTFXHisMatchRec();
};

class CViewRuvoTFXHisMatch : public CViewRuvoTFXQueryGrid {
  DECLARE_DYNCREATE(CViewRuvoTFXHisMatch)

 public:
  static constexpr UINT kTemplate = 882;
  static constexpr UINT kTitleId = 37300;
  static constexpr UINT kExportId = 745;
  // What the history match query asks for (NXP_TFX_QUERYHISORDER_INFO::nFlag).
  static constexpr int kHisMatchFlag = 8;

  CViewRuvoTFXHisMatch();
  ~CViewRuvoTFXHisMatch() override;

  UINT GetTitleId() const override { return kTitleId; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  void OnInitialUpdate() override;
  // A refilled account combo: the rows follow its selection.
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  // The answer is kept for the page with the account, dates and product entry it was asked with;
  // a page opened anew shows it again.
  BOOL CacheResult(ITSResult* pResult) override;
  BOOL RestoreCachedResult() override;
  // The page does not follow the account of other views: its rows are the queried account's.
  BOOL IsAccountSyncView() override { return FALSE; }
  BOOL CanRestoreViewAccount() override { return FALSE; }
  // A row's order takes the selected entry's account (its text, display text and second text);
  // false, also without a selection.
  bool FillOrderAccount(COrder* pOrder) override;

  const CRuvoTFXRowIndex& GetTFXRows() const override { return m_data.Rows(); }
  const CRuvoTFXHisMatchRows& GetData() const { return m_data; }
  const std::string& GetQueriedAccount() const { return m_strQueriedAccount; }
  BOOL RefillRows() override;
  void DropRows() override;
  void DropResult() override;
  std::string GetTFXCellText(const COrder& order, int nColumn, int nRow, int nLeg,
                             COLORREF* pTextColor) override;
  void GetRowMetrics(CRuvoVirtualQueryRec* pRecord, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pItemMetrics, const COrder* pOrder) override;
  // The export's texts: the grid's, the quantity's "--" as 0; a row without an order a blank.
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  BOOL IsTextColumn(int nColumn) override { return IsTFXHisMatchTextColumn(nColumn) ? 1 : 0; }
  BOOL ExportRows();
  CQOIconButton& GetExportButton() { return m_btnExport; }
  // The title row over a width: the export button at the right edge; when room runs out the
  // title label hides first, then the export button, never the query button.
  void LayoutTitleRow(int cx);
  // The page takes no trade notices.
  BOOL OnMatchNotice(const TRADE_NOTIFY_RECORD&) override { return FALSE; }
  BOOL OnOrderNotice(const TRADE_NOTIFY_RECORD&) override { return FALSE; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSecondComboChange() override {}
  BOOL PostRequeryForRecord(const TRADE_NOTIFY_RECORD*) override { return FALSE; }
  BOOL PostRequeryIf(int) override { return FALSE; }

  bool ImportRowAt(int nPosition, COrder& order) const override;
  void SetRowSortIndex(std::vector<RuvoSortEntry> entries, int nDirection) override;
  CRuvoVirtualQueryRec* MakeTemplateRecord() override { return new CRuvoTFXHisMatchRec; }
  RuvoOrderSortKey GetSortKey(const COrder& order, int nColumn) override {
    return BuildTFXHisMatchSortKey(order, nColumn);
  }
  int GetSortColumnCount() const override { return TFX_HISMATCH_COLUMNS; }
  int GetFitColumn() const override { return TFX_HISMATCH_COL_SYMBOL; }

 private:
  std::string SelectedAccountText() const;
  void RunUserQuery();

  CRuvoTFXHisMatchRows m_data;
  std::string m_strQueriedAccount;
  std::string m_strQueriedAccount2;
  CDateTimeCtrl m_pickerFromDate;
  CDateTimeCtrl m_pickerToDate;
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
};
