#pragma once
// Run-time class records: a class's name, its base, and a factory, so objects can be created
// from a name read from a layout or a settings table, and asked what they are (IsKindOf).
//
// Every record is registered by the object file that IMPLEMENTs it. An object file of a static
// library is only linked when something references one of its symbols: a class that is only
// ever created by name (never named in code through RUNTIME_CLASS) lives in a library that must
// be linked whole, e.g. in CMake:
//   target_link_libraries(prog PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,qo_tick>")
// Records are constant-initialised, so RUNTIME_CLASS and IsKindOf work during static
// initialisation; FromName sees a class only once its object file's initialisers have run, so
// it is not meant for static initialisers of other files.

#include "win/Types.h"

class CObject;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF: not serialisable
  CObject* (*m_pfnCreateObject)();
  CRuntimeClass* m_pBaseClass;  // not owned: static records
  // Registry chain; filled at registration.
  CRuntimeClass* m_pNextClass;  // not owned: static records

  // A new object of this class, or null when the class has no factory (DECLARE_DYNAMIC only).
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // The registered record of that exact class name (case-sensitive), or null.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  // FromName(name)->CreateObject(), null when unknown or not creatable.
  static CObject* CreateObject(LPCSTR lpszClassName);
};

class CObject {
 public:
  static CRuntimeClass classCObject;

  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

namespace win::detail {
// Links a record into the name registry for the lifetime of the object file (a shared library
// unloaded with dlclose takes its records out again).
class CClassRegistration {
 public:
  explicit CClassRegistration(CRuntimeClass* pClass);
  ~CClassRegistration();
  CClassRegistration(const CClassRegistration&) = delete;
  CClassRegistration& operator=(const CClassRegistration&) = delete;

 private:
  CRuntimeClass* m_pClass;  // not owned: static records
};
}  // namespace win::detail

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)       \
 public:                                  \
  static CRuntimeClass class##class_name; \
  virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define QO_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew) \
  CRuntimeClass class_name::class##class_name = {                              \
      #class_name, static_cast<int>(sizeof(class_name)), schema,               \
      pfnNew,      RUNTIME_CLASS(base_class_name),       nullptr};             \
  static const ::win::detail::CClassRegistration qo_classreg_##class_name(     \
      RUNTIME_CLASS(class_name));                                              \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  QO_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  QO_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)   \
  CObject* class_name::CreateObject() { return new class_name; } \
  QO_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

namespace win::detail {
CObject* DynamicDownCast(const CRuntimeClass* pClass, const CObject* pObject);
}
// The object as a class_name*, or null when it is null or not of that class (or derived).
#define DYNAMIC_DOWNCAST(class_name, object) \
  (static_cast<class_name*>(::win::detail::DynamicDownCast(RUNTIME_CLASS(class_name), (object))))
