#include "qo/services/SysParam.h"

BOOL CSysParam::LoadFromFolder(const std::string& folder) {
  m_strDataFolder = folder;
  return FALSE;
}

void CSysParam::GetFontFaces(std::string& textFace, std::string& digitFace) const {
  textFace = m_strTextFont;
  digitFace = m_strDigitFont;
}

CSysParam* GetSysParam() {
  static CSysParam param;
  return &param;
}
