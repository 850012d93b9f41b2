#pragma once
// The pane link dialog of the page view (template 207).
//
// So far the link dialog gives the pane a link group and lets the user keep it (OK) or not;
// choosing among the page's groups and panes comes with the dialog's own work.

#include "win/Controls.h"
#include "win/Dialog.h"

class CPageViewWnd;
class CPaneFrame;

class CPaneLinkDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 207;

  // A frame without a link index gets the page's lowest free one (0 to 8) at once.
  CPaneLinkDlg(CPageViewWnd* pView, CPaneFrame* pFrame);
  int GetLinkIndex() const { return m_nLinkIndex; }

 protected:
  BOOL OnInitDialog() override;

 private:
  CPaneFrame* m_pFrame;  // not owned
  int m_nLinkIndex = -1;
  CStatic m_text;
  CButton m_btnOk;
  CButton m_btnCancel;
};
