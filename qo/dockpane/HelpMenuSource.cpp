/*
 * Turns the help menu's XML text into a tree and sends the path of a chosen entry to the main
 * frame. SetParam brings the data in: type 0 stores a menu text and rebuilds the tree, type 1
 * stores a code and selects its entry. Fill does both steps for a tree that is still empty.
 * Rebuild fills the tree and the two code maps together, and OnSelChanged reads the code from the
 * item data to look up the path.
 */
#include "qo/dockpane/HelpMenuSource.h"

#include <pugixml.hpp>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/dockpane/VexaHelpTreeCtrl.h"
#include "qo/pane/PaneShared.h"
#include "win/TextUtil.h"

namespace {

constexpr UINT kHelpTabId = 62914;
constexpr UINT kHelpTipId = 62908;

// The host's region caption is put in front of the menu, so the two together must parse as one
// document. Without a host the menu is parsed alone.
bool ParseMenu(const std::string& menu, pugi::xml_document& doc) {
  CAppHost* host = GetAppHost();
  const std::string text = (host ? host->GetRegionCaption() : std::string()) + menu;
  return static_cast<bool>(doc.load_string(text.c_str()));
}

// A menu offers something only with at least one element below "Menu".
bool HasElementChild(pugi::xml_node menu) {
  return menu && menu.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values, so bytes above 127 go through unsigned char first.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

CHelpMenuSource::CHelpMenuSource() : CVexaHelpSource(kHelpTabId, kHelpSource, kHelpTipId) {}

LPARAM CHelpMenuSource::ParseCode(const std::string& text) {
  // Nine digits at most keep the value within a 32-bit long, so stol cannot throw: "999999999"
  // passes, "1000000000" gives kNoCode. Leading zeros are dropped, "007" gives 7.
  if (text.empty() || text.size() > 9) return kNoCode;
  for (char c : text)
    if (c < '0' || c > '9') return kNoCode;
  return static_cast<LPARAM>(std::stol(text));
}

HTREEITEM CHelpMenuSource::FindItemByCode(const std::string& code) const {
  auto it = m_itemByCode.find(code);
  return it == m_itemByCode.end() ? nullptr : it->second;
}

int CHelpMenuSource::Fill(CVexaHelpTreeCtrl* pTree) {
  // The first tree given is kept. A tree that already has items is left alone, so showing the
  // source again keeps its selection and opened folders.
  if (!m_pTree) m_pTree = pTree;
  if (m_pTree && m_pTree->GetCount() == 0) {
    Rebuild();
    SelectCurrentCode();
  }
  return 1;
}

// True means that the menu has at least one element below its root. Without a tree or a menu text
// nothing is touched; after that check the old items are gone even when parsing fails.
bool CHelpMenuSource::Rebuild() {
  if (!m_pTree || m_strMenu.empty()) return false;
  // The maps describe the items deleted below, so they have to be emptied together with the tree.
  m_urlByCode.clear();
  m_itemByCode.clear();
  m_pTree->SetRedraw(FALSE);
  m_pTree->DeleteAllItems();
  pugi::xml_document doc;
  bool ok = false;
  if (!ParseMenu(m_strMenu, doc)) {
    QoLog().Write(QOLOG_INFO, "CHelpMenuSource: the help menu is not well-formed XML");
  } else if (pugi::xml_node menu = doc.child("Menu"); !menu) {
    QoLog().Write(QOLOG_INFO, "CHelpMenuSource: the help menu has no Menu root");
  } else {
    ok = HasElementChild(menu);
    // A struct with a call operator can call itself for nested folders, which a plain lambda
    // cannot do by name.
    struct Walk {
      CHelpMenuSource* self;
      void operator()(pugi::xml_node node, HTREEITEM parent) {
        for (pugi::xml_node child : node.children()) {
          if (child.type() != pugi::node_element) continue;
          const std::string name = child.name();
          const pugi::xml_attribute text = child.attribute("Text");
          if (name == "PopupMenu" && text) {
            HTREEITEM item = self->m_pTree->InsertItem(text.value(), 1, 1, parent);
            if (!item) continue;
            // Folders need the explicit mark: OnSelChanged would take an item data of 0 for the
            // entry with code 0.
            self->m_pTree->SetItemData(item, static_cast<DWORD_PTR>(kNoCode));
            (*this)(child, item);
          } else if (name == "MenuItem" && text && child.attribute("Url")) {
            const std::string codeText = child.attribute("Code").value();
            const LPARAM code = ParseCode(codeText);
            HTREEITEM item = self->m_pTree->InsertItem(text.value(), 2, 2, parent);
            if (!item) continue;
            self->m_pTree->SetItemData(item, static_cast<DWORD_PTR>(code));
            // Paths are keyed by the number, items by the code text as written. With duplicate
            // codes the later entry wins in both maps.
            if (code != kNoCode) self->m_urlByCode[static_cast<int>(code)] = child.attribute("Url").value();
            self->m_itemByCode[codeText] = item;
          }
        }
      }
    };
    Walk{this}(menu, TVI_ROOT);
  }
  m_pTree->SetRedraw(TRUE);
  m_pTree->Invalidate();
  return ok;
}

bool CHelpMenuSource::MenuHasEntries() const {
  if (m_strMenu.empty()) return false;
  pugi::xml_document doc;
  if (!ParseMenu(m_strMenu, doc)) return false;
  return HasElementChild(doc.child("Menu"));
}

void CHelpMenuSource::ClearTree() {
  if (!m_pTree || m_pTree->GetCount() == 0) return;
  // With the selection cleared first, the deletion has no selected item whose selection would move
  // on to a neighbour.
  m_pTree->SelectItem(nullptr);
  m_pTree->DeleteAllItems();
}

// False means there was no code or no item to search. A code that is not in the menu still gives
// true and leaves the selection as it is.
bool CHelpMenuSource::SelectCurrentCode() {
  if (!m_pTree) return true;
  if (m_strCurrentCode.empty() || m_pTree->GetCount() == 0) return false;
  // SelectItem raises the selection notice before it returns. The flag makes OnSelChanged stop
  // before navigating, so the page that reported its own code is not loaded again.
  m_bSelecting = true;
  if (HTREEITEM item = FindItemByCode(m_strCurrentCode)) {
    m_pTree->SelectItem(item);
    // Expanding from code sends no expand notice, so OnItemExpanded does not run and the open
    // image is set here for the ancestors.
    for (HTREEITEM up = m_pTree->GetParentItem(item); up; up = m_pTree->GetParentItem(up)) {
      m_pTree->SetImages(up, 0);
      m_pTree->Expand(up, TVE_EXPAND);
    }
  }
  m_bSelecting = false;
  return true;
}

int CHelpMenuSource::OnSelChanged(VexaHelpEvent& e) {
  if (!e.pNotify || !m_pTree) return 0;
  const LPARAM code = static_cast<LPARAM>(m_pTree->GetItemData(e.pNotify->itemNew.hItem));
  if (code == kNoCode) return 0;
  if (m_bSelecting) return 1;
  m_strCurrentCode = std::to_string(code);
  auto it = m_urlByCode.find(static_cast<int>(code));
  if (it == m_urlByCode.end()) return 0;
  m_strCurrentUrl = it->second;
  if (e.pOwner)
    if (CMainFrameHost* frame = pane::shared::MainFrameOf(e.pOwner))
      frame->NavigateHelp(1, m_strCurrentUrl);
  return 1;
}

int CHelpMenuSource::OnItemExpanded(VexaHelpEvent& e) {
  if (!e.pNotify || !m_pTree) return 1;
  HTREEITEM item = e.pNotify->itemNew.hItem;
  if (e.pNotify->action == TVE_EXPAND) m_pTree->SetImages(item, 0);
  if (e.pNotify->action == TVE_COLLAPSE) m_pTree->SetImages(item, 1);
  return 1;
}

bool CHelpMenuSource::SetParam(int nType, const std::string& text) {
  if (!m_pTree) return true;
  switch (nType) {
    case 0:
      // The comparison ignores letter case, and an unchanged menu keeps its tree; the stored text
      // is then just parsed again to answer whether it has entries.
      if (!EqualNoCase(text, m_strMenu)) {
        m_strMenu = text;
        const bool ok = Rebuild();
        if (!ok) ClearTree();
        return ok;
      }
      if (MenuHasEntries()) return true;
      ClearTree();
      return false;
    case 1:
      if (m_pTree->GetCount() > 0) {
        m_strCurrentCode = text;
        return SelectCurrentCode();
      }
      // A code that comes before the tree is filled is kept for Fill to select later, provided a
      // menu text is already stored.
      m_strCurrentCode = m_strMenu.empty() ? std::string() : text;
      return false;
    case 2:
      return false;
    default:
      return true;
  }
}

void CHelpMenuSource::Reset() {
  // The tree and the maps stay until the next Rebuild. With the stored text empty, the next
  // non-empty menu counts as changed and rebuilds them.
  m_strCurrentUrl.clear();
  m_strCurrentCode.clear();
  m_strMenu.clear();
}
