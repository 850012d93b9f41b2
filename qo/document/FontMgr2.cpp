#include "qo/document/FontMgr2.h"

#include <string>

#include "win/Module.h"

void CFontMgr2::Init() {
  m_strTextFace = win::LoadStringText(36021);
  m_strDigitFace = win::LoadStringText(36022);
}

void CFontMgr2::Term() {}

void CFontMgr2::SetTextFace(const std::string& face) {
  if (!face.empty()) m_strTextFace = face;
}

void CFontMgr2::SetDigitFace(const std::string& face) {
  if (!face.empty()) m_strDigitFace = face;
}

CFontMgr2* GetFontMgr2() {
  static CFontMgr2 fonts;
  return &fonts;
}
