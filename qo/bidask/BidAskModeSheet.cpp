/*
 * Lets the user edit the bid/ask pane's settings on two pages that share one working copy, the
 * sheet's m_data, reached through Data(). LoadFromModeData fills the controls from that copy, so
 * the controls must exist before it runs. On the display page some choices go into the copy at
 * once (chart, table, tabs, interval, rotation, title, symbol, chart type, font size), while the
 * others wait in page members or controls until SaveToModeData has passed its checks. The chart
 * page writes nothing before its SaveToModeData, which reads order and ticks back from the list.
 */
#include "qo/bidask/BidAskModeSheet.h"

#include "qo/bidask/BidAskGroups.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneShared.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextUtil.h"

namespace {

using pane::shared::IDC_ADD;
using pane::shared::IDC_AVAILABLE;
using pane::shared::IDC_CHOSEN;
using pane::shared::IDC_DOWN;
using pane::shared::IDC_REMOVE;
using pane::shared::IDC_UP;
using pane::shared::IDS_DEFAULT_DIGIT_FACE;
using pane::shared::IDS_DEFAULT_TEXT_FACE;
using pane::shared::IDS_MOVE_DOWN;
using pane::shared::IDS_MOVE_UP;
using pane::shared::kChild;
using pane::shared::kIconBitmap;
using pane::shared::kIconMask;
using pane::shared::kPageStyle;

// Equal to CBidAskModeData::kModeId; the sheet hands it to its base class.
constexpr int kBidAskModeId = 7;

// Display page.
enum : UINT {
  IDC_SYMBOL = 1290,
  IDC_SHOW_CHART = 1209,
  IDC_SHOW_TAB = 1208,
  IDC_CHART_TYPE = 1291,
  IDC_FREQ_105 = 1179,
  IDC_FREQ_101 = 1180,
  IDC_FREQ_115 = 1187,
  IDC_ROTATE = 1212,
  IDC_CYCLE = 1121,
  IDC_LINE_WIDTH = 1293,
  IDC_SHOW_TABLE = 1210,
  // Twelve column boxes take 1213 to 1224, directly below IDC_FIRST_SET at 1225, so a thirteenth
  // box would share its id with the first market box.
  IDC_FIRST_COLUMN = 1213,
  IDC_DATA_MODE_1 = 1181,
  IDC_DATA_MODE_0 = 1182,
  IDC_LIMIT_1 = 1183,
  IDC_LIMIT_0 = 1184,
  IDC_TYPE_ALL = 1185,
  IDC_TYPE_SET = 1186,
  // Four consecutive ids, 1225 to 1228; OnCommand tests them as a range.
  IDC_FIRST_SET = 1225,
  IDC_SHOW_TITLE = 1211,
  IDC_FONT_SIZE = 1292,
  IDC_DISPLAY_TEXT_FACE = 1294,
  IDC_DISPLAY_DIGIT_FACE = 1295,
  IDC_DISPLAY_SEPARATOR1 = 1151,
  IDC_DISPLAY_SEPARATOR2 = 1152,
  IDC_DISPLAY_SEPARATOR3 = 1153,
};

// Chart page: the column chooser's controls (PaneDetail.h).

enum : UINT {
  IDS_NEED_CHART_OR_TABLE = 43504,
  IDS_NEED_COLUMN = 43524,
  IDS_NEED_MARKET = 43533,
  // First of ten consecutive name strings, 44030 to 44039, in the order of the chart numbers.
  IDS_FIRST_CHART = 44030,
};

// Exactly 1 or 0, which the column count and the decimal digits of m_nDataType rely on.
int Checked(const CButton& button) { return button.GetCheck() == BST_CHECKED ? 1 : 0; }

// Any nonzero value ticks the button. Setting a check in code sends no BN_CLICKED, so loading does
// not run the handlers in OnCommand. It does not clear the other radio buttons of a group either,
// which is why the loading code sets every button of a group.
void SetChecked(CButton& button, int nOn) { button.SetCheck(nOn ? BST_CHECKED : BST_UNCHECKED); }

// Counts from 0: chart 3 has string 44033. The chart page matches the entries of its two lists by
// this text, so the names must differ from each other.
std::string ChartName(UINT nChart) { return win::LoadStringText(IDS_FIRST_CHART + nChart); }

}  // namespace

// ---- CBidAskDisplayPage ----

CBidAskDisplayPage::CBidAskDisplayPage(CBidAskModeSheet* pSheet)
    : CModePropertyPage(kTemplateId), m_pSheet(pSheet) {
  SetTemplate(kPageStyle, 260, 190, "顯示");
}

CBidAskModeData& CBidAskDisplayPage::Data() { return m_pSheet->GetWorkingData(); }

BOOL CBidAskDisplayPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD radio = kChild | BS_AUTORADIOBUTTON;
  // Marks the first radio button of a set. Windows clears the other automatic radio buttons only
  // up to the next control with WS_GROUP, so the rotation box and the first market box carry that
  // style too: each ends the radio set before it.
  const DWORD group = WS_GROUP | WS_TABSTOP;
  // CBS_SORT must stay out: entries have to keep the order in which they are added, because
  // selection indexes are turned into chart types, line widths and symbols.
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

  // The height of a combo box rectangle includes the dropped list, hence 6 to 90 here and the
  // bottoms of 260 further down on a page 190 high.
  m_cboSymbol.Create(combo | WS_GROUP, Dlu(8, 6, 120, 90), this, IDC_SYMBOL);
  m_chkTitle.Create("顯示標題", check, Dlu(130, 6, 200, 18), this, IDC_SHOW_TITLE);
  m_sep1.Create("", kChild, Dlu(8, 22, 252, 23), this, IDC_DISPLAY_SEPARATOR1);
  m_chkChart.Create("走勢圖", check, Dlu(8, 28, 70, 40), this, IDC_SHOW_CHART);
  m_chkTab.Create("頁籤", check, Dlu(74, 28, 120, 40), this, IDC_SHOW_TAB);
  m_cboChart.Create(combo, Dlu(124, 26, 252, 120), this, IDC_CHART_TYPE);
  m_radFreq105.Create("5分", radio | group, Dlu(8, 44, 50, 56), this, IDC_FREQ_105);
  m_radFreq101.Create("1分", radio, Dlu(54, 44, 96, 56), this, IDC_FREQ_101);
  m_radFreq115.Create("逐筆", radio, Dlu(100, 44, 142, 56), this, IDC_FREQ_115);
  m_chkRotate.Create("輪播", check | WS_GROUP, Dlu(8, 60, 50, 72), this, IDC_ROTATE);
  m_spinCycle.Create(kChild | WS_TABSTOP, Dlu(54, 58, 100, 72), this, IDC_CYCLE);
  m_cboLineWidth.Create(combo, Dlu(124, 58, 170, 120), this, IDC_LINE_WIDTH);
  m_sep2.Create("", kChild, Dlu(8, 76, 252, 77), this, IDC_DISPLAY_SEPARATOR2);
  m_chkTable.Create("報價表", check, Dlu(8, 82, 70, 94), this, IDC_SHOW_TABLE);
  for (int i = 0; i < kColumnCount; ++i) {
    // Six boxes a row: i = 7 gives x = 8 + 1 * 41 = 49 and y = 98 + 1 * 14 = 112.
    const int x = 8 + (i % 6) * 41;
    const int y = 98 + (i / 6) * 14;
    m_chkColumns[i].Create(("欄" + std::to_string(i + 1)).c_str(), check, Dlu(x, y, x + 40, y + 12),
                           this, IDC_FIRST_COLUMN + static_cast<UINT>(i));
  }
  m_radDataMode1.Create("變動", radio | group, Dlu(8, 128, 60, 140), this, IDC_DATA_MODE_1);
  m_radDataMode0.Create("累計", radio, Dlu(64, 128, 116, 140), this, IDC_DATA_MODE_0);
  m_radLimit1.Create("含漲跌停", radio | group, Dlu(124, 128, 186, 140), this, IDC_LIMIT_1);
  m_radLimit0.Create("不含", radio, Dlu(190, 128, 252, 140), this, IDC_LIMIT_0);
  m_radType0.Create("全部市場", radio | group, Dlu(8, 144, 70, 156), this, IDC_TYPE_ALL);
  m_radTypeSet.Create("選擇市場", radio, Dlu(74, 144, 136, 156), this, IDC_TYPE_SET);
  for (int i = 0; i < kSetCount; ++i) {
    const int x = 8 + i * 41;
    m_chkSets[i].Create(("市場" + std::to_string(i + 1)).c_str(), check | (i == 0 ? WS_GROUP : 0),
                        Dlu(x, 160, x + 40, 172), this, IDC_FIRST_SET + static_cast<UINT>(i));
  }
  m_sep3.Create("", kChild, Dlu(8, 174, 252, 175), this, IDC_DISPLAY_SEPARATOR3);
  m_cboSize.Create(combo, Dlu(8, 176, 60, 260), this, IDC_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(64, 176, 156, 260), this, IDC_DISPLAY_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(160, 176, 252, 260), this, IDC_DISPLAY_DIGIT_FACE);
  // The three statics are placeholders: they stay hidden, and OnPaint passes their ids to
  // DrawSeparator.
  m_sep1.ShowWindow(SW_HIDE);
  m_sep2.ShowWindow(SW_HIDE);
  m_sep3.ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void CBidAskDisplayPage::OnPaint() {
  CPaintDC dc(this);
  for (UINT id : {IDC_DISPLAY_SEPARATOR1, IDC_DISPLAY_SEPARATOR2, IDC_DISPLAY_SEPARATOR3})
    DrawSeparator(&dc, this, id);
}

// While rotation is off the period is neither transferred nor checked, so a number left in the
// disabled spin box cannot make UpdateData fail.
void CBidAskDisplayPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // The period matters only while rotation is on; the controls are made after the first
  // exchange of the dialog base.
  if (Data().GetRotate() && ::IsWindow(m_spinCycle.GetSafeHwnd())) {
    DDX_SpinBox(pDX, IDC_CYCLE, m_spinCycle, 3, 180, 0, m_nCycleTime);
    // Checks the value the line before has just transferred, so the two calls must stay in this
    // order. When saving, a period outside 3 to 180 makes UpdateData return FALSE.
    DDV_MinMaxSpinBox(pDX, IDC_CYCLE, m_spinCycle, 3, 180, 0, m_nCycleTime);
  }
}

// Selects the face by its exact name, searching from the top (-1). An empty or uninstalled face
// falls back to the default face from the string table. If that is missing too, the index is -1
// and nothing is selected; SaveToModeData then leaves the stored face alone.
void CBidAskDisplayPage::SelectFace(CComboBox& box, const std::string& face, UINT nDefaultFaceId) {
  int index = face.empty() ? -1 : box.FindStringExact(-1, face.c_str());
  if (index < 0) index = box.FindStringExact(-1, win::LoadStringText(nDefaultFaceId).c_str());
  box.SetCurSel(index);
}

// Walks two levels, groups and their sub-groups, and lists each sub-group that has at least one
// symbol. Without a stock manager or symbol list the box stays empty.
void CBidAskDisplayPage::FillGroups() {
  m_cboSymbol.ResetContent();
  m_groupSymbols.clear();
  m_strSymbols.clear();
  CQOSymbolListMgr* pMgr = g_pStockMgr ? g_pStockMgr->GetService()->GetSymbolListMgr() : nullptr;
  if (pMgr) {
    const int groups = pMgr->GetGroupCount(kBidAskGroupKind, nullptr);
    for (int g = 0; g < groups; ++g) {
      GroupInfo info{};
      HSYMGROUP hGroup = nullptr;
      if (!pMgr->GetGroupInfo(kBidAskGroupKind, nullptr, g, &info) ||
          !pMgr->GetGroupHandle(kBidAskGroupKind, info.szKey, &hGroup, 0))
        continue;
      const int subs = pMgr->GetGroupCount(kBidAskGroupKind, hGroup);
      for (int s = 0; s < subs; ++s) {
        GroupInfo sub{};
        HSYMGROUP hSub = nullptr;
        // The order of the tests matters: the key from GetGroupInfo is needed for the handle, and
        // the handle for the symbol count. A sub-group is addressed by both keys joined with a
        // comma, as "parent,child".
        if (!pMgr->GetGroupInfo(kBidAskGroupKind, hGroup, s, &sub) ||
            !pMgr->GetGroupHandle(kBidAskGroupKind, std::string(info.szKey) + "," + sub.szKey,
                                  &hSub, 0) ||
            pMgr->GetGroupSymbolCount(hSub) < 1)
          continue;
        std::string symbols;
        pMgr->GetGroupListIDs(hSub, symbols);
        m_cboSymbol.AddString(sub.szName);
        // Added in step with the combo box, so entry i of m_groupSymbols belongs to combo entry i;
        // the search for the current symbol below depends on it.
        m_groupSymbols.push_back(symbols);
        if (!m_strSymbols.empty()) m_strSymbols += ',';
        m_strSymbols += symbols;
      }
    }
  }
  const std::string id = Data().GetID();
  // When no sub-group matches the stored symbol, the first entry is shown. This alone does not
  // change the settings, since selecting in code sends no CBN_SELCHANGE.
  int selected = 0;
  for (size_t i = 0; i < m_groupSymbols.size(); ++i) {
    if (m_groupSymbols[i] == id) {
      selected = static_cast<int>(i);
      break;
    }
  }
  m_cboSymbol.SetCurSel(m_cboSymbol.GetCount() > 0 ? selected : -1);
}

// Rebuilds the page from the working copy and can be run again after the copy has changed: the
// lists are emptied before they are filled, and the page members are overwritten.
void CBidAskDisplayPage::LoadFromModeData() {
  CBidAskModeData& data = Data();
  m_cboTextFace.ResetContent();
  m_cboDigitFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    m_cboTextFace.AddString(face.c_str());
    m_cboDigitFace.AddString(face.c_str());
  }
  FillGroups();

  SetChecked(m_chkChart, data.GetShowChart());
  const BOOL chart = Checked(m_chkChart);
  m_cboChart.ResetContent();
  for (UINT i = 0; i < 10; ++i) m_cboChart.AddString(ChartName(i).c_str());
  // Types count from 1, chart names from 0: type 5 selects index 4, the name with string 44034.
  m_cboChart.SetCurSel(data.GetType() - 1);
  m_cboChart.EnableWindow(chart);
  m_cboLineWidth.EnableWindow(chart);
  m_chkRotate.EnableWindow(chart);
  SetChecked(m_chkTab, data.GetShowTab());
  m_chkTab.EnableWindow(chart);

  SetChecked(m_chkTable, data.GetShowTable());
  const BOOL table = Checked(m_chkTable);
  m_radDataMode1.EnableWindow(table);
  m_radDataMode0.EnableWindow(table);
  for (CButton& box : m_chkColumns) box.EnableWindow(table);

  const int freq = data.GetFreq();
  SetChecked(m_radFreq101, freq == 101);
  SetChecked(m_radFreq115, freq == 115);
  // An interval other than 101 and 115 shows as five minutes; the stored value changes only when
  // the user clicks one of the three buttons.
  SetChecked(m_radFreq105, freq != 101 && freq != 115);

  SetChecked(m_chkTitle, data.GetShowTitle());

  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  SelectFace(m_cboTextFace, data.GetTextFontFace(), IDS_DEFAULT_TEXT_FACE);
  SelectFace(m_cboDigitFace, data.GetDigitFontFace(), IDS_DEFAULT_DIGIT_FACE);

  m_spinCycle.EnableWindow(FALSE);
  SetChecked(m_chkRotate, data.GetRotate());
  // The period can be edited only when the chart shows and rotation is on.
  m_spinCycle.EnableWindow(data.GetRotate() && data.GetShowChart());
  m_nCycleTime = data.GetCycleTime();
  m_spinCycle.SetValue(m_nCycleTime);

  // Filled on the first load only; a repeated load would otherwise append 1 to 5 again.
  if (m_cboLineWidth.GetCount() == 0) {
    for (int i = 1; i <= 5; ++i) m_cboLineWidth.AddString(std::to_string(i).c_str());
  }
  m_cboLineWidth.SetCurSel(data.GetLineWidth() - 1);
  // Index -1 means the selection field of the box, not an entry of its list.
  m_cboLineWidth.SetItemHeight(-1, m_cboLineWidth.GetTextHeight("1"));

  m_nShownColumns = 0;
  for (int i = 0; i < kColumnCount; ++i) {
    // Reduced to 0 or 1 so that the sum is the number of ticked columns, which SaveToModeData
    // tests. The settings hold 13 flags but the page handles only 0 to 11, so flag 12 passes
    // through untouched.
    m_columns[i] = data.IsColumnShown(i) ? 1 : 0;
    m_nShownColumns += m_columns[i];
    SetChecked(m_chkColumns[i], m_columns[i]);
  }

  m_nDataMode = data.GetDataMode() ? 1 : 0;
  SetChecked(m_radDataMode1, m_nDataMode);
  SetChecked(m_radDataMode0, !m_nDataMode);

  m_nDataType = data.GetDataType();
  for (int i = 0; i < kSetCount; ++i) {
    m_sets[i] = data.GetBidAskSet(i);
    SetChecked(m_chkSets[i], m_sets[i]);
  }
  // Type 0 stands for all markets; any other value means a chosen set and enables the market
  // boxes.
  SetChecked(m_radType0, m_nDataType == 0);
  SetChecked(m_radTypeSet, m_nDataType != 0);
  for (CButton& box : m_chkSets) box.EnableWindow(m_nDataType != 0);

  m_nUpDownLimit = data.GetUpDownLimit() ? 1 : 0;
  SetChecked(m_radLimit1, m_nUpDownLimit);
  SetChecked(m_radLimit0, !m_nUpDownLimit);
}

// Serves both boxes, so a click on either stores both states. Controls that depend on a
// switched-off part are disabled but keep their ticks. Both parts may be off for a while, as
// SaveToModeData refuses only when the page is saved.
void CBidAskDisplayPage::OnChartOrTable() {
  CBidAskModeData& data = Data();
  const BOOL chart = Checked(m_chkChart);
  data.SetShowChart(chart);
  m_cboChart.EnableWindow(chart);
  m_chkTab.EnableWindow(chart);
  m_cboLineWidth.EnableWindow(chart);
  m_chkRotate.EnableWindow(chart);
  m_spinCycle.EnableWindow(chart && Checked(m_chkRotate));
  const BOOL table = Checked(m_chkTable);
  data.SetShowTable(table);
  m_radDataMode1.EnableWindow(table);
  m_radDataMode0.EnableWindow(table);
  for (CButton& box : m_chkColumns) box.EnableWindow(table);
}

void CBidAskDisplayPage::OnDataTypeChoice() {
  const BOOL all = Checked(m_radType0);
  for (CButton& box : m_chkSets) box.EnableWindow(!all);
  // The market ticks stay in m_sets, so switching back to the chosen set rebuilds the type from
  // them.
  if (all) {
    m_nDataType = 0;
  } else {
    OnSetFlag();
  }
}

void CBidAskDisplayPage::OnSetFlag() {
  for (int i = 0; i < kSetCount; ++i) m_sets[i] = Checked(m_chkSets[i]);
  // One decimal digit per market, the first market leftmost: ticks 1, 0, 1, 0 give 1010. No ticks
  // give 0, the same value as all markets.
  m_nDataType = 1000 * m_sets[0] + 100 * m_sets[1] + 10 * m_sets[2] + m_sets[3];
}

// All three checks run before the values held by the page are written, so a refusal leaves those
// out of the working copy. What the click handlers have already stored stays there.
BOOL CBidAskDisplayPage::SaveToModeData() {
  if (!Checked(m_chkChart) && !Checked(m_chkTable)) {
    ShowMessageBoxId(this, IDS_NEED_CHART_OR_TABLE, 0);
    return FALSE;
  }
  // An empty set would be stored as type 0 and come back as all markets on the next load.
  if (Checked(m_radTypeSet) &&
      !std::any_of(std::begin(m_sets), std::end(m_sets), [](int flag) { return flag != 0; })) {
    ShowMessageBoxId(this, IDS_NEED_MARKET, 0);
    return FALSE;
  }
  if (m_nShownColumns <= 0) {
    ShowMessageBoxId(this, IDS_NEED_COLUMN, 0);
    return FALSE;
  }
  CBidAskModeData& data = Data();
  // A refused period does not stop the other values from being stored; only SetCycleTime is
  // skipped, and the FALSE is returned at the end.
  const BOOL exchanged = UpdateData(TRUE);
  if (data.GetRotate() && exchanged) data.SetCycleTime(m_nCycleTime);
  data.SetLineWidth(m_cboLineWidth.GetCurSel() + 1);
  std::string face;
  // No selection means that neither the stored nor the default face is installed; the stored name
  // is then kept.
  if (m_cboTextFace.GetCurSel() >= 0) {
    m_cboTextFace.GetLBText(m_cboTextFace.GetCurSel(), face);
    data.SetTextFontFace(face);
  }
  if (m_cboDigitFace.GetCurSel() >= 0) {
    m_cboDigitFace.GetLBText(m_cboDigitFace.GetCurSel(), face);
    data.SetDigitFontFace(face);
  }
  for (int i = 0; i < kColumnCount; ++i) data.ShowColumn(i, m_columns[i]);
  data.SetDataMode(m_nDataMode);
  data.SetUpDownLimit(m_nUpDownLimit);
  data.SetDataType(m_nDataType);
  for (int i = 0; i < kSetCount; ++i) data.SetBidAskSet(i, m_sets[i]);
  // A period the exchange refused would otherwise close the sheet right after the range
  // message and be lost without a word: the page stays open so the user can mend it.
  return exchanged;
}

// Notifications handled here end with TRUE; the rest go on to the base class. Some handlers change
// the working copy, others only the page members that SaveToModeData writes later.
BOOL CBidAskDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  CBidAskModeData& data = Data();
  if (code == CBN_SELCHANGE) {
    switch (id) {
      case IDC_SYMBOL: {
        // The page keeps one text of all listed symbols; a group lists one symbol.
        const std::vector<std::string> symbols =
            win::Split(m_strSymbols, ',', win::SplitEmpty::Drop);
        const int sel = m_cboSymbol.GetCurSel();
        if (sel >= 0 && sel < static_cast<int>(symbols.size()))
          data.SetID(symbols[static_cast<size_t>(sel)]);
        return TRUE;
      }
      case IDC_CHART_TYPE:
        data.SetType(m_cboChart.GetCurSel() + 1);
        return TRUE;
      case IDC_FONT_SIZE:
        data.SetFontSize(m_cboSize.GetSelSize());
        return TRUE;
      default:
        break;
    }
  } else if (code == BN_CLICKED) {
    if (id >= IDC_FIRST_COLUMN && id < IDC_FIRST_COLUMN + kColumnCount) {
      const int index = static_cast<int>(id - IDC_FIRST_COLUMN);
      const int on = Checked(m_chkColumns[index]);
      // The count moves only when the state really changed, so a repeated notification cannot
      // count a column twice. With 3 columns shown, unticking one gives 2.
      if (on != m_columns[index]) m_nShownColumns += on ? 1 : -1;
      m_columns[index] = on;
      return TRUE;
    }
    if (id >= IDC_FIRST_SET && id < IDC_FIRST_SET + kSetCount) {
      OnSetFlag();
      return TRUE;
    }
    switch (id) {
      case IDC_SHOW_CHART:
      case IDC_SHOW_TABLE:
        OnChartOrTable();
        return TRUE;
      case IDC_SHOW_TAB:
        data.SetShowTab(Checked(m_chkTab));
        return TRUE;
      case IDC_FREQ_105:
      case IDC_FREQ_101:
      case IDC_FREQ_115:
        data.SetFreq(Checked(m_radFreq105) ? 105 : Checked(m_radFreq101) ? 101 : 115);
        return TRUE;
      case IDC_ROTATE:
        // Stored at once because DoDataExchange and SaveToModeData ask the settings, not the box,
        // whether the period counts.
        data.SetRotate(Checked(m_chkRotate));
        m_spinCycle.EnableWindow(Checked(m_chkRotate));
        return TRUE;
      case IDC_SHOW_TITLE:
        data.SetShowTitle(Checked(m_chkTitle));
        return TRUE;
      case IDC_DATA_MODE_1:
      case IDC_DATA_MODE_0:
        // 0 only when the second button alone is checked; every other state gives 1.
        m_nDataMode = Checked(m_radDataMode0) && !Checked(m_radDataMode1) ? 0 : 1;
        return TRUE;
      case IDC_LIMIT_1:
      case IDC_LIMIT_0:
        m_nUpDownLimit = Checked(m_radLimit1);
        SetChecked(m_radLimit0, !m_nUpDownLimit);
        return TRUE;
      case IDC_TYPE_ALL:
      case IDC_TYPE_SET:
        OnDataTypeChoice();
        return TRUE;
      default:
        break;
    }
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CBidAskChartPage ----

CBidAskChartPage::CBidAskChartPage(CBidAskModeSheet* pSheet)
    : CModePropertyPage(kTemplateId),
      m_pSheet(pSheet),
      m_checkList({this, &m_lstAvail, &m_lstChosen, &m_btnAdd, &m_btnRemove, &m_btnUp, &m_btnDown},
                  {/*bPrefixMatch=*/true, /*bFocusFollows=*/true}) {
  SetTemplate(kPageStyle, 260, 190, "圖形");
  // The list helper reports user actions through these callbacks. They capture this, which holds
  // because m_checkList is a member of the page and is destroyed with it.
  m_checkList.SetActions({[this] { AddChart(); }, [this] { RemoveChart(); },
                          [this](int d) { MoveChart(d); }, nullptr, [this] { UpdateButtons(); }});
}

CBidAskChartPage::~CBidAskChartPage() = default;

CBidAskModeData& CBidAskChartPage::Data() { return m_pSheet->GetWorkingData(); }

BOOL CBidAskChartPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  // LBS_SORT must stay out: the chosen list's order is itself a setting, and the available charts
  // are listed by number.
  const DWORD list = kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  m_lstAvail.Create(list, Dlu(8, 8, 110, 170), this, IDC_AVAILABLE);
  m_btnAdd.Create("->", kChild | WS_TABSTOP, Dlu(116, 60, 146, 74), this, IDC_ADD);
  m_btnRemove.Create("<-", kChild | WS_TABSTOP, Dlu(116, 80, 146, 94), this, IDC_REMOVE);
  m_lstChosen.Create(list, Dlu(152, 8, 230, 170), this, IDC_CHOSEN);
  m_btnUp.Create("", kChild, Dlu(234, 60, 252, 74), this, IDC_UP);
  m_btnDown.Create("", kChild, Dlu(234, 80, 252, 94), this, IDC_DOWN);
  m_pToolTip = std::make_unique<CToolTipCtrl>();
  if (!m_pToolTip->Create(this)) return FALSE;
  m_pToolTip->AddTool(&m_btnUp, win::LoadStringText(IDS_MOVE_UP).c_str());
  m_pToolTip->AddTool(&m_btnDown, win::LoadStringText(IDS_MOVE_DOWN).c_str());
  m_btnUp.SetBitmap(kIconBitmap, 16, 16, 3, kIconMask);
  m_btnDown.SetBitmap(kIconBitmap, 16, 16, 4, kIconMask);
  LoadFromModeData();
  return TRUE;
}

void CBidAskChartPage::FillAvailable() {
  m_lstAvail.ResetContent();
  for (UINT n = 0; n < kChartCount; ++n) {
    const int index = m_lstAvail.AddString(ChartName(n).c_str());
    // The chart number travels with the entry, because indexes shift once chosen charts are
    // deleted from this list.
    m_lstAvail.SetItemData(index, n);
  }
}

// Offers all ten charts first, then moves the chosen ones over. With chart ids 2, 0 and selected
// id 0, the chosen list shows chart 2 unticked and chart 0 ticked, and eight charts remain
// available.
void CBidAskChartPage::LoadFromModeData() {
  FillAvailable();
  m_chartIDs = Data().GetChartIDs();
  m_selectChartIDs = Data().GetSelectChartIDs();
  m_lstChosen.ResetContent();
  for (UINT id : m_chartIDs) {
    const std::string name = ChartName(id);
    m_checkList.Append(
        name, id,
        std::find(m_selectChartIDs.begin(), m_selectChartIDs.end(), id) != m_selectChartIDs.end());
    const int avail = m_lstAvail.FindStringExact(-1, name.c_str());
    // The index is negative when the name is no longer there, for example for an id stored twice.
    if (avail >= 0) m_lstAvail.DeleteString(static_cast<UINT>(avail));
  }
  m_lstAvail.SetCurSel(m_lstAvail.GetCount() > 0 ? 0 : -1);
  // Selects the last entry; for an empty list this is -1, no selection.
  m_lstChosen.SetCurSel(m_lstChosen.GetCount() - 1);
  UpdateButtons();
}

// Reads the list itself, not m_chartIDs and m_selectChartIDs, which hold only what was last
// loaded. An empty list is accepted: GetTabChartIDs then offers charts 0 to 9. With charts but no
// ticks it offers all the chosen ones.
BOOL CBidAskChartPage::SaveToModeData() {
  std::vector<UINT> all;
  std::vector<UINT> ticked;
  m_checkList.Read(all, ticked, [](DWORD_PTR data) { return static_cast<UINT>(data); });
  Data().SetChartIDs(all);
  Data().SetSelectChartIDs(ticked);
  return TRUE;
}

void CBidAskChartPage::AddChart() {
  if (m_checkList.Add()) UpdateButtons();
}

void CBidAskChartPage::RemoveChart() {
  if (m_checkList.RemoveSelected() < 0) return;
  // Refilling from scratch and then deleting what is still chosen puts the removed chart back at
  // its place in number order instead of at the end.
  FillAvailable();
  for (int i = 0; i < m_lstChosen.GetCount(); ++i) {
    std::string name;
    m_lstChosen.GetText(i, name);
    const int avail = m_lstAvail.FindStringExact(-1, name.c_str());
    if (avail >= 0) m_lstAvail.DeleteString(static_cast<UINT>(avail));
  }
  m_lstAvail.SetCurSel(m_lstAvail.GetCount() > 0 ? 0 : -1);
  UpdateButtons();
}

void CBidAskChartPage::MoveChart(int nDelta) {
  // A negative result means that nothing moved, so the buttons need no update.
  if (m_checkList.MoveSelected(nDelta) >= 0) UpdateButtons();
}

void CBidAskChartPage::UpdateButtons() { m_checkList.UpdateButtons(); }

BOOL CBidAskChartPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The list helper sees each command first; what it does not handle goes to the base class.
  if (m_checkList.OnCommand(wParam)) return TRUE;
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CBidAskModeSheet ----

CBidAskModeSheet::CBidAskModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, kBidAskModeId), m_display(this), m_chart(this) {
  // The order of the pages must match the jump buttons in OnInitDialog: display first with
  // kFirstJumpId, chart second with kFirstJumpId + 1. The pages are members of the sheet, so they
  // live as long as it does.
  AddPage(&m_display);
  AddPage(&m_chart);
}

BOOL CBidAskModeSheet::OnInitDialog() {
  CModePropertySheet::OnInitDialog();
  // The jump buttons have no size but are created visible, as the dialog keyboard handling skips
  // hidden controls. They exist for their mnemonics: Alt+J and Alt+T click them, and OnCommand
  // passes the click to OnJumpToPage.
  const CRect none(0, 0, 0, 0);
  m_btnJumpDisplay.Create("(&J)", WS_CHILD | WS_VISIBLE, none, this, kFirstJumpId);
  m_btnJumpChart.Create("(&T)", WS_CHILD | WS_VISIBLE, none, this, kFirstJumpId + 1);
  return TRUE;
}

BOOL CBidAskModeSheet::RestoreDefaults() { return RestoreDefaultsInto(m_data); }

BOOL CBidAskModeSheet::SaveAsDefaults() { return SaveDefaultsFrom(m_data); }

BOOL CBidAskModeSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A click that OnJumpToPage does not accept continues to the base class like any other command.
  if (HIWORD(wParam) == BN_CLICKED && OnJumpToPage(LOWORD(wParam))) return TRUE;
  return CModePropertySheet::OnCommand(wParam, lParam);
}
