#pragma once
// A push button: a click executes its command.

#include "toolkit/Control.h"

class CXTPControlButton : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlButton)

 public:
  CXTPControlButton();
};
