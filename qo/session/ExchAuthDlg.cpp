/*
 * Joins the quote engine's exchanges with the login's authorisations and shows each match as one
 * tab-separated line. The rows are built afresh each time the dialog initialises and own their
 * strings, so both source arrays are freed before they are returned.
 */
#include "qo/session/ExchAuthDlg.h"

#include <cstdlib>

#include "QOVObj/QOVObj.h"
#include "qo/session/SessionDetail.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"

namespace {

constexpr UINT kExchangeColumn = 37098;
constexpr UINT kTitleColumn = 38966;

}  // namespace

std::vector<std::pair<std::string, std::string>> BuildExchAuthRows() {
  using session::detail::FieldText;
  std::vector<std::pair<std::string, std::string>> rows;
  QOV_AUTHINFO* auth = nullptr;
  int authCount = 0;
  QOVGetLoginInfoAuth(QOV_AUTH_EXCH, &auth, &authCount);
  void* exchanges = nullptr;
  int exchCount = 0;
  MVGetExch(&exchanges, &exchCount, 1);
  const auto* records = static_cast<const MVExchRecord*>(exchanges);
  // Either pointer may still be null after its call; the loop conditions then give no rows instead
  // of reading it.
  for (int i = 0; records && i < exchCount; ++i) {
    const std::string id = std::to_string(records[i].nExchID);
    for (int j = 0; auth && j < authCount; ++j) {
      // Whole texts are compared: exchange 5 matches the id text "5" but not "05".
      if (FieldText(auth[j].szId, sizeof auth[j].szId) != id) continue;
      rows.emplace_back(FieldText(records[i].szName, sizeof records[i].szName),
                        FieldText(auth[j].szTitle, sizeof auth[j].szTitle));
      // The first match ends the search, so a repeated id gives no second row.
      break;
    }
  }
  std::free(exchanges);
  std::free(auth);
  return rows;
}

CExchAuthDlg::CExchAuthDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 220, 160, "");
}

BOOL CExchAuthDlg::OnInitDialog() {
  // Takes dialog units and returns pixels; the mapping needs the dialog's window, so the controls
  // are made here and not in the constructor.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_headers[0].Create(win::LoadStringText(kExchangeColumn).c_str(), WS_CHILD | WS_VISIBLE,
                      rc(7, 7, 105, 17), this, 0xFFFF);
  m_headers[1].Create(win::LoadStringText(kTitleColumn).c_str(), WS_CHILD | WS_VISIBLE,
                      rc(110, 7, 213, 17), this, 0xFFFF);
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER, rc(7, 20, 213, 135), this, kList);
  for (const auto& [name, title] : BuildExchAuthRows())
    m_list.AddString((name + "\t" + title).c_str());
  m_btnOK.Create("OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(163, 139, 213, 153), this, IDOK);
  return CDialog::OnInitDialog();
}
