#pragma once
// The utility library's name check: a name the user typed that becomes a file, a folder or an
// entry of a file of names. A refused name is reported to the user over the window given.

#include <string>

#include "win/Types.h"

class CWnd;

class CCheckFileName {
 public:
  // Mode 1: a plain name (no path): not empty, not only blanks or dots at its end, and none of
  // \ / : * ? " < > | or control characters. FALSE after a message box over pWnd (none when
  // null) that tells what is wrong.
  static BOOL IsValidName(CWnd* pWnd, const std::string& name, int nMode);
  // The same rule without a message; the reason is left in pReason when given.
  static BOOL CheckName(const std::string& name, int nMode, std::string* pReason = nullptr);
};
