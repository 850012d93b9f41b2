#pragma once
// Keeps commands that open modal dialogs from nesting. The program has one UI thread, and a
// modal dialog keeps it pumping, so a menu, hot key, toolbar or tray command can reach a second
// handler while the first one's dialog is still up. Each guard raises a program-wide count for
// its lifetime (an exception leaving the handler included); only the outermost guarded handler
// may go on. Windows that stay open beyond one handler (the print preview, a modeless dialog
// with its frame disabled) raise the count directly with Increment and Decrement.
//
// UI thread only: the count is a plain integer.

#include "win/Types.h"

class CWnd;

class CDialogNestGuard {
 public:
  CDialogNestGuard();
  ~CDialogNestGuard();
  CDialogNestGuard(const CDialogNestGuard&) = delete;
  CDialogNestGuard& operator=(const CDialogNestGuard&) = delete;

  // TRUE when this guard is the only holder. Otherwise FALSE, after message 35077 over pOwner
  // (none when null); a command refused while that message is up is refused silently, so only
  // one is ever on screen. A refused command is dropped, never queued.
  BOOL CanProceed(CWnd* pOwner = nullptr);

  // The number of guards alive plus the windows that raised it.
  static int GetCount();
  // For windows that hold the count across many handlers; each answers the new count.
  static int Increment();
  static int Decrement();
};
