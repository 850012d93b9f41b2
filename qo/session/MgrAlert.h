#pragma once
// The alert manager's manager part: it joins the phases for the alert library. The part creates
// no window of its own.

#include "qo/session/MgrBase.h"

class CMgrAlert : public CMgrBase {
 public:
  CMgrAlert();

  // Remembers the parent; TRUE.
  BOOL InitPos(CWnd* pParent) override;
};
