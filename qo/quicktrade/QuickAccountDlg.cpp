/*
 * Hosts one child page that shows the account handed in through SetAccount, chosen by page kind
 * when the dialog initialises. OnInitDialog builds the page from the stored record, so SetAccount
 * has to run before that. From then on the page is sized to the client area, and OnDestroy takes
 * the page's window down and frees its object while the dialog's own window still exists.
 */
#include "qo/quicktrade/QuickAccountDlg.h"

#include <cstring>

#include "qo/report/QuickFutOptOIDlg.h"
#include "qo/report/QuickStockHoldingDlg.h"
#include "win/Module.h"

namespace {
constexpr int kQadDluWidth = 400;
constexpr int kQadDluHeight = 220;
constexpr UINT kQadTitle = 74402;
// The page's colours are the quick-trade detail dialog's.
constexpr int kQadColorFlag = 0;
}  // namespace

CQuickAccountDlg::CQuickAccountDlg(CWnd* pParent) : CXTResizeDialog(IDD, pParent) {
  m_account.nAccType = QOV_ACC_NONE;
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, kQadDluWidth,
              kQadDluHeight, win::LoadStringText(kQadTitle));
}

CQuickAccountDlg::~CQuickAccountDlg() {
  // Destroying the window here still reaches this class's OnDestroy; from the base destructor the
  // override would no longer be called.
  if (GetSafeHwnd()) DestroyWindow();
  // The record carries the trade password.
  std::memset(static_cast<NXP_ACCOUNT_RECORD*>(&m_account), 0, sizeof(NXP_ACCOUNT_RECORD));
}

void CQuickAccountDlg::SetAccount(const AccInfo& account, int nPageKind) {
  m_account = account;
  m_nPageKind = nPageKind;
}

CWnd* CQuickAccountDlg::GetPage() const {
  if (m_pStockDlg) return m_pStockDlg.get();
  return m_pFutOptDlg.get();
}

BOOL CQuickAccountDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  CWnd* page = nullptr;
  if (m_nPageKind == 0) {
    m_pStockDlg = std::make_unique<CQuickStockHoldingDlg>();
    if (m_pStockDlg->Create(this, kQadColorFlag)) {
      m_pStockDlg->SetAccount(m_account);
      page = m_pStockDlg.get();
    } else {
      // A page whose window failed is dropped, so GetPage gives null and the dialog stays open
      // without a page.
      m_pStockDlg.reset();
    }
  } else if (m_nPageKind == 1 || m_nPageKind == 2) {
    m_pFutOptDlg = std::make_unique<CQuickFutOptOIDlg>();
    if (m_pFutOptDlg->Create(this, kQadColorFlag)) {
      m_pFutOptDlg->SetAccount(m_account);
      page = m_pFutOptDlg.get();
    } else {
      m_pFutOptDlg.reset();
    }
  }
  if (page) {
    // OnSize finds no page until this point, so the first fit is made here.
    CRect rc;
    GetClientRect(&rc);
    page->MoveWindow(0, 0, rc.Width(), rc.Height());
    page->ShowWindow(SW_SHOW);
  }
  return TRUE;
}

void CQuickAccountDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  if (CWnd* page = GetPage(); page && page->GetSafeHwnd() && cx > 0 && cy > 0)
    page->MoveWindow(0, 0, cx, cy);
}

void CQuickAccountDlg::OnDestroy() {
  for (CWnd* page : {static_cast<CWnd*>(m_pStockDlg.get()), static_cast<CWnd*>(m_pFutOptDlg.get())})
    if (page && page->GetSafeHwnd()) page->DestroyWindow();
  m_pStockDlg.reset();
  m_pFutOptDlg.reset();
  CXTResizeDialog::OnDestroy();
}
