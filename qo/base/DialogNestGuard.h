#pragma once
// Keeps commands that open modal dialogs from nesting: each guard raises a program-wide depth
// while it lives, and a command may open its dialog only while the depth is below two.

#include "win/Types.h"

class CDialogNestGuard {
 public:
  CDialogNestGuard();
  ~CDialogNestGuard();
  CDialogNestGuard(const CDialogNestGuard&) = delete;
  CDialogNestGuard& operator=(const CDialogNestGuard&) = delete;

  // FALSE when another guarded command runs; message 35077 is shown then (once while it is up).
  BOOL CanProceed();
  static int GetDepth();
};
