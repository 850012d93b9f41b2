#pragma once
// Internal to the layer's sources: the usual failure of a BOOL call.

#include "win/Error.h"

namespace win::detail {

// Sets the thread's last error and returns FALSE.
inline BOOL Fail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

}  // namespace win::detail
