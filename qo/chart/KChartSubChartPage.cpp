/*
 * Edits the indicators, parameters, lines and texts of the sub-charts for each chart period,
 * within a sheet that owns the working mode data. LoadFromModeData turns those data into one
 * record per period. ShowRecord puts a record on the controls, WriteControls takes the controls
 * back into a record, and SaveToModeData writes the records to the data when the page is left. The
 * spin exchange writes to the record named by m_nBoundFreq, so that member has to name the right
 * period before UpdateData(TRUE) runs. m_texts and m_labelTypes hold what the rows on screen stand
 * for, which can differ from the text in the edits.
 */
#include "qo/chart/KChartSubChartPage.h"

#include <cstdio>
#include <cstdlib>

#include "qo/base/AppWnd.h"
#include "qo/base/PeriodIterator.h"
#include "qo/chart/IndicatorRowLayouts.h"
#include "qo/chart/KChartModeSheet.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/session/SymbolSearch.h"
#include "qo/ta/IndicatorCatalog.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Module.h"

namespace {

// The index is the position in the family combo, because RowFamily hands the combo selection
// straight on. This array and kScFamilyNames must therefore stay in the same order.
constexpr int kScFamilyBases[CKChartSubChartPage::kFamilyCount] = {1000, 2000, 0, 100, 200, 3500};
constexpr UINT kScFamilyNames[CKChartSubChartPage::kFamilyCount] = {44100, 44122, 44129,
                                                                    44191, 44192, 44400};
constexpr int kScSubCharts = 6;
constexpr int kScSymbolIndicator = 37;
// For these indicators the second parameter may not lie below the first; DoDataExchange raises the
// second spin's lower limit accordingly.
constexpr int kScFirstMinFollows[] = {1004, 1009};
constexpr UINT kScIconBitmap = 55;
constexpr COLORREF kScIconMask = RGB(192, 192, 192);
constexpr int kScSearchImage = 2;
constexpr UINT kScSearchTip = 43610;
constexpr UINT kScNoChartText = 43520;
constexpr UINT kScCommCaption1 = 41450;
constexpr UINT kScCommCaption2 = 41451;

// The blocks are indexed by row, so their spacing limits the rows: 1290 to 1294 for indicators and
// 1295 to 1299 for families leave room for five before IDC_SC_FREQ at 1300.
enum : UINT {
  IDC_SC_COPY = 1101,
  IDC_SC_LAST_OPTION = 1187,
  IDC_SC_FIRST_SHOWN = 1208,
  IDC_SC_LAST_SHOWN = 1213,
  IDC_SC_PAN = 1234,
  IDC_SC_FIRST_INDICATOR = 1290,
  IDC_SC_FIRST_FAMILY = 1295,
  IDC_SC_FREQ = 1300,
};

BOOL ScChecked(const CButton& b) { return b.GetCheck() == BST_CHECKED; }
void ScCheck(CButton& b, bool bCheck) { b.SetCheck(bCheck ? BST_CHECKED : BST_UNCHECKED); }
// The end is exclusive: first 1290 with count 5 takes 1290 to 1294.
bool ScInRange(UINT id, UINT first, int count) {
  return id >= first && id < first + static_cast<UINT>(count);
}
std::string ScNumber(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", n);
  return buf;
}

// The accepted ids have gaps, so 54 or 108 is refused; FindIndicator then skips its search.
bool ScKnownRange(int id) {
  return (id >= 1 && id <= 53) || (id >= 101 && id <= 107) || (id >= 201 && id <= 218) ||
         (id >= 1001 && id <= 1036) || (id >= 2001 && id <= 2018) || (id >= 3501 && id <= 3513);
}

}  // namespace

CKChartSubChartPage::CKChartSubChartPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(WS_CHILD | DS_SETFONT, 330, 230, "副圖");
}

// The reference leads into the sheet's own working data, so setters called through it take effect
// at once. Without a sheet as parent it is one static object shared by all calls.
CKChartModeData& CKChartSubChartPage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CKChartModeSheet, GetParentWnd());
  static CKChartModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

// Family and position -1 mean no selection in the combos, and option 1 is the first radio button.
// LoadFromModeData starts each period from this state.
KChartSubRecord CKChartSubChartPage::ClearedRecord() {
  KChartSubRecord r;
  for (int& v : r.shown) v = 0;
  for (int i = 0; i < kRows; ++i) {
    r.family[i] = r.position[i] = r.labelType[i] = -1;
    r.option[i] = 1;
    r.text[i] = "0";
    for (int k = 0; k < 4; ++k) {
      r.params[i][k] = -1;
      r.lines[i][k] = 0;
    }
  }
  return r;
}

int CKChartSubChartPage::FamilyBase(int nFamily) {
  return nFamily >= 0 && nFamily < kFamilyCount ? kScFamilyBases[nFamily] : 1000;
}

// A family outside the table, such as -1 from a combo without a selection, yields 1001. The
// position is passed to the catalogue as it is.
int CKChartSubChartPage::IndicatorIdOf(int nFamily, int nPosition) {
  if (nFamily < 0 || nFamily >= kFamilyCount) return 1001;
  return GetTAIndicatorInfo(kScFamilyBases[nFamily], nPosition).id;
}

// The reverse of IndicatorIdOf. An id that is out of range or not in the catalogue gives family 0,
// position 0, so the row then shows the first indicator of the first family.
void CKChartSubChartPage::FindIndicator(int nId, int& nFamily, int& nPosition) {
  nFamily = 0;
  nPosition = 0;
  if (!ScKnownRange(nId)) return;
  // This family is numbered without gaps, so the position is computed: 2005 gives position 4. The
  // other families are searched entry by entry.
  if (nId >= 2001 && nId <= 2018) {
    nFamily = 1;
    nPosition = nId - 2001;
    return;
  }
  for (int family : {0, 2, 3, 4, 5}) {
    const int count = GetTAFamilySize(family);
    for (int i = 0; i < count; ++i) {
      if (GetTAIndicatorInfo(kScFamilyBases[family], i).id == nId) {
        nFamily = family;
        nPosition = i;
        return;
      }
    }
  }
}

const KChartSubRecord* CKChartSubChartPage::GetRecord(int nFreq) const {
  auto it = m_records.find(nFreq);
  return it == m_records.end() ? nullptr : &it->second;
}

// The target of the spin exchange and of most clicks. It is null when m_nBoundFreq has no record,
// which callers must test.
KChartSubRecord* CKChartSubChartPage::BoundRecord() {
  auto it = m_records.find(m_nBoundFreq);
  return it == m_records.end() ? nullptr : &it->second;
}

// Creates the controls in code, then registers the row layouts and loads the data last, since
// loading works through the live controls. If the registration fails, no records are loaded.
BOOL CKChartSubChartPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const DWORD check = child | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD combo = child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  m_lblFreq.Create("週期", child, Dlu(8, 8, 36, 18), this);
  m_cboFreq.Create(combo, Dlu(38, 6, 110, 200), this, IDC_SC_FREQ);
  m_btnCopy.Create("套用全部週期", child | WS_TABSTOP, Dlu(114, 5, 190, 19), this, IDC_SC_COPY);
  m_chkPan.Create("提供此頁", check, Dlu(250, 6, 322, 18), this, IDC_SC_PAN);
  // A sub-chart beyond kRows has just this check box, placed under the last row, and no indicator
  // controls.
  for (int i = 0; i < kScSubCharts; ++i) {
    const int y = i < kRows ? 24 + i * 40 : 24 + kRows * 40;
    m_chkShown[i].Create(("副圖" + ScNumber(i + 1)).c_str(), check, Dlu(8, y, 48, y + 12), this,
                         IDC_SC_FIRST_SHOWN + static_cast<UINT>(i));
  }
  for (int r = 0; r < kRows; ++r) {
    const UINT ur = static_cast<UINT>(r);
    // Each row takes 40 dialog units, so row 2 starts at 104. The 120 units given to the combos
    // include their drop-down lists.
    const int y = 24 + r * 40;
    m_cboFamily[r].Create(combo, Dlu(50, y, 120, y + 120), this, IDC_SC_FIRST_FAMILY + ur);
    m_cboIndicator[r].Create(combo, Dlu(124, y, 214, y + 120), this, IDC_SC_FIRST_INDICATOR + ur);
    m_lblTexts[r].Create("參數", child, Dlu(218, y + 2, 240, y + 12), this,
                         IDC_SC_FIRST_TEXT_LABEL + ur);
    m_edtTexts[r].Create(child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, Dlu(242, y, 308, y + 12),
                         this, IDC_SC_FIRST_TEXT + ur);
    m_btnSearch[r].Create("", child | WS_TABSTOP, Dlu(310, y - 1, 324, y + 13), this,
                          IDC_SC_FIRST_SEARCH + ur);
    for (int k = 0; k < 4; ++k) {
      // Slots are numbered through all rows, four to a row: row 2, slot 3 is index 11. The same
      // index is added to the first control id of the block.
      const int s = 4 * r + k;
      const UINT us = static_cast<UINT>(s);
      const int x = 50 + k * 68;
      const int yy = y + 15;
      m_chkLines[s].Create("", check, Dlu(x, yy, x + 10, yy + 12), this, IDC_SC_FIRST_LINE + us);
      m_lblSlots[s].Create("", child, Dlu(x + 10, yy + 2, x + 30, yy + 12), this,
                           IDC_SC_FIRST_SLOT_LABEL + us);
      m_spins[s].Create(child | WS_TABSTOP, Dlu(x + 30, yy, x + 62, yy + 12), this,
                        IDC_SC_FIRST_SPIN + us);
      m_companions[s].Create("", child, Dlu(x + 62, yy, x + 64, yy + 12), this,
                             IDC_SC_FIRST_COMPANION + us);
    }
    // WS_GROUP on the first button of each pair ends the previous pair's group; without it the
    // radio buttons of all rows would exclude each other.
    for (int j = 0; j < 2; ++j)
      m_radOptions[2 * r + j].Create(j ? "選項2" : "選項1",
                                     child | BS_AUTORADIOBUTTON | (j ? 0 : WS_GROUP),
                                     Dlu(218 + j * 40, y + 15, 256 + j * 40, y + 27), this,
                                     IDC_SC_FIRST_OPTION + 2 * ur + static_cast<UINT>(j));
    // The 1033 and 1034 switches occupy the same rectangle, so at most one of them should be
    // visible in a row. They start hidden together with the option buttons.
    m_chk1033[r].Create("顯示", check, Dlu(218, y + 28, 270, y + 38), this, IDC_SC_FIRST_1033 + ur);
    m_chk1034[r].Create("顯示", check, Dlu(218, y + 28, 270, y + 38), this, IDC_SC_FIRST_1034 + ur);
    m_chk1036[r].Create("第二線", check, Dlu(272, y + 28, 324, y + 38), this,
                        IDC_SC_FIRST_1036 + ur);
  }
  for (CButton& b : m_radOptions) b.ShowWindow(SW_HIDE);
  for (int r = 0; r < kRows; ++r) {
    m_chk1034[r].ShowWindow(SW_HIDE);
    m_chk1033[r].ShowWindow(SW_HIDE);
    m_chk1036[r].ShowWindow(SW_HIDE);
  }
  if (!m_layouts.Register(this)) return FALSE;
  // Failing to create the tooltip costs just the tips; the search buttons still get their bitmaps.
  const bool tips = m_toolTip.Create(this) != FALSE;
  for (CQOIconButton& b : m_btnSearch) {
    if (tips) m_toolTip.AddTool(&b, win::LoadStringText(kScSearchTip).c_str());
    b.SetBitmap(kScIconBitmap, 16, 16, kScSearchImage, kScIconMask);
  }
  LoadFromModeData();
  return TRUE;
}

// On saving, the spins go into the bound record in two passes: first all four slots of each row,
// then a check of the rows whose sub-chart is shown. The first failure ends the exchange, with the
// earlier slots already stored.
void CKChartSubChartPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // An exchange can arrive before the controls exist. The last spin in the array is the last one
  // created, so its window stands for all of them.
  if (!::IsWindow(m_spins[kRows * 4 - 1].GetSafeHwnd())) return;
  if (!pDX->m_bSaveAndValidate) {
    // The row layouts show the values; loading only binds the frequency.
    m_nBoundFreq = Data().GetFreq();
    return;
  }
  KChartSubRecord* record = BoundRecord();
  if (!record) return;
  for (int r = 0; r < kRows; ++r) {
    for (int k = 0; k < 4; ++k) {
      const int s = 4 * r + k;
      DDX_SpinBox(pDX, static_cast<int>(IDC_SC_FIRST_SPIN) + s, m_spins[s], 1, 90, 0,
                  record->params[r][k]);
      if (pDX->m_bFail) return;
    }
  }
  for (int r = 0; r < kRows; ++r) {
    if (!ScChecked(m_chkShown[r])) continue;
    const int id = RowIndicator(r);
    // The second spin keeps its upper limit and takes the first spin's value as its lower one:
    // with 12 in the first and a range of 1 to 90, the second runs from 12 to 90.
    if (id == kScFirstMinFollows[0] || id == kScFirstMinFollows[1]) {
      int lo = 0, hi = 0;
      m_spins[4 * r + 1].GetRange(lo, hi);
      m_spins[4 * r + 1].SetRange(m_spins[4 * r].GetValue(), hi);
    }
    // This pass covers three slots; the fourth goes through the first pass alone.
    for (int k = 0; k < 3; ++k) {
      const int s = 4 * r + k;
      DDV_MinMaxSpinBox(pDX, static_cast<int>(IDC_SC_FIRST_SPIN) + s, m_spins[s], 1, 90, 0,
                        record->params[r][k]);
      if (pDX->m_bFail) return;
    }
  }
}

// The period code is the item data, not the list position, which is shifted by the entry removed
// in LoadFromModeData.
int CKChartSubChartPage::SelectedFreq() const {
  const int sel = m_cboFreq.GetCurSel();
  return sel < 0 ? kNoFreq : static_cast<int>(m_cboFreq.GetItemData(sel));
}

// Period 1 is shown as 2. A code missing from the list leaves the selection as it was. Setting the
// selection from code sends no CBN_SELCHANGE, so this does not lead into SwitchFreq.
void CKChartSubChartPage::SelectFreq(int nFreq) {
  const int wanted = nFreq == 1 ? 2 : nFreq;
  for (int i = 0; i < m_cboFreq.GetCount(); ++i) {
    if (static_cast<int>(m_cboFreq.GetItemData(i)) == wanted) {
      m_cboFreq.SetCurSel(i);
      return;
    }
  }
}

void CKChartSubChartPage::FillFamilies(int nRow) {
  CComboBox& box = m_cboFamily[nRow];
  box.ResetContent();
  for (UINT id : kScFamilyNames) box.AddString(win::LoadStringText(id).c_str());
}

// Emptying the combo also drops its selection, so callers must set one before they read
// RowPosition or apply a layout. A family out of range leaves the list empty.
void CKChartSubChartPage::FillIndicators(int nRow, int nFamily) {
  CComboBox& box = m_cboIndicator[nRow];
  box.ResetContent();
  if (nFamily < 0 || nFamily >= kFamilyCount) return;
  const int count = GetTAFamilySize(nFamily);
  for (int i = 0; i < count; ++i)
    box.AddString(GetTAIndicatorInfo(kScFamilyBases[nFamily], i).name.c_str());
}

int CKChartSubChartPage::RowFamily(int nRow) const { return m_cboFamily[nRow].GetCurSel(); }
int CKChartSubChartPage::RowPosition(int nRow) const { return m_cboIndicator[nRow].GetCurSel(); }
int CKChartSubChartPage::RowIndicator(int nRow) const {
  return IndicatorIdOf(RowFamily(nRow), RowPosition(nRow));
}

// The layouts count families and positions from 1, so a combo without a selection (-1) arrives as
// 0.
void CKChartSubChartPage::ApplyLayout(int nFreq, int nRow) {
  m_layouts.Apply(nFreq, nRow, RowFamily(nRow) + 1, RowPosition(nRow) + 1);
}

std::string CKChartSubChartPage::EditText(int nRow) const {
  std::string text;
  m_edtTexts[nRow].GetWindowText(text);
  return text;
}

// Runs over the periods twice: once to create the records and combo entries, once to fill the
// records. The second run puts each period on the controls and reads the result back, so the page
// shows the last period until ShowRecord at the end.
void CKChartSubChartPage::LoadFromModeData() {
  CKChartModeData& data = Data();
  m_records.clear();
  m_cboFreq.ResetContent();
  for (CPeriodIterator it = CPeriodIterator::Begin(); it != CPeriodIterator::End(); ++it) {
    const int code = it.GetCode();
    m_records[code] = ClearedRecord();
    const int index = m_cboFreq.AddString(CFrequencyUtility::GetDlgString(code).c_str());
    m_cboFreq.SetItemData(index, static_cast<DWORD_PTR>(code));
  }
  // The first period leaves the combo but keeps its record, so it is still loaded and saved. This
  // must follow the loop, when all entries and their item data are in place.
  m_cboFreq.DeleteString(0);
  for (int f = 0; f < kFamilyCount; ++f) m_familyCounts[f] = GetTAFamilySize(f);
  for (CPeriodIterator it = CPeriodIterator::Begin(); it != CPeriodIterator::End(); ++it) {
    const int f = it.GetCode();
    data.StoreOverlayParams(f);
    m_paramMap.Assign(data.GetParamMap());
    SelectFreq(f);
    KChartSubRecord& record = m_records[f];
    for (int r = 0; r < kScSubCharts; ++r) {
      CKChartSubSetting* sub = data.GetSubSetting(f, r);
      record.shown[r] = sub->IsShown() ? 1 : 0;
      if (r >= kRows) continue;
      // Slot 1 holds the indicator itself; slot 0 holds the base number of its family, as
      // SaveToModeData writes them.
      const int id = sub->GetIndicatorId(1);
      FindIndicator(id, record.family[r], record.position[r]);
      record.labelType[r] = sub->GetLabelShowType();
      record.option[r] = id == 1030 ? sub->GetParam(3) : 1;
      FillFamilies(r);
      m_cboFamily[r].SetCurSel(record.family[r]);
      FillIndicators(r, record.family[r]);
      m_cboIndicator[r].SetCurSel(record.position[r]);
      m_layouts.Apply(f, r, record.family[r] + 1, record.position[r] + 1);
      // The layout has just set the row's controls, so parameters and line flags are taken from
      // them and not from the sub-setting.
      for (int k = 0; k < 4; ++k) {
        record.params[r][k] = m_spins[4 * r + k].GetValue();
        record.lines[r][k] = ScChecked(m_chkLines[4 * r + k]) ? 1 : 0;
      }
      record.text[r] = sub->GetParamText();
      // For 1033 and 1034 the text serves as a switch: "1" turns the line on, while "0" or an
      // empty text turns it off. Loading thus also changes line flags in the working data.
      const bool textIsOne = std::atoi(record.text[r].c_str()) == 1;
      if (id == 1033) {
        ScCheck(m_chk1033[r], textIsOne);
        sub->SetLineShown(2, textIsOne);
      } else if (id == 1034) {
        ScCheck(m_chk1034[r], textIsOne);
        sub->SetLineShown(1, textIsOne);
      } else if (id == 1036) {
        sub->SetLineShown(1, ScChecked(m_chk1036[r]) != FALSE);
      }
    }
  }
  SelectFreq(data.GetFreq());
  m_nCurFreq = SelectedFreq();
  // The two members can differ here: if the data stand on period 1, the combo shows 2 and
  // m_nCurFreq becomes 2, while m_nBoundFreq stays 1.
  m_nBoundFreq = data.GetFreq();
  data.StoreOverlayParams(m_nCurFreq);
  m_paramMap.Assign(data.GetParamMap());
  ShowRecord(m_nCurFreq);
}

// Puts a record on the page without storing what was there before; callers that need the old
// values run WriteControls first. An unknown period changes nothing.
void CKChartSubChartPage::ShowRecord(int nFreq) {
  auto it = m_records.find(nFreq);
  if (it == m_records.end()) return;
  const KChartSubRecord& record = it->second;
  for (int r = 0; r < kScSubCharts; ++r) ScCheck(m_chkShown[r], record.shown[r] != 0);
  for (int r = 0; r < kRows; ++r) {
    FillFamilies(r);
    m_cboFamily[r].SetCurSel(record.family[r]);
    FillIndicators(r, record.family[r]);
    // The layout is applied for the first indicator and then again for the stored one. The second
    // call comes last, after m_texts and m_labelTypes have been set from the record, so its state
    // is what remains.
    m_cboIndicator[r].SetCurSel(0);
    ApplyLayout(nFreq, r);
    m_cboIndicator[r].SetCurSel(record.position[r]);
    m_texts[r] = record.text[r];
    // The label type is written back with the record, so the page starts from the stored one.
    m_labelTypes[r] = record.labelType[r];
    ApplyLayout(nFreq, r);
  }
  ScCheck(m_chkPan, Data().GetShowPan(CKChartModeSheet::kSubChart) != 0);
}

// Takes the rows into the record of nFreq and binds the selected period. The shown flags are not
// touched, as the click handler keeps them. A refused symbol returns FALSE with the earlier rows
// already written.
BOOL CKChartSubChartPage::WriteControls(int nFreq) {
  m_nBoundFreq = SelectedFreq();
  auto it = m_records.find(nFreq);
  if (it == m_records.end()) return TRUE;
  KChartSubRecord& record = it->second;
  for (int r = 0; r < kRows; ++r) {
    record.family[r] = RowFamily(r);
    record.position[r] = RowPosition(r);
    record.labelType[r] = m_labelTypes[r];
    for (int k = 0; k < 4; ++k) record.params[r][k] = m_spins[4 * r + k].GetValue();
    const int id = RowIndicator(r);
    const bool shown = ScChecked(m_chkShown[r]) != FALSE;
    if (shown && id == kScSymbolIndicator && !CheckSymbol(r, true)) return FALSE;
    // A shown 1034 row takes its text from the check box, and 1033 keeps what the click handler
    // stored. Hidden rows keep their old text.
    if (shown && id == 1034)
      record.text[r] = ScNumber(ScChecked(m_chk1034[r]) ? 1 : 0);
    else if (shown && id != 1033)
      record.text[r] = m_texts[r];
    for (int k = 0; k < 4; ++k) record.lines[r][k] = ScChecked(m_chkLines[4 * r + k]) ? 1 : 0;
    // The indicator switches are kept per frequency: the record holds this one's states for the
    // time another frequency is shown.
    if (id == 1036) record.lines[r][1] = ScChecked(m_chk1036[r]) ? 1 : 0;
    // With neither button checked the stored option stays.
    if (id == 1030 && (ScChecked(m_radOptions[2 * r]) || ScChecked(m_radOptions[2 * r + 1])))
      record.option[r] = ScChecked(m_radOptions[2 * r]) ? 1 : 2;
  }
  return TRUE;
}

// Looks at the shown flag of the period selected in the combo, so the combo must stand on the
// period being checked. With bEmptyPass an empty text goes to the search as well; without it an
// empty text is accepted unsearched.
BOOL CKChartSubChartPage::CheckSymbol(int nRow, bool bEmptyPass) {
  const KChartSubRecord* record = GetRecord(SelectedFreq());
  if (!record || !record->shown[nRow]) return TRUE;
  const std::string text = EditText(nRow);
  if (text.empty() && !bEmptyPass) return TRUE;
  std::string symbol;
  if (SearchSymbolUI(GetSafeHwnd(), text, symbol) && !symbol.empty()) {
    std::string info;
    if (GetSymbolInfoText(symbol, info)) m_edtTexts[nRow].SetWindowText(info.c_str());
    // The edit shows the descriptive text while m_texts keeps the symbol, and it is the symbol
    // that is stored.
    m_texts[nRow] = symbol;
    return TRUE;
  }
  m_edtTexts[nRow].SetFocus();
  return FALSE;
}

// Runs the search that belongs to the row's indicator. Only the symbol search starts from the
// given text; the others start from m_texts. A cancelled search or an empty result leaves the row
// unchanged.
void CKChartSubChartPage::SearchText(int nRow, const std::string& text) {
  const int id = RowIndicator(nRow);
  std::string out1, out2, out3, name;
  CEdit& edit = m_edtTexts[nRow];
  switch (id) {
    case kScSymbolIndicator: {
      std::string symbol, info;
      if (!SearchSymbolUI(GetSafeHwnd(), text, symbol) || symbol.empty()) return;
      if (!GetSymbolInfoText(symbol, info)) return;
      edit.SetWindowText(info.c_str());
      m_texts[nRow] = symbol;
      return;
    }
    case 38:
      if (!SearchFinIndicator(GetSafeHwnd(), m_texts[nRow], out1, out2) || out1.empty()) return;
      GetInfoItemName(name, out1, 8);
      break;
    case 39:
      if (!SearchCommIndicator(GetSafeHwnd(), m_texts[nRow], out1, out2, "", "", 10) ||
          out1.empty())
        return;
      GetInfoItemName(name, out1, 10);
      break;
    case 40:
      if (!SearchOptionIndicator(GetSafeHwnd(), m_texts[nRow], out1, out2, out3) || out1.empty())
        return;
      GetInfoItemName(name, out1, 11);
      // This search also returns a label type as text. It travels through the record and is saved
      // for indicator 40 alone.
      m_labelTypes[nRow] = std::atoi(out2.c_str());
      break;
    case 46:
      if (!SearchCommIndicator(GetSafeHwnd(), m_texts[nRow], out1, out2,
                               win::LoadStringText(kScCommCaption1),
                               win::LoadStringText(kScCommCaption2), 24) ||
          out1.empty())
        return;
      GetInfoItemName(name, out1, 24);
      break;
    default:
      return;
  }
  edit.SetWindowText(name.c_str());
  m_texts[nRow] = out1;
}

void CKChartSubChartPage::OnTextKillFocus(int nRow) {
  CWnd* focus = CWnd::GetFocus();
  // While the page is being left, or Enter has started a search, losing the focus must not start
  // another. A null focus means it went to no window of this thread.
  if (m_bLeaving || !focus) return;
  CWnd* sheet = GetParentWnd();
  CWnd* cancel = sheet ? sheet->GetDlgItem(IDCANCEL) : nullptr;
  // Moving to Cancel must not be held up by a symbol check that could take the focus back.
  if (cancel && focus->m_hWnd == cancel->m_hWnd) return;
  if (RowIndicator(nRow) == kScSymbolIndicator) CheckSymbol(nRow, false);
}

// Runs after the combo has already changed, with m_nCurFreq still naming the old period. The old
// period is checked and stored before the new one is shown.
void CKChartSubChartPage::SwitchFreq() {
  const int next = SelectedFreq();
  if (next == m_nCurFreq) return;
  const int previous = m_nCurFreq;
  // UpdateData writes to the bound record, so the spins on screen must be tied to the old period
  // first.
  m_nBoundFreq = previous;
  bool ok = UpdateData(TRUE) != FALSE;
  // The symbol rows are checked against the previous frequency's shown flags.
  SelectFreq(previous);
  for (int r = 0; ok && r < kRows; ++r)
    if (ScChecked(m_chkShown[r]) && RowIndicator(r) == kScSymbolIndicator && !CheckSymbol(r, true))
      ok = false;
  // On a failure the combo is already back on the old period and m_nCurFreq is unchanged, so the
  // page stays consistent.
  if (!ok) return;
  WriteControls(previous);
  SelectFreq(next);
  CKChartModeData& data = Data();
  // The overlay parameters and the map are switched to the new period before ShowRecord applies
  // its layouts.
  data.StoreOverlayParams(next);
  m_paramMap.Assign(data.GetParamMap());
  ShowRecord(next);
  m_nCurFreq = next;
  m_nBoundFreq = next;
}

// Copies the whole record, shown flags and texts included, to the other periods. Those records
// reach the mode data on saving, whereas the height ratios are reset there at once.
void CKChartSubChartPage::CopyToAll() {
  const int shownFreq = SelectedFreq();
  m_nBoundFreq = shownFreq;
  if (!UpdateData(TRUE) || !WriteControls(shownFreq)) return;
  const KChartSubRecord shown = m_records[shownFreq];
  CKChartModeData& data = Data();
  for (auto& [code, record] : m_records) {
    if (code == shownFreq) continue;
    record = shown;
    data.SetMainYRatio(code, 0);
    for (int i = 0; i < kScSubCharts; ++i) data.SetSubYRatio(code, i, 0);
  }
}

// Stores the shown period in its record, then writes all periods' records to the working data.
// FALSE can also come after the data have been written, from the check at the end.
BOOL CKChartSubChartPage::SaveToModeData() {
  if (!UpdateData(TRUE)) return FALSE;
  const int shownFreq = SelectedFreq();
  if (!WriteControls(shownFreq)) return FALSE;
  CKChartModeData& data = Data();
  for (CPeriodIterator it = CPeriodIterator::Begin(); it != CPeriodIterator::End(); ++it) {
    const int f = it.GetCode();
    KChartSubRecord& record = m_records[f];
    for (int r = 0; r < kScSubCharts; ++r) {
      CKChartSubSetting* sub = data.GetSubSetting(f, r);
      sub->SetShown(record.shown[r] != 0);
      // A hidden sub-chart gets just its flag; its indicator, parameters and text in the data
      // stay, ready for when it is shown again. So do those of a sub-chart without a row.
      if (r >= kRows || !record.shown[r]) continue;
      const int id = IndicatorIdOf(record.family[r], record.position[r]);
      // Base and id are written together: family 1 at position 4 gives 2000 and 2005.
      sub->SetIndicatorId(0, FamilyBase(record.family[r]));
      sub->SetIndicatorId(1, id);
      for (int k = 0; k < 4; ++k) {
        sub->SetParam(k, record.params[r][k]);
        sub->SetLineShown(k, record.lines[r][k] != 0);
      }
      // The default case empties the text, also for 1033 and 1034, which set it again further
      // down. The indicator switches must therefore stay after this one.
      switch (id) {
        case kScSymbolIndicator:
          if (record.text[r] != m_texts[r] && f == shownFreq) record.text[r] = m_texts[r];
          sub->SetParamText(record.text[r]);
          break;
        case 38:
        case 39:
        case 46:
          sub->SetParamText(record.text[r]);
          break;
        case 40:
          sub->SetParamText(record.text[r]);
          sub->SetLabelShowType(record.labelType[r]);
          break;
        default:
          sub->SetParamText("");
          break;
      }
      // The switches on the page belong to the shown frequency; every other frequency writes
      // the states its record keeps.
      const bool shownHere = f == shownFreq;
      // Parameter 3 was already written from the spins; for this indicator the option replaces it.
      // On the shown period with no button checked, the spin's value remains.
      if (id == 1030) {
        if (!shownHere) {
          sub->SetParam(3, record.option[r]);
        } else if (ScChecked(m_radOptions[2 * r]) || ScChecked(m_radOptions[2 * r + 1])) {
          record.option[r] = ScChecked(m_radOptions[2 * r]) ? 1 : 2;
          sub->SetParam(3, record.option[r]);
        }
      } else if (id == 1033) {
        sub->SetLineShown(2, record.text[r] == "1");
        sub->SetParamText(record.text[r]);
      } else if (id == 1034) {
        const int state = shownHere ? (ScChecked(m_chk1034[r]) ? 1 : 0)
                                    : (std::atoi(record.text[r].c_str()) == 1 ? 1 : 0);
        sub->SetLineShown(1, state != 0);
        record.text[r] = ScNumber(state);
        sub->SetParamText(record.text[r]);
      } else if (id == 1036) {
        sub->SetLineShown(1,
                          shownHere ? ScChecked(m_chk1036[r]) != FALSE : record.lines[r][1] != 0);
        record.text[r] = sub->GetParamText();
      }
    }
  }
  // A main chart of type 5 needs at least one checked sub-chart among the rows on the page; a
  // sub-chart without a row does not count. Returning FALSE keeps the user on the page.
  const CKChartMainSetting* main = data.GetMainSetting(data.GetFreq());
  if (main && main->GetType() == 5) {
    bool any = false;
    for (int r = 0; r < kRows; ++r)
      if (ScChecked(m_chkShown[r])) any = true;
    if (!any) {
      ShowMessageBoxId(this, kScNoChartText, 0);
      return FALSE;
    }
  }
  return TRUE;
}

// Returns to the period of the working data, not to the one last selected here, and shows its
// record anew.
BOOL CKChartSubChartPage::OnSetActive() {
  SelectFreq(Data().GetFreq());
  m_nCurFreq = SelectedFreq();
  ShowRecord(m_nCurFreq);
  return CModePropertyPage::OnSetActive();
}

// WriteControls comes first because it also binds the selected period, which the UpdateData in
// SaveToModeData relies on. m_bLeaving is cleared on each way out, or later focus changes would go
// unchecked.
BOOL CKChartSubChartPage::OnKillActive() {
  m_bLeaving = TRUE;
  if (!WriteControls(SelectedFreq())) {
    m_bLeaving = FALSE;
    return FALSE;
  }
  const BOOL saved = SaveToModeData();
  m_bLeaving = FALSE;
  if (!saved) return FALSE;
  return CModePropertyPage::OnKillActive();
}

// The flag stays set, so focus changes while the sheet closes start no symbol search.
void CKChartSubChartPage::OnCancel() {
  m_bLeaving = TRUE;
  CModePropertyPage::OnCancel();
}

// Enter in a symbol row's edit starts the search and is consumed, even if the search is cancelled,
// so it does not reach the default button. In other rows it goes on to the base class.
BOOL CKChartSubChartPage::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    for (int r = 0; r < kRows; ++r) {
      if (pMsg->hwnd != m_edtTexts[r].GetSafeHwnd()) continue;
      if (RowIndicator(r) != kScSymbolIndicator) break;
      // The search can take the focus from the edit; the flag keeps OnTextKillFocus from checking
      // the same text again.
      m_bLeaving = TRUE;
      SearchText(r, EditText(r));
      m_bLeaving = FALSE;
      return TRUE;
    }
  }
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

BOOL CKChartSubChartPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    KChartSubRecord* bound = BoundRecord();
    // Clicks on the option buttons and on the 1033 and 1034 switches are not recorded while a
    // period below 2 is bound.
    const bool boundPeriod = m_nBoundFreq >= 2;
    if (id >= IDC_SC_FIRST_SHOWN && id <= IDC_SC_LAST_SHOWN) {
      // The flag goes to the selected period's record at once, because CheckSymbol reads it there
      // and WriteControls does not collect it.
      auto it = m_records.find(SelectedFreq());
      if (it != m_records.end())
        it->second.shown[id - IDC_SC_FIRST_SHOWN] =
            ScChecked(m_chkShown[id - IDC_SC_FIRST_SHOWN]) ? 1 : 0;
      return TRUE;
    }
    if (id >= IDC_SC_FIRST_OPTION && id <= IDC_SC_LAST_OPTION) {
      // Two buttons per row: offset 5 is the second button of row 2 and stores option 2.
      const UINT offset = id - IDC_SC_FIRST_OPTION;
      if (bound && boundPeriod) bound->option[offset / 2] = offset % 2 ? 2 : 1;
      return TRUE;
    }
    if (ScInRange(id, IDC_SC_FIRST_1033, kRows) || ScInRange(id, IDC_SC_FIRST_1034, kRows)) {
      const bool is1033 = ScInRange(id, IDC_SC_FIRST_1033, kRows);
      const int r = static_cast<int>(id - (is1033 ? IDC_SC_FIRST_1033 : IDC_SC_FIRST_1034));
      const CButton& box = is1033 ? m_chk1033[r] : m_chk1034[r];
      if (bound && boundPeriod) bound->text[r] = ScNumber(ScChecked(box) ? 1 : 0);
      return TRUE;
    }
    if (ScInRange(id, IDC_SC_FIRST_1036, kRows)) {
      const int r = static_cast<int>(id - IDC_SC_FIRST_1036);
      if (bound) bound->lines[r][1] = ScChecked(m_chk1036[r]) ? 1 : 0;
      return TRUE;
    }
    if (ScInRange(id, IDC_SC_FIRST_SEARCH, kRows)) {
      // The empty text starts a symbol search from nothing; for the other indicators the row's
      // m_texts is the starting point.
      SearchText(static_cast<int>(id - IDC_SC_FIRST_SEARCH), std::string());
      return TRUE;
    }
    if (id == IDC_SC_PAN) {
      // This switch belongs to the page, not to a period, so it goes to the working data directly
      // and has no place in the records.
      Data().SetShowPan(CKChartModeSheet::kSubChart, ScChecked(m_chkPan) ? 1 : 0);
      return TRUE;
    }
    if (id == IDC_SC_COPY) {
      CopyToAll();
      return TRUE;
    }
  } else if (code == CBN_SELCHANGE && ScInRange(id, IDC_SC_FIRST_FAMILY, kRows)) {
    // The new family's list starts at its first indicator. Setting that from code sends no
    // notification, so the layout must be applied here.
    const int r = static_cast<int>(id - IDC_SC_FIRST_FAMILY);
    FillIndicators(r, RowFamily(r));
    m_cboIndicator[r].SetCurSel(0);
    ApplyLayout(SelectedFreq(), r);
    return TRUE;
  } else if (code == CBN_SELCHANGE && ScInRange(id, IDC_SC_FIRST_INDICATOR, kRows)) {
    ApplyLayout(SelectedFreq(), static_cast<int>(id - IDC_SC_FIRST_INDICATOR));
    return TRUE;
  } else if (code == EN_KILLFOCUS && ScInRange(id, IDC_SC_FIRST_TEXT, kRows)) {
    OnTextKillFocus(static_cast<int>(id - IDC_SC_FIRST_TEXT));
    return TRUE;
  } else if (id == IDC_SC_FREQ && code == CBN_DROPDOWN) {
    // Notes the period before the user picks another, which is what SwitchFreq stores and falls
    // back to.
    m_nCurFreq = SelectedFreq();
    return TRUE;
  } else if (id == IDC_SC_FREQ && code == CBN_SELCHANGE) {
    SwitchFreq();
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}
