#include "qo/session/MgrMvQuote.h"

CMgrMvQuote::CMgrMvQuote() = default;

BOOL CMgrMvQuote::InitPos(CWnd*) { return TRUE; }
