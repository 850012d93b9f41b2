#pragma once
// The font service that code in other modules (plug-ins, the trading library) reaches the
// program's fonts through, without linking to the font cache. The font cache creates the one
// instance when it starts and deletes it when it ends. So far it answers the default font size
// and hands out cached fonts by face, pixel height and weight.

#include <string>

#include "win/Types.h"

class CFontMgr2;
class CFontRef;

class IVexaFontService {
 public:
  explicit IVexaFontService(CFontMgr2* pFontMgr) : m_pFontMgr(pFontMgr) {}
  IVexaFontService(const IVexaFontService&) = delete;
  IVexaFontService& operator=(const IVexaFontService&) = delete;

  // The system parameter "DefaultFont": the default font size of the windows.
  int GetDefaultFontSize() const;
  // 1 and the cached font in *ppFont; 0 for an empty face, a size of 0 or less, a null ppFont or
  // a service whose font cache has gone.
  int GetFontRef(const std::string& face, int nSize, BOOL bBold, CFontRef** ppFont) const;

  CFontMgr2* GetFontMgr() const { return m_pFontMgr; }

 private:
  CFontMgr2* m_pFontMgr = nullptr;  // not owned
};
