#include "qo/base/MemDCBuffer.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Gdi.h"

CMemDCBuffer::CMemDCBuffer() = default;

CMemDCBuffer::~CMemDCBuffer() { Free(); }

void CMemDCBuffer::Free() {
  if (m_pDC && m_pOldBitmap) m_pDC->SelectObject(m_pOldBitmap);
  m_pOldBitmap = nullptr;
  m_pDC.reset();
  m_pBitmap.reset();
  m_size = CSize(0, 0);
}

CDC* CMemDCBuffer::GetDC(int cx, int cy, BOOL bForce) {
  if (cx < 0 || cy < 0) return nullptr;
  if (m_pDC && !bForce && cx <= m_size.cx && cy <= m_size.cy) return m_pDC.get();
  // Never smaller than what was there: a window that shrinks and grows again keeps its bitmap.
  const int width = bForce ? cx : std::max<int>(cx, m_size.cx);
  const int height = bForce ? cy : std::max<int>(cy, m_size.cy);
  Free();
  auto dc = std::make_unique<CDC>();
  auto bitmap = std::make_unique<CBitmap>();
  if (!dc->CreateCompatibleDC(nullptr) || !bitmap->CreateCompatibleBitmap(dc.get(), width, height))
    return nullptr;
  m_pOldBitmap = dc->SelectObject(bitmap.get());
  m_pDC = std::move(dc);
  m_pBitmap = std::move(bitmap);
  m_size = CSize(width, height);
  return m_pDC.get();
}

CMemDCBuffer& CMemDCBuffer::GetShared() {
  static CMemDCBuffer buffer;
  return buffer;
}
