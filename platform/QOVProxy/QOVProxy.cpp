#include "QOVProxy/QOVProxy.h"

// No login service is reachable yet: nobody is logged in and no call is taken.

BOOL QOVIsLogin() { return FALSE; }

int QOVCall(LPCSTR, int, int, LPCSTR) { return 0; }

BOOL QOVGetAppInitState(int*) { return FALSE; }
