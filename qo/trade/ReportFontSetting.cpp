/*
 * Keeps four face and size pairs and turns one into a font only when a getter asks, through the
 * process font cache; no font is stored here. The getters count from 1 and Slot lowers that to the
 * array position, so the title text font is index 3 but m_faces[2].
 */
#include "qo/trade/ReportFontSetting.h"

#include "qo/base/FontRef.h"
#include "qo/document/FontMgr2.h"
#include "qo/services/SysParam.h"

// Without system parameters the faces stay empty and the sizes 0.
CReportFontSetting::CReportFontSetting() {
  if (CSysParam* pParam = GetSysParam()) {
    m_faces[0] = m_faces[2] = pParam->GetTextFont();
    m_faces[1] = m_faces[3] = pParam->GetDigitFont();
    for (int& n : m_sizes) n = pParam->GetDefaultFont();
  }
}

CReportFontSetting::CReportFontSetting(std::string textFace, std::string digitFace,
                                       std::string titleTextFace, std::string titleDigitFace,
                                       int nTextSize, int nDigitSize, int nTitleTextSize,
                                       int nTitleDigitSize)
    : m_faces{std::move(textFace), std::move(digitFace), std::move(titleTextFace),
              std::move(titleDigitFace)},
      m_sizes{nTextSize, nDigitSize, nTitleTextSize, nTitleDigitSize} {}

void CReportFontSetting::swap(CReportFontSetting& other) noexcept {
  for (int i = 0; i < 4; ++i) {
    m_faces[i].swap(other.m_faces[i]);
    std::swap(m_sizes[i], other.m_sizes[i]);
  }
}

CFont* CReportFontSetting::FontOf(int nIndex, bool bDigit) const {
  CFontMgr2* pMgr = GetFontMgr2();
  if (!pMgr) return nullptr;
  CFontRef* pRef = nullptr;
  // A failed call and a null reference both end here, so pRef is valid below.
  if (!pMgr->GetFontRef(bDigit ? FONT_KIND_DIGIT : FONT_KIND_TEXT, GetFace(nIndex), GetSize(nIndex),
                        &pRef) ||
      !pRef)
    return nullptr;
  return pRef->GetFont();
}

CFont* CReportFontSetting::GetTextFont() const { return FontOf(1, false); }
// Index and kind must agree: 2 reads m_faces[1], a digit face. An index outside 1 to 4 would
// silently read the row text face.
CFont* CReportFontSetting::GetDigitFont() const { return FontOf(2, true); }
CFont* CReportFontSetting::GetTitleTextFont() const { return FontOf(3, false); }
CFont* CReportFontSetting::GetTitleDigitFont() const { return FontOf(4, true); }
