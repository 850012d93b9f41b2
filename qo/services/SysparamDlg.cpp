/*
 * Builds the two pages of the parameters sheet in code, fills them from the shared CSysParam
 * object and writes the user's choices back to it. In each page OnInitDialog creates the controls
 * before loading them, OnCommand reacts while the page is open, and OnApply stores the result.
 * Work outside the settings object, such as fonts, hot keys and page choosing, goes through the
 * ISysParamDlgSite given to the constructor. Some changes are announced from OnApply at once, but
 * the general save is left to the code that ran the sheet.
 */
#include "qo/services/SysparamDlg.h"

#include <filesystem>

#include "QOVProxy/QOVProxy.h"
#include "QoAlert/QoAlertMgr.h"
#include "qo/base/FontSizes.h"
#include "qo/base/QovCommands.h"
#include "qo/services/SysParam.h"
#include "qo/services/SysParamDlgSite.h"
#include "qoCommon/QoCommon.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextUtil.h"

namespace {

constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr int kPageWidth = 280;
constexpr int kPageHeight = 212;

constexpr UINT kDefaultTextFace = 36021;
constexpr UINT kDefaultDigitFace = 36022;
constexpr UINT kHomePageItemString = 37373;
// The order matters here and in the next list: an item's position in its combo box is the value
// stored as the setting, so a new string belongs at the end.
constexpr UINT kGridLineStrings[] = {40132, 40133, 40134};
constexpr UINT kUpdateBackStrings[] = {40135, 40136, 40137, 40138};
constexpr UINT kWarningStrings[] = {65007, 65008};
constexpr UINT kCustom0MissingString = 43505;
constexpr UINT kCustom1MissingString = 43506;
constexpr UINT kNoDefaultPageString = 6480;
constexpr UINT kRecentClearedString = 62504;
constexpr UINT kSameHotkeysString = 62714;
constexpr UINT kByAccountQuestionString = 62900;
constexpr int kVkF1 = 0x70;
constexpr int kFunctionKeys = 12;
constexpr int kPathLimit = 256;

// Settings announced one at a time while the sheet is open (the full save follows after OK).
void Announce(int nKind) { QOVCall("", -1, nKind, ""); }

// Turns dialog units into pixels with the page's own font, so the page window must exist by then.
// The cast requires pPage to be a CDialog, which a property page is.
CRect Dlu(CWnd* pPage, int l, int t, int r, int b) {
  CRect rect(l, t, r, b);
  static_cast<CDialog*>(pPage)->MapDialogRect(&rect);
  return rect;
}

// Gives an empty text when nothing is selected, which SetCacheFaces takes as leaving that face
// alone.
std::string ItemText(const CComboBox& combo) {
  const int sel = combo.GetCurSel();
  std::string text;
  if (sel >= 0) combo.GetLBText(sel, text);
  return text;
}

BOOL Checked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }

void Tell(CWnd* pPage, UINT nMessage) {
  qoShowMessage(pPage->GetSafeHwnd(), nMessage, MB_OK | MB_ICONEXCLAMATION);
}

// The error_code overload reports a bad path as false instead of throwing. A folder is refused
// too, since it is not a regular file.
bool NamesAFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(win::NativePath(path), ec);
}

}  // namespace

// ---- The general page ----

CSysparmTab1::CSysparmTab1(ISysParamDlgSite& site) : CPropertyPage(kTemplateId), m_site(site) {
  SetTemplate(kPageStyle, kPageWidth, kPageHeight, "一般(G)");
}

// Creates the controls in tab order. WS_GROUP on the first button of a radio set opens a group and
// the next control with WS_GROUP closes it, so dropping one would let the arrow keys and automatic
// unchecking run across neighbouring sets.
void CSysparmTab1::CreateControls() {
  const char* labels[] = {"無法顯示的商品:", "自訂頁面一:", "自訂頁面二:", "字型大小:",
                          "文字字型:",       "數字字型:",   "迷你模式熱鍵:", "隱藏模式熱鍵:"};
  const int labelTops[] = {8, 44, 62, 84, 100, 116, 142, 158};
  for (int i = 0; i < 8; ++i)
    m_labels[i].Create(labels[i], kLabel, Dlu(this, 7, labelTops[i], 70, labelTops[i] + 10), this);
  const char* invalid[] = {"嗶聲(&B)", "以自訂頁面一開啟(&1)", "以自訂頁面二開啟(&2)"};
  const int invalidLeft[] = {14, 72, 172}, invalidRight[] = {70, 170, 272};
  // The ids count up from IDC_INVALID_BEEP, so the three invalid-symbol ids have to stay
  // consecutive and in this order.
  for (int i = 0; i < 3; ++i)
    m_radInvalid[i].Create(invalid[i], kRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                           Dlu(this, invalidLeft[i], 20, invalidRight[i], 32), this,
                           IDC_INVALID_BEEP + i);
  for (int k = 0; k < 2; ++k) {
    const int top = 42 + k * 18;
    m_radCustom[2 * k].Create("無", kRadio | WS_GROUP | WS_TABSTOP, Dlu(this, 72, top, 100, top + 12),
                              this, k == 0 ? IDC_CUSTOM0_NONE : IDC_CUSTOM1_NONE);
    m_radCustom[2 * k + 1].Create("頁面檔", kRadio, Dlu(this, 102, top, 140, top + 12), this,
                                  k == 0 ? IDC_CUSTOM0_FILE : IDC_CUSTOM1_FILE);
    // WS_GROUP on the edit box ends the pair of radio buttons before it.
    m_edtPath[k].Create(kChild | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
                        Dlu(this, 142, top, 250, top + 12), this,
                        k == 0 ? IDC_CUSTOM0_PATH : IDC_CUSTOM1_PATH);
    m_btnBrowse[k].Create("...", kButton, Dlu(this, 252, top, 272, top + 12), this,
                          k == 0 ? IDC_CUSTOM0_BROWSE : IDC_CUSTOM1_BROWSE);
  }
  // The height given to a combo box includes its dropped list, which is why these rectangles reach
  // down over the rows below.
  m_cboSize.Create(kCombo | WS_GROUP, Dlu(this, 72, 82, 140, 200), this, IDC_FONT_SIZE);
  m_cboText.Create(kCombo, Dlu(this, 72, 98, 200, 220), this, IDC_TEXT_FACE);
  m_cboDigit.Create(kCombo, Dlu(this, 72, 114, 200, 236), this, IDC_DIGIT_FACE);
  m_cboHotkey[0].Create(kCombo, Dlu(this, 72, 140, 140, 260), this, IDC_HOTKEY0);
  m_cboHotkey[1].Create(kCombo, Dlu(this, 72, 156, 140, 276), this, IDC_HOTKEY1);
  m_chkByAccount.Create("依登入帳號分別儲存設定(&S)", kCheck, Dlu(this, 7, 180, 200, 192), this,
                        IDC_BY_ACCOUNT);
}

BOOL CSysparmTab1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CreateControls();
  CSysParam* params = GetSysParam();
  // Without a settings object the page still opens, with its controls unfilled, and OnApply then
  // accepts without storing anything.
  if (!params) return TRUE;

  for (const std::string& face : m_site.GetFontFaces()) {
    m_cboText.AddString(face.c_str());
    m_cboDigit.AddString(face.c_str());
  }
  const int invalid = params->GetInvalidIDType();
  // Any stored value other than 0 or 1 selects the last button, the counterpart of the final 2 in
  // OnApply.
  CheckRadioButton(IDC_INVALID_BEEP, IDC_INVALID_PAGE1,
                   invalid == 0 ? IDC_INVALID_BEEP : invalid == 1 ? IDC_INVALID_PAGE0 : IDC_INVALID_PAGE1);

  const std::string custom[2] = {params->GetCustomPage0(), params->GetCustomPage1()};
  for (int k = 0; k < 2; ++k) {
    m_edtPath[k].LimitText(kPathLimit);
    const int none = k == 0 ? IDC_CUSTOM0_NONE : IDC_CUSTOM1_NONE;
    // Relies on the file button's id being one above the none button's id, for both custom pages.
    const int chosen = custom[k].empty() ? none : none + 1;
    if (!custom[k].empty()) m_edtPath[k].SetWindowText(custom[k].c_str());
    CheckRadioButton(none, none + 1, chosen);
    // Checking a button from code sends no command to the page, so it is sent by hand. OnCommand
    // then enables the path box and browse button for a stored page, or disables them for an empty
    // one.
    SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
  }

  // A stored size that is not in the table shows the first entry, and OnApply would then store
  // that entry.
  int sizeSel = 0;
  for (int i = 0; i < FONT_SIZE_COUNT; ++i) {
    const int size = GetFontSizeAt(i);
    m_cboSize.AddString(std::to_string(size).c_str());
    if (size == params->GetDefaultFont()) sizeSel = i;
  }
  m_cboSize.SetCurSel(sizeSel);
  std::string textFace = params->GetTextFont(), digitFace = params->GetDigitFont();
  if (textFace.empty()) textFace = win::LoadStringText(kDefaultTextFace);
  if (digitFace.empty()) digitFace = win::LoadStringText(kDefaultDigitFace);
  // A face missing from the list gives -1, which leaves the box without a selection; OnApply
  // allows for that.
  m_cboText.SetCurSel(m_cboText.FindStringExact(-1, textFace.c_str()));
  m_cboDigit.SetCurSel(m_cboDigit.FindStringExact(-1, digitFace.c_str()));

  for (int k = 0; k < 2; ++k) {
    for (int f = 1; f <= kFunctionKeys; ++f) {
      m_cboHotkey[k].AddString(("F" + std::to_string(f)).c_str());
    }
    // Turns a virtual-key code into a list position: F5 is 0x74, so 0x74 - 0x70 = 4 selects "F5".
    // A code outside F1 to F12 gives no selection, for example 0x7C, which would be position 12.
    const int key = m_site.GetHotkey(k) - kVkF1;
    m_cboHotkey[k].SetCurSel(key >= 0 && key < kFunctionKeys ? key : -1);
  }
  m_chkByAccount.SetCheck(params->GetSaveSettingByAcc() ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CSysparmTab1::EnableCustomPath(int nEdit, int nButton, BOOL bEnable) {
  if (CWnd* edit = GetDlgItem(nEdit)) edit->EnableWindow(bEnable);
  if (CWnd* button = GetDlgItem(nButton)) button->EnableWindow(bEnable);
}

// Looks at the control id alone for the ids handled here and ignores the notification code, which
// lets OnInitDialog send a bare id to get the same effect as a click.
BOOL CSysparmTab1::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  switch (id) {
    case IDC_CUSTOM0_NONE:
    case IDC_CUSTOM0_FILE:
      EnableCustomPath(IDC_CUSTOM0_PATH, IDC_CUSTOM0_BROWSE, id == IDC_CUSTOM0_FILE);
      return TRUE;
    case IDC_CUSTOM1_NONE:
    case IDC_CUSTOM1_FILE:
      EnableCustomPath(IDC_CUSTOM1_PATH, IDC_CUSTOM1_BROWSE, id == IDC_CUSTOM1_FILE);
      return TRUE;
    case IDC_CUSTOM0_BROWSE:
    case IDC_CUSTOM1_BROWSE: {
      std::string path;
      // Cancelling the chooser leaves the text already in the box as it was.
      if (m_site.ChoosePageFile(this, path))
        SetDlgItemText(id == IDC_CUSTOM0_BROWSE ? IDC_CUSTOM0_PATH : IDC_CUSTOM1_PATH, path.c_str());
      return TRUE;
    }
    default:
      return CPropertyPage::OnCommand(wParam, lParam);
  }
}

// Reads one custom page setting for OnApply. With the none button checked it returns TRUE and an
// empty path, whatever the box still holds. Otherwise the text must name an existing file; if not,
// the user is told, the box gets the focus with its text selected, and FALSE makes OnApply refuse
// so that the sheet stays open.
BOOL CSysparmTab1::TakeCustomPage(int nNoneRadio, int nEdit, UINT nMessage, std::string& path) {
  path.clear();
  if (IsDlgButtonChecked(nNoneRadio) == BST_CHECKED) return TRUE;
  std::string typed;
  GetDlgItemText(nEdit, typed);
  if (!NamesAFile(typed)) {
    Tell(this, nMessage);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(nEdit))) {
      GotoDlgCtrl(edit);
      edit->SetSel(0, -1);
    }
    return FALSE;
  }
  path = typed;
  return TRUE;
}

// Checks and stores the general page. The input that can be refused, the hot keys and the two
// custom pages, comes first, and FALSE stops the rest of the page from being stored.
BOOL CSysparmTab1::OnApply() {
  CSysParam* params = GetSysParam();
  if (!params) return TRUE;
  const int key0 = m_cboHotkey[0].GetCurSel(), key1 = m_cboHotkey[1].GetCurSel();
  // Keys other than F1 to F12 show no item; two such keys are not the same item.
  if (key0 >= 0 && key0 == key1) {
    Tell(this, kSameHotkeysString);
    return FALSE;
  }
  // The reverse of the sum in OnInitDialog: position 4 gives 0x74, F5. A box without a selection
  // leaves its key unchanged, so a key outside F1 to F12 survives an OK.
  if (key0 >= 0) m_site.SetMiniModeHotkey(0, key0 + kVkF1);
  if (key1 >= 0) m_site.SetMiniModeHotkey(1, key1 + kVkF1);

  std::string page0, page1;
  if (!TakeCustomPage(IDC_CUSTOM0_NONE, IDC_CUSTOM0_PATH, kCustom0MissingString, page0))
    return FALSE;
  params->SetCustomPage0(page0);
  if (!TakeCustomPage(IDC_CUSTOM1_NONE, IDC_CUSTOM1_PATH, kCustom1MissingString, page1))
    return FALSE;
  params->SetCustomPage1(page1);

  params->SetInvalidIDType(IsDlgButtonChecked(IDC_INVALID_BEEP) == BST_CHECKED    ? 0
                           : IsDlgButtonChecked(IDC_INVALID_PAGE0) == BST_CHECKED ? 1
                                                                                  : 2);
  const int sizeSel = m_cboSize.GetCurSel();
  if (sizeSel >= 0) params->SetDefaultFont(GetFontSizeAt(sizeSel));
  // With no selection in either box the fonts stay as they are and nothing is announced. With one
  // selected, the other is stored as an empty name, which OnInitDialog shows as the default face.
  if (m_cboText.GetCurSel() >= 0 || m_cboDigit.GetCurSel() >= 0) {
    const std::string text = ItemText(m_cboText), digit = ItemText(m_cboDigit);
    m_site.SetCacheFaces(text, digit);
    params->SetTextFont(text);
    params->SetDigitFont(digit);
    Announce(QOV_CMD_FONTS_CHANGED);
  }

  const int byAccount = Checked(m_chkByAccount) ? 1 : 0;
  // The question comes up just when the box differs from the setting. Any answer but yes keeps the
  // old value, so RunSysParamCommand sees no change and leaves the user folder where it is.
  if (byAccount != (params->GetSaveSettingByAcc() ? 1 : 0) &&
      qoShowMessage(GetSafeHwnd(), kByAccountQuestionString, MB_YESNO | MB_ICONQUESTION) == IDYES)
    params->SetSaveSettingByAcc(byAccount);
  return TRUE;
}

// ---- The display page ----

CSysparmTab2::CSysparmTab2(ISysParamDlgSite& site) : CPropertyPage(kTemplateId), m_site(site) {
  SetTemplate(kPageStyle, kPageWidth, kPageHeight, "顯示(A)");
}

// Follows the same grouping rule as the general page: WS_GROUP on the remember box ends the
// keyboard pair, and on the take-page button it ends the home page set.
void CSysparmTab2::CreateControls() {
  const char* labels[] = {"鍵盤模式:", "首頁:",         "預設頁面:", "自訂頁面:",
                          "格線:",     "資料更新底色:", "警示訊息:"};
  const int labelTops[] = {8, 58, 90, 106, 140, 156, 172};
  for (int i = 0; i < 7; ++i)
    m_labels[i].Create(labels[i], kLabel, Dlu(this, 7, labelTops[i], 60, labelTops[i] + 10), this);
  m_radKeys[0].Create("商品輸入優先(&K)", kRadio | WS_GROUP | WS_TABSTOP, Dlu(this, 62, 7, 150, 19),
                      this, IDC_KEYS_SYMBOL);
  m_radKeys[1].Create("快速鍵優先(&H)", kRadio, Dlu(this, 152, 7, 240, 19), this, IDC_KEYS_SHORTCUT);
  m_chkRemember.Create("記憶最近輸入的商品(&R)", kCheck | WS_GROUP, Dlu(this, 7, 23, 150, 35), this,
                       IDC_REMEMBER);
  m_btnClear.Create("清除最近商品(&C)", kButton, Dlu(this, 152, 22, 240, 35), this, IDC_CLEAR_RECENT);
  m_chkAutoSave.Create("關閉時自動儲存頁面(&V)", kCheck, Dlu(this, 7, 39, 150, 51), this,
                       IDC_AUTO_SAVE);
  m_cboHome.Create(kCombo, Dlu(this, 62, 56, 120, 120), this, IDC_HOME_PAGE);
  const char* kinds[] = {"預設頁面(&D)", "最後瀏覽頁面(&L)", "自訂頁面(&U)"};
  const int kindLeft[] = {62, 132, 212}, kindRight[] = {130, 210, 272};
  // OnCommand recovers the kind by subtracting IDC_HOME_DEFAULT from the id, so the three ids must
  // be consecutive and in the order of the kinds 0, 1 and 2.
  for (int i = 0; i < 3; ++i)
    m_radHome[i].Create(kinds[i], kRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                        Dlu(this, kindLeft[i], 72, kindRight[i], 84), this, IDC_HOME_DEFAULT + i);
  m_edtDefault.Create(kChild | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, Dlu(this, 62, 88, 272, 100),
                      this, IDC_DEFAULT_TITLE);
  m_edtUser.Create(kChild | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, Dlu(this, 62, 104, 200, 116),
                   this, IDC_USER_TITLE);
  m_btnTake.Create("設為目前頁面(&P)", kButton | WS_GROUP, Dlu(this, 204, 103, 272, 116), this,
                   IDC_TAKE_PAGE);
  m_chkSingleTab.Create("單一頁籤(&T)", kCheck, Dlu(this, 7, 122, 110, 134), this, IDC_SINGLE_TAB);
  m_chkDockInspect.Create("查價視窗停駐單一視窗(&I)", kCheck, Dlu(this, 112, 122, 272, 134), this,
                          IDC_DOCK_INSPECT);
  m_cboGrid.Create(kCombo, Dlu(this, 62, 138, 170, 216), this, IDC_GRID_LINES);
  m_cboUpdate.Create(kCombo, Dlu(this, 62, 154, 170, 232), this, IDC_UPDATE_BACK);
  m_cboWarnings.Create(kCombo, Dlu(this, 62, 170, 170, 232), this, IDC_WARNINGS);
  m_btnHelp.Create("說明(&Q)", kButton, Dlu(this, 204, 153, 272, 166), this, IDC_PROGRAM_HELP);
  m_chkAlertHistory.Create("顯示警示記錄視窗(&W)", kCheck, Dlu(this, 7, 190, 100, 202), this,
                           IDC_ALERT_HISTORY);
  m_chkTSEKData.Create("顯示盤中K線(&E)", kCheck, Dlu(this, 104, 190, 184, 202), this,
                       IDC_TSE_KDATA);
  m_chkSimQuote.Create("顯示試撮價(&M)", kCheck, Dlu(this, 188, 190, 272, 202), this, IDC_SIM_QUOTE);
}

BOOL CSysparmTab2::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CreateControls();
  CSysParam* params = GetSysParam();
  if (!params) return TRUE;
  m_chkAutoSave.SetCheck(params->GetAutoSavePage() ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(IDC_KEYS_SYMBOL, IDC_KEYS_SHORTCUT,
                   params->GetKeyBoardType() == 1 ? IDC_KEYS_SHORTCUT : IDC_KEYS_SYMBOL);
  m_chkRemember.SetCheck(params->GetRemRecentSymbol() ? BST_CHECKED : BST_UNCHECKED);

  const std::string item = win::LoadStringText(kHomePageItemString);
  for (int i = 0; i < 3; ++i) {
    m_cboHome.AddString((item + std::to_string(i + 1)).c_str());
    // The two arrays are the page's working copy of the three home pages. Edits go there while the
    // user moves between them, and reach the settings in OnApply, so a cancelled sheet changes no
    // home page.
    m_arrHomeType[i] = params->GetHomePageType(i);
    m_arrHomeEntry[i] = params->GetHomePageUrl(i);
    std::string title, link;
    // An entry is kept as "title@link". One that is empty is filled from the frame's default page
    // when there is one.
    if (m_arrHomeEntry[i].empty() && m_site.GetDefaultHomePage(i, title, link))
      m_arrHomeEntry[i] = title + "@" + link;
  }
  m_edtDefault.EnableWindow(FALSE);
  m_edtUser.EnableWindow(FALSE);
  m_cboHome.SetCurSel(0);
  // Called directly, since SetCurSel sends no CBN_SELCHANGE. It reads the working arrays, so it
  // has to come after the loop that fills them.
  ShowHomePage(0);

  m_chkSingleTab.SetCheck(params->GetSingleTab() ? BST_CHECKED : BST_UNCHECKED);
  m_chkDockInspect.SetCheck(params->GetSingleFrameDockingInspect() ? BST_CHECKED : BST_UNCHECKED);
  for (UINT id : kGridLineStrings) m_cboGrid.AddString(win::LoadStringText(id).c_str());
  m_cboGrid.SetCurSel(params->GetGridLineType());
  for (UINT id : kWarningStrings) m_cboWarnings.AddString(win::LoadStringText(id).c_str());
  m_cboWarnings.SetCurSel(params->GetMiniWarningMsg() ? 1 : 0);
  for (UINT id : kUpdateBackStrings) m_cboUpdate.AddString(win::LoadStringText(id).c_str());
  m_cboUpdate.SetCurSel(params->GetShowDataUpdateBkClr());
  m_chkTSEKData.SetCheck(params->GetShowTSEKData() ? BST_CHECKED : BST_UNCHECKED);
  m_chkAlertHistory.SetCheck(params->GetAlertHistDlgShow() ? BST_CHECKED : BST_UNCHECKED);
  m_chkSimQuote.SetCheck(params->IsShowSimQuote() ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Falls back to 0 when nothing is selected, so the result can index the three-element arrays
// without a further test.
int CSysparmTab2::SelectedHomePage() const {
  const int sel = m_cboHome.GetCurSel();
  return sel >= 0 && sel < 3 ? sel : 0;
}

// Shows one home page from the working arrays without changing them. The buttons are set one by
// one, so a stored kind outside 0 to 2 leaves all three unchecked.
void CSysparmTab2::ShowHomePage(int nIndex) {
  const int kind = m_arrHomeType[nIndex];
  for (int i = 0; i < 3; ++i) m_radHome[i].SetCheck(i == kind ? BST_CHECKED : BST_UNCHECKED);
  std::string title, link;
  if (!m_site.GetDefaultHomePage(nIndex, title, link)) {
    title = win::LoadStringText(kNoDefaultPageString);
    // Keeps the first line of the message. Without a line break find returns npos and the whole
    // text stays.
    title = title.substr(0, title.find('\n'));
  }
  m_edtDefault.SetWindowText(title.c_str());
  const std::string& entry = m_arrHomeEntry[nIndex];
  // Shows the part before the '@': "Main@abc" appears as "Main", and an entry without '@' appears
  // whole.
  m_edtUser.SetWindowText(entry.substr(0, entry.find('@')).c_str());
}

// Makes the page now shown the user page of the selected home page. Nothing happens without a main
// frame, and a page that cannot serve leaves the entry untouched after the reason is shown.
void CSysparmTab2::TakeActivePage() {
  if (!m_site.HasMainFrame()) return;
  std::string link, title, error;
  if (!m_site.GetActivePageLink(link, title, error)) {
    qoShowMessageStr(GetSafeHwnd(), (error.empty() ? std::string("Unknown") : error).c_str(),
                     MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const int index = SelectedHomePage();
  m_arrHomeEntry[index] = title + "@" + link;
  m_edtUser.SetWindowText(title.c_str());
  m_radHome[2].SetCheck(BST_CHECKED);
  m_radHome[0].SetCheck(BST_UNCHECKED);
  m_radHome[1].SetCheck(BST_UNCHECKED);
  // SetCheck sends no command, so this one is sent to let OnCommand record the new kind in
  // m_arrHomeType. Without it the button would look chosen while OnApply stored the old kind.
  SendMessage(WM_COMMAND, IDC_HOME_USER, 0);
}

BOOL CSysparmTab2::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  switch (id) {
    case IDC_HOME_PAGE:
      // A combo box also reports events such as dropping down or gaining focus; the display is
      // refreshed for a changed selection alone.
      if (HIWORD(wParam) == CBN_SELCHANGE) ShowHomePage(SelectedHomePage());
      return TRUE;
    case IDC_HOME_DEFAULT:
    case IDC_HOME_LAST:
    case IDC_HOME_USER:
      // The kind belongs to the home page selected in the combo box, so the other two keep theirs.
      m_arrHomeType[SelectedHomePage()] = id - IDC_HOME_DEFAULT;
      return TRUE;
    case IDC_TAKE_PAGE:
      TakeActivePage();
      return TRUE;
    case IDC_CLEAR_RECENT:
      m_site.ClearRecentSymbols();
      qoShowMessage(GetSafeHwnd(), kRecentClearedString, MB_OK | MB_ICONINFORMATION);
      return TRUE;
    case IDC_PROGRAM_HELP:
      m_site.OpenHelp();
      return TRUE;
    default:
      return CPropertyPage::OnCommand(wParam, lParam);
  }
}

// Stores the display page; nothing here refuses the input. Settings that open windows have to
// follow at once are compared with their old value first, so an unchanged one causes no
// announcement.
BOOL CSysparmTab2::OnApply() {
  CSysParam* params = GetSysParam();
  if (!params) return TRUE;
  params->SetKeyBoardType(IsDlgButtonChecked(IDC_KEYS_SYMBOL) == BST_CHECKED ? 0 : 1);
  params->SetRemRecentSymbol(Checked(m_chkRemember) ? 1 : 0);
  params->SetMiniWarningMsg(m_cboWarnings.GetCurSel() == 1 ? 1 : 0);
  for (int i = 0; i < 3; ++i) {
    // A user page without an entry has nothing to open, so kind 2 with an empty entry is stored as
    // kind 0.
    const int kind = m_arrHomeType[i] == 2 && m_arrHomeEntry[i].empty() ? 0 : m_arrHomeType[i];
    params->SetHomePageType(i, kind);
    params->SetHomePageUrl(i, m_arrHomeEntry[i]);
  }
  params->SetAutoSavePage(Checked(m_chkAutoSave) ? 1 : 0);
  params->SetSingleTab(Checked(m_chkSingleTab) ? 1 : 0);

  const int dock = Checked(m_chkDockInspect) ? 1 : 0;
  if (dock != (params->GetSingleFrameDockingInspect() ? 1 : 0)) {
    // Written before the announcement, so a receiver that reads the setting in response finds the
    // new value. The blocks below keep the same order.
    params->SetSingleFrameDockingInspect(dock);
    Announce(QOV_CMD_DISPLAY_CHANGED);
  }
  const int grid = m_cboGrid.GetCurSel();
  // The first test keeps a box without a selection from storing -1.
  if (grid >= 0 && grid != params->GetGridLineType()) {
    params->SetGridLineType(grid);
    Announce(QOV_CMD_UPDATE_HIGHLIGHT);
  }
  const int update = m_cboUpdate.GetCurSel();
  if (update >= 0 && update != params->GetShowDataUpdateBkClr()) {
    params->SetShowDataUpdateBkClr(update);
    Announce(QOV_CMD_UPDATE_HIGHLIGHT_ALT);
  }
  const BOOL alertHistory = Checked(m_chkAlertHistory) ? TRUE : FALSE;
  // Unlike its neighbours this setter saves by itself, and the alert manager is told the state on
  // each OK, changed or not.
  params->SetAlertHistDlgShowAndSave(alertHistory);
  if (CQoAlertMgr* alerts = m_site.GetAlertManager()) alerts->SetAlertHistSys(alertHistory);

  const BYTE tse = Checked(m_chkTSEKData) ? 1 : 0;
  if (tse != (params->GetShowTSEKData() ? 1 : 0)) {
    params->SetShowTSEKData(tse);
    Announce(QOV_CMD_CHART_RELOAD);
  }
  const BYTE sim = Checked(m_chkSimQuote) ? 1 : 0;
  if (sim != (params->IsShowSimQuote() ? 1 : 0)) {
    params->SetShowSimQuote(sim);
    Announce(QOV_CMD_MESSAGE_COLUMN);
  }
  return TRUE;
}

// ---- The sheet ----

CSysparamDlg::CSysparamDlg(const std::string& caption, ISysParamDlgSite& site, CWnd* pParent,
                           UINT nSelectPage)
    : CPropertySheet(caption.c_str(), pParent, nSelectPage), m_general(site), m_display(site) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  AddPage(&m_general);
  AddPage(&m_display);
  // The indexes are asked for after both pages are added, and PreTranslateMessage uses them to
  // switch pages.
  m_nGeneralIndex = GetPageIndex(&m_general);
  m_nDisplayIndex = GetPageIndex(&m_display);
}

// Makes Alt+G and Alt+A switch to the page whose tab title shows that letter. With Alt held a
// letter arrives as WM_SYSKEYDOWN carrying its upper-case key code, so the test holds for either
// case. The message still goes on to the base class, which handles the controls' own access keys.
BOOL CSysparamDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_SYSKEYDOWN) {
    if (pMsg->wParam == 'G') SetActivePage(m_nGeneralIndex);
    if (pMsg->wParam == 'A') SetActivePage(m_nDisplayIndex);
  }
  return CPropertySheet::PreTranslateMessage(pMsg);
}
