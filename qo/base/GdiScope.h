#pragma once
// Scope objects of the double-buffered paint routines: one selects a drawing object into a
// device context and puts the previous one back when it ends, the others delete a context or a
// drawing object only when the routine made it itself.

class CBrush;
class CDC;
class CGdiObject;

class CSelectGdiObject {
 public:
  // Selects only when both are given.
  CSelectGdiObject(CDC* pDC, CGdiObject* pObject);
  ~CSelectGdiObject();
  CSelectGdiObject(const CSelectGdiObject&) = delete;
  CSelectGdiObject& operator=(const CSelectGdiObject&) = delete;

  // Selects the previous object back while the context still has its handle; the object is
  // inert afterwards.
  void Restore();
  // Puts back what an earlier selection replaced, then selects the brush (a null brush only puts
  // back). Nothing without a context.
  void Select(CBrush* pBrush);
  CGdiObject* GetPrevious() const { return m_pOldObject; }

 private:
  bool m_bHasDC = false;
  CDC* m_pDC = nullptr;  // not owned
  bool m_bHasObject = false;
  CGdiObject* m_pOldObject = nullptr;  // not owned
};

// A pointer with the mark whether the routine allocated it (then it deletes it).
template <typename T>
struct COwnedPtr {
  unsigned char bOwns = 0;
  T* pObject = nullptr;
};

// Destroy and free the object when owned and set; the record is cleared then.
void DeleteOwnedDC(COwnedPtr<CDC>& record);
void DeleteOwnedGdiObject(COwnedPtr<CGdiObject>& record);
