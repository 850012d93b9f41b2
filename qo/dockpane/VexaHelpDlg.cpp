/*
 * Runs a navigator made of a tab strip, a tree filled by one of five sources, and an arrow button
 * that collapses the pane. A source's id is its index in m_sources. A tab's index equals that id
 * only while m_sourceList is empty; otherwise the list translates tab to id. Choosing a source or
 * a tab ends in FillFromTab, which clears the tree and lets the source fill it. Tree notices and
 * hub messages take the opposite way, to the source of the current tab. The sources are made in
 * OnCreate, before the tabs are built from them.
 */
#include "qo/dockpane/VexaHelpDlg.h"

#include <algorithm>
#include <cstdlib>

#include "qo/dockpane/HelpIndicatorSource.h"
#include "qo/dockpane/HelpMenuSource.h"
#include "qo/dockpane/HelpSymbolSources.h"
#include "qo/dockpane/VexaPaneManager.h"
#include "qo/base/FontRef.h"
#include "qo/document/FontMgr2.h"
#include "qo/document/UserRegConfig.h"
#include "qo/marketdata/StockMgr.h"
#include "win/Dc.h"
#include "QOVProxy/QOVProxy.h"
#include "feed/Messages.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/TextUtil.h"

namespace {

constexpr const char* kSettingSection = "Setting";
constexpr const char* kModeKey = "szVexaHelpMode";
constexpr const char* kStateKey = "szVexaHelpState";
constexpr const char* kDocTypeKey = "szVexaHelpDocType";
constexpr int kDefaultTabHeight = 30;
constexpr int kTabFontSize = 15;

int ToInt(const std::string& text) { return std::atoi(text.c_str()); }

// The result has at least one part, and empty parts are kept: "1::2" split at ':' gives "1", ""
// and "2", and an empty text gives one empty part. Parse relies on this when it reads parts[0]
// unchecked.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace

IMPLEMENT_DYNAMIC(CVexaHelpArrowButton, CWnd)
IMPLEMENT_DYNAMIC(CVexaHelpDlg, CWnd)

// ---- The saved state ----

VexaHelpState VexaHelpState::Parse(const std::string& text) {
  // The text is tabs shown, source ids, current source: "1:0,3:3" shows the tabs, lists sources 0
  // and 3 and makes 3 current. A lone "1" sets neither hasList nor hasCurrent, so LoadState leaves
  // those two members as they are.
  VexaHelpState state;
  const std::vector<std::string> parts = Split(text, ':');
  state.showTabs = ToInt(parts[0]) == 1;
  if (parts.size() > 1) {
    state.hasList = true;
    // Splitting an empty text would give one empty part and put a false 0 into the list. An empty
    // list is valid and means that every source has a tab.
    if (!parts[1].empty())
      for (const std::string& id : Split(parts[1], ',')) state.list.push_back(ToInt(id));
  }
  if (parts.size() > 2) {
    state.hasCurrent = true;
    state.current = ToInt(parts[2]);
  }
  return state;
}

std::string VexaHelpState::Format(bool showTabs, const std::vector<int>& list, int current) {
  // Must stay the mirror of Parse. An empty list leaves its place empty, as in "1::3", which reads
  // back as a list without ids.
  std::string text = showTabs ? "1:" : "0:";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(list[i]);
  }
  return text + ":" + std::to_string(current);
}

// ---- The arrow button ----

void CVexaHelpArrowButton::Triangle(const CRect& rcItem, int nDirection, POINT out[3]) {
  // The longer side is cut around its middle so that the triangle is not stretched. A button of 16
  // by 40 shrinks to 2..14 by 2..38; half is (12 + 15) / 2 = 13 and the middle 20, so the height
  // becomes 7..33. The max and min keep a nearly square button within its own edges.
  CRect rc = rcItem;
  rc.DeflateRect(2, 2);
  if (rc.Width() > rc.Height()) {
    const int half = (rc.Height() + 15) / 2;
    const int mid = (rc.left + rc.right) / 2;
    rc.left = std::max(rc.left, mid - half);
    rc.right = std::min(rc.right, mid + half);
  } else {
    const int half = (rc.Width() + 15) / 2;
    const int mid = (rc.top + rc.bottom) / 2;
    rc.top = std::max(rc.top, mid - half);
    rc.bottom = std::min(rc.bottom, mid + half);
  }
  const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
  switch (nDirection) {
    case kUp:
      out[0] = {cx, rc.top}, out[1] = {rc.right, rc.bottom}, out[2] = {rc.left, rc.bottom};
      break;
    case kDown:
      out[0] = {cx, rc.bottom}, out[1] = {rc.left + 1, rc.top}, out[2] = {rc.right, rc.top};
      break;
    case kLeft:
      out[0] = {rc.left, cy}, out[1] = {rc.right, rc.top}, out[2] = {rc.right, rc.bottom};
      break;
    default:
      out[0] = {rc.right, cy}, out[1] = {rc.left, rc.top}, out[2] = {rc.left, rc.bottom};
      break;
  }
}

void CVexaHelpArrowButton::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  dc.Draw3dRect(&rc, m_bPressed ? RGB(128, 128, 128) : RGB(255, 255, 255),
                m_bPressed ? RGB(255, 255, 255) : RGB(128, 128, 128));
  POINT pts[3];
  Triangle(rc, m_nDirection, pts);
  CBrush black(RGB(0, 0, 0));
  CBrush* old = dc.SelectObject(&black);
  dc.SetPolyFillMode(ALTERNATE);
  dc.Polygon(pts, 3);
  // The old brush goes back before black is destroyed, since GDI does not delete a brush that is
  // still selected.
  dc.SelectObject(old);
}

void CVexaHelpArrowButton::OnLButtonDown(UINT, CPoint) {
  m_bPressed = true;
  // The capture brings the release here even when the mouse has left the button.
  SetCapture();
  Invalidate();
}

void CVexaHelpArrowButton::OnLButtonUp(UINT, CPoint point) {
  if (!m_bPressed) return;
  m_bPressed = false;
  ReleaseCapture();
  Invalidate();
  CRect rc;
  GetClientRect(&rc);
  // A release outside the button cancels the click. The command goes to the parent, whose
  // OnCommand knows it by the id.
  if (rc.PtInRect(point) && GetParent())
    GetParent()->SendMessage(WM_COMMAND, CVexaHelpDlg::kArrowId, 0);
}

// ---- The navigator ----

CVexaHelpDlg::CVexaHelpDlg() = default;

CVexaHelpDlg::~CVexaHelpDlg() = default;

BOOL CVexaHelpDlg::CreateNavigator(CWnd* pParent, CWnd* pOwner) {
  if (!Create(nullptr, "", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 260, 400), pParent, 0))
    return FALSE;
  m_pOwnerWnd = pOwner;
  // Registered with the hub once; a second registration means another navigator holds it.
  m_bHubRegistered = g_pStockMgr && g_pStockMgr->AddNotifyWnd(m_hWnd);
  // Create has already run OnCreate, so the controls and sources that both calls need exist by
  // now.
  ApplyFonts();
  RebuildTabs();
  return TRUE;
}

int CVexaHelpDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect none(0, 0, 0, 0);
  if (!m_tab.Create(WS_CHILD | WS_VISIBLE, none, this, kTabId)) return -1;
  if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_SHOWSELALWAYS | TVS_LINESATROOT |
                         TVS_HASBUTTONS,
                     none, this, kTreeId))
    return -1;
  m_tip.Create(this);
  if (!m_arrow.Create(nullptr, "", WS_CHILD | WS_VISIBLE, none, this, kArrowId)) return -1;
  m_arrow.SetDirection(CVexaHelpArrowButton::kLeft);
  // The order fixes the ids: GetSource, m_sourceList and the saved state all use a source's place
  // here. Moving an entry would change what a stored id refers to.
  m_sources.clear();
  m_sources.push_back(std::make_unique<CHelpSymbolSource>());
  m_sources.push_back(std::make_unique<CHelpListSource>());
  m_sources.push_back(std::make_unique<CHelpIndicatorSource>());
  m_sources.push_back(std::make_unique<CHelpFavoriteSource>());
  m_sources.push_back(std::make_unique<CHelpMenuSource>());
  return 0;
}

void CVexaHelpDlg::OnDestroy() {
  // The child windows still exist at this point. From here on SourceForTab finds nothing, so a
  // late notice reaches no source.
  m_sources.clear();
  if (m_bHubRegistered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  m_bHubRegistered = false;
  CWnd::OnDestroy();
}

void CVexaHelpDlg::SetSourceForTest(int nId, std::unique_ptr<CVexaHelpSource> pSource) {
  // An id outside the list changes nothing, and the source given is destroyed on return.
  if (nId >= 0 && nId < static_cast<int>(m_sources.size())) m_sources[nId] = std::move(pSource);
}

CVexaHelpSource* CVexaHelpDlg::GetSource(int nId) const {
  if (nId < 0 || nId >= static_cast<int>(m_sources.size())) return nullptr;
  return m_sources[nId].get();
}

CVexaHelpSource* CVexaHelpDlg::SourceForTab(int nTab) const {
  // With the list {0, 3}, tab 1 gives source 3 and tab 2 gives null; with an empty list, tab 3
  // gives source 3.
  if (nTab < 0 || nTab >= static_cast<int>(m_sources.size())) return nullptr;
  if (m_sourceList.empty()) return GetSource(nTab);
  if (nTab >= static_cast<int>(m_sourceList.size())) return nullptr;
  return GetSource(m_sourceList[nTab]);
}

int CVexaHelpDlg::TabOfSource(int nId) const {
  // An empty list gives -1 for each id although every source then has a tab, so SelectSource,
  // RebuildTabs and RegisterTips test for it first.
  auto it = std::find(m_sourceList.begin(), m_sourceList.end(), nId);
  return it == m_sourceList.end() ? -1 : static_cast<int>(it - m_sourceList.begin());
}

int CVexaHelpDlg::CurrentTab() const {
  // The strip's selection counts only while the strip is shown. Hidden, the navigator stands on
  // the help source's tab, or on tab 0 when the list has none for it.
  if (m_bShowTabs) return m_tab.GetSafeHwnd() ? m_tab.GetCurSel() : -1;
  const int at = TabOfSource(CVexaHelpSource::kHelpSource);
  return at < 0 ? 0 : at;
}

bool CVexaHelpDlg::IsHelpSourceCurrent() {
  // More than a test: with the strip hidden it also makes the help source the current one.
  if (!m_bShowTabs) m_nCurrentSource = CVexaHelpSource::kHelpSource;
  return m_nCurrentSource == CVexaHelpSource::kHelpSource;
}

void CVexaHelpDlg::FillFromTab(int nTab) {
  CVexaHelpSource* source = SourceForTab(nTab);
  if (!source || !m_tree.GetSafeHwnd()) return;
  // Drawing stays off until the tree is full, and the selection is cleared first so that no item
  // is selected while the items are deleted.
  m_tree.SetRedraw(FALSE);
  m_tree.SelectItem(nullptr);
  m_tree.DeleteAllItems();
  // The kind is the source's id, not the tab's index: with the list {0, 3}, tab 1 sets kind 3.
  // SetHelpParam compares it with the help source's id.
  int kind = nTab;
  if (!m_sourceList.empty())
    kind = nTab < static_cast<int>(m_sourceList.size()) ? m_sourceList[nTab] : -1;
  m_tree.SetKind(kind);
  source->Fill(&m_tree);
  m_tree.SetRedraw(TRUE);
  // Turning redraw on again does not repaint by itself.
  m_tree.Invalidate();
}

void CVexaHelpDlg::SelectSource(int nId) {
  const bool same = nId == m_nCurrentSource;
  m_nCurrentSource = nId;
  const int tab = m_sourceList.empty() ? nId : TabOfSource(nId);
  // A source already shown with items is left alone, which keeps the tree's selection and open
  // branches. An empty tree is filled again.
  if (same && m_tab.GetSafeHwnd() && m_tab.GetCurSel() == tab && m_tree.GetCount() > 0) return;
  if (m_tab.GetSafeHwnd() && tab >= 0) m_tab.SetCurSel(tab);
  // CurrentTab is asked rather than tab used, because a hidden strip means the help source's tab.
  FillFromTab(CurrentTab());
}

void CVexaHelpDlg::SetSourceList(const std::vector<int>& ids) {
  // An unchanged list returns early, so the tree is not emptied and refilled for nothing.
  if (ids == m_sourceList) return;
  m_sourceList = ids;
  RebuildTabs();
  RegisterTips();
}

void CVexaHelpDlg::RebuildTabs() {
  if (m_sources.empty() || !m_tab.GetSafeHwnd()) return;
  m_tab.DeleteAllItems();
  m_tip.Activate(TRUE);
  for (int i = 0; i < static_cast<int>(m_sources.size()); ++i)
    if (m_sourceList.empty() || TabOfSource(i) >= 0) m_sources[i]->AddTab(&m_tab, i);
  int tab = m_sourceList.empty() ? m_nCurrentSource : TabOfSource(m_nCurrentSource);
  // A current source without a tab falls back to the first one.
  if (tab < 0) tab = 0;
  m_tab.SetCurSel(tab);
  FillFromTab(CurrentTab());
}

void CVexaHelpDlg::RegisterTips() {
  if (!m_tip.GetSafeHwnd()) return;
  // All old tips are removed before the first new one is added, because the tabs may have moved
  // since. Layout calls this after each change of size.
  for (auto& source : m_sources) source->RemoveTabTip(&m_tab, &m_tip);
  for (int i = 0; i < static_cast<int>(m_sources.size()); ++i) {
    const int at = m_sourceList.empty() ? i : TabOfSource(i);
    if (at >= 0) m_sources[i]->AddTabTip(&m_tab, &m_tip, at);
  }
}

bool CVexaHelpDlg::SetHelpParam(int nType, const std::string& text) {
  CVexaHelpSource* help = GetSource(CVexaHelpSource::kHelpSource);
  if (!help) return false;
  // Type 0 brings the help source to the front when another is current; type 1 is passed on only
  // when the help source is current already; other types are ignored. The ignored cases return
  // true as well, so true does not mean that the text was used.
  if (nType == 0) {
    if (!IsHelpSourceCurrent()) {
      m_nCurrentSource = CVexaHelpSource::kHelpSource;
      const int tab = TabOfSource(CVexaHelpSource::kHelpSource);
      if (tab < 0 || tab >= m_tab.GetItemCount()) return true;
      m_tab.SetCurSel(tab);
      FillFromTab(tab);
    }
  } else if (nType == 1) {
    if (!IsHelpSourceCurrent()) return true;
  } else {
    return true;
  }
  // The help source attaches the tree on its first fill: the tree shows it from here on.
  if (m_tree.GetKind() != CVexaHelpSource::kHelpSource) {
    const int tab = TabOfSource(CVexaHelpSource::kHelpSource);
    if (tab >= 0) FillFromTab(tab);
  }
  return help->SetParam(nType, text);
}

void CVexaHelpDlg::ApplyFonts() {
  CFont* font = GetFont();
  if (font && m_tree.GetSafeHwnd()) m_tree.SetFont(font);
  // The tabs take the shared text font of size 15 while the cache has one.
  CFont* tabFont = nullptr;
  CFontRef* ref = nullptr;
  if (CFontMgr2* fonts = GetFontMgr2(); fonts && fonts->GetFont(kTabFontSize, &ref) && ref)
    tabFont = ref->GetFont();
  // With no shared font the tabs use the window's own; with neither, the strip keeps the font it
  // has.
  if (!tabFont) tabFont = font;
  if (tabFont && m_tab.GetSafeHwnd()) m_tab.SetFont(tabFont);
}

void CVexaHelpDlg::ResetSources() {
  for (auto& source : m_sources) source->Reset();
}

void CVexaHelpDlg::ShowTabs(bool bShow) {
  // Stored even before the window exists, so a later layout finds it.
  m_bShowTabs = bShow;
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
}

void CVexaHelpDlg::ShowArrowButton(bool bShow) {
  if (m_arrow.GetSafeHwnd()) m_arrow.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CVexaHelpDlg::SetCollapsed(bool bCollapsed) {
  m_bCollapsed = bCollapsed;
  // The arrow points the way the edge will move at the next click: right when collapsed, left when
  // open.
  m_arrow.SetDirection(bCollapsed ? CVexaHelpArrowButton::kRight : CVexaHelpArrowButton::kLeft);
  if (m_arrow.GetSafeHwnd()) m_arrow.Invalidate();
}

void CVexaHelpDlg::OnArrow() {
  // Flipped first, because the manager is told the new state: 0 for collapsed, 1 for open. The
  // arrow's width goes along with it.
  SetCollapsed(!m_bCollapsed);
  if (m_pManager) {
    CRect rc;
    if (m_arrow.GetSafeHwnd()) m_arrow.GetWindowRect(&rc);
    m_pManager->CollapsePane(CVexaPaneManager::kHelpPaneId, m_bCollapsed ? 0 : 1, rc.Width());
  }
  // Paints the turned arrow at once instead of waiting for the message queue.
  if (m_arrow.GetSafeHwnd()) m_arrow.UpdateWindow();
}

void CVexaHelpDlg::SaveState(CUserRegConfig& config) const {
  // The tab index is what LoadState falls back on when the state text is empty; otherwise the text
  // decides.
  config.SaveInt(kSettingSection, kModeKey, CurrentTab());
  config.SaveString(kSettingSection, kStateKey,
                    VexaHelpState::Format(m_bShowTabs, m_sourceList, m_nCurrentSource));
  if (m_pManager) config.SaveInt(kSettingSection, kDocTypeKey, m_pManager->GetCurrentKind());
}

void CVexaHelpDlg::LoadState(const CUserRegConfig& config) {
  const std::string text = config.LoadString(kSettingSection, kStateKey, "");
  if (text.empty()) {
    const int tab = config.LoadInt(kSettingSection, kModeKey, 0);
    if (m_tab.GetSafeHwnd()) m_tab.SetCurSel(tab);
    FillFromTab(tab);
    return;
  }
  const VexaHelpState state = VexaHelpState::Parse(text);
  m_bShowTabs = state.showTabs;
  if (state.hasList) m_sourceList = state.list;
  if (state.hasCurrent) m_nCurrentSource = state.current;
  // The tabs are built before ShowTabs lays them out, since the layout takes the strip's height
  // from the first tab.
  RebuildTabs();
  ShowTabs(m_bShowTabs);
}

void CVexaHelpDlg::Layout(int cx, int cy) {
  if (cx <= 0 || cy <= 0) return;
  const CRect client(0, 0, cx, cy);
  const int middle = (client.top + client.bottom) / 2;
  if (m_arrow.GetSafeHwnd()) {
    // The arrow is up to 40 high around the middle: a height of 400 puts it at 180 to 220, and a
    // height of 30 gives it the full 0 to 30.
    const int top = std::max(static_cast<int>(client.top), middle - 20);
    const int bottom = std::min(static_cast<int>(client.bottom), middle + 20);
    m_arrow.MoveWindow(client.right - kArrowWidth, top, kArrowWidth, bottom - top);
  }
  CRect content;
  content.right = std::max(client.right - kArrowWidth, client.left);
  content.top = 5;
  content.left = std::min(client.left + 2, content.right);
  content.bottom = client.bottom;
  int h = 0;
  if (m_tab.GetSafeHwnd()) {
    if (m_bShowTabs) {
      // The strip gets the whole area first, and its first tab is then measured. A tab 20 high
      // gives a strip of 25 from 5 down, and the tree starts at 30. With the strip hidden h stays
      // 0 and the tree starts at 10.
      m_tab.MoveWindow(&content);
      m_tab.ShowWindow(content.IsRectEmpty() ? SW_HIDE : SW_SHOW);
      CRect item;
      h = m_tab.GetItemCount() > 0 && m_tab.GetItemRect(0, &item) ? item.Height()
                                                                   : kDefaultTabHeight;
      // The strip keeps to its row so the tree beside it needs no z-order of its own.
      m_tab.MoveWindow(content.left, content.top, content.Width(), h + 5);
    } else {
      m_tab.ShowWindow(SW_HIDE);
      m_tab.MoveWindow(0, 0, 0, 0);
    }
  }
  CRect tree = content;
  tree.top += h + 5;
  if (m_tree.GetSafeHwnd()) {
    m_tree.MoveWindow(&tree);
    m_tree.ShowWindow(tree.IsRectEmpty() || tree.top >= tree.bottom ? SW_HIDE : SW_SHOW);
  }
  RegisterTips();
}

void CVexaHelpDlg::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED) Layout(cx, cy);
}

void CVexaHelpDlg::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
}

void CVexaHelpDlg::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  // The focus moves on to the tree only when an item is selected there.
  if (m_tree.GetSafeHwnd() && m_tree.GetSelectedItem()) m_tree.SetFocus();
}

BOOL CVexaHelpDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kArrowId) {
    OnArrow();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

CWnd* CVexaHelpDlg::EventOwner() const {
  // The owner given to CreateNavigator comes first, then the window's owner, then its parent.
  if (m_pOwnerWnd) return m_pOwnerWnd;
  if (CWnd* owner = GetOwner()) return owner;
  return GetParent();
}

void CVexaHelpDlg::OnTabChanged() {
  // Changes in a hidden navigator are dropped, so neither the current source nor the one the
  // manager remembers moves.
  if (!IsWindowVisible()) return;
  const int tab = CurrentTab();
  if (m_sourceList.empty()) {
    if (tab < 0 || tab >= static_cast<int>(m_sources.size())) return;
    m_nCurrentSource = tab;
  } else {
    if (tab < 0 || tab >= static_cast<int>(m_sourceList.size())) return;
    m_nCurrentSource = m_sourceList[tab];
  }
  if (m_pManager) m_pManager->RememberSource(m_nCurrentSource);
  FillFromTab(tab);
}

BOOL CVexaHelpDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr) return CWnd::OnNotify(wParam, lParam, pResult);
  if (hdr->idFrom == kTabId && hdr->code == CTabCtrl::kSelChange) {
    OnTabChanged();
    return TRUE;
  }
  if (hdr->idFrom != kTreeId) return CWnd::OnNotify(wParam, lParam, pResult);
  CVexaHelpSource* source = SourceForTab(CurrentTab());
  LRESULT result = 0;
  VexaHelpEvent e{&m_tree, EventOwner(), reinterpret_cast<NMTREEVIEW*>(lParam), &result};
  if (source) {
    switch (hdr->code) {
      case TVN_SELCHANGED: source->OnSelChanged(e); break;
      case TVN_SELCHANGING: source->OnSelChanging(e); break;
      case TVN_ITEMEXPANDING: source->OnItemExpanding(e); break;
      case TVN_ITEMEXPANDED: source->OnItemExpanded(e); break;
      // Click notices carry a plain NMHDR, not an NMTREEVIEW, so the pointer is cleared before a
      // source could read past the header. The same holds for the right click.
      case NM_CLICK: e.pNotify = nullptr, source->OnClick(e); break;
      case NM_RCLICK: e.pNotify = nullptr, source->OnRClick(e); break;
      default: return CWnd::OnNotify(wParam, lParam, pResult);
    }
  }
  if (pResult) *pResult = 0;
  return TRUE;
}

BOOL CVexaHelpDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_MV_NOTIFY && message != QOV_NOTIFY_MESSAGE)
    return CWnd::OnMessage(message, wParam, lParam, pResult);
  LRESULT result = 0;
  if (m_tab.GetSafeHwnd()) {
    // Only the current tab's source hears the message. Its answer is returned to the sender, and 0
    // when there is no source.
    if (CVexaHelpSource* source = SourceForTab(CurrentTab())) {
      VexaHelpEvent e{&m_tree, EventOwner(), nullptr, &result};
      result = message == WM_MV_NOTIFY ? source->OnDataNotify(e, wParam, lParam)
                                       : source->OnAppNotify(e, wParam, lParam);
    }
  }
  if (pResult) *pResult = result;
  return TRUE;
}
