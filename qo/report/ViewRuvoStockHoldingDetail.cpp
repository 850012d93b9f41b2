/*
 * Shows the stock positions of one account in a grid, one row per position or one per merged
 * group, followed by a subtotal row for each currency. MakeRequest sends the query,
 * OnRequestResult keeps the answer in m_pList, and FillRows turns it into rows and subscribes
 * their symbols. Price notices then reach UpdateSymbolQuote, which fills the price, value and
 * profit cells and refreshes the subtotals. Rows hold pointers into m_pList or m_merge and not
 * copies, so those two and the rows have to be changed together. The mode combo, read through
 * GetMode, decides the kind of row, the visible columns and the exported ones.
 */
#include "qo/report/ViewRuvoStockHoldingDetail.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/StockQueryRules.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTexts.h"
#include "qo/session/SymbolCurrency.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/QoLogMgr.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextUtil.h"

// The row class needs its class information for DYNAMIC_DOWNCAST, by which the view finds its own
// rows among the grid's records. The view's class name also serves as the key of its cached
// answers in CacheResult and RestoreCachedResult, so both must use the same name.
IMPLEMENT_DYNAMIC(CRuvoStockHoldingDetailRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoStockHoldingDetail, CViewTitleReport)

namespace {

// These are cell positions as well as column indexes. The row constructors add their cells in
// exactly this order, and the column table uses the same numbers, so a new column has to go into
// all three places.
enum HdColumn : int {
  kHdColAccount = 0, kHdColProduct = 1, kHdColCurrency = 2, kHdColDate = 3, kHdColKind = 4, kHdColQty = 5,
  kHdColLoan = 6, kHdColShort = 7, kHdColDeposit = 8, kHdColCost = 9, kHdColValue = 10, kHdColRatioValue = 11,
  kHdColPrice = 12, kHdColChange = 13, kHdColChangePct = 14, kHdColVolume = 15, kHdColProfit = 16,
  kHdColProfitRatio = 17,
};

constexpr UINT kHdModeMergedText = 61121;
constexpr UINT kHdModeByPositionText = 61122;
constexpr UINT kHdSubtotalLabel = 61419;
constexpr UINT kHdRatioCaption = 61072;
constexpr UINT kHdMergedCostCaption = 70203;
constexpr UINT kHdPositionCostCaption = 70204;
constexpr UINT kHdUpText = 61225;
constexpr UINT kHdDownText = 61226;
constexpr UINT kHdExportBitmap = 94;
constexpr int kHdExportImage = 24;
constexpr COLORREF kHdExportMask = 0xC0C0C0;
constexpr UINT kHdExportTip = 57890;
constexpr int kHdExportSize = 26;
constexpr int kHdTitleGap = 3;
constexpr int kHdModeComboWidth = 90;
constexpr int kHdFitMinimum = 60;
constexpr DWORD kHdRatioListExStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP;
constexpr double kHdRatioRowFactor = 1.6;
constexpr char kHdRatioMeasureChar[] = "國";
// Trading colours: the margin and short kinds; a rise and a fall.
constexpr int kHdMarginColor = 0;
constexpr int kHdShortColor = 1;
constexpr int kHdUpColor = 25;
constexpr int kHdDownColor = 26;

// Only index, caption, width and alignment vary between the columns; the other fields are equal
// for the whole table.
#define HOLD_COLUMN(index, caption, width, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, align, 0, 1, 1 }
// The entries stand in the order of HdColumn. The array has a fixed size: a surplus entry does not
// compile, but a forgotten one leaves a zeroed definition at the end without any message.
const ReportColumnDef kHoldDetailColumnDefs[kHoldDetailColumns] = {
    HOLD_COLUMN(0, 61014, 60, 1),  HOLD_COLUMN(1, 70201, 60, 1),  HOLD_COLUMN(2, 61094, 180, 1),
    HOLD_COLUMN(3, 70202, 60, 1),  HOLD_COLUMN(4, 61065, 60, 1),  HOLD_COLUMN(5, 61066, 60, 2),
    HOLD_COLUMN(6, 61067, 60, 2),  HOLD_COLUMN(7, 61168, 60, 2),  HOLD_COLUMN(8, 61170, 60, 2),
    HOLD_COLUMN(9, 61053, 60, 2),  HOLD_COLUMN(10, 61167, 60, 2), HOLD_COLUMN(11, 61069, 60, 2),
    HOLD_COLUMN(12, 61023, 60, 2), HOLD_COLUMN(13, 61223, 60, 2), HOLD_COLUMN(14, 61224, 60, 2),
    HOLD_COLUMN(15, 61208, 60, 2), HOLD_COLUMN(16, 61071, 60, 2), HOLD_COLUMN(17, 61227, 60, 2),
};
#undef HOLD_COLUMN

// Copies a fixed text field that may fill its array without a terminating zero: strnlen stops at
// N, so a full char[8] gives 8 characters. N is deduced from the array, so a plain pointer does
// not compile here.
template <std::size_t N>
std::string HdText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// The format must take exactly one double. Results longer than 63 characters are cut.
std::string HdFormat(const char* szFormat, double dValue) {
  char text[64];
  std::snprintf(text, sizeof text, szFormat, dValue);
  return text;
}

// "%.0f" or "%.2f" with thousands separators.
std::string HdSeparated(double dValue, int nDecimals) {
  // Any count of decimals other than 0 is taken as 2.
  return FormatSeparatedNumber(dValue, nDecimals == 0 ? 0 : 2);
}

// Answers null when the cell is missing or is not a number cell, such as the account or currency
// text. The two helpers below rely on this to skip such cells or read them as 0.
CXTPReportRecordItemNumber* HdNumberCell(CStockTradeRec* pRec, int nColumn) {
  return DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pRec->GetItem(nColumn));
}

// Value and caption are set separately: the caption is what the user sees, the value is what
// HdNumberOf reads back for the subtotals and the row's kind. Both have to be written together or
// the sums drift from the display.
void HdSetNumber(CStockTradeRec* pRec, int nColumn, double dValue, const std::string& strCaption) {
  if (CXTPReportRecordItemNumber* cell = HdNumberCell(pRec, nColumn)) {
    cell->SetValue(dValue);
    cell->SetCaption(strCaption);
  }
}

double HdNumberOf(CStockTradeRec* pRec, int nColumn) {
  CXTPReportRecordItemNumber* cell = HdNumberCell(pRec, nColumn);
  return cell ? cell->GetValue() : 0;
}

// Rises in the up colour, falls in the down colour, no change in black.
void HdSetSignColor(CStockTradeRec* pRec, int nColumn, double dSign) {
  CXTPReportRecordItem* cell = pRec->GetItem(nColumn);
  if (!cell) return;
  cell->SetTextColor(dSign > 0 ? GetColor(kHdUpColor) : dSign < 0 ? GetColor(kHdDownColor) : RGB(0, 0, 0));
}

// An amount that does not belong to the row's kind is stored as 0 and not just hidden, because
// ComputeSums adds cell values. A loan of 5000 on a row that is not a margin row shows "0" and
// adds 0 to the subtotal.
CXTPReportRecordItem* HdAmountCell(double dValue, bool bShown) {
  auto* cell = new CXTPReportRecordItemNumber(bShown ? dValue : 0.0);
  cell->SetCaption(bShown ? HdSeparated(dValue, 0) : "0");
  return cell;
}

}  // namespace

// ---- The rows ----

CRuvoStockHoldingDetailRec::CRuvoStockHoldingDetailRec(const NXP_POSITIONLIST_ITEM* pItem,
                                                       const CCells& c)
    : m_pItem(pItem), m_strCurrency(c.strCurrency), m_strCurrencyName(c.strCurrencyName) {
  // No order stands behind the row. It keeps the pointer to the position, so the list or merge
  // table holding that position has to exist for as long as the row is read. The AddItem calls
  // below must stay in the order of HdColumn.
  SetOrder(nullptr);
  const NXP_POSITIONLIST_ITEM& r = *pItem;
  AddItem(new CXTPReportRecordItemText(c.strAccount));
  const std::string symbol = HdText(r.szSymbol);
  AddItem(new CReportRecordItemProdID(
      COrderUtil::FormatSymbolString(symbol, HdText(r.szSymbolName), 1), symbol));
  AddItem(new CXTPReportRecordItemText(c.strCurrencyName));
  if (r.nTDate != 0)
    AddItem(MakeTimeCell(static_cast<int32_t>(COrderUtil::ConvertTime(r.nTDate, 0)), "%Y/%m/%d"));
  else
    AddItem(new CXTPReportRecordItemText(std::string()));
  // The kind is a number cell with a text caption, since UpdateSymbolQuote reads the number back
  // to compute value and profit.
  auto* kind = new CXTPReportRecordItemNumber(c.nRowKind);
  kind->SetCaption(c.strKindText);
  if (c.nRowKind == kHoldDetailMargin) kind->SetTextColor(GetColor(kHdMarginColor));
  if (c.nRowKind == kHoldDetailShort) kind->SetTextColor(GetColor(kHdShortColor));
  AddItem(kind);
  const double qty = r.nQty, loan = r.dLoanAmount, shortAmount = r.dShortAmount,
               deposit = r.dShortDeposit, cost = r.dCostPrice, ratio = r.dRatio;
  AddItem(new CReportRecordItemNumber(qty, "%.0f", 0, "", ""));
  AddItem(HdAmountCell(loan, c.nRowKind == kHoldDetailMargin));
  AddItem(HdAmountCell(shortAmount, c.nRowKind == kHoldDetailShort));
  AddItem(HdAmountCell(deposit, c.nRowKind == kHoldDetailShort));
  AddItem(new CReportRecordItemNumber(cost, "%.2f", 2, "", ""));
  // The remaining cells start at 0 and are number cells, because HdSetNumber writes to no other
  // type when the first quote arrives. Only the ratio value comes from the position itself and is
  // not touched by quotes.
  for (int column = kHdColValue; column < kHoldDetailColumns; ++column) {
    if (column == kHdColRatioValue) {
      AddItem(new CReportRecordItemNumber(ratio, "%.2f", 2, "", ""));
      continue;
    }
    auto* cell = new CXTPReportRecordItemNumber(0.0);
    cell->SetCaption("0");
    AddItem(cell);
  }
}

CRuvoStockHoldingDetailRec::CRuvoStockHoldingDetailRec(const HoldDetailSums& sums,
                                                       const std::string& strCurrency,
                                                       const std::string& strCurrencyName)
    : m_strCurrency(strCurrency), m_strCurrencyName(strCurrencyName) {
  // A subtotal row is given no position. ComputeSums and RefreshSubtotals tell the two kinds of
  // row apart by that alone.
  SetOrder(nullptr);
  // All cells have to exist before any caption is set, as GetItem is used below without a test.
  for (int column = 0; column < kHoldDetailColumns; ++column) AddItem(new CReportRecordItemAmount);
  char text[256];
  std::snprintf(text, sizeof text, "%s(%s):", win::LoadStringText(kHdSubtotalLabel).c_str(),
                strCurrencyName.c_str());
  GetItem(kHdColCurrency)->SetCaption(text);
  SetSums(sums);
}

// Only captions are written, so the same row can be updated again with each quote. The indexes of
// the sums must agree with those in ComputeSums.
void CRuvoStockHoldingDetailRec::SetSums(const HoldDetailSums& sums) {
  // Sums 0 to 4: loan, short amount, deposit, profit, market value.
  GetItem(kHdColLoan)->SetCaption(HdSeparated(sums.d[0], 0));
  GetItem(kHdColShort)->SetCaption(HdSeparated(sums.d[1], 0));
  GetItem(kHdColDeposit)->SetCaption(HdSeparated(sums.d[2], 0));
  GetItem(kHdColProfit)->SetCaption(HdSeparated(sums.d[3], 2));
  GetItem(kHdColValue)->SetCaption(HdSeparated(sums.d[4], 2));
}

// ---- The view ----

CViewRuvoStockHoldingDetail::CViewRuvoStockHoldingDetail() : CViewTitleReport(kTemplate) {}

CViewRuvoStockHoldingDetail::~CViewRuvoStockHoldingDetail() { ReleaseList(); }

// Gives back the view's reference to the answer. The pointer is set to null because this runs on
// each new answer, on a disconnect and again in the destructor. The merge table is built from the
// list and goes with it.
void CViewRuvoStockHoldingDetail::ReleaseList() {
  if (m_pList) m_pList->Release();
  m_pList = nullptr;
  m_merge.Clear();
}

// The title is the same for every view type. It is set after the base class has taken the type, so
// this title is the one that stays.
void CViewRuvoStockHoldingDetail::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

bool CViewRuvoStockHoldingDetail::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return IsRuvoStockPageAccount(pAccount);
}

// The button's state is also the lock for queries: RunUserQuery starts nothing while the button is
// disabled.
void CViewRuvoStockHoldingDetail::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

// The title controls come first, as the places of the mode combo and the export button are taken
// from the query button and the grid begins at the title's bottom. A result of -1 makes the
// creation of the window fail.
int CViewRuvoStockHoldingDetail::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // The mode combo stands where the query button was.
  const CRect button = ShiftQueryButtonRight(kHdModeComboWidth + 4);
  // The 200 is the room for the opened list; the closed height of a drop-down list is set by its
  // font.
  if (!m_comboMode.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                          CRect(button.left, button.top, button.left + kHdModeComboWidth,
                                button.top + 200),
                          this, kModeCombo))
    return -1;
  // Created without a size, which Layout sets later. As an owner-drawn list it sends its measure
  // and draw messages to this window, where WindowProc answers them.
  if (!m_listRatio.Create(WS_CHILD | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED,
                          CRect(0, 0, 0, 0), this, kRatioList))
    return -1;
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kHoldDetailColumnDefs, kHoldDetailColumns)) return -1;
  SetupColumns(m_pGrid.get());
  // Registers for the price notices handled in OnMessage; OnDestroy takes the registration back.
  StockMgr()->AddNotifyWnd(this, 1);
  if (!m_btnExport.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER,
                          CRect(0, button.top, kHdExportSize, button.top + kHdExportSize), this,
                          kExportId))
    return -1;
  m_btnExport.SetBitmap(kHdExportBitmap, kHdExportImage, kHdExportImage, 0, kHdExportMask);
  // A missing tooltip does not stop the page from being created.
  if (m_tooltip.Create(this))
    m_tooltip.AddTool(&m_btnExport, win::LoadStringText(kHdExportTip).c_str());
  return 0;
}

// When the first update is to be skipped, only the ratio list and the layout are renewed and the
// rows stay. Otherwise the order matters: the mode combo is filled before ApplyColumnVisibility
// reads it, and the cached answer comes last because its rows need the mode, the columns and the
// accounts to be ready.
void CViewRuvoStockHoldingDetail::OnInitialUpdate() {
  if (SkipInitialUpdate()) {
    AfterResult();
    return;
  }
  CViewTitleReport::OnInitialUpdate();
  ReleaseSymbols();
  m_merge.Clear();
  ClearRows();
  if (m_comboMode.m_hWnd) {
    // Keeps the chosen mode when the combo is filled anew. With no selection GetCurSel gives -1,
    // which becomes 0, the merged mode.
    const int kept = std::max(0, m_comboMode.GetCurSel());
    m_comboMode.ResetContent();
    // The item data is the mode that GetMode returns: 1 for merged rows, 0 for one row per
    // position.
    m_comboMode.SetItemData(m_comboMode.AddString(win::LoadStringText(kHdModeMergedText).c_str()), 1);
    m_comboMode.SetItemData(
        m_comboMode.AddString(win::LoadStringText(kHdModeByPositionText).c_str()), 0);
    m_comboMode.SetCurSel(std::min(kept, 1));
  }
  if (m_listRatio.m_hWnd) {
    m_listRatio.DeleteAllItems();
    // Deletes column 0 until that fails; the following columns move down each time, so the loop
    // ends with none left.
    while (m_listRatio.DeleteColumn(0)) {
    }
    m_listRatio.SetExtendedStyle(kHdRatioListExStyle);
    m_listRatio.InsertColumn(0, "", LVCFMT_CENTER, 120);
    m_listRatio.InsertColumn(1, "", LVCFMT_RIGHT, 120);
  }
  ApplyColumnVisibility();
  AfterResult();
  PlaceExportButton();
  RestoreCachedResult();
}

// A disconnect also drops the answer and the queried account, so FillRows has nothing to show
// until a new query succeeds. The rows, their symbols and the ratio go in either case.
void CViewRuvoStockHoldingDetail::OnTradeServiceChanged(const std::string& strServiceId,
                                                        BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) {
    ReleaseList();
    m_strKeptAccount.clear();
  }
  ApplyColumnVisibility();
  ReleaseSymbols();
  ClearRows();
  m_dRatio = 0;
  WriteRatioList();
}

// The first entry and a missing selection both mean merged, without looking at the item data. The
// merged entry therefore has to stay first in the combo.
int CViewRuvoStockHoldingDetail::GetMode() const {
  const int sel = m_comboMode.m_hWnd ? m_comboMode.GetCurSel() : -1;
  return sel > 0 ? static_cast<int>(m_comboMode.GetItemData(sel)) : 1;
}

// Needs the mode and the account combo in their final state, so it runs after each change of
// either. The account column shows only with two or more accounts. Merged rows hide the date and
// the ratio value and give the cost column another caption. The count is tested first because
// GetAt is used without a null test.
void CViewRuvoStockHoldingDetail::ApplyColumnVisibility() {
  CQotReportCtrl* grid = GetGrid();
  CXTPReportColumns* columns = grid ? grid->GetColumns() : nullptr;
  if (!columns || columns->GetCount() < kHoldDetailColumns) return;
  CComboBox* accounts = GetAccountCombo();
  columns->GetAt(kHdColAccount)->SetVisible(accounts && accounts->GetCount() > 1);
  const bool merged = GetMode() == 1;
  columns->GetAt(kHdColDate)->SetVisible(!merged);
  columns->GetAt(kHdColRatioValue)->SetVisible(!merged);
  columns->GetAt(kHdColCost)->SetCaption(
      win::LoadStringText(merged ? kHdMergedCostCaption : kHdPositionCostCaption));
  grid->RedrawControl();
}

std::string CViewRuvoStockHoldingDetail::SelectedAccountText() const {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  return account ? HdText(account->szAccount) : std::string();
}

BOOL CViewRuvoStockHoldingDetail::RunUserQuery() {
  return IsQueryButtonEnabled() && StartUserQuery();
}

// The request fields are all zero. The lambda refers to the local info, so it may be used only
// until this method returns. The address of m_strKeptAccount goes along with the query, and
// FillRows later compares that account with the selected one.
BOOL CViewRuvoStockHoldingDetail::MakeRequest() {
  CDealMgr* deals = DealMgr();
  const NXP_POSITIONLIST_INFO info{};
  return SendAccountQuery(
      deals ? deals->GetTSObject(deals->GetActServiceTSID()) : nullptr,
      [&info](ITSObject* object, ITSRequest** request) {
        return NXPRequest_PositionList(object, request, &info);
      },
      &m_strKeptAccount);
}

BOOL CViewRuvoStockHoldingDetail::OnRequestResult(ITSResult* pResult) {
  ReleaseList();
  ITSResultPositionList* list = nullptr;
  if (!pResult || !NXPResult_PositionList(pResult, &list) || !list) return FALSE;
  // The view holds on to the list beyond this call, since the rows point into it and a change of
  // mode fills them again from it. ReleaseList gives it back.
  m_pList = list;
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return FillRows();
}

// Keeps the answer under the class name and the result's kind, together with the account and the
// picker dates that RestoreCachedResult needs to set the page up again. Without a selected account
// nothing is kept.
BOOL CViewRuvoStockHoldingDetail::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  int kind = -1, subKind = 0;
  pResult->GetResultType(&kind, &subKind);
  CResultCache* entry = GetCachedResultById(GetRuntimeClass()->m_lpszClassName, kind, subKind, FALSE);
  const std::string account = SelectedAccountText();
  if (!entry || account.empty()) return FALSE;
  entry->strAccount = account;
  GetPickerSystemTime(&entry->stFrom, TRUE);
  GetPickerSystemTime(&entry->stTo, FALSE);
  KeepAnswer(entry, pResult);
  entry->nKind = RESULT_CACHE_EMPTY;
  return TRUE;
}

// Remakes each kept answer and sends it through the normal result path. An answer is shown only if
// its account can be selected in the combo. The result is released in both cases. TRUE means that
// entries were found, not that one of them was shown.
BOOL CViewRuvoStockHoldingDetail::RestoreCachedResult() {
  const std::vector<CResultCache*> entries = FindCachedResults(GetRuntimeClass()->m_lpszClassName);
  for (CResultCache* entry : entries) {
    ITSResult* result = RemakeAnswer(*entry);
    if (!result) continue;
    if (SelectAccountInCombo(entry->strAccount, TRUE)) {
      // The account block keeps 31 bytes of the account text.
      m_strKeptAccount = entry->strAccount.substr(0, 31);
      SetPickerDate(TRUE, &entry->stFrom);
      SetPickerDate(FALSE, &entry->stTo);
      // With the query log off, FillRows shows no message when a restored answer has no rows.
      SetQueryLog(0);
      HandleResult(result);
    }
    result->Release();
  }
  return entries.empty() ? FALSE : TRUE;
}

// Has to run before m_symbols is filled anew: the set holds the only names by which the pool's
// keys are given back. Each symbol is in it once, however many rows use it.
void CViewRuvoStockHoldingDetail::ReleaseSymbols() {
  for (const std::string& symbol : m_symbols) StockMgr()->DelPoolStockKey(symbol);
  m_symbols.clear();
}

// The sums and currency names describe the rows on show, so they are emptied with them.
void CViewRuvoStockHoldingDetail::ClearRows() {
  m_sums.clear();
  m_names.clear();
  ClearView();
}

// FillRows calls this between LoadCurrencies and FreeCurrencies. A currency without a name shows
// its code instead, and the result is remembered in m_names for the subtotal row. The row keeps
// pItem, so it must point into m_pList or m_merge, not to a local copy.
void CViewRuvoStockHoldingDetail::AddRow(const NXP_POSITIONLIST_ITEM* pItem,
                                         const std::string& strServiceId) {
  CRuvoStockHoldingDetailRec::CCells cells;
  GetSymbolCurrency(cells.strCurrency, strServiceId, 1, HdText(pItem->szSymbol));
  if (!FindCurrencyName(cells.strCurrency, cells.strCurrencyName) || cells.strCurrencyName.empty())
    cells.strCurrencyName = cells.strCurrency;
  m_names[cells.strCurrency] = cells.strCurrencyName;
  cells.strAccount = GetAccountTextById(GetAccountCombo(), HdText(pItem->szAccount));
  cells.nRowKind = HoldDetailRowKind(pItem->nKind);
  cells.strKindText = COrderUtil::FormatOTString(cells.nRowKind,
                                                 DealMgr() ? DealMgr()->GetCreditType() : 0, 0);
  m_pGrid->AddRecord(new CRuvoStockHoldingDetailRec(pItem, cells));
}

// Rebuilds everything from the kept answer without a query. Symbols, merge table, ratio and rows
// of the last fill are dropped first, as all of them are collected again below.
BOOL CViewRuvoStockHoldingDetail::FillRows() {
  CQotReportCtrl* grid = GetGrid();
  if (!m_pList || !grid) return FALSE;
  ReleaseSymbols();
  m_merge.Clear();
  m_dRatio = 0;
  if (m_listRatio.m_hWnd) m_listRatio.DeleteAllItems();
  ClearRows();
  LoadCurrencies();
  const int mode = GetMode();
  const std::string tsid = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  // After another account is chosen no rows show until it is queried.
  const std::string selected = SelectedAccountText();
  const bool sameAccount = !selected.empty() && selected == m_strKeptAccount;
  int counted = 0;
  for (int i = 0; sameAccount && i < m_pList->GetCount(); ++i) {
    const NXP_POSITIONLIST_ITEM* item = m_pList->GetRecord(i);
    if (!item) continue;
    // The account's ratio is taken from the first position present; those after it are not asked.
    if (counted++ == 0) m_dRatio = item->dAccountRatio;
    if (mode == 0)
      AddRow(item, tsid);
    else
      m_merge.Add(*item);
    m_symbols.insert(HdText(item->szSymbol));
  }
  // Merged rows are made only when all positions are in the table. A row copies its figures into
  // its cells when it is made, so one made earlier would show a partial total.
  if (mode != 0)
    for (const NXP_POSITIONLIST_ITEM& merged : m_merge.Rows()) AddRow(&merged, tsid);
  if (counted > 0) {
    // The sums are read from the cells of the rows just added, so this has to follow them. Value
    // and profit are still 0 here and are filled by the quotes.
    ComputeSums();
    for (const std::string& code : HoldDetailCurrencyOrder(m_sums)) {
      auto name = m_names.find(code);
      grid->AddRecord(new CRuvoStockHoldingDetailRec(
          m_sums[code], code, name != m_names.end() && !name->second.empty() ? name->second : code));
    }
    std::string symbols;
    // Joins the symbols with commas, none at the start or the end: "2330" and "2317" become a text
    // with a single comma.
    for (const std::string& symbol : m_symbols)
      if (!symbol.empty()) symbols += (symbols.empty() ? "" : ",") + symbol;
    grid->Populate();
    SubscribeRowSymbols(symbols, 1, kPriceColumn);
  }
  if (IsQueryLog()) ShowNoDataMessage(counted);
  FreeCurrencies();
  // Runs with no rows too, so that the grid also shows that it has been emptied.
  grid->Populate();
  return TRUE;
}

// Each figure is rounded before it is added, so a subtotal agrees with the captions above it: two
// loans of 100.4 show as 100 each and sum to 200, not to 201. Rows without a position are
// subtotals and are skipped, or they would be counted again.
void CViewRuvoStockHoldingDetail::ComputeSums() {
  m_sums.clear();
  CXTPReportRecords* records = m_pGrid ? m_pGrid->GetRecords() : nullptr;
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* rec = DYNAMIC_DOWNCAST(CRuvoStockHoldingDetailRec, records->GetAt(i));
    if (!rec || !rec->GetPosition() || rec->GetCurrency().empty()) continue;
    HoldDetailSums& sums = m_sums[rec->GetCurrency()];
    sums.d[0] += HoldDetailRounded(HdNumberOf(rec, kHdColLoan), 0);
    sums.d[1] += HoldDetailRounded(HdNumberOf(rec, kHdColShort), 0);
    sums.d[2] += HoldDetailRounded(HdNumberOf(rec, kHdColDeposit), 0);
    sums.d[3] += HoldDetailRounded(HdNumberOf(rec, kHdColProfit), 2);
    sums.d[4] += HoldDetailRounded(HdNumberOf(rec, kHdColValue), 2);
  }
}

// Rewrites the captions of the existing subtotal rows and adds none, so the rows keep their places
// while prices change.
void CViewRuvoStockHoldingDetail::RefreshSubtotals() {
  ComputeSums();
  CXTPReportRecords* records = m_pGrid ? m_pGrid->GetRecords() : nullptr;
  for (int i = records ? records->GetCount() - 1 : -1; i >= 0; --i) {
    auto* rec = DYNAMIC_DOWNCAST(CRuvoStockHoldingDetailRec, records->GetAt(i));
    if (!rec || rec->GetPosition()) continue;
    auto sums = m_sums.find(rec->GetCurrency());
    if (sums != m_sums.end()) rec->SetSums(sums->second);
  }
}

// Answers whether a row changed. The symbol needs a key in the pool, and its quote is renewed once
// before the rows are read. Several rows can hold the same symbol, so the loop goes through all of
// them.
BOOL CViewRuvoStockHoldingDetail::UpdateSymbolQuote(const std::string& strSymbol, int nPriceColumn) {
  if (!m_pGrid || !m_pGrid->m_hWnd || strSymbol.empty() || nPriceColumn < 0) return FALSE;
  CXTPReportRecords* records = m_pGrid->GetRecords();
  CStockKey* key = StockMgr()->GetPoolStockKey(strSymbol);
  if (!records || records->GetCount() == 0 || !key) return FALSE;
  key->UpdateQuote();
  const bool merged = GetMode() == 1;
  BOOL changed = FALSE;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = DYNAMIC_DOWNCAST(CRuvoStockHoldingDetailRec, records->GetAt(i));
    const NXP_POSITIONLIST_ITEM* item = rec ? rec->GetPosition() : nullptr;
    if (!item) continue;
    // A broker's symbol lacks the quote engine's market suffix: the pool keeps its key.
    const std::string symbol = HdText(item->szSymbol);
    if (symbol != strSymbol && StockMgr()->GetPoolStockKey(symbol) != key) continue;
    std::string priceText;
    const double price = CStockMgr2::GetPriceNow(key, 0, std::string());
    priceText = COrderUtil::ConvertNumber(price, key->GetDecimalPt());
    HdSetNumber(rec, nPriceColumn, price, priceText);
    std::string change, changePct, volume;
    key->GetFieldString(FIELD_CHANGE, change, 0);
    key->GetFieldString(FIELD_CHANGE_RATIO, changePct, 0);
    const int32_t volumeValue = key->GetFieldString(FIELD_REF_PRICE, volume, 0);
    const double changeValue = std::strtod(change.c_str(), nullptr);
    // The caption replaces a leading sign with the up or down text: "+1.50" becomes the up text
    // followed by "1.50", while the cell's value stays 1.5. A text without a sign is left as it
    // is.
    std::string changeCaption = change;
    if (changeValue > 0 && !change.empty() && change[0] == '+')
      changeCaption = win::LoadStringText(kHdUpText) + change.substr(1);
    else if (changeValue < 0 && !change.empty() && change[0] == '-')
      changeCaption = win::LoadStringText(kHdDownText) + change.substr(1);
    HdSetNumber(rec, kHdColChange, changeValue, changeCaption);
    const double changePctValue = std::strtod(changePct.c_str(), nullptr);
    HdSetNumber(rec, kHdColChangePct, changePctValue, changePct);
    // The price takes the colour of the change, not of its own sign, which would nearly always be
    // a rise.
    HdSetSignColor(rec, nPriceColumn, changeValue);
    HdSetSignColor(rec, kHdColChange, changeValue);
    HdSetSignColor(rec, kHdColChangePct, changePctValue);
    HdSetNumber(rec, kHdColVolume, volumeValue, volume);
    const int kind = static_cast<int>(HdNumberOf(rec, kHdColKind));
    // In merged mode the row's group must still be in the merge table; if it is not, the profit is
    // shown as 0. The calculation itself uses the row's own position.
    const NXP_POSITIONLIST_ITEM* basis = merged ? m_merge.Find(HoldDetailMergeKey(*item)) : item;
    HoldDetailQuote q = HoldDetailQuoteAt(kind, price, *item);
    if (!basis) q.dProfit = 0;
    HdSetNumber(rec, kHdColValue, q.dMarketValue, HdSeparated(q.dMarketValue, 2));
    HdSetNumber(rec, kHdColProfit, q.dProfit, HdSeparated(q.dProfit, 2));
    // The ratio is a fraction in the cell and a percentage in the caption: 0.1234 shows as
    // "12.34%".
    HdSetNumber(rec, kHdColProfitRatio, q.dRatio, HdFormat("%.2f", q.dRatio * 100) + "%");
    changed = TRUE;
  }
  // The subtotals read the new value and profit cells, so they are renewed once, after the last
  // row.
  if (changed) {
    RefreshSubtotals();
    m_pGrid->RedrawControl();
  }
  return changed;
}

// The account ratio is already a percentage, unlike the profit ratio: 12.5 shows as "12.50%". A
// ratio of 0 shows as "--".
void CViewRuvoStockHoldingDetail::WriteRatioList() {
  if (!m_listRatio.m_hWnd) return;
  m_listRatio.DeleteAllItems();
  m_listRatio.InsertItem(0, win::LoadStringText(kHdRatioCaption).c_str());
  const std::string ratio = m_dRatio != 0 ? HdFormat("%.2f", m_dRatio) + "%" : "--";
  m_listRatio.SetItemText(0, 1, ratio.c_str());
  AutoSizeListColumns(&m_listRatio, 0);
}

// The ratio list is written first because Layout gives it room only when it has an item and
// compares its content width with the view. The columns are fitted last, when the grid has its new
// size.
BOOL CViewRuvoStockHoldingDetail::AfterResult() {
  if (!m_pGrid || !m_pGrid->m_hWnd) return FALSE;
  WriteRatioList();
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  m_pGrid->FitColumns(TRUE, kHdColProduct, kHdFitMinimum);
  return TRUE;
}

// Counts the subtotal rows as well.
int CViewRuvoStockHoldingDetail::GetRowCount() {
  CQotReportCtrl* grid = GetGrid();
  return grid && grid->GetRecords() ? grid->GetRecords()->GetCount() : 0;
}

// The columns are chosen here and not read from the grid, so a change in ApplyColumnVisibility
// does not reach the export by itself.
BOOL CViewRuvoStockHoldingDetail::ExportRows() {
  std::vector<int> columns;
  CComboBox* accounts = GetAccountCombo();
  const bool merged = GetMode() == 1;
  for (int c = 0; c < kHoldDetailColumns; ++c) {
    if (c == kHdColRatioValue && merged) continue;
    if (c == kHdColAccount && (!accounts || accounts->GetCount() <= 1)) continue;
    columns.push_back(c);
  }
  return ExportCsv(this, GetGrid(), columns, -1);
}

void CViewRuvoStockHoldingDetail::Layout(int cx, int cy) {
  if (!m_pGrid || !m_pGrid->m_hWnd || cx <= 0 || cy <= 0) return;
  CRect rc(0, GetTitleBottom(), cx, cy);
  if (GetFooterBarHeight() > 0 && GetFooterBar()) DockBottomBar(rc, rc, GetFooterBar());
  // The ratio list takes the top of the rest (one row); the grid what is left.
  if (m_listRatio.m_hWnd) {
    if (m_listRatio.GetItemCount() > 0) {
      // One row with a pixel on either side: a row height of 30 gives 32, and with a scroll bar of
      // 17 it is 49. The result is cut to the room left, so the grid's height cannot fall below 0.
      int height = 1 + (m_listRatio.GetRowHeight() + 1);
      // A list wider than the view shows its scroll bar under the row.
      if (rc.Width() < GetListContentWidth(0)) height += GetSystemMetrics(SM_CYHSCROLL);
      height = std::min(rc.Height(), height);
      m_listRatio.MoveWindow(rc.left, rc.top, rc.Width(), height, TRUE);
      m_listRatio.ShowWindow(SW_SHOW);
      rc.top += height;
    } else {
      m_listRatio.ShowWindow(SW_HIDE);
    }
  }
  m_pGrid->MoveWindow(rc.left, rc.top, rc.Width(), std::max(0, rc.Height()), TRUE);
  m_pGrid->ShowWindow(SW_SHOW);
}

void CViewRuvoStockHoldingDetail::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
  PlaceExportButton();
}

void CViewRuvoStockHoldingDetail::PlaceExportButton() { LayoutTitleArea(0); }

// Puts the export button at the right edge of the title. In a view 500 wide a button of 26 goes to
// 500 - 26 - 3 = 471. It is shown first and hidden again when it does not fit, so it returns once
// the view is widened. A title label that would reach it is hidden, but beside the query button it
// is the export button that gives way.
void CViewRuvoStockHoldingDetail::LayoutTitleArea(int) {
  if (!m_btnExport.m_hWnd) return;
  auto placeOf = [this](CWnd& wnd) {
    CRect rc;
    wnd.GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
  };
  const CRect view = placeOf(*this);
  const CRect at = placeOf(m_btnExport);
  const int x = view.right - at.Width() - kHdTitleGap;
  m_btnExport.ShowWindow(SW_SHOW);
  if (x <= 0) {
    m_btnExport.ShowWindow(SW_HIDE);
    return;
  }
  if (CTitleLabelKind* label = GetTitleLabel(3); label && label->m_hWnd)
    label->ShowWindow(placeOf(*label).right + kHdTitleGap > x ? SW_HIDE : SW_SHOW);
  if (CXTButton* query = GetQueryButton()) {
    query->ShowWindow(SW_SHOW);
    if (placeOf(*query).right + kHdTitleGap > x) m_btnExport.ShowWindow(SW_HIDE);
  }
  m_btnExport.MoveWindow(x, at.top, at.Width(), at.Height(), TRUE);
}

// The notices are stopped first so that none arrives while symbols and rows are taken apart. The
// base class comes last, as the grid and the list are still used here.
void CViewRuvoStockHoldingDetail::OnDestroy() {
  StockMgr()->RemoveNotifyWnd(this);
  ReleaseSymbols();
  m_merge.Clear();
  ClearRows();
  if (m_listRatio.m_hWnd) m_listRatio.DeleteAllItems();
  CViewTitleReport::OnDestroy();
}

BOOL CViewRuvoStockHoldingDetail::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // BN_CLICKED is itself 0, the code that menu commands carry, so the same identifier works from a
  // button and from a menu.
  if (id == kQueryId && (code == BN_CLICKED || code == 0)) {
    RunUserQuery();
    return TRUE;
  }
  if (id == kExportId && (code == BN_CLICKED || code == 0)) {
    ExportRows();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kModeCombo) {
    // Without a selection the rows stay as they are. Otherwise the kept answer is shown in the new
    // mode without asking the server again.
    if (m_comboMode.GetCurSel() < 0) return TRUE;
    ApplyColumnVisibility();
    FillRows();
    AfterResult();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    // Another account is queried only with the query button.
    return CViewTitleReport::OnCommand(wParam, lParam);
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

LRESULT CViewRuvoStockHoldingDetail::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && lParam &&
      reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlID == kRatioList) {
    DrawListItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam), &m_listRatio, {}, FALSE);
    return 1;
  }
  if (message == WM_MEASUREITEM && lParam &&
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID == kRatioList) {
    // Makes a row 1.6 times as high as the measuring character in this window's device context: a
    // character of 20 gives 32.
    CWindowDC dc(this);
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
        static_cast<UINT>(kHdRatioRowFactor * dc.GetTextExtent(kHdRatioMeasureChar).cy);
    return 1;
  }
  return CViewTitleReport::WindowProc(message, wParam, lParam);
}

BOOL CViewRuvoStockHoldingDetail::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // An answer of 1 to this notice forbids the change, so the single row of the ratio list cannot
  // be selected.
  if (hdr && hdr->idFrom == kRatioList && hdr->code == LVN_ITEMCHANGING) {
    *pResult = 1;
    return TRUE;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

BOOL CViewRuvoStockHoldingDetail::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT* pResult) {
  if (message == WM_MV_NOTIFY) {
    const char* symbol = reinterpret_cast<const char*>(lParam);
    // The text pointer is tested before use, as only the codes 3 to 6 with a symbol renew a quote.
    // Other codes are taken as handled too and do not reach the base class.
    if (wParam >= 3 && wParam <= 6 && symbol && *symbol) UpdateSymbolQuote(symbol, kPriceColumn);
    *pResult = 1;
    return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}
