#include "qo/report/ViewRuvoStockAskBuy.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "feed/Messages.h"
#include "qo/base/AccountText.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/QozVariantReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/RuvoPurchaseConfirmDlg.h"
#include "qo/report/StockQueryRules.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoStockQueryBase.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoStockAskBuyRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoStockAskBuy, CViewTitleReport)

namespace {

constexpr int kAskBuyFitMin = 60;
constexpr UINT kAskBuyApplyCaption = 67664;

#define ASKBUY_COLUMN(index, caption, width, align, sortable) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, sortable, align, 0, 1, 1 }
const ReportColumnDef kAskBuyColumns[] = {
    ASKBUY_COLUMN(0, 67664, 38, 2, 0),  ASKBUY_COLUMN(1, 67665, 60, 1, 1),
    ASKBUY_COLUMN(2, 61002, 60, 1, 1),  ASKBUY_COLUMN(3, 67666, 60, 1, 1),
    ASKBUY_COLUMN(4, 67667, 60, 2, 1),  ASKBUY_COLUMN(5, 67668, 60, 2, 1),
    ASKBUY_COLUMN(6, 67669, 60, 2, 1),  ASKBUY_COLUMN(7, 67670, 60, 1, 0),
    ASKBUY_COLUMN(8, 67671, 60, 1, 1),  ASKBUY_COLUMN(9, 67672, 60, 1, 1),
    ASKBUY_COLUMN(10, 67673, 60, 1, 1), ASKBUY_COLUMN(11, 67674, 60, 1, 1),
    ASKBUY_COLUMN(12, 67675, 60, 2, 1), ASKBUY_COLUMN(13, 67676, 60, 2, 1),
};
#undef ASKBUY_COLUMN

std::string AskBuyText(const char* psz, std::size_t n) { return std::string(psz, strnlen(psz, n)); }

CXTPReportRecordItem* AskBuyQuantityCell(int nQty) {
  if (nQty < 1) return new CXTPReportRecordItemText("--");
  return new CXTPReportRecordItemNumber(nQty, "%.0f");
}

int AskBuyToday() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

}  // namespace

std::string CViewRuvoStockAskBuy::MakeDoneKey(const std::string& strAccount,
                                              const std::string& strSymbol) {
  return strAccount + "_" + strSymbol;
}

std::string AskBuyDateText(int nDate) {
  if (nDate < 10000101) return "--";
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", nDate / 10000, nDate / 100 % 100, nDate % 100);
  return text;
}

// ---- The row ----

CRuvoStockAskBuyRec::CRuvoStockAskBuyRec(COrder* pOrder) {
  SetOrder(pOrder);
  const COrder& o = *pOrder;
  m_bApply = (o.m_nActions & 1) != 0;
  if (m_bApply) {
    auto* actions = new CQuickButtonArray;
    actions->AddText(kApplyCommand, win::LoadStringText(kAskBuyApplyCaption));
    AddItem(new CQuickRecItemButton(actions, 38));
  } else {
    AddItem(new CXTPReportRecordItemText(std::string()));
  }
  AddItem(new CXTPReportRecordItemText(o.m_strProdName));
  AddItem(new CReportRecordItemProdID(o.FormatSymbolString(1), std::string()));
  AddItem(new CXTPReportRecordItemText(o.m_strBroker1));
  // The current price comes with the symbol's quote.
  auto* now = new CXTPReportRecordItemNumber(0, "%.2f");
  now->SetCaption("--");
  AddItem(now);
  AddItem(new CXTPReportRecordItemNumber(o.m_dPrice, "%.4f"));
  auto* ref = new CXTPReportRecordItemNumber(o.m_dPrice2, "%.4f");
  if (o.m_dPrice2 == 0) ref->SetCaption(std::string());
  AddItem(ref);
  auto* period = new CQozReportRecordItemVariant;
  for (int slot : {0, 1}) period->AddSubItem(new CXTPReportRecordItemText(AskBuyDateText(o.m_nHolding[slot])), 0);
  AddItem(period);
  for (int slot : {5, 2, 3, 4}) AddItem(new CXTPReportRecordItemText(AskBuyDateText(o.m_nHolding[slot])));
  AddItem(AskBuyQuantityCell(o.m_nVolume));
  AddItem(AskBuyQuantityCell(o.m_nQtyA));
}

// ---- The view ----

CViewRuvoStockAskBuy::CViewRuvoStockAskBuy() : CViewTitleReport(kTemplate) {
  // The subscription days stand one under the other in their cell.
  m_pGrid = std::make_unique<CQozVariantReportCtrl>();
}

CViewRuvoStockAskBuy::~CViewRuvoStockAskBuy() { ReleaseResult(); }

void CViewRuvoStockAskBuy::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

int CViewRuvoStockAskBuy::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  CreateGridPlace(GetTitleBottom());
  ClearView();
  if (!BuildReportColumns(m_pGrid.get(), kAskBuyColumns, static_cast<int>(std::size(kAskBuyColumns))))
    return -1;
  SetupColumns(m_pGrid.get());
  return 0;
}

void CViewRuvoStockAskBuy::OnInitialUpdate() {
  if (SkipInitialUpdate()) {
    // Shown again: the last order's account while views follow it.
    if (IsViewSyncOn() && SelectAccountInCombo(GetLastOrderAccount(QOV_ACC_STOCK), TRUE)) {
      FillRows();
      AfterResult();
    }
    return;
  }
  CViewTitleReport::OnInitialUpdate();
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(this, 1);
  ClearRows();
  AfterResult();
}

void CViewRuvoStockAskBuy::OnTradeServiceChanged(const std::string& strServiceId,
                                                 BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) ReleaseResult();
  ClearRows();
  SetQueryUiState(TRUE);
}

void CViewRuvoStockAskBuy::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  if (m_pGrid && m_pGrid->m_hWnd) m_pGrid->FitColumns(TRUE, ASKBUY_COL_SYMBOL, kAskBuyFitMin);
}

void CViewRuvoStockAskBuy::OnDestroy() {
  ClearRows();
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(this);
  ReleaseResult();
  CViewTitleReport::OnDestroy();
}

void CViewRuvoStockAskBuy::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton(); button && button->m_hWnd) button->EnableWindow(bEnable);
}

bool CViewRuvoStockAskBuy::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return IsRuvoStockPageAccount(pAccount);
}

std::string CViewRuvoStockAskBuy::SelectedAccountText() const {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  return account ? AskBuyText(account->szAccount, sizeof account->szAccount) : std::string();
}

bool CViewRuvoStockAskBuy::FillOrderAccount(COrder* pOrder) {
  CComboBox* combo = GetAccountCombo();
  if (!pOrder || !combo) return false;
  for (int i = 0; i < combo->GetCount(); ++i) {
    const auto* account = reinterpret_cast<const NXP_ACCOUNT_RECORD*>(combo->GetItemData(i));
    if (!account || AskBuyText(account->szAccount, sizeof account->szAccount) != pOrder->m_strAccountID)
      continue;
    pOrder->m_strAccountText = GetAccountDisplayText(account);
    pOrder->m_strAccountID2 = AskBuyText(account->szAccount2, sizeof account->szAccount2);
    return true;
  }
  return false;
}

int CViewRuvoStockAskBuy::GetRowCount() {
  return m_pGrid && m_pGrid->m_hWnd ? m_pGrid->GetRecords()->GetCount() : 0;
}

CRuvoStockAskBuyRec* CViewRuvoStockAskBuy::GetRowRecord(int nRow) {
  if (nRow < 0 || nRow >= GetRowCount()) return nullptr;
  return DYNAMIC_DOWNCAST(CRuvoStockAskBuyRec, m_pGrid->GetRecords()->GetAt(nRow));
}

void CViewRuvoStockAskBuy::ReleaseResult() {
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
}

void CViewRuvoStockAskBuy::ClearRows() {
  if (!m_pGrid || !m_pGrid->m_hWnd) return;
  ClearGrid(m_pGrid.get());
  ClearReportSortOrder(m_pGrid->GetReportHeader());
  m_pGrid->Populate();
}

bool CViewRuvoStockAskBuy::IsDone(const std::string& strAccount,
                                  const std::string& strSymbol) const {
  return m_done.count(MakeDoneKey(strAccount, strSymbol)) != 0;
}

void CViewRuvoStockAskBuy::OnQuery() {
  m_done.clear();
  SetQueryLog(1);
  QueryIfReady();
}

void CViewRuvoStockAskBuy::QueryIfReady() {
  CComboBox* combo = GetAccountCombo();
  if (IsQueryButtonEnabled() && OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE))
    StartQuery();
}

bool CViewRuvoStockAskBuy::IsQueriedAccount(const NXP_ACCOUNT_RECORD* pAccount) const {
  return pAccount && !m_strQueryAccount.empty() &&
         AskBuyText(pAccount->szAccount, sizeof pAccount->szAccount) == m_strQueryAccount;
}

void CViewRuvoStockAskBuy::SaveQueryAccount() {
  const NXP_ACCOUNT_RECORD* selected = GetSelectedAccount();
  m_strQueryAccount = SelectedAccountText();
  m_strQueryAccount2 =
      selected ? AskBuyText(selected->szAccount2, sizeof selected->szAccount2) : std::string();
}

BOOL CViewRuvoStockAskBuy::MakeRequest() {
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject() : nullptr;
  if (!object) return FALSE;
  NXP_PURCHASEQUERY_PARAM param{};
  param.nDateFrom = param.nDateTo = AskBuyToday();
  std::string account;
  const BOOL sent = SendAccountQuery(
      object,
      [&param](ITSObject* o, ITSRequest** r) { return NXPRequest_PurchaseQuery(o, r, &param); },
      &account);
  if (sent) SaveQueryAccount();
  return sent;
}

BOOL CViewRuvoStockAskBuy::OnRequestResult(ITSResult* pResult) {
  ReleaseResult();
  if (!pResult || !NXPResult_PurchaseQuery(pResult, &m_pResult) || !m_pResult) return FALSE;
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return FillRows();
}

void CViewRuvoStockAskBuy::OnResultError() {
  ReleaseResult();
  ClearRows();
}

BOOL CViewRuvoStockAskBuy::FillRows() {
  if (!m_pResult) return FALSE;
  ClearRows();
  const std::string selected = SelectedAccountText();
  // Rows only for the account the answer was asked for.
  const bool queried = IsQueriedAccount(GetSelectedAccount());
  std::string symbols;
  for (int i = 0; queried && i < m_pResult->GetCount(); ++i) {
    const NXP_PURCHASEQUERY_REC* record = m_pResult->GetAt(i);
    if (!record) continue;
    auto* order = new COrder;
    if (!order->ImportStockPurchaseQueryData(record)) {
      delete order;
      continue;
    }
    FillServiceTSID(order);
    order->m_strAccountID = selected;
    FillOrderAccount(order);
    if (IsDone(selected, AskBuyText(record->szSymbol, sizeof record->szSymbol)))
      order->m_nActions &= ~1;
    // The quote engine's id of the symbol, where it knows one.
    std::string id, name;
    COrderUtil::ConvertSymbol(order->m_strSymbol, 0, id, name);
    if (name.empty()) COrderUtil::ConvertSymbol(order->m_strSymbol, 5, id, name);
    if (!name.empty() && !id.empty()) order->m_strSymbol = id;
    symbols += order->m_strSymbol + ",";
    m_pGrid->AddRecord(new CRuvoStockAskBuyRec(order));
  }
  if (!symbols.empty()) symbols.pop_back();
  if (IsQueryLog() && GetRowCount() == 0) ShowNoDataMessage(0);
  m_pGrid->Populate();
  if (!symbols.empty()) SubscribeRowSymbols(symbols, 1, kPriceNowColumn);
  m_pGrid->FitColumns(TRUE, ASKBUY_COL_SYMBOL, kAskBuyFitMin);
  return TRUE;
}

INT_PTR CViewRuvoStockAskBuy::OnRowButton(CRuvoStockAskBuyRec* pRecord) {
  COrder* order = pRecord ? pRecord->GetOrder() : nullptr;
  if (!order || !pRecord->HasApplyButton()) return 0;
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject() : nullptr;
  if (!object) return 0;
  NXP_ACCOUNT_INFO account{};
  const BOOL ready = BuildSelectedAccountInfo(object, &account);
  object->Release();
  if (!ready) return 0;
  // The offering's symbol as the broker named it (the row's may be the quote engine's).
  std::string symbol = order->m_strSymbol;
  for (int i = 0; m_pResult && i < m_pResult->GetCount(); ++i) {
    const NXP_PURCHASEQUERY_REC* record = m_pResult->GetAt(i);
    std::string id, name;
    const std::string offered = record ? AskBuyText(record->szSymbol, sizeof record->szSymbol) : "";
    if (!offered.empty() && (offered == order->m_strSymbol ||
                             (COrderUtil::ConvertSymbol(offered, 0, id, name) && id == order->m_strSymbol) ||
                             (COrderUtil::ConvertSymbol(offered, 5, id, name) && id == order->m_strSymbol))) {
      symbol = offered;
      break;
    }
  }
  CRuvoPurchaseConfirmDlg dialog(CRuvoStockAskBuyRec::kApplyCommand, this);
  dialog.SetOrder(order);
  dialog.SetAccountInfo(account);
  const INT_PTR end = qoDoModal(&dialog, 0, 1, 0);
  std::memset(&account, 0, sizeof account);
  if (end == IDOK) {
    ShowMessageBoxId(this, kAppliedText, MB_ICONINFORMATION);
    m_done.insert(MakeDoneKey(SelectedAccountText(), symbol));
    FillRows();
    AfterResult();
  }
  return end;
}

BOOL CViewRuvoStockAskBuy::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || code == 0)) {
    OnQuery();
    return TRUE;
  }
  if (id == IDC_VIEW_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
    FillRows();
    AfterResult();
    return handled;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewRuvoStockAskBuy::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT && hdr->code == QOTN_ROW_ACTION) {
    auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    CXTPReportRecord* record = notify->pRow ? notify->pRow->GetRecord() : nullptr;
    if (notify->pt.x == CRuvoStockAskBuyRec::kApplyCommand)
      OnRowButton(DYNAMIC_DOWNCAST(CRuvoStockAskBuyRec, record));
    *pResult = 1;
    return TRUE;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

LRESULT CViewRuvoStockAskBuy::OnRequery(WPARAM wParam, LPARAM lParam) {
  if (wParam && lParam) {
    int page = -1;
    if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this)))
      page = frame->GetActivePageID();
    const bool self = reinterpret_cast<HWND>(wParam) == m_hWnd;
    if (!AcceptsRuvoStockRequery(FindOwnerQotViewHwnd(this) == m_hWnd, self, lParam, page)) return 1;
  }
  SetQueryLog(0);
  QueryIfReady();
  return 1;
}

LRESULT CViewRuvoStockAskBuy::OnDataNotice(WPARAM wParam, LPARAM lParam) {
  const char* symbol = reinterpret_cast<const char*>(lParam);
  if (wParam >= 3 && wParam <= 6 && symbol && *symbol) UpdateSymbolQuote(symbol, kPriceNowColumn);
  return 1;
}

BOOL CViewRuvoStockAskBuy::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOT_REQUERY:
      *pResult = OnRequery(wParam, lParam);
      return TRUE;
    case WM_MV_NOTIFY:
      *pResult = OnDataNotice(wParam, lParam);
      return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}
