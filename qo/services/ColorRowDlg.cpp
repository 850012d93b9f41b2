/*
 * Runs a dialog that lists named rows with three editable colour values each. CColorRowDlg keeps
 * the caller's rows in m_rows, and m_shown points at those now in the list, in list order, so a
 * list row number is an index into m_shown and not into m_rows. An edit comes back through
 * OnCommand and is written through m_shown into m_rows, where GetRows finds it. The derived
 * dialogs choose which rows are shown and how wide the name column is. Because m_shown holds bare
 * pointers, m_rows must not be resized while rows are on show.
 */
#include "qo/services/ColorRowDlg.h"

#include <algorithm>
#include <set>

#include "win/ButtonTexts.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

constexpr DWORD kColorDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr DWORD kColorControl = WS_CHILD | WS_VISIBLE;
constexpr UINT kValueHeaders[3] = {37012, 37013, 37014};
// The field dialog's column 0 fits six full-width characters and a percent sign.
constexpr char kFieldNameSample[] = "漲跌幅百分比%";
constexpr int kNameMargin = 16;

}  // namespace

// ---- The shared dialog ----

CColorRowDlg::CColorRowDlg(UINT nTemplate, UINT nNameHeader, const char* caption, int nFallback)
    : CDialog(nTemplate), m_nNameHeader(nNameHeader), m_nFallback(nFallback) {
  SetTemplate(kColorDialogStyle, 300, 220, caption);
}

BOOL CColorRowDlg::SetRows(int nCount, const CColorRow* pRows) {
  // Both are emptied even when the new rows are then refused, because m_shown points into m_rows
  // and must not outlive its elements.
  m_rows.clear();
  m_shown.clear();
  if (nCount <= 0 || !pRows) return FALSE;
  m_rows.assign(pRows, pRows + nCount);
  return TRUE;
}

BOOL CColorRowDlg::SetPalette(int nColumn, int nCount, const COLORREF* pColors, int) {
  if (nColumn < 0 || nColumn > 2 || nCount <= 0 || !pColors) return FALSE;
  // Value columns count from 0 here, while the list and GetCellPalette count the same columns from
  // 1, column 0 being the name.
  m_palettes[nColumn].assign(pColors, pColors + nCount);
  return TRUE;
}

// The name column takes the rounding rest and whatever the cap leaves over, so the four widths add
// up to w. With w = 402 and nFirst = 100, 302 / 3 gives 100 and the result is 102, 100, 100, 100;
// with w = 700, 200 is cut to 150 and column 0 gets 250.
std::array<int, 4> CColorRowDlg::ColumnWidths(int w, int nFirst) {
  const int c = std::min((w - nFirst) / 3, kMaxColumnWidth);
  return {w - 3 * c, c, c, c};
}

const std::vector<COLORREF>* CColorRowDlg::GetCellPalette(int nColumn) const {
  if (nColumn < 1 || nColumn > 3) return nullptr;
  return &m_palettes[nColumn - 1];
}

// Finds the row's index from its address, so the argument must be an element of m_rows itself and
// not a copy. A row past the end of m_defaults takes the fallback: -1 gives -1, -1, -1, while
// 16777215 gives 16777215, 0, 0.
std::array<int, 3> CColorRowDlg::DefaultsOf(const CColorRow& row) const {
  const size_t index = static_cast<size_t>(&row - m_rows.data());
  if (index < m_defaults.size()) return m_defaults[index];
  return {m_nFallback, m_nFallback == -1 ? -1 : 0, m_nFallback == -1 ? -1 : 0};
}

int CColorRowDlg::GetCellDefault(int nRow, int nColumn) const {
  if (nRow < 0 || nRow >= static_cast<int>(m_shown.size()) || nColumn < 1 || nColumn > 3)
    return m_nFallback;
  return DefaultsOf(*m_shown[static_cast<size_t>(nRow)])[static_cast<size_t>(nColumn - 1)];
}

// The order of the steps counts: the list is attached before its columns go in, the colour columns
// are marked once they exist, and the widths come after the rows because they depend on the item
// count.
BOOL CColorRowDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const int listTop = HasGroups() ? 24 : 7;
  if (HasGroups()) {
    m_label.Create("欄位群組:", kColorControl | SS_LEFT, rc(7, 9, 50, 19), this);
    m_cboGroup.Create(kColorControl | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, rc(52, 7, 180, 120),
                      this, IDC_FIELD_GROUP);
  }
  CListCtrl& list = GetColorList();
  list.Create(kColorControl | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                rc(7, listTop, 293, 192), this, IDC_COLOR_LIST);
  AttachList();
  m_btnDefaults.Create("預設值(&D)", kColorControl | WS_TABSTOP, rc(7, 199, 67, 213), this,
                       IDC_DEFAULTS);
  m_btnOk.Create(win::kOkText, kColorControl | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(179, 199, 233, 213),
                 this, IDOK);
  m_btnCancel.Create(win::kCancelText, kColorControl | WS_TABSTOP, rc(239, 199, 293, 213), this,
                     IDCANCEL);

  list.InsertColumn(0, win::LoadStringText(m_nNameHeader).c_str(), LVCFMT_LEFT, 100);
  for (int c = 0; c < 3; ++c)
    list.InsertColumn(c + 1, win::LoadStringText(kValueHeaders[c]).c_str(), LVCFMT_CENTER, 60);
  MarkColorColumns();
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  FillShownRows();
  LayOutColumns();
  list.SetFocus();
  if (list.GetItemCount() > 0) list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // FALSE tells Windows that the focus was set here, so it stays on the list.
  return FALSE;
}

void CColorRowDlg::ShowRows(const std::vector<CColorRow*>& rows) {
  // Set before the list is filled, since GetCellDefault looks rows up here by list position.
  m_shown = rows;
  CListCtrl& list = GetColorList();
  list.DeleteAllItems();
  for (size_t i = 0; i < rows.size(); ++i) {
    const int item = list.InsertItem(static_cast<int>(i), rows[i]->name.c_str());
    for (int c = 0; c < 3; ++c) SetColorCell(item, c + 1, rows[i]->values[static_cast<size_t>(c)]);
  }
  list.Invalidate();
}

void CColorRowDlg::LayOutColumns() {
  CListCtrl& list = GetColorList();
  CRect client;
  list.GetClientRect(&client);
  int w = client.Width();
  // Rows higher than the client area bring a vertical scroll bar. While it is not there yet, the
  // client width still includes its place, so some width is taken off first.
  const int rowsHeight = list.GetRowHeight() * list.GetItemCount() + list.GetHeaderHeight();
  if (rowsHeight > client.Height() && !(list.GetStyle() & WS_VSCROLL))
    w -= GetSystemMetrics(SM_CXHSCROLL);
  const std::array<int, 4> widths = ColumnWidths(w, FirstColumnWidth());
  for (int c = 0; c < 4; ++c) list.SetColumnWidth(c, widths[static_cast<size_t>(c)]);
}

BOOL CColorRowDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == IDC_COLOR_LIST && HIWORD(wParam) == CColorCellListCtrl::kCellChanged) {
    // Reads the new value back from the list cell and stores it in the record, list column 1 going
    // to values[0]. A cell outside the shown rows or columns 1 to 3 changes nothing, but the
    // message still counts as handled.
    int row = -1, column = -1, value = 0;
    if (GetChosenCell(row, column) && row >= 0 && row < static_cast<int>(m_shown.size()) &&
        column >= 1 && column <= 3 && GetColorCell(row, column, value))
      m_shown[static_cast<size_t>(row)]->values[static_cast<size_t>(column - 1)] = value;
    return TRUE;
  }
  if (id == IDC_DEFAULTS && HIWORD(wParam) == BN_CLICKED) {
    // Rows of groups that are not on screen are reset too. The values change in place, so the
    // pointers in m_shown stay valid.
    for (CColorRow& row : m_rows) row.values = DefaultsOf(row);
    ShowRows(m_shown);
    return TRUE;
  }
  if (id == IDC_FIELD_GROUP && (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE)) {
    OnGroupChosen();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// ---- Symbols ----

BOOL CSymbolColorDlg::GetChosenCell(int& nRow, int& nColumn) {
  nRow = m_list.GetCurrentRow();
  nColumn = m_list.GetCurrentColumn();
  return nRow >= 0 ? TRUE : FALSE;
}

CSymbolColorDlg::CSymbolColorDlg(CWnd* pParent)
    : CColorRowDlg(kTemplateId, 37011, "商品類別顏色", 16777215) {
  m_pParentWnd = pParent;
}

void CSymbolColorDlg::FillShownRows() {
  std::vector<CColorRow*> rows;
  for (CColorRow& row : m_rows) rows.push_back(&row);
  ShowRows(rows);
}

// Takes the widest of the header text and all row names, measured in the list's own font, so the
// list window must exist by now.
int CSymbolColorDlg::FirstColumnWidth() {
  CClientDC dc(&m_list);
  CFont* old = dc.SelectObject(m_list.GetFont());
  int width = dc.GetTextExtent(win::LoadStringText(37011)).cx;
  for (const CColorRow& row : m_rows) width = std::max(width, static_cast<int>(dc.GetTextExtent(row.name).cx));
  dc.SelectObject(old);
  return width + kNameMargin;
}

// ---- Fields ----

BOOL IsUncolouredField(int nField) {
  static const std::set<int> kUncoloured = {1,   2,   3,   47,  80,  81,  99,  100, 126, 129, 132, 134,
                                            135, 152, 153, 155, 156, 157, 160, 161, 164, 168, 253};
  return kUncoloured.count(nField) ? TRUE : FALSE;
}

CFieldColorDlg::CFieldColorDlg(CWnd* pParent)
    : CColorRowDlg(kTemplateId, 37025, "欄位顏色", -1) {
  m_pParentWnd = pParent;
}

BOOL CFieldColorDlg::GetCellColorChoices(int nRow, int nColumn, int* pCount, DWORD** ppColors,
                                         DWORD* pDefault) {
  if (nColumn < 1 || nColumn > 3 || nRow < 0 || nRow >= static_cast<int>(m_shown.size()))
    return FALSE;
  // The caller gets a pointer into the vector itself, good only until SetPalette fills this column
  // again. An empty palette gives a count of 0 and a null pointer, still with TRUE.
  std::vector<COLORREF>& palette = m_palettes[nColumn - 1];
  *pCount = static_cast<int>(palette.size());
  *ppColors = palette.empty() ? nullptr : palette.data();
  *pDefault = static_cast<DWORD>(-1);
  return TRUE;
}

void CFieldColorDlg::FillShownRows() {
  m_byField.clear();
  // The map must be filled before OnGroupChosen uses it. If two rows carry the same field id, the
  // later one is shown.
  for (CColorRow& row : m_rows) m_byField[row.id] = &row;
  m_cboGroup.ResetContent();
  for (size_t g = 0; g < m_groups.size(); ++g) {
    const int item = m_cboGroup.AddString(m_groups[g].first.c_str());
    m_cboGroup.SetItemData(item, g);
  }
  // Setting the selection from code sends no change notice, so the first group is filled by a
  // direct call.
  m_cboGroup.SetCurSel(0);
  OnGroupChosen();
}

void CFieldColorDlg::OnGroupChosen() {
  const int sel = m_cboGroup.GetCurSel();
  const size_t group = sel >= 0 ? static_cast<size_t>(m_cboGroup.GetItemData(sel)) : 0;
  std::vector<CColorRow*> rows;
  if (group < m_groups.size()) {
    // The list follows the field order of the group and leaves out fields without a row. A group
    // of 5, 1, 7 with rows for 1 and 5 shows just 5: 1 is uncoloured and 7 has no row.
    for (int field : m_groups[group].second) {
      if (IsUncolouredField(field)) continue;
      auto it = m_byField.find(field);
      if (it != m_byField.end()) rows.push_back(it->second);
    }
  }
  ShowRows(rows);
}

int CFieldColorDlg::FirstColumnWidth() {
  CClientDC dc(&m_list);
  CFont* old = dc.SelectObject(m_list.GetFont());
  // A fixed sample is measured instead of the names, because the columns are laid out once while
  // the rows change with each group.
  const int width = dc.GetTextExtent(kFieldNameSample).cx;
  dc.SelectObject(old);
  return width + kNameMargin;
}
