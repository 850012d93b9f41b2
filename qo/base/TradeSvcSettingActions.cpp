// The configured actions of a trading service.

#include "qo/base/TradeSvcSetting.h"

BOOL CTradeSvcSetting::GetActionValue(int nAction, std::string& value) const {
  auto it = m_actions.find(nAction);
  if (it == m_actions.end()) return FALSE;
  value = it->second;
  return TRUE;
}
