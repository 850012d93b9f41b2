/*
 * Gives other modules fonts and font sizes by passing requests to the font cache, the system
 * parameters or a fixed size table. The font and size-stepping calls check the cache binding
 * first, so after Unbind they report failure, while the system parameter getters and the listener
 * list keep working. Font calls turn the cache's result into 1 or 0.
 */
#include "qo/document/VexaFontService.h"

#include <algorithm>
#include <iterator>

#include "qo/document/FontMgr2.h"
#include "qo/services/SysParam.h"

namespace {

// Must stay in ascending order without repeats: stepping moves by position, and the first and last
// entries serve as the limits.
constexpr int kServiceFontSizes[] = {10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28, 30, 32};
constexpr int kServiceSizeCount = static_cast<int>(std::size(kServiceFontSizes));

// The place of the size in the table, -1 when it is not there.
int SizeIndex(int nSize) {
  const int* end = kServiceFontSizes + kServiceSizeCount;
  const int* at = std::find(kServiceFontSizes, end, nSize);
  // 10 gives 0, 32 gives 14, and 17, which is not listed, gives -1.
  return at == end ? -1 : static_cast<int>(at - kServiceFontSizes);
}

// 0x100 means down and 0x101 means up, as the higher bytes are masked off.
bool IsUp(int bUp) { return (bUp & 0xFF) != 0; }

}  // namespace

int IVexaFontService::GetDefaultFontSize() const {
  const CSysParam* params = GetSysParam();
  return params ? params->GetDefaultFont() : 0;
}

std::string IVexaFontService::GetDigitFontFace() const {
  const CSysParam* params = GetSysParam();
  return params ? params->GetDigitFont() : std::string();
}

std::string IVexaFontService::GetTextFontFace() const {
  const CSysParam* params = GetSysParam();
  return params ? params->GetTextFont() : std::string();
}

int IVexaFontService::GetFontRef(const std::string& face, int nSize, BOOL bBold,
                                 CFontRef** ppFont) const {
  if (!m_pFontMgr || face.empty() || nSize <= 0 || !ppFont) return 0;
  return m_pFontMgr->GetFontRefByFace(face, nSize, bBold, ppFont) ? 1 : 0;
}

int IVexaFontService::GetKindFontRef(int nKind, const std::string& face, int nSize,
                                     CFontRef** ppFont) const {
  // An empty face or a size of 0 passes here, unlike in GetFontRef, because both stand for the
  // kind's defaults.
  if (!m_pFontMgr || !ppFont) return 0;
  return m_pFontMgr->GetFontRef(nKind, face, nSize, ppFont) ? 1 : 0;
}

int IVexaFontService::GetKindFontRefBySize(int nKind, int nSize, CFontRef** ppFont) const {
  return GetKindFontRef(nKind, std::string(), nSize, ppFont);
}

int IVexaFontService::GetTextFontRef(int nSize, CFontRef** ppFont) const {
  return GetKindFontRef(0, std::string(), nSize, ppFont);
}

int IVexaFontService::GetFontObject(const std::string& face, int nSize, BOOL bBold,
                                    CFontRef** ppFont) const {
  if (!m_pFontMgr || face.empty() || nSize <= 0 || !ppFont) return 0;
  return m_pFontMgr->CreateFontRefByFace(face, nSize, bBold, ppFont) ? 1 : 0;
}

int IVexaFontService::GetKindFontObject(int nKind, const std::string& face, int nSize,
                                        CFontRef** ppFont) const {
  if (!m_pFontMgr || !ppFont) return 0;
  return m_pFontMgr->CreateFontRef(nKind, face, nSize, ppFont) ? 1 : 0;
}

int IVexaFontService::StepFontSize(int nSize, int nSteps) const {
  if (!m_pFontMgr) return -1;
  const int index = nSize > 0 ? SizeIndex(nSize) : -1;
  if (index < 0) return 0;
  // 16 is at index 6, so three steps up reach index 9, which is 22; ten steps down give -4,
  // clamped to 0, which is 10.
  return kServiceFontSizes[std::clamp(index + nSteps, 0, kServiceSizeCount - 1)];
}

BOOL IVexaFontService::CanStepFontSize(int nSize, int bUp) const {
  if (!m_pFontMgr) return FALSE;
  const int index = SizeIndex(nSize);
  if (index < 0) return FALSE;
  // At 32 there is no step up and at 10 none down, the same cases in which NextFontSize returns 0.
  return IsUp(bUp) ? index < kServiceSizeCount - 1 : index > 0;
}

int IVexaFontService::NextFontSize(int nSize, int bUp) const {
  if (!m_pFontMgr) return 0;
  const int index = SizeIndex(nSize);
  if (index < 0) return 0;
  const int next = IsUp(bUp) ? index + 1 : index - 1;
  // Nothing is clamped here, unlike in StepFontSize: 30 goes up to 32, but 32 up gives 0.
  return next >= 0 && next < kServiceSizeCount ? kServiceFontSizes[next] : 0;
}

BOOL IVexaFontService::AddListener(void* pListener) {
  if (!pListener ||
      std::find(m_listeners.begin(), m_listeners.end(), pListener) != m_listeners.end())
    return FALSE;
  m_listeners.push_back(pListener);
  return TRUE;
}

BOOL IVexaFontService::RemoveListener(void* pListener) {
  if (!pListener) return FALSE;
  auto it = std::find(m_listeners.begin(), m_listeners.end(), pListener);
  if (it != m_listeners.end()) m_listeners.erase(it);
  return TRUE;
}
