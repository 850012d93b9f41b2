#include "qo/report/ViewRuvoStockQueryBase.h"

#include <cstring>
#include <strings.h>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeTypes.h"
#include "win/Controls.h"

IMPLEMENT_DYNAMIC(CViewRuvoStockQueryBase, CViewTitleReport)

bool AcceptsRuvoStockRequery(bool bShownView, bool bFromSelf, LPARAM nFamily, int nActivePage) {
  return bShownView && !bFromSelf && nFamily == CViewRuvoStockQueryBase::kStockFamily &&
         (nActivePage < 0 || nActivePage == CViewRuvoStockQueryBase::kTradePageId);
}

BOOL SelectMaintenanceAccount(CWnd* pView, CComboBox* pCombo, UINT nControlId) {
  if (!pView || !pCombo || !pCombo->m_hWnd || !DealMgr()) return FALSE;
  const std::string wanted = DealMgr()->GetMaintAcct(1);
  if (wanted.empty()) return FALSE;
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    const auto* account = reinterpret_cast<const NXP_ACCOUNT_RECORD*>(pCombo->GetItemData(i));
    if (!account || strcasecmp(std::string(account->szAccount, strnlen(account->szAccount, sizeof account->szAccount)).c_str(),
                                 wanted.c_str()) != 0) continue;
    pCombo->SetCurSel(i);
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nControlId), CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(pCombo->m_hWnd));
    return TRUE;
  }
  return FALSE;
}

CViewRuvoStockQueryBase::CViewRuvoStockQueryBase(UINT nIDTemplate)
    : CViewTitleReport(nIDTemplate) {}

CViewRuvoStockQueryBase::~CViewRuvoStockQueryBase() = default;

void CViewRuvoStockQueryBase::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

bool CViewRuvoStockQueryBase::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount &&
         (pAccount->nAccType == 0 || pAccount->nAccType == 1 || pAccount->nAccType == 4);
}

void CViewRuvoStockQueryBase::StartQueryStep() {
  CXTButton* button = GetQueryButton();
  if (button && !button->IsWindowEnabled()) {
    // A query runs: the bases run this one after its answer.
    SetRequeryPending(TRUE);
    return;
  }
  CComboBox* combo = GetAccountCombo();
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) return;
  StartQuery();
}

LRESULT CViewRuvoStockQueryBase::OnRequery(WPARAM wParam, LPARAM lParam) {
  if (wParam && lParam) {
    int page = -1;
    if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this)))
      page = frame->GetActivePageID();
    const bool self = reinterpret_cast<HWND>(wParam) == m_hWnd;
    if (!AcceptsRuvoStockRequery(FindOwnerQotViewHwnd(this) == m_hWnd, self, lParam, page))
      return 1;
  }
  SetQueryLog(0);
  StartQueryStep();
  return 1;
}

BOOL CViewRuvoStockQueryBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryButtonId && (code == BN_CLICKED || lParam == 0)) {
    SetQueryLog(1);
    StartQueryStep();
    return TRUE;
  }
  if (id == IDC_VIEW_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    OnAccountComboChange();
    PostRequery();
    return TRUE;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewRuvoStockQueryBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT* pResult) {
  switch (message) {
    case QOT_REQUERY:
      *pResult = OnRequery(wParam, lParam);
      return TRUE;
    case WM_MV_NOTIFY: {
      const char* symbol = reinterpret_cast<const char*>(lParam);
      if (wParam >= 3 && wParam <= 6 && symbol && *symbol && GetQuoteColumn() >= 0) {
        UpdateSymbolQuote(symbol, GetQuoteColumn());
        AfterSymbolQuote();
      }
      *pResult = 1;
      return TRUE;
    }
    case NXP_TRADE_NOTIFY_MESSAGE:
      OnTradeNotify(static_cast<int>(wParam), reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam),
                    kNoticeMask);
      *pResult = 0;
      return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}
