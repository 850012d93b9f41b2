#include "qo/quotelist/EditSymbolDlg.h"

#include "qo/base/AppLog.h"
#include "qo/pane/PaneShared.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/session/SymbolSearch.h"
#include "win/CmdUI.h"
#include "win/TextUtil.h"

namespace quotelist::editdlg {

// The dialog texts (Taiwan edition).
constexpr char kCaption[] = "編輯自選清單";
constexpr char kCloseText[] = "關閉";
struct ButtonText {
  UINT id;
  const char* text;
};
constexpr ButtonText kButtons[] = {
    {CEditSymbolDlg::kPreviousId, "上一筆"},      {CEditSymbolDlg::kNextId, "下一筆"},
    {CEditSymbolDlg::kDeleteId, "刪除"},          {CEditSymbolDlg::kMoveUpId, "上移"},
    {CEditSymbolDlg::kMoveDownId, "下移"},        {CEditSymbolDlg::kSearchId, "搜尋..."},
    {CEditSymbolDlg::kInsertAboveId, "插入上方"}, {CEditSymbolDlg::kInsertBelowId, "插入下方"},
    {CEditSymbolDlg::kReplaceId, "取代"},
};

}  // namespace quotelist::editdlg

namespace qleditdlg = quotelist::editdlg;

CEditSymbolDlg::CEditSymbolDlg(const std::string& symbolText, char bFirst, char bLast,
                               CQuotePaneWnd* pOwner)
    : CDialog(kTemplateId, pOwner),
      m_pOwner(pOwner),
      m_strSymbol(symbolText),
      m_bFirst(bFirst),
      m_bLast(bLast) {
  SetTemplate(pane::shared::kDialogStyle, 206, 92, qleditdlg::kCaption);
}

CEditSymbolDlg::~CEditSymbolDlg() {
  for (CButton& button : m_buttons)
    if (button.GetSafeHwnd()) button.DestroyWindow();
  if (m_btnClose.GetSafeHwnd()) m_btnClose.DestroyWindow();
  if (m_editName.GetSafeHwnd()) m_editName.DestroyWindow();
  if (m_editSymbol.GetSafeHwnd()) m_editSymbol.DestroyWindow();
}

CButton* CEditSymbolDlg::GetButton(UINT nID) {
  if (nID < kPreviousId || nID > kReplaceId) return nullptr;
  return &m_buttons[nID - kPreviousId];
}

BOOL CEditSymbolDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_editName.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY, rc(7, 7, 199, 21), this,
                    kNameId);
  m_editSymbol.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rc(7, 25, 150, 39), this,
                      kSymbolId);
  for (size_t i = 0; i < std::size(qleditdlg::kButtons); ++i) {
    const auto& b = qleditdlg::kButtons[i];
    const int col = static_cast<int>(i % 5);
    const int row = static_cast<int>(i / 5);
    CButton* button = GetButton(b.id);
    const CRect place = b.id == kSearchId
                            ? rc(154, 25, 199, 39)
                            : rc(7 + col * 39, 45 + row * 20, 43 + col * 39, 59 + row * 20);
    button->Create(b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, place, this, b.id);
  }
  m_btnClose.Create(qleditdlg::kCloseText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                    rc(163, 71, 199, 85), this, IDCANCEL);
  ShowState();
  return TRUE;
}

void CEditSymbolDlg::ShowState() {
  if (!GetSafeHwnd()) return;
  std::string text = m_strSymbol;
  std::string info;
  if (!m_strSymbol.empty() && GetSymbolInfoText(m_strSymbol, info)) text = info;
  m_editName.SetWindowText(text.c_str());
  const int rows = m_pOwner && m_pOwner->GetStockList() ? m_pOwner->GetStockList()->GetCount() : 0;
  const bool any = rows > 0;
  GetButton(kPreviousId)->EnableWindow(any && !m_bFirst);
  GetButton(kMoveUpId)->EnableWindow(any && !m_bFirst);
  GetButton(kNextId)->EnableWindow(any && !m_bLast);
  GetButton(kMoveDownId)->EnableWindow(any && !m_bLast);
  GetButton(kDeleteId)->EnableWindow(any);
  GetButton(kReplaceId)->EnableWindow(any);
}

BOOL CEditSymbolDlg::ResolveTypedSymbol(std::string& id) {
  std::string typed;
  if (m_editSymbol.GetSafeHwnd()) m_editSymbol.GetWindowText(typed);
  typed = win::Trim(typed);
  id.clear();
  if (typed.empty()) return FALSE;
  if (!SearchSymbolUI(GetSafeHwnd(), typed, id) || id.empty()) {
    QoLog().Write(QOLOG_INFO, "CEditSymbolDlg: the symbol \"%s\" is not known", typed.c_str());
    id.clear();
    return FALSE;
  }
  return TRUE;
}

void CEditSymbolDlg::RunButton(UINT nID) {
  if (!m_pOwner) return;
  std::string symbol;
  switch (nID) {
    case kPreviousId:
      m_pOwner->FocusPreviousSymbol(m_strSymbol, m_bFirst, m_bLast);
      break;
    case kNextId:
      m_pOwner->FocusNextSymbol(m_strSymbol, m_bFirst, m_bLast);
      break;
    case kDeleteId:
      m_pOwner->DeleteFocusSymbol(m_strSymbol, m_bFirst, m_bLast);
      break;
    case kMoveUpId:
      m_pOwner->MoveFocusSymbolUp(m_strSymbol, m_bFirst, m_bLast);
      break;
    case kMoveDownId:
      m_pOwner->MoveFocusSymbolDown(m_strSymbol, m_bFirst, m_bLast);
      break;
    case kSearchId: {
      std::string chosen;
      if (ResolveTypedSymbol(chosen)) m_editSymbol.SetWindowText(chosen.c_str());
      return;
    }
    case kInsertAboveId:
    case kInsertBelowId:
    case kReplaceId:
      if (!ResolveTypedSymbol(symbol)) return;
      if (nID == kInsertAboveId)
        m_pOwner->InsertSymbolAbove(symbol, m_strSymbol, m_bFirst, m_bLast);
      else if (nID == kInsertBelowId)
        m_pOwner->InsertSymbolBelow(symbol, m_strSymbol, m_bFirst, m_bLast);
      else
        m_pOwner->ReplaceFocusSymbol(symbol, m_strSymbol, m_bFirst, m_bLast);
      break;
    default:
      return;
  }
  ShowState();
}

void CEditSymbolDlg::OnOK() { RunButton(kInsertBelowId); }

BOOL CEditSymbolDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_COMMAND && nID >= kPreviousId && nID <= kReplaceId) {
    if (!pHandlerInfo) RunButton(nID);
    return TRUE;
  }
  return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
