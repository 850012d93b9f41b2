#include "qo/base/KELService.h"

#include "QOVProxy/QOVProxy.h"

int GetKELServiceMode() {
  QOV_KELINFO info;
  const BOOL known = QOVGetKELInfo(&info);
  int mode = 0;
  if (known && info.szServer[0] != '\0') {
    switch (info.nType) {
      case 0:
        mode = 0;
        break;
      case 1:
        mode = 4;
        break;
      case 3:
        mode = 2;
        break;
      default:
        mode = 1;
        break;
    }
  }
  QOVFreeKELInfo(&info);
  return mode;
}

BOOL IsKELServiceOn() { return GetKELServiceMode() != 0; }
