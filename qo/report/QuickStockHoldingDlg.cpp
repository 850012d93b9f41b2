// The stock holding page of the quick report pane.

#include "qo/report/QuickStockHoldingDlg.h"

#include <cstring>
#include <strings.h>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/HoldingRequest.h"
#include "qo/report/StockHoldingRules.h"
#include "qo/report/ViewTitleBase.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportDefines.h"
#include "win/Menu.h"

IMPLEMENT_DYNAMIC(CQuickStockHoldingDlg, CHoldingPageDlg)

namespace {

// The maintenance account kind the page asks the model for.
constexpr int kHoldingMaintAcctKind = 1;
// The view menu: return the command, no notification, right-button tracking.
constexpr UINT kHoldingViewMenuFlags = TPM_RETURNCMD | TPM_NONOTIFY | 0x0002;
// The column button's caption.
constexpr UINT IDS_HOLDING_DETAIL = 59505;

constexpr RECT kHoldingViewButtonRect{190, 2, 250, 24};
constexpr RECT kHoldingColumnButtonRect{254, 2, 314, 24};

// The menu of the stock views: text id and view number, in menu order.
struct HoldingViewEntry {
  UINT nText;
  int nView;
};
constexpr HoldingViewEntry kHoldingViewMenu[] = {
    {37148, HOLDING_VIEW_TT3}, {37146, HOLDING_VIEW_TT1}, {37199, HOLDING_VIEW_TT9}};

std::string HoldingIdOf(const NXP_ACCOUNT_RECORD* a) { return HoldingAccountId(a); }

const NXP_ACCOUNT_RECORD* HoldingItemAccount(CComboBox& combo, int i) {
  return reinterpret_cast<const NXP_ACCOUNT_RECORD*>(combo.GetItemData(i));
}

}  // namespace

CQuickStockHoldingDlg::CQuickStockHoldingDlg(int nViewMode, CWnd* pParent)
    : CHoldingPageDlg(IDD_QUICK_STOCK_HOLDING, pParent),
      m_pData(std::make_shared<CStockHoldingTT3Data>()),
      m_nColorFlag(1),
      m_nMarketMode(nViewMode),
      m_nDetail(0) {}

CQuickStockHoldingDlg::~CQuickStockHoldingDlg() {
  if (m_pData) m_pData->SetGrid(nullptr);
  m_ownAccounts.clear();
  RemoveAllRows();
  m_pData.reset();
}

BOOL CQuickStockHoldingDlg::Create(CWnd* pParent, int nFlag) {
  m_nColorFlag = nFlag;
  return CHoldingPageDlg::Create(pParent, nFlag);
}

bool CQuickStockHoldingDlg::AcceptAccount(const NXP_ACCOUNT_RECORD& a) const {
  return a.nAccType == QOV_ACC_DEFAULT || a.nAccType == QOV_ACC_STOCK || a.nAccType == QOV_ACC_HK ||
         a.nAccType == QOV_ACC_FUTOPT_PASSWORD;
}

BOOL CQuickStockHoldingDlg::PreparePage() {
  m_btnView.Create(CStrUtil::LoadResourceString(kHoldingViewMenu[0].nText).c_str(),
                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, kHoldingViewButtonRect, this,
                   IDC_HOLDING_VIEW_BUTTON);
  m_btnColumns.Create(CStrUtil::LoadResourceString(IDS_HOLDING_DETAIL).c_str(),
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, kHoldingColumnButtonRect,
                      this, IDC_HOLDING_COLUMN_BUTTON);
  m_pData->InitPool();
  if (!m_pGrid->CreateReport(this, IDC_HOLDING_GRID, CRect(0, 0, 0, 0), HOLDING_GRID_IMAGE_WIDTH,
                             HOLDING_GRID_IMAGE_HEIGHT, HOLDING_GRID_IMAGES, HOLDING_GRID_STYLE))
    return FALSE;
  m_pData->SetGrid(m_pGrid.get());
  m_pData->SetPage(this);
  m_pData->SetOwnerWnd(this);
  return TRUE;
}

BOOL CQuickStockHoldingDlg::OnInitDialog() {
  if (!CHoldingPageDlg::OnInitDialog()) return FALSE;
  FillPageAccounts();
  m_btnView.ClearMenu();
  for (const HoldingViewEntry& e : kHoldingViewMenu)
    m_btnView.GetMenu().AppendMenu(MF_STRING, e.nView,
                                   CStrUtil::LoadResourceString(e.nText).c_str());
  m_pData->SetViewNumber(HOLDING_VIEW_TT3);
  RemoveAllRows();
  m_pGrid->ResetContent();
  // The grid's own flag: it draws with the scheme's background only where the page asks so.
  m_pGrid->m_nCustomBack = m_nColorFlag;
  ApplyColors();
  SelectByMarketMode(m_nMarketMode, std::string());
  const NXP_ACCOUNT_RECORD* pAccount = GetSelectedAccount();
  if (!pAccount || pAccount->nAccType != QOV_ACC_HK) {
    m_pData->SetupColumns();
  } else {
    auto data = std::make_shared<CStockHoldingHKData>();
    data->SetGrid(m_pGrid.get());
    data->SetupColumns();
    data->InitPool();
    data->SetPage(this);
    data->SetOwnerWnd(this);
    data->SetViewNumber(HOLDING_VIEW_HK);
    m_pData = data;
    OnAccountChanged();
  }
  m_pData->ShowDetailColumns(m_nDetail);
  FitGrid();
  return TRUE;
}

std::vector<std::vector<UINT>> CQuickStockHoldingDlg::GetLayoutRows() const {
  return {
      {IDC_PAGE_ACCOUNT_COMBO, IDC_PAGE_QUERY, IDC_HOLDING_VIEW_BUTTON, IDC_HOLDING_COLUMN_BUTTON},
      {IDC_HOLDING_GRID}};
}

void CQuickStockHoldingDlg::FitGrid() {
  if (!m_pGrid->GetSafeHwnd()) return;
  m_pGrid->Populate();
  m_pGrid->FitColumns(TRUE, -1, HOLDING_FIT_MIN_WIDTH);
}

// ---- Accounts ----

BOOL CQuickStockHoldingDlg::FillPageAccounts() {
  m_ownAccounts.clear();
  CComboBox& combo = GetAccountCombo();
  const BOOL bAny = FillAccounts();
  if (!combo.GetSafeHwnd()) return FALSE;
  combo.SetCurSel(-1);
  if (!bAny || combo.GetCount() == 0) {
    TakeSelection();
    return FALSE;
  }
  const NXP_ACCOUNT_RECORD* pFirst = HoldingItemAccount(combo, 0);
  const int type = pFirst ? pFirst->nAccType : QOV_ACC_NONE;
  m_nMarketMode = type == QOV_ACC_HK      ? HOLDING_MARKET_HK
                  : type == QOV_ACC_STOCK ? HOLDING_MARKET_STOCK
                                          : HOLDING_MARKET_OTHER;
  std::string preferred;
  const CTradePriceSetting* pSetting = DealMgr()->GetTradeSetting();
  if (pSetting && pSetting->GetViewSyncAccID()) {
    if (m_nMarketMode == HOLDING_MARKET_STOCK) preferred = CDealMgr::strAccLastTradeID;
    if (m_nMarketMode == HOLDING_MARKET_HK) preferred = CDealMgr::strAccLastTradeIDHK;
  }
  SelectByMarketMode(m_nMarketMode, preferred);
  ApplyMaintenanceAccount();
  TakeSelection();
  return TRUE;
}

void CQuickStockHoldingDlg::SelectByMarketMode(int nMode, const std::string& preferred) {
  CComboBox& combo = GetAccountCombo();
  if (!combo.GetSafeHwnd()) return;
  const int wanted = nMode == HOLDING_MARKET_STOCK ? QOV_ACC_STOCK
                     : nMode == HOLDING_MARKET_HK  ? QOV_ACC_HK
                                                   : QOV_ACC_NONE;
  if (wanted != QOV_ACC_NONE) {
    for (int i = 0; i < combo.GetCount(); ++i) {
      const NXP_ACCOUNT_RECORD* a = HoldingItemAccount(combo, i);
      if (!a || a->nAccType != wanted) continue;
      if (preferred.empty()) {
        combo.SetCurSel(i);
        break;
      }
      // With a preferred id the last matching item stays selected.
      if (HoldingIdOf(a) == preferred) combo.SetCurSel(i);
    }
  }
  if (m_btnView.GetSafeHwnd()) m_btnView.ShowWindow(nMode == HOLDING_MARKET_HK ? SW_HIDE : SW_SHOW);
  TakeSelection();
}

void CQuickStockHoldingDlg::ApplyMaintenanceAccount() {
  const std::string maint = DealMgr()->GetMaintAcct(kHoldingMaintAcctKind);
  if (maint.empty()) return;
  CComboBox& combo = GetAccountCombo();
  for (int i = 0; i < combo.GetCount(); ++i) {
    const NXP_ACCOUNT_RECORD* a = HoldingItemAccount(combo, i);
    if (a && strcasecmp(HoldingIdOf(a).c_str(), maint.c_str()) == 0) combo.SetCurSel(i);
  }
}

void CQuickStockHoldingDlg::OnAccountChanged() {
  if (m_pData) m_pData->SetSelectedAccount(GetSelectedAccount());
}

void CQuickStockHoldingDlg::SetAccount(const NXP_ACCOUNT_RECORD& account) {
  CComboBox& combo = GetAccountCombo();
  ClearAccounts();
  m_ownAccounts.clear();
  m_ownAccounts.reserve(1);
  m_ownAccounts.push_back(account);
  if (combo.GetSafeHwnd()) {
    const int item = combo.AddString(GetAccountDisplayText(&m_ownAccounts.back()).c_str());
    combo.SetItemData(item, reinterpret_cast<DWORD_PTR>(&m_ownAccounts.back()));
    if (combo.GetCount() > 0) combo.SetCurSel(0);
  }
  TakeSelection();
  Refresh();
}

std::string CQuickStockHoldingDlg::GetPageServiceID() { return DealMgr()->GetActServiceTSID(); }

// ---- Data objects ----

void CQuickStockHoldingDlg::ReplaceData(int nView) {
  std::shared_ptr<CStockHoldingData> data = MakeStockHoldingData(nView);
  if (!data) return;
  data->SetGrid(m_pGrid.get());
  data->SetupColumns();
  data->InitPool();
  data->SetPage(this);
  data->SetOwnerWnd(this);
  data->SetViewNumber(nView);
  if (m_pData) m_pData->SetGrid(nullptr);
  m_pData = data;
  OnAccountChanged();
}

void CQuickStockHoldingDlg::SwitchDataToAccount(int nRefresh) {
  if (const NXP_ACCOUNT_RECORD* pAccount = GetSelectedAccount()) {
    RemoveAllRows();
    m_pGrid->ResetContent();
    const bool hk = pAccount->nAccType == QOV_ACC_HK;
    ReplaceData(hk ? HOLDING_VIEW_HK : HOLDING_VIEW_TT3);
    if (m_btnView.GetSafeHwnd()) m_btnView.ShowWindow(hk ? SW_HIDE : SW_SHOW);
    TakeSelection();
  }
  if (nRefresh) Refresh();
  m_pData->ShowDetailColumns(m_nDetail);
}

// ---- Queries ----

BOOL CQuickStockHoldingDlg::QueryPageData(int nRefresh) {
  m_pData->SetRefreshFlag(nRefresh);
  return m_pData->Query();
}

void CQuickStockHoldingDlg::RunQuery() { Send(0); }

LRESULT CQuickStockHoldingDlg::OnHoldingAccountSync(WPARAM wParam, LPARAM lParam) {
  if (wParam != static_cast<WPARAM>(-16) || !lParam) return 1;
  const CTradePriceSetting* pSetting = DealMgr()->GetTradeSetting();
  if (!pSetting || !pSetting->GetViewSyncAccID()) return 1;
  try {
    const auto* pSync = reinterpret_cast<const PAGE_ACCOUNT_SYNC*>(lParam);
    if (!pSync->pAccount) return 1;
    const std::string id = HoldingIdOf(pSync->pAccount);
    if (id.empty()) return 0;
    CComboBox& combo = GetAccountCombo();
    const int sel = combo.GetSafeHwnd() ? combo.GetCurSel() : CB_ERR;
    if (sel != CB_ERR) {
      const NXP_ACCOUNT_RECORD* pCurrent = HoldingItemAccount(combo, sel);
      if (pCurrent && HoldingIdOf(pCurrent) == id) return 1;
    }
    for (int i = 0; i < combo.GetCount(); ++i) {
      const NXP_ACCOUNT_RECORD* a = HoldingItemAccount(combo, i);
      if (a && strcasecmp(HoldingIdOf(a).c_str(), id.c_str()) == 0 &&
          a->nAccType == pSync->pAccount->nAccType) {
        combo.SetCurSel(i);
        TakeSelection();
        SwitchDataToAccount(pSync->nPost);
        break;
      }
    }
  } catch (...) {
    // A notice that cannot be followed leaves the page as it is.
  }
  return 1;
}

// ---- Colours, views and columns ----

void CQuickStockHoldingDlg::ApplyColors() {
  if (!m_pGrid->GetSafeHwnd() || !m_pGrid->m_nCustomBack) return;
  CColorScheme* pScheme = GetFrameColorTable(this);
  if (!pScheme) return;
  m_pGrid->SetBackColorFromScheme(pScheme);
  m_pGrid->Populate();
}

void CQuickStockHoldingDlg::OnViewButton() {
  CRect rc;
  m_btnView.GetWindowRect(&rc);
  const UINT command = m_btnView.ShowMenu(this, kHoldingViewMenuFlags, rc.left, rc.bottom, this);
  if (!m_pGrid->GetSafeHwnd()) return;
  RemoveAllRows();
  if (command < HOLDING_VIEW_TT3 || command > HOLDING_VIEW_HK) return;
  const int view = static_cast<int>(command);
  ReplaceData(view);
  TakeSelection();
  // The last answer, still held by the request, is shown in the new view.
  m_pData->SetRefreshFlag(1);
  m_pData->HandleResult();
  m_pData->ShowDetailColumns(m_nDetail);
}

// ---- Messages ----

BOOL CQuickStockHoldingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_PAGE_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    TakeSelection();
    SwitchDataToAccount(1);
    return TRUE;
  }
  if (id == IDC_HOLDING_VIEW_BUTTON && code == BN_CLICKED) {
    OnViewButton();
    return TRUE;
  }
  if (id == IDC_HOLDING_COLUMN_BUTTON && code == BN_CLICKED) {
    if (m_pGrid->GetSafeHwnd()) {
      m_nDetail = m_nDetail ? 0 : 1;
      m_pData->ShowDetailColumns(m_nDetail);
    }
    return TRUE;
  }
  return CHoldingPageDlg::OnCommand(wParam, lParam);
}

BOOL CQuickStockHoldingDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  switch (message) {
    case QOM_COLOR_CHANGED:
      ApplyColors();
      *pResult = 0;
      return TRUE;
    case 1335:
      *pResult = OnHoldingAccountSync(wParam, lParam);
      return TRUE;
    default:
      break;
  }
  return CHoldingPageDlg::OnMessage(message, wParam, lParam, pResult);
}

BOOL CQuickStockHoldingDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr && pHdr->idFrom == IDC_HOLDING_GRID && pHdr->code == XTP_NM_REPORT_HYPERLINK) {
    int column = -1;
    if (const COrder* pOrder =
            HyperlinkOrderOf(reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam), &column))
      m_pData->OpenOrder(column, pOrder);
    *pResult = 0;
    return TRUE;
  }
  return CHoldingPageDlg::OnNotify(wParam, lParam, pResult);
}
