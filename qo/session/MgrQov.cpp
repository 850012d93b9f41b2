#include "qo/session/MgrQov.h"

CMgrQov::CMgrQov() { m_strName = "MgrQov"; }

int CMgrQov::GetState() { return m_nState; }

void CMgrQov::SetState(int nState) { m_nState = nState; }
