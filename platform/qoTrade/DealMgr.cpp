#include "qoTrade/DealMgr.h"

BOOL CDealMgr::XferErrorCode(int, std::string& text) const {
  text.clear();
  return FALSE;
}

BOOL CDealMgr::LoadSetting(const std::string& folder) {
  m_strSettingFolder = folder;
  return FALSE;
}

BOOL CDealMgr::IsTradeSimType(int) const { return FALSE; }

void CDealMgr::ReOrderAccount(std::vector<NXP_ACCOUNT_RECORD>&) const {}

CDealMgr* DealMgr() {
  static CDealMgr mgr;
  return &mgr;
}

BOOL CDealMgr::GetTradeDefaultSetting(const std::string&, TradeDefaultSetting* pSetting) const {
  if (pSetting) *pSetting = TradeDefaultSetting();
  return FALSE;
}
