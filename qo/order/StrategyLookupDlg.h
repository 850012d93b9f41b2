#pragma once
// CStrategyLookupDlg: the modal lookup of a strategy tile's candidates. For a series choice and,
// for the rules that take one, a strike gap, it lists every candidate pack of the tile's rule
// with its legs and seven statistics of the option engine over a range the user sets (percent
// of the underlying's price, 0.5 to 20). The row of the rule's default pack shows red on amber
// and is selected after every fill. Confirming hands the selected packs, in list order, to the
// caller's result slot as a new vector the caller owns.
//
// The order view and the gallery call it the same way:
//   CStrategyPackVector* packs = nullptr;
//   CStrategyLookupDlg dlg(tile, this);
//   dlg.SetResultSlot(&packs);
//   const INT_PTR rc = qoDoModal(&dlg);
//   std::unique_ptr<CStrategyPackVector> owned(packs);  // set only when rc == IDOK
//
// The dialog keeps every symbol of its listed packs (and the target of their option product) in
// the trading model's symbol pool while they are listed, and lets them go when the list is
// cleared (a refill, the end of the dialog), the packs handed on included.

#include <memory>
#include <string>
#include <vector>

#include "qoTrade/NumEdit.h"
#include "qoTrade/NumSpinCtrl.h"
#include "qoTrade/OptionCalcEng.h"
#include "qoTrade/StrategyPack.h"
#include "toolkit/Button.h"
#include "toolkit/HeaderCtrl.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/ResizeDialog.h"

class CStrategyPane;

// The candidate list: each row's item data is a CStrategyPack* the list owns (the dialog frees
// them). Column 0 sorts by the first leg's strike.
class CLookListCtrl : public CXTListCtrl {
 public:
  static constexpr COLORREF kDefaultText = RGB(255, 0, 0);
  static constexpr COLORREF kDefaultBack = RGB(255, 225, 96);

  // The rows by the integer value of their first leg's strike text.
  void SortByStrike(BOOL bAscending);
  CStrategyPack* GetPack(int nItem) const {
    return reinterpret_cast<CStrategyPack*>(GetItemData(nItem));
  }
};

// A leg's text in the list: an option "B 22500 12月CALL" (a week contract "B 22500 12月W2 CALL"),
// a futures leg "S <its name>".
std::string StrategyLookupLegText(const CSymbolInfoFutOpt& leg, int side);
// The legs joined by "／".
std::string StrategyLookupPackText(const CStrategyPack& pack);
// Columns 1 to 7 of a row from the engine's statistics (37351 when the expected loss is 0).
std::vector<std::string> StrategyLookupStatTexts(const OptionCalcEng::StatData& stat);

// Where a click on header column `clicked` takes the sort (column and direction), from the current
// column and direction and the direction the header shows; `repeats` counts the repeated clicks
// on a current column other than 0 (shared by every dialog) and is reset on every other click.
struct StrategyLookupSort {
  int column = 0;
  BOOL ascending = TRUE;
};
StrategyLookupSort StrategyLookupSortStep(StrategyLookupSort current, int clicked,
                                          BOOL headerAscending, int& repeats);

class CStrategyLookupDlg : public CXTResizeDialog {
 public:
  static constexpr UINT IDD = 413;
  static constexpr int kList = 1240;
  static constexpr int kSeries = 671;
  static constexpr int kGap = 670;
  static constexpr int kGapLabel = 650;
  static constexpr int kRangeSpin = 1260;
  static constexpr int kRangeEdit = 1121;
  static constexpr int kRecalc = 740;
  static constexpr int kConfirm = 741;
  static constexpr int kAutoRecalc = 731;
  static constexpr double kRangeLow = 0.5;
  static constexpr double kRangeHigh = 20;
  static constexpr double kRangeStep = 0.5;

  CStrategyLookupDlg(CStrategyPane* pTile, CWnd* pParent);
  ~CStrategyLookupDlg() override;

  // The caller's vector pointer, which takes a new vector when the dialog ends with IDOK; may
  // stay unset.
  void SetResultSlot(CStrategyPackVector** ppResult) { m_ppResult = ppResult; }

  BOOL OnInitDialog() override;
  void OnOK() override;

  // ---- What the controls do (tests reach them as the handlers do) ----
  // Lists the rule's candidates for the chosen series and gap; FALSE when the rule gives none
  // (the dialog then ends as cancelled).
  BOOL FillList();
  // Every row's statistics over the range value; with bWarn a value outside (0, 20] is told
  // (39000) and nothing is computed.
  void RecalcAll(BOOL bWarn);
  void SortList(int nColumn, BOOL bAscending);

  CLookListCtrl& GetList() { return m_list; }
  CXTHeaderCtrl& GetHeader() { return m_header; }
  CComboBox& GetSeriesBox() { return m_cbSeries; }
  CComboBox& GetGapBox() { return m_cbGap; }
  CNumEdit& GetRangeEdit() { return m_edRange; }
  CNumSpinCtrl& GetRangeSpin() { return m_spRange; }
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsSortAscending() const { return m_bSortAscending; }
  BOOL HasFuturesLeg() const { return m_bHasFutures; }
  // The range value the last computation took (shared by every dialog, 2 at start).
  static double GetLastValidRange() { return s_dLastValidRange; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnDestroy() override;

 private:
  void ClearList();
  void ComputeRow(int nItem, double range);
  double RangeValue() const;
  void SetRangeValue(double value);
  void OnRangeUpdate();

  CLookListCtrl m_list;
  CXTButton m_btnRecalc;
  CXTButton m_btnConfirm;
  CNumSpinCtrl m_spRange;
  CNumEdit m_edRange;
  CXTHeaderCtrl m_header;
  int m_nSortColumn = 0;
  BOOL m_bSortAscending = TRUE;
  BOOL m_bAutoRecalc = FALSE;
  BOOL m_bHasFutures = FALSE;
  CStrategyPane* m_pTile;                      // not owned
  CStrategyPackVector** m_ppResult = nullptr;  // the caller's
  std::string m_strPrevEdit;

  CComboBox m_cbSeries;
  CComboBox m_cbGap;
  CStatic m_stGap;
  CStatic m_stRange;
  CButton m_chkAuto;
  // The symbols this dialog put into the pool, each once per add.
  std::vector<std::string> m_pooled;

  static double s_dLastValidRange;
};
