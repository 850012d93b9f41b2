#include "qo/pane/PageArrangeDlg.h"

#include "qo/base/AppLog.h"
#include "win/MessageBox.h"

CPageArrangeDlg::CPageArrangeDlg(const std::vector<std::string>& names,
                                 const std::vector<int>& order, CWnd* pParent)
    : m_names(names), m_order(order), m_pParent(pParent) {}

INT_PTR CPageArrangeDlg::DoModal() {
  QoLog().Write(QOLOG_INFO, "CPageArrangeDlg::DoModal - the arrange dialog is not available");
  return IDCANCEL;
}
