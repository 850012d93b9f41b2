#include "qo/session/MgrKEL.h"

CMgrKEL::CMgrKEL() { m_strName = "MgrKEL"; }
