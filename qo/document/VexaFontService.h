#pragma once
// The font service that code in other modules (plug-ins, the trading library) reaches the
// program's fonts through, without linking to the font cache. The font cache creates the one
// instance when it starts and deletes it when it ends (the only deleter, so no virtual
// destructor). Plug-ins call through the operation table: its order is fixed.

#include <string>
#include <vector>

#include "win/Types.h"

class CFontMgr2;
class CFontRef;

class IVexaFontService final {
 public:
  explicit IVexaFontService(CFontMgr2* pFontMgr) : m_pFontMgr(pFontMgr) {}
  IVexaFontService(const IVexaFontService&) = delete;
  IVexaFontService& operator=(const IVexaFontService&) = delete;

  // The system parameters' DefaultFont (0 without them), DigitFont and TextFont faces.
  virtual int GetDefaultFontSize() const;
  virtual std::string GetDigitFontFace() const;
  virtual std::string GetTextFontFace() const;
  // 1 and the cached font in *ppFont; 0 for an empty face, a size of 0 or less, a null ppFont or
  // a service whose font cache has gone.
  virtual int GetFontRef(const std::string& face, int nSize, BOOL bBold, CFontRef** ppFont) const;
  // Kinds 0 text, 1 digit, 2 bold digit (others count as 0); an empty face is the kind's
  // default face, a size of 0 or less the default size; the weight follows kind and size.
  virtual int GetKindFontRef(int nKind, const std::string& face, int nSize,
                             CFontRef** ppFont) const;
  virtual int GetKindFontRefBySize(int nKind, int nSize, CFontRef** ppFont) const;
  virtual int GetTextFontRef(int nSize, CFontRef** ppFont) const;
  // A new font of the cache's per-request kind.
  virtual int GetFontObject(const std::string& face, int nSize, BOOL bBold,
                            CFontRef** ppFont) const;
  virtual int GetKindFontObject(int nKind, const std::string& face, int nSize,
                                CFontRef** ppFont) const;
  // Over the size table 10, 11, ... 32: the size nSteps places away (clamped to the ends); 0 for
  // a size not in the table; -1 when the font cache has gone.
  virtual int StepFontSize(int nSize, int nSteps) const;
  // Only the low byte of bUp counts.
  virtual BOOL CanStepFontSize(int nSize, int bUp) const;
  virtual int NextFontSize(int nSize, int bUp) const;
  // No duplicates, no nulls.
  virtual BOOL AddListener(void* pListener);
  // FALSE for null; else TRUE, also when it was not listed.
  virtual BOOL RemoveListener(void* pListener);

  CFontMgr2* GetFontMgr() const { return m_pFontMgr; }
  // The font cache clears the binding when it clears itself.
  void Unbind() { m_pFontMgr = nullptr; }

 private:
  CFontMgr2* m_pFontMgr = nullptr;  // not owned
  std::vector<void*> m_listeners;
};
