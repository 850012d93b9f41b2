/*
 * Builds the two panes that show how a multi-leg order would pay off, and the header drawing of
 * their value table. Changes reach CStrategyAnalysisDlg as leg calls, edits of the days or a
 * posted QOM_STRATEGY_RECALC; Recalculate then takes the range from the statistics pane, runs the
 * model and passes the results to the list and to the tab in front. The leg combo mirrors the
 * model's legs two places down, so it has to be rebuilt after the legs change and before the
 * filter is read. m_bFixing and m_bSettingDays mark the panes' own writes to their edit boxes,
 * whose notifications would otherwise count as typing.
 */
#include "qo/order/StrategyAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/report/ViewBase.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "win/Module.h"

namespace {

// Labels of the statistics list: column 0 of rows 0 to 9, column 2 of rows 0 to 4, of row 6.
constexpr UINT kIdsStatFirstLabel = 37339;
constexpr UINT kIdsStatFirstSens = 37354;
constexpr UINT kIdsStatRatio = 37371;
// Shown in row 9 instead of a ratio when its divisor is zero.
constexpr UINT kIdsStatNoRatio = 37351;
constexpr UINT kIdsStatRangeLabel = 37337;
constexpr UINT kIdsStatCalc = 37338;
// The analysis pane's texts.
constexpr UINT kIdsChartTab = 37349;
constexpr UINT kIdsTableTab = 37350;
constexpr UINT kIdsTablePrice = 37352;
// Six consecutive texts start here, 37353 to 37358: they fill the view combo and also head table
// columns 1 to 6. kIdsStatFirstSens is the second of them, so the statistics list shares five of
// these strings.
constexpr UINT kIdsFirstView = 37353;
constexpr UINT kIdsAllCurves = 37372;
constexpr UINT kIdsTotal = 37360;
constexpr UINT kIdsTableHeader = 37362;
constexpr int kTableMinColumn = 10;
// The header's colours: the gradient, its bottom edge and the sensitivities' band lines.
constexpr int kHeaderTopColor = 21;
constexpr int kHeaderBottomColor = 31;
constexpr int kHeaderEdgeColor = 34;
constexpr int kHeaderBandColor = 35;
constexpr UINT kIdsLegText = 37361;
constexpr UINT kIdsBuy = 37143;
constexpr UINT kIdsSell = 37144;
constexpr UINT kIdsDays = 37335;
constexpr UINT kStaticId = 0xFFFF;
constexpr UINT kIdsRangeRefused = 39000;
// Range of the range value and its start.
constexpr double kRangeLow = 0.5;
constexpr double kRangeHigh = 20;
constexpr double kRangeStart = 2;
// Fields of the underlying's record that the engine takes as its two volatilities.
constexpr int kFieldVola = 219;
// Recalculate multiplies this field by 0.01 before use, while kFieldVola goes to the model as
// read.
constexpr int kFieldVola2 = 185;
constexpr DWORD kListExStyle = 1057;
constexpr int kTableColumnWidth = 100;
// The pixels of the panes' controls (the templates' places).
constexpr int kPaneRowTop = 4;
constexpr int kPaneRowHeight = 22;
// 4 + 22 + 4 = 30 pixels: the list and the tabs begin below the row of controls.
constexpr int kPaneBodyTop = kPaneRowTop + kPaneRowHeight + 4;

// The range of the latest calculation that ran with legs, shared by the analysis panes;
// Recalculate puts it back into the box when it refuses a value.
double g_lastRange = kRangeStart;

// The buffer bounds the text: a huge value under "%.0f" is cut at 63 characters instead of
// overrunning.
std::string PaneText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Text without a leading number, the empty text included, reads as 0.
double PaneNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Filter values are leg combo positions: 0 (all curves) and 1 (total) both give the total, 2 gives
// leg 0, 3 gives leg 1. The result is null when the model has no such leg, so callers must test
// it.
CStrategySeries* PaneShownCurve(CStrategyCalcModel& model) {
  if (model.m_nFilter <= 1) return &model.m_total;
  CStrategyLeg* leg = model.GetLeg(model.m_nFilter - 2);
  return leg ? &leg->m_series : nullptr;
}

}  // namespace

std::string StrategyRangeCheck(const std::string& text) {
  const double v = PaneNumber(text);
  if (v > kRangeHigh) return std::to_string(static_cast<int>(kRangeHigh));
  // Written as a negated comparison so that a NaN, which strtod can return for "nan", also ends up
  // here. Text such as "0.3" is positive and passes unchanged.
  if (!(v > 0)) return PaneText("%.1f", kRangeLow);
  return text;
}

bool StrategyRangeTooPrecise(const std::string& text) {
  const std::size_t dot = text.rfind('.');
  // Counts the characters after the dot: "2.5" gives 3 - 1 - 1 = 1 and passes, "2.57" gives 2 and
  // is refused, "2." gives 0 and can still be completed.
  return dot != std::string::npos && text.size() - dot - 1 > 1;
}

// The order of the returned texts is the row order of the statistics list, whose labels are loaded
// separately by row number, so a text moved here would land beside another row's label.
std::array<std::string, 10> StrategyStatValues(const CStrategyCalcModel& model,
                                               const std::string& priceText,
                                               const std::string& noRatio) {
  const double* s = model.m_dStat;
  std::string even;
  for (double v : model.m_breakEven) {
    if (!even.empty()) even += ",";
    even += PaneText("%.2f", v);
  }
  // Row 4 holds a fraction shown as a percentage, 0.25 becoming "25.00%". Row 9 is the size of
  // s[3] over s[5] without sign: 300 and -150 give "2.00". The zero test keeps the division
  // defined.
  return {PaneText("%.2f", s[0]),
          priceText,
          PaneText("%.2f", s[1]),
          even,
          PaneText("%.2f%%", s[2] * 100),
          PaneText("%.0f", s[3]),
          PaneText("%.0f", s[4]),
          PaneText("%.0f", s[5]),
          PaneText("%.0f", s[6]),
          s[5] == 0 ? noRatio : PaneText("%.2f", std::fabs(s[3] / s[5]))};
}

// ---- The statistics pane ----

CStrategyStatDlg::CStrategyStatDlg() : CXTResizeDialog(kTemplate), m_spinRange(QOT_SPIN_PRICE) {
  SetTemplate(WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT, 200, 150, std::string());
}

CStrategyStatDlg::~CStrategyStatDlg() = default;

BOOL CStrategyStatDlg::Create(CWnd* pParent) { return CDialog::Create(kTemplate, pParent); }

// Repeats the 200 by 150 dialog units given to SetTemplate in the constructor, so the two must
// change together. MapDialogRect converts by the dialog's font and therefore needs the window to
// exist.
int CStrategyStatDlg::GetDialogHeight() const {
  CRect rc(0, 0, 200, 150);
  MapDialogRect(&rc);
  return rc.Height();
}

BOOL CStrategyStatDlg::OnInitDialog() {
  CRect rc;
  GetClientRect(&rc);
  m_labelRange.Create(win::LoadStringText(kIdsStatRangeLabel).c_str(), WS_CHILD | WS_VISIBLE,
                      CRect(4, kPaneRowTop + 3, 84, kPaneRowTop + kPaneRowHeight), this, kStaticId);
  m_editRange.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                     CRect(86, kPaneRowTop, 136, kPaneRowTop + kPaneRowHeight), this, IDC_STRATEGY_RANGE_EDIT);
  m_spinRange.Create(WS_CHILD | WS_VISIBLE, CRect(136, kPaneRowTop, 152, kPaneRowTop + kPaneRowHeight), this,
                     IDC_STRATEGY_RANGE_SPIN);
  m_btnCalc.Create(win::LoadStringText(kIdsStatCalc).c_str(),
                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                   CRect(rc.right - 68, kPaneRowTop, rc.right - 4, kPaneRowTop + kPaneRowHeight), this,
                   IDC_STRATEGY_RANGE_CALC);
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER,
                CRect(0, kPaneBodyTop, rc.right, rc.bottom), this, IDC_STRATEGY_STAT_LIST);
  CXTResizeDialog::OnInitDialog();
  SetResize(IDC_STRATEGY_STAT_LIST, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  // Both corners are tied to the top right, so the button moves with the right edge and keeps its
  // size.
  SetResize(IDC_STRATEGY_RANGE_CALC, SZ_TOP_RIGHT, SZ_TOP_RIGHT);
  m_list.SetExtendedStyle(kListExStyle);
  const int formats[4] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_RIGHT};
  // The width of 10 lasts only until FitColumns runs below.
  for (int c = 0; c < 4; ++c) m_list.InsertColumn(c, "", formats[c], 10);
  for (int r = 0; r < kRows; ++r) {
    m_list.InsertItem(r, win::LoadStringText(kIdsStatFirstLabel + static_cast<UINT>(r)).c_str());
    if (r <= 4)
      m_list.SetItemText(r, 2, win::LoadStringText(kIdsStatFirstSens + static_cast<UINT>(r)).c_str());
  }
  // Row 5 has no label in column 2, which is why the sensitivity texts go to rows 0 to 4 and 6.
  m_list.SetItemText(6, 2, win::LoadStringText(kIdsStatRatio).c_str());
  FitColumns();
  m_spinRange.SetBuddy(&m_editRange);
  m_spinRange.SetDecimals(1);
  m_spinRange.SetRangeAndDelta(kRangeLow, kRangeHigh, kRangeLow);
  m_spinRange.SetValue(kRangeStart);
  // Seeds the text that OnRangeUpdate falls back to, so a first entry with too many digits has
  // something to return to.
  m_editRange.GetWindowText(m_strLastRange);
  return TRUE;
}

// Gives the four columns equal shares of the width inside the borders: 302 pixels with 1-pixel
// borders give 75 each. The window test matters because OnSize can call this before the list is
// created.
void CStrategyStatDlg::FitColumns() {
  if (!m_list.GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const int w = (rc.Width() - 2 * GetSystemMetrics(SM_CXBORDER)) / 4;
  for (int c = 0; c < 4; ++c) m_list.SetColumnWidth(c, std::max(0, w));
}

void CStrategyStatDlg::OnSize(UINT nType, int cx, int cy) {
  // Redrawing is off while the base class moves the list and the columns change, which avoids
  // flicker. Nothing is painted meanwhile, so the list has to be invalidated once redrawing is on
  // again.
  if (m_list.GetSafeHwnd()) m_list.SetRedraw(FALSE);
  CXTResizeDialog::OnSize(nType, cx, cy);
  FitColumns();
  if (m_list.GetSafeHwnd()) {
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
  }
}

// Parses the edit box instead of asking the spin, so a number just typed counts at once.
double CStrategyStatDlg::GetRange() const {
  if (!GetSafeHwnd() || !m_editRange.GetSafeHwnd()) return kRangeStart;
  std::string text;
  m_editRange.GetWindowText(text);
  return PaneNumber(text);
}

// m_bFixing stays clear here, so the edit's notifications pass through the usual checks and
// m_strLastRange follows the new value.
void CStrategyStatDlg::SetRange(double value) {
  if (!m_editRange.GetSafeHwnd()) return;
  m_spinRange.SetValue(value);
  m_editRange.SetWindowText(m_spinRange.FormatValue(value).c_str());
  const int end = m_editRange.GetWindowTextLength();
  m_editRange.SetSel(end, end);
}

void CStrategyStatDlg::ShowValues(const std::array<std::string, 10>& values) {
  if (!m_list.GetSafeHwnd()) return;
  for (int r = 0; r < kRows; ++r) m_list.SetItemText(r, 1, values[static_cast<std::size_t>(r)].c_str());
}

void CStrategyStatDlg::SetSensitivityText(int row, const std::string& text) {
  if (m_list.GetSafeHwnd()) m_list.SetItemText(row, 3, text.c_str());
}

// Runs on EN_CHANGE, after the text is on screen. Typing "25" turns into "20" with the caret at
// the end; the flag keeps that replacement from re-entering this method through OnCommand.
void CStrategyStatDlg::OnRangeChange() {
  std::string text;
  m_editRange.GetWindowText(text);
  const std::string fixed = StrategyRangeCheck(text);
  if (fixed != text) {
    m_bFixing = true;
    m_editRange.SetWindowText(fixed.c_str());
    m_bFixing = false;
    const int end = static_cast<int>(fixed.size());
    m_editRange.SetSel(end, end);
  }
  m_strLastRange = fixed;
}

// Runs on EN_UPDATE, which Windows sends before EN_CHANGE, so m_strLastRange still holds the text
// before this keystroke. After "2.5", typing a 7 gives "2.57" and "2.5" is put back; the
// OnRangeChange that follows then sees the restored text.
void CStrategyStatDlg::OnRangeUpdate() {
  std::string text;
  m_editRange.GetWindowText(text);
  if (!StrategyRangeTooPrecise(text)) return;
  m_bFixing = true;
  m_editRange.SetWindowText(m_strLastRange.c_str());
  m_bFixing = false;
  const int end = static_cast<int>(m_strLastRange.size());
  m_editRange.SetSel(end, end);
}

BOOL CStrategyStatDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_STRATEGY_RANGE_CALC && code == BN_CLICKED) {
    // The request is posted, so the click handler returns before the calculation starts. The high
    // word of 0x10000 is 1, the value the analysis pane's OnMessage tests for.
    if (m_pAnalysisWnd && m_pAnalysisWnd->GetSafeHwnd())
      m_pAnalysisWnd->PostMessage(QOM_STRATEGY_RECALC, 0x10000, 0);
    return TRUE;
  }
  // While m_bFixing is set, the edit's notifications skip both handlers and go to the base class.
  if (id == IDC_STRATEGY_RANGE_EDIT && !m_bFixing) {
    if (code == EN_UPDATE) OnRangeUpdate();
    if (code == EN_CHANGE) OnRangeChange();
    return TRUE;
  }
  return CXTResizeDialog::OnCommand(wParam, lParam);
}

BOOL CStrategyStatDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_STRATEGY_STAT_LIST && hdr->code == LVN_ITEMCHANGING) {
    *pResult = 1;  // the statistics are not for selecting
    return TRUE;
  }
  return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
}

// ---- The value table ----

std::string CStrategyValueList::CellText(const StrategyPoint& point, int column) {
  // Column 2 maps to sensitivity 0 and column 6 to sensitivity 4; a column outside 0 to 6 gives an
  // empty text.
  if (column == 0) return std::to_string(point.nPrice);
  if (column == 1) return PaneText("%.0f", point.dProfit);
  if (column >= 2 && column <= 6) return PaneText("%.4f", point.dSensitivity[column - 2]);
  return std::string();
}

// ---- The analysis pane ----

IMPLEMENT_DYNAMIC(CStrategyAnalysisDlg, CDialog)

CStrategyAnalysisDlg::CStrategyAnalysisDlg() : CXTResizeDialog(kTemplate) {
  SetTemplate(WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT, 300, 150, std::string());
}

CStrategyAnalysisDlg::~CStrategyAnalysisDlg() = default;

BOOL CStrategyAnalysisDlg::Create(CWnd* pParent) { return CDialog::Create(kTemplate, pParent); }

double CStrategyAnalysisDlg::GetLastRange() { return g_lastRange; }

BOOL CStrategyAnalysisDlg::OnInitDialog() {
  CRect rc;
  GetClientRect(&rc);
  m_comboView.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT,
                     CRect(4, kPaneRowTop, 124, kPaneRowTop + 200), this, IDC_STRATEGY_VIEW_COMBO);
  m_comboLeg.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT,
                    CRect(128, kPaneRowTop, 328, kPaneRowTop + 200), this, IDC_STRATEGY_LEG_COMBO);
  m_labelDays.Create(win::LoadStringText(kIdsDays).c_str(), WS_CHILD | WS_VISIBLE,
                     CRect(334, kPaneRowTop + 3, 370, kPaneRowTop + kPaneRowHeight), this,
                     IDC_STRATEGY_DAY_LABEL);
  m_editDays.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER,
                    CRect(372, kPaneRowTop, 420, kPaneRowTop + kPaneRowHeight), this, IDC_STRATEGY_DAY_EDIT);
  // The day count steps with the arrows of a horizontal spin: the platform has no slider.
  m_slider.Create(WS_CHILD | WS_VISIBLE | UDS_HORZ,
                  CRect(420, kPaneRowTop, 452, kPaneRowTop + kPaneRowHeight), this, IDC_STRATEGY_DAY_SLIDER);
  m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 256,
                CRect(0, kPaneBodyTop, rc.right, rc.bottom), this, IDC_STRATEGY_TABS);
  CXTResizeDialog::OnInitDialog();
  SetResize(IDC_STRATEGY_TABS, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  // The lists keep the order they are given.
  m_comboView.ModifyStyle(CBS_SORT, 0);
  m_comboLeg.ModifyStyle(CBS_SORT, 0);
  // The order of insertion fixes the meaning of m_nView, because OnCommand stores the combo
  // position there directly.
  for (UINT id = kIdsFirstView; id < kIdsFirstView + 6; ++id)
    m_comboView.AddString(win::LoadStringText(id).c_str());
  m_comboView.SetCurSel(0);
  m_slider.SetRange32(0, 0);
  m_slider.SetPos(0);
  m_editDays.SetWindowText("0");
  m_tabs.SetLayoutStyle(static_cast<XTPTabLayoutStyle>(0));

  m_wndChart.Create(&m_tabs);
  m_wndChart.SetModel(&m_model);
  // The chart must exist before this call, which takes its window handle. The two tabs are
  // inserted at the positions that GetCurrentTab is later compared with.
  m_tabs.InsertItem(kChartTab, win::LoadStringText(kIdsChartTab).c_str(), m_wndChart.GetSafeHwnd());
  m_table.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | LVS_NOSORTHEADER |
                     LVS_SHOWSELALWAYS | LVS_REPORT,
                 CRect(0, 0, 0, 0), &m_tabs, IDC_STRATEGY_VALUE_TABLE);
  m_table.SetExtendedStyle(kListExStyle);
  if (m_table.SetHeaderCtrl(&m_tableHeader)) {
    m_tableHeader.SetWindowText(win::LoadStringText(kIdsTableHeader).c_str());
    // The height is doubled because the sensitivity columns stack two lines of text: the shared
    // title above, their own captions below.
    m_tableHeader.SetTheme(new CStrategyHeaderTheme(2 * m_tableHeader.GetDesiredHeight()));
    m_tableHeader.SetMinItemWidth(kTableMinColumn);
  }
  m_table.InsertColumn(0, win::LoadStringText(kIdsTablePrice).c_str(), LVCFMT_RIGHT,
                       kTableColumnWidth);
  for (int c = 1; c <= 6; ++c)
    m_table.InsertColumn(c, win::LoadStringText(kIdsFirstView + static_cast<UINT>(c - 1)).c_str(),
                         LVCFMT_RIGHT, kTableColumnWidth);
  m_tabs.InsertItem(kTableTab, win::LoadStringText(kIdsTableTab).c_str(), m_table.GetSafeHwnd());
  // The underlying's price is the centre of every calculation.
  if (CStockMgr2* pool = StockMgr()) pool->AddPoolStockKey(m_model.m_strUnderlying, 0);
  m_tabs.SetCurSel(kChartTab);
  // Sets the controls for the chart tab and runs the first calculation, which fills the statistics
  // pane if one is attached by then.
  OnTabChanged();
  return TRUE;
}

void CStrategyAnalysisDlg::OnDestroy() {
  m_wndChart.Destroy();
  if (m_table.GetSafeHwnd()) m_table.DestroyWindow();
  // Undoes the AddPoolStockKey of OnInitDialog. Both calls read m_strUnderlying from the model, so
  // it must not change in between or another key would be deleted.
  if (CStockMgr2* pool = StockMgr()) pool->DelPoolStockKey(m_model.m_strUnderlying);
  CXTResizeDialog::OnDestroy();
}

void CStrategyAnalysisDlg::OnSize(UINT nType, int cx, int cy) { CXTResizeDialog::OnSize(nType, cx, cy); }

int CStrategyAnalysisDlg::GetCurrentTab() const { return m_tabs.GetSafeHwnd() ? m_tabs.GetCurSel() : -1; }

void CStrategyAnalysisDlg::SelectTab(int nTab) {
  if (!m_tabs.GetSafeHwnd()) return;
  m_tabs.SetCurSel(nTab);
  OnTabChanged();
}

// Turns an order into its leg index by its place in the combo: item 2 is leg 0. An order that is
// not listed gives -2. The combo shows the legs as of its last rebuild, so callers take the hint
// before rebuilding.
int CStrategyAnalysisDlg::LegHint(COrder* pOrder) const {
  for (int i = 0; i < m_comboLeg.GetCount(); ++i)
    if (reinterpret_cast<COrder*>(m_comboLeg.GetItemData(i)) == pOrder) return i - 2;
  return -2;
}

void CStrategyAnalysisDlg::RebuildLegCombo() {
  if (!m_comboLeg.GetSafeHwnd()) return;
  // The choice follows its leg, not its place: a leg removed before it would otherwise hand the
  // filter to the next one. A chosen leg that is gone leaves the first entry chosen.
  const int old = m_comboLeg.GetCurSel();
  const DWORD_PTR oldLeg = old >= 2 ? m_comboLeg.GetItemData(old) : 0;
  m_comboLeg.ResetContent();
  // Without legs the combo stays empty, even without its two fixed entries. RemoveLeg, RefillLeg
  // and UpdateLegPrice rely on this when they treat a count of zero as having nothing to do.
  if (m_model.GetLegCount() == 0) return;
  m_comboLeg.AddString(win::LoadStringText(kIdsAllCurves).c_str());
  m_comboLeg.AddString(win::LoadStringText(kIdsTotal).c_str());
  const std::string format = win::LoadStringText(kIdsLegText);
  // A choice of the total survives the rebuild; anything else starts at entry 0 until its order is
  // found again in the loop.
  int selected = old == 1 ? 1 : 0;
  for (int i = 0; i < m_model.GetLegCount(); ++i) {
    COrder* order = m_model.GetLeg(i)->m_pOrder;
    const std::string side = win::LoadStringText(order->m_nSide == NX_SIDE_BUY ? kIdsBuy : kIdsSell);
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), side.c_str(), order->m_strSymbolName.c_str());
    const int item = m_comboLeg.AddString(text);
    // The order pointer serves as an identity: here and in LegHint it is compared, not followed.
    m_comboLeg.SetItemData(item, reinterpret_cast<DWORD_PTR>(order));
    if (oldLeg != 0 && oldLeg == reinterpret_cast<DWORD_PTR>(order)) selected = item;
  }
  m_comboLeg.SetCurSel(selected);
}

// Sets the range to 1 up to days and places the slider at the top end. The flag is needed because
// writing the box raises EN_CHANGE, which would otherwise start a calculation through OnDaysTyped.
void CStrategyAnalysisDlg::SetSliderDays(int days) {
  if (!m_slider.GetSafeHwnd()) return;
  m_bSettingDays = true;
  m_slider.SetRange32(1, days);
  m_slider.SetPos(days);
  m_editDays.SetWindowText(std::to_string(days).c_str());
  m_bSettingDays = false;
}

void CStrategyAnalysisDlg::ResetDays() {
  if (m_model.GetLegCount() > 0) {
    // Any change of legs discards the day count chosen before and starts again from the model's
    // minimum.
    m_model.SetDays(m_model.GetMinDays());
    SetSliderDays(m_model.GetDays());
  } else {
    m_model.SetDays(0);
    if (m_slider.GetSafeHwnd()) m_slider.SetRange32(1, 0);
  }
}

void CStrategyAnalysisDlg::ReadLegFilter() {
  const int sel = m_comboLeg.GetSafeHwnd() ? m_comboLeg.GetCurSel() : -1;
  // No selection reads as -1 and becomes 0, the entry for all curves.
  m_model.m_nFilter = std::max(0, sel);
}

// The order matters: the combo is built from the model's new legs, the filter is read from the
// rebuilt combo, and the calculation comes last because it redraws with both. The result is what
// the model's AddLeg returned.
int CStrategyAnalysisDlg::AddLeg(COrder* pOrder) {
  m_wndChart.SetHover(0);
  const int result = m_model.AddLeg(pOrder);
  RebuildLegCombo();
  ResetDays();
  ReadLegFilter();
  Recalculate(TRUE, TRUE);
  m_wndChart.SetHover(1);
  return result;
}

void CStrategyAnalysisDlg::RemoveLeg(COrder* pOrder) {
  m_wndChart.SetHover(0);
  if (m_comboLeg.GetCount() > 0) {
    // The hint is evaluated before the removal, while the combo still lists this order.
    m_model.RemoveLeg(pOrder, LegHint(pOrder));
    RebuildLegCombo();
    ResetDays();
    ReadLegFilter();
    Recalculate(TRUE, TRUE);
  }
  m_wndChart.SetHover(1);
}

void CStrategyAnalysisDlg::RefillLeg(COrder* pOrder) {
  m_wndChart.SetHover(0);
  if (m_comboLeg.GetCount() > 0) {
    m_model.RefillLeg(pOrder, LegHint(pOrder));
    RebuildLegCombo();
    ResetDays();
    Recalculate(TRUE, TRUE);
  }
  m_wndChart.SetHover(1);
}

// Changes the price in the model and nothing else: unlike the other leg methods it does not
// recalculate, so the display keeps its values until the next Recalculate.
void CStrategyAnalysisDlg::UpdateLegPrice(COrder* pOrder) {
  if (m_comboLeg.GetCount() > 0) m_model.UpdateLegPrice(pOrder, LegHint(pOrder));
}

void CStrategyAnalysisDlg::Recalculate(BOOL bRefresh, BOOL bRebuildTable) {
  const double range =
      m_pStatPane && m_pStatPane->GetSafeHwnd() ? m_pStatPane->GetRange() : kRangeStart;
  // The negated test also refuses a NaN. Returning before ClearResults leaves the previous results
  // on screen, and the box goes back to the last range used.
  if (!(range > 0) || range > kRangeHigh) {
    char text[256];
    std::snprintf(text, sizeof text, win::LoadStringText(kIdsRangeRefused).c_str(), 0,
                  static_cast<int>(kRangeHigh));
    ShowMessageBox(this, text, MB_OK);
    if (m_pStatPane) m_pStatPane->SetRange(g_lastRange);
    return;
  }
  // Old results go first, so with no legs the panes below show the cleared state, not the figures
  // of a removed strategy.
  m_model.ClearResults();
  CStockMgr2* pool = StockMgr();
  const CStockKey* key = pool ? pool->GetPoolStockKey(m_model.m_strUnderlying) : nullptr;
  const double S = CStockMgr2::GetPriceNow(key, 0, std::string());
  if (m_model.GetLegCount() > 0) {
    const double v = CStockMgr2::StkFieldDouble(key, kFieldVola);
    QoLog().Write(QOLOG_INFO, "QO Vola2=%f", v);
    const double w = CStockMgr2::StkFieldDouble(key, kFieldVola2) * 0.01;
    m_model.Calculate(S, v, w, range);
    g_lastRange = range;
    if (m_pStatPane) {
      // The second sensitivity is shown with four decimals, the others with two.
      for (int k = 1; k <= 5; ++k)
        m_pStatPane->SetSensitivityText(k - 1, PaneText(k == 2 ? "%.4f" : "%.2f", m_model.m_dNearest[k - 1]));
      // Sums of 300 and 150 give "2.00". The dashes appear when either sum is zero, which also
      // avoids a division by zero.
      m_pStatPane->SetSensitivityText(
          6, m_model.m_dLongSum != 0 && m_model.m_dShortSum != 0
                 ? PaneText("%.2f", m_model.m_dLongSum / m_model.m_dShortSum)
                 : "--");
    }
  } else if (bRefresh && m_pStatPane) {
    for (int row : {0, 1, 2, 3, 4, 6}) m_pStatPane->SetSensitivityText(row, "0");
  }
  // Without bRefresh the model and the sensitivity texts are already up to date at this point, but
  // the value column, the chart and the table keep what they showed.
  if (!bRefresh) return;
  if (m_pStatPane)
    m_pStatPane->ShowValues(
        StrategyStatValues(m_model, PaneText("%g", S), win::LoadStringText(kIdsStatNoRatio)));
  // Refreshes just the tab in front; the other one catches up because OnTabChanged calculates
  // again on a switch.
  if (GetCurrentTab() == kTableTab)
    FillTable(bRebuildTable);
  else if (m_wndChart.GetSafeHwnd())
    m_wndChart.Invalidate(FALSE);
}

void CStrategyAnalysisDlg::FillTable(BOOL bRebuild) {
  if (!m_table.GetSafeHwnd()) return;
  m_table.SetRedraw(FALSE);
  CStrategySeries* curve = PaneShownCurve(m_model);
  const int points = curve ? static_cast<int>(curve->m_points.size()) : 0;
  // Rows are reused when their number still fits the curve, so a change of days rewrites the cells
  // without emptying the list. A null curve counts as zero points and leaves the table empty.
  if (bRebuild || m_table.GetItemCount() != points) m_table.DeleteAllItems();
  const bool fresh = m_table.GetItemCount() == 0;
  int selected = -1;
  for (int i = 0; i < points; ++i) {
    const StrategyPoint& p = curve->m_points[static_cast<std::size_t>(i)];
    if (fresh) m_table.InsertItem(i, "", static_cast<DWORD_PTR>(i));
    else m_table.SetItemData(i, static_cast<DWORD_PTR>(i));
    for (int c = 0; c <= 6; ++c) m_table.SetItemText(i, c, CStrategyValueList::CellText(p, c).c_str());
    // The selection follows the price, not the row number: if 105 was selected in row 5 and a new
    // range puts it in row 8, row 8 is selected. A price no longer on the curve selects nothing
    // but stays remembered.
    if (p.nPrice == m_table.m_nSelectedPrice) selected = i;
  }
  if (selected >= 0) {
    m_table.EnsureVisible(selected, FALSE);
    m_table.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  m_table.SetRedraw(TRUE);
  m_table.Invalidate();
}

void CStrategyAnalysisDlg::EnableDayControls(BOOL bEnable) {
  m_slider.EnableWindow(bEnable);
  m_editDays.EnableWindow(bEnable);
  m_labelDays.EnableWindow(bEnable);
}

// On the table tab the combo shows entry 0 and is disabled, but m_nView is left alone, so
// returning to the chart brings back the view chosen there. On the chart the day controls work
// only in view 0.
void CStrategyAnalysisDlg::OnTabChanged() {
  if (GetCurrentTab() == kTableTab) {
    m_comboView.SetCurSel(0);
    m_comboView.EnableWindow(FALSE);
    EnableDayControls(TRUE);
  } else {
    m_comboView.SetCurSel(m_model.m_nView);
    m_comboView.EnableWindow(TRUE);
    EnableDayControls(m_model.m_nView == 0);
  }
  Recalculate(TRUE, TRUE);
}

void CStrategyAnalysisDlg::OnSliderMoved() {
  if (m_model.GetLegCount() == 0) return;
  const int days = m_slider.GetPos();
  // Without the flag, writing the box would call OnDaysTyped and calculate a second time for the
  // same move.
  m_bSettingDays = true;
  m_editDays.SetWindowText(std::to_string(days).c_str());
  m_bSettingDays = false;
  m_model.SetDays(days);
  Recalculate(TRUE, FALSE);
}

void CStrategyAnalysisDlg::OnDaysTyped() {
  if (m_model.GetLegCount() == 0) return;
  std::string text;
  m_editDays.GetWindowText(text);
  const int days = std::atoi(text.c_str());
  int low = 0, high = 0;
  m_slider.GetRange32(low, high);
  // A count above the slider's range is replaced by the model's current one: with a maximum of 30
  // and 12 in use, typing 45 brings back 12 and nothing is calculated.
  if (days > high) {
    m_bSettingDays = true;
    m_editDays.SetWindowText(std::to_string(m_model.GetDays()).c_str());
    m_bSettingDays = false;
    return;
  }
  m_slider.SetPos(days);
  m_model.SetDays(days);
  Recalculate(TRUE, FALSE);
}

BOOL CStrategyAnalysisDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_STRATEGY_VIEW_COMBO && code == CBN_SELCHANGE) {
    m_model.m_nView = std::max(0, m_comboView.GetCurSel());
    EnableDayControls(m_model.m_nView == 0);
    // Changing the view needs a repaint and no new calculation; the combo is disabled on the table
    // tab, so the chart is the one in front.
    m_wndChart.Invalidate(FALSE);
    return TRUE;
  }
  if (id == IDC_STRATEGY_LEG_COMBO && code == CBN_SELCHANGE) {
    // The filter picks among curves already calculated, so refilling the table or repainting the
    // chart is enough.
    ReadLegFilter();
    if (GetCurrentTab() == kTableTab)
      FillTable(FALSE);
    else
      m_wndChart.Invalidate(FALSE);
    return TRUE;
  }
  if (id == IDC_STRATEGY_DAY_EDIT && code == EN_CHANGE) {
    if (!m_bSettingDays) OnDaysTyped();
    return TRUE;
  }
  return CXTResizeDialog::OnCommand(wParam, lParam);
}

BOOL CStrategyAnalysisDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr) return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
  if (hdr->idFrom == IDC_STRATEGY_TABS && hdr->code == TCN_SELCHANGE) {
    OnTabChanged();
    *pResult = 0;
    return TRUE;
  }
  if (hdr->idFrom == IDC_STRATEGY_VALUE_TABLE && hdr->code == LVN_ITEMCHANGED) {
    auto* item = reinterpret_cast<NMLISTVIEW*>(lParam);
    CStrategySeries* curve = PaneShownCurve(m_model);
    // Reacts to a row becoming selected, not to one losing its selection, so emptying the table
    // does not forget the price. The bound protects the lookup when the list has more rows than
    // the curve has points.
    if (curve && item->iItem >= 0 && (item->uNewState & LVIS_SELECTED) &&
        item->iItem < static_cast<int>(curve->m_points.size()))
      m_table.m_nSelectedPrice = curve->m_points[static_cast<std::size_t>(item->iItem)].nPrice;
    *pResult = 0;
    return TRUE;
  }
  return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CStrategyAnalysisDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_STRATEGY_RECALC) {
    // Just a high word of 1 starts a calculation; the message is consumed either way. Existing
    // table rows are kept if their number fits.
    if (HIWORD(wParam) == 1) Recalculate(TRUE, FALSE);
    *pResult = 0;
    return TRUE;
  }
  // A horizontal spin reports to its parent with WM_HSCROLL and its handle in lParam. The second
  // handle test stops a null lParam from matching a slider that has no window.
  if (message == WM_HSCROLL &&
      reinterpret_cast<HWND>(lParam) == m_slider.GetSafeHwnd() && m_slider.GetSafeHwnd()) {
    if (!m_bSettingDays) OnSliderMoved();
    *pResult = 0;
    return TRUE;
  }
  return CXTResizeDialog::OnMessage(message, wParam, lParam, pResult);
}

// ---- The value table's header ----

BOOL CStrategyValueHeader::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_WINDOWPOSCHANGING) {
    auto* theme = dynamic_cast<CStrategyHeaderTheme*>(GetTheme());
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    // Overrides the proposed height before the base class sees it. With SWP_NOSIZE the size fields
    // are ignored, so they are left alone, and a header with a different theme keeps the proposed
    // height.
    if (theme && pos && theme->GetHeight() > 0 && !(pos->flags & SWP_NOSIZE)) pos->cy = theme->GetHeight();
  }
  return CXTHeaderCtrl::OnMessage(message, wParam, lParam, pResult);
}

void CStrategyHeaderTheme::OnDrawBackground(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const CRect rc(lpDIS->rcItem);
  FillVerticalGradient(pDC, rc, GetColor(kHeaderTopColor), GetColor(kHeaderBottomColor));
  CPen frame(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
  CPen edge(PS_SOLID, 1, GetColor(kHeaderEdgeColor));
  CPen* old = pDC->SelectObject(&frame);
  pDC->MoveTo(rc.left, rc.top);
  pDC->LineTo(rc.right, rc.top);
  pDC->SelectObject(&edge);
  pDC->MoveTo(rc.left, rc.bottom - 1);
  pDC->LineTo(rc.right, rc.bottom - 1);
  // The old pen must be selected back before the local pens are destroyed, since GDI does not
  // delete a pen that is still selected.
  pDC->SelectObject(old);
}

void CStrategyHeaderTheme::OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const CRect rc(lpDIS->rcItem);
  CPen band(PS_SOLID, 1, GetColor(kHeaderBandColor));
  CPen line(PS_SOLID, 1, m_clrShadow);
  CPen* old = pDC->SelectObject(&band);
  if (static_cast<int>(lpDIS->itemID) >= kFullHeightItems) {
    // Splits the sensitivity items into two bands: a header from 0 to 40 gets its two lines at 20
    // and 21. Items 0 and 1 have no split.
    const int mid = rc.top + rc.Height() / 2;
    pDC->MoveTo(rc.left, mid);
    pDC->LineTo(rc.right, mid);
    pDC->SelectObject(&line);
    pDC->MoveTo(rc.left, mid + 1);
    pDC->LineTo(rc.right, mid + 1);
    pDC->SelectObject(&band);
  }
  // The separator is two strokes side by side inside the item, because rc.right itself is
  // excluded: with rc.right at 100 they stand at 98 and 99, one in the band colour and one in the
  // shadow colour.
  const int edge = rc.right - 1;
  pDC->MoveTo(edge - 1, rc.bottom - 3);
  pDC->LineTo(edge - 1, rc.top + 2);
  pDC->SelectObject(&line);
  pDC->MoveTo(edge, rc.bottom - 2);
  pDC->LineTo(edge, rc.top + 3);
  pDC->SelectObject(old);
}

void CStrategyHeaderTheme::OnDrawItemText(LPDRAWITEMSTRUCT lpDIS, CXTHeaderCtrl* pHeader) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const int nItem = static_cast<int>(lpDIS->itemID);
  CRect rc(lpDIS->rcItem);
  const int mid = rc.top + rc.Height() / 2;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrText);
  const UINT line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  HDITEM item;
  item.mask = HDI_TEXT | HDI_FORMAT;
  if (pHeader->GetItem(nItem, &item) && !item.text.empty()) {
    CRect text = rc;
    // Captions of the sensitivities are confined to the lower band, leaving the upper one free for
    // the shared title.
    if (nItem >= kFullHeightItems) text.top = mid;
    text.DeflateRect(kMargin, 0);
    UINT align = DT_LEFT;
    // List columns and header items use the same low bits for alignment, so the list's mask fits
    // here; what is neither right nor centred stays left.
    if ((item.fmt & LVCFMT_JUSTIFYMASK) == HDF_RIGHT) align = DT_RIGHT;
    if ((item.fmt & LVCFMT_JUSTIFYMASK) == HDF_CENTER) align = DT_CENTER;
    pDC->DrawText(item.text, &text, align | line);
  }
  // The band's own text over the sensitivities, once the last of them is drawn.
  if (nItem != pHeader->GetItemCount() - 1 || nItem < kFullHeightItems) return;
  CRect first;
  if (!pHeader->GetItemRect(kFullHeightItems, &first)) return;
  std::string title;
  pHeader->GetWindowText(title);
  // Spans from the left of item 2 to the right of the last item, upper band only. Drawing it
  // earlier would let the backgrounds of the later items cover it.
  CRect band(first.left, rc.top, rc.right, mid);
  pDC->DrawText(title, &band, DT_CENTER | line);
}
