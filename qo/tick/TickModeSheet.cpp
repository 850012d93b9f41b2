/*
 * Builds the settings sheet of a tick page from three property pages (general, chart and
 * rotation), all editing the one CTickModeData that the sheet hands out as its working data. A
 * page creates its controls in code in OnInitDialog, fills them in LoadFromModeData and writes
 * them back in SaveToModeData. A few choices skip that last step and reach the working data at
 * once: the resolved symbol, the two rotate flags and the symbol-id flag. The chart page depends
 * on this, since it looks up the current symbol again whenever it becomes active. The functions in
 * tick_sheet decide which child-window kinds are offered and in what order, for the combo of the
 * general page as well as the list of the rotation page.
 */
#include "qo/tick/TickChildNames.h"
#include "qo/tick/TickModeSheet.h"

#include <algorithm>
#include <memory>

#include "qo/base/AppWnd.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/MarketTag.h"
#include "qo/pane/PaneShared.h"
#include "qo/session/SymbolSearch.h"
#include "qo/tick/TickHTTable.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoUI/ResourceBitmap.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextCase.h"

namespace {

using pane::shared::IDS_DEFAULT_DIGIT_FACE;
using pane::shared::IDS_DEFAULT_TEXT_FACE;
using pane::shared::IDS_MOVE_DOWN;
using pane::shared::IDS_MOVE_UP;
using pane::shared::kChild;
using pane::shared::kIconBitmap;
using pane::shared::kIconMask;
using pane::shared::kPageStyle;
using pane::shared::ListMgr;
using pane::shared::Service;

// The kinds after the first table are offered in front of this one, so that the kinds of the
// first table keep their places from the end of the list.
constexpr int kLaterKindsBefore = 39;

// Layout images: five cells of 64 x 64 in one strip.
constexpr UINT kLayoutBitmap = 54;
constexpr int kLayoutImage = 64;
// Cell i of the strip stands for layout i + 1, so the stored layouts run from 1 to 5.
constexpr int kLayoutIcons = 5;
// The tips are consecutive: icon i takes string 43600 + i, up to 43604 for the fifth.
constexpr UINT kFirstLayoutTip = 43600;
constexpr UINT kSearchTip = 43610;
constexpr int kSearchImage = 2;
constexpr int kUpImage = 3;
constexpr int kDownImage = 4;

// The HT table's entry for "HTType" 0 (no list), before the types.
constexpr char kNoHTType[] = "不指定";

// Symbol types without a CDP line.
constexpr int kNoCdpTypes[] = {26, 27};

// Ids are unique within one page only. The chart page gives 1121, 1151, 1152, 1178 to 1181, 1208
// to 1213 and 1290 to other controls, so an id must be looked up on the page it belongs to.
enum : UINT {
  IDC_STATIC_TEXT = 0xFFFF,
  // General page.
  IDC_SYMBOL = 1121,
  IDC_LIST_NAME = 1122,
  IDC_SEARCH = 1101,
  IDC_CHOOSE_LIST = 1102,
  // First of five consecutive ids, 1103 to 1107. OnCommand gets the icon index as id - 1103, so no
  // other control of this page may take an id in that range.
  IDC_FIRST_LAYOUT = 1103,
  IDC_SUBCHART = 1290,
  IDC_FONT_SIZE = 1291,
  IDC_TEXT_FACE = 1292,
  IDC_DIGIT_FACE = 1293,
  IDC_HT_TYPE = 1294,
  IDC_LOCK_SYMBOL = 1178,
  IDC_UNLOCK_SYMBOL = 1179,
  IDC_SHOW_TAB = 1208,
  IDC_TAB_TOP = 1180,
  IDC_TAB_BOTTOM = 1181,
  IDC_SHOW_TITLE = 1209,
  IDC_GROUP_INFO = 1213,
  IDC_ROTATE = 1210,
  IDC_CYCLE = 1123,
  IDC_SYMBOL_ROTATE = 1211,
  IDC_SYMBOL_CYCLE = 1124,
  IDC_SHOW_SYMBOL_ID = 1212,
  IDC_SEPARATOR1 = 1151,
  IDC_SEPARATOR2 = 1152,
};

enum : UINT {
  // Chart page.
  IDC_PERCENT = 1121,
  // The same button as the fourth entry of kScaleRadios, value 4.
  IDC_SCALE_PERCENT = 1184,
  IDC_LABEL_PRICE = 1185,
  IDC_LABEL_OTHER = 1186,
  IDC_COLOR_ONE = 1187,
  IDC_COLOR_TWO = 1188,
  IDC_VOLUME = 1208,
  IDC_VOLUME_DIFF = 1209,
  IDC_VOLUME_LINEAR = 1189,
  IDC_VOLUME_LOG = 1190,
  IDC_SHOW_IND = 1210,
  IDC_BENCHMARK = 1211,
  IDC_LINE_WIDTH = 1290,
  IDC_MO_PRICE = 1212,
  IDC_ALERT_PRICE = 1213,
  IDC_MAX_MIN = 1214,
  IDC_CDP = 1215,
  IDC_AVG_LINE = 1218,
  IDC_ODD_PRICE_DIF = 1219,
  IDC_ODD_PRICE = 1220,
  IDC_VOLUME_LABEL = 1153,
  IDC_VOLUME_SCALE_LABEL = 1154,
  IDC_CHART_SEPARATOR1 = 1151,
  IDC_CHART_SEPARATOR2 = 1152,
};

// The chart kinds and scales by radio button; the value of the button left out is the one
// stored when no other is checked.
constexpr UINT kChartRadios[] = {1178, 1179, 1180, 1194, 1195, 1196};
// Counted from 1 like the stored value, so this is the third button, id 1180.
constexpr int kChartFallback = 3;
constexpr UINT kScaleRadios[] = {1181, 1182, 1183, 1184, 1191};
// The fourth button, id 1184, which is the percent scale.
constexpr int kScaleFallback = 4;

// Rotation page.
using pane::shared::IDC_ADD;
using pane::shared::IDC_AVAILABLE;
using pane::shared::IDC_DOWN;
using pane::shared::IDC_REMOVE;
using pane::shared::IDC_UP;
constexpr UINT IDC_ROTATION = pane::shared::IDC_CHOSEN;

BOOL Checked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }

void Check(CButton& button, BOOL bCheck) { button.SetCheck(bCheck ? BST_CHECKED : BST_UNCHECKED); }

// The value of the checked radio of a row, the fallback when the others are unchecked.
int RadioValue(CWnd* pPage, const UINT* ids, int nCount, int nFallback) {
  for (int i = 0; i < nCount; ++i) {
    // Values count from 1 and i from 0. With fallback 4 the button at i = 3 is never asked; if the
    // one at i = 4 is checked the result is 5, and if none is, the result is 4.
    if (i + 1 == nFallback) continue;
    auto* button = static_cast<CButton*>(pPage->GetDlgItem(static_cast<int>(ids[i])));
    if (button && Checked(*button)) return i + 1;
  }
  return nFallback;
}

// Sets each button itself, because auto radio buttons clear their neighbours only on a user's
// click. A value outside 1 to nCount leaves the whole row unchecked, and RadioValue then reports
// the fallback of that row.
void CheckRadio(CButton* radios, int nCount, int nValue) {
  for (int i = 0; i < nCount; ++i) Check(radios[i], i + 1 == nValue);
}

// A new key of the symbol, owned by the caller; null without a hub or for an unknown symbol.
std::unique_ptr<CStockKey> NewKey(const std::string& symbol) {
  IStockMgrService* service = Service();
  CStockKey* created = nullptr;
  // The tests run left to right, so NewStockKey is reached only with a service and a non-empty
  // symbol. A failed call resets the pointer, so the unique_ptr never takes over something a
  // failure left behind.
  if (!service || symbol.empty() || !service->NewStockKey(symbol.c_str(), &created, 0))
    created = nullptr;
  return std::unique_ptr<CStockKey>(created);
}

// The result of GetSymbolID is dropped; callers such as NewKey go by whether the string is empty.
std::string WorkingSymbol(CTickModeData& data) {
  std::string symbol;
  data.GetSymbolID(symbol);
  return symbol;
}

}  // namespace

// ---- Kinds ----

namespace tick_sheet {

// Starts with the first table in numeric order, moves the paired kinds next to their neighbours,
// then puts the later kinds in as one block. The order matters to the user: both the combo and the
// available list show it unchanged.
std::vector<int> OfferedKinds() {
  std::vector<int> kinds;
  for (int kind = 1; kind <= tick_child::kFirstTableCount; ++kind) kinds.push_back(kind);
  // Each pair works on the list the pair before it left. A pair (5, 2) would turn 1 2 3 4 5 into 1
  // 5 2 3 4. When two pairs name the same neighbour, the later one ends up closest to it.
  for (const auto& [kind, before] : GetTickKindOrderPairs()) {
    auto it = std::find(kinds.begin(), kinds.end(), static_cast<int>(kind));
    if (it != kinds.end()) kinds.erase(it);
    // Looked up only after the erase, which would have invalidated the iterator. A neighbour that
    // is not in the list gives end(), so the kind goes last.
    auto at = std::find(kinds.begin(), kinds.end(), static_cast<int>(before));
    kinds.insert(at, static_cast<int>(kind));
  }
  auto later = std::find(kinds.begin(), kinds.end(), kLaterKindsBefore);
  // Counts down and inserts each kind in front of the previous one, so the block comes out
  // ascending: 43, 42, 41 end up as 41 42 43 right before kind 39. The iterator has to be taken
  // from insert each time, as the old one is no longer valid.
  for (int kind = tick_child::kClassCount; kind > tick_child::kFirstTableCount; --kind)
    later = kinds.insert(later, kind);
  return kinds;
}

// Kind 1 is offered for layout 1 only and kind 2 is left out for layouts 4 and 5; the other kinds
// are offered for every layout, in the order of OfferedKinds.
std::vector<int> SubchartKinds(int nLayout) {
  std::vector<int> kinds = OfferedKinds();
  auto drop = [&](int kind) {
    kinds.erase(std::remove(kinds.begin(), kinds.end(), kind), kinds.end());
  };
  if (nLayout != 1) drop(1);
  if (nLayout == 4 || nLayout == 5) drop(2);
  return kinds;
}

// The kind chosen here must be one that SubchartKinds keeps for the same layout. Otherwise
// FillSubcharts finds no fallback and leaves the combo without a selection.
int DefaultSubchart(int nLayout) {
  if (nLayout == 1) return 1;
  if (nLayout == 2 || nLayout == 3) return 2;
  return 3;
}

std::string KindName(int nKind) {
  return win::LoadStringText(tick_child::NameId(nKind));
}

}  // namespace tick_sheet

// ---- CTickGeneralPage ----

CTickGeneralPage::CTickGeneralPage(CTickModeSheet* pSheet)
    : CModePropertyPage(kTemplateId), m_pSheet(pSheet) {
  SetTemplate(kPageStyle, 260, 200, "一般");
}

CTickModeData& CTickGeneralPage::Data() { return m_pSheet->GetWorkingData(); }

// The order of the steps counts: placeholders must exist before the icons replace them, the tool
// tip before tools are added, and the spin ranges before values are set. LoadFromModeData comes
// last because it writes to nearly all the controls.
BOOL CTickGeneralPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  BITMAP bm{};
  // The strip has to be at least 320 x 64 to hold the five cells. The size is read only once the
  // bitmap has loaded, and a missing or smaller one ends the dialog before any control is created.
  if (!QOLoadResourceBitmap(kLayoutBitmap, m_bmpLayouts) || !m_bmpLayouts.GetBitmap(&bm) ||
      bm.bmWidth < kLayoutImage * kLayoutIcons || bm.bmHeight < kLayoutImage) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  if (!m_toolTip.Create(this)) return FALSE;
  // The auto style flips the box before the click is reported, so OnCommand already reads the new
  // state.
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  // Only the first button of a row gets WS_GROUP. The next control with WS_GROUP ends the row, so
  // dropping the flag from the check box after a row would change which controls belong together.
  const DWORD radio = kChild | BS_AUTORADIOBUTTON;
  // The height given to these combos includes the dropped list, which is why their rectangles
  // reach over the controls below. There is no sort style: the HT type combo needs its entries to
  // stay in the order they were added.
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  const DWORD edit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  m_labels[0].Create("商品", kChild, Dlu(8, 8, 40, 18), this);
  m_edtSymbol.Create(edit, Dlu(42, 6, 150, 18), this, IDC_SYMBOL);
  m_btnSearch.Create("", kChild | WS_TABSTOP, Dlu(152, 5, 166, 19), this, IDC_SEARCH);
  m_labels[1].Create("清單", kChild, Dlu(8, 24, 40, 34), this);
  m_edtList.Create(kChild | WS_BORDER | ES_READONLY, Dlu(42, 22, 150, 34), this, IDC_LIST_NAME);
  m_btnList.Create("...", kChild | WS_TABSTOP, Dlu(152, 22, 180, 34), this, IDC_CHOOSE_LIST);
  m_sep1.Create("", kChild, Dlu(8, 38, 252, 40), this, IDC_SEPARATOR1);
  for (int i = 0; i < kLayoutIcons; ++i)
    m_placeholders[i].Create("", kChild, Dlu(8 + i * 49, 44, 54 + i * 49, 86), this,
                             IDC_FIRST_LAYOUT + static_cast<UINT>(i));
  m_labels[2].Create("子視窗", kChild, Dlu(8, 92, 40, 102), this);
  m_cboSubchart.Create(combo, Dlu(42, 90, 150, 200), this, IDC_SUBCHART);
  m_labels[5].Create("鉅額類型", kChild, Dlu(156, 92, 194, 102), this);
  m_cboHTType.Create(combo, Dlu(196, 90, 252, 160), this, IDC_HT_TYPE);
  m_sep2.Create("", kChild, Dlu(8, 106, 252, 108), this, IDC_SEPARATOR2);
  m_radLock.Create("鎖定商品", radio | WS_GROUP | WS_TABSTOP, Dlu(8, 112, 80, 124), this,
                   IDC_LOCK_SYMBOL);
  m_radUnlock.Create("不鎖定商品", radio, Dlu(84, 112, 160, 124), this, IDC_UNLOCK_SYMBOL);
  m_chkShowTab.Create("顯示頁籤", check | WS_GROUP, Dlu(8, 126, 80, 138), this, IDC_SHOW_TAB);
  m_radTabTop.Create("上方", radio | WS_GROUP | WS_TABSTOP, Dlu(84, 126, 130, 138), this,
                     IDC_TAB_TOP);
  m_radTabBottom.Create("下方", radio, Dlu(134, 126, 180, 138), this, IDC_TAB_BOTTOM);
  m_chkShowTitle.Create("顯示標題", check | WS_GROUP, Dlu(8, 140, 80, 152), this, IDC_SHOW_TITLE);
  m_chkGroupInfo.Create("顯示群組資訊", check, Dlu(84, 140, 180, 152), this, IDC_GROUP_INFO);
  m_chkShowSymbolID.Create("顯示代碼", check, Dlu(184, 140, 252, 152), this, IDC_SHOW_SYMBOL_ID);
  m_chkRotate.Create("子視窗輪播", check, Dlu(8, 154, 80, 166), this, IDC_ROTATE);
  m_spinCycle.Create(kChild | WS_TABSTOP, Dlu(84, 154, 130, 166), this, IDC_CYCLE);
  m_labels[3].Create("秒", kChild, Dlu(134, 156, 150, 166), this);
  m_chkSymbolRotate.Create("商品輪播", check, Dlu(8, 168, 80, 180), this, IDC_SYMBOL_ROTATE);
  m_spinSymbolCycle.Create(kChild | WS_TABSTOP, Dlu(84, 168, 130, 180), this, IDC_SYMBOL_CYCLE);
  m_labels[4].Create("秒", kChild, Dlu(134, 170, 150, 180), this);
  m_cboSize.Create(combo, Dlu(8, 184, 60, 260), this, IDC_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(64, 184, 156, 260), this, IDC_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(160, 184, 252, 260), this, IDC_DIGIT_FACE);
  // The bounds 3 and 180 are repeated in the exchange calls of SaveToModeData, so the two places
  // must change together.
  for (CQOSpinBox* spin : {&m_spinCycle, &m_spinSymbolCycle}) {
    spin->SetRange(3, 180);
    spin->SetDP(0);
  }

  m_toolTip.AddTool(&m_btnSearch, win::LoadStringText(kSearchTip).c_str());
  for (int i = 0; i < kLayoutIcons; ++i) {
    // Takes over the id of the placeholder, so clicks on the icon arrive with ids from 1103 on.
    m_icons[i].ReplaceControl(this, IDC_FIRST_LAYOUT + static_cast<UINT>(i));
    m_icons[i].SetBitmap(&m_bmpLayouts, kLayoutImage, kLayoutImage, i, kIconMask);
    m_toolTip.AddTool(&m_icons[i],
                      win::LoadStringText(kFirstLayoutTip + static_cast<UINT>(i)).c_str());
  }
  CheckLayout(0);
  // The separator statics stay hidden; OnPaint passes their ids to DrawSeparator instead.
  m_sep1.ShowWindow(SW_HIDE);
  m_sep2.ShowWindow(SW_HIDE);
  m_btnSearch.SetBitmap(kIconBitmap, 16, 16, kSearchImage, kIconMask);
  LoadFromModeData();
  return TRUE;
}

void CTickGeneralPage::OnPaint() {
  // Must be constructed even if nothing were drawn: it validates the update region, and without it
  // Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  DrawSeparator(&dc, this, IDC_SEPARATOR1);
  DrawSeparator(&dc, this, IDC_SEPARATOR2);
}

std::string CTickGeneralPage::EditText() {
  std::string text;
  m_edtSymbol.GetWindowText(text);
  return text;
}

// Selects the stored face, or the default face named in the string table when the stored one is
// empty or not installed. If neither is in the box the index is -1, nothing is selected, and
// SaveToModeData then leaves the stored face as it was.
void CTickGeneralPage::FillFaces(CComboBox& box, const std::string& face, UINT nDefaultFaceId) {
  int index = face.empty() ? -1 : box.FindStringExact(-1, face.c_str());
  if (index < 0) index = box.FindStringExact(-1, win::LoadStringText(nDefaultFaceId).c_str());
  box.SetCurSel(index);
}

void CTickGeneralPage::LoadFromModeData() {
  CTickModeData& data = Data();
  // Ends a busy state left by OnCancel, so that leaving the symbol box triggers a lookup again.
  m_bBusy = FALSE;
  // Emptied before filling, so a repeated load does not list the faces twice.
  m_cboTextFace.ResetContent();
  m_cboDigitFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    m_cboTextFace.AddString(face.c_str());
    m_cboDigitFace.AddString(face.c_str());
  }

  std::string symbol = WorkingSymbol(data);
  // A page without a symbol starts with the first one of its list, and that symbol goes into the
  // working data just below. Without a service it stays empty.
  if (symbol.empty()) {
    IStockMgrService* service = Service();
    if (service) service->GetFirstSymbol(symbol, data.GetListID(TRUE));
  }
  m_strSymbol = symbol;
  data.SetSymbolID(symbol, FALSE, FALSE);
  // Keeps the text exactly as shown. OnKillActive and OnSearchButton compare the edit box with it
  // to tell whether the user typed something new.
  m_strSymbolText.clear();
  if (!symbol.empty()) GetSymbolInfoText(symbol, m_strSymbolText);
  m_edtSymbol.SetWindowText(m_strSymbolText.c_str());

  Check(m_chkShowSymbolID, data.GetShowSymbolID());
  Check(m_chkSymbolRotate, data.GetSymbolRotate());
  m_spinSymbolCycle.EnableWindow(data.GetSymbolRotate() ? TRUE : FALSE);
  m_spinSymbolCycle.SetValue(data.GetSymbolCycleTime());
  Check(m_radLock, data.GetLockSymbol());
  Check(m_radUnlock, !data.GetLockSymbol());

  // The page works on its own copy of the list reference. ChooseList changes only this copy, and
  // SaveToModeData writes it back.
  if (const CListID* list = data.GetListID(FALSE))
    m_list.SetData(list->GetType(), list->GetID(), 1);
  ShowListName();

  // GetPageType prefers the forced page type and is not range-checked, so a value such as 7 is
  // shown as layout 5 rather than as no icon at all.
  const int layout = std::clamp(data.GetPageType(), 1, kLayoutIcons);
  CheckLayout(layout - 1);
  FillSubcharts(layout, data.GetSubchart());
  m_cboHTType.ResetContent();
  m_cboHTType.AddString(kNoHTType);
  // Types count from 1 and the entry for no type is already at 0, so the position in the combo
  // equals the stored HTType. SaveToModeData depends on that when it stores the bare index.
  for (int type = 1; type <= ht_table::HTTypeCount(); ++type)
    m_cboHTType.AddString(ht_table::HTTypeOf(type)->pszName);
  const int htType = data.GetHTType();
  // A stored type beyond the table selects entry 0.
  m_cboHTType.SetCurSel(htType >= 0 && htType < m_cboHTType.GetCount() ? htType : 0);

  Check(m_chkShowTab, data.GetShowTab());
  // Reads the check box, so it has to follow the line that sets it.
  EnableTabAlign();
  Check(m_radTabTop, data.GetTabAlignType() == 1);
  Check(m_radTabBottom, data.GetTabAlignType() != 1);
  Check(m_chkShowTitle, data.GetShowTitle());
  Check(m_chkGroupInfo, data.GetShowGroupInfo());

  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  FillFaces(m_cboTextFace, data.GetTextFontFace(), IDS_DEFAULT_TEXT_FACE);
  FillFaces(m_cboDigitFace, data.GetDigitFontFace(), IDS_DEFAULT_DIGIT_FACE);

  Check(m_chkRotate, data.GetRotate());
  m_spinCycle.EnableWindow(data.GetRotate() ? TRUE : FALSE);
  m_spinCycle.SetValue(data.GetCycleTime());
}

// User and trade lists share one name lookup and groups have their own. For another list type, or
// without a manager, the name stays empty and the box is cleared.
void CTickGeneralPage::ShowListName() {
  std::string name;
  CQOSymbolListMgr* mgr = ListMgr();
  if (mgr) {
    const int type = m_list.GetType();
    if (type == LIST_TYPE_USER || type == LIST_TYPE_TRADE)
      mgr->GetQOSymbolListName(m_list.GetID(), type, name);
    else if (type == LIST_TYPE_GROUP)
      mgr->GetGroupName(1, m_list.GetID(), name, 0);
  }
  m_edtList.SetWindowText(name.c_str());
}

void CTickGeneralPage::ChooseList() {
  CQOSymbolListMgr* mgr = ListMgr();
  if (!mgr) return;
  // The dialog gets copies of the type and id, so leaving it without a choice does not touch
  // m_list.
  int type = m_list.GetType();
  std::string id = m_list.GetID();
  if (!mgr->DoSelectUI(mgr->GetSymbolTableMgr(), this, &type, &id, 0, 0)) return;
  m_list.SetData(type, id, 1);
  ShowListName();
}

// Keeps the icons exclusive, which GetCheckedLayout needs because it stops at the first checked
// one.
void CTickGeneralPage::CheckLayout(int nIndex) {
  for (int i = 0; i < kLayoutIcons; ++i)
    m_icons[i].SetCheck(i == nIndex ? BST_CHECKED : BST_UNCHECKED);
}

// Turns the icon index into the layout number, and gives layout 1 when no icon is checked.
int CTickGeneralPage::GetCheckedLayout() const {
  for (int i = 0; i < kLayoutIcons; ++i)
    if (m_icons[i].GetCheck() == BST_CHECKED) return i + 1;
  return 1;
}

// Keeps the wanted kind if the layout offers it and takes the layout's default otherwise. With
// layout 4 and kind 1, kinds 1 and 2 are not in the list, wanted stays -1 and kind 3 is selected.
void CTickGeneralPage::FillSubcharts(int nLayout, int nKind) {
  m_cboSubchart.ResetContent();
  int wanted = -1;
  int fallback = -1;
  for (int kind : tick_sheet::SubchartKinds(nLayout)) {
    const int index = m_cboSubchart.AddString(tick_sheet::KindName(kind).c_str());
    // Positions shift with the layout, so the kind travels as item data and must be read back from
    // there, not from the index.
    m_cboSubchart.SetItemData(index, static_cast<DWORD_PTR>(kind));
    if (kind == nKind) wanted = index;
    if (kind == tick_sheet::DefaultSubchart(nLayout)) fallback = index;
  }
  m_cboSubchart.SetCurSel(wanted >= 0 ? wanted : fallback);
}

void CTickGeneralPage::EnableTabAlign() {
  const BOOL on = Checked(m_chkShowTab);
  m_radTabTop.EnableWindow(on);
  m_radTabBottom.EnableWindow(on);
}

BOOL CTickGeneralPage::ResolveSymbol(const std::string& text) {
  std::string symbol;
  std::string info;
  // While this is set OnSymbolKillFocus returns at once, so a focus change during the lookup
  // cannot start a second one.
  m_bBusy = TRUE;
  const BOOL found = ResolveSymbolText(this, text, symbol, info);
  m_bBusy = FALSE;
  // A failed lookup leaves the symbol, its text and the working data as they were.
  if (!found) return FALSE;
  m_strSymbol = symbol;
  m_strSymbolText = info;
  // Stored now rather than on saving, so the chart page finds the new symbol when it is opened
  // next.
  Data().SetSymbolID(symbol, FALSE, FALSE);
  m_edtSymbol.SetWindowText(info.c_str());
  return TRUE;
}

void CTickGeneralPage::OnSearchButton() {
  const std::string text = EditText();
  // The symbol as shown opens a fresh search.
  ResolveSymbol(win::EqualNoCase(text, m_strSymbolText) ? std::string() : text);
}

void CTickGeneralPage::OnSymbolKillFocus() {
  if (m_bBusy) return;
  CWnd* focus = CWnd::GetFocus();
  // When the focus goes to Cancel the text is not resolved; an unknown symbol would otherwise pull
  // the focus back and keep the user from cancelling.
  CWnd* cancel = m_pSheet->GetDlgItem(IDCANCEL);
  if (focus && cancel && focus->m_hWnd == cancel->m_hWnd) return;
  const std::string text = EditText();
  // Clears only the page's copies. The working data keeps its symbol, and OnKillActive takes it
  // from there again if the box is still empty.
  if (text.empty()) {
    m_strSymbol.clear();
    m_strSymbolText.clear();
    return;
  }
  if (!ResolveSymbol(text)) m_edtSymbol.SetFocus();
}

void CTickGeneralPage::OnCancel() {
  // Keeps the focus changes of the closing dialog from starting a lookup.
  m_bBusy = TRUE;
  CModePropertyPage::OnCancel();
}

// Settles the symbol before the page is left. An empty box falls back to the working symbol,
// unchanged text with a known symbol needs no lookup, and anything else must resolve, or FALSE
// keeps the page active with the focus in the box.
BOOL CTickGeneralPage::OnKillActive() {
  const std::string text = EditText();
  if (text.empty()) {
    m_strSymbol = WorkingSymbol(Data());
  } else if (!win::EqualNoCase(text, m_strSymbolText) || m_strSymbol.empty()) {
    if (!ResolveSymbol(text)) {
      m_edtSymbol.SetFocus();
      return FALSE;
    }
  }
  return CModePropertyPage::OnKillActive();
}

BOOL CTickGeneralPage::PreTranslateMessage(MSG* pMsg) {
  // Key codes of letters are the capitals; 'x' would be F9.
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'X' && m_btnSearch.IsWindowEnabled()) {
    // Alt+X acts as the search button while that button is enabled.
    OnSearchButton();
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
      pMsg->hwnd == m_edtSymbol.GetSafeHwnd()) {
    // Enter in the symbol box resolves the text. Returning TRUE keeps the key from reaching the
    // dialog, where it would press the default button.
    if (!ResolveSymbol(EditText())) m_edtSymbol.SetFocus();
    return TRUE;
  }
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

// Copies the controls to the working data. It takes m_strSymbol and not the text of the box, so
// the text must have been resolved before. Combos without a selection leave their stored value
// alone.
BOOL CTickGeneralPage::SaveToModeData() {
  CTickModeData& data = Data();
  data.SetSymbolID(m_strSymbol, FALSE, FALSE);
  // OnCommand has already stored this flag at the click, so it matches the check box. With
  // rotation off the spin box is disabled and the stored time is kept.
  if (data.GetSymbolRotate()) {
    // A private exchange object checks this one control without running the exchange of the whole
    // page. On failure the old time stays and the rest is still saved.
    CDataExchange dx(this, TRUE);
    DDX_SpinBox(&dx, IDC_SYMBOL_CYCLE, m_spinSymbolCycle, 3, 180, 0, m_nSymbolCycleTime);
    DDV_MinMaxSpinBox(&dx, IDC_SYMBOL_CYCLE, m_spinSymbolCycle, 3, 180, 0, m_nSymbolCycleTime);
    if (!dx.m_bFail) data.SetSymbolCycleTime(m_nSymbolCycleTime);
  }
  data.SetLockSymbol(Checked(m_radLock) ? 1 : 0);
  if (CListID* list = data.GetListID(FALSE)) list->SetData(m_list.GetType(), m_list.GetID(), 1);
  data.SetLayout(GetCheckedLayout());
  data.SetShowTab(Checked(m_chkShowTab) ? 1 : 0);
  if (Checked(m_radTabTop))
    data.SetTabAlignType(1);
  else if (Checked(m_radTabBottom))
    data.SetTabAlignType(2);
  data.SetShowTitle(Checked(m_chkShowTitle) ? 1 : 0);
  data.SetShowGroupInfo(Checked(m_chkGroupInfo) ? 1 : 0);
  const int sel = m_cboSubchart.GetCurSel();
  // Reads the kind from the item data; the index would depend on the layout.
  if (sel >= 0) data.SetSubchart(static_cast<int>(m_cboSubchart.GetItemData(sel)));
  if (m_cboHTType.GetCurSel() >= 0) data.SetHTType(m_cboHTType.GetCurSel());
  data.SetFontSize(m_cboSize.GetSelSize());
  std::string face;
  if (m_cboTextFace.GetCurSel() >= 0) {
    m_cboTextFace.GetLBText(m_cboTextFace.GetCurSel(), face);
    data.SetTextFontFace(face);
  }
  if (m_cboDigitFace.GetCurSel() >= 0) {
    m_cboDigitFace.GetLBText(m_cboDigitFace.GetCurSel(), face);
    data.SetDigitFontFace(face);
  }
  if (data.GetRotate()) {
    CDataExchange dx(this, TRUE);
    DDX_SpinBox(&dx, IDC_CYCLE, m_spinCycle, 3, 180, 0, m_nCycleTime);
    DDV_MinMaxSpinBox(&dx, IDC_CYCLE, m_spinCycle, 3, 180, 0, m_nCycleTime);
    if (!dx.m_bFail) data.SetCycleTime(m_nCycleTime);
  }
  return TRUE;
}

BOOL CTickGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  CTickModeData& data = Data();
  if (code == BN_CLICKED) {
    if (id >= IDC_FIRST_LAYOUT && id < IDC_FIRST_LAYOUT + kLayoutIcons) {
      const int index = static_cast<int>(id - IDC_FIRST_LAYOUT);
      // The selected kind has to be read before FillSubcharts empties the combo. It survives the
      // change if the new layout offers it too.
      int kind = -1;
      if (m_cboSubchart.GetCurSel() >= 0)
        kind = static_cast<int>(m_cboSubchart.GetItemData(m_cboSubchart.GetCurSel()));
      CheckLayout(index);
      FillSubcharts(index + 1, kind);
      return TRUE;
    }
    switch (id) {
      case IDC_SEARCH:
        OnSearchButton();
        return TRUE;
      case IDC_CHOOSE_LIST:
        ChooseList();
        return TRUE;
      case IDC_SHOW_TAB:
        EnableTabAlign();
        return TRUE;
      case IDC_ROTATE:
        // Goes to the working data at once, because SaveToModeData asks the data and not the box
        // whether to read the cycle time.
        data.SetRotate(Checked(m_chkRotate) ? 1 : 0);
        m_spinCycle.EnableWindow(data.GetRotate() ? TRUE : FALSE);
        return TRUE;
      case IDC_SYMBOL_ROTATE:
        data.SetSymbolRotate(Checked(m_chkSymbolRotate) ? 1 : 0);
        m_spinSymbolCycle.EnableWindow(data.GetSymbolRotate() ? TRUE : FALSE);
        return TRUE;
      case IDC_SHOW_SYMBOL_ID:
        data.SetShowSymbolID(Checked(m_chkShowSymbolID) ? 1 : 0);
        return TRUE;
      default:
        break;
    }
  } else if (id == IDC_SYMBOL && code == EN_KILLFOCUS) {
    OnSymbolKillFocus();
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CTickChartPage ----

CTickChartPage::CTickChartPage(CTickModeSheet* pSheet)
    : CModePropertyPage(kTemplateId), m_pSheet(pSheet) {
  SetTemplate(kPageStyle, 260, 200, "走勢圖");
}

CTickModeData& CTickChartPage::Data() { return m_pSheet->GetWorkingData(); }

BOOL CTickChartPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD radio = kChild | BS_AUTORADIOBUTTON;
  const DWORD group = radio | WS_GROUP | WS_TABSTOP;
  static const char* const kChartTexts[] = {"樣式一", "樣式二", "樣式三",
                                            "樣式四", "樣式五", "樣式六"};
  static const char* const kScaleTexts[] = {"座標一", "座標二", "座標三", "百分比", "座標五"};
  m_labels[0].Create("圖形", kChild, Dlu(8, 8, 40, 18), this);
  // Three columns by two rows: i = 4 is column 1, row 1, which gives x 102 to 160 and y 18 to 30.
  for (int i = 0; i < 6; ++i)
    m_radChart[i].Create(
        kChartTexts[i], i == 0 ? group : radio,
        Dlu(42 + (i % 3) * 60, 6 + (i / 3) * 12, 100 + (i % 3) * 60, 18 + (i / 3) * 12), this,
        kChartRadios[i]);
  m_labels[1].Create("座標", kChild, Dlu(8, 34, 40, 44), this);
  // The second row leaves out the middle column: the percent button at index 3 ends at x 98, and
  // the spin box and its % label fill the gap up to 156.
  const int scaleX[] = {42, 102, 162, 42, 162};
  const int scaleY[] = {32, 32, 32, 44, 44};
  for (int i = 0; i < 5; ++i)
    m_radScale[i].Create(kScaleTexts[i], i == 0 ? group : radio,
                         Dlu(scaleX[i], scaleY[i], scaleX[i] + 56, scaleY[i] + 12), this,
                         kScaleRadios[i]);
  m_spinPercent.Create(kChild | WS_TABSTOP, Dlu(100, 44, 140, 56), this, IDC_PERCENT);
  m_spinPercent.SetRange(1, 100);
  m_spinPercent.SetDP(0);
  m_labels[2].Create("%", kChild, Dlu(142, 46, 156, 56), this);
  m_radLabelPrice.Create("價格", group, Dlu(8, 60, 60, 72), this, IDC_LABEL_PRICE);
  m_radLabelOther.Create("漲跌", radio, Dlu(64, 60, 120, 72), this, IDC_LABEL_OTHER);
  m_radColorOne.Create("單色", group, Dlu(130, 60, 190, 72), this, IDC_COLOR_ONE);
  m_radColorTwo.Create("漲跌色", radio, Dlu(194, 60, 252, 72), this, IDC_COLOR_TWO);
  m_sep1.Create("", kChild, Dlu(8, 74, 252, 76), this, IDC_CHART_SEPARATOR1);

  // Left column: the user's order and alert marks, then the volume group.
  m_chkMOPrice.Create("委託價", check, Dlu(8, 80, 124, 92), this, IDC_MO_PRICE);
  m_chkAlertPrice.Create("警示價", check, Dlu(8, 92, 124, 104), this, IDC_ALERT_PRICE);
  m_lblVolume.Create("成交量", kChild, Dlu(8, 104, 124, 114), this, IDC_VOLUME_LABEL);
  m_sep2.Create("", kChild, Dlu(8, 114, 124, 116), this, IDC_CHART_SEPARATOR2);
  // Deliberately without the auto style: ToggleVolume reads the old state and sets the new one
  // itself, and an automatic flip beforehand would cancel it out.
  m_chkVolume.Create("顯示成交量", kChild | WS_TABSTOP | BS_CHECKBOX, Dlu(8, 118, 124, 130), this,
                     IDC_VOLUME);
  m_lblVolumeScale.Create("量座標", kChild, Dlu(8, 134, 40, 144), this, IDC_VOLUME_SCALE_LABEL);
  m_radVolumeLinear.Create("線性", group, Dlu(42, 132, 80, 144), this, IDC_VOLUME_LINEAR);
  m_radVolumeLog.Create("對數", radio, Dlu(84, 132, 124, 144), this, IDC_VOLUME_LOG);
  m_chkVolumeDiff.Create("量差", check, Dlu(8, 146, 124, 158), this, IDC_VOLUME_DIFF);
  m_chkShowInd.Create("顯示指標", check, Dlu(8, 160, 124, 172), this, IDC_SHOW_IND);

  // Right column.
  m_chkBenchmark.Create("顯示參考指數", check, Dlu(130, 80, 252, 92), this, IDC_BENCHMARK);
  m_chkMaxMin.Create("最高最低價", check, Dlu(130, 94, 252, 106), this, IDC_MAX_MIN);
  m_chkCDP.Create("CDP", check, Dlu(130, 108, 252, 120), this, IDC_CDP);
  m_chkAvgLine.Create("均價線", check, Dlu(130, 122, 252, 134), this, IDC_AVG_LINE);
  m_chkOddPriceDif.Create("零股價差", check, Dlu(130, 136, 252, 148), this, IDC_ODD_PRICE_DIF);
  m_chkOddPrice.Create("零股價格", check, Dlu(130, 150, 252, 162), this, IDC_ODD_PRICE);
  m_labels[3].Create("線寬", kChild, Dlu(130, 166, 160, 176), this);
  m_cboLineWidth.Create(kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                        Dlu(162, 164, 200, 240), this, IDC_LINE_WIDTH);
  m_sep1.ShowWindow(SW_HIDE);
  m_sep2.ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void CTickChartPage::OnPaint() {
  CPaintDC dc(this);
  DrawSeparator(&dc, this, IDC_CHART_SEPARATOR1);
  DrawSeparator(&dc, this, IDC_CHART_SEPARATOR2);
}

void CTickChartPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // The percentage counts only with the percent scale; the controls come after the dialog
  // base's first exchange.
  if (::IsWindow(m_spinPercent.GetSafeHwnd()) && Checked(m_radScale[3])) {
    // Runs through UpdateData in SaveToModeData, and m_nPercent is refreshed only here, so it is
    // current only while scale 4 is checked.
    DDX_SpinBox(pDX, IDC_PERCENT, m_spinPercent, 1, 100, 0, m_nPercent);
    DDV_MinMaxSpinBox(pDX, IDC_PERCENT, m_spinPercent, 1, 100, 0, m_nPercent);
  }
}

void CTickChartPage::LoadFromModeData() {
  CTickModeData& data = Data();
  CheckRadio(m_radChart, 6, data.GetChart());
  CheckRadio(m_radScale, 5, data.GetYScale());
  // Whatever is not 1 counts as the second choice, so one button of the pair is always checked.
  Check(m_radLabelPrice, data.GetYLabel() == 1);
  Check(m_radLabelOther, data.GetYLabel() != 1);
  Check(m_radColorOne, data.GetLineColor() == 1);
  Check(m_radColorTwo, data.GetLineColor() != 1);
  m_spinPercent.SetValue(data.GetPercent());
  // Filled only once, so a later load does not append the widths again.
  if (m_cboLineWidth.GetCount() == 0)
    for (int i = 1; i <= 5; ++i) m_cboLineWidth.AddString(std::to_string(i).c_str());
  // Width 1 to 5 is index 0 to 4, so the default width 2 selects index 1. A width outside that
  // range clears the selection, and saving then keeps the stored width.
  m_cboLineWidth.SetCurSel(data.GetLineWidth() - 1);
  m_cboLineWidth.SetItemHeight(0, m_cboLineWidth.GetTextHeight("1"));
  Check(m_chkBenchmark, data.GetShowBenchmark());
  Check(m_chkShowInd, data.GetShowInd());
  // The marks of the user's orders and fills and the alert lines are offered: the trade reports
  // fill the marks and a user has no other way to turn them on.
  Check(m_chkMOPrice, data.GetShowMOPrice());
  Check(m_chkAlertPrice, data.GetShowAlertPrice());
  Check(m_chkMaxMin, data.GetShowMaxMinPrice());
  Check(m_chkCDP, data.GetShowCDP());
  Check(m_chkAvgLine, data.GetShowAvgLine());

  // Owned here and released at the end of the function; it is null for an unknown symbol and is
  // passed on as such.
  const std::unique_ptr<CStockKey> key = NewKey(WorkingSymbol(data));
  if (HasOddLotTradeTime(key.get())) {
    m_chkOddPriceDif.ShowWindow(SW_SHOW);
    m_chkOddPrice.ShowWindow(SW_SHOW);
    Check(m_chkOddPriceDif, data.GetOddPriceDif());
    Check(m_chkOddPrice, data.GetOddPrice());
  } else {
    m_chkOddPriceDif.ShowWindow(SW_HIDE);
    m_chkOddPrice.ShowWindow(SW_HIDE);
  }

  // One number covers two boxes: 1 is no volume, 3 is volume with the difference box, and other
  // values are volume without it.
  if (data.GetVolume() == 1) {
    for (CButton* b : {&m_chkVolume, &m_radVolumeLinear, &m_radVolumeLog, &m_chkVolumeDiff})
      Check(*b, FALSE);
    EnableVolumeChoices(FALSE);
  } else {
    Check(m_chkVolume, TRUE);
    EnableVolumeChoices(TRUE);
    Check(m_radVolumeLinear, data.GetVolumeScale() == 1);
    Check(m_radVolumeLog, data.GetVolumeScale() != 1);
    Check(m_chkVolumeDiff, data.GetVolume() == 3);
  }
}

void CTickChartPage::EnableVolumeChoices(BOOL bEnable) {
  for (CButton* b : {&m_radVolumeLinear, &m_radVolumeLog, &m_chkVolumeDiff})
    b->EnableWindow(bEnable);
}

// Switches the volume group by hand. Turning it off remembers the scale and the difference box
// before clearing them, and turning it on puts them back: with linear and difference checked, it
// keeps 1 and TRUE and restores both on the next click.
void CTickChartPage::ToggleVolume() {
  if (Checked(m_chkVolume)) {
    Check(m_chkVolume, FALSE);
    // Must be read before the loop below unchecks the buttons; 0 records that neither scale was
    // checked.
    m_nKeptScale = Checked(m_radVolumeLinear) ? 1 : Checked(m_radVolumeLog) ? 2 : 0;
    m_bKeptDiff = Checked(m_chkVolumeDiff);
    for (CButton* b : {&m_radVolumeLinear, &m_radVolumeLog, &m_chkVolumeDiff}) Check(*b, FALSE);
    EnableVolumeChoices(FALSE);
  } else {
    Check(m_chkVolume, TRUE);
    EnableVolumeChoices(TRUE);
    Check(m_radVolumeLinear, m_nKeptScale == 1);
    Check(m_radVolumeLog, m_nKeptScale == 2);
    Check(m_chkVolumeDiff, m_bKeptDiff);
  }
}

BOOL CTickChartPage::OnSetActive() {
  // Undoes the disabling from an earlier visit, since the symbol may have changed on the general
  // page meanwhile.
  m_chkCDP.EnableWindow(TRUE);
  const std::unique_ptr<CStockKey> key = NewKey(WorkingSymbol(Data()));
  // Without a key the type is 0, which is not in the table, so the box stays usable.
  const int type = key ? key->GetSymbolType() : 0;
  if (std::find(std::begin(kNoCdpTypes), std::end(kNoCdpTypes), type) != std::end(kNoCdpTypes)) {
    // Turned off in the working data as well as in the box, so the setting goes even if this page
    // is not saved afterwards.
    Data().SetShowCDP(0);
    Check(m_chkCDP, FALSE);
    m_chkCDP.EnableWindow(FALSE);
  }
  return CModePropertyPage::OnSetActive();
}

BOOL CTickChartPage::SaveToModeData() {
  // Runs DoDataExchange. If the percentage is refused, the page returns before any value has been
  // written.
  if (!UpdateData(TRUE)) return FALSE;
  CTickModeData& data = Data();
  data.SetChart(RadioValue(this, kChartRadios, 6, kChartFallback));
  data.SetYScale(RadioValue(this, kScaleRadios, 5, kScaleFallback));
  data.SetYLabel(Checked(m_radLabelPrice) ? 1 : 2);
  data.SetLineColor(Checked(m_radColorOne) ? 1 : 2);
  data.SetVolumeScale(Checked(m_radVolumeLinear) ? 1 : 2);
  // With another scale m_nPercent was not read from the control, so the stored percentage is left
  // alone.
  if (Checked(m_radScale[3])) data.SetPercent(m_nPercent);
  data.SetShowBenchmark(Checked(m_chkBenchmark) != FALSE);
  // Unchecked gives 1, whatever the difference box says; checked gives 3 with the difference and 2
  // without.
  data.SetVolume(!Checked(m_chkVolume) ? 1 : Checked(m_chkVolumeDiff) ? 3 : 2);
  data.SetShowInd(Checked(m_chkShowInd) ? 1 : 0);
  if (m_cboLineWidth.GetCurSel() >= 0) data.SetLineWidth(m_cboLineWidth.GetCurSel() + 1);
  data.SetShowMOPrice(Checked(m_chkMOPrice) ? 1 : 0);
  data.SetShowAlertPrice(Checked(m_chkAlertPrice) ? 1 : 0);
  data.SetShowMaxMinPrice(Checked(m_chkMaxMin) ? 1 : 0);
  data.SetShowCDP(Checked(m_chkCDP) ? 1 : 0);
  data.SetShowAvgLine(Checked(m_chkAvgLine) ? 1 : 0);
  data.SetOddPriceDif(Checked(m_chkOddPriceDif) != FALSE);
  data.SetOddPrice(Checked(m_chkOddPrice) ? 1 : 0);
  return TRUE;
}

BOOL CTickChartPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_VOLUME && code == BN_CLICKED) {
    ToggleVolume();
    return TRUE;
  }
  if (id == IDC_PERCENT && code == EN_SETFOCUS) {
    // Entering the percentage selects the percent scale, without which the number would not be
    // read on saving.
    CheckRadio(m_radScale, 5, 4);
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CTickRotationPage ----

CTickRotationPage::CTickRotationPage(CTickModeSheet* pSheet)
    : CModePropertyPage(kTemplateId),
      m_pSheet(pSheet),
      m_checkList(
          {this, &m_lstAvail, &m_lstRotate, &m_btnAdd, &m_btnRemove, &m_btnUp, &m_btnDown}) {
  SetTemplate(kPageStyle, 260, 200, "輪播");
  // The actions capture this page, and the helper was given the addresses of its controls, so a
  // page object must not be copied or moved. The windows themselves are created only later, in
  // OnInitDialog.
  m_checkList.SetActions({[this] { Add(); }, [this] { Remove(); }, [this](int d) { Move(d); },
                          [this] { UpdateButtons(); }, [this] { UpdateButtons(); }});
}

CTickModeData& CTickRotationPage::Data() { return m_pSheet->GetWorkingData(); }

BOOL CTickRotationPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  if (!m_toolTip.Create(this)) return FALSE;
  const DWORD list = kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  m_lstAvail.Create(list, Dlu(8, 8, 104, 190), this, IDC_AVAILABLE);
  m_btnAdd.Create("->", kChild | WS_TABSTOP, Dlu(110, 60, 140, 74), this, IDC_ADD);
  m_btnRemove.Create("<-", kChild | WS_TABSTOP, Dlu(110, 80, 140, 94), this, IDC_REMOVE);
  m_lstRotate.Create(list, Dlu(146, 8, 230, 190), this, IDC_ROTATION);
  m_btnUp.Create("", kChild, Dlu(234, 60, 252, 74), this, IDC_UP);
  m_btnDown.Create("", kChild, Dlu(234, 80, 252, 94), this, IDC_DOWN);
  m_toolTip.AddTool(&m_btnUp, win::LoadStringText(IDS_MOVE_UP).c_str());
  m_toolTip.AddTool(&m_btnDown, win::LoadStringText(IDS_MOVE_DOWN).c_str());
  m_btnUp.SetBitmap(kIconBitmap, 16, 16, kUpImage, kIconMask);
  m_btnDown.SetBitmap(kIconBitmap, 16, 16, kDownImage, kIconMask);
  LoadFromModeData();
  return TRUE;
}

// Lists the offered kinds that are not in the rotation, in their offered order. It needs m_kinds
// and a filled rotation list first.
void CTickRotationPage::FillAvailable() {
  m_lstAvail.ResetContent();
  for (int kind : m_kinds) {
    const std::string name = tick_sheet::KindName(kind);
    // The match goes by the displayed name, so kinds must have different names to be told apart
    // here.
    if (m_lstRotate.FindStringExact(-1, name.c_str()) >= 0) continue;
    const int index = m_lstAvail.AddString(name.c_str());
    m_lstAvail.SetItemData(index, static_cast<DWORD_PTR>(kind));
  }
}

void CTickRotationPage::LoadFromModeData() {
  CTickModeData& data = Data();
  m_kinds = tick_sheet::OfferedKinds();
  m_rotate = data.GetRotatePaneID();
  m_selected = data.GetSelectRotatePaneID();
  m_lstRotate.ResetContent();
  // Keeps the saved order and ticks the kinds the user selected: rotation 3, 5, 7 with selection 5
  // gives three rows, of which only the middle one is ticked.
  for (unsigned kind : m_rotate)
    m_checkList.Append(tick_sheet::KindName(static_cast<int>(kind)), kind,
                       std::find(m_selected.begin(), m_selected.end(), kind) != m_selected.end());
  m_lstRotate.SetCurSel(m_lstRotate.GetCount() - 1);
  // Has to follow the loop above, because it skips what the rotation list already holds.
  FillAvailable();
  m_lstAvail.SetCurSel(m_lstAvail.GetCount() > 0 ? 0 : -1);
  if (m_lstRotate.GetCount() > 0 && m_lstRotate.GetCurSel() < 0) m_lstRotate.SetCurSel(0);
  UpdateButtons();
}

void CTickRotationPage::Add() {
  if (m_checkList.Add()) UpdateButtons();
}

void CTickRotationPage::Remove() {
  if (m_checkList.RemoveSelected() < 0) return;
  const int availSel = m_lstAvail.GetCurSel();
  // Rebuilds the list instead of appending, so the removed kind returns to its offered place.
  FillAvailable();
  // Keeps the old position where it can: no selection becomes row 0, row 9 of a list now holding
  // five becomes row 4, and an empty list gives -1.
  m_lstAvail.SetCurSel(std::min(std::max(availSel, 0), m_lstAvail.GetCount() - 1));
  UpdateButtons();
}

void CTickRotationPage::Move(int nDelta) {
  if (m_checkList.MoveSelected(nDelta) >= 0) UpdateButtons();
}

void CTickRotationPage::UpdateButtons() { m_checkList.UpdateButtons(); }

BOOL CTickRotationPage::SaveToModeData() {
  std::vector<unsigned> all;
  std::vector<unsigned> ticked;
  // Every row goes into the first vector and the ticked ones into the second. If none is ticked
  // the second is empty, and GetActiveRotatePaneID then uses the whole rotation.
  m_checkList.Read(all, ticked, [](DWORD_PTR data) { return static_cast<unsigned>(data); });
  Data().SetRotatePaneID(all);
  Data().SetSelectRotatePaneID(ticked);
  return TRUE;
}

BOOL CTickRotationPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_checkList.OnCommand(wParam)) return TRUE;
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CTickModeSheet ----

CTickModeSheet::CTickModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, CTickModeData::kModeId),
      m_general(this),
      m_chart(this),
      m_rotation(this) {
  // The order fixes the page indexes 0, 1 and 2 that the jump buttons in OnInitDialog count on.
  AddPage(&m_general);
  AddPage(&m_chart);
  AddPage(&m_rotation);
}

BOOL CTickModeSheet::OnInitDialog() {
  const BOOL result = CModePropertySheet::OnInitDialog();
  // Only their mnemonics show: each jumps to page (id - 1115).
  const CRect none(0, 0, 0, 0);
  // The id decides the target, not the order of creation: offset 0 is the general page, 1 the
  // chart page and 2 the rotation page.
  m_btnJumpGeneral.Create("(&D)", WS_CHILD | WS_VISIBLE, none, this, kFirstJumpId);
  m_btnJumpRotation.Create("(&T)", WS_CHILD | WS_VISIBLE, none, this, kFirstJumpId + 2);
  m_btnJumpChart.Create("(&P)", WS_CHILD | WS_VISIBLE, none, this, kFirstJumpId + 1);
  return result;
}

BOOL CTickModeSheet::RestoreDefaults() { return RestoreDefaultsInto(m_data); }

BOOL CTickModeSheet::SaveAsDefaults() { return SaveDefaultsFrom(m_data); }
