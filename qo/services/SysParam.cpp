#include "qo/services/SysParam.h"

BOOL CSysParam::LoadFromFolder(const std::string& folder) {
  m_strDataFolder = folder;
  return FALSE;
}

void CSysParam::SetDefaults() {
  m_nUseLastPage = 0;
  m_nKeyBoardType = 0;
  m_nAutoSavePage = 0;
  m_nSingleBigTab = 0;
  m_nUseUserDefExch = 0;
  m_strUserDefExch.clear();
  m_strTextFont.clear();
  m_strDigitFont.clear();
  m_strFieldColor.clear();
  m_strSymbolColor.clear();
}

void CSysParam::GetFontFaces(std::string& textFace, std::string& digitFace) const {
  textFace = m_strTextFont;
  digitFace = m_strDigitFont;
}

CSysParam* GetSysParam() {
  static CSysParam param;
  return &param;
}
