#include "QoNoteObj/QoNoteObj.h"

int MVMsgSetAuth(LPCSTR) { return 0; }
