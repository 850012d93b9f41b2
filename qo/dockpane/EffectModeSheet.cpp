/*
 * Runs the settings page for comparing symbols over a date range, with its date parsing, range
 * check and duplicate removal. The page works on its own copies: FetchPageFields reads most of
 * them from the sheet's data, LoadFromModeData reads the symbol and list and fills the controls,
 * and OnCommand updates the copies as the user works. OnApply checks the range and the symbols,
 * then StorePageFields writes everything back. Fetch must come before load, or the controls show
 * old values. The sheet itself adds restoring and saving the defaults.
 */
#include "qo/dockpane/EffectModeSheet.h"

#include <cstdio>
#include <cstdlib>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DisplayText.h"
#include "qo/base/SharedUtil.h"
#include "qo/dockpane/DockSheetCopy.h"
#include "qo/document/FontMgr2.h"
#include "qo/mode/ModePageControls.h"
#include "qo/pane/PaneShared.h"
#include "qo/session/SymbolSearch.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CEffectModeSheet, CModePropertySheet)

namespace {

using pane::shared::IDS_DEFAULT_DIGIT_FACE;
using pane::shared::IDS_DEFAULT_TEXT_FACE;
using pane::shared::kChild;
using pane::shared::kIconBitmap;
using pane::shared::kIconMask;
using pane::shared::kPageStyle;

constexpr int kEfSearchImage = 2;
constexpr int kEfDateImage = 0;
constexpr UINT kEfSearchTip = 43610;
// The combo index is itself the stored frequency, so the strings from 60002 to 60007 must stay in
// the order of the values 0 to 5. The range texts from 60012 follow the same rule for 0 to 9.
constexpr UINT kEfFirstFreqText = 60002;
constexpr int kEfFreqCount = 6;
constexpr UINT kEfFirstRangeText = 60012;
constexpr int kEfRangeCount = 10;
constexpr UINT kEfRangeFormat = 60050;
constexpr UINT kEfDuplicates = 60071;
constexpr UINT kEfBadFormat = 60072;
constexpr UINT kEfBadValue = 60073;
// The same limits as in CEffectModeData::ApplyDefaults; keep the two in step.
constexpr int kEfMinCycle = 3;
constexpr int kEfMaxCycle = 180;

// Several ids start a run that the code reaches by adding an index: six compared symbols at 1123
// to 1128, their search buttons at 1103 to 1108, three range modes, three date edits, three date
// buttons and four separators. The runs must stay unbroken and free of other ids. Each search
// button also lies 20 below its edit, which OnCommand uses.
enum : UINT {
  IDC_EF_SYMBOL = 1121,
  IDC_EF_SYMBOL_SEARCH = 1101,
  IDC_EF_FIRST_OTHER = 1123,
  IDC_EF_FIRST_OTHER_SEARCH = 1103,
  IDC_EF_LIST_NAME = 1122,
  IDC_EF_CHOOSE_LIST = 1102,
  IDC_EF_LOCK = 1178,
  IDC_EF_FOLLOW = 1179,
  IDC_EF_SHOW_SYMBOL_ID = 1208,
  IDC_EF_ROTATE = 1209,
  IDC_EF_GRID = 1210,
  IDC_EF_TITLE = 25002,
  IDC_EF_HIDE_PRICE = 25003,
  IDC_EF_CYCLE = 1132,
  IDC_EF_FREQ = 1290,
  IDC_EF_RANGE = 1291,
  IDC_EF_FIRST_RANGE_MODE = 1180,
  IDC_EF_HIST_DATE = 1129,
  IDC_EF_START_DATE = 1130,
  IDC_EF_END_DATE = 1131,
  IDC_EF_FIRST_DATE_BUTTON = 1109,
  IDC_EF_FONT_SIZE = 1292,
  IDC_EF_TEXT_FACE = 1293,
  IDC_EF_DIGIT_FACE = 1294,
  IDC_EF_LINE_WIDTH = 1295,
  IDC_EF_FIRST_SEPARATOR = 1151,
};

std::time_t EfMidnight(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  // Leaves it to mktime to decide whether summer time applies on that day.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// The day a frequency compares a date by.
std::time_t EfUnitStart(int nFreq, std::time_t date) {
  std::tm tm{};
  localtime_r(&date, &tm);
  // Moves to the Saturday before the Sunday-to-Saturday week, so all days of one week give the
  // same value. Wednesday 15 May 2024 has tm_wday 3 and becomes 15 - 4 = 11 May; Sunday the 12th
  // and Saturday the 18th also give the 11th. mktime carries a day below 1 into the month before.
  if (nFreq == 1 || nFreq == 4) {
    tm.tm_mday -= tm.tm_wday + 1;
  } else if (nFreq == 2 || nFreq == 5) {
    // All days of a month compare as its first day.
    tm.tm_mday = 1;
  }
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace

// On failure neither output is written. Either pointer may be null when the caller does not need
// that result.
effect_sheet::DateParse effect_sheet::ParseDateText(const std::string& text, std::time_t* pDate,
                                                    std::string* pShown) {
  std::string s;
  // Blanks, tabs and '@' are dropped before the length is measured, so "2024 / 5 / 7" counts as
  // the eight characters of "2024/5/7".
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '@') s += c;
  const size_t first = s.find('/');
  const size_t last = s.rfind('/');
  // Two separate slashes are needed. Eight characters cover one-digit months and days, as in
  // "2024/5/7", and ten cover "2024/05/07".
  if (s.size() < 8 || s.size() > 10 || first == std::string::npos || first == last)
    return kBadFormat;
  // atoi gives 0 for a part that does not start with a number, and the limits below then refuse
  // it: "2024/xx/07" has month 0 and ends as kBadValue, not kBadFormat.
  const int year = std::atoi(s.substr(0, first).c_str());
  const int month = std::atoi(s.substr(first + 1, last - first - 1).c_str());
  const int day = std::atoi(s.substr(last + 1).c_str());
  if (year < 1970 || year > 3000 || month < 1 || month > 12 || day < 1 || day > 31)
    return kBadValue;
  const std::time_t date = EfMidnight(year, month, day);
  if (pDate) *pDate = date;
  // Built from the computed date, so "2024/5/7" comes back as "2024/05/07".
  if (pShown) *pShown = FormatDate(date);
  return kDateOk;
}

// The result has the form that ParseDateText accepts, so a date put in an edit by the page can be
// read back unchanged.
std::string effect_sheet::FormatDate(std::time_t date) {
  std::tm tm{};
  localtime_r(&date, &tm);
  char text[48];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return text;
}

// Returns 0 for a usable range, otherwise the string id of the unit that the message names. A
// frequency outside 0 to 5 is not checked.
UINT effect_sheet::CheckDateRange(int nFreq, std::time_t start, std::time_t end) {
  UINT unit = 0;
  switch (nFreq) {
    case 0:
    case 3:
      unit = 60051;
      break;
    case 1:
    case 4:
      unit = 60052;
      break;
    case 2:
    case 5:
      unit = 60053;
      break;
    default:
      return 0;
  }
  // Start and end must fall in different units, not just on different days. With frequency 1, 13
  // May to 17 May 2024 both reduce to 11 May and are refused with 60052, while 10 May to 13 May
  // reduces to 4 and 11 May and passes.
  const std::time_t s = EfUnitStart(nFreq, CEffectModeData::DayOf(start));
  const std::time_t e = EfUnitStart(nFreq, CEffectModeData::DayOf(end));
  return s < e ? 0 : unit;
}

// The main symbol wins over the others and an earlier slot over a later one. Slots are emptied in
// place, not closed up: with main A, the others B, A, B, C become B, empty, empty, C and the
// result is 2. Empty slots never count as duplicates. The comparison is case-sensitive.
int effect_sheet::RemoveDuplicateSymbols(
    const std::string& main, std::array<std::string, CEffectModeData::kOthers>& others) {
  int removed = 0;
  for (size_t i = 0; i < others.size(); ++i) {
    if (others[i].empty()) continue;
    if (others[i] == main) {
      others[i].clear();
      ++removed;
      continue;
    }
    for (size_t j = i + 1; j < others.size(); ++j) {
      if (others[j] == others[i]) {
        others[j].clear();
        ++removed;
      }
    }
  }
  return removed;
}

// ---- CEffectModePage ----

CEffectModePage::CEffectModePage() : CModePropertyPage(kTemplateId) {
  SetTemplate(kPageStyle, 280, 236, "效益");
}

// Null when the parent is not a settings sheet or its data is of another class, so callers test
// the result.
CEffectModeData* CEffectModePage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CModePropertySheet, GetParentWnd());
  return sheet ? DYNAMIC_DOWNCAST(CEffectModeData, sheet->GetModeData()) : nullptr;
}

// Id 1122, the list name, lies between the main symbol and the others and gives null, as does an
// id outside the symbol edits.
CEdit* CEffectModePage::SymbolEdit(UINT nID) {
  if (nID == IDC_EF_SYMBOL) return &m_edtSymbol;
  if (nID >= IDC_EF_FIRST_OTHER && nID < IDC_EF_FIRST_OTHER + CEffectModeData::kOthers)
    return &m_edtOthers[nID - IDC_EF_FIRST_OTHER];
  return nullptr;
}

// The controls are all created here in code, and only then filled. FetchPageFields writes to the
// spin box and LoadFromModeData to nearly all the controls, so both calls have to stay at the end.
BOOL CEffectModePage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD radio = kChild | BS_AUTORADIOBUTTON;
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  const DWORD edit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  m_labels[0].Create("商品", kChild, Dlu(8, 10, 40, 20), this);
  m_edtSymbol.Create(edit, Dlu(42, 8, 140, 20), this, IDC_EF_SYMBOL);
  m_btnSymbol.Create("", kChild | WS_TABSTOP, Dlu(142, 7, 156, 21), this, IDC_EF_SYMBOL_SEARCH);
  m_chkShowSymbolID.Create("顯示代碼", check, Dlu(164, 8, 230, 20), this, IDC_EF_SHOW_SYMBOL_ID);
  m_labels[1].Create("比較", kChild, Dlu(8, 28, 40, 38), this);
  for (int i = 0; i < CEffectModeData::kOthers; ++i) {
    // Two columns and three rows, filled row by row: slot 3 is column 1, row 1, at x = 42 + 118 =
    // 160 and y = 26 + 16 = 42.
    const int col = i % 2;
    const int row = i / 2;
    const int x = 42 + col * 118;
    const int y = 26 + row * 16;
    m_edtOthers[i].Create(edit, Dlu(x, y, x + 98, y + 12), this,
                          IDC_EF_FIRST_OTHER + static_cast<UINT>(i));
    m_btnOthers[i].Create("", kChild | WS_TABSTOP, Dlu(x + 100, y - 1, x + 114, y + 13), this,
                          IDC_EF_FIRST_OTHER_SEARCH + static_cast<UINT>(i));
  }
  m_seps[0].Create("", kChild, Dlu(8, 76, 272, 78), this, IDC_EF_FIRST_SEPARATOR);
  m_labels[2].Create("清單", kChild, Dlu(8, 84, 40, 94), this);
  m_edtList.Create(kChild | WS_BORDER | WS_DISABLED, Dlu(42, 82, 150, 94), this, IDC_EF_LIST_NAME);
  m_btnList.Create("...", kChild | WS_TABSTOP, Dlu(152, 82, 180, 94), this, IDC_EF_CHOOSE_LIST);
  // WS_GROUP opens a radio group here, and the one on the rotate box closes it. The range buttons
  // do the same, closed by the range combo. Without these marks, choosing a range mode could clear
  // the lock choice.
  m_radLock.Create("鎖定商品", radio | WS_GROUP | WS_TABSTOP, Dlu(8, 100, 70, 112), this,
                   IDC_EF_LOCK);
  m_radFollow.Create("連動", radio, Dlu(74, 100, 120, 112), this, IDC_EF_FOLLOW);
  m_chkRotate.Create("輪播", check | WS_GROUP, Dlu(130, 100, 170, 112), this, IDC_EF_ROTATE);
  m_spinCycle.Create(kChild | WS_TABSTOP, Dlu(172, 100, 210, 112), this, IDC_EF_CYCLE);
  m_labels[3].Create("秒", kChild, Dlu(212, 102, 226, 112), this);
  m_seps[1].Create("", kChild, Dlu(8, 118, 272, 120), this, IDC_EF_FIRST_SEPARATOR + 1);
  m_labels[4].Create("週期", kChild, Dlu(8, 126, 40, 136), this);
  m_cboFreq.Create(combo, Dlu(42, 124, 110, 200), this, IDC_EF_FREQ);
  m_radRange[0].Create("區間", radio | WS_GROUP | WS_TABSTOP, Dlu(8, 142, 50, 154), this,
                       IDC_EF_FIRST_RANGE_MODE);
  m_radRange[1].Create("自", radio, Dlu(8, 158, 50, 170), this, IDC_EF_FIRST_RANGE_MODE + 1);
  m_radRange[2].Create("從", radio, Dlu(8, 174, 50, 186), this, IDC_EF_FIRST_RANGE_MODE + 2);
  // The height of a drop-down combo includes its opened list, so this rectangle may reach over the
  // rows below.
  m_cboRange.Create(combo | WS_GROUP, Dlu(54, 142, 130, 240), this, IDC_EF_RANGE);
  m_edtDates[0].Create(edit, Dlu(54, 158, 110, 170), this, IDC_EF_HIST_DATE);
  m_edtDates[1].Create(edit, Dlu(54, 174, 110, 186), this, IDC_EF_START_DATE);
  m_edtDates[2].Create(edit, Dlu(146, 174, 202, 186), this, IDC_EF_END_DATE);
  m_btnDates[0].Create("", kChild | WS_TABSTOP, Dlu(112, 157, 126, 171), this,
                       IDC_EF_FIRST_DATE_BUTTON);
  m_btnDates[1].Create("", kChild | WS_TABSTOP, Dlu(112, 173, 126, 187), this,
                       IDC_EF_FIRST_DATE_BUTTON + 1);
  m_btnDates[2].Create("", kChild | WS_TABSTOP, Dlu(204, 173, 218, 187), this,
                       IDC_EF_FIRST_DATE_BUTTON + 2);
  m_seps[2].Create("", kChild, Dlu(8, 192, 272, 194), this, IDC_EF_FIRST_SEPARATOR + 2);
  m_cboSize.Create(combo, Dlu(8, 200, 56, 280), this, IDC_EF_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(60, 200, 138, 280), this, IDC_EF_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(142, 200, 220, 280), this, IDC_EF_DIGIT_FACE);
  m_labels[5].Create("線寬", kChild, Dlu(224, 202, 244, 212), this);
  m_cboLineWidth.Create(combo, Dlu(246, 200, 272, 280), this, IDC_EF_LINE_WIDTH);
  m_seps[3].Create("", kChild, Dlu(8, 214, 272, 216), this, IDC_EF_FIRST_SEPARATOR + 3);
  m_chkGrid.Create("格線", check, Dlu(8, 220, 60, 232), this, IDC_EF_GRID);
  m_chkTitle.Create("標題", check, Dlu(64, 220, 116, 232), this, IDC_EF_TITLE);
  m_chkHidePrice.Create("隱藏價格", check, Dlu(120, 220, 190, 232), this, IDC_EF_HIDE_PRICE);
  // The separators stay hidden because OnPaint draws the lines itself, finding them by id.
  for (CStatic& sep : m_seps) sep.ShowWindow(SW_HIDE);
  m_btnSymbol.SetBitmap(kIconBitmap, 16, 16, kEfSearchImage, kIconMask);
  for (CQOIconButton& button : m_btnOthers)
    button.SetBitmap(kIconBitmap, 16, 16, kEfSearchImage, kIconMask);
  for (CQOIconButton& button : m_btnDates)
    button.SetBitmap(kIconBitmap, 16, 16, kEfDateImage, kIconMask);
  if (m_toolTip.Create(this))
    ToolTipAddWindowTool(&m_toolTip, &m_btnSymbol, win::LoadStringText(kEfSearchTip));
  m_spinCycle.SetRange(kEfMinCycle, kEfMaxCycle);
  m_spinCycle.SetDP(0);
  FetchPageFields();
  LoadFromModeData();
  return TRUE;
}

void CEffectModePage::OnPaint() {
  CPaintDC dc(this);
  for (UINT i = 0; i < 4; ++i) DrawSeparator(&dc, this, IDC_EF_FIRST_SEPARATOR + i);
}

void CEffectModePage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // The spin box is created after the base OnInitDialog, so an exchange that comes before then has
  // to leave it alone.
  if (!::IsWindow(m_spinCycle.GetSafeHwnd())) return;
  DDX_SpinBox(pDX, IDC_EF_CYCLE, m_spinCycle, kEfMinCycle, kEfMaxCycle, 0, m_nCycleTime);
  // The limits matter only while rotation is on. With it off the box is disabled, and a value in
  // it must not hold up the page.
  if (m_nRotate)
    DDV_MinMaxSpinBox(pDX, IDC_EF_CYCLE, m_spinCycle, kEfMinCycle, kEfMaxCycle, 0, m_nCycleTime);
}

// The symbol and the list are not read here; LoadFromModeData takes those two from the sheet's
// data. After the sheet's data has been replaced, both methods must run, this one first.
void CEffectModePage::FetchPageFields() {
  CEffectModeData* data = Data();
  if (!data) return;
  m_others = data->GetOthers();
  m_nLockSymbol = data->GetLockSymbolValue();
  m_nShowSymbolID = data->GetShowSymbolID();
  m_nRotate = data->GetRotate();
  m_nCycleTime = data->GetCycleTime();
  m_nFreqType = data->GetFreqType();
  m_nRangeType = data->GetRangeType();
  m_nRangeMode = data->GetRangeMode();
  m_histDate = data->GetHistDate();
  m_startDate = data->GetStartDate();
  m_endDate = data->GetEndDate();
  m_nFontSize = data->GetFontSize();
  m_strTextFace = data->GetTextFontFace();
  m_strDigitFace = data->GetDigitFontFace();
  m_nLineWidth = data->GetLineWidth();
  m_nDrawGrid = data->GetDrawGrid();
  m_nDrawTitle = data->GetDrawTitle();
  m_nHidePrice = data->GetHidePrice();
  // Later exchanges read m_nCycleTime back out of the box, so the box has to hold the fetched
  // value.
  m_spinCycle.SetValue(m_nCycleTime);
}

// The edit shows the symbol's information text, while the symbol itself stays in m_strSymbol or
// m_others. An empty symbol clears the edit.
void CEffectModePage::ShowSymbol(UINT nEditId, const std::string& symbol) {
  std::string text;
  if (!symbol.empty()) GetSymbolInfoText(symbol, text);
  if (CEdit* edit = SymbolEdit(nEditId)) edit->SetWindowText(text.c_str());
}

void CEffectModePage::ShowListName() {
  std::string name;
  CQOSymbolListMgr* mgr = pane::shared::ListMgr();
  const int type = m_list.GetType();
  if (type == LIST_TYPE_USER || type == LIST_TYPE_TRADE) {
    // Without a list manager the name stays empty.
    if (mgr) mgr->GetQOSymbolListName(m_list.GetID(), type, name);
  } else if (type == LIST_TYPE_GROUP) {
    if (mgr) mgr->GetGroupName(1, m_list.GetID(), name, 0);
  } else {
    // Other lists show their text without its first two characters: "x,ABC" shows as "ABC", and a
    // text of two characters or fewer shows nothing.
    const std::string text = m_list.GetText();
    name = text.size() > 2 ? text.substr(2) : std::string();
  }
  m_edtList.SetWindowText(name.c_str());
}

// Runs at start and again after the defaults are restored, so the combos are emptied before they
// are refilled. Apart from the symbol and the list, the values come from the page's own fields.
void CEffectModePage::LoadFromModeData() {
  CEffectModeData* data = Data();
  if (!data) return;
  m_bBusy = FALSE;
  m_strSymbol = data->GetSymbol();
  // With no stored symbol the page offers the first one of the list. It reaches the sheet's data
  // only when the page is stored.
  if (m_strSymbol.empty())
    if (IStockMgrService* service = pane::shared::Service())
      service->GetFirstSymbol(m_strSymbol, data->GetListID(FALSE));
  ShowSymbol(IDC_EF_SYMBOL, m_strSymbol);
  SetButtonCheck(m_chkShowSymbolID, m_nShowSymbolID);
  for (int i = 0; i < CEffectModeData::kOthers; ++i)
    ShowSymbol(IDC_EF_FIRST_OTHER + static_cast<UINT>(i), m_others[static_cast<size_t>(i)]);
  SetButtonCheck(m_radLock, m_nLockSymbol);
  SetButtonCheck(m_radFollow, !m_nLockSymbol);
  SetButtonCheck(m_chkRotate, m_nRotate);
  m_spinCycle.EnableWindow(m_nRotate != 0);
  m_spinCycle.SetValue(m_nCycleTime);
  m_list = data->GetList();
  ShowListName();
  SetButtonCheck(m_chkGrid, m_nDrawGrid);
  SetButtonCheck(m_chkTitle, m_nDrawTitle);
  SetButtonCheck(m_chkHidePrice, m_nHidePrice);
  m_cboFreq.ResetContent();
  for (int i = 0; i < kEfFreqCount; ++i) {
    m_cboFreq.AddString(win::LoadStringText(kEfFirstFreqText + static_cast<UINT>(i)).c_str());
    m_cboFreq.SetItemData(i, static_cast<DWORD_PTR>(i));
  }
  m_cboFreq.SetCurSel(m_nFreqType);
  m_cboRange.ResetContent();
  for (int i = 0; i < kEfRangeCount; ++i) {
    m_cboRange.AddString(win::LoadStringText(kEfFirstRangeText + static_cast<UINT>(i)).c_str());
    m_cboRange.SetItemData(i, static_cast<DWORD_PTR>(i));
  }
  m_cboRange.SetCurSel(m_nRangeType);
  // A mode outside 0 to 2 leaves all three buttons unchecked.
  for (CButton& button : m_radRange) SetButtonCheck(button, FALSE);
  // A click, unlike a plain check mark, also brings OnCommand to SetRangeMode, which enables the
  // inputs of that mode and disables the rest.
  if (m_nRangeMode >= 0 && m_nRangeMode < 3) m_radRange[m_nRangeMode].Click();
  m_edtDates[0].SetWindowText(effect_sheet::FormatDate(m_histDate).c_str());
  m_edtDates[1].SetWindowText(effect_sheet::FormatDate(m_startDate).c_str());
  m_edtDates[2].SetWindowText(effect_sheet::FormatDate(m_endDate).c_str());
  m_cboSize.Fill();
  m_cboSize.SelectSize(m_nFontSize);
  m_cboTextFace.ResetContent();
  m_cboDigitFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    m_cboTextFace.AddString(face.c_str());
    m_cboDigitFace.AddString(face.c_str());
  }
  SelectFaceOrDefault(m_cboTextFace, m_strTextFace, IDS_DEFAULT_TEXT_FACE);
  SelectFaceOrDefault(m_cboDigitFace, m_strDigitFace, IDS_DEFAULT_DIGIT_FACE);
  // The five widths never change, so they are added once and kept over later loads. Width 1 is
  // index 0, hence the minus one below and the plus one in OnCommand.
  if (m_cboLineWidth.GetCount() == 0)
    for (int i = 1; i <= 5; ++i) m_cboLineWidth.AddString(std::to_string(i).c_str());
  m_cboLineWidth.SetCurSel(m_nLineWidth - 1);
  m_cboLineWidth.SetItemHeight(0, m_cboLineWidth.GetTextHeight("1"));
  UpdateData(FALSE);
  Invalidate();
}

// UpdateData brings in the cycle time; the other choices already reached the page's fields through
// OnCommand. Typed dates get there only through OnApply, which parses the edits.
void CEffectModePage::StorePageFields() {
  UpdateData(TRUE);
  CEffectModeData* data = Data();
  if (!data) return;
  data->SetSymbol(m_strSymbol);
  data->SetOthers(m_others);
  data->SetShowSymbolID(m_nShowSymbolID);
  data->SetRotate(m_nRotate);
  data->SetLockSymbol(m_nLockSymbol);
  // With rotation off the cycle time was not checked against its limits, so the stored one is
  // kept.
  if (m_nRotate) data->SetCycleTime(m_nCycleTime);
  data->SetFontSize(m_nFontSize);
  data->SetTextFontFace(m_strTextFace);
  data->SetDigitFontFace(m_strDigitFace);
  data->SetLineWidth(m_nLineWidth);
  data->SetDrawGrid(m_nDrawGrid);
  data->SetFreqType(m_nFreqType);
  data->SetRangeType(m_nRangeType);
  data->SetRangeMode(m_nRangeMode);
  data->SetHistDate(m_histDate);
  data->SetStartDate(m_startDate);
  data->SetEndDate(m_endDate);
  data->SetList(m_list);
  data->SetDrawTitle(m_nDrawTitle);
  data->SetHidePrice(m_nHidePrice);
}

void CEffectModePage::OnOK() { StorePageFields(); }

BOOL CEffectModePage::SaveToModeData() {
  StorePageFields();
  return TRUE;
}

// The index into m_edtDates comes from the edit's id, so only the three date edits may be passed.
// On success the edit is rewritten in the padded form; on failure a message appears, the edit gets
// the focus and date is unchanged.
BOOL CEffectModePage::ParseDateEdit(UINT nEditId, std::time_t& date) {
  CEdit& edit = m_edtDates[nEditId - IDC_EF_HIST_DATE];
  std::string text;
  edit.GetWindowText(text);
  std::string shown;
  const effect_sheet::DateParse result = effect_sheet::ParseDateText(text, &date, &shown);
  if (result != effect_sheet::kDateOk) {
    ShowMessageBoxId(this, result == effect_sheet::kBadFormat ? kEfBadFormat : kEfBadValue, 0);
    edit.SetFocus();
    return FALSE;
  }
  edit.SetWindowText(shown.c_str());
  return TRUE;
}

// The message is string 60050 with the name of the unit filled in.
BOOL CEffectModePage::CheckRange(std::time_t start, std::time_t end) {
  const UINT unit = effect_sheet::CheckDateRange(m_nFreqType, start, end);
  if (unit == 0) return TRUE;
  const std::string text =
      FillFirstTextSlot(win::LoadStringText(kEfRangeFormat), win::LoadStringText(unit));
  ShowMessageBox(this, text.c_str(), MB_OK);
  return FALSE;
}

// Stops at the first problem and stores nothing in the sheet's data until all checks have passed.
// Only the dates of the chosen range mode are parsed, so a bad text in a disabled edit does no
// harm.
BOOL CEffectModePage::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  if (m_nRangeMode == 1) {
    std::time_t hist = 0;
    if (!ParseDateEdit(IDC_EF_HIST_DATE, hist)) return FALSE;
    m_histDate = hist;
    // Mode 1 runs from the typed date to today, so that date must lie in an earlier day, week or
    // month than today.
    if (!CheckRange(m_histDate, CEffectModeData::DayOf(std::time(nullptr)))) {
      OnDateButton(IDC_EF_FIRST_DATE_BUTTON);
      return FALSE;
    }
  } else if (m_nRangeMode == 2) {
    std::time_t start = 0, end = 0;
    if (!ParseDateEdit(IDC_EF_START_DATE, start) || !ParseDateEdit(IDC_EF_END_DATE, end))
      return FALSE;
    m_startDate = start;
    m_endDate = end;
    if (!CheckRange(m_startDate, m_endDate)) return FALSE;
  }
  // The duplicates are already gone from m_others here. The edits are redrawn and FALSE keeps the
  // page open so the user sees the change; applying again then passes this check.
  if (effect_sheet::RemoveDuplicateSymbols(m_strSymbol, m_others) > 0) {
    ShowMessageBoxId(this, kEfDuplicates, 0);
    for (int i = 0; i < CEffectModeData::kOthers; ++i)
      ShowSymbol(IDC_EF_FIRST_OTHER + static_cast<UINT>(i), m_others[static_cast<size_t>(i)]);
    return FALSE;
  }
  OnOK();
  return TRUE;
}

// Turns the text of a symbol edit into a symbol. bVerify is true when the edit loses the focus and
// false for an explicit search. An empty result means that no symbol was settled, and the caller
// decides whether to keep its old one.
std::string CEffectModePage::Resolve(UINT nEditId, bool bVerify) {
  CEdit* edit = SymbolEdit(nEditId);
  if (!edit) return std::string();
  std::string text;
  edit->GetWindowText(text);
  // Leaving an empty edit must not open a search; an explicit search with no text goes on.
  if (bVerify && text.empty()) return std::string();
  std::string symbol;
  // The search may take the focus from the edit. While m_bBusy is set, OnCommand ignores that loss
  // and does not start a second search inside this one.
  m_bBusy = TRUE;
  BOOL chosen = SearchSymbolUI(m_hWnd, text, symbol);
  m_bBusy = FALSE;
  if (!chosen) {
    edit->SetWindowText("");
    edit->SetFocus();
    return std::string();
  }
  std::string info;
  if (!GetSymbolInfoText(symbol, info)) return std::string();
  // The shown text already names the symbol when both are equal, letter case aside. A focus check
  // ends here in either case; an explicit search ends here only when the text was new.
  if (!win::EqualNoCase(info, text) || bVerify) {
    edit->SetWindowText(info.c_str());
    return symbol;
  }
  // An explicit search on a symbol already shown opens a fresh search.
  m_bBusy = TRUE;
  chosen = SearchSymbolUI(m_hWnd, std::string(), symbol);
  m_bBusy = FALSE;
  if (!chosen || !GetSymbolInfoText(symbol, info)) return std::string();
  edit->SetWindowText(info.c_str());
  return symbol;
}

// Enter only settles what the edit shows. m_strSymbol and m_others change when the edit loses the
// focus and OnCommand resolves the text again.
void CEffectModePage::OnEnterInEdit(UINT nEditId) {
  CEdit* edit = SymbolEdit(nEditId);
  std::string text;
  edit->GetWindowText(text);
  if (text.empty()) {
    Resolve(nEditId, false);
    return;
  }
  std::string symbol;
  m_bBusy = TRUE;
  const BOOL chosen = SearchSymbolUI(m_hWnd, text, symbol);
  m_bBusy = FALSE;
  std::string info;
  if (chosen && GetSymbolInfoText(symbol, info)) {
    edit->SetWindowText(info.c_str());
  } else if (!chosen) {
    edit->SetWindowText("");
    edit->SetFocus();
  }
}

BOOL CEffectModePage::PreTranslateMessage(MSG* pMsg) {
  // Key codes of letters are the capitals.
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'X' && m_btnSymbol.IsWindowEnabled()) {
    // Alt+X does the same as the search button of the main symbol, as long as that button is
    // enabled.
    m_strSymbol = Resolve(IDC_EF_SYMBOL, false);
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    // Covers ids 1121 to 1128. The list name in between has no symbol edit and is passed over.
    // Returning TRUE keeps Enter in a symbol edit from reaching the dialog's own key handling.
    for (UINT id = IDC_EF_SYMBOL; id < IDC_EF_FIRST_OTHER + CEffectModeData::kOthers; ++id) {
      CEdit* edit = SymbolEdit(id);
      if (edit && pMsg->hwnd == edit->GetSafeHwnd()) {
        OnEnterInEdit(id);
        return TRUE;
      }
    }
  }
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

// A cancelled choice leaves the list alone. A new list is kept in the page until it is stored, and
// the main symbol does not change with it.
void CEffectModePage::ChooseList() {
  IStockMgrService* service = pane::shared::Service();
  CQOSymbolListMgr* mgr = pane::shared::ListMgr();
  if (!service || !mgr) return;
  int type = m_list.GetType();
  std::string id = m_list.GetID();
  if (!mgr->DoSelectUI(service->GetSymbolTableMgr(), this, &type, &id, 0, FALSE)) return;
  m_list.SetData(type, id, 1);
  ShowListName();
}

// Just the inputs of the chosen mode are enabled: the range combo for 0, the single date for 1,
// the start and end dates for 2.
void CEffectModePage::SetRangeMode(int nMode) {
  m_nRangeMode = nMode;
  m_cboRange.EnableWindow(nMode == 0);
  m_edtDates[0].EnableWindow(nMode == 1);
  m_edtDates[1].EnableWindow(nMode == 2);
  m_edtDates[2].EnableWindow(nMode == 2);
}

void CEffectModePage::OnDateButton(UINT nID) {
  // The first button belongs to mode 1, the other two to the start and end dates of mode 2.
  m_radRange[nID == IDC_EF_FIRST_DATE_BUTTON ? 1 : 2].Click();
  // The date picker of the UI library comes with it; the date is typed meanwhile.
  QoLog().Write(QOLOG_INFO, "CEffectModePage: the date picker is not available");
}

// Copies each user action into the page's own fields; the sheet's data is not touched here.
// Messages not handled go to the base class.
BOOL CEffectModePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    if (id == IDC_EF_SYMBOL_SEARCH) {
      m_strSymbol = Resolve(IDC_EF_SYMBOL, false);
      return TRUE;
    }
    if (id >= IDC_EF_FIRST_OTHER_SEARCH &&
        id < IDC_EF_FIRST_OTHER_SEARCH + CEffectModeData::kOthers) {
      // The edit's id is the button's plus 20: button 1105 serves slot 2 and edit 1125.
      m_others[id - IDC_EF_FIRST_OTHER_SEARCH] = Resolve(id + 20, false);
      return TRUE;
    }
    if (id >= IDC_EF_FIRST_RANGE_MODE && id < IDC_EF_FIRST_RANGE_MODE + 3) {
      SetRangeMode(static_cast<int>(id - IDC_EF_FIRST_RANGE_MODE));
      return TRUE;
    }
    if (id >= IDC_EF_FIRST_DATE_BUTTON && id < IDC_EF_FIRST_DATE_BUTTON + 3) {
      OnDateButton(id);
      return TRUE;
    }
    switch (id) {
      case IDC_EF_SHOW_SYMBOL_ID:
        m_nShowSymbolID = IsButtonChecked(m_chkShowSymbolID) ? 1 : 0;
        return TRUE;
      case IDC_EF_GRID:
        m_nDrawGrid = IsButtonChecked(m_chkGrid) ? 1 : 0;
        return TRUE;
      case IDC_EF_TITLE:
        m_nDrawTitle = IsButtonChecked(m_chkTitle) ? 1 : 0;
        return TRUE;
      case IDC_EF_HIDE_PRICE:
        m_nHidePrice = IsButtonChecked(m_chkHidePrice) ? 1 : 0;
        return TRUE;
      case IDC_EF_ROTATE:
        m_nRotate = IsButtonChecked(m_chkRotate) ? 1 : 0;
        m_spinCycle.EnableWindow(m_nRotate != 0);
        return TRUE;
      case IDC_EF_LOCK:
      case IDC_EF_FOLLOW:
        // Both radio buttons come here. An automatic radio button has already changed its state
        // when the click arrives, so reading the lock button alone is enough.
        m_nLockSymbol = IsButtonChecked(m_radLock) ? 1 : 0;
        return TRUE;
      case IDC_EF_CHOOSE_LIST:
        ChooseList();
        return TRUE;
      default:
        break;
    }
  } else if (code == CBN_SELCHANGE) {
    switch (id) {
      case IDC_EF_FREQ:
        m_nFreqType = m_cboFreq.GetCurSel();
        return TRUE;
      case IDC_EF_RANGE:
        m_nRangeType = m_cboRange.GetCurSel();
        return TRUE;
      case IDC_EF_FONT_SIZE:
        m_nFontSize = m_cboSize.GetSelSize();
        return TRUE;
      case IDC_EF_TEXT_FACE:
        m_strTextFace = SelectedComboText(m_cboTextFace);
        return TRUE;
      case IDC_EF_DIGIT_FACE:
        m_strDigitFace = SelectedComboText(m_cboDigitFace);
        return TRUE;
      case IDC_EF_LINE_WIDTH:
        m_nLineWidth = m_cboLineWidth.GetCurSel() + 1;
        return TRUE;
      default:
        break;
    }
  } else if (code == EN_KILLFOCUS && !m_bBusy) {
    // Reached only when no search is running, see m_bBusy in Resolve.
    if (id == IDC_EF_SYMBOL) {
      const std::string symbol = Resolve(id, true);
      // An empty result keeps the last main symbol, since the comparison needs one. The other
      // slots below take the empty result, so clearing an edit removes that symbol.
      if (!symbol.empty()) m_strSymbol = symbol;
      return TRUE;
    }
    if (id >= IDC_EF_FIRST_OTHER && id < IDC_EF_FIRST_OTHER + CEffectModeData::kOthers) {
      m_others[id - IDC_EF_FIRST_OTHER] = Resolve(id, true);
      return TRUE;
    }
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CEffectModeSheet ----

CEffectModeSheet::CEffectModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, CEffectModeData::kModeId) {
  AddPage(&m_page);
}

// The question comes first, so No changes nothing. The defaults are copied with their base fields
// into the working data, and ApplyDefaults then corrects that copy, not the defaults themselves.
BOOL CEffectModeSheet::RestoreDefaults() {
  if (!dock_sheet::AskRestoreDefaults(this)) return FALSE;
  CModeData* defaults =
      dock_sheet::DefaultsOfClass(CEffectModeData::kModeId, RUNTIME_CLASS(CEffectModeData));
  if (!defaults) return FALSE;
  m_data.CopyFrom(*defaults);
  m_data.ApplyDefaults();
  // The page keeps its own copies: they are fetched again before the controls reload.
  if (m_page.IsInitialized()) {
    m_page.FetchPageFields();
    m_page.LoadFromModeData();
  }
  return TRUE;
}

// The defaults are changed in memory before def.xml is written; a failed write returns FALSE but
// does not undo that change.
BOOL CEffectModeSheet::SaveAsDefaults() {
  if (!ValidatePages() || !ConfirmSaveAsDefault()) return FALSE;
  CModeData* defaults =
      dock_sheet::DefaultsOfClass(CEffectModeData::kModeId, RUNTIME_CLASS(CEffectModeData));
  if (!defaults) return FALSE;
  defaults->CopyFrom(m_data);
  return dock_sheet::StoreDefaults(*defaults);
}
