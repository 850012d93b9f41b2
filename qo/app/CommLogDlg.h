#pragma once
// The communication log window of one kind: the day's entries in a report grid, sorted by time,
// and every new entry of its kind from its creation on, also while it is hidden. The frame
// manager keeps one per kind for the program's run and shows it on its commands 1924 and 1925;
// OK and Cancel hide it.

#include <memory>

#include "qo/app/CommLog.h"
#include "qo/session/DialogAnchors.h"
#include "win/Dialog.h"

class CXTPReportControl;

class CCommLogDlg : public CDialog {
 public:
  static constexpr UINT IDD = 239;
  static constexpr UINT kGridPlaceholder = 6966;
  static constexpr UINT kHiddenButton = 6967;

  explicit CCommLogDlg(int nKind, CWnd* pParent = nullptr);
  ~CCommLogDlg() override;

  int GetKind() const { return m_nKind; }
  // FALSE while the grid has no window (before the dialog's creation): the caller keeps the
  // entries. Otherwise each entry moves into a record of the grid (entries is left empty), the
  // grid is populated again and its last row scrolled into view.
  BOOL AddEntries(CCommLogEntries& entries);
  // The grid; null before the dialog's creation.
  CXTPReportControl* GetReport() const { return m_pReport.get(); }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  int m_nKind;
  std::unique_ptr<CXTPReportControl> m_pReport;
  CButton m_btnOK;
  CButton m_btnHidden;
  CDialogAnchors m_anchors;
};
