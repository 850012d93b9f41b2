#include "toolkit/Controls.h"

#include <algorithm>

#include "toolkit/CommandBar.h"
#include "toolkit/Control.h"
#include "toolkit/ControlButton.h"
#include "toolkit/ControlComboBox.h"
#include "toolkit/ControlCustom.h"
#include "toolkit/ControlEdit.h"
#include "toolkit/ControlGallery.h"
#include "toolkit/ControlLabel.h"
#include "toolkit/ControlPopup.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CXTPControls, CCmdTarget)

CXTPControls::CXTPControls(CXTPCommandBar* pParent) : m_pParent(pParent) {}

CXTPControls::~CXTPControls() {
  // No layout for a list that is going away.
  m_pParent = nullptr;
  RemoveAll();
}

CXTPControl* CXTPControls::CreateControl(XTPControlType type) {
  switch (type) {
    case xtpControlButton:
      return new CXTPControlButton;
    case xtpControlPopup:
    case xtpControlButtonPopup:
    case xtpControlSplitButtonPopup:
      return CXTPControlPopup::CreateControlPopup(type);
    case xtpControlComboBox:
      return new CXTPControlComboBox;
    case xtpControlEdit:
      return new CXTPControlEdit;
    case xtpControlCustom:
      return new CXTPControlCustom;
    case xtpControlLabel:
      return new CXTPControlLabel;
    case xtpControlGallery:
      return new CXTPControlGallery;
    default:
      return nullptr;
  }
}

CXTPControl* CXTPControls::Add(XTPControlType type, int nId, LPCSTR lpszParameter, int nBefore) {
  CXTPControl* pControl = CreateControl(type);
  if (!pControl) return nullptr;
  return Add(pControl, nId, lpszParameter, nBefore);
}

CXTPControl* CXTPControls::Add(CXTPControl* pControl, int nId, LPCSTR lpszParameter, int nBefore) {
  if (!pControl) return nullptr;
  if (nId != 0) pControl->SetID(nId);
  if (lpszParameter) pControl->SetParameter(lpszParameter);
  // Texts the control was not given come from the string of its id: "description\ntooltip".
  const int id = pControl->GetID();
  if (id > 0 && pControl->m_strTooltip.empty() && pControl->m_strDescription.empty()) {
    const std::string prompt = win::LoadStringText(static_cast<UINT>(id));
    if (!prompt.empty()) {
      pControl->SetPrompt(prompt.c_str());
      if (pControl->m_strCaption.empty()) pControl->m_strCaption = pControl->m_strTooltip;
    }
  }
  const size_t at = nBefore < 0 || static_cast<size_t>(nBefore) > m_arrControls.size()
                        ? m_arrControls.size()
                        : static_cast<size_t>(nBefore);
  m_arrControls.insert(m_arrControls.begin() + static_cast<std::ptrdiff_t>(at), pControl);
  pControl->m_pControls = this;
  pControl->SetParent(m_pParent);
  Changed();
  return pControl;
}

CXTPControl* CXTPControls::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_arrControls[static_cast<size_t>(nIndex)];
}

int CXTPControls::IndexOf(const CXTPControl* pControl) const {
  auto it = std::find(m_arrControls.begin(), m_arrControls.end(), pControl);
  return it == m_arrControls.end() ? -1 : static_cast<int>(it - m_arrControls.begin());
}

CXTPControl* CXTPControls::FindControl(int nId) const {
  return FindControl(xtpControlError, nId, FALSE, FALSE);
}

CXTPControl* CXTPControls::FindControl(XTPControlType type, int nId, BOOL bVisible,
                                       BOOL bRecursive) const {
  for (CXTPControl* pControl : m_arrControls) {
    if ((type == xtpControlError || pControl->GetType() == type) && pControl->GetID() == nId &&
        (!bVisible || pControl->IsVisible()))
      return pControl;
  }
  if (!bRecursive) return nullptr;
  for (CXTPControl* pControl : m_arrControls) {
    auto* pPopup = dynamic_cast<CXTPControlPopup*>(pControl);
    if (!pPopup || (bVisible && !pPopup->IsVisible())) continue;
    if (CXTPCommandBar* pBar = pPopup->GetCommandBar()) {
      if (CXTPControl* pFound = pBar->GetControls()->FindControl(type, nId, bVisible, TRUE))
        return pFound;
    }
  }
  return nullptr;
}

CXTPControl* CXTPControls::Detach(CXTPControl* pControl) {
  auto it = std::find(m_arrControls.begin(), m_arrControls.end(), pControl);
  if (it == m_arrControls.end()) return nullptr;
  m_arrControls.erase(it);
  pControl->m_pControls = nullptr;
  pControl->SetParent(nullptr);
  Changed();
  return pControl;
}

void CXTPControls::Remove(CXTPControl* pControl) {
  auto it = std::find(m_arrControls.begin(), m_arrControls.end(), pControl);
  if (it == m_arrControls.end()) return;
  m_arrControls.erase(it);
  delete pControl;
  Changed();
}

void CXTPControls::Remove(int nIndex) { Remove(GetAt(nIndex)); }

void CXTPControls::RemoveAll() {
  if (m_arrControls.empty()) return;
  std::vector<CXTPControl*> controls;
  controls.swap(m_arrControls);
  for (CXTPControl* pControl : controls) delete pControl;
  Changed();
}

void CXTPControls::Changed() {
  if (m_pParent) m_pParent->OnControlsChanged();
}
