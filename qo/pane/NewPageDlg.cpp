/*
 * Lets the user pick what a new page starts from: a built-in kind, a user layout or a system
 * layout. One list control serves all three sources and is refilled on a switch, after which the
 * buttons are set from its selection. A layout or the blank page ends the dialog with IDOK and a
 * result text, while a kind goes to the parent window as a message. The source, last choice and
 * window size are static, so they carry over to the next dialog.
 */
#include "qo/pane/NewPageDlg.h"

#include <cstdlib>

#include "qo/base/AppHost.h"
#include "qo/document/UserFolders.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

constexpr DWORD kNewPageStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER;
constexpr COLORREF kNewPageMask = RGB(192, 192, 192);
constexpr UINT kFirstKindText = 36001;
constexpr int kKindCount = 16;

}  // namespace

// Source 0 is the built-in kinds, 1 the user's layouts and 2 the system layouts; the number also
// indexes the large buttons.
int CNewPageDlg::s_nSource = 2;
std::string CNewPageDlg::s_strChoice;
CDlgAnchors::CLastSize CNewPageDlg::s_size;

CNewPageDlg::CNewPageDlg(CWnd* pParent) : CXTResizeDialog(kTemplateId, pParent) {
  SetTemplate(kNewPageStyle, 300, 200, "新增頁面");
}

// Kinds 1 to 15 pass, except that 14 needs product mode 1 or 2.
bool CNewPageDlg::IsKindOffered(int nKind, int nProductMode) {
  if (nKind < 1 || nKind >= kKindCount) return false;
  return nKind != 14 || nProductMode == 1 || nProductMode == 2;
}

BOOL CNewPageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Positions are given in dialog units and converted to pixels, so the layout scales with the
  // dialog font. The dialog window must exist for this.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const DWORD child = WS_CHILD | WS_VISIBLE;
  m_prompt.Create(win::LoadStringText(47700).c_str(), child, rc(46, 6, 218, 16), this, kIdPrompt);
  m_list.Create(child | WS_BORDER | WS_TABSTOP, rc(46, 20, 294, 178), this, kIdList);
  for (int i = 0; i < 4; ++i)
    m_btnSmall[i].Create("", child, rc(222 + i * 14, 5, 234 + i * 14, 17), this, kIdUp + i);
  for (int i = 0; i < 3; ++i)
    m_btnLarge[i].Create("", child, rc(8, 20 + i * 34, 38, 50 + i * 34), this, kIdSource0 + i);
  m_btnBlank.Create("空白頁面", child | WS_TABSTOP, rc(6, 183, 70, 197), this, kIdBlank);
  m_btnOk.Create("確定", child | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(186, 183, 236, 197), this, IDOK);
  m_btnCancel.Create("取消", child | WS_TABSTOP, rc(242, 183, 294, 197), this, IDCANCEL);
  // Sources, folder work and the blank page are reached by their commands only.
  for (auto& b : m_btnSmall) b.ShowWindow(SW_HIDE);
  for (auto& b : m_btnLarge) b.ShowWindow(SW_HIDE);
  m_btnBlank.ShowWindow(SW_HIDE);

  m_list.ClearCB();
  // The list hands this pointer back as the thunk's last argument. It is set before the first
  // fill, so notices during the fill already reach the dialog.
  m_list.SetNotifyProc(&CNewPageDlg::NotifyThunk, reinterpret_cast<LPARAM>(this));
  for (int i = 0; i < 4; ++i) {
    m_btnSmall[i].SetBitmap(51, 16, 16, i, kNewPageMask);
    m_btnSmall[i].SetStyle(1);
  }
  // Button i stands for source i, but the images are stored in another order: source 0 uses image
  // 2.
  static const int kIcons[3] = {2, 0, 1};
  for (int i = 0; i < 3; ++i) {
    m_btnLarge[i].SetBitmap(52, 32, 32, kIcons[i], kNewPageMask);
    m_btnLarge[i].SetStyle(2);
  }

  // Equal corners make a control move without growing, here with the bottom right; the list's
  // corners differ, so it stretches.
  for (int id : {IDOK, IDCANCEL, kIdBlank}) SetResize(id, {1, 1}, {1, 1});
  for (int i = 0; i < 4; ++i) SetResize(kIdUp + i, {1, 0}, {1, 0});
  SetResize(kIdList, {0, 0}, {1, 1});
  CDlgAnchors::Restore(this, s_size);

  // Has to come before the search below, which looks through the filled list.
  FillList();
  // The last choice is selected again when this list still has it.
  int found = -1;
  for (int i = 0; !s_strChoice.empty() && i < m_list.GetItemCount() && found < 0; ++i) {
    std::string path, name;
    BOOL bFolder = FALSE;
    if (m_list.GetItemInfo(i, path, name, bFolder) && win::EqualNoCase(path, s_strChoice))
      found = i;
  }
  if (found >= 0) {
    m_list.SetSelectedIndex(found);
    m_list.EnsureVisible(found);
  } else {
    // A choice this list does not hold is forgotten, so later dialogs do not look for it again.
    s_strChoice.clear();
  }
  for (int i = 0; i < 3; ++i) m_btnLarge[i].SetCheck(i == s_nSource ? 1 : 0);
  UpdateButtons();
  return TRUE;
}

void CNewPageDlg::FillList() {
  m_list.SetSortStyle(QOFL_SORT_NAME);
  m_list.SetDispStyle(QOFL_DISP_PREVIEW);
  CUserFolders* folders = GetUserFolders();
  CAppHost* app = GetAppHost();
  const std::string ext = app ? app->GetResourceText(2) : std::string();
  switch (s_nSource) {
    case 0: {
      m_list.SetMode(CLayoutListCtrl::kModeKinds);
      m_list.SetOp(0);
      m_list.DeleteAllItems();
      const int product = app ? app->GetProductMode() : 0;
      for (int n = 1; n <= kKindCount; ++n) {
        if (!IsKindOffered(n, product)) continue;
        // The item's path is the kind number itself, which OnOK reads back. Kind 3 has path "3",
        // text 36004 and image 2; an empty text falls back to the number.
        auto* item = new CLayoutListItem(std::to_string(n));
        const std::string text = win::LoadStringText(kFirstKindText + static_cast<UINT>(n));
        item->m_strName = text.empty() ? std::to_string(n) : text;
        item->m_nImage = n - 1;
        m_list.InsertItem(-1, item);
      }
      if (m_list.GetItemCount() > 0) {
        m_list.SetSelectedIndex(0);
        m_list.EnsureVisible(0);
      }
      if (m_list.m_hWnd) m_list.Invalidate();
      break;
    }
    case 1: {
      m_list.SetMode(CLayoutListCtrl::kModeUser);
      m_list.SetOp(51);
      const std::string root = folders ? folders->GetLayoutFolder() : std::string();
      // The user's folder is created on first use so that there is one to list; the system folder
      // is only read.
      if (!root.empty()) win::CreateDirectories(root);
      m_list.Show(root.c_str(), root.c_str(), ext.c_str(), 0, "");
      break;
    }
    default: {
      m_list.SetMode(CLayoutListCtrl::kModeSystem);
      m_list.SetOp(0);
      const std::string root = folders ? folders->GetSystemLayoutFolder() : std::string();
      m_list.Show(root.c_str(), root.c_str(), ext.c_str(), 0, "");
      break;
    }
  }
}

int CNewPageDlg::NotifyThunk(int nCode, LPARAM, LPARAM lUser) {
  auto* dlg = reinterpret_cast<CNewPageDlg*>(lUser);
  // Opening an item takes the same way as the OK button, so OnOK's checks on selection and folders
  // apply here too.
  if (nCode == QOFL_NOTIFY_OPEN)
    dlg->OnOK();
  else if (nCode == QOFL_NOTIFY_SELCHANGE || nCode == QOFL_NOTIFY_CHANGED ||
           nCode == QOFL_NOTIFY_REFILLED)
    dlg->UpdateButtons();
  return 0;
}

void CNewPageDlg::UpdateButtons() {
  if (!m_hWnd) return;
  std::string path, name;
  BOOL bFolder = FALSE;
  const bool selected = m_list.GetCurSelInfo(path, name, bFolder) != FALSE;
  // Delete and rename work only on a selected user layout; the command handlers read the enabled
  // state of these two buttons as their permission.
  const bool user = s_nSource == 1 && m_list.GetItemCount() > 0 && selected;
  m_btnSmall[0].EnableWindow(FALSE);
  m_btnSmall[2].EnableWindow(FALSE);
  m_btnSmall[1].EnableWindow(user);
  m_btnSmall[3].EnableWindow(user);
  // A folder is no valid result, but the kinds of source 0 count whatever the folder flag says.
  const bool ok = (selected && !bFolder) || (s_nSource == 0 && selected);
  m_btnOk.EnableWindow(ok);
  // With nothing acceptable selected, the default command becomes the blank page instead of OK.
  SetDefID(ok ? IDOK : kIdBlank);
}

void CNewPageDlg::SwitchSource(int nSource) {
  if (nSource == s_nSource) return;
  // Set first, because both calls below read it. Choosing the current source again returns above
  // and so keeps the selection.
  s_nSource = nSource;
  FillList();
  UpdateButtons();
  for (int i = 0; i < 3; ++i) m_btnLarge[i].SetCheck(i == s_nSource ? 1 : 0);
}

BOOL CNewPageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    if (id >= kIdSource0 && id <= kIdSource0 + 2) {
      SwitchSource(id - kIdSource0);
      return TRUE;
    }
    switch (id) {
      case kIdBlank:
        m_bBlank = TRUE;
        m_strResult = kBlank;
        s_strChoice = kBlank;
        // Ends the dialog directly, because OnOK would refuse when no item is selected.
        EndDialog(IDOK);
        return TRUE;
      case kIdDelete:
        if (s_nSource <= 1 && m_btnSmall[1].IsWindowEnabled())
          m_list.DoDeleteItem(m_list.GetSelectedIndex());
        // The deletion may have removed the last item or the selection, so the buttons are worked
        // out again.
        UpdateButtons();
        return TRUE;
      case kIdRename:
        if (s_nSource <= 1 && m_btnSmall[3].IsWindowEnabled())
          m_list.DoUIRenameItem(m_list.GetSelectedIndex());
        return TRUE;
      case kIdUp:
      case kIdNewFolder:
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CNewPageDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'I') {
    // 2 -> 0 -> 1 -> 2
    static const int kNext[3] = {1, 2, 0};
    SendMessage(WM_COMMAND, MAKEWPARAM(kIdSource0 + kNext[s_nSource], BN_CLICKED), 0);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CNewPageDlg::OnOK() {
  std::string path, name;
  BOOL bFolder = FALSE;
  const bool selected = m_list.GetCurSelInfo(path, name, bFolder) != FALSE;
  if (s_nSource == 0) {
    if (!selected) return;
    const int kind = std::atoi(CLayoutListItem::TitleOf(path).c_str());
    CWnd* parent = m_pParentWnd;
    // Ending with IDCANCEL keeps the caller from looking for a layout in the result; the kind
    // reaches the parent only through the message. EndDialog just marks the modal loop to stop, so
    // the dialog still exists while the parent handles it.
    EndDialog(IDCANCEL);
    if (kind >= 1 && kind <= kKindCount && parent && parent->GetSafeHwnd())
      parent->SendMessage(kMsgNewPageKind, static_cast<WPARAM>(kind), 0);
    return;
  }
  // Without a usable selection the dialog simply stays open.
  if (!selected || bFolder) return;
  m_strResult = path;
  s_strChoice = path;
  CDialog::OnOK();
}

void CNewPageDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  Invalidate();
}

void CNewPageDlg::OnDestroy() {
  // Taken before the base class call, while the window still has its size; the next OnInitDialog
  // restores it.
  CDlgAnchors::Remember(this, s_size);
  CDialog::OnDestroy();
}

void CNewPageDlg::OnPaint() {
  CPaintDC dc(this);
  CRect rc, last;
  m_btnLarge[0].GetWindowRect(&rc);
  m_btnLarge[2].GetWindowRect(&last);
  ScreenToClient(&rc);
  ScreenToClient(&last);
  // The first button gives left, top and right, the last one the bottom, so a single sunken frame
  // encloses all three, one pixel outside them. Hidden buttons still report their position.
  rc.bottom = last.bottom;
  rc.InflateRect(1, 1);
  dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}
