#pragma once
// CNumEdit: the edit of a number beside a numeric spin box (CNumSpinCtrl): its text read as a
// number. What the text may hold while the user types is its owner's rule.

#include <string>

#include "win/Controls.h"

class CNumEdit : public CEdit {
 public:
  // The text as a number; FALSE when it is empty or no number (value untouched), or has more
  // than a number (blanks around it aside).
  BOOL GetNumber(double& value) const;
  static BOOL ParseNumber(const std::string& text, double& value);
};
