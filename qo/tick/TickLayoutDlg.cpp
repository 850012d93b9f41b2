/*
 * Keeps a table of the arrangements allowed per symbol type and sub type, answers rule queries
 * from it, and runs a dialog that offers the same rows to the user. The constructor fills the
 * table, so the queries work on an object that is never shown. Queries and list alike pick a row
 * with ChooseRow and expand it with ForEachArrangement. OnInitDialog loads the controls from the
 * public members, and OnOK writes the choice back to them.
 */
#include "qo/tick/TickLayoutDlg.h"

#include <cstdio>
#include <iterator>

#include "qo/tick/TickValueKinds.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace {

constexpr int R = CTickLayoutDlg::kRangeMarker;
constexpr int E = CTickLayoutDlg::kEndMarker;

// The template's texts: the title, the check box, the name of an arrangement without a text.
enum : UINT { kTextTitle = 43733, kTextByType = 43734, kTextUnnamed = 43735 };

// Walks a row's entries up to the end marker, a range as each of its numbers.
template <class F>
void ForEachArrangement(const std::vector<int>& entries, F&& f) {
  // The callback returns false to stop the walk. {R, 1, 8, E} calls it with 1 to 8; a row of just
  // E never calls it.
  for (std::size_t i = 0; i < entries.size() && entries[i] != E; ++i) {
    if (entries[i] == R) {
      if (i + 2 >= entries.size()) return;
      for (int n = entries[i + 1]; n <= entries[i + 2]; ++n)
        if (!f(n)) return;
      // Skips the two bounds, which would otherwise be read as single arrangements.
      i += 2;
    } else if (!f(entries[i])) {
      return;
    }
  }
}

}  // namespace

CTickLayoutDlg::CTickLayoutDlg(int bByType, int nSymbolType, int nSubType, int nArrangement,
                               CWnd* pParent)
    : CDialog(IDD, pParent),
      m_bByType(bByType),
      m_nSymbolType(nSymbolType),
      m_nSubType(nSubType),
      m_nArrangement(nArrangement) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 160, 170,
              win::LoadStringText(kTextTitle));
  BuildTable();
}

void CTickLayoutDlg::BuildTable() {
  const int g = kGeneralSubType;
  m_table[1] = {{g, {R, 1, 8, E}}};
  // Expands to 9 to 15, 45, 17, 18, 5, 6, 19, 20, 23 to 35, 7, 8; being first, 9 is also the
  // default.
  m_table[2] = {{g, {R, 9, 15, 45, R, 17, 18, 5, 6, 19, 20, R, 23, 35, 7, 8, E}}};
  m_table[3] = {{g, {R, 9, 12, R, 5, 6, 19, 20, R, 23, 36, 7, 8, E}}};
  m_table[4] = {{g, {9, 10, 11, 12, 31, 32, 33, 34, 35, 7, 8, E}}};
  m_table[5] = {{g, {E}}};
  const std::vector<int> options = {1, 2, R, 47, 48, 7, 8, 37, 63, E};
  // The general row must stay first, since ChooseRow falls back to the front row for a sub type
  // other than 301 to 304.
  m_table[6] = {{g, {1, 2, R, 47, 50, 7, 8, 37, 63, R, 38, 43, 64, 73, E}},
                {301, options},
                {302, options},
                {303, options},
                {304, options}};
  m_table[7] = {{g, {E}}};
  m_table[8] = {{g, {R, 1, 8, 37, 63, R, 38, 43, E}}};
  m_table[9] = {{g, {1,  2,  R,  47, 50, 7,  8,  R,  38, 43, 44, 62, 55,
                     60, 57, 51, 52, 53, 54, 58, 56, 61, 59, 64, 73, E}}};
  m_table[10] = {{g, {64, E}}};
  m_table[11] = {{g, {R, 13, 15, 45, 17, 18, 31, 32, 34, 35, 7, 8, E}}};
  m_table[12] = {{g, {7, 8, E}}};
  m_table[13] = {{g, {37, 63, 7, 8, E}}};
  m_table[14] = {{g, {E}}};
  m_table[15] = {{g, {9, 10, 11, 12, 31, 32, 33, 34, 35, 7, 8, E}}};
  // A row with no entries still counts as a row: the default for these types is 0, while a type
  // missing from the table gives kNoRows.
  for (int type = 16; type <= 27; ++type) m_table[type] = {{g, {E}}};
}

// The pointer leads into m_table, which is filled in the constructor and not changed by the other
// methods here.
const CTickLayoutDlg::Row* CTickLayoutDlg::ChooseRow(int nSymbolType, int nSubType) const {
  const auto it = m_table.find(nSymbolType);
  if (it == m_table.end() || it->second.empty()) return nullptr;
  for (const Row& row : it->second)
    if (row.nSubType == nSubType) return &row;
  return &it->second.front();
}

bool CTickLayoutDlg::IsArrangementAllowed(int nSymbolType, int nSubType, int nArrangement) const {
  const Row* row = ChooseRow(nSymbolType, nSubType);
  if (!row) return false;
  bool found = false;
  ForEachArrangement(row->entries, [&](int n) {
    found = n == nArrangement;
    return !found;
  });
  return found;
}

int CTickLayoutDlg::GetDefaultArrangement(int nSymbolType, int nSubType) const {
  const Row* row = ChooseRow(nSymbolType, nSubType);
  if (!row) return kNoRows;
  // Stays 0 when the row has no entries, because the callback is then not called.
  int first = 0;
  ForEachArrangement(row->entries, [&](int n) {
    first = n;
    return false;
  });
  return first;
}

std::vector<int> CTickLayoutDlg::GetAllowedArrangements(int nSymbolType, int nSubType) const {
  std::vector<int> out;
  if (const Row* row = ChooseRow(nSymbolType, nSubType))
    ForEachArrangement(row->entries, [&](int n) {
      out.push_back(n);
      return true;
    });
  return out;
}

std::string CTickLayoutDlg::GetArrangementName(int nArrangement) {
  std::string name;
  tick_value::GetIndicatorName(nArrangement, &name);
  if (name.empty()) {
    // Without a text of its own, the arrangement is named by its number.
    char text[64];
    std::snprintf(text, sizeof text, "%s %d", win::LoadStringText(kTextUnnamed).c_str(),
                  nArrangement);
    // If the generic text is empty, the format yields " 12" for 12; the leading blank is skipped.
    name = text[0] == ' ' ? text + 1 : text;
  }
  return name;
}

BOOL CTickLayoutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  m_checkByType.Create(win::LoadStringText(kTextByType).c_str(),
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                       CRect(10, 8, client.right - 10, 28), this, kCheckByType);
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY,
                CRect(10, 34, client.right - 10, client.bottom - 44), this, kList);
  const int buttonTop = client.bottom - 36;
  m_btnOK.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 CRect(client.right - 170, buttonTop, client.right - 90, buttonTop + 26), this,
                 IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                     CRect(client.right - 85, buttonTop, client.right - 10, buttonTop + 26), this,
                     IDCANCEL);

  m_checkByType.SetCheck(m_bByType ? BST_CHECKED : BST_UNCHECKED);
  m_list.EnableWindow(m_bByType ? TRUE : FALSE);
  for (int n : GetAllowedArrangements(m_nSymbolType, m_nSubType)) {
    const int line = m_list.AddString(GetArrangementName(n).c_str());
    // The line carries its arrangement number as item data, so selections are read back by number
    // and not by line index. A negative line means that AddString failed.
    if (line >= 0) m_list.SetItemData(line, static_cast<DWORD_PTR>(n));
  }
  // With no arrangement chosen yet, the first line is preselected even while the list is disabled.
  // A chosen one is marked only when the by-type flag is on.
  if (m_nArrangement == 0) {
    if (m_list.GetCount() > 0) m_list.SetCurSel(0);
  } else if (m_bByType) {
    for (int i = 0; i < m_list.GetCount(); ++i)
      if (static_cast<int>(m_list.GetItemData(i)) == m_nArrangement) m_list.SetCurSel(i);
  }
  return TRUE;
}

void CTickLayoutDlg::OnByTypeClicked() {
  m_list.SetCurSel(-1);
  m_list.EnableWindow(m_checkByType.GetCheck() == BST_CHECKED);
}

// A selected line wins. Without one, an empty list gives 0, an arrangement of 0 becomes the first
// line's, and any other value is kept: after the check box clears the selection, a former 12
// remains 12.
void CTickLayoutDlg::OnOK() {
  m_bByType = m_checkByType.GetCheck() == BST_CHECKED ? 1 : 0;
  const int sel = m_list.GetCurSel();
  if (sel >= 0)
    m_nArrangement = static_cast<int>(m_list.GetItemData(sel));
  else if (m_list.GetCount() == 0)
    m_nArrangement = 0;
  else if (m_nArrangement == 0)
    m_nArrangement = static_cast<int>(m_list.GetItemData(0));
  EndDialog(IDOK);
}

BOOL CTickLayoutDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kCheckByType && code == BN_CLICKED) {
    OnByTypeClicked();
    return TRUE;
  }
  if (id == kList && code == LBN_DBLCLK) {
    // A double click on a line counts as OK; without a selection it is swallowed.
    if (m_list.GetCurSel() >= 0) OnOK();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
