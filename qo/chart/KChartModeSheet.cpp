/*
 * Runs the settings dialog of the K-line pane: builds the general and chart-type pages control by
 * control and joins them with the main-chart and sub-chart pages in one sheet. Both pages reach
 * the sheet's working CKChartModeData through their parent window and edit it in place. Check
 * boxes and radio buttons write there at once, while spin box values and font faces wait for
 * SaveToModeData. Typed symbols are resolved on Enter, on loss of focus and when the page is left,
 * with m_bValidating keeping the focus check from starting a second lookup. The chart-type page
 * stores its choices for every frequency, not just the current one.
 */
#include "qo/chart/KChartModeSheet.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/base/PeriodIterator.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/session/SymbolSearch.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"
#include "win/Module.h"

// Supplies the runtime class that KcDataOf needs to recognise the sheet as a page's parent.
IMPLEMENT_DYNCREATE(CKChartModeSheet, CModePropertySheet)

namespace {

constexpr DWORD kKcPageStyle = WS_CHILD | DS_SETFONT;
constexpr DWORD kKcChild = WS_CHILD | WS_VISIBLE;
constexpr UINT kKcIconBitmap = 55;
constexpr COLORREF kKcIconMask = RGB(192, 192, 192);
constexpr int kKcSearchImage = 2;
constexpr UINT kKcSearchTip = 43610;
constexpr UINT kKcDefaultTextFace = 36021;
constexpr UINT kKcDefaultDigitFace = 36022;
constexpr UINT kKcNoChartText = 43520;
constexpr UINT kKcBoxAmountText = 44062;
// Sub-charts 0 to 4 count when the main chart is hidden; the sixth does not. GetChartType uses the
// same five.
constexpr int kKcSubChartsChecked = 5;

// Ids need to be unique only within one page, because each page handles the commands of its own
// children. IDC_KC_SEARCH and IDC_KC_PAN are used by both pages.
enum : UINT {
  // General page (318).
  IDC_KC_SYMBOL = 1121,
  IDC_KC_LIST_NAME = 1122,
  IDC_KC_SEARCH = 1101,
  IDC_KC_CHOOSE_LIST = 1102,
  IDC_KC_LOCK = 1178,
  IDC_KC_UNLOCK = 1179,
  IDC_KC_FREQ = 1290,
  IDC_KC_FONT_SIZE = 1291,
  IDC_KC_LINE_WIDTH = 1292,
  IDC_KC_TEXT_FACE = 1293,
  IDC_KC_DIGIT_FACE = 1294,
  IDC_KC_GRID = 1208,
  IDC_KC_ROTATE = 1209,
  IDC_KC_CYCLE = 1123,
  IDC_KC_SYMBOL_ID = 1210,
  IDC_KC_HIGH_LOW = 1211,
  IDC_KC_INSPECT = 1212,
  IDC_KC_DR = 1213,
  IDC_KC_PAN = 1222,
  // First of four consecutive ids, 1151 to 1154; creation and OnPaint both count up from it.
  IDC_KC_FIRST_SEPARATOR = 1151,
};

// 1292, 1123 and 1151 also occur on the general page with other meanings, so a handler must use
// the names that belong to its page.
enum : UINT {
  // Chart-type page (319).
  IDC_KC_BOX_MODE = 1292,
  IDC_KC_BOX_SIZE = 1124,
  IDC_KC_REVERSAL = 1123,
  IDC_KC_LINES = 1126,
  IDC_KC_PERCENT_LABEL = 1151,
  IDC_KC_HIDDEN = 1152,
  IDC_KC_COORD_LINEAR = 1182,
  IDC_KC_COORD_LOG = 1184,
  IDC_KC_COMPARE = 1125,
  IDC_KC_TYPE_PF = 1186,
  IDC_KC_TYPE_TLB = 1189,
};

// The type radios by type 0 to 6, and the order in which a click reads them.
constexpr UINT kKcTypeRadios[] = {1181, 1183, 1185, 1186, 1187, 1188, 1189};
// WriteType takes the first checked radio in this order, so 6 is tested before 5.
constexpr int kKcTypeReadOrder[] = {0, 1, 2, 3, 4, 6, 5};

BOOL KcChecked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }
void KcCheck(CButton& button, BOOL bCheck) {
  button.SetCheck(bCheck ? BST_CHECKED : BST_UNCHECKED);
}

// Null while there is no stock manager, so callers test the result before using it.
IStockMgrService* KcService() { return g_pStockMgr ? g_pStockMgr->GetService() : nullptr; }

// The settings' symbol, else the current symbol of their watch list.
std::string KcSymbolOrFirst(CKChartModeData& data, const std::string& symbol) {
  // The fallback is only returned, never stored, so showing it leaves the settings' symbol empty.
  if (!symbol.empty()) return symbol;
  std::string first;
  if (IStockMgrService* service = KcService())
    service->GetFirstSymbol(first, data.GetListID(FALSE));
  return first;
}

// Tries the stored face, then the default face named by the string resource. If neither is
// installed the index is -1 and the box has no selection, in which case SaveToModeData keeps the
// stored face.
void KcSelectFace(CComboBox& box, const std::string& face, UINT nDefaultFaceId) {
  int index = face.empty() ? -1 : box.FindStringExact(-1, face.c_str());
  if (index < 0) index = box.FindStringExact(-1, win::LoadStringText(nDefaultFaceId).c_str());
  box.SetCurSel(index);
}

// Both boxes offer the same faces. They are emptied first because each load of the page calls this
// again.
void KcFillFaces(CComboBox& text, CComboBox& digit) {
  text.ResetContent();
  digit.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    text.AddString(face.c_str());
    digit.AddString(face.c_str());
  }
}

// The sheet a page sits in; its working settings are the pages' data.
CKChartModeData& KcDataOf(CModePropertyPage* pPage) {
  // The lookup works only while the page's parent is a CKChartModeSheet. Otherwise the one static
  // object is returned, so callers get a valid reference, but what they write there reaches no
  // sheet.
  auto* sheet = DYNAMIC_DOWNCAST(CKChartModeSheet, pPage->GetParentWnd());
  static CKChartModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

// Compares window handles, not CWnd pointers, because MFC may hand out a temporary CWnd for the
// focused window.
BOOL KcIsCancel(CModePropertyPage* pPage, CWnd* pFocus) {
  CWnd* sheet = pPage->GetParentWnd();
  CWnd* cancel = sheet ? sheet->GetDlgItem(IDCANCEL) : nullptr;
  return pFocus && cancel && pFocus->m_hWnd == cancel->m_hWnd;
}

}  // namespace

// ---- CKChartGeneralPage ----

CKChartGeneralPage::CKChartGeneralPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(kKcPageStyle, 260, 150, "一般");
}

CKChartModeData& CKChartGeneralPage::Data() { return KcDataOf(this); }

// The controls are created here from dialog units, so nothing may touch them earlier.
// LoadFromModeData comes last because it fills the controls.
BOOL CKChartGeneralPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD check = kKcChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD radio = kKcChild | BS_AUTORADIOBUTTON;
  const DWORD combo = kKcChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  m_labels[0].Create("商品", kKcChild, Dlu(8, 8, 40, 18), this);
  m_edtSymbol.Create(kKcChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, Dlu(42, 6, 150, 18), this,
                     IDC_KC_SYMBOL);
  m_btnSearch.Create("", kKcChild | WS_TABSTOP, Dlu(152, 5, 166, 19), this, IDC_KC_SEARCH);
  // WS_GROUP starts the radio group: checking one of the two lock buttons clears the other.
  m_radLock.Create("鎖定", radio | WS_GROUP | WS_TABSTOP, Dlu(172, 6, 210, 18), this, IDC_KC_LOCK);
  m_radUnlock.Create("不鎖定", radio, Dlu(212, 6, 252, 18), this, IDC_KC_UNLOCK);
  m_labels[1].Create("清單", kKcChild, Dlu(8, 24, 40, 34), this);
  m_edtList.Create(kKcChild | WS_BORDER | ES_READONLY, Dlu(42, 22, 150, 34), this,
                   IDC_KC_LIST_NAME);
  m_btnList.Create("...", kKcChild | WS_TABSTOP, Dlu(152, 22, 180, 34), this, IDC_KC_CHOOSE_LIST);
  // Separators lie 22 units apart: the first spans y 38 to 40, the fourth 104 to 106.
  for (int i = 0; i < 4; ++i)
    m_seps[i].Create("", kKcChild, Dlu(8, 38 + i * 22, 252, 40 + i * 22), this,
                     IDC_KC_FIRST_SEPARATOR + static_cast<UINT>(i));
  m_labels[2].Create("週期", kKcChild, Dlu(8, 46, 40, 56), this);
  m_cboFreq.Create(combo, Dlu(42, 44, 120, 200), this, IDC_KC_FREQ);
  m_labels[3].Create("線寬", kKcChild, Dlu(130, 46, 160, 56), this);
  m_cboLineWidth.Create(combo, Dlu(162, 44, 200, 120), this, IDC_KC_LINE_WIDTH);
  m_cboSize.Create(combo, Dlu(8, 66, 60, 160), this, IDC_KC_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(64, 66, 156, 160), this, IDC_KC_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(160, 66, 252, 160), this, IDC_KC_DIGIT_FACE);
  m_chkGrid.Create("格線", check | WS_GROUP, Dlu(8, 88, 80, 100), this, IDC_KC_GRID);
  m_chkSymbolID.Create("顯示代碼", check, Dlu(84, 88, 160, 100), this, IDC_KC_SYMBOL_ID);
  m_chkHighLow.Create("最高最低價", check, Dlu(164, 88, 252, 100), this, IDC_KC_HIGH_LOW);
  m_chkInspect.Create("固定顯示數值", check, Dlu(8, 102, 80, 114), this, IDC_KC_INSPECT);
  m_chkDR.Create("除權息", check, Dlu(84, 102, 160, 114), this, IDC_KC_DR);
  m_chkPan.Create("提供此頁", check, Dlu(164, 102, 252, 114), this, IDC_KC_PAN);
  m_chkRotate.Create("商品輪播", check, Dlu(8, 126, 80, 138), this, IDC_KC_ROTATE);
  m_spinCycle.Create(kKcChild | WS_TABSTOP, Dlu(84, 126, 130, 138), this, IDC_KC_CYCLE);
  m_labels[4].Create("秒", kKcChild, Dlu(134, 128, 150, 138), this);
  // The same limits, 3 to 180 seconds, are repeated in DoDataExchange and must change together.
  m_spinCycle.SetRange(3, 180);
  // The separator windows stay hidden; OnPaint hands their ids to DrawSeparator, so they must
  // still exist.
  for (CStatic& sep : m_seps) sep.ShowWindow(SW_HIDE);
  if (m_toolTip.Create(this))
    m_toolTip.AddTool(&m_btnSearch, win::LoadStringText(kKcSearchTip).c_str());
  m_btnSearch.SetBitmap(kKcIconBitmap, 16, 16, kKcSearchImage, kKcIconMask);
  LoadFromModeData();
  return TRUE;
}

void CKChartGeneralPage::OnPaint() {
  CPaintDC dc(this);
  for (UINT i = 0; i < 4; ++i) DrawSeparator(&dc, this, IDC_KC_FIRST_SEPARATOR + i);
}

void CKChartGeneralPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // MFC runs a data exchange while the dialog initialises, before OnInitDialog has created the
  // spin box; without this test that exchange would use a window that does not exist.
  if (!::IsWindow(m_spinCycle.GetSafeHwnd())) return;
  DDX_SpinBox(pDX, IDC_KC_CYCLE, m_spinCycle, 3, 180, 0, m_nCycleTime);
  // The range is enforced only while rotation is on, so a leftover value in the disabled box
  // cannot stop the page from being saved.
  if (KcChecked(m_chkRotate))
    DDV_MinMaxSpinBox(pDX, IDC_KC_CYCLE, m_spinCycle, 3, 180, 0, m_nCycleTime);
}

std::string CKChartGeneralPage::EditText() {
  std::string text;
  m_edtSymbol.GetWindowText(text);
  return text;
}

// Shows the stored symbol, or the watch list's first one when none is stored. A symbol shown this
// way enters the settings only when CheckSymbol later resolves the text, as it does when the page
// is left.
void CKChartGeneralPage::LoadSymbol() {
  m_bValidating = FALSE;
  CKChartModeData& data = Data();
  std::string symbol;
  data.GetSymbolID(symbol);
  symbol = KcSymbolOrFirst(data, symbol);
  std::string text;
  // When the lookup fails, the last good text stays and is shown again.
  if (!symbol.empty() && GetSymbolInfoText(symbol, text)) m_strSymbolText = text;
  m_edtSymbol.SetWindowText(m_strSymbolText.c_str());
}

// Turns list text of the form "type,id" into a display name. The name argument is written only on
// success, so a caller can leave its box alone on FALSE.
BOOL CKChartGeneralPage::ListNameOf(const std::string& listText, std::string& name) {
  CQOSymbolListMgr* mgr = KcService() ? KcService()->GetSymbolListMgr() : nullptr;
  if (!mgr || listText.empty()) return FALSE;
  // The type is a single character and the id starts after the comma: "3,ABC" gives type 3 and id
  // "ABC", while "3" alone gives an empty id.
  const int type = listText[0] - '0';
  const std::string id = listText.size() > 2 ? listText.substr(2) : std::string();
  std::string found;
  BOOL ok = FALSE;
  switch (type) {
    case LIST_TYPE_USER:
    case LIST_TYPE_TRADE:
      ok = mgr->GetQOSymbolListName(id, type, found);
      break;
    case LIST_TYPE_GROUP:
      ok = mgr->GetGroupName(1, id, found, 1);
      break;
    case LIST_TYPE_SPECIAL:
      ok = mgr->GetGroupName(3, id, found, 1);
      break;
    default: {
      // Any other kind shows the default list, or nothing when there is none.
      const int index = mgr->GetDefaultListIdx();
      QOSymbolListInfo info{};
      if (index >= 0 && mgr->GetQOSymbolListInfo(index, &info, LIST_TYPE_USER)) found = info.szName;
      // Success even without a default list: the name is then empty and the caller blanks its box.
      ok = TRUE;
      break;
    }
  }
  if (ok) name = found;
  return ok;
}

// Copies the working settings into the controls. It can run repeatedly, so lists are emptied or
// checked before they are filled.
void CKChartGeneralPage::LoadFromModeData() {
  CKChartModeData& data = Data();
  KcFillFaces(m_cboTextFace, m_cboDigitFace);
  LoadSymbol();
  KcCheck(m_chkSymbolID, data.GetShowSymbolID());
  KcCheck(m_chkRotate, data.GetSymbolRotate());
  // The seconds can be edited only while rotation is on; the rotate click in OnCommand keeps this
  // in step.
  m_spinCycle.EnableWindow(data.GetSymbolRotate() ? TRUE : FALSE);
  m_spinCycle.SetValue(data.GetSymbolCycleTime());
  KcCheck(m_radLock, data.GetLockSymbol());
  KcCheck(m_radUnlock, !data.GetLockSymbol());

  // The list box only displays a name; the list itself changes through ChooseList.
  m_edtList.EnableWindow(FALSE);
  if (const CListID* list = data.GetListID(FALSE)) {
    std::string name;
    if (ListNameOf(list->GetText(), name)) m_edtList.SetWindowText(name.c_str());
  }
  KcCheck(m_chkGrid, data.GetShowGrid());

  m_cboFreq.ResetContent();
  for (CPeriodIterator it = CPeriodIterator::Begin(); it != CPeriodIterator::End(); ++it) {
    const int code = it.GetCode();
    const int index = m_cboFreq.AddString(CFrequencyUtility::GetDlgString(code).c_str());
    // The code travels as item data because a list position is not a frequency code. The match
    // below and the CBN_SELCHANGE handler both read it back.
    m_cboFreq.SetItemData(index, static_cast<DWORD_PTR>(code));
  }
  m_cboFreq.DeleteString(0);
  // Frequency 1 is shown as 2. Setting the selection from code sends no CBN_SELCHANGE, so the
  // settings keep 1 until the user picks an entry.
  const int wanted = data.GetFreq() == 1 ? 2 : data.GetFreq();
  // Stays -1 when no entry has the code, which leaves the box without a selection.
  int selected = -1;
  for (int i = 0; i < m_cboFreq.GetCount(); ++i)
    if (static_cast<int>(m_cboFreq.GetItemData(i)) == wanted) selected = i;
  m_cboFreq.SetCurSel(selected);

  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  KcSelectFace(m_cboTextFace, data.GetTextFontFace(), kKcDefaultTextFace);
  KcSelectFace(m_cboDigitFace, data.GetDigitFontFace(), kKcDefaultDigitFace);

  if (m_cboLineWidth.GetCount() == 0)
    for (int i = 1; i <= 5; ++i) m_cboLineWidth.AddString(std::to_string(i).c_str());
  // Position is width minus one: width 3 selects position 2. The handler in OnCommand adds the one
  // back.
  m_cboLineWidth.SetCurSel(data.GetLineWidth() - 1);
  m_cboLineWidth.SetItemHeight(0, m_cboLineWidth.GetTextHeight("1"));

  KcCheck(m_chkHighLow, data.GetShowHighLowPrice());
  KcCheck(m_chkInspect, data.GetFixedShowInspectWnd());
  // This switch is stored by page number, the index SelectPages uses when it copies the switches
  // into the page flags.
  KcCheck(m_chkPan, data.GetShowPan(CKChartModeSheet::kGeneral));
  // Uses the stored value because GetShowDR also depends on the frequency and could show a set
  // switch as off.
  KcCheck(m_chkDR, data.GetStoredShowDR());
}

// Resolves the text to a symbol, shows its description and stores it in the working settings. The
// search button and Alt+X pass an empty text. On FALSE both the edit and the settings are
// unchanged.
BOOL CKChartGeneralPage::CheckSymbol(const std::string& text) {
  // Set before the lookup, which can take the focus from the edit; OnSymbolKillFocus returns at
  // once while it is set.
  m_bValidating = TRUE;
  std::string symbol;
  std::string info;
  if (!ResolveSymbolText(this, text, symbol, info)) return FALSE;
  m_strSymbolText = info;
  m_edtSymbol.SetWindowText(info.c_str());
  // A new symbol brings its benchmark as the compare symbol when the settings have none.
  if (Data().SetSymbolID(symbol, FALSE, TRUE)) Data().EnsureCompareSymbol();
  m_bValidating = FALSE;
  return TRUE;
}

void CKChartGeneralPage::OnSymbolKillFocus() {
  CWnd* focus = CWnd::GetFocus();
  // The focus is null when it goes to a window of another thread, and Cancel must work even with
  // an unusable symbol in the edit; neither case starts a lookup.
  if (m_bValidating || !focus || KcIsCancel(this, focus)) return;
  const std::string text = EditText();
  // An empty edit is let through here; OnKillActive fills it again when the page is left.
  if (!text.empty() && !CheckSymbol(text)) m_edtSymbol.SetFocus();
}

// Lets the user pick a watch list, starting from the current one, or from the user type with an
// empty id when there is none.
void CKChartGeneralPage::ChooseList() {
  IStockMgrService* service = KcService();
  CQOSymbolListMgr* mgr = service ? service->GetSymbolListMgr() : nullptr;
  if (!mgr) return;
  CListID* list = Data().GetListID(FALSE);
  int type = list ? list->GetType() : LIST_TYPE_USER;
  std::string id = list ? list->GetID() : std::string();
  // The selection writes its result through the two pointers; when it returns FALSE, the name
  // shown and the stored list remain.
  if (!mgr->DoSelectUI(service->GetSymbolTableMgr(), this, &type, &id, 0, FALSE)) return;
  // Builds the form that both ListNameOf and CListID::FromString read: type 2 with id "AB" becomes
  // "2,AB".
  const std::string text = std::to_string(type) + "," + id;
  std::string name;
  if (ListNameOf(text, name)) m_edtList.SetWindowText(name.c_str());
  CListID chosen;
  // Text that does not parse leaves the stored list as it was.
  if (chosen.FromString(text)) Data().SetListID(&chosen);
}

void CKChartGeneralPage::OnCancel() {
  // Closing moves the focus, so the flag goes up first to prevent a symbol lookup during a cancel.
  m_bValidating = TRUE;
  CModePropertyPage::OnCancel();
}

// The property sheet calls this when the user changes page or presses OK. Returning FALSE keeps
// this page active, so an unresolved symbol cannot be left behind.
BOOL CKChartGeneralPage::OnKillActive() {
  const std::string text = EditText();
  if (!text.empty()) {
    const BOOL ok = CheckSymbol(text);
    // Cleared before the result is tested, so the focus check works again after a failure as well.
    m_bValidating = FALSE;
    if (!ok) {
      m_edtSymbol.SetFocus();
      return FALSE;
    }
  } else {
    // An emptied edit is not an error: the stored symbol, or the list's first, comes back.
    LoadSymbol();
  }
  return CModePropertyPage::OnKillActive();
}

BOOL CKChartGeneralPage::PreTranslateMessage(MSG* pMsg) {
  // Alt+X is the keyboard form of the search button and does nothing while that button is
  // disabled.
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'X' || pMsg->wParam == 'x') &&
      m_btnSearch.IsWindowEnabled()) {
    CheckSymbol(std::string());
    m_bValidating = FALSE;
    return TRUE;
  }
  // Enter in the symbol edit is consumed here; passed on, it would press the dialog's default
  // button instead of checking the symbol.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
      pMsg->hwnd == m_edtSymbol.GetSafeHwnd()) {
    const BOOL ok = CheckSymbol(EditText());
    m_bValidating = FALSE;
    if (!ok) m_edtSymbol.SetFocus();
    return TRUE;
  }
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

// Stores only what the clicks have not already written: the rotation seconds and the two font
// faces. FALSE from the exchange means a value failed its range check, and nothing is stored.
BOOL CKChartGeneralPage::SaveToModeData() {
  if (!UpdateData(TRUE)) return FALSE;
  CKChartModeData& data = Data();
  // With rotation off the seconds were not range checked, so the stored ones are kept.
  if (data.GetSymbolRotate()) data.SetSymbolCycleTime(m_nCycleTime);
  std::string face;
  // Without a selection the stored face stays; a face that is not installed here is therefore not
  // lost unless a default was selected in its place.
  if (m_cboTextFace.GetCurSel() >= 0) {
    m_cboTextFace.GetLBText(m_cboTextFace.GetCurSel(), face);
    data.SetTextFontFace(face);
  }
  if (m_cboDigitFace.GetCurSel() >= 0) {
    m_cboDigitFace.GetLBText(m_cboDigitFace.GetCurSel(), face);
    data.SetDigitFontFace(face);
  }
  return TRUE;
}

BOOL CKChartGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  CKChartModeData& data = Data();
  // Clicks go straight into the sheet's working settings, so other pages see them before anything
  // is saved.
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_KC_LOCK:
      case IDC_KC_UNLOCK:
        // Either radio may have sent the click, so the state is read from the lock button for
        // both.
        data.SetLockSymbol(KcChecked(m_radLock));
        return TRUE;
      case IDC_KC_GRID:
        data.SetShowGrid(KcChecked(m_chkGrid));
        return TRUE;
      case IDC_KC_ROTATE:
        data.SetSymbolRotate(KcChecked(m_chkRotate));
        m_spinCycle.EnableWindow(KcChecked(m_chkRotate));
        return TRUE;
      case IDC_KC_SYMBOL_ID:
        data.SetShowSymbolID(KcChecked(m_chkSymbolID));
        return TRUE;
      case IDC_KC_HIGH_LOW:
        data.SetShowHighLowPrice(KcChecked(m_chkHighLow));
        return TRUE;
      case IDC_KC_INSPECT:
        data.SetFixedShowInspectWnd(KcChecked(m_chkInspect));
        return TRUE;
      case IDC_KC_DR:
        data.SetShowDR(KcChecked(m_chkDR) ? 1 : 0);
        return TRUE;
      case IDC_KC_PAN:
        data.SetShowPan(CKChartModeSheet::kGeneral, KcChecked(m_chkPan) ? 1 : 0);
        return TRUE;
      case IDC_KC_SEARCH: {
        CheckSymbol(std::string());
        m_bValidating = FALSE;
        return TRUE;
      }
      case IDC_KC_CHOOSE_LIST:
        ChooseList();
        return TRUE;
      default:
        break;
    }
  } else if (code == CBN_SELCHANGE) {
    switch (id) {
      case IDC_KC_FREQ:
        if (m_cboFreq.GetCurSel() >= 0) {
          data.SetFreq(static_cast<int>(m_cboFreq.GetItemData(m_cboFreq.GetCurSel())));
          KcCheck(m_chkDR, data.GetStoredShowDR());
        }
        return TRUE;
      case IDC_KC_FONT_SIZE:
        data.SetFontSize(m_cboSize.GetSelSize());
        return TRUE;
      case IDC_KC_LINE_WIDTH:
        if (m_cboLineWidth.GetCurSel() >= 0) data.SetLineWidth(m_cboLineWidth.GetCurSel() + 1);
        return TRUE;
      default:
        break;
    }
  } else if (id == IDC_KC_SYMBOL && code == EN_KILLFOCUS) {
    OnSymbolKillFocus();
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CKChartTypePage ----

CKChartTypePage::CKChartTypePage() : CModePropertyPage(kTemplateId) {
  SetTemplate(kKcPageStyle, 260, 150, "圖形");
}

CKChartModeData& CKChartTypePage::Data() { return KcDataOf(this); }

BOOL CKChartTypePage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD radio = kKcChild | BS_AUTORADIOBUTTON;
  static const char* const kTypeTexts[] = {"K線",    "美國線", "收盤線",  "OX圖",
                                           "雙商品", "無主圖", "三線反轉"};
  // Four radios to a row, 62 units wide and 14 high: type 5 is column 1 of row 1, at x 70 to 128
  // and y 20 to 32. The loop index is the stored type, so texts, ids and buttons must keep the
  // same order.
  for (int t = 0; t < 7; ++t) {
    const int col = t % 4;
    const int row = t / 4;
    m_radTypes[t].Create(kTypeTexts[t], t == 0 ? radio | WS_GROUP | WS_TABSTOP : radio,
                         Dlu(8 + col * 62, 6 + row * 14, 66 + col * 62, 18 + row * 14), this,
                         kKcTypeRadios[t]);
  }
  m_labels[0].Create("OX圖", kKcChild, Dlu(8, 40, 40, 50), this);
  m_cboBoxMode.Create(kKcChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, Dlu(42, 38, 110, 100),
                      this, IDC_KC_BOX_MODE);
  m_spinBox.Create(kKcChild | WS_TABSTOP, Dlu(114, 38, 170, 50), this, IDC_KC_BOX_SIZE);
  m_lblPercent.Create("%", kKcChild, Dlu(172, 40, 184, 50), this, IDC_KC_PERCENT_LABEL);
  m_labels[1].Create("反轉", kKcChild, Dlu(186, 40, 210, 50), this);
  m_spinReversal.Create(kKcChild | WS_TABSTOP, Dlu(212, 38, 252, 50), this, IDC_KC_REVERSAL);
  m_labels[2].Create("三線反轉", kKcChild, Dlu(8, 58, 60, 68), this);
  m_spinLines.Create(kKcChild | WS_TABSTOP, Dlu(62, 56, 110, 68), this, IDC_KC_LINES);
  // A second WS_GROUP ends the type group; without it, choosing a coordinate would clear the
  // chosen type.
  m_radCoordLinear.Create("一般座標", radio | WS_GROUP | WS_TABSTOP, Dlu(8, 76, 80, 88), this,
                          IDC_KC_COORD_LINEAR);
  m_radCoordLog.Create("對數座標", radio, Dlu(84, 76, 160, 88), this, IDC_KC_COORD_LOG);
  m_labels[3].Create("比較商品", kKcChild, Dlu(8, 96, 60, 106), this);
  m_edtCompare.Create(kKcChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, Dlu(62, 94, 180, 106),
                      this, IDC_KC_COMPARE);
  m_btnSearch.Create("", kKcChild | WS_TABSTOP, Dlu(182, 93, 196, 107), this, IDC_KC_SEARCH);
  m_chkPan.Create("提供此頁", kKcChild | WS_TABSTOP | BS_AUTOCHECKBOX, Dlu(8, 114, 100, 126), this,
                  IDC_KC_PAN);
  m_hidden.Create("", kKcChild, Dlu(8, 130, 252, 132), this, IDC_KC_HIDDEN);
  m_spinReversal.SetRange(1, 10);
  m_hidden.ShowWindow(SW_HIDE);
  if (m_toolTip.Create(this))
    m_toolTip.AddTool(&m_btnSearch, win::LoadStringText(kKcSearchTip).c_str());
  m_btnSearch.SetBitmap(kKcIconBitmap, 16, 16, kKcSearchImage, kKcIconMask);
  LoadFromModeData();
  return TRUE;
}

void CKChartTypePage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // As on the general page, an exchange may come before the controls exist.
  if (!::IsWindow(m_spinLines.GetSafeHwnd())) return;
  DDX_SpinBox(pDX, IDC_KC_BOX_SIZE, m_spinBox, -32767, 32767, 0, m_nBoxSize);
  DDX_SpinBox(pDX, IDC_KC_REVERSAL, m_spinReversal, 1, 10, 0, m_nReversal);
  DDX_SpinBox(pDX, IDC_KC_LINES, m_spinLines, 1, 1000, 0, m_nLines);
  // Box size and reversal are range checked only for type 3, and the line count below only for
  // type 6, so fields of an unused type cannot block saving.
  if (KcChecked(m_radTypes[3])) {
    DDV_MinMaxSpinBox(pDX, IDC_KC_BOX_SIZE, m_spinBox, -32767, 32767, 0, m_nBoxSize);
    DDV_MinMaxSpinBox(pDX, IDC_KC_REVERSAL, m_spinReversal, 1, 10, 0, m_nReversal);
  }
  if (KcChecked(m_radTypes[6]))
    DDV_MinMaxSpinBox(pDX, IDC_KC_LINES, m_spinLines, 1, 1000, 0, m_nLines);
}

std::string CKChartTypePage::EditText() {
  std::string text;
  m_edtCompare.GetWindowText(text);
  return text;
}

// Shows the OX parameters: index 0 is the box mode, 1 the box size, 2 the reversal count. Called
// on load and again after a mode change, because the mode decides how the size is scaled.
void CKChartTypePage::ShowBoxFields() {
  CKChartModeData& data = Data();
  int mode = 0;
  data.GetOXParam(0, mode);
  int size = 0;
  data.GetOXParam(1, size);
  // Mode 0 is an amount, mode 1 a percentage; any other mode leaves range, decimals and combo box
  // alone and only shows the size.
  if (mode == 0 || mode == 1) {
    m_lblPercent.ShowWindow(mode == 1 ? SW_SHOW : SW_HIDE);
    m_cboBoxMode.SetCurSel(mode);
    // The spin box holds whole numbers with implied decimals. As an amount, 327670000 with four
    // decimals is 32767.0000; as a percentage, 10000 with two decimals is 100.00.
    m_spinBox.SetRange(1, mode == 0 ? 327670000 : 10000);
    m_spinBox.SetDP(mode == 0 ? 4 : 2);
    m_spinBox.SetUseInnerMinMax(TRUE);
    m_spinBox.SetValue(size);
  } else {
    m_spinBox.SetValue(size);
  }
  // Three is shown when the settings supply no reversal count.
  int reversal = 3;
  data.GetOXParam(2, reversal);
  m_spinReversal.SetValue(reversal);
  // Read back from the controls, so the members agree with what is displayed.
  m_nBoxSize = m_spinBox.GetValue();
  m_nReversal = m_spinReversal.GetValue();
}

void CKChartTypePage::LoadFromModeData() {
  CKChartModeData& data = Data();
  // Setting a check from code does not clear the other radios of the group, unlike a click, so
  // they are cleared one by one first.
  for (CButton& radio : m_radTypes) KcCheck(radio, FALSE);
  const int type = data.GetChartType(data.GetFreq());
  // A type outside 1 to 6 shows as type 0.
  KcCheck(m_radTypes[type >= 1 && type <= 6 ? type : 0], TRUE);

  m_cboBoxMode.ResetContent();
  for (UINT i = 0; i < 2; ++i)
    m_cboBoxMode.AddString(win::LoadStringText(kKcBoxAmountText + i).c_str());
  ShowBoxFields();

  m_spinLines.SetRange(1, 1000);
  m_spinLines.SetUseInnerMinMax(TRUE);
  // Three is the starting value if the settings return none.
  int lines = 3;
  data.GetTLBSetting(lines);
  m_spinLines.SetValue(lines);
  m_nLines = lines;

  KcCheck(m_radCoordLinear, FALSE);
  KcCheck(m_radCoordLog, FALSE);
  // Only coordinate 2 is logarithmic; any other value shows as linear.
  KcCheck(data.GetCoordType() == 2 ? m_radCoordLog : m_radCoordLinear, TRUE);

  m_bValidating = FALSE;
  std::string compare;
  data.GetCompareSymbolSetting(compare);
  // Without a compare symbol the watch list's first symbol is displayed, but not stored at this
  // point.
  compare = KcSymbolOrFirst(data, compare);
  std::string text;
  if (!compare.empty() && GetSymbolInfoText(compare, text)) {
    m_strCompareText = text;
    m_edtCompare.SetWindowText(text.c_str());
  }
  KcCheck(m_chkPan, data.GetShowPan(CKChartModeSheet::kChartType));
}

// Stores the first checked type for every frequency, and nothing when no radio is checked.
void CKChartTypePage::WriteType() {
  for (int t : kKcTypeReadOrder) {
    if (KcChecked(m_radTypes[t])) {
      Data().SetTypeForAllFreqs(t);
      return;
    }
  }
}

// Unlike CheckSymbol, this leaves m_bValidating alone, so each caller sets the flag before and
// clears it after. On success the symbol becomes the compare symbol of every frequency; on FALSE
// nothing changes.
BOOL CKChartTypePage::CheckCompareSymbol(const std::string& text) {
  std::string symbol;
  std::string info;
  if (!ResolveSymbolText(this, text, symbol, info)) return FALSE;
  m_strCompareText = info;
  m_edtCompare.SetWindowText(info.c_str());
  Data().SetCompareSymbolForAllFreqs(symbol);
  return TRUE;
}

void CKChartTypePage::OnCompareKillFocus() {
  CWnd* focus = CWnd::GetFocus();
  if (m_bValidating || !focus || KcIsCancel(this, focus)) return;
  const std::string text = EditText();
  if (text.empty()) return;
  m_bValidating = TRUE;
  const BOOL ok = CheckCompareSymbol(text);
  m_bValidating = FALSE;
  if (!ok) m_edtCompare.SetFocus();
}

void CKChartTypePage::OnCancel() {
  m_bValidating = TRUE;
  CModePropertyPage::OnCancel();
}

BOOL CKChartTypePage::OnKillActive() {
  const std::string text = EditText();
  // An empty compare symbol is accepted except for type 4, which draws two symbols. There the
  // empty text goes to the same lookup as the search button, and the page cannot be left until a
  // symbol is found.
  if (!text.empty() || KcChecked(m_radTypes[4])) {
    m_bValidating = TRUE;
    const BOOL ok = CheckCompareSymbol(text);
    m_bValidating = FALSE;
    if (!ok) {
      m_edtCompare.SetFocus();
      return FALSE;
    }
  }
  return CModePropertyPage::OnKillActive();
}

BOOL CKChartTypePage::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'X' || pMsg->wParam == 'x') &&
      m_btnSearch.IsWindowEnabled()) {
    m_bValidating = TRUE;
    CheckCompareSymbol(std::string());
    m_bValidating = FALSE;
    return TRUE;
  }
  // Enter is kept from the dialog's default button and only checks the compare symbol.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
      pMsg->hwnd == m_edtCompare.GetSafeHwnd()) {
    m_bValidating = TRUE;
    const BOOL ok = CheckCompareSymbol(EditText());
    m_bValidating = FALSE;
    if (!ok) m_edtCompare.SetFocus();
    return TRUE;
  }
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

// Stores the spin box values of the selected type, then refuses a layout with nothing to draw. The
// box mode is not written here because its combo box already did so.
BOOL CKChartTypePage::SaveToModeData() {
  CKChartModeData& data = Data();
  const BOOL exchanged = UpdateData(TRUE);
  if (KcChecked(m_radTypes[3]) && exchanged) {
    data.SetOXParamForAllFreqs(1, m_nBoxSize);
    data.SetOXParamForAllFreqs(2, m_nReversal);
  }
  if (!exchanged) return FALSE;
  // The line count is stored only for type 6; other types leave the earlier count in place.
  if (KcChecked(m_radTypes[6])) data.SetTLBForAllFreqs(m_nLines);
  const int freq = data.GetFreq();
  const CKChartMainSetting* main = data.GetMainSetting(freq);
  // Reads the stored type, not GetChartType, which reports type 5 without sub-charts as 1 and
  // would hide the very case tested here.
  if (main && main->GetType() == 5) {
    bool anyShown = false;
    for (int i = 0; i < kKcSubChartsChecked; ++i) {
      const CKChartSubSetting* sub = data.GetSubSetting(freq, i);
      if (sub && sub->IsShown()) anyShown = true;
    }
    // FALSE stops the save with a message, because a hidden main chart and no sub-chart among the
    // five would leave the pane empty.
    if (!anyShown) {
      ShowMessageBoxId(this, kKcNoChartText, 0);
      return FALSE;
    }
  }
  return TRUE;
}

BOOL CKChartTypePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    if (std::find(std::begin(kKcTypeRadios), std::end(kKcTypeRadios), id) !=
        std::end(kKcTypeRadios)) {
      WriteType();
      return TRUE;
    }
    switch (id) {
      case IDC_KC_COORD_LINEAR:
      case IDC_KC_COORD_LOG:
        // Stores 1 for linear and 2 for logarithmic, the value LoadFromModeData tests for.
        if (KcChecked(m_radCoordLinear))
          Data().SetCoordForAllFreqs(1);
        else if (KcChecked(m_radCoordLog))
          Data().SetCoordForAllFreqs(2);
        return TRUE;
      case IDC_KC_PAN:
        Data().SetShowPan(CKChartModeSheet::kChartType, KcChecked(m_chkPan) ? 1 : 0);
        return TRUE;
      case IDC_KC_SEARCH:
        // The search takes the focus from the edit; its lost-focus check must not search again.
        m_bValidating = TRUE;
        CheckCompareSymbol(std::string());
        m_bValidating = FALSE;
        return TRUE;
      default:
        break;
    }
  } else if (id == IDC_KC_BOX_MODE && code == CBN_SELCHANGE) {
    if (m_cboBoxMode.GetCurSel() >= 0) {
      // The mode must be stored first: ShowBoxFields reads it back to choose the range, decimals
      // and percent label.
      Data().SetOXParamForAllFreqs(0, m_cboBoxMode.GetCurSel());
      ShowBoxFields();
    }
    return TRUE;
  } else if (id == IDC_KC_COMPARE && code == EN_KILLFOCUS) {
    OnCompareKillFocus();
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CKChartModeSheet ----

CKChartModeSheet::CKChartModeSheet()
    : CModePropertySheet(kGuid, nullptr, CKChartModeData::kModeId) {}

CKChartModeSheet::CKChartModeSheet(CWnd* pParentWnd, int nOpenKind)
    : CModePropertySheet(kGuid, pParentWnd, CKChartModeData::kModeId) {
  // Flags start at 1 and are cleared for pages that are left out. They must match the pages added,
  // since JumpToPage computes positions from them.
  for (int& flag : m_flags) flag = 1;
  // Kind 2 opens the main-chart and sub-chart pages, kind 3 the main-chart page alone, any other
  // kind all four.
  if (nOpenKind == 2) {
    m_flags[kGeneral] = m_flags[kChartType] = 0;
    AddFlaggedPage(kMainChart);
    AddFlaggedPage(kSubChart);
  } else if (nOpenKind == 3) {
    m_flags[kGeneral] = m_flags[kChartType] = m_flags[kSubChart] = 0;
    AddFlaggedPage(kMainChart);
  } else {
    for (int page = 0; page < kPageCount; ++page) AddFlaggedPage(page);
  }
}

void CKChartModeSheet::AddFlaggedPage(int nPage) {
  if (!m_flags[nPage]) return;
  // The order must follow the page numbers, which also index m_flags and the settings' page
  // switches.
  CPropertyPage* pages[] = {&m_general, &m_type, &m_main, &m_sub};
  // A page already in the sheet is not added twice, so SelectPages can follow the constructor.
  if (GetPageIndex(pages[nPage]) < 0) AddPage(pages[nPage]);
}

void CKChartModeSheet::SelectPages(int nKind) {
  // Starts from the user's page switches, so a page the kind allows is still left out when its
  // switch is 0.
  for (int page = 0; page < kPageCount; ++page) m_flags[page] = m_data.GetShowPan(page);
  // Kind 0 offers the chart-type page, kind 1 the main-chart and sub-chart pages, any other kind
  // whatever is switched on.
  if (nKind == 0) {
    m_flags[kGeneral] = 0;
    AddFlaggedPage(kChartType);
    m_flags[kMainChart] = m_flags[kSubChart] = 0;
  } else if (nKind == 1) {
    m_flags[kGeneral] = m_flags[kChartType] = 0;
    AddFlaggedPage(kMainChart);
    AddFlaggedPage(kSubChart);
  } else {
    for (int page = 0; page < kPageCount; ++page) AddFlaggedPage(page);
  }
}

BOOL CKChartModeSheet::OnInitDialog() {
  CModePropertySheet::OnInitDialog();
  static const char* const kCaptions[kPageCount] = {"(&G)", "(&M)", "(&I)", "(&B)"};
  const CRect none(0, 0, 0, 0);
  for (int i = 0; i < kPageCount; ++i)
    m_btnJumps[i].Create(kCaptions[i], WS_CHILD | WS_VISIBLE, none, this,
                         kFirstJumpId + static_cast<UINT>(i));
  return TRUE;
}

// Converts a page number to its position among the flagged pages. With flags 0, 1, 1, 1, page 2
// counts two flags and activates position 1. A page without its flag is ignored.
void CKChartModeSheet::JumpToPage(int nPage) {
  if (!m_flags[nPage]) return;
  int count = 0;
  for (int i = 0; i <= nPage; ++i)
    if (m_flags[i]) ++count;
  SetActivePage(count - 1);
}

BOOL CKChartModeSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // The button ids run on from kFirstJumpId, so the difference is the page number.
  if (HIWORD(wParam) == BN_CLICKED && id >= kFirstJumpId && id < kFirstJumpId + kPageCount) {
    JumpToPage(static_cast<int>(id - kFirstJumpId));
    return TRUE;
  }
  return CModePropertySheet::OnCommand(wParam, lParam);
}

BOOL CKChartModeSheet::RestoreDefaults() {
  // The callback receives base references and copies only when both objects are K-line settings;
  // the cast gives null for any other class.
  return RestoreDefaultsInto(m_data, [](CModeData& dst, const CModeData& src) {
    auto* to = DYNAMIC_DOWNCAST(CKChartModeData, &dst);
    const auto* from = DYNAMIC_DOWNCAST(CKChartModeData, &src);
    if (to && from) *to = *from;
  });
}

// Stores the working settings as defaults, without their layout. Heights and zoom are reset on the
// destination after the copy, so the open dialog's own settings keep theirs.
BOOL CKChartModeSheet::SaveAsDefaults() {
  return SaveDefaultsFrom(m_data, [](CModeData& dst, const CModeData& src) {
    auto* to = DYNAMIC_DOWNCAST(CKChartModeData, &dst);
    const auto* from = DYNAMIC_DOWNCAST(CKChartModeData, &src);
    if (!to || !from) return;
    *to = *from;
    // The defaults keep no sizes the user dragged.
    const int freq = to->GetFreq();
    // Only the current frequency's heights are cleared; records of other frequencies are copied as
    // they are.
    if (CKChartMainSetting* main = to->GetMainSetting(freq)) main->SetY(0);
    // Covers all six sub-charts, shown or not, unlike the five counted in SaveToModeData.
    for (int i = 0; i < 6; ++i)
      if (CKChartSubSetting* sub = to->GetSubSetting(freq, i)) sub->SetY(0);
    to->ResetZoom();
  });
}
