#pragma once
// Whether a name the user typed may stand as a file name (or, with flag 1, as a display name
// that may later become one). The check refuses what no file system of the program's would
// take: control characters, * ? " < > | : / \, a name that ends with a dot or a space, and
// the reserved device names (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, also with an extension).
// Flag 1 (display names) lets dots stand anywhere.

#include <string>

#include "win/Types.h"

class CCheckFileName {
 public:
  // Non-zero when the name may be used; on refusal the user is told (a box owned by hWnd).
  static BOOL IsValidName(HWND hWnd, const std::string& name, int nFlag);
  // The same without telling anyone: 0 when the name may be used, else the reason's number.
  static int CheckName(const std::string& name, int nFlag);

  static constexpr int kOk = 0;
  static constexpr int kEmpty = 1;
  static constexpr int kBadChar = 2;
  static constexpr int kBadEnd = 3;
  static constexpr int kReserved = 4;
};
