#include "qo/trade/TradeBookDlg.h"

#include "qo/trade/TradeBookWnd.h"
#include "win/Module.h"

namespace tradebookdlg {
constexpr UINT kCaption = 62767;
}

CTradeBookDlg::CTradeBookDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
              420, 240, win::LoadStringText(tradebookdlg::kCaption));
}

CTradeBookDlg::~CTradeBookDlg() {
  if (m_pBook && m_pBook->GetSafeHwnd()) m_pBook->DestroyWindow();
}

BOOL CTradeBookDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pBook = std::make_unique<CTradeBookWnd>();
  if (m_pBook->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kBookId))
    m_pBook->ReloadTradeBook();
  CRect rc;
  GetClientRect(&rc);
  if (m_pBook->GetSafeHwnd()) m_pBook->MoveWindow(&rc);
  return TRUE;
}

void CTradeBookDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_pBook && m_pBook->GetSafeHwnd())
    m_pBook->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTradeBookDlg::OnDestroy() {
  if (m_pBook && m_pBook->GetSafeHwnd()) m_pBook->DestroyWindow();
  m_pBook.reset();
  CDialog::OnDestroy();
}

void CTradeBookDlg::SetConnState(const std::string& tsid, int bConnected) {
  if (bConnected == m_bLastConnected) return;
  m_bLastConnected = bConnected;
  if (m_pBook && m_pBook->GetSafeHwnd()) m_pBook->OnTradeConnState(tsid, bConnected);
}
