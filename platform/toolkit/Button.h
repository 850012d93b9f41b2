#pragma once
// The toolkit's push button. Its button styles (the flat and themed looks) are kept for the
// callers; the button itself draws as the system's push button.

#include "win/Controls.h"

class CXTButton : public CButton {
 public:
  CXTButton();
  // Returns the previous style.
  DWORD SetXButtonStyle(DWORD dwStyle, BOOL bRedraw = TRUE);
  DWORD GetXButtonStyle() const { return m_dwXButtonStyle; }

 private:
  DWORD m_dwXButtonStyle = 0;
};
