/*
 * Keeps a linked registry of class records, chained through the records themselves, and answers
 * kind and name queries. Registration objects push a record at the head when constructed and
 * unlink it when destroyed; one mutex covers both and the name search. Kind checks follow the base
 * pointers instead and take no lock.
 */
#include "win/RuntimeClass.h"

#include <cstring>
#include <mutex>

namespace {
// Plain globals: constant-initialised, so registrations from any file's static initialisers
// find them ready.
std::mutex g_registryMutex;
CRuntimeClass* g_firstClass = nullptr;
}  // namespace

CRuntimeClass CObject::classCObject = {
    "CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};
static const win::detail::CClassRegistration qo_classreg_CObject(&CObject::classCObject);

CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  if (!pBaseClass) return FALSE;
  // The walk starts at the record itself, so a class counts as derived from itself; records match
  // by address, not by name.
  for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass) {
    if (p == pBaseClass) return TRUE;
  }
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName || !*lpszClassName) return nullptr;
  std::lock_guard<std::mutex> lock(g_registryMutex);
  for (CRuntimeClass* p = g_firstClass; p; p = p->m_pNextClass) {
    // The newest registration comes first, so it wins when two records share a name.
    if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0) return p;
  }
  return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* p = FromName(lpszClassName);
  // FromName has released the registry lock by now, so a factory may itself look up names.
  return p ? p->CreateObject() : nullptr;
}

namespace win::detail {

CClassRegistration::CClassRegistration(CRuntimeClass* pClass) : m_pClass(pClass) {
  std::lock_guard<std::mutex> lock(g_registryMutex);
  pClass->m_pNextClass = g_firstClass;
  g_firstClass = pClass;
}

CClassRegistration::~CClassRegistration() {
  std::lock_guard<std::mutex> lock(g_registryMutex);
  // pp addresses the link leading to a record, so unlinking the head needs no special case.
  for (CRuntimeClass** pp = &g_firstClass; *pp; pp = &(*pp)->m_pNextClass) {
    if (*pp == m_pClass) {
      *pp = m_pClass->m_pNextClass;
      m_pClass->m_pNextClass = nullptr;
      break;
    }
  }
}

CObject* DynamicDownCast(const CRuntimeClass* pClass, const CObject* pObject) {
  if (!pObject || !pObject->IsKindOf(pClass)) return nullptr;
  return const_cast<CObject*>(pObject);
}

}  // namespace win::detail
