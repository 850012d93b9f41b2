#include "qo/frame/UserToolbarDlg.h"

#include <algorithm>

#include "win/Module.h"

IMPLEMENT_DYNAMIC(CUserToolbarPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CUserToolbarSheet, CPropertySheet)

namespace {
constexpr UINT kSheetCaption = 36071;
constexpr UINT kSeparatorText = 36072;
constexpr UINT kFirstToolbarCaption = 6997;
constexpr UINT kPageKeyFirst = 1105;

int IndexIn(const std::vector<UINT>& list, UINT id) {
  const auto it = std::find(list.begin(), list.end(), id);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace

// ---- CUserToolbarLists ----

CUserToolbarLists::CUserToolbarLists(const std::vector<UINT>& available,
                                     const std::vector<UINT>& buttons) {
  for (UINT id : buttons) m_current.push_back(id == 0 ? kSeparatorItem : id);
  for (UINT id : available) {
    if (id != 0 && IsNeverOffered(id)) continue;
    m_order.push_back(id == 0 ? kSeparatorItem : id);
    if (id == 0)
      m_available.push_back(kSeparatorItem);
    else if (std::find(buttons.begin(), buttons.end(), id) == buttons.end())
      m_available.push_back(id);
  }
  if (!m_available.empty()) m_nAvailableSel = 0;
  if (!m_current.empty()) m_nCurrentSel = 0;
}

void CUserToolbarLists::SetAvailableSel(int n) {
  m_nAvailableSel = n >= 0 && n < static_cast<int>(m_available.size()) ? n : -1;
}

void CUserToolbarLists::SetCurrentSel(int n) {
  m_nCurrentSel = n >= 0 && n < static_cast<int>(m_current.size()) ? n : -1;
}

BOOL CUserToolbarLists::Add() {
  if (!CanAdd()) return FALSE;
  const UINT id = m_available[static_cast<size_t>(m_nAvailableSel)];
  if (m_current.empty()) {
    m_current.push_back(id);
    m_nCurrentSel = 0;
  } else if (m_nCurrentSel >= 0) {
    m_current.insert(m_current.begin() + m_nCurrentSel + 1, id);
    ++m_nCurrentSel;
  } else {
    m_current.push_back(id);
  }
  if (id != kSeparatorItem) {
    m_available.erase(m_available.begin() + m_nAvailableSel);
    SetAvailableSel(std::min(m_nAvailableSel, static_cast<int>(m_available.size()) - 1));
  }
  return TRUE;
}

BOOL CUserToolbarLists::Remove() {
  if (!CanRemove()) return FALSE;
  const UINT id = m_current[static_cast<size_t>(m_nCurrentSel)];
  m_current.erase(m_current.begin() + m_nCurrentSel);
  SetCurrentSel(std::min(m_nCurrentSel, static_cast<int>(m_current.size()) - 1));
  // A command that is never offered (a bar saved with one) leaves the bar for good.
  if (id == kSeparatorItem || IsNeverOffered(id)) return TRUE;
  // Back at its place in the sheet's order: before the first item that comes after it there.
  const int place = IndexIn(m_order, id);
  auto at = m_available.end();
  if (place >= 0) {
    at = std::find_if(m_available.begin(), m_available.end(),
                      [&](UINT other) { return IndexIn(m_order, other) > place; });
  }
  m_available.insert(at, id);
  return TRUE;
}

BOOL CUserToolbarLists::MoveUp() {
  if (!CanMoveUp()) return FALSE;
  std::swap(m_current[static_cast<size_t>(m_nCurrentSel)],
            m_current[static_cast<size_t>(m_nCurrentSel - 1)]);
  --m_nCurrentSel;
  return TRUE;
}

BOOL CUserToolbarLists::MoveDown() {
  if (!CanMoveDown()) return FALSE;
  std::swap(m_current[static_cast<size_t>(m_nCurrentSel)],
            m_current[static_cast<size_t>(m_nCurrentSel + 1)]);
  ++m_nCurrentSel;
  return TRUE;
}

std::vector<UINT> CUserToolbarLists::GetButtons() const {
  std::vector<UINT> out;
  for (UINT id : m_current) out.push_back(id == kSeparatorItem ? 0 : id);
  return out;
}

BOOL CUserToolbarLists::IsNeverOffered(UINT nId) {
  return nId == 6017 || (nId >= 5031 && nId <= 5037) || (nId >= 25341 && nId <= 25343);
}

std::string CUserToolbarLists::ItemText(UINT nId) {
  if (nId == kSeparatorItem || nId == 0) return win::LoadStringText(kSeparatorText);
  const std::string text = win::LoadStringText(nId);
  const size_t nl = text.find('\n');
  if (nl == std::string::npos) return {};
  std::string line = text.substr(nl + 1);
  line.resize(std::min(line.size(), line.find('\n')));
  return line;
}

// ---- CUserToolbarPage ----

CUserToolbarPage::CUserToolbarPage(UINT nCaption, const std::vector<UINT>& available)
    : CPropertyPage(IDD, nCaption), m_available(available) {
  SetTemplate(WS_CHILD, 260, 170, win::LoadStringText(nCaption));
}

CUserToolbarPage::~CUserToolbarPage() = default;

CRect CUserToolbarPage::Dlu(int l, int t, int r, int b) const {
  CRect rect(l, t, r, b);
  MapDialogRect(&rect);
  return rect;
}

BOOL CUserToolbarPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  m_listAvailable.Create(listStyle, Dlu(7, 7, 110, 140), this, kAvailableList);
  m_listCurrent.Create(listStyle, Dlu(150, 7, 253, 140), this, kCurrentList);
  const char* arrows[4] = {">>", "<<", "^", "v"};
  for (int i = 0; i < 4; ++i)
    m_buttons[i].Create(arrows[i], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                        Dlu(116, 30 + 22 * i, 144, 44 + 22 * i), this,
                        static_cast<UINT>(kAddButton + i));
  for (int i = 0; i < kCaptionModes; ++i)
    m_radios[i].Create(std::to_string(i).c_str(),
                       WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                       Dlu(7 + 60 * i, 148, 60 + 60 * i, 160), this,
                       static_cast<UINT>(kCaptionRadio + i));
  const int mode = m_nCaptionMode >= 0 && m_nCaptionMode < kCaptionModes ? m_nCaptionMode : 0;
  m_radios[mode].SetCheck(1);
  m_pLists = std::make_unique<CUserToolbarLists>(m_available, m_arrButtons);
  FillLists();
  return TRUE;
}

void CUserToolbarPage::FillLists() {
  if (!m_pLists) return;
  auto fill = [](CListBox& box, const std::vector<UINT>& ids, int sel) {
    box.ResetContent();
    for (UINT id : ids) {
      const int index = box.AddString(CUserToolbarLists::ItemText(id).c_str());
      box.SetItemData(index, id);
    }
    box.SetCurSel(sel);
  };
  fill(m_listAvailable, m_pLists->GetAvailable(), m_pLists->GetAvailableSel());
  fill(m_listCurrent, m_pLists->GetCurrent(), m_pLists->GetCurrentSel());
  UpdateButtons();
}

void CUserToolbarPage::UpdateButtons() {
  if (!m_pLists) return;
  const BOOL states[4] = {m_pLists->CanAdd(), m_pLists->CanRemove(), m_pLists->CanMoveUp(),
                          m_pLists->CanMoveDown()};
  for (int i = 0; i < 4; ++i) {
    if (!m_buttons[i].GetSafeHwnd()) continue;
    // A button about to be disabled hands the focus to its partner.
    if (!states[i] && CWnd::GetFocus() == &m_buttons[i] && i < 2 && m_buttons[1 - i].GetSafeHwnd())
      m_buttons[1 - i].SetFocus();
    m_buttons[i].EnableWindow(states[i]);
  }
}

BOOL CUserToolbarPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (!m_pLists) return CPropertyPage::OnCommand(wParam, lParam);
  BOOL changed = FALSE;
  switch (id) {
    case kAddButton:
      changed = m_pLists->Add();
      break;
    case kRemoveButton:
      changed = m_pLists->Remove();
      break;
    case kUpButton:
      changed = m_pLists->MoveUp();
      break;
    case kDownButton:
      changed = m_pLists->MoveDown();
      break;
    case kAvailableList:
      if (code == LBN_DBLCLK) {
        m_pLists->SetAvailableSel(m_listAvailable.GetCurSel());
        changed = m_pLists->Add();
      } else if (code == LBN_SELCHANGE) {
        m_pLists->SetAvailableSel(m_listAvailable.GetCurSel());
        UpdateButtons();
      }
      break;
    case kCurrentList:
      if (code == LBN_SELCHANGE) {
        m_pLists->SetCurrentSel(m_listCurrent.GetCurSel());
        UpdateButtons();
      }
      break;
    default:
      return CPropertyPage::OnCommand(wParam, lParam);
  }
  if (changed) FillLists();
  return TRUE;
}

BOOL CUserToolbarPage::OnKillActive() { return TRUE; }

void CUserToolbarPage::OnOK() {
  if (!m_pLists) return;
  m_arrButtons = m_pLists->GetButtons();
  for (int i = 0; i < kCaptionModes; ++i)
    if (m_radios[i].GetSafeHwnd() && m_radios[i].GetCheck()) m_nCaptionMode = i;
}

// ---- CUserToolbarSheet ----

CUserToolbarSheet::CUserToolbarSheet(CWnd* pParent, const std::vector<UINT>& available)
    : CPropertySheet(kSheetCaption, pParent) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  for (int n = 0; n < 2; ++n) {
    m_pPages[n] = std::make_unique<CUserToolbarPage>(kFirstToolbarCaption + n, available);
    AddPage(m_pPages[n].get());
  }
}

CUserToolbarSheet::~CUserToolbarSheet() = default;

CUserToolbarPage* CUserToolbarSheet::GetPage(int n) const {
  return n == 0 || n == 1 ? m_pPages[n].get() : nullptr;
}

BOOL CUserToolbarSheet::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  for (int button : {IDOK, IDCANCEL}) {
    if (CWnd* w = GetDlgItem(button)) {
      std::string text;
      w->GetWindowText(text);
      w->SetWindowText((text + (button == IDOK ? "(&K)" : "(&C)")).c_str());
    }
  }
  // Alt+A and Alt+B choose the pages.
  m_pageKeys[0].Create("(&A)", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, kPageKeyFirst);
  m_pageKeys[1].Create("(&B)", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                       kPageKeyFirst + 1);
  return TRUE;
}

BOOL CUserToolbarSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kPageKeyFirst || id == kPageKeyFirst + 1) {
    SetActivePage(static_cast<int>(id - kPageKeyFirst));
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}
