#pragma once
// The two docked dialogs of the strategy order view: the statistics pane CStrategyStatDlg (the
// statistics list and the range value) and the analysis pane CStrategyAnalysisDlg (a chart tab
// and a value-table tab, the view, leg and day-count controls). The analysis pane owns the
// calculation model and the profit and loss chart; the order view talks to them only through
// it. Enter and Escape never close a pane. UI thread only.

#include <array>
#include <memory>
#include <string>

#include "qo/order/StrategyCalcModel.h"
#include "qo/order/StrategyChartWnd.h"
#include "qoTrade/NumSpinCtrl.h"
#include "qoTrade/QuoteHeaderTheme.h"
#include "toolkit/HeaderCtrl.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/ResizeDialog.h"
#include "toolkit/TabControl.h"
#include "win/Controls.h"

class COrder;
class CStrategyAnalysisDlg;

// The statistics pane asks the analysis pane to calculate (wParam 0x10000).
constexpr UINT QOM_STRATEGY_RECALC = 1456;

// Controls of the statistics pane.
constexpr UINT IDC_STRATEGY_STAT_LIST = 1240;
constexpr UINT IDC_STRATEGY_RANGE_SPIN = 1260;
constexpr UINT IDC_STRATEGY_RANGE_EDIT = 1121;
constexpr UINT IDC_STRATEGY_RANGE_CALC = 759;
// Controls of the analysis pane.
constexpr UINT IDC_STRATEGY_TABS = 6946;
constexpr UINT IDC_STRATEGY_DAY_SLIDER = 6951;
constexpr UINT IDC_STRATEGY_DAY_EDIT = 719;
constexpr UINT IDC_STRATEGY_DAY_LABEL = 656;
constexpr UINT IDC_STRATEGY_LEG_COMBO = 681;
constexpr UINT IDC_STRATEGY_VIEW_COMBO = 680;
constexpr UINT IDC_STRATEGY_VALUE_TABLE = 7016;

// What a typed range text becomes: "20" above 20, "0.5" not above 0, else the text itself.
std::string StrategyRangeCheck(const std::string& text);
// A range text with more than one digit after its last '.' is refused (the last accepted text
// comes back).
bool StrategyRangeTooPrecise(const std::string& text);
// The value column of the statistics list, rows 0 to 9, from the model's statistics, the
// underlying's price text and the text for a ratio without its divisor.
std::array<std::string, 10> StrategyStatValues(const CStrategyCalcModel& model,
                                               const std::string& priceText,
                                               const std::string& noRatio);

class CStrategyStatDlg : public CXTResizeDialog {
 public:
  static constexpr UINT kTemplate = 344;
  static constexpr int kRows = 10;

  CStrategyStatDlg();
  ~CStrategyStatDlg() override;

  BOOL Create(CWnd* pParent);
  // The spin's value; 2 without a window.
  double GetRange() const;
  void SetRange(double value);
  void SetAnalysisWnd(CWnd* pWnd) { m_pAnalysisWnd = pWnd; }
  // Column 1 of rows 0 to 9.
  void ShowValues(const std::array<std::string, 10>& values);
  // Column 3 of a row (the sensitivities and the long/short ratio).
  void SetSensitivityText(int row, const std::string& text);
  CXTListCtrl& GetList() { return m_list; }
  CEdit& GetRangeEdit() { return m_editRange; }
  // The dialog's height in pixels (the docked pane keeps it).
  int GetDialogHeight() const;

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void FitColumns();
  void OnRangeChange();
  void OnRangeUpdate();

  CXTListCtrl m_list;
  CNumSpinCtrl m_spinRange;
  CEdit m_editRange;
  CStatic m_labelRange;
  CButton m_btnCalc;
  std::string m_strLastRange;
  CWnd* m_pAnalysisWnd = nullptr;  // the analysis pane's window, for 1456
  bool m_bFixing = false;
};

// The value table's header in two bands: the price and the profit and loss over the full
// height; the five sensitivities share the upper band, which carries the header's own text, and
// show their captions in the lower band. The background is the trading colours' gradient.
class CStrategyHeaderTheme : public CQuoteHeaderTheme {
 public:
  static constexpr int kFullHeightItems = 2;
  static constexpr int kMargin = 6;

  // nHeight: the header's height (two lines of its font).
  explicit CStrategyHeaderTheme(int nHeight) : CQuoteHeaderTheme(0), m_nHeight(nHeight) {}

  int GetHeight() const { return m_nHeight; }
  void OnDrawBackground(LPDRAWITEMSTRUCT lpDIS) override;
  void OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS) override;
  void OnDrawItemText(LPDRAWITEMSTRUCT lpDIS, CXTHeaderCtrl* pHeader) override;

 private:
  int m_nHeight;
};

// The value table's header: it keeps its theme's height whatever the list lays out.
class CStrategyValueHeader : public CXTHeaderCtrl {
 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// The value table: one row per point of the curve shown; the selected row's price is kept.
class CStrategyValueList : public CXTListCtrl {
 public:
  int m_nSelectedPrice = -1;
  // The texts of a point (price, profit and loss, the five sensitivities).
  static std::string CellText(const StrategyPoint& point, int column);
};

class CStrategyAnalysisDlg : public CXTResizeDialog {
  DECLARE_DYNAMIC(CStrategyAnalysisDlg)

 public:
  static constexpr UINT kTemplate = 345;
  static constexpr int kChartTab = 0;
  static constexpr int kTableTab = 1;

  CStrategyAnalysisDlg();
  ~CStrategyAnalysisDlg() override;

  BOOL Create(CWnd* pParent);

  // ---- What the order view calls ----
  int AddLeg(COrder* pOrder);
  void RemoveLeg(COrder* pOrder);
  void RefillLeg(COrder* pOrder);
  void UpdateLegPrice(COrder* pOrder);
  // Runs the model, fills the statistics pane; with bRefresh redraws the chart or refills the
  // table (emptied first with bRebuildTable).
  void Recalculate(BOOL bRefresh, BOOL bRebuildTable);
  void UpdateMarketPrices(const std::string& symbol) { m_model.UpdateMarketPrices(symbol); }
  void SetStatPane(CStrategyStatDlg* pPane) { m_pStatPane = pPane; }

  CStrategyCalcModel& GetModel() { return m_model; }
  CStrategyChartWnd& GetChart() { return m_wndChart; }
  CStrategyValueList& GetTable() { return m_table; }
  CStrategyValueHeader& GetTableHeader() { return m_tableHeader; }
  CXTPTabControl& GetTabs() { return m_tabs; }
  CComboBox& GetLegCombo() { return m_comboLeg; }
  CComboBox& GetViewCombo() { return m_comboView; }
  CSpinButtonCtrl& GetDaySlider() { return m_slider; }
  CEdit& GetDayEdit() { return m_editDays; }
  int GetCurrentTab() const;
  void SelectTab(int nTab);
  // The last range value a calculation used (shared by every analysis pane).
  static double GetLastRange();

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

 protected:
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  int LegHint(COrder* pOrder) const;
  void RebuildLegCombo();
  void SetSliderDays(int days);
  void ResetDays();
  void ReadLegFilter();
  void OnTabChanged();
  void EnableDayControls(BOOL bEnable);
  void FillTable(BOOL bRebuild);
  void OnSliderMoved();
  void OnDaysTyped();

  CStrategyCalcModel m_model;
  CStrategyChartWnd m_wndChart;
  CStrategyValueList m_table;
  CStrategyValueHeader m_tableHeader;
  CXTPTabControl m_tabs;
  CSpinButtonCtrl m_slider;
  CEdit m_editDays;
  CStatic m_labelDays;
  CComboBox m_comboLeg;
  CComboBox m_comboView;
  CStrategyStatDlg* m_pStatPane = nullptr;  // the order view's
  bool m_bSettingDays = false;
};
