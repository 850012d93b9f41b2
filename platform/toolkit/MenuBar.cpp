/*
 * Sets up a toolbar as a fixed, stretched menu bar and fills it from a menu resource or handle,
 * both through the inherited LoadMenu.
 */
#include "toolkit/MenuBar.h"

#include "toolkit/Controls.h"
#include "win/Menu.h"

IMPLEMENT_DYNCREATE(CXTPMenuBar, CXTPToolBar)

CXTPMenuBar::CXTPMenuBar() {
  m_nBarID = XTP_IDW_MENUBAR;
  m_dwFlags |= xtpFlagStretched;
  m_nRow = 0;
  m_bGripper = FALSE;
  m_bCloseable = FALSE;
  m_bBuiltIn = TRUE;
}

CXTPMenuBar::~CXTPMenuBar() = default;

BOOL CXTPMenuBar::LoadMenuBar(UINT nIDResource) {
  CMenu menu;
  if (!menu.LoadMenu(nIDResource)) return FALSE;
  if (!LoadMenu(&menu, TRUE)) return FALSE;
  // Recorded only after success, so a failed load keeps the previous id.
  m_nMenuID = nIDResource;
  return TRUE;
}

BOOL CXTPMenuBar::LoadMenuBar(HMENU hMenu) {
  CMenu* pMenu = CMenu::FromHandle(hMenu);
  return pMenu ? LoadMenu(pMenu, TRUE) : FALSE;
}

// The id names a menu here, and the icon flag has no effect.
BOOL CXTPMenuBar::LoadToolBar(UINT nIDResource, BOOL) { return LoadMenuBar(nIDResource); }
