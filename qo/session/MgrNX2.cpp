#include "qo/session/MgrNX2.h"

CMgrNX2::CMgrNX2() { m_strName = "MgrNX2"; }

std::string CMgrNX2::GetTradeServiceId(int) const { return std::string(); }
