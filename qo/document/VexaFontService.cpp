#include "qo/document/VexaFontService.h"

#include "qo/document/FontMgr2.h"

// The system parameters file does not hold a font size of its own yet, so the parameter keeps
// its initial value: the screen-dependent default.
int IVexaFontService::GetDefaultFontSize() const { return ::GetDefaultFontSize(); }

int IVexaFontService::GetFontRef(const std::string& face, int nSize, BOOL bBold,
                                 CFontRef** ppFont) const {
  if (!m_pFontMgr) return 0;
  return m_pFontMgr->GetFontRefByFace(face, nSize, bBold, ppFont) ? 1 : 0;
}
