/*
 * Builds the bar folders' menus from bookmark nodes. Opening a bar folder clears the frame's menu
 * map and restarts the id counter, then AddBookmarkMenu adds the controls and has each sub-folder
 * popup fill itself through the same function. The static counter and the map are shared by the
 * whole chain, and a sub-folder finds its node by its own id, so its map entry must exist before
 * it is filled.
 */
#include "qo/frame/BookmarkPopups.h"

#include <pugixml.hpp>

#include "qo/frame/BookmarkBarModel.h"
#include "qo/frame/MainFrame.h"
#include "qoUtil/XmlDoc.h"
#include "toolkit/CommandBar.h"
#include "toolkit/ControlButton.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Controls.h"
#include "toolkit/PopupBar.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CBMCtrlPopupBase, CXTPControlPopup)
IMPLEMENT_DYNCREATE(CBMCtrlPopup, CBMCtrlPopupBase)
IMPLEMENT_DYNCREATE(CBMSubFolderPopup, CBMCtrlPopupBase)

UINT CBMCtrlPopupBase::s_nNextMenuId = kBMFirstMenuId;

namespace {

// Sub-menus nest as deep as the file; not without end.
constexpr int kBMMenuDepthLimit = 16;

// "&" shown as a mnemonic mark in a bar title is dropped ("&&" stays one "&").
std::string BMStripMnemonics(const std::string& text) {
  std::string out;
  // "A&&B" gives "A&B" and "&File" gives "File"; a lone "&" at the end is dropped.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') out += '&';
      ++i;
      if (i < text.size() && text[i] != '&') out += text[i];
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace

std::string BookmarkMenuCaption(const std::string& text) {
  return CBookmarkBarModel::CaptionText(text);
}

CMainFrame* CBMCtrlPopupBase::FindMainFrame() const {
  CXTPCommandBar* bar = GetParent();
  if (!bar) return nullptr;
  // The walk starts only from a bar that has a window. Otherwise, or when no parent window is the
  // main frame, the site of the command bars is tried.
  for (CWnd* wnd = bar->GetSafeHwnd() ? bar : nullptr; wnd; wnd = wnd->GetParent())
    if (auto* frame = dynamic_cast<CMainFrame*>(wnd)) return frame;
  if (CXTPCommandBars* bars = bar->GetCommandBars())
    return dynamic_cast<CMainFrame*>(bars->GetSite());
  return nullptr;
}

BOOL AddBookmarkControl(CXTPControls* pControls, CXTPCommandBars* pCommandBars,
                        const BMCommandEntry& node, BMCommandMap& menuMap, int nDepth) {
  if (!pControls || !pCommandBars || !node.node || !node.pDoc) return FALSE;
  // The last id is still handed out; after it the counter rests at 25511 and further entries are
  // refused.
  if (CBMCtrlPopupBase::s_nNextMenuId > kBMLastMenuId) return FALSE;
  const pugi::xml_node element(node.node);
  const BOOL folder = win::EqualNoCase(element.name(), "FOLDER") ? TRUE : FALSE;
  // Checked before the counter moves, so a node of another kind uses up no id.
  if (!folder && !win::EqualNoCase(element.name(), "ITEM")) return FALSE;
  const std::string caption = element.attribute(folder ? "Name" : "Text").value();
  const UINT id = CBMCtrlPopupBase::s_nNextMenuId++;
  CXTPControl* control = nullptr;
  if (folder) {
    auto* sub = CBMSubFolderPopup::CreateSubFolderPopup(xtpControlPopup);
    CXTPPopupBar* bar = CXTPPopupBar::CreatePopupBar(pCommandBars);
    bar->SetTitle(BMStripMnemonics(caption).c_str());
    sub->SetCommandBar(bar);
    control = sub;
  } else {
    control = new CXTPControlButton;
  }
  control->SetStyle(xtpButtonIconAndCaption);
  control->SetIconId(folder ? kBMFolderIcon : kBMBookmarkIcon);
  control->SetCaption(BookmarkMenuCaption(caption).c_str());
  control->SetTooltip(caption.c_str());
  control->SetDescription(caption.c_str());
  // The entry shares ownership of the document because the node is a bare handle into it. An older
  // entry under the same id is replaced.
  menuMap[id] = {id, folder, node.pDoc, node.node};
  pControls->Add(control, static_cast<int>(id));
  return TRUE;
}

void AddBookmarkMenu(CXTPControls* pControls, CXTPCommandBars* pCommandBars,
                     const BMCommandEntry& parent, BMCommandMap& menuMap, int nDepth) {
  if (!pControls || !parent.node) return;
  // Controls already present before this call are left out of the filling loop below.
  const int first = pControls->GetCount();
  for (const pugi::xml_node child : pugi::xml_node(parent.node).children()) {
    if (child.type() != pugi::node_element) continue;
    AddBookmarkControl(pControls, pCommandBars, {0, FALSE, parent.pDoc, child.internal_object()},
                       menuMap, nDepth);
  }
  // The toolkit here shows a menu with its sub-menus at once, so sub-folders are filled now, but
  // only after the menu's own entries have their ids: a big sub-folder never pushes them out.
  for (int i = first; i < pControls->GetCount(); ++i)
    if (auto* sub = dynamic_cast<CBMSubFolderPopup*>(pControls->GetAt(i)))
      sub->OnSetPopup(TRUE, &menuMap, nDepth + 1);
}

// ---- The bar's folders ----

CBMCtrlPopup::~CBMCtrlPopup() { s_nNextMenuId = kBMFirstMenuId; }

CBMCtrlPopup* CBMCtrlPopup::CreateBarPopup(XTPControlType controlType) {
  auto* popup = new CBMCtrlPopup;
  popup->SetControlType(controlType);
  return popup;
}

BOOL CBMCtrlPopup::OnSetPopup(BOOL bOpen) {
  if (!bOpen) {
    // Only the numbering is reset; the menu map keeps its entries until the next opening, so a
    // chosen id can still be looked up after closing.
    s_nNextMenuId = kBMFirstMenuId;
    return TRUE;
  }
  CXTPCommandBar* bar = GetCommandBar();
  if (!bar) return FALSE;
  // AddBookmarkControl refuses to work without command bars, so a popup bar lacking them takes
  // those of the parent bar.
  if (!bar->GetCommandBars() && GetParent()) bar->SetCommandBars(GetParent()->GetCommandBars());
  bar->GetControls()->RemoveAll();
  CMainFrame* frame = FindMainFrame();
  if (!frame) return FALSE;
  BMCommandMap& menus = frame->GetBookmarkMenuMap();
  menus.clear();
  // Set after RemoveAll, because the destructor of a sub-folder popup can also move the counter.
  s_nNextMenuId = kBMFirstMenuId;
  const BMCommandMap& barMap = frame->GetBookmarkBarMap();
  const auto it = barMap.find(static_cast<UINT>(GetID()));
  if (it == barMap.end() || !it->second.node) return FALSE;
  AddBookmarkMenu(bar->GetControls(), bar->GetCommandBars(), it->second, menus);
  frame->RecalcLayout();
  return TRUE;
}

UINT CBMCtrlPopup::ExpandPopup() {
  // When filling fails, 0 is returned and the base class never expands the popup.
  if (!OnSetPopup(TRUE)) return 0;
  const UINT chosen = CBMCtrlPopupBase::ExpandPopup();
  OnSetPopup(FALSE);
  return chosen;
}

// ---- Folders inside a menu ----

CBMSubFolderPopup::~CBMSubFolderPopup() {
  // The counter is only ever lowered here: with start 25363, a counter of 25370 goes back to
  // 25363, but one already reset to 25360 stays.
  if (s_nNextMenuId >= static_cast<UINT>(m_nStartId)) s_nNextMenuId = static_cast<UINT>(m_nStartId);
}

CBMSubFolderPopup* CBMSubFolderPopup::CreateSubFolderPopup(XTPControlType controlType) {
  auto* popup = new CBMSubFolderPopup;
  popup->SetControlType(controlType);
  popup->m_nStartId = static_cast<int>(s_nNextMenuId);
  return popup;
}

BOOL CBMSubFolderPopup::OnSetPopup(BOOL bOpen, BMCommandMap* pMenuMap, int nDepth) {
  if (!bOpen) {
    if (s_nNextMenuId >= static_cast<UINT>(m_nStartId))
      s_nNextMenuId = static_cast<UINT>(m_nStartId);
    return TRUE;
  }
  // The start noted at creation is out of date by now. A first folder with id 25360 notes 25361,
  // but if two siblings then take 25361 and 25362, its children begin at 25363; closing with the
  // old start would give back the siblings' ids.
  m_nStartId = static_cast<int>(s_nNextMenuId);
  CXTPCommandBar* bar = GetCommandBar();
  if (!bar) return FALSE;
  bar->GetControls()->RemoveAll();
  // AddBookmarkMenu passes the map it is filling; without one, the frame's map is used.
  if (!pMenuMap) {
    CMainFrame* frame = FindMainFrame();
    if (!frame) return TRUE;
    pMenuMap = &frame->GetBookmarkMenuMap();
  }
  const auto it = pMenuMap->find(static_cast<UINT>(GetID()));
  // A bar folder's own menu has depth 0, so sub-menus are filled down to depth 16 and a folder at
  // 17 opens empty. That still counts as success.
  if (it == pMenuMap->end() || !it->second.node || nDepth > kBMMenuDepthLimit) return TRUE;
  // The copy holds its own share of the document and is unaffected by what the filling writes to
  // the map.
  const BMCommandEntry entry = it->second;
  AddBookmarkMenu(bar->GetControls(), bar->GetCommandBars(), entry, *pMenuMap, nDepth);
  return TRUE;
}
