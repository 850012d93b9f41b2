/*
 * Implements a combo box on a command bar and the list window it drops down. ShowDropDown lets the
 * site fill the items, gets an index from the modal hook, from TrackList or from a popup menu, and
 * passes a changed choice to SetCurSel and OnSelChanged. The list window holds no items: painting,
 * hit tests and the LB_ messages read them from the box that owns it. The box keeps its text in
 * m_strEditText and mirrors it in an edit window, which SetRect creates once an editable box has a
 * place on a bar.
 */
#include "toolkit/ControlComboBox.h"

#include <algorithm>
#include <cstring>

#include "toolkit/CommandBar.h"
#include "toolkit/PaintManager.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/ModalHook.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CXTPControlComboBoxList, CXTPPopupBar)
IMPLEMENT_DYNCREATE(CXTPControlComboBox, CXTPControl)

CXTPControlComboBoxList::CXTPControlComboBoxList() = default;

CXTPControlComboBoxList::~CXTPControlComboBoxList() {
  // Destroyed here and not in a base destructor, because messages sent during destruction then
  // still reach this class's overrides.
  if (m_hWnd) DestroyWindow();
}

CXTPControlComboBox* CXTPControlComboBoxList::GetComboBox() const {
  // Null when the list is tied to no combo box, so the callers test the result.
  return dynamic_cast<CXTPControlComboBox*>(GetControlPopup());
}

// ---- The list window ----

namespace {
constexpr int kListFrame = 4;  // the border and the room above and below the rows
}

BOOL CXTPControlComboBoxList::CreateListWindow(CWnd* pOwner) {
  if (m_hWnd) return TRUE;
  // Created hidden and without a size; TrackList places it at each opening. WS_EX_NOACTIVATE keeps
  // the frame active while the list is used.
  return CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, "ComboLBox", "",
                        WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), pOwner, 0);
}

int CXTPControlComboBoxList::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // A window of its own: no control bar of the frame, no tips of bar controls.
  return CWnd::OnCreate(lpCreateStruct);
}

CFont* CXTPControlComboBoxList::GetListFont() const {
  CXTPPaintManager* pm = GetPaintManager();
  return pm ? pm->GetRegularFont() : nullptr;
}

int CXTPControlComboBoxList::GetItemHeight() const {
  CXTPPaintManager* pm = GetPaintManager();
  return (pm ? pm->GetFontHeight() : 12) + 2;
}

int CXTPControlComboBoxList::GetVisibleRows() const {
  const CXTPControlComboBox* combo = GetComboBox();
  const int count = combo ? combo->GetCount() : 0;
  // The list's own m_nMaxRows goes before the box's setting. With a limit of 12, 5 items give 5
  // rows and 40 give 12; an empty box still gives 1, so that the list has some height.
  int limit = m_nMaxRows > 0 ? m_nMaxRows : (combo ? combo->GetDropDownItemCount() : 12);
  if (limit <= 0) limit = 12;
  return std::max(1, std::min(limit, count));
}

CRect CXTPControlComboBoxList::GetListRect() const {
  const CXTPControlComboBox* combo = GetComboBox();
  if (!combo) return CRect();
  CRect rc = combo->GetRect();
  CXTPCommandBar* bar = combo->GetParent();
  if (bar && bar->GetSafeHwnd()) bar->ClientToScreen(&rc);
  const int width = combo->GetDropDownWidth() > 0 ? combo->GetDropDownWidth() : rc.Width();
  // With rows 14 high, 5 of them make a window of 5 * 14 + 4 = 74, hung from the bottom edge of
  // the box.
  return CRect(rc.left, rc.bottom, rc.left + width,
               rc.bottom + GetVisibleRows() * GetItemHeight() + kListFrame);
}

CRect CXTPControlComboBoxList::GetItemRect(int nIndex) const {
  const CXTPControlComboBox* combo = GetComboBox();
  if (!combo || nIndex < 0 || nIndex >= combo->GetCount() || !m_hWnd) return CRect();
  CRect client;
  GetClientRect(&client);
  const int h = GetItemHeight();
  // Counted from the first row shown: with m_nTopIndex 3 and rows 14 high, item 5 starts at 1 + 2
  // * 14 = 29. An item scrolled off the top gets a negative position, as item 2 does with -13.
  const int top = 1 + (nIndex - m_nTopIndex) * h;
  return CRect(0, top, client.right, top + h);
}

int CXTPControlComboBoxList::ItemFromPoint(CPoint point) const {
  const CXTPControlComboBox* combo = GetComboBox();
  if (!combo || !m_hWnd) return -1;
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point) || point.y < 1) return -1;
  // The inverse of GetItemRect: with the same numbers, y = 30 gives 3 + 29 / 14 = 5.
  const int row = m_nTopIndex + (point.y - 1) / GetItemHeight();
  // The second test keeps the strip below the last visible row from counting as the next item.
  return row < combo->GetCount() && row < m_nTopIndex + GetVisibleRows() ? row : -1;
}

int CXTPControlComboBoxList::TrackList() {
  CXTPControlComboBox* combo = GetComboBox();
  if (!combo) return -1;
  if (!m_hWnd && !CreateListWindow(combo->GetSite())) return -1;
  const CRect rc = GetListRect();
  const int rows = GetVisibleRows();
  m_nHot = combo->GetCurSel();
  m_nTopIndex = 0;
  // Scrolls just far enough to show the selection on the last row: selection 20 with 12 rows
  // starts at 9 and shows 9 to 20.
  if (m_nHot >= rows) m_nTopIndex = m_nHot - rows + 1;
  SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Invalidate();
  // A local copy, because the loop dispatches messages whose handlers may destroy the window. The
  // test after the loop must not depend on a member.
  const HWND self = m_hWnd;
  m_bTracking = TRUE;
  // With the capture, mouse messages from outside the window come here too, which is how
  // OnLButtonDown notices a click elsewhere.
  SetCapture();
  const int result = RunModalLoop(MLF_NOIDLEMSG);
  if (!::IsWindow(self)) return -1;
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, and
  // OnCaptureChanged would otherwise try to end the loop a second time.
  m_bTracking = FALSE;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  ShowWindow(SW_HIDE);
  return result;
}

void CXTPControlComboBoxList::EndTrack(int nResult) {
  // The first call decides. A loss of capture that follows a choice must not replace its index
  // with -1.
  if (!m_bTracking) return;
  m_bTracking = FALSE;
  EndModalLoop(nResult);
}

// OnPaint fills the whole client area, so erasing it first would just add flicker.
BOOL CXTPControlComboBoxList::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPControlComboBoxList::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
  const CXTPControlComboBox* combo = GetComboBox();
  if (!combo) return;
  CFont* font = GetListFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  const int last = std::min(combo->GetCount(), m_nTopIndex + GetVisibleRows());
  for (int i = m_nTopIndex; i < last; ++i) {
    CRect row = GetItemRect(i);
    const bool hot = i == m_nHot;
    if (hot) dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
    dc.SetTextColor(GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    CRect text = row;
    text.left += 2;
    dc.DrawText(combo->GetLBText(i), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (old) dc.SelectObject(old);
}

void CXTPControlComboBoxList::OnMouseMove(UINT, CPoint point) {
  const int row = ItemFromPoint(point);
  // Off the rows the last hot row stays lit.
  if (row >= 0 && row != m_nHot) {
    m_nHot = row;
    Invalidate(FALSE);
  }
}

void CXTPControlComboBoxList::OnLButtonDown(UINT, CPoint point) {
  CRect client;
  GetClientRect(&client);
  // A press outside dismisses the list; a press inside does nothing yet, since the release makes
  // the choice.
  if (!client.PtInRect(point)) EndTrack(-1);
}

void CXTPControlComboBoxList::OnLButtonUp(UINT, CPoint point) {
  const int row = ItemFromPoint(point);
  // A release off the rows leaves the list open, so a button still held when the list opens can be
  // let go over the box.
  if (row >= 0) EndTrack(row);
}

BOOL CXTPControlComboBoxList::OnMouseWheel(UINT, short zDelta, CPoint) {
  const CXTPControlComboBox* combo = GetComboBox();
  if (!combo) return TRUE;
  // The last page stays full: 40 items with 12 rows stop scrolling at 28. Each wheel message moves
  // three rows, whatever the size of its delta.
  const int maxTop = std::max(0, combo->GetCount() - GetVisibleRows());
  const int top = std::clamp(m_nTopIndex + (zDelta > 0 ? -3 : 3), 0, maxTop);
  if (top != m_nTopIndex) {
    m_nTopIndex = top;
    Invalidate(FALSE);
  }
  return TRUE;
}

void CXTPControlComboBoxList::OnCaptureChanged(CWnd* pWnd) {
  if (pWnd != this) EndTrack(-1);
}

// Answers list box messages from the combo box's items, so that code which treats the window as a
// list box finds the same rows the user sees.
LRESULT CXTPControlComboBoxList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CXTPControlComboBox* combo = GetComboBox();
  switch (message) {
    case LB_GETCOUNT:
      return combo ? combo->GetCount() : 0;
    case LB_GETTEXTLEN:
      return combo ? static_cast<LRESULT>(combo->GetLBText(static_cast<int>(wParam)).size()) : 0;
    case LB_GETTEXT: {
      if (!combo || !lParam) return LB_ERR;
      const std::string text = combo->GetLBText(static_cast<int>(wParam));
      // The caller's buffer needs room for the ending null as well, which LB_GETTEXTLEN does not
      // count.
      std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
      return static_cast<LRESULT>(text.size());
    }
    case LB_ITEMFROMPOINT: {
      // The nearest row, the high word 1 when the point lies outside the rows.
      const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      const int row = ItemFromPoint(pt);
      if (row >= 0) return MAKELPARAM(static_cast<WORD>(row), 0);
      const int count = combo ? combo->GetCount() : 0;
      // With 5 items, rows 14 high and no scrolling, y = 100 gives 99 / 14 = 7, brought down to 4.
      // An empty box is handled apart, because std::clamp must not get an upper bound of -1 below
      // its lower bound of 0.
      const int near =
          count == 0 ? 0 : std::clamp(m_nTopIndex + (pt.y - 1) / GetItemHeight(), 0, count - 1);
      return MAKELPARAM(static_cast<WORD>(near), 1);
    }
    case LB_GETITEMRECT: {
      const CRect rc = GetItemRect(static_cast<int>(wParam));
      if (rc.IsRectEmpty() || !lParam) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = rc;
      return 1;
    }
    default:
      return CXTPPopupBar::WindowProc(message, wParam, lParam);
  }
}

CXTPControlComboBox::CXTPControlComboBox() {
  m_controlType = xtpControlComboBox;
  m_nWidth = 100;
  m_pDropDown = std::make_unique<CXTPControlComboBoxList>();
  // The list finds its items through this link; without it GetComboBox returns null and the list
  // stays empty.
  m_pDropDown->SetControlPopup(this);
}

CXTPControlComboBox::~CXTPControlComboBox() {
  if (m_pEdit) m_pEdit->DetachControl();
}

CXTPEdit* CXTPControlComboBox::CreateEditWindow() { return new CXTPEdit(this); }

void CXTPControlComboBox::OnSetFocus(HWND hWndOld) {
  CXTPControl::OnSetFocus(hWndOld);
  // Records the selection and text at the moment the keyboard arrives, as OnEditChanged overwrites
  // both while the user types.
  m_nFocusedSel = m_nCurSel;
  m_strFocusedText = GetEditText();
}

// ---- Items ----

int CXTPControlComboBox::AddString(LPCSTR lpszString) {
  m_items.push_back(Item{lpszString ? lpszString : "", 0});
  return GetCount() - 1;
}

int CXTPControlComboBox::InsertString(int nIndex, LPCSTR lpszString) {
  // An index out of range appends instead of failing, so -1 adds at the end.
  if (nIndex < 0 || nIndex > GetCount()) nIndex = GetCount();
  m_items.insert(m_items.begin() + nIndex, Item{lpszString ? lpszString : "", 0});
  // The selection stays with its item: when item 2 is selected, an insertion at 2 moves the
  // selection to 3.
  if (m_nCurSel >= nIndex) ++m_nCurSel;
  return nIndex;
}

BOOL CXTPControlComboBox::DeleteItem(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  m_items.erase(m_items.begin() + nIndex);
  if (m_nCurSel == nIndex) {
    // The selection goes but m_strEditText stays, so the box still shows the deleted item's text.
    // ResetContent leaves the text alone in the same way.
    m_nCurSel = -1;
  } else if (m_nCurSel > nIndex) {
    --m_nCurSel;
  }
  return TRUE;
}

void CXTPControlComboBox::ResetContent() {
  m_items.clear();
  m_nCurSel = -1;
  RedrawParent();
}

std::string CXTPControlComboBox::GetLBText(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return {};
  return m_items[static_cast<size_t>(nIndex)].text;
}

DWORD_PTR CXTPControlComboBox::GetItemData(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return 0;
  return m_items[static_cast<size_t>(nIndex)].data;
}

int CXTPControlComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  if (nIndex < 0 || nIndex >= GetCount()) return -1;
  m_items[static_cast<size_t>(nIndex)].data = dwItemData;
  return 0;
}

int CXTPControlComboBox::FindStringExact(int nStartAfter, LPCSTR lpszFind) const {
  const std::string find = lpszFind ? lpszFind : "";
  const int n = GetCount();
  for (int k = 1; k <= n; ++k) {
    // The search wraps round and ends with the starting item: after 3 in a box of 5 it tries 4, 0,
    // 1, 2, 3. A start of -1 begins at 0, and a start below that gives negative remainders, which
    // are skipped. An empty box never enters the loop, so there is no division by zero.
    const int i = (nStartAfter + k) % n;
    if (i < 0) continue;
    if (win::EqualNoCase(m_items[static_cast<size_t>(i)].text, find)) return i;
  }
  return -1;
}

// ---- Selection and text ----

int CXTPControlComboBox::SetCurSel(int nIndex) {
  // Here -1 is a valid index that clears the selection and the text, so a result of -1 can mean
  // either a cleared selection or a refused index.
  if (nIndex < -1 || nIndex >= GetCount()) return -1;
  m_nCurSel = nIndex;
  m_strEditText = nIndex >= 0 ? m_items[static_cast<size_t>(nIndex)].text : std::string();
  // OnSelChanged is not called from here: a selection made by code runs no command, in contrast to
  // one made in ShowDropDown.
  UpdateEditWindow();
  RedrawParent();
  return nIndex;
}

std::string CXTPControlComboBox::GetEditText() const {
  return CXTPEdit::TextOf(m_pEdit.get(), m_strEditText);
}

void CXTPControlComboBox::SetEditText(LPCSTR lpszText) {
  m_strEditText = lpszText ? lpszText : "";
  UpdateEditWindow();
  RedrawParent();
}

void CXTPControlComboBox::SetDropDownListStyle(BOOL bDropDownList) {
  m_bDropDownList = bDropDownList;
  if (bDropDownList) m_pEdit.reset();
  if (m_pParent) m_pParent->DelayLayout();
}

void CXTPControlComboBox::SetCommandBar(CXTPControlComboBoxList* pList) {
  // The box takes ownership of the list, which must therefore come from new. Passing the current
  // list again has to stop here, since reset would delete the very object it is given.
  if (!pList || pList == m_pDropDown.get()) return;
  m_pDropDown.reset(pList);
  m_pDropDown->SetControlPopup(this);
  if (m_pParent) m_pDropDown->SetCommandBars(m_pParent->GetCommandBars());
}

void CXTPControlComboBox::UpdateEditWindow() {
  if (m_pEdit && m_pEdit->GetSafeHwnd()) {
    std::string current;
    m_pEdit->GetWindowText(current);
    // Equal text is not set again, as SetWindowText would move the user's caret to the start.
    if (current != m_strEditText) {
      // Setting the text makes the edit report a change while the call runs. The flag lets
      // OnEditChanged ignore that; otherwise it would drop the selection that SetCurSel has just
      // made.
      m_bUpdatingEdit = TRUE;
      m_pEdit->SetWindowText(m_strEditText.c_str());
      m_bUpdatingEdit = FALSE;
    }
  }
}

int CXTPControlComboBox::ShowDropDown() {
  CFrameWnd* pSite = GetSite();
  if (!pSite || !pSite->GetSafeHwnd() || !m_bEnabled) return -1;
  HWND hSite = pSite->GetSafeHwnd();
  // The site may fill the list now.
  m_pDropDown->SetCommandBars(GetCommandBars());
  pSite->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(m_pDropDown.get()));
  // The handler may have closed the frame and the bars with it, so the test uses the local handle
  // and no member.
  if (!::IsWindow(hSite)) return -1;
  if (m_pDropDown->HasListWindow()) {
    // The list's own window, unless the modal hook answers for the user (a test's script, or
    // nobody to answer): then as a popup menu of the items, item n being n + 1.
    win::ModalRequest request;
    request.kind = win::ModalKind::PopupMenu;
    request.owner = hSite;
    request.flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN;
    CPoint at(m_rcControl.left, m_rcControl.bottom);
    if (m_pParent && m_pParent->GetSafeHwnd()) m_pParent->ClientToScreen(&at);
    request.x = at.x;
    request.y = at.y;
    for (int i = 0; i < GetCount(); ++i) {
      win::ModalMenuItem item;
      item.id = static_cast<UINT>(i + 1);
      item.text = m_items[static_cast<size_t>(i)].text;
      item.checked = i == m_nCurSel;
      request.items.push_back(item);
    }
    int answer = 0;
    m_bDropped = TRUE;
    SetPressed(TRUE);
    // A hook answer of 0 becomes -1, the value TrackList gives for a dismissed list, so one test
    // below covers both.
    const int nIndex = win::AskModalHook(request, &answer) ? answer - 1 : m_pDropDown->TrackList();
    m_bDropped = FALSE;
    SetPressed(FALSE);
    // The count is read afresh, because the items may have changed while the list was open.
    if (nIndex < 0 || nIndex >= GetCount()) return -1;
    // Choosing the item that is already selected returns its index but runs no command. After
    // typing, m_nCurSel is -1, so any choice counts as a change.
    if (nIndex != m_nCurSel) {
      // The selection is set before the command runs, so that the handlers read the new item and
      // text.
      SetCurSel(nIndex);
      OnSelChanged();
    }
    return nIndex;
  }
  CMenu menu;
  menu.CreatePopupMenu();
  // Item n is command n + 1: 0 means dismissed.
  for (int i = 0; i < GetCount(); ++i) {
    menu.AppendMenu(MF_STRING | (i == m_nCurSel ? MF_CHECKED : 0u), static_cast<UINT_PTR>(i + 1),
                    m_items[static_cast<size_t>(i)].text.c_str());
  }
  CPoint pt(m_rcControl.left, m_rcControl.bottom);
  if (m_pParent && m_pParent->GetSafeHwnd()) m_pParent->ClientToScreen(&pt);
  m_bDropped = TRUE;
  SetPressed(TRUE);
  // TPM_RETURNCMD makes the call return the chosen id, and TPM_NONOTIFY keeps the menu from
  // notifying the site, so the item numbers do not get mixed up with command ids.
  const UINT nChosen = static_cast<UINT>(::TrackPopupMenu(
      menu.m_hMenu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, pt.x, pt.y, 0, hSite, nullptr));
  m_bDropped = FALSE;
  SetPressed(FALSE);
  if (nChosen == 0 || static_cast<int>(nChosen) > GetCount()) return -1;
  const int nIndex = static_cast<int>(nChosen) - 1;
  if (nIndex != m_nCurSel) {
    SetCurSel(nIndex);
    OnSelChanged();
  }
  return nIndex;
}

void CXTPControlComboBox::OnSelChanged() { OnExecute(); }

void CXTPControlComboBox::OnEditChanged() {
  // The box's own text (a selection, SetEditText) keeps the selection it came with.
  if (m_bUpdatingEdit) return;
  if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->GetWindowText(m_strEditText);
  // Typed text belongs to no item, even when it happens to equal one.
  m_nCurSel = -1;
}

// ---- Layout and drawing ----

CSize CXTPControlComboBox::GetSize(CXTPPaintManager* pPaintManager, BOOL) {
  int cx = m_nWidth > 0 ? m_nWidth : 100;
  // The caption part is the text width + 8 here, in SetRect and in Draw; the three must change
  // together or the edit will not fit the painted frame.
  if (m_buttonStyle == xtpButtonCaption || m_buttonStyle == xtpButtonIconAndCaption)
    cx += pPaintManager->GetTextWidth(m_strCaption) + 8;
  return CSize(cx, pPaintManager->GetControlHeight());
}

void CXTPControlComboBox::SetParent(CXTPCommandBar* pParent) {
  // The edit is a child window of the old bar, so it is dropped and SetRect creates another on the
  // new one. The comparison has to come before the base call, which overwrites m_pParent.
  if (pParent != m_pParent) m_pEdit.reset();
  CXTPControl::SetParent(pParent);
  if (pParent) m_pDropDown->SetCommandBars(pParent->GetCommandBars());
}

void CXTPControlComboBox::SetRect(const CRect& rcControl) {
  CXTPControl::SetRect(rcControl);
  if (m_bDropDownList || !m_pParent || !m_pParent->GetSafeHwnd()) return;
  // The edit is a real window and would stay on screen by itself when the box is hidden or not
  // laid out.
  if (rcControl.IsRectEmpty() || !IsVisible()) {
    if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->ShowWindow(SW_HIDE);
    return;
  }
  CXTPPaintManager* pm = m_pParent->GetPaintManager();
  CRect rcEdit = rcControl;
  if (m_buttonStyle == xtpButtonCaption || m_buttonStyle == xtpButtonIconAndCaption)
    rcEdit.left += pm->GetTextWidth(m_strCaption) + 8;
  rcEdit.right -= pm->GetSplitDropDownWidth();
  // For a box 100 by 22 without a caption and an arrow 12 wide, the edit spans 2 to 86 across and
  // 3 to 19 down. That is one pixel inside the frame Draw paints, so the border stays visible.
  rcEdit.DeflateRect(2, 3);
  if (!m_pEdit) {
    m_pEdit.reset(CreateEditWindow());
    if (!m_pEdit ||
        !m_pEdit->Create(WS_CHILD | ES_AUTOHSCROLL, rcEdit, m_pParent, static_cast<UINT>(m_nId))) {
      // After a failure no half-made edit remains: Draw paints the text itself and the next
      // SetRect tries again.
      m_pEdit.reset();
      return;
    }
    m_pEdit->SetFont(pm->GetRegularFont());
    m_pEdit->SetWindowText(m_strEditText.c_str());
  } else {
    m_pEdit->MoveWindow(&rcEdit);
  }
  // SW_SHOWNA shows the edit without activating it, so a layout does not take the keyboard from
  // another window.
  m_pEdit->ShowWindow(SW_SHOWNA);
}

void CXTPControlComboBox::Draw(CDC* pDC) {
  if (!m_pParent) return;
  CXTPPaintManager* pm = m_pParent->GetPaintManager();
  CRect rc = m_rcControl;
  pDC->SetBkMode(TRANSPARENT);
  const COLORREF clrText = m_bEnabled ? pm->m_clrBarText : pm->m_clrBarTextDisabled;
  if (m_buttonStyle == xtpButtonCaption || m_buttonStyle == xtpButtonIconAndCaption) {
    CRect rcCaption = rc;
    rcCaption.right = rc.left + pm->GetTextWidth(m_strCaption) + 8;
    pDC->SetTextColor(clrText);
    pDC->DrawText(m_strCaption, &rcCaption, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    rc.left = rcCaption.right;
  }
  rc.DeflateRect(1, 2);
  pDC->FillSolidRect(&rc, m_bEnabled ? RGB(255, 255, 255) : pm->m_clrBarFace);
  pDC->Draw3dRect(&rc, pm->m_clrBarShadow, pm->m_clrBarShadow);
  CRect rcArrow(rc.right - pm->GetSplitDropDownWidth(), rc.top, rc.right, rc.bottom);
  pDC->FillSolidRect(&rcArrow, (m_bSelected || m_bDropped) ? pm->m_clrSelected : pm->m_clrBarFace);
  pm->DrawDropDownGlyph(pDC, rcArrow, clrText);
  // A living edit window shows the text itself; painting is needed just when there is none.
  if (m_bDropDownList || !m_pEdit || !m_pEdit->GetSafeHwnd()) {
    CRect rcText(rc.left + 3, rc.top, rcArrow.left - 1, rc.bottom);
    pDC->SetTextColor(clrText);
    pDC->DrawText(m_strEditText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
}

void CXTPControlComboBox::OnClick(BOOL bKeyboard, CPoint pt) {
  if (!m_bEnabled) return;
  // Clicking the edit part of an editable box gives it the keyboard; the rest opens the list.
  if (!m_bDropDownList && !bKeyboard && m_pEdit && m_pEdit->GetSafeHwnd() && m_pParent) {
    CRect rcEdit;
    m_pEdit->GetWindowRect(&rcEdit);
    // pt is in the bar's client coordinates while GetWindowRect gives screen ones, so the
    // rectangle is converted before the test.
    m_pParent->ScreenToClient(&rcEdit);
    if (rcEdit.PtInRect(pt)) {
      m_pEdit->SetFocus();
      return;
    }
  }
  ShowDropDown();
}
