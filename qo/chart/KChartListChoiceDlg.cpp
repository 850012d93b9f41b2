/*
 * Turns each selectable value into a list row and the chosen row back into a value, then runs a
 * modal dialog over whichever source it is given. ReadFrom and BuildItems have to fill the source
 * before the dialog is constructed, because the dialog only asks it for a title, items and a
 * selected index. Choosing a row changes only the source's m_nValue; the chart settings change
 * when WriteTo is called. Rows are exchanged by index, so BuildItems must keep the order that
 * GetSelIndex and SelectIndex work with.
 */
#include "qo/chart/KChartListChoiceDlg.h"

#include <algorithm>
#include <cstdio>

#include "qo/base/PeriodIterator.h"
#include "qo/chart/KChartModeData.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

constexpr UINT kFreqTitle = 47364;
constexpr UINT kTypeTitle = 47365;
// The names are consecutive string ids in row order, not type order: row 5 uses 47375 although its
// type is 6.
constexpr UINT kFirstTypeName = 47370;
constexpr UINT kListOkText = 36041;
constexpr UINT kListCancelText = 36042;
constexpr int kTypeCount = 7;

// Pixels of the dialog's layout.
constexpr int kListMargin = 8;
constexpr int kListButtonWidth = 72;
constexpr int kListButtonHeight = 24;

}  // namespace

// The number fills three columns so that the names line up: 7 gives "7" and four blanks, 12 gives
// "12" and three. Text past 255 characters is cut.
std::string KChartListItemText(int nNumber, const std::string& name) {
  char text[256];
  std::snprintf(text, sizeof text, "%-3d%s%s", nNumber, "  ", name.c_str());
  return text;
}

// ---- Frequencies ----

const std::vector<int>& CFreqChoice::Codes() {
  // Built on the first call and then kept, so an index means the same code in GetSelIndex,
  // SelectIndex and BuildItems.
  static const std::vector<int> codes = [] {
    std::vector<int> list;
    for (CPeriodIterator it = CPeriodIterator::Begin(); it != CPeriodIterator::End(); ++it)
      list.push_back(it.GetCode());
    return list;
  }();
  return codes;
}

int CFreqChoice::GetSelIndex() const {
  const std::vector<int>& codes = Codes();
  const auto it = std::find(codes.begin(), codes.end(), m_nValue);
  return static_cast<int>(it - codes.begin());
}

void CFreqChoice::SelectIndex(int nIndex) {
  const std::vector<int>& codes = Codes();
  if (nIndex < 0 || nIndex >= static_cast<int>(codes.size())) return;
  const int code = codes[static_cast<size_t>(nIndex)];
  // A code that fails IsValid leaves the previous value standing.
  if (CFrequencyUtility::IsValid(code)) m_nValue = code;
}

void CFreqChoice::ReadFrom(const CKChartModeData& data) { m_nValue = data.GetFreq(); }

void CFreqChoice::WriteTo(CKChartModeData& data) const { data.SetFreq(m_nValue); }

void CFreqChoice::BuildItems() {
  m_items.clear();
  const std::vector<int>& codes = Codes();
  for (size_t p = 0; p < codes.size(); ++p) {
    const std::string name = CFrequencyUtility::GetDlgString(codes[p]);
    m_items.push_back(static_cast<int>(p) < CFrequencyUtility::size(false)
                          ? KChartListItemText(static_cast<int>(p) + 1, name)
                          : name);
  }
  m_title = win::LoadStringText(kFreqTitle);
}

// ---- Chart types ----

int CChartTypeChoice::TypeOfIndex(int nIndex) {
  if (nIndex == 5) return 6;
  if (nIndex == 6) return 5;
  return nIndex;
}

int CChartTypeChoice::IndexOfType(int nType) {
  // An unknown type preselects row 1, the second one; pressing OK there stores type 1.
  if (nType < 0 || nType >= kTypeCount) return 1;
  return TypeOfIndex(nType);  // the mapping is its own inverse
}

int CChartTypeChoice::GetSelIndex() const { return IndexOfType(m_nValue); }

void CChartTypeChoice::SelectIndex(int nIndex) {
  if (nIndex < 0 || nIndex >= kTypeCount) return;
  m_nValue = TypeOfIndex(nIndex);
}

// Offers the type of the current frequency only, while WriteTo gives the choice to all
// frequencies.
void CChartTypeChoice::ReadFrom(const CKChartModeData& data) {
  m_nValue = data.GetChartType(data.GetFreq());
}

void CChartTypeChoice::WriteTo(CKChartModeData& data) const { data.SetTypeForAllFreqs(m_nValue); }

void CChartTypeChoice::BuildItems() {
  m_items.clear();
  for (int i = 0; i < kTypeCount; ++i)
    m_items.push_back(
        KChartListItemText(i + 1, win::LoadStringText(kFirstTypeName + static_cast<UINT>(i))));
  m_title = win::LoadStringText(kTypeTitle);
}

// ---- The dialog ----

CKChartListChoiceDlg::CKChartListChoiceDlg(CKChartChoice* pSource, CWnd* pParent)
    : CDialog(IDD, pParent), m_pSource(pSource) {
  // Tall enough for the 22 frequencies; shorter lists shrink it.
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 140, 345,
              pSource ? pSource->GetTitle() : std::string());
}

BOOL CKChartListChoiceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pSource) SetWindowText(m_pSource->GetTitle().c_str());
  CRect client;
  GetClientRect(&client);
  const int buttonTop = client.bottom - kListMargin - kListButtonHeight;
  const CRect frame(kListMargin, kListMargin, client.right - kListMargin, buttonTop - kListMargin);
  m_frame.Create("", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, frame, this, kFrame);
  CRect list = frame;
  list.DeflateRect(kListMargin / 2, kListMargin / 2);
  // Without LBS_SORT a row's index stays its item index. LBS_NOTIFY is what makes the list send
  // LBN_DBLCLK to OnCommand.
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY, list,
                this, kList);
  m_btnOK.Create(win::LoadStringText(kListOkText).c_str(),
                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 CRect(client.right - 2 * (kListButtonWidth + kListMargin), buttonTop,
                       client.right - kListButtonWidth - 2 * kListMargin, buttonTop + kListButtonHeight),
                 this, IDOK);
  m_btnCancel.Create(win::LoadStringText(kListCancelText).c_str(),
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                     CRect(client.right - kListButtonWidth - kListMargin, buttonTop, client.right - kListMargin,
                           buttonTop + kListButtonHeight),
                     this, IDCANCEL);

  std::vector<std::string> items;
  if (m_pSource) m_pSource->GetItems(items);
  m_list.ResetContent();
  for (const std::string& item : items) m_list.AddString(item.c_str());
  m_list.SetCurSel(m_pSource ? m_pSource->GetSelIndex() : -1);

  // A short list shrinks the dialog to fit: one row of room is kept below the items.
  CClientDC dc(this);
  int sum = 0, one = 0;
  for (const std::string& item : items) {
    const int h = dc.GetTextExtent(item).cy;
    sum += h;
    one = std::max(one, h);
  }
  const int listHeight = list.Height();
  // Shrinks only when more than three row heights are free. With a list 500 pixels high and seven
  // rows of 16, sum is 112 and 48 < 388, so saved is 372 and the list becomes 128 high. With no
  // items, one stays 0 and the full size is kept.
  if (one > 0 && 3 * one < listHeight - sum) {
    const int saved = listHeight - (sum + one);
    list.bottom = list.top + sum + one;
    m_list.MoveWindow(&list);
    CRect framed = frame;
    framed.bottom = list.bottom + (list.top - frame.top);
    m_frame.MoveWindow(&framed);
    // GetWindowRect gives screen coordinates but MoveWindow wants the parent's, hence the
    // conversion before the buttons move up.
    for (CButton* button : {&m_btnOK, &m_btnCancel}) {
      CRect rc;
      button->GetWindowRect(&rc);
      ScreenToClient(&rc);
      rc.OffsetRect(0, -saved);
      button->MoveWindow(&rc);
    }
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - saved,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_list.SetFocus();
  // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the focus
  // to its own default.
  return FALSE;
}

void CKChartListChoiceDlg::OnOK() {
  // With no row selected GetCurSel gives -1, which SelectIndex ignores, so the value stays.
  if (m_pSource) m_pSource->SelectIndex(m_list.GetCurSel());
  CDialog::OnOK();
}

BOOL CKChartListChoiceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_DBLCLK) {
    // A double click chooses the row without closing the dialog.
    if (m_pSource) m_pSource->SelectIndex(m_list.GetCurSel());
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
