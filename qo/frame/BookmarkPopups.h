#pragma once
// The bookmark bar's folders as popups: a folder on the bar (CBMCtrlPopup) fills its menu from
// the bookmark document when it opens, one control per bookmark or folder, folders inside it as
// sub-menus (CBMSubFolderPopup). Each menu control takes the next of the menu ids 25360 to 25510
// and an entry in the frame's menu map, which ties the id to its document node; the numbering
// starts afresh each time a bar folder opens. UI thread only.

#include <map>
#include <memory>

#include "qo/document/BookmarkStore.h"
#include "toolkit/ControlPopup.h"

class CMainFrame;
class CXTPCommandBars;
class CXTPControls;
class CXmlDoc;

// What a bar or menu id stands for: a bookmark or folder node of a parsed bookmark document,
// which the entry keeps alive.
struct BMCommandEntry {
  UINT nID = 0;
  BOOL bFolder = FALSE;
  std::shared_ptr<CXmlDoc> pDoc;
  BMNode node = nullptr;
};
using BMCommandMap = std::map<UINT, BMCommandEntry>;

constexpr UINT kBMFirstMenuId = 25360;
constexpr UINT kBMLastMenuId = 25510;
constexpr int kBMBookmarkIcon = 25357;
constexpr int kBMFolderIcon = 25358;

class CBMCtrlPopupBase : public CXTPControlPopup {
  DECLARE_DYNCREATE(CBMCtrlPopupBase)

 public:
  // The main frame that owns the control: the parent bar's window and its parents; null when
  // none is one.
  CMainFrame* FindMainFrame() const;
  // The id the next menu control takes (one for the program: one chain of menus is open at a
  // time).
  static UINT s_nNextMenuId;
};

class CBMCtrlPopup : public CBMCtrlPopupBase {
  DECLARE_DYNCREATE(CBMCtrlPopup)

 public:
  ~CBMCtrlPopup() override;
  static CBMCtrlPopup* CreateBarPopup(XTPControlType controlType);
  // Opening (TRUE) fills the menu from the frame's bar map; FALSE when it cannot open. Closing
  // gives every menu id back.
  BOOL OnSetPopup(BOOL bOpen);
  UINT ExpandPopup() override;
};

class CBMSubFolderPopup : public CBMCtrlPopupBase {
  DECLARE_DYNCREATE(CBMSubFolderPopup)

 public:
  ~CBMSubFolderPopup() override;
  static CBMSubFolderPopup* CreateSubFolderPopup(XTPControlType controlType);
  // Fills the sub-menu from its entry of the menu map (empty without one); closing gives its
  // ids back.
  BOOL OnSetPopup(BOOL bOpen, BMCommandMap* pMenuMap, int nDepth = 0);
  int GetStartId() const { return m_nStartId; }

 private:
  int m_nStartId = static_cast<int>(kBMFirstMenuId);
};

// One menu control for a bookmark or folder node at the end of pControls (a folder's sub-menu
// is left empty). FALSE when something is missing, the ids are used up or the node is neither
// ITEM nor FOLDER.
BOOL AddBookmarkControl(CXTPControls* pControls, CXTPCommandBars* pCommandBars,
                        const BMCommandEntry& node, BMCommandMap& menuMap, int nDepth = 0);
// A control for each child of parent's node, then the sub-menus of its folders filled the same
// way (the toolkit here shows a menu's sub-menus with it): the menu's own entries take their ids
// first, each sub-menu the ids after them.
void AddBookmarkMenu(CXTPControls* pControls, CXTPCommandBars* pCommandBars,
                     const BMCommandEntry& parent, BMCommandMap& menuMap, int nDepth = 0);

// The shown caption of a menu entry: whole up to 16 bytes, else cut at the first character
// boundary at or after byte 16, with "...".
std::string BookmarkMenuCaption(const std::string& text);
