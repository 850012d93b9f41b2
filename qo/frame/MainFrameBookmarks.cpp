// The bookmark bar: the user's bookmarks of one group as buttons, built from the bookmark file;
// choosing one opens its address in the frame.

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/document/BMManageDlg.h"
#include "qo/document/BookmarkDlgs.h"
#include "qo/document/BookmarkStore.h"
#include "qo/document/DocUrl.h"
#include "qo/document/qoDoc.h"
#include "qo/document/UserFolders.h"
#include <pugixml.hpp>

#include "qo/frame/BookmarkBarModel.h"
#include "qoUtil/XmlDoc.h"
#include "qo/frame/FrameLookups.h"
#include "qo/frame/FrameIds.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/QOToolBar.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/services/StatusBar.h"
#include "qoCommon/QoModal.h"
#include "toolkit/CommandBars.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "win/CmdUI.h"
#include "win/Menu.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/TextCase.h"

namespace {

// Builds the bookmark bar from the bookmark file and runs the commands that start from it. A build
// fills a map from button id to document element; a click looks its id up there, reads the address
// from the element, fills in the symbol and passes the result on as a link from outside. Commands
// that edit the file end with a message to each open main frame, whose handler rebuilds its bar
// from the saved "LastGroup" and "Visible" settings. Those settings must therefore be written
// before the message goes out.
constexpr UINT kBookmarkBarId = 25347;
// Button ids run from 25311 to 25340, which is room for 30 entries. OnControlNotify tests the same
// range with literal numbers, so both places have to change together.
constexpr UINT kFirstButton = 25311;
constexpr UINT kLastButton = 25340;
constexpr UINT kGroupCombo = 25342;
constexpr UINT kAddButton = 25343;
constexpr UINT kShowBar = 6217;
constexpr UINT kRefuseHideMessage = 62962;
constexpr UINT kItemIcon = 25357;
constexpr UINT kFolderIcon = 25358;
constexpr char kSection[] = "BMBar";
constexpr int kTradePageType = 3;

// Must equal kBookmarkChangedMessage in MainFrameCommands.cpp, whose handler calls
// ReloadBookmarkBar.
constexpr UINT kBMChangedMessage = 1478;
constexpr UINT kBMAddCategory = 25352;
constexpr UINT kBMRenameCategory = 25353;
constexpr UINT kBMDeleteCategory = 25354;
constexpr UINT kBMOrderCategories = 25355;
constexpr UINT kBMManage = 25350;
constexpr UINT kBMManage2 = 25356;
constexpr UINT kBMSavePageQuestion = 62929;
constexpr UINT kBMDeleteQuestion = 37463;

// The groups of the bookmark file (a user without one gets the first file now); the default
// ones while there is none to read.
CBookmarkBarModel ReadBookmarks() {
  std::string path;
  if (!FindBookmarkFile(path)) CreateDefaultBookmarkFile();
  CBookmarkBarModel model;
  // A file that fails to load and one that loads without groups are treated alike: both fall back
  // to the default groups.
  if (!model.LoadFile(GetBookmarkFilePath()) || model.GetGroupCount() == 0)
    model.MakeDefaultGroups();
  return model;
}

// The open main frames (this one when the frame manager lists none).
std::vector<CMainFrame*> BMAllMainFrames(CMainFrame* pSelf) {
  std::vector<CMainFrame*> frames;
  CFrameMgrHost* mgr = GetFrameMgrHost();
  const int count = mgr ? mgr->GetMainFrameCount() : 0;
  // The cast drops null hosts and hosts of another class, so callers can use each pointer without
  // a test.
  for (int i = 0; i < count; ++i)
    if (auto* frame = dynamic_cast<CMainFrame*>(mgr->GetMainFrameHost(i))) frames.push_back(frame);
  if (frames.empty()) frames.push_back(pSelf);
  return frames;
}

// Each frame's chosen category by name, so that it can be found again after the file changed.
std::vector<std::pair<CMainFrame*, std::string>> BMChosenGroupNames(CMainFrame* pSelf) {
  std::vector<std::pair<CMainFrame*, std::string>> names;
  // The name is looked up in the file as it stands now, so this has to run before the file is
  // changed. A frame with no selection gets an empty name.
  for (CMainFrame* frame : BMAllMainFrames(pSelf))
    names.emplace_back(frame, frame->GetBookmarkGroupName());
  return names;
}

constexpr UINT kFirstFolderItem = kBMFirstMenuId;
constexpr UINT kLastFolderItem = kBMLastMenuId;

// The bookmark document the bar's entries point into, and the element of each category.
std::shared_ptr<CXmlDoc> ReadBookmarkNodes(std::vector<BMNode>& categories) {
  // The categories are raw handles into this document's memory. They stay valid only while someone
  // holds the document, which is why it is shared and stored beside each button's node.
  auto doc = std::make_shared<CXmlDoc>();
  BMNode root = nullptr;
  categories.clear();
  if (!OpenBookmarkDocument(*doc, &root)) return nullptr;
  // Comments and stray text between the elements are skipped, so that they don't shift the
  // category positions.
  for (const pugi::xml_node child : pugi::xml_node(root).children())
    if (child.type() == pugi::node_element) categories.push_back(child.internal_object());
  return doc;
}

}  // namespace

CXTPToolBar* CMainFrame::GetBookmarkBar() const { return m_pBookmarkBar; }

// With a user logged in, the bar is built from the bookmark file. Before that, a bar is loaded
// from the toolbar resource, its group placeholders are removed, and it stays hidden unless
// "Visible" was saved as nonzero.
BOOL CMainFrame::CreateBookmarkBar() {
  if (IsUserLoggedIn()) {
    ReloadBookmarkBar();
    return TRUE;
  }
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return FALSE;
  if (m_pBookmarkBar) bars->Remove(m_pBookmarkBar);
  m_pBookmarkBar =
      bars->Add(win::LoadStringText(kBookmarkBarId).c_str(), xtpBarTop, RUNTIME_CLASS(CQOToolBar));
  if (!m_pBookmarkBar) return FALSE;
  if (m_pBookmarkBar->LoadToolBar(kBookmarkBarId)) {
    m_pBookmarkBar->SetBarID(kBookmarkBarId);
    if (auto* bar = dynamic_cast<CQOToolBar*>(m_pBookmarkBar)) bar->RemoveGroupPlaceholders();
  }
  m_pBookmarkBar->SetVisible(m_regConfig.LoadInt(kSection, "Visible", 0) != 0);
  return TRUE;
}

void CMainFrame::ReloadBookmarkBar() {
  BuildBookmarkBar(m_regConfig.LoadInt(kSection, "LastGroup", 0),
                   m_regConfig.LoadInt(kSection, "Visible", 0));
}

// With no group selected, the selection is -1 and the earlier "LastGroup" is left in place.
void CMainFrame::SaveBookmarkBar() {
  if (!m_pBookmarkBar) return;
  m_regConfig.SaveInt(kSection, "Visible", m_pBookmarkBar->IsVisible() ? 1 : 0);
  auto* bar = dynamic_cast<CQOToolBar*>(m_pBookmarkBar);
  const int group = bar ? bar->GetBookmarkFolderSel() : -1;
  if (group >= 0) m_regConfig.SaveInt(kSection, "LastGroup", group);
}

BOOL CMainFrame::BuildBookmarkBar(int nGroup, BOOL bVisible) {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return FALSE;
  // On a trade page the bar is only hidden. The return comes before the maps are cleared, so the
  // existing buttons and their entries still match each other.
  if (m_pStatusBar && m_pStatusBar->GetTabType(m_nActivePageID) == kTradePageType) {
    if (m_pBookmarkBar) m_pBookmarkBar->SetVisible(FALSE);
    return FALSE;
  }
  const CBookmarkBarModel model = ReadBookmarks();
  int chosen = 0;
  // The requested index may not fit the file, so everything below uses the index handed back in
  // chosen.
  const CBookmarkGroup* group = model.ChooseGroup(nGroup, &chosen);
  m_mapBookmarkButtons.clear();
  m_mapBookmarkFolderItems.clear();
  std::vector<BMNode> categories;
  const std::shared_ptr<CXmlDoc> doc = ReadBookmarkNodes(categories);
  std::vector<BMNode> entryNodes;
  // The file is read a second time as a document, and the two readings are matched by position:
  // entry n of the group belongs to the n-th child element of the category. An index beyond the
  // categories leaves the nodes empty.
  if (doc && group && chosen < static_cast<int>(categories.size())) {
    for (const pugi::xml_node child :
         pugi::xml_node(categories[static_cast<size_t>(chosen)]).children())
      if (child.type() == pugi::node_element) entryNodes.push_back(child.internal_object());
  }
  if (!m_pBookmarkBar) {
    m_pBookmarkBar = bars->Add(win::LoadStringText(kBookmarkBarId).c_str(), xtpBarTop,
                               RUNTIME_CLASS(CQOToolBar));
    if (!m_pBookmarkBar) return FALSE;
    m_pBookmarkBar->SetBarID(kBookmarkBarId);
  }
  auto* bar = dynamic_cast<CQOToolBar*>(m_pBookmarkBar);
  if (!bar) return FALSE;
  bar->RemoveGroupControls();
  std::vector<UINT> buttons = {25341, kGroupCombo, kAddButton, 0};
  const int count =
      group ? std::min(static_cast<int>(group->entries.size()), CBookmarkBarModel::kMaxButtons) : 0;
  // Entry n gets the id 25311 + n, so three entries become 25311, 25312 and 25313. kMaxButtons
  // must not exceed 30, or the ids would run past kLastButton into those of the bar's other
  // controls.
  for (int n = 0; n < count; ++n) {
    buttons.push_back(kFirstButton + static_cast<UINT>(n));
    const UINT id = kFirstButton + static_cast<UINT>(n);
    // Each map entry shares ownership of the document, which outlives this call for as long as a
    // button needs it. Where no element matches, the node is null and OpenBookmarkNode refuses it.
    m_mapBookmarkButtons[id] = {
        id, group->entries[static_cast<size_t>(n)].bFolder, doc,
        n < static_cast<int>(entryNodes.size()) ? entryNodes[static_cast<size_t>(n)] : nullptr};
  }
  bar->SetButtons(buttons);
  // Its buttons come from the bookmark file: the saved bar state keeps only its place.
  bar->SetBuiltIn(TRUE);
  bar->RemoveGroupPlaceholders();
  CXTPControls* controls = bar->GetControls();
  for (int n = 0; n < count; ++n) {
    const CBookmarkEntry& entry = group->entries[static_cast<size_t>(n)];
    const int id = static_cast<int>(kFirstButton) + n;
    CXTPControl* control = controls->FindControl(id);
    if (!control) continue;
    if (entry.bFolder) {
      // A folder opens its entries as a popup.
      const int index = controls->IndexOf(control);
      // The position was taken before the removal so that the popup can go back to the same place
      // under the same id. The variable control then points to the popup, and the icon and texts
      // below apply to it.
      controls->Remove(control);
      // Its menu is filled from the document when it opens.
      control =
          controls->Add(CBMCtrlPopup::CreateBarPopup(xtpControlButtonPopup), id, nullptr, index);
    }
    control->SetIconId(static_cast<int>(entry.bFolder ? kFolderIcon : kItemIcon));
    const std::string tip = CBookmarkBarModel::TooltipText(entry.text);
    control->SetTooltip(tip.c_str());
    control->SetDescription(tip.c_str());
    control->SetCaption(CBookmarkBarModel::CaptionText(entry.text).c_str());
    control->SetStyle(xtpButtonCaption);
  }
  std::vector<std::string> names;
  for (const CBookmarkGroup& g : model.GetGroups()) names.push_back(g.name);
  bar->SetBookmarkFolders(names);
  bar->SetBookmarkFolderSel(group ? chosen : -1);
  bar->SetVisible(bVisible);
  RecalcLayout();
  return TRUE;
}

// Turns a stored address into a link. Without the symbol placeholder, the remaining placeholders
// are expanded with no symbol. With it, the symbol box's text is resolved first, and the address
// type decides what takes the placeholder's place.
void CMainFrame::OpenBookmarkEntry(const CBookmarkEntry& entry) {
  if (entry.bFolder) return;
  std::string address = CBookmarkBarModel::UnescapeUrl(entry.url);
  CAppHost* app = GetAppHost();
  if (address.find(kMenuSymbolPlaceholder) == std::string::npos) {
    address = app ? app->ExpandPlaceholders(address, nullptr) : address;
  } else {
    std::string symbol;
    ResolveSymbolText(GetSymbolBoxText(), symbol);
    CDocUrl url;
    url.Parse(address);
    // An HTTP address gets the symbol itself, or "[QOZ.DEFSYMBOL0]" when none was resolved. Other
    // addresses get "[QOZ.SYMBOL]", and the symbol is passed separately to ExpandPlaceholders.
    const std::string with =
        url.GetType() == URL_HTTP ? (symbol.empty() ? "[QOZ.DEFSYMBOL0]" : symbol) : "[QOZ.SYMBOL]";
    // The search resumes behind the inserted text, so the loop ends even if that text contained
    // the placeholder. With the 12 characters of "[QOZ.SYMBOL]" put in at position 10, it goes on
    // at 22.
    for (size_t at = address.find(kMenuSymbolPlaceholder); at != std::string::npos;
         at = address.find(kMenuSymbolPlaceholder, at + with.size()))
      address.replace(at, std::string(kMenuSymbolPlaceholder).size(), with);
    address = app ? app->ExpandPlaceholders(address, &symbol) : address;
  }
  AppendViewContext(address);
  // The bookmark file is the user's own outside input: it opens pages, never commands.
  OpenLink(address, kLinkFromOutside);
}

// TRUE means the command is dealt with, even if nothing happened, and stops OnCommand from trying
// further handlers. FALSE passes the id on. An id in the button or folder range without a map
// entry is therefore swallowed.
BOOL CMainFrame::OnBookmarkCommand(UINT nID) {
  if (nID >= kFirstButton && nID <= kLastButton) {
    const auto it = m_mapBookmarkButtons.find(nID);
    if (it == m_mapBookmarkButtons.end()) return TRUE;
    const BMCommandEntry entry = it->second;
    if (entry.bFolder) {
      CXTPControl* control = m_pBookmarkBar
                                 ? m_pBookmarkBar->GetControls()->FindControl(static_cast<int>(nID))
                                 : nullptr;
      // The cast succeeds because the build replaced the plain button of a folder with a popup.
      if (auto* popup = dynamic_cast<CXTPControlPopup*>(control)) popup->ExpandPopup();
      return TRUE;
    }
    OpenBookmarkNode(entry);
    return TRUE;
  }
  if (nID >= kFirstFolderItem && nID <= kLastFolderItem) {
    const auto it = m_mapBookmarkFolderItems.find(nID);
    // A copy: opening a page may rebuild the bar and its maps.
    if (it != m_mapBookmarkFolderItems.end() && !it->second.bFolder) {
      const BMCommandEntry entry = it->second;
      OpenBookmarkNode(entry);
    }
    return TRUE;
  }
  switch (nID) {
    case ID_BOOKMARK_FOLDERS: {
      // The folder group asks for its list, or the user chose a group.
      auto* bar = dynamic_cast<CQOToolBar*>(m_pBookmarkBar);
      if (!bar || !bar->GetBookmarkFolderCombo()) return TRUE;
      const int selection = bar->GetBookmarkFolderSel();
      // A selection of -1 means no group was chosen, as when the combo only asks for its list, and
      // the bar stays as it is.
      if (selection >= 0) {
        m_regConfig.SaveInt(kSection, "LastGroup", selection);
        BuildBookmarkBar(selection, TRUE);
      }
      return TRUE;
    }
    case kShowBar:
      if (!m_pBookmarkBar) return TRUE;
      // This command can show the bar but not hide it; when the bar is already visible, the user
      // gets a message instead.
      if (!m_pBookmarkBar->IsVisible()) {
        m_pBookmarkBar->SetVisible(TRUE);
        m_regConfig.SaveInt(kSection, "Visible", 1);
        RecalcLayout();
      } else {
        ShowMessageBoxId(this, kRefuseHideMessage, MB_OK);
      }
      return TRUE;
    case kAddButton:
      AddActivePageBookmark();
      return TRUE;
    case kBMAddCategory: {
      int index = -1;
      AddBookmarkCategory(index, this);
      // The index starts at -1 and is tested afterwards, so a call that yields no category neither
      // changes the setting nor rebuilds any bar.
      if (index >= 0) {
        m_regConfig.SaveInt(kSection, "LastGroup", index);
        BroadcastBookmarkChange();
      }
      return TRUE;
    }
    case kBMRenameCategory:
      if (RenameBookmarkCategory(GetBookmarkGroupIndex(), GetBookmarkGroupName(), this))
        BroadcastBookmarkChange();
      return TRUE;
    case kBMDeleteCategory: {
      CDialogNestGuard guard;
      if (!guard.CanProceed(this)) return TRUE;
      if (ShowMessageBoxId(this, kBMDeleteQuestion, MB_YESNO) != IDYES) return TRUE;
      // Positions shift when a category goes, so names are collected first. If another frame shows
      // the third category (index 2) and the second is deleted, its name is found again at index
      // 1.
      const auto names = BMChosenGroupNames(this);
      if (DeleteBookmarkCategory(GetBookmarkGroupIndex())) {
        for (const auto& [frame, name] : names) frame->SelectBookmarkGroupByName(name);
        BroadcastBookmarkChange();
      }
      return TRUE;
    }
    case kBMOrderCategories: {
      CDialogNestGuard guard;
      if (!guard.CanProceed(this)) return TRUE;
      // Taken before the dialog opens, while the saved positions still match the names. They are
      // used only after OK; a cancel leaves the settings alone.
      const auto names = BMChosenGroupNames(this);
      CBMCategoryOrderDlg dlg(this);
      if (qoDoModal(&dlg) != IDOK) return TRUE;
      for (const auto& [frame, name] : names) frame->SelectBookmarkGroupByName(name);
      BroadcastBookmarkChange();
      return TRUE;
    }
    case kBMManage:
    case kBMManage2: {
      CDialogNestGuard guard;
      if (!guard.CanProceed(this)) return TRUE;
      CBMManageDlg dlg(this, GetBookmarkGroupIndex(), GetBookmarkGroupName());
      if (qoDoModal(&dlg) == IDOK) BroadcastBookmarkChange();
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL CMainFrame::OnUpdateBookmarkCommand(CCmdUI* pCmdUI) {
  const UINT id = pCmdUI->m_nID;
  if (id == kShowBar) {
    pCmdUI->Enable(m_pBookmarkBar != nullptr);
    pCmdUI->SetCheck(m_pBookmarkBar && m_pBookmarkBar->IsVisible() ? 1 : 0);
    return TRUE;
  }
  // The range covers 25352 to 25356. kBMManage, 25350, lies outside it and is tested by itself.
  // These commands need a visible bar with a chosen group.
  if (id == kAddButton || id == kBMManage || (id >= kBMAddCategory && id <= kBMManage2)) {
    pCmdUI->Enable(m_pBookmarkBar && m_pBookmarkBar->IsVisible() && GetBookmarkGroupIndex() >= 0);
    return TRUE;
  }
  if (id == kGroupCombo || id == ID_BOOKMARK_FOLDERS || (id >= kFirstButton && id <= kLastButton) ||
      (id >= kFirstFolderItem && id <= kLastFolderItem)) {
    pCmdUI->Enable(TRUE);
    return TRUE;
  }
  return FALSE;
}

// ---- The bookmark file's commands ----

int CMainFrame::GetBookmarkGroupIndex() const {
  auto* bar = dynamic_cast<CQOToolBar*>(m_pBookmarkBar);
  return bar ? bar->GetBookmarkFolderSel() : -1;
}

// Reads the file afresh instead of asking the combo. No selection, an unreadable file or an index
// past its last group gives an empty name.
std::string CMainFrame::GetBookmarkGroupName() const {
  const int index = GetBookmarkGroupIndex();
  CBookmarkBarModel model;
  if (index < 0 || !model.LoadFile(GetBookmarkFilePath()) || index >= model.GetGroupCount())
    return {};
  return model.GetGroups()[static_cast<size_t>(index)].name;
}

// Only the setting is written here; the bar follows when the change message makes the frame
// reload. An empty name stores -1.
void CMainFrame::SelectBookmarkGroupByName(const std::string& name) {
  int index = -1;
  if (!name.empty()) FindBookmarkCategory(name, index);
  m_regConfig.SaveInt(kSection, "LastGroup", index);
}

// SendMessage returns after the receiver has handled the message, so the frames have processed the
// change by the time this ends. Frames without a window are skipped.
void CMainFrame::BroadcastBookmarkChange() {
  for (CMainFrame* frame : BMAllMainFrames(this))
    if (frame->GetSafeHwnd()) frame->SendMessage(kBMChangedMessage, 0, 0);
}

void CMainFrame::AddActivePageBookmark() {
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
  if (!doc) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  // A changed page is saved first, so the bookmark opens what the user sees.
  if (doc->IsModified()) {
    // Both No and Cancel give up the bookmark, as does a failed save on the next line.
    if (ShowMessageBoxId(this, kBMSavePageQuestion, MB_YESNOCANCEL) != IDYES) return;
    if (!doc->DoFileSave()) return;
  }
  CAppHost* app = GetAppHost();
  // Read after the save step, so that title and address are those of the saved page.
  const std::string address = doc->GetUrl().GetText();
  CBMAddDlg dlg(GetBookmarkGroupIndex(), doc->GetTitle(),
                app ? app->CollapsePlaceholders(address) : address, this);
  if (qoDoModal(&dlg) != IDOK) return;
  BroadcastBookmarkChange();
}

BOOL CMainFrame::OpenBookmarkNode(const BMCommandEntry& entry) {
  const pugi::xml_node node(entry.node);
  // The document is tested along with the node because the node points into it. A null handle
  // makes an empty pugixml node, which tests false. The element name may be in any letter case.
  if (!entry.pDoc || !node || !win::EqualNoCase(node.name(), "ITEM")) return FALSE;
  CBookmarkEntry bookmark;
  // A missing attribute gives an empty string in pugixml, not a null pointer, so the assignment
  // holds even without "Url".
  bookmark.url = node.attribute("Url").value();
  OpenBookmarkEntry(bookmark);
  return TRUE;
}
