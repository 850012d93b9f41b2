/*
 * Builds the display page in code and moves its settings between the controls and the sheet's
 * working copy. Data() finds that copy through the parent window, LoadFromModeData fills the
 * controls from it, and SaveToModeData writes type, speed, fonts, cycle time and columns back. The
 * rotate, tab and database check boxes write at the click instead. The sheet owns the copy and the
 * pages and adds them in the order its jump buttons count by.
 */
#include "qo/alert/SignalModeSheet.h"
#include "qo/alert/SignalSheetDetail.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/document/FontMgr2.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CSignalModeSheet, CModePropertySheet)

using namespace signal_sheet;

namespace {

constexpr UINT IDS_DEFAULT_TEXT_FACE = 36021;
constexpr UINT IDS_DEFAULT_DIGIT_FACE = 36022;
constexpr UINT IDS_NO_COLUMN = 43529;
constexpr UINT IDS_FIRST_SPEED = 44002;
constexpr UINT IDS_FIRST_COLUMN = 60066;  // column 2; the next four follow
constexpr int kMinCycle = 3;
constexpr int kMaxCycle = 180;
// Columns 0, 1 and 7 have fixed places and are not offered in the list; the user can reorder and
// hide only 2 to 6.
constexpr UINT kFirstListedColumn = 2;
constexpr UINT kLastListedColumn = 6;

enum : UINT {
  IDC_SD_MARQUEE = 1178,
  IDC_SD_LIST = 1179,
  IDC_SD_SPEED = 1293,
  IDC_SD_SHOW_TAB = 1208,
  IDC_SD_ROTATE = 1209,
  IDC_SD_CYCLE = 1122,
  IDC_SD_SHOW_DB = 1210,
  IDC_SD_COLUMNS = 1240,
  IDC_SD_UP = 1101,
  IDC_SD_DOWN = 1102,
  IDC_SD_FONT_SIZE = 1291,
  IDC_SD_TEXT_FACE = 1292,
  IDC_SD_DIGIT_FACE = 1294,
};

}  // namespace

// ---- CSignalDisplayPage ----

CSignalDisplayPage::CSignalDisplayPage()
    : CModePropertyPage(kTemplateId),
      m_checkList({this, nullptr, &m_lstColumns, nullptr, nullptr, &m_btnUp, &m_btnDown}) {
  SetTemplate(WS_CHILD | DS_SETFONT, 260, 200, "顯示");
  // Without a selection nothing moves and nothing is asked.
  m_checkList.SetActions({nullptr, nullptr,
                          [this](int d) {
                            const int moved = MoveCheckListEntry(m_lstColumns, d);
                            if (moved >= 0) UpdateMoveButtons(moved);
                          },
                          nullptr, [this] { UpdateMoveButtons(m_lstColumns.GetCurSel()); }});
}

// The cast gives null when the parent is no CSignalModeSheet. The page then falls back on one
// static object, so callers need no null test, but what they write there reaches no sheet.
CSignalModeData& CSignalDisplayPage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CSignalModeSheet, GetParentWnd());
  static CSignalModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

BOOL CSignalDisplayPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD radio = kChild | BS_AUTORADIOBUTTON;
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  // WS_GROUP here and on the tab check box below encloses the two radio buttons in one group,
  // which is what makes an auto radio button clear the other.
  m_radList.Create("清單", radio | WS_GROUP | WS_TABSTOP, Dlu(8, 8, 70, 20), this, IDC_SD_LIST);
  m_radMarquee.Create("跑馬燈", radio, Dlu(8, 24, 70, 36), this, IDC_SD_MARQUEE);
  m_cboSpeed.Create(combo, Dlu(74, 24, 150, 100), this, IDC_SD_SPEED);
  m_chkShowTab.Create("顯示頁籤", check | WS_GROUP, Dlu(20, 40, 100, 52), this, IDC_SD_SHOW_TAB);
  m_chkRotate.Create("自動輪播", check, Dlu(20, 56, 100, 68), this, IDC_SD_ROTATE);
  m_spinCycle.Create(kChild | WS_TABSTOP, Dlu(104, 56, 140, 68), this, IDC_SD_CYCLE);
  m_labels[0].Create("秒", kChild, Dlu(144, 58, 160, 68), this);
  m_chkShowDB.Create("顯示資料庫", check, Dlu(164, 8, 252, 20), this, IDC_SD_SHOW_DB);
  m_labels[1].Create("欄位", kChild, Dlu(8, 74, 60, 84), this);
  // LBS_NOTIFY makes the list send its selection changes to the page, where OnCommand passes them
  // to m_checkList.
  m_lstColumns.Create(kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                      Dlu(8, 86, 120, 160), this, IDC_SD_COLUMNS);
  m_btnUp.Create("", kChild | WS_TABSTOP, Dlu(124, 100, 142, 114), this, IDC_SD_UP);
  m_btnDown.Create("", kChild | WS_TABSTOP, Dlu(124, 120, 142, 134), this, IDC_SD_DOWN);
  m_labels[2].Create("字型", kChild, Dlu(8, 168, 40, 178), this);
  m_cboSize.Create(combo, Dlu(42, 166, 96, 260), this, IDC_SD_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(100, 166, 174, 260), this, IDC_SD_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(178, 166, 252, 260), this, IDC_SD_DIGIT_FACE);
  LoadFromModeData();
  if (m_toolTip.Create(this)) {
    m_toolTip.AddTool(&m_btnUp, win::LoadStringText(IDS_MOVE_UP).c_str());
    m_toolTip.AddTool(&m_btnDown, win::LoadStringText(IDS_MOVE_DOWN).c_str());
  }
  m_btnUp.SetBitmap(kIconBitmap, 16, 16, kUpImage, kIconMask);
  m_btnDown.SetBitmap(kIconBitmap, 16, 16, kDownImage, kIconMask);
  return TRUE;
}

void CSignalDisplayPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // Lets an exchange pass while the spin box has no window, as before OnInitDialog creates it.
  if (!::IsWindow(m_spinCycle.GetSafeHwnd())) return;
  DDX_SpinBox(pDX, IDC_SD_CYCLE, m_spinCycle, kMinCycle, kMaxCycle, 0, m_nCycleTime);
  // The range check is left out while rotation is off, since SaveToModeData then does not store
  // the cycle time.
  if (Data().GetRotate())
    DDV_MinMaxSpinBox(pDX, IDC_SD_CYCLE, m_spinCycle, kMinCycle, kMaxCycle, 0, m_nCycleTime);
}

void CSignalDisplayPage::EnableColumns() {
  const BOOL list = Checked(m_radList);
  m_lstColumns.EnableWindow(list);
  m_btnUp.EnableWindow(list);
  m_btnDown.EnableWindow(list);
}

// The radio buttons are set before the controls whose enabled state is read from them. Lists are
// emptied before filling, so the method can run again on changed data.
void CSignalDisplayPage::LoadFromModeData() {
  CSignalModeData& data = Data();
  m_cboTextFace.ResetContent();
  m_cboDigitFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    m_cboTextFace.AddString(face.c_str());
    m_cboDigitFace.AddString(face.c_str());
  }
  Check(m_radList, FALSE);
  Check(m_radMarquee, FALSE);
  Check(data.GetType() == 1 ? m_radList : m_radMarquee, TRUE);

  m_cboSpeed.ResetContent();
  for (UINT i = 0; i < 3; ++i)
    m_cboSpeed.AddString(win::LoadStringText(IDS_FIRST_SPEED + i).c_str());
  // Speeds 1, 2 and 3 are entries 0, 1 and 2. Any other value falls to the last entry, so a stored
  // 7 is shown there and saved as 3 unless the user picks another.
  m_cboSpeed.SetCurSel(data.GetSpeed() == 1 ? 0 : data.GetSpeed() == 2 ? 1 : 2);
  m_cboSpeed.EnableWindow(Checked(m_radMarquee));

  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  SelectFace(m_cboTextFace, data.GetTextFontFace(), IDS_DEFAULT_TEXT_FACE);
  SelectFace(m_cboDigitFace, data.GetDigitFontFace(), IDS_DEFAULT_DIGIT_FACE);

  FillColumns();

  const BOOL list = Checked(m_radList);
  m_chkRotate.EnableWindow(list);
  m_chkShowTab.EnableWindow(list);
  Check(m_chkRotate, data.GetRotate());
  Check(m_chkShowTab, data.GetShowTab());
  m_spinCycle.SetRange(kMinCycle, kMaxCycle);
  m_spinCycle.SetDP(0);
  m_spinCycle.SetValue(data.GetCycleTime());
  m_spinCycle.EnableWindow(list && Checked(m_chkRotate));
  Check(m_chkShowDB, data.GetShowDB());
}

// Lists the columns in the stored order and checks those among the selected fields. Entries
// outside 2 to 6 and any past the eighth are passed over: an order of 0, 1, 4, 2, 3, 5, 6, 7 gives
// the rows 4, 2, 3, 5, 6.
void CSignalDisplayPage::FillColumns() {
  m_lstColumns.ResetContent();
  EnableColumns();
  for (int i = 0; i < CSignalModeData::kColumnCount; ++i) m_columnIds[i] = i;
  m_order = Data().GetAllFieldSort();
  m_shown = Data().GetSelectField();
  const size_t n = std::min<size_t>(m_order.size(), CSignalModeData::kColumnCount);
  for (size_t k = 0; k < n; ++k) {
    const UINT column = m_order[k];
    if (column < kFirstListedColumn || column > kLastListedColumn) continue;
    // Column 4 takes text 60066 + 4 - 2 = 60068. The item data is the address of the column's
    // number in m_columnIds, not the number, so SaveToModeData can take null for a missing entry.
    m_checkList.Append(win::LoadStringText(IDS_FIRST_COLUMN + column - kFirstListedColumn),
                       reinterpret_cast<DWORD_PTR>(&m_columnIds[column]),
                       std::find(m_shown.begin(), m_shown.end(), column) != m_shown.end());
  }
  m_lstColumns.SetCurSel(m_lstColumns.GetCount() - 1);
  UpdateMoveButtons(m_lstColumns.GetCurSel());
}

void CSignalDisplayPage::UpdateMoveButtons(int nIndex) { m_checkList.UpdateUpDown(nIndex); }

void CSignalDisplayPage::OnTypeClicked() {
  if (Checked(m_radMarquee)) {
    m_cboSpeed.EnableWindow(TRUE);
    m_chkRotate.EnableWindow(FALSE);
    m_chkShowTab.EnableWindow(FALSE);
    m_spinCycle.EnableWindow(FALSE);
  } else if (Checked(m_radList)) {
    m_cboSpeed.EnableWindow(FALSE);
    m_chkRotate.EnableWindow(TRUE);
    m_chkShowTab.EnableWindow(TRUE);
    m_spinCycle.EnableWindow(Checked(m_chkRotate));
  }
  EnableColumns();
}

BOOL CSignalDisplayPage::SaveToModeData() {
  CSignalModeData& data = Data();
  data.SetType(Checked(m_radMarquee) ? 2 : 1);
  const int speed = m_cboSpeed.GetCurSel();
  data.SetSpeed(speed == 0 ? 1 : speed == 1 ? 2 : 3);
  data.SetFontSize(m_cboSize.GetSelSize());
  // Stores the text of the selected entry, so a face for which SelectFace fell back on the default
  // is saved as the default. Without a selection the face becomes empty, which the next load reads
  // as the default.
  data.SetTextFontFace(SelectedText(m_cboTextFace));
  data.SetDigitFontFace(SelectedText(m_cboDigitFace));

  m_nCycleTime = m_spinCycle.GetValue();
  const BOOL exchanged = UpdateData(TRUE);
  // UpdateData runs DoDataExchange with its range check; the cycle time is stored only if that
  // passes and rotation is on, otherwise the old one stays.
  if (data.GetRotate() && exchanged) data.SetCycleTime(m_nCycleTime);

  // The order holds the first five entries between the fixed columns; a list with a column
  // listed twice can hold more, and those further entries only count for the shown columns.
  constexpr int kListedSlots = kLastListedColumn - kFirstListedColumn + 1;
  // Rows 4, 2, 3, 5, 6 give 0, 1, 4, 2, 3, 5, 6, 7. With fewer than five rows the loop meets a
  // missing one, valid turns false and the whole order goes back to 0 to 7.
  std::vector<UINT> order = {0, 1};
  bool valid = true;
  for (int i = 0; i < kListedSlots && valid; ++i) {
    const auto* id = i < m_lstColumns.GetCount()
                         ? reinterpret_cast<const int*>(m_lstColumns.GetItemData(i))
                         : nullptr;
    if (id)
      order.push_back(static_cast<UINT>(*id));
    else
      valid = false;
  }
  order.push_back(7);
  if (!valid) order = {0, 1, 2, 3, 4, 5, 6, 7};
  std::vector<UINT> shown;
  for (int i = 0; i < m_lstColumns.GetCount(); ++i) {
    const auto* id = reinterpret_cast<const int*>(m_lstColumns.GetItemData(i));
    if (id && m_lstColumns.GetCheck(i) == BST_CHECKED) shown.push_back(static_cast<UINT>(*id));
  }
  // Leaves the stored order and selection alone; type, speed and fonts are already in the working
  // copy by now, and the next save writes them again.
  if (shown.empty()) {
    ShowMessageBoxId(this, IDS_NO_COLUMN, 0);
    return FALSE;
  }
  data.SetAllFieldSort(order);
  data.SetSelectField(shown);
  // A refused cycle time has kept its value; the framework's check has said so already.
  return TRUE;
}

BOOL CSignalDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  CSignalModeData& data = Data();
  if (m_checkList.OnCommand(wParam)) return TRUE;
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_SD_LIST:
      case IDC_SD_MARQUEE:
        OnTypeClicked();
        return TRUE;
      case IDC_SD_ROTATE:
        // Written at once because DoDataExchange and SaveToModeData read it from the data, not
        // from the check box. The list type needs no test here: with the marquee the check box is
        // disabled.
        data.SetRotate(Checked(m_chkRotate) ? 1 : 0);
        m_spinCycle.EnableWindow(Checked(m_chkRotate));
        return TRUE;
      case IDC_SD_SHOW_TAB:
        data.SetShowTab(Checked(m_chkShowTab) ? 1 : 0);
        return TRUE;
      case IDC_SD_SHOW_DB:
        data.SetShowDB(Checked(m_chkShowDB) ? 1 : 0);
        return TRUE;
      default:
        break;
    }
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CSignalModeSheet ----

CSignalModeSheet::CSignalModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, CSignalModeData::kModeId) {
  // The order gives the page indexes: display 0, alerts 1, conditions 2, filters 3. The jump
  // buttons count on it, so a page moved here needs its caption in kCaptions moved too.
  AddPage(&m_display);
  AddPage(&m_alertList);
  AddPage(&m_condition);
  AddPage(&m_filter);
}

BOOL CSignalModeSheet::OnInitDialog() {
  const BOOL result = CModePropertySheet::OnInitDialog();
  // Never visible: their mnemonics select pages 0 to 3 (id - 1115).
  static constexpr const char* kCaptions[kPageCount] = {"(&G)", "(&F)", "(&H)", "(&N)"};
  const CRect none(0, 0, 0, 0);
  for (int i = 0; i < kPageCount; ++i)
    m_jumpButtons[i].Create(kCaptions[i], WS_CHILD | WS_VISIBLE, none, this, kFirstJumpId + i);
  return result;
}

BOOL CSignalModeSheet::RestoreDefaults() { return RestoreDefaultsInto(m_data); }

BOOL CSignalModeSheet::SaveAsDefaults() { return SaveDefaultsFrom(m_data); }
