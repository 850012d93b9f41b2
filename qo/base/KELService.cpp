#include "qo/base/KELService.h"

int GetKELServiceMode() { return 0; }

BOOL IsKELServiceOn() { return GetKELServiceMode() != 0; }
