#pragma once
// The program's command bars: the toolkit's command bars with the program's look. Every main
// frame creates its command bars with this class.

#include "toolkit/CommandBars.h"

class CQOBarsMgr : public CXTPCommandBars {
  DECLARE_DYNCREATE(CQOBarsMgr)

 public:
  CQOBarsMgr() = default;
};
