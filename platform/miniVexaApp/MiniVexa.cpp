#include "miniVexaApp/MiniVexa.h"

BOOL InitMiniVexa(LPCSTR) { return FALSE; }

void FiniMiniVexa() {}
