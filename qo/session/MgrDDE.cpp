#include "qo/session/MgrDDE.h"

CMgrDDE::CMgrDDE() { m_strName = "MgrDDE"; }
