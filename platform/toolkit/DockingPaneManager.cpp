/*
 * Owns the docking panes and the windows that hold them, and moves panes between docked rows,
 * floating frames and auto-hide panels. DockPanes, FloatPanes, HidePanes and AttachPane share one
 * course: ask the site, detach the panes, put them in their new holder, recalculate the frame
 * layout and report the result. The site answers synchronously and may call back in, so pointers
 * are looked up again in the member lists after several of these questions. Windows that fall
 * empty are retired, and a message posted to a helper window later deletes them and announces
 * newly shown panes.
 */
#include "toolkit/DockingPaneManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPDockingPaneManager, CCmdTarget)

namespace {

// Posted to the manager's helper window: delete retired windows, announce shown panes.
constexpr UINT WM_XTP_DOCKINGPANE_IDLE = WM_APP + 0x2AAD;

DWORD AlignOf(XTPDockingPaneDirection side) {
  switch (side) {
    case xtpPaneDockLeft:
      return CBRS_ALIGN_LEFT;
    case xtpPaneDockRight:
      return CBRS_ALIGN_RIGHT;
    case xtpPaneDockTop:
      return CBRS_ALIGN_TOP;
    default:
      return CBRS_ALIGN_BOTTOM;
  }
}

XTPTabPosition TabPositionOf(XTPDockingPaneDirection side) {
  switch (side) {
    case xtpPaneDockLeft:
      return xtpTabPositionLeft;
    case xtpPaneDockRight:
      return xtpTabPositionRight;
    case xtpPaneDockTop:
      return xtpTabPositionTop;
    default:
      return xtpTabPositionBottom;
  }
}

// Compares addresses without following them, so callers can ask whether a pointer is still
// registered after the site has had a chance to destroy things. The answer is -1 when it is not in
// the list.
template <class T>
int IndexOf(const std::vector<T*>& v, const T* p) {
  auto it = std::find(v.begin(), v.end(), p);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

// Copies the settings from one tab paint manager to another, which stays a separate object: a
// later change to the source does not reach it until the copy is made again. The tab position is
// copied too, so a window with a position of its own must set it afterwards.
void CopyTabSettings(const CXTPTabPaintManager& from, CXTPTabPaintManager& to) {
  to.SetAppearance(from.GetAppearance());
  to.SetColor(from.GetColor());
  *to.GetColorSet() = *from.GetColorSet();
  *to.GetAppearanceSet() = *from.GetAppearanceSet();
  to.SetLayout(from.GetLayout());
  to.SetPosition(from.GetPosition());
  to.CopyFonts(from);
  to.DisableLunaColors(from.IsLunaColorsDisabled());
  to.m_bHotTracking = from.m_bHotTracking;
  to.m_bShowIcons = from.m_bShowIcons;
  to.m_bBoldSelected = from.m_bBoldSelected;
  to.m_bBoldNormal = from.m_bBoldNormal;
  to.m_bClearTypeText = from.m_bClearTypeText;
  to.m_bFillBackground = from.m_bFillBackground;
  to.m_bDrawTextEndEllipsis = from.m_bDrawTextEndEllipsis;
  to.m_nFixedTabWidth = from.m_nFixedTabWidth;
}

}  // namespace

// A hidden window owned by the site: work that must not run inside the panes' own handlers
// comes back here from the message loop.
class CXTPDockingPaneManager::CHelperWnd : public CWnd {
 public:
  explicit CHelperWnd(CXTPDockingPaneManager* pManager) : m_pManager(pManager) {}
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message != WM_XTP_DOCKINGPANE_IDLE)
      return CWnd::OnMessage(message, wParam, lParam, pResult);
    // Cleared before the work so that a ScheduleCheck made during the two calls below can post a
    // new message.
    m_pManager->m_bCheckPosted = false;
    // Deleting comes first. CheckShownPanes calls the site, which may retire more windows, and
    // those wait for the next message because their handlers may still be running.
    m_pManager->FlushRetired();
    m_pManager->CheckShownPanes();
    *pResult = 0;
    return TRUE;
  }

 private:
  CXTPDockingPaneManager* m_pManager;  // not owned
};

CXTPDockingPaneManager::CXTPDockingPaneManager()
    : m_pTheme(std::make_unique<CXTPDockingPaneTheme>()) {
  // This member stands for the client area. DockPanes and DockContainer recognise it by its
  // address when it is passed as a neighbour.
  m_clientPane.m_pManager = this;
}

CXTPDockingPaneManager::~CXTPDockingPaneManager() {
  // DestroyAll only retires the windows, so they are flushed by hand: the posted message would
  // arrive after the manager is gone. The helper goes last because Retire still posts to it.
  DestroyAll();
  FlushRetired();
  m_pHelper.reset();
}

// ---- Site ----

BOOL CXTPDockingPaneManager::InstallDockingPanes(CWnd* pSite, BOOL bClipChildren) {
  // The site must be a live frame window, because rows and panels are control bars that the frame
  // lays out.
  if (!pSite || !::IsWindow(pSite->m_hWnd) || !DYNAMIC_DOWNCAST(CFrameWnd, pSite)) return FALSE;
  // Must run before m_pSite changes, since DestroyAll parks the panes' windows on the old site and
  // recalculates its layout. Installing again on the same site keeps the panes.
  if (GetSite() && GetSite() != pSite) DestroyAll();
  m_pSite = pSite;
  m_hSite = pSite->m_hWnd;
  if (bClipChildren) pSite->ModifyStyle(0, WS_CLIPCHILDREN);
  m_pHelper = std::make_unique<CHelperWnd>(this);
  // Without the helper window retired windows would pile up and shown panes would not be
  // announced, so the install fails when it cannot be created.
  if (!m_pHelper->CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 0, 0), pSite, 0)) {
    m_pHelper.reset();
    return FALSE;
  }
  return TRUE;
}

CWnd* CXTPDockingPaneManager::GetSite() const {
  // The site can be destroyed before the manager. The pointer is handed out only while the handle
  // is a window and still maps to that very object, which also covers a handle value reused for
  // another window. Callers therefore have to expect null at any time.
  if (!m_pSite || !::IsWindow(m_hSite) || CWnd::FromHandlePermanent(m_hSite) != m_pSite)
    return nullptr;
  return m_pSite;
}

CFrameWnd* CXTPDockingPaneManager::SiteFrame() const {
  return DYNAMIC_DOWNCAST(CFrameWnd, GetSite());
}

// ---- Factory ----

CXTPDockingPaneBase* CXTPDockingPaneManager::OnCreatePane(XTPDockingPaneType type,
                                                          CXTPDockingPaneLayout*) {
  switch (type) {
    case xtpPaneTypeDockingPane:
      return new CXTPDockingPane;
    case xtpPaneTypeTabbedContainer:
      return new CXTPDockingPaneTabbedContainer;
    case xtpPaneTypeSplitterContainer:
      return new CXTPDockingPaneSplitterContainer;
    case xtpPaneTypeMiniWnd:
      return new CXTPDockingPaneMiniWnd;
    case xtpPaneTypeAutoHidePanel:
      return new CXTPDockingPaneAutoHidePanel;
    // The client area is a member of the manager and is not made here. For the kinds the manager
    // asks for, Make replaces a null with a plain object.
    default:
      return nullptr;
  }
}

template <class T>
static T* Make(CXTPDockingPaneBase* base) {
  // An override of OnCreatePane may return null or an object of another kind. That object is
  // deleted and a plain T takes its place, so the result is never null and the caller owns it.
  if (auto* t = dynamic_cast<T*>(base)) return t;
  delete base;
  return new T;
}

CXTPDockingPaneTabbedContainer* CXTPDockingPaneManager::NewContainer(CWnd* pParent) {
  auto* c = Make<CXTPDockingPaneTabbedContainer>(OnCreatePane(xtpPaneTypeTabbedContainer, nullptr));
  c->m_pManager = this;
  ApplyThemeTo(c);
  c->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
            CRect(0, 0, 0, 0), pParent, 0);
  // The container is registered while it is still empty and without a parent. The caller must
  // insert panes and link it to a row, frame or panel before RemoveEmpty runs, or it is retired
  // again.
  m_containers.push_back(c);
  return c;
}

CXTPDockingPaneSplitterContainer* CXTPDockingPaneManager::NewRow(XTPDockingPaneDirection side,
                                                                 int nIndex) {
  auto* r =
      Make<CXTPDockingPaneSplitterContainer>(OnCreatePane(xtpPaneTypeSplitterContainer, nullptr));
  r->m_pManager = this;
  r->m_direction = side;
  r->CreateBar(GetSite(), 0, AlignOf(side), 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
  // Index 0 is the outermost row. With two rows, -1 becomes 0 and 5 becomes 2, the innermost
  // place, so a remembered index that no longer fits still gives a usable spot. The new row needs
  // a container before RemoveEmpty next runs.
  nIndex = std::clamp(nIndex, 0, static_cast<int>(m_rows.size()));
  m_rows.insert(m_rows.begin() + nIndex, r);
  return r;
}

CXTPDockingPaneAutoHidePanel* CXTPDockingPaneManager::EnsurePanel(XTPDockingPaneDirection side) {
  // There is at most one panel for a side, made when the first pane is hidden there and dropped by
  // RemoveEmpty after the last one leaves. The side indexes the array directly and must be one of
  // the four directions.
  if (m_panels[side]) return m_panels[side];
  auto* p = Make<CXTPDockingPaneAutoHidePanel>(OnCreatePane(xtpPaneTypeAutoHidePanel, nullptr));
  p->m_pManager = this;
  p->m_direction = side;
  CopyTabSettings(*m_pTheme->GetTabPaintManager(), *p->GetPaintManager());
  // Set after the copy, which has just overwritten the position with the theme's own.
  p->GetPaintManager()->SetPosition(TabPositionOf(side));
  p->CreateBar(GetSite(), 0, AlignOf(side), 0, WS_CHILD | WS_VISIBLE);
  m_panels[side] = p;
  return p;
}

CXTPDockingPaneAutoHidePanel* CXTPDockingPaneManager::GetAutoHidePanel(
    XTPDockingPaneDirection side) const {
  return side >= 0 && side < 4 ? m_panels[side] : nullptr;
}

void CXTPDockingPaneManager::ApplyThemeTo(CXTPDockingPaneTabbedContainer* pContainer) {
  CopyTabSettings(*m_pTheme->GetTabPaintManager(), *pContainer->GetPaintManager());
}

// ---- Helpers ----

std::vector<CXTPDockingPane*> CXTPDockingPaneManager::PanesOf(CXTPDockingPaneBase* pBase) const {
  // Lets the public calls take a single pane or any kind of holder and work on a plain list of
  // panes. A null or the client area gives an empty list, which callers take as nothing to do.
  std::vector<CXTPDockingPane*> panes;
  if (!pBase) return panes;
  switch (pBase->GetType()) {
    case xtpPaneTypeDockingPane:
      panes.push_back(static_cast<CXTPDockingPane*>(pBase));
      break;
    case xtpPaneTypeTabbedContainer:
      panes = static_cast<CXTPDockingPaneTabbedContainer*>(pBase)->GetPanes();
      break;
    case xtpPaneTypeSplitterContainer:
      for (auto* c : static_cast<CXTPDockingPaneSplitterContainer*>(pBase)->GetContainers())
        for (CXTPDockingPane* p : c->GetPanes()) panes.push_back(p);
      break;
    case xtpPaneTypeMiniWnd:
      if (auto* c = static_cast<CXTPDockingPaneMiniWnd*>(pBase)->GetTopContainer())
        panes = c->GetPanes();
      break;
    case xtpPaneTypeAutoHidePanel:
      panes = static_cast<CXTPDockingPaneAutoHidePanel*>(pBase)->GetPanes();
      break;
    default:
      break;
  }
  // Only panes of this manager.
  std::erase_if(panes, [this](CXTPDockingPane* p) { return IndexOf(m_panes, p) < 0; });
  return panes;
}

// Hides the pane's window and makes it a child of the site again. Windows destroys children along
// with their parent, so a child left in a container would die when that container is deleted,
// although it belongs to the caller.
void CXTPDockingPaneManager::ParkChild(CXTPDockingPane* pPane) {
  CWnd* child = pPane->GetChild();
  if (!child) return;
  child->ShowWindow(SW_HIDE);
  if (CWnd* site = GetSite(); site && child->GetParent() != site) child->SetParent(site);
}

// Takes a window out of use now and leaves its deletion to the posted message, because the call
// may come from inside that window's own handler. The caller must already have removed it from the
// member lists, or remove it right after.
void CXTPDockingPaneManager::Retire(CWnd* pWnd) {
  if (!pWnd) return;
  if (auto* bar = dynamic_cast<CControlBar*>(pWnd); bar && bar->m_pDockSite) {
    // A bar leaves the frame's list at once so that the next layout no longer gives it room or
    // touches it after deletion.
    bar->m_pDockSite->RemoveControlBar(bar);
    bar->m_pDockSite = nullptr;
  }
  if (pWnd->m_hWnd) pWnd->ShowWindow(SW_HIDE);
  m_retired.push_back(pWnd);
  ScheduleCheck();
}

void CXTPDockingPaneManager::FlushRetired() {
  std::vector<CWnd*> retired;
  // Swapped out first: a destructor that retires another window adds to the fresh list and not to
  // the one being walked.
  retired.swap(m_retired);
  for (CWnd* w : retired) delete w;
}

void CXTPDockingPaneManager::RemoveEmpty() {
  for (size_t i = 0; i < m_containers.size();) {
    CXTPDockingPaneTabbedContainer* c = m_containers[i];
    // The slider of a panel is empty between two slides and is kept for the next one; it goes only
    // together with its panel.
    if (c->m_bSlider || c->GetPaneCount() > 0) {
      ++i;
      continue;
    }
    if (auto* row = dynamic_cast<CXTPDockingPaneSplitterContainer*>(c->m_pParentContainer)) {
      std::erase(row->m_containers, c);
    } else if (auto* mini = dynamic_cast<CXTPDockingPaneMiniWnd*>(c->m_pParentContainer)) {
      // A floating frame holds a single container, so an empty container ends the frame as well.
      // The pointer is cleared because both windows are now on their way out.
      mini->m_pTopContainer = nullptr;
      std::erase(m_floats, mini);
      Retire(mini);
    }
    c->m_pParentContainer = nullptr;
    m_containers.erase(m_containers.begin() + static_cast<long>(i));
    Retire(c);
  }
  // Rows come after the containers because the loop above is what empties them.
  for (size_t i = 0; i < m_rows.size();) {
    if (!m_rows[i]->m_containers.empty()) {
      ++i;
      continue;
    }
    Retire(m_rows[i]);
    m_rows.erase(m_rows.begin() + static_cast<long>(i));
  }
  for (auto*& panel : m_panels) {
    if (!panel || panel->GetItemCount() > 0) continue;
    if (panel->m_pSlider) {
      // The slider is in m_containers like other containers, so it has to leave that list before
      // it is retired.
      std::erase(m_containers, panel->m_pSlider);
      Retire(panel->m_pSlider);
    }
    Retire(panel);
    // The empty slot tells EnsurePanel to build a new panel the next time a pane is hidden on this
    // side.
    panel = nullptr;
  }
}

// Takes a pane out of whatever holds it and leaves it closed, noting in m_place where it was.
// bRemember decides only about attachTo, the tab mate to rejoin later; the rest of the place is
// written either way. A closed pane is left untouched. Holders that fall empty are retired at the
// end, so a caller must not go on using the pane's former container, row or frame without
// checking.
void CXTPDockingPaneManager::Detach(CXTPDockingPane* pPane, bool bRemember) {
  CXTPDockingPaneBase* base = pPane->m_pParentContainer;
  if (!base) return;
  CXTPDockingPane::Place& place = pPane->m_place;
  if (bRemember) place.attachTo = 0;
  if (auto* panel = dynamic_cast<CXTPDockingPaneAutoHidePanel*>(base)) {
    if (panel->m_pSlidOut == pPane) SlideIn(panel);
    if (CXTPTabManagerItem* item = panel->FindItem(reinterpret_cast<DWORD_PTR>(pPane)))
      panel->DeleteItem(item->GetIndex());
    // Band and slot stay as they were when the pane was last docked, since ToggleAutoHide uses
    // them to find its way back.
    place.kind = 3;
    place.side = panel->m_direction;
  } else if (auto* c = dynamic_cast<CXTPDockingPaneTabbedContainer*>(base)) {
    if (bRemember) {
      // Prefers the selected tab as the mate and otherwise takes the first other one. With tabs 3,
      // 5, 7 and 5 selected, closing 7 records 5 and closing 5 records 3. A pane alone in its
      // container records 0.
      CXTPDockingPane* keep = c->GetSelected() != pPane ? c->GetSelected() : nullptr;
      for (CXTPDockingPane* p : c->GetPanes())
        if (!keep && p != pPane) keep = p;
      place.attachTo = keep ? keep->m_nID : 0;
    }
    if (auto* row = dynamic_cast<CXTPDockingPaneSplitterContainer*>(c->m_pParentContainer)) {
      place.kind = 1;
      place.side = row->m_direction;
      // Read before RemovePane and RemoveEmpty, which can shift or delete the row and the
      // container these indices refer to.
      place.band = IndexOf(m_rows, row);
      place.slot = IndexOf(row->m_containers, c);
      // While docked the size in force is the container's, so the pane takes it along for its
      // return.
      pPane->m_szDocking = c->m_szDocking;
    } else if (auto* mini = dynamic_cast<CXTPDockingPaneMiniWnd*>(c->m_pParentContainer)) {
      place.kind = 2;
      if (mini->m_hWnd) mini->GetWindowRect(&place.floatRect);
    }
    c->RemovePane(pPane);
    if (auto* mini = dynamic_cast<CXTPDockingPaneMiniWnd*>(c->m_pParentContainer))
      mini->InvalidatePane(TRUE);
  }
  pPane->m_pParentContainer = nullptr;
  // Lets the next showing of the pane be announced again.
  pPane->m_bAnnounced = false;
  // The window has to leave the container before RemoveEmpty can retire that container.
  ParkChild(pPane);
  if (m_pActivePane == pPane) m_pActivePane = nullptr;
  RemoveEmpty();
}

void CXTPDockingPaneManager::PlaceInRow(CXTPDockingPaneSplitterContainer* pRow,
                                        CXTPDockingPaneTabbedContainer* pContainer, int nSlot) {
  // Some callers create the container as a child of the site, so it is moved under the row's
  // window here.
  if (pContainer->GetParent() != pRow) pContainer->SetParent(pRow);
  // A remembered slot can be past the end by now: slot 2 in a row with one container left becomes
  // 1, behind that container.
  nSlot = std::clamp(nSlot, 0, static_cast<int>(pRow->m_containers.size()));
  pRow->m_containers.insert(pRow->m_containers.begin() + nSlot, pContainer);
  pContainer->m_pParentContainer = pRow;
  if (!pContainer->IsWindowVisible()) pContainer->ShowWindow(SW_SHOWNA);
}

void CXTPDockingPaneManager::DockContainer(CXTPDockingPaneTabbedContainer* pContainer,
                                           XTPDockingPaneDirection direction,
                                           CXTPDockingPaneBase* pNeighbour) {
  if (pNeighbour == &m_clientPane) {
    // The last index is the innermost row, directly against the client area.
    PlaceInRow(NewRow(direction, static_cast<int>(m_rows.size())), pContainer, 0);
    return;
  }
  // Reduces the neighbour to a container and the row it sits in. A pane leads to its container, a
  // container to its row, and a row stands for itself without a container.
  CXTPDockingPaneTabbedContainer* nc = nullptr;
  CXTPDockingPaneSplitterContainer* row = nullptr;
  if (pNeighbour && pNeighbour->GetType() == xtpPaneTypeDockingPane)
    nc = dynamic_cast<CXTPDockingPaneTabbedContainer*>(pNeighbour->m_pParentContainer);
  else if (pNeighbour && pNeighbour->GetType() == xtpPaneTypeTabbedContainer)
    nc = static_cast<CXTPDockingPaneTabbedContainer*>(pNeighbour);
  if (nc)
    row = dynamic_cast<CXTPDockingPaneSplitterContainer*>(nc->m_pParentContainer);
  else if (pNeighbour && pNeighbour->GetType() == xtpPaneTypeSplitterContainer)
    row = static_cast<CXTPDockingPaneSplitterContainer*>(pNeighbour);
  if (!row || IndexOf(m_rows, row) < 0) {
    // With no docked neighbour, for example a null or one that floats or is hidden, the container
    // gets a row of its own at the outer edge.
    PlaceInRow(NewRow(direction, 0), pContainer, 0);
    return;
  }
  // Tells whether the direction runs along the line in which the row's containers are arranged. If
  // so, the new container can join that row beside its neighbour.
  const bool along = row->IsHorizontalRow()
                         ? direction == xtpPaneDockLeft || direction == xtpPaneDockRight
                         : direction == xtpPaneDockTop || direction == xtpPaneDockBottom;
  if (along && nc) {
    // Left and top take the neighbour's slot and push it on; right and bottom go one further. For
    // a neighbour in slot 1 that is slot 1 or slot 2.
    int slot = IndexOf(row->m_containers, nc);
    if (direction == xtpPaneDockRight || direction == xtpPaneDockBottom) ++slot;
    PlaceInRow(row, pContainer, slot);
    return;
  }
  // Across the row: a new row further out (towards the row's edge) or further in.
  int index = IndexOf(m_rows, row);
  // For a left row at index 1, docking to its left gives the new row index 1, outside it, and
  // another direction gives index 2, inside it. Either way the new row is on the neighbour row's
  // side, not on the side named by direction.
  if (direction != row->m_direction) ++index;
  PlaceInRow(NewRow(row->m_direction, index), pContainer, 0);
}

// ---- Panes ----

CXTPDockingPane* CXTPDockingPaneManager::CreatePane(UINT nID, CRect rc,
                                                    XTPDockingPaneDirection direction,
                                                    CXTPDockingPaneBase* pNeighbour) {
  // Ids must be unique because FindPane returns the first match; a second pane with the same id
  // could not be reached by it.
  if (!GetSite() || FindPane(static_cast<int>(nID))) return nullptr;
  auto* pane = Make<CXTPDockingPane>(OnCreatePane(xtpPaneTypeDockingPane, nullptr));
  pane->m_pManager = this;
  pane->m_nID = static_cast<int>(nID);
  pane->m_dwOptions = m_dwDefaultPaneOptions;
  // Only the width and height of the rectangle count; its position is ignored.
  pane->m_szDocking = CSize(rc.Width(), rc.Height());
  // If the site refuses the docking below, the pane still exists, closed and never placed.
  // RestorePane then docks it on this side when it is shown.
  pane->m_place.side = direction;
  m_panes.push_back(pane);
  DockPanes({pane}, direction, pNeighbour, pane->m_szDocking);
  return pane;
}

CXTPDockingPane* CXTPDockingPaneManager::FindPane(int nID) const {
  for (CXTPDockingPane* p : m_panes)
    if (p->m_nID == nID) return p;
  return nullptr;
}

void CXTPDockingPaneManager::DockPanes(const std::vector<CXTPDockingPane*>& panes,
                                       XTPDockingPaneDirection direction,
                                       CXTPDockingPaneBase* pNeighbour, CSize size) {
  if (panes.empty() || !GetSite()) return;
  CXTPDockingPane* first = panes.front();
  // Asked before anything changes, so a refusal leaves the panes where they are.
  if (NotifyAction(xtpPaneActionDocking, first, pNeighbour, direction)) return;
  // A neighbour among the moving panes, or a container they empty, would vanish under us:
  // dock relative to a pane that stays instead.
  auto moving = [&](const CXTPDockingPaneBase* b) {
    return std::find(panes.begin(), panes.end(), b) != panes.end();
  };
  if (pNeighbour && pNeighbour != &m_clientPane) {
    if (pNeighbour->GetType() == xtpPaneTypeDockingPane) {
      if (moving(pNeighbour) || IndexOf(m_panes, static_cast<CXTPDockingPane*>(pNeighbour)) < 0)
        pNeighbour = nullptr;
    } else if (pNeighbour->GetType() == xtpPaneTypeTabbedContainer) {
      // Keeps the last pane that stays behind. With panes 1, 2, 3 and only 2 moving, the neighbour
      // becomes pane 3, which still leads to its container after the others have left. If they all
      // move there is no neighbour.
      CXTPDockingPaneBase* stay = nullptr;
      for (CXTPDockingPane* p :
           static_cast<CXTPDockingPaneTabbedContainer*>(pNeighbour)->GetPanes())
        if (!moving(p)) stay = p;
      pNeighbour = stay;
    } else if (pNeighbour->GetType() != xtpPaneTypeSplitterContainer) {
      // Floating frames and auto-hide panels are not places to dock beside.
      pNeighbour = nullptr;
    }
  }
  // The docked rows can change here, because containers and rows emptied by the move are retired.
  for (CXTPDockingPane* p : panes) Detach(p, false);
  CXTPDockingPaneTabbedContainer* c = NewContainer(GetSite());
  c->m_szDocking = size;
  for (CXTPDockingPane* p : panes) c->InsertPane(p);
  c->SelectPane(first);
  // Detach may have just emptied and retired the neighbour row, so it is looked up by address
  // before it is used.
  if (pNeighbour && pNeighbour->GetType() == xtpPaneTypeSplitterContainer &&
      IndexOf(m_rows, static_cast<CXTPDockingPaneSplitterContainer*>(pNeighbour)) < 0)
    pNeighbour = nullptr;
  DockContainer(c, direction, pNeighbour);
  for (CXTPDockingPane* p : panes) {
    p->m_place.kind = 1;
    // Taken from the row because docking across a neighbour's row uses that row's side.
    // DockContainer puts the container into a row on each of its paths, so the cast holds.
    p->m_place.side =
        static_cast<CXTPDockingPaneSplitterContainer*>(c->m_pParentContainer)->m_direction;
  }
  RecalcFrameLayout();
  NotifyAction(xtpPaneActionDocked, first, pNeighbour, direction);
}

void CXTPDockingPaneManager::FloatPanes(const std::vector<CXTPDockingPane*>& panes, CRect rcScreen,
                                        CSize size) {
  if (panes.empty() || !GetSite()) return;
  CXTPDockingPane* first = panes.front();
  if (NotifyAction(xtpPaneActionFloating, first)) return;
  for (CXTPDockingPane* p : panes) Detach(p, false);
  // An empty rectangle asks for a default frame, 200 by 200 and 50 in from the site's corner. A
  // site at 100, 80 gives 150, 130 to 350, 330.
  if (rcScreen.IsRectEmpty()) {
    CRect site;
    GetSite()->GetWindowRect(&site);
    rcScreen = CRect(site.left + 50, site.top + 50, site.left + 250, site.top + 250);
  }
  auto* mini = Make<CXTPDockingPaneMiniWnd>(OnCreatePane(xtpPaneTypeMiniWnd, nullptr));
  mini->m_pManager = this;
  if (!mini->CreateFrame(GetSite(), rcScreen)) {
    // Deleted directly and not retired, since the frame was never registered.
    delete mini;
    // Nowhere to float: the panes stay closed, and say so.
    for (CXTPDockingPane* p : panes) NotifyAction(xtpPaneActionClosed, p);
    RecalcFrameLayout();
    return;
  }
  CXTPDockingPaneTabbedContainer* c = NewContainer(mini);
  // Linked by hand because a floating container does not go through PlaceInRow. Both directions
  // are needed: the pane's state is found upwards, the frame's layout and RemoveEmpty go through
  // the pair.
  c->m_pParentContainer = mini;
  c->m_szDocking = size;
  mini->m_pTopContainer = c;
  for (CXTPDockingPane* p : panes) {
    c->InsertPane(p);
    p->m_place.kind = 2;
    p->m_place.floatRect = rcScreen;
  }
  c->SelectPane(first);
  m_floats.push_back(mini);
  mini->InvalidatePane(TRUE);
  mini->ShowWindow(SW_SHOWNA);
  RecalcFrameLayout();
  NotifyAction(xtpPaneActionFloated, first);
}

void CXTPDockingPaneManager::HidePanes(const std::vector<CXTPDockingPane*>& panes,
                                       XTPDockingPaneDirection side) {
  if (panes.empty() || !GetSite()) return;
  CXTPDockingPane* first = panes.front();
  if (NotifyAction(xtpPaneActionPinning, first, nullptr, side)) return;
  for (CXTPDockingPane* p : panes) Detach(p, false);
  CXTPDockingPaneAutoHidePanel* panel = EnsurePanel(side);
  for (CXTPDockingPane* p : panes) {
    // A hidden pane has a tab in the panel and no container. Its window stays parked on the site
    // until SlideOut brings it up.
    CXTPTabManagerItem* item = panel->InsertItem(-1, p->GetTabCaption().c_str());
    item->SetData(reinterpret_cast<DWORD_PTR>(p));
    p->m_pParentContainer = panel;
  }
  RecalcFrameLayout();
  NotifyAction(xtpPaneActionPinned, first, nullptr, side);
}

void CXTPDockingPaneManager::RestorePane(CXTPDockingPane* pPane) {
  // Copied because the calls below rewrite the pane's own record.
  const CXTPDockingPane::Place place = pPane->m_place;
  if (place.attachTo) {
    // The mate must still exist and sit in a tabbed container, docked or floating. If it is closed
    // or hidden, the pane goes back by its recorded kind.
    CXTPDockingPane* mate = FindPane(place.attachTo);
    if (mate && mate != pPane &&
        dynamic_cast<CXTPDockingPaneTabbedContainer*>(mate->m_pParentContainer)) {
      AttachPane(pPane, mate);
      return;
    }
  }
  switch (place.kind) {
    case 2:
      FloatPanes({pPane}, place.floatRect, pPane->m_szDocking);
      return;
    case 3:
      HidePanes({pPane}, place.side);
      return;
    case 1:
      // The band is an index from the time the pane left, and rows may have come and gone since.
      // It is trusted only if a row on the same side is there now. A pane from left row 1 gets a
      // new left row if row 1 is now at the bottom or does not exist.
      if (place.band >= 0 && place.band < static_cast<int>(m_rows.size()) &&
          m_rows[place.band]->m_direction == place.side) {
        // Back into the row it left, beside the containers that are still there.
        CXTPDockingPaneSplitterContainer* row = m_rows[place.band];
        if (NotifyAction(xtpPaneActionDocking, pPane, row, place.side)) return;
        CXTPDockingPaneTabbedContainer* c = NewContainer(row);
        c->m_szDocking = pPane->m_szDocking;
        c->InsertPane(pPane);
        PlaceInRow(row, c, place.slot);
        pPane->m_place.kind = 1;
        RecalcFrameLayout();
        NotifyAction(xtpPaneActionDocked, pPane, row, place.side);
        return;
      }
      if (NotifyAction(xtpPaneActionDocking, pPane, nullptr, place.side)) return;
      {
        CXTPDockingPaneTabbedContainer* c = NewContainer(GetSite());
        c->m_szDocking = pPane->m_szDocking;
        c->InsertPane(pPane);
        // NewRow limits the old index to the rows that exist.
        PlaceInRow(NewRow(place.side, place.band), c, 0);
        pPane->m_place.kind = 1;
        RecalcFrameLayout();
        NotifyAction(xtpPaneActionDocked, pPane, nullptr, place.side);
      }
      return;
    default:
      // A pane that was never placed gets a new outermost row on the side it was created for.
      DockPanes({pPane}, place.side, nullptr, pPane->m_szDocking);
      return;
  }
}

void CXTPDockingPaneManager::ShowPane(int nID, BOOL bSetFocus) {
  ShowPane(FindPane(nID), bSetFocus);
}

void CXTPDockingPaneManager::ShowPane(CXTPDockingPane* pPane, BOOL bSetFocus) {
  if (!pPane || IndexOf(m_panes, pPane) < 0 || !GetSite()) return;
  if (pPane->IsClosed()) RestorePane(pPane);
  // RestorePane asks the site, which may refuse or even destroy the pane. Membership is tested
  // first because IsClosed reads the object.
  if (IndexOf(m_panes, pPane) < 0 || pPane->IsClosed()) return;
  if (auto* panel = dynamic_cast<CXTPDockingPaneAutoHidePanel*>(pPane->m_pParentContainer)) {
    SlideOut(panel, pPane);
  } else if (auto* c = dynamic_cast<CXTPDockingPaneTabbedContainer*>(pPane->m_pParentContainer)) {
    c->SelectPane(pPane);
    // A floating frame that was hidden is shown without taking the activation.
    if (auto* mini = dynamic_cast<CXTPDockingPaneMiniWnd*>(c->m_pParentContainer);
        mini && !mini->IsWindowVisible())
      mini->ShowWindow(SW_SHOWNA);
  }
  RecalcFrameLayout();
  Activate(pPane);
  // A pane whose window the site attaches only on XTP_DPN_SHOWWINDOW has no child yet at this
  // point, because that notice is sent from the message loop, and so the focus stays where it is.
  if (bSetFocus)
    if (CWnd* child = pPane->GetChild()) child->SetFocus();
}

void CXTPDockingPaneManager::Activate(CXTPDockingPane* pPane) {
  if (m_pActivePane == pPane) return;
  CXTPDockingPane* old = m_pActivePane;
  // Set before the site is told, so that a handler that asks for the active pane sees the new one.
  m_pActivePane = pPane;
  if (old) NotifyAction(xtpPaneActionDeactivated, old);
  // The handler of the deactivation may have activated another pane; in that case this activation
  // is no longer true and is not reported.
  if (pPane && m_pActivePane == pPane) NotifyAction(xtpPaneActionActivated, pPane);
  RedrawPanes();
}

void CXTPDockingPaneManager::ClosePane(int nID) { ClosePane(FindPane(nID)); }

void CXTPDockingPaneManager::ClosePane(CXTPDockingPane* pPane) {
  if (!pPane || IndexOf(m_panes, pPane) < 0 || pPane->IsClosed()) return;
  // The site can keep the pane open in two ways, with a non-zero answer here or with bCancel in
  // the closing action below.
  if (NotifyOwner(XTP_DPN_CLOSEPANE, reinterpret_cast<LPARAM>(pPane)) != 0) return;
  if (NotifyAction(xtpPaneActionClosing, pPane)) return;
  // The site may have done anything meanwhile.
  if (IndexOf(m_panes, pPane) < 0 || pPane->IsClosed()) return;
  // The only caller that has Detach remember a tab mate, so a closed pane can return to the
  // container it shared.
  Detach(pPane, true);
  RecalcFrameLayout();
  NotifyAction(xtpPaneActionClosed, pPane);
}

void CXTPDockingPaneManager::HidePane(int nID) { HidePane(FindPane(nID)); }

void CXTPDockingPaneManager::HidePane(CXTPDockingPaneBase* pPane) {
  std::vector<CXTPDockingPane*> panes = PanesOf(pPane);
  if (panes.empty()) return;
  // For a pane that is already hidden, hiding means sliding back in whichever pane its panel has
  // out.
  if (panes.front()->IsHidden()) {
    auto* panel = static_cast<CXTPDockingPaneAutoHidePanel*>(panes.front()->m_pParentContainer);
    if (panel->m_pSlidOut) SlideIn(panel);
    return;
  }
  HidePanes(panes, GetPaneDirection(panes.front()));
}

void CXTPDockingPaneManager::DockPane(CXTPDockingPaneBase* pPane, XTPDockingPaneDirection direction,
                                      CXTPDockingPaneBase* pNeighbour) {
  std::vector<CXTPDockingPane*> panes = PanesOf(pPane);
  if (panes.empty()) return;
  // A whole container keeps its own size; a single pane, or a row or frame, goes by the size of
  // its first pane.
  CSize size = pPane->GetType() == xtpPaneTypeTabbedContainer ? pPane->m_szDocking
                                                              : panes.front()->m_szDocking;
  DockPanes(panes, direction, pNeighbour, size);
}

void CXTPDockingPaneManager::FloatPane(CXTPDockingPaneBase* pPane, CRect rcScreen) {
  std::vector<CXTPDockingPane*> panes = PanesOf(pPane);
  if (panes.empty()) return;
  // One pane that may not float holds back the whole group, so a container is not torn apart.
  for (CXTPDockingPane* p : panes)
    if (p->GetOptions() & xtpPaneNoFloatable) return;
  FloatPanes(panes, rcScreen, panes.front()->m_szDocking);
}

void CXTPDockingPaneManager::ToggleDocking(CXTPDockingPaneBase* pPane) {
  std::vector<CXTPDockingPane*> panes = PanesOf(pPane);
  if (panes.empty() || panes.front()->IsClosed()) return;
  CXTPDockingPane* first = panes.front();
  if (first->IsFloating()) {
    const CXTPDockingPane::Place& place = first->m_place;
    // Detach leaves band and side alone for a floating pane, so they still describe its last
    // docked row. The row is used only if its side still matches.
    CXTPDockingPaneSplitterContainer* row = place.band >= 0 &&
                                                    place.band < static_cast<int>(m_rows.size()) &&
                                                    m_rows[place.band]->m_direction == place.side
                                                ? m_rows[place.band]
                                                : nullptr;
    // Given a row as neighbour and that row's own side, DockContainer makes a new row just outside
    // it. With no row the panes go to the outer edge.
    DockPanes(panes, place.side, row, first->m_szDocking);
    return;
  }
  if (first->IsHidden()) {
    ToggleAutoHide(first);
    return;
  }
  // The last floating position is reused. A pane that has never floated opens where its container
  // is on the screen now.
  CRect rc = first->m_place.floatRect;
  if (rc.IsRectEmpty())
    if (auto* c = dynamic_cast<CXTPDockingPaneTabbedContainer*>(first->m_pParentContainer);
        c && c->m_hWnd)
      c->GetWindowRect(&rc);
  // A container floats as a whole, while for other arguments only the first pane does.
  FloatPane(pPane->GetType() == xtpPaneTypeTabbedContainer ? pPane : first, rc);
}

void CXTPDockingPaneManager::ToggleAutoHide(CXTPDockingPaneBase* pPane) {
  std::vector<CXTPDockingPane*> panes = PanesOf(pPane);
  if (panes.empty() || panes.front()->IsClosed()) return;
  CXTPDockingPane* first = panes.front();
  if (!first->IsHidden()) {
    HidePanes(panes, GetPaneDirection(first));
    return;
  }
  // Back to the row it was hidden from (or a new outer row on the panel's side).
  auto* panel = static_cast<CXTPDockingPaneAutoHidePanel*>(first->m_pParentContainer);
  // Read before Detach, which retires the panel when its last pane leaves.
  XTPDockingPaneDirection side = panel->m_direction;
  // Pinning and pinned are sent for both directions; the panes still being in the panel tells the
  // site which one it is.
  if (NotifyAction(xtpPaneActionPinning, first, nullptr, side)) return;
  int band = first->m_place.band, slot = first->m_place.slot;
  for (CXTPDockingPane* p : panes) Detach(p, false);
  CXTPDockingPaneTabbedContainer* c = NewContainer(GetSite());
  c->m_szDocking = first->m_szDocking;
  for (CXTPDockingPane* p : panes) c->InsertPane(p);
  c->SelectPane(first);
  // The same test as in RestorePane: the old row is taken only while a row on this side has that
  // index, and otherwise a new row is made there.
  if (band >= 0 && band < static_cast<int>(m_rows.size()) && m_rows[band]->m_direction == side)
    PlaceInRow(m_rows[band], c, slot);
  else
    PlaceInRow(NewRow(side, band), c, 0);
  for (CXTPDockingPane* p : panes) p->m_place.kind = 1;
  RecalcFrameLayout();
  NotifyAction(xtpPaneActionPinned, first, nullptr, side);
}

void CXTPDockingPaneManager::AttachPane(CXTPDockingPaneBase* pPane,
                                        CXTPDockingPaneBase* pNeighbour) {
  std::vector<CXTPDockingPane*> panes = PanesOf(pPane);
  if (panes.empty() || !pNeighbour) return;
  CXTPDockingPaneTabbedContainer* nc = nullptr;
  if (pNeighbour->GetType() == xtpPaneTypeDockingPane)
    nc = dynamic_cast<CXTPDockingPaneTabbedContainer*>(pNeighbour->m_pParentContainer);
  else if (pNeighbour->GetType() == xtpPaneTypeTabbedContainer)
    nc = static_cast<CXTPDockingPaneTabbedContainer*>(pNeighbour);
  // A panel's slider shows only that panel's own pane, so nothing can be attached to it.
  if (!nc || nc->m_bSlider || IndexOf(m_containers, nc) < 0) return;
  // Panes already in the target are left out, so attaching a container to itself does nothing and
  // the Detach calls below take nothing out of nc.
  std::erase_if(panes, [nc](CXTPDockingPane* p) { return p->m_pParentContainer == nc; });
  if (panes.empty()) return;
  CXTPDockingPane* first = panes.front();
  if (NotifyAction(xtpPaneActionAttaching, first, nc)) return;
  // The site may have emptied the target while it answered, which removes it from the list.
  if (IndexOf(m_containers, nc) < 0) return;
  for (CXTPDockingPane* p : panes) {
    Detach(p, false);
    nc->InsertPane(p);
  }
  nc->SelectPane(first);
  for (CXTPDockingPane* p : panes) {
    p->m_place.kind = nc->IsFloating() ? 2 : 1;
    // In a floating frame there is no row, so the pane keeps the side where it was last docked.
    if (auto* row = dynamic_cast<CXTPDockingPaneSplitterContainer*>(nc->m_pParentContainer))
      p->m_place.side = row->m_direction;
  }
  if (auto* mini = dynamic_cast<CXTPDockingPaneMiniWnd*>(nc->m_pParentContainer))
    mini->InvalidatePane(TRUE);
  RecalcFrameLayout();
  NotifyAction(xtpPaneActionAttached, first, nc);
}

void CXTPDockingPaneManager::DestroyPane(int nID) { DestroyPane(FindPane(nID)); }

void CXTPDockingPaneManager::DestroyPane(CXTPDockingPane* pPane) {
  if (!pPane || IndexOf(m_panes, pPane) < 0) return;
  Detach(pPane, false);
  // Detach returns early for a closed pane, so its window is parked here as well. The window
  // outlives the pane because the caller owns it.
  ParkChild(pPane);
  std::erase(m_panes, pPane);
  if (m_pActivePane == pPane) m_pActivePane = nullptr;
  delete pPane;
  RecalcFrameLayout();
}

void CXTPDockingPaneManager::DestroyAll() {
  // Tears everything down without asking or telling the site. Only the windows are retired; the
  // panes are no windows and are deleted at the end.
  m_pActivePane = nullptr;
  for (auto* panel : m_panels)
    if (panel) panel->m_pSlidOut = nullptr;
  for (CXTPDockingPane* p : m_panes) {
    // Must come before the containers are retired, or the panes' windows would be destroyed with
    // their parents.
    ParkChild(p);
    p->m_pParentContainer = nullptr;
  }
  for (CXTPDockingPaneTabbedContainer* c : m_containers) {
    // The tabs refer to panes that are about to be deleted.
    c->DeleteAllItems();
    c->m_pParentContainer = nullptr;
    Retire(c);
  }
  m_containers.clear();
  for (auto* r : m_rows) {
    r->m_containers.clear();
    Retire(r);
  }
  m_rows.clear();
  for (auto* m : m_floats) {
    m->m_pTopContainer = nullptr;
    Retire(m);
  }
  m_floats.clear();
  for (auto*& panel : m_panels) {
    if (!panel) continue;
    panel->DeleteAllItems();
    // Only the pointer is dropped, since the slider was already retired with m_containers and must
    // not be retired twice.
    panel->m_pSlider = nullptr;
    Retire(panel);
    panel = nullptr;
  }
  std::vector<CXTPDockingPane*> panes;
  // The member list is empty before the first delete, so a lookup during the deletes finds no
  // pane.
  panes.swap(m_panes);
  for (CXTPDockingPane* p : panes) delete p;
  if (CFrameWnd* frame = SiteFrame()) frame->RecalcLayout();
}

BOOL CXTPDockingPaneManager::IsPaneClosed(int nID) const { return IsPaneClosed(FindPane(nID)); }
BOOL CXTPDockingPaneManager::IsPaneClosed(const CXTPDockingPane* pPane) const {
  // An id without a pane counts as closed, while IsPaneHidden and IsPaneSelected answer FALSE for
  // it.
  return !pPane || pPane->IsClosed();
}
BOOL CXTPDockingPaneManager::IsPaneHidden(int nID) const { return IsPaneHidden(FindPane(nID)); }
BOOL CXTPDockingPaneManager::IsPaneHidden(const CXTPDockingPane* pPane) const {
  return pPane && pPane->IsHidden();
}
BOOL CXTPDockingPaneManager::IsPaneSelected(int nID) const { return IsPaneSelected(FindPane(nID)); }
BOOL CXTPDockingPaneManager::IsPaneSelected(const CXTPDockingPane* pPane) const {
  if (!pPane) return FALSE;
  if (auto* panel = dynamic_cast<CXTPDockingPaneAutoHidePanel*>(pPane->m_pParentContainer))
    return panel->m_pSlidOut == pPane;
  if (auto* c = dynamic_cast<CXTPDockingPaneTabbedContainer*>(pPane->m_pParentContainer))
    return c->GetSelected() == pPane;
  return FALSE;
}

// Climbs from a pane to its container and on to the row, panel or frame, and takes the side from
// there. A closed pane answers with the side it will return to, a floating one with the last
// docked side of the frame's selected pane. Left is the answer when nothing better is known.
XTPDockingPaneDirection CXTPDockingPaneManager::GetPaneDirection(
    const CXTPDockingPaneBase* pPane) const {
  if (!pPane) return xtpPaneDockLeft;
  const CXTPDockingPaneBase* base = pPane;
  if (base->GetType() == xtpPaneTypeDockingPane) {
    const auto* pane = static_cast<const CXTPDockingPane*>(base);
    if (!pane->m_pParentContainer) return pane->m_place.side;
    base = pane->m_pParentContainer;
  }
  if (base->GetType() == xtpPaneTypeAutoHidePanel)
    return static_cast<const CXTPDockingPaneAutoHidePanel*>(base)->m_direction;
  if (base->GetType() == xtpPaneTypeTabbedContainer) {
    if (base->m_pParentContainer) base = base->m_pParentContainer;
    if (base->GetType() == xtpPaneTypeAutoHidePanel)
      return static_cast<const CXTPDockingPaneAutoHidePanel*>(base)->m_direction;
  }
  if (base->GetType() == xtpPaneTypeSplitterContainer)
    return static_cast<const CXTPDockingPaneSplitterContainer*>(base)->m_direction;
  // Floating: where its panes were last docked.
  if (base->GetType() == xtpPaneTypeMiniWnd) {
    auto* mini = static_cast<const CXTPDockingPaneMiniWnd*>(base);
    if (mini->m_pTopContainer && mini->m_pTopContainer->GetSelected())
      return mini->m_pTopContainer->GetSelected()->m_place.side;
  }
  if (pPane->GetType() == xtpPaneTypeDockingPane)
    return static_cast<const CXTPDockingPane*>(pPane)->m_place.side;
  return xtpPaneDockLeft;
}

// ---- Sliding ----

void CXTPDockingPaneManager::SlideOut(CXTPDockingPaneAutoHidePanel* pPanel,
                                      CXTPDockingPane* pPane) {
  if (pPanel->m_pSlidOut == pPane) return;
  // A panel shows one pane at a time. The site can refuse the collapse, and then the pane that is
  // out stays and the new one does not come.
  if (pPanel->m_pSlidOut) SlideIn(pPanel);
  if (pPanel->m_pSlidOut) return;
  if (NotifyAction(xtpPaneActionExpanding, pPane)) return;
  // The site may have moved or closed the pane while it answered.
  if (pPane->m_pParentContainer != pPanel) return;
  if (!pPanel->m_pSlider) {
    CXTPDockingPaneTabbedContainer* slider = NewContainer(GetSite());
    // Hidden at once because containers are created visible and this one has no position yet. It
    // is then reused for each slide of the panel.
    slider->ShowWindow(SW_HIDE);
    slider->m_bSlider = true;
    slider->m_pParentContainer = pPanel;
    pPanel->m_pSlider = slider;
  }
  pPanel->m_pSlider->InsertPane(pPane);
  pPanel->m_pSlider->SelectPane(pPane);
  pPanel->m_pSlidOut = pPane;
  pPanel->m_pSlider->m_szDocking = pPane->m_szDocking;
  // Positioned before it is shown, so it does not appear at the place of the previous slide.
  PositionSlider(pPanel);
  pPanel->m_pSlider->ShowWindow(SW_SHOWNA);
  // Over the client area and the other children of the site.
  ::SetWindowPos(pPanel->m_pSlider->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  pPanel->RedrawControl();
  NotifyAction(xtpPaneActionExpanded, pPane);
  ScheduleCheck();
}

void CXTPDockingPaneManager::SlideIn(CXTPDockingPaneAutoHidePanel* pPanel) {
  CXTPDockingPane* pane = pPanel->m_pSlidOut;
  if (!pane) return;
  if (NotifyAction(xtpPaneActionCollapsing, pane)) return;
  // The handler may itself have slid the pane in or brought out another one.
  if (pPanel->m_pSlidOut != pane) return;
  // The pane keeps its tab and stays a member of the panel; only its view over the client area
  // ends.
  pPanel->m_pSlidOut = nullptr;
  if (pPanel->m_pSlider) {
    pPanel->m_pSlider->RemovePane(pane);
    // The slider stays, hidden and empty, for the next pane.
    pPanel->m_pSlider->ShowWindow(SW_HIDE);
  }
  pane->m_bAnnounced = false;
  ParkChild(pane);
  pPanel->RedrawControl();
  NotifyAction(xtpPaneActionCollapsed, pane);
}

// Places the slider against the panel's side over the full length of the client area, as deep as
// the pane's docking size allows. On the right of a client area from 0 to 800, a pane 300 wide
// covers 500 to 800, and one 1000 wide is cut to the whole 800.
void CXTPDockingPaneManager::PositionSlider(CXTPDockingPaneAutoHidePanel* pPanel) {
  CFrameWnd* frame = SiteFrame();
  if (!frame || !pPanel->m_pSlider || !pPanel->m_pSlidOut) return;
  CRect client = frame->GetPaneRect();
  const CSize size = pPanel->m_pSlidOut->m_szDocking;
  CRect rc = client;
  switch (pPanel->m_direction) {
    case xtpPaneDockLeft:
      rc.right = rc.left + std::min<int>(size.cx, client.Width());
      break;
    case xtpPaneDockRight:
      rc.left = rc.right - std::min<int>(size.cx, client.Width());
      break;
    case xtpPaneDockTop:
      rc.bottom = rc.top + std::min<int>(size.cy, client.Height());
      break;
    case xtpPaneDockBottom:
      rc.top = rc.bottom - std::min<int>(size.cy, client.Height());
      break;
  }
  pPanel->m_pSlider->OnSizeParent(rc);
}

// ---- Layout ----

void CXTPDockingPaneManager::SyncFrameBars() {
  // Brings the frame's bars into the order the layout needs: panels first, then rows from the
  // outermost in. The group stands where the first of these bars was, and the others keep their
  // order. With toolbar, row A, status bar and a new outer row B, the result is toolbar, B, A,
  // status bar.
  CFrameWnd* frame = SiteFrame();
  if (!frame) return;
  std::vector<CControlBar*> mine;
  for (auto* panel : m_panels)
    if (panel && panel->m_hWnd) mine.push_back(panel);
  for (auto* row : m_rows)
    if (row->m_hWnd) mine.push_back(row);
  const std::vector<CControlBar*> now = frame->GetControlBars();
  std::vector<CControlBar*> others;
  size_t at = static_cast<size_t>(-1);
  for (CControlBar* bar : now) {
    if (std::find(mine.begin(), mine.end(), bar) != mine.end()) {
      if (at == static_cast<size_t>(-1)) at = others.size();
    } else {
      others.push_back(bar);
    }
  }
  // None of these bars is registered with the frame yet, so they go to the end.
  if (at == static_cast<size_t>(-1)) at = others.size();
  std::vector<CControlBar*> wanted(others.begin(), others.begin() + static_cast<long>(at));
  wanted.insert(wanted.end(), mine.begin(), mine.end());
  wanted.insert(wanted.end(), others.begin() + static_cast<long>(at), others.end());
  // The bars are taken out and added again only when the order really differs.
  if (wanted == now) return;
  for (CControlBar* bar : now) frame->RemoveControlBar(bar);
  for (CControlBar* bar : wanted) {
    frame->AddControlBar(bar);
    // Retire relies on this pointer to take the bar out of the frame again.
    bar->m_pDockSite = frame;
  }
}

void CXTPDockingPaneManager::RecalcFrameLayout() {
  // A request that arrives while a layout is running is dropped, which keeps a layout from
  // starting another inside itself.
  if (m_bInLayout) return;
  CFrameWnd* frame = SiteFrame();
  if (!frame) return;
  m_bInLayout = true;
  // The order of the bars must be settled before the frame hands out space, and the rows can
  // arrange their containers only once they have their own new size.
  SyncFrameBars();
  frame->RecalcLayout();
  for (auto* row : m_rows) row->RepositionContainers();
  for (auto* panel : m_panels) {
    if (!panel || !panel->m_hWnd) continue;
    CRect rc;
    panel->GetClientRect(&rc);
    panel->Reposition(rc);
    panel->Invalidate(FALSE);
    if (panel->m_pSlidOut) PositionSlider(panel);
  }
  for (auto* mini : m_floats) mini->RecalcMiniLayout();
  m_bInLayout = false;
  // The changes may have brought panes into view or out of it.
  ScheduleCheck();
}

void CXTPDockingPaneManager::RedrawPanes() {
  for (auto* c : m_containers) {
    c->RecalcContainerLayout();
    if (c->m_hWnd) c->Invalidate(FALSE);
  }
  for (auto* mini : m_floats) mini->InvalidatePane(FALSE);
  for (auto* panel : m_panels)
    if (panel && panel->m_hWnd) panel->Invalidate(FALSE);
}

void CXTPDockingPaneManager::SetTheme(XTPDockingPanePaintTheme theme) {
  if (theme == xtpPaneThemeOffice2003)
    m_pTheme = std::make_unique<CXTPDockingPaneOffice2003Theme>();
  else
    m_pTheme = std::make_unique<CXTPDockingPaneTheme>();
  // A custom theme needs an object, which only SetCustomTheme receives, so asking for one by id
  // gives the default theme.
  m_themeId = theme == xtpPaneThemeCustom ? xtpPaneThemeDefault : theme;
  for (auto* c : m_containers) ApplyThemeTo(c);
  RecalcFrameLayout();
  RedrawPanes();
}

void CXTPDockingPaneManager::SetCustomTheme(CXTPDockingPaneTheme* pTheme) {
  if (!pTheme) return;
  // The manager takes ownership and deletes the previous theme. The object must come from new and
  // must not be the theme already in use.
  m_pTheme.reset(pTheme);
  m_pTheme->RefreshMetrics();
  m_themeId = xtpPaneThemeCustom;
  for (auto* c : m_containers) ApplyThemeTo(c);
  RecalcFrameLayout();
  RedrawPanes();
}

// ---- Notifications ----

LRESULT CXTPDockingPaneManager::NotifyOwner(WPARAM nCode, LPARAM lParam) {
  CWnd* site = GetSite();
  // SendMessage runs the site's handler before it returns, and that handler may call the manager
  // again. Without a site the answer is 0, which reads as consent.
  return site ? site->SendMessage(XTPWM_DOCKINGPANE_NOTIFY, nCode, lParam) : 0;
}

BOOL CXTPDockingPaneManager::NotifyAction(XTPDockingPaneAction action, CXTPDockingPane* pPane,
                                          CXTPDockingPaneBase* pDockContainer,
                                          XTPDockingPaneDirection dockDirection) {
  // Lives on the stack, so the site may use it only while it handles the message. The "-ed"
  // actions return bCancel too, but their callers ignore it.
  XTP_DOCKINGPANE_ACTION info{action, FALSE, pPane, pDockContainer, dockDirection};
  NotifyOwner(XTP_DPN_ACTION, reinterpret_cast<LPARAM>(&info));
  return info.bCancel;
}

void CXTPDockingPaneManager::ScheduleCheck() {
  // One pending message is enough however many changes are made before it arrives.
  if (m_bCheckPosted || !m_pHelper || !::IsWindow(m_pHelper->m_hWnd)) return;
  // If posting fails the flag stays false and the next call tries again.
  m_bCheckPosted = m_pHelper->PostMessage(WM_XTP_DOCKINGPANE_IDLE) != FALSE;
}

bool CXTPDockingPaneManager::IsPaneShownNow(const CXTPDockingPane* pPane) const {
  const CXTPDockingPaneBase* base = pPane->m_pParentContainer;
  if (!base) return false;
  if (base->GetType() == xtpPaneTypeAutoHidePanel) {
    auto* panel = static_cast<const CXTPDockingPaneAutoHidePanel*>(base);
    return panel->m_pSlidOut == pPane && panel->m_pSlider && panel->m_pSlider->IsWindowVisible();
  }
  auto* c = static_cast<const CXTPDockingPaneTabbedContainer*>(base);
  // Looks at the style bits and not at IsWindowVisible, which also depends on the parents: hiding
  // the site does not make its docked panes count as hidden and be announced once more.
  if (c->GetSelected() != pPane || !c->m_hWnd || !(c->GetStyle() & WS_VISIBLE)) return false;
  if (auto* row = dynamic_cast<const CXTPDockingPaneSplitterContainer*>(c->m_pParentContainer))
    return row->m_hWnd && (row->GetStyle() & WS_VISIBLE);
  if (auto* mini = dynamic_cast<const CXTPDockingPaneMiniWnd*>(c->m_pParentContainer))
    return mini->m_hWnd && (mini->GetStyle() & WS_VISIBLE);
  return false;
}

void CXTPDockingPaneManager::CheckShownPanes() {
  // Walks over ids and not pointers or the list itself, because each notification may create or
  // destroy panes.
  std::vector<int> ids;
  for (CXTPDockingPane* p : m_panes) ids.push_back(p->m_nID);
  for (int id : ids) {
    // The site may destroy panes while it answers.
    CXTPDockingPane* p = FindPane(id);
    if (!p) continue;
    if (!IsPaneShownNow(p)) {
      // Being out of view arms the next announcement.
      p->m_bAnnounced = false;
      continue;
    }
    if (p->m_bAnnounced) continue;
    // Set before the call so that a check started by the site's handler does not announce the pane
    // a second time.
    p->m_bAnnounced = true;
    NotifyOwner(XTP_DPN_SHOWWINDOW, reinterpret_cast<LPARAM>(p));
  }
}

// ---- Layouts ----

void CXTPDockingPaneManager::GetLayout(CXTPDockingPaneLayout* pLayout) const {
  if (!pLayout) return;
  pLayout->Clear();
  auto containerInfo = [](const CXTPDockingPaneTabbedContainer* c) {
    CXTPDockingPaneLayout::ContainerInfo info;
    for (CXTPDockingPane* p : c->GetPanes()) info.panes.push_back(p->m_nID);
    // 0 stands for no selected pane.
    info.selected = c->GetSelected() ? c->GetSelected()->m_nID : 0;
    info.docking = c->m_szDocking;
    return info;
  };
  for (const CXTPDockingPane* p : m_panes) {
    CXTPDockingPaneLayout::PaneInfo info;
    info.id = p->m_nID;
    info.title = p->m_strTitle;
    info.tabCaption = p->m_strTabCaption;
    info.iconId = p->m_nIconId;
    info.options = p->m_dwOptions;
    info.docking = p->m_szDocking;
    info.minTrack = p->m_szMinTrack;
    info.maxTrack = p->m_szMaxTrack;
    info.place = p->m_place.kind;
    // The side where the pane is now, found through its holders; for a closed pane this is its
    // remembered side.
    info.side = GetPaneDirection(p);
    info.floatRect = p->m_place.floatRect;
    info.attachTo = p->m_place.attachTo;
    pLayout->m_panes.push_back(info);
  }
  for (const auto* row : m_rows) {
    CXTPDockingPaneLayout::RowInfo info;
    info.side = row->m_direction;
    for (const auto* c : row->m_containers) info.containers.push_back(containerInfo(c));
    pLayout->m_rows.push_back(info);
  }
  for (const auto* mini : m_floats) {
    if (!mini->m_pTopContainer) continue;
    CXTPDockingPaneLayout::FloatInfo info;
    if (mini->m_hWnd) mini->GetWindowRect(&info.rect);
    info.container = containerInfo(mini->m_pTopContainer);
    pLayout->m_floats.push_back(info);
  }
  for (const auto* panel : m_panels) {
    if (!panel || panel->GetItemCount() == 0) continue;
    CXTPDockingPaneLayout::HiddenInfo info;
    info.side = panel->m_direction;
    for (CXTPDockingPane* p : panel->GetPanes()) info.panes.push_back(p->m_nID);
    pLayout->m_hidden.push_back(info);
  }
}

void CXTPDockingPaneManager::SetLayout(const CXTPDockingPaneLayout* pLayout) {
  if (!pLayout || !GetSite()) return;
  // The layout may be ours and change while we rebuild: work on a copy.
  CXTPDockingPaneLayout layout;
  layout.Copy(pLayout);

  for (auto* panel : m_panels)
    if (panel && panel->m_pSlidOut) SlideIn(panel);
  // Goes over a copy because Detach can reach the site through SlideIn, and the site may change
  // the list.
  for (CXTPDockingPane* p : std::vector<CXTPDockingPane*>(m_panes)) Detach(p, false);
  m_pActivePane = nullptr;

  for (const CXTPDockingPaneLayout::PaneInfo& info : layout.m_panes) {
    CXTPDockingPane* p = FindPane(info.id);
    // A pane that already exists keeps its own title, caption, icon and options; only a new one
    // takes them from the layout. Sizes and place are set for both. Panes the layout does not name
    // stay in the manager, closed.
    if (!p) {
      p = Make<CXTPDockingPane>(OnCreatePane(xtpPaneTypeDockingPane, &layout));
      p->m_pManager = this;
      p->m_nID = info.id;
      p->m_strTitle = info.title;
      p->m_strTabCaption = info.tabCaption;
      p->m_nIconId = info.iconId;
      p->m_dwOptions = info.options;
      m_panes.push_back(p);
    }
    p->m_szDocking = info.docking;
    p->m_szMinTrack = info.minTrack;
    p->m_szMaxTrack = info.maxTrack;
    // Starts from an empty place, since band and slot referred to rows that are gone.
    p->m_place = CXTPDockingPane::Place{};
    p->m_place.kind = info.place;
    p->m_place.side = info.side;
    p->m_place.floatRect = info.floatRect;
    p->m_place.attachTo = info.attachTo;
    p->m_bAnnounced = false;
  }

  // Each pane goes to one place only, whatever the layout says.
  std::vector<int> placed;
  // Turns ids into panes, dropping unknown ids and those already used. If a row lists 5 and 7 and
  // a later frame lists 7 and 9, the frame gets only 9.
  auto take = [&](const std::vector<int>& ids) {
    std::vector<CXTPDockingPane*> panes;
    for (int id : ids) {
      CXTPDockingPane* p = FindPane(id);
      if (!p || std::find(placed.begin(), placed.end(), id) != placed.end()) continue;
      placed.push_back(id);
      panes.push_back(p);
    }
    return panes;
  };
  auto fill = [&](CXTPDockingPaneTabbedContainer* c, const std::vector<CXTPDockingPane*>& panes,
                  const CXTPDockingPaneLayout::ContainerInfo& info) {
    c->m_szDocking = info.docking;
    for (CXTPDockingPane* p : panes) c->InsertPane(p);
    // The saved selection counts only if that pane really ended up in this container; it may be 0
    // or have been placed elsewhere.
    if (CXTPDockingPane* sel = FindPane(info.selected); sel && sel->m_pParentContainer == c)
      c->SelectPane(sel);
  };
  for (const auto& rowInfo : layout.m_rows) {
    CXTPDockingPaneSplitterContainer* row = nullptr;
    for (const auto& ci : rowInfo.containers) {
      std::vector<CXTPDockingPane*> panes = take(ci.panes);
      if (panes.empty()) continue;
      // The row is made with its first usable container, so a row whose panes are all unknown
      // leaves nothing behind. Appending keeps the saved order, outermost first.
      if (!row) row = NewRow(rowInfo.side, static_cast<int>(m_rows.size()));
      CXTPDockingPaneTabbedContainer* c = NewContainer(row);
      fill(c, panes, ci);
      PlaceInRow(row, c, static_cast<int>(row->m_containers.size()));
      for (CXTPDockingPane* p : panes) {
        p->m_place.kind = 1;
        p->m_place.side = rowInfo.side;
      }
    }
  }
  for (const auto& fi : layout.m_floats) {
    std::vector<CXTPDockingPane*> panes = take(fi.container.panes);
    if (panes.empty()) continue;
    auto* mini = Make<CXTPDockingPaneMiniWnd>(OnCreatePane(xtpPaneTypeMiniWnd, &layout));
    mini->m_pManager = this;
    if (!mini->CreateFrame(GetSite(), fi.rect)) {
      // The panes stay closed with the place set above, so they can still be shown later.
      delete mini;
      continue;
    }
    CXTPDockingPaneTabbedContainer* c = NewContainer(mini);
    c->m_pParentContainer = mini;
    mini->m_pTopContainer = c;
    fill(c, panes, fi.container);
    for (CXTPDockingPane* p : panes) {
      p->m_place.kind = 2;
      p->m_place.floatRect = fi.rect;
    }
    m_floats.push_back(mini);
    mini->InvalidatePane(TRUE);
    mini->ShowWindow(SW_SHOWNA);
  }
  for (const auto& hi : layout.m_hidden) {
    std::vector<CXTPDockingPane*> panes = take(hi.panes);
    if (panes.empty()) continue;
    // A second group for the same side joins the panel made for the first.
    CXTPDockingPaneAutoHidePanel* panel = EnsurePanel(hi.side);
    for (CXTPDockingPane* p : panes) {
      CXTPTabManagerItem* item = panel->InsertItem(-1, p->GetTabCaption().c_str());
      item->SetData(reinterpret_cast<DWORD_PTR>(p));
      p->m_pParentContainer = panel;
    }
  }
  RemoveEmpty();
  // The panes placed here are not reported through docked, floated or pinned actions; the check
  // that this call schedules announces those that are in view.
  RecalcFrameLayout();
}
