#include "qo/document/VexaFontService.h"

#include "qo/document/FontMgr2.h"
#include "qo/services/SysParam.h"

// The user's chosen size from the system parameters; the screen-dependent default before they
// are read.
int IVexaFontService::GetDefaultFontSize() const {
  const CSysParam* params = GetSysParam();
  return params ? params->GetDefaultFont() : ::GetDefaultFontSize();
}

int IVexaFontService::GetFontRef(const std::string& face, int nSize, BOOL bBold,
                                 CFontRef** ppFont) const {
  if (!m_pFontMgr) return 0;
  return m_pFontMgr->GetFontRefByFace(face, nSize, bBold, ppFont) ? 1 : 0;
}
