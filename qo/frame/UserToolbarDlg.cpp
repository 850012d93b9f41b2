/*
 * Runs the sheet in which the user edits two toolbars, one page per toolbar. The caller puts a
 * toolbar's buttons and caption mode into the page's public fields; OnInitDialog turns them into a
 * CUserToolbarLists, which from then on holds the working state, and OnOK copies the result back.
 * The list boxes are views: a button press or double click changes the lists first and FillLists
 * then rebuilds both boxes from them, while a click in a box passes its selection the other way.
 * The boxes draw no rows themselves but ask the page, which answers their measure and draw
 * messages by painting a temporary toolbar button per row.
 */
#include "qo/frame/UserToolbarDlg.h"

#include <algorithm>

#include "qoUI/FlatScrollbar.h"
#include "toolkit/CommandBars.h"
#include "toolkit/ControlButton.h"
#include "toolkit/Controls.h"
#include "toolkit/FrameWnd.h"
#include "toolkit/MDIFrameWnd.h"
#include "toolkit/PaintManager.h"
#include "toolkit/ToolBar.h"
#include "win/Dc.h"
#include "win/ListCtrl.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CUserToolbarListBox, CWnd)
IMPLEMENT_DYNAMIC(CUserToolbarPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CUserToolbarSheet, CPropertySheet)

namespace {
constexpr UINT kSheetCaption = 36071;
constexpr UINT kSeparatorText = 36072;
constexpr UINT kFirstToolbarCaption = 6997;
// Two ids in a row, 1105 for page 0 and 1106 for page 1; the sheet's OnCommand subtracts the first
// to get the page index.
constexpr UINT kPageKeyFirst = 1105;
// The up and down buttons' images: 16 x 16 cells of bitmap 55, light grey see-through.
constexpr UINT kMoveButtonBitmap = 55;
constexpr int kMoveButtonImage = 16;
constexpr COLORREF kMoveButtonMask = RGB(192, 192, 192);
constexpr int kUpImage = 3;
constexpr int kDownImage = 4;
constexpr UINT kListScrollBar = 1;
constexpr int kListWheelRows = 3;

// Falls back to the toolkit's manager both without command bars and when the bars have none, as
// the callers use the result without a test.
CXTPPaintManager* ItemPaintManager(CXTPCommandBars* pCommandBars) {
  CXTPPaintManager* pm = pCommandBars ? pCommandBars->GetPaintManager() : nullptr;
  return pm ? pm : XTPPaintManager();
}

// The command bars of the frame the sheet opens over.
CXTPCommandBars* FrameCommandBars(CWnd* pWnd) {
  // A parent of neither frame class gives null; the pages then draw their rows from the string
  // resources alone.
  if (auto* mdi = dynamic_cast<CXTPMDIFrameWnd*>(pWnd)) return mdi->GetCommandBars();
  if (auto* sdi = dynamic_cast<CXTPFrameWnd*>(pWnd)) return sdi->GetCommandBars();
  return nullptr;
}

// The first control of a bar with that id, by control type 1 to 8 in turn.
CXTPControl* FindListedControl(CXTPCommandBars* pCommandBars, UINT nId) {
  if (!pCommandBars) return nullptr;
  // The type is the outer loop, so a plain button on a later bar wins over a control of a higher
  // type on an earlier bar.
  for (int type = xtpControlButton; type <= xtpControlLabel; ++type) {
    for (int i = 0; i < pCommandBars->GetCount(); ++i) {
      CXTPToolBar* bar = pCommandBars->GetAt(i);
      CXTPControl* found = bar ? bar->GetControls()->FindControl(static_cast<XTPControlType>(type),
                                                                 static_cast<int>(nId), FALSE, TRUE)
                               : nullptr;
      if (found) return found;
    }
  }
  return nullptr;
}

// The first position of the id, -1 when it is absent. Remove compares these positions to restore
// the sheet's order.
int IndexIn(const std::vector<UINT>& list, UINT id) {
  const auto it = std::find(list.begin(), list.end(), id);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace

// ---- CUserToolbarLists ----

CUserToolbarLists::CUserToolbarLists(const std::vector<UINT>& available,
                                     const std::vector<UINT>& buttons) {
  // Buttons come in with 0 for a separator and are held as kSeparatorItem; GetButtons turns them
  // back. They are not filtered, so a saved bar keeps even a command that is never offered until
  // the user removes it.
  for (UINT id : buttons) m_current.push_back(id == 0 ? kSeparatorItem : id);
  for (UINT id : available) {
    if (id != 0 && IsNeverOffered(id)) continue;
    // The order also records commands that are on the bar already, so that Remove can find their
    // place later. With 0, 10, 20, 30 offered and 20 on the bar, the order is 333, 10, 20, 30 and
    // the available list 333, 10, 30.
    m_order.push_back(id == 0 ? kSeparatorItem : id);
    if (id == 0)
      m_available.push_back(kSeparatorItem);
    else if (std::find(buttons.begin(), buttons.end(), id) == buttons.end())
      m_available.push_back(id);
  }
  // The first row starts out selected where there is one; an empty list keeps -1, which disables
  // its buttons through the Can methods.
  if (!m_available.empty()) m_nAvailableSel = 0;
  if (!m_current.empty()) m_nCurrentSel = 0;
}

void CUserToolbarLists::SetAvailableSel(int n) {
  // Anything out of range becomes -1, so a selection that is not -1 can index the list without a
  // further check.
  m_nAvailableSel = n >= 0 && n < static_cast<int>(m_available.size()) ? n : -1;
}

void CUserToolbarLists::SetCurrentSel(int n) {
  m_nCurrentSel = n >= 0 && n < static_cast<int>(m_current.size()) ? n : -1;
}

BOOL CUserToolbarLists::Add() {
  if (!CanAdd()) return FALSE;
  const UINT id = m_available[static_cast<size_t>(m_nAvailableSel)];
  if (m_current.empty()) {
    m_current.push_back(id);
    m_nCurrentSel = 0;
  } else if (m_nCurrentSel >= 0) {
    // The new item goes behind the selected one and takes over the selection, so repeated adds
    // keep their order: 10, 20 with 10 selected becomes 10, 30, 20 with 30 selected.
    m_current.insert(m_current.begin() + m_nCurrentSel + 1, id);
    ++m_nCurrentSel;
  } else {
    // With buttons but no selection the item goes to the end and the selection stays -1.
    m_current.push_back(id);
  }
  if (id != kSeparatorItem) {
    m_available.erase(m_available.begin() + m_nAvailableSel);
    // After the erase the same index names the next command, so the user can go on adding. Past
    // the end it drops to the new last row, and an emptied list gives min(0, -1) = -1. A separator
    // skips this step and stays selected.
    SetAvailableSel(std::min(m_nAvailableSel, static_cast<int>(m_available.size()) - 1));
  }
  return TRUE;
}

BOOL CUserToolbarLists::Remove() {
  if (!CanRemove()) return FALSE;
  const UINT id = m_current[static_cast<size_t>(m_nCurrentSel)];
  m_current.erase(m_current.begin() + m_nCurrentSel);
  // The selection stays at the same index, now the following button, or moves to the new last one;
  // it becomes -1 when the bar is empty.
  SetCurrentSel(std::min(m_nCurrentSel, static_cast<int>(m_current.size()) - 1));
  // A command that is never offered (a bar saved with one) leaves the bar for good.
  if (id == kSeparatorItem || IsNeverOffered(id)) return TRUE;
  // Back at its place in the sheet's order: before the first item that comes after it there.
  const int place = IndexIn(m_order, id);
  auto at = m_available.end();
  // A command unknown to the sheet's order has place -1 and goes to the end. Otherwise, with the
  // order 333, 10, 20, 30 and 333, 10, 30 available, removing 20 gives place 2; the first item
  // beyond it is 30, so 20 lands before 30.
  if (place >= 0) {
    at = std::find_if(m_available.begin(), m_available.end(),
                      [&](UINT other) { return IndexIn(m_order, other) > place; });
  }
  m_available.insert(at, id);
  return TRUE;
}

BOOL CUserToolbarLists::MoveUp() {
  if (!CanMoveUp()) return FALSE;
  std::swap(m_current[static_cast<size_t>(m_nCurrentSel)],
            m_current[static_cast<size_t>(m_nCurrentSel - 1)]);
  // The selection follows the moved button, so pressing again moves the same one further.
  --m_nCurrentSel;
  return TRUE;
}

BOOL CUserToolbarLists::MoveDown() {
  if (!CanMoveDown()) return FALSE;
  std::swap(m_current[static_cast<size_t>(m_nCurrentSel)],
            m_current[static_cast<size_t>(m_nCurrentSel + 1)]);
  ++m_nCurrentSel;
  return TRUE;
}

std::vector<UINT> CUserToolbarLists::GetButtons() const {
  std::vector<UINT> out;
  for (UINT id : m_current) out.push_back(id == kSeparatorItem ? 0 : id);
  return out;
}

BOOL CUserToolbarLists::IsNeverOffered(UINT nId) {
  return nId == 6017 || (nId >= 5031 && nId <= 5037) || (nId >= 25341 && nId <= 25343);
}

std::string CUserToolbarLists::ItemText(UINT nId) {
  if (nId == kSeparatorItem || nId == 0) return win::LoadStringText(kSeparatorText);
  const std::string text = win::LoadStringText(nId);
  // The string holds several parts split by line feeds, and the second is the short name. A string
  // without a line feed yields an empty text.
  const size_t nl = text.find('\n');
  if (nl == std::string::npos) return {};
  std::string line = text.substr(nl + 1);
  // Cuts off a third part. Without one, find returns npos and min keeps the whole length: "Opens a
  // file\nOpen\nX" gives "Open".
  line.resize(std::min(line.size(), line.find('\n')));
  return line;
}

// ---- Drawing the items ----

void DrawUserToolbarItem(CDC* pDC, CXTPCommandBars* pCommandBars, UINT nId, const CRect& rcItem,
                         BOOL bSelected) {
  if (!pDC) return;
  CXTPPaintManager* pm = ItemPaintManager(pCommandBars);
  const std::string text = CUserToolbarLists::ItemText(nId);
  // A button of its own, drawn where the row is: the bar's control keeps its state.
  CXTPControlButton button;
  button.SetID(static_cast<int>(nId));
  // The control on the bar supplies caption, style and icon, so a row looks as it does on the
  // toolbar; the control itself is just read.
  if (CXTPControl* control = FindListedControl(pCommandBars, nId)) {
    const BOOL own = nId >= 6227 && nId <= 6229;
    button.SetCaption(own ? text.c_str() : control->GetCaption().c_str());
    button.SetStyle(control->GetStyle());
    if (!own) button.SetIconId(control->GetIconId());
  } else {
    const BOOL icon = nId == 5001 || nId == 5011 || nId == 5021 || nId == 6431;
    button.SetCaption(text.c_str());
    button.SetStyle(icon ? xtpButtonIconAndCaption : xtpButtonCaption);
  }
  button.SetRect(rcItem);
  button.OnSetSelected(bSelected);
  CFont* oldFont = pDC->SelectObject(pm->GetRegularFont());
  pm->DrawControl(pDC, &button);
  // The device context belongs to the caller, so its former font goes back in before the return.
  pDC->SelectObject(oldFont);
}

// ---- CUserToolbarListBox ----

CUserToolbarListBox::CUserToolbarListBox() = default;
CUserToolbarListBox::~CUserToolbarListBox() = default;

// The order matters: the window must exist before the scroll bar can be its child, and the row
// height must be known before UpdateScrollBar can tell whether the rows fit. The parent has to be
// ready to answer WM_MEASUREITEM during this call.
BOOL CUserToolbarListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CreateEx(0, nullptr, "", dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
  m_pScrollBar = std::make_unique<CFlatScrollbar>();
  // Created without WS_VISIBLE and with an empty rectangle; UpdateScrollBar places and shows it
  // when needed.
  if (!m_pScrollBar->Create(WS_CHILD | SBS_VERT, CRect(), this, kListScrollBar, 1)) return FALSE;
  MeasureItems();
  UpdateScrollBar();
  return TRUE;
}

void CUserToolbarListBox::SetPaintManager(CXTPPaintManager* pPaintManager) {
  m_pPaintManager = pPaintManager;
  if (m_hWnd) Invalidate();
}

void CUserToolbarListBox::MeasureItems() {
  CWnd* parent = GetParent();
  if (!parent) return;
  // The present height is sent along as the default, so a parent that leaves the structure alone
  // keeps it; a height of 0 is ignored below.
  MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID()), 0,
                        0,           static_cast<UINT>(m_nItemHeight),  0};
  parent->SendMessage(WM_MEASUREITEM, static_cast<WPARAM>(GetDlgCtrlID()),
                      reinterpret_cast<LPARAM>(&mis));
  if (mis.itemHeight > 0) m_nItemHeight = static_cast<int>(mis.itemHeight);
}

int CUserToolbarListBox::AddItem(DWORD_PTR data) {
  m_items.push_back(data);
  UpdateScrollBar();
  if (m_hWnd) Invalidate();
  return GetCount() - 1;
}

void CUserToolbarListBox::ResetContent() {
  m_items.clear();
  m_nCurSel = -1;
  // Scrolling starts from the top again, so whoever refills the list must set the selection
  // afterwards to bring its row into view.
  m_nTopIndex = 0;
  UpdateScrollBar();
  if (m_hWnd) Invalidate();
}

DWORD_PTR CUserToolbarListBox::GetItemData(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_items[static_cast<size_t>(nIndex)] : 0;
}

int CUserToolbarListBox::SetCurSel(int nSelect) {
  // An index out of range leaves the old selection in place.
  if (nSelect < -1 || nSelect >= GetCount()) return LB_ERR;
  m_nCurSel = nSelect;
  if (nSelect >= 0) {
    // Scrolls no further than needed. With five whole rows and row 0 on top, selecting row 7 makes
    // row 3 the top one, so 7 is the last whole row. A page counts as one row at least, even in a
    // window lower than a row.
    const int page = std::max(1, GetCountPerPage());
    if (nSelect < m_nTopIndex)
      ScrollTo(nSelect);
    else if (nSelect >= m_nTopIndex + page)
      ScrollTo(nSelect - page + 1);
  }
  if (m_hWnd) Invalidate();
  return nSelect;
}

CRect CUserToolbarListBox::RowsRect() const {
  CRect rc;
  if (!m_hWnd) return rc;
  GetClientRect(&rc);
  if (m_bScrollBar) rc.right -= ::GetSystemMetrics(SM_CXVSCROLL);
  return rc;
}

int CUserToolbarListBox::GetCountPerPage() const {
  // Whole rows only: a height of 70 with rows of 16 gives 4.
  return m_nItemHeight > 0 ? RowsRect().Height() / m_nItemHeight : 0;
}

CRect CUserToolbarListBox::GetItemRect(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return CRect();
  const CRect rows = RowsRect();
  // Rows scrolled off the top get a position above the area, rows further down one below it;
  // OnPaint relies on the latter to stop. With row 3 on top and a height of 16, row 5 spans 32 to
  // 48.
  const int top = rows.top + (nIndex - m_nTopIndex) * m_nItemHeight;
  return CRect(rows.left, top, rows.right, top + m_nItemHeight);
}

int CUserToolbarListBox::ItemFromPoint(CPoint point) const {
  const CRect rows = RowsRect();
  // The rows' area leaves out the scroll bar, so a point over it hits no row. The height test
  // keeps the division below from dividing by zero.
  if (!rows.PtInRect(point) || m_nItemHeight <= 0) return -1;
  const int index = m_nTopIndex + (point.y - rows.top) / m_nItemHeight;
  return index < GetCount() ? index : -1;
}

void CUserToolbarListBox::ScrollTo(int nTopIndex) {
  const int page = std::max(1, GetCountPerPage());
  // The last top row still fills the page: 12 items with 5 to a page stop at 7. The inner max
  // keeps the upper limit from going below 0, which std::clamp does not allow.
  nTopIndex = std::clamp(nTopIndex, 0, std::max(0, GetCount() - page));
  // An unchanged position updates nothing, so callers that changed the item count or the size must
  // call UpdateScrollBar themselves.
  if (nTopIndex == m_nTopIndex) return;
  m_nTopIndex = nTopIndex;
  UpdateScrollBar();
  if (m_hWnd) Invalidate();
}

void CUserToolbarListBox::UpdateScrollBar() {
  // Items may be added before the window exists; Create catches up by calling this once the bar is
  // made.
  if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const BOOL needed = m_nItemHeight > 0 && GetCount() * m_nItemHeight > client.Height();
  if (needed) {
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    m_pScrollBar->MoveWindow(client.right - cx, client.top, cx, client.Height(), FALSE);
  }
  // RowsRect reads this flag, so from here on rows are narrower or full width. Their height does
  // not depend on it, which is why the page size below is right either way.
  m_bScrollBar = needed;
  m_pScrollBar->ShowWindow(needed ? SW_SHOW : SW_HIDE);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // By the usual scroll bar rule the highest position is nMax - nPage + 1: for 12 items and a page
  // of 5 that is 11 - 5 + 1 = 7, the same limit as in ScrollTo.
  info.nMax = std::max(0, GetCount() - 1);
  info.nPage = static_cast<UINT>(std::max(1, GetCountPerPage()));
  info.nPos = m_nTopIndex;
  m_pScrollBar->SetScrollInfo(&info, TRUE);
}

void CUserToolbarListBox::FillBackground(CDC* pDC, const CRect& rc) {
  CXTPPaintManager* pm = m_pPaintManager ? m_pPaintManager : XTPPaintManager();
  pDC->FillSolidRect(&rc, pm->GetXtremeColor(xtpColorBarFace));
}

BOOL CUserToolbarListBox::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  FillBackground(pDC, rc);
  // TRUE tells Windows that the background is done.
  return TRUE;
}

void CUserToolbarListBox::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  FillBackground(&dc, client);
  CWnd* parent = GetParent();
  const CRect rows = RowsRect();
  const int saved = dc.SaveDC();
  // Keeps whatever the parent draws for a row out of the scroll bar's strip.
  dc.IntersectClipRect(&rows);
  for (int i = m_nTopIndex; parent && i < GetCount(); ++i) {
    const CRect rc = GetItemRect(i);
    // Stops at the first row wholly below the area; a row cut by the lower edge is still drawn.
    if (rc.top >= rows.bottom) break;
    DRAWITEMSTRUCT dis{ODT_LISTBOX,
                       static_cast<UINT>(GetDlgCtrlID()),
                       static_cast<UINT>(i),
                       ODA_DRAWENTIRE,
                       i == m_nCurSel ? ODS_SELECTED : 0u,
                       m_hWnd,
                       dc.m_hDC,
                       rc,
                       m_items[static_cast<size_t>(i)]};
    // The parent may change fonts, colours or clipping while it draws; the state is saved per row
    // so that nothing carries over to the next.
    const int item = dc.SaveDC();
    parent->SendMessage(WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(&dis));
    dc.RestoreDC(item);
  }
  dc.RestoreDC(saved);
}

void CUserToolbarListBox::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  UpdateScrollBar();
  // A taller window shows more rows, so the old top row may now be too far down: with 12 items and
  // row 7 on top, growing from 5 to 8 rows moves the top to 4.
  ScrollTo(m_nTopIndex);
}

void CUserToolbarListBox::NotifyParent(UINT nCode) {
  CWnd* parent = GetParent();
  if (!parent || !(GetStyle() & LBS_NOTIFY)) return;
  // The same form as a standard list box's notice: control id in the low word, code in the high
  // word, window handle in lParam. The parent may refill this list during the call, so the callers
  // here touch no items after it.
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), nCode),
                      reinterpret_cast<LPARAM>(m_hWnd));
}

void CUserToolbarListBox::SelectByUser(int nIndex) {
  // An empty list has no valid row to clamp to; the upper limit would be -1.
  if (GetCount() == 0) return;
  // The key handler may therefore pass an index beyond either end. At the end of the list the
  // selection stays as it is and the parent hears nothing.
  nIndex = std::clamp(nIndex, 0, GetCount() - 1);
  if (nIndex == m_nCurSel) return;
  SetCurSel(nIndex);
  NotifyParent(LBN_SELCHANGE);
}

void CUserToolbarListBox::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  const int index = ItemFromPoint(point);
  if (index >= 0) SelectByUser(index);
}

void CUserToolbarListBox::OnLButtonDblClk(UINT, CPoint point) {
  const int index = ItemFromPoint(point);
  if (index < 0) return;
  // The selection is set first, because the parent reads it when the double click notice arrives.
  SelectByUser(index);
  NotifyParent(LBN_DBLCLK);
}

void CUserToolbarListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int page = std::max(1, GetCountPerPage());
  const int from = m_nCurSel;
  switch (nChar) {
    case VK_UP:
      SelectByUser(from < 0 ? 0 : from - 1);
      return;
    case VK_DOWN:
      SelectByUser(from + 1);
      return;
    case VK_PRIOR:
      // The page keys move by one row less than a page, which keeps a row in common: with five
      // rows to a page, Page Up goes from row 6 to row 2 and Page Down from row 2 to row 6.
      SelectByUser(from < 0 ? 0 : from - page + 1);
      return;
    case VK_NEXT:
      SelectByUser(from < 0 ? page - 1 : from + page - 1);
      return;
    case VK_HOME:
      SelectByUser(0);
      return;
    case VK_END:
      SelectByUser(GetCount() - 1);
      return;
    default:
      CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

BOOL CUserToolbarListBox::OnMouseWheel(UINT, short zDelta, CPoint) {
  // One notch away from the user is a delta of 120 and moves the top up by three rows; the
  // selection does not change.
  ScrollTo(m_nTopIndex - zDelta / WHEEL_DELTA * kListWheelRows);
  return TRUE;
}

void CUserToolbarListBox::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const int page = std::max(1, GetCountPerPage());
  switch (nSBCode) {
    case SB_LINEUP:
      ScrollTo(m_nTopIndex - 1);
      break;
    case SB_LINEDOWN:
      ScrollTo(m_nTopIndex + 1);
      break;
    case SB_PAGEUP:
      ScrollTo(m_nTopIndex - page);
      break;
    case SB_PAGEDOWN:
      ScrollTo(m_nTopIndex + page);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      ScrollTo(ThumbMessagePos(m_pScrollBar.get(), nPos));
      break;
    default:
      break;
  }
}

// Without this the dialog manager would take the arrow keys to move the focus between controls,
// and OnKeyDown would not see them.
UINT CUserToolbarListBox::OnGetDlgCode() { return DLGC_WANTARROWS; }

// ---- CUserToolbarPage ----

CUserToolbarPage::CUserToolbarPage(UINT nCaption, const std::vector<UINT>& available,
                                   CXTPCommandBars* pCommandBars)
    : CPropertyPage(IDD, nCaption), m_available(available), m_pCommandBars(pCommandBars) {
  SetTemplate(WS_CHILD, 260, 170, win::LoadStringText(nCaption));
}

CUserToolbarPage::~CUserToolbarPage() = default;

CRect CUserToolbarPage::Dlu(int l, int t, int r, int b) const {
  CRect rect(l, t, r, b);
  // MapDialogRect converts by the dialog's font, so this works only once the page's window exists.
  MapDialogRect(&rect);
  return rect;
}

BOOL CUserToolbarPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;
  for (CUserToolbarListBox* list : {&m_listAvailable, &m_listCurrent})
    list->SetPaintManager(ItemPaintManager(m_pCommandBars));
  // Creating a list sends WM_MEASUREITEM to this page at once; OnMessage answers it without
  // m_pLists, which does not exist yet.
  m_listAvailable.Create(listStyle, Dlu(7, 7, 110, 140), this, kAvailableList);
  m_listCurrent.Create(listStyle, Dlu(150, 7, 253, 140), this, kCurrentList);
  const char* arrows[4] = {">>", "<<", "^", "v"};
  for (int i = 0; i < 4; ++i) {
    const BOOL image = i >= 2;
    // The ids run on from kAddButton in the order add, remove, up, down, the order in which
    // UpdateButtons lists its states. The tops lie 22 units apart: 30, 52, 74, 96.
    m_buttons[i].Create(image ? "" : arrows[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                        Dlu(116, 30 + 22 * i, 144, 44 + 22 * i), this,
                        static_cast<UINT>(kAddButton + i));
    // Without the bitmap the arrows stay readable as text.
    if (image && !m_buttons[i].SetBitmap(kMoveButtonBitmap, kMoveButtonImage, kMoveButtonImage,
                                         i == 2 ? kUpImage : kDownImage, kMoveButtonMask))
      m_buttons[i].SetWindowText(arrows[i]);
  }
  // WS_GROUP on the first button alone makes the three one group, in which checking one clears the
  // others.
  for (int i = 0; i < kCaptionModes; ++i)
    m_radios[i].Create(std::to_string(i).c_str(),
                       WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                       Dlu(7 + 60 * i, 148, 60 + 60 * i, 160), this,
                       static_cast<UINT>(kCaptionRadio + i));
  // The mode comes from outside; a value beyond the three choices selects the first.
  const int mode = m_nCaptionMode >= 0 && m_nCaptionMode < kCaptionModes ? m_nCaptionMode : 0;
  m_radios[mode].SetCheck(1);
  // The lists copy m_arrButtons here, so a later change to that field does not reach the open
  // page.
  m_pLists = std::make_unique<CUserToolbarLists>(m_available, m_arrButtons);
  FillLists();
  return TRUE;
}

void CUserToolbarPage::FillLists() {
  if (!m_pLists) return;
  auto fill = [](CUserToolbarListBox& box, const std::vector<UINT>& ids, int sel) {
    box.ResetContent();
    for (UINT id : ids) box.AddItem(id);
    // SetCurSel sends no notice, so refilling does not come back through OnCommand.
    box.SetCurSel(sel);
  };
  fill(m_listAvailable, m_pLists->GetAvailable(), m_pLists->GetAvailableSel());
  fill(m_listCurrent, m_pLists->GetCurrent(), m_pLists->GetCurrentSel());
  UpdateButtons();
}

void CUserToolbarPage::UpdateButtons() {
  if (!m_pLists) return;
  const BOOL states[4] = {m_pLists->CanAdd(), m_pLists->CanRemove(), m_pLists->CanMoveUp(),
                          m_pLists->CanMoveDown()};
  for (int i = 0; i < 4; ++i) {
    if (!m_buttons[i].GetSafeHwnd()) continue;
    // A button about to be disabled hands the focus to its partner.
    if (!states[i] && CWnd::GetFocus() == &m_buttons[i] && i < 2 && m_buttons[1 - i].GetSafeHwnd())
      m_buttons[1 - i].SetFocus();
    m_buttons[i].EnableWindow(states[i]);
  }
}

BOOL CUserToolbarPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // Until the lists exist, notices from controls being created go to the base class.
  if (!m_pLists) return CPropertyPage::OnCommand(wParam, lParam);
  BOOL changed = FALSE;
  switch (id) {
    case kAddButton:
      changed = m_pLists->Add();
      break;
    case kRemoveButton:
      changed = m_pLists->Remove();
      break;
    case kUpButton:
      changed = m_pLists->MoveUp();
      break;
    case kDownButton:
      changed = m_pLists->MoveDown();
      break;
    case kAvailableList:
      if (code == LBN_DBLCLK) {
        // A double click adds the row in one step; the selection is taken over first so that Add
        // works on the row that was hit.
        m_pLists->SetAvailableSel(m_listAvailable.GetCurSel());
        changed = m_pLists->Add();
      } else if (code == LBN_SELCHANGE) {
        m_pLists->SetAvailableSel(m_listAvailable.GetCurSel());
        // A new selection changes just what the buttons allow. Refilling the boxes here would
        // needlessly reset their scroll position.
        UpdateButtons();
      }
      break;
    case kCurrentList:
      if (code == LBN_SELCHANGE) {
        m_pLists->SetCurrentSel(m_listCurrent.GetCurSel());
        UpdateButtons();
      }
      break;
    default:
      return CPropertyPage::OnCommand(wParam, lParam);
  }
  if (changed) FillLists();
  return TRUE;
}

BOOL CUserToolbarPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const UINT id = static_cast<UINT>(wParam);
  if ((message == WM_DRAWITEM || message == WM_MEASUREITEM) && lParam &&
      (id == kAvailableList || id == kCurrentList)) {
    if (message == WM_MEASUREITEM) {
      // The list asks once, in its Create, so the height taken from the paint manager then stays
      // for the life of the window.
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
          static_cast<UINT>(ItemPaintManager(m_pCommandBars)->GetControlHeight());
    } else {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      DrawUserToolbarItem(CDC::FromHandle(dis->hDC), m_pCommandBars,
                          static_cast<UINT>(dis->itemData), dis->rcItem,
                          (dis->itemState & ODS_SELECTED) != 0);
    }
    *pResult = TRUE;
    return TRUE;
  }
  return CPropertyPage::OnMessage(message, wParam, lParam, pResult);
}

// The page can be left at any time; its edits stay in m_pLists and are taken over in OnOK.
BOOL CUserToolbarPage::OnKillActive() { return TRUE; }

void CUserToolbarPage::OnOK() {
  // Without OnInitDialog there are no lists; the buttons and the mode given by the caller then
  // stay as they are.
  if (!m_pLists) return;
  m_arrButtons = m_pLists->GetButtons();
  for (int i = 0; i < kCaptionModes; ++i)
    if (m_radios[i].GetSafeHwnd() && m_radios[i].GetCheck()) m_nCaptionMode = i;
}

// ---- CUserToolbarSheet ----

CUserToolbarSheet::CUserToolbarSheet(CWnd* pParent, const std::vector<UINT>& available)
    : CPropertySheet(kSheetCaption, pParent) {
  // Removes the Apply button: edits are taken over with OK or not at all.
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  for (int n = 0; n < 2; ++n) {
    // The sheet owns the pages and they live as long as it does. Each keeps its own copy of the
    // offered commands, so putting a command on one toolbar does not take it from the other page's
    // list.
    m_pPages[n] = std::make_unique<CUserToolbarPage>(kFirstToolbarCaption + n, available,
                                                     FrameCommandBars(pParent));
    AddPage(m_pPages[n].get());
  }
}

CUserToolbarSheet::~CUserToolbarSheet() = default;

CUserToolbarPage* CUserToolbarSheet::GetPage(int n) const {
  return n == 0 || n == 1 ? m_pPages[n].get() : nullptr;
}

BOOL CUserToolbarSheet::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  for (int button : {IDOK, IDCANCEL}) {
    if (CWnd* w = GetDlgItem(button)) {
      std::string text;
      w->GetWindowText(text);
      // Adds an access key to the button's present text: "OK" becomes "OK(&K)".
      w->SetWindowText((text + (button == IDOK ? "(&K)" : "(&C)")).c_str());
    }
  }
  // Alt+A and Alt+B choose the pages.
  m_pageKeys[0].Create("(&A)", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kPageKeyFirst);
  m_pageKeys[1].Create("(&B)", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                       kPageKeyFirst + 1);
  return TRUE;
}

BOOL CUserToolbarSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kPageKeyFirst || id == kPageKeyFirst + 1) {
    SetActivePage(static_cast<int>(id - kPageKeyFirst));
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}
