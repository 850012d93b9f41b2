// Dialogs: the window, the keys the dialog manager takes (Enter, Escape, Tab), the modal run
// through the modal hook, and data exchange.

#include "win/Dialog.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include <type_traits>

#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/MulDiv.h"
#include "win/WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

constexpr DWORD kDefaultDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

bool IsPushButton(CWnd* w) {
  if (!w) return false;
  const LRESULT code = w->SendMessage(WM_GETDLGCODE);
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The dialog's child that is or holds hWnd.
CWnd* DirectChild(const CWnd* dlg, HWND hWnd) {
  while (hWnd && ::GetParent(hWnd) != dlg->m_hWnd) hWnd = ::GetParent(hWnd);
  return hWnd ? CWnd::FromHandle(hWnd) : nullptr;
}

bool ParseDlgInt(const std::string& s, bool isSigned, long long* out) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (isSigned && i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
  long long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > 0xFFFFFFFFLL) return false;
  }
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i != s.size()) return false;
  *out = neg ? -v : v;
  if (isSigned && (*out > INT32_MAX || *out < INT32_MIN)) return false;
  return true;
}

std::string ItemText(HWND h) {
  std::string s(static_cast<size_t>(::GetWindowTextLength(h)) + 1, '\0');
  int n = ::GetWindowText(h, s.data(), static_cast<int>(s.size()));
  s.resize(static_cast<size_t>(std::max(0, n)));
  return s;
}

// The control that had the focus when a dialog last lost the activation.
std::map<HWND, HWND>& SavedFocus() {
  static auto* m = new std::map<HWND, HWND>;
  return *m;
}

void SaveDialogFocus(HWND dlg) {
  auto& saved = SavedFocus();
  for (auto it = saved.begin(); it != saved.end();)
    it = ::IsWindow(it->first) ? std::next(it) : saved.erase(it);
  const HWND focus = ::GetFocus();
  if (focus && ::IsChild(dlg, focus))
    saved[dlg] = focus;
  else
    saved.erase(dlg);
}

// The saved control when it can still take the focus.
HWND TakeSavedFocus(HWND dlg) {
  auto& saved = SavedFocus();
  const auto it = saved.find(dlg);
  if (it == saved.end()) return nullptr;
  const HWND keep = it->second;
  saved.erase(it);
  return ::IsChild(dlg, keep) && ::IsWindowVisible(keep) && ::IsWindowEnabled(keep) ? keep
                                                                                    : nullptr;
}

}  // namespace

// ---- CDialog ----

CDialog::CDialog() : m_dwStyle(kDefaultDialogStyle) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd), m_dwStyle(kDefaultDialogStyle) {}

CDialog::~CDialog() = default;

void CDialog::SetTemplate(DWORD dwStyle, int cxDlu, int cyDlu, const std::string& caption) {
  m_dwStyle = dwStyle;
  m_cxDlu = cxDlu;
  m_cyDlu = cyDlu;
  m_strCaption = caption;
}

BOOL CDialog::CreateDialogWindow(CWnd* pParentWnd) {
  RECT rc{0, 0, m_cxDlu, m_cyDlu};
  MapDialogRect(&rc);
  DWORD style = m_dwStyle & ~WS_VISIBLE;
  if (!(style & WS_CHILD)) style |= WS_POPUP;
  const bool child = style & WS_CHILD;
  if (!CreateEx((m_dwStyle & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0, nullptr,
                m_strCaption.c_str(), style, rc, pParentWnd, 0))
    return FALSE;
  if (!child && (m_bModal || (m_dwStyle & DS_CENTER))) CenterWindow(pParentWnd);
  HWND h = m_hWnd;
  const LRESULT focusDefault = SendMessage(WM_INITDIALOG, 0, 0);
  if (!IsWindow(h)) return FALSE;
  if (focusDefault && !m_bEnded) {
    if (CWnd* first = FindTabStop(nullptr, true)) GotoDlgCtrl(first);
  }
  if (m_dwStyle & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDHelp = nIDTemplate;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  m_bModal = false;
  m_bEnded = false;
  return CreateDialogWindow(m_pParentWnd ? m_pParentWnd : AfxGetMainWnd());
}

INT_PTR CDialog::DoModal() {
  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  CWnd* top = parent ? parent->GetTopLevelParent() : nullptr;
  m_bModal = true;
  m_bEnded = false;
  m_nModalResult = -1;
  if (!CreateDialogWindow(parent)) {
    m_bModal = false;
    return -1;
  }
  const HWND h = m_hWnd;
  const HWND hTop = top ? top->m_hWnd : nullptr;
  // The owner takes no input while the dialog runs, nor the window at the top of its owners (a
  // dialog opened from a dialog leaves neither the first dialog nor the frame usable).
  const HWND hOwner = ::GetWindow(h, GW_OWNER);
  const bool reenableOwner = hOwner && hOwner != hTop && ::IsWindowEnabled(hOwner);
  const bool reenable = hTop && ::IsWindowEnabled(hTop);
  if (reenable) ::EnableWindow(hTop, FALSE);
  if (reenableOwner) ::EnableWindow(hOwner, FALSE);
  if (!m_bEnded) ShowWindow(SW_SHOW);

  int result = m_nModalResult;
  if (!m_bEnded) {
    win::ModalRequest req;
    req.kind = win::ModalKind::Dialog;
    req.owner = hTop;
    req.window = h;
    req.text = m_strCaption.empty() ? GetRuntimeClass()->m_lpszClassName : m_strCaption;
    req.resourceId = m_nIDHelp;
    int answer = IDCANCEL;
    if (win::AskModalHook(req, &answer)) {
      // A callback may have pressed buttons already; else the answer is pressed now.
      if (!m_bEnded && IsWindow(h)) {
        const HWND ctrl = ::GetDlgItem(h, answer);
        const LRESULT handled =
            SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(answer), BN_CLICKED),
                        reinterpret_cast<LPARAM>(ctrl));
        if (!m_bEnded && IsWindow(h)) {
          if (handled) {
            win::ReportBadModalAnswer(req, answer, "the dialog stayed open");
            EndDialog(IDCANCEL);
          } else {
            EndDialog(answer);
          }
        }
      }
    } else if (!m_bEnded) {
      RunModalLoop(0);
    }
    result = m_nModalResult;
  }
  if (reenable && IsWindow(hTop)) ::EnableWindow(hTop, TRUE);
  if (reenableOwner && IsWindow(hOwner)) ::EnableWindow(hOwner, TRUE);
  // The activation goes back to the owner, before the dialog's window goes.
  if (const HWND back = hOwner ? hOwner : hTop; (reenable || reenableOwner) && IsWindow(back))
    ::SetActiveWindow(back);
  if (IsWindow(h)) DestroyWindow();
  m_bModal = false;
  return result;
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bEnded = true;
  if (m_bModal)
    EndModalLoop(nResult);
  else if (m_hWnd)
    ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnClose() {
  SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
              reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDCANCEL)));
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return dx.m_bFail ? FALSE : TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_COMMAND && pHandlerInfo == nullptr) {
    // A disabled button's id does nothing, as a press on it would not happen.
    HWND ctrl = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
    if (nID == IDOK || nID == IDCANCEL) {
      if (ctrl && !::IsWindowEnabled(ctrl)) return TRUE;
      if (nID == IDOK)
        OnOK();
      else
        OnCancel();
      return TRUE;
    }
  }
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case DM_GETDEFID:
      return MAKELONG(static_cast<WORD>(GetDefID() & 0xFFFF), DC_HASDEFID);
    case DM_SETDEFID:
      m_nDefID = static_cast<UINT>(wParam);
      return TRUE;
    case WM_ACTIVATE:
      // The dialog manager keeps the focus on a control: the one that had it when the dialog
      // lost the activation, else the one it has now, else the first tab stop.
      if (LOWORD(wParam) == WA_INACTIVE) {
        SaveDialogFocus(m_hWnd);
      } else if (!HIWORD(wParam) && !m_bEnded) {
        const HWND keep = TakeSavedFocus(m_hWnd);
        const HWND focus = ::GetFocus();
        if (focus && ::IsChild(m_hWnd, focus)) {
          // Set before the dialog showed (OnInitDialog or the first tab stop), or moved in it
          // since (a click or Tab before the desktop activated it): it stays.
        } else if (keep) {
          ::SetFocus(keep);
        } else if (CWnd* first = FindTabStop(nullptr, true)) {
          GotoDlgCtrl(first);
        } else {
          ::SetFocus(m_hWnd);
        }
      }
      return 0;
    case WM_NEXTDLGCTL:
      if (lParam) {
        GotoDlgCtrl(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
      } else if (wParam) {
        PrevDlgCtrl();
      } else {
        NextDlgCtrl();
      }
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN || !m_hWnd) return CWnd::PreTranslateMessage(pMsg);
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
  const LRESULT code = focus && focus != this ? focus->SendMessage(WM_GETDLGCODE) : 0;
  if (code & DLGC_WANTALLKEYS) return FALSE;
  const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
  switch (pMsg->wParam) {
    case VK_ESCAPE:
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDCANCEL)));
      return TRUE;
    case VK_RETURN: {
      if (focus && focus != this && (focus->GetStyle() & ES_WANTRETURN) &&
          (focus->GetStyle() & ES_MULTILINE) && focus->GetClassName() == WC_EDIT)
        return FALSE;
      // Enter presses the focused push button, else the default one.
      UINT id =
          IsPushButton(focus) ? static_cast<UINT>(focus->GetDlgCtrlID()) : GetDefID() & 0xFFFF;
      HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(id));
      if (button && !::IsWindowEnabled(button)) return TRUE;
      SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                  reinterpret_cast<LPARAM>(button));
      return TRUE;
    }
    case VK_TAB:
      if (ctrl || (code & DLGC_WANTTAB)) return FALSE;
      if (GetKeyState(VK_SHIFT) & 0x8000)
        PrevDlgCtrl();
      else
        NextDlgCtrl();
      return TRUE;
    default:
      return FALSE;
  }
}

CWnd* CDialog::FindTabStop(CWnd* from, bool forward) const {
  std::vector<CWnd*> kids;
  for (CWnd* w = GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) kids.push_back(w);
  if (kids.empty()) return nullptr;
  const int n = static_cast<int>(kids.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (kids[i] == from) at = i;
  for (int step = 1; step <= n; ++step) {
    int i =
        at < 0 ? (forward ? step - 1 : n - step) : ((at + (forward ? step : -step)) % n + n) % n;
    CWnd* w = kids[i];
    const DWORD s = w->GetStyle();
    if ((s & WS_TABSTOP) && (s & WS_VISIBLE) && !(s & WS_DISABLED)) return w;
  }
  return nullptr;
}

void CDialog::NextDlgCtrl() const {
  CWnd* from = DirectChild(this, ::GetFocus());
  if (CWnd* w = FindTabStop(from, true)) const_cast<CDialog*>(this)->GotoDlgCtrl(w);
}

void CDialog::PrevDlgCtrl() const {
  CWnd* from = DirectChild(this, ::GetFocus());
  if (CWnd* w = FindTabStop(from, false)) const_cast<CDialog*>(this)->GotoDlgCtrl(w);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (!pWndCtrl) return;
  pWndCtrl->SetFocus();
  // An edit reached from the keyboard shows all its text selected.
  if (pWndCtrl->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
    pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

DWORD CDialog::GetDefID() const { return m_nDefID; }

void CDialog::SetDefID(UINT nID) { m_nDefID = nID; }

void CDialog::MapDialogRect(LPRECT lpRect) const {
  lpRect->left = MulDiv(lpRect->left, kDialogBaseUnitX, 4);
  lpRect->right = MulDiv(lpRect->right, kDialogBaseUnitX, 4);
  lpRect->top = MulDiv(lpRect->top, kDialogBaseUnitY, 8);
  lpRect->bottom = MulDiv(lpRect->bottom, kDialogBaseUnitY, 8);
}

int CDialog::GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const {
  HWND h = ::GetDlgItem(m_hWnd, nID);
  if (!h) {
    if (lpStr && nMaxCount > 0) *lpStr = '\0';
    return 0;
  }
  return ::GetWindowText(h, lpStr, nMaxCount);
}

int CDialog::GetDlgItemText(int nID, std::string& rString) const {
  HWND h = ::GetDlgItem(m_hWnd, nID);
  rString = h ? ItemText(h) : std::string();
  return static_cast<int>(rString.size());
}

void CDialog::SetDlgItemText(int nID, LPCSTR lpszString) {
  if (HWND h = ::GetDlgItem(m_hWnd, nID)) ::SetWindowText(h, lpszString);
}

UINT CDialog::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  HWND h = ::GetDlgItem(m_hWnd, nID);
  long long v = 0;
  const bool ok = h && ParseDlgInt(ItemText(h), bSigned, &v);
  if (lpTrans) *lpTrans = ok ? TRUE : FALSE;
  return ok ? static_cast<UINT>(v) : 0;
}

void CDialog::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  const std::string s = bSigned ? std::to_string(static_cast<int>(nValue)) : std::to_string(nValue);
  SetDlgItemText(nID, s.c_str());
}

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck) {
  if (HWND h = ::GetDlgItem(m_hWnd, nIDButton)) ::SendMessage(h, BM_SETCHECK, nCheck, 0);
}

UINT CDialog::IsDlgButtonChecked(int nIDButton) const {
  HWND h = ::GetDlgItem(m_hWnd, nIDButton);
  return h ? static_cast<UINT>(::SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
}

void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CDialog::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
  return 0;
}

// ---- Data exchange ----

HWND CDataExchange::PrepareCtrl(int nIDC) {
  m_hWndLastControl = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
  return m_hWndLastControl;
}

void CDataExchange::Fail() {
  m_bFail = true;
  if (m_bSaveAndValidate && m_hWndLastControl) {
    ::SetFocus(m_hWndLastControl);
    ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
  if (pDX->m_bFail) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate)
    value = ItemText(h);
  else
    ::SetWindowText(h, value.c_str());
}

namespace {
// Whole numbers both ways: shown as decimal text, read back with the signedness of the value.
template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value) {
  if (pDX->m_bFail) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  if (!pDX->m_bSaveAndValidate) {
    ::SetWindowText(h, std::to_string(value).c_str());
    return;
  }
  long long v = 0;
  if (ParseDlgInt(ItemText(h), std::is_signed_v<T>, &v))
    value = static_cast<T>(v);
  else
    pDX->Fail();
}
}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeInteger(pDX, nIDC, value); }

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeInteger(pDX, nIDC, value); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  if (pDX->m_bFail) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  if (!pDX->m_bSaveAndValidate) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", 15, value);
    ::SetWindowText(h, buf);
    return;
  }
  const std::string s = ItemText(h);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (s.empty() || !end || *end != '\0')
    pDX->Fail();
  else
    value = v;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bFail) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bFail) return;
  HWND first = pDX->PrepareCtrl(nIDC);
  if (!first) return;
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  // The group runs from nIDC up to the next sibling that starts a group.
  for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    if (h != first && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP)) break;
    if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessage(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  if (pDX->m_bFail) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(h, CB_GETCURSEL, 0, 0));
  else
    ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value) {
  if (pDX->m_bFail) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate) {
    value = ItemText(h);
    return;
  }
  auto* combo = dynamic_cast<CComboBox*>(CWnd::FromHandlePermanent(h));
  if (combo && (combo->GetStyle() & 0x3) == CBS_DROPDOWNLIST) {
    combo->SelectString(-1, value.c_str());
  } else {
    ::SetWindowText(h, value.c_str());
  }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  if (pDX->m_bFail) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(h, LB_GETCURSEL, 0, 0));
  else
    ::SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (pDX->m_bFail) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (h && h == rControl.m_hWnd) return;
  std::fprintf(stderr, "DDX_Control: item %d is not the bound control\n", nIDC);
  pDX->m_bFail = true;
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars) {
  if (pDX->m_bFail || !pDX->m_bSaveAndValidate) return;
  if (static_cast<int>(value.size()) > nChars) pDX->Fail();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  if (pDX->m_bFail || !pDX->m_bSaveAndValidate) return;
  if (value < minVal || value > maxVal) pDX->Fail();
}
