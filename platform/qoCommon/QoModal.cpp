#include "qoCommon/QoModal.h"

#include "win/Dialog.h"

INT_PTR qoDoModal(CDialog* pDlg, int, int, int) { return pDlg ? pDlg->DoModal() : -1; }
