#pragma once
// A font of the font cache with the metrics the quote windows lay out columns with, and a cache
// of the text extents measured with it. The font manager creates them; cached ones belong to the
// manager and live while their reference count is not 0 (or until the cache ends).

#include <string>
#include <unordered_map>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CFont;
class CFontMgr2;

class CFontRef {
 public:
  // A font outside the cache that owns the handle; its metrics are 0 until set.
  explicit CFontRef(HFONT hFont) : m_hFont(hFont) {}
  ~CFontRef();  // deletes the font handle
  CFontRef(const CFontRef&) = delete;
  CFontRef& operator=(const CFontRef&) = delete;

  // The font of the handle (a wrapper the caller does not own), null without a handle.
  CFont* GetFont() const;
  // Width and height of the text, measured once and then taken from the extent cache. An empty
  // text or a font without handle gives 0 x 0 and is not cached.
  void GetTextExtent(CSize& size, CDC* pDC, const std::string& text);
  // Measures on pDC, or on a screen DC taken for the call when null. 0 x 0 without a handle.
  void MeasureText(CSize& size, CDC* pDC, const std::string& text) const;

  int AddRef() { return ++m_nRefCount; }
  // Never deletes: the cache decides when an unreferenced font goes.
  int Release() { return --m_nRefCount; }

  int GetHeight() const { return m_nHeight; }
  int GetDigitWidth() const { return m_nDigitWidth; }
  int GetLatinWidth() const { return m_nLatinWidth; }
  int GetCJKWidth() const { return m_nCJKWidth; }
  int GetRefCount() const { return m_nRefCount; }
  HFONT GetHandle() const { return m_hFont; }
  void SetHeight(int n) { m_nHeight = n; }
  void SetDigitWidth(int n) { m_nDigitWidth = n; }
  void SetLatinWidth(int n) { m_nLatinWidth = n; }
  void SetCJKWidth(int n) { m_nCJKWidth = n; }
  // Takes ownership of the handle; the one held before is deleted.
  void SetHandle(HFONT hFont);
  void SetRefCount(int n) { m_nRefCount = n; }
  // The cache key "face,size,bold" (empty for fonts outside the cache).
  const std::string& GetKey() const { return m_strKey; }

 private:
  friend class CFontMgr2;
  CFontRef() = default;

  HFONT m_hFont = nullptr;
  int m_nHeight = 0;
  int m_nDigitWidth = 0;
  int m_nLatinWidth = 0;
  int m_nCJKWidth = 0;
  int m_nRefCount = 0;
  std::unordered_map<std::string, CSize> m_extents;
  std::string m_strKey;
};
