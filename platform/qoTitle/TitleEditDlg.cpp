/*
 * Lays out its controls in code and edits the columns as m_columns, a list of field-number lists
 * split off the copied title at construction. OnCommand turns button clicks and list notifications
 * into AddField, RemoveColumn or MoveColumn, which change m_columns and then have FillColumns
 * redraw the right list and refresh the buttons. The left list runs in step with m_fields, so a
 * row number there is an index into that vector. m_title keeps its old contents until OnOK has
 * accepted the input and written name, seconds and columns back.
 */
#include "qoTitle/TitleEditDlg.h"

#include <algorithm>
#include <cstdlib>

#include "qoTitle/QOTitleMgr.h"
#include "win/MessageBox.h"
#include "win/TextUtil.h"

namespace qotitle::editdlg {

constexpr char kEditCaption[] = "欄位編輯";
constexpr char kNewCaption[] = "新增報價欄位";
constexpr char kNameLabel[] = "名稱：";
constexpr char kCycleLabel[] = "輪播秒數：";
constexpr char kColumnsLabel[] = "目前欄位";
constexpr char kNameMissing[] = "請輸入欄位組合的名稱。";
constexpr char kNameTooLong[] = "名稱過長。";
constexpr char kFieldShown[] = "此欄位已在欄位組合中。";
constexpr char kOkText[] = "確定";
constexpr char kCancelText[] = "取消";
// Names of at most this many bytes.
constexpr size_t kMaxName = 64;

struct ButtonText {
  int id;
  const char* text;
};
constexpr ButtonText kButtons[] = {{CTitleEditDlg::kAddId, "加入 →"},
                                   {CTitleEditDlg::kRemoveId, "← 移除"},
                                   {CTitleEditDlg::kMoveUpId, "上移"},
                                   {CTitleEditDlg::kMoveDownId, "下移"}};

// Slots start at -1 and only positive numbers are kept, so slots that are -1 or 0 drop out: {5,
// -1, 7} becomes {5, 7}. A column without any positive field still yields an empty entry, which
// keeps the indices equal to the title's.
std::vector<std::vector<int>> ColumnsOf(const CQOTitle& title) {
  std::vector<std::vector<int>> columns;
  for (int c = 0; c < title.GetCount(); ++c) {
    int f[3] = {-1, -1, -1};
    title.GetTitleField(c, f);
    std::vector<int> column;
    for (int k : f)
      if (k > 0) column.push_back(k);
    columns.push_back(column);
  }
  return columns;
}

// Writes the form ChangeTitleField is given: commas between columns, colons between the fields of
// one column. {{1, 2}, {3}} becomes "1:2,3".
std::string FieldListOf(const std::vector<std::vector<int>>& columns) {
  std::string out;
  for (const auto& column : columns) {
    if (!out.empty()) out += ',';
    for (size_t k = 0; k < column.size(); ++k) out += (k ? ":" : "") + std::to_string(column[k]);
  }
  return out;
}

void Note(CWnd* owner, const char* text) {
  ::MessageBox(owner->GetSafeHwnd(), text, kEditCaption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace qotitle::editdlg

namespace editdlg = qotitle::editdlg;

// pMgr may be null: the lists then offer no fields and columns show field numbers instead of
// names.
CTitleEditDlg::CTitleEditDlg(const CQOTitleMgr* pMgr, const CQOTitle& title, bool bNew,
                             CWnd* pParent)
    : CDialog(0, pParent),
      m_pMgr(pMgr),
      m_title(title),
      m_bNew(bNew),
      m_columns(editdlg::ColumnsOf(title)) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 260, 200,
              bNew ? editdlg::kNewCaption : editdlg::kEditCaption);
}

BOOL CTitleEditDlg::OnInitDialog() {
  // The coordinates are dialog units, which MapDialogRect scales to pixels. On the 260 by 200
  // template, right edges at 253 and bottoms at 194 leave the same margin of 7 as at the left and
  // top.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  // No LBS_SORT here: the rows must stay in insertion order, because row numbers are used as
  // indices into m_fields and m_columns.
  const DWORD list = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;
  const DWORD edit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  m_lblName.Create(editdlg::kNameLabel, WS_CHILD | WS_VISIBLE, rc(7, 9, 37, 19), this, 0xFFFF);
  m_edtName.Create(edit, rc(39, 7, 140, 21), this, kNameId);
  m_edtName.SetLimitText(static_cast<UINT>(editdlg::kMaxName));
  m_lblCycle.Create(editdlg::kCycleLabel, WS_CHILD | WS_VISIBLE, rc(150, 9, 200, 19), this, 0xFFFF);
  m_edtCycle.Create(edit | ES_NUMBER, rc(202, 7, 253, 21), this, kCycleId);
  m_cboGroup.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                    rc(7, 27, 100, 110), this, kGroupId);
  m_lstFields.Create(list, rc(7, 44, 100, 174), this, kFieldsId);
  // The controls array must keep the order of kButtons, since one index picks both. Add and Remove
  // get the tops 70 and 90, Up and Down 120 and 140.
  for (size_t i = 0; i < std::size(editdlg::kButtons); ++i) {
    CButton* controls[] = {&m_btnAdd, &m_btnRemove, &m_btnMoveUp, &m_btnMoveDown};
    const int top = i < 2 ? 70 + static_cast<int>(i) * 20 : 120 + static_cast<int>(i - 2) * 20;
    controls[i]->Create(editdlg::kButtons[i].text, button, rc(106, top, 154, top + 14), this,
                        static_cast<UINT>(editdlg::kButtons[i].id));
  }
  m_lblColumns.Create(editdlg::kColumnsLabel, WS_CHILD | WS_VISIBLE, rc(160, 30, 253, 40), this,
                      0xFFFF);
  m_lstColumns.Create(list, rc(160, 44, 253, 174), this, kColumnsId);
  m_btnOK.Create(editdlg::kOkText, button | BS_DEFPUSHBUTTON, rc(149, 180, 199, 194), this, IDOK);
  m_btnCancel.Create(editdlg::kCancelText, button, rc(203, 180, 253, 194), this, IDCANCEL);

  m_edtName.SetWindowText(m_title.GetName().c_str());
  // A system set keeps its name.
  if (m_title.IsSystemTitle()) m_edtName.SetReadOnly(TRUE);
  m_edtCycle.SetWindowText(std::to_string(m_title.GetCycleTime()).c_str());
  if (m_pMgr)
    for (const std::string& group : m_pMgr->GetFieldGroupNames())
      m_cboGroup.AddString(group.c_str());
  if (m_cboGroup.GetCount() > 0) m_cboGroup.SetCurSel(0);
  // The group must be selected before this call, because FillFields reads the combo box to know
  // which fields to list.
  FillFields();
  FillColumns(0);
  CDialog::OnInitDialog();
  GotoDlgCtrl(m_bNew ? static_cast<CWnd*>(&m_edtName) : static_cast<CWnd*>(&m_lstFields));
  // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the first
  // tab stop.
  return FALSE;
}

// Falls back to the number as text when there is no manager or it doesn't know the field.
std::string CTitleEditDlg::FieldName(int field) const {
  char name[260] = "";
  if (!m_pMgr || !m_pMgr->GetFieldName(field, name)) return std::to_string(field);
  return name;
}

// Rebuilds m_fields and the list rows together, so that AddField can use the selected row as an
// index. Without a manager or a chosen group both end up empty and Add is disabled.
void CTitleEditDlg::FillFields() {
  m_lstFields.ResetContent();
  m_fields.clear();
  std::string group;
  if (m_pMgr && m_cboGroup.GetCurSel() >= 0) {
    m_cboGroup.GetLBText(m_cboGroup.GetCurSel(), group);
    m_pMgr->GetFieldGroupContent(group, m_fields);
  }
  for (int field : m_fields) m_lstFields.AddString(FieldName(field).c_str());
  if (!m_fields.empty()) m_lstFields.SetCurSel(0);
  UpdateButtons();
}

// Redraws the rows from m_columns, joining the fields of a column with "/". The wanted row is
// clamped: after the last of four columns is removed, select is 3 and row 2 gets chosen. The empty
// check must stay, as std::clamp needs a lower bound not above the upper one.
void CTitleEditDlg::FillColumns(int select) {
  m_lstColumns.ResetContent();
  for (const auto& column : m_columns) {
    std::string text;
    for (int field : column) text += (text.empty() ? "" : "/") + FieldName(field);
    m_lstColumns.AddString(text.c_str());
  }
  if (!m_columns.empty())
    m_lstColumns.SetCurSel(std::clamp(select, 0, static_cast<int>(m_columns.size()) - 1));
  UpdateButtons();
}

// No selection is -1 and disables all three column buttons. With four columns, row 1 can go down
// but not up, row 3 up but not down, and both can be removed.
void CTitleEditDlg::UpdateButtons() {
  const int sel = m_lstColumns.GetCurSel();
  const int n = static_cast<int>(m_columns.size());
  m_btnAdd.EnableWindow(m_lstFields.GetCurSel() >= 0);
  // The first column stays: it neither goes nor moves, and nothing moves above it.
  m_btnRemove.EnableWindow(sel > 0 && sel < n);
  m_btnMoveUp.EnableWindow(sel > 1 && sel < n);
  m_btnMoveDown.EnableWindow(sel > 0 && sel + 1 < n);
}

// Also reached by a double click, so it checks the selection itself instead of relying on the
// button's state.
void CTitleEditDlg::AddField() {
  const int pick = m_lstFields.GetCurSel();
  if (pick < 0 || static_cast<size_t>(pick) >= m_fields.size()) return;
  const int field = m_fields[static_cast<size_t>(pick)];
  // A field may appear once in the whole set, also counting columns that hold several fields.
  for (const auto& column : m_columns)
    if (std::find(column.begin(), column.end(), field) != column.end())
      return editdlg::Note(this, editdlg::kFieldShown);
  const int sel = m_lstColumns.GetCurSel();
  // With row 0 chosen the new column goes to index 1; without a selection it goes to the end.
  const int at = sel >= 0 && sel < static_cast<int>(m_columns.size())
                     ? sel + 1
                     : static_cast<int>(m_columns.size());
  m_columns.insert(m_columns.begin() + at, std::vector<int>{field});
  FillColumns(at);
}

// Row 0 is refused here too, since a double click on it arrives whatever the Remove button's
// state. Passing the same row to FillColumns selects the column that slid into the gap.
void CTitleEditDlg::RemoveColumn() {
  const int sel = m_lstColumns.GetCurSel();
  if (sel <= 0 || sel >= static_cast<int>(m_columns.size())) return;
  m_columns.erase(m_columns.begin() + sel);
  FillColumns(sel);
}

// delta is -1 or 1. Moving row 1 up would give to = 0, the fixed first column, so it is refused.
// The selection follows the moved column, which lets the user press the button repeatedly.
void CTitleEditDlg::MoveColumn(int delta) {
  const int sel = m_lstColumns.GetCurSel();
  const int to = sel + delta;
  if (sel <= 0 || to <= 0 || to >= static_cast<int>(m_columns.size())) return;
  std::swap(m_columns[static_cast<size_t>(sel)], m_columns[static_cast<size_t>(to)]);
  FillColumns(to);
}

BOOL CTitleEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kGroupId && code == CBN_SELCHANGE) {
    FillFields();
    return TRUE;
  }
  if ((id == kFieldsId || id == kColumnsId) && code == LBN_SELCHANGE) {
    UpdateButtons();
    return TRUE;
  }
  if (id == kFieldsId && code == LBN_DBLCLK) {
    AddField();
    return TRUE;
  }
  if (id == kColumnsId && code == LBN_DBLCLK) {
    RemoveColumn();
    return TRUE;
  }
  // Ids not handled here, among them OK and Cancel, go on to CDialog.
  if (code == BN_CLICKED) {
    switch (id) {
      case kAddId:
        AddField();
        return TRUE;
      case kRemoveId:
        RemoveColumn();
        return TRUE;
      case kMoveUpId:
        MoveColumn(-1);
        return TRUE;
      case kMoveDownId:
        MoveColumn(1);
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

// The name checks come before any write to m_title, so a rejected name leaves the title untouched
// and the dialog open. The base call comes last because it ends the dialog.
void CTitleEditDlg::OnOK() {
  std::string name;
  m_edtName.GetWindowText(name);
  name = win::Trim(name);
  if (!m_title.IsSystemTitle()) {
    if (name.empty()) return editdlg::Note(this, editdlg::kNameMissing);
    if (name.size() > editdlg::kMaxName) return editdlg::Note(this, editdlg::kNameTooLong);
    m_title.SetName(name);
  }
  std::string cycle;
  m_edtCycle.GetWindowText(cycle);
  // An empty box is passed on as 0, since atoi finds no digits.
  m_title.SetCycleTime(std::atoi(cycle.c_str()));
  m_title.ChangeTitleField(editdlg::FieldListOf(m_columns));
  CDialog::OnOK();
}
