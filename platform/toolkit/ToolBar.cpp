#include "toolkit/ToolBar.h"

#include "toolkit/CommandBars.h"
#include "toolkit/Control.h"
#include "toolkit/Controls.h"
#include "toolkit/DockBar.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CXTPToolBar, CXTPCommandBar)

CXTPToolBar::CXTPToolBar() = default;

CXTPToolBar::~CXTPToolBar() {
  if (m_hWnd) DestroyWindow();
  DestroyFloatingFrame();
}

void CXTPToolBar::DestroyFloatingFrame() {
  CXTPFloatingFrame* pFrame = m_pFloatingFrame;
  m_pFloatingFrame = nullptr;
  if (!pFrame) return;
  pFrame->m_pBar = nullptr;
  // The frame deletes itself with its window.
  if (pFrame->GetSafeHwnd())
    pFrame->DestroyWindow();
  else
    delete pFrame;
}

BOOL CXTPToolBar::LoadToolBar(UINT nIDResource, BOOL) {
  std::vector<UINT> commands;
  if (!win::LoadToolBarResource(AfxGetResourceHandle(), nIDResource, commands)) return FALSE;
  m_nBarID = nIDResource;
  FillButtons(commands);
  m_bBuiltIn = TRUE;
  return TRUE;
}

BOOL CXTPToolBar::SetButtons(const std::vector<UINT>& commands) {
  FillButtons(commands);
  m_bBuiltIn = FALSE;
  return TRUE;
}

void CXTPToolBar::FillButtons(const std::vector<UINT>& commands) {
  if (m_pCommandBars) m_pCommandBars->LockRecalcLayout();
  m_pControls->RemoveAll();
  BOOL bGroup = FALSE;
  int nIndex = 0;
  for (UINT nID : commands) {
    if (nID == 0) {
      bGroup = TRUE;
      continue;
    }
    XTP_COMMANDBARS_CREATECONTROL cs;
    cs.nID = nID;
    cs.bToolBar = TRUE;
    cs.nIndex = nIndex++;
    // The caption is the tooltip part of the command's string ("prompt\ntooltip").
    std::string text = win::LoadStringText(nID);
    if (size_t nl = text.find('\n'); nl != std::string::npos) {
      text.erase(0, nl + 1);
      if (size_t next = text.find('\n'); next != std::string::npos) text.resize(next);
    }
    cs.strCaption = text;
    cs.controlType = xtpControlButton;
    CXTPControl* pControl = CreateControlRecord(cs);
    if (!pControl) continue;
    // The site may have added its own controls to the bar meanwhile; this one goes last.
    if (pControl->GetControls() == nullptr) m_pControls->Add(pControl, static_cast<int>(nID));
    if (bGroup) pControl->SetBeginGroup(TRUE);
    bGroup = FALSE;
    AfterCreateControl(cs);
  }
  if (m_pCommandBars) m_pCommandBars->UnlockRecalcLayout();
}

void CXTPToolBar::EnableDocking(DWORD dwFlags) {
  const DWORD kPlaceFlags = xtpFlagAlignAny | xtpFlagFloating | xtpFlagHideWrap | xtpFlagStretched |
                            xtpFlagStretchedShared;
  m_dwFlags = (m_dwFlags & ~kPlaceFlags) | (dwFlags & kPlaceFlags);
  if (!m_pCommandBars) return;
  static const DWORD kAlign[4] = {xtpFlagAlignTop, xtpFlagAlignBottom, xtpFlagAlignLeft,
                                  xtpFlagAlignRight};
  const bool bHere = m_barPosition == xtpBarFloating
                         ? (m_dwFlags & xtpFlagFloating) != 0
                         : (m_barPosition <= xtpBarRight && (m_dwFlags & kAlign[m_barPosition]));
  if (bHere) {
    m_pCommandBars->RecalcFrameLayout();
    return;
  }
  // Move to the first place it may take; with none it stays where it is.
  for (int pos = 0; pos < 4; ++pos) {
    if (m_dwFlags & kAlign[pos]) {
      m_pCommandBars->DockCommandBar(this, static_cast<XTPBarPosition>(pos));
      return;
    }
  }
  if (m_dwFlags & xtpFlagFloating) m_pCommandBars->FloatCommandBar(this);
}

void CXTPToolBar::SetVisible(BOOL bVisible) {
  bVisible = bVisible ? TRUE : FALSE;
  if (bVisible == m_bVisible) return;
  if (m_pFloatingFrame && m_pFloatingFrame->GetSafeHwnd() && !bVisible)
    m_pFloatingFrame->ShowWindow(SW_HIDE);
  CXTPCommandBar::SetVisible(bVisible);
  if (m_pFloatingFrame && m_pFloatingFrame->GetSafeHwnd() && bVisible) {
    m_pFloatingFrame->RecalcLayout();
    m_pFloatingFrame->ShowWindow(SW_SHOWNA);
  }
}

void CXTPToolBar::OnControlsChanged() {
  CXTPCommandBar::OnControlsChanged();
  if (m_pCommandBars && m_pCommandBars->IsBarLayoutDeferred(this)) return;
  if (m_pFloatingFrame && m_pFloatingFrame->GetSafeHwnd()) m_pFloatingFrame->RecalcLayout();
}

void CXTPToolBar::OnRButtonDown(UINT nFlags, CPoint point) {
  if (!m_pCommandBars) {
    CXTPCommandBar::OnRButtonDown(nFlags, point);
    return;
  }
  ClientToScreen(&point);
  m_pCommandBars->ContextMenu(this, point);
}
