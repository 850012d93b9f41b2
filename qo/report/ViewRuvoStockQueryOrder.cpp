#include "qo/report/ViewRuvoStockQueryOrder.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <ctime>
#include <memory>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "feed/Messages.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeQueryRec.h"
#include "qo/report/StockQueryRules.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewOrderDetailDlg.h"
#include "qo/report/ViewRuvoStockQueryMatch.h"
#include "qo/report/ViewTabContainer.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderModify.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/StockMgr2.h"
#include "qoUtil/QoLogMgr.h"
#include "win/Module.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"

IMPLEMENT_DYNCREATE(CViewRuvoStockQueryOrder, CViewQuery)

namespace {

// The selection menu button (750): its caption, width and the menu's commands, which are also
// their texts' ids.
constexpr UINT kSelectMenuCaption = 61000;
constexpr int kSelectButtonWidth = 80;
constexpr UINT kSelectCheckBuy = 58230;
constexpr UINT kSelectCheckSell = 58231;
constexpr UINT kSelectCheckAll = 58232;
constexpr UINT kSelectUncheckAll = 58233;

// The trade kind of the query: every kind (the view filters its rows itself).
constexpr int kAllTradeKinds = 4;
// The symbol column does not narrow below this when the columns are fitted.
constexpr int kSymbolColumn = 5;
constexpr int kFitMin = 60;
// The order-number cell of a row and the length of its link ("A00000000").
constexpr int kOrderNoItem = 3;
constexpr std::size_t kOrderNoLinkLength = 9;
// The images of the row buttons.
constexpr int kCancelImage = 14;
constexpr int kModifyImage = 30;
constexpr int kChangeImage = 29;
// The action bits of an order record: 6902 (reduce) and 6903 (change the price) allowed.
constexpr int kActionReduce = 0x02;
constexpr int kActionChange = 0x04;

#define ORDER_CHECK_COLUMN(caption) \
  { RUNTIME_CLASS(CQotRepColCheck), 0, caption, 36, 0, 1, 0, 1, 1, 0 }
#define ORDER_COLUMN(index, caption, width, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, align, 0, 1, 1 }

// One column per cell of a CStockQueryRec row: check, actions, time, order number, order kind,
// symbol, lots, price, lots taken away, lots matched, status.
const ReportColumnDef kOrderColumns[] = {
    ORDER_CHECK_COLUMN(61000),          ORDER_COLUMN(1, 61011, 60, 1),
    ORDER_COLUMN(2, 61010, 150, 1),     ORDER_COLUMN(3, 59266, 90, 1),
    ORDER_COLUMN(4, 61003, 90, 1),      ORDER_COLUMN(5, 61002, 150, 1),
    ORDER_COLUMN(6, 61008, 80, 2),      ORDER_COLUMN(7, 61006, 80, 2),
    ORDER_COLUMN(8, 61200, 80, 2),      ORDER_COLUMN(9, 61009, 80, 2),
    ORDER_COLUMN(10, 61005, 120, 1),
};

}  // namespace

CViewRuvoStockQueryOrder::CViewRuvoStockQueryOrder() : CViewQuery(kTemplate) {}

CViewRuvoStockQueryOrder::~CViewRuvoStockQueryOrder() = default;

bool CViewRuvoStockQueryOrder::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return IsRuvoStockPageAccount(pAccount);
}

void CViewRuvoStockQueryOrder::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

void CViewRuvoStockQueryOrder::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  CViewQuery::OnInitialUpdate();
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  BuildReportColumns(grid, kOrderColumns, static_cast<int>(std::size(kOrderColumns)));
  SetupColumns(grid);
  FillFilterCombos();
  SetupSelectMenu();
  grid->FitColumns(TRUE, kSymbolColumn, kFitMin);
}

int CViewRuvoStockQueryOrder::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewQuery::OnCreate(lpCreateStruct) == -1) return -1;
  // One menu button takes the four selection buttons' place; the batch cancel stays.
  for (int i = 0; i < 4; ++i) {
    GetActionButton(i).ShowWindow(SW_HIDE);
    GetActionButton(i).EnableWindow(FALSE);
  }
  if (!m_btnSelect.Create(win::LoadStringText(kSelectMenuCaption).c_str(),
                          WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_OWNERDRAW, CRect(0, 0, 80, 22),
                          this, IDC_QUERY_CHECK_ALL))
    return -1;
  m_btnSelect.SetFont(GetActionButton(0).GetFont(), FALSE);
  PlaceSelectButton();
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(this, 1);
  return 0;
}

void CViewRuvoStockQueryOrder::OnSize(UINT nType, int cx, int cy) {
  CViewQuery::OnSize(nType, cx, cy);
  PlaceSelectButton();
}

void CViewRuvoStockQueryOrder::PlaceSelectButton() {
  if (!m_btnSelect.m_hWnd || !GetActionButton(0).m_hWnd) return;
  CRect first;
  GetActionButton(0).GetWindowRect(&first);
  ScreenToClient(&first);
  m_btnSelect.MoveWindow(first.left, first.top, kSelectButtonWidth, first.Height(), TRUE);
}

void CViewRuvoStockQueryOrder::SetupSelectMenu() {
  m_btnSelect.ClearMenu();
  CMenu& menu = m_btnSelect.GetMenu();
  if (!menu.GetSafeHmenu()) menu.CreatePopupMenu();
  for (UINT id = kSelectCheckBuy; id <= kSelectUncheckAll; ++id)
    menu.AppendMenu(MF_STRING, id, win::LoadStringText(id).c_str());
  m_btnSelect.SetCommandHandler(kSelectCheckBuy, &CViewRuvoStockQueryOrder::CheckBuyRows);
  m_btnSelect.SetCommandHandler(kSelectCheckSell, &CViewRuvoStockQueryOrder::CheckSellRows);
  m_btnSelect.SetCommandHandler(kSelectCheckAll, &CViewRuvoStockQueryOrder::CheckAllRows);
  m_btnSelect.SetCommandHandler(kSelectUncheckAll, &CViewRuvoStockQueryOrder::UncheckAllRows);
}

void CViewRuvoStockQueryOrder::OpenSelectMenu() {
  CRect rc;
  m_btnSelect.GetWindowRect(&rc);
  m_btnSelect.ShowMenu(this, TPM_LEFTALIGN | TPM_RETURNCMD, rc.left, rc.bottom, this);
}

void CViewRuvoStockQueryOrder::CheckAllRows() {
  if (GetGrid()) GetGrid()->SetCheckAll(TRUE, kCheckColumn);
}
void CViewRuvoStockQueryOrder::UncheckAllRows() {
  if (GetGrid()) GetGrid()->SetCheckAll(FALSE, kCheckColumn);
}
void CViewRuvoStockQueryOrder::CheckBuyRows() { CheckAllSide(1); }
void CViewRuvoStockQueryOrder::CheckSellRows() { CheckAllSide(0); }

void CViewRuvoStockQueryOrder::OnDestroy() {
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(this);
  m_answer.clear();
  CViewQuery::OnDestroy();
}

void CViewRuvoStockQueryOrder::FillFilterCombos() {
  FillStockTradeKindCombo(this, GetFilterCombo());
  CComboBox& states = GetOpenOnlyCombo();
  states.ResetContent();
  for (const auto& [text, data] : std::vector<std::pair<UINT, int>>{
           {59530, kStockStateAll}, {37286, kStockStateOpen}, {41412, kStockStateClosed}}) {
    const int i = states.AddString(win::LoadStringText(text).c_str());
    states.SetItemData(i, static_cast<DWORD_PTR>(data));
  }
  states.SetCurSel(0);
}

int CViewRuvoStockQueryOrder::SelectedItemData(CComboBox& combo) const {
  const int sel = combo.m_hWnd ? combo.GetCurSel() : -1;
  return sel >= 0 ? static_cast<int>(combo.GetItemData(sel)) : -1;
}

void CViewRuvoStockQueryOrder::OnTradeServiceChanged(const std::string& strServiceId,
                                                     BOOL bConnected) {
  CViewQuery::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) {
    m_answer.clear();
    ClearView();
  }
}

BOOL CViewRuvoStockQueryOrder::MakeRequest() {
  NXP_QUERY_INFO info{};
  info.nTDate = StockQueryTradeDate(DealMgr() ? DealMgr()->GetActServiceTSID() : std::string(),
                                    kAllTradeKinds);
  info.nTradeType = kAllTradeKinds;
  info.nFlag = IsQueryLog() ? 0 : 1;
  return SendStockAccountsQuery(this, &NXPRequest_QueryAll, info);
}

BOOL CViewRuvoStockQueryOrder::OnRequestResult(ITSResult* pResult) {
  m_answer.clear();
  ClearView();
  ITSResultRecords* records = nullptr;
  if (!pResult || !NXPResult_QueryAll(pResult, &records, nullptr) || !records) return FALSE;
  KeepStockQueryAnswer(records, m_answer, "CViewRuvoStockQueryOrder", "short order records");
  records->Release();
  if (IsQueryLog()) PostToStockMgr(this, 1);
  return FillRows();
}

BOOL CViewRuvoStockQueryOrder::FillRows() {
  ClearView();
  CQotReportCtrl* grid = GetGrid();
  if (!grid) return FALSE;
  const int kind = SelectedItemData(GetFilterCombo());
  const int state = SelectedItemData(GetOpenOnlyCombo());
  const std::string tsid = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  for (const NXP_QUERYORDER_RECORD& record : m_answer) {
    const std::string symbol(record.szSymbol, strnlen(record.szSymbol, sizeof record.szSymbol));
    if (!MatchesTradeKind(kind, GetRecordTradeKind(record.nTradeType, symbol)) ||
        !MatchesStateFilter(state < 0 ? kStockStateAll : state, record))
      continue;
    std::unique_ptr<COrder> order =
        ImportQueryOrder(&record, sizeof record, &COrder::ImportQueryResData, "stock order");
    if (!order) continue;
    order->m_strServiceID = tsid;
    FillOrderAccount(order.get());
    // The row owns its order once it is made.
    // The row's buttons by what the broker still allows: cancel, then change.
    const BOOL cancellable = IsOrderRecordCancellable(record) ? TRUE : FALSE;
    auto actions = std::make_unique<CQuickButtonArray>();
    if (cancellable) actions->Add(QUERY_ROW_CANCEL, kCancelImage);
    if (record.nActions & kActionReduce) actions->Add(QUERY_ROW_MODIFY, kModifyImage);
    if (record.nActions & kActionChange) actions->Add(QUERY_ROW_REORDER, kChangeImage);
    if (CXTPReportRecord* row = MakeTradeRecordGuarded("stock order", [&order, &actions,
                                                                      cancellable] {
          auto* made = new CStockQueryRec(0, actions.release(), order.get(), cancellable);
          order.release();
          return made;
        })) {
      // The order number opens the order's detail.
      auto* rec = dynamic_cast<CStockTradeRec*>(row);
      CXTPReportRecordItem* number = rec ? rec->GetItem(kOrderNoItem) : nullptr;
      if (number && rec->GetOrder() && !rec->GetOrder()->m_strOrderNo.empty())
        number->AddHyperlink(0, static_cast<int>(std::min<std::size_t>(
                                    kOrderNoLinkLength, rec->GetOrder()->m_strOrderNo.size())));
      grid->AddRecord(row);
    }
  }
  grid->Populate();
  grid->FitColumns(TRUE, kSymbolColumn, kFitMin);
  return TRUE;
}

BOOL CViewRuvoStockQueryOrder::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_QUERY_CHECK_ALL && m_btnSelect.m_hWnd &&
      reinterpret_cast<HWND>(lParam) == m_btnSelect.m_hWnd) {
    OpenSelectMenu();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && (id == IDC_QUERY_FILTER || id == IDC_QUERY_OPEN_ONLY)) {
    FillRows();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    const BOOL handled = CViewQuery::OnCommand(wParam, lParam);
    PostMessage(QOT_REQUERY, 0, 0);
    return handled;
  }
  if (id == IDC_QUERY_BUTTON && (code == BN_CLICKED || code == 0)) {
    SetQueryLog(1);
    RunQueryStep();
    return TRUE;
  }
  return CViewQuery::OnCommand(wParam, lParam);
}

BOOL CViewRuvoStockQueryOrder::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT && hdr->code == XTP_NM_REPORT_HYPERLINK) {
    const auto* item = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
    if (item->pRow && item->pItem && item->pItem->GetIndex() == kOrderNoItem) {
      auto* rec = dynamic_cast<CStockTradeRec*>(item->pRow->GetRecord());
      if (rec && rec->GetOrder()) {
        // The dialog takes its own copy of the order.
        CViewOrderDetailDlg dlg(new COrder(*rec->GetOrder()), this);
        dlg.DoModal();
      }
      *pResult = 0;
      return TRUE;
    }
  }
  return CViewQuery::OnNotify(wParam, lParam, pResult);
}

BOOL CViewRuvoStockQueryOrder::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                         LRESULT* pResult) {
  switch (message) {
    case QOT_REQUERY:
      if (AcceptsStockQueryRequery(this, wParam, lParam)) {
        SetQueryLog(0);
        RunQueryCommand();
      }
      *pResult = 1;
      return TRUE;
    case CViewTabContainer::kForwardedMessage:
      // The page's trade mode changed: the rows stay until the next fill.
      SelectStockTradeKindForMode(this, GetFilterCombo(), false, -1);
      *pResult = 1;
      return TRUE;
    case NXP_TRADE_NOTIFY_MESSAGE:
      // Orders and matches of a shown account ask for the day's orders again.
      OnTradeNotify(static_cast<int>(wParam), reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam),
                    7);
      *pResult = 0;
      return TRUE;
  }
  return CViewQuery::OnMessage(message, wParam, lParam, pResult);
}

int CViewRuvoStockQueryOrder::GetRowCount() const {
  CQotReportCtrl* grid = GetGrid();
  return grid && grid->GetRecords() ? grid->GetRecords()->GetCount() : 0;
}

LRESULT CViewRuvoStockQueryOrder::OnRowCommand(CXTPReportRecord* pRecord, int nCommand) {
  if (nCommand != QUERY_ROW_MODIFY && nCommand != QUERY_ROW_REORDER)
    return CViewQuery::OnRowCommand(pRecord, nCommand);
  auto* pRec = dynamic_cast<CStockTradeRec*>(pRecord);
  COrder* pOrder = pRec ? pRec->GetOrder() : nullptr;
  if (!pOrder || !GetSelectedAccount() || !DealMgr()) return 0;
  FillOrderAccount(pOrder);
  // The dialog edits a copy: a dialog left without OK leaves the row's order as it was.
  COrder edited(*pOrder);
  COrderModifyStock::m_nModifyType =
      nCommand == QUERY_ROW_MODIFY ? COrderModifyStock::kReduce : COrderModifyStock::kChangePrice;
  {
    COrderModifyStock dlg(&edited, this);
    dlg.SetCreditType(DealMgr()->GetCreditType());
    if (qoDoModal(&dlg) != IDOK) return 1;
  }
  std::vector<COrder*> copies{new COrder(edited)};
  int accepted = 0;
  const int sent = DealMgr()->SendOrder(copies, CommandToOrderAction(nCommand), &accepted,
                                        GetOwnerMainFrame(this));
  FreeOrderArray(copies);
  // A sent change asks for the day's orders again (the row's order was not touched, so a grid
  // refilled meanwhile loses nothing).
  if (sent) PostMessage(QOT_REQUERY, 0, 0);
  return 1;
}
