#include "server/common/FixedArray.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <new>
#include <ostream>

IMPLEMENT_SERIAL(CFixedArray, CObject, 1)

CFixedArray::CFixedArray() = default;

CFixedArray::CFixedArray(int nElementSize, bool bWholeElements)
    : m_nElementSize(nElementSize > 0 ? nElementSize : 1), m_bWhole(bWholeElements) {}

CFixedArray::~CFixedArray() { std::free(m_pData); }

void CFixedArray::SetSize(int nNewSize, int nGrowBy) {
  if (nGrowBy != -1) m_nGrowBy = nGrowBy;
  if (nNewSize < 0) nNewSize = 0;
  const size_t elem = static_cast<size_t>(m_nElementSize);
  if (nNewSize == 0) {
    std::free(m_pData);
    m_pData = nullptr;
    m_nSize = m_nCapacity = 0;
  } else if (!m_pData) {
    m_pData = static_cast<BYTE*>(std::calloc(static_cast<size_t>(nNewSize), elem));
    if (!m_pData) throw std::bad_alloc();
    m_nSize = m_nCapacity = nNewSize;
  } else if (nNewSize <= m_nCapacity) {
    if (nNewSize > m_nSize) {
      std::memset(m_pData + m_nSize * elem, 0, (nNewSize - m_nSize) * elem);
    }
    m_nSize = nNewSize;
  } else {
    int nStep = m_nGrowBy;
    if (nStep == 0) {
      // Automatic: an eighth of the size, at least 4 and at most 1024 elements.
      nStep = m_nSize / 8;
      nStep = nStep < 4 ? 4 : (nStep > 1024 ? 1024 : nStep);
    }
    int nNewCapacity = m_nCapacity + nStep;
    if (nNewCapacity < nNewSize) nNewCapacity = nNewSize;
    BYTE* pNew = static_cast<BYTE*>(std::malloc(static_cast<size_t>(nNewCapacity) * elem));
    if (!pNew) throw std::bad_alloc();
    std::memcpy(pNew, m_pData, m_nSize * elem);
    std::memset(pNew + m_nSize * elem, 0, (nNewCapacity - m_nSize) * elem);
    std::free(m_pData);
    m_pData = pNew;
    m_nCapacity = nNewCapacity;
    m_nSize = nNewSize;
  }
}

const BYTE* CFixedArray::ElementAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nSize) return nullptr;
  return m_pData + static_cast<size_t>(nIndex) * m_nElementSize;
}

void CFixedArray::SetAt(int nIndex, const void* pElement, bool bGrow) {
  if (nIndex < 0) return;
  if (nIndex >= m_nSize) {
    if (!bGrow) return;
    SetSize(nIndex + 1);
  }
  BYTE* pDest = m_pData + static_cast<size_t>(nIndex) * m_nElementSize;
  if (m_bWhole) {
    std::memcpy(pDest, pElement, static_cast<size_t>(m_nElementSize));
    return;
  }
  // A text: at most element size - 1 bytes, the rest zero, so the last byte is always zero.
  const size_t nMax = static_cast<size_t>(m_nElementSize) - 1;
  const size_t nLen = strnlen(static_cast<const char*>(pElement), nMax);
  std::memcpy(pDest, pElement, nLen);
  std::memset(pDest + nLen, 0, static_cast<size_t>(m_nElementSize) - nLen);
}

int CFixedArray::Add(const void* pElement) {
  int nIndex = m_nSize;
  SetSize(m_nSize + 1);
  SetAt(nIndex, pElement, true);
  return nIndex;
}

void CFixedArray::InsertAt(int nIndex, const void* pElement) {
  if (nIndex < 0) return;
  const size_t elem = static_cast<size_t>(m_nElementSize);
  if (nIndex < m_nSize) {
    int nOldSize = m_nSize;
    SetSize(m_nSize + 1);
    std::memmove(m_pData + (nIndex + 1) * elem, m_pData + nIndex * elem,
                 (nOldSize - nIndex) * elem);
  } else {
    SetSize(nIndex + 1);
  }
  SetAt(nIndex, pElement, true);
}

int CFixedArray::RemoveAt(int nIndex, int nCount) {
  if (nIndex < 0 || nCount <= 0 || nIndex >= m_nSize) return m_nSize;
  if (nCount > m_nSize - nIndex) nCount = m_nSize - nIndex;
  const size_t elem = static_cast<size_t>(m_nElementSize);
  int nAfter = m_nSize - (nIndex + nCount);
  if (nAfter > 0) {
    std::memmove(m_pData + nIndex * elem, m_pData + (nIndex + nCount) * elem, nAfter * elem);
  }
  m_nSize -= nCount;
  return m_nSize;
}

void CFixedArray::GetAt(int nIndex, void* pDest) const {
  const BYTE* pElement = ElementAt(nIndex);
  if (!pElement) return;
  if (m_bWhole) {
    std::memcpy(pDest, pElement, static_cast<size_t>(m_nElementSize));
    return;
  }
  std::memcpy(pDest, pElement, static_cast<size_t>(m_nElementSize) - 1);
  static_cast<BYTE*>(pDest)[m_nElementSize - 1] = 0;
}

void CFixedArray::FreeExtra() {
  if (m_nCapacity <= m_nSize) return;
  if (m_nSize == 0) {
    std::free(m_pData);
    m_pData = nullptr;
    m_nCapacity = 0;
    return;
  }
  BYTE* pNew =
      static_cast<BYTE*>(std::realloc(m_pData, static_cast<size_t>(m_nSize) * m_nElementSize));
  if (!pNew) return;
  m_pData = pNew;
  m_nCapacity = m_nSize;
}

void CFixedArray::RemoveAll() {
  std::free(m_pData);
  m_pData = nullptr;
  m_nSize = m_nCapacity = 0;
}

bool CFixedArray::Store(std::ostream& out) const {
  uint16_t nShort = m_nSize < 0xFFFF ? static_cast<uint16_t>(m_nSize) : 0xFFFF;
  out.write(reinterpret_cast<const char*>(&nShort), sizeof(nShort));
  if (nShort == 0xFFFF) {
    uint32_t nLong = static_cast<uint32_t>(m_nSize);
    out.write(reinterpret_cast<const char*>(&nLong), sizeof(nLong));
  }
  if (m_nSize > 0) {
    out.write(reinterpret_cast<const char*>(m_pData),
              static_cast<std::streamsize>(m_nSize) * m_nElementSize);
  }
  return static_cast<bool>(out);
}

bool CFixedArray::Load(std::istream& in) {
  uint16_t nShort = 0;
  if (!in.read(reinterpret_cast<char*>(&nShort), sizeof(nShort))) return false;
  uint32_t nCount = nShort;
  if (nShort == 0xFFFF) {
    if (!in.read(reinterpret_cast<char*>(&nCount), sizeof(nCount))) return false;
  }
  if (nCount > 0x7FFFFFFFu / static_cast<uint32_t>(m_nElementSize)) return false;
  SetSize(static_cast<int>(nCount));
  if (nCount > 0 && !in.read(reinterpret_cast<char*>(m_pData),
                             static_cast<std::streamsize>(nCount) * m_nElementSize)) {
    return false;
  }
  return true;
}
