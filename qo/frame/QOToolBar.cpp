/*
 * Fills the application's toolbars while their resources load and looks after the controls they
 * gain that way. A static command table decides what an id means: OnCreateControl looks the id up,
 * records it and, for a group placeholder, builds that group once; RemoveGroupPlaceholders then
 * takes the placeholder buttons away. Each group has a created flag and raw pointers to controls
 * that the bar's list owns, and RemoveGroupControls and OnControlsChanged reset both when those
 * controls go. The derived bars that override RemoveGroupPlaceholders run the base step first and
 * then add, remove or hide controls of their own.
 */
#include "qo/frame/QOToolBar.h"

#include "feed/Messages.h"
#include "qo/frame/FrameIds.h"

#include <algorithm>
#include <cstring>

#include "qo/base/AppHost.h"
#include "qo/base/AppWnd.h"
#include "qo/frame/FrameLookups.h"
#include "qo/marketdata/DataNotice.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/document/MenuRights.h"
#include "qo/frame/OZMSymbolComboBox.h"
#include "qo/frame/SymbolBoxParts.h"
#include "qo/frame/ToolbarControls.h"
#include "qo/quote/SymbolListSelector.h"
#include "toolkit/CommandBars.h"
#include "toolkit/ControlButton.h"
#include "toolkit/ControlComboBox.h"
#include "toolkit/ControlLabel.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/PaintManager.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/Wnd.h"

// Creation by runtime class goes through the default constructor, so a setting such as the caption
// mode can only follow through its setter, before the resource is loaded.
IMPLEMENT_DYNCREATE(CQOToolBar, CXTPToolBar)
IMPLEMENT_DYNCREATE(CFullScreenToolBar, CQOToolBar)
IMPLEMENT_DYNCREATE(CMatchReportToolBar, CQOToolBar)
IMPLEMENT_DYNCREATE(CEazyToolBar, CQOToolBar)
IMPLEMENT_DYNCREATE(CHtmlToolBar, CQOToolBar)

namespace {

constexpr UINT kSelectorGroup = 5001;
constexpr UINT kEntryGroup = 5011;
constexpr UINT kPaneTypeGroup = 5021;
constexpr UINT kFolderGroup = 25341;
constexpr UINT kSelectorCaption = 5002;
constexpr UINT kSelectorCombo1 = 5003;
constexpr UINT kSelectorCombo2 = 5004;
constexpr UINT kSelectorButton = 5005;
// The group code makes no control with this id or with 5022: their strings become the captions of
// the symbol box and the pane type combo.
constexpr UINT kEntryCaption = 5012;
constexpr UINT kSymbolBox = 5013;
constexpr UINT kPaneTypeCaption = 5022;
constexpr UINT kPaneTypeCombo = 5023;
constexpr UINT kFirstBookmarkButton = 25311;
// The pane type is added to this base, so type 1 is named by string 36002 and type 15 by string
// 36016.
constexpr UINT kPaneTypeNames = 36001;
constexpr UINT kReportPopup = 6290;
constexpr UINT kReportMenuPopup = 6286;
constexpr UINT kReportMenuResource = 14;
// The module number is added to this base: module 8 gives command 6275 and module 13 gives 6280.
constexpr UINT kFirstReportButton = 6267;
constexpr int kMaxAccountPopups = 10;
constexpr char kWideChar[] = "\xE5\x9C\x8B";  // 國, the width of one CJK character

// The order of the calls below is the order of the table, and so also the order in which
// GetAvailableCommands lists the commands. A new command needs an entry here, or OnCreateControl
// leaves it unrecorded and unhandled.
std::vector<CToolbarCommand> BuildCommandTable() {
  std::vector<CToolbarCommand> table;
  auto plain = [&](UINT id) {
    const bool flagged = id == 6227 || id == 6228 || id == 6229 || id == 6255 || id == 6480 ||
                         id == 6201 || id == 6202 || (id >= 5031 && id <= 5037) || id == 5041 ||
                         id == 25342;
    table.push_back({id, 1, flagged ? 1 : 0});
  };
  auto range = [&](UINT first, UINT last) {
    for (UINT id = first; id <= last; ++id) plain(id);
  };
  for (UINT id :
       {6001u, 6002u, 6003u, 6004u, 6005u, 6007u, 6008u, 6009u, 6017u, 6015u, 6016u, 6019u, 6020u})
    plain(id);
  range(6101, 6118);
  for (UINT id : {6227u, 6228u, 6229u, 6255u, 6480u}) plain(id);
  range(6201, 6206);
  for (UINT id : {6265u, 6257u, 6258u, 6268u, 6259u, 6260u, 6231u, 6232u, 6243u}) plain(id);
  range(6233, 6242);
  range(6244, 6250);
  for (UINT id : {6208u, 6209u, 6430u, 6431u}) plain(id);
  range(5031, 5037);
  plain(5041);
  range(7051, 7066);
  for (UINT id : {kSelectorGroup, kEntryGroup, kPaneTypeGroup}) table.push_back({id, 2, 0});
  for (UINT id :
       {5002u, 5003u, 5004u, 5005u, 5012u, 5013u, 5014u, 5015u, 5016u, 5017u, 5022u, 5023u})
    table.push_back({id, 3, 0});
  table.push_back({kFolderGroup, 2, 0});
  table.push_back({ID_BOOKMARK_FOLDERS, 3, 0});
  plain(25342);
  plain(25343);
  return table;
}

std::string ToolbarText(UINT id) { return win::LoadStringText(id); }

// The second line of a command's string (after the first line break, up to the next).
std::string SecondLine(const std::string& text) {
  const size_t nl = text.find('\n');
  if (nl == std::string::npos) return {};
  std::string line = text.substr(nl + 1);
  // Without a further line break find returns npos, the largest size_t, and min then keeps the
  // whole rest. "A\nB\nC" gives "B", and "A\nB" gives "B" as well.
  line.resize(std::min(line.size(), line.find('\n')));
  return line;
}

}  // namespace

// ---- The command table ----

const std::vector<CToolbarCommand>& GetToolbarCommandTable() {
  static const std::vector<CToolbarCommand> table = BuildCommandTable();
  return table;
}

// The pointer stays valid while the program runs, because the static table is not changed once it
// is built.
const CToolbarCommand* FindToolbarCommand(UINT nId) {
  for (const CToolbarCommand& command : GetToolbarCommandTable())
    if (command.nId == nId) return &command;
  return nullptr;
}

// The result lists ids for the record and is not an exact list of the controls made: 5021 gives 0,
// 5022 and 5023, while CreatePaneTypeGroup adds only the combo 5023 and turns the separator into a
// begin-group mark.
std::vector<UINT> ExpandToolbarCommand(UINT nId) {
  switch (nId) {
    case kSelectorGroup:
      return {kSelectorCaption, kSelectorCombo1, kSelectorCombo2, kSelectorButton};
    case kEntryGroup:
      return {kEntryCaption, kSymbolBox, 5014, 5015, 5016, 5017};
    case kPaneTypeGroup:
      return {0, kPaneTypeCaption, kPaneTypeCombo};
    case kFolderGroup:
      return {ID_BOOKMARK_FOLDERS};
    default:
      return {nId};
  }
}

const std::vector<UINT>& GetAvailableCommands() {
  // The lambda runs once, at the first call, and later calls return the same list.
  static const std::vector<UINT> list = [] {
    std::vector<UINT> out{0};
    for (const CToolbarCommand& command : GetToolbarCommandTable())
      if (command.nKind != 3) out.push_back(command.nId);
    return out;
  }();
  return list;
}

int IsFeatureHiddenInMode(int nPaneType, int nProductMode, BOOL bHasApp) {
  if (nPaneType == 16) return 1;
  // The && binds before the conditional, so type 14 shows only when both parts hold: mode 2 with
  // an application object gives 0, while mode 0, or no application object, gives 1.
  if (nPaneType == 14) return bHasApp && (nProductMode == 1 || nProductMode == 2) ? 0 : 1;
  return 0;
}

int IsFeatureHidden(int nPaneType) {
  CAppHost* app = GetAppHost();
  // The mode 0 passed without an application object has no effect, since bHasApp is then false and
  // already hides type 14.
  return IsFeatureHiddenInMode(nPaneType, app ? app->GetProductMode() : 0, app != nullptr);
}

// ---- CQOToolBar ----

CQOToolBar::CQOToolBar() = default;
// The destructor is defined here because the header only forward-declares CSymbolListSelector, and
// the unique_ptr member needs the complete type to delete it.
CQOToolBar::~CQOToolBar() = default;

// Returns 1 when the command has been dealt with here and 0 to leave it to the caller. The two id
// lists are a record of what the resource asked for; each command id enters m_arrCommandIds once,
// however often it is met.
int CQOToolBar::OnCreateControl(XTP_COMMANDBARS_CREATECONTROL* pRecord) {
  if (!pRecord) return 0;
  const UINT id = pRecord->nID;
  const CToolbarCommand* command = FindToolbarCommand(id);
  if (std::find(m_arrCommandIds.begin(), m_arrCommandIds.end(), id) == m_arrCommandIds.end()) {
    // An unknown id is left unrecorded, but 0 passes as a separator although the table has no
    // entry for it.
    if (!command && id != 0) return 0;
    m_arrCommandIds.push_back(id);
    // Testing 0 first keeps the null command of a separator from being dereferenced. A group
    // member met by itself (kind 3) is recorded as a command but adds no control id.
    if (id == 0 || command->nKind == 1) {
      m_arrControlIds.push_back(id);
    } else if (command->nKind == 2) {
      for (UINT control : ExpandToolbarCommand(id)) m_arrControlIds.push_back(control);
    }
  }
  // Only the separator still has no table entry at this point; the toolkit makes it.
  if (!command) return 0;
  switch (id) {
    case kSelectorGroup:
      // A second placeholder of the same group builds nothing but still counts as handled, so a
      // bar has one set of each group's controls.
      if (!m_bSelectorCreated) CreateSymbolGroupSelector();
      return 1;
    case kEntryGroup:
      if (!m_bEntryCreated) CreateSymbolEntry();
      return 1;
    case kPaneTypeGroup:
      if (!m_bPaneTypeCreated) CreatePaneTypeGroup();
      return 1;
    case kFolderGroup:
      if (!m_bFoldersCreated) CreateBookmarkFolderGroup();
      return 1;
    default:
      if (m_nCaptionMode != 1) return 0;
      pRecord->buttonStyle = xtpButtonIconAndCaption;
      return 1;
  }
}

// Callers cast the result to the class they have just created, so the object passed in and the
// cast at the call must agree.
CXTPControl* CQOToolBar::AddGroupControl(CXTPControl* pControl, UINT nId) {
  return GetControls()->Add(pControl, static_cast<int>(nId));
}

void CQOToolBar::CreateSymbolGroupSelector() {
  m_bSelectorCreated = TRUE;
  m_pSelectorCaption = AddGroupControl(new CXTPControlLabel, kSelectorCaption);
  m_pSelectorCaption->SetCaption(ToolbarText(kSelectorCaption).c_str());
  m_pSelectorCaption->SetBeginGroup(TRUE);
  m_pSelectorCombo1 =
      static_cast<CXTPControlComboBox*>(AddGroupControl(new CXTPControlComboBox, kSelectorCombo1));
  m_pSelectorCombo2 =
      static_cast<CXTPControlComboBox*>(AddGroupControl(new CXTPControlComboBox, kSelectorCombo2));
  m_pSelectorCombo1->SetDropDownListStyle(TRUE);
  m_pSelectorCombo2->SetDropDownListStyle(TRUE);
  CXTPControl* button = AddGroupControl(new CXTPControlButton, kSelectorButton);
  button->SetStyle(GroupButtonStyle());
  // Both combos are at least eight CJK characters wide, measured in the bar's current font.
  const int minimum = 8 * GetPaintManager()->GetTextWidth(kWideChar);
  m_pSelectorCombo1->SetWidth(minimum);
  m_pSelectorCombo2->SetWidth(minimum);
  auto selector = std::make_unique<CSymbolListSelector>();
  // If Init fails, the controls stay on the bar and the group still counts as created, but
  // m_pGroupSelector remains null. RefreshGroupSelector and the notices in OnMessage then do
  // nothing.
  if (!selector->Init(m_pSelectorCombo1, m_pSelectorCombo2)) return;
  m_pGroupSelector = std::move(selector);
  m_pGroupSelector->FillFamilies(1);
  m_pGroupSelector->FillFamilies(0);
  FitDropDownWidth(m_pSelectorCombo1, nullptr, TRUE, minimum);
  FitDropDownWidth(m_pSelectorCombo2, nullptr, TRUE, minimum);
}

void CQOToolBar::CreateSymbolEntry() {
  m_bEntryCreated = TRUE;
  CWnd* frame = GetOwnerMainFrame(GetSite());
  auto* box = new COZMSymbolComboBox(frame);
  m_pSymbolBox = static_cast<CXTPControlComboBox*>(AddGroupControl(box, kSymbolBox));
  m_pSymbolBox->SetDropDownListStyle(FALSE);
  m_pSymbolBox->SetDropDownItemCount(20);
  const std::string caption = ToolbarText(kEntryCaption);
  m_pSymbolBox->SetCaption(caption.c_str());
  m_pSymbolBox->SetStyle(xtpButtonCaption);
  m_pSymbolBox->SetBeginGroup(TRUE);
  CXTPPaintManager* pm = GetPaintManager();
  std::string wide10;
  for (int i = 0; i < 10; ++i) wide10 += kWideChar;
  // The list has room for a 15-character code column, blank included, followed by ten CJK
  // characters.
  m_pSymbolBox->SetDropDownWidth(pm->GetTextWidth(std::string("XXXXXXXXXXX.XX ") + wide10));
  // A CJK character such as kWideChar takes three bytes in UTF-8, so 5 * 3 bytes are exactly five
  // characters; another byte count could cut one in half. The thumb width is added on top of the
  // caption and these five.
  m_pSymbolBox->SetWidth(pm->GetTextWidth(caption + wide10.substr(0, 5 * 3)) +
                         ::GetSystemMetrics(SM_CXHTHUMB));
  for (UINT id = 5014; id <= 5017; ++id)
    AddGroupControl(new CXTPControlButton, id)->SetStyle(GroupButtonStyle());
}

void CQOToolBar::CreatePaneTypeGroup() {
  m_bPaneTypeCreated = TRUE;
  CXTPControlComboBox* combo = CreateFilteredCombo();
  m_pPaneType = static_cast<CXTPControlComboBox*>(AddGroupControl(combo, kPaneTypeCombo));
  SetFilteredComboRowLimit(m_pPaneType, 16);
  m_pPaneType->SetDropDownListStyle(TRUE);
  m_pPaneType->SetCaption(ToolbarText(kPaneTypeCaption).c_str());
  m_pPaneType->SetStyle(xtpButtonCaption);
  m_pPaneType->SetBeginGroup(TRUE);
  RefillPaneTypes();
}

// Type 16 is always hidden, so the list has 15 rows at most, and 14 when type 14 is hidden too.
// The chosen row is lost with the old content and is not restored here.
void CQOToolBar::RefillPaneTypes() {
  if (!m_pPaneType) return;
  m_pPaneType->ResetContent();
  for (int type = 1; type <= 16; ++type) {
    if (IsFeatureHidden(type)) continue;
    const int index = m_pPaneType->AddString(ToolbarText(kPaneTypeNames + type).c_str());
    // A hidden type leaves no gap in the rows, so row and type do not match in a fixed way;
    // readers must take the type from the item data, not from the row index.
    m_pPaneType->SetItemData(index, static_cast<DWORD_PTR>(type));
  }
  FitDropDownWidth(m_pPaneType, nullptr, TRUE, 0);
}

void CQOToolBar::CreateBookmarkFolderGroup() {
  m_bFoldersCreated = TRUE;
  // The pointer has to be set before the message at the end of this method, because
  // SetBookmarkFolders ignores the names while m_pFolders is null.
  m_pFolders =
      static_cast<CXTPControlComboBox*>(AddGroupControl(CreateTipCombo(), ID_BOOKMARK_FOLDERS));
  m_pFolders->SetDropDownListStyle(TRUE);
  m_pFolders->SetStyle(xtpButtonAutomatic);
  FitDropDownWidth(m_pFolders, nullptr, FALSE, 6 * GetPaintManager()->GetTextWidth(kWideChar));
  // The frame fills the folders.
  if (CWnd* frame = GetOwnerMainFrame(GetSite())) {
    // SendMessage returns only after the frame has handled the command, so whatever it fills in is
    // there when the group is done. Without a main frame the combo stays empty.
    if (frame->GetSafeHwnd()) frame->SendMessage(WM_COMMAND, ID_BOOKMARK_FOLDERS, 0);
  }
}

void CQOToolBar::RemoveGroupPlaceholders() {
  CXTPControls* controls = GetControls();
  const std::pair<UINT, BOOL> groups[] = {{kSelectorGroup, m_bSelectorCreated},
                                          {kEntryGroup, m_bEntryCreated},
                                          {kPaneTypeGroup, m_bPaneTypeCreated},
                                          {kFolderGroup, m_bFoldersCreated}};
  for (const auto& [id, created] : groups) {
    // The placeholder of a group that was not made is left alone.
    if (!created) continue;
    // A resource may hold the same placeholder more than once, so the search repeats until none is
    // left.
    while (CXTPControl* placeholder = controls->FindControl(static_cast<int>(id)))
      controls->Remove(placeholder);
  }
}

void CQOToolBar::RemoveGroupControls() {
  CXTPControls* controls = GetControls();
  for (UINT id : {kSelectorCaption, kSelectorCombo1, kSelectorCombo2, kSelectorButton, kSymbolBox,
                  5014u, 5015u, 5016u, 5017u, kPaneTypeCombo, ID_BOOKMARK_FOLDERS}) {
    while (CXTPControl* control = controls->FindControl(static_cast<int>(id)))
      controls->Remove(control);
  }
  // The selector was set up with the two combos, so it goes along with them. Clearing the pointers
  // and flags together lets OnCreateControl build the groups afresh; a flag left TRUE would block
  // that.
  m_pGroupSelector.reset();
  m_pSelectorCaption = nullptr;
  m_pSelectorCombo1 = m_pSelectorCombo2 = nullptr;
  m_pSymbolBox = m_pPaneType = m_pFolders = nullptr;
  m_bSelectorCreated = m_bEntryCreated = m_bPaneTypeCreated = m_bFoldersCreated = FALSE;
}

INT_PTR CQOToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  constexpr INT_PTR kNoTipControl = 9400;
  const INT_PTR hit = CXTPToolBar::OnToolHitTest(point, pTI);
  // The value -1 tells the tool tip code that there is no tool at this point.
  return hit == kNoTipControl ? -1 : hit;
}

void CQOToolBar::OnControlsChanged() {
  CXTPToolBar::OnControlsChanged();
  CXTPControls* controls = GetControls();
  if (!controls) return;
  // Only addresses are compared: a removed control is already deleted.
  auto gone = [controls](const CXTPControl* control) {
    return control && controls->IndexOf(control) < 0;
  };
  // The selector works on both combos, so the loss of the caption or of either combo ends the
  // whole group.
  if (gone(m_pSelectorCaption) || gone(m_pSelectorCombo1) || gone(m_pSelectorCombo2)) {
    m_pGroupSelector.reset();
    m_pSelectorCaption = nullptr;
    m_pSelectorCombo1 = m_pSelectorCombo2 = nullptr;
    m_bSelectorCreated = FALSE;
  }
  if (gone(m_pSymbolBox)) {
    m_pSymbolBox = nullptr;
    m_bEntryCreated = FALSE;
  }
  if (gone(m_pPaneType)) {
    m_pPaneType = nullptr;
    m_bPaneTypeCreated = FALSE;
  }
  if (gone(m_pFolders)) {
    m_pFolders = nullptr;
    m_bFoldersCreated = FALSE;
  }
}

CXTPEdit* CQOToolBar::GetSymbolEdit() const {
  return m_pSymbolBox ? m_pSymbolBox->GetEditCtrl() : nullptr;
}

BOOL CQOToolBar::IsSymbolEditComposing() const {
  CXTPEdit* edit = GetSymbolEdit();
  auto* box = dynamic_cast<CSymbolComboBox*>(m_pSymbolBox);
  // The window handle is tested for null first, because GetFocus returns null when no window of
  // this thread has the focus, and two nulls would compare as equal.
  return edit && box && edit->GetSafeHwnd() && ::GetFocus() == edit->GetSafeHwnd() &&
         box->IsComposing();
}

int CQOToolBar::OnSpecialKey(XTPSpecialKey key) {
  if (key == xtpKeyNext || key == xtpKeyPrev) return 1;
  // This test stands before the composition test, so Escape on a bar other than the floating one
  // returns 1 even while a composition is open. Enter is not caught here and can still return 2.
  if (key == xtpKeyEscape && GetBarID() != symbolbox::detail::kFloatingSymbolBar) return 1;
  if ((key == xtpKeyEscape || key == xtpKeyReturn) && IsSymbolEditComposing()) return 2;
  return CXTPToolBar::OnSpecialKey(key);
}

void CQOToolBar::RefreshGroupSelector() {
  if (!m_pGroupSelector) return;
  m_pGroupSelector->ReloadGroups(1, TRUE);
  m_pGroupSelector->ReloadGroups(3, TRUE);
  m_pGroupSelector->ReloadUserLists(TRUE);
  m_pGroupSelector->ReloadKind6Lists(TRUE);
}

void CQOToolBar::SetBookmarkFolders(const std::vector<std::string>& names) {
  if (!m_pFolders) return;
  m_pFolders->ResetContent();
  for (size_t i = 0; i < names.size(); ++i) {
    const int index = m_pFolders->AddString(names[i].c_str());
    // The index into names is kept as item data, so an entry can be traced back to its folder
    // without comparing texts.
    m_pFolders->SetItemData(index, static_cast<DWORD_PTR>(i));
  }
}

std::string CQOToolBar::GetBookmarkFolderText(int n) const {
  if (!m_pFolders || n < 0) return {};
  return m_pFolders->GetLBText(n);
}

int CQOToolBar::GetBookmarkFolderSel() const { return m_pFolders ? m_pFolders->GetCurSel() : -1; }

void CQOToolBar::SetBookmarkFolderSel(int n) {
  if (m_pFolders) m_pFolders->SetCurSel(n);
}

int CQOToolBar::FindFirstBookmarkButton() const {
  CXTPControls* controls = GetControls();
  for (int i = 0; i < controls->GetCount(); ++i)
    if (controls->GetAt(i)->GetID() == static_cast<int>(kFirstBookmarkButton)) return i;
  return -1;
}

BOOL CQOToolBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_MV_NOTIFY) {
    // For these two notices lParam carries the address of the notice's data, from which
    // CDataNotice reads the kind; a null address is skipped. Only kinds 1 and 3 cause a reload,
    // but WM_MV_NOTIFY is always answered here and does not reach the toolkit's handler.
    if (m_pGroupSelector && (wParam == MVS_GropTypeChange || wParam == MVS_GroupChange) && lParam) {
      const int kind =
          CDataNotice(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam)).Kind();
      if (kind == 1 || kind == 3) m_pGroupSelector->ReloadGroups(kind, TRUE);
    }
    *pResult = 0;
    return TRUE;
  }
  return CXTPToolBar::OnMessage(message, wParam, lParam, pResult);
}

// ---- The derived bars ----

void CFullScreenToolBar::RemoveGroupPlaceholders() {
  CQOToolBar::RemoveGroupPlaceholders();
  // In the Marlett font these characters are the minimise, restore and close signs of a window.
  const std::pair<UINT, const char*> buttons[] = {{6440, "0"}, {6441, "2"}, {6442, "r"}};
  for (const auto& [id, glyph] : buttons) {
    CXTPControl* button = GetControls()->Add(new CMarlettButton, static_cast<int>(id));
    button->SetParameter(glyph);
    // The glyph is the face: the command's text stays its tip, not a caption over the glyph.
    if (button->GetTooltip().empty()) button->SetTooltip(button->GetCaption().c_str());
    // Cleared last, because the tip above is taken from the caption.
    button->SetCaption("");
  }
}

void CMatchReportToolBar::RemoveGroupPlaceholders() {
  CQOToolBar::RemoveGroupPlaceholders();
  CXTPControls* controls = GetControls();
  for (int id : {5015, 5016, 5017})
    while (CXTPControl* control = controls->FindControl(id)) controls->Remove(control);
  // The new flags are joined to the ones already set, so the other properties of the two controls
  // are kept.
  for (int id : {static_cast<int>(kSymbolBox), 5014}) {
    if (CXTPControl* control = controls->FindControl(id))
      control->SetFlags(control->GetFlags() | xtpFlagRightAlign | xtpFlagManualUpdate |
                        xtpFlagNoMovable);
  }
  // Each button goes in at position 0, so the list is written backwards: the bar reads 7121, 7122,
  // 7123, 6105, 6106, 6107. The popup 6286 and the report buttons are added later and therefore
  // stand in front of these.
  for (int id : {6107, 6106, 6105, 7123, 7122, 7121}) {
    CXTPControl* button = controls->Add(xtpControlButton, id, nullptr, 0);
    button->SetStyle(xtpButtonIcon);
    button->SetBeginGroup(TRUE);
  }
  auto* popup = static_cast<CXTPControlPopup*>(
      controls->Add(CXTPControlPopup::CreateControlPopup(xtpControlButtonPopup),
                    static_cast<int>(kReportMenuPopup), nullptr, 0));
  popup->SetStyle(xtpButtonCaption);
  CMenu menu;
  if (menu.LoadMenu(kReportMenuResource)) {
    // A resource menu usually wraps its popup in a menu bar, so the first submenu is preferred; a
    // menu without one is used whole. If the load fails, the popup stays without a menu.
    if (CMenu* sub = menu.GetSubMenu(0))
      popup->SetCommandBar(sub);
    else
      popup->SetCommandBar(&menu);
  }
  BuildReportButtons(ReadReportModules());
}

std::vector<UINT> CMatchReportToolBar::ReadReportModules() {
  // The group of the change-password rule; the shared group without a main frame.
  const int group = GetOwnerMainFrame(GetSite()) ? GetChangePasswordGroup() : kAccountPagesGroup;
  std::vector<UINT> modules;
  // Without a rights object the list stays empty, and BuildReportButtons then adds only its popup.
  if (CMenuRights* rights = GetMenuRights()) rights->CollectModuleIds(modules, group);
  return modules;
}

void CMatchReportToolBar::BuildReportButtons(const std::vector<UINT>& modules) {
  CXTPControls* controls = GetControls();
  // These are the buttons of modules 8 to 13, removed together with the popup 6290 so that a
  // rebuild does not double them.
  for (int id = 6275; id <= 6280; ++id)
    while (CXTPControl* control = controls->FindControl(id)) controls->Remove(control);
  while (CXTPControl* control = controls->FindControl(static_cast<int>(kReportPopup)))
    controls->Remove(control);
  // The modules are walked backwards because each button is put at position 0: for modules 8 and
  // 9, button 6276 goes in first and 6275 then lands before it.
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
    const UINT id = kFirstReportButton + *it;
    const std::string text = ToolbarText(id);
    // A module without a string has nothing to show, and module 14 is left out by rule. The menu
    // loop below makes the same test, so buttons and menu entries cover the same modules; change
    // both together.
    if (text.empty() || *it == 14) continue;
    CXTPControl* button = controls->Add(xtpControlButton, static_cast<int>(id), nullptr, 0);
    button->SetStyle(xtpButtonCaption);
    button->SetCaption(text.substr(0, text.find('\n')).c_str());
    button->SetDescription(SecondLine(text).c_str());
  }
  // Added after the buttons and again at position 0, so the popup stands before all of them.
  auto* popup = static_cast<CXTPControlPopup*>(
      controls->Add(CXTPControlPopup::CreateControlPopup(xtpControlButtonPopup),
                    static_cast<int>(kReportPopup), nullptr, 0));
  popup->SetStyle(xtpButtonCaption);
  if (modules.empty()) return;
  CMenu menu;
  menu.CreatePopupMenu();
  // AppendMenu adds at the end, so here the modules are walked forwards to get the same order as
  // the buttons.
  for (UINT m : modules) {
    const std::string text = ToolbarText(kFirstReportButton + m);
    if (text.empty() || m == 14) continue;
    menu.AppendMenu(MF_STRING, kFirstReportButton + m, SecondLine(text).c_str());
  }
  popup->SetCommandBar(&menu);
}

void CMatchReportToolBar::SetAccountPopups(const std::vector<CAccountPopup>& entries) {
  CXTPControls* controls = GetControls();
  // The search stops at the first id that is missing. This relies on the popups having consecutive
  // ids from ID_ACCOUNT_POPUP_FIRST, which the loop below gives them.
  for (UINT id = ID_ACCOUNT_POPUP_FIRST;; ++id) {
    CXTPControl* control = controls->FindControl(static_cast<int>(id));
    if (!control) break;
    controls->Remove(control);
  }
  const int count = std::min(static_cast<int>(entries.size()), kMaxAccountPopups);
  // Three entries are added as ids 7132, 7131 and 7130, each at position 0, so the bar reads 7130,
  // 7131, 7132 in the order of the entries. Entries after the tenth get no popup, and an empty
  // list only removes the old ones.
  for (int i = count - 1; i >= 0; --i) {
    auto* popup = static_cast<CXTPControlPopup*>(
        controls->Add(CXTPControlPopup::CreateControlPopup(xtpControlButtonPopup),
                      static_cast<int>(ID_ACCOUNT_POPUP_FIRST) + i, nullptr, 0));
    popup->SetStyle(xtpButtonCaption);
    popup->SetCaption(entries[static_cast<size_t>(i)].text.c_str());
    popup->SetDescription(entries[static_cast<size_t>(i)].text.c_str());
    if (entries[static_cast<size_t>(i)].pMenu)
      popup->SetCommandBar(entries[static_cast<size_t>(i)].pMenu);
  }
}

void CEazyToolBar::RemoveGroupPlaceholders() {
  CQOToolBar::RemoveGroupPlaceholders();
  CFrameMgrHost* mgr = GetFrameMgrHost();
  // The buttons hide only when a frame manager exists and reports exactly 1; without a manager
  // they stay visible.
  const BOOL show = !(mgr && mgr->IsSaveSettingByAccount() == 1);
  for (int id : {6001, 6002, 6003, 6260})
    if (CXTPControl* control = GetControls()->FindControl(id)) control->SetVisible(show);
}
