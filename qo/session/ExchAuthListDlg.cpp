/*
 * Collects the engine's exchanges and the login's authorisations into plain lists, matches them by
 * number and shows the pairs in a two-column report list. The matching is separate from the
 * fetching, so it can run on explicit lists without either service. An empty result makes the
 * dialog post itself an OK click, which is handled only after initialisation has returned.
 */
#include "qo/session/ExchAuthListDlg.h"

#include <cctype>
#include <cstdlib>

#include "QOVObj/QOVObj.h"
#include "qo/session/SessionDetail.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"

namespace {

constexpr UINT kExchangeColumn = 37098;
constexpr UINT kTitleColumn = 38966;
constexpr UINT kNoteFirst = 38882;
constexpr UINT kNoteSecond = 38883;
constexpr int kColumnWidth = 100;
// Grid lines, flat scroll bars and tips of cut texts.
constexpr DWORD kListExStyle = LVS_EX_INFOTIP | LVS_EX_FLATSB | LVS_EX_GRIDLINES;
// Pins the combined value: 0x400 for tips, 0x100 for flat scroll bars and 0x1 for grid lines.
static_assert(kListExStyle == 0x501);

}  // namespace

// Exchanges drive the outer loop, so the rows follow their order, and authorisations that fit no
// exchange are dropped. An id text of "12A" has two leading digits and matches exchange 12; "A12"
// and "-1" have none and match nothing.
std::vector<std::pair<std::string, std::string>> MatchExchAuthRows(
    const std::vector<std::pair<int, std::string>>& exchanges,
    const std::vector<std::pair<std::string, std::string>>& auths) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& [id, name] : exchanges) {
    for (const auto& [text, title] : auths) {
      size_t digits = 0;
      // The cast matters for bytes above 127, which may be negative as plain char and are then not
      // valid input for isdigit.
      while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
      // An empty title only skips this authorisation; a later one with the same number can still
      // supply the row.
      if (digits == 0 || title.empty()) continue;
      if (std::strtol(text.substr(0, digits).c_str(), nullptr, 10) != id) continue;
      rows.emplace_back(name, title);
      break;
    }
  }
  return rows;
}

std::vector<std::pair<std::string, std::string>> BuildExchAuthRows() {
  using session::detail::FieldText;
  QOV_AUTHINFO* auth = nullptr;
  int authCount = 0;
  QOVGetLoginInfoAuth(QOV_AUTH_EXCH, &auth, &authCount);
  void* exchanges = nullptr;
  int exchCount = 0;
  // Without the engine's exchanges nothing is listed.
  if (!MVGetExch(&exchanges, &exchCount, 1)) exchCount = 0;
  const auto* records = static_cast<const MVExchRecord*>(exchanges);
  std::vector<std::pair<int, std::string>> exchList;
  for (int i = 0; records && i < exchCount; ++i)
    exchList.emplace_back(records[i].nExchID,
                          FieldText(records[i].szName, sizeof records[i].szName));
  std::vector<std::pair<std::string, std::string>> authList;
  for (int j = 0; auth && j < authCount; ++j)
    authList.emplace_back(FieldText(auth[j].szId, sizeof auth[j].szId),
                          FieldText(auth[j].szTitle, sizeof auth[j].szTitle));
  // The lists hold copies by now, so both arrays can go before the matching starts.
  std::free(exchanges);
  std::free(auth);
  return MatchExchAuthRows(exchList, authList);
}

CExchAuthListDlg::CExchAuthListDlg(CWnd* pParent) : CXTResizeDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER, 220,
              160, "");
}

BOOL CExchAuthListDlg::OnInitDialog() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const std::string note =
      win::LoadStringText(kNoteFirst) + "\r\n" + win::LoadStringText(kNoteSecond);
  m_note.Create(note.c_str(), WS_CHILD | WS_VISIBLE, rc(7, 7, 213, 27), this, kNote);
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, rc(7, 30, 213, 135), this, kList);
  m_list.InsertColumn(0, win::LoadStringText(kExchangeColumn).c_str(), LVCFMT_LEFT, kColumnWidth);
  m_list.InsertColumn(1, win::LoadStringText(kTitleColumn).c_str(), LVCFMT_LEFT, kColumnWidth);
  m_list.SetExtendedStyle(kListExStyle);
  for (const auto& [name, title] : BuildExchAuthRows()) {
    // The returned index is used for the second column because it tells where the row really went;
    // a negative one means that the insertion failed.
    const int row = m_list.InsertItem(m_list.GetItemCount(), name.c_str());
    if (row >= 0) m_list.SetItemText(row, 1, title.c_str());
  }
  // Nothing granted: the user never sees the dialog.
  if (m_list.GetItemCount() == 0) PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  m_btnOK.Create("確定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(163, 139, 213, 153), this, IDOK);
  const BOOL result = CXTResizeDialog::OnInitDialog();
  // The list takes the room the dialog gains; the note stays on top, OK at the bottom right.
  SetResize(kNote, SZ_TOP_LEFT, SZ_TOP_RIGHT);
  // Two different corners make the list grow with the dialog, while the same corner twice, as for
  // OK, moves a control without changing its size.
  SetResize(kList, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
  SetResize(IDOK, SZ_BOTTOM_RIGHT, SZ_BOTTOM_RIGHT);
  return result;
}
