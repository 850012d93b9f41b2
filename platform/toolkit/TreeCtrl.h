#pragma once
// The tree view: items with a text, an image index, a selected image index, data and state in
// a hierarchy, drawn by the window itself with CDC (so tests read the layout exactly).
//
// - Walks: root, parent, child, next and previous sibling, next and previous visible item (an
//   item is visible when every parent is expanded).
// - Selection: one item. SelectItem, a click, a key or deleting the selected item tell the
//   parent TVN_SELCHANGING first (a non-zero answer keeps the old selection), then
//   TVN_SELCHANGED, with the action (TVC_BYMOUSE, TVC_BYKEYBOARD, TVC_UNKNOWN for code and
//   deletion). Deleting the selected item selects its next sibling, else its previous one,
//   else its parent.
// - Expanding: Expand in code tells nobody; a click on an item's button, a double click on an
//   item with children or the Left/Right keys tell TVN_ITEMEXPANDING (refusable) and
//   TVN_ITEMEXPANDED with TVE_EXPAND or TVE_COLLAPSE.
// - Clicks: the parent hears NM_CLICK on the release and NM_DBLCLK, after the tree's own
//   handling; GetLastClickPoint gives the client point of the press for its hit test.
// - TVS_CHECKBOXES: a check box before each item (state image 1 unchecked, 2 checked); a click
//   on it or the space bar toggles it. TVS_EDITLABELS: F2 or EditLabel shows an edit over the
//   label (TVN_BEGINLABELEDIT, refusable; TVN_ENDLABELEDIT with the text, or a null text when
//   cancelled; an answer of 0 keeps the old text). Enter ends it, Escape cancels it.
// - Images: the toolkit draws no images; SetImageWidth keeps room for them before the label.
// - Geometry: rows are the font height + 4 high, levels indent 19 pixels (SetIndent); with
//   TVS_LINESATROOT the top items have a button column too. The label is the text + 4 wide.
//   The wheel and the keys scroll by whole rows. Dragging, tooltips and lines are left out.

#include <memory>
#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Wnd.h"

struct _TREEITEM;
using HTREEITEM = _TREEITEM*;

// Places of InsertItem (hParent and hInsertAfter).
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFE));
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFD));

// ---- Styles ----
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_CHECKBOXES = 0x0100;
constexpr DWORD TVS_FULLROWSELECT = 0x1000;

// ---- Items ----
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;

constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
constexpr UINT TVGN_CARET = 0x0009;

constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;

// ---- Notifications (WM_NOTIFY) ----
constexpr UINT TVN_SELCHANGING = static_cast<UINT>(-401);
constexpr UINT TVN_SELCHANGED = static_cast<UINT>(-402);
constexpr UINT TVN_ITEMEXPANDING = static_cast<UINT>(-405);
constexpr UINT TVN_ITEMEXPANDED = static_cast<UINT>(-406);
constexpr UINT TVN_DELETEITEM = static_cast<UINT>(-409);
constexpr UINT TVN_BEGINLABELEDIT = static_cast<UINT>(-410);
constexpr UINT TVN_ENDLABELEDIT = static_cast<UINT>(-411);
constexpr UINT TVN_KEYDOWN = static_cast<UINT>(-412);
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;
constexpr const char* WC_TREEVIEW = "SysTreeView32";

struct TVITEM {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  LPSTR pszText = nullptr;  // TVN_ENDLABELEDIT: the new text, null when cancelled
  int cchTextMax = 0;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;
  LPARAM lParam = 0;
};
using LPTVITEM = TVITEM*;

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action;  // TVC_ or TVE_
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
};
using LPNMTREEVIEW = NMTREEVIEW*;

struct NMTVDISPINFO {
  NMHDR hdr;
  TVITEM item;
};
using LPNMTVDISPINFO = NMTVDISPINFO*;

struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

struct TVHITTESTINFO {
  POINT pt;
  UINT flags;  // TVHT_
  HTREEITEM hItem;
};

class CTreeCtrl;

// The in-place label edit: Enter ends the edit, Escape cancels it, losing the focus ends it.
class CTreeLabelEdit : public CEdit {
 public:
  explicit CTreeLabelEdit(CTreeCtrl* pTree) : m_pTree(pTree) {}
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  UINT OnGetDlgCode() override;

 private:
  CTreeCtrl* m_pTree;  // not owned
};

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)

 public:
  CTreeCtrl();
  ~CTreeCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // ---- Items ----
  // Null on failure (an unknown parent or place). TVI_SORT places it by text, ignoring case.
  HTREEITEM InsertItem(LPCSTR lpszItem, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hInsertAfter = TVI_LAST);
  HTREEITEM InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage,
                       HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
  HTREEITEM InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                       UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
  // The item and everything under it; TVI_ROOT deletes all.
  BOOL DeleteItem(HTREEITEM hItem);
  BOOL DeleteAllItems();
  UINT GetCount() const { return m_nCount; }

  std::string GetItemText(HTREEITEM hItem) const;
  BOOL SetItemText(HTREEITEM hItem, LPCSTR lpszItem);
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
  BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
  // TVIS_EXPANDED here expands or collapses without notices; TVIS_SELECTED is SelectItem's.
  BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
  // The fields pItem->mask names of pItem->hItem.
  BOOL GetItem(TVITEM* pItem) const;
  BOOL GetCheck(HTREEITEM hItem) const;
  BOOL SetCheck(HTREEITEM hItem, BOOL bCheck = TRUE);
  BOOL ItemHasChildren(HTREEITEM hItem) const;

  // ---- Walks ----
  HTREEITEM GetRootItem() const;
  HTREEITEM GetParentItem(HTREEITEM hItem) const;
  // hItem TVI_ROOT or null: the first top item.
  HTREEITEM GetChildItem(HTREEITEM hItem) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetFirstVisibleItem() const;
  HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
  HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
  HTREEITEM GetSelectedItem() const { return m_hSelected; }

  // ---- Expanding, selecting, scrolling ----
  BOOL Expand(HTREEITEM hItem, UINT nCode);
  // Null clears the selection. FALSE when the parent refused it.
  BOOL SelectItem(HTREEITEM hItem);
  // Scrolls so the item is the top row.
  BOOL SelectSetFirstVisible(HTREEITEM hItem);
  // Expands its parents and scrolls it into the rows.
  BOOL EnsureVisible(HTREEITEM hItem);
  UINT GetVisibleCount() const;
  // Sorts an item's children (TVI_ROOT: the top items) by text, ignoring case; stable.
  BOOL SortChildren(HTREEITEM hItem);

  // ---- Geometry ----
  HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const;
  // The row (bTextOnly: the label) in client coordinates; FALSE when it is not shown.
  BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
  UINT GetIndent() const { return m_nIndent; }
  void SetIndent(UINT nIndent);
  int GetItemHeight() const { return m_nItemHeight; }
  // Room for the item images before the label (0: none).
  void SetImageWidth(int cx);
  CPoint GetLastClickPoint() const { return m_ptLastClick; }

  // ---- Label editing ----
  // Null when the parent refused the edit or the item is unknown.
  CEdit* EditLabel(HTREEITEM hItem);
  // The edit while a label is being edited, else null.
  CEdit* GetEditControl() const;
  BOOL EndEditLabelNow(BOOL bCancel);

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  UINT OnGetDlgCode() override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

 private:
  struct Node;
  Node* N(HTREEITEM h) const;
  bool IsOurs(HTREEITEM h) const;
  Node* ParentOf(HTREEITEM hParent) const;
  std::vector<Node*> VisibleRows() const;
  int RowOf(const Node* node) const;
  int LevelOf(const Node* node) const;
  int ItemLeft(const Node* node) const;
  int LabelWidth(const Node* node) const;
  void MeasureRows();
  void Changed();
  void ClampTop();
  void ForgetNode(Node* node);
  BOOL SelectBy(HTREEITEM hItem, UINT nAction);
  BOOL ExpandByUser(HTREEITEM hItem, UINT nCode);
  void ToggleCheckByUser(HTREEITEM hItem);
  LRESULT NotifyTree(UINT nCode, UINT nAction, Node* pOld, Node* pNew);
  LRESULT NotifyCode(UINT nCode);
  void FillItem(const Node* node, TVITEM& item) const;

  std::unique_ptr<Node> m_root;
  UINT m_nCount = 0;
  HTREEITEM m_hSelected = nullptr;
  HTREEITEM m_hEditing = nullptr;
  std::unique_ptr<CTreeLabelEdit> m_pEdit;
  UINT m_nIndent = 19;
  int m_nItemHeight = 16;
  int m_nImageWidth = 0;
  int m_nTopRow = 0;
  CPoint m_ptLastClick;
  bool m_bPressed = false;
};
