/*
 * Lays out, draws and operates a bar of tabs with slanted edges, horizontal for the modes of a
 * pane frame or vertical for the pages of a page view. RecalcLayout turns names, font and window
 * size into tab lengths, a first visible tab and a set of buttons. Pieces derives positions from
 * that state, and both HitTest and DrawBar walk its result, so clicks and picture agree. Changes
 * that affect lengths therefore need RecalcLayout before the next paint or click. Picks and menu
 * commands go to the parent window as messages; the bar itself changes no page or pane.
 */
#include "qo/pane/PageTabBar.h"

#include <algorithm>
#include <array>
#include <functional>

#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/base/MainFrameHost.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qoUI/ResourceBitmap.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/TextMetrics.h"
#include "win/TextUtil.h"

namespace {

constexpr int kSlotBack = 20;
constexpr int kSlotActiveText[2] = {396, 42};  // vertical, horizontal
constexpr int kSlotInactiveText[2] = {397, 43};
constexpr int kSkinStyles = 6;
constexpr int kMaxTipChars = 80;
constexpr char kSampleText[] = "國國...";
constexpr UINT kSeparatorText = 59330;

// Skin bitmaps per style: horizontal tabs, vertical tabs, horizontal buttons, vertical buttons.
constexpr UINT kHorzTabSkin = 9314;
constexpr UINT kVertTabSkin = 9320;
constexpr UINT kHorzButtonSkin = 9302;
// The four groups of six ids follow each other without a gap from kHorzButtonSkin, the lowest;
// LoadSkins and Skin depend on that.
constexpr UINT kVertButtonSkin = 9308;
// Piece sizes of the skins: the thickness of a slice and the body slice's length.
constexpr int kHorzSkinThickness = 16;
constexpr int kVertSkinThickness = 25;
constexpr int kBodySlice = 16;

// Kept for the whole program once the first bar is made; an entry stays empty when the resource
// library has no such bitmap.
struct SkinSet {
  std::array<CBitmap, 24> bitmaps;
  std::array<bool, 24> loaded{};
};

SkinSet* g_pSkins = nullptr;

// Later bars return at once and share the first bar's bitmaps.
void LoadSkins() {
  if (g_pSkins) return;
  g_pSkins = new SkinSet;  // intentionally never freed: bars draw from it until the end
  for (UINT i = 0; i < 24; ++i)
    g_pSkins->loaded[i] = QOLoadResourceBitmap(kHorzButtonSkin + i, g_pSkins->bitmaps[i]) != FALSE;
}

// Null makes the caller draw plain shapes instead. Vertical tabs in style 2 use index 9320 - 9302
// + 2 = 20.
CBitmap* Skin(UINT nFirstId, int nStyle) {
  if (!g_pSkins) return nullptr;
  const UINT i = nFirstId - kHorzButtonSkin + static_cast<UINT>(nStyle);
  return i < 24 && g_pSkins->loaded[i] ? &g_pSkins->bitmaps[i] : nullptr;
}

// One line of the tab menu: a string id and the command sent to the owner when it is picked.
struct MenuRow {
  UINT text;
  UINT command;  // 0: always a separator
};

constexpr MenuRow kPageRows[] = {
    {59331, 6140}, {59332, 6141},       {59322, 6142}, {59333, 6143},
    {59324, 6144}, {kSeparatorText, 0}, {59334, 6145}, {kSeparatorText, 0},
    {59320, 6146}, {kSeparatorText, 0}, {59336, 6148},
};

constexpr MenuRow kPaneRows[] = {
    {59328, 6124}, {59323, 6128},       {59324, 6130}, {59322, 6127},       {kSeparatorText, 0},
    {59320, 6125}, {kSeparatorText, 0}, {59329, 6133}, {kSeparatorText, 0}, {59336, 6135},
};

// The main frame's active document is a page whose set is locked.
BOOL IsActivePageLocked(CWnd* pWnd) {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pWnd));
  if (!frame) return FALSE;
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument());
  CPageSet* set = doc ? doc->GetPageSet() : nullptr;
  return set && set->m_nLock;
}

// BuildPageMenu adds its rows for 0 and BuildPaneMenu for 1, so at most one of the two bars offers
// commands. Without a frame manager the value is 0.
int SaveSettingByAccount() {
  CFrameMgrHost* mgr = GetFrameMgrHost();
  return mgr ? mgr->IsSaveSettingByAccount() : 0;
}

// Appends the rows with consecutive menu ids and stores their commands in the same order, so that
// id - firstId is the index into commands. Separators take no id.
void AppendRows(CMenu& menu, const MenuRow* rows, size_t count,
                const std::function<void(UINT, BOOL&, BOOL&)>& state, std::vector<UINT>& commands,
                UINT firstId) {
  for (size_t r = 0; r < count; ++r) {
    const std::string text = rows[r].command ? win::LoadStringText(rows[r].text) : std::string();
    // A row whose string cannot be loaded also becomes a separator, and its command is not
    // offered.
    if (text.empty()) {
      menu.AppendMenu(MF_SEPARATOR);
      continue;
    }
    BOOL enabled = TRUE;
    BOOL checked = FALSE;
    state(rows[r].command, enabled, checked);
    const UINT id = firstId + static_cast<UINT>(commands.size());
    commands.push_back(rows[r].command);
    menu.AppendMenu(MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED) | (checked ? MF_CHECKED : 0), id,
                    text.c_str());
  }
}

}  // namespace

CPageTabBar::CPageTabBar(BOOL bHorizontal)
    : m_bHorizontal(bHorizontal ? 1 : 0),
      m_crBack(0),
      m_crActiveText(GetSysColor(COLOR_WINDOWTEXT)),
      m_crActiveBack(GetSysColor(COLOR_WINDOW)),
      m_crInactiveText(GetSysColor(COLOR_WINDOWTEXT)),
      m_crInactiveBack(GetSysColor(COLOR_BTNFACE)) {}

CPageTabBar::~CPageTabBar() = default;

BOOL CPageTabBar::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CWnd::PreCreateWindow(cs);
}

int CPageTabBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  LoadSkins();
  m_pTip = std::make_unique<CToolTipCtrl>();
  // The bar works without tooltips, so a failure here does not stop the window from being created.
  if (m_pTip->Create(this))
    m_pTip->AddTool(this, "");
  else
    m_pTip.reset();
  return 0;
}

void CPageTabBar::OnDestroy() {
  // The tooltip goes first, while this window, which is registered as its tool, still exists.
  if (m_pTip) {
    m_pTip->DelTool(this);
    if (m_pTip->GetSafeHwnd()) m_pTip->DestroyWindow();
    m_pTip.reset();
  }
  CWnd::OnDestroy();
}

// ---- Tabs ----

BOOL CPageTabBar::InsertTab(int nIndex, const std::string& name) {
  Tab tab;
  tab.name = name;
  tab.shown = name;
  // An index outside 0..count appends. The new tab gets its length at the next RecalcLayout.
  if (nIndex < 0 || nIndex > GetTabCount())
    m_tabs.push_back(std::move(tab));
  else
    m_tabs.insert(m_tabs.begin() + nIndex, std::move(tab));
  if (m_nActive < 0) m_nActive = 0;
  return TRUE;
}

void CPageTabBar::RemoveTab(int nIndex) {
  if (nIndex < 0 || nIndex >= GetTabCount()) return;
  m_tabs.erase(m_tabs.begin() + nIndex);
  // Removing the last of three tabs while it is active moves the active index from 2 to 1;
  // removing the only tab leaves -1, meaning none.
  if (m_nActive >= GetTabCount()) m_nActive = GetTabCount() - 1;
  if (m_nFirst >= GetTabCount()) m_nFirst = std::max(0, GetTabCount() - 1);
  RecalcLayout();
}

void CPageTabBar::SetTabName(const std::string& name, int nIndex) {
  // Changes the stored name only; the shown text and the length follow at the next RecalcLayout.
  if (nIndex >= 0 && nIndex < GetTabCount()) m_tabs[static_cast<size_t>(nIndex)].name = name;
}

BOOL CPageTabBar::GetTabName(int nIndex, std::string& text) const {
  const Tab* tab = GetTab(nIndex);
  if (!tab) return FALSE;
  text = tab->name;
  return TRUE;
}

const CPageTabBar::Tab* CPageTabBar::GetTab(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetTabCount()) return nullptr;
  return &m_tabs[static_cast<size_t>(nIndex)];
}

// Out-of-range indexes are refused without a message. The scroll buttons rely on this, as they
// pass the active index minus or plus one without checking the ends.
BOOL CPageTabBar::SetActiveTab(int nIndex, BOOL bNotify) {
  if (nIndex < 0 || nIndex >= GetTabCount()) return FALSE;
  m_nActive = nIndex;
  // The active tab shows its full name and carries the marker, so a change of tab changes lengths
  // too.
  if (m_hWnd) RecalcLayout();
  if (bNotify) NotifyPicked(nIndex, -1);
  return TRUE;
}

// The orientation decides the message. A negative nOld means the old tab is not given and is sent
// as 0, the same value as for tab 0; ShowTabMenu is the caller that passes a real one.
void CPageTabBar::NotifyPicked(int nIndex, int nOld) {
  CWnd* owner = m_hWnd ? GetParent() : nullptr;
  if (!owner) return;
  owner->SendMessage(m_bHorizontal ? QOM_MODE_TAB_PICKED : QOM_PAGE_TAB_PICKED,
                     static_cast<WPARAM>(nIndex), nOld < 0 ? 0 : static_cast<LPARAM>(nOld));
}

void CPageTabBar::SetCommonText(const std::string& text) {
  m_strCommon = text;
  if (m_hWnd) RecalcLayout();
}

void CPageTabBar::SetBarFont(CFont* pFont, BOOL bRedraw) {
  if (pFont && pFont->GetSafeHandle()) {
    // The bar builds its own font from the description, so it does not depend on the lifetime of
    // the caller's font. The old object is deleted first because a CFont holds one handle at a
    // time.
    LOGFONT lf{};
    pFont->GetLogFont(&lf);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
  }
  if (bRedraw && m_hWnd) {
    Invalidate();
    UpdateWindow();
  }
}

void CPageTabBar::ApplyColours(const CColorScheme* pColors) {
  if (!pColors) return;
  m_crBack = pColors->GetColor(kSlotBack);
  m_crActiveText = pColors->GetColor(kSlotActiveText[m_bHorizontal ? 1 : 0]);
  // Both tab backgrounds equal the bar background from here on, so plain drawing skips those fills
  // and tells tabs apart by outline and text colour.
  m_crActiveBack = pColors->GetColor(kSlotBack);
  m_crInactiveText = pColors->GetColor(kSlotInactiveText[m_bHorizontal ? 1 : 0]);
  m_crInactiveBack = pColors->GetColor(kSlotBack);
  // The second modulo keeps negative styles in range: 8 gives 2, and -1 gives 5.
  m_nSkinStyle = ((pColors->GetStyle() % kSkinStyles) + kSkinStyles) % kSkinStyles;
  if (m_hWnd) Invalidate();
}

// ---- Layout ----

LOGFONT CPageTabBar::BarLogFont() const {
  LOGFONT lf{};
  if (m_font.GetSafeHandle()) m_font.GetLogFont(&lf);
  // Without a font from the owner the bar measures with a 12-pixel font.
  if (lf.lfHeight == 0) lf.lfHeight = -12;
  return lf;
}

// Length along the bar: the text width when horizontal, one line height per character when
// vertical. Characters are counted after decoding, so two three-byte characters at a height of 12
// give 24, not 72.
int CPageTabBar::MeasureLength(const std::string& text) const {
  const LOGFONT lf = BarLogFont();
  if (m_bHorizontal) return win::GetTextSize(lf, text).cx;
  const int chars = static_cast<int>(win::DecodeUtf8(text).size());
  return win::GetFontMetrics(lf).tmHeight * chars;
}

// Shortens inactive tabs by cutting out the common text wherever it occurs: with "AB" as common
// text, "AB 1" shows as "1". The active tab keeps its whole name. An empty common text must be
// skipped, since find would match it forever.
void CPageTabBar::MakeShownTexts() {
  for (int i = 0; i < GetTabCount(); ++i) {
    Tab& tab = m_tabs[static_cast<size_t>(i)];
    tab.shown = tab.name;
    if (i == m_nActive || m_strCommon.empty()) continue;
    for (size_t at = tab.shown.find(m_strCommon); at != std::string::npos;
         at = tab.shown.find(m_strCommon, at))
      tab.shown.erase(at, m_strCommon.size());
    tab.shown = std::string(win::TrimLeftView(tab.shown));
  }
}

int CPageTabBar::BarLength() const {
  if (!m_hWnd) return 0;
  CRect rc;
  GetClientRect(&rc);
  return m_bHorizontal ? rc.Width() : rc.Height();
}

// Computes the state that drawing and hit testing read. If everything fits, the tabs keep their
// natural lengths; otherwise scroll buttons appear and a run of tabs around the active one fills
// the room between them. Does nothing before the window exists.
void CPageTabBar::RecalcLayout() {
  if (!m_hWnd) return;
  m_nShownButtons = 0;
  const int count = GetTabCount();
  if (m_nActive < 0 && count > 0) m_nActive = 0;
  // With no tabs this gives -1.
  if (m_nActive >= count) m_nActive = count - 1;
  CRect client;
  GetClientRect(&client);
  // Buttons are squares as wide as the bar is thick.
  m_nButtonSize = m_bHorizontal ? client.Height() : client.Width();
  const int total = m_bHorizontal ? client.Width() : client.Height();
  m_nMinLength = MeasureLength(kSampleText);
  MakeShownTexts();

  const int edge = Edge();
  const int marker = MarkerSize();
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    Tab& tab = m_tabs[static_cast<size_t>(i)];
    tab.measured = MeasureLength(tab.shown) + 5;
    tab.minimum = m_nMinLength;
    // Only the active tab needs room for the marker.
    tab.length = tab.measured + (i == m_nActive ? marker : 0);
    sum += tab.length + edge;
  }
  const int menu = m_bMenuButton ? m_nButtonSize : 0;

  // Each tab has an edge in front, and one more closes the row. Say the edge is 10, the bar 20
  // thick with a menu button, and three tabs of 60 have no marker: 3 * 70 + 20 + 10 = 240, so a
  // bar of 240 fits and one of 230 scrolls. A single tab has nothing to scroll to.
  if (count >= 2 && total < sum + menu + edge) {
    m_nShownButtons = kMenuButton | kPrevButton | kNextButton;
    // Room for tabs and their leading edges once the menu button, closing edge and two scroll
    // buttons are taken off. In the bar of 230 that is 230 - 20 - 10 - 40 = 160.
    const int free = std::max(0, total - menu - edge - 2 * m_nButtonSize);
    auto need = [&](int i) {
      return m_tabs[static_cast<size_t>(i)].measured + (i == m_nActive ? marker : 0);
    };
    // The first visible tab may not lie behind the active one, or the active tab would be out of
    // view.
    m_nFirst = std::clamp(m_nFirst, 0, std::max(0, m_nActive));
    if (m_nActive > m_nFirst) {
      // Scroll forward just enough that the active tab is whole.
      int used = 0;
      int first = m_nActive;
      // Walks back from the active tab until the room is used up. With 160 free and 70 per tab,
      // active tab 2 and tab 1 take 140, tab 0 would make 210, so the first tab becomes 1. The
      // active tab is accepted even when it alone is too long.
      for (int i = m_nActive; i >= m_nFirst; --i) {
        used += need(i) + edge;
        if (used > free && i < m_nActive) break;
        first = i;
      }
      m_nFirst = first;
    }
    int used = 0;
    m_nVisible = 0;
    for (int i = m_nFirst; i < count; ++i) {
      Tab& tab = m_tabs[static_cast<size_t>(i)];
      if (used + need(i) + edge <= free) {
        tab.length = need(i);
        used += tab.length + edge;
        ++m_nVisible;
        continue;
      }
      // The first tab that does not fit whole is cut to the rest and ends the run. It is kept even
      // at length 0 when no other tab is visible, so the run is not empty.
      const int rest = free - used - edge;
      if (rest > 0 || m_nVisible == 0) {
        tab.length = std::max(0, rest);
        used = free;
        ++m_nVisible;
      }
      break;
    }
    // Room left after the last tab: bring earlier tabs back in front.
    int remaining = free - used;
    // These tabs lie before the active one, so their measured length needs no marker added.
    while (remaining > 0 && m_nFirst > 0) {
      Tab& tab = m_tabs[static_cast<size_t>(m_nFirst - 1)];
      if (tab.measured + edge <= remaining) {
        tab.length = tab.measured;
        remaining -= tab.length + edge;
      } else if (m_bHorizontal && remaining > 30) {
        tab.length = remaining - edge;
        remaining = 0;
      } else {
        break;
      }
      --m_nFirst;
      ++m_nVisible;
    }
    if (m_bHorizontal && remaining > 0 && m_nVisible > 0) {
      // In the bar of 230, 20 pixels remain for two tabs, so each grows from 60 to 70. A remainder
      // of the division stays as a small gap before the next button.
      const int share = remaining / m_nVisible;
      for (int i = m_nFirst; i < m_nFirst + m_nVisible; ++i)
        m_tabs[static_cast<size_t>(i)].length += share;
    }
  } else {
    // The scroll position is dropped as soon as everything fits. The menu bit is set even for a
    // bar without that button; GetButtonRect checks m_bMenuButton as well.
    m_nShownButtons = kMenuButton;
    m_nFirst = 0;
    m_nVisible = count;
  }
  // No erase is needed because DrawBar fills the whole client area.
  Invalidate(FALSE);
}

// ---- Geometry ----

CRect CPageTabBar::AlongRect(int start, int end) const {
  // Layout works with one coordinate along the bar; this turns it into a rectangle for either
  // orientation.
  return m_bHorizontal ? CRect(start, 0, end, m_nButtonSize) : CRect(0, start, m_nButtonSize, end);
}

// Lists what lies along the bar, in order: per visible tab its leading edge and body, then a
// closing edge with index -1. In the bar of 230, with tabs 1 and 2 at 70, they start at 40 and 120
// and the closing edge runs from 200 to 210, where the next button begins.
std::vector<CPageTabBar::Piece> CPageTabBar::Pieces() const {
  std::vector<Piece> pieces;
  int pos =
      (m_bMenuButton ? m_nButtonSize : 0) + ((m_nShownButtons & kPrevButton) ? m_nButtonSize : 0);
  const int last = std::min(GetTabCount(), m_nFirst + m_nVisible);
  for (int i = m_nFirst; i < last; ++i) {
    const int length = m_tabs[static_cast<size_t>(i)].length;
    pieces.push_back(Piece{i, pos, Edge() + length});
    pos += Edge() + length;
  }
  if (last > m_nFirst) pieces.push_back(Piece{-1, pos, Edge()});
  return pieces;
}

// The body without its slanted edge; empty for a tab scrolled out of view. Testing nIndex >= 0
// keeps -1 from matching the closing edge.
CRect CPageTabBar::GetTabRect(int nIndex) const {
  for (const Piece& p : Pieces())
    if (p.index == nIndex && nIndex >= 0) return AlongRect(p.start + Edge(), p.start + p.length);
  return CRect();
}

// An empty rectangle means the button is absent: PtInRect then fails and DrawButton returns, so
// callers need no other test.
CRect CPageTabBar::GetButtonRect(int nButton) const {
  const int total = BarLength();
  const int bs = m_nButtonSize;
  switch (nButton) {
    case kMenuButton:
      return m_bMenuButton ? AlongRect(0, std::min(bs, total)) : CRect();
    case kPrevButton: {
      const int start = m_bMenuButton ? bs : 0;
      return (m_nShownButtons & kPrevButton) && start + bs <= total ? AlongRect(start, start + bs)
                                                                    : CRect();
    }
    case kNextButton: {
      const int start = total - bs;
      // The next button is left out when it would overlap the menu and previous buttons on a very
      // short bar.
      const int min = (m_bMenuButton ? bs : 0) + bs;
      return (m_nShownButtons & kNextButton) && start >= min ? AlongRect(start, total) : CRect();
    }
    case kMarkerButton: {
      if (!m_bMarker) return CRect();
      // The marker sits at the far end of the active tab's body. With a body ending at 120 and a
      // thickness of 20 it spans 100 to 120, then 102 to 118 after the inset.
      CRect body = GetTabRect(m_nActive);
      if (body.IsRectEmpty()) return CRect();
      CRect rc = m_bHorizontal ? CRect(body.right - bs, body.top, body.right, body.bottom)
                               : CRect(body.left, body.bottom - bs, body.right, body.bottom);
      rc.DeflateRect(2, 2);
      return rc;
    }
    default:
      return CRect();
  }
}

// Which of two neighbours owns a point of the slanted edge piece starting at start: the piece
// is cut by its diagonal from the bar's far side at the start to its near side at the end.
int CPageTabBar::EdgeOwner(int before, int after, int start, CPoint point) const {
  const int along = (m_bHorizontal ? point.x : point.y) - start;
  const int across = m_bHorizontal ? point.y : point.x;
  const int thick = std::max(1, m_nButtonSize);
  if (after < 0) {
    // The closing edge: the last tab's slope runs from the near side down to the far side.
    return across * Edge() >= along * thick ? before : -1;
  }
  // Same cut as the triangles in DrawEdge. With an edge of 10 and a thickness of 20 the limit is
  // 200: the point 9 along and 0 across gives 180 and belongs to the tab before, while 9 along and
  // 2 across gives 200 and belongs to the tab after.
  return along * thick + across * Edge() >= thick * Edge() ? after : before;
}

// ---- Hit test ----

int CPageTabBar::HitTest(CPoint point, BOOL bAct, CRect* pRect) {
  // Returns the tab under the point, or -1 for buttons and empty ground. With bAct a button also
  // does its work here; the tooltip passes FALSE and so triggers nothing.
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) return -1;
  const CRect menu = GetButtonRect(kMenuButton);
  if (menu.PtInRect(point)) {
    if (bAct) ShowTabMenu(CPoint(menu.left, menu.bottom));
    return -1;
  }
  const CRect prev = GetButtonRect(kPrevButton);
  if (prev.PtInRect(point)) {
    // Moves the active tab by one rather than just scrolling; RecalcLayout then brings it into
    // view.
    if (bAct) SetActiveTab(m_nActive - 1, TRUE);
    return -1;
  }
  const CRect next = GetButtonRect(kNextButton);
  if (next.PtInRect(point)) {
    if (bAct) SetActiveTab(m_nActive + 1, TRUE);
    return -1;
  }
  // The marker lies inside the active tab's body, so it must be tested before the tabs or a click
  // on it would pick the tab.
  const CRect marker = GetButtonRect(kMarkerButton);
  if (marker.PtInRect(point)) {
    if (bAct)
      if (CWnd* owner = GetParent())
        owner->SendMessage(QOM_TAB_MARKER, static_cast<WPARAM>(m_nActive), 0);
    return -1;
  }
  const int along = m_bHorizontal ? point.x : point.y;
  int before = -1;
  for (const Piece& p : Pieces()) {
    if (along >= p.start && along < p.start + p.length) {
      // A point on a slanted edge goes to one of the two neighbours, so the previous piece's index
      // is carried along. pRect is filled only for a hit on a body.
      if (p.index < 0 || along < p.start + Edge())
        return EdgeOwner(before, p.index, p.start, point);
      if (pRect) *pRect = AlongRect(p.start + Edge(), p.start + p.length);
      return p.index;
    }
    before = p.index;
  }
  return -1;
}

void CPageTabBar::OnLButtonDown(UINT nFlags, CPoint point) {
  const int index = HitTest(point, TRUE);
  // A click on the tab that is already active notifies the owner too.
  if (index >= 0) SetActiveTab(index, TRUE);
  CWnd::OnLButtonDown(nFlags, point);
}

int CPageTabBar::GetToolTipText(CPoint point, std::string& text) {
  text.clear();
  const int index = HitTest(point, FALSE);
  const Tab* tab = GetTab(index);
  if (!tab) return -1;
  std::u32string chars = win::DecodeUtf8(tab->name);
  // Cut by characters after decoding, so that no UTF-8 sequence is split.
  if (chars.size() > static_cast<size_t>(kMaxTipChars)) chars.resize(kMaxTipChars);
  text = win::EncodeUtf8(chars);
  // Packs tab and position into one number: tab 2 at x = 135 gives 20135, and OnMouseMove gets the
  // tab back by dividing by 10000.
  return index * 10000 + point.x;
}

void CPageTabBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_pTip) {
    std::string text;
    const int tool = GetToolTipText(point, text);
    // A new tool per tab: the text changes only when the mouse moves to another tab.
    if (tool < 0 || m_nTipTool < 0 || tool / 10000 != m_nTipTool / 10000)
      m_pTip->UpdateTipText(text.c_str(), this);
    m_nTipTool = tool;
  }
  CWnd::OnMouseMove(nFlags, point);
}

// ---- Tab menu ----

void CPageTabBar::BuildPageMenu(CMenu& menu, std::vector<UINT>& commands) {
  auto* view = DYNAMIC_DOWNCAST(CPageViewWnd, GetParent());
  CPageSet* set = view ? view->GetPageSet() : nullptr;
  // Without rows the menu still lists the tabs, which ShowTabMenu adds itself.
  if (!set || SaveSettingByAccount() != 0) return;
  const BOOL system = set->m_nSystem != 0;
  const int pages = set->GetPageCount();
  const BOOL locked = IsActivePageLocked(this);
  // Greys the commands during a lock or a rotation, except the rotation command, which leaves the
  // callback before this is applied.
  const BOOL held = locked || set->m_nRotate;
  AppendRows(
      menu, kPageRows, std::size(kPageRows),
      [&](UINT command, BOOL& enabled, BOOL& checked) {
        switch (command) {
          case ID_PAGE_ADD:
          case ID_PAGE_IMPORT:
            enabled = !system && pages < kMaxPages;
            break;
          case ID_PAGE_ARRANGE:
          case ID_PAGE_DELETE:
            enabled = !system && pages > 1;
            break;
          case ID_PAGE_RENAME:
            enabled = !system;
            break;
          case ID_PAGE_SHOW_TABS:
            enabled = !system && pages <= 1;
            checked = set->m_nShowTab != 0;
            break;
          case ID_PAGE_SYNC_SYMBOL:
            enabled = !system;
            checked = set->m_nSyncSymbol != 0;
            break;
          case ID_PAGE_ROTATION:
            // Stays available while the pages rotate, since otherwise the menu could not be used
            // to change a running rotation.
            enabled = !system && !locked && pages > 1;
            return;
        }
        if (held) enabled = FALSE;
      },
      commands, static_cast<UINT>(GetTabCount()) + 1);
}

void CPageTabBar::BuildPaneMenu(CMenu& menu, std::vector<UINT>& commands) {
  auto* frame = DYNAMIC_DOWNCAST(CPaneFrame, GetParent());
  CPageSet* set = frame ? frame->GetPageSet() : nullptr;
  // System pages get no pane commands at all, while the page menu shows its rows greyed for them.
  if (!set || set->m_nSystem || SaveSettingByAccount() != 1) return;
  const int modes = frame->GetPaneCount();
  // Either the page active in the main frame or this bar's own set can hold the lock.
  const BOOL locked = IsActivePageLocked(this) || set->m_nLock;
  const BOOL pageRotates = set->m_nRotate != 0;
  const BOOL areaRotates = frame->IsRotating() != 0;
  CPageItem* page = frame->GetActivePage();
  CAreaEntry* area = frame->GetAreaEntry();
  AppendRows(
      menu, kPaneRows, std::size(kPaneRows),
      [&](UINT command, BOOL& enabled, BOOL& checked) {
        // Page rotation closes every command here, including the pane's own rotation; rotation of
        // this area alone still leaves multi-sync, show-tab and rotation usable.
        const BOOL open = !locked && !pageRotates;
        switch (command) {
          case ID_FRAME_ADD_TAB:
            // Adding is possible up to 15 modes, so the result has at most 16.
            enabled = open && modes <= 15 && !areaRotates;
            break;
          case ID_FRAME_TAB_ORDER:
          case ID_FRAME_CLOSE_TAB:
            enabled = open && modes > 1 && !areaRotates;
            break;
          case ID_FRAME_RENAME_TAB:
            enabled = open && !areaRotates;
            break;
          case ID_FRAME_MULTI_SYNC:
            enabled = open;
            checked = page && page->GetMultiSync(page->GetActive()) != 0;
            break;
          case ID_FRAME_SHOW_TAB:
            enabled = open && modes <= 1;
            // With two or more modes the row is ticked and greyed; with one, the area's own flag
            // decides.
            checked = modes < 2 ? (area && area->m_nShowTab) : TRUE;
            break;
          case ID_FRAME_ROTATION:
            enabled = open && modes > 1;
            break;
        }
      },
      commands, static_cast<UINT>(GetTabCount()) + 1);
}

// Ids 1 to the tab count stand for tabs and higher ones for commands, because TrackPopupMenu
// returns 0 when the menu is dismissed.
void CPageTabBar::ShowTabMenu(CPoint point) {
  CWnd* owner = GetParent();
  if (!owner || GetTabCount() == 0) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  // While the page set rotates, tabs in a pane's bar cannot be picked from the menu.
  BOOL tabsHeld = FALSE;
  if (m_bHorizontal)
    if (auto* frame = DYNAMIC_DOWNCAST(CPaneFrame, owner))
      if (CPageSet* set = frame->GetPageSet()) tabsHeld = set->m_nRotate != 0;
  for (int i = 0; i < GetTabCount(); ++i)
    menu.AppendMenu(MF_STRING | (i == m_nActive ? MF_CHECKED : 0) | (tabsHeld ? MF_GRAYED : 0),
                    static_cast<UINT_PTR>(i + 1), m_tabs[static_cast<size_t>(i)].name.c_str());
  menu.AppendMenu(MF_SEPARATOR);
  std::vector<UINT> commands;
  if (m_bHorizontal)
    BuildPaneMenu(menu, commands);
  else
    BuildPageMenu(menu, commands);

  // Posted rather than sent, so the owner handles it from the menu's message loop, which starts
  // below.
  owner->PostMessage(QOM_TAB_MENU, 0, 0);
  ClientToScreen(&point);
  const int chosen = static_cast<int>(
      menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, point.x, point.y, this));
  menu.DestroyMenu();
  if (chosen <= 0 || chosen == m_nActive + 1) return;
  if (chosen <= GetTabCount()) {
    // Does the work of SetActiveTab by hand because the owner is to receive the old index, which
    // SetActiveTab does not pass on.
    const int old = m_nActive;
    m_nActive = chosen - 1;
    RecalcLayout();
    NotifyPicked(m_nActive, old);
    return;
  }
  // Reverses the numbering of AppendRows: with 3 tabs, id 4 is commands[0] and id 5 is
  // commands[1].
  const size_t command = static_cast<size_t>(chosen - GetTabCount() - 1);
  if (command < commands.size()) owner->SendMessage(WM_COMMAND, commands[command], 0);
}

// ---- Drawing ----

void CPageTabBar::DrawButton(CDC* pDC, int nButton, const CRect& rc) {
  if (rc.IsRectEmpty()) return;
  const int size = m_bHorizontal ? kHorzSkinThickness : kVertSkinThickness;
  if (CBitmap* skin = Skin(m_bHorizontal ? kHorzButtonSkin : kVertButtonSkin, m_nSkinStyle)) {
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* old = mem.SelectObject(skin);
    // The skin is a strip of squares, and half the button constant is the index of the square to
    // use.
    const int offset = (nButton / 2) * size;
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, m_bHorizontal ? offset : 0,
                    m_bHorizontal ? 0 : offset, size, size, SRCCOPY);
    // A bitmap can be selected into one DC at a time, and the skins are shared by the bars, so it
    // must be released here.
    mem.SelectObject(old);
    return;
  }
  // No skin file: a plain button with an arrow (or a cross for the marker).
  if (nButton != kMarkerButton && m_crInactiveBack != m_crBack)
    pDC->FillSolidRect(&rc, m_crInactiveBack);
  const COLORREF ink = nButton == kMarkerButton ? m_crActiveText : m_crInactiveText;
  CPen pen(PS_SOLID, 1, ink);
  CBrush brush(ink);
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  const CPoint c = rc.CenterPoint();
  // Half the arrow's width, a quarter of the shorter side: 5 on a button of 20, and at least 1 on
  // a tiny one.
  const int r = std::max(1, std::min(rc.Width(), rc.Height()) / 4);
  CPoint tri[3];
  switch (nButton) {
    case kMenuButton:  // points across the bar, where the menu opens
      if (m_bHorizontal) {
        tri[0] = CPoint(c.x - r, c.y - r / 2);
        tri[1] = CPoint(c.x + r, c.y - r / 2);
        tri[2] = CPoint(c.x, c.y + r / 2 + 1);
      } else {
        tri[0] = CPoint(c.x - r / 2, c.y - r);
        tri[1] = CPoint(c.x - r / 2, c.y + r);
        tri[2] = CPoint(c.x + r / 2 + 1, c.y);
      }
      pDC->Polygon(tri, 3);
      break;
    case kPrevButton:
    case kNextButton: {
      // The sign mirrors one triangle, so both arrows come from the same formulas.
      const int dir = nButton == kPrevButton ? -1 : 1;
      if (m_bHorizontal) {
        tri[0] = CPoint(c.x + dir * r, c.y);
        tri[1] = CPoint(c.x - dir * r, c.y - r);
        tri[2] = CPoint(c.x - dir * r, c.y + r);
      } else {
        tri[0] = CPoint(c.x, c.y + dir * r);
        tri[1] = CPoint(c.x - r, c.y - dir * r);
        tri[2] = CPoint(c.x + r, c.y - dir * r);
      }
      pDC->Polygon(tri, 3);
      break;
    }
    case kMarkerButton:
      pDC->MoveTo(rc.left, rc.top);
      pDC->LineTo(rc.right, rc.bottom);
      // The right edge is outside the rectangle, hence the start one pixel further in.
      pDC->MoveTo(rc.right - 1, rc.top);
      pDC->LineTo(rc.left - 1, rc.bottom);
      break;
  }
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}

// Draws the slanted piece between two tabs; -1 on either side stands for the bar's background.
void CPageTabBar::DrawEdge(CDC* pDC, int before, int after, const CRect& rc) {
  auto backOf = [this](int i) {
    return i < 0 ? m_crBack : (i == m_nActive ? m_crActiveBack : m_crInactiveBack);
  };
  if (CBitmap* skin = Skin(m_bHorizontal ? kHorzTabSkin : kVertTabSkin, m_nSkinStyle)) {
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* old = mem.SelectObject(skin);
    // A tab skin holds the leading edge, the closing edge, the inactive body and the active body
    // in that order. With an edge of 10 they start at 0, 10, 20 and 36.
    const int src = after < 0 ? Edge() : 0;
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, m_bHorizontal ? src : 0,
                    m_bHorizontal ? 0 : src, m_bHorizontal ? Edge() : kVertSkinThickness,
                    m_bHorizontal ? kHorzSkinThickness : Edge(), SRCCOPY);
    mem.SelectObject(old);
    return;
  }
  // Along / across corners of the piece.
  const int a0 = m_bHorizontal ? rc.left : rc.top;
  const int a1 = m_bHorizontal ? rc.right : rc.bottom;
  const int c1 = m_bHorizontal ? rc.bottom : rc.right;
  const int c0 = m_bHorizontal ? rc.top : rc.left;
  auto pt = [this](int a, int c) { return m_bHorizontal ? CPoint(a, c) : CPoint(c, a); };
  auto fill = [&](const CPoint* pts, COLORREF colour) {
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->Polygon(pts, 3);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
  };
  CPen line(PS_SOLID, 1, m_crInactiveText);
  if (after >= 0) {
    const CPoint mine[3] = {pt(a0, c1), pt(a1, c0), pt(a1, c1)};
    const CPoint theirs[3] = {pt(a0, c0), pt(a1, c0), pt(a0, c1)};
    // Polygon also draws its outline, so the two triangles overlap on the diagonal; the line has
    // to come last to stay visible.
    fill(theirs, backOf(before));
    fill(mine, backOf(after));
    CPen* old = pDC->SelectObject(&line);
    pDC->MoveTo(pt(a0, c1 - 1));
    pDC->LineTo(pt(a1, c0));
    pDC->SelectObject(old);
  } else {
    // Only the last tab's triangle is filled; the other half keeps the background painted by
    // DrawBar.
    const CPoint theirs[3] = {pt(a0, c0), pt(a1, c1), pt(a0, c1)};
    fill(theirs, backOf(before));
    CPen* old = pDC->SelectObject(&line);
    pDC->MoveTo(pt(a0, c0));
    pDC->LineTo(pt(a1, c1));
    pDC->SelectObject(old);
  }
}

void CPageTabBar::DrawBody(CDC* pDC, int nIndex, const CRect& rc) {
  const BOOL active = nIndex == m_nActive;
  if (CBitmap* skin = Skin(m_bHorizontal ? kHorzTabSkin : kVertTabSkin, m_nSkinStyle)) {
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* old = mem.SelectObject(skin);
    // Skips the two edge slices; the active body follows the inactive one. The slice is stretched
    // to the tab's length.
    const int src = 2 * Edge() + (active ? kBodySlice : 0);
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, m_bHorizontal ? src : 0,
                    m_bHorizontal ? 0 : src, m_bHorizontal ? kBodySlice : kVertSkinThickness,
                    m_bHorizontal ? kHorzSkinThickness : kBodySlice, SRCCOPY);
    mem.SelectObject(old);
  } else {
    const COLORREF back = active ? m_crActiveBack : m_crInactiveBack;
    if (back != m_crBack) pDC->FillSolidRect(&rc, back);
    // Outline: the far side always, the near side (towards the panes) only for inactive tabs.
    CPen line(PS_SOLID, 1, m_crInactiveText);
    CPen* old = pDC->SelectObject(&line);
    if (m_bHorizontal) {
      pDC->MoveTo(rc.left, rc.top);
      pDC->LineTo(rc.right, rc.top);
      if (!active) {
        pDC->MoveTo(rc.left, rc.bottom - 1);
        pDC->LineTo(rc.right, rc.bottom - 1);
      }
    } else {
      pDC->MoveTo(rc.left, rc.top);
      pDC->LineTo(rc.left, rc.bottom);
      if (!active) {
        pDC->MoveTo(rc.right - 1, rc.top);
        pDC->LineTo(rc.right - 1, rc.bottom);
      }
    }
    pDC->SelectObject(old);
  }
  DrawTabText(pDC, nIndex, rc);
  // Drawn after body and text so that neither covers it.
  if (active && m_bMarker) DrawButton(pDC, kMarkerButton, GetButtonRect(kMarkerButton));
}

void CPageTabBar::DrawTabText(CDC* pDC, int nIndex, CRect rc) {
  const Tab& tab = m_tabs[static_cast<size_t>(nIndex)];
  const BOOL active = nIndex == m_nActive;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(active ? m_crActiveText : m_crInactiveText);
  const int marker = active ? MarkerSize() : 0;
  if (m_bHorizontal) {
    rc.top += 2;
    // Centres the text in the space left of the marker.
    rc.right -= marker;
    pDC->DrawText(tab.shown, &rc,
                  DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    return;
  }
  rc.left += 2;
  rc.bottom -= marker;
  // One character per line.
  const std::u32string chars = win::DecodeUtf8(tab.shown);
  std::string lines;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (i) lines += '\n';
    lines += win::EncodeUtf8(chars.substr(i, 1));
  }
  const int height = win::GetFontMetrics(BarLogFont()).tmHeight * static_cast<int>(chars.size());
  // DT_VCENTER works for single-line text only, so the column is centred by hand: 3 characters of
  // 12 in a height of 60 start 12 lower. A column that is too long starts at the top and is
  // clipped.
  if (height < rc.Height()) rc.top += (rc.Height() - height) / 2;
  pDC->DrawText(lines, &rc, DT_CENTER | DT_NOPREFIX);
}

void CPageTabBar::DrawBar(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, m_crBack);
  // Before the first layout there are no usable positions, so the background is all that is
  // painted.
  if (m_nButtonSize <= 0) return;
  CFont* oldFont = m_font.GetSafeHandle() ? pDC->SelectObject(&m_font) : nullptr;
  const int total = BarLength();
  const CRect menu = GetButtonRect(kMenuButton);
  if (!menu.IsRectEmpty()) DrawButton(pDC, kMenuButton, menu);
  DrawButton(pDC, kPrevButton, GetButtonRect(kPrevButton));
  DrawButton(pDC, kNextButton, GetButtonRect(kNextButton));
  // Carries the previous tab along as HitTest does, since an edge is coloured from both
  // neighbours.
  int before = -1;
  for (const Piece& p : Pieces()) {
    if (p.start >= total) break;
    const CRect edge = AlongRect(p.start, p.start + Edge());
    DrawEdge(pDC, before, p.index, edge);
    if (p.index >= 0) DrawBody(pDC, p.index, AlongRect(p.start + Edge(), p.start + p.length));
    before = p.index;
  }
  // The bar's font must leave the DC before SetBarFont can delete it.
  if (oldFont) pDC->SelectObject(oldFont);
}

void CPageTabBar::OnPaint() {
  CPaintDC dc(this);
  DrawBar(&dc);
}

// DrawBar covers the whole client area; erasing first would only cause flicker.
BOOL CPageTabBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CPageTabBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A layout without room would move the first visible tab up to the active one, so minimised and
  // empty sizes keep the last layout.
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) RecalcLayout();
}
