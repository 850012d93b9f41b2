#pragma once
// Internal to the qo/document sources: what several of them share. Not for callers.

#include "win/Wnd.h"

namespace document::detail {

// Default faces of the resource library.
constexpr UINT IDS_DEFAULT_TEXT_FACE = 36021;
constexpr UINT IDS_DEFAULT_DIGIT_FACE = 36022;

// The wait cursor while a long step runs; the previous cursor comes back after it.
class CWaitCursorScope {
 public:
  CWaitCursorScope() : m_hOld(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
  ~CWaitCursorScope() { ::SetCursor(m_hOld); }
  CWaitCursorScope(const CWaitCursorScope&) = delete;
  CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;

 private:
  HCURSOR m_hOld;
};

}  // namespace document::detail
