/*
 * Lists the day's Hong Kong orders in a virtual grid and runs the commands on them: cancel,
 * modify, and the detail, match and currency dialogs. MakeRequest sends the query, OnRequestResult
 * keeps the answer in m_pResult, and FillRows fills m_rows from it by the status and market boxes.
 * One template record serves the rows, so PrepareCell sets its cells for the row at hand before a
 * draw and again before a click is judged. Check marks live in m_rows, and the batch cancel reads
 * them there. HandleHKDayPageMessage and its test for relayed requeries are shared with the page
 * of matches.
 */
#include "qo/report/ViewRuvoHKQueryOrder.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

#include "server/MVProxy2/MVProxy.h"
#include "NXProxy2/NXProxy2.h"
#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/RuvoHKClinchRecordDlg.h"
#include "qo/report/RuvoHKCurrencyDetailDlg.h"
#include "qo/report/RuvoHKDetailRecordDlg.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoStockQueryMatch.h"
#include "qo/report/ViewTabContainer.h"
#include "qo/report/ViewTexts.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderModify.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoHKQueryOrderRec, CRuvoVirtualQueryRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKQueryOrder, CViewRuvoStockVirtualQuery)

namespace {

// The check menu button (750): its caption, width and the menu's commands, which are also their
// texts' ids (check the buys, the sells, all, uncheck all).
constexpr UINT kHKSelectMenuCaption = 61000;
constexpr int kHKSelectButtonWidth = 80;
constexpr UINT kHKSelectCheckBuy = 58230;
// The query's trade kind: every Hong Kong order; the trading date's kind.
constexpr int kHKQueryTradeKind = 99;
constexpr int kHKTDateTradeKind = 199;
// The title and the texts of the boxes.
constexpr UINT kHKTitleText = 37299;
constexpr UINT kHKAllMarketsText = 61204;
constexpr UINT kHKStatusAllText = 61204;
constexpr UINT kHKStatusWorkingText = 37286;
constexpr UINT kHKStatusEndedText = 41412;
constexpr UINT kHKStatusUntouchedText = 67516;
constexpr UINT kHKCurrencyButtonText = 67512;
constexpr UINT kHKDetailButtonText = 67740;
constexpr UINT kHKMatchesButtonText = 67741;
// The requery code of the Hong Kong pages and the trade page that shows them.
constexpr LPARAM kHKRequeryCodeOrder = 3;
// A relayed requery is taken only while this page is the active one, if there is a main frame at
// all.
constexpr int kHKTradePageId = 4;
// The notice classifier's market kind of the Hong Kong pages.
constexpr int kHKNoticeMarketOrder = 39;
// The length of an order number's link ("A00000000").
constexpr int kHKStateLinkLength = 9;
// Three buttons fill the action cell's 114 pixels.
constexpr int kHKActionButtonWidth = 38;
// Leaves a little room in the currency column, which is 64 pixels wide.
constexpr int kHKCurrencyButtonWidth = 60;
// Action 6918's order action.
constexpr int kHKAction6918 = SEND_CANCEL_6;

// Captions: the page's own where the shared ids name other columns (67500 to 67515).
#define HK_COLUMN(index, caption, width, align, sortable, fit) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, sortable, align, 0, 1, fit }

// The indexes must follow the order in which CRuvoHKQueryOrderRec adds its items. The check,
// action and currency columns hold controls: they keep their own widths, cannot be sorted and take
// no part in the width fitting.
const ReportColumnDef kHKOrderColumns[] = {
    {RUNTIME_CLASS(CQotRepColCheck), 0, 61000, 36, -1, 0, 0, 1, 1, 0},
    HK_COLUMN(1, 67500, 114, 1, 0, 0),
    HK_COLUMN(2, 67501, 180, 1, 1, 1),
    HK_COLUMN(3, 67502, 180, 1, 1, 1),
    HK_COLUMN(4, 61013, 180, 1, 1, 1),
    HK_COLUMN(5, 67503, 180, 1, 1, 1),
    HK_COLUMN(6, 61002, 180, 1, 1, 1),
    HK_COLUMN(7, 67504, 180, 1, 1, 1),
    HK_COLUMN(8, 67505, 180, 1, 1, 1),
    HK_COLUMN(9, 67506, 180, 2, 1, 1),
    HK_COLUMN(10, 67507, 180, 2, 1, 1),
    HK_COLUMN(11, 67508, 180, 2, 1, 1),
    HK_COLUMN(12, 61025, 180, 2, 1, 1),
    HK_COLUMN(13, 61279, 180, 1, 1, 1),
    HK_COLUMN(14, 67509, 180, 1, 1, 1),
    HK_COLUMN(15, 67510, 180, 1, 1, 1),
    HK_COLUMN(16, 67511, 180, 1, 1, 1),
    HK_COLUMN(17, 61325, 180, 1, 1, 1),
    HK_COLUMN(18, 67512, 64, 1, 0, 0),
    HK_COLUMN(19, 67513, 180, 1, 1, 1),
};
#undef HK_COLUMN

// Gives -1 without a window or a choice; SelectedStatus and SelectedMarket both read that as
// "all".
int HKItemDataOf(const CComboBox& combo) {
  const int sel = combo.m_hWnd ? combo.GetCurSel() : -1;
  return sel >= 0 ? static_cast<int>(combo.GetItemData(sel)) : -1;
}

}  // namespace

bool AcceptsHKOrderRequery(bool bRelayed, bool bVisibleView, bool bFromSelf, LPARAM nCode,
                           bool bHasFrame, int nActivePage) {
  // The page's own requery, posted with two zeros, passes without further tests. A relayed one
  // must come from another window, carry code 3 and find this view shown. With a main frame the
  // active page must also be 4: page 4 passes, page 5 does not, and without a frame the page
  // number is not looked at.
  if (!bRelayed) return true;
  return bVisibleView && !bFromSelf && nCode == kHKRequeryCodeOrder &&
         (!bHasFrame || nActivePage == kHKTradePageId);
}

// Returns TRUE with *pResult set when the message is dealt with, and FALSE to let the caller hand
// it to its base class.
BOOL HandleHKDayPageMessage(CViewRuvoStockVirtualQuery& view, UINT message, WPARAM wParam,
                            LPARAM lParam, LRESULT* pResult, int nNoticeMarket) {
  switch (message) {
    case QOT_REQUERY: {
      CWnd* frame = GetOwnerMainFrame(&view);
      // Stays -1 when the frame is missing or is not a CMainFrameHost. In the second case there is
      // a frame but no matching page, so a relayed requery is turned down.
      int page = -1;
      if (auto* host = DYNAMIC_DOWNCAST(CMainFrameHost, frame)) page = host->GetActivePageID();
      const bool shown = FindOwnerQotViewHwnd(&view) == view.m_hWnd;
      // For a relayed requery wParam is the sender's window and lParam the code; both must be set
      // for it to count as relayed.
      if (AcceptsHKOrderRequery(wParam != 0 && lParam != 0, shown,
                                reinterpret_cast<HWND>(wParam) == view.m_hWnd, lParam,
                                frame != nullptr, page)) {
        // With the log off the answer is not passed on to other pages, which would otherwise start
        // querying in turn.
        view.SetQueryLog(0);
        view.RunQueryCommand();
      }
      *pResult = 1;
      return TRUE;
    }
    case NXP_TRADE_NOTIFY_MESSAGE:
      // lParam carries a pointer to the notice record; the market kind is what differs between the
      // two pages that call this.
      view.OnTradeNotify(static_cast<int>(wParam),
                         reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam), nNoticeMarket);
      *pResult = 0;
      return TRUE;
    // Taken here with result 1, so the base class does not get to see it.
    case CViewTabContainer::kForwardedMessage:
      *pResult = 1;
      return TRUE;
  }
  return FALSE;
}

// ---- The row record ----

CRuvoHKQueryOrderRec::CRuvoHKQueryOrderRec(HWND hView) {
  // Items are added in column order, starting with the check cell of column 0; a change here must
  // be matched in kHKOrderColumns.
  AddItem(new CQotRecItemCheck(0, std::string()));
  auto* actions = new CQuickButtonArray;
  // The order of the three buttons matters: PrepareCell asks GetRowButton for them by index, with
  // cancel as 0, the detail as 1 and the matches as 2.
  actions->Add(QUERY_ROW_CANCEL, 14);
  // The grid draws an action's name in place of its image: the two record buttons name theirs.
  actions->Add(CViewRuvoHKQueryOrder::kCmdDetail, 24)->strCaption =
      win::LoadStringText(kHKDetailButtonText);
  actions->Add(CViewRuvoHKQueryOrder::kCmdMatches, 23)->strCaption =
      win::LoadStringText(kHKMatchesButtonText);
  AddItem(new CQuickRecItemIconButton(actions, kHKActionButtonWidth));
  for (int i = RUVO_HKORDER_COL_DATE; i <= RUVO_HKORDER_COL_ORDERNO; ++i)
    AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CReportRecordItemProdID(std::string(), std::string()));
  CXTPReportRecordItem* state = AddItem(new CRecordItemVirtualText(std::string(), hView));
  // The link lies on the first nine characters in the shared cell, whatever the row. IsLinkCell
  // decides for each row whether it is underlined, and ShowStateDetail whether a click on it does
  // anything.
  state->AddHyperlink(0, kHKStateLinkLength);
  for (int i = RUVO_HKORDER_COL_CAPTION; i <= RUVO_HKORDER_COL_MATCHED; ++i)
    AddItem(new CRecordItemVirtualNumber);
  for (int i = RUVO_HKORDER_COL_TIME2; i <= RUVO_HKORDER_COL_SOURCE; ++i)
    AddItem(new CXTPReportRecordItemText(std::string()));
  auto* currency = new CQuickButtonArray;
  // The only button of its cell, so PrepareCell reaches it as index 0.
  currency->AddText(CViewRuvoHKQueryOrder::kCmdCurrency, win::LoadStringText(kHKCurrencyButtonText));
  AddItem(new CQuickRecItemIconButton(currency, kHKCurrencyButtonWidth));
  AddItem(new CXTPReportRecordItemText(std::string()));
}

// ---- The view ----

CViewRuvoHKQueryOrder::CViewRuvoHKQueryOrder() : CViewRuvoStockVirtualQuery(kTemplate) {}

CViewRuvoHKQueryOrder::~CViewRuvoHKQueryOrder() {
  // Takes effect only while an answer is still held, since ClearResult nulls the pointer after
  // releasing it.
  if (m_pResult) m_pResult->Release();
}

bool CViewRuvoHKQueryOrder::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount &&
         (pAccount->nAccType == QOV_ACC_DEFAULT || pAccount->nAccType == QOV_ACC_HK);
}

void CViewRuvoHKQueryOrder::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

void CViewRuvoHKQueryOrder::SetViewType(int nViewType) {
  CViewRuvoStockVirtualQuery::SetViewType(nViewType);
  SetTitleText(kHKTitleText);
}

void CViewRuvoHKQueryOrder::GetRowMetrics(CRuvoVirtualQueryRec*, XTP_REPORTRECORDITEM_DRAWARGS*,
                                          XTP_REPORTRECORDITEM_METRICS* pItemMetrics,
                                          const COrder* pOrder) {
  // Without an order the background stays as the caller set it.
  if (pOrder) pItemMetrics->clrBackground = GetRuvoOrderRowColor(*pOrder);
}

CRuvoVirtualQueryRec* CViewRuvoHKQueryOrder::MakeTemplateRecord() {
  return new CRuvoHKQueryOrderRec(m_hWnd);
}

bool CViewRuvoHKQueryOrder::ImportRowAt(int nPosition, COrder& order) const {
  const NXP_QUERYORDER_RECORD_HK* record = m_rows.RecordAtPosition(nPosition);
  // A position without a record leaves the order untouched and gives false.
  return record && order.ImportHKQueryResData(record);
}

void CViewRuvoHKQueryOrder::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  // Runs the direct base's version, which the page of matches steps over. Without a grid window
  // the work ends after it, and the boxes and the menu stay unfilled.
  CViewRuvoStockVirtualQuery::OnInitialUpdate();
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  BuildReportColumns(grid, kHKOrderColumns, static_cast<int>(std::size(kHKOrderColumns)));
  SetupColumns(grid);
  // Rows of an earlier answer go before the boxes that filter them are filled again.
  ClearResult();
  FillStatusCombo();
  FillMarketCombo();
  SetupSelectMenu();
  grid->FitColumns(TRUE, GetFitColumn(), kFitMinWidth);
}

int CViewRuvoHKQueryOrder::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewRuvoStockVirtualQuery::OnCreate(lpCreateStruct) == -1) return -1;
  // One menu button takes the four selection buttons' place; the batch cancel stays.
  for (int i = 0; i < 4; ++i) {
    // Buttons 0 to 3 are hidden and disabled, but their windows stay: button 0 still gives the
    // menu button its place, here and in OnSize.
    GetActionButton(i).ShowWindow(SW_HIDE);
    GetActionButton(i).EnableWindow(FALSE);
  }
  // The menu button takes the command id IDC_QUERY_CHECK_ALL, so OnCommand has to tell it by its
  // window handle. If it cannot be made, -1 stops the creation of the page.
  if (!m_btnSelect.CreateOver(this, GetActionButton(0), kHKSelectMenuCaption, IDC_QUERY_CHECK_ALL,
                              kHKSelectButtonWidth))
    return -1;
  // Done last, so a page whose creation fails is not registered. OnDestroy takes the window out
  // again.
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(this, 1);
  return 0;
}

void CViewRuvoHKQueryOrder::OnSize(UINT nType, int cx, int cy) {
  // The base goes first, so that the menu button is put over the place button 0 has just been
  // given.
  CViewRuvoStockVirtualQuery::OnSize(nType, cx, cy);
  // A size message can come before the buttons exist, as sizing may happen while the window is
  // still being created.
  if (m_btnSelect.m_hWnd && GetActionButton(0).m_hWnd)
    m_btnSelect.PlaceOver(this, GetActionButton(0), kHKSelectButtonWidth);
}

void CViewRuvoHKQueryOrder::OnDestroy() {
  // The ids and the box entries are emptied together, because the entries' values are places in
  // m_marketIds.
  m_marketIds.clear();
  m_supported.clear();
  if (GetMarketCombo().m_hWnd) GetMarketCombo().ResetContent();
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(this);
  ClearResult();
  CViewRuvoStockVirtualQuery::OnDestroy();
}

void CViewRuvoHKQueryOrder::SetupSelectMenu() {
  // FillMenu gets the first command and the handlers in the menu's order: buys, sells, all, none.
  // Swapping two handlers would make an entry do what another one's text says.
  m_btnSelect.FillMenu<CViewRuvoHKQueryOrder>(
      kHKSelectCheckBuy,
      {&CViewRuvoHKQueryOrder::CheckBuyRows, &CViewRuvoHKQueryOrder::CheckSellRows,
       &CViewRuvoHKQueryOrder::CheckAllRows, &CViewRuvoHKQueryOrder::UncheckAllRows});
}

void CViewRuvoHKQueryOrder::OpenSelectMenu() {
  // With TPM_RETURNCMD the menu hands back the chosen command instead of sending it to the window
  // as WM_COMMAND.
  m_btnSelect.ShowMenuBelow(this, TPM_LEFTALIGN | TPM_RETURNCMD, this);
}

void CViewRuvoHKQueryOrder::FillStatusCombo() {
  CComboBox& states = GetStatusCombo();
  states.ResetContent();
  const std::pair<UINT, int> entries[] = {{kHKStatusAllText, RUVO_HKORDER_ALL},
                                          {kHKStatusWorkingText, RUVO_HKORDER_WORKING},
                                          {kHKStatusEndedText, RUVO_HKORDER_ENDED},
                                          {kHKStatusUntouchedText, RUVO_HKORDER_UNTOUCHED}};
  for (const auto& [text, data] : entries) {
    const int i = states.AddString(win::LoadStringText(text).c_str());
    // The entry carries its status value, so SelectedStatus does not depend on the order of the
    // entries.
    states.SetItemData(i, static_cast<DWORD_PTR>(data));
  }
  states.SetCurSel(0);
}

void CViewRuvoHKQueryOrder::FillMarketCombo() {
  CComboBox& markets = GetMarketCombo();
  markets.ResetContent();
  m_marketIds.clear();
  m_supported.clear();
  std::vector<CMarketInfo> supported, extra;
  if (CDealMgr* deals = DealMgr()) {
    const std::string tsid = deals->GetActServiceTSID();
    deals->GetSupportMarket(tsid, supported);
    deals->GetExtraMarket(tsid, extra);
  }
  // Only the supported markets go in here. This list decides whether rows can be checked and acted
  // on, while the extra markets below merely add choices to the filter box.
  for (const CMarketInfo& m : supported) m_supported.push_back(m.code);
  markets.SetItemData(markets.AddString(win::LoadStringText(kHKAllMarketsText).c_str()), 0);
  std::vector<CMarketInfo> merged = supported;
  merged.insert(merged.end(), extra.begin(), extra.end());
  // The view's markets: a comma-separated list of ids in the service's settings.
  std::stringstream ids(GetViewInfoText4());
  std::string id;
  while (std::getline(ids, id, ',')) {
    auto found = std::find_if(merged.begin(), merged.end(),
                              [&](const CMarketInfo& m) { return m.code == id; });
    // Empty pieces and ids found in neither list are passed over. Unlike the page of matches, the
    // market's trade kind is not tested.
    if (id.empty() || found == merged.end()) continue;
    m_marketIds.push_back(found->code);
    // The id is already in the list, so the first entry gets value 1 and value n stands for
    // m_marketIds[n - 1]; 0 remains for all markets.
    markets.SetItemData(markets.AddString(found->name.c_str()),
                        static_cast<DWORD_PTR>(m_marketIds.size()));
  }
  markets.SetCurSel(0);
}

std::string CViewRuvoHKQueryOrder::SelectedMarket() const {
  const int data = HKItemDataOf(const_cast<CViewRuvoHKQueryOrder*>(this)->GetFilterCombo());
  // Value 2 picks m_marketIds[1]. Values of 0, -1 or past the end give an empty string, which
  // means no market filter.
  return data >= 1 && data <= static_cast<int>(m_marketIds.size())
             ? m_marketIds[static_cast<std::size_t>(data - 1)]
             : std::string();
}

int CViewRuvoHKQueryOrder::SelectedStatus() const {
  const int data = HKItemDataOf(const_cast<CViewRuvoHKQueryOrder*>(this)->GetOpenOnlyCombo());
  return data < 0 ? RUVO_HKORDER_ALL : data;
}

bool CViewRuvoHKQueryOrder::IsOrderMarketSupported(const COrder&) const {
  // Every row of the answer is of the Hong Kong market.
  return IsHKMarketSupported(NXP_HK_ORDER_MARKET, m_supported);
}

void CViewRuvoHKQueryOrder::OnTradeServiceChanged(const std::string& strServiceId,
                                                  BOOL bConnected) {
  CViewRuvoStockVirtualQuery::OnTradeServiceChanged(strServiceId, bConnected);
  // Without the service the held orders are dropped, so no command can be run on them.
  if (!bConnected) ClearResult();
}

// ---- Rows ----

void CViewRuvoHKQueryOrder::ClearResult() {
  // The rows go before the answer they were filled from; the nulled pointer makes a repeated call
  // harmless to the reference count.
  m_rows.ClearRows();
  ClearVirtualRows();
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
}

BOOL CViewRuvoHKQueryOrder::FillRows() {
  if (!m_pResult) return FALSE;
  // Rows shown afresh come in their own order.
  ClearSortMark();
  // Both filters are read from the boxes at each call, so a changed choice takes effect on the
  // held answer without a new query.
  m_rows.Fill(m_pResult, SelectedStatus(), SelectedMarket());
  InstallRows();
  return TRUE;
}

BOOL CViewRuvoHKQueryOrder::IsLinkCell(int nColumn, int nRow) {
  if (nColumn != RUVO_HKORDER_COL_STATE) return FALSE;
  // The order is fetched anew for the asked row; a row that yields none has no link.
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  return data.HasOrder() && HKOrderHasDetailLink(*data.order) ? TRUE : FALSE;
}

// ---- The query ----

BOOL CViewRuvoHKQueryOrder::MakeRequest() {
  NXP_QUERY_INFO info{};
  info.nTDate = StockQueryTradeDate(DealMgr() ? DealMgr()->GetActServiceTSID() : std::string(),
                                    kHKTDateTradeKind);
  info.nTradeType = kHKQueryTradeKind;
  // Flag 0 goes with a query from the button, which turns the log on, and 1 with a requery, which
  // turns it off.
  info.nFlag = IsQueryLog() ? 0 : 1;
  // Asks for merged orders; OnRequestResult reads the answer with NXPResult_HKQueryOrder.
  return SendStockAccountsQuery(this, &NXPRequest_HKQueryMergeOrder, info);
}

BOOL CViewRuvoHKQueryOrder::OnRequestResult(ITSResult* pResult) {
  // Clearing comes before the answer is examined, so after a failed query the page is empty and no
  // old order can be cancelled from it.
  ClearResult();
  ITSResultHKQueryOrder* list = nullptr;
  if (!pResult || !NXPResult_HKQueryOrder(pResult, &list) || !list) return FALSE;
  m_pResult = list;
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  // Tells the other pages only about a query from the button. Requeries run with the log off,
  // which ends the chain after one round.
  if (IsQueryLog()) PostToStockMgr(this, static_cast<int>(kHKRequeryCodeOrder));
  return FillRows();
}

// ---- Checks ----

void CViewRuvoHKQueryOrder::CheckAllRows() {
  // The marks are set in m_rows, not in cells, since the one record cannot remember them for each
  // row. PrepareCell puts them into the check cell when a row is drawn.
  m_rows.CheckAll(true, m_supported);
  if (GetGrid()) GetGrid()->Populate();
}
void CViewRuvoHKQueryOrder::UncheckAllRows() {
  m_rows.CheckAll(false, m_supported);
  if (GetGrid()) GetGrid()->Populate();
}
void CViewRuvoHKQueryOrder::CheckBuyRows() {
  // Goes by the side letter, B for buys and S for sells in the method below.
  m_rows.CheckSide('B');
  if (GetGrid()) GetGrid()->Populate();
}
void CViewRuvoHKQueryOrder::CheckSellRows() {
  m_rows.CheckSide('S');
  if (GetGrid()) GetGrid()->Populate();
}
void CViewRuvoHKQueryOrder::ToggleRowCheck(int nRow) {
  // m_supported goes along so that the row's market can be taken into account.
  m_rows.Toggle(nRow, m_supported);
  if (GetGrid()) GetGrid()->RedrawControl();
}

// ---- Row actions ----

RuvoHKRowButton CViewRuvoHKQueryOrder::GetRowButton(int nRow, int nButton) {
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  // Command 0 tells PrepareCell to keep the button's present command and image and only disable
  // it.
  if (!data.HasOrder()) return {0, 0, false};
  return GetHKRowButton(*data.order, nButton, IsOrderMarketSupported(*data.order));
}

bool CViewRuvoHKQueryOrder::IsCurrencyButtonEnabled(int nRow) {
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  return data.HasOrder() &&
         IsHKCurrencyButtonEnabled(*data.order, IsOrderMarketSupported(*data.order));
}

std::string CViewRuvoHKQueryOrder::TradeIdOf(const COrder& order) {
  char id[64] = {};
  // The trade id is used only when the call returns 1 and has written some text; otherwise the
  // order's own symbol stands in, so the dialogs get a name in either case.
  return MVGetTradeID(order.m_strSymbol.c_str(), id) == 1 && id[0] ? std::string(id)
                                                                    : order.m_strSymbol;
}

LRESULT CViewRuvoHKQueryOrder::RunRowCommand(int nRow, int nCommand) {
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  // A row without an order, or a missing deal manager, ends the command without a message. The
  // result is 1 on each path, so it does not tell whether something was sent.
  if (!data.HasOrder() || !DealMgr()) return 1;
  // The command works on its own copy. The modify dialog gets a pointer to it, and what is sent
  // after IDOK is that same copy, while the row's order stays as it was.
  COrder order = *data.order;
  switch (nCommand) {
    case QUERY_ROW_CANCEL:
      SendOrderCopies(this, {order}, SEND_CANCEL);
      break;
    case kCmdAction6918:
      SendOrderCopies(this, {order}, kHKAction6918);
      break;
    case QUERY_ROW_MODIFY: {
      COrderModify dlg(&order, this);
      dlg.SetCreditType(DealMgr()->GetCreditType());
      // Leaving the dialog in another way than IDOK sends nothing.
      if (qoDoModal(&dlg) == IDOK) SendOrderCopies(this, {order}, SEND_MODIFY);
      break;
    }
    case kCmdDetail: {
      // This dialog and the two below only get the order and its trade id; their result is not
      // used and nothing is sent from here afterwards.
      CRuvoHKDetailRecordDlg dlg(&order, TradeIdOf(order), this);
      qoDoModal(&dlg);
      break;
    }
    case kCmdMatches: {
      CRuvoHKClinchRecordDlg dlg(&order, TradeIdOf(order), this);
      qoDoModal(&dlg);
      break;
    }
    case kCmdCurrency: {
      CRuvoHKCurrencyDetailDlg dlg(&order, TradeIdOf(order), this);
      qoDoModal(&dlg);
      break;
    }
  }
  return 1;
}

void CViewRuvoHKQueryOrder::CancelCheckedRows() {
  std::vector<COrder> orders;
  // Runs over the rows now shown, so orders that the status or market filter leaves out are not
  // collected.
  for (int row = 0; row < m_rows.GetRowCount(); ++row) {
    if (!m_rows.IsChecked(row)) continue;
    VIEW_ROW_DATA data;
    GetOrderAt(data, row);
    // Copies are gathered first and sent in one call below, so the whole batch goes out together.
    if (data.HasOrder()) orders.push_back(*data.order);
  }
  // With nothing checked the user gets a message and no request is made.
  if (orders.empty()) {
    ShowMessageBox(this, win::LoadStringText(IDS_QUERY_NONE_CHECKED).c_str(), 0);
    return;
  }
  if (DealMgr()) SendOrderCopies(this, orders, SEND_CANCEL);
}

void CViewRuvoHKQueryOrder::ShowStateDetail(int nRow) {
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  // Tested again here because the link area is part of the shared cell and says nothing about the
  // clicked row.
  if (!data.HasOrder() || !HKOrderHasDetailLink(*data.order)) return;
  // The broker's message and the detail that follows it, titled by the trade pane.
  const COrder& o = *data.order;
  std::string text = o.m_strCodeText;
  // The line break goes in only between two texts: "A" and "B" give two lines, while a detail
  // alone starts without an empty line. If both are empty, the status text is shown instead.
  if (!o.m_strStatusDetail.empty()) text += (text.empty() ? "" : "\n") + o.m_strStatusDetail;
  if (text.empty()) text = o.m_strStatusText;
  ShowMessageBox(this, text.c_str(), MB_ICONINFORMATION);
}

// Sets the shared cell for one row. Each property has to be written both ways, on and off, or a
// row would show what the row before it left behind.
void CViewRuvoHKQueryOrder::PrepareCell(XTP_NM_REPORTRECORDITEM* pItem) {
  if (!pItem->pRow || !pItem->pItem || !pItem->pColumn) return;
  const int row = pItem->pRow->GetIndex();
  switch (pItem->pColumn->GetItemIndex()) {
    case RUVO_HKORDER_COL_CHECK: {
      VIEW_ROW_DATA data;
      GetOrderAt(data, row);
      // Bit 0x01 of the order's actions must be set and the market supported for the row to take a
      // check mark.
      const bool live = data.HasOrder() && (data.order->m_nActions & 0x01) &&
                        IsOrderMarketSupported(*data.order);
      pItem->pItem->SetEditable(live);
      // A row that cannot be checked is drawn without a mark, whatever m_rows holds for it.
      pItem->pItem->SetChecked(live && m_rows.IsChecked(row));
      break;
    }
    case RUVO_HKORDER_COL_ACTIONS:
      if (auto* cell = dynamic_cast<CQuickRecItemIconButton*>(pItem->pItem)) {
        for (int i = 0; i < cell->GetActions()->GetSize(); ++i) {
          const RuvoHKRowButton b = GetRowButton(row, i);
          auto* action = cell->GetActions()->GetAt(i);
          // A command of 0 leaves the id and image as they are; the line after this block then
          // only greys the button out.
          if (b.nCommand) {
            action->nActionID = b.nCommand;
            action->nImageID = b.nImage;
          }
          action->bEnabled = b.bEnabled ? 1 : 0;
        }
      }
      break;
    case RUVO_HKORDER_COL_STATE:
      if (auto* cell = dynamic_cast<CRecordItemVirtualText*>(pItem->pItem))
        cell->SetUnderline(IsLinkCell(RUVO_HKORDER_COL_STATE, row));
      break;
    case RUVO_HKORDER_COL_CURRENCY:
      if (auto* cell = dynamic_cast<CQuickRecItemIconButton*>(pItem->pItem))
        if (cell->GetActions()->GetSize() > 0)
          cell->GetActions()->GetAt(0)->bEnabled = IsCurrencyButtonEnabled(row) ? 1 : 0;
      break;
  }
}

int CViewRuvoHKQueryOrder::HitRowButton(XTP_NM_REPORTRECORDITEM* pItem) {
  // The click is judged after PrepareCell has set the cell for the clicked row. Otherwise the
  // buttons would still have the commands and states of the row drawn last.
  return HitLiveIconButton(pItem, [this](XTP_NM_REPORTRECORDITEM* item) { PrepareCell(item); });
}

// ---- Messages ----

BOOL CViewRuvoHKQueryOrder::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // The id alone is not enough, as the menu button borrowed it from one of the selection buttons;
  // the window handle in lParam settles which one sent it.
  if (id == IDC_QUERY_CHECK_ALL && m_btnSelect.m_hWnd &&
      reinterpret_cast<HWND>(lParam) == m_btnSelect.m_hWnd) {
    OpenSelectMenu();
    return TRUE;
  }
  if (id == IDC_QUERY_CANCEL_CHECKED && (code == BN_CLICKED || code == 0)) {
    CancelCheckedRows();
    return TRUE;
  }
  // On this page the open-only box holds the status choice and the filter box the markets; on the
  // page of matches the latter holds the mode.
  if (code == CBN_SELCHANGE && id == IDC_QUERY_OPEN_ONLY) {
    FillRows();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_QUERY_FILTER) {
    FillRows();
    CRect rc;
    GetClientRect(&rc);
    // Lays the page out again at its present size, which also puts the menu button back in place.
    OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    // The base takes over the new account first; the posted requery then runs after this command
    // and asks for that account's orders.
    const BOOL handled = CViewRuvoStockVirtualQuery::OnCommand(wParam, lParam);
    PostMessage(QOT_REQUERY, 0, 0);
    return handled;
  }
  if (id == IDC_QUERY_BUTTON && (code == BN_CLICKED || code == 0)) {
    // Set before the step runs, because MakeRequest takes the flag from it and OnRequestResult
    // decides by it whether to tell the other pages.
    SetQueryLog(1);
    RunQueryStep();
    return TRUE;
  }
  return CViewRuvoStockVirtualQuery::OnCommand(wParam, lParam);
}

BOOL CViewRuvoHKQueryOrder::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // Only the grid's notices may be read as XTP_NM_REPORTRECORDITEM below, so those of other
  // controls leave here.
  if (!hdr || hdr->idFrom != IDC_VIEW_REPORT)
    return CViewRuvoStockVirtualQuery::OnNotify(wParam, lParam, pResult);
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  // Stays -1 when the notice names no column, which matches none of the column tests below.
  const int column = item->pColumn ? item->pColumn->GetItemIndex() : -1;
  switch (hdr->code) {
    case QOTN_CELL_DRAW:
      PrepareCell(item);
      *pResult = 0;
      return TRUE;
    case QOTN_ROW_ACTION: {
      *pResult = 1;
      if (!item->pRow) return TRUE;
      // Only these two columns have buttons. HitRowButton gives 0 when the click met none that
      // counts, and then no command runs.
      if (column == RUVO_HKORDER_COL_ACTIONS || column == RUVO_HKORDER_COL_CURRENCY)
        if (const int command = HitRowButton(item)) RunRowCommand(item->pRow->GetIndex(), command);
      return TRUE;
    }
    // Nothing to do for these: the marks are changed by the click below, through m_rows.
    case XTP_NM_REPORT_CHECKED:
    case QOTN_CELL_CHOSEN:
      *pResult = 0;
      return TRUE;
    case NM_CLICK:
      if (column == RUVO_HKORDER_COL_CHECK) {
        if (item->pRow) {
          ToggleRowCheck(item->pRow->GetIndex());
        } else {
          // The check column's header checks every cancellable row, or clears them again.
          m_bCheckAll = !m_bCheckAll;
          // The flag has already been flipped here, so its new value picks the action: true
          // checks, false clears.
          m_bCheckAll ? CheckAllRows() : UncheckAllRows();
        }
      }
      *pResult = 0;
      return TRUE;
    case XTP_NM_REPORT_HYPERLINK:
      if (item->pRow && column == RUVO_HKORDER_COL_STATE) ShowStateDetail(item->pRow->GetIndex());
      *pResult = 0;
      return TRUE;
  }
  return CViewRuvoStockVirtualQuery::OnNotify(wParam, lParam, pResult);
}

BOOL CViewRuvoHKQueryOrder::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  // The shared handler goes first, and the base gets only the messages for which it returns FALSE.
  return HandleHKDayPageMessage(*this, message, wParam, lParam, pResult, kHKNoticeMarketOrder) ||
         CViewRuvoStockVirtualQuery::OnMessage(message, wParam, lParam, pResult);
}
