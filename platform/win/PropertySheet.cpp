// Property sheets and pages.

#include "win/PropertySheet.h"

#include <algorithm>

#include "win/ButtonTexts.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {

constexpr DWORD kPageStyle = WS_CHILD;
constexpr DWORD kSheetStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// The sheet's layout in pixels.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

}  // namespace

// ---- CPropertyPage ----

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate) {
  // The caption is loaded first because the template set next takes m_strCaption. That call also
  // gives the page a usable 200 by 120 template when SetTemplate is never called.
  if (nIDCaption) m_strCaption = win::LoadStringText(nIDCaption);
  CDialog::SetTemplate(kPageStyle, m_cxDlu, m_cyDlu, m_strCaption);
}

CPropertyPage::~CPropertyPage() = default;

// A caption that is not empty replaces the current one; an empty one keeps what the constructor
// loaded. With "General" loaded from nIDCaption, passing "" leaves "General" on the tab, while
// passing "Colors" changes it.
void CPropertyPage::SetTemplate(DWORD dwStyle, int cxDlu, int cyDlu, const std::string& caption) {
  m_cxDlu = cxDlu;
  m_cyDlu = cyDlu;
  if (!caption.empty() || m_strCaption.empty()) m_strCaption = caption;
  // A page lives inside its sheet whatever its template says.
  const DWORD style =
      (dwStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_CENTER)) |
      kPageStyle;
  CDialog::SetTemplate(style, cxDlu, cyDlu, m_strCaption);
}

// Works from the stored dialog units rather than from a window, so BuildSheet can measure a page
// that has not been created yet.
CSize CPropertyPage::GetTemplateSize() const {
  RECT rc{0, 0, m_cxDlu, m_cyDlu};
  MapDialogRect(&rc);
  return CSize(rc.right - rc.left, rc.bottom - rc.top);
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }

// FALSE, when the controls' contents fail validation, stops a tab change, an unforced
// SetActivePage and ApplyPages.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// Goes through the virtual OnOK, so a derived page that overrides only OnOK still takes part in
// Apply. To refuse, a page has to override OnApply itself, as OnOK has no result.
BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

// Must not chain to CDialog::OnOK, which would end the dialog: this also runs for Apply, where the
// sheet stays open.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

// The mark is kept even while the page has no window; only the refresh of the Apply button needs
// one.
void CPropertyPage::SetModified(BOOL bChanged) {
  m_bModified = bChanged ? TRUE : FALSE;
  // Through the window: a page may outlive its sheet object.
  if (!m_hWnd) return;
  // Null when no permanent object belongs to the parent window or when the parent is not a
  // property sheet; the button is then left alone.
  if (auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
    sheet->UpdateApplyButton();
}

// FALSE leaves the key unhandled here. CDialog would take Enter and Escape as OK and Cancel of the
// page instead of the sheet.
BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
    return FALSE;
  return CDialog::PreTranslateMessage(pMsg);
}

// ---- CPropertySheet ----

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(win::LoadStringText(nIDCaption).c_str(), pParentWnd, iSelectPage) {}

// The start page is not checked here, since no pages have been added yet; BuildSheet falls back to
// page 0 when it is out of range.
CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  m_pParentWnd = pParentWnd;
  m_strTitle = pszCaption ? pszCaption : "";
  m_psh.nStartPage = iSelectPage;
}

// Pages are usually members of the derived sheet and gone by now: leave them alone.
CPropertySheet::~CPropertySheet() = default;

// Tab positions must match the indexes in m_pages, because OnNotify hands the selected tab's
// number straight to ShowPage. Before the sheet is built there is no tab control, and BuildSheet
// inserts the tabs. A page added later does not enlarge the sheet.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage) return;
  m_pages.push_back(pPage);
  if (m_tab.m_hWnd) m_tab.InsertItem(-1, pPage->GetCaption().c_str());
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) {
  const int n = GetPageIndex(pPage);
  if (n < 0) return;
  if (n == m_nActive && m_hWnd) {
    // Another page takes its place first, as the user must always see one.
    if (GetPageCount() > 1) ShowPage(n == 0 ? 1 : n - 1, TRUE);
  }
  // Only the window is destroyed; the page object belongs to the caller.
  if (pPage->m_hWnd) pPage->DestroyWindow();
  m_pages.erase(m_pages.begin() + n);
  if (m_tab.m_hWnd) m_tab.DeleteItem(n);
  if (m_nActive > n) --m_nActive;
  if (m_nActive == n) m_nActive = -1;
  if (m_tab.m_hWnd && m_nActive >= 0) m_tab.SetCurSel(m_nActive);
}

// An index out of range gives null, so callers can pass m_nActive while it is -1.
CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

// Without a window the answer is the start page. OnDestroy stores the last active index there, so
// the result still holds after the sheet has closed.
int CPropertySheet::GetActiveIndex() const {
  return m_hWnd ? m_nActive : static_cast<int>(m_psh.nStartPage);
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

BOOL CPropertySheet::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
  if (!m_hWnd) {
    m_psh.nStartPage = static_cast<UINT>(nPage);
    return TRUE;
  }
  return ShowPage(nPage, FALSE);
}

// A page that is not in the sheet becomes index -1, which the other overload refuses.
BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) {
  return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT) {
  m_strTitle = lpszText ? lpszText : "";
  if (m_hWnd) SetWindowText(m_strTitle.c_str());
}

CTabCtrl* CPropertySheet::GetTabControl() const {
  return m_tab.m_hWnd ? const_cast<CTabCtrl*>(&m_tab) : nullptr;
}

// A disabled button does nothing, as with Apply while no page is marked. A missing button still
// has its command sent, with a null handle. The message is sent, not posted, so the command has
// been handled on return.
void CPropertySheet::PressButton(int nButton) {
  if (!m_hWnd) return;
  CWnd* button = GetDlgItem(nButton);
  if (button && !button->IsWindowEnabled()) return;
  SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nButton), BN_CLICKED),
              reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
}

// The active index must be reset before each opening: ShowPage returns early when the wanted page
// is already active, so an old index would leave a reopened sheet without its page. The 200 by 120
// size is provisional, as BuildSheet resizes the window.
void CPropertySheet::PrepareTemplate() {
  m_nActive = -1;
  CDialog::SetTemplate(kSheetStyle, 200, 120, m_strTitle);
}

INT_PTR CPropertySheet::DoModal() {
  PrepareTemplate();
  return CDialog::DoModal();
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle) {
  PrepareTemplate();
  // The caller's style replaces kSheetStyle as a whole; nothing is merged in.
  if (dwStyle) CDialog::SetTemplate(dwStyle, 200, 120, m_strTitle);
  return CDialog::Create(0, pParentWnd);
}

int CPropertySheet::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  // Returning -1 makes the creation of the window fail, so a sheet that could not be built never
  // appears.
  return BuildSheet() ? 0 : -1;
}

// Width and height are maximised separately: pages of 300 by 100 and 200 by 180 pixels give a page
// area of 300 by 180.
BOOL CPropertySheet::BuildSheet() {
  CSize page(0, 0);
  for (CPropertyPage* p : m_pages) {
    const CSize s = p->GetTemplateSize();
    page.cx = std::max(page.cx, s.cx);
    page.cy = std::max(page.cy, s.cy);
  }
  if (m_pages.empty()) {
    RECT rc{0, 0, 200, 120};
    MapDialogRect(&rc);
    page = CSize(rc.right, rc.bottom);
  }
  // Created with an empty rectangle because the final size depends on the tabs, which can be
  // measured only once they exist. The font is set before they are inserted, as it decides their
  // width.
  if (!m_tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDC_TAB_CONTROL))
    return FALSE;
  m_tab.SetFont(GetFont(), FALSE);
  for (CPropertyPage* p : m_pages) m_tab.InsertItem(-1, p->GetCaption().c_str());
  // OK, Cancel, Apply (unless left out) and Help (when the sheet has help), right-aligned.
  const bool help = (m_psh.dwFlags & PSH_HASHELP) != 0;
  const bool apply = (m_psh.dwFlags & PSH_NOAPPLYNOW) == 0;
  const int nShown = 2 + (apply ? 1 : 0) + (help ? 1 : 0);
  // With OK, Cancel and Apply this is 3 * 75 + 2 * 6 = 237 pixels; with Help as well it is 4 * 75
  // + 3 * 6 = 318.
  const int buttonsWidth = nShown * kButtonWidth + (nShown - 1) * kButtonGap;

  CRect tab(0, 0, page.cx, page.cy);
  // TRUE turns the wanted page area into the tab control's outer rectangle, which reaches above
  // and left of 0. The offset then brings its corner to the margin: a left of -4 moves by 11 to 7.
  m_tab.AdjustRect(TRUE, &tab);
  tab.OffsetRect(kMargin - tab.left, kMargin - tab.top);
  // The sheet is at least as wide as its buttons and as its tabs (one row, no scroll arrows:
  // a tab beyond the edge could not be clicked).
  CRect lastTab;
  const int tabsWidth =
      m_pages.empty() || !m_tab.GetItemRect(GetPageCount() - 1, &lastTab) ? 0 : lastTab.right + 2;
  tab.right = tab.left + std::max({tab.Width(), buttonsWidth, tabsWidth});
  m_tab.MoveWindow(&tab, FALSE);

  const int top = tab.bottom + kMargin;
  // Created in tab order (OK first), placed from the right.
  int right = tab.right - buttonsWidth;
  // The captured "right" is the left edge of the next button and advances 81 pixels for each shown
  // one. With tab.right 244 and a width of 237, OK starts at 7, Cancel at 88 and Apply at 169,
  // ending at 244.
  auto placeLeftToRight = [&](CButton& button, LPCSTR text, UINT id, DWORD style, bool shown) {
    const CRect rc(right, top, right + kButtonWidth, top + kButtonHeight);
    if (shown) right += kButtonWidth + kButtonGap;
    if (!button.Create(text, WS_CHILD | WS_TABSTOP | style | (shown ? WS_VISIBLE : 0), rc, this,
                       id))
      return false;
    button.SetFont(GetFont(), FALSE);
    return true;
  };
  if (!placeLeftToRight(m_btnOK, win::kOkText, IDOK, BS_DEFPUSHBUTTON, true) ||
      !placeLeftToRight(m_btnCancel, win::kCancelText, IDCANCEL, BS_PUSHBUTTON, true))
    return FALSE;
  if (apply) {
    if (!placeLeftToRight(m_btnApply, win::kApplyText, ID_APPLY_NOW, BS_PUSHBUTTON, true))
      return FALSE;
    m_btnApply.EnableWindow(FALSE);
  }
  // The help button exists hidden when the sheet has no help, at the far right.
  if (!help) right = tab.right - kButtonWidth;
  if (!placeLeftToRight(m_btnHelp, win::kHelpText, IDHELP, BS_PUSHBUTTON, help)) return FALSE;

  SetWindowPos(nullptr, 0, 0, tab.right + kMargin, top + kButtonHeight + kMargin,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_pages.empty()) return TRUE;
  // The comparison is unsigned, so a start page set from a negative number also falls back to 0.
  const int start =
      m_psh.nStartPage < static_cast<UINT>(GetPageCount()) ? static_cast<int>(m_psh.nStartPage) : 0;
  return ShowPage(start, TRUE);
}

// The old page is asked before anything changes, so its refusal leaves the sheet as it was. bForce
// skips that question. Asking for the page already active succeeds without calling OnSetActive
// again.
BOOL CPropertySheet::ShowPage(int nPage, BOOL bForce) {
  CPropertyPage* page = GetPage(nPage);
  if (!page || !m_hWnd) return FALSE;
  if (nPage == m_nActive) return TRUE;
  CPropertyPage* old = GetPage(m_nActive);
  if (!bForce && old && old->m_hWnd && !old->OnKillActive()) return FALSE;
  if (!page->m_hWnd) {
    if (!page->Create(page->m_nIDHelp, this)) return FALSE;
  }
  // The page is a child of the sheet, not of the tab control, so the tab's rectangle is converted
  // to the sheet's client coordinates before FALSE shrinks it to the display area.
  CRect rc;
  m_tab.GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_tab.AdjustRect(FALSE, &rc);
  page->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
  // During this call m_nActive still names the old page, so GetActivePage does not yet return the
  // new one.
  page->OnSetActive();
  if (old && old->m_hWnd) old->ShowWindow(SW_HIDE);
  page->ShowWindow(SW_SHOW);
  m_nActive = nPage;
  m_tab.SetCurSel(nPage);
  return TRUE;
}

void CPropertySheet::UpdateApplyButton() {
  // With PSH_NOAPPLYNOW the button is never created, and the marks then have no visible effect.
  if (!m_btnApply.m_hWnd) return;
  const bool any = std::any_of(m_pages.begin(), m_pages.end(),
                               [](const CPropertyPage* p) { return p->m_bModified; });
  m_btnApply.EnableWindow(any ? TRUE : FALSE);
}

// Only the active page is asked to let go here; one left by a tab click was asked at that time.
BOOL CPropertySheet::ApplyPages() {
  CPropertyPage* active = GetPage(m_nActive);
  if (active && active->m_hWnd && !active->OnKillActive()) return FALSE;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* p = m_pages[static_cast<size_t>(i)];
    if (!p->m_hWnd) continue;  // never shown: nothing of it changed
    if (!p->OnApply()) {
      // Forced, because the active page has already agreed to let go.
      if (m_hWnd) ShowPage(i, TRUE);
      return FALSE;
    }
  }
  // Marks are cleared only after every created page accepted. If page 0 applies and page 1
  // refuses, both keep their marks and page 0's OnApply runs again next time.
  for (CPropertyPage* p : m_pages) p->m_bModified = FALSE;
  UpdateApplyButton();
  return TRUE;
}

BOOL CPropertySheet::OnInitDialog() { return CDialog::OnInitDialog(); }

void CPropertySheet::OnDestroy() {
  // The page last shown is where the sheet opens next time.
  if (m_nActive >= 0) m_psh.nStartPage = static_cast<UINT>(m_nActive);
  CDialog::OnDestroy();
}

void CPropertySheet::OnOK() {
  if (!ApplyPages()) return;
  EndDialog(IDOK);
  // Takes a sheet that still has its window after EndDialog off the screen.
  if (m_hWnd) ShowWindow(SW_HIDE);
}

// Only the active page can refuse; OnReset then goes to each page that has a window.
void CPropertySheet::OnCancel() {
  CPropertyPage* active = GetPage(m_nActive);
  if (active && active->m_hWnd && !active->OnQueryCancel()) return;
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd) p->OnReset();
  EndDialog(IDCANCEL);
  if (m_hWnd) ShowWindow(SW_HIDE);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_APPLY_NOW:
      // Other notifications from the Apply button are swallowed without applying. OK and Cancel
      // take the default branch to CDialog, which calls OnOK and OnCancel.
      if (HIWORD(wParam) == BN_CLICKED) ApplyPages();
      return TRUE;
    case IDHELP:
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && m_tab.m_hWnd && hdr->hwndFrom == m_tab.m_hWnd) {
    // Sent before the selection moves: a result of 1 keeps the current tab.
    if (hdr->code == CTabCtrl::kSelChanging) {
      CPropertyPage* active = GetPage(m_nActive);
      *pResult = (active && active->m_hWnd && !active->OnKillActive()) ? 1 : 0;
      return TRUE;
    }
    // The tab control has already moved its selection. If the new page cannot be shown, the
    // selection goes back so that tab and visible page agree.
    if (hdr->code == CTabCtrl::kSelChange) {
      // The active page let go already.
      if (!ShowPage(m_tab.GetCurSel(), TRUE) && m_nActive >= 0) m_tab.SetCurSel(m_nActive);
      *pResult = 0;
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CPropertySheet::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case PSM_GETTABCONTROL:
      *pResult = reinterpret_cast<LRESULT>(m_tab.m_hWnd);
      return TRUE;
    case PSM_GETCURRENTPAGEHWND: {
      CPropertyPage* active = GetPage(m_nActive);
      *pResult = reinterpret_cast<LRESULT>(active ? active->m_hWnd : nullptr);
      return TRUE;
    }
    // The switch is not forced, so the active page may refuse and the result is then FALSE.
    case PSM_SETCURSEL:
      *pResult = SetActivePage(static_cast<int>(wParam));
      return TRUE;
    case PSM_CHANGED:
    case PSM_UNCHANGED:
      // Going through SetModified also refreshes the Apply button.
      for (CPropertyPage* p : m_pages)
        if (p->m_hWnd == reinterpret_cast<HWND>(wParam)) p->SetModified(message == PSM_CHANGED);
      *pResult = 0;
      return TRUE;
    case PSM_APPLY:
      *pResult = ApplyPages();
      return TRUE;
    default:
      break;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}
