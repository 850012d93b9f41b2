#include "QoAlert/AlertSetupDlg.h"

#include <algorithm>
#include <cstdlib>

#include "feed/Fields.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "win/MessageBox.h"
#include "win/TextUtil.h"

namespace qoalert::setupdlg {

constexpr char kCaption[] = "警示設定";
constexpr char kSymbolLabel[] = "商品：";
constexpr char kValueLabel[] = "數值：";
constexpr char kActiveText[] = "啟用";
constexpr char kInactiveMark[] = "（停用）";
constexpr char kNoteText[] = "警示條件會儲存，但警示的觸發與通知尚未提供。";
constexpr char kUnknownSymbol[] = "找不到這個商品。";
constexpr char kNoValue[] = "請輸入數值。";
constexpr char kOkText[] = "確定";
constexpr char kCancelText[] = "取消";

struct Choice {
  int value;
  const char* text;
};
// The fields a condition watches, and its comparisons, in the order the boxes list them.
constexpr Choice kFields[] = {
    {FIELD_LAST_PRICE, "成交價"}, {FIELD_CHANGE_RATIO, "漲跌幅(%)"}, {FIELD_TOTAL_VOLUME, "總量"}};
constexpr Choice kTypes[] = {{0, "大於等於"}, {1, "小於等於"}, {2, "觸及"}};
constexpr const char* kTypeMarks[] = {"≥", "≤", "觸及"};

struct ButtonText {
  int id;
  const char* text;
};
constexpr ButtonText kButtons[] = {{CAlertSetupDlg::kAddId, "新增"},
                                   {CAlertSetupDlg::kUpdateId, "修改"},
                                   {CAlertSetupDlg::kDeleteId, "刪除"}};

template <size_t N>
int IndexOf(const Choice (&choices)[N], int value) {
  for (size_t i = 0; i < N; ++i)
    if (choices[i].value == value) return static_cast<int>(i);
  return -1;
}

void Note(CWnd* owner, const char* text) {
  ::MessageBox(owner->GetSafeHwnd(), text, kCaption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace qoalert::setupdlg

namespace setupdlg = qoalert::setupdlg;

CAlertSetupDlg::CAlertSetupDlg(const std::vector<QoAlertCondition>& conditions,
                               CSymbolTableMgr* pTable, const std::string& symbol, CWnd* pParent)
    : CDialog(0, pParent), m_conditions(conditions), m_pTable(pTable), m_strSymbol(symbol) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 250, 200,
              setupdlg::kCaption);
}

std::string CAlertSetupDlg::ConditionText(const QoAlertCondition& c) const {
  std::string text = c.symbol;
  std::string name;
  if (m_pTable && m_pTable->LookUpSymbolGetString(SYMQ_NAME, c.symbol, std::string(), name) &&
      !name.empty())
    text += " " + name;
  const int field = setupdlg::IndexOf(setupdlg::kFields, c.field);
  text += "  ";
  text += field >= 0 ? std::string(setupdlg::kFields[field].text) : std::to_string(c.field);
  const int type = setupdlg::IndexOf(setupdlg::kTypes, c.type);
  text += " ";
  text += type >= 0 ? setupdlg::kTypeMarks[type] : "?";
  text += " " + c.value;
  if (!c.active) text += setupdlg::kInactiveMark;
  return text;
}

BOOL CAlertSetupDlg::OnInitDialog() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const DWORD edit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  const DWORD combo = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  m_lstConditions.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY,
                         rc(7, 7, 243, 100), this, kConditionsId);
  m_lblSymbol.Create(setupdlg::kSymbolLabel, WS_CHILD | WS_VISIBLE, rc(7, 108, 32, 118), this,
                     0xFFFF);
  m_edtSymbol.Create(edit, rc(34, 106, 88, 120), this, kSymbolId);
  m_cboField.Create(combo, rc(92, 106, 152, 170), this, kFieldId);
  m_cboType.Create(combo, rc(156, 106, 216, 170), this, kTypeId);
  m_lblValue.Create(setupdlg::kValueLabel, WS_CHILD | WS_VISIBLE, rc(7, 128, 32, 138), this,
                    0xFFFF);
  m_edtValue.Create(edit, rc(34, 126, 88, 140), this, kValueId);
  m_chkActive.Create(setupdlg::kActiveText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                     rc(92, 126, 138, 140), this, kActiveId);
  CButton* controls[] = {&m_btnAdd, &m_btnUpdate, &m_btnDelete};
  for (size_t i = 0; i < std::size(setupdlg::kButtons); ++i) {
    const int left = 143 + static_cast<int>(i) * 34;
    controls[i]->Create(setupdlg::kButtons[i].text, button, rc(left, 126, left + 32, 140), this,
                        static_cast<UINT>(setupdlg::kButtons[i].id));
  }
  m_lblNote.Create(setupdlg::kNoteText, WS_CHILD | WS_VISIBLE, rc(7, 148, 243, 172), this, kNoteId);
  m_btnOK.Create(setupdlg::kOkText, button | BS_DEFPUSHBUTTON, rc(139, 180, 189, 194), this, IDOK);
  m_btnCancel.Create(setupdlg::kCancelText, button, rc(193, 180, 243, 194), this, IDCANCEL);
  for (const auto& f : setupdlg::kFields) m_cboField.AddString(f.text);
  for (const auto& t : setupdlg::kTypes) m_cboType.AddString(t.text);
  m_cboField.SetCurSel(0);
  m_cboType.SetCurSel(0);
  m_chkActive.SetCheck(BST_CHECKED);
  // The symbol's own conditions come first into view.
  int first = 0;
  for (size_t i = 0; i < m_conditions.size(); ++i)
    if (!m_strSymbol.empty() && m_conditions[i].symbol == m_strSymbol) {
      first = static_cast<int>(i);
      break;
    }
  Fill(first);
  // A symbol the dialog was opened at stays in the symbol box for a new condition.
  if (!m_strSymbol.empty()) m_edtSymbol.SetWindowText(m_strSymbol.c_str());
  CDialog::OnInitDialog();
  GotoDlgCtrl(&m_edtSymbol);
  return FALSE;
}

void CAlertSetupDlg::Fill(int select) {
  m_lstConditions.ResetContent();
  for (const QoAlertCondition& c : m_conditions)
    m_lstConditions.AddString(ConditionText(c).c_str());
  if (!m_conditions.empty()) {
    const int row = std::clamp(select, 0, static_cast<int>(m_conditions.size()) - 1);
    m_lstConditions.SetCurSel(row);
    ShowCondition(row);
  }
  UpdateButtons();
}

void CAlertSetupDlg::ShowCondition(int row) {
  if (row < 0 || static_cast<size_t>(row) >= m_conditions.size()) return;
  const QoAlertCondition& c = m_conditions[static_cast<size_t>(row)];
  m_edtSymbol.SetWindowText(c.symbol.c_str());
  m_cboField.SetCurSel(std::max(setupdlg::IndexOf(setupdlg::kFields, c.field), 0));
  m_cboType.SetCurSel(std::max(setupdlg::IndexOf(setupdlg::kTypes, c.type), 0));
  m_edtValue.SetWindowText(c.value.c_str());
  m_chkActive.SetCheck(c.active ? BST_CHECKED : BST_UNCHECKED);
}

void CAlertSetupDlg::UpdateButtons() {
  const int sel = m_lstConditions.GetCurSel();
  const bool chosen = sel >= 0 && static_cast<size_t>(sel) < m_conditions.size();
  m_btnUpdate.EnableWindow(chosen);
  m_btnDelete.EnableWindow(chosen);
}

bool CAlertSetupDlg::ReadEditors(QoAlertCondition& c) {
  std::string typed, value;
  m_edtSymbol.GetWindowText(typed);
  typed = win::Trim(typed);
  std::string id = typed;
  if (typed.empty() ||
      (m_pTable && !m_pTable->LookUpSymbolGetString(SYMQ_ID, typed, std::string(), id))) {
    setupdlg::Note(this, setupdlg::kUnknownSymbol);
    GotoDlgCtrl(&m_edtSymbol);
    return false;
  }
  m_edtValue.GetWindowText(value);
  value = win::Trim(value);
  char* end = nullptr;
  std::strtod(value.c_str(), &end);
  if (value.empty() || (end && *end != '\0')) {
    setupdlg::Note(this, setupdlg::kNoValue);
    GotoDlgCtrl(&m_edtValue);
    return false;
  }
  const int field = std::max(m_cboField.GetCurSel(), 0);
  const int type = std::max(m_cboType.GetCurSel(), 0);
  c.symbol = id;
  c.field = setupdlg::kFields[field].value;
  c.type = setupdlg::kTypes[type].value;
  c.value = value;
  c.active = m_chkActive.GetCheck() == BST_CHECKED ? 1 : 0;
  return true;
}

void CAlertSetupDlg::Add() {
  QoAlertCondition c;
  if (!ReadEditors(c)) return;
  m_conditions.push_back(c);
  Fill(static_cast<int>(m_conditions.size()) - 1);
}

void CAlertSetupDlg::Update() {
  const int sel = m_lstConditions.GetCurSel();
  if (sel < 0 || static_cast<size_t>(sel) >= m_conditions.size()) return;
  QoAlertCondition c;
  if (!ReadEditors(c)) return;
  m_conditions[static_cast<size_t>(sel)] = c;
  Fill(sel);
}

void CAlertSetupDlg::Delete() {
  const int sel = m_lstConditions.GetCurSel();
  if (sel < 0 || static_cast<size_t>(sel) >= m_conditions.size()) return;
  m_conditions.erase(m_conditions.begin() + sel);
  Fill(sel);
}

BOOL CAlertSetupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kConditionsId && code == LBN_SELCHANGE) {
    ShowCondition(m_lstConditions.GetCurSel());
    UpdateButtons();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case kAddId:
        Add();
        return TRUE;
      case kUpdateId:
        Update();
        return TRUE;
      case kDeleteId:
        Delete();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}
