#pragma once
// A memory DC with a bitmap that is kept between paints and only made again when a larger size
// is asked for, so windows that draw off-screen do not make a bitmap on every paint.

#include <memory>

#include "win/Geometry.h"
#include "win/Types.h"

class CBitmap;
class CDC;

class CMemDCBuffer {
 public:
  CMemDCBuffer();
  ~CMemDCBuffer();
  CMemDCBuffer(const CMemDCBuffer&) = delete;
  CMemDCBuffer& operator=(const CMemDCBuffer&) = delete;

  // A memory DC whose bitmap is at least cx x cy, made again when a larger size is asked for or
  // bForce is set. Null when the DC or the bitmap cannot be made (or a size is negative).
  CDC* GetDC(int cx, int cy, BOOL bForce);
  // Gives the DC and the bitmap back; the next GetDC makes them again.
  void Free();
  CSize GetSize() const { return m_size; }

  // The program-wide buffer the panes draw their print images in; made on first use and freed
  // at exit.
  static CMemDCBuffer& GetShared();

 private:
  std::unique_ptr<CDC> m_pDC;
  std::unique_ptr<CBitmap> m_pBitmap;
  CBitmap* m_pOldBitmap = nullptr;  // not owned
  CSize m_size;
};
