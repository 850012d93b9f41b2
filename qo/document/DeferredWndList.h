#pragma once
// Windows whose destruction waits for the end of the program: a closing window hands over a
// child it hid and detached (the HTML control of an information window), and the frame manager
// destroys them all, oldest first, when its own window goes. UI thread only.

#include <vector>

#include "win/Types.h"

class CDeferredWndList {
 public:
  CDeferredWndList() = default;
  CDeferredWndList(const CDeferredWndList&) = delete;
  CDeferredWndList& operator=(const CDeferredWndList&) = delete;

  BOOL Add(HWND hWnd);
  // DestroyWindow for every handle in the order added; the list is empty afterwards.
  void DisposeAll();
  int GetCount() const { return static_cast<int>(m_arrWnds.size()); }

 private:
  std::vector<HWND> m_arrWnds;
};
