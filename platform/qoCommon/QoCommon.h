#pragma once
// The maker's common library: the caption of its message boxes, the last error code with its
// message from the resource library, and the message boxes themselves. Boxes are modal UI and
// belong to the UI thread.

#include <exception>
#include <string>
#include <vector>

#include "win/Types.h"

// Error codes raised by the program's start-up and frame manager.
constexpr int QOERR_APP_INIT = 35001;     // the shared objects or the frame manager did not start
constexpr int QOERR_FRAME_LIMIT = 35002;  // no further main frame may be opened
// The last error is an exception (a file that could not be opened or written): its text is the
// exception's.
constexpr int QOERR_EXCEPTION = 20002;

// The caption of every box this library shows (the application title).
void qoSetCaption(LPCSTR caption);
LPCSTR qoGetCaption();

// The last error code of the process; the two extra arguments are kept for the callers' shape
// and not used.
void _qoSetErrCode(int code, int reserved1 = 0, int reserved2 = 0);
int qoGetErrCode();
void qoResetErrCode();
// The exception becomes the last error (code QOERR_EXCEPTION, its text the exception's).
void _qoSetErrException(const std::exception& e, int reserved1 = 0, int reserved2 = 0);
// The text of the last error: an exception's own text, else the resource string of the code
// ("Error <code>" when the resource library has none); empty when no error is set.
std::string qoGetErrText();

// Shows the text of the last error (qoGetErrText) as a stop box. Returns the button pressed; 0
// when no code is set.
int qoShowErrMessage(HWND owner = nullptr);

// A box with the library's caption; returns the button pressed.
int qoShowMessageStr(HWND owner, LPCSTR text, UINT flags);
// The same with the text of a string resource, used as a format for one text argument when one
// is given.
int qoShowMessage(HWND owner, UINT stringId, UINT flags, LPCSTR argument = nullptr);
// The same with two text arguments for the first two "%s" of the format.
int qoShowMessage(HWND owner, UINT stringId, UINT flags, LPCSTR argument, LPCSTR argument2);

// The program's top-level windows other than the ones already hidden: with 0 every visible one
// is hidden and remembered, with 1 the remembered ones that still exist are shown again (as they
// were, without activating them). Used around the mini and hidden modes.
void qoShowTopWindow(int bShow);

// ---- Popup filter ----
// The drop-down windows handed to the library's popup filter are kept (handles that went are
// dropped); what the library's filter does with them is not known here, so nothing is filtered.
// nFlags is kept for the callers' shape (0).
void qoSetFilterPopupHwnd(const std::vector<HWND>& hWnds, int nFlags);
// The live windows handed to the popup filter, oldest first.
std::vector<HWND> qoGetFilterPopupHwnds();

// The windows of the library's message filter, kept the same way (handles that went are dropped;
// what the filter does with their messages is not known here, so nothing is filtered); nFlags is
// kept for the callers' shape (0). Removing a window that is not listed does nothing.
void qoSetFilterHwnd(const std::vector<HWND>& hWnds, int nFlags);
void qoRemoveFilterHwnd(HWND hWnd);
// The live windows of the message filter, oldest first.
std::vector<HWND> qoGetFilterHwnds();
