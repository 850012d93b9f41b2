/*
 * Shows the candidate packs of the pane's rule in a list, works out statistics for them and hands
 * the chosen ones to the caller. FillList asks the rule for packs, enters their symbols in the
 * quote pool and gives each pack to a row; RecalcAll and ComputeRow then fill the figures from
 * pooled prices. A row owns its pack through its item data until ClearList deletes it or OnOK
 * moves it into the result. Changing the series or gap, or a notice from the trading model, runs
 * FillList again.
 */
#include "qo/order/StrategyLookupDlg.h"

#include <cfloat>
#include <cstdio>
#include <cstdlib>

#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/order/RuleBase.h"
#include "qo/order/StrategyPane.h"
#include "qo/report/ViewListHelpers.h"
#include "qoStock/StockKey.h"
#include "qoTrade/QuoteHeaderTheme.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/PaintManager.h"
#include "win/Module.h"

namespace {

constexpr UINT kIdsLookupTitle = 38980;
constexpr UINT kIdsLookupNoRatio = 37351;
constexpr UINT kIdsLookupChooseOne = 37359;
constexpr UINT kIdsLookupSeries[3] = {37492, 37493, 63832};
constexpr UINT kIdsLookupFirstColumn = 38070;
constexpr UINT kIdsLookupBadRange = 39000;
constexpr int kLookupGaps[] = {50, 100, 200, 300, 400, 500};
constexpr int kLookupDefaultGap = 100;
// Grid lines, full-row selection, flat scroll bars, tips of cut texts.
constexpr DWORD kLookupListExStyle =
    LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB | LVS_EX_INFOTIP;
static_assert(kLookupListExStyle == 0x521);
constexpr int kLookupHeaderStyle = 4;
constexpr int kLookupMinColumn = 10;
constexpr int kLookupColumns = 8;
// The range's caption is a label of no role of its own (the system's id of such labels).
constexpr UINT kLookupRangeLabel = 0xFFFF;
// The trading model's notice (1335) that its tables changed: lParam 5 every product, 10 the
// futures.
constexpr WPARAM kLookupModelEvent = static_cast<WPARAM>(-6);
constexpr LPARAM kLookupRefillAll = 5;
constexpr LPARAM kLookupRefillFutures = 10;
constexpr int kLookupMonthlyWeek = 6;
constexpr int kLookupMaxDays = 365;
constexpr const char* kLookupPointProduct = "TXO";
// The option product's volatility figure in hundredths of a percent, read beside field 219.
constexpr int kLookupFieldVolatility = 185;

// The repeated clicks on a current sort column other than 0, shared by every dialog.
int g_lookupSortRepeats = 0;

// FillList runs inside OnInitDialog, so two of these nest: the inner one puts back the wait
// cursor, the outer one the cursor from before.
struct CLookupWaitCursor {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ~CLookupWaitCursor() { SetCursor(previous); }
};

// Adding DBL_MIN matters for a zero: -0.0 becomes a tiny positive number and prints as 0.00, not
// -0.00. A figure such as 12.34 is far too large for the sum to move.
std::string LookupFormat(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value + DBL_MIN);
  return text;
}

int LookupStrikeOf(const CStrategyPack* pack) {
  if (!pack || pack->m_legs.empty() || !pack->m_legs[0]) return 0;
  return std::atoi(pack->m_legs[0]->m_strStrike.c_str());
}

// The list hands over the item data of two rows, which are their pack pointers, and the direction
// as third argument. A pack without a first leg counts as strike 0.
int LookupCompareStrike(LPARAM a, LPARAM b, LPARAM ascending) {
  const int ka = LookupStrikeOf(reinterpret_cast<const CStrategyPack*>(a));
  const int kb = LookupStrikeOf(reinterpret_cast<const CStrategyPack*>(b));
  const int order = ka < kb ? -1 : ka > kb ? 1 : 0;
  return ascending ? order : -order;
}

const CStrikeMonth* LookupProductOf(const CSymbolInfoFutOpt* leg) {
  if (!leg) return nullptr;
  return (leg->IsOption() ? CStockMgr2::arrOption : CStockMgr2::arrFutures).GetStrikeMonth(leg);
}

}  // namespace

double CStrategyLookupDlg::s_dLastValidRange = 2.0;

// ---- Texts ----

std::string StrategyLookupLegText(const CSymbolInfoFutOpt& leg, int side) {
  char text[256];
  const char letter = static_cast<char>(side);
  if (!leg.IsOption()) {
    std::snprintf(text, sizeof text, "%c %s", letter, leg.m_strName.c_str());
    return text;
  }
  const char* kind = leg.m_nCall ? "CALL" : "PUT";
  // A call of strike 18000 in month 10 reads, after the side letter, "18000 10月CALL" when the week
  // is 6 and "18000 10月W2 CALL" when it is 2.
  const int week = GetContractWeek(leg.m_strSymbol.c_str());
  if (week == kLookupMonthlyWeek)
    std::snprintf(text, sizeof text, "%c %s %d月%s", letter, leg.m_strStrike.c_str(), leg.m_nMonth,
                  kind);
  else
    std::snprintf(text, sizeof text, "%c %s %d月W%d %s", letter, leg.m_strStrike.c_str(),
                  leg.m_nMonth, week, kind);
  return text;
}

std::string StrategyLookupPackText(const CStrategyPack& pack) {
  std::string text;
  for (int i = 0; i < pack.GetCount(); ++i) {
    const CSymbolInfoFutOpt* leg = pack.m_legs[static_cast<std::size_t>(i)];
    if (!leg) continue;
    if (!text.empty()) text += "／";
    text += StrategyLookupLegText(*leg, pack.m_sides[static_cast<std::size_t>(i)]);
  }
  return text;
}

// Gives one text for each column after the first, in column order. With dExpProfit 150 and
// dExpLoss 50 the ratio reads 3.0000; a dExpLoss of 0 takes the fixed text instead of a division.
std::vector<std::string> StrategyLookupStatTexts(const OptionCalcEng::StatData& stat) {
  const double a = stat.dExpProfit;
  const double b = stat.dExpLoss;
  std::vector<std::string> texts = {
      LookupFormat("%.2f", stat.dMaxProfit),
      LookupFormat("%.2f", stat.dMaxLoss),
      LookupFormat("%.2f%%", stat.dWinRate * 100),
      LookupFormat("%.2f", a),
      LookupFormat("%.2f", b),
      b == 0 ? win::LoadStringText(kIdsLookupNoRatio) : LookupFormat("%.4f", a / b)};
  // Without a break-even point an empty text is still added, which overwrites the cell's earlier
  // figure; of more than two points the first two are shown.
  std::string even;
  if (stat.breakEven.size() == 1) {
    even = LookupFormat("%.2f", stat.breakEven[0]);
  } else if (stat.breakEven.size() >= 2) {
    char text[96];
    std::snprintf(text, sizeof text, "%.2f,%.2f", stat.breakEven[0] + DBL_MIN,
                  stat.breakEven[1] + DBL_MIN);
    even = text;
  }
  texts.push_back(even);
  return texts;
}

// Decides the next sort from a header click. Starting from column 0, a first click on column 3
// sorts by it in the header's direction, a second click reverses that and sets repeats to 1, and a
// third returns to column 0 ascending. Column 0 itself just flips with each further click.
StrategyLookupSort StrategyLookupSortStep(StrategyLookupSort current, int clicked,
                                          BOOL headerAscending, int& repeats) {
  if (clicked != current.column) {
    repeats = 0;
    return {clicked, headerAscending};
  }
  if (clicked == 0) {
    repeats = 0;
    return {0, !current.ascending};
  }
  if (repeats == 0) {
    repeats = 1;
    return {clicked, !current.ascending};
  }
  repeats = 0;
  return {0, TRUE};
}

void CLookListCtrl::SortByStrike(BOOL bAscending) {
  SortItems(LookupCompareStrike, static_cast<DWORD_PTR>(bAscending ? 1 : 0));
}

// ---- The dialog ----

CStrategyLookupDlg::CStrategyLookupDlg(CStrategyPane* pTile, CWnd* pParent)
    : CXTResizeDialog(IDD, pParent), m_pTile(pTile) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER, 580,
              240, win::LoadStringText(kIdsLookupTitle));
}

CStrategyLookupDlg::~CStrategyLookupDlg() { ClearList(); }

BOOL CStrategyLookupDlg::OnInitDialog() {
  CLookupWaitCursor wait;
  // Positions are in dialog units of the 580 by 240 template; MapDialogRect turns them into pixels
  // for the dialog's font.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  // The height of 73 units includes the dropped list, as is the rule for combo boxes; the closed
  // field's height alone could leave no room for the entries.
  m_cbSeries.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, rc(7, 7, 67, 80), this,
                    kSeries);
  m_stGap.Create("履約價間距", WS_CHILD | WS_VISIBLE, rc(74, 9, 122, 19), this, kGapLabel);
  m_cbGap.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, rc(124, 7, 164, 80), this,
                 kGap);
  m_stRange.Create("範圍(%)", WS_CHILD | WS_VISIBLE, rc(172, 9, 204, 19), this, kLookupRangeLabel);
  m_edRange.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                   rc(206, 7, 240, 19), this, kRangeEdit);
  m_spRange.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS, rc(240, 7, 250, 19),
                   this, kRangeSpin);
  m_spRange.SetBuddy(&m_edRange);
  m_spRange.SetDecimals(1);
  m_chkAuto.Create("自動計算", WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX, rc(258, 8, 310, 18), this,
                   kAutoRecalc);
  m_btnRecalc.Create("重新計算", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(472, 6, 522, 20), this,
                     kRecalc);
  m_btnConfirm.Create("確定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                      rc(526, 6, 573, 20), this, kConfirm);
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                rc(7, 26, 573, 233), this, kList);
  SetDefID(kConfirm);

  CXTResizeDialog::OnInitDialog();
  SetResize(kList, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  for (int id : {kRecalc, kConfirm, kAutoRecalc}) SetResize(id, SZ_TOP_RIGHT, SZ_TOP_RIGHT);

  CRuleBase* rule = m_pTile ? m_pTile->GetRule() : nullptr;
  if (!rule) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  std::string title;
  GetWindowText(title);
  SetWindowText((title + " " + m_pTile->m_strName).c_str());

  m_list.SetExtendedStyle(kLookupListExStyle);
  // The columns are fitted to their texts in the toolkit's regular font: the list draws in it.
  if (CXTPPaintManager* pm = XTPPaintManager()) m_list.SetFont(pm->GetRegularFont());
  if (m_list.SetHeaderCtrl(&m_header)) {
    m_header.SetTheme(new CQuoteHeaderTheme(kLookupHeaderStyle));
    m_header.SetMinItemWidth(kLookupMinColumn);
  }
  for (int i = 0; i < kLookupColumns; ++i)
    m_list.InsertColumn(i, win::LoadStringText(kIdsLookupFirstColumn + i).c_str(),
                        i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, 60);
  for (UINT id : kIdsLookupSeries) m_cbSeries.AddString(win::LoadStringText(id).c_str());
  m_cbSeries.SetCurSel(0);
  if (rule->UsesStrikeGap()) {
    for (int gap : kLookupGaps) {
      const int item = m_cbGap.AddString(std::to_string(gap).c_str());
      m_cbGap.SetItemData(item, static_cast<DWORD_PTR>(gap));
      if (gap == kLookupDefaultGap) m_cbGap.SetCurSel(item);
    }
  } else {
    m_stGap.EnableWindow(FALSE);
    m_cbGap.EnableWindow(FALSE);
  }
  // The range is set before the first fill, so the rows show the statistics of the range shown.
  m_spRange.SetRangeAndDelta(kRangeLow, kRangeHigh, kRangeStep);
  SetRangeValue(2);
  m_edRange.GetWindowText(m_strPrevEdit);

  if (!FillList()) return TRUE;
  FitListColumnsToText(&m_list);
  SortList(0, TRUE);
  m_list.SetFocus();
  m_chkAuto.SetCheck(m_bAutoRecalc ? BST_CHECKED : BST_UNCHECKED);
  m_chkAuto.EnableWindow(FALSE);
  m_chkAuto.ShowWindow(SW_HIDE);
  // Registered only after the fill succeeded and taken back in OnDestroy; the notices arrive in
  // OnMessage.
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(this, 1);
  // The list has the focus.
  return FALSE;
}

// Frees the packs still held by rows, then returns the pooled symbols. Rows whose item data is 0
// gave their pack away in OnOK and are skipped.
void CStrategyLookupDlg::ClearList() {
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    CStrategyPack* pack = m_list.GetPack(i);
    if (!pack) continue;
    // Cleared before the delete so that the row does not point at a freed pack.
    m_list.SetItemData(i, 0);
    pack->RemoveAll();
    delete pack;
  }
  if (m_list.GetSafeHwnd()) m_list.DeleteAllItems();
  if (CStockMgr2* pool = StockMgr())
    for (const std::string& symbol : m_pooled) pool->DelPoolStockKey(symbol);
  m_pooled.clear();
}

// Rebuilds the rows for the chosen gap and series. The old rows and pool entries go first, so
// packs of an earlier choice do not mix with the new ones. FALSE means the dialog has been ended
// with IDCANCEL.
BOOL CStrategyLookupDlg::FillList() {
  CLookupWaitCursor wait;
  ClearList();
  CRuleBase* rule = m_pTile ? m_pTile->GetRule() : nullptr;
  if (!rule) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  int gap = 0;
  if (rule->UsesStrikeGap()) {
    const int sel = m_cbGap.GetCurSel();
    gap = sel >= 0 ? static_cast<int>(m_cbGap.GetItemData(sel)) : 0;
  }
  const int series = std::max(0, m_cbSeries.GetCurSel());
  CStrategyPackVector packs;
  if (!rule->ListCandidatePacks(gap, &packs, series)) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  CStockMgr2* pool = StockMgr();
  // Each successful add is noted in m_pooled, duplicates included, so ClearList makes as many
  // DelPoolStockKey calls as there were adds. A failed add must stay out, or an entry not taken
  // here would be given back.
  auto addToPool = [&](const std::string& symbol) {
    if (!pool || !pool->AddPoolStockKey(symbol, 0)) return;
    m_pooled.push_back(symbol);
    if (CStockKey* key = pool->GetPoolStockKey(symbol)) {
      key->UpdateDBData(2, "");
      key->UpdateQuote();
    }
  };
  // The underlying is added once in a fill, from the first option met; ComputeRow looks up the
  // row's underlying in the pool to get its price.
  bool targetAdded = false;
  int defaultRow = -1;
  for (int p = 0; p < packs.GetCount(); ++p) {
    CStrategyPack* pack = packs.GetAt(p);
    if (!pack) continue;
    for (const CSymbolInfoFutOpt* leg : pack->m_legs) {
      if (!leg) continue;
      if (!leg->IsOption()) m_bHasFutures = TRUE;
      addToPool(leg->m_strSymbol);
      if (leg->IsOption() && !targetAdded) {
        targetAdded = true;
        if (const CStrikeMonth* product = CStockMgr2::arrOption.GetStrikeMonth(leg))
          addToPool(product->m_strTargetID);
      }
    }
    const int row = m_list.InsertItem(m_list.GetItemCount(), StrategyLookupPackText(*pack).c_str(),
                                      reinterpret_cast<DWORD_PTR>(pack));
    if (row < 0) {
      delete pack;
      continue;
    }
    if (pack->m_nDefault) {
      m_list.SetItemColors(row, CLookListCtrl::kDefaultText, CLookListCtrl::kDefaultBack);
      if (defaultRow < 0) defaultRow = row;
    }
  }
  // The rows own the packs now.
  packs.RemoveAll();
  // The first pack the rule marks as default is scrolled to and selected, or the first row when
  // none is marked.
  const int shown = defaultRow >= 0 ? defaultRow : 0;
  if (m_list.GetItemCount() > 0) {
    m_list.EnsureVisible(shown, FALSE);
    m_list.SetItemState(shown, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  m_list.SetFocus();
  RecalcAll(FALSE);
  FitListColumnsToText(&m_list);
  return TRUE;
}

// Text that is no number gives 0, which RecalcAll treats as out of range. A plain 2 stands in
// while the spin control has no window.
double CStrategyLookupDlg::RangeValue() const {
  if (!m_spRange.GetSafeHwnd()) return 2;
  // What the user typed counts, also beyond the spin's range.
  double value = 0;
  if (m_edRange.GetSafeHwnd()) {
    std::string text;
    m_edRange.GetWindowText(text);
    return CNumEdit::ParseNumber(text, value) ? value : 0;
  }
  return m_spRange.GetValue();
}

void CStrategyLookupDlg::SetRangeValue(double value) {
  m_spRange.SetValue(value);
  if (m_edRange.GetSafeHwnd()) {
    const int end = m_edRange.GetWindowTextLength();
    m_edRange.SetSel(0, end);
  }
}

// Accepts a range above 0 and up to kRangeHigh. With a warning, a bad entry restores the last
// valid range and leaves the rows' figures alone; without one, the rows are computed with that
// range. Typing 0 after a valid 2.5 puts 2.5 back either way.
void CStrategyLookupDlg::RecalcAll(BOOL bWarn) {
  double x = RangeValue();
  if (x <= 0 || x > kRangeHigh) {
    if (bWarn) {
      char text[256];
      std::snprintf(text, sizeof text, win::LoadStringText(kIdsLookupBadRange).c_str(), 0,
                    static_cast<int>(kRangeHigh));
      ShowMessageBox(this, text, MB_OK);
      SetRangeValue(s_dLastValidRange);
      return;
    }
    SetRangeValue(s_dLastValidRange);
    x = s_dLastValidRange;
  }
  for (int i = 0; i < m_list.GetItemCount(); ++i) ComputeRow(i, x);
  s_dLastValidRange = x;
}

// Collects one engine item for each leg and writes the resulting texts. A missing quote, product
// or price, or a calculation without a result, ends the work before a cell is touched, so the row
// keeps what it showed.
void CStrategyLookupDlg::ComputeRow(int nItem, double range) {
  const CStrategyPack* pack = m_list.GetPack(nItem);
  CStockMgr2* pool = StockMgr();
  if (!pack || !pool) return;
  std::vector<OptionCalcEng::Item> items;
  // The days left of the shortest option, capped at 365: options of 12 and 40 days give 12.
  // Futures legs do not lower it.
  int minDays = kLookupMaxDays;
  const CSymbolInfoFutOpt* firstOption = nullptr;
  for (std::size_t i = 0; i < pack->m_legs.size(); ++i) {
    const CSymbolInfoFutOpt* leg = pack->m_legs[i];
    if (!leg) break;
    const CStockKey* key = pool->GetPoolStockKey(leg->m_strSymbol);
    const CStrikeMonth* product = LookupProductOf(leg);
    if (!key || !product) break;
    OptionCalcEng::Item item;
    item.nKind = leg->IsOption() ? OptionCalcEng::ITEM_OPTION : OptionCalcEng::ITEM_FUTURES;
    item.nBuy = pack->m_sides[i] == STRATEGY_SIDE_BUY ? 1 : 0;
    item.dPrice = CStockMgr2::GetPriceNow(key, 0, leg->m_strSymbol);
    item.nVolume = 1;
    if (leg->IsOption()) {
      item.nCall = leg->m_nCall ? 1 : 0;
      item.nStrike = static_cast<int32_t>(CStockMgr2::Str2Dbl(leg->m_strStrike) + DBL_MIN);
      item.dPointValue = CStockMgr2::GetOptionDPS(kLookupPointProduct, leg->m_nYear, leg->m_nMonth);
    }
    item.nDays = CStockMgr2::RemainDay(key);
    item.nMultiplier = product->m_nMultiplier;
    if (leg->IsOption()) {
      minDays = std::min(minDays, item.nDays);
      if (!firstOption) firstOption = leg;
    }
    // A leg without a price counts as missing.
    if (item.dPrice == 0) break;
    items.push_back(item);
  }
  // A break in the loop leaves fewer items than legs, which is how an incomplete pack is noticed.
  // A pack of futures alone has no option to name the underlying and stops here too.
  if (items.size() != pack->m_legs.size() || !firstOption) return;
  const CStrikeMonth* product = CStockMgr2::arrOption.GetStrikeMonth(firstOption);
  if (!product) return;
  const std::string& target = product->m_strTargetID;
  const CStockKey* refKey = pool->GetPoolStockKey(target);
  const double S = CStockMgr2::GetPriceNow(refKey, 0, target);
  const double vol1 = CStockMgr2::StkFieldDouble(refKey, FIELD_SPOT_QUOTE);
  // Scales the stored hundredths: 1850 becomes 18.5. When the field gives 0, vol1 serves for both.
  double vol2 = CStockMgr2::StkFieldDouble(refKey, kLookupFieldVolatility) * 0.01;
  if (vol2 == 0) vol2 = vol1;
  COptionCalcEng::Set_RisklessR(CStockMgr2::GetRisklessRData());
  if (S == 0) return;
  std::unique_ptr<OptionCalcEng::StatData> stat =
      COptionCalcEng::CalcStrategyStat(static_cast<int>(items.size()), items.data(), S, vol1, vol2,
                                       range, 1, nullptr, nullptr, true, minDays, nullptr, nullptr);
  if (!stat) return;
  const std::vector<std::string> texts = StrategyLookupStatTexts(*stat);
  for (std::size_t c = 0; c < texts.size(); ++c)
    m_list.SetItemText(nItem, static_cast<int>(c) + 1, texts[c].c_str());
}

// Column 0 is text that would not sort by strike, so it is compared through the pack pointers; the
// other columns sort by the numbers in their cells.
void CStrategyLookupDlg::SortList(int nColumn, BOOL bAscending) {
  m_nSortColumn = nColumn;
  m_bSortAscending = bAscending;
  m_header.SetSortImage(nColumn, bAscending);
  if (nColumn == 0)
    m_list.SortByStrike(bAscending);
  else
    CXTSortClass(&m_list, nColumn).Sort(bAscending, xtSortNumber);
}

void CStrategyLookupDlg::OnOK() {
  if (m_list.GetSelectedCount() == 0) {
    ShowMessageBoxId(this, kIdsLookupChooseOne, MB_OK);
    return;
  }
  // Moves the selected packs to the caller, who owns the vector and its packs from then on.
  // Without m_ppResult they stay with their rows and ClearList frees them.
  if (m_ppResult) {
    auto* packs = new CStrategyPackVector;
    *m_ppResult = packs;
    for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0;
         i = m_list.GetNextItem(i, LVNI_SELECTED)) {
      CStrategyPack* pack = m_list.GetPack(i);
      if (!pack) continue;
      // Detaches the pack from its row, or ClearList would delete it while the caller holds it.
      m_list.SetItemData(i, 0);
      packs->Add(pack);
    }
  }
  EndDialog(IDOK);
}

// Holds the field to one decimal place: "2.5" has one character after the point and stays, "2.55"
// has two and is replaced by the text before the edit, with the caret at the end.
void CStrategyLookupDlg::OnRangeUpdate() {
  std::string text;
  m_edRange.GetWindowText(text);
  const std::size_t dot = text.find('.');
  if (dot != std::string::npos && text.size() - dot - 1 > 1) {
    m_edRange.SetWindowText(m_strPrevEdit.c_str());
    const int end = static_cast<int>(m_strPrevEdit.size());
    m_edRange.SetSel(end, end);
  }
}

BOOL CStrategyLookupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case kSeries:
    case kGap:
      if (code == CBN_SELCHANGE) FillList();
      return TRUE;
    case kRecalc:
      if (code == BN_CLICKED) RecalcAll(TRUE);
      return TRUE;
    case kConfirm:
      if (code == BN_CLICKED) OnOK();
      return TRUE;
    case kAutoRecalc:
      if (code == BN_CLICKED) m_bAutoRecalc = !m_bAutoRecalc;
      return TRUE;
    case kRangeEdit:
      // EN_UPDATE comes before EN_CHANGE, so a refused text is replaced while m_strPrevEdit still
      // holds the earlier one; the reverse order would store the bad text first.
      if (code == EN_UPDATE) OnRangeUpdate();
      if (code == EN_CHANGE) m_edRange.GetWindowText(m_strPrevEdit);
      return TRUE;
    default:
      break;
  }
  return CXTResizeDialog::OnCommand(wParam, lParam);
}

BOOL CStrategyLookupDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && (hdr->code == HDN_ITEMCLICKA || hdr->code == HDN_ITEMCLICKW) &&
      hdr->hwndFrom == m_header.GetSafeHwnd()) {
    BOOL headerAscending = TRUE;
    m_header.GetSortedCol(&headerAscending);
    const StrategyLookupSort next = StrategyLookupSortStep(
        {m_nSortColumn, m_bSortAscending}, reinterpret_cast<const NMHEADER*>(lParam)->iItem,
        headerAscending, g_lookupSortRepeats);
    SortList(next.column, next.ascending);
  }
  return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CStrategyLookupDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_MV_NOTIFY) {
    const char* symbol = reinterpret_cast<const char*>(lParam);
    // Reworks only the rows whose pack holds the quoted symbol, with the last valid range and not
    // the text being typed, so a half-entered number does not reach the figures.
    if (m_list.GetItemCount() > 0 && m_bAutoRecalc && symbol && *symbol &&
        (wParam == QOT_POOL_QUOTE || wParam == QOT_POOL_TICK || wParam == QOT_POOL_TICKLIST)) {
      for (int i = 0; i < m_list.GetItemCount(); ++i) {
        const CStrategyPack* pack = m_list.GetPack(i);
        if (pack && pack->FindSymbol(symbol)) ComputeRow(i, s_dLastValidRange);
      }
    }
    *pResult = 0;
    return TRUE;
  }
  if (message == QOT_ORDER_EVENT && wParam == kLookupModelEvent) {
    // A notice about futures alone rebuilds the list only when m_bHasFutures is set, which
    // FillList does on meeting a futures leg.
    if (lParam == kLookupRefillAll || (lParam == kLookupRefillFutures && m_bHasFutures)) FillList();
    *pResult = 0;
    return TRUE;
  }
  return CXTResizeDialog::OnMessage(message, wParam, lParam, pResult);
}

// Notices stop first, so the pool sends none to a dialog whose rows are being freed. The clearing
// happens here because the list window, whose item data leads to the packs, still exists during
// WM_DESTROY.
void CStrategyLookupDlg::OnDestroy() {
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(this);
  ClearList();
  CXTResizeDialog::OnDestroy();
}
