// The trading area's layouts the model hands out of its own.

#include "qoTrade/DealMgr.h"

std::string CDealMgr::GetHomeLayout(const std::string&) const { return std::string(); }
