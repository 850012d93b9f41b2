/*
 * Lets the user tick symbols in one of two lists while every change stays in copies. m_work
 * collects the ticks as the user switches lists, and m_result takes them over only in OnOK, so
 * after a cancel the results are still what the constructor received. m_nCurrent names the working
 * list that takes the ticks when the combo changes. The combo has to be filled before the check
 * list, which reads its selection.
 */
#include "qo/quote/BenchmarkListDlg.h"

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/marketdata/StockMgr.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace {

constexpr DWORD kBenchmarkDlgStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;

// A null list becomes an empty one of the right kind, so both slots can be used without a check.
CBenchmarkList CopyOrEmpty(const CBenchmarkList* pList, int nKind) {
  return pList ? *pList : CBenchmarkList(nKind);
}

// The symbol's display name, else its id.
std::string BenchmarkLineText(const std::string& symbol) {
  std::string name;
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  if (service && service->LookUpSymbolGetString(SYMQ_NAME, symbol, std::string(), name) &&
      !name.empty())
    return name;
  return symbol;
}

}  // namespace

CBenchmarkListDlg::CBenchmarkListDlg(BOOL bShow, int nSelected, const CBenchmarkList* pList0,
                                     const CBenchmarkList* pList1, CWnd* pParent)
    : CDialog(kTemplateId, pParent),
      m_bShow(bShow),
      m_nSelected(nSelected),
      m_nCurrent(nSelected),
      m_result{CopyOrEmpty(pList0, 0), CopyOrEmpty(pList1, 1)},
      m_work{CopyOrEmpty(pList0, 0), CopyOrEmpty(pList1, 1)} {
  SetTemplate(kBenchmarkDlgStyle, 180, 160, win::LoadStringText(kListNameBase));
}

BOOL CBenchmarkListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Positions are in dialog units; MapDialogRect turns them into pixels, so the controls scale
  // with the dialog's font.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_showCheck.Create(win::LoadStringText(kListNameBase).c_str(),
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, rc(7, 7, 90, 19), this,
                     kShowCheck);
  m_combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
                 rc(95, 6, 173, 80), this, kListCombo);
  m_symbols.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                   rc(7, 24, 173, 132), this, kSymbolList);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(66, 139, 116, 153), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(123, 139, 173, 153),
                     this, IDCANCEL);
  m_showCheck.SetCheck(m_bShow ? BST_CHECKED : BST_UNCHECKED);
  FillCombo();
  FillCheckList();
  return TRUE;
}

int CBenchmarkListDlg::SelectedListIndex() const {
  const int sel = m_combo.GetCurSel();
  if (sel < 0) return -1;
  return static_cast<int>(m_combo.GetItemData(sel));
}

void CBenchmarkListDlg::UpdateEnabling() {
  const BOOL on = m_showCheck.GetCheck() == BST_CHECKED;
  // With a single line there is nothing to choose, so the combo stays disabled even when the lines
  // are shown.
  m_combo.EnableWindow(on && m_combo.GetCount() > 1);
  m_symbols.EnableWindow(on);
}

void CBenchmarkListDlg::FillCombo() {
  m_combo.ResetContent();
  for (int k = 0; k < 2; ++k) {
    if (m_work[k].GetCount() < 1) continue;
    const int item =
        m_combo.AddString(win::LoadStringText(kListNameBase + static_cast<UINT>(k)).c_str());
    m_combo.SetItemData(item, static_cast<DWORD_PTR>(k));
    if (k == m_nSelected) m_combo.SetCurSel(item);
  }
  // The wanted list has no line when it is empty, so the first one present is chosen. With both
  // lists empty nothing is selected and SelectedListIndex gives -1.
  if (m_combo.GetCurSel() < 0 && m_combo.GetCount() > 0) m_combo.SetCurSel(0);
  UpdateEnabling();
}

void CBenchmarkListDlg::FillCheckList() {
  UpdateEnabling();
  m_symbols.ResetContent();
  const int index = SelectedListIndex();
  if (index != 0 && index != 1) return;
  const CBenchmarkList& list = m_work[index];
  // The check list is created without a sort style, so line i stands for entry i. StoreChecks
  // relies on this when it reads the ticks back.
  for (int i = 0; i < list.GetCount(); ++i) {
    const int line = m_symbols.AddString(BenchmarkLineText(list.GetSymbol(i)).c_str());
    m_symbols.SetCheck(line, list.IsOn(i) ? BST_CHECKED : BST_UNCHECKED);
  }
}

void CBenchmarkListDlg::StoreChecks(int nIndex) {
  if (nIndex != 0 && nIndex != 1) return;
  CBenchmarkList& list = m_work[nIndex];
  // A different count means that the lines do not belong to this list, and its flags are left
  // alone.
  if (m_symbols.GetCount() != list.GetCount()) return;
  for (int i = 0; i < list.GetCount(); ++i)
    list.SetOn(i, m_symbols.GetCheck(i) == BST_CHECKED ? TRUE : FALSE);
}

BOOL CBenchmarkListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kShowCheck && code == BN_CLICKED) {
    UpdateEnabling();
    return TRUE;
  }
  if (id == kListCombo && code == CBN_SELCHANGE) {
    // The combo already has its new selection here, so the ticks go to the list in m_nCurrent, and
    // they must be read before FillCheckList empties the lines.
    StoreChecks(m_nCurrent);
    FillCheckList();
    m_nCurrent = SelectedListIndex();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CBenchmarkListDlg::OnOK() {
  const BOOL on = m_showCheck.GetCheck() == BST_CHECKED;
  if (on) {
    // Only the lines on display count, not the other list. When none is ticked the base OnOK is
    // not reached and the dialog stays open; with the box unticked no symbol is required.
    bool anyTicked = false;
    for (int i = 0; i < m_symbols.GetCount(); ++i)
      anyTicked = anyTicked || m_symbols.GetCheck(i) == BST_CHECKED;
    if (!anyTicked) {
      ShowMessageBoxId(this, kNothingTickedText, MB_OK);
      return;
    }
  }
  m_bShow = on;
  if (SelectedListIndex() >= 0) m_nSelected = SelectedListIndex();
  // Ticks made since the last combo change exist only in the control, so they are stored before
  // the working lists are copied to the results.
  StoreChecks(SelectedListIndex());
  m_result[0] = m_work[0];
  m_result[1] = m_work[1];
  CDialog::OnOK();
}
