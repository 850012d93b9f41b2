#include "qoUtil/StrUtil.h"

#include "win/Module.h"

std::string CStrUtil::LoadResourceString(UINT id) { return win::LoadStringText(id); }
