/*
 * Runs the query cycle and the live price refresh that stock query views share. The query button
 * and the requery message both end in StartQueryStep, which starts a query or, while one is
 * running, marks another to follow. An account change goes through PostRequery. Quote notices
 * arrive in OnMessage and rewrite the price of the matching rows in place, without a new query. A
 * derived view has to create the title before the grid, which is placed below it.
 */
#include "qo/report/ViewRuvoStockQueryBase.h"

#include <cstring>
#include <strings.h>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ViewMessages.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Controls.h"
#include "qo/report/TradeRecord.h"

IMPLEMENT_DYNAMIC(CViewRuvoStockQueryBase, CViewTitleReport)

bool AcceptsRuvoStockRequery(bool bShownView, bool bFromSelf, LPARAM nFamily, int nActivePage) {
  // A negative page number means that no active page is known and passes. With the stock family
  // and a shown view, page -1 from another window is accepted, while the same message from the
  // view itself is refused.
  return bShownView && !bFromSelf && nFamily == CViewRuvoStockQueryBase::kStockFamily &&
         (nActivePage < 0 || nActivePage == CViewRuvoStockQueryBase::kTradePageId);
}

// Looks for the maintenance account in the combo, ignoring case, and selects the first match.
// Without a match the selection stays as it was and FALSE is returned.
BOOL SelectMaintenanceAccount(CWnd* pView, CComboBox* pCombo, UINT nControlId) {
  if (!pView || !pCombo || !pCombo->m_hWnd || !DealMgr()) return FALSE;
  const std::string wanted = DealMgr()->GetMaintAcct(1);
  if (wanted.empty()) return FALSE;
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    const auto* account = reinterpret_cast<const NXP_ACCOUNT_RECORD*>(pCombo->GetItemData(i));
    if (!account || strcasecmp(std::string(account->szAccount, strnlen(account->szAccount, sizeof account->szAccount)).c_str(),
                                 wanted.c_str()) != 0) continue;
    pCombo->SetCurSel(i);
    // SetCurSel sends no selection notice of its own, so the view is told here as if the user had
    // chosen the account. In this class that leads to OnCommand and a requery.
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

// The query button's enabled state serves as the running flag, which SetQueryUiState sets. A view
// without the button counts as idle. The account must be accepted before the query starts.
void StartQueryUnlessRunning(CViewTitleBase& view) {
  CXTButton* button = view.GetQueryButton();
  if (button && !button->IsWindowEnabled()) {
    // A query runs: the bases run this one after its answer.
    view.SetRequeryPending(TRUE);
    return;
  }
  CComboBox* combo = view.GetAccountCombo();
  if (!view.OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) return;
  view.StartQuery();
}

void CViewRuvoStockQueryBase::StartQueryStep() { StartQueryUnlessRunning(*this); }

BOOL CViewRuvoStockQueryBase::CreateQueryTitle() {
  return CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY,
                             kQueryButtonId);
}

// Needs the title controls in place, since their bottom edge is where the grid begins. FALSE means
// the columns could not be built.
BOOL CViewRuvoStockQueryBase::CreateQueryGrid(const ReportColumnDef* pColumns, int nCount) {
  CreateGridPlace(GetTitleBottom());
  ClearView();
  if (!BuildReportColumns(m_pGrid.get(), pColumns, nCount)) return FALSE;
  SetupColumns(m_pGrid.get());
  return TRUE;
}

// A remembered account that can still be restored has precedence; the maintenance account is
// chosen only when there is none or it cannot be restored.
void CViewRuvoStockQueryBase::SelectMaintenanceAccountOnConnect(BOOL bConnected) {
  if (bConnected && GetAccountCombo() &&
      (CDealMgr::strViewAccLastTradeID.empty() || !CanRestoreViewAccount()))
    SelectMaintenanceAccount(this, GetAccountCombo(), IDC_VIEW_ACCOUNT_COMBO);
}

// With both parameters set, this is a message from the window in wParam about the family in
// lParam, and it must pass the filter. If either is zero, the query starts unconditionally. The
// answer is 1 even when the message is ignored.
LRESULT CViewRuvoStockQueryBase::OnRequery(WPARAM wParam, LPARAM lParam) {
  if (wParam && lParam) {
    int page = -1;
    if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this)))
      page = frame->GetActivePageID();
    const bool self = reinterpret_cast<HWND>(wParam) == m_hWnd;
    if (!AcceptsRuvoStockRequery(FindOwnerQotViewHwnd(this) == m_hWnd, self, lParam, page))
      return 1;
  }
  // Marks the query as not asked for by the user, unlike the button, which sets 1.
  SetQueryLog(0);
  StartQueryStep();
  return 1;
}

BOOL CViewRuvoStockQueryBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // A command from a menu or an accelerator carries no control handle, so a zero lParam counts as
  // a click too.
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
      // Other notice kinds and empty symbols are skipped but still answered. A view with a
      // negative quote column takes no part in the refresh.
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

// Tries the order's symbol as it stands, then compares the pool's key for it by address, and last
// the symbol converted to its quote form. A null order or key never matches.
bool CViewRuvoStockQueryBase::IsRowKey(const COrder* pOrder, const CStockKey* pKey) {
  if (!pOrder || !pKey) return false;
  if (pKey->IsMyID(pOrder->m_strSymbol) || StockMgr()->GetPoolStockKey(pOrder->m_strSymbol) == pKey)
    return true;
  // A broker's symbol without its market (a Hong Kong holding's "00700") is quoted as "0700.HK".
  return pKey->IsMyID(COrderUtil::ToQuoteSymbol(pOrder->m_strSymbol, pOrder->m_nDealType));
}

// Writes the current price into each row of the symbol, as several rows may share it. TRUE means
// that a row matched, not that its price differs.
BOOL CViewRuvoStockQueryBase::UpdateSymbolQuote(const std::string& strSymbol, int nPriceColumn) {
  if (!m_pGrid || !m_pGrid->m_hWnd || strSymbol.empty() || nPriceColumn < 0) return FALSE;
  CXTPReportRecords* records = m_pGrid->GetRecords();
  CStockKey* key = StockMgr()->GetPoolStockKey(strSymbol);
  if (!records || records->GetCount() == 0 || !key) return FALSE;
  // Refreshed once before the loop, so the matching rows all read from the same key.
  key->UpdateQuote();
  BOOL changed = FALSE;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, records->GetAt(i));
    COrder* order = rec ? rec->GetOrder() : nullptr;
    if (!order || !IsRowKey(order, key)) continue;
    // The order gets the price even if the column holds no number cell.
    order->m_dCurPrice = CStockMgr2::GetPriceNow(key, 0, std::string());
    if (auto* cell = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, rec->GetItem(nPriceColumn))) {
      // Value and caption are set together, so the number behind the cell and the text shown
      // agree; the text uses the symbol's own decimals.
      cell->SetValue(order->m_dCurPrice);
      cell->SetCaption(COrderUtil::ConvertNumber(order->m_dCurPrice, key->GetDecimalPt()));
    }
    // Called last, so an override already finds the new price in the order and the cell.
    AfterRowQuote(order, rec, key);
    changed = TRUE;
  }
  // One redraw after the loop serves all changed rows.
  if (changed) m_pGrid->RedrawControl();
  return changed;
}
