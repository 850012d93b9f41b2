/*
 * Lists a day's stock matches in a virtual grid: the records of one broker answer are copied into
 * m_rows, and the shown rows are derived from that copy. MakeRequest asks for all trade kinds,
 * OnRequestResult keeps the records, and FillMatchRows applies the two combos, so changing a combo
 * needs no new request. For a shown row the view looks up a position in m_rows, and ImportRowAt
 * turns the record there into an order. OnCreate registers the view with the stock pool and
 * OnDestroy takes it off again. The free functions for the requery rule, the trading date, the
 * trade-kind combo and the sending of requests are shared with the order page.
 */
#include "qo/report/ViewRuvoStockQueryMatch.h"

#include "qo/report/StockQueryRules.h"

#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "feed/Messages.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ViewTabContainer.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTexts.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoUtil/QoLogMgr.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoStockQueryMatchRec, CRuvoVirtualQueryRec)
IMPLEMENT_DYNCREATE(CViewRuvoStockQueryMatch, CViewRuvoStockVirtualQuery)

namespace {

constexpr int kMatchAccountColumn = RUVO_MATCH_COL_ACCOUNT;
constexpr int kMatchTimeColumn = RUVO_MATCH_COL_TIME;
constexpr int kMatchConditionColumn = RUVO_MATCH_COL_COND;
constexpr int kMatchPriceColumn = RUVO_MATCH_COL_PRICE;
constexpr int kMatchMessageColumn = RUVO_MATCH_COL_MESSAGE;
constexpr int kMatchFitMin = CViewRuvoStockVirtualQuery::kFitMinWidth;
constexpr UINT kDetailPriceCaption = 67204;
constexpr UINT kSummaryPriceCaption = 61007;
// The page the main frame shows while a relayed requery counts.
constexpr int kMatchTradePageId = 4;
constexpr LPARAM kStockQueryRequeryCode = 1;

#define MATCH_COLUMN(index, caption, width, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, align, 0, 1, 1 }

// Captions of this page's own: the ids other grids share name other columns there.
const ReportColumnDef kMatchColumns[] = {
    MATCH_COLUMN(0, 61014, 180, 1), MATCH_COLUMN(1, 67200, 180, 1), MATCH_COLUMN(2, 67201, 180, 1),
    MATCH_COLUMN(3, 67202, 180, 1), MATCH_COLUMN(4, 61120, 60, 1),  MATCH_COLUMN(5, 61002, 180, 1),
    MATCH_COLUMN(6, 67203, 180, 2), MATCH_COLUMN(7, 67204, 180, 2), MATCH_COLUMN(8, 67205, 180, 2),
    MATCH_COLUMN(9, 67206, 180, 1),
};
#undef MATCH_COLUMN

}  // namespace

// ---- The row ----

CRuvoStockQueryMatchRec::CRuvoStockQueryMatchRec() {
  // Cells are added in column order, because an item's place here is the index its column reads.
  // Six cells come first (0 to 5), the loop adds three numbers (6 to 8) and the message text is
  // cell 9, which agrees with the ten entries of kMatchColumns. A cell added or moved here needs
  // the same change in that table.
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemDateTime);
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CQuickRecordItemType(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  for (int i = RUVO_MATCH_COL_QTY; i <= RUVO_MATCH_COL_AMOUNT; ++i)
    AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemText(std::string()));
}

// ---- The requery rule ----

bool AcceptsStockQueryRequery(bool bRelayed, bool bVisibleView, bool bFromSelf, LPARAM nCode,
                              int nActivePage) {
  // A plain requery skips the other tests. A relayed one must pass all of them: with code 1 and
  // page 4 it counts, with code 1 and page 3 it is dropped.
  if (!bRelayed) return true;
  return bVisibleView && !bFromSelf && nCode == kStockQueryRequeryCode && nActivePage == kMatchTradePageId;
}

// Works out the arguments of the rule from the message: wParam is the sender's window and lParam
// the code. If either is zero the message is a plain requery and counts.
bool AcceptsStockQueryRequery(CViewTitleBase* pView, WPARAM wParam, LPARAM lParam) {
  if (!pView) return false;
  // Without a main frame host the page stays -1, which is not 4, so a relayed broadcast is then
  // refused while a plain requery still counts.
  int page = -1;
  if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pView)))
    page = frame->GetActivePageID();
  return AcceptsStockQueryRequery(wParam != 0 && lParam != 0,
                                  FindOwnerQotViewHwnd(pView) == pView->m_hWnd,
                                  reinterpret_cast<HWND>(wParam) == pView->m_hWnd, lParam, page);
}

// ---- The query steps of the stock pages ----

int32_t StockQueryTradeDate(const std::string& strServiceId, int nTradeKind) {
  // The current time is the fallback. It is replaced only when the proxy call succeeds and returns
  // a time above zero, so a failed call or an empty date gives today.
  QOV_TDATE date{};
  std::time_t when = std::time(nullptr);
  if (QOVGetTDate(strServiceId.c_str(), CDealMgr::ConvertTT2TDateType(nTradeKind), &date) &&
      date.tDate > 0)
    when = static_cast<std::time_t>(date.tDate);
  std::tm tm{};
  localtime_r(&when, &tm);
  // Packs the local calendar day into decimal digits. tm_year counts from 1900 and tm_mon from 0,
  // hence the two corrections: tm_mon 2 and tm_mday 7 add 3 * 100 + 7 = 307, so the number ends in
  // 0307. The day follows the time zone of the process.
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

// Builds one request that covers several accounts and sends it without waiting; the answer comes
// back later through the view's OnRequestResult. Without a service object it returns before
// anything is allocated. After that point each path runs through the wipe and the releases at the
// end, so a new early return in between would leak the object and leave account data in memory.
BOOL SendStockAccountsQuery(CViewTitleBase* pView, StockQueryRequestFn fnRequest,
                            const NXP_QUERY_INFO& info) {
  CDealMgr* deals = DealMgr();
  const std::string tsid = deals ? deals->GetActServiceTSID() : std::string();
  ITSObject* object = deals ? deals->GetTSObject(tsid) : nullptr;
  if (!object) return FALSE;
  ITSRequest* request = nullptr;
  std::vector<NXP_ACCOUNT_INFO> accounts;
  BOOL sent = FALSE;
  // The order of the tests matters: the accounts are collected only once a request exists, and an
  // empty account list sends nothing.
  if (fnRequest(object, &request, &info) && request &&
      pView->BuildAccountInfos(object, accounts) && !accounts.empty()) {
    // One refused account stops the whole send, so the page does not show an answer that silently
    // lacks an account.
    bool added = true;
    for (const NXP_ACCOUNT_INFO& account : accounts)
      if (request->AddAccInfo(&account) < 0) added = false;
    if (added && SendRequestAsync(pView, request)) {
      // The request is recorded as pending only after the send succeeded; a failed send leaves no
      // pending entry behind.
      pView->AddPendingRequest(request);
      sent = TRUE;
    }
  }
  // The local copies are wiped whether or not the request went out. This has to stay after the
  // AddAccInfo loop, which reads them.
  for (NXP_ACCOUNT_INFO& account : accounts) std::memset(&account, 0, sizeof account);
  if (request) request->Release();
  object->Release();
  return sent;
}

void LogShortStockQueryAnswer(const char* pszView, const char* pszShort) {
  // Not an answer of the page's records: nothing of it is shown.
  CQoLogMgr::WriteLog(pszView, "CHECK_RESULT", pszShort);
}

// ---- The view ----

CViewRuvoStockQueryMatch::CViewRuvoStockQueryMatch() : CViewRuvoStockVirtualQuery(kTemplate) {}

// Hands the row back to the record's base colours; the order is not looked at, unlike on the order
// page, which colours each row by its order.
void CViewRuvoStockQueryMatch::GetRowMetrics(CRuvoVirtualQueryRec* pRecord,
                                             XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                             XTP_REPORTRECORDITEM_METRICS* pItemMetrics,
                                             const COrder*) {
  if (pRecord) pRecord->GetBaseRowMetrics(pDrawArgs, pItemMetrics);
}

// Takes a position in m_rows, not a row on the screen; GetRowPosition does that translation first,
// so sorting never moves the records. False means there is no record at that position or it could
// not be read as a match.
bool CViewRuvoStockQueryMatch::ImportRowAt(int nPosition, COrder& order) const {
  const NXP_QUERYMATCH_RECORD* record = m_rows.RecordAtPosition(nPosition);
  return record && order.ImportMatchResData(record);
}

CViewRuvoStockQueryMatch::~CViewRuvoStockQueryMatch() = default;

void CViewRuvoStockQueryMatch::SetViewType(int nViewType) {
  // The base runs first so that the title set afterwards is the one that stands.
  CViewTitleReport::SetViewType(nViewType);
  m_strTitle = win::LoadStringText(kTitle);
}

bool CViewRuvoStockQueryMatch::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return IsRuvoStockPageAccount(pAccount);
}

int CViewRuvoStockQueryMatch::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // -1 makes the window creation fail, so nothing below may run on a half-built view.
  if (CViewRuvoStockVirtualQuery::OnCreate(lpCreateStruct) == -1) return -1;
  // The page offers no order actions.
  for (int i = 0; i < 5; ++i) {
    GetActionButton(i).ShowWindow(SW_HIDE);
    GetActionButton(i).EnableWindow(FALSE);
  }
  // Must be paired with RemoveNotifyWnd in OnDestroy, or the pool would keep a view that is gone.
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(this, 1);
  return 0;
}

void CViewRuvoStockQueryMatch::OnDestroy() {
  // The view leaves the pool before its rows are dropped, so no pool notice is directed at a page
  // that is being taken down.
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(this);
  ClearMatches();
  CViewRuvoStockVirtualQuery::OnDestroy();
}

void CViewRuvoStockQueryMatch::ClearMatches() {
  // The kept rows go before the grid is emptied, because GetRowCount and the cell texts read from
  // m_rows.
  m_rows.Clear();
  ClearVirtualRows();
}

void CViewRuvoStockQueryMatch::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  // The query form's combos and columns are this page's own.
  CViewTitleReport::OnInitialUpdate();
  // The steps below depend on their order. The columns must exist before ApplyMatchColumns, which
  // does nothing while there are fewer than ten, and the mode combo must be filled before it,
  // because the mode decides which columns show. The fit comes last and so works with the final
  // visibility.
  ClearMatches();
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  BuildReportColumns(grid, kMatchColumns, static_cast<int>(std::size(kMatchColumns)));
  SetupColumns(grid);
  FillTradeKindCombo();
  FillModeCombo();
  if (CDealMgr* deals = DealMgr()) deals->InitTaxAndFee();
  ApplyMatchColumns();
  grid->FitColumns(TRUE, kMatchAccountColumn, kMatchFitMin);
}

void FillStockTradeKindCombo(CWnd* pView, CComboBox& combo) {
  // The selection is read first because ResetContent drops it. It is an index into the list, not a
  // trade kind.
  const int previous = combo.GetCurSel();
  combo.ResetContent();
  const std::string tsid = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  const bool foreign =
      DealMgr() && (DealMgr()->GetSupportTrade(tsid) & kStockForeignSupportBit) != 0;
  for (const StockTradeKindEntry& entry : GetStockTradeKindEntries()) {
    if (entry.bNeedsForeignSupport && !foreign) continue;
    const int i = combo.AddString(win::LoadStringText(entry.nText).c_str());
    // The kind is stored with the entry because a skipped foreign entry moves the later ones up by
    // one, so an index does not identify a kind.
    combo.SetItemData(i, static_cast<DWORD_PTR>(entry.nKind));
  }
  SelectStockTradeKindForMode(pView, combo, true, previous);
}

void SelectStockTradeKindForMode(CWnd* pView, CComboBox& combo, bool bFill, int nRemembered) {
  std::vector<int> kinds;
  // The kinds are collected in list order, so the index that the rule returns is also the combo's
  // index.
  for (int i = 0; i < combo.GetCount(); ++i) kinds.push_back(static_cast<int>(combo.GetItemData(i)));
  auto* host = dynamic_cast<IQotViewHost*>(GetOwnerOrParentWnd(pView));
  // -1 stands for an owner that is no view host and therefore has no page mode to follow.
  const int mode = host ? host->GetPageMode() : -1;
  const int entry = SelectStockTradeKindEntry(kinds, mode, nRemembered, bFill);
  // A negative result leaves the combo as it is. Just after a fill that means no selection, which
  // SelectedTradeKind reports as -1.
  if (entry >= 0) combo.SetCurSel(entry);
}

void CViewRuvoStockQueryMatch::FillTradeKindCombo() { FillStockTradeKindCombo(this, GetFilterCombo()); }

void CViewRuvoStockQueryMatch::FillModeCombo() {
  CComboBox& combo = GetOpenOnlyCombo();
  const int previous = combo.GetCurSel();
  combo.ResetContent();
  for (const auto& [text, data] :
       std::vector<std::pair<UINT, int>>{{61121, kModeSummary}, {61122, kModeDetail}}) {
    const int i = combo.AddString(win::LoadStringText(text).c_str());
    combo.SetItemData(i, static_cast<DWORD_PTR>(data));
  }
  // Keeps the user's choice over a refill. On the first fill GetCurSel gives -1, so entry 1, the
  // detail mode, is chosen; a remembered 0 stays on summary.
  combo.SetCurSel(previous >= 0 && previous < combo.GetCount() ? previous : 1);
}

int CViewRuvoStockQueryMatch::SelectedTradeKind() const {
  auto& combo = const_cast<CViewRuvoStockQueryMatch*>(this)->GetFilterCombo();
  const int sel = combo.m_hWnd ? combo.GetCurSel() : -1;
  // -1 covers both a combo without a window and one without a selection. The const_cast is there
  // only because the combo getter is not const; nothing is changed.
  return sel >= 0 ? static_cast<int>(combo.GetItemData(sel)) : -1;
}

bool CViewRuvoStockQueryMatch::IsDetailMode() const {
  auto& combo = const_cast<CViewRuvoStockQueryMatch*>(this)->GetOpenOnlyCombo();
  const int sel = combo.m_hWnd ? combo.GetCurSel() : -1;
  // No selection counts as detail, the same default that FillModeCombo picks, so columns and rows
  // agree before the combo is filled.
  return sel < 0 || static_cast<int>(combo.GetItemData(sel)) != kModeSummary;
}

void CViewRuvoStockQueryMatch::ApplyMatchColumns() {
  CQotReportCtrl* grid = GetGrid();
  CXTPReportColumns* columns = grid ? grid->GetColumns() : nullptr;
  // GetAt below works by index, so the full set of columns must be there. This also lets a service
  // change arrive before the columns are built.
  if (!columns || columns->GetCount() < CRuvoStockQueryMatchRec::kColumnCount) return;
  const bool detail = IsDetailMode();
  CComboBox* accounts = GetAccountCombo();
  // One entry in the account combo leaves nothing to tell apart, so the column shows from two
  // entries on.
  columns->GetAt(kMatchAccountColumn)->SetVisible(accounts && accounts->GetCount() > 1);
  columns->GetAt(kMatchMessageColumn)->SetVisible(detail);
  columns->GetAt(kMatchTimeColumn)->SetVisible(detail);
  // Needs both detail mode and a service that is not simulated. Message and time depend on the
  // mode alone, since a summed row stands for several matches.
  columns->GetAt(kMatchConditionColumn)
      ->SetVisible(detail && !(DealMgr() && DealMgr()->IsTradeSimType(0)));
  columns->GetAt(kMatchPriceColumn)
      ->SetCaption(win::LoadStringText(detail ? kDetailPriceCaption : kSummaryPriceCaption));
  grid->RedrawControl();
}

void CViewRuvoStockQueryMatch::OnTradeServiceChanged(const std::string& strServiceId,
                                                     BOOL bConnected) {
  CViewRuvoStockVirtualQuery::OnTradeServiceChanged(strServiceId, bConnected);
  // Matches of a lost connection are not kept on the page. The columns are then set again in
  // either case, because the account count and the simulated state they depend on are read anew.
  if (!bConnected) ClearMatches();
  ApplyMatchColumns();
}

BOOL CViewRuvoStockQueryMatch::MakeRequest() {
  NXP_QUERY_INFO info{};
  info.nTDate = StockQueryTradeDate(DealMgr() ? DealMgr()->GetActServiceTSID() : std::string(),
                                    m_nViewType);
  // Every kind is requested whatever the combo shows; the filter works later on the kept answer.
  info.nTradeType = COrderUtil::Transform(kStockAllTradeKinds);
  // A query that is logged sends 0 and others send 1. The same test in OnRequestResult decides
  // whether the stock manager is told.
  info.nFlag = IsQueryLog() ? 0 : 1;
  return SendStockAccountsQuery(this, &NXPRequest_QueryMatch, info);
}

BOOL CViewRuvoStockQueryMatch::OnRequestResult(ITSResult* pResult) {
  // Clears before the answer is examined, so a failed or empty result leaves an empty page rather
  // than old matches. The order page compares with its old rows first and clears later.
  ClearMatches();
  ITSResultRecords* records = nullptr;
  if (!pResult || !NXPResult_QueryMatch(pResult, &records, nullptr) || !records) return FALSE;
  std::vector<NXP_QUERYMATCH_RECORD> answer;
  KeepStockQueryAnswer(records, answer, "CViewRuvoStockQueryMatch", "short match records");
  // The records can be released here because KeepStockQueryAnswer has copied them by value.
  records->Release();
  m_rows.SetAnswer(std::move(answer));
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  if (IsQueryLog()) PostToStockMgr(this, 1);
  return FillMatchRows();
}

BOOL CViewRuvoStockQueryMatch::FillMatchRows() {
  if (!m_rows.HasAnswer()) return FALSE;
  // The rows are about to be derived anew, so the sort mark in the header would no longer describe
  // them.
  ClearSortMark();
  m_rows.Fill(SelectedTradeKind(), IsDetailMode());
  InstallRows();
  return TRUE;
}

BOOL CViewRuvoStockQueryMatch::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == CBN_SELCHANGE && (id == IDC_QUERY_FILTER || id == IDC_QUERY_OPEN_ONLY)) {
    // Only the mode affects columns and caption. They are set before the rows are refilled, so the
    // new rows appear under the right headings.
    if (id == IDC_QUERY_OPEN_ONLY) ApplyMatchColumns();
    FillMatchRows();
    return TRUE;
  }
  // The combos are handled first, then the account combo and query button, and the base gets what
  // is left.
  if (OnAccountOrQueryCommand(wParam, lParam)) return TRUE;
  return CViewRuvoStockVirtualQuery::OnCommand(wParam, lParam);
}

BOOL CViewRuvoStockQueryMatch::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                         LRESULT* pResult) {
  // The shared page messages come first; a trade notice is taken here with result 0 and does not
  // reach the base, so it is not handled twice.
  if (OnStockPageMessage(message, wParam, lParam, pResult)) return TRUE;
  if (message == NXP_TRADE_NOTIFY_MESSAGE) {
    OnTradeNoticeMessage(wParam, lParam, 4);
    *pResult = 0;
    return TRUE;
  }
  return CViewRuvoStockVirtualQuery::OnMessage(message, wParam, lParam, pResult);
}
