/*
 * Lets the user pick one futures or option contract in a modal dialog and hands back its symbol,
 * name and side. StrategyGetSymbol first checks that there is something to list, then runs the
 * dialog and copies its choice out only after OK. The dialog collects the contracts again when it
 * opens and keeps them in m_contracts; a list row carries its index into that vector, by which
 * OnOK finds the record. The records belong to the product tables, which must not drop them while
 * the dialog is open.
 */
#include "qoTrade/StrategyGetSymbol.h"

#include "qoCommon/QoModal.h"
#include "qoTrade/FutOptSymbol.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTexts.h"
#include "qoTrade/TradeTypes.h"
#include "win/ButtonTexts.h"

namespace {

void SgsAddKind(const CFutOptSymbolArray& table, bool option,
                std::vector<const CSymbolInfoFutOpt*>& out) {
  for (int p = 0; p < table.GetCount(); ++p) {
    const CStrikeMonth* product = table.GetAt(p);
    if (!product) continue;
    for (const auto& record : product->Records())
      if (record && record->IsOption() == option) out.push_back(record.get());
  }
}

std::string SgsText(const CSymbolInfoFutOpt& c) {
  return c.m_strName.empty() ? c.m_strSymbol : c.m_strName + "  " + c.m_strSymbol;
}

}  // namespace

std::vector<const CSymbolInfoFutOpt*> StrategyPickableContracts(int nDealType) {
  std::vector<const CSymbolInfoFutOpt*> contracts;
  if (nDealType == DEAL_OPTION)
    SgsAddKind(CStockMgr2::arrOption, true, contracts);
  else if (nDealType == DEAL_FUTURE)
    SgsAddKind(CStockMgr2::arrFutures, false, contracts);
  return contracts;
}

int StrategyGetSymbol(int nDealType, int nWithSide, StrategySymbolChoice& choice, CWnd* pParent) {
  // Ends before a window is made; choice keeps what the caller had in it, as it does after a
  // cancel.
  if (StrategyPickableContracts(nDealType).empty()) return 0;
  CStrategySymbolDlg dialog(nDealType, nWithSide, pParent);
  // A record without a symbol id counts as no choice, even after OK.
  if (qoDoModal(&dialog) != IDOK || dialog.GetChoice().symbol.empty()) return 0;
  choice = dialog.GetChoice();
  return 1;
}

CStrategySymbolDlg::CStrategySymbolDlg(int nDealType, int nWithSide, CWnd* pParent)
    : CDialog(kTemplate, pParent), m_nDealType(nDealType), m_nWithSide(nWithSide) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 200, 180,
              TradeLoadString(nDealType == DEAL_OPTION ? TXT_PICK_OPTION : TXT_PICK_FUTURES));
}

BOOL CStrategySymbolDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_contracts = StrategyPickableContracts(m_nDealType);
  const CRect list(10, 10, 290, 230), side(10, 240, 110, 400), ok(130, 240, 200, 264),
      cancel(210, 240, 280, 264);
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, list,
                this, kList);
  for (std::size_t i = 0; i < m_contracts.size(); ++i) {
    const int at = m_list.AddString(SgsText(*m_contracts[i]).c_str());
    // The index is stored with the row, so a contract that AddString could not add does not shift
    // the contracts of the rows after it.
    if (at >= 0) m_list.SetItemData(at, static_cast<DWORD_PTR>(i));
  }
  if (m_list.GetCount() > 0) m_list.SetCurSel(0);
  // The side only where the caller takes it.
  m_side.Create(WS_CHILD | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, side, this, kSide);
  m_side.AddString(TradeLoadString(TXT_BAR_BUY).c_str());
  m_side.AddString(TradeLoadString(TXT_BAR_SELL).c_str());
  m_side.SetCurSel(0);
  if (m_nWithSide) m_side.ShowWindow(SW_SHOW);
  m_btnOK.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, ok, this,
                 IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, cancel, this, IDCANCEL);
  m_list.SetFocus();
  // FALSE keeps the focus set on the list; TRUE would let the dialog manager place it itself.
  return FALSE;
}

void CStrategySymbolDlg::OnOK() {
  const int sel = m_list.GetCurSel();
  // With no row selected the dialog stays open.
  if (sel < 0) return;
  const std::size_t i = static_cast<std::size_t>(m_list.GetItemData(sel));
  if (i >= m_contracts.size()) return;
  m_choice.symbol = m_contracts[i]->m_strSymbol;
  m_choice.name = m_contracts[i]->m_strName;
  // Row 1 is sell because OnInitDialog adds buy first, then sell. Without a side asked for, the
  // result is buy.
  m_choice.side = m_nWithSide && m_side.GetCurSel() == 1 ? NX_SIDE_SELL : NX_SIDE_BUY;
  CDialog::OnOK();
}

BOOL CStrategySymbolDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A double click on a contract takes it.
  if (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_DBLCLK) {
    OnOK();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
