#pragma once
// A docking pane: an id, a title, options and a child window shown in the pane's area while
// the pane is the selected one of a shown container. The manager creates panes (by run-time
// class through its factory) and moves them between containers.

#include <string>

#include "toolkit/DockingPaneBase.h"
#include "win/CmdTarget.h"
#include "win/Wnd.h"

class CXTPDockingPaneTabbedContainer;

class CXTPDockingPane : public CCmdTarget, public CXTPDockingPaneBase {
  DECLARE_DYNCREATE(CXTPDockingPane)

 public:
  CXTPDockingPane();
  ~CXTPDockingPane() override;

  int GetID() const { return m_nID; }
  std::string GetTitle() const { return m_strTitle; }
  // The text the pane keeps for whoever asks which pane is the current one: its title, unless
  // a kind of pane keeps another (a trade pane keeps its trade service id).
  virtual std::string GetKeptText() const { return m_strTitle; }
  void SetTitle(LPCSTR lpszTitle);
  // The tab's text; the title when none was set.
  std::string GetTabCaption() const {
    return m_strTabCaption.empty() ? m_strTitle : m_strTabCaption;
  }
  void SetTabCaption(LPCSTR lpszCaption);
  UINT GetIconId() const { return m_nIconId; }
  void SetIconId(UINT nIconId) { m_nIconId = nIconId; }
  // XTPDockingPaneOptions bits.
  DWORD GetOptions() const { return m_dwOptions; }
  void SetOptions(DWORD dwOptions);

  // Limits of the docked size (0: none).
  CSize GetMinTrackSize() const { return m_szMinTrack; }
  void SetMinTrackSize(CSize size);
  CSize GetMaxTrackSize() const { return m_szMaxTrack; }
  void SetMaxTrackSize(CSize size);

  // ---- The child window (owned by the caller) ----
  // The window becomes a child of the pane's container and fills the pane's area while the
  // pane is shown; it is hidden otherwise. Null detaches.
  void Attach(CWnd* pWnd);
  // Detaches and returns the window (hidden, a child of the site again).
  CWnd* Detach();
  CWnd* GetChild() const;
  HWND GetPaneHwnd() const { return m_hwndChild; }
  // The pane has its window.
  BOOL IsValid() const { return GetChild() != nullptr; }

  // ---- State ----
  void Select();
  void Close();
  void Hide();
  BOOL IsClosed() const { return m_pParentContainer == nullptr; }
  // In an auto-hide panel.
  BOOL IsHidden() const;
  BOOL IsFloating() const;
  // The selected pane of its container (or the pane slid out of its panel).
  BOOL IsSelected() const;
  // Docked, floating or hidden before (ShowPane puts it back there).
  BOOL WasDocked() const { return m_place.kind != 0; }

 protected:
  friend class CXTPDockingPaneManager;
  friend class CXTPDockingPaneLayout;
  friend class CXTPDockingPaneTabbedContainer;
  friend class CXTPDockingPaneAutoHidePanel;

  // Where a closed pane comes back.
  struct Place {
    int kind = 0;  // 0 never placed, 1 docked, 2 floating, 3 hidden
    XTPDockingPaneDirection side = xtpPaneDockLeft;
    int band = 0;      // index of the docked row among the manager's rows
    int slot = 0;      // index of the container in its row
    int attachTo = 0;  // id of a pane that shared the container (0: none)
    CRect floatRect;   // screen rectangle of the floating frame
  };

  int m_nID = 0;
  std::string m_strTitle;
  std::string m_strTabCaption;
  UINT m_nIconId = 0;
  DWORD m_dwOptions = 0;
  CSize m_szMinTrack;
  CSize m_szMaxTrack;
  CWnd* m_pChild = nullptr;  // not owned
  HWND m_hwndChild = nullptr;
  Place m_place;
  // XTP_DPN_SHOWWINDOW went out since the pane last became visible.
  bool m_bAnnounced = false;
};
