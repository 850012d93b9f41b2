/*
 * Stores the style value and, on request, repaints an existing window.
 */
#include "toolkit/Button.h"

CXTButton::CXTButton() = default;

DWORD CXTButton::SetXButtonStyle(DWORD dwStyle, BOOL bRedraw) {
  const DWORD old = m_dwXButtonStyle;
  m_dwXButtonStyle = dwStyle;
  if (bRedraw && m_hWnd) Invalidate();
  return old;
}
