#pragma once
// The common library's modal-dialog call: every dialog the program runs modally through the
// library comes here, so that it runs with the library's caption and the modal hook's scripts.

#include "win/Types.h"

class CDialog;
class CFileDialog;

// Runs the dialog modally and returns its end code (-1 when it could not be shown, and for a
// null dialog). The three values are kept for the callers' shape (0, 1, 0 everywhere).
INT_PTR qoDoModal(CDialog* pDlg, int reserved1 = 0, int reserved2 = 1, int reserved3 = 0);
// The same for the file dialog, a common dialog of its own here rather than a CDialog.
INT_PTR qoDoModal(CFileDialog* pDlg, int reserved1 = 0, int reserved2 = 1, int reserved3 = 0);
