#pragma once
// The report-service manager. Its phases keep the base behaviour until the report service is
// built.

#include "qo/session/MgrBase.h"

class CMgrKEL : public CMgrBase {
 public:
  CMgrKEL();
};
