/*
 * Runs a quota query page: the symbol box or a query-all button sets the asked symbol, a request
 * goes out asynchronously, and its answer fills a virtual grid. The view keeps the answer object
 * and a list of pointers to its items, so both are dropped together, the pointers first. Grid
 * cells hold no data of their own; their text is looked up by row at draw time, through a sort
 * index that maps shown rows to items. A header click records the column, and the sort
 * notification then rebuilds that index. The free functions take the view or callbacks as
 * parameters, and this view's methods mostly forward to them.
 */
#include "qo/report/ViewRuvoQueryQuota.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/SymbolSearch.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoQueryQuotaRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoQueryQuota, CViewTitleReport)

namespace {

constexpr UINT kMarginStopText = 61140;
constexpr UINT kShortStopText = 61141;
constexpr UINT kQuotaUntoldText = 61142;
constexpr UINT kQuotaSymbolCaption = 67492;  // the symbol box's label
constexpr UINT kQuotaQueryAllCaption = 37293;
// Flagged quotas sort first, untold ones after them, then the numbers.
constexpr int kQuotaFlaggedKey = -2;
constexpr int kQuotaUntoldKey = -1;

constexpr int kQuotaLabelWidth = 60;
constexpr int kQuotaEditWidth = 120;
constexpr int kQuotaButtonWidth = 60;
constexpr int kQuotaGap = 4;
constexpr int kQuotaControlHeight = 22;

// The index is the item index that comes back as the column number, so it must match the cases of
// CRuvoQueryQuotaRec::GetCellText and GetSortKey.
#define QUOTA_COLUMN(index, caption, width, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, align, 0, 1, 1 }
const ReportColumnDef kQuotaColumns[] = {
    QUOTA_COLUMN(0, 60101, 180, 1), QUOTA_COLUMN(1, 60102, 60, 2), QUOTA_COLUMN(2, 61079, 60, 2),
    QUOTA_COLUMN(3, 60104, 60, 2),  QUOTA_COLUMN(4, 61081, 60, 2),
};
#undef QUOTA_COLUMN

// The record's fields are fixed arrays that may be filled to the last byte without a terminator,
// so the read is bounded by N.
template <std::size_t N>
std::string QuotaFieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// A used quota: its number, empty for 0.
std::string QuotaUsedText(const std::string& text) {
  std::string out = COrderUtil::ConvertNumber(text, -1);
  return out == "0" ? std::string() : out;
}

// The order of the tests matters: the flag wins over whatever the text says. A flagged "500" gives
// -2, an untold one -1, a plain "500" gives 500, and an empty text gives 0 through atoi. Ascending
// order therefore puts flagged rows on top, descending order at the bottom.
int QuotaKey(const std::string& text, char cFlag) {
  if (cFlag) return kQuotaFlaggedKey;
  if (text == NXP_QUOTA_UNTOLD) return kQuotaUntoldKey;
  return std::atoi(text.c_str());
}

}  // namespace

// A direction of 0 empties the index, which RuvoQuotaRowPosition reads as the unsorted order. The
// descending case swaps the operands instead of negating the comparison, because std::sort needs a
// strict ordering in which equal keys compare false both ways. std::sort is not stable, so rows
// with equal keys may change places.
void SortRuvoQuotaEntries(std::vector<RuvoQuotaSortEntry>& entries, int nDirection) {
  if (nDirection > 0)
    std::sort(
        entries.begin(), entries.end(),
        [](const RuvoQuotaSortEntry& a, const RuvoQuotaSortEntry& b) { return a.key < b.key; });
  else if (nDirection < 0)
    std::sort(
        entries.begin(), entries.end(),
        [](const RuvoQuotaSortEntry& a, const RuvoQuotaSortEntry& b) { return b.key < a.key; });
  else
    entries.clear();
}

// Turns a shown row into a position in the item list. With index positions 2, 0, 1, row 0 gives 2;
// with an empty index, row 5 gives 5. A row past the index comes back unchanged, so the result is
// not limited to the number of items.
int RuvoQuotaRowPosition(const std::vector<RuvoQuotaSortEntry>& index, int nRow) {
  if (nRow < 0) return -1;
  if (nRow < static_cast<int>(index.size())) return index[static_cast<std::size_t>(nRow)].nPosition;
  return nRow;
}

// Cuts the id at its first dot, so "0050.TW" becomes "0050"; an id without a dot is taken whole.
// The name found by ConvertSymbol is preferred, and the name that came with the item is used only
// when that one is empty.
std::string RuvoQuotaSymbolText(const std::string& strSymbolId, const std::string& strItemName) {
  const std::string code = strSymbolId.substr(0, strSymbolId.find('.'));
  std::string id, name;
  COrderUtil::ConvertSymbol(code, 0, id, name);
  if (!name.empty()) return name + "(" + code + ")";
  return COrderUtil::FormatSymbolString(code, strItemName, 1);
}

// The zeroed record stands for a query without a symbol. Only the part before the dot is copied,
// so a text without a dot, the empty one included, leaves szCode empty. At most size - 1 bytes are
// copied, and the zero fill then supplies the terminator.
NXP_QUOTA_INFO MakeQuotaInfo(const std::string& strQuerySymbol) {
  NXP_QUOTA_INFO info;
  std::memset(&info, 0, sizeof info);
  const std::size_t dot = strQuerySymbol.find('.');
  if (dot != std::string::npos) {
    const std::string code = strQuerySymbol.substr(0, dot);
    std::memcpy(info.szCode, code.data(), std::min(code.size(), sizeof info.szCode - 1));
  }
  return info;
}

// Only connection states 2 and 3 let a query through. A missing deal manager counts as state 0 and
// also leads to the message.
BOOL CheckRuvoStockReady(CViewTitleReport* pView) {
  CDealMgr* deals = DealMgr();
  const int state = deals ? deals->TradeConnState() : 0;
  if (state == 2 || state == 3) return TRUE;
  pView->ShowNoAccountMessage();
  return FALSE;
}

// An empty box is a valid answer and clears the symbol. When resolving fails, strQuerySymbol keeps
// its former value and the caller must not start the query. On success the box is rewritten with
// the resolved text, while the id goes into the query.
BOOL ResolveRuvoQuerySymbol(CViewTitleReport* pView, CEdit& edit, std::string& strQuerySymbol) {
  std::string text;
  if (edit.m_hWnd) edit.GetWindowText(text);
  if (text.empty()) {
    strQuerySymbol.clear();
    return TRUE;
  }
  std::string id, info;
  if (!ResolveSymbolText(pView, text, id, info)) return FALSE;
  edit.SetWindowText(info.c_str());
  strQuerySymbol = id;
  return TRUE;
}

// The make callback runs before this returns and is not kept, so it may capture the caller's
// locals by reference. TRUE means the request was made, sent and added to the view's pending ones.
BOOL SendRuvoStockRequest(CViewTitleReport* pView,
                          const std::function<int(ITSObject*, ITSRequest**)>& make) {
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject() : nullptr;
  if (!object) return FALSE;
  ITSRequest* request = nullptr;
  BOOL sent = FALSE;
  if (make(object, &request) && request && SendRequestAsync(pView, request)) {
    pView->AddPendingRequest(request);
    sent = TRUE;
  }
  // Both local references are given back whether or not sending worked, including a request that
  // make filled in while reporting failure.
  if (request) request->Release();
  object->Release();
  return sent;
}

// The answer is kept under the view's runtime class name, the same key RestoreRuvoStockAnswer
// searches by. A view class without its own runtime class entry would share its base's answers.
BOOL KeepRuvoStockAnswer(CViewTitleReport* pView, ITSResult* pResult) {
  if (!pResult) return FALSE;
  CResultCache* entry = pView->GetCachedResult(pView->GetRuntimeClass()->m_lpszClassName, FALSE);
  if (!entry) return FALSE;
  CViewTitleReport::KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL RestoreRuvoStockAnswer(CViewTitleReport* pView) {
  const std::vector<CResultCache*> kept =
      pView->FindCachedResults(pView->GetRuntimeClass()->m_lpszClassName);
  // Restores only when exactly one answer is kept; with none or several there is no single one to
  // choose.
  if (kept.size() != 1) return FALSE;
  ITSResult* result = CViewTitleReport::RemakeAnswer(*kept[0]);
  if (!result) return FALSE;
  // The button queries set this to 1; a restored answer is shown with 0, which must be set before
  // the answer is handled.
  pView->SetQueryLog(0);
  pView->HandleResult(result);
  result->Release();
  return TRUE;
}

// Builds one entry per item in answer order, then sorts by the direction the header shows. Without
// a grid the direction is 0 and the index ends up empty. The redraw is enough to show the new
// order, since cells fetch their text by row when drawn.
void ResortRuvoQuotaIndex(CViewTitleReport* pView, std::vector<RuvoQuotaSortEntry>& index,
                          int nCount, const std::function<RuvoQuotaSortKey(int)>& keyAt) {
  index.clear();
  index.reserve(static_cast<std::size_t>(std::max(nCount, 0)));
  for (int p = 0; p < nCount; ++p) index.push_back({p, keyAt(p)});
  CQotReportCtrl* grid = pView->GetGrid();
  SortRuvoQuotaEntries(index, grid ? GetReportSortDirection(grid->GetReportHeader()) : 0);
  if (grid && grid->m_hWnd) grid->RedrawControl();
}

// The callback gets the grid's parent, the shown row and the column's item index. No value leaves
// the metrics as the base set them, whereas an empty string blanks the cell.
void DrawRuvoStockCell(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                       XTP_REPORTRECORDITEM_METRICS* pItemMetrics,
                       const std::function<std::optional<std::string>(CWnd*, int, int)>& cellText) {
  CXTPReportControl* grid = pDrawArgs ? pDrawArgs->pControl : nullptr;
  if (!grid || !pDrawArgs->pRow || !pDrawArgs->pColumn) return;
  std::optional<std::string> text =
      cellText(grid->GetParent(), pDrawArgs->pRow->GetIndex(), pDrawArgs->pColumn->GetItemIndex());
  if (!text) return;
  pItemMetrics->strText = std::move(*text);
  // The item belongs to the template record shared by the virtual rows, so its colour is set again
  // at each draw, along with that of the metrics.
  if (CXTPReportRecordItem* item = pDrawArgs->pItem) item->SetTextColor(RGB(0, 0, 0));
  pItemMetrics->clrForeground = RGB(0, 0, 0);
}

bool IsRuvoSortNotify(LPARAM lParam) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  return hdr && hdr->idFrom == IDC_VIEW_REPORT && hdr->code == XTP_NM_REPORT_SORTORDERCHANGED;
}

// Claims every header click message, even for a null or unsortable column, which is reported as
// -1. When the message is another one, nColumn is left untouched.
bool IsRuvoHeaderClick(UINT message, WPARAM wParam, int& nColumn) {
  if (message != QOM_GRID_HEADER_CLICK) return false;
  const auto* column = reinterpret_cast<CXTPReportColumn*>(wParam);
  nColumn = column && column->IsSortable() ? column->GetItemIndex() : -1;
  return true;
}

// ---- The template record ----

CRuvoQueryQuotaRec::CRuvoQueryQuotaRec() {
  // One record serves all rows, so these items hold no row data; they only fix the cell type per
  // column: text for the symbol, virtual numbers for the rest.
  AddItem(new CXTPReportRecordItemText(std::string()));
  for (int i = 1; i < kColumnCount; ++i) AddItem(new CRecordItemVirtualNumber);
  SetOrder(nullptr);
}

// The flag is tested before the untold marker, in the same order as QuotaKey, so that shown text
// and sort order agree. nWhich matters only for a flagged value: 0 selects the text for column 1,
// anything else that for column 3.
std::string CRuvoQueryQuotaRec::FormatQuotaValue(const std::string& strText, char cFlag,
                                                 int nWhich) {
  if (cFlag) return win::LoadStringText(nWhich == 0 ? kMarginStopText : kShortStopText);
  if (strText == NXP_QUOTA_UNTOLD) return win::LoadStringText(kQuotaUntoldText);
  return COrderUtil::ConvertNumber(strText, -1);
}

// The used amounts in columns 2 and 4 leave a zero blank, while the quotas in columns 1 and 3 do
// not, since a quota of zero is information.
std::string CRuvoQueryQuotaRec::GetCellText(const NXP_QUOTA_ITEM& item, int nColumn) {
  switch (nColumn) {
    case 0:
      return RuvoQuotaSymbolText(QuotaFieldText(item.szSymbol), QuotaFieldText(item.szName));
    case 1:
      return FormatQuotaValue(QuotaFieldText(item.szValue1), item.cFlag1, 0);
    case 2:
      return QuotaUsedText(QuotaFieldText(item.szValue2));
    case 3:
      return FormatQuotaValue(QuotaFieldText(item.szValue3), item.cFlag3, 1);
    case 4:
      return QuotaUsedText(QuotaFieldText(item.szValue4));
    default:
      return std::string();
  }
}

// Keys come from the raw fields, not from the shown text: column 0 sorts by symbol id although the
// cell starts with the name. Each column yields one key type for all its rows, so rows compare by
// value, and numbers compare as numbers: 9 comes before 10.
RuvoQuotaSortKey CRuvoQueryQuotaRec::GetSortKey(const NXP_QUOTA_ITEM& item, int nColumn) {
  switch (nColumn) {
    case 0:
      return QuotaFieldText(item.szSymbol);
    case 1:
      return QuotaKey(QuotaFieldText(item.szValue1), item.cFlag1);
    case 2:
      return std::atoi(QuotaFieldText(item.szValue2).c_str());
    case 3:
      return QuotaKey(QuotaFieldText(item.szValue3), item.cFlag3);
    case 4:
      return std::atoi(QuotaFieldText(item.szValue4).c_str());
    default:
      return std::monostate{};
  }
}

void CRuvoQueryQuotaRec::GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                                         int nItemIndex) {
  auto* view = dynamic_cast<CViewRuvoQueryQuota*>(pView);
  strText = view && pRow ? view->GetCellText(pRow->GetIndex(), nItemIndex) : std::string();
}

void CRuvoQueryQuotaRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                        XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  // The base must run first, because the view's text and colour then overwrite what it put into
  // the metrics.
  CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
  DrawRuvoStockCell(pDrawArgs, pItemMetrics,
                    [](CWnd* parent, int row, int column) -> std::optional<std::string> {
                      auto* view = dynamic_cast<CViewRuvoQueryQuota*>(parent);
                      if (!view) return std::nullopt;
                      return view->GetCellText(row, column);
                    });
}

// ---- The view ----

CViewRuvoQueryQuota::CViewRuvoQueryQuota() : CViewTitleReport(kTemplate) {}

CViewRuvoQueryQuota::~CViewRuvoQueryQuota() {
  // The items point into the answer, so the list is emptied before the answer is released.
  m_items.clear();
  if (m_pResult) m_pResult->Release();
}

void CViewRuvoQueryQuota::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

void CViewRuvoQueryQuota::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

int CViewRuvoQueryQuota::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_QUERY, kQueryId)) return -1;
  // The symbol's label, box and buttons stand where the query button was.
  const CRect button = ShiftQueryButtonRight(kQuotaLabelWidth + kQuotaEditWidth +
                                             2 * kQuotaButtonWidth + 4 * kQuotaGap);
  // The space made is 60 + 120 + 2 * 60 + 4 * 4 = 316 pixels. From the old button's left edge the
  // label starts at 0, the box at 64, the symbol button at 188 and the all button at 252; that one
  // ends at 312, leaving a last gap of 4 before the moved button.
  int x = button.left;
  const int top = button.top;
  if (!m_label.Create(win::LoadStringText(kQuotaSymbolCaption).c_str(), WS_CHILD | WS_VISIBLE,
                      CRect(x, top + 3, x + kQuotaLabelWidth, top + kQuotaControlHeight), this,
                      kLabelId))
    return -1;
  x += kQuotaLabelWidth + kQuotaGap;
  if (!m_editSymbol.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                           CRect(x, top, x + kQuotaEditWidth, top + kQuotaControlHeight), this,
                           kSymbolEdit))
    return -1;
  m_editSymbol.LimitText(31);
  x += kQuotaEditWidth + kQuotaGap;
  if (!m_btnSymbol.Create(win::LoadStringText(kQueryId).c_str(),
                          WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                          CRect(x, top, x + kQuotaButtonWidth, top + kQuotaControlHeight), this,
                          kQuerySymbolButton))
    return -1;
  x += kQuotaButtonWidth + kQuotaGap;
  if (!m_btnAll.Create(
          win::LoadStringText(kQuotaQueryAllCaption).c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
          CRect(x, top, x + kQuotaButtonWidth, top + kQuotaControlHeight), this, kQueryAllButton))
    return -1;
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kQuotaColumns, static_cast<int>(std::size(kQuotaColumns))))
    return -1;
  SetupColumns(m_pGrid.get());
  return 0;
}

void CViewRuvoQueryQuota::OnInitialUpdate() {
  // When the update is to be skipped, the shown answer and the typed symbol stay, and only the
  // layout is refreshed.
  if (SkipInitialUpdate()) {
    AfterResult();
    return;
  }
  CViewTitleReport::OnInitialUpdate();
  ClearResult();
  if (m_editSymbol.m_hWnd) m_editSymbol.SetWindowText("");
  AfterResult();
  // Comes last, because the clearing above would wipe a restored answer.
  RestoreCachedResult();
}

void CViewRuvoQueryQuota::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  // A lost connection empties the page; a new one starts no query from here.
  if (!bConnected) {
    ClearResult();
    if (CTitleLabelKind* label = GetTitleLabel(3)) label->SetWindowText("");
  }
}

// The rows go first, since they point into the answer. The pointer is then nulled, so a repeated
// call, as in OnDestroy followed by the destructor, releases nothing twice.
void CViewRuvoQueryQuota::ClearResult() {
  ClearRows();
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
}

void CViewRuvoQueryQuota::ClearRows() {
  m_items.clear();
  // The positions refer to the old items. An empty index also makes the next answer start in its
  // own order.
  m_sortIndex.clear();
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(nullptr, 0);
    grid->Populate();
  }
}

void CViewRuvoQueryQuota::FillRows() {
  ClearRows();
  if (!m_pResult) return;
  // Null entries are skipped, so a position in m_items can differ from the one in the answer; the
  // sort index counts in m_items.
  for (int i = 0; i < m_pResult->GetCount(); ++i)
    if (const NXP_QUOTA_ITEM* item = m_pResult->GetAt(i)) m_items.push_back(item);
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  grid->SetVirtualMode(new CRuvoQueryQuotaRec, static_cast<int>(m_items.size()));
  grid->Populate();
  grid->FitColumns(TRUE, 0, kFitMinWidth);
  grid->RedrawControl();
}

BOOL CViewRuvoQueryQuota::CheckReady() { return CheckRuvoStockReady(this); }

void CViewRuvoQueryQuota::OnQuerySymbol() {
  SetQueryLog(1);
  if (!CheckReady()) return;
  if (ResolveRuvoQuerySymbol(this, m_editSymbol, m_strQuerySymbol)) StartQuery();
}

void CViewRuvoQueryQuota::OnQueryAll() {
  SetQueryLog(1);
  // The checks come before the box and the symbol are cleared, so a refused query leaves both as
  // they were.
  if (!CheckReady()) return;
  if (m_editSymbol.m_hWnd) m_editSymbol.SetWindowText("");
  // MakeRequest reads this member, not the box, so it must be cleared before the query starts.
  m_strQuerySymbol.clear();
  StartQuery();
}

BOOL CViewRuvoQueryQuota::MakeRequest() {
  const NXP_QUOTA_INFO info = MakeQuotaInfo(m_strQuerySymbol);
  return SendRuvoStockRequest(this, [&info](ITSObject* object, ITSRequest** request) {
    return NXPRequest_Quota(object, request, &info);
  });
}

BOOL CViewRuvoQueryQuota::OnRequestResult(ITSResult* pResult) {
  // The old answer is released before m_pResult is used as the output pointer, which would
  // otherwise overwrite and leak it. As a result, a failed or missing answer leaves the grid
  // empty.
  ClearResult();
  if (!pResult || !NXPResult_Quota(pResult, &m_pResult) || !m_pResult) {
    // Nulled so that a later ClearResult does not release a pointer left by a failed call.
    m_pResult = nullptr;
    return FALSE;
  }
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  FillRows();
  return TRUE;
}

BOOL CViewRuvoQueryQuota::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd)
    grid->FitColumns(TRUE, 0, kFitMinWidth);
  return TRUE;
}

BOOL CViewRuvoQueryQuota::CacheResult(ITSResult* pResult) {
  return KeepRuvoStockAnswer(this, pResult);
}

BOOL CViewRuvoQueryQuota::RestoreCachedResult() { return RestoreRuvoStockAnswer(this); }

const NXP_QUOTA_ITEM* CViewRuvoQueryQuota::GetItemAt(int nRow) const {
  return RuvoQuotaItemAt(m_sortIndex, m_items, nRow);
}

std::string CViewRuvoQueryQuota::GetCellText(int nRow, int nColumn) const {
  const NXP_QUOTA_ITEM* item = GetItemAt(nRow);
  return item ? CRuvoQueryQuotaRec::GetCellText(*item, nColumn) : std::string();
}

std::string& CViewRuvoQueryQuota::GetVirtualCellText(std::string& strText, int nRow, int nColumn) {
  strText = GetCellText(nRow, nColumn);
  // An empty cell, such as a used amount of 0, is passed on as one space here; GetCellText itself
  // returns it empty.
  if (strText.empty()) strText = " ";
  return strText;
}

void CViewRuvoQueryQuota::OnSortColumn(int nColumn) {
  // Only records the column; the sorting waits for OnSortChanged. The -1 of an unsortable header
  // fails the range test, so the former column stays.
  if (nColumn >= 0 && nColumn < CRuvoQueryQuotaRec::kColumnCount) m_nSortColumn = nColumn;
}

void CViewRuvoQueryQuota::OnSortChanged() {
  ResortRuvoQuotaIndex(this, m_sortIndex, static_cast<int>(m_items.size()), [this](int p) {
    const NXP_QUOTA_ITEM* item = m_items[static_cast<std::size_t>(p)];
    return item ? CRuvoQueryQuotaRec::GetSortKey(*item, m_nSortColumn) : RuvoQuotaSortKey{};
  });
}

void CViewRuvoQueryQuota::Layout(int cx, int cy) { LayoutGridToBottom(cx, cy); }

void CViewRuvoQueryQuota::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  // A minimised window reports no usable size, so the grid keeps its last layout.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
}

void CViewRuvoQueryQuota::OnDestroy() {
  // Runs before the base, while the grid's window still exists to be emptied.
  ClearResult();
  CViewTitleReport::OnDestroy();
}

BOOL CViewRuvoQueryQuota::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED || (code == 0 && lParam == 0)) {
    if (id == kQuerySymbolButton) {
      OnQuerySymbol();
      return TRUE;
    }
    // The title's own query button acts like the all button: it clears the box and asks for
    // everything. Only kQuerySymbolButton uses the typed symbol.
    if (id == kQueryAllButton || id == kQueryId) {
      OnQueryAll();
      return TRUE;
    }
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewRuvoQueryQuota::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // By now the click has recorded the column and the header holds the new direction, the two
  // things the sort needs.
  if (IsRuvoSortNotify(lParam)) {
    OnSortChanged();
    *pResult = 0;
    return TRUE;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

BOOL CViewRuvoQueryQuota::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (int column = -1; IsRuvoHeaderClick(message, wParam, column)) {
    OnSortColumn(column);
    *pResult = 1;
    return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}
