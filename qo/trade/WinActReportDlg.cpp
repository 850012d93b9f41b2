#include "qo/trade/WinActReportDlg.h"

#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "win/Module.h"

namespace {
constexpr UINT kTitleText = 57344;
constexpr char kDeleteMark[] = "X";
}  // namespace

CWinActReportDlg::CWinActReportDlg() : CDialog(IDD, nullptr) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 300, 140,
              win::LoadStringText(kTitleText));
}

CWinActReportDlg::~CWinActReportDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CWinActReportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, client, this, kListId);
  m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_list.InsertColumn(0, "", LVCFMT_CENTER, 20);
  m_list.InsertColumn(1, "", LVCFMT_LEFT, 70);
  m_list.InsertColumn(2, "", LVCFMT_LEFT, 120);
  m_list.InsertColumn(3, "", LVCFMT_LEFT, 140);
  m_list.InsertColumn(4, "", LVCFMT_LEFT, 260);
  return TRUE;
}

void CWinActReportDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_list.GetSafeHwnd()) m_list.MoveWindow(0, 0, cx, cy);
}

void CWinActReportDlg::InsertRow(const Row& row, const std::vector<std::string>& texts) {
  if (!m_list.GetSafeHwnd()) return;
  const int at = m_list.InsertItem(0, kDeleteMark);
  if (at < 0) return;
  for (std::size_t i = 0; i < texts.size(); ++i)
    m_list.SetItemText(at, static_cast<int>(i) + 1, texts[i].c_str());
  m_list.SetItemData(at, static_cast<DWORD_PTR>(row.id));
}

void CWinActReportDlg::AddReport(const COrder& order, const std::string& title,
                                 const std::string& subtitle, const std::string& description,
                                 const std::string& time) {
  auto row = std::make_unique<Row>(Row{m_nNextRowId++, order});
  // The card texts begin with line breaks of their own; a list row shows them on one line.
  auto line = [](std::string text) {
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
  };
  InsertRow(*row, {time, line(title), line(subtitle), line(description)});
  m_rows.insert(m_rows.begin(), std::move(row));
}

const COrder* CWinActReportDlg::FindRow(int nRowId) const {
  for (const auto& row : m_rows)
    if (row->id == nRowId) return &row->order;
  return nullptr;
}

std::string CWinActReportDlg::GetRowText(int nIndex, int nColumn) const {
  return m_list.GetSafeHwnd() ? m_list.GetItemText(nIndex, nColumn) : std::string();
}

void CWinActReportDlg::OnRowClicked(int nIndex, int nColumn) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_rows.size())) return;
  const int id = m_rows[static_cast<std::size_t>(nIndex)]->id;
  if (nColumn == kDeleteColumn) {
    m_rows.erase(m_rows.begin() + nIndex);
    if (m_list.GetSafeHwnd()) m_list.DeleteItem(nIndex);
    return;
  }
  // The frame manager asks for the row again by its id: a row taken away before the message
  // is handled shows nothing.
  if (CFrameMgrHost* frameMgr = GetFrameMgrHost())
    frameMgr->PostMessage(kShowSymbolMessage, 1, static_cast<LPARAM>(id));
}

BOOL CWinActReportDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == kListId && hdr->code == NM_CLICK) {
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
    OnRowClicked(item->iItem, item->iSubItem);
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

void CWinActReportDlg::Clear() {
  m_rows.clear();
  if (m_list.GetSafeHwnd()) m_list.DeleteAllItems();
}

void CWinActReportDlg::ResetForAccountChange() {
  if (GetSafeHwnd()) ShowWindow(SW_HIDE);
  Clear();
}

void CWinActReportDlg::OnCancel() {
  // Closing only hides it: the reports stay for the next showing.
  ShowWindow(SW_HIDE);
}
