/*
 * Builds three modal dialogs over the chart style store, creating their controls in code when the
 * dialog opens. The naming dialog and the picker only read the store and keep their result in
 * members for the caller. The manager fills its list with names, ticks and pointers to the store's
 * mode data and works on those rows alone; the store changes only in its OnOK, which rebuilds it
 * and saves. A rename travels by synchronous messages: the edit sends the trimmed text to the
 * list, the list asks the dialog whether to refuse it, then has the dialog rewrite the row.
 */
#include "qo/chart/KChartStyleDlgs.h"

#include <map>
#include <memory>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartStyleStore.h"
#include "qoCommon/QoCommon.h"
#include "qoUtil/CheckFileName.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"
#include "win/ToolTips.h"

namespace {

constexpr UINT kStTextOK = 36041;
constexpr UINT kStTextCancel = 36042;
constexpr UINT kStMsgNameUsed = 62971;
constexpr UINT kStMsgNameEmpty = 63518;
constexpr UINT kStMsgNameLong = 63519;
constexpr UINT kStCaptionSave = 66600;
constexpr UINT kStCaptionPick = 66601;
constexpr UINT kStCaptionManage = 66602;
constexpr UINT kStNameLabel = 66603;
constexpr UINT kStRename = 66604;
constexpr UINT kStDelete = 66605;
constexpr UINT kStMoveUp = 66606;
constexpr UINT kStMoveDown = 66607;

constexpr int kStMargin = 10;
constexpr int kStButtonWidth = 76;
constexpr int kStButtonHeight = 24;
// Manager rows are taller than the list's own, for the rename edit.
constexpr int kStExtraRowHeight = 4;
constexpr int kStTipDelay = 100;
constexpr int kStTipWidth = 500;

// Places the pair at the bottom right: in a client area 400 wide, OK spans 228 to 304 and Cancel
// 314 to 390. Callers create their other controls first, so these two come last in the tab order.
void CreateOkCancel(CDialog* dlg, CButton& ok, CButton& cancel) {
  CRect client;
  dlg->GetClientRect(&client);
  const int top = client.bottom - kStMargin - kStButtonHeight;
  ok.Create(win::LoadStringText(kStTextOK).c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
            CRect(client.right - 2 * (kStButtonWidth + kStMargin), top,
                  client.right - kStButtonWidth - 2 * kStMargin, top + kStButtonHeight),
            dlg, IDOK);
  cancel.Create(win::LoadStringText(kStTextCancel).c_str(),
                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                CRect(client.right - kStButtonWidth - kStMargin, top, client.right - kStMargin,
                      top + kStButtonHeight),
                dlg, IDCANCEL);
}

// Characters of a UTF-8 text (the edit's limit counts characters).
int StCharCount(const std::string& text) {
  int n = 0;
  // Skips UTF-8 continuation bytes, 10xxxxxx. The bytes 41 E4 B8 AD give 2: 41 and E4 count, while
  // B8 and AD both mask to 80.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// ---- The lists' tooltip ----

CStyleListTip::CStyleListTip() = default;
// Defined here because the header only forward-declares CToolTipCtrl, and deleting it needs the
// full type. The tip's window may already be gone, hence the handle test.
CStyleListTip::~CStyleListTip() {
  if (m_pTip && m_pTip->GetSafeHwnd()) m_pTip->DestroyWindow();
}

void CStyleListTip::Create(CWnd* pDialog, CListBox* pList) {
  m_pList = pList;
  m_pTip = std::make_unique<CToolTipCtrl>();
  // Without a tip control Relay does nothing, and the dialog goes on without tips.
  if (!m_pTip->Create(pDialog)) {
    m_pTip.reset();
    return;
  }
  m_pTip->Activate(TRUE);
  m_pTip->SetDelayTime(TTDT_AUTOMATIC, kStTipDelay);
  m_pTip->SetMaxTipWidth(kStTipWidth);
  m_pTip->AddTool(pList, "");
}

void CStyleListTip::Relay(MSG* pMsg) {
  if (!m_pTip || !m_pList || !pMsg || pMsg->message != WM_MOUSEMOVE ||
      pMsg->hwnd != m_pList->GetSafeHwnd())
    return;
  // The first row's height stands for all, so the rows must be equally high. With height 20, top
  // index 3 and y 45 the item is 3 + 45 / 20 = 5. Below the last row, or in an empty list, the tip
  // keeps its old text.
  const int height = m_pList->GetItemHeight(0);
  const int y = GET_Y_LPARAM(pMsg->lParam);
  if (height > 0 && y >= 0) {
    const int index = m_pList->GetTopIndex() + y / height;
    if (index < m_pList->GetCount()) {
      std::string text;
      m_pList->GetText(index, text);
      m_pTip->UpdateTipText(text.c_str(), m_pList);
    }
  }
  m_pTip->RelayEvent(pMsg);
}

// ---- The name of a new mode ----

CKChartStyleNameDlg::CKChartStyleNameDlg(const CKChartStyleStore* pStore, CWnd* pParent)
    : CDialog(IDD, pParent), m_pStore(pStore) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 70,
              win::LoadStringText(kStCaptionSave));
}

BOOL CKChartStyleNameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  m_label.Create(win::LoadStringText(kStNameLabel).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                 CRect(kStMargin, kStMargin + 4, kStMargin + 80, kStMargin + 22), this, 0xFFFF);
  m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                CRect(kStMargin + 84, kStMargin, client.right - kStMargin, kStMargin + 22), this,
                kEdit);
  m_edit.SetLimitText(kMaxName);
  CreateOkCancel(this, m_btnOK, m_btnCancel);
  GotoDlgCtrl(&m_edit);
  // FALSE tells the dialog manager that the focus is already set; with TRUE it would choose the
  // control itself.
  return FALSE;
}

BOOL CKChartStyleNameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kEdit && HIWORD(wParam) == EN_CHANGE) {
    std::string text;
    m_edit.GetWindowText(text);
    // Warns on reaching the limit: 59 characters stay silent, the 60th brings the message, and
    // OnOK has no length check of its own. Counted in bytes, 20 three-byte characters would
    // already warn.
    if (StCharCount(text) >= kMaxName)
      qoShowMessage(GetSafeHwnd(), kStMsgNameLong, MB_ICONEXCLAMATION);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// A failed check keeps the dialog open and puts the focus back into the edit; m_strName is set
// only after all have passed. Blanks alone count as empty, and the store's lookup ignores case, so
// "Trend" is refused beside "TREND".
void CKChartStyleNameDlg::OnOK() {
  std::string text;
  m_edit.GetWindowText(text);
  const std::string name = win::Trim(text);
  if (name.empty()) {
    qoShowMessage(GetSafeHwnd(), kStMsgNameEmpty, MB_ICONEXCLAMATION);
    GotoDlgCtrl(&m_edit);
    return;
  }
  if (!CCheckFileName::IsValidName(this, name, 0)) {
    GotoDlgCtrl(&m_edit);
    return;
  }
  if (m_pStore && m_pStore->Contains(name)) {
    qoShowMessage(GetSafeHwnd(), kStMsgNameUsed, MB_ICONEXCLAMATION);
    GotoDlgCtrl(&m_edit);
    return;
  }
  m_strName = name;
  CDialog::OnOK();
}

// ---- The choice of a mode ----

CKChartSelGraDlg::CKChartSelGraDlg(const CKChartStyleStore* pStore, CWnd* pParent)
    : CDialog(IDD, pParent), m_pStore(pStore) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180, 160,
              win::LoadStringText(kStCaptionPick));
}

BOOL CKChartSelGraDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  // LBS_NOTIFY makes the list send the LBN_DBLCLK that OnCommand waits for. There is no LBS_SORT,
  // so rows keep the store's order and a row index is also a store index.
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY,
                CRect(kStMargin, kStMargin, client.right - kStMargin,
                      client.bottom - 2 * kStMargin - kStButtonHeight),
                this, kList);
  CreateOkCancel(this, m_btnOK, m_btnCancel);
  EnableToolTips(TRUE);
  m_tip.Create(this, &m_list);
  m_list.ResetContent();
  for (int i = 0; m_pStore && i < m_pStore->Count(); ++i)
    m_list.AddString(m_pStore->NameAt(i).c_str());
  m_nChosen = 0;
  m_list.SetCurSel(0);
  GotoDlgCtrl(&m_list);
  return FALSE;
}

BOOL CKChartSelGraDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_DBLCLK) {
    OnOK();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CKChartSelGraDlg::OnOK() {
  // Read before the base class ends the dialog. With no selection the index is -1 and the name
  // stays as it was.
  m_nChosen = m_list.GetCurSel();
  if (m_nChosen >= 0) m_list.GetText(m_nChosen, m_strChosen);
  CDialog::OnOK();
}

BOOL CKChartSelGraDlg::PreTranslateMessage(MSG* pMsg) {
  // Mouse moves go to the list's window, not to the dialog, so they are picked up here before
  // dispatch.
  m_tip.Relay(pMsg);
  return CDialog::PreTranslateMessage(pMsg);
}

// ---- The manager's rename edit and list ----

UINT CStyleNameEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

// OnGetDlgCode claims all keys, so Tab, Enter and Escape arrive here instead of moving the focus
// or closing the dialog. Escape is swallowed and leaves the edit open.
void CStyleNameEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_TAB || nChar == VK_RETURN) {
    Commit();
    return;
  }
  if (nChar == VK_ESCAPE) return;
  CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CStyleNameEdit::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  // A hidden edit has nothing to commit. During a commit the focus may leave for a message box,
  // and that must not start a second commit.
  if (IsWindowVisible() && !m_bCommitting) Commit();
}

void CStyleNameEdit::Commit() {
  if (m_bCommitting || !m_pList) return;
  // Blocks re-entry while the list and the dialog handle the name. SendMessage returns only after
  // that, so the address of the local string stays valid; a posted message would outlive it.
  m_bCommitting = true;
  std::string text;
  GetWindowText(text);
  const std::string name = win::Trim(text);
  m_pList->SendMessage(QOM_STYLE_NAME_COMMIT, reinterpret_cast<WPARAM>(&name), 0);
  m_bCommitting = false;
}

CStyleCheckListBox::CStyleCheckListBox() : m_edit(this) {}

CStyleCheckListBox::~CStyleCheckListBox() {
  if (m_edit.GetSafeHwnd()) m_edit.DestroyWindow();
}

// Created hidden and at a placeholder size, since BeginRename places it over a row. It takes the
// list's current font, so the list's font must be set first.
BOOL CStyleCheckListBox::CreateEdit() {
  if (!m_edit.Create(WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 10, 10),
                     this, kEditId))
    return FALSE;
  m_edit.SetLimitText(kMaxName);
  m_edit.SetFont(GetFont());
  return TRUE;
}

void CStyleCheckListBox::BeginRename(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount() || !m_edit.GetSafeHwnd()) return;
  m_nEditItem = nIndex;
  std::string text;
  GetText(nIndex, text);
  const int height = GetItemHeight(0);
  // Counts from the first visible row: item 5 with top index 3 and height 20 lands at y 40. The
  // check strip on the left stays uncovered.
  const int row = nIndex - GetTopIndex();
  CRect client;
  GetClientRect(&client);
  m_edit.MoveWindow(kCheckStripWidth, row * height, client.Width() - kCheckStripWidth, height);
  m_edit.SetWindowText(text.c_str());
  m_edit.SetSel(0, -1);
  m_edit.ShowWindow(SW_SHOW);
  m_edit.SetFocus();
}

void CStyleCheckListBox::HideEdit() {
  // Cleared before hiding: if losing the focus should trigger a commit, CommitName finds -1 and
  // returns. Text not yet committed is dropped.
  m_nEditItem = -1;
  if (!m_edit.GetSafeHwnd()) return;
  m_edit.ShowWindow(SW_HIDE);
  m_edit.SetWindowText("");
}

void CStyleCheckListBox::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // The edit does not move with the rows and would end up over another item, so scrolling gives up
  // the rename.
  HideEdit();
  CCheckListBox::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CStyleCheckListBox::CommitName(const std::string& name) {
  CWnd* parent = GetParent();
  const int item = m_nEditItem;
  if (item < 0) return;
  // The dialog judges empty and duplicate names, since it holds the rules for the whole list. With
  // no parent to ask, the name counts as refused.
  const LRESULT refused =
      parent ? parent->SendMessage(QOM_STYLE_NAME_REFUSED, reinterpret_cast<WPARAM>(&name), item)
             : 1;
  const BOOL valid = CCheckFileName::IsValidName(this, name, 1);
  if (refused || !valid) {
    if (!name.empty() && valid)
      qoShowMessage(GetSafeHwnd(), kStMsgNameUsed, MB_ICONEXCLAMATION);
    // m_nEditItem stays set, which marks the rename as still open. Committing the restored old
    // name gets past the duplicate test, because that test skips the item itself.
    std::string old;
    GetText(item, old);
    m_edit.SetWindowText(old.c_str());
    m_edit.SetSel(0, -1);
    m_edit.SetFocus();
    return;
  }
  if (parent) parent->SendMessage(QOM_STYLE_RENAME, reinterpret_cast<WPARAM>(&name), item);
  HideEdit();
}

BOOL CStyleCheckListBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_STYLE_NAME_COMMIT) {
    CommitName(*reinterpret_cast<const std::string*>(wParam));
    *pResult = 0;
    return TRUE;
  }
  return CCheckListBox::OnMessage(message, wParam, lParam, pResult);
}

// ---- The manager ----

CKChartGraSetDlg::CKChartGraSetDlg(CKChartStyleStore* pStore, int nStart, CWnd* pParent)
    : CDialog(IDD, pParent), m_pStore(pStore), m_nStart(nStart) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 240, 170,
              win::LoadStringText(kStCaptionManage));
}

BOOL CKChartGraSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  const int listRight = client.right - 2 * kStMargin - kStButtonWidth;
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY |
                    WS_CLIPCHILDREN,
                CRect(kStMargin, kStMargin, listRight,
                      client.bottom - 2 * kStMargin - kStButtonHeight),
                this, kList);
  m_list.SetFont(GetFont());
  m_list.CreateEdit();
  m_tip.Create(this, &m_list);
  struct Btn {
    CButton* button;
    UINT text;
    int id;
  } const buttons[] = {{&m_btnRename, kStRename, kRename},
                       {&m_btnDelete, kStDelete, kDelete},
                       {&m_btnUp, kStMoveUp, kMoveUp},
                       {&m_btnDown, kStMoveDown, kMoveDown}};
  int y = kStMargin;
  for (const Btn& b : buttons) {
    b.button->Create(win::LoadStringText(b.text).c_str(),
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                     CRect(listRight + kStMargin, y, listRight + kStMargin + kStButtonWidth,
                           y + kStButtonHeight),
                     this, static_cast<UINT>(b.id));
    y += kStButtonHeight + 6;
  }
  CreateOkCancel(this, m_btnOK, m_btnCancel);
  m_list.ResetContent();
  for (int i = 0; m_pStore && i < m_pStore->Count(); ++i) {
    const std::string name = m_pStore->NameAt(i);
    CKChartModeData* data = m_pStore->Find(name);
    if (!data) continue;
    const int at = m_list.AddString(name.c_str());
    // The row holds a pointer into the store, not a copy, so the store must keep its modes
    // unchanged while the dialog is open.
    m_list.SetItemData(at, reinterpret_cast<DWORD_PTR>(data));
    m_list.SetCheck(at, m_pStore->IsChecked(name) == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_list.SetItemHeight(at, static_cast<UINT>(m_list.GetItemHeight(at) + kStExtraRowHeight));
  }
  m_list.SetCurSel(m_nStart);
  UpdateButtons();
  if (m_list.GetCount() == 0) {
    m_btnRename.EnableWindow(FALSE);
    m_btnDelete.EnableWindow(FALSE);
  }
  GotoDlgCtrl(&m_list);
  return FALSE;
}

void CKChartGraSetDlg::UpdateButtons() {
  // Of 3 rows, row 0 enables only Down, row 2 only Up and row 1 both. No selection (-1) or a
  // single row disables both.
  const int sel = m_list.GetCurSel();
  const int count = m_list.GetCount();
  m_btnUp.EnableWindow(sel >= 0 && sel < count && sel > 0);
  m_btnDown.EnableWindow(sel >= 0 && sel < count && sel < count - 1);
  m_list.EnableWindow(count > 0);
}

void CKChartGraSetDlg::MoveSelection(int nDelta) {
  const int sel = m_list.GetCurSel();
  const int other = sel + nDelta;
  if (sel < 0 || other < 0 || other >= m_list.GetCount()) return;
  m_list.HideEdit();
  // Deleting a row loses its data, tick and height along with its text, so all are read before the
  // first DeleteString.
  std::string a, b;
  m_list.GetText(sel, a);
  m_list.GetText(other, b);
  const DWORD_PTR da = m_list.GetItemData(sel), db = m_list.GetItemData(other);
  const int ca = m_list.GetCheck(sel), cb = m_list.GetCheck(other);
  const int height = m_list.GetItemHeight(sel);
  // Each delete is followed by an insert at the same index, so the other index stays right. Moving
  // A up in X, B, A (sel 2, other 1) gives X, B, B and then X, A, B.
  m_list.DeleteString(static_cast<UINT>(sel));
  m_list.InsertString(sel, b.c_str());
  m_list.DeleteString(static_cast<UINT>(other));
  m_list.InsertString(other, a.c_str());
  m_list.SetItemData(sel, db);
  m_list.SetItemData(other, da);
  m_list.SetCheck(sel, cb);
  m_list.SetCheck(other, ca);
  m_list.SetItemHeight(sel, static_cast<UINT>(height));
  m_list.SetItemHeight(other, static_cast<UINT>(height));
  m_list.SetCurSel(other);
  UpdateButtons();
}

void CKChartGraSetDlg::DeleteSelection() {
  const int sel = m_list.GetCurSel();
  if (sel < 0) return;
  // An open rename refers to a row index that the deletion would shift, so it is closed first.
  m_list.HideEdit();
  m_list.DeleteString(static_cast<UINT>(sel));
  // Deleting row 2 selects row 1; deleting row 0 selects the new row 0. The mode itself stays in
  // the store until OnOK.
  m_list.SetCurSel(sel > 0 ? sel - 1 : 0);
  m_list.SetFocus();
  if (m_list.GetCount() == 0) {
    m_btnRename.EnableWindow(FALSE);
    m_btnDelete.EnableWindow(FALSE);
  }
  UpdateButtons();
}

void CKChartGraSetDlg::RenameSelection() {
  const int sel = m_list.GetCurSel();
  if (sel >= 0) m_list.BeginRename(sel);
}

BOOL CKChartGraSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // OK and Cancel clicks carry this code too, so other ids must break out of the switch and reach
  // the base class.
  if (code == BN_CLICKED) {
    switch (id) {
      case kMoveUp:
        MoveSelection(-1);
        return TRUE;
      case kMoveDown:
        MoveSelection(1);
        return TRUE;
      case kDelete:
        DeleteSelection();
        return TRUE;
      case kRename:
        RenameSelection();
        return TRUE;
      default:
        break;
    }
  }
  if (id == kList && code == LBN_SELCHANGE) {
    UpdateButtons();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CKChartGraSetDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_STYLE_NAME_REFUSED) {
    const std::string name = win::Trim(*reinterpret_cast<const std::string*>(wParam));
    const int item = static_cast<int>(lParam);
    if (name.empty()) {
      qoShowMessage(GetSafeHwnd(), kStMsgNameEmpty, MB_ICONEXCLAMATION);
      *pResult = 1;
      return TRUE;
    }
    *pResult = 0;
    for (int i = 0; i < m_list.GetCount(); ++i) {
      // The item being renamed does not compete with itself, so changing only the case, "Trend" to
      // "trend", is allowed.
      if (i == item) continue;
      std::string other;
      m_list.GetText(i, other);
      if (win::EqualNoCase(other, name)) *pResult = 1;
    }
    return TRUE;
  }
  if (message == QOM_STYLE_RENAME) {
    const std::string& name = *reinterpret_cast<const std::string*>(wParam);
    const int item = static_cast<int>(lParam);
    if (item >= 0 && item < m_list.GetCount()) {
      // The row is replaced at the same index to change its text, and its data, tick and height
      // are carried over. The data still points to the mode stored under the old name; OnOK files
      // a copy under the new one.
      const DWORD_PTR data = m_list.GetItemData(item);
      const int check = m_list.GetCheck(item);
      const int height = m_list.GetItemHeight(item);
      m_list.DeleteString(static_cast<UINT>(item));
      m_list.InsertString(item, name.c_str());
      m_list.SetItemData(item, data);
      m_list.SetCheck(item, check);
      m_list.SetItemHeight(item, static_cast<UINT>(height));
      m_list.SetCurSel(item);
    }
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

BOOL CKChartGraSetDlg::PreTranslateMessage(MSG* pMsg) {
  m_tip.Relay(pMsg);
  return CDialog::PreTranslateMessage(pMsg);
}

void CKChartGraSetDlg::OnOK() {
  // A rename still open is committed first; a refused one keeps the dialog open.
  if (m_list.GetEditItem() >= 0) {
    m_list.GetEdit().Commit();
    // Success shows as -1, set by HideEdit; a refusal leaves the item number in place.
    if (m_list.GetEditItem() >= 0) return;
  }
  if (m_pStore) {
    // The copies come before ReplaceModes, which destroys the objects that the rows point to.
    // After that call the item data must not be read; the loops below it use only texts and ticks.
    CKChartStyleStore::ModeMap modes;
    for (int i = 0; i < m_list.GetCount(); ++i) {
      std::string name;
      m_list.GetText(i, name);
      const auto* data = reinterpret_cast<const CKChartModeData*>(m_list.GetItemData(i));
      if (data) modes[name] = std::make_unique<CKChartModeData>(*data);
    }
    m_pStore->ReplaceModes(std::move(modes));
    m_pStore->ClearOrder();
    for (int i = 0; i < m_list.GetCount(); ++i) {
      std::string name;
      m_list.GetText(i, name);
      m_pStore->AppendName(name);
    }
    for (int i = 0; i < m_list.GetCount(); ++i) {
      std::string name;
      m_list.GetText(i, name);
      m_pStore->SetChecked(name, m_list.GetCheck(i) == BST_CHECKED ? 1 : 0);
    }
    m_pStore->Save();
  }
  CDialog::OnOK();
}
