/*
 * Shows a stock account's past matches and past orders over a date range, in two virtual grids
 * that share one base view. OnQuery checks the account, the dates and the symbol, MakeRequest
 * sends the query, and OnRequestResult has the derived page's TakeList keep the answer. ShowResult
 * then picks the records that pass the account and trade kind tests. The shown rows are bare
 * pointers into the kept list, so rows and list must be dropped together. Cell texts and sort keys
 * come from free functions that work on a COrder filled from a record.
 */
#include "qo/report/ViewRuvoStockHistory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/StockQueryRules.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewErrMsgBox.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoStockQueryMatch.h"
#include "qo/report/ViewTabContainer.h"
#include "qo/session/SymbolSearch.h"
#include "qo/session/TradeHelpers.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "server/MVProxy2/MVProxy.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CViewRuvoStockHisBase, CViewRuvoStockVirtualQuery)
IMPLEMENT_DYNAMIC(CRuvoStockHisMatchRec, CRuvoVirtualQueryRec)
IMPLEMENT_DYNAMIC(CRuvoStockHisOrderRec, CRuvoVirtualQueryRec)
IMPLEMENT_DYNCREATE(CViewRuvoStockHisMatch, CViewRuvoStockHisBase)
IMPLEMENT_DYNCREATE(CViewRuvoStockHisOrder, CViewRuvoStockHisBase)

namespace {

constexpr COLORREF kStkHisBlack = RGB(0, 0, 0);
constexpr COLORREF kStkHisRed = RGB(255, 0, 0);
// The trade caption's parts: side and order type.
constexpr int kHisCaptionStyle = 3;
// The state link covers the length of a broker's order id ("A00000000").
constexpr int kStockHisStateLinkLength = 9;
// Pixel sizes of the controls that OnCreate lines up from left to right.
constexpr int kStkHisPickerWidth = 110;
constexpr int kStkHisPickerHeight = 22;
constexpr int kStkHisEditWidth = 80;
constexpr int kStkHisGap = 6;
constexpr int kHisSymbolLimit = 19;

// The index must equal the column's STOCK_HIS enum value: cell text, sort key and the record's
// items are all picked by it.
#define STOCK_HIS_COLUMN(index, caption, width, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, align, 0, 1, 1 }
const ReportColumnDef kStkHisMatchColumns[] = {
    STOCK_HIS_COLUMN(0, 67200, 70, 1), STOCK_HIS_COLUMN(1, 67449, 70, 1),
    STOCK_HIS_COLUMN(2, 67201, 70, 1), STOCK_HIS_COLUMN(3, 67202, 70, 1),
    STOCK_HIS_COLUMN(4, 61002, 70, 1), STOCK_HIS_COLUMN(5, 67203, 70, 2),
    STOCK_HIS_COLUMN(6, 67204, 52, 2), STOCK_HIS_COLUMN(7, 67205, 52, 2),
};
const ReportColumnDef kStkHisOrderColumns[] = {
    STOCK_HIS_COLUMN(0, 67447, 70, 1),  STOCK_HIS_COLUMN(1, 67449, 70, 1),
    STOCK_HIS_COLUMN(2, 67201, 70, 1),  STOCK_HIS_COLUMN(3, 67202, 70, 1),
    STOCK_HIS_COLUMN(4, 61120, 60, 1),  STOCK_HIS_COLUMN(5, 61002, 70, 1),
    STOCK_HIS_COLUMN(6, 67661, 70, 2),  STOCK_HIS_COLUMN(7, 67444, 52, 2),
    STOCK_HIS_COLUMN(8, 67662, 70, 2),  STOCK_HIS_COLUMN(9, 67203, 70, 2),
    STOCK_HIS_COLUMN(10, 67450, 52, 2), STOCK_HIS_COLUMN(11, 67442, 70, 1),
};
#undef STOCK_HIS_COLUMN

// Takes seconds since 1970 and gives the machine's local time. 0 and negative values mean no time
// and give an empty text; 86400 reads "1970/01/02 08:00:00" on a machine at UTC+8.
std::string StkHisTimeText(int32_t nTime) {
  if (nTime < 1) return {};
  const std::time_t when = nTime;
  std::tm tm{};
  localtime_r(&when, &tm);
  char text[32];
  return std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &tm) ? std::string(text)
                                                                     : std::string();
}

// The order number may be missing from a record, and the order id then stands in for it, both on
// screen and as the sort key.
std::string StkHisOrderNo(const COrder& o) { return o.m_strOrderNo.empty() ? o.m_strOID : o.m_strOrderNo; }

// Unit type 1 counts single shares. For the other types the unit is raised to at least 1, so a
// unit of 0 never reaches FormatStockUnits.
int StkHisUnitOf(const COrder& o) {
  return o.GetVolUnitType() == 1 ? 1 : std::max(1, o.GetVolUnit());
}

// The "--" handed over here is the text StockHisExportText looks for when it writes quantities as
// "0".
std::string StkHisUnits(const COrder& o, int nShares) {
  return FormatStockUnits(nShares, StkHisUnitOf(o), std::string(), "--");
}

std::string StkHisStateText(const COrder& o) {
  return o.m_strStatusText.empty() ? o.m_strCodeText : o.m_strStatusText;
}

// Callers pass the size of the record's char field as n, not the length of the text in it.
std::string StkHisText(const char* psz, std::size_t n) { return RuvoOrderRecordText(psz, n); }

// The columns both pages share by meaning, their sort keys.
RuvoOrderSortKey StkHisSharedKey(const COrder& o, int nTime, int nOrderNo, int nKind, int nCaption,
                           int nSymbol, int nColumn) {
  // The pages number these columns differently, so each hands in its own numbers: the symbol is
  // column 4 on the match page and 5 on the order page.
  if (nColumn == nTime) return static_cast<double>(o.m_nOrderTime);
  if (nColumn == nOrderNo) return StkHisOrderNo(o);
  if (nColumn == nKind) return static_cast<double>(o.m_nTradeType);
  if (nColumn == nCaption) return static_cast<double>(o.m_nSide);
  if (nColumn == nSymbol) return o.m_strSymbol;
  // monostate means that the column has no key.
  return std::monostate{};
}

}  // namespace

// ---- The rules ----

std::string GetStockHisMatchCellText(const COrder& o, int nColumn, COLORREF* pTextColor) {
  // Black is set first, so a case touches the colour just where it differs. pTextColor may be null
  // when the caller wants the text alone.
  if (pTextColor) *pTextColor = kStkHisBlack;
  switch (nColumn) {
    case STOCK_HISMATCH_COL_TIME:
      return StkHisTimeText(o.m_nOrderTime);
    case STOCK_HISMATCH_COL_ORDERNO:
      return StkHisOrderNo(o);
    case STOCK_HISMATCH_COL_KIND:
      return CStockTradeRec::GetTradeTypeText(o.m_nTradeType);
    case STOCK_HISMATCH_COL_CAPTION:
      if (pTextColor) *pTextColor = SideTextColor(o.m_nSide);
      return BuildTradeCaption(&o, kHisCaptionStyle, TRUE);
    case STOCK_HISMATCH_COL_SYMBOL:
      return o.FormatSymbolString(1);
    case STOCK_HISMATCH_COL_QTY:
      return StkHisUnits(o, o.m_nMatchVol);
    case STOCK_HISMATCH_COL_PRICE:
      return FormatStockPrice(o.m_dPrice, o.m_nPriceDecimals);
    case STOCK_HISMATCH_COL_AMOUNT:
      return FormatStockAmount(o.m_dMatchValues[0]);
  }
  // A column number outside the enum gives an empty cell.
  return {};
}

std::string GetStockHisOrderCellText(const COrder& o, int nColumn, COLORREF* pTextColor) {
  if (pTextColor) *pTextColor = kStkHisBlack;
  switch (nColumn) {
    case STOCK_HISORDER_COL_TIME:
      return StkHisTimeText(o.m_nOrderTime);
    case STOCK_HISORDER_COL_ORDERNO:
      return StkHisOrderNo(o);
    case STOCK_HISORDER_COL_KIND:
      return CStockTradeRec::GetTradeTypeText(o.m_nTradeType);
    case STOCK_HISORDER_COL_CAPTION:
      if (pTextColor) *pTextColor = SideTextColor(o.m_nSide);
      return BuildTradeCaption(&o, kHisCaptionStyle, FALSE);
    case STOCK_HISORDER_COL_COND: {
      // Id 0 means that the condition has no text, and the cell stays empty without a string being
      // loaded.
      const UINT id = GetStockConditionTextId(o.m_nCond);
      return id ? win::LoadStringText(id) : std::string();
    }
    case STOCK_HISORDER_COL_SYMBOL:
      return o.FormatSymbolString(1);
    case STOCK_HISORDER_COL_ORDERED:
      return StkHisUnits(o, o.m_nVolume);
    case STOCK_HISORDER_COL_PRICE:
      // A price of exactly 0 shows the price type's text in place of a number. The sort key
      // remains the number 0, so such rows gather together when sorted by price.
      return o.m_dPrice == 0 ? GetPriceTypeText(&o) : FormatStockPrice(o.m_dPrice, o.m_nPriceDecimals);
    case STOCK_HISORDER_COL_CANCELLED:
      return StkHisUnits(o, o.m_nCancelVol);
    case STOCK_HISORDER_COL_MATCHED:
      return StkHisUnits(o, o.m_nMatchVol);
    case STOCK_HISORDER_COL_AVGPRICE:
      return FormatStockPrice(o.m_dAvgPrice, o.m_nPriceDecimals);
    case STOCK_HISORDER_COL_STATE:
      // Uses the same test as IsLinkCell, so the red cells are the ones that answer a click.
      if (pTextColor) *pTextColor = IsStockHisStateLink(o) ? kStkHisRed : kStkHisBlack;
      return StkHisStateText(o);
  }
  return {};
}

// Keys are raw values, not the formatted cells. As texts "1000" would come before "200"; as
// numbers 200 comes first.
RuvoOrderSortKey BuildStockHisMatchSortKey(const COrder& o, int nColumn) {
  switch (nColumn) {
    case STOCK_HISMATCH_COL_QTY:
      return static_cast<double>(o.m_nMatchVol);
    case STOCK_HISMATCH_COL_PRICE:
      return o.m_dPrice;
    case STOCK_HISMATCH_COL_AMOUNT:
      return o.m_dMatchValues[0];
  }
  // The time, order number, kind, caption and symbol columns are left to the shared keys.
  return StkHisSharedKey(o, STOCK_HISMATCH_COL_TIME, STOCK_HISMATCH_COL_ORDERNO, STOCK_HISMATCH_COL_KIND,
                   STOCK_HISMATCH_COL_CAPTION, STOCK_HISMATCH_COL_SYMBOL, nColumn);
}

RuvoOrderSortKey BuildStockHisOrderSortKey(const COrder& o, int nColumn) {
  switch (nColumn) {
    case STOCK_HISORDER_COL_COND:
      return static_cast<double>(o.m_nCond);
    case STOCK_HISORDER_COL_ORDERED:
      return static_cast<double>(o.m_nVolume);
    case STOCK_HISORDER_COL_PRICE:
      return o.m_dPrice;
    case STOCK_HISORDER_COL_CANCELLED:
      return static_cast<double>(o.m_nCancelVol);
    case STOCK_HISORDER_COL_MATCHED:
      return static_cast<double>(o.m_nMatchVol);
    case STOCK_HISORDER_COL_AVGPRICE:
      return o.m_dAvgPrice;
    case STOCK_HISORDER_COL_STATE:
      // The state has no number to sort by, so it sorts by the text the cell shows.
      return StkHisStateText(o);
  }
  return StkHisSharedKey(o, STOCK_HISORDER_COL_TIME, STOCK_HISORDER_COL_ORDERNO, STOCK_HISORDER_COL_KIND,
                   STOCK_HISORDER_COL_CAPTION, STOCK_HISORDER_COL_SYMBOL, nColumn);
}

RuvoOrderSortKey BuildStockHisSecondaryKey(const COrder& o, int nColumn) {
  // Both pages' trade caption is column 3: within a side by the order type.
  if (nColumn == STOCK_HISMATCH_COL_CAPTION) return static_cast<double>(o.m_nOrderType);
  // The other columns have no second key.
  return std::monostate{};
}

// Turns "--" into "0" for quantity columns so that the export carries a number there. A "--" in a
// price column is passed on as it is, since the column is tested along with the text.
std::string StockHisExportText(const std::string& strCell, int nColumn, bool bOrderPage) {
  const bool quantity = bOrderPage ? (nColumn == STOCK_HISORDER_COL_ORDERED ||
                                      nColumn == STOCK_HISORDER_COL_CANCELLED ||
                                      nColumn == STOCK_HISORDER_COL_MATCHED)
                                   : nColumn == STOCK_HISMATCH_COL_QTY;
  return quantity && strCell == "--" ? "0" : strCell;
}

// The order page's range from time to caption takes in the order number, while its condition
// column, which lies between caption and symbol, is left out. Reordering the enum changes what
// this range covers.
bool IsStockHisTextColumn(int nColumn, bool bOrderPage) {
  if (bOrderPage)
    return (nColumn >= STOCK_HISORDER_COL_TIME && nColumn <= STOCK_HISORDER_COL_CAPTION) ||
           nColumn == STOCK_HISORDER_COL_SYMBOL || nColumn == STOCK_HISORDER_COL_STATE;
  return nColumn == STOCK_HISMATCH_COL_TIME || nColumn == STOCK_HISMATCH_COL_KIND ||
         nColumn == STOCK_HISMATCH_COL_CAPTION || nColumn == STOCK_HISMATCH_COL_SYMBOL;
}

// One rule behind the red text, the underline and the click that opens the message box; change it
// here and all three follow.
bool IsStockHisStateLink(const COrder& o) { return o.m_nStatusKind != 1; }

// The record's kind is worked out from its trade type together with its symbol, then compared with
// the combo's choice, which is -1 when nothing is selected.
bool PassesStockHisTradeKind(int nSelected, int nRecordKind, const std::string& strSymbol) {
  return MatchesTradeKind(nSelected, GetRecordTradeKind(nRecordKind, strSymbol));
}

// Asks MVGetTradeID first and cuts the suffix itself if that gives nothing. The cut is at the last
// dot, so "ABC.B.US" becomes "ABC.B". An id without a dot, or with its one dot in front, is
// returned whole.
std::string StockHisBrokerSymbol(const std::string& strSymbolId) {
  char tradeId[20];
  std::memset(tradeId, 0, sizeof tradeId);
  // The call must succeed and also leave a non-empty id. strnlen stops at 20 bytes, so an id that
  // fills the buffer without a terminator is still read within bounds.
  if (MVGetTradeID(strSymbolId.c_str(), tradeId) && tradeId[0])
    return std::string(tradeId, strnlen(tradeId, sizeof tradeId));
  const std::size_t dot = strSymbolId.rfind('.');
  return dot == std::string::npos || dot == 0 ? strSymbolId : strSymbolId.substr(0, dot);
}

// Copies at most 19 characters, so a symbol of 25 keeps its first 19. The struct is zeroed
// beforehand, which leaves the bytes after a shorter symbol as its terminator.
NXP_FILTER_INFO MakeStockHisFilter(const std::string& strSymbol) {
  NXP_FILTER_INFO filter;
  std::memset(&filter, 0, sizeof filter);
  std::memcpy(filter.szSymbol, strSymbol.data(),
              std::min<std::size_t>(strSymbol.size(), kHisSymbolLimit));
  return filter;
}

// Both pages send this same block and vary just the dates. Fields not set here go out as zero.
NXP_QUERYHISORDER_INFO MakeStockHisQuery(int nFromDate, int nToDate) {
  NXP_QUERYHISORDER_INFO info;
  std::memset(&info, 0, sizeof info);
  info.nFromDate = nFromDate;
  info.nToDate = nToDate;
  info.nFlag = 4;
  info.nLast = -1;
  return info;
}

// Turns a grid row into a position among the shown records. With sort entries at positions 2, 0, 1
// the grid's row 0 is record 2; without a sort index the row is the position itself.
int CRuvoStockHisRows::PositionAt(int nRow) const {
  if (nRow < 0) return -1;
  int position = nRow;
  if (nRow < static_cast<int>(m_sort.size())) position = m_sort[static_cast<std::size_t>(nRow)].nPosition;
  // Checked again after the lookup, because the position may come from the sort index rather than
  // from the row. Out of range gives -1.
  return position >= 0 && position < GetRowCount() ? position : -1;
}

// Takes a position, not a grid row, so sorted rows must pass through PositionAt first. Its -1 can
// be handed straight in and gives null.
const void* CRuvoStockHisRows::RecordAt(int nPosition) const {
  if (nPosition < 0 || nPosition >= GetRowCount()) return nullptr;
  return m_shown[static_cast<std::size_t>(nPosition)];
}

// Direction 0 leaves the index empty, which puts the rows back in the answer's order. A positive
// direction sorts up, a negative one down.
void CRuvoStockHisRows::SetSortIndex(std::vector<RuvoSortEntry> entries, int nDirection) {
  m_sort.clear();
  if (nDirection == 0) return;
  // The comparison is turned round for a descending sort instead of the result being reversed, so
  // rows with equal keys keep their incoming order in both directions.
  std::stable_sort(entries.begin(), entries.end(),
                   [nDirection](const RuvoSortEntry& a, const RuvoSortEntry& b) {
                     int n = CompareRuvoOrderKeys(a.primary, b.primary);
                     if (n == 0) n = CompareRuvoOrderKeys(a.secondary, b.secondary);
                     return nDirection > 0 ? n < 0 : n > 0;
                   });
  m_sort = std::move(entries);
}

// ---- The row records ----

CRuvoStockHisMatchRec::CRuvoStockHisMatchRec() {
  // An item's index is the order in which it was added, so these calls must follow the column
  // enum: time, order number, kind, caption, symbol, then the numbers.
  AddItem(new CXTPReportRecordItemDateTime);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CQuickRecordItemType(std::string()));
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  for (int i = STOCK_HISMATCH_COL_QTY; i <= STOCK_HISMATCH_COL_AMOUNT; ++i)
    AddItem(new CRecordItemVirtualNumber);
}

// Items follow the order page's column enum, as on the match record. The view's window goes to the
// state item at the end.
CRuvoStockHisOrderRec::CRuvoStockHisOrderRec(HWND hView) {
  AddItem(new CXTPReportRecordItemDateTime);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CQuickRecordItemType(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  // Needs the columns from ordered to average price to be consecutive. Six items precede the loop
  // and it adds five, which puts the state item at index 11, its column number.
  for (int i = STOCK_HISORDER_COL_ORDERED; i <= STOCK_HISORDER_COL_AVGPRICE; ++i)
    AddItem(new CRecordItemVirtualNumber);
  CXTPReportRecordItem* state = AddItem(new CRecordItemVirtualText(std::string(), hView));
  // The link is added to the state item whatever the order's status, so OnLinkClick has to test
  // the order again.
  state->AddHyperlink(0, kStockHisStateLinkLength);
}

// ---- The shared page ----

CViewRuvoStockHisBase::CViewRuvoStockHisBase(UINT nIDTemplate)
    : CViewRuvoStockVirtualQuery(nIDTemplate) {
  // The page asks only when the user does.
  m_bAutoQuery = false;
}

// The list cannot be released here: the derived part is already gone and its ReleaseList no longer
// reachable. Each derived destructor does it instead.
CViewRuvoStockHisBase::~CViewRuvoStockHisBase() = default;

void CViewRuvoStockHisBase::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  // Set after the base call, so this text replaces whatever title the base has left.
  m_strTitle = win::LoadStringText(kTitle);
}

bool CViewRuvoStockHisBase::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return IsRuvoStockPageAccount(pAccount);
}

int CViewRuvoStockHisBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The base must come first, since the combos and buttons hidden, moved or measured below have to
  // exist by then.
  if (CViewRuvoStockVirtualQuery::OnCreate(lpCreateStruct) == -1) return -1;
  for (int i = 0; i < 5; ++i) {
    GetActionButton(i).ShowWindow(SW_HIDE);
    GetActionButton(i).EnableWindow(FALSE);
  }
  // The date pickers and the symbol box take the place of the second combo; the query button
  // follows them.
  CComboBox& second = GetOpenOnlyCombo();
  CRect at;
  second.GetWindowRect(&at);
  // GetWindowRect answers in screen coordinates, while Create and MoveWindow expect the parent's
  // client coordinates.
  ScreenToClient(&at);
  second.ShowWindow(SW_HIDE);
  second.EnableWindow(FALSE);
  CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  int x = at.left;
  // Each control advances x by its width and the gap. With the combo at 300 the pickers start at
  // 300 and 416, the symbol box at 532 and the query button at 618.
  for (CDateTimeCtrl* picker : {&m_pickerFromDate, &m_pickerToDate}) {
    const UINT id = picker == &m_pickerFromDate ? IDC_VIEW_FROM_DATE : IDC_VIEW_TO_DATE;
    if (!picker->Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT,
                        CRect(x, at.top, x + kStkHisPickerWidth, at.top + kStkHisPickerHeight), this, id))
      return -1;
    picker->SetFont(font, FALSE);
    x += kStkHisPickerWidth + kStkHisGap;
  }
  if (!m_editSymbol.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                           CRect(x, at.top, x + kStkHisEditWidth, at.top + kStkHisPickerHeight), this,
                           kSymbolEdit))
    return -1;
  m_editSymbol.SetFont(font, FALSE);
  // The limit holds for what the user types, not for the longer text OnQuery may set after
  // resolving a symbol.
  m_editSymbol.LimitText(31);
  x += kStkHisEditWidth + kStkHisGap;
  // Just the left edge changes; the button keeps its own top, width and height.
  if (CXTButton* query = GetQueryButton()) {
    CRect q;
    query->GetWindowRect(&q);
    ScreenToClient(&q);
    query->MoveWindow(x, q.top, q.Width(), q.Height(), FALSE);
  }
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, at.top - 2)) return -1;
  return 0;
}

void CViewRuvoStockHisBase::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  CViewRuvoStockVirtualQuery::OnInitialUpdate();
  // Drops any former list and rows before the columns are rebuilt.
  ClearResult();
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  int count = 0;
  const ReportColumnDef* columns = GetColumnDefs(&count);
  BuildReportColumns(grid, columns, count);
  SetupColumns(grid);
  // The combo has to be filled before RestoreCachedResult, which looks for the kept trade kind
  // among its items.
  InitTradeTypeCombo();
  ApplyColumnVisibility();
  if (m_editSymbol.m_hWnd) m_editSymbol.SetWindowText("");
  CRect rc;
  GetClientRect(&rc);
  LayoutTitleRow(rc.Width());
  // Comes after the columns, the combo and the emptied symbol box, because the restored answer is
  // shown through them.
  RestoreCachedResult();
  // Fitted last, when it is settled which columns are visible.
  grid->FitColumns(TRUE, GetFitColumn(), kFitMinWidth);
}

// Refills the trade kinds for the active service and tries to keep the selected index. It can run
// again after the service has changed what it supports.
void CViewRuvoStockHisBase::InitTradeTypeCombo() {
  CComboBox& combo = GetFilterCombo();
  const int previous = combo.GetCurSel();
  combo.ResetContent();
  const std::string tsid = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  const bool foreign =
      DealMgr() && (DealMgr()->GetSupportTrade(tsid) & kStockForeignSupportBit) != 0;
  int select = previous >= 0 ? previous : 0;
  // The host is null when the owner or parent is not a view host; the page mode is then left out
  // of account.
  auto* host = dynamic_cast<IQotViewHost*>(GetOwnerOrParentWnd(this));
  constexpr int kForeignMode = 11;
  for (const StockTradeKindEntry& entry : GetStockTradeKindEntries()) {
    // A skipped entry shifts the ones after it: with the entry at place 2 left out, place 3 gets
    // index 2. The kind therefore travels as item data and is read from there, not from the index.
    if (entry.bNeedsForeignSupport && !foreign) continue;
    const int i = combo.AddString(win::LoadStringText(entry.nText).c_str());
    combo.SetItemData(i, static_cast<DWORD_PTR>(entry.nKind));
    // In the foreign page mode this choice overrides the previous selection.
    if (entry.nKind == kStockForeignTradeKind && host && host->GetPageMode() == kForeignMode)
      select = i;
  }
  // The list may be shorter than before. A previous index of 4 in a list of 3 falls back to the
  // first entry.
  combo.SetCurSel(select < combo.GetCount() ? select : 0);
}

// Gives -1 when the combo has no window or no selection.
int CViewRuvoStockHisBase::SelectedTradeKind() {
  CComboBox& combo = GetFilterCombo();
  const int sel = combo.m_hWnd ? combo.GetCurSel() : -1;
  return sel >= 0 ? static_cast<int>(combo.GetItemData(sel)) : -1;
}

std::string CViewRuvoStockHisBase::SelectedAccountText() const {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  return account ? StkHisText(account->szAccount, sizeof account->szAccount) : std::string();
}

void CViewRuvoStockHisBase::OnTradeServiceChanged(const std::string& strServiceId,
                                                  BOOL bConnected) {
  CViewRuvoStockVirtualQuery::OnTradeServiceChanged(strServiceId, bConnected);
  // A lost connection drops the answer and sets the dates back to today, so nothing of the old
  // session stays on show.
  if (!bConnected) {
    ClearResult();
    SetPickersToToday();
  }
  // Done on connect and disconnect alike, since the order page's columns depend on the kind of
  // service.
  ApplyColumnVisibility();
}

void CViewRuvoStockHisBase::LayoutTitleRow(int cx) {
  (void)cx;
  // The export button is placed by the query button, not by the width. The window check lets a
  // call pass before the export button has been created.
  if (CXTButton* query = GetQueryButton(); query && m_btnExport.m_hWnd)
    PlaceViewExportButton(this, m_btnExport, *query);
}

void CViewRuvoStockHisBase::OnSize(UINT nType, int cx, int cy) {
  CViewRuvoStockVirtualQuery::OnSize(nType, cx, cy);
  // A minimized or empty window gives no useful size to lay out.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutTitleRow(cx);
}

void CViewRuvoStockHisBase::OnDestroy() {
  // Runs before the base's OnDestroy because it also empties the grid.
  ClearResult();
  CViewRuvoStockVirtualQuery::OnDestroy();
}

// Releases the answer and empties the rows in one step, so that no row is left pointing into a
// released list.
void CViewRuvoStockHisBase::ClearResult() {
  ReleaseList();
  ResetGrid();
}

// Empties the rows but keeps the list, which lets ShowResult filter the same answer again.
void CViewRuvoStockHisBase::ResetGrid() {
  m_rows.Clear();
  ClearVirtualRows();
}

bool CViewRuvoStockHisBase::PassesTradeType(int nTradeType, const std::string& strSymbol) {
  return PassesStockHisTradeKind(SelectedTradeKind(), nTradeType, strSymbol);
}

// An empty request account matches nothing, so no account counts as queried until a request has
// gone out or a kept answer has been restored.
bool CViewRuvoStockHisBase::IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount) const {
  return pAccount && !m_strRequestAccount.empty() &&
         StkHisText(pAccount->szAccount, sizeof pAccount->szAccount) == m_strRequestAccount;
}

void CViewRuvoStockHisBase::KeepRequestAccount() {
  const NXP_ACCOUNT_RECORD* selected = GetSelectedAccount();
  m_strRequestAccount = SelectedAccountText();
  m_strRequestAccount2 =
      selected ? StkHisText(selected->szAccount2, sizeof selected->szAccount2) : std::string();
}

LRESULT CViewRuvoStockHisBase::OnPageTradeType() {
  SelectStockTradeKindForMode(this, GetFilterCombo(), false, -1);
  return 1;
}

// The base gets the command first so that it can act on the new selection. The kept answer stays:
// rows of the queried account vanish under another one and return when it is chosen again, without
// a new query.
void CViewRuvoStockHisBase::OnAccountChanged(WPARAM wParam, LPARAM lParam) {
  CViewRuvoStockVirtualQuery::OnCommand(wParam, lParam);
  OnTradeTypeChanged();
}

// Filters the kept answer again and asks the broker nothing. The query log is turned off first, or
// a choice that matches no record would bring up the no-data message.
void CViewRuvoStockHisBase::OnTradeTypeChanged() {
  SetQueryLog(0);
  ShowResult();
  AfterResult();
}

// False for a position without a record as well as for a failed import.
bool CViewRuvoStockHisBase::ImportRowAt(int nPosition, COrder& order) const {
  const void* record = m_rows.RecordAt(nPosition);
  return record && ImportRecord(record, order);
}

void CViewRuvoStockHisBase::GetRowMetrics(CRuvoVirtualQueryRec* pRecord,
                                          XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                          XTP_REPORTRECORDITEM_METRICS* pItemMetrics,
                                          const COrder*) {
  if (pRecord) pRecord->GetBaseRowMetrics(pDrawArgs, pItemMetrics);
}

std::string& CViewRuvoStockHisBase::GetVirtualCellText(std::string& strText, int nRow,
                                                       int nColumn) {
  // A row without a record yields one blank, not an empty text.
  if (!m_rows.RecordAt(m_rows.PositionAt(nRow))) {
    strText = " ";
    return strText;
  }
  strText = StockHisExportText(GetCellText(nRow, nColumn, nullptr), nColumn, IsOrderPage());
  return strText;
}

BOOL CViewRuvoStockHisBase::OnExport() {
  int count = 0;
  const ReportColumnDef* columns = GetColumnDefs(&count);
  std::vector<int> ids;
  // Lists the item indexes in the table's order, including columns that ApplyColumnVisibility has
  // hidden.
  for (int i = 0; i < count; ++i) ids.push_back(columns[i].nItemIndex);
  return ExportCsvVirtual(this, GetGrid(), ids, -1);
}

BOOL CViewRuvoStockHisBase::ShowResult() {
  // A count of -1 means that no answer is kept and the grid is left alone. A count of 0 is an
  // answer without records and goes on to show an empty grid.
  if (GetListCount() < 0) return FALSE;
  // The refilled rows start in the answer's own order, so the former sort mark no longer applies.
  ClearSortMark();
  ResetGrid();
  // The rows are the queried account's, shown only while it is the selected one.
  const bool account = IsRequestAccount(GetSelectedAccount());
  const int count = GetListCount();
  // With another account selected the loop ends at once and the grid stays empty.
  for (int i = 0; account && i < count; ++i) {
    const void* record = GetListAt(i);
    if (record && PassesTradeType(RecordTradeType(record), RecordSymbol(record)))
      m_rows.Append(record);
  }
  // The message belongs to a query the user started; filter changes and restored answers turn the
  // query log off beforehand.
  if (IsQueryLog() && m_rows.GetRowCount() == 0) ShowNoDataMessage(0);
  InstallRows();
  return TRUE;
}

// ---- The query ----

BOOL CViewRuvoStockHisBase::OnQuery() {
  CXTButton* button = GetQueryButton();
  if (!button || !button->IsWindowEnabled()) return FALSE;
  // Both early returns below must turn the log off again, or a later refresh could show the
  // no-data message for a query that was never sent.
  SetQueryLog(1);
  CComboBox* combo = GetAccountCombo();
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE) || !CheckDateRange()) {
    SetQueryLog(0);
    return FALSE;
  }
  // Emptied first, so a symbol left from an earlier query cannot narrow this one. An empty box
  // leaves it empty and asks for all symbols.
  m_strSymbolFilter.clear();
  std::string text;
  if (m_editSymbol.m_hWnd) m_editSymbol.GetWindowText(text);
  if (!text.empty()) {
    std::string id, info;
    // No symbol, or the search cancelled: nothing is asked.
    if (!ResolveSymbolText(this, text, id, info) || id.empty()) {
      SetQueryLog(0);
      return FALSE;
    }
    // Puts the resolved symbol's text in the box in place of what was typed.
    m_editSymbol.SetWindowText(info.c_str());
    // The broker's records name the symbol by its trade id, without the market's suffix.
    m_strSymbolFilter = StockHisBrokerSymbol(id);
  }
  return StartQuery();
}

// Both the object and the request are released here, whether or not the request went out.
BOOL CViewRuvoStockHisBase::MakeRequest() {
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject() : nullptr;
  if (!object) return FALSE;
  const NXP_QUERYHISORDER_INFO info = MakeStockHisQuery(GetPickerDate(TRUE), GetPickerDate(FALSE));
  ITSRequest* request = nullptr;
  BOOL sent = FALSE;
  if (MakePageRequest(object, &request, info) && request &&
      SendSelectedAccountRequest(object, request)) {
    // Kept just after a successful send. If sending fails, the former account stays tied to the
    // answer still on show.
    KeepRequestAccount();
    sent = TRUE;
  }
  // The request may have been made even though sending it failed, so it is released on its own
  // test.
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CViewRuvoStockHisBase::OnRequestResult(ITSResult* pResult) {
  // The old answer goes first, so a null or unreadable result leaves an empty grid rather than
  // outdated rows.
  ClearResult();
  // The box's symbol narrows this one answer.
  NXP_FILTER_INFO filter = MakeStockHisFilter(m_strSymbolFilter);
  // Must be read before the symbol is cleared on the next line; the filter already holds its own
  // copy.
  const bool narrowed = !m_strSymbolFilter.empty();
  m_strSymbolFilter.clear();
  // An unnarrowed answer passes a null filter, not a filter with an empty symbol.
  if (!pResult || !TakeList(pResult, narrowed ? &filter : nullptr)) return FALSE;
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return ShowResult();
}

// ---- The kept answer ----

BOOL CViewRuvoStockHisBase::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  const std::string account = SelectedAccountText();
  // Without an account the answer could not be matched on restoring, so it is not kept.
  if (account.empty()) return FALSE;
  // The key is the runtime class name, which gives the match page and the order page an entry
  // each.
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE);
  if (!entry) return FALSE;
  entry->strAccount = account;
  GetPickerTime(TRUE, &entry->stFrom);
  GetPickerTime(FALSE, &entry->stTo);
  entry->nChoice = SelectedTradeKind();
  KeepAnswer(entry, pResult);
  return TRUE;
}

// Shows the kept answer again under the account, dates and trade kind it was stored with, without
// asking the broker.
BOOL CViewRuvoStockHisBase::RestoreCachedResult() {
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, TRUE);
  ITSResult* result = entry ? RemakeAnswer(*entry) : nullptr;
  if (!result) return FALSE;
  BOOL shown = FALSE;
  // If the account can no longer be selected, nothing is shown and the remade answer is simply
  // released.
  if (SelectAccountInCombo(entry->strAccount, TRUE)) {
    CComboBox& kinds = GetFilterCombo();
    // Looks the kind up by item data because its index may have changed. A kind no longer listed
    // leaves the combo as it is.
    for (int i = 0; kinds.m_hWnd && i < kinds.GetCount(); ++i) {
      if (static_cast<int>(kinds.GetItemData(i)) == entry->nChoice) {
        kinds.SetCurSel(i);
        break;
      }
    }
    SetPickerDate(TRUE, &entry->stFrom);
    SetPickerDate(FALSE, &entry->stTo);
    // Needed before the result is handled: ShowResult shows no rows unless the selected account
    // equals this one.
    m_strRequestAccount = entry->strAccount;
    // A kept answer is never narrowed by a symbol.
    m_strSymbolFilter.clear();
    // Keeps an empty restored answer from raising the no-data message.
    SetQueryLog(0);
    HandleResult(result);
    shown = TRUE;
  }
  result->Release();
  return shown;
}

// Takes the query and export buttons and both combos itself and leaves the rest to the base. The
// account combo still reaches the base through OnAccountChanged.
BOOL CViewRuvoStockHisBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_QUERY_BUTTON && (code == BN_CLICKED || code == 0)) {
    OnQuery();
    return TRUE;
  }
  if (id == kExportId && (code == BN_CLICKED || code == 0)) {
    OnExport();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    OnAccountChanged(wParam, lParam);
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_QUERY_FILTER) {
    OnTradeTypeChanged();
    return TRUE;
  }
  return CViewRuvoStockVirtualQuery::OnCommand(wParam, lParam);
}

BOOL CViewRuvoStockHisBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  if (message == CViewTabContainer::kForwardedMessage) {
    *pResult = OnPageTradeType();
    return TRUE;
  }
  return CViewRuvoStockVirtualQuery::OnMessage(message, wParam, lParam, pResult);
}

// ---- The match page ----

CViewRuvoStockHisMatch::CViewRuvoStockHisMatch() : CViewRuvoStockHisBase(kTemplate) {}

// Covers a view destroyed without OnDestroy having released the list.
CViewRuvoStockHisMatch::~CViewRuvoStockHisMatch() { ReleaseList(); }

int CViewRuvoStockHisMatch::MakePageRequest(ITSObject* pObject, ITSRequest** ppRequest,
                                            const NXP_QUERYHISORDER_INFO& info) {
  return NXPRequest_QueryHisMatch2(pObject, ppRequest, &info);
}

BOOL CViewRuvoStockHisMatch::TakeList(ITSResult* pResult, const NXP_FILTER_INFO* pFilter) {
  ReleaseList();
  // Success needs both a good return and a list, so a call that succeeds without a list counts as
  // a failure.
  return NXPResult_QueryHisMatch2(pResult, &m_pList, pFilter) && m_pList ? TRUE : FALSE;
}

// Nulling the pointer makes a repeated call harmless; OnDestroy, TakeList and the destructor all
// come through here.
void CViewRuvoStockHisMatch::ReleaseList() {
  if (m_pList) m_pList->Release();
  m_pList = nullptr;
}

// -1 tells ShowResult that there is no answer, which a count of 0 would not.
int CViewRuvoStockHisMatch::GetListCount() { return m_pList ? m_pList->GetCount() : -1; }

const void* CViewRuvoStockHisMatch::GetListAt(int nIndex) {
  return m_pList ? m_pList->GetAt(nIndex) : nullptr;
}

// Casts unchecked, so the pointer must be a non-null record of this page's own list. ShowResult
// tests for null before calling.
int CViewRuvoStockHisMatch::RecordTradeType(const void* pRecord) const {
  return static_cast<const NXP_QUERYHISMATCH2_REC*>(pRecord)->nTradeType;
}

std::string CViewRuvoStockHisMatch::RecordSymbol(const void* pRecord) const {
  const auto* r = static_cast<const NXP_QUERYHISMATCH2_REC*>(pRecord);
  return StkHisText(r->szSymbol, sizeof r->szSymbol);
}

bool CViewRuvoStockHisMatch::ImportRecord(const void* pRecord, COrder& order) const {
  return order.ImportStockHisMatch2Data(static_cast<const NXP_QUERYHISMATCH2_REC*>(pRecord));
}

const ReportColumnDef* CViewRuvoStockHisMatch::GetColumnDefs(int* pCount) const {
  *pCount = static_cast<int>(std::size(kStkHisMatchColumns));
  return kStkHisMatchColumns;
}

// ---- The order page ----

CViewRuvoStockHisOrder::CViewRuvoStockHisOrder() : CViewRuvoStockHisBase(kTemplate) {}

CViewRuvoStockHisOrder::~CViewRuvoStockHisOrder() { ReleaseList(); }

// The order page repeats the match page's steps with the order request and record types. Records
// travel as void pointers, so one page's record must never reach the other page.
int CViewRuvoStockHisOrder::MakePageRequest(ITSObject* pObject, ITSRequest** ppRequest,
                                            const NXP_QUERYHISORDER_INFO& info) {
  return NXPRequest_QueryHisOrder2(pObject, ppRequest, &info);
}

BOOL CViewRuvoStockHisOrder::TakeList(ITSResult* pResult, const NXP_FILTER_INFO* pFilter) {
  ReleaseList();
  return NXPResult_QueryHisOrder2(pResult, &m_pList, pFilter) && m_pList ? TRUE : FALSE;
}

void CViewRuvoStockHisOrder::ReleaseList() {
  if (m_pList) m_pList->Release();
  m_pList = nullptr;
}

int CViewRuvoStockHisOrder::GetListCount() { return m_pList ? m_pList->GetCount() : -1; }

const void* CViewRuvoStockHisOrder::GetListAt(int nIndex) {
  return m_pList ? m_pList->GetAt(nIndex) : nullptr;
}

int CViewRuvoStockHisOrder::RecordTradeType(const void* pRecord) const {
  return static_cast<const NXP_QUERYHISORDER2_REC*>(pRecord)->nTradeType;
}

std::string CViewRuvoStockHisOrder::RecordSymbol(const void* pRecord) const {
  const auto* r = static_cast<const NXP_QUERYHISORDER2_REC*>(pRecord);
  return StkHisText(r->szSymbol, sizeof r->szSymbol);
}

bool CViewRuvoStockHisOrder::ImportRecord(const void* pRecord, COrder& order) const {
  return order.ImportDRVHisOrderResData(static_cast<const NXP_QUERYHISORDER2_REC*>(pRecord));
}

const ReportColumnDef* CViewRuvoStockHisOrder::GetColumnDefs(int* pCount) const {
  *pCount = static_cast<int>(std::size(kStkHisOrderColumns));
  return kStkHisOrderColumns;
}

// The condition column is hidden for a simulated trade service and shown otherwise, also when
// there is no deal manager. The average price is hidden in either case.
void CViewRuvoStockHisOrder::GetColumnSettings(std::vector<std::pair<int, BOOL>>& settings) {
  settings.clear();
  const bool sim = DealMgr() && DealMgr()->IsTradeSimType(0);
  settings.emplace_back(STOCK_HISORDER_COL_COND, sim ? FALSE : TRUE);
  settings.emplace_back(STOCK_HISORDER_COL_AVGPRICE, FALSE);
}

void CViewRuvoStockHisOrder::ApplyColumnVisibility() {
  std::vector<std::pair<int, BOOL>> settings;
  GetColumnSettings(settings);
  ApplyColumnSettings(settings);
}

// The row must yield an order as well as be in the state column; a row without one is no link.
BOOL CViewRuvoStockHisOrder::IsLinkCell(int nColumn, int nRow) {
  if (nColumn != STOCK_HISORDER_COL_STATE) return FALSE;
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  return data.HasOrder() && IsStockHisStateLink(*data.order) ? TRUE : FALSE;
}

BOOL CViewRuvoStockHisOrder::OnLinkClick(int nRow) {
  // The click can come from a state cell that is not a link for its order, because the row record
  // carries the hyperlink regardless.
  if (!IsLinkCell(STOCK_HISORDER_COL_STATE, nRow)) return FALSE;
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  if (!data.HasOrder()) return FALSE;
  const std::string service = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  CViewErrMsgBox box(service, data.order->m_strCodeText, data.order->m_strCode, this);
  qoDoModal(&box);
  return TRUE;
}

void CViewRuvoStockHisOrder::OnCellDraw(XTP_NM_REPORTRECORDITEM* pItem) {
  if (!pItem || !pItem->pRow) return;
  // In a virtual grid the same cell item is drawn for one row after another, so the underline is
  // set or removed at each draw.
  if (auto* cell = dynamic_cast<CRecordItemVirtualText*>(pItem->pItem))
    cell->SetUnderline(IsLinkCell(STOCK_HISORDER_COL_STATE, pItem->pRow->GetIndex()));
}

BOOL CViewRuvoStockHisOrder::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  // The sender's id is tested before the column and row, because a notice from another control
  // need not be this struct. Both pointers may be null, for instance for a notice outside the
  // rows.
  if (item && item->hdr.idFrom == IDC_VIEW_REPORT && item->pColumn && item->pRow &&
      item->pColumn->GetItemIndex() == STOCK_HISORDER_COL_STATE) {
    const int row = item->pRow->GetIndex();
    if (item->hdr.code == QOTN_CELL_DRAW) {
      OnCellDraw(item);
      *pResult = 0;
      return TRUE;
    }
    if (item->hdr.code == XTP_NM_REPORT_HYPERLINK) {
      OnLinkClick(row);
      *pResult = 0;
      return TRUE;
    }
  }
  // Other columns and other notices, among them those of the state column not handled above, go on
  // to the base.
  return CViewRuvoStockHisBase::OnNotify(wParam, lParam, pResult);
}
