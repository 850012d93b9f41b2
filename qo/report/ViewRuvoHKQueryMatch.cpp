/*
 * Asks for the day's Hong Kong matches with one query and lists the answer in a virtual grid.
 * MakeRequest sends the query, OnRequestResult keeps the answer in m_pResult, and ShowRows fills
 * m_rows from it by the mode and market boxes, so a change of either box needs no new query.
 * ImportRowAt turns one held record into a COrder for the base class. m_rows is filled from the
 * held answer, so ReleaseResult clears the rows before it lets the answer go. OnInitialUpdate
 * builds the columns before it fills the boxes and restores the stored choice.
 */
#include "qo/report/ViewRuvoHKQueryMatch.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <sstream>

#include "NXProxy2/NXProxy2.h"
#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKQueryOrder.h"
#include "qo/report/ViewRuvoStockQueryMatch.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoHKQueryMatchRec, CRuvoVirtualQueryRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKQueryMatch, CViewRuvoStockVirtualQuery)

namespace {

// The query's trade kind: every Hong Kong match; the trading date's kind.
constexpr int kHKMatchQueryTradeKind = 99;
constexpr int kHKMatchTDateTradeKind = 199;
constexpr UINT kHKMatchDetailText = 67629;
constexpr UINT kHKMatchCombinedText = 67630;
constexpr UINT kHKMatchAllMarketsText = 61204;
// The price column's two captions. The column table starts with the detail one, and
// ApplyMatchColumns swaps them by the mode.
constexpr UINT kHKMatchDetailPrice = 67623;
constexpr UINT kHKMatchCombinedPrice = 67624;
// The requery code of the Hong Kong pages; the notice classifier's market kind.
constexpr int kHKMatchRequeryCode = 3;
// HandleHKDayPageMessage passes this on to OnTradeNotify; the order page hands over 39 there.
constexpr int kHKMatchNoticeMarket = 4;

// Only index, caption and alignment vary. The fixed fields make each column 180 wide, sortable and
// part of the width fitting.
#define HKMATCH_COLUMN(index, caption, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, 180, -1, 1, align, 0, 1, 1 }
// Captions: the page's own where the shared ids name other columns (67620 to 67628).
const ReportColumnDef kHKMatchColumns[] = {
    HKMATCH_COLUMN(0, 61014, 1),  HKMATCH_COLUMN(1, 67620, 1),  HKMATCH_COLUMN(2, 67621, 1),
    HKMATCH_COLUMN(3, 61021, 1),  HKMATCH_COLUMN(4, 61312, 1),  HKMATCH_COLUMN(5, 67622, 2),
    HKMATCH_COLUMN(6, 67623, 2),  HKMATCH_COLUMN(7, 67625, 2),  HKMATCH_COLUMN(8, 61094, 1),
    HKMATCH_COLUMN(9, 61218, 2),  HKMATCH_COLUMN(10, 67626, 2), HKMATCH_COLUMN(11, 61243, 1),
    HKMATCH_COLUMN(12, 67627, 1), HKMATCH_COLUMN(13, 61274, 1), HKMATCH_COLUMN(14, 61244, 1),
    HKMATCH_COLUMN(15, 67628, 1),
};
#undef HKMATCH_COLUMN

// Gives -1 when the box has no window or no choice. That keeps "nothing chosen" apart from item
// value 0, which is a real entry: all markets in one box, combined in the other.
int HKMatchItemDataOf(const CComboBox& combo) {
  const int sel = combo.m_hWnd ? combo.GetCurSel() : -1;
  return sel >= 0 ? static_cast<int>(combo.GetItemData(sel)) : -1;
}

// An account that fills the whole array has no closing null, so strnlen stops at the array's size.
// The pointer must not be null.
std::string HKMatchAccountText(const NXP_ACCOUNT_RECORD* pAccount) {
  return std::string(pAccount->szAccount, strnlen(pAccount->szAccount, sizeof pAccount->szAccount));
}

}  // namespace

// ---- The row record ----

CRuvoHKQueryMatchRec::CRuvoHKQueryMatchRec(HWND hView) {
  // Items are added in column order, so the first is the cell of column 0 and the last that of
  // column 15. An item put in or taken out here shifts the later cells against kHKMatchColumns.
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemDateTime);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemText(std::string()));
  for (int i = RUVO_HKMATCH_COL_QTY; i <= RUVO_HKMATCH_COL_AMOUNT; ++i)
    AddItem(new CRecordItemVirtualNumber);
  AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CRecordItemVirtualNumber);
  AddItem(new CRecordItemVirtualText(std::string(), hView));
  AddItem(new CXTPReportRecordItemDateTime);
  for (int i = RUVO_HKMATCH_COL_ACCKIND; i <= RUVO_HKMATCH_COL_MULTICURRENCY; ++i)
    AddItem(new CXTPReportRecordItemText(std::string()));
}

// ---- The view ----

CViewRuvoHKQueryMatch::CViewRuvoHKQueryMatch() : CViewRuvoStockVirtualQuery(kTemplate) {}

CViewRuvoHKQueryMatch::~CViewRuvoHKQueryMatch() {
  // Takes effect only while an answer is still held; ReleaseResult nulls the pointer, so nothing
  // is released twice after OnDestroy.
  if (m_pResult) m_pResult->Release();
}

bool CViewRuvoHKQueryMatch::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount &&
         (pAccount->nAccType == QOV_ACC_DEFAULT || pAccount->nAccType == QOV_ACC_HK);
}

void CViewRuvoHKQueryMatch::SetQueryUiState(BOOL bEnable) {
  // Only the query button follows the query's state; the account and market boxes are left as they
  // are.
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

void CViewRuvoHKQueryMatch::SetViewType(int nViewType) {
  CViewRuvoStockVirtualQuery::SetViewType(nViewType);
  SetTitleText(kTitle);
}

void CViewRuvoHKQueryMatch::GetRowMetrics(CRuvoVirtualQueryRec* pRecord,
                                          XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                          XTP_REPORTRECORDITEM_METRICS* pItemMetrics,
                                          const COrder*) {
  // The order is ignored, so a row keeps the base look; the order page instead colours its rows by
  // the order.
  if (pRecord) pRecord->GetBaseRowMetrics(pDrawArgs, pItemMetrics);
}

CRuvoVirtualQueryRec* CViewRuvoHKQueryMatch::MakeTemplateRecord() {
  return new CRuvoHKQueryMatchRec(m_hWnd);
}

bool CViewRuvoHKQueryMatch::ImportRowAt(int nPosition, COrder& order) const {
  // nPosition is a position as m_rows.PositionAt gives it, not a grid row. Sorting changes that
  // mapping and leaves the records where they are.
  const NXP_QUERYMATCH_RECORD_HK* record = m_rows.RecordAtPosition(nPosition);
  if (!record) return false;
  order.m_nDealType = DEAL_HK;
  return order.ImportHKMatchResData(record);
}

int CViewRuvoHKQueryMatch::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewRuvoStockVirtualQuery::OnCreate(lpCreateStruct) == -1) return -1;
  // The page offers no order actions.
  for (int i = 0; i < 5; ++i) {
    // A hidden control in a dialog can still answer its accelerator key, so each button is
    // disabled as well as hidden.
    GetActionButton(i).ShowWindow(SW_HIDE);
    GetActionButton(i).EnableWindow(FALSE);
  }
  // Paired with RemoveNotifyWnd in OnDestroy.
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(this, 1);
  return 0;
}

void CViewRuvoHKQueryMatch::OnDestroy() {
  // Comes first because it reads the chosen account and the mode box, which must still be alive
  // and filled.
  SaveSettings();
  m_marketCodes.clear();
  if (GetMarketCombo().m_hWnd) GetMarketCombo().ResetContent();
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(this);
  ReleaseResult();
  CViewRuvoStockVirtualQuery::OnDestroy();
}

void CViewRuvoHKQueryMatch::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  // The form's boxes and columns are this page's own.
  CViewTitleReport::OnInitialUpdate();
  // Rows of an earlier answer go before the columns are built anew.
  ReleaseResult();
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  BuildReportColumns(grid, kHKMatchColumns, static_cast<int>(std::size(kHKMatchColumns)));
  SetupColumns(grid);
  FillModeBox();
  FillMarketBox();
  // The mode comes from the stored settings only.
  GetModeCombo().ShowWindow(SW_HIDE);
  GetModeCombo().EnableWindow(FALSE);
  if (CDealMgr* deals = DealMgr()) deals->InitTaxAndFee();
  // Needs both the columns and the mode box, so it follows them. RestoreSettings comes last since
  // it can only choose among entries that are already there.
  ApplyMatchColumns();
  grid->FitColumns(TRUE, GetFitColumn(), kFitMinWidth);
  RestoreSettings();
}

void CViewRuvoHKQueryMatch::FillModeBox() {
  CComboBox& modes = GetModeCombo();
  // Read before ResetContent, which drops the selection along with the entries.
  const int previous = modes.GetCurSel();
  modes.ResetContent();
  modes.SetItemData(modes.AddString(win::LoadStringText(kHKMatchCombinedText).c_str()),
                    kModeCombined);
  modes.SetItemData(modes.AddString(win::LoadStringText(kHKMatchDetailText).c_str()), kModeDetail);
  // With no earlier choice previous is -1, and entry 1, the detail mode, is taken.
  modes.SetCurSel(previous >= 0 && previous < modes.GetCount() ? previous : 1);
}

void CViewRuvoHKQueryMatch::FillMarketBox() {
  CComboBox& markets = GetMarketCombo();
  markets.ResetContent();
  m_marketCodes.clear();
  std::vector<CMarketInfo> supported, extra;
  if (CDealMgr* deals = DealMgr()) {
    const std::string tsid = deals->GetActServiceTSID();
    deals->GetSupportMarket(tsid, supported);
    deals->GetExtraMarket(tsid, extra);
  }
  // The supported markets stand first, so a code found in both lists takes its name and kind from
  // the supported one.
  std::vector<CMarketInfo> merged = supported;
  merged.insert(merged.end(), extra.begin(), extra.end());
  markets.SetItemData(markets.AddString(win::LoadStringText(kHKMatchAllMarketsText).c_str()), 0);
  // The view's markets: a comma-separated list of codes in the service's settings; only the
  // overseas ones (the Hong Kong market kind) belong here.
  std::stringstream codes(GetViewInfoText4());
  std::string code;
  // Pieces are compared as they stand, without trimming. Codes that are unknown, or not of the
  // overseas kind, are passed over.
  while (std::getline(codes, code, ',')) {
    auto found = std::find_if(merged.begin(), merged.end(),
                              [&](const CMarketInfo& m) { return m.code == code; });
    if (code.empty() || found == merged.end() || found->tradeType != NX_TT_FOREIGN) continue;
    // The code goes in before its size is taken, so item value n stands for m_marketCodes[n - 1].
    // If the second of three listed codes is passed over, the first gets 1 and the third gets 2.
    m_marketCodes.push_back(found->code);
    markets.SetItemData(markets.AddString(found->name.c_str()),
                        static_cast<DWORD_PTR>(m_marketCodes.size()));
  }
  // Choosing an entry from code sends no CBN_SELCHANGE, so no rows are filled here.
  markets.SetCurSel(0);
  int widest = 0;
  for (int i = 0; i < markets.GetCount(); ++i) {
    std::string text;
    markets.GetLBText(i, text);
    // Names are measured in bytes: a longest name of 20 bytes gives a list 20 * 7 + 16 = 156
    // pixels wide.
    widest = std::max(widest, static_cast<int>(text.size()));
  }
  // About one average character per byte, and the list's frame.
  markets.SetDroppedWidth(static_cast<UINT>(widest * 7 + 16));
}

std::string CViewRuvoHKQueryMatch::SelectedMarket() const {
  // An empty result means no market filter. It covers value 0, the -1 of a missing choice, and a
  // value past the end of the codes. The cast is needed only because the box's getter is not
  // const.
  const int data = HKMatchItemDataOf(const_cast<CViewRuvoHKQueryMatch*>(this)->GetMarketCombo());
  return data >= 1 && data <= static_cast<int>(m_marketCodes.size())
             ? m_marketCodes[static_cast<std::size_t>(data - 1)]
             : std::string();
}

bool CViewRuvoHKQueryMatch::IsDetailMode() const {
  // All but the combined value counts as detail, also the -1 of a box without a window or choice.
  return HKMatchItemDataOf(const_cast<CViewRuvoHKQueryMatch*>(this)->GetModeCombo()) !=
         kModeCombined;
}

void CViewRuvoHKQueryMatch::ApplyMatchColumns() {
  CQotReportCtrl* grid = GetGrid();
  CXTPReportColumns* columns = grid ? grid->GetColumns() : nullptr;
  // Guards the GetAt calls below: without a grid, or before all the page's columns exist, nothing
  // is changed.
  if (!columns || columns->GetCount() < RUVO_HKMATCH_COLUMNS) return;
  const bool detail = IsDetailMode();
  CComboBox* accounts = GetAccountCombo();
  // With at most one entry in the account box the column would tell the rows apart by nothing, so
  // it is hidden.
  columns->GetAt(RUVO_HKMATCH_COL_ACCOUNT)->SetVisible(!accounts || accounts->GetCount() > 1);
  columns->GetAt(RUVO_HKMATCH_COL_CURRENCY)->SetVisible(FALSE);
  columns->GetAt(RUVO_HKMATCH_COL_COSTS)->SetVisible(FALSE);
  // These belong to a single match, while a combined row stands for a whole order.
  for (int column : {RUVO_HKMATCH_COL_MATCHNO, RUVO_HKMATCH_COL_MARK, RUVO_HKMATCH_COL_DATE})
    columns->GetAt(column)->SetVisible(detail);
  columns->GetAt(RUVO_HKMATCH_COL_PRICE)
      ->SetCaption(win::LoadStringText(detail ? kHKMatchDetailPrice : kHKMatchCombinedPrice));
  grid->RedrawControl();
}

void CViewRuvoHKQueryMatch::OnTradeServiceChanged(const std::string& strServiceId,
                                                  BOOL bConnected) {
  CViewRuvoStockVirtualQuery::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) ReleaseResult();
  // The account column depends on the account box's entries, so it is judged again after the base
  // has handled the change.
  ApplyMatchColumns();
}

// ---- Rows ----

void CViewRuvoHKQueryMatch::ReleaseResult() {
  // The rows go before the answer they were filled from. Nulling the pointer afterwards lets this
  // run repeatedly.
  m_rows.Clear();
  ClearVirtualRows();
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
}

BOOL CViewRuvoHKQueryMatch::ShowRows() {
  if (!m_pResult) return FALSE;
  // Rows shown afresh come in the answer's order.
  ClearSortMark();
  m_rows.Fill(m_pResult, SelectedMarket(), IsDetailMode());
  // Comes after Fill, because the grid's row count is read from m_rows.
  InstallRows();
  return TRUE;
}

// ---- The query ----

BOOL CViewRuvoHKQueryMatch::MakeRequest() {
  NXP_QUERY_INFO info{};
  info.nTDate = StockQueryTradeDate(DealMgr() ? DealMgr()->GetActServiceTSID() : std::string(),
                                    kHKMatchTDateTradeKind);
  info.nTradeType = kHKMatchQueryTradeKind;
  // The query button turns the log on, which gives flag 0; a requery message turns it off, which
  // gives 1.
  info.nFlag = IsQueryLog() ? 0 : 1;
  return SendStockAccountsQuery(this, &NXPRequest_HKQueryMatch, info);
}

BOOL CViewRuvoHKQueryMatch::OnRequestResult(ITSResult* pResult) {
  // The old answer goes first, so a failed query leaves the page empty instead of showing stale
  // rows.
  ReleaseResult();
  ITSResultHKQueryMatch* list = nullptr;
  if (!pResult || !NXPResult_HKQueryMatch(pResult, &list) || !list) return FALSE;
  m_pResult = list;
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  // Only a query from the button is passed on. A requery taken by HandleHKDayPageMessage runs with
  // the log off, so its answer posts nothing and the pages do not set each other off without end.
  if (IsQueryLog()) PostToStockMgr(this, kHKMatchRequeryCode);
  return ShowRows();
}

BOOL CViewRuvoHKQueryMatch::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  // Lays the page out again at its present size; a window without an area is skipped.
  if (rc.Width() > 0 && rc.Height() > 0) OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
  return TRUE;
}

// ---- Settings: the chosen account and the mode ----

void CViewRuvoHKQueryMatch::SaveSettings() {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!account) return;
  // The entry is found by the class name, so renaming the class would lose sight of what was
  // stored.
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE);
  if (!entry) return;
  entry->strAccount = HKMatchAccountText(account);
  // Stores the entry's index, not its item value; -1 stands for no choice and is refused by
  // RestoreSettings.
  entry->nChoice = GetModeCombo().m_hWnd ? GetModeCombo().GetCurSel() : -1;
}

void CViewRuvoHKQueryMatch::RestoreSettings() {
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, TRUE);
  if (!entry || entry->strAccount.empty()) return;
  // The stored mode is used only together with its account: if the account cannot be chosen, the
  // mode stays as it is.
  if (!SelectAccountInCombo(entry->strAccount, TRUE)) return;
  CComboBox& modes = GetModeCombo();
  if (entry->nChoice >= 0 && entry->nChoice < modes.GetCount()) {
    modes.SetCurSel(entry->nChoice);
    // SetCurSel sends no message, so the columns have to be brought in line by hand.
    ApplyMatchColumns();
  }
}

// ---- Messages ----

BOOL CViewRuvoHKQueryMatch::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == CBN_SELCHANGE && id == IDC_QUERY_FILTER) {
    // The mode: columns and rows again.
    if (GetModeCombo().GetCurSel() >= 0) {
      ApplyMatchColumns();
      ShowRows();
      if (CQotReportCtrl* grid = GetGrid()) grid->FitColumns(TRUE, GetFitColumn(), kFitMinWidth);
    }
    return TRUE;
  }
  // On this page the open-only box holds the markets and the filter box the modes.
  if (code == CBN_SELCHANGE && id == IDC_QUERY_OPEN_ONLY) {
    ShowRows();
    AfterResult();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    const BOOL handled = CViewRuvoStockVirtualQuery::OnCommand(wParam, lParam);
    // Posted, so the query starts after this command has ended. The two zeros mark it as the
    // page's own requery, which is always accepted.
    PostMessage(QOT_REQUERY, 0, 0);
    return handled;
  }
  if (id == IDC_QUERY_BUTTON && (code == BN_CLICKED || code == 0)) {
    // Must precede RunQueryStep, since MakeRequest derives the query's flag from it.
    SetQueryLog(1);
    RunQueryStep();
    return TRUE;
  }
  return CViewRuvoStockVirtualQuery::OnCommand(wParam, lParam);
}

BOOL CViewRuvoHKQueryMatch::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  // The base sees only the messages that the shared handler leaves alone.
  return HandleHKDayPageMessage(*this, message, wParam, lParam, pResult, kHKMatchNoticeMarket) ||
         CViewRuvoStockVirtualQuery::OnMessage(message, wParam, lParam, pResult);
}
