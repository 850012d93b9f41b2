#include "qo/session/MgrMsg.h"

CMgrMsg::CMgrMsg() { m_strName = "MgrMsg"; }
