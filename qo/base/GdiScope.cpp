#include "qo/base/GdiScope.h"

#include "win/Dc.h"
#include "win/Gdi.h"

CSelectGdiObject::CSelectGdiObject(CDC* pDC, CGdiObject* pObject)
    : m_bHasDC(pDC != nullptr), m_pDC(pDC), m_bHasObject(pObject != nullptr) {
  if (m_bHasDC && m_bHasObject)
    m_pOldObject = CGdiObject::FromHandle(::SelectObject(pDC->GetSafeHdc(), pObject->m_hObject));
}

CSelectGdiObject::~CSelectGdiObject() { Restore(); }

void CSelectGdiObject::Restore() {
  if (m_bHasDC && m_bHasObject && m_pDC->GetSafeHdc() && m_pOldObject)
    ::SelectObject(m_pDC->GetSafeHdc(), m_pOldObject->m_hObject);
  m_bHasDC = false;
  m_bHasObject = false;
  m_pDC = nullptr;
  m_pOldObject = nullptr;
}

void CSelectGdiObject::Select(CBrush* pBrush) {
  if (!m_bHasDC || !m_pDC->GetSafeHdc()) return;
  if (m_bHasObject && m_pOldObject) ::SelectObject(m_pDC->GetSafeHdc(), m_pOldObject->m_hObject);
  m_bHasObject = false;
  m_pOldObject = nullptr;
  if (!pBrush) return;
  m_pOldObject = CGdiObject::FromHandle(::SelectObject(m_pDC->GetSafeHdc(), pBrush->m_hObject));
  m_bHasObject = true;
}

void DeleteOwnedDC(COwnedPtr<CDC>& record) {
  if (record.bOwns && record.pObject) {
    record.pObject->DeleteDC();
    delete record.pObject;
    record.pObject = nullptr;
    record.bOwns = 0;
  }
}

void DeleteOwnedGdiObject(COwnedPtr<CGdiObject>& record) {
  if (record.bOwns && record.pObject) {
    record.pObject->DeleteObject();
    delete record.pObject;
    record.pObject = nullptr;
    record.bOwns = 0;
  }
}
