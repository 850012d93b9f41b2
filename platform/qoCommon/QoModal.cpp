#include "qoCommon/QoModal.h"

#include "win/Dialog.h"
#include "win/FileDialog.h"

INT_PTR qoDoModal(CDialog* pDlg, int, int, int) { return pDlg ? pDlg->DoModal() : -1; }

INT_PTR qoDoModal(CFileDialog* pDlg, int, int, int) { return pDlg ? pDlg->DoModal() : -1; }
