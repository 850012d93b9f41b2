#pragma once
// The data-service session manager: login and authentication with the maker's login service.
// Its phases start and stop the login library once that library is built; until then they keep
// the base behaviour.

#include "qo/session/MgrBase.h"

class CMgrQov : public CMgrBase {
 public:
  CMgrQov();

  // The login connection state (0 not logged in).
  int GetState() override;
  void SetState(int nState) override;

 private:
  int m_nState = 0;
};
