#include "qo/frame/SymbolComboBox.h"

#include <algorithm>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/StockMgrLink.h"
#include "qo/document/qoDoc.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PaneRecord.h"
#include "qo/quicktrade/SymbolRanking.h"
#include "qo/frame/SymbolBoxParts.h"
#include "qo/session/RecentSymbolList.h"
#include "qo/session/SymbolSearch.h"
#include "toolkit/CommandBar.h"
#include "toolkit/PaintManager.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Frame.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CSymbolComboBoxList, CXTPControlComboBoxList)
IMPLEMENT_DYNCREATE(CSymbolComboBox, CXTPControlComboBox)

namespace {

using symbolbox::detail::kFloatingSymbolBar;
using symbolbox::detail::kNameColour;
using symbolbox::detail::kNameColumnText;
using symbolbox::detail::RemRecentSymbol;

// The pane type whose windows take the Delete key themselves.
constexpr int kDeleteKeyPaneType = 16;
// Rows of a drop-down placed the first time with few recent symbols.
constexpr int kDefaultRows = 10;
// The list's item height above the font's.
constexpr int kItemPadding = 2;
constexpr int kWheelRows = 3;

CXTPPaintManager* PaintManagerOf(const CXTPControl* pControl) {
  CXTPCommandBar* bar = pControl ? pControl->GetParent() : nullptr;
  return bar ? bar->GetPaintManager() : nullptr;
}

}  // namespace

// ---- CSymbolComboEdit ----

CSymbolComboBox* CSymbolComboEdit::GetBox() const {
  return dynamic_cast<CSymbolComboBox*>(GetControl());
}

void CSymbolComboEdit::MoveCaretToEnd() {
  const int n = GetWindowTextLength();
  SetSel(n, n);
}

BOOL CSymbolComboEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_IME_STARTCOMPOSITION) m_nComposing = 1;
  if (message == WM_IME_ENDCOMPOSITION) m_nComposing = 0;
  return CXTPEdit::OnMessage(message, wParam, lParam, pResult);
}

void CSymbolComboEdit::OnSetFocus(CWnd* pOldWnd) {
  CXTPEdit::OnSetFocus(pOldWnd);
  MoveCaretToEnd();
}

BOOL CSymbolComboEdit::KeepFocusWhileResizing() {
  CSymbolComboBox* box = GetBox();
  CSymbolComboBoxList* list = box ? box->GetSymbolList() : nullptr;
  if (!list || !list->IsResizing()) return FALSE;
  list->SetResizing(FALSE);
  list->OnListResized();
  if (CSymbolListBox* wnd = list->GetListBox()) wnd->Invalidate();
  SetFocus();
  return TRUE;
}

void CSymbolComboEdit::OnKillFocus(CWnd* pNewWnd) {
  m_nComposing = 0;
  if (KeepFocusWhileResizing()) return;
  CXTPEdit::OnKillFocus(pNewWnd);
}

// ---- CSymbolListBox ----

BOOL CSymbolListBox::CreateList(CWnd* pOwnerWnd) {
  if (!pOwnerWnd || !pOwnerWnd->GetSafeHwnd()) return FALSE;
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, nullptr, "", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                100, 100, pOwnerWnd->GetSafeHwnd(), nullptr))
    return FALSE;
  ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

void CSymbolListBox::SetListFont(CFont* pFont) {
  m_pFont = pFont;
  if (!m_hWnd) return;
  CClientDC dc(this);
  CFont* old = pFont ? dc.SelectObject(pFont) : nullptr;
  SetItemHeight(dc.GetTextExtent("國").cy + kItemPadding);
  if (old) dc.SelectObject(old);
}

int CSymbolListBox::GetCount() const {
  CSymbolComboBox* box = m_pOwner ? m_pOwner->GetSymbolBox() : nullptr;
  return box ? box->GetCount() : 0;
}

CRect CSymbolListBox::RowsRect() const {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  rc.bottom -= kGripHeight;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  if (GetCount() > GetVisibleRows()) rc.right -= ::GetSystemMetrics(SM_CXVSCROLL);
  return rc;
}

int CSymbolListBox::GetVisibleRows() const {
  CRect rc;
  GetClientRect(&rc);
  const int h = rc.Height() - kFrameHeight;
  return m_nItemHeight > 0 && h > 0 ? h / m_nItemHeight : 0;
}

int CSymbolListBox::MaxTopIndex() const { return std::max(0, GetCount() - GetVisibleRows()); }

void CSymbolListBox::SetTopIndex(int nIndex) {
  const int top = std::clamp(nIndex, 0, MaxTopIndex());
  if (top == m_nTopIndex) return;
  m_nTopIndex = top;
  if (m_hWnd) Invalidate();
}

void CSymbolListBox::SetItemHeight(int nHeight) {
  if (nHeight <= 0 || nHeight == m_nItemHeight) return;
  m_nItemHeight = nHeight;
  if (m_hWnd) Invalidate();
}

void CSymbolListBox::SetCurSel(int nIndex) {
  const int sel = nIndex >= 0 && nIndex < GetCount() ? nIndex : -1;
  m_nCurSel = sel;
  if (sel >= 0) {
    const int rows = std::max(1, GetVisibleRows());
    if (sel < m_nTopIndex) SetTopIndex(sel);
    if (sel >= m_nTopIndex + rows) SetTopIndex(sel - rows + 1);
  }
  if (m_hWnd) Invalidate();
}

void CSymbolListBox::OnItemsChanged() {
  m_nCurSel = -1;
  m_nTopIndex = std::min(m_nTopIndex, MaxTopIndex());
  if (m_hWnd) Invalidate();
}

CRect CSymbolListBox::GetItemRect(int nIndex) const {
  const CRect rows = RowsRect();
  const int row = nIndex - m_nTopIndex;
  if (nIndex < 0 || nIndex >= GetCount() || row < 0 || row >= GetVisibleRows()) return CRect();
  const int top = rows.top + row * m_nItemHeight;
  return CRect(rows.left, top, rows.right, top + m_nItemHeight);
}

int CSymbolListBox::ItemFromPoint(CPoint point) const {
  const CRect rows = RowsRect();
  if (!rows.PtInRect(point) || m_nItemHeight <= 0) return -1;
  const int index = m_nTopIndex + (point.y - rows.top) / m_nItemHeight;
  return index < GetCount() && index - m_nTopIndex < GetVisibleRows() ? index : -1;
}

int CSymbolListBox::HitTestFrame(CPoint point) const {
  CRect rc;
  GetClientRect(&rc);
  if (!rc.PtInRect(point)) return HTNOWHERE;
  if (point.y >= rc.bottom - kGripHeight - 1) return HTBOTTOM;
  if (point.x < 1 || point.y < 1 || point.x >= rc.right - 1) return HTBORDER;
  return HTCLIENT;
}

int CSymbolListBox::MoveSelection(UINT nChar) {
  const int count = GetCount();
  if (count <= 0) return -2;
  const int page = std::max(1, GetVisibleRows() - 1);
  int sel = m_nCurSel;
  switch (nChar) {
    case VK_UP:
      sel = sel < 0 ? 0 : sel - 1;
      break;
    case VK_DOWN:
      sel = sel < 0 ? 0 : sel + 1;
      break;
    case VK_PRIOR:
      sel = sel < 0 ? 0 : sel - page;
      break;
    case VK_NEXT:
      sel = sel < 0 ? 0 : sel + page;
      break;
    case VK_HOME:
      sel = 0;
      break;
    case VK_END:
      sel = count - 1;
      break;
    default:
      return -2;
  }
  SetCurSel(std::clamp(sel, 0, count - 1));
  return m_nCurSel;
}

CRect CSymbolListBox::ScrollBarRect() const {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  rc.bottom -= kGripHeight;
  rc.left = rc.right - ::GetSystemMetrics(SM_CXVSCROLL);
  return rc;
}

CRect CSymbolListBox::ThumbRect() const {
  const CRect bar = ScrollBarRect();
  const int count = GetCount();
  const int rows = GetVisibleRows();
  if (count <= rows || count <= 0 || bar.Height() <= 0) return CRect();
  const int h = std::max(8, bar.Height() * rows / count);
  const int span = bar.Height() - h;
  const int maxTop = MaxTopIndex();
  const int y = bar.top + (maxTop > 0 ? span * m_nTopIndex / maxTop : 0);
  return CRect(bar.left, y, bar.right, y + h);
}

BOOL CSymbolListBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CSymbolListBox::DrawFrame(CDC* pDC, const CRect& rcWindow) {
  CXTPPaintManager* pm =
      m_pOwner && m_pOwner->GetSymbolBox() ? PaintManagerOf(m_pOwner->GetSymbolBox()) : nullptr;
  const COLORREF border =
      pm ? pm->GetXtremeColor(xtpColorPopupBorder) : ::GetSysColor(COLOR_WINDOWFRAME);
  const COLORREF face = pm ? pm->GetXtremeColor(xtpColorBarFace) : ::GetSysColor(COLOR_BTNFACE);
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark =
      pm ? pm->GetXtremeColor(xtpColorGripperShadow) : ::GetSysColor(COLOR_BTNSHADOW);
  pDC->Draw3dRect(&rcWindow, border, border);
  CRect strip(rcWindow.left + 1, rcWindow.bottom - 1 - kGripHeight, rcWindow.right - 1,
              rcWindow.bottom - 1);
  pDC->FillSolidRect(&strip, face);
  // The gripper: a row of dots in the middle of the strip.
  const int width = strip.Width();
  const int span = width / 2 <= 42 ? width - 20 : 64;
  const int left = strip.left + (width - span) / 2;
  for (int x = left; span > 0 && x + 2 <= left + span; x += 4) {
    pDC->FillSolidRect(x + 1, strip.top + 2, 2, 2, light);
    pDC->FillSolidRect(x, strip.top + 1, 2, 2, dark);
  }
}

void CSymbolListBox::DrawScrollBar(CDC* pDC) {
  const CRect thumb = ThumbRect();
  if (thumb.IsRectEmpty()) return;
  const CRect bar = ScrollBarRect();
  pDC->FillSolidRect(&bar, ::GetSysColor(COLOR_SCROLLBAR));
  pDC->FillSolidRect(&thumb, ::GetSysColor(COLOR_BTNFACE));
  pDC->Draw3dRect(&thumb, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}

void CSymbolListBox::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  const COLORREF back = ::GetSysColor(COLOR_WINDOW);
  const CRect rows = RowsRect();
  dc.FillSolidRect(&rows, back);
  dc.SetBkColor(back);
  dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
  const int count = GetCount();
  for (int i = m_nTopIndex; m_pOwner && i < count; ++i) {
    const CRect item = GetItemRect(i);
    if (item.IsRectEmpty()) break;
    m_pOwner->DrawItem(&dc, i, item, i == m_nCurSel);
  }
  DrawScrollBar(&dc);
  DrawFrame(&dc, rc);
  if (old) dc.SelectObject(old);
}

void CSymbolListBox::OnLButtonDown(UINT, CPoint point) {
  const int hit = HitTestFrame(point);
  CRect rc;
  GetWindowRect(&rc);
  if (hit == HTBOTTOM) {
    m_bResizing = TRUE;
    m_drag = Drag::Resize;
    ClientToScreen(&point);
    m_nDragOffset = rc.bottom - point.y;
    SetCapture();
    return;
  }
  const CRect thumb = ThumbRect();
  if (!thumb.IsRectEmpty() && ScrollBarRect().PtInRect(point)) {
    if (thumb.PtInRect(point)) {
      m_drag = Drag::Thumb;
      m_nDragOffset = point.y - thumb.top;
      SetCapture();
    } else {
      const int page = std::max(1, GetVisibleRows() - 1);
      SetTopIndex(m_nTopIndex + (point.y < thumb.top ? -page : page));
    }
    return;
  }
  const int index = ItemFromPoint(point);
  if (index < 0) return;
  SetCurSel(index);
  m_drag = Drag::Rows;
  SetCapture();
}

void CSymbolListBox::OnMouseMove(UINT, CPoint point) {
  switch (m_drag) {
    case Drag::Resize: {
      CRect rc;
      GetWindowRect(&rc);
      CPoint screen = point;
      ClientToScreen(&screen);
      const int minHeight = m_pOwner ? m_pOwner->GetMinHeight() : 0;
      const int height = std::max(minHeight, screen.y + m_nDragOffset - rc.top);
      SetWindowPos(nullptr, 0, 0, rc.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case Drag::Thumb: {
      const CRect bar = ScrollBarRect();
      const CRect thumb = ThumbRect();
      const int span = bar.Height() - thumb.Height();
      if (span > 0) SetTopIndex((point.y - m_nDragOffset - bar.top) * MaxTopIndex() / span);
      break;
    }
    case Drag::Rows: {
      const int index = ItemFromPoint(point);
      if (index >= 0 && index != m_nCurSel) SetCurSel(index);
      break;
    }
    case Drag::None:
      break;
  }
}

void CSymbolListBox::OnLButtonUp(UINT, CPoint point) {
  const Drag drag = m_drag;
  m_drag = Drag::None;
  if (GetCapture() == this) ReleaseCapture();
  if (drag == Drag::Resize) {
    m_bResizing = FALSE;
    if (m_pOwner) m_pOwner->OnListResized();
    return;
  }
  if (drag == Drag::Rows && m_pOwner) m_pOwner->OnListLButtonUp(ItemFromPoint(point));
}

void CSymbolListBox::OnCaptureChanged(CWnd* pWnd) {
  if (m_drag == Drag::Resize) m_bResizing = FALSE;
  m_drag = Drag::None;
  CWnd::OnCaptureChanged(pWnd);
}

BOOL CSymbolListBox::OnMouseWheel(UINT, short zDelta, CPoint) {
  SetTopIndex(m_nTopIndex + (zDelta > 0 ? -kWheelRows : kWheelRows));
  return TRUE;
}

void CSymbolListBox::OnShowWindow(BOOL bShow, UINT nStatus) {
  CWnd::OnShowWindow(bShow, nStatus);
  // Leaving the tracking ends any drag of the edge.
  if (!bShow) m_bResizing = FALSE;
  if (m_pOwner) m_pOwner->OnListShow(bShow);
}

void CSymbolListBox::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  m_nTopIndex = std::min(m_nTopIndex, MaxTopIndex());
  Invalidate();
}

// ---- CSymbolComboBoxList ----

CSymbolComboBoxList::CSymbolComboBoxList(CWnd* pParent) : m_pParentWnd(pParent) {}

CSymbolComboBoxList::~CSymbolComboBoxList() {
  if (m_pListBox && m_pListBox->GetSafeHwnd()) m_pListBox->DestroyWindow();
}

CSymbolComboBox* CSymbolComboBoxList::GetSymbolBox() const {
  return dynamic_cast<CSymbolComboBox*>(GetComboBox());
}

BOOL CSymbolComboBoxList::IsListVisible() const {
  return m_pListBox && m_pListBox->GetSafeHwnd() && m_pListBox->IsWindowVisible();
}

void CSymbolComboBoxList::SetResizing(BOOL bResizing) {
  if (m_pListBox) m_pListBox->SetResizing(bResizing);
}

BOOL CSymbolComboBoxList::CreateListWindow() {
  if (m_pListBox && m_pListBox->GetSafeHwnd()) return TRUE;
  CWnd* owner = m_pParentWnd && m_pParentWnd->GetSafeHwnd() ? m_pParentWnd : nullptr;
  CSymbolComboBox* box = GetSymbolBox();
  if (!owner && box) owner = box->GetSite();
  m_pListBox = std::make_unique<CSymbolListBox>(this);
  if (!m_pListBox->CreateList(owner)) {
    m_pListBox.reset();
    return FALSE;
  }
  CXTPPaintManager* pm = PaintManagerOf(box);
  m_pListBox->SetListFont(pm ? pm->GetRegularFont() : nullptr);
  CClientDC dc(m_pListBox.get());
  CFont* old = pm ? dc.SelectObject(pm->GetRegularFont()) : nullptr;
  m_nMinHeight = 5 * dc.GetTextExtent("國").cy + 6;
  if (old) dc.SelectObject(old);
  return TRUE;
}

void CSymbolComboBoxList::PlaceList() {
  CSymbolComboBox* box = GetSymbolBox();
  if (!box || !CreateListWindow()) return;
  CSymbolListBox* wnd = m_pListBox.get();
  if (CXTPPaintManager* pm = PaintManagerOf(box)) wnd->SetListFont(pm->GetRegularFont());
  // The site may prepare the list (the main frame sizes its combos' drop-downs).
  if (CFrameWnd* site = box->GetSite(); site && site->GetSafeHwnd())
    site->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(this));
  if (!wnd->GetSafeHwnd()) return;
  CRect rcWindow;
  wnd->GetWindowRect(&rcWindow);
  int height = rcWindow.Height();
  if (!m_bSized) {
    const int saved = LoadSymbolWindowHeight();
    if (saved >= 0 && saved <= 65535) {
      height = saved;
    } else {
      const auto& entries = GetRecentSymbols()->GetEntries();
      const int n = static_cast<int>(std::count_if(
          entries.begin(), entries.end(), [](const std::string& e) { return !e.empty(); }));
      const int maxRows = box->GetDropDownItemCount();
      const int rows = n > maxRows ? maxRows : (n < kDefaultRows ? kDefaultRows : n);
      height = rows * wnd->GetItemHeight() + CSymbolListBox::kFrameHeight;
    }
    m_bSized = TRUE;
  }
  height = std::max(height, m_nMinHeight);
  const CRect rcControl = box->GetRect();
  const int width = box->GetDropDownWidth() > 0 ? box->GetDropDownWidth() : rcControl.Width();
  CPoint pt(rcControl.left, rcControl.bottom);
  if (CXTPCommandBar* bar = box->GetParent(); bar && bar->GetSafeHwnd()) bar->ClientToScreen(&pt);
  wnd->SetWindowPos(nullptr, pt.x, pt.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  wnd->EnableWindow(TRUE);
}

int CSymbolComboBoxList::OnListKeyDown(UINT nChar) {
  CSymbolComboBox* box = GetSymbolBox();
  if (!box) return 0;
  if (box->IsComposing()) return 2;
  switch (nChar) {
    case VK_ESCAPE:
      // A focused box restores itself (its own Escape).
      return 0;
    case VK_TAB:
      return 0;
    case VK_RETURN:
      ChooseAndExecute(m_pListBox ? m_pListBox->GetCurSel() : -1);
      return 1;
    default:
      return m_pListBox && m_pListBox->MoveSelection(nChar) != -2 ? 1 : 0;
  }
}

void CSymbolComboBoxList::ChooseAndExecute(int nIndex) {
  CSymbolComboBox* box = GetSymbolBox();
  if (!box) return;
  if (nIndex >= 0 && nIndex < box->GetCount()) box->SetEditText(box->GetLBText(nIndex).c_str());
  box->CloseDropDown();
  box->OnExecute();
}

std::string CSymbolComboBoxList::NameOf(const std::string& text) {
  const size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0) return {};
  IStockMgrLink* hub = GetStockMgrLink();
  std::string name;
  if (!hub ||
      !hub->LookUpSymbolGetString(SYMQ_NAME, text.substr(0, dot), text.substr(dot + 1), name))
    return {};
  return name;
}

void CSymbolComboBoxList::DrawItem(CDC* pDC, int nIndex, const CRect& rcItem, BOOL bSelected) {
  CSymbolComboBox* box = GetSymbolBox();
  if (!box) return;
  CXTPPaintManager* pm = PaintManagerOf(box);
  const COLORREF oldText = pDC->GetTextColor();
  const COLORREF oldBack = pDC->GetBkColor();
  if (bSelected && pm) {
    pDC->SetTextColor(pm->GetXtremeColor(xtpColorHighlightText));
    pm->DrawHighlightRect(pDC, rcItem);
  } else {
    pDC->FillSolidRect(&rcItem, oldBack);
  }
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  const std::string text = box->GetLBText(nIndex);
  CRect rcText = rcItem;
  rcText.left += 3;
  pDC->DrawText(text, &rcText, flags);
  const std::string name = NameOf(text);
  if (!name.empty()) {
    CRect rcName = rcItem;
    rcName.left += 3 + pDC->GetTextExtent(kNameColumnText).cx;
    pDC->SetTextColor(kNameColour);
    pDC->DrawText(name, &rcName, flags);
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}

void CSymbolComboBoxList::OnListLButtonUp(int nIndex) { ChooseAndExecute(nIndex); }

void CSymbolComboBoxList::OnListShow(BOOL) {}

void CSymbolComboBoxList::OnListResized() {
  if (m_pListBox && m_pListBox->GetSafeHwnd()) {
    CRect rc;
    m_pListBox->GetWindowRect(&rc);
    SaveSymbolWindowHeight(rc.Height());
  }
}

// ---- CSymbolComboBox ----

CSymbolComboBox::CSymbolComboBox(CWnd* pParent) { SetCommandBar(new CSymbolComboBoxList(pParent)); }

CSymbolComboBox::~CSymbolComboBox() = default;

CXTPEdit* CSymbolComboBox::CreateEditWindow() { return new CSymbolComboEdit(this); }

CSymbolComboBoxList* CSymbolComboBox::GetSymbolList() const {
  return dynamic_cast<CSymbolComboBoxList*>(GetCommandBar());
}

CSymbolComboEdit* CSymbolComboBox::GetSymbolEdit() const {
  return dynamic_cast<CSymbolComboEdit*>(GetEditCtrl());
}

BOOL CSymbolComboBox::IsComposing() const {
  CSymbolComboEdit* edit = GetSymbolEdit();
  return edit && edit->IsComposing();
}

BOOL CSymbolComboBox::EditHasFocus() const {
  CXTPEdit* edit = GetEditCtrl();
  return edit && edit->GetSafeHwnd() && ::GetFocus() == edit->GetSafeHwnd();
}

void CSymbolComboBox::FillList(const std::string& text) {
  ResetContent();
  std::string typed = win::UpperAscii(text);
  typed.erase(std::remove(typed.begin(), typed.end(), '.'), typed.end());
  for (const std::string& entry : GetRecentSymbols()->GetEntries()) {
    if (entry.empty()) continue;
    if (!text.empty() &&
        win::UpperAscii(BuildSymbolMatchKey(entry)).find(typed) == std::string::npos)
      continue;
    AddString(entry.c_str());
  }
  if (CSymbolComboBoxList* list = GetSymbolList(); list && list->GetListBox())
    list->GetListBox()->OnItemsChanged();
}

namespace {

// The enabled state a box's command has now, as the frame's idle update would give it.
class CSymbolBoxStateUI : public CCmdUI {
 public:
  explicit CSymbolBoxStateUI(CXTPControl* pControl) : m_pControl(pControl) {}
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    m_pControl->SetEnabled(bOn);
  }
  void SetCheck(int) override {}
  void SetText(LPCSTR) override {}

 private:
  CXTPControl* m_pControl;  // not owned
};

}  // namespace

void CSymbolComboBox::UpdateEnabledState() {
  CFrameWnd* site = GetSite();
  if (!IsUpdatable() || !site || !site->GetSafeHwnd()) return;
  CSymbolBoxStateUI state(this);
  state.m_nID = static_cast<UINT>(GetID());
  state.DoUpdate(site, TRUE);
}

int CSymbolComboBox::ShowDropDown() {
  CSymbolComboBoxList* list = GetSymbolList();
  // The idle update may not have run since the state changed (the login, a burst of keys):
  // the box takes its command's state of now before it opens.
  UpdateEnabledState();
  if (!list || !m_bEnabled) return -1;
  list->PlaceList();
  CSymbolListBox* wnd = list->GetListBox();
  if (!wnd || !wnd->GetSafeHwnd()) return -1;
  wnd->OnItemsChanged();
  if (!wnd->IsWindowVisible()) wnd->ShowWindow(SW_SHOWNOACTIVATE);
  m_bDropped = TRUE;
  SetPressed(TRUE);
  return -1;
}

void CSymbolComboBox::CloseDropDown() {
  CSymbolComboBoxList* list = GetSymbolList();
  CSymbolListBox* wnd = list ? list->GetListBox() : nullptr;
  m_bDropped = FALSE;
  SetPressed(FALSE);
  if (wnd && wnd->GetSafeHwnd() && wnd->IsWindowVisible()) wnd->ShowWindow(SW_HIDE);
}

void CSymbolComboBox::OnEditChanged() {
  CXTPControlComboBox::OnEditChanged();
  // Only typing filters: the box's own text (a row chosen, Escape) does not.
  if (IsUpdatingEdit()) return;
  CSymbolComboBoxList* list = GetSymbolList();
  CSymbolListBox* wnd = list ? list->GetListBox() : nullptr;
  if (wnd && wnd->GetCurSel() >= 0) return;
  FillList(win::Trim(GetEditText()));
  if (RemRecentSymbol() != 0 && GetCount() > 0 && !GetDroppedState()) ShowDropDown();
}

void CSymbolComboBox::OpenFromClick() {
  FillList(std::string());
  ShowDropDown();
}

void CSymbolComboBox::OnClick(BOOL bKeyboard, CPoint) {
  if (IsComposing()) return;
  if (bKeyboard && m_bEnabled) {
    if (EditHasFocus()) {
      OnExecute();
    } else if (CXTPEdit* edit = GetEditCtrl(); edit && edit->GetSafeHwnd()) {
      edit->SetFocus();
    }
    return;
  }
  // A click on an open drop-down's box closes it.
  if (!bKeyboard && !GetDropDownListStyle() && EditHasFocus() && GetDroppedState()) {
    CloseDropDown();
    return;
  }
  OpenFromClick();
}

CWnd* CSymbolComboBox::GetOwnerFrame() const {
  if (CWnd* frame = GetOwnerMainFrame(m_pParent)) return frame;
  return GetOwnerMainFrame(GetSite());
}

void CSymbolComboBox::ReturnFocusToFrame() {
  CWnd* frame = GetOwnerFrame();
  if (!frame || !m_pParent) return;
  frame->SetFocus();
  m_pParent->SetTrackingMode(FALSE);
  m_pParent->RedrawBar();
}

int CSymbolComboBox::GetActivePaneType() const {
  auto* frame = dynamic_cast<CFrameWnd*>(GetOwnerFrame());
  auto* doc = frame ? DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument()) : nullptr;
  CPageItem* page = doc ? doc->GetActivePage() : nullptr;
  CPaneRecord* pane = page ? page->GetPaneModeData(page->GetActive()) : nullptr;
  return pane ? pane->GetMode() : -1;
}

int CSymbolComboBox::OnHookKeyDown(UINT nChar, LPARAM) {
  if (!EditHasFocus()) return 0;
  if (GetDroppedState()) {
    if (CSymbolComboBoxList* list = GetSymbolList()) {
      const int handled = list->OnListKeyDown(nChar);
      if (handled != 0) return handled;
    }
  }
  const BOOL composing = IsComposing();
  switch (nChar) {
    case VK_RETURN:
      return composing ? 2 : 0;
    case VK_ESCAPE:
      CloseDropDown();
      if (m_nFocusedSel >= 0 && m_nFocusedSel < GetCount()) {
        SetCurSel(m_nFocusedSel);
      } else {
        m_nCurSel = -1;
        SetEditText(m_strFocusedText.c_str());
      }
      ReturnFocusToFrame();
      return 1;
    case VK_INSERT:
    case VK_F7:
    case VK_F8:
    case VK_F9:
      CloseDropDown();
      ReturnFocusToFrame();
      return 2;
    case VK_DELETE:
      if (GetActivePaneType() != kDeleteKeyPaneType) return 0;
      CloseDropDown();
      ReturnFocusToFrame();
      if (HWND focus = ::GetFocus()) ::PostMessage(focus, WM_KEYDOWN, VK_DELETE, 0);
      return 2;
    case VK_UP:
    case VK_DOWN:
      if (composing) return 2;
      OpenFromClick();
      return 1;
    default:
      return 0;
  }
}

void CSymbolComboBox::OnKillFocus(HWND hWndNew) {
  CXTPControlComboBox::OnKillFocus(hWndNew);
  CloseDropDown();
  if (m_pParent && m_pParent->GetBarID() == kFloatingSymbolBar) m_pParent->SetVisible(FALSE);
}
