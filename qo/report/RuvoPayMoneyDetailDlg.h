#pragma once
// The settlement detail dialog of the broker edition: the transactions behind one settlement
// row (a day's money to pay or receive in one currency), queried when the dialog opens, one row
// each and a total row per currency, and the grid's export to a CSV file. Modal, owned by the
// settlement view that runs it.
//
// The transaction record's twelve amounts (columns 7 to 18) are, in order: the deal's value, the
// fee, the tax, the interest, the loan fee, the margin, the collateral, the other charges, the
// net amount, the cost price per share (a hidden column), what the account receives and what it
// pays (the net amount's two sides).
//
// UI thread only; the query completes by a posted 1337. The dialog owns its grid and its rows
// (which own no order), one reference to the pending request, and its totals; it only points at
// the calling view's settlement row and account combo.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "NXProxy2/TSQuery.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/TitleLabel.h"
#include "qo/report/TradeRecord.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/ToolTips.h"

class CComboBox;

// What the dialog reads of the settlement view's row: its date (yyyymmdd) and currency code.
struct RUVO_PAY_MONEY_ROW {
  int nSettleDate = 0;
  std::string strCurrency;
};

// The twelve amounts of a transaction, in column order.
using PayMoneyAmounts = std::array<double, 12>;
PayMoneyAmounts GetPayMoneyAmounts(const NXP_QUERYTRANS_RECORD& record);

// The answer time as the time label shows it: "yyyymmdd hhmmss" becomes "yyyy/mm/dd hh:mm:ss"
// (a shorter text takes the marks that fit); empty: the current time.
std::string FormatPayMoneyAnswerTime(const std::string& digits);

// The order of the total rows: "TWD" first when present, then the others in code order.
std::vector<std::string> OrderPayMoneyCurrencies(
    const std::map<std::string, PayMoneyAmounts>& totals);

// The file text of an export: the captions, then one line per row; fields without commas (and
// safe against formulas, ViewCsvExport.h), the captions after ",\t", the row fields after ",", an
// empty first field a blank, "\n" after each line.
std::string BuildPayMoneyCsvText(const std::vector<std::string>& captions,
                                 const std::vector<std::vector<std::string>>& rows);

// A grid row of the dialog: a transaction (19 cells) or the total of a currency.
class CRuvoStockPayMoneyDetailRec : public CStockTradeRec {
  DECLARE_DYNCREATE(CRuvoStockPayMoneyDetailRec)

 public:
  static constexpr int kCellCount = 19;
  CRuvoStockPayMoneyDetailRec() = default;
  // The detail row of a transaction.
  CRuvoStockPayMoneyDetailRec(const NXP_QUERYTRANS_RECORD& record, const std::string& strAccount,
                              const std::string& strCurrencyName);
  // The total row (nKind 1) of a currency's sums.
  CRuvoStockPayMoneyDetailRec(const PayMoneyAmounts& totals, int nKind,
                              const std::string& strCurrencyName);
  BOOL IsTotalRow() const { return m_bTotal; }

 private:
  BOOL m_bTotal = FALSE;
};

class CRuvoPayMoneyDetailDlg : public CDialog {
  DECLARE_DYNAMIC(CRuvoPayMoneyDetailDlg)

 public:
  static constexpr UINT kTemplateId = 913;
  static constexpr int kColumnCount = 19;
  static constexpr UINT kGridId = 6947;
  static constexpr UINT kPlaceholderId = 652;
  static constexpr UINT kTitleLabelId = 668;
  static constexpr UINT kTimeLabelId = 669;
  static constexpr UINT kLabel650Id = 650;
  static constexpr UINT kExportId = 745;
  static constexpr UINT kCloseId = 1102;
  static constexpr UINT_PTR kQueryTimer = 1;
  static constexpr UINT kQueryTimeoutMs = 60000;

  explicit CRuvoPayMoneyDetailDlg(CWnd* pParent = nullptr);
  ~CRuvoPayMoneyDetailDlg() override;

  // Before DoModal: the settlement row, a copy of the view's request account block, the view's
  // account combo (read only).
  void SetPayMoneyData(const RUVO_PAY_MONEY_ROW* pRow, const NXP_ACCOUNT_INFO& account,
                       CComboBox* pAccountCombo);

  // The transactions of an answer into rows and totals.
  void FillRows(ITSResultRecords* pRecords, const std::string& strAnswerTime);
  // The grid to a file the user chooses; whether a file was written.
  BOOL ExportCsv();
  // The exported file's text (the rows as shown); empty and FALSE when a row lacks a cell.
  BOOL BuildCsvText(std::string& text);

  // ---- For the settlement view and tests ----
  CQotReportCtrl* GetGrid() { return &m_grid; }
  BOOL IsQuerying() const { return m_pPending != nullptr; }
  const std::map<std::string, PayMoneyAmounts>& GetTotals() const { return m_totals; }
  std::string GetTimeLabelText() const { return m_strTimeText; }
  void SetQueryTimeout(UINT nMs) { m_nTimeoutMs = nMs; }
  void SetTitleText(const std::string& text) { m_strTitle = text; }

 protected:
  BOOL OnInitDialog() override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void BuildColumns();
  void RemoveAllRows();
  BOOL SendQuery();
  void ReleasePending();
  void OnReadResult();
  std::string FindAccountText() const;
  std::string SymbolCurrency(const std::string& symbol) const;

  const RUVO_PAY_MONEY_ROW* m_pRow = nullptr;
  NXP_ACCOUNT_INFO m_account{};
  CComboBox* m_pAccountCombo = nullptr;
  CQotReportCtrl m_grid;
  CStatic m_placeholder;
  CTitleLabelKind m_labelTitle{0, 12};
  CTitleLabelKind m_labelTime{0, 12};
  CTitleLabelKind m_label650{0, 14};
  CQOIconButton m_btnExport;
  CButton m_btnClose;
  CToolTipCtrl m_tooltip;
  ITSRequest* m_pPending = nullptr;  // one reference
  std::string m_strTitle;
  std::string m_strTimeText;
  std::map<std::string, PayMoneyAmounts> m_totals;
  std::map<std::string, std::string> m_currencyNames;
  UINT m_nTimeoutMs = kQueryTimeoutMs;
};
