#include "toolkit/DockingPane.h"

#include "toolkit/DockingPaneAutoHidePanel.h"
#include "toolkit/DockingPaneManager.h"
#include "toolkit/DockingPaneMiniWnd.h"
#include "toolkit/DockingPaneTabbedContainer.h"

IMPLEMENT_DYNCREATE(CXTPDockingPane, CCmdTarget)

CXTPDockingPane::CXTPDockingPane() : CXTPDockingPaneBase(xtpPaneTypeDockingPane) {}

CXTPDockingPane::~CXTPDockingPane() = default;

void CXTPDockingPane::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  // Without a caption of its own the tab shows the title.
  SetTabCaption(m_strTabCaption.c_str());
  if (m_pManager) m_pManager->RedrawPanes();
}

void CXTPDockingPane::SetTabCaption(LPCSTR lpszCaption) {
  m_strTabCaption = lpszCaption ? lpszCaption : "";
  if (auto* c = dynamic_cast<CXTPDockingPaneTabbedContainer*>(m_pParentContainer))
    if (CXTPTabManagerItem* item = c->FindItem(reinterpret_cast<DWORD_PTR>(this)))
      item->SetCaption(GetTabCaption().c_str());
  if (auto* p = dynamic_cast<CXTPDockingPaneAutoHidePanel*>(m_pParentContainer))
    if (CXTPTabManagerItem* item = p->FindItem(reinterpret_cast<DWORD_PTR>(this)))
      item->SetCaption(GetTabCaption().c_str());
}

void CXTPDockingPane::SetOptions(DWORD dwOptions) {
  m_dwOptions = dwOptions;
  if (m_pManager) m_pManager->RedrawPanes();
}

void CXTPDockingPane::SetMinTrackSize(CSize size) {
  m_szMinTrack = size;
  if (m_pManager && !IsClosed()) m_pManager->RecalcFrameLayout();
}

void CXTPDockingPane::SetMaxTrackSize(CSize size) {
  m_szMaxTrack = size;
  if (m_pManager && !IsClosed()) m_pManager->RecalcFrameLayout();
}

CWnd* CXTPDockingPane::GetChild() const {
  if (!m_pChild || !::IsWindow(m_hwndChild)) return nullptr;
  // A window object deleted behind our back is not ours to touch.
  if (CWnd::FromHandlePermanent(m_hwndChild) != m_pChild) return nullptr;
  return m_pChild;
}

void CXTPDockingPane::Attach(CWnd* pWnd) {
  if (pWnd && !pWnd->m_hWnd) pWnd = nullptr;
  CWnd* old = GetChild();
  if (old == pWnd) return;
  if (old && m_pManager) m_pManager->ParkChild(this);
  m_pChild = pWnd;
  m_hwndChild = pWnd ? pWnd->m_hWnd : nullptr;
  if (!pWnd) return;
  if (auto* c = dynamic_cast<CXTPDockingPaneTabbedContainer*>(m_pParentContainer)) {
    if (pWnd->GetParent() != c) pWnd->SetParent(c);
    c->PositionPaneWindows();
  } else if (auto* p = dynamic_cast<CXTPDockingPaneAutoHidePanel*>(m_pParentContainer);
             p && p->GetSlidOutPane() == this && p->GetSlideWindow()) {
    pWnd->SetParent(p->GetSlideWindow());
    p->GetSlideWindow()->PositionPaneWindows();
  } else {
    pWnd->ShowWindow(SW_HIDE);
  }
}

CWnd* CXTPDockingPane::Detach() {
  CWnd* child = GetChild();
  if (child && m_pManager) m_pManager->ParkChild(this);
  m_pChild = nullptr;
  m_hwndChild = nullptr;
  return child;
}

void CXTPDockingPane::Select() {
  if (m_pManager) m_pManager->ShowPane(this, FALSE);
}

void CXTPDockingPane::Close() {
  if (m_pManager) m_pManager->ClosePane(this);
}

void CXTPDockingPane::Hide() {
  if (m_pManager) m_pManager->HidePane(this);
}

BOOL CXTPDockingPane::IsHidden() const {
  return m_pParentContainer && m_pParentContainer->GetType() == xtpPaneTypeAutoHidePanel;
}

BOOL CXTPDockingPane::IsFloating() const {
  return m_pParentContainer && m_pParentContainer->GetContainer() &&
         m_pParentContainer->GetContainer()->GetType() == xtpPaneTypeMiniWnd;
}

BOOL CXTPDockingPane::IsSelected() const { return m_pManager && m_pManager->IsPaneSelected(this); }
