/*
 * Reads and writes a caller's buffer in place through one shared position. That position stays
 * within the size, since each transfer is bounded by the bytes left.
 */
#include "win/MemFile.h"

#include <algorithm>
#include <cstring>

void CMemFile::Attach(BYTE* pBuffer, UINT nBufferSize, UINT nGrowBytes) {
  Detach();
  m_pBuffer = pBuffer;
  m_nSize = pBuffer ? nBufferSize : 0;
  m_nGrowBytes = nGrowBytes;
  m_nPosition = 0;
}

BYTE* CMemFile::Detach() {
  BYTE* buffer = m_pBuffer;
  m_pBuffer = nullptr;
  m_nSize = 0;
  m_nPosition = 0;
  return buffer;
}

UINT CMemFile::Read(void* pBuffer, UINT nCount) {
  if (!m_pBuffer || !pBuffer || m_nPosition >= m_nSize) return 0;
  const UINT count = std::min(nCount, m_nSize - m_nPosition);
  std::memcpy(pBuffer, m_pBuffer + m_nPosition, count);
  m_nPosition += count;
  return count;
}

BOOL CMemFile::Write(const void* pBuffer, UINT nCount) {
  // The subtraction cannot wrap because the position never passes the size; with 10 bytes and
  // position 8, writing 3 fails whole.
  if (!m_pBuffer || !pBuffer || nCount > m_nSize - m_nPosition) return FALSE;
  std::memcpy(m_pBuffer + m_nPosition, pBuffer, nCount);
  m_nPosition += nCount;
  return TRUE;
}
