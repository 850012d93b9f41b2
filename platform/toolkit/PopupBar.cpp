#include "toolkit/PopupBar.h"

#include "toolkit/CommandBars.h"
#include "toolkit/Control.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "win/Menu.h"

IMPLEMENT_DYNCREATE(CXTPPopupBar, CXTPCommandBar)

CXTPPopupBar::CXTPPopupBar() {
  m_barPosition = xtpBarPopup;
  m_bGripper = FALSE;
}

CXTPPopupBar::~CXTPPopupBar() = default;

CXTPPopupBar* CXTPPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars) {
  auto* pBar = new CXTPPopupBar;
  pBar->SetCommandBars(pCommandBars);
  return pBar;
}

HMENU CXTPPopupBar::BuildMenu() const {
  HMENU hMenu = ::CreatePopupMenu();
  bool bAny = false;
  for (int i = 0; i < m_pControls->GetCount(); ++i) {
    CXTPControl* pControl = m_pControls->GetAt(i);
    if ((pControl->GetHideFlags() & ~xtpHideWrap) != 0) continue;
    const XTPControlType type = pControl->GetType();
    if (type == xtpControlCustom || type == xtpControlEdit || type == xtpControlComboBox ||
        type == xtpControlGallery)
      continue;
    if (pControl->GetBeginGroup() && bAny) ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    const UINT state =
        (pControl->GetEnabled() ? 0u : MF_GRAYED) | (pControl->GetChecked() ? MF_CHECKED : 0u);
    auto* pPopup = dynamic_cast<CXTPControlPopup*>(pControl);
    auto* pSubBar = pPopup ? dynamic_cast<CXTPPopupBar*>(pPopup->GetCommandBar()) : nullptr;
    if (pSubBar && type != xtpControlSplitButtonPopup) {
      ::AppendMenu(hMenu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(pSubBar->BuildMenu()),
                   pControl->GetCaption().c_str());
    } else if (type == xtpControlLabel) {
      ::AppendMenu(hMenu, MF_STRING | MF_GRAYED, 0, pControl->GetCaption().c_str());
    } else {
      ::AppendMenu(hMenu, MF_STRING | state, static_cast<UINT_PTR>(pControl->GetID()),
                   pControl->GetCaption().c_str());
    }
    bAny = true;
  }
  return hMenu;
}

UINT CXTPPopupBar::Popup(int x, int y, UINT nFlags) {
  CFrameWnd* pSite = GetSite();
  if (!pSite || !pSite->GetSafeHwnd()) return 0;
  HWND hSite = pSite->GetSafeHwnd();
  pSite->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(this));
  if (!::IsWindow(hSite)) return 0;
  OnUpdateCmdUI(pSite, pSite->m_bAutoMenuEnable);
  HMENU hMenu = BuildMenu();
  const UINT nChosen =
      static_cast<UINT>(::TrackPopupMenu(hMenu, nFlags | TPM_RETURNCMD, x, y, 0, hSite, nullptr));
  ::DestroyMenu(hMenu);
  return nChosen;
}

void CXTPPopupBar::ExecuteCommand(UINT nID) {
  if (nID == 0) return;
  if (CXTPControl* pControl =
          m_pControls->FindControl(xtpControlError, static_cast<int>(nID), FALSE, TRUE)) {
    pControl->OnExecute();
    return;
  }
  CFrameWnd* pSite = GetSite();
  if (pSite && pSite->GetSafeHwnd())
    pSite->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
}
