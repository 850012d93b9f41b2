/*
 * Owns the toolbars, the menu bar and four edge dock bars of a frame window, and arranges,
 * redraws, saves and restores them. Adding, docking, floating or removing a bar edits m_arrBars,
 * puts the bar's window under a dock bar or floating frame, and ends in RecalcFrameLayout. A lock
 * count holds that layout back, so a batch of changes costs one pass when the last lock goes.
 * Frame messages and keys enter through OnFrameWndMsg and PreTranslateFrameMessage. The site must
 * be set and have a window before docking, adding or layout has any effect.
 */
#include "toolkit/CommandBars.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "toolkit/Control.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/DockBar.h"
#include "toolkit/MenuBar.h"
#include "toolkit/PopupBar.h"
#include "toolkit/ToolBar.h"
#include "win/Document.h"
#include "win/Menu.h"
#include "win/WinApp.h"

IMPLEMENT_DYNCREATE(CXTPCommandBars, CCmdTarget)

namespace {

// The order must match the values of XTPBarPosition: EnableDocking stores a dock under its index
// here, while GetDockBar uses the position itself as the index. PrepareFrameLayout also relies on
// index 0 being the top.
constexpr XTPBarPosition kDockPositions[4] = {xtpBarTop, xtpBarBottom, xtpBarLeft, xtpBarRight};

std::string SubKey(LPCSTR lpszSection, const std::string& name) {
  return std::string(lpszSection ? lpszSection : "") + "\\" + name;
}

// "type,id,style,group,caption" of a control kept with a user's bar.
std::string ControlText(const CXTPControl* pControl) {
  // The caption comes last because it may hold commas itself; the four fields before it cannot, so
  // the reader can split at the first four commas.
  return std::to_string(static_cast<int>(pControl->GetType())) + "," +
         std::to_string(pControl->GetID()) + "," +
         std::to_string(static_cast<int>(pControl->GetStyle())) + "," +
         (pControl->GetBeginGroup() ? "1" : "0") + "," + pControl->GetCaption();
}

// Reads back what ControlText wrote. cs and group are touched only after every field has passed,
// so a refused text leaves them as they were.
bool ParseControlText(const std::string& text, XTP_COMMANDBARS_CREATECONTROL& cs, bool& group) {
  size_t p[4];
  size_t from = 0;
  // Finds the first four commas only. In "1,100,0,1,Cut, now" they stand at 1, 5, 7 and 9, so the
  // caption starts at 10 and keeps its own comma: "Cut, now".
  for (size_t& comma : p) {
    comma = text.find(',', from);
    if (comma == std::string::npos) return false;
    from = comma + 1;
  }
  // Takes the characters from b up to but not including e. Empty parts and trailing characters
  // such as "12x" are refused, and a number too large for strtol comes back as the limit of long,
  // which the range test then rejects.
  auto number = [&](size_t b, size_t e, long lo, long hi, long& out) {
    const std::string part = text.substr(b, e - b);
    if (part.empty()) return false;
    char* end = nullptr;
    out = std::strtol(part.c_str(), &end, 10);
    return *end == '\0' && out >= lo && out <= hi;
  };
  long type = 0, id = 0, style = 0, grp = 0;
  // The bounds keep the casts below within the enums' first and last values, and the ID within the
  // 16 bits a WM_COMMAND can carry.
  if (!number(0, p[0], xtpControlButton, xtpControlLabel, type) ||
      !number(p[0] + 1, p[1], 0, 0xFFFF, id) ||
      !number(p[1] + 1, p[2], xtpButtonAutomatic, xtpButtonIconAndCaptionBelow, style) ||
      !number(p[2] + 1, p[3], 0, 1, grp))
    return false;
  cs.controlType = static_cast<XTPControlType>(type);
  cs.nID = static_cast<UINT>(id);
  cs.buttonStyle = static_cast<XTPButtonStyle>(style);
  cs.strCaption = text.substr(p[3] + 1);
  group = grp != 0;
  return true;
}

}  // namespace

// No window is made here. Dock bars need the site's window, so they wait for EnableDocking.
CXTPCommandBars::CXTPCommandBars()
    : m_pPaintManager(
          CXTPPaintManager::CreateTheme(XTPHasCustomTheme() ? xtpThemeCustom : xtpThemeClassic)),
      m_pShortcutManager(std::make_unique<CXTPShortcutManager>(this)),
      m_pToolTipContext(std::make_unique<CXTPToolTipContext>()),
      m_pOptions(std::make_unique<CXTPCommandBarsOptions>()) {}

// The raised lock turns the RecalcFrameLayout call inside RemoveAll into a mere pending flag. The
// bars go before the dock bars, because a docked bar's window is a child of its dock's window and
// would be destroyed along with it.
CXTPCommandBars::~CXTPCommandBars() {
  ++m_nLockRecalc;  // nothing to lay out any more
  RemoveAll();
  for (std::unique_ptr<CXTPDockBar>& pDock : m_pDocks) {
    if (pDock && pDock->GetSafeHwnd()) pDock->DestroyWindow();
    pDock.reset();
  }
}

// Makes the manager from a runtime class, with null standing for CXTPCommandBars itself. An
// unrelated class or one that cannot create its object gives null, and the unique_ptr frees an
// object that fails the cast.
CXTPCommandBars* CXTPCommandBars::CreateCommandBars(CRuntimeClass* pCommandBarsClass) {
  if (!pCommandBarsClass) pCommandBarsClass = RUNTIME_CLASS(CXTPCommandBars);
  if (!pCommandBarsClass->IsDerivedFrom(RUNTIME_CLASS(CXTPCommandBars))) return nullptr;
  std::unique_ptr<CObject> pObject(pCommandBarsClass->CreateObject());
  auto* pCommandBars = dynamic_cast<CXTPCommandBars*>(pObject.get());
  if (pCommandBars) pObject.release();  // the caller owns it
  return pCommandBars;
}

// ---- Site ----

void CXTPCommandBars::SetSite(CFrameWnd* pFrame) { m_pFrame = pFrame; }

// Can be called again at will: docks that exist are kept, and a slot whose window could not be
// created stays null and is tried again next time. SetMenu and Add call it for that reason, so a
// program need not do so first.
void CXTPCommandBars::EnableDocking() {
  if (!m_pFrame || !m_pFrame->GetSafeHwnd()) return;
  for (int i = 0; i < 4; ++i) {
    if (m_pDocks[i]) continue;
    auto pDock = std::make_unique<CXTPDockBar>(this, kDockPositions[i]);
    if (!pDock->Create(m_pFrame)) continue;
    m_pDocks[i] = std::move(pDock);
  }
}

// Positions outside the four edges, floating included, give null, as does an edge whose dock was
// never created. Callers test for it before attaching a bar.
CXTPDockBar* CXTPCommandBars::GetDockBar(XTPBarPosition position) const {
  const int i = static_cast<int>(position);
  return i >= 0 && i < 4 ? m_pDocks[i].get() : nullptr;
}

// ---- Bars ----

CXTPToolBar* CXTPCommandBars::CreateBar(CRuntimeClass* pClass, LPCSTR lpszName) {
  // Makes the bar object only: it has no window and is not in m_arrBars yet. The caller has to
  // list it and pass it to AttachBar, or delete it.
  if (!pClass) pClass = RUNTIME_CLASS(CXTPToolBar);
  if (!pClass->IsDerivedFrom(RUNTIME_CLASS(CXTPToolBar))) return nullptr;
  std::unique_ptr<CObject> pObject(pClass->CreateObject());
  auto* pBar = dynamic_cast<CXTPToolBar*>(pObject.get());
  if (!pBar) return nullptr;
  pObject.release();  // the caller puts it in the list
  pBar->SetCommandBars(this);
  pBar->m_strTitle = lpszName ? lpszName : "";
  // A class that sets its own ID keeps it; the others take the next number. GetToolBar and the
  // saved state find bars by this ID.
  if (pBar->GetBarID() == 0) pBar->SetBarID(m_nNextBarID++);
  return pBar;
}

// Puts the bar's window under its new parent, creating it the first time and re-parenting it
// afterwards. The bar should already be listed, and m_pFrame must be valid for a floating
// position. No layout of the site happens here, so callers follow up with RecalcFrameLayout.
void CXTPCommandBars::AttachBar(CXTPToolBar* pBar, XTPBarPosition pos) {
  const DWORD style = WS_CHILD | WS_CLIPCHILDREN | (pBar->IsVisible() ? WS_VISIBLE : 0u);
  if (pos == xtpBarFloating) {
    if (!pBar->m_pFloatingFrame) {
      CPoint pt = pBar->m_ptFloating;
      // (-1, -1) means the bar has never had a floating place. It then starts 100 pixels in from
      // the site's corner: with the site at (200, 150) the frame opens at (300, 250).
      if (pt.x == -1 && pt.y == -1) {
        CRect rcSite;
        m_pFrame->GetWindowRect(&rcSite);
        pt = CPoint(rcSite.left + 100, rcSite.top + 100);
        pBar->m_ptFloating = pt;
      }
      auto pFrame = std::make_unique<CXTPFloatingFrame>(pBar);
      // A frame that could not be created leaves the bar's position and parent unchanged.
      if (!pFrame->Create(m_pFrame, pt)) return;
      pBar->m_pFloatingFrame = pFrame.release();  // deletes itself with its window
    }
    CWnd* pParent = pBar->m_pFloatingFrame;
    pBar->m_barPosition = xtpBarFloating;
    if (!pBar->GetSafeHwnd())
      pBar->CreateBar(pParent, pBar->GetBarID(), CBRS_ALIGN_TOP, 0, style);
    else if (pBar->GetParent() != pParent)
      pBar->SetParent(pParent);
    pBar->m_pFloatingFrame->RecalcLayout();
    // SW_SHOWNA shows the frame without activating it, so the site keeps its activation and the
    // keyboard.
    pBar->m_pFloatingFrame->ShowWindow(pBar->IsVisible() ? SW_SHOWNA : SW_HIDE);
    return;
  }
  CXTPDockBar* pDock = GetDockBar(pos);
  if (!pDock) return;
  pBar->m_barPosition = pos;
  pBar->SetBarStyle(pDock->GetBarStyle());
  if (!pBar->GetSafeHwnd())
    pBar->CreateBar(pDock, pBar->GetBarID(), pDock->GetBarStyle(), 0, style);
  else if (pBar->GetParent() != pDock)
    pBar->SetParent(pDock);
  // Docked again: the floating frame is no longer needed.
  if (pBar->m_pFloatingFrame) {
    // The frame's place is read while its window still exists, so that floating the bar again
    // brings it back to the same spot.
    CRect rc;
    pBar->m_pFloatingFrame->GetWindowRect(&rc);
    pBar->m_ptFloating = rc.TopLeft();
    // This has to follow the SetParent above: destroying a window destroys its children, and the
    // bar's own window would go with the frame.
    pBar->DestroyFloatingFrame();
  }
}

// Loads the menu resource and hands its handle to the other overload. The ID is noted only once
// the menu bar has really been filled.
CXTPMenuBar* CXTPCommandBars::SetMenu(LPCSTR lpszName, UINT nIDMenu) {
  CMenu menu;
  if (!menu.LoadMenu(nIDMenu)) return nullptr;
  CXTPMenuBar* pMenuBar = SetMenu(lpszName, menu.GetSafeHmenu());
  if (pMenuBar) pMenuBar->SetMenuID(nIDMenu);
  return pMenuBar;
}

// There is one menu bar at most. The first call creates and docks it at the top; later calls keep
// the same object and load the new menu into it, and a null name then leaves the title alone.
CXTPMenuBar* CXTPCommandBars::SetMenu(LPCSTR lpszName, HMENU hMenu) {
  if (!::IsMenu(hMenu)) return nullptr;
  if (!m_pMenuBar) {
    auto* pBar = static_cast<CXTPMenuBar*>(CreateBar(RUNTIME_CLASS(CXTPMenuBar), lpszName));
    if (!pBar) return nullptr;
    EnableDocking();
    // Tested before the bar enters the list, so a failure needs nothing more than deleting it.
    if (!GetDockBar(xtpBarTop)) {
      delete pBar;
      return nullptr;
    }
    // The menu bar heads the bars.
    m_arrBars.insert(m_arrBars.begin(), pBar);
    m_pMenuBar = pBar;
    AttachBar(pBar, xtpBarTop);
  } else if (lpszName) {
    m_pMenuBar->SetTitle(lpszName);
  }
  // Loading changes many controls; under the lock, changes the bar defers through DeferBarLayout
  // are laid out once, at the unlock.
  LockRecalcLayout();
  m_pMenuBar->LoadMenuBar(hMenu);
  UnlockRecalcLayout();
  RecalcFrameLayout();
  return m_pMenuBar;
}

CXTPToolBar* CXTPCommandBars::Add(LPCSTR lpszName, XTPBarPosition pos,
                                  CRuntimeClass* pToolBarClass) {
  if (pos < xtpBarTop || pos > xtpBarFloating) return nullptr;
  EnableDocking();
  // The top dock stands as the sign that docking works at all. Without it or the site's window no
  // bar is created.
  if (!m_pFrame || !m_pFrame->GetSafeHwnd() || !GetDockBar(xtpBarTop)) return nullptr;
  CXTPToolBar* pBar = CreateBar(pToolBarClass, lpszName);
  if (!pBar) return nullptr;
  // A new bar starts a row of its own after the menu bar's (bars of one row wrap).
  m_arrBars.push_back(pBar);
  AttachBar(pBar, pos);
  // AttachBar reports no failure, so the missing window is the sign of one, for instance when the
  // dock of the wanted edge does not exist. The bar was pushed last, which is why pop_back takes
  // out the right entry.
  if (!pBar->GetSafeHwnd()) {
    m_arrBars.pop_back();
    delete pBar;
    return nullptr;
  }
  RecalcFrameLayout();
  return pBar;
}

CXTPToolBar* CXTPCommandBars::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_arrBars[static_cast<size_t>(nIndex)];
}

CXTPToolBar* CXTPCommandBars::GetToolBar(UINT nBarID) const {
  for (CXTPToolBar* pBar : m_arrBars)
    if (pBar->GetBarID() == nBarID) return pBar;
  return nullptr;
}

// The caller has already taken the bar out of m_arrBars. The two other places that hold its
// pointer are cleared before the delete; otherwise UnlockRecalcLayout would call OnControlsChanged
// on a deleted bar.
void CXTPCommandBars::DestroyBar(CXTPToolBar* pBar) {
  if (pBar == m_pTrackingBar) m_pTrackingBar = nullptr;
  std::erase(m_arrLayoutPending, static_cast<CXTPCommandBar*>(pBar));
  delete pBar;
}

// A pointer that is not in the list is ignored, so removing the same bar twice does nothing the
// second time. The entry is erased before the bar is deleted, and code run by its destruction no
// longer finds it.
void CXTPCommandBars::Remove(CXTPToolBar* pToolBar) {
  auto it = std::find(m_arrBars.begin(), m_arrBars.end(), pToolBar);
  if (it == m_arrBars.end()) return;
  m_arrBars.erase(it);
  if (pToolBar == m_pMenuBar) m_pMenuBar = nullptr;
  DestroyBar(pToolBar);
  RecalcFrameLayout();
}

void CXTPCommandBars::RemoveAll() {
  // The list is swapped out first, so whatever runs while the bars are being destroyed sees an
  // empty manager and not a half-deleted list.
  std::vector<CXTPToolBar*> bars;
  bars.swap(m_arrBars);
  m_pMenuBar = nullptr;
  for (CXTPToolBar* pBar : bars) DestroyBar(pBar);
  RecalcFrameLayout();
}

void CXTPCommandBars::ShowToolBar(UINT nBarID, BOOL bShow) {
  if (CXTPToolBar* pBar = GetToolBar(nBarID)) pBar->SetVisible(bShow);
}

BOOL CXTPCommandBars::IsVisible(UINT nBarID) const {
  CXTPToolBar* pBar = GetToolBar(nBarID);
  return pBar && pBar->IsVisible();
}

void CXTPCommandBars::DockCommandBar(CXTPToolBar* pBar, XTPBarPosition pos, int nRow) {
  if (!pBar || std::find(m_arrBars.begin(), m_arrBars.end(), pBar) == m_arrBars.end()) return;
  if (pos == xtpBarFloating) {
    FloatCommandBar(pBar);
    return;
  }
  if (!GetDockBar(pos)) return;
  // A negative row asks for a new row after the last one on that edge. With other bars in rows 1
  // and 3 the result is 4, and on an empty edge it is 1. Hidden bars count too, and the bar being
  // docked does not.
  if (nRow < 0) {
    nRow = 1;
    for (CXTPToolBar* p : m_arrBars)
      if (p != pBar && p->GetPosition() == pos) nRow = std::max(nRow, p->GetRow() + 1);
  }
  pBar->SetRow(nRow);
  AttachBar(pBar, pos);
  RecalcFrameLayout();
}

// Places pBar directly after pLeftOf in m_arrBars and gives it the same row and position. Both
// must be listed and differ, or nothing happens.
void CXTPCommandBars::DockRightOf(CXTPToolBar* pBar, CXTPToolBar* pLeftOf) {
  auto it = std::find(m_arrBars.begin(), m_arrBars.end(), pBar);
  if (!pLeftOf || pBar == pLeftOf || it == m_arrBars.end() ||
      std::find(m_arrBars.begin(), m_arrBars.end(), pLeftOf) == m_arrBars.end())
    return;
  // Erasing shifts the entries, so the place of pLeftOf is looked up afresh afterwards. Moving A
  // right of C in A, B, C gives first B, C and then B, C, A.
  m_arrBars.erase(it);
  m_arrBars.insert(std::find(m_arrBars.begin(), m_arrBars.end(), pLeftOf) + 1, pBar);
  pBar->SetRow(pLeftOf->GetRow());
  AttachBar(pBar, pLeftOf->GetPosition());
  RecalcFrameLayout();
}

void CXTPCommandBars::FloatCommandBar(CXTPToolBar* pBar, CPoint ptScreen) {
  if (!pBar || std::find(m_arrBars.begin(), m_arrBars.end(), pBar) == m_arrBars.end()) return;
  // Only -1 in both coordinates means that no point was given, in which case the bar returns to
  // its remembered place. An open frame is moved here because AttachBar reads m_ptFloating only
  // when it creates a frame.
  if (ptScreen.x != -1 || ptScreen.y != -1) {
    pBar->m_ptFloating = ptScreen;
    if (pBar->m_pFloatingFrame && pBar->m_pFloatingFrame->GetSafeHwnd())
      pBar->m_pFloatingFrame->SetWindowPos(nullptr, ptScreen.x, ptScreen.y, 0, 0,
                                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  AttachBar(pBar, xtpBarFloating);
  RecalcFrameLayout();
}

// ---- Layout ----

void CXTPCommandBars::LockRecalcLayout() { ++m_nLockRecalc; }

// Locks nest, and only the unlock that brings the count to zero does the work. An unlock without a
// lock is ignored.
void CXTPCommandBars::UnlockRecalcLayout() {
  if (m_nLockRecalc <= 0 || --m_nLockRecalc > 0) return;
  // The bars first, as each change did before the site; the site's layout waits for them all.
  m_nLockRecalc = 1;
  // While this is set DeferBarLayout refuses, so each pending bar really lays itself out and is
  // not queued again. The count held at 1 meanwhile keeps RecalcFrameLayout to setting its flag,
  // even if a bar locks and unlocks in between.
  m_bLayingOutBars = TRUE;
  // The entry is popped before the call and the vector is read anew each turn, because
  // OnControlsChanged may lead to changes in the list, such as DestroyBar erasing another bar.
  while (!m_arrLayoutPending.empty()) {
    CXTPCommandBar* pBar = m_arrLayoutPending.back();
    m_arrLayoutPending.pop_back();
    pBar->OnControlsChanged();
  }
  m_bLayingOutBars = FALSE;
  m_nLockRecalc = 0;
  if (m_bRecalcPending) RecalcFrameLayout();
}

// TRUE tells the bar to skip its layout now because the unlock will do it. FALSE means it must do
// the work itself: no lock is held, the unlock is already running, or the bar is not one of
// m_arrBars.
BOOL CXTPCommandBars::DeferBarLayout(CXTPCommandBar* pBar) {
  if (m_nLockRecalc <= 0 || m_bLayingOutBars) return FALSE;
  if (std::find(m_arrBars.begin(), m_arrBars.end(), pBar) == m_arrBars.end()) return FALSE;
  // A bar is queued once, however many of its controls change under the lock.
  if (!IsBarLayoutDeferred(pBar)) m_arrLayoutPending.push_back(pBar);
  m_bRecalcPending = TRUE;
  return TRUE;
}

BOOL CXTPCommandBars::IsBarLayoutDeferred(const CXTPCommandBar* pBar) const {
  return std::find(m_arrLayoutPending.begin(), m_arrLayoutPending.end(), pBar) !=
         m_arrLayoutPending.end();
}

// Lays out the site and all bars now, or notes the wish while a lock is held. Any number of
// requests under the lock become one pass.
void CXTPCommandBars::RecalcFrameLayout() {
  if (m_nLockRecalc > 0) {
    m_bRecalcPending = TRUE;
    return;
  }
  m_bRecalcPending = FALSE;
  if (!m_pFrame || !m_pFrame->GetSafeHwnd()) return;
  // The order matters: the docks must know their lengths before the frame asks for their sizes,
  // the frame then places the docks, and only after that can each dock place its bars.
  PrepareFrameLayout();
  m_pFrame->RecalcLayout();
  for (const std::unique_ptr<CXTPDockBar>& pDock : m_pDocks)
    if (pDock) pDock->Reposition();
  for (CXTPToolBar* pBar : m_arrBars) {
    if (pBar->m_pFloatingFrame && pBar->m_pFloatingFrame->GetSafeHwnd() && pBar->IsVisible())
      pBar->m_pFloatingFrame->RecalcLayout();
  }
}

// Sorts the frame's control bars and tells each dock how long it will be, without moving any
// window. RecalcFrameLayout calls it just before the frame's own layout.
void CXTPCommandBars::PrepareFrameLayout() {
  if (!m_pFrame || !m_pFrame->GetSafeHwnd()) return;
  // The top toolbars take the outermost edge; the frame's other bars (the status bar first
  // among them) come next, then the toolbars of the other edges.
  const std::vector<CControlBar*> bars = m_pFrame->GetControlBars();
  std::vector<CControlBar*> order;
  auto isDock = [this](CControlBar* p) {
    return std::any_of(std::begin(m_pDocks), std::end(m_pDocks),
                       [p](const std::unique_ptr<CXTPDockBar>& pDock) { return pDock.get() == p; });
  };
  // Index 0 is the top dock, so the result is top dock, other bars in their present order, then
  // the bottom, left and right docks.
  if (m_pDocks[0]) order.push_back(m_pDocks[0].get());
  for (CControlBar* p : bars)
    if (!isDock(p)) order.push_back(p);
  for (int i = 1; i < 4; ++i)
    if (m_pDocks[i]) order.push_back(m_pDocks[i].get());
  // Only the dock bars that are in the frame's list, and only when the order changed.
  std::erase_if(
      order, [&](CControlBar* p) { return std::find(bars.begin(), bars.end(), p) == bars.end(); });
  // The frame offers only removing and adding here, so a new order means taking every bar out and
  // putting all back. Comparing first avoids that on the usual pass, where nothing has moved.
  if (order != bars) {
    for (CControlBar* p : bars) m_pFrame->RemoveControlBar(p);
    for (CControlBar* p : order) m_pFrame->AddControlBar(p);
  }
  // Tell each dock bar the length it will get, walking the bars as the frame's layout does.
  CRect rc;
  m_pFrame->GetClientRect(&rc);
  // Each bar takes its share of the rectangle, and the next gets what is left. In an 800 by 600
  // client area, a top dock 50 high and a status bar 20 high leave 530, which is then the left
  // dock's length if the bottom dock is empty.
  for (CControlBar* p : order) {
    if (!p->GetSafeHwnd() || !p->IsVisible()) continue;
    const BOOL bHorz = (p->GetBarStyle() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    const BOOL bVert = (p->GetBarStyle() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
    // The length is set before CalcFixedLayout is asked below, since the rows wrap to it and the
    // thickness depends on the wrapping.
    if (isDock(p)) static_cast<CXTPDockBar*>(p)->SetLength(bHorz ? rc.Width() : rc.Height());
    if (bHorz) {
      // Limited to the space left, so the rectangle never turns negative: a bar wanting 60 where
      // 40 remain takes 40.
      const int cy = std::max(0, std::min<int>(p->CalcFixedLayout(TRUE, TRUE).cy, rc.Height()));
      if (p->GetBarStyle() & CBRS_ALIGN_TOP)
        rc.top += cy;
      else
        rc.bottom -= cy;
    } else if (bVert) {
      const int cx = std::max(0, std::min<int>(p->CalcFixedLayout(TRUE, FALSE).cx, rc.Width()));
      if (p->GetBarStyle() & CBRS_ALIGN_LEFT)
        rc.left += cx;
      else
        rc.right -= cx;
    }
  }
}

void CXTPCommandBars::RedrawCommandBars() {
  for (CXTPToolBar* pBar : m_arrBars) {
    if (pBar->GetSafeHwnd()) pBar->Invalidate(FALSE);
    if (pBar->m_pFloatingFrame && pBar->m_pFloatingFrame->GetSafeHwnd())
      pBar->m_pFloatingFrame->Invalidate(FALSE);
  }
  for (const std::unique_ptr<CXTPDockBar>& pDock : m_pDocks)
    if (pDock && pDock->GetSafeHwnd()) pDock->Invalidate(FALSE);
}

void CXTPCommandBars::UpdateCommandBars() {
  if (!m_pFrame || !m_pFrame->GetSafeHwnd()) return;
  // Controls bound to document templates follow the active document.
  UINT nTemplate = 0;
  // Without an active document the number stays 0, so controls bound to real templates are hidden.
  if (CDocument* pDoc = m_pFrame->GetActiveDocument())
    if (CDocTemplate* pTemplate = pDoc->GetDocTemplate()) nTemplate = pTemplate->m_nIDResource;
  // The lock gathers the bars' layouts, as switching documents can show or hide many controls at
  // once.
  LockRecalcLayout();
  for (CXTPToolBar* pBar : m_arrBars) {
    CXTPControls* pControls = pBar->GetControls();
    for (int i = 0; i < pControls->GetCount(); ++i) {
      CXTPControl* pControl = pControls->GetAt(i);
      // An empty set means the control is not bound and its flag is left alone. A control bound to
      // 101 is hidden while a document of template 102 is active and shown again when one of 101
      // is.
      const auto& templates = pControl->GetDocTemplates();
      if (!templates.empty())
        pControl->SetHideFlag(xtpHideDocTemplate, templates.count(nTemplate) == 0);
    }
  }
  UnlockRecalcLayout();
  const std::vector<CXTPToolBar*> bars = m_arrBars;
  for (CXTPToolBar* pBar : bars) {
    if (!pBar->IsVisible() || !m_pFrame->GetSafeHwnd()) continue;
    // A handler may remove bars: only the ones still here are asked.
    if (std::find(m_arrBars.begin(), m_arrBars.end(), pBar) == m_arrBars.end()) continue;
    pBar->OnUpdateCmdUI(m_pFrame, TRUE);
  }
}

// ---- Messages ----

BOOL CXTPCommandBars::OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Tracking sees each message first, so that deactivating the frame or clicking elsewhere ends
  // it. Nearly everything returns FALSE and so goes on to the frame; only a key that became a
  // shortcut is reported as handled.
  OnTrackingFrameMsg(message, wParam, lParam);
  switch (message) {
    case WM_IDLEUPDATECMDUI:
      UpdateCommandBars();
      return FALSE;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      // The metrics are refreshed before the layout, which measures with them. A bar with a paint
      // manager of its own needs the same, as the shared one does not cover it.
      if (m_pPaintManager) m_pPaintManager->RefreshMetrics();
      for (CXTPToolBar* pBar : m_arrBars)
        if (pBar->m_pPaintManager) pBar->m_pPaintManager->RefreshMetrics();
      RecalcFrameLayout();
      RedrawCommandBars();
      return FALSE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR: {
      // The shortcut manager works on a MSG, which is rebuilt here from the parameters; its time
      // and point stay zero.
      MSG msg{};
      msg.hwnd = m_pFrame ? m_pFrame->GetSafeHwnd() : nullptr;
      msg.message = message;
      msg.wParam = wParam;
      msg.lParam = lParam;
      if (m_pShortcutManager->TranslateAccelerator(&msg)) {
        *pResult = 0;
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

// Sees key messages before they are dispatched. TRUE means that the key has been used up and must
// go no further.
BOOL CXTPCommandBars::PreTranslateFrameMessage(MSG* pMsg) {
  if (!pMsg || !m_pFrame || !m_pFrame->GetSafeHwnd()) return FALSE;
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  HWND hSite = m_pFrame->GetSafeHwnd();
  // Keys of the frame and its windows, and of the floating bars' windows.
  bool ours = pMsg->hwnd == hSite || ::IsChild(hSite, pMsg->hwnd);
  for (CXTPToolBar* pBar : m_arrBars) {
    if (ours) break;
    // The test above covers the site and its children; a floating frame and the windows inside it
    // are tested separately.
    HWND hFloat = pBar->m_pFloatingFrame ? pBar->m_pFloatingFrame->GetSafeHwnd() : nullptr;
    ours = hFloat && (pMsg->hwnd == hFloat || ::IsChild(hFloat, pMsg->hwnd));
  }
  if (!ours) return FALSE;
  // Tracking comes first, so that arrows, Enter and Escape belong to the bar being tracked. It
  // also gets key releases, which it needs to notice Alt pressed alone; the steps below take only
  // presses and characters.
  if (PreTranslateTracking(pMsg)) return TRUE;
  if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN && pMsg->message != WM_CHAR &&
      pMsg->message != WM_SYSCHAR)
    return FALSE;
  // Shortcuts win over the menu: an Alt+letter assigned as a shortcut never opens the menu with
  // that access key.
  return m_pShortcutManager->TranslateAccelerator(pMsg) || PreTranslateMenuKeys(pMsg);
}

// Fills pExpandBar with copies of the controls that wrapping has hidden in pToolBar. The originals
// stay where they are, and the copies are added after whatever the target already holds.
void CXTPCommandBars::GetHiddenControls(CXTPCommandBar* pToolBar, CXTPCommandBar* pExpandBar) {
  if (!pToolBar || !pExpandBar) return;
  CXTPControls* controls = pToolBar->GetControls();
  for (int i = 0; i < controls->GetCount(); ++i) {
    CXTPControl* pControl = controls->GetAt(i);
    if (!(pControl->GetHideFlags() & xtpHideWrap)) continue;
    if (CXTPControl* pClone = CloneControl(pControl))
      pExpandBar->GetControls()->Add(pClone, pClone->GetID());
  }
}

// Makes an independent copy, submenus included, that is in no bar yet; the caller has to add it to
// one or delete it. Null comes back when no control of that type can be made.
CXTPControl* CXTPCommandBars::CloneControl(CXTPControl* pControl) {
  if (!pControl) return nullptr;
  CXTPControl* pClone = nullptr;
  // The program's own control classes stay theirs where they can be made by class.
  if (CObject* pObject = pControl->GetRuntimeClass()->CreateObject()) {
    pClone = dynamic_cast<CXTPControl*>(pObject);
    if (!pClone) delete pObject;
  }
  // Reached when the runtime class cannot create an object or creates something that is not a
  // control. The copy is then a plain one chosen by type.
  if (!pClone) pClone = CXTPControls::CreateControl(pControl->GetType());
  if (!pClone) return nullptr;
  auto* pPopup = dynamic_cast<CXTPControlPopup*>(pControl);
  auto* pPopupClone = dynamic_cast<CXTPControlPopup*>(pClone);
  // Several popup types can share one class, so creating by class alone does not settle the type.
  if (pPopup && pPopupClone) pPopupClone->SetControlType(pControl->GetType());
  pClone->SetID(pControl->GetID());
  pClone->SetCaption(pControl->GetCaption().c_str());
  pClone->SetTooltip(pControl->GetTooltip().c_str());
  pClone->SetDescription(pControl->GetDescription().c_str());
  pClone->SetParameter(pControl->GetParameter().c_str());
  pClone->SetTag(pControl->GetTag());
  pClone->SetIconId(pControl->GetIconId());
  pClone->SetStyle(pControl->GetStyle());
  pClone->SetFlags(pControl->GetFlags());
  pClone->SetBeginGroup(pControl->GetBeginGroup());
  pClone->SetWidth(pControl->GetWidth());
  pClone->SetEnabled(pControl->GetEnabled());
  pClone->SetChecked(pControl->GetChecked());
  for (UINT nTemplate : pControl->GetDocTemplates()) pClone->AssignDocTemplate(nTemplate);
  // The copy goes down the submenus by calling itself for each item, and ends at controls that
  // have no popup bar.
  if (pPopup && pPopupClone) {
    CXTPCommandBar* pBar = pPopup->GetCommandBar();
    CXTPCommandBar* pBarClone = pPopupClone->GetCommandBar();
    if (pBar && pBarClone) {
      pBarClone->SetTitle(pBar->GetTitle().c_str());
      CXTPControls* pSubControls = pBar->GetControls();
      for (int i = 0; i < pSubControls->GetCount(); ++i)
        if (CXTPControl* pSub = CloneControl(pSubControls->GetAt(i)))
          pBarClone->GetControls()->Add(pSub, pSub->GetID());
    }
  }
  return pClone;
}

void CXTPCommandBars::ContextMenu(CXTPToolBar*, CPoint point) {
  if (!m_pFrame || !m_pFrame->GetSafeHwnd()) return;
  CMenu menu;
  menu.CreatePopupMenu();
  std::vector<CXTPToolBar*> listed;
  for (CXTPToolBar* pBar : m_arrBars) {
    // Bars that cannot be closed or have no title are left out, so the position in the menu
    // differs from the index in m_arrBars. That is why listed is kept.
    if (!pBar->IsCloseable() || pBar->GetTitle().empty()) continue;
    listed.push_back(pBar);
    // The size is read after the push, so command IDs start at 1 and 0 remains free for "nothing
    // chosen". The third entry has ID 3 and is found at listed[2].
    menu.AppendMenu(MF_STRING | (pBar->IsVisible() ? MF_CHECKED : 0u), listed.size(),
                    pBar->GetTitle().c_str());
  }
  if (listed.empty()) return;
  const UINT nChosen = TrackPopupMenu(&menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                      point.x, point.y, m_pFrame, nullptr, nullptr, this);
  if (nChosen == 0 || nChosen > listed.size()) return;
  CXTPToolBar* pBar = listed[nChosen - 1];
  // Bars may have been removed while the menu was open, so the pointer is looked up before it is
  // used.
  if (std::find(m_arrBars.begin(), m_arrBars.end(), pBar) != m_arrBars.end())
    pBar->SetVisible(!pBar->IsVisible());
}

void CXTPCommandBars::OnSetPreviewMode(BOOL bPreview) {
  // A repeated call must stop here. Entering twice would clear the list and find no visible bars,
  // and leaving preview would then bring none of them back.
  if (bPreview == m_bPreviewMode) return;
  m_bPreviewMode = bPreview;
  LockRecalcLayout();
  if (bPreview) {
    m_arrHiddenForPreview.clear();
    for (CXTPToolBar* pBar : m_arrBars) {
      if (!pBar->IsVisible()) continue;
      // IDs are kept instead of pointers, so a bar removed during preview is simply not found on
      // the way out.
      m_arrHiddenForPreview.push_back(pBar->GetBarID());
      pBar->SetVisible(FALSE);
    }
  } else {
    for (UINT nID : m_arrHiddenForPreview)
      if (CXTPToolBar* pBar = GetToolBar(nID)) pBar->SetVisible(TRUE);
    m_arrHiddenForPreview.clear();
  }
  UnlockRecalcLayout();
  RecalcFrameLayout();
}

// ---- Paint ----

void CXTPCommandBars::SetTheme(XTPPaintTheme paintTheme) {
  SetPaintManager(CXTPPaintManager::CreateTheme(paintTheme));
}

// Takes ownership of the manager and destroys the previous one; null leaves the present one in
// place. Sizes may differ between themes, hence a layout as well as a redraw.
void CXTPCommandBars::SetPaintManager(CXTPPaintManager* pPaintManager) {
  if (!pPaintManager) return;
  m_pPaintManager.reset(pPaintManager);
  RecalcFrameLayout();
  RedrawCommandBars();
}

// ---- Saved state ----

void CXTPCommandBars::SaveOptions(LPCSTR lpszSection) { m_pOptions->Save(lpszSection); }

void CXTPCommandBars::LoadOptions(LPCSTR lpszSection) { m_pOptions->Load(lpszSection); }

// Writes one key per bar, Bar0, Bar1 and so on in list order, so the index also records the order
// that LoadBarState restores.
void CXTPCommandBars::SaveBarState(LPCSTR lpszSection) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !lpszSection) return;
  const std::string base = SubKey(lpszSection, "Bars");
  // What an earlier save left (bars that are gone now) goes first.
  pApp->WriteProfileString(base.c_str(), nullptr, nullptr);
  pApp->WriteProfileInt(base.c_str(), "Count", GetCount());
  for (int i = 0; i < GetCount(); ++i) {
    CXTPToolBar* pBar = GetAt(i);
    const std::string key = base + "\\Bar" + std::to_string(i);
    pApp->WriteProfileInt(key.c_str(), "BarID", static_cast<int>(pBar->GetBarID()));
    pApp->WriteProfileInt(key.c_str(), "Visible", pBar->IsVisible() ? 1 : 0);
    pApp->WriteProfileInt(key.c_str(), "Position", static_cast<int>(pBar->GetPosition()));
    pApp->WriteProfileInt(key.c_str(), "Row", pBar->GetRow());
    CPoint pt = pBar->m_ptFloating;
    // An open floating frame may have been dragged since m_ptFloating was set, so its real place
    // is saved in preference.
    if (pBar->m_pFloatingFrame && pBar->m_pFloatingFrame->GetSafeHwnd()) {
      CRect rc;
      pBar->m_pFloatingFrame->GetWindowRect(&rc);
      pt = rc.TopLeft();
    }
    pApp->WriteProfileInt(key.c_str(), "FloatX", pt.x);
    pApp->WriteProfileInt(key.c_str(), "FloatY", pt.y);
    // Built-in bars get no ControlCount. On loading the count then reads as -1, which leaves their
    // controls untouched.
    if (pBar->IsBuiltIn()) continue;
    CXTPControls* pControls = pBar->GetControls();
    pApp->WriteProfileInt(key.c_str(), "ControlCount", pControls->GetCount());
    for (int c = 0; c < pControls->GetCount(); ++c)
      pApp->WriteProfileString(key.c_str(), ("Control" + std::to_string(c)).c_str(),
                               ControlText(pControls->GetAt(c)).c_str());
  }
}

// Applies saved state to bars that already exist with the same IDs; it creates no bars, so the
// program must add its own first. FALSE means nothing was saved, or that some saved bar had no
// match and bSilent was not set.
BOOL CXTPCommandBars::LoadBarState(LPCSTR lpszSection, BOOL bSilent) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !lpszSection) return FALSE;
  const std::string base = SubKey(lpszSection, "Bars");
  const int count = static_cast<int>(pApp->GetProfileInt(base.c_str(), "Count", -1));
  if (count < 0) return FALSE;
  BOOL bAllFound = TRUE;
  std::vector<CXTPToolBar*> saved;
  LockRecalcLayout();
  for (int i = 0; i < count; ++i) {
    const std::string key = base + "\\Bar" + std::to_string(i);
    const UINT nID = pApp->GetProfileInt(key.c_str(), "BarID", 0);
    CXTPToolBar* pBar = nID ? GetToolBar(nID) : nullptr;
    // ID 0, an unknown ID and a second entry for the same bar are all skipped, so each bar appears
    // once in the new order.
    if (!pBar || std::find(saved.begin(), saved.end(), pBar) != saved.end()) {
      bAllFound = FALSE;
      continue;
    }
    saved.push_back(pBar);
    // Values that were not saved default to the bar's present ones, here and for position and
    // visibility.
    pBar->SetRow(static_cast<int>(pApp->GetProfileInt(key.c_str(), "Row", pBar->GetRow())));
    const CPoint pt(static_cast<int>(pApp->GetProfileInt(key.c_str(), "FloatX", -1)),
                    static_cast<int>(pApp->GetProfileInt(key.c_str(), "FloatY", -1)));
    // Set before AttachBar below, which opens a new floating frame at this point. A frame that is
    // already open is moved directly instead.
    pBar->m_ptFloating = pt;
    if (pBar->m_pFloatingFrame && pBar->m_pFloatingFrame->GetSafeHwnd() && pt != CPoint(-1, -1))
      pBar->m_pFloatingFrame->SetWindowPos(nullptr, pt.x, pt.y, 0, 0,
                                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int pos = static_cast<int>(
        pApp->GetProfileInt(key.c_str(), "Position", static_cast<int>(pBar->GetPosition())));
    if (pos >= xtpBarTop && pos <= xtpBarFloating && pos != pBar->GetPosition())
      AttachBar(pBar, static_cast<XTPBarPosition>(pos));
    pBar->SetVisible(pApp->GetProfileInt(key.c_str(), "Visible", pBar->IsVisible()) != 0);

    // The controls of a user's bar.
    const int controls = static_cast<int>(pApp->GetProfileInt(key.c_str(), "ControlCount", -1));
    // Zero is a valid count and empties the bar, whereas -1 means that no controls were saved.
    if (controls >= 0 && !pBar->IsBuiltIn()) {
      pBar->GetControls()->RemoveAll();
      for (int c = 0; c < controls; ++c) {
        XTP_COMMANDBARS_CREATECONTROL cs;
        bool bGroup = false;
        const std::string text =
            pApp->GetProfileString(key.c_str(), ("Control" + std::to_string(c)).c_str(), "");
        // An unreadable entry costs only that control; the following ones are still restored.
        if (!ParseControlText(text, cs, bGroup)) continue;
        cs.bToolBar = TRUE;
        cs.nIndex = c;
        CXTPControl* pControl = pBar->CreateControlRecord(cs);
        if (!pControl) continue;
        // A control without a parent list has not been added yet. Testing for it avoids adding
        // twice one that CreateControlRecord has already placed.
        if (!pControl->GetControls()) pBar->GetControls()->Add(pControl, static_cast<int>(cs.nID));
        pControl->SetStyle(cs.buttonStyle);
        pControl->SetBeginGroup(bGroup);
        // Called last, once the control is in the bar and has its style and group.
        pBar->AfterCreateControl(cs);
      }
    }
  }
  // The saved bars in their saved order, the others after them as they were.
  std::vector<CXTPToolBar*> order = saved;
  for (CXTPToolBar* pBar : m_arrBars)
    if (std::find(saved.begin(), saved.end(), pBar) == saved.end()) order.push_back(pBar);
  // The order is replaced while the lock is still held, so the layout after it works with the
  // final list.
  m_arrBars = order;
  UnlockRecalcLayout();
  RecalcFrameLayout();
  return bAllFound || bSilent;
}

// ---- Popup menus ----

UINT CXTPCommandBars::TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWnd,
                                     LPCRECT rcExclude, CWnd* pWndOwner,
                                     CXTPCommandBars* pCommandBars) {
  // Shows the menu as a themed popup bar when command bars with a live site are given, and
  // otherwise as the system's own menu. The result follows the flags in both cases: the chosen ID
  // with TPM_RETURNCMD, else a success value.
  if (!pMenu || !pMenu->GetSafeHmenu()) return 0;
  CWnd* pOwner = pWndOwner ? pWndOwner : pWnd;
  if (!pOwner || !pOwner->GetSafeHwnd()) return 0;
  HWND hOwner = pOwner->GetSafeHwnd();
  if (!pCommandBars || !pCommandBars->GetSite() || !pCommandBars->GetSite()->GetSafeHwnd())
    return static_cast<UINT>(
        ::TrackPopupMenu(pMenu->GetSafeHmenu(), nFlags, x, y, 0, hOwner, rcExclude));
  CXTPPopupBar bar;
  bar.SetCommandBars(pCommandBars);
  bar.LoadMenu(pMenu);
  const UINT nChosen = bar.Popup(x, y, nFlags, pOwner);
  if (nFlags & TPM_RETURNCMD) return nChosen;
  // The owner may be gone by the time the popup closes, so its handle is tested again. The command
  // is posted, not sent, and its handler therefore runs after this function has returned and the
  // local bar is destroyed. TRUE is returned even when nothing was chosen.
  if (nChosen != 0 && ::IsWindow(hOwner))
    ::PostMessage(hOwner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nChosen), 0), 0);
  return TRUE;
}
