#pragma once
// The DDE server manager. DDE does not exist on this platform; the phases keep the base behaviour.

#include "qo/session/MgrBase.h"

class CMgrDDE : public CMgrBase {
 public:
  CMgrDDE();
};
