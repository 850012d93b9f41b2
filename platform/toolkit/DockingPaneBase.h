#pragma once
// Docking panes: the kinds, directions, options and notifications of the docking framework and
// the base that panes and their containers share.
//
// The site (the frame the manager is installed on) hears of the panes through
// XTPWM_DOCKINGPANE_NOTIFY: wParam is one of the XTP_DPN_ codes, lParam its data.
//   XTP_DPN_SHOWWINDOW  lParam the pane. The pane has just become visible (selected in a shown
//                       container, or slid out); one without a window (IsValid() false) asks
//                       the site to Attach one. Sent after the change, from the message loop.
//   XTP_DPN_CLOSEPANE   lParam the pane, before it closes; a non-zero answer keeps it open.
//   XTP_DPN_ACTION      lParam an XTP_DOCKINGPANE_ACTION; the "-ing" actions can be refused by
//                       setting bCancel, the "-ed" ones tell what happened.

#include <memory>
#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Messages.h"
#include "win/Types.h"

class CDC;
class CXTPDockingPane;
class CXTPDockingPaneManager;

// The docking notification message of the toolkit.
constexpr UINT XTPWM_DOCKINGPANE_NOTIFY = 10925;

constexpr WPARAM XTP_DPN_SHOWWINDOW = 1;
constexpr WPARAM XTP_DPN_RCLICK = 2;
constexpr WPARAM XTP_DPN_CLOSEPANE = 3;
constexpr WPARAM XTP_DPN_ACTION = 4;

// Caption button ids.
constexpr UINT XTP_IDS_DOCKINGPANE_AUTOHIDE = 9900;
constexpr UINT XTP_IDS_DOCKINGPANE_CLOSE = 9901;
constexpr UINT XTP_IDS_DOCKINGPANE_MAXIMIZE = 9907;
constexpr UINT XTP_IDS_DOCKINGPANE_RESTORE = 9908;
constexpr UINT XTP_IDS_DOCKINGPANE_MENU = 9909;

enum XTPDockingPaneDirection {
  xtpPaneDockLeft = 0,
  xtpPaneDockRight = 1,
  xtpPaneDockTop = 2,
  xtpPaneDockBottom = 3,
};

enum XTPDockingPaneType {
  xtpPaneTypeDockingPane = 0,
  xtpPaneTypeTabbedContainer = 1,
  xtpPaneTypeSplitterContainer = 2,
  xtpPaneTypeMiniWnd = 3,
  xtpPaneTypeClient = 4,
  xtpPaneTypeAutoHidePanel = 5,
};

enum XTPDockingPaneOptions {
  xtpPaneNoCloseable = 0x01,
  xtpPaneNoHideable = 0x02,
  xtpPaneNoFloatable = 0x04,
  xtpPaneNoCaption = 0x08,
  xtpPaneHasMenuButton = 0x10,
  xtpPaneNoDockable = 0x20,
};

enum XTPDockingPaneAction {
  xtpPaneActionFloating = 0,
  xtpPaneActionFloated = 1,
  xtpPaneActionClosing = 2,
  xtpPaneActionClosed = 3,
  xtpPaneActionDocking = 4,
  xtpPaneActionDocked = 5,
  xtpPaneActionAttaching = 6,
  xtpPaneActionAttached = 7,
  // The pane's container goes into or out of its side's auto-hide panel.
  xtpPaneActionPinning = 8,
  xtpPaneActionPinned = 9,
  // An auto-hidden pane slides back in / slides out over the client area.
  xtpPaneActionCollapsing = 10,
  xtpPaneActionCollapsed = 11,
  xtpPaneActionExpanding = 12,
  xtpPaneActionExpanded = 13,
  xtpPaneActionActivated = 14,
  xtpPaneActionDeactivated = 15,
  xtpPaneActionDragging = 16,
  xtpPaneActionSplitterResizing = 17,
};

class CXTPDockingPaneBase;

// lParam of XTP_DPN_ACTION.
struct XTP_DOCKINGPANE_ACTION {
  XTPDockingPaneAction action;
  BOOL bCancel;
  CXTPDockingPane* pPane;
  // Where the pane goes: the neighbour it docks or attaches to (may be null).
  CXTPDockingPaneBase* pDockContainer;
  XTPDockingPaneDirection dockDirection;
};

// What panes, containers and the client area have in common: their kind, their manager, the
// container they sit in and the size they ask for when docked.
class CXTPDockingPaneBase {
 public:
  explicit CXTPDockingPaneBase(XTPDockingPaneType type) : m_type(type) {}
  virtual ~CXTPDockingPaneBase() = default;
  CXTPDockingPaneBase(const CXTPDockingPaneBase&) = delete;
  CXTPDockingPaneBase& operator=(const CXTPDockingPaneBase&) = delete;

  XTPDockingPaneType GetType() const { return m_type; }
  CXTPDockingPaneManager* GetDockingPaneManager() const { return m_pManager; }
  // The container this one sits in: a tabbed container for a pane (the auto-hide panel while
  // the pane is hidden), a splitter (docked), mini window (floating) or panel for a tabbed
  // container; null when closed.
  CXTPDockingPaneBase* GetContainer() const { return m_pParentContainer; }
  // The docking size: cx is the width when docked left or right, cy the height when docked at
  // the top or bottom.
  CSize GetDockingSize() const { return m_szDocking; }
  void SetDockingSize(CSize size) { m_szDocking = size; }
  // The layout gives the object its rectangle (site client coordinates for docked objects).
  virtual void OnSizeParent(CRect rect) { m_rcLast = rect; }
  CRect GetLastRect() const { return m_rcLast; }

  CSize m_szDocking;

 protected:
  friend class CXTPDockingPaneManager;
  friend class CXTPDockingPaneLayout;
  XTPDockingPaneType m_type;
  CXTPDockingPaneManager* m_pManager = nullptr;       // not owned
  CXTPDockingPaneBase* m_pParentContainer = nullptr;  // not owned
  CRect m_rcLast;
};

// A button in a container's caption.
class CXTPDockingPaneCaptionButton {
 public:
  CXTPDockingPaneCaptionButton(UINT nID, CXTPDockingPaneBase* pOwner)
      : m_nID(nID), m_pOwner(pOwner) {}

  UINT GetID() const { return m_nID; }
  CXTPDockingPaneBase* GetOwner() const { return m_pOwner; }
  // Empty while the button is not shown.
  CRect GetRect() const { return m_rc; }
  // Bits for the owner's own use (bit 0: the button may show).
  DWORD GetState() const { return m_dwState; }
  void SetState(DWORD dwState) { m_dwState = dwState; }
  // Held down: the left button went down on it and the mouse is still over it.
  BOOL IsPressed() const { return m_bPressed; }
  // Under the mouse.
  BOOL IsHot() const { return m_bHot; }
  // The glyph of the toolkit's own ids in its rectangle (nothing for other ids).
  void DrawGlyph(CDC* pDC, COLORREF clr) const;
  // The look without a theme: the glyph, framed while pressed.
  void Draw(CDC* pDC, COLORREF clr) const;

 private:
  friend class CXTPDockingPaneTabbedContainer;
  friend class CXTPDockingPaneMiniWnd;
  friend class CXTPCaptionButtonTracker;
  UINT m_nID;
  CXTPDockingPaneBase* m_pOwner;  // not owned
  CRect m_rc;
  DWORD m_dwState = 1;
  BOOL m_bPressed = FALSE;
  BOOL m_bHot = FALSE;
};

// The caption buttons of a container or a floating frame.
using CXTPDockingPaneCaptionButtons = std::vector<std::unique_ptr<CXTPDockingPaneCaptionButton>>;

inline CXTPDockingPaneCaptionButton* FindCaptionButtonIn(
    const CXTPDockingPaneCaptionButtons& buttons, UINT nID) {
  for (const auto& b : buttons)
    if (b->GetID() == nID) return b.get();
  return nullptr;
}

// The hot and pressed states of one window's caption buttons as the mouse moves over them and
// presses them. A press on a button captures the mouse; the button stays pressed while the
// mouse is over it, and a release over it is the click. Each call answers whether a state
// changed (the window redraws).
class CXTPCaptionButtonTracker {
 public:
  explicit CXTPCaptionButtonTracker(CXTPDockingPaneCaptionButtons& buttons) : m_buttons(buttons) {}
  // The shown button under the point, or null.
  CXTPDockingPaneCaptionButton* HitTest(CPoint pt) const;
  // The mouse moved to pt (client coordinates).
  bool OnMouseMove(CPoint pt);
  // The mouse left the window.
  bool OnMouseLeave();
  // A press at pt: TRUE when it is on a button (which is now pressed; the caller captures).
  bool OnButtonDown(CPoint pt);
  // The release: the button clicked (the release was over the pressed button), or null.
  CXTPDockingPaneCaptionButton* OnButtonUp(CPoint pt);
  // The capture went elsewhere: the press ends without a click.
  bool Cancel();
  bool IsTracking() const { return m_pPressed != nullptr; }

 private:
  CXTPDockingPaneCaptionButtons& m_buttons;
  CXTPDockingPaneCaptionButton* m_pPressed = nullptr;  // the button the press began on
};

// The button with that id, made for pOwner when missing (*pbAdded tells which).
inline CXTPDockingPaneCaptionButton* AddCaptionButtonTo(CXTPDockingPaneCaptionButtons& buttons,
                                                        UINT nID, CXTPDockingPaneBase* pOwner,
                                                        bool* pbAdded) {
  *pbAdded = false;
  if (CXTPDockingPaneCaptionButton* b = FindCaptionButtonIn(buttons, nID)) return b;
  buttons.push_back(std::make_unique<CXTPDockingPaneCaptionButton>(nID, pOwner));
  *pbAdded = true;
  return buttons.back().get();
}
