/*
 * Splits the window between a web page and the user's symbol lists, both shown as items of one
 * shortcut bar, under a title strip with a collapse button. A click on a list reaches
 * OnTaskPanelNotice, and SendListOfItem then filters the list's symbols and sends them through the
 * base class. Change notices from the hub lead OnListsChanged to refill the panel or send the
 * focused list again. The mode data holds the collapsed state, the active item and the width to
 * return to, so it must be set before the window is created. Relayout turns the collapsed state
 * into window positions.
 */
#include "qo/dockpane/UserHtmlSinkEx.h"

#include <cstring>
#include <set>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/QovCommands.h"
#include "qo/base/StockMgrLink.h"
#include "qo/document/ColorScheme.h"
#include "qo/dockpane/UserPaneModeData.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneWnd.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CUserHtmlSinkEx, CUserHtmlSink)

namespace {
constexpr int kBackSlot = 20;
constexpr int kTitleSlot = 21;
// Toolkit settings of the bar and the panel.
constexpr int kBarTheme = 3;
constexpr int kBarToolTipStyle = 5;
constexpr int kBarExpandedLines = 2;
constexpr int kPanelTheme = 11;
constexpr int kPanelHotTrack = 3;
constexpr int kPanelLayout = 0;
constexpr const char kCollapseCaption[] = "<";
constexpr const char kExpandCaption[] = ">";

std::string ListName(const QOSymbolListInfo& info) {
  // The length is bounded by the array size, so a name that fills the whole array without a
  // closing null is still read correctly.
  return std::string(info.szName, strnlen(info.szName, sizeof info.szName));
}

std::string ListId(const QOSymbolListInfo& info) {
  return std::string(info.szID, strnlen(info.szID, sizeof info.szID));
}
}  // namespace

// ---- The bar ----

BOOL CUserShortcutBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The browser and the list panel are children of the bar, so their notices stop here first.
  // Passing them up lets CUserHtmlSinkEx::OnMessage handle the panel's clicks and lets the base
  // class hand the page's notices to the pane.
  if (message == XTPWM_TASKPANEL_NOTIFY || message == WM_QOHTML_NOTICE) {
    CWnd* parent = GetParent();
    *pResult = parent ? parent->SendMessage(message, wParam, lParam) : 0;
    return TRUE;
  }
  return CXTPShortcutBar::OnMessage(message, wParam, lParam, pResult);
}

// ---- Pure rules ----

CUserHtmlSinkEx::Layout CUserHtmlSinkEx::ComputeLayout(const CRect& client, BOOL bCollapsed) {
  Layout layout;
  // Collapsed, the button takes the full width and is centred vertically, and the bar rectangle is
  // left empty, which Relayout takes as the sign to hide the bar.
  if (bCollapsed) {
    const int top = client.top + (client.Height() - kCollapsedButtonHeight) / 2;
    layout.button = CRect(client.left, top, client.right, top + kCollapsedButtonHeight);
    return layout;
  }
  layout.button =
      CRect(client.right - kButtonWidth, client.top, client.right, client.top + kTitleHeight);
  layout.bar = CRect(client.left, client.top + kTitleHeight, client.right, client.bottom);
  // A client area lower than the title strip would turn the bar upside down; it gets zero height
  // instead.
  if (layout.bar.bottom < layout.bar.top) layout.bar.bottom = layout.bar.top;
  return layout;
}

int CUserHtmlSinkEx::ExpandedWidth(int nStoredWidth, int nSplitWidth) {
  // A stored width that no longer fits gives way to a third of the split window: stored 400 in a
  // split of 300 gives 100, while stored 400 in a split of 900 stays 400. Equal widths keep the
  // stored one.
  return nSplitWidth < nStoredWidth ? nSplitWidth / 3 : nStoredWidth;
}

std::string CUserHtmlSinkEx::JoinSentIds(const std::vector<std::string>& ids,
                                         const std::function<bool(const std::string&)>& passes,
                                         std::map<std::string, int>* pPositions) {
  std::string text;
  int place = 0;
  if (pPositions) pPositions->clear();
  for (const std::string& id : ids) {
    // Skipped ids take no place, so positions count the ids in the text and not those in the
    // input. With A, an empty id, B and C, where B does not pass, the text is "A,C" and the
    // positions are A 0 and C 1. An id that comes twice is written twice and keeps its last
    // position.
    if (id.empty() || !passes(id)) continue;
    if (!text.empty()) text += ",";
    text += id;
    if (pPositions) (*pPositions)[id] = place;
    ++place;
  }
  return text;
}

BOOL CUserHtmlSinkEx::IsSentSymbol(const CSymbolTableMgr* pTable, const std::string& id) {
  // Without a symbol table no symbol passes, so the joined text comes out empty. Otherwise both
  // lookups must succeed and both values must match; the second is not made when the first fails.
  if (!pTable) return FALSE;
  int kind = 0;
  int sub = 0;
  return pTable->LookUpSymbolGetInt(kSentKindQuery, id, std::string(), kind) &&
         kind == kSentKindValue &&
         pTable->LookUpSymbolGetInt(kSentSubQuery, id, std::string(), sub) && sub == kSentSubValue;
}

// ---- The window ----

CUserHtmlSinkEx::CUserHtmlSinkEx() = default;

CUserHtmlSinkEx::~CUserHtmlSinkEx() {
  // The window has to go here and not in the base destructor: by then the object is no longer a
  // CUserHtmlSinkEx, so its own OnDestroy would not run and the hub would keep the window
  // registered.
  if (m_hWnd) DestroyWindow();
}

void CUserHtmlSinkEx::SetSymbolManagers(CQOSymbolListMgr* pLists, CSymbolTableMgr* pTable) {
  m_pLists = pLists;
  m_pTable = pTable;
}

BOOL CUserHtmlSinkEx::IsCollapsed() const {
  return GetModeData() && GetModeData()->GetCollapse() != 0;
}

int CUserHtmlSinkEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Calls CWnd directly because the base class would create the browser as a child of this window;
  // here it has to be a child of the bar.
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Managers given through SetSymbolManagers before creation win over the hub's.
  if (!m_pLists) {
    if (IStockMgrLink* hub = GetStockMgrLink()) {
      m_pLists = hub->GetSymbolListMgr();
      m_pTable = hub->GetSymbolTableMgr();
    }
  }
  if (m_pLists && !m_pTable) m_pTable = m_pLists->GetSymbolTableMgr();
  // The list change notices come from the hub, when there is one.
  if (g_pStockMgr) m_bHubRegistered = g_pStockMgr->AddNotifyWnd(m_hWnd);
  CRect client;
  GetClientRect(&client);
  const Layout layout = ComputeLayout(client, IsCollapsed());
  if (!m_bar.Create(WS_VISIBLE, layout.bar, this, kShortcutBarId)) return -1;
  m_bar.SetTheme(kBarTheme);
  m_bar.ShowExpandButton(FALSE);
  m_bar.SetToolTipStyle(kBarToolTipStyle);
  m_bar.SetExpandedLinesCount(kBarExpandedLines);
  // The bar must exist by now, since it is the parent of both panes and gives them their
  // rectangle.
  if (!CreateBrowser(&m_bar, m_bar.GetClientPaneRect())) return -1;
  if (!m_panel.Create(0, m_bar.GetClientPaneRect(), &m_bar, kListsItem)) return -1;
  m_panel.SetTheme(kPanelTheme);
  m_panel.SetHotTrackStyle(kPanelHotTrack);
  m_panel.SetItemLayout(kPanelLayout);
  m_panel.AllowDrag(FALSE);

  CXTPShortcutBarItem* web = m_bar.AddItem(kWebPageItem, GetBrowser());
  web->SetCaption(win::LoadStringText(kWebPageText));
  web->SetTooltip(win::LoadStringText(kWebPageText));
  CXTPShortcutBarItem* lists = m_bar.AddItem(kListsItem, &m_panel);
  lists->SetCaption(win::LoadStringText(kListsText));
  lists->SetTooltip(win::LoadStringText(kListsText));
  FillSymbolLists();
  // Read back from the item stored by the bar's notices in OnMessage; the web page is the choice
  // without mode data. Both items must have been added for FindItem to find either.
  const int active = GetModeData() ? GetModeData()->GetActiveItem() : kWebPageItem;
  if (CXTPShortcutBarItem* item = m_bar.FindItem(active)) m_bar.SelectItem(item);

  if (!m_btnCollapse.Create(kCollapseCaption,
                            WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_CENTER,
                            layout.button, this, kCollapseButton))
    return -1;
  // The button is created unchecked with the collapse caption, so a pane stored as collapsed needs
  // both set, and Relayout then hides the bar that was created visible.
  UpdateCollapseButton();
  Relayout();
  return 0;
}

void CUserHtmlSinkEx::OnDestroy() {
  // Unregisters while the window handle is still valid. The hub pointer is tested again because it
  // is a global that may have been cleared since OnCreate.
  if (m_bHubRegistered && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  m_bHubRegistered = FALSE;
  CUserHtmlSink::OnDestroy();
}

void CUserHtmlSinkEx::OnSize(UINT nType, int cx, int cy) {
  // Skips the base class, which would stretch the browser over the whole client area although it
  // lies inside the bar.
  CWnd::OnSize(nType, cx, cy);
  Relayout();
}

void CUserHtmlSinkEx::Relayout() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const Layout layout = ComputeLayout(client, IsCollapsed());
  if (m_btnCollapse.GetSafeHwnd()) m_btnCollapse.MoveWindow(&layout.button, TRUE);
  if (m_bar.GetSafeHwnd()) {
    if (layout.bar.IsRectEmpty()) {
      m_bar.ShowWindow(SW_HIDE);
    } else {
      m_bar.MoveWindow(&layout.bar, TRUE);
      m_bar.ShowWindow(SW_SHOW);
    }
  }
  Invalidate();
}

void CUserHtmlSinkEx::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const CColorScheme* colors = pane::shared::ColorsOf(this);
  dc.FillSolidRect(&client, GetSchemeColor(colors, kBackSlot));
  // Collapsed, the button covers the strip's place, so the background is all there is to paint.
  if (IsCollapsed()) return;
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  CRect strip(client.left + 2, client.top, client.right - kButtonWidth - 2,
              client.top + kTitleHeight);
  dc.SetBkColor(GetSchemeColor(colors, kBackSlot));
  dc.SetTextColor(GetSchemeColor(colors, kTitleSlot));
  dc.DrawText(win::LoadStringText(kTitleText), &strip,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  // The old font goes back before the device context is released, so that the window's font is not
  // left selected in it.
  if (old) dc.SelectObject(old);
}

// ---- The symbol lists ----

void CUserHtmlSinkEx::FillSymbolLists() {
  m_panel.RemoveAllGroups();
  m_lists.clear();
  m_listIndex.clear();
  // The group is added even without a list manager, so the panel shows its heading with no items.
  CXTPTaskPanelGroup* group = m_panel.AddGroup(kListsGroupId, win::LoadStringText(kListsText));
  group->SetExpanded(TRUE);
  if (!m_pLists) return;
  const int count = m_pLists->GetQOSymbolListCount(LIST_TYPE_USER);
  for (int i = 0; i < count; ++i) {
    QOSymbolListInfo info{};
    if (!m_pLists->GetQOSymbolListInfo(i, &info, LIST_TYPE_USER)) continue;
    const std::string name = ListName(info);
    // The item id is the place in m_lists, not the manager's index, because a list whose record
    // cannot be read is skipped. If the second of three fails, the third gets id 1, and
    // SendListOfItem can use the id directly.
    const int index = static_cast<int>(m_lists.size());
    group->AddLinkItem(index, name);
    m_listIndex[name] = index;
    m_lists.push_back(info);
  }
  if (group->GetItemCount() > 0) group->SetSelectedItem(group->GetItem(0));
}

BOOL CUserHtmlSinkEx::SendListOfItem(int nIndex) {
  // The index comes from a panel item id, so it is checked against the lists loaded last. A bad
  // index or a failed read leaves the record of the last send as it was.
  if (!m_pLists || nIndex < 0 || nIndex >= static_cast<int>(m_lists.size())) return FALSE;
  std::string joined;
  std::vector<std::string> ids;
  if (!m_pLists->GetSymbolListIDs(LIST_TYPE_USER, ListId(m_lists[static_cast<size_t>(nIndex)]),
                                  joined, &ids))
    return FALSE;
  const CSymbolTableMgr* table = m_pTable;
  // Text and positions are recorded before the send and whatever it returns; OnListsChanged
  // compares against these positions. A list with no passing symbol is still sent, as an empty
  // text.
  m_strLastSent = JoinSentIds(
      ids, [table](const std::string& id) { return IsSentSymbol(table, id) != FALSE; }, &m_sent);
  return SendList(m_strLastSent);
}

void CUserHtmlSinkEx::OnTaskPanelNotice(WPARAM wParam, LPARAM lParam) {
  if (wParam != XTP_TPN_CLICK && wParam != XTP_TPN_RCLICK) return;
  CXTPShortcutBarItem* selected = m_bar.GetSelectedItem();
  if (!selected || selected->GetID() != static_cast<int>(kListsItem)) return;
  auto* item = reinterpret_cast<CXTPTaskPanelGroupItem*>(lParam);
  // Only link items stand for a list, and their ids are indexes into m_lists.
  if (!item || item->GetType() != xtpTaskItemTypeLink) return;
  // The clicked item becomes the group's selected one, which OnListsChanged later takes as the
  // focused list.
  if (CXTPTaskPanelGroup* group = item->GetParentGroup()) group->SetSelectedItem(item);
  SendListOfItem(item->GetID());
}

void CUserHtmlSinkEx::OnListsChanged() {
  const int count = m_pLists ? m_pLists->GetQOSymbolListCount(LIST_TYPE_USER) : 0;
  // The panel is kept when the count is equal and each name is already known; the order is not
  // compared. A renamed list has a name missing from m_listIndex and so causes a refill.
  bool same = count == static_cast<int>(m_lists.size());
  for (int i = 0; same && i < count; ++i) {
    QOSymbolListInfo info{};
    if (!m_pLists->GetQOSymbolListInfo(i, &info, LIST_TYPE_USER) ||
        !m_listIndex.count(ListName(info)))
      same = false;
  }
  if (!same) {
    FillSymbolLists();
    return;
  }
  // The focused list again, when its symbols are no longer those sent.
  CXTPTaskPanelGroup* group = m_panel.GetGroup(0);
  CXTPTaskPanelGroupItem* focused = group ? group->GetSelectedItem() : nullptr;
  if (!focused || !m_pLists) return;
  const int index = focused->GetID();
  if (index < 0 || index >= static_cast<int>(m_lists.size())) return;
  std::string joined;
  std::vector<std::string> ids;
  m_pLists->GetSymbolListIDs(LIST_TYPE_USER, ListId(m_lists[static_cast<size_t>(index)]), joined,
                             &ids);
  // A set, so the order of symbols and repeated ids do not count as a change.
  std::set<std::string> now;
  for (const std::string& id : ids)
    if (!id.empty()) now.insert(id);
  // The size shows an id added or removed, and the loop shows one exchanged for another. After
  // sending A and B, a list now holding B and A is unchanged, while A and C has the same size but
  // C was not sent.
  bool changed = now.size() != m_sent.size();
  for (const std::string& id : now)
    if (!m_sent.count(id)) changed = true;
  if (changed) m_panel.OnClick(focused);
}

// ---- Collapsing ----

std::string CUserHtmlSinkEx::GetCollapseTip() const {
  return win::LoadStringText(IsCollapsed() ? kExpandTip : kCollapseTip);
}

void CUserHtmlSinkEx::UpdateCollapseButton() {
  if (!m_btnCollapse.GetSafeHwnd()) return;
  // Checked means collapsed. The button is an auto check box that flips itself on each click, so
  // its check is set again from the stored state.
  m_btnCollapse.SetCheck(IsCollapsed() ? BST_CHECKED : BST_UNCHECKED);
  m_btnCollapse.SetWindowText(IsCollapsed() ? kExpandCaption : kCollapseCaption);
}

void CUserHtmlSinkEx::ToggleCollapse() {
  CUserPaneModeData* data = GetModeData();
  auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParent());
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  CPageSplitWnd* split = view ? view->GetPageSplitWnd() : nullptr;
  if (!data || !split || !split->GetSafeHwnd()) {
    // Nothing can be moved, so the state stays and the check that the click has just flipped is
    // put back.
    UpdateCollapseButton();
    return;
  }
  CRect now;
  GetWindowRect(&now);
  // The split window moves its bar in its own client coordinates, so the screen rectangle is
  // converted first.
  split->ScreenToClient(&now);
  CRect wanted = now;
  if (!IsCollapsed()) {
    // The flag changes before the bar moves, so that a resize during the move already lays out the
    // new state.
    data->SetCollapse(1);
    // Keeps the full rectangle for expanding later; its width is what the other branch reads.
    data->SetPreClient(now);
    wanted.right = wanted.left + kButtonWidth;
  } else {
    data->SetCollapse(0);
    CRect stored = data->GetPreClient();
    CRect area;
    split->GetClientRect(&area);
    const int width = ExpandedWidth(stored.Width(), area.Width());
    if (width != stored.Width()) {
      stored.right = stored.left + width;
      data->SetPreClient(stored);
    }
    // Just the stored width is used. The left edge is the present one, so the pane opens where it
    // now stands.
    wanted.right = wanted.left + width;
  }
  split->MoveVerticalBar(now, wanted, 0);
  UpdateCollapseButton();
  // Laid out again here as well, so the bar is shown or hidden even if the move brought no resize.
  Relayout();
}

// ---- Commands and notices ----

BOOL CUserHtmlSinkEx::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kCollapseButton && HIWORD(wParam) == BN_CLICKED) {
    ToggleCollapse();
    return TRUE;
  }
  return CUserHtmlSink::OnCommand(wParam, lParam);
}

BOOL CUserHtmlSinkEx::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case XTPWM_SHORTCUTBAR_NOTIFY: {
      auto* item = reinterpret_cast<CXTPShortcutBarItem*>(lParam);
      // A right click stores the item as a change of selection does, and OnCreate selects the
      // stored item the next time.
      if (item && GetModeData() &&
          (wParam == XTP_SBN_RCLICK || wParam == XTP_SBN_SELECTION_CHANGED))
        GetModeData()->SetActiveItem(item->GetID());
      *pResult = 0;
      return TRUE;
    }
    case XTPWM_TASKPANEL_NOTIFY:
      OnTaskPanelNotice(wParam, lParam);
      *pResult = 0;
      return TRUE;
    case QOM_APP_NOTIFY:
      // The command is tested before lParam is cast, as other notices under this message need not
      // carry a QOV_NOTIFY_CMD.
      if (wParam == static_cast<WPARAM>(QOV_NOTIFY_COMMAND) && lParam &&
          reinterpret_cast<const QOV_NOTIFY_CMD*>(lParam)->nCommand == QOV_CMD_LISTS_CHANGED)
        OnListsChanged();
      *pResult = 0;
      return TRUE;
    case QOM_COLOR_CHANGED:
      UpdateCollapseButton();
      if (m_btnCollapse.GetSafeHwnd()) m_btnCollapse.Invalidate();
      Invalidate();
      break;  // the page restyles itself in the base
    default:
      break;
  }
  return CUserHtmlSink::OnMessage(message, wParam, lParam, pResult);
}
