#pragma once
// The message-service manager. Its phases keep the base behaviour until the message service is
// built.

#include "qo/session/MgrBase.h"

class CMgrMsg : public CMgrBase {
 public:
  CMgrMsg();
};
