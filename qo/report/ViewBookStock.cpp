/*
 * Sends a query for the selected account to the trade service and shows each imported record as a
 * list row, with totals in a small second list. RunQuery checks the input and hands over to
 * QueryAndFill, which passes the answer to FillBooking or FillCredit; these turn records into
 * COrder objects and add them through InsertOrderRow. The row's item data holds the order pointer,
 * and later steps find the order again through it. The credit view reuses this path with its own
 * request, columns and summary, and also listens for price notices, which rewrite the price and
 * rate cells and the total rate. Windows come first in OnCreate, columns and labels later in
 * OnFirstSetup.
 */
#include "qo/report/ViewBookStock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewListHelpers.h"
#include "qo/report/ViewMessages.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CViewBookStock, CViewTitleListView)
IMPLEMENT_DYNCREATE(CViewBookRate, CViewBookStock)

namespace {

constexpr UINT kBookStockTitle = 37318;
constexpr UINT kBookRateTitle = 37320;
// The summary rows are 1.6 times a full-width character.
constexpr const char* kBookMeasureChar = "\xE5\x9C\x8B";
constexpr double kBookSummaryRowFactor = 1.6;
constexpr DWORD kBookSummaryExStyle = 0x421;
// Wider than the view's client area, so the summary rows run on to the right edge at whatever
// width the view has.
constexpr int kBookWideList = 65535;
// The quote notice of a pooled symbol's new price.
constexpr WPARAM kBookQuoteNotice = 5;

// Entry order is column order: CViewBookStock::InsertOrderRow fills its texts by the same index,
// so a column added or moved here must be added or moved there too.
constexpr VIEW_LIST_COLUMN kBookStockColumns[CViewBookStock::kStockColumns] = {
    {37710, LVCFMT_LEFT, 76},   {37711, LVCFMT_LEFT, 63},  {37712, LVCFMT_LEFT, 180},
    {37713, LVCFMT_RIGHT, 110}, {37714, LVCFMT_RIGHT, 63}, {37715, LVCFMT_RIGHT, 63},
    {37716, LVCFMT_RIGHT, 63},  {37717, LVCFMT_RIGHT, 63}, {37718, LVCFMT_RIGHT, 90},
    {37719, LVCFMT_RIGHT, 90},  {37720, LVCFMT_RIGHT, 64}, {37721, LVCFMT_RIGHT, 64},
    {37722, LVCFMT_RIGHT, 64},  {37723, LVCFMT_RIGHT, 64}, {37724, LVCFMT_RIGHT, 100}};

// Besides InsertOrderRow, UpdateSymbolPrice depends on this order: it writes the price to column 1
// and the rate to column 8 by number.
constexpr VIEW_LIST_COLUMN kBookRateColumns[CViewBookRate::kRateColumns] = {
    {37740, LVCFMT_LEFT, 180},  {37741, LVCFMT_RIGHT, 64}, {37742, LVCFMT_LEFT, 90},
    {37743, LVCFMT_RIGHT, 110}, {37744, LVCFMT_RIGHT, 63}, {37745, LVCFMT_RIGHT, 90},
    {37746, LVCFMT_RIGHT, 90},  {37747, LVCFMT_RIGHT, 90}, {37748, LVCFMT_RIGHT, 90}};

std::string BookNumber(long long n) { return COrderUtil::ConvertNumber(std::to_string(n), -1); }

// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf.
std::string BookFormat(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Reads a double that lies across two neighbouring 32-bit words, so &h[4] uses h[4] and h[5]. The
// copy avoids reading an int array through a double pointer, which alignment and aliasing rules
// forbid.
double BookDouble(const int32_t* words) {
  double v = 0;
  std::memcpy(&v, words, sizeof v);
  return v;
}

// Takes seconds since 1970 and gives the local calendar day; 86400 in a UTC zone becomes
// 1970/01/02. Zero and negative values mean no date and give an empty cell.
std::string BookDate(int32_t t) {
  if (t <= 0) return std::string();
  const time_t tt = t;
  std::tm tmv{};
  localtime_r(&tt, &tmv);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d", &tmv);
  return buf;
}

}  // namespace

// ---- The booking view ----

CViewBookStock::CViewBookStock() : CViewBookStock(kTemplateId) {}
CViewBookStock::CViewBookStock(UINT nIDTemplate) : CViewTitleListView(nIDTemplate) {}
CViewBookStock::~CViewBookStock() = default;

// The steps depend on each other: GetTitleBottom places the two lists and so needs the title
// controls first. The sizes are provisional, since LayoutList places the lists later, but it keeps
// the summary's height of 40. Returning -1 at any step makes the window creation fail. The
// dynamic_cast works here because the object is fully constructed by now; in the base constructor
// it would not yet see the derived class.
int CViewBookStock::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleListView::OnCreate(lpCreateStruct) == -1) return -1;
  // The form's controls: the title, the account, the dates (booking only) and the query button,
  // the rows under them, the summary at the bottom.
  const DWORD parts = VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY |
                      (dynamic_cast<CViewBookRate*>(this) ? 0 : VIEW_TITLE_DATES);
  if (!CreateTitleControls(parts, kQueryButtonId)) return -1;
  const int top = GetTitleBottom();
  if (!CreateRowList(CRect(0, top, 600, top + 200))) return -1;
  if (!m_listSummary.Create(
          WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER,
          CRect(0, top + 200, 600, top + 240), this, kSummaryListId))
    return -1;
  return 0;
}

void CViewBookStock::SetViewType(int nViewType) {
  CViewTitleListView::SetViewType(nViewType);
  m_strTitle = win::LoadStringText(kBookStockTitle);
}

const VIEW_LIST_COLUMN* CViewBookStock::GetColumnTable(int* pCount) const {
  *pCount = kStockColumns;
  return kBookStockColumns;
}

void CViewBookStock::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  CViewTitleListView::OnInitialUpdate();
  // A repeated initial update stops here; otherwise the columns and summary rows would be inserted
  // a second time.
  if (m_bSetUp) return;
  m_bSetUp = true;
  OnFirstSetup();
}

// Builds either view: GetColumnTable, SetupSummary and LayoutList are replaced by the credit view,
// so this body must not assume the booking columns or a one-row summary.
void CViewBookStock::OnFirstSetup() {
  int count = 0;
  const VIEW_LIST_COLUMN* columns = GetColumnTable(&count);
  InitListColumns(columns, count);
  SetupSummary();
  CRect rc;
  GetClientRect(&rc);
  LayoutList(rc.Width(), rc.Height());
}

void CViewBookStock::SetupSummary() {
  if (!m_listSummary.m_hWnd) return;
  m_listSummary.SetExtendedStyle(kBookSummaryExStyle);
  const int formats[6] = {LVCFMT_CENTER, LVCFMT_LEFT,   LVCFMT_CENTER,
                          LVCFMT_LEFT,   LVCFMT_CENTER, LVCFMT_LEFT};
  // Columns come in pairs, a label of width 96 at 0, 2 and 4 and its value of width 120 at 1, 3
  // and 5. GetSummaryValueCells and FillBooking rely on the odd positions.
  for (int i = 0; i < 6; ++i) m_listSummary.InsertColumn(i, "", formats[i], i % 2 ? 120 : 96);
  m_listSummary.InsertItem(0, win::LoadStringText(37434).c_str());
  m_listSummary.SetItemText(0, 2, win::LoadStringText(37435).c_str());
  m_listSummary.SetItemText(0, 4, win::LoadStringText(37436).c_str());
  for (int c = 1; c < 6; c += 2) SetSummaryValue(0, c, 0);
}

void CViewBookStock::AutoSizeSummary() { AutoSizeListColumns(&m_listSummary, 0); }

// -1 is a marker for an empty cell, not an amount; other values are shown as formatted numbers.
void CViewBookStock::SetSummaryValue(int nRow, int nColumn, long long nValue) {
  SetSummaryText(nRow, nColumn, nValue == -1 ? std::string() : BookNumber(nValue));
}

// A row that has not been inserted yet is ignored, so SetupSummary must insert its rows before it
// sets values. The columns are resized after each write because a longer number may need more
// room.
void CViewBookStock::SetSummaryText(int nRow, int nColumn, const std::string& text) {
  if (!m_listSummary.m_hWnd || nRow >= m_listSummary.GetItemCount()) return;
  m_listSummary.SetItemText(nRow, nColumn, text.c_str());
  AutoSizeSummary();
}

// Puts the value cells back to "0" and leaves the labels alone. Which cells hold values comes from
// GetSummaryValueCells, so a view with another summary only replaces that list.
void CViewBookStock::ClearView() {
  CViewTitleListView::ClearView();
  for (const CPoint& cell : GetSummaryValueCells())
    if (m_listSummary.m_hWnd && cell.y < m_listSummary.GetItemCount())
      m_listSummary.SetItemText(cell.y, cell.x, "0");
}

std::vector<CPoint> CViewBookStock::GetSummaryValueCells() const {
  return {CPoint(1, 0), CPoint(3, 0), CPoint(5, 0)};
}

// A point is (column, row): CPoint(3, 1) is the fourth column of the second row. The cells must
// match those that SetupSummary and FillCredit write.
std::vector<CPoint> CViewBookRate::GetSummaryValueCells() const {
  return {CPoint(1, 0), CPoint(1, 1), CPoint(3, 1)};
}

// The holding words are mixed: h[0] and h[4] each begin a double that takes two words, while the
// others used here are plain integers. The value at h[4] loses its decimals, so 12.9 shows as 12.
// The returned row index is what the caller keeps in the order's m_nViewData.
int CViewBookStock::InsertOrderRow(COrder* pOrder) {
  const COrder& o = *pOrder;
  const int32_t* h = o.m_nHolding;
  const std::string texts[kStockColumns] = {
      BookDate(o.m_nDate1),
      o.FormatOTString(DealMgr()->GetCreditType(), 1),
      o.FormatSymbolString(1),
      BookNumber(o.m_nMatchVol),
      BookFormat("%g", o.m_dPrice),
      BookNumber(static_cast<int>(BookDouble(&h[4]))),
      COrderUtil::ConvertNumber(BookFormat("%.02f", BookDouble(&h[0])), -1),
      BookNumber(h[2]),
      BookNumber(h[7]),
      BookNumber(h[8]),
      BookNumber(h[10]),
      BookNumber(h[11]),
      BookNumber(h[9]),
      BookNumber(h[12]),
      BookNumber(h[6])};
  const int row = m_list.InsertItem(m_list.GetItemCount(), texts[0].c_str());
  for (int c = 1; c < kStockColumns; ++c) m_list.SetItemText(row, c, texts[c].c_str());
  m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(pOrder));
  return row;
}

// Pins the summary to the bottom at its present height and gives the rows what is left. With a
// client height of 500 and a summary of 40, the summary moves to 460 and the base lays out a
// height of 460. Before the summary window exists, the base gets the whole area.
void CViewBookStock::LayoutList(int cx, int cy) {
  if (!m_listSummary.m_hWnd) {
    CViewTitleListView::LayoutList(cx, cy);
    return;
  }
  CRect rc;
  m_listSummary.GetWindowRect(&rc);
  ScreenToClient(&rc);
  const int h = rc.Height();
  m_listSummary.MoveWindow(rc.left, cy - h, kBookWideList, h, TRUE);
  CViewTitleListView::LayoutList(cx, cy - h);
}

BOOL CViewBookStock::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kQueryButtonId && HIWORD(wParam) == BN_CLICKED) {
    RunQuery();
    return TRUE;
  }
  return CViewTitleListView::OnCommand(wParam, lParam);
}

BOOL CViewBookStock::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // The summary rows cannot be selected.
  if (hdr && hdr->idFrom == kSummaryListId && hdr->code == LVN_ITEMCHANGING) {
    // A nonzero answer to LVN_ITEMCHANGING tells the list control to refuse the change.
    if (pResult) *pResult = 1;
    return TRUE;
  }
  return CViewTitleListView::OnNotify(wParam, lParam, pResult);
}

LRESULT CViewBookStock::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && lParam &&
      reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlID == kSummaryListId) {
    DrawListItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam), &m_listSummary, {}, FALSE);
    return 1;
  }
  // The list control asks for its row height while it is being created, so the request is
  // recognised by control id and measured with this view's own device context. A character 20
  // pixels high gives rows of 32; fractions are dropped, so 17 gives 27.
  if (message == WM_MEASUREITEM && lParam &&
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID == kSummaryListId) {
    CWindowDC dc(this);
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
        static_cast<UINT>(kBookSummaryRowFactor * dc.GetTextExtent(kBookMeasureChar).cy);
    return 1;
  }
  return CViewTitleListView::WindowProc(message, wParam, lParam);
}

BOOL CViewBookStock::RunQuery() {
  const bool booking = dynamic_cast<CViewBookRate*>(this) == nullptr;
  // The booking query needs both dates, with the start not after the end: the 5th to the 4th is
  // refused before any request is made, while the same day twice is accepted. The credit view has
  // no date pickers and skips this test.
  if (booking &&
      (!GetPicker(TRUE) || !GetPicker(FALSE) || GetPickerDate(FALSE) < GetPickerDate(TRUE)))
    return FALSE;
  // One query at a time: the button stays disabled until this one is read.
  CEnableToggleGuard guard(GetQueryButton());
  CComboBox* combo = GetAccountCombo();
  // The account choice is settled before the request is built, because QueryAndFill fills in the
  // account from the current selection. Without a combo box the index is -1, the same as no
  // selection.
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) return FALSE;
  return QueryAndFill();
}

BOOL CViewBookStock::QueryAndFill() {
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object) return FALSE;
  NXP_QUERYTRANS info{};
  info.nFromDate = GetPickerDate(TRUE);
  info.nToDate = GetPickerDate(FALSE);
  ITSRequest* request = nullptr;
  ITSResult* result = nullptr;
  ITSResultRecords* records = nullptr;
  NXP_ACCOUNT_INFO account{};
  // Each step runs only if the one before it succeeded. The pointers start as null, so after a
  // failure at any point the code below can tell which objects exist. On failure this method
  // leaves the rows as they are, since clearing is done in FillBooking.
  const BOOL ok = NXPRequest_QueryTrans(object, &request, &info) && request &&
                  BuildSelectedAccountInfo(object, &account) &&
                  request->AddAccInfo(&account) >= 0 &&
                  DealMgr()->HandleRequest(request, &result, 1) && result &&
                  NXPResult_QueryTrans(result, &records) && records;
  // The account details are wiped as soon as the request has been handled, whether it succeeded or
  // not.
  std::memset(&account, 0, sizeof account);
  if (ok) {
    ShowAnswerTime(result->GetAnswerTime() ? result->GetAnswerTime() : "");
    FillBooking(records);
  }
  // Released in reverse order of creation, and only after FillBooking has read the records. The
  // trade object was obtained before the chain and is released on both outcomes.
  if (records) records->Release();
  if (result) result->Release();
  if (request) request->Release();
  object->Release();
  return ok;
}

// Replaces the rows and adds up holding word 6 by sign. Amounts of 500, -200 and -100 show 300 in
// cell 1 (the negative sum with its sign turned), 500 in cell 3 and the net 200 in cell 5. Records
// that cannot be imported add nothing to the sums.
void CViewBookStock::FillBooking(ITSResultRecords* pRecords) {
  ClearView();
  // Wide sums: a day's amounts of a large account pass the range of one amount.
  long long positive = 0;
  long long negative = 0;
  COrder stockTemplate;
  stockTemplate.m_nDealType = 0;
  for (int i = 0; pRecords && i < pRecords->GetCount(); ++i) {
    // A short or garbled record of the broker's is logged and shows nothing.
    COrder* order =
        ImportQueryOrder(pRecords->GetRecord(i),
                         static_cast<std::size_t>(std::max(0, pRecords->GetRecordSize())),
                         &COrder::ImportBookStockResData, "booking query", &stockTemplate)
            .release();
    // The importer's smart pointer has given up the order by now, so the row added next is what
    // keeps track of it. An order that is created but not put in a row would be lost.
    if (!order) continue;
    order->m_nViewData = InsertOrderRow(order);
    const int amount = order->m_nHolding[6];
    if (amount > 0)
      positive += amount;
    else
      negative += amount;
  }
  SetSummaryValue(0, 1, -negative);
  SetSummaryValue(0, 3, positive);
  SetSummaryValue(0, 5, positive + negative);
}

// ---- The credit view ----

CViewBookRate::CViewBookRate() : CViewBookStock(kTemplateId) {
  SetPoolKeyFlag(1);
  SetAutoQuery(TRUE);
}
CViewBookRate::~CViewBookRate() = default;

int CViewBookRate::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Price notices are requested only once the base has built the lists they update; OnDestroy ends
  // the registration.
  if (CViewBookStock::OnCreate(lpCreateStruct) == -1) return -1;
  StockMgr()->AddNotifyWnd(this, 1);
  return 0;
}

void CViewBookRate::OnDestroy() {
  // The rows are cleared first, while the list window and the orders behind it still exist,
  // because releasing the pooled symbols needs each order. A notice arriving after that finds an
  // empty list and changes nothing.
  ClearView();
  StockMgr()->RemoveNotifyWnd(this);
  CViewBookStock::OnDestroy();
}

// The rows pooled their symbols in the quote form (the orders keep the broker's); the list
// view releases each once, in that form, as it clears them.
std::string CViewBookRate::PoolKeyOf(const COrder& order) const {
  // FillCredit adds symbols to the pool under this same expression. The two must change together,
  // or the release would name a key that was never added.
  return COrderUtil::ToQuoteSymbol(order.m_strSymbol, order.m_nDealType);
}

void CViewBookRate::SetViewType(int nViewType) {
  // Skips the direct base on purpose of the title: CViewBookStock::SetViewType would load the
  // booking title.
  CViewTitleListView::SetViewType(nViewType);
  m_strTitle = win::LoadStringText(kBookRateTitle);
}

const VIEW_LIST_COLUMN* CViewBookRate::GetColumnTable(int* pCount) const {
  *pCount = kRateColumns;
  return kBookRateColumns;
}

// After the common setup the summary moves under the title at twice its height, for its two rows,
// and the list starts below it. With the title ending at 60 and a summary of 40, the summary
// covers 60 to 140 and the rows begin at 140. It must run once only, as each run would double the
// height again.
void CViewBookRate::OnFirstSetup() {
  CViewBookStock::OnFirstSetup();
  // The summary goes above the rows.
  if (!m_listSummary.m_hWnd || !m_list.m_hWnd) return;
  m_listSummary.SetExtendedStyle(kBookSummaryExStyle);
  CRect sum, list;
  m_listSummary.GetWindowRect(&sum);
  ScreenToClient(&sum);
  m_list.GetWindowRect(&list);
  ScreenToClient(&list);
  CRect top(sum.left, GetTitleBottom(), sum.left + kBookWideList,
            GetTitleBottom() + 2 * sum.Height());
  m_listSummary.MoveWindow(&top, TRUE);
  m_list.MoveWindow(list.left, top.bottom, list.Width(), list.Height(), TRUE);
}

// The first row has one label and value, the second has two pairs. Both rows are inserted before
// the values are set, because SetSummaryText ignores missing rows.
void CViewBookRate::SetupSummary() {
  if (!m_listSummary.m_hWnd) return;
  m_listSummary.SetExtendedStyle(kBookSummaryExStyle);
  for (int i = 0; i < 4; ++i) m_listSummary.InsertColumn(i, "", LVCFMT_LEFT, 120);
  m_listSummary.InsertItem(0, win::LoadStringText(37767).c_str());
  m_listSummary.InsertItem(1, win::LoadStringText(37768).c_str());
  m_listSummary.SetItemText(1, 2, win::LoadStringText(37769).c_str());
  SetSummaryValue(0, 1, 0);
  SetSummaryValue(1, 1, 0);
  SetSummaryValue(1, 3, 0);
}

// The summary stays where OnFirstSetup put it, above the rows, so the full height goes to the base
// instead of being reduced as in the booking view.
void CViewBookRate::LayoutList(int cx, int cy) {
  if (m_listSummary.m_hWnd) {
    CRect rc;
    m_listSummary.GetWindowRect(&rc);
    ScreenToClient(&rc);
    m_listSummary.MoveWindow(rc.left, rc.top, kBookWideList, rc.Height(), TRUE);
  }
  CViewTitleListView::LayoutList(cx, cy);
}

void CViewBookRate::OnPaintView() {
  // The background down to the summary, which sits above the rows.
  PaintViewAbove(&m_listSummary);
}

LRESULT CViewBookRate::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MV_NOTIFY) {
    const char* symbol = reinterpret_cast<const char*>(lParam);
    // The notice carries the symbol as a text pointer in lParam. Other notice kinds, an empty
    // symbol or an empty list change nothing, yet the message still counts as handled.
    if (m_list.m_hWnd && m_list.GetItemCount() > 0 && wParam == kBookQuoteNotice && symbol &&
        *symbol)
      UpdateSymbolPrice(symbol);
    return 1;
  }
  return CViewBookStock::WindowProc(message, wParam, lParam);
}

// The credit import lays out the holding words differently from the booking import: here h[0] to
// h[6] are integers and h[10] begins a double. Column 1 starts empty and column 8 at zero until
// UpdateSymbolPrice has a price.
int CViewBookRate::InsertOrderRow(COrder* pOrder) {
  const COrder& o = *pOrder;
  const int32_t* h = o.m_nHolding;
  // The first nonzero word wins: with h[6] at 0 and h[5] at 1200 the cell shows 1200. The next
  // line chooses in the same way, with margin kinds taking their credit amount.
  const int col5 = h[6] != 0 ? h[6] : h[5];
  const int col6 = IsMarginKind(o) ? GetCreditAmount(o) : (h[4] != 0 ? h[4] : h[3]);
  const std::string texts[kRateColumns] = {o.FormatSymbolString(1),
                                           std::string(),
                                           o.FormatOTString(DealMgr()->GetCreditType(), 1),
                                           BookNumber(GetHeldQty(o)),
                                           BookFormat("%g", o.m_dPrice),
                                           BookNumber(col5),
                                           BookNumber(col6),
                                           BookFormat("%.2f", BookDouble(&h[10])),
                                           COrderUtil::ConvertNumber(0.0, 2)};
  const int row = m_list.InsertItem(m_list.GetItemCount(), texts[0].c_str());
  for (int c = 1; c < kRateColumns; ++c) m_list.SetItemText(row, c, texts[c].c_str());
  m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(pOrder));
  return row;
}

// Follows the same chain and release order as the booking query, but its request takes no dates
// and its answer brings a summary along with the records.
BOOL CViewBookRate::QueryAndFill() {
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object) return FALSE;
  ITSRequest* request = nullptr;
  ITSResult* result = nullptr;
  ITSResultQueryCredit* credit = nullptr;
  NXP_ACCOUNT_INFO account{};
  const BOOL ok = NXPRequest_QueryCredit(object, &request) && request &&
                  BuildSelectedAccountInfo(object, &account) &&
                  request->AddAccInfo(&account) >= 0 &&
                  DealMgr()->HandleRequest(request, &result, 1) && result &&
                  NXPResult_QueryCredit(result, &credit) && credit;
  std::memset(&account, 0, sizeof account);
  if (ok) {
    ShowAnswerTime(result->GetAnswerTime() ? result->GetAnswerTime() : "");
    FillCredit(credit);
  }
  if (credit) credit->Release();
  if (result) result->Release();
  if (request) request->Release();
  object->Release();
  return ok;
}

void CViewBookRate::FillCredit(ITSResultQueryCredit* pCredit) {
  ClearView();
  const NXP_QUERYCREDIT_SUMMARY* summary = pCredit ? pCredit->GetSummary() : nullptr;
  // Without a summary the cells show "0". The rate in the first cell is a starting value:
  // UpdateTotalRate overwrites it once a row's symbol is found in the pool.
  const std::string texts[3] = {summary ? BookFormat("%.2f", summary->dRate) : "0",
                                summary ? BookNumber(summary->nAmount1) : "0",
                                summary ? BookNumber(summary->nAmount2) : "0"};
  if (!texts[0].empty()) SetSummaryText(0, 1, texts[0]);
  if (!texts[1].empty()) SetSummaryText(1, 1, texts[1]);
  if (!texts[2].empty()) SetSummaryText(1, 3, texts[2]);
  COrder stockTemplate;
  stockTemplate.m_nDealType = 0;
  for (int i = 0; pCredit && i < pCredit->GetCount(); ++i) {
    const NXP_QUERYCREDIT_RECORD* rec = pCredit->GetRecord(i);
    COrder* order = ImportQueryOrder(rec, sizeof *rec, &COrder::ImportBookCreditResData,
                                     "credit query", &stockTemplate)
                        .release();
    if (!order) continue;
    order->m_nViewData = InsertOrderRow(order);
    const std::string symbol = COrderUtil::ToQuoteSymbol(order->m_strSymbol, order->m_nDealType);
    // The order of steps matters: the row must be in the list and the symbol in the pool before
    // UpdateSymbolPrice can find either. Each row adds its symbol even when another row has the
    // same one, which balances the one release per row.
    StockMgr()->AddPoolStockKey(symbol, 0);
    UpdateSymbolPrice(symbol);
  }
}

// Several rows may hold the same symbol, so the whole list is searched. A symbol that is not in
// the pool changes nothing.
void CViewBookRate::UpdateSymbolPrice(const std::string& strSymbol) {
  if (!m_list.m_hWnd || m_list.GetItemCount() == 0) return;
  CStockKey* key = StockMgr()->GetPoolStockKey(strSymbol);
  if (!key) return;
  const double price = CStockMgr2::GetPriceNow(key, 0, "");
  const std::string priceText = COrderUtil::ConvertNumber(price, -1);
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    auto* order = reinterpret_cast<COrder*>(m_list.GetItemData(i));
    // The orders keep the broker's form of the symbol while the pool uses the quote form, so a row
    // matches if either form belongs to the key.
    if (!order || (!key->IsMyID(order->m_strSymbol) &&
                   !key->IsMyID(COrderUtil::ToQuoteSymbol(order->m_strSymbol, order->m_nDealType))))
      continue;
    m_list.SetItemText(i, 1, priceText.c_str());
    // UpdateTotalRate reads the price from the order, not from the cell, so it must be stored
    // before the total is worked out.
    order->m_dCurPrice = price;
    m_list.SetItemText(i, 8, GetRowRateText(price, order).c_str());
  }
  UpdateTotalRate();
}

void CViewBookRate::UpdateTotalRate() {
  std::vector<const COrder*> orders;
  for (int i = 0; m_list.m_hWnd && i < m_list.GetItemCount(); ++i)
    if (auto* order = reinterpret_cast<const COrder*>(m_list.GetItemData(i)))
      orders.push_back(order);
  SetSummaryText(0, 1, BookFormat("%.2f", GetTotalRate(orders)));
}

int CViewBookRate::GetHeldQty(const COrder& o) { return o.m_nMatchVol - o.m_nHolding[0]; }
// The third holding word is used when it is set, otherwise the second: words 0 and 30000 give
// 30000.
int CViewBookRate::GetCreditAmount(const COrder& o) {
  return o.m_nHolding[2] != 0 ? o.m_nHolding[2] : o.m_nHolding[1];
}
int CViewBookRate::GetCollateral(const COrder& o) { return o.m_nHolding[12]; }
bool CViewBookRate::IsMarginKind(const COrder& o) {
  return o.m_nOrderType == 1 || o.m_nOrderType == 5;
}

// A margin row divides market value by credit: price 50, quantity 1000 and credit 30000 give
// 166.67. Other rows divide collateral by market value: collateral 90000 at the same price and
// quantity gives 180.00. A rising price therefore raises the first rate and lowers the second. A
// zero price or divisor gives "0".
std::string CViewBookRate::GetRowRateText(double dPrice, const COrder* pOrder) {
  if (!pOrder || dPrice == 0) return "0";
  const double held = static_cast<double>(GetHeldQty(*pOrder));
  double num = 0;
  double den = 0;
  if (IsMarginKind(*pOrder)) {
    num = dPrice * held * 100;
    den = static_cast<double>(GetCreditAmount(*pOrder));
  } else {
    num = static_cast<double>(GetCollateral(*pOrder)) * 100;
    den = dPrice * held;
  }
  if (den == 0) return "0";
  return BookFormat("%.2f", num / den);
}

// Adds up all numerators and denominators before dividing, so large positions weigh more. The two
// rows worked out for GetRowRateText give (50000 + 90000) * 100 / (30000 + 50000) = 175, not their
// average of 173.33. An empty list or a zero divisor gives 0.
double CViewBookRate::GetTotalRate(const std::vector<const COrder*>& orders) {
  double num = 0;
  double den = 0;
  for (const COrder* o : orders) {
    if (!o) continue;
    const double held = static_cast<double>(GetHeldQty(*o));
    if (IsMarginKind(*o)) {
      num += held * o->m_dCurPrice;
      den += static_cast<double>(GetCreditAmount(*o));
    } else {
      num += static_cast<double>(GetCollateral(*o));
      den += held * o->m_dCurPrice;
    }
  }
  return den == 0 ? 0 : num * 100 / den;
}
