/*
 * Shows the settings of a sector pane on a dialog page and carries the user's changes into the
 * sheet's working data. SectorTree::Build turns flat stock-info rows into groups and sub-group
 * keys, which fill the two linked combo boxes. LoadFromModeData sets the controls once they exist;
 * after that most clicks write to the working data at once through OnCommand, while the column
 * checks, font faces and rotation seconds are collected in SaveToModeData. The flag m_national,
 * derived from the selected group, decides which controls are enabled and forces some values, so
 * it has to be current before the enabling methods run.
 */
#include "qo/sector/SectorModeSheet.h"

#include "qo/base/AppWnd.h"
#include "qo/document/FontMgr2.h"
#include "qo/mode/ModePageControls.h"
#include "win/Dc.h"
#include "win/Module.h"

// The runtime class information is what lets the page's Data recognise this sheet as its parent.
IMPLEMENT_DYNCREATE(CSectorModeSheet, CModePropertySheet)

namespace {

constexpr UINT IDS_DEFAULT_TEXT_FACE = 36021;
constexpr UINT IDS_DEFAULT_DIGIT_FACE = 36022;
constexpr UINT IDS_NO_TABLE_OR_CHART = 43504;
constexpr UINT IDS_NO_FIELD = 43522;
// Bounds of both rotation spin boxes, used for the control range and for the checks in
// DoDataExchange.
constexpr int kMinCycle = 3;
constexpr int kMaxCycle = 180;
// The value of a row's third field that marks a national-index group, which gets no sub-groups.
constexpr const char* kNationalType = "0";
// Build reads fields 0 to 4 of a row, so five is the least it can work with.
constexpr size_t kMinRowFields = 5;

// OnInitDialog computes the ids of the type buttons and of the two separators by adding to the
// first one, so 1178 to 1180 and 1151 to 1152 have to stay consecutive and unshared.
enum : UINT {
  IDC_SS_GROUP = 1292,
  IDC_SS_SUB_GROUP = 1290,
  IDC_SS_TITLE = 1211,
  IDC_SS_TABLE = 1209,
  IDC_SS_CHART = 1210,
  IDC_SS_TAB = 1208,
  IDC_SS_TYPE_1 = 1178,
  IDC_SS_TYPE_2 = 1179,
  IDC_SS_TYPE_3 = 1180,
  IDC_SS_LAYOUT_1 = 1183,
  IDC_SS_LAYOUT_2 = 1184,
  IDC_SS_CYCLE_MODE = 1212,
  IDC_SS_CYCLE_SEC = 1121,
  IDC_SS_CHART_ROTATE = 1213,
  IDC_SS_CHART_CYCLE = 1122,
  IDC_SS_HEADER = 1215,
  IDC_SS_UP_DOWN = 1216,
  IDC_SS_IDX_INFO = 1217,
  IDC_SS_SCATTER = 1225,
  IDC_SS_FONT_SIZE = 1291,
  IDC_SS_TEXT_FACE = 1293,
  IDC_SS_DIGIT_FACE = 1294,
  IDC_SS_FIRST_SEPARATOR = 1151,
};
// Indexed by the ShowField position. A table is needed because the ids are not one run: 1214 is
// followed by 1218.
constexpr UINT kFieldIds[CSectorModeData::kFieldCount] = {1214, 1218, 1219, 1220,
                                                          1221, 1222, 1223, 1224};
// Columns 4 to 7 are not shown for a national-index group.
constexpr int kFirstGroupOnlyField = 4;

const DWORD kChild = WS_CHILD | WS_VISIBLE;

// An empty face, or one not in the box, falls back to the default face. If that is not listed
// either, the index stays negative and the box shows no selection.
void SelectFace(CComboBox& box, const std::string& face, UINT nDefaultId) {
  const std::string def = win::LoadStringText(nDefaultId);
  const std::string wanted = face.empty() ? def : face;
  int index = box.FindString(-1, wanted.c_str());
  if (index < 0) index = box.FindString(-1, def.c_str());
  box.SetCurSel(index);
}

}  // namespace

// ---- SectorTree ----

SectorTree SectorTree::Build(const StockInfoArray& rows) {
  // Compares each row only with the one before, so the rows of a group, and those of a sub-group
  // within it, must lie together; a group id that returns after another group opens a second
  // entry. Rows with group 1 and sub-ids 10, 10, 11, followed by a row of group 2 with type "0",
  // give group 1 the keys "1,10" and "1,11" and group 2 the single key "2,".
  SectorTree tree;
  std::vector<std::string> keys;
  std::string previousGroup, previousSub;
  bool first = true;
  // Hands the collected keys to the group opened last, so it has to run before the next group is
  // pushed. On the first call there is no group yet and nothing is stored.
  auto store = [&tree](std::vector<std::string>& collected) {
    if (!tree.groups.empty()) tree.groups.back().keys = collected;
    collected.clear();
  };
  for (const StockInfoRecord& row : rows) {
    if (row.size() < kMinRowFields) continue;
    const std::string& groupName = row[0];
    const std::string& groupId = row[1];
    const std::string& groupType = row[2];
    // The flag covers a first row with an empty group id, which would equal the initial
    // previousGroup and reach groups.back() on an empty list.
    if (first || groupId != previousGroup) {
      store(keys);
      first = false;
      tree.groups.push_back({groupId, groupName, groupType, {}});
      // A national-index group still gets one key, with an empty sub-id and an empty name, so that
      // FillSubGroups has something to store although the box stays empty.
      const bool national = groupType == kNationalType;
      const std::string subName = national ? std::string() : row[3];
      const std::string subId = national ? std::string() : row[4];
      const std::string key = groupId + "," + subId;
      keys.push_back(key);
      tree.keyNames[key] = subName;
      previousSub = subId;
    } else if (row[4] != previousSub && tree.groups.back().type != kNationalType) {
      const std::string key = groupId + "," + row[4];
      keys.push_back(key);
      tree.keyNames[key] = row[3];
      previousSub = row[4];
    }
    previousGroup = groupId;
  }
  // No further row follows the last group, so its keys are handed over here.
  store(keys);
  return tree;
}

// ---- CSectorSettingsPage ----

CSectorSettingsPage::CSectorSettingsPage() : CModePropertyPage(kTemplateId) {
  // The page is 260 by 210 dialog units; the rectangles in OnInitDialog are laid out for that
  // size.
  SetTemplate(WS_CHILD | DS_SETFONT, 260, 210, "設定");
}

CSectorModeData& CSectorSettingsPage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CSectorModeSheet, GetParentWnd());
  // Without a sector sheet as parent, reads give default settings and writes land in this shared
  // object, which no sheet uses. Callers therefore need no null check.
  static CSectorModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

BOOL CSectorSettingsPage::OnInitDialog() {
  // The base class runs first, the controls are created next, and LoadFromModeData comes last
  // because it touches nearly all of them.
  CModePropertyPage::OnInitDialog();
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD radio = kChild | BS_AUTORADIOBUTTON;
  // There is no CBS_SORT here: the group and sub-group boxes must keep insertion order, since
  // their row numbers serve as indexes into m_tree. The rectangles of these boxes include the
  // opened list, which is why some reach below the page.
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  m_cboGroup.Create(combo, Dlu(8, 6, 120, 160), this, IDC_SS_GROUP);
  m_cboSubGroup.Create(combo, Dlu(126, 6, 252, 160), this, IDC_SS_SUB_GROUP);
  m_chkTitle.Create("標題", check, Dlu(8, 22, 70, 34), this, IDC_SS_TITLE);
  m_chkTab.Create("頁籤", check, Dlu(74, 22, 140, 34), this, IDC_SS_TAB);
  m_seps[0].Create("", kChild, Dlu(8, 38, 252, 40), this, IDC_SS_FIRST_SEPARATOR);
  m_chkChart.Create("走勢圖", check, Dlu(8, 44, 70, 56), this, IDC_SS_CHART);
  static constexpr const char* kTypes[3] = {"圖一", "圖二", "圖三"};
  // Only the first button carries WS_GROUP; the buttons up to the next control with that style
  // exclude one another. The first layout button starts the second set, and the chart rotation box
  // ends it.
  for (int i = 0; i < 3; ++i)
    m_radType[i].Create(kTypes[i], radio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                        Dlu(74 + 50 * i, 44, 120 + 50 * i, 56), this, IDC_SS_TYPE_1 + i);
  m_radLayout[0].Create("上下", radio | WS_GROUP | WS_TABSTOP, Dlu(20, 60, 70, 72), this,
                        IDC_SS_LAYOUT_1);
  m_radLayout[1].Create("左右", radio, Dlu(74, 60, 120, 72), this, IDC_SS_LAYOUT_2);
  m_chkChartRotate.Create("圖形輪播", check | WS_GROUP, Dlu(20, 76, 90, 88), this,
                          IDC_SS_CHART_ROTATE);
  m_spinChartCycle.Create(kChild | WS_TABSTOP, Dlu(94, 76, 130, 88), this, IDC_SS_CHART_CYCLE);
  m_seps[1].Create("", kChild, Dlu(8, 92, 252, 94), this, IDC_SS_FIRST_SEPARATOR + 1);
  m_chkTable.Create("報價表", check, Dlu(8, 98, 70, 110), this, IDC_SS_TABLE);
  m_chkCycle.Create("群組輪播", check, Dlu(74, 98, 140, 110), this, IDC_SS_CYCLE_MODE);
  m_spinCycle.Create(kChild | WS_TABSTOP, Dlu(144, 98, 180, 110), this, IDC_SS_CYCLE_SEC);
  static constexpr const char* kFields[CSectorModeData::kFieldCount] = {
      "成交", "漲跌", "漲幅", "成交量", "上漲家數", "下跌家數", "平盤家數", "成交比重"};
  for (int i = 0; i < CSectorModeData::kFieldCount; ++i) {
    // Four columns to a row: field 5 falls in column 1, row 1, and gets the rectangle 78, 128,
    // 134, 140.
    const int col = i % 4, row = i / 4;
    m_chkFields[i].Create(kFields[i], check,
                          Dlu(20 + 58 * col, 114 + 14 * row, 76 + 58 * col, 126 + 14 * row), this,
                          kFieldIds[i]);
  }
  m_chkHeader.Create("欄位標題", check, Dlu(20, 144, 80, 156), this, IDC_SS_HEADER);
  m_chkUpDown.Create("漲跌符號", check, Dlu(84, 144, 144, 156), this, IDC_SS_UP_DOWN);
  m_chkIdxInfo.Create("指數資訊", check, Dlu(148, 144, 200, 156), this, IDC_SS_IDX_INFO);
  m_chkScatter.Create("散佈圖", check, Dlu(204, 144, 252, 156), this, IDC_SS_SCATTER);
  m_cboSize.Create(combo, Dlu(8, 164, 60, 260), this, IDC_SS_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(64, 164, 156, 260), this, IDC_SS_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(160, 164, 252, 260), this, IDC_SS_DIGIT_FACE);
  // The separator controls stay hidden; OnPaint hands their ids to DrawSeparator, which does the
  // drawing.
  for (CStatic& sep : m_seps) sep.ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void CSectorSettingsPage::OnPaint() {
  CPaintDC dc(this);
  for (UINT i = 0; i < 2; ++i) DrawSeparator(&dc, this, IDC_SS_FIRST_SEPARATOR + i);
}

void CSectorSettingsPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // An exchange can come before the spin boxes exist, because OnInitDialog calls the base class
  // ahead of creating them.
  if (!::IsWindow(m_spinCycle.GetSafeHwnd())) return;
  DDX_SpinBox(pDX, IDC_SS_CYCLE_SEC, m_spinCycle, kMinCycle, kMaxCycle, 0, m_nGroupCycle);
  // The range is checked only while rotation is on, so a value in a box that is not in use cannot
  // block saving. The check follows the exchange of the same control, as a failed check goes back
  // to the control exchanged last.
  if (Data().GetCycleMode())
    DDV_MinMaxSpinBox(pDX, IDC_SS_CYCLE_SEC, m_spinCycle, kMinCycle, kMaxCycle, 0, m_nGroupCycle);
  DDX_SpinBox(pDX, IDC_SS_CHART_CYCLE, m_spinChartCycle, kMinCycle, kMaxCycle, 0, m_nChartCycle);
  if (Data().GetChartRotate())
    DDV_MinMaxSpinBox(pDX, IDC_SS_CHART_CYCLE, m_spinChartCycle, kMinCycle, kMaxCycle, 0,
                      m_nChartCycle);
}

// The pointer leads into m_tree and becomes invalid when LoadFromModeData replaces the tree. It is
// null when nothing is selected.
const SectorTree::Group* CSectorSettingsPage::SelectedGroup() const {
  const int sel = m_cboGroup.GetCurSel();
  return sel >= 0 && sel < static_cast<int>(m_tree.groups.size()) ? &m_tree.groups[sel] : nullptr;
}

void CSectorSettingsPage::FillSubGroups() {
  m_cboSubGroup.ResetContent();
  if (const SectorTree::Group* group = SelectedGroup()) {
    for (const std::string& key : group->keys) {
      auto it = m_tree.keyNames.find(key);
      if (it != m_tree.keyNames.end() && !it->second.empty())
        m_cboSubGroup.AddString(it->second.c_str());
    }
    // A stored key that this group does not have, as after a change of group, falls back to the
    // first key, which is then written to the working data.
    int index = 0;
    for (size_t i = 0; i < group->keys.size(); ++i)
      if (group->keys[i] == Data().GetGroupSubIdx()) {
        index = static_cast<int>(i);
        break;
      }
    m_cboSubGroup.SetCurSel(index);
    if (index < static_cast<int>(group->keys.size())) Data().SetGroupSubIdx(group->keys[index]);
  }
  m_cboSubGroup.EnableWindow(m_national == 0);
}

void CSectorSettingsPage::ApplyNationalColumns() {
  // With the table off, EnableTable has disabled every column; going on would enable columns 4 to
  // 7 again.
  if (!IsButtonChecked(m_chkTable)) return;
  for (int i = kFirstGroupOnlyField; i < CSectorModeData::kFieldCount; ++i)
    m_chkFields[i].EnableWindow(m_national == 0);
}

void CSectorSettingsPage::EnableTable(BOOL bTable) {
  m_chkHeader.EnableWindow(bTable);
  m_chkUpDown.EnableWindow(bTable);
  m_chkCycle.EnableWindow(bTable);
  for (CButton& field : m_chkFields) field.EnableWindow(bTable);
  m_spinCycle.EnableWindow(bTable && IsButtonChecked(m_chkCycle));
  // Must follow the loop above, which has just enabled all eight columns, so that a national-index
  // group loses the last four again.
  ApplyNationalColumns();
}

void CSectorSettingsPage::OnChartRotateClicked() {
  // EnableChart also calls this for a national-index group, to clear the rotation in the working
  // data; the check mark itself is left as it was.
  if (m_national) {
    Data().SetChartRotate(0);
    return;
  }
  Data().SetChartRotate(IsButtonChecked(m_chkChartRotate) ? 1 : 0);
  m_spinChartCycle.EnableWindow(IsButtonChecked(m_chkChartRotate));
}

void CSectorSettingsPage::EnableChart(BOOL bChart) {
  if (!bChart) {
    for (CButton& type : m_radType) type.EnableWindow(FALSE);
    for (CButton& layout : m_radLayout) layout.EnableWindow(FALSE);
    m_chkTab.EnableWindow(FALSE);
    m_chkChartRotate.EnableWindow(FALSE);
    m_spinChartCycle.EnableWindow(FALSE);
    return;
  }
  m_radType[0].EnableWindow(TRUE);
  // A national-index group has only the first chart type and no rotation, so both are forced in
  // the working data as well as on the page.
  if (m_national) {
    SetButtonCheck(m_radType[0], TRUE);
    SetButtonCheck(m_radType[1], FALSE);
    SetButtonCheck(m_radType[2], FALSE);
    m_radType[1].EnableWindow(FALSE);
    m_radType[2].EnableWindow(FALSE);
    Data().SetType(1);
    m_chkChartRotate.EnableWindow(FALSE);
    m_spinChartCycle.EnableWindow(FALSE);
    OnChartRotateClicked();
  } else {
    m_radType[1].EnableWindow(TRUE);
    m_radType[2].EnableWindow(TRUE);
    m_chkChartRotate.EnableWindow(TRUE);
    m_spinChartCycle.EnableWindow(IsButtonChecked(m_chkChartRotate));
  }
  for (CButton& layout : m_radLayout) layout.EnableWindow(TRUE);
  m_chkTab.EnableWindow(TRUE);
}

void CSectorSettingsPage::ApplyIndexInfo() {
  m_chkIdxInfo.EnableWindow(m_national == 0);
  m_chkScatter.EnableWindow(m_national == 0);
  if (m_national) {
    Data().SetShowIdxInfo(0);
    Data().SetShowScatter(0);
  } else {
    // The national branch clears the stored values but not the check marks, so going back to an
    // ordinary group restores both settings from the boxes. LoadFromModeData therefore has to set
    // the boxes before it calls this method.
    Data().SetShowIdxInfo(IsButtonChecked(m_chkIdxInfo) ? 1 : 0);
    Data().SetShowScatter(IsButtonChecked(m_chkScatter) ? 1 : 0);
  }
}

void CSectorSettingsPage::OnChartClicked() {
  if (IsButtonChecked(m_chkChart)) {
    EnableChart(TRUE);
    Data().SetShowChart(1);
    // The layout is taken from the buttons, so they must already be set when this runs during
    // loading. Switching the chart off leaves the stored layout alone.
    if (IsButtonChecked(m_radLayout[0]))
      Data().SetLayout(1);
    else if (IsButtonChecked(m_radLayout[1]))
      Data().SetLayout(2);
  } else {
    EnableChart(FALSE);
    Data().SetShowChart(0);
  }
}

void CSectorSettingsPage::OnGroupChanged() {
  const SectorTree::Group* group = SelectedGroup();
  if (group) Data().SetGroupIdx(group->id);
  // Set before the calls below, since each of them reads the flag directly or through a method it
  // calls.
  m_national = group && group->type == kNationalType ? 1 : 0;
  Data().SetNationalIndex(m_national);
  ApplyNationalColumns();
  FillSubGroups();
  OnChartClicked();
  ApplyIndexInfo();
}

void CSectorSettingsPage::LoadFromModeData() {
  CSectorModeData& data = Data();
  // Emptied first so that a repeated load does not list the faces twice.
  m_cboTextFace.ResetContent();
  m_cboDigitFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    m_cboTextFace.AddString(face.c_str());
    m_cboDigitFace.AddString(face.c_str());
  }
  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  SelectFace(m_cboTextFace, data.GetTextFontFace(), IDS_DEFAULT_TEXT_FACE);
  SelectFace(m_cboDigitFace, data.GetDigitFontFace(), IDS_DEFAULT_DIGIT_FACE);

  const StockInfoArray* rows = CStockKey::GetInfoArray(kInfoKind);
  // Without rows the tree is empty: no group is selected and the page acts as for an ordinary
  // group.
  m_tree = rows ? SectorTree::Build(*rows) : SectorTree();

  m_cboGroup.ResetContent();
  int groupIndex = 0;
  for (size_t i = 0; i < m_tree.groups.size(); ++i) {
    m_cboGroup.AddString(m_tree.groups[i].name.c_str());
    if (m_tree.groups[i].id == data.GetGroupIdx()) groupIndex = static_cast<int>(i);
  }
  m_cboGroup.SetCurSel(groupIndex);
  const SectorTree::Group* group = SelectedGroup();
  m_national = group && group->type == kNationalType ? 1 : 0;
  data.SetNationalIndex(m_national);

  SetButtonCheck(m_chkTitle, data.GetShowTitle());

  SetButtonCheck(m_chkChart, data.GetShowChart());
  SetButtonCheck(m_radLayout[0], FALSE);
  SetButtonCheck(m_radLayout[1], FALSE);
  // Any layout other than 2 selects the first button, and exactly one button is set before
  // OnChartClicked reads them.
  SetButtonCheck(m_radLayout[data.GetLayout() == 2 ? 1 : 0], TRUE);
  EnableChart(data.GetLayout() == 1 || data.GetLayout() == 2);
  OnChartClicked();

  // Comes after OnChartClicked, which may have changed the type to 1 for a national-index group.
  for (int i = 0; i < 3; ++i) SetButtonCheck(m_radType[i], data.GetType() == i + 1);

  SetButtonCheck(m_chkTable, data.GetShowTable());
  EnableTable(data.GetShowTable() != 0);

  FillSubGroups();
  SetButtonCheck(m_chkTab, data.GetShowTab());

  m_spinCycle.SetRange(kMinCycle, kMaxCycle);
  m_spinCycle.SetDP(0);
  m_spinCycle.SetUseInnerMinMax(TRUE);
  m_spinCycle.SetValue(data.GetCycleSec());
  // EnableTable ran before the rotation box got its state, so the spin box is enabled from the
  // stored mode here.
  if (data.GetShowTable()) m_spinCycle.EnableWindow(data.GetCycleMode() != 0);
  SetButtonCheck(m_chkCycle, data.GetCycleMode());

  m_spinChartCycle.SetRange(kMinCycle, kMaxCycle);
  m_spinChartCycle.SetDP(0);
  m_spinChartCycle.SetUseInnerMinMax(TRUE);
  m_spinChartCycle.SetValue(data.GetChartCycleTime());
  if (m_national) {
    m_spinChartCycle.EnableWindow(FALSE);
    m_chkChartRotate.EnableWindow(FALSE);
  } else if (data.GetShowChart()) {
    // The same holds for the chart: EnableChart looked at the rotation box before the line below
    // this block sets it.
    m_spinChartCycle.EnableWindow(data.GetChartRotate() != 0);
  }
  SetButtonCheck(m_chkChartRotate, data.GetChartRotate());

  for (int i = 0; i < kFirstGroupOnlyField; ++i)
    SetButtonCheck(m_chkFields[i], data.GetShowField(i));
  ApplyNationalColumns();
  // For a national-index group these boxes show their stored state although they are disabled;
  // SaveToModeData ignores the marks.
  for (int i = kFirstGroupOnlyField; i < CSectorModeData::kFieldCount; ++i)
    SetButtonCheck(m_chkFields[i], data.GetShowField(i));

  SetButtonCheck(m_chkIdxInfo, data.GetShowIdxInfo());
  SetButtonCheck(m_chkScatter, data.GetShowScatter());
  ApplyIndexInfo();
}

BOOL CSectorSettingsPage::SaveToModeData() {
  CSectorModeData& data = Data();
  // Tested before anything is stored, so a refusal here leaves the working data as it was.
  if (!IsButtonChecked(m_chkTable) && !IsButtonChecked(m_chkChart)) {
    ShowMessageBoxId(this, IDS_NO_TABLE_OR_CHART, 0);
    return FALSE;
  }
  m_nGroupCycle = m_spinCycle.GetValue();
  m_nChartCycle = m_spinChartCycle.GetValue();
  const BOOL exchanged = UpdateData(TRUE);
  // The seconds are replaced only when rotation is on and the exchange succeeded; otherwise the
  // earlier value stays.
  if (data.GetCycleMode() && exchanged) data.SetCycleSec(m_nGroupCycle);
  if (data.GetChartRotate() && exchanged) data.SetChartCycleTime(m_nChartCycle);
  bool any = false;
  for (int i = 0; i < CSectorModeData::kFieldCount; ++i) {
    // With all eight boxes checked, a national-index group stores 1,1,1,1,0,0,0,0. Marks on
    // columns 4 to 7 alone thus count as no column at all.
    const int on =
        IsButtonChecked(m_chkFields[i]) && !(m_national && i >= kFirstGroupOnlyField) ? 1 : 0;
    data.SetShowField(i, on);
    any = any || on;
  }
  data.SetTextFontFace(SelectedComboText(m_cboTextFace));
  data.SetDigitFontFace(SelectedComboText(m_cboDigitFace));
  // At least one column is required even when the table is switched off. By this point the column
  // values and faces are already in the working data.
  if (!any) {
    ShowMessageBoxId(this, IDS_NO_FIELD, 0);
    return FALSE;
  }
  return TRUE;
}

BOOL CSectorSettingsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  CSectorModeData& data = Data();
  // The auto check boxes and radio buttons have already changed state when the click arrives, so
  // the handlers read the new state. Column boxes have no case here because SaveToModeData
  // collects them.
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_SS_CHART:
        OnChartClicked();
        return TRUE;
      case IDC_SS_TABLE:
        data.SetShowTable(IsButtonChecked(m_chkTable) ? 1 : 0);
        EnableTable(IsButtonChecked(m_chkTable));
        return TRUE;
      case IDC_SS_TYPE_1:
      case IDC_SS_TYPE_2:
      case IDC_SS_TYPE_3:
        if (IsButtonChecked(m_radType[2]))
          data.SetType(3);
        else if (IsButtonChecked(m_radType[1]))
          data.SetType(2);
        else if (IsButtonChecked(m_radType[0]))
          data.SetType(1);
        return TRUE;
      case IDC_SS_LAYOUT_1:
      case IDC_SS_LAYOUT_2:
        data.SetLayout(IsButtonChecked(m_radLayout[1]) ? 2 : 1);
        return TRUE;
      case IDC_SS_CYCLE_MODE:
        data.SetCycleMode(IsButtonChecked(m_chkCycle) ? 1 : 0);
        m_spinCycle.EnableWindow(IsButtonChecked(m_chkCycle));
        return TRUE;
      case IDC_SS_CHART_ROTATE:
        OnChartRotateClicked();
        return TRUE;
      case IDC_SS_TITLE:
        data.SetShowTitle(IsButtonChecked(m_chkTitle) ? 1 : 0);
        return TRUE;
      case IDC_SS_TAB:
        data.SetShowTab(IsButtonChecked(m_chkTab) ? 1 : 0);
        return TRUE;
      case IDC_SS_HEADER:
        data.SetShowHeader(IsButtonChecked(m_chkHeader) ? 1 : 0);
        return TRUE;
      case IDC_SS_UP_DOWN:
        data.SetShowUpDownSymbol(IsButtonChecked(m_chkUpDown) ? 1 : 0);
        return TRUE;
      case IDC_SS_IDX_INFO:
        data.SetShowIdxInfo(IsButtonChecked(m_chkIdxInfo) ? 1 : 0);
        return TRUE;
      case IDC_SS_SCATTER:
        data.SetShowScatter(IsButtonChecked(m_chkScatter) ? 1 : 0);
        return TRUE;
      default:
        break;
    }
  } else if (code == CBN_SELCHANGE) {
    if (id == IDC_SS_FONT_SIZE) {
      data.SetFontSize(m_cboSize.GetSelSize());
      return TRUE;
    }
    if (id == IDC_SS_GROUP) {
      OnGroupChanged();
      return TRUE;
    }
    if (id == IDC_SS_SUB_GROUP) {
      const SectorTree::Group* group = SelectedGroup();
      const int sel = m_cboSubGroup.GetCurSel();
      // The box row is the index of the key; the lower bound also covers the -1 of an empty
      // selection.
      if (group && sel >= 0 && sel < static_cast<int>(group->keys.size()))
        data.SetGroupSubIdx(group->keys[sel]);
      return TRUE;
    }
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CSectorModeSheet ----

CSectorModeSheet::CSectorModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, CSectorModeData::kModeId) {
  // The page is a member of the sheet, so it lives as long as the sheet that refers to it.
  AddPage(&m_page);
}

// Works on the sheet's own m_data, as SaveAsDefaults does in the other direction.
BOOL CSectorModeSheet::RestoreDefaults() { return RestoreDefaultsInto(m_data); }

BOOL CSectorModeSheet::SaveAsDefaults() { return SaveDefaultsFrom(m_data); }
