#pragma once
// CMemFile: a file in memory. Attached to a buffer with a growth step of 0 it reads the buffer in
// place and cannot grow (writes past its end fail); detached it owns nothing.

#include <cstddef>

#include "win/Types.h"

class CMemFile {
 public:
  CMemFile() = default;
  CMemFile(const CMemFile&) = delete;
  CMemFile& operator=(const CMemFile&) = delete;

  // The file reads (and, within its size, writes) the buffer; nGrowBytes is kept but a buffer
  // that is not the file's own never grows. An attached buffer is detached first.
  void Attach(BYTE* pBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // The buffer, which the file no longer uses; null when none was attached.
  BYTE* Detach();

  // Bytes read from the position, at most nCount.
  UINT Read(void* pBuffer, UINT nCount);
  // FALSE (nothing written) when the bytes do not fit in the attached buffer.
  BOOL Write(const void* pBuffer, UINT nCount);
  ULONGLONG GetLength() const { return m_nSize; }
  ULONGLONG GetPosition() const { return m_nPosition; }
  void SeekToBegin() { m_nPosition = 0; }
  BOOL IsAttached() const { return m_pBuffer != nullptr; }

 private:
  BYTE* m_pBuffer = nullptr;  // not owned
  UINT m_nSize = 0;
  UINT m_nGrowBytes = 0;
  UINT m_nPosition = 0;
};
