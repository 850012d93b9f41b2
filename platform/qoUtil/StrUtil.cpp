#include "qoUtil/StrUtil.h"

#include "win/Module.h"
#include "win/TextUtil.h"

std::string CStrUtil::LoadResourceString(UINT id) { return win::LoadStringText(id); }

BOOL CStrUtil::GetAttr(const std::string& text, const std::string& name, std::string& value) {
  if (name.empty()) return FALSE;
  for (const std::string& pair : win::Split(text, '&')) {
    const size_t equals = pair.find('=');
    if (equals == std::string::npos || pair.compare(0, equals, name) != 0 || equals != name.size())
      continue;
    value = pair.substr(equals + 1);
    return TRUE;
  }
  return FALSE;
}
