#pragma once
// The message history dialog: every stored real-time message in a report grid, one row per
// message with its title and time, grouped and sorted by the time (rows: MsgRecord.h). Messages
// pushed while it is open are added at once (AddMessages). The frame manager keeps the one
// dialog and shows it with its command 1922.

#include <memory>

#include "qo/session/MsgHistory.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CXTPReportControl;

class CMsgHistoryDlg : public CDialog {
 public:
  static constexpr UINT IDD = 238;
  static constexpr int kLinkButton = 6965;
  static constexpr int kGrid = 6966;
  static constexpr int kTitleColumn = 0;
  static constexpr int kTimeColumn = 1;
  static constexpr int kPreviewItem = 2;

  explicit CMsgHistoryDlg(CWnd* pParent = nullptr);
  ~CMsgHistoryDlg() override;

  // The grid's window exists: every message becomes a row (the rows take them over, the list
  // is left empty) and the grid is populated again; TRUE. FALSE without the window (the list is
  // untouched).
  BOOL AddMessages(CHistoryMessageList& messages);
  CXTPReportControl& GetGrid() { return *m_pGrid; }

 protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  void LayOut(int cx, int cy);

  std::unique_ptr<CXTPReportControl> m_pGrid;
  CButton m_btnOK;
  CButton m_btnLink;
};
