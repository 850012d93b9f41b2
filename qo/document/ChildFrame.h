#pragma once
// The MDI child frame of a page tab: it carries the id of the page tab it belongs to.

#include "win/MDI.h"

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)

 public:
  CChildFrame() = default;

  int GetPageID() const { return m_nPageID; }
  void SetPageID(int nPageID) { m_nPageID = nPageID; }

 private:
  int m_nPageID = -1;
};
