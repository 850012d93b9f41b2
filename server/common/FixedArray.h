#pragma once
// An array of fixed-size elements, back to back in one block. In the text form every element
// is a fixed-width zero-terminated text (its last byte is always zero); the record form copies
// elements whole.

#include <cstddef>
#include <iosfwd>

#include "win/RuntimeClass.h"
#include "win/Types.h"

class CFixedArray : public CObject {
  DECLARE_SERIAL(CFixedArray)

 public:
  // Element size 1 for an object created by class name.
  CFixedArray();
  explicit CFixedArray(int nElementSize, bool bWholeElements = false);
  ~CFixedArray() override;
  CFixedArray(const CFixedArray&) = delete;
  CFixedArray& operator=(const CFixedArray&) = delete;

  // nGrowBy -1 keeps the grow step; 0 means automatic (size / 8, from 4 to 1024).
  void SetSize(int nNewSize, int nGrowBy = -1);
  int GetSize() const { return m_nSize; }
  int GetCapacity() const { return m_nCapacity; }
  int GetElementSize() const { return m_nElementSize; }
  BYTE* GetData() const { return m_pData; }
  // The element's bytes, null outside the array.
  const BYTE* ElementAt(int nIndex) const;

  // Copies one element (text form: element size - 1 bytes and a zero). Past the end nothing
  // happens unless bGrow is set.
  void SetAt(int nIndex, const void* pElement, bool bGrow = false);
  // The new element's index.
  int Add(const void* pElement);
  void InsertAt(int nIndex, const void* pElement);
  // The new element count.
  int RemoveAt(int nIndex, int nCount = 1);
  // Text form: element size - 1 bytes and a zero byte.
  void GetAt(int nIndex, void* pDest) const;
  void FreeExtra();
  void RemoveAll();

  // The element count (the framework's count encoding: a 16-bit count, or 0xFFFF and a 32-bit
  // count) followed by size x element size bytes.
  bool Store(std::ostream& out) const;
  bool Load(std::istream& in);

 private:
  BYTE* m_pData = nullptr;  // owned (malloc)
  int m_nSize = 0;
  int m_nCapacity = 0;
  int m_nGrowBy = 0;
  int m_nElementSize = 1;
  bool m_bWhole = false;
};
