#pragma once
// The trade-service session manager: connections to the broker trading services. There are no
// trading services yet, so it holds none.

#include <string>

#include "qo/session/MgrBase.h"

class CMgrNX2 : public CMgrBase {
 public:
  CMgrNX2();

  // The id text of the trade service at that index; empty when there is none.
  std::string GetTradeServiceId(int nIndex) const;
};
