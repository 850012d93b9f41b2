#pragma once
// The quote-automation manager: it has no name and no window. Its phases keep the base behaviour
// until the quote automation library is loaded.

#include "qo/session/MgrBase.h"

class CMgrMvQuote : public CMgrBase {
 public:
  CMgrMvQuote();

  // No window: TRUE at once.
  BOOL InitPos(CWnd* pParent) override;
};
