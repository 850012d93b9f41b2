#pragma once
// A toolbar: a command bar docked along an edge of the site frame or floating in a small frame
// of its own, loaded from a toolbar resource or filled in code.

#include <vector>

#include "toolkit/CommandBar.h"

class CXTPFloatingFrame;

class CXTPToolBar : public CXTPCommandBar {
  DECLARE_DYNCREATE(CXTPToolBar)

 public:
  CXTPToolBar();
  ~CXTPToolBar() override;

  // One button per command id of the resource (a 0 starts a group), each offered to the site
  // first (WM_XTP_CREATECONTROL); the bar's controls are replaced and its bar id becomes
  // nIDResource. FALSE, with the controls unchanged, when the resource is missing.
  virtual BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE);
  // The same from a list of command ids given in code (0: the next button starts a group); the
  // bar then counts as the user's (its controls are kept with the bar state).
  BOOL SetButtons(const std::vector<UINT>& commands);
  // Whether the bar came from a resource (a bar filled in code is the user's: its controls are
  // kept with the bar state).
  BOOL IsBuiltIn() const { return m_bBuiltIn; }
  void SetBuiltIn(BOOL bBuiltIn) { m_bBuiltIn = bBuiltIn; }

  // Where the bar may go: xtpFlagAlign*, xtpFlagFloating, xtpFlagHideWrap, xtpFlagStretched.
  // A bar that may not stay where it is moves to the first place it may take.
  void EnableDocking(DWORD dwFlags);

  void SetVisible(BOOL bVisible) override;

  BOOL IsCloseable() const { return m_bCloseable; }
  void SetCloseable(BOOL bCloseable) { m_bCloseable = bCloseable; }
  BOOL IsCustomizable() const { return m_bCustomizable; }
  void SetCustomizable(BOOL bCustomizable) { m_bCustomizable = bCustomizable; }

  // The row of the bar within its dock (bars of one row are laid out left to right and wrap
  // when the row is full).
  int GetRow() const { return m_nRow; }
  void SetRow(int nRow) { m_nRow = nRow; }
  // Where the floating frame sits (screen coordinates).
  CPoint GetFloatingPos() const { return m_ptFloating; }
  void SetFloatingPos(CPoint pt) { m_ptFloating = pt; }
  // The frame the bar floats in (null while docked).
  CXTPFloatingFrame* GetFloatingFrame() const { return m_pFloatingFrame; }

 protected:
  void OnRButtonDown(UINT nFlags, CPoint point) override;

  void OnControlsChanged() override;
  void FillButtons(const std::vector<UINT>& commands);
  // Destroys the floating frame (after the bar left it).
  void DestroyFloatingFrame();

  friend class CXTPCommandBars;
  friend class CXTPFloatingFrame;

  CXTPFloatingFrame* m_pFloatingFrame = nullptr;  // not owned: deletes itself with its window
  BOOL m_bBuiltIn = FALSE;
  BOOL m_bCloseable = TRUE;
  BOOL m_bCustomizable = TRUE;
  int m_nRow = 1;
  CPoint m_ptFloating{-1, -1};
};
