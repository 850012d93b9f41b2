// The Hong Kong holding page of the quick report pane.

#include "qo/report/QuickHKHoldingDlg.h"

#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/TradePaneOpen.h"
#include "qo/report/HoldingRequest.h"
#include "qo/report/ViewTitleBase.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportDefines.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CQuickHKHoldingDlg, CHoldingPageDlg)

namespace {

// The column whose click prepares a sell at the fit price.
constexpr int kHKSellColumn = 4;
constexpr int kHKSideSell = 83;

}  // namespace

CQuickHKHoldingDlg::CQuickHKHoldingDlg(CWnd* pParent)
    : CHoldingPageDlg(IDD_QUICK_HK_HOLDING, pParent),
      m_pData(std::make_shared<CHKHoldingReportData>()) {}

CQuickHKHoldingDlg::~CQuickHKHoldingDlg() {
  if (m_pData) m_pData->SetGrid(nullptr);
  m_pageAccounts.clear();
  RemoveAllRows();
  m_pData.reset();
}

BOOL CQuickHKHoldingDlg::Create(CWnd* pParent, int /*nFlag*/) {
  return CHoldingPageDlg::Create(pParent, 0);
}

std::string CQuickHKHoldingDlg::GetPageServiceID() { return GetActiveDockPaneName(this); }

bool CQuickHKHoldingDlg::AcceptAccount(const NXP_ACCOUNT_RECORD& account) const {
  return account.nAccType == QOV_ACC_DEFAULT || account.nAccType == QOV_ACC_HK;
}

BOOL CQuickHKHoldingDlg::PreparePage() {
  m_pData->InitPool();
  m_pData->SetOwnerWnd(this);
  m_pData->SetPage(this);
  if (!m_pGrid->CreateReport(this, IDC_HOLDING_GRID, CRect(0, 0, 0, 0), HOLDING_GRID_IMAGE_WIDTH,
                             HOLDING_GRID_IMAGE_HEIGHT, HOLDING_GRID_IMAGES, HOLDING_GRID_STYLE))
    return FALSE;
  m_pData->SetGrid(m_pGrid.get());
  RemoveAllRows();
  m_pGrid->ResetContent();
  return SetupHKHoldingColumns(m_pGrid.get());
}

BOOL CQuickHKHoldingDlg::OnInitDialog() {
  if (!CHoldingPageDlg::OnInitDialog()) return FALSE;
  m_pData->SetServiceID(GetPageServiceID());
  FillPageAccounts();
  m_pGrid->Populate();
  m_pGrid->FitColumns(TRUE, -1, HOLDING_FIT_MIN_WIDTH);
  return TRUE;
}

std::vector<std::vector<UINT>> CQuickHKHoldingDlg::GetLayoutRows() const {
  return {{IDC_PAGE_ACCOUNT_COMBO, IDC_PAGE_QUERY, IDC_HOLDING_VIEW_BUTTON}, {IDC_HOLDING_GRID}};
}

BOOL CQuickHKHoldingDlg::FillPageAccounts() {
  CComboBox& combo = GetAccountCombo();
  if (!combo.GetSafeHwnd()) return FALSE;
  ClearAccounts();
  m_pageAccounts.clear();
  ITSObject* pObject = DealMgr()->GetTSObject(GetPageServiceID());
  if (!pObject) return FALSE;
  const int n = pObject->GetAccCount();
  // Room for all first: the combo's item data point into the list.
  m_pageAccounts.reserve(n > 0 ? static_cast<size_t>(n) : 0);
  for (int i = 0; i < n; ++i) {
    NXP_ACCOUNT_RECORD account;
    std::memset(&account, 0, sizeof account);
    account.nAccType = QOV_ACC_NONE;
    if (pObject->GetAccount(i, &account) && AcceptAccount(account)) {
      m_pageAccounts.push_back(account);
      const NXP_ACCOUNT_RECORD& kept = m_pageAccounts.back();
      const int item = combo.AddString(GetAccountDisplayText(&kept).c_str());
      combo.SetItemData(item, reinterpret_cast<DWORD_PTR>(&kept));
    }
    std::memset(&account, 0, sizeof account);
  }
  const BOOL bAny = combo.GetCount() > 0;
  if (bAny) combo.SetCurSel(0);
  TakeSelection();
  pObject->Release();
  return bAny;
}

void CQuickHKHoldingDlg::OnAccountChanged() {
  if (m_pData) m_pData->SetSelectedAccount(GetSelectedAccount());
}

BOOL CQuickHKHoldingDlg::QueryPageData(int nRefresh) {
  m_pData->SetRefreshFlag(nRefresh);
  m_pData->SetServiceID(GetPageServiceID());
  return m_pData->Query();
}

BOOL CQuickHKHoldingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_PAGE_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    TakeSelection();
    Refresh();
    return TRUE;
  }
  if (id == IDC_PAGE_QUERY && code == BN_CLICKED) {
    if (!GetSafeHwnd() || !IsWindowVisible() || !GetQueryButton().GetSafeHwnd()) return TRUE;
    if (!GetSelectedAccount()) {
      // The page's own service decides the text.
      UINT text = IDS_PAGE_NO_ACCOUNT;
      if (!IsHoldingServiceConnected(DealMgr()->TradeConnState(GetPageServiceID())))
        text = IDS_PAGE_NOT_CONNECTED;
      else if (GetAccountCombo().GetCount() == 0)
        text = IDS_PAGE_NO_ACCOUNTS;
      ShowMessageBox(this, win::LoadStringText(text).c_str(), 0);
      return TRUE;
    }
    Send(0);
    return TRUE;
  }
  // The view button of the template does nothing on this page.
  if (id == IDC_HOLDING_VIEW_BUTTON) return TRUE;
  return CHoldingPageDlg::OnCommand(wParam, lParam);
}

BOOL CQuickHKHoldingDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr && pHdr->idFrom == IDC_HOLDING_GRID && pHdr->code == XTP_NM_REPORT_HYPERLINK) {
    OnHyperlink(reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam));
    *pResult = 0;
    return TRUE;
  }
  return CHoldingPageDlg::OnNotify(wParam, lParam, pResult);
}

void CQuickHKHoldingDlg::OnHyperlink(const XTP_NM_REPORTRECORDITEM* pNotify) {
  int column = -1;
  const COrder* pOrder = HyperlinkOrderOf(pNotify, &column);
  if (!pOrder) return;
  CXTPDockingPaneManager* pManager = GetOwnerDockPaneManager(this);
  if (!pManager) return;
  COrder copy(*pOrder);
  if (column == kHKSellColumn) {
    copy.m_nOrderType = NX_OT_CASH;
    copy.m_nSide = kHKSideSell;
    if (CStockKey* pKey = m_pData->GetPool().GetPoolStockKey(
            COrderUtil::ToQuoteSymbol(copy.m_strSymbol, copy.m_nDealType))) {
      pKey->UpdateQuote();
      copy.m_dPrice = COrderUtil::GetFitPrice(pKey, kHKSideSell);
    }
  }
  // The pane copies the order it is handed.
  OpenTradePaneWithOrder(pManager, QOM_TRADE_PANE_ORDER_COMMAND, &copy, 1, -1);
}
