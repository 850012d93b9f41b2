#pragma once
// A dialog that closes itself as soon as it runs (template 245): a modal run of it lets the
// message loop turn once more, so that work another window started (the browser printing a
// page) goes on before the caller continues. The run ends with IDCANCEL.

#include "win/Dialog.h"

class CModalPauseDlg : public CDialog {
 public:
  static constexpr UINT IDD = 245;
  static constexpr UINT_PTR kCloseTimer = 1;

  explicit CModalPauseDlg(CWnd* pParent);

  BOOL OnInitDialog() override;

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  UINT_PTR m_nTimerId = 0;
};
