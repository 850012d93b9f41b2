// The tree view, drawn with CDC.

#include "toolkit/TreeCtrl.h"

#include <algorithm>
#include <cstring>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"

// Gives the class its MFC run-time type record, so IsKindOf can tell a CTreeCtrl from other CWnd
// objects.
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

constexpr int kRowPadY = 4;
constexpr int kLabelPad = 2;  // on each side of the text
constexpr int kExpanderSize = 9;
constexpr int kCheckSize = 13;
constexpr int kStateWidth = 16;
constexpr int kImageGap = 3;
constexpr int kWheelRows = 3;
constexpr UINT kUncheckedImage = 1;
constexpr UINT kCheckedImage = 2;
// The label edit takes at most this many characters unless the parent sets its own limit.
constexpr UINT kLabelEditLimit = 260;

// The state image number sits in bits 12 to 15 of the item state: 0x2000 gives 2, which is
// kCheckedImage, and 0 means the item has no state image.
UINT StateImageOf(UINT state) { return (state & TVIS_STATEIMAGEMASK) >> 12; }

// Orders byte by byte after lowering the case, so "abc" comes before "ABD" and "abc" equals "ABC".
// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// One item of the tree. Its address is the HTREEITEM given to callers, so a node must stay at one
// place in memory for its whole life; parents therefore hold unique_ptrs, and sorting or inserting
// moves only the pointers. Each node owns its children, while parent is a plain back pointer that
// is null only for the hidden root.
struct CTreeCtrl::Node {
  std::string text;
  int image = 0;
  int selectedImage = 0;
  UINT state = 0;
  DWORD_PTR data = 0;
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;

  HTREEITEM Handle() { return reinterpret_cast<HTREEITEM>(this); }
  // Searches the siblings in turn, so the cost grows with their number. It follows parent
  // unchecked and must not be called on the hidden root; nodes that come from N() always have a
  // parent.
  int Index() const {
    const auto& sibs = parent->children;
    for (size_t i = 0; i < sibs.size(); ++i)
      if (sibs[i].get() == this) return static_cast<int>(i);
    return -1;
  }
};

// ---- CTreeLabelEdit ----

BOOL CTreeLabelEdit::PreTranslateMessage(MSG* pMsg) {
  // Enter and Escape are taken before normal dispatch, so a surrounding dialog does not act on
  // them as its default or cancel button. The GetEditControl test holds only while this edit is
  // the active one.
  if (pMsg->message == WM_KEYDOWN && m_pTree && m_pTree->GetEditControl() == this) {
    if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) {
      m_pTree->EndEditLabelNow(pMsg->wParam == VK_ESCAPE);
      return TRUE;
    }
  }
  return CEdit::PreTranslateMessage(pMsg);
}

void CTreeLabelEdit::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  // Leaving the edit in any other way commits the text. When the tree ends the edit itself it
  // clears m_hEditing first, so GetEditControl returns null here and the edit is not ended twice.
  if (m_pTree && m_pTree->GetEditControl() == this) m_pTree->EndEditLabelNow(FALSE);
}

UINT CTreeLabelEdit::OnGetDlgCode() {
  // In a dialog these codes route the arrows, Enter and Escape to the edit instead of to dialog
  // navigation.
  return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
}

// ---- CTreeCtrl ----

CTreeCtrl::CTreeCtrl() : m_root(std::make_unique<Node>()) { m_root->state = TVIS_EXPANDED; }
// Defined here, where Node is a complete type, because unique_ptr needs the full type to delete
// the tree.
CTreeCtrl::~CTreeCtrl() = default;

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TREEVIEW, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CTreeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  MeasureRows();
  return 0;
}

void CTreeCtrl::MeasureRows() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  // "Ag" has both a tall letter and a descender, so its height fits ordinary text. A text height
  // of 16 gives rows of 20 with kRowPadY added.
  m_nItemHeight = dc.GetTextExtent("Ag").cy + kRowPadY;
  if (old) dc.SelectObject(old);
}

// The gate from a caller's handle to a node: null, the TVI_ constants, the hidden root and deleted
// items all come back as nullptr, so callers need only one test.
CTreeCtrl::Node* CTreeCtrl::N(HTREEITEM h) const {
  return IsOurs(h) ? reinterpret_cast<Node*>(h) : nullptr;
}

// Handles are checked against the tree so a stale or foreign one is refused, not followed.
bool CTreeCtrl::IsOurs(HTREEITEM h) const {
  // The TVI_ values are reserved constants and not addresses of nodes, so they are refused before
  // the search.
  if (!h || h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT) return false;
  // Walks the whole tree with its own stack and compares addresses only; h itself is not
  // dereferenced. The cost is linear in the number of items, and the hidden root is not matched
  // because only children are compared.
  std::vector<const Node*> stack{m_root.get()};
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    for (const auto& c : n->children) {
      if (reinterpret_cast<HTREEITEM>(c.get()) == h) return true;
      stack.push_back(c.get());
    }
  }
  return false;
}

// Unlike N(), this maps null and TVI_ROOT to the hidden root, so top-level items are handled like
// any other children. A stale handle still gives nullptr.
CTreeCtrl::Node* CTreeCtrl::ParentOf(HTREEITEM hParent) const {
  if (!hParent || hParent == TVI_ROOT) return m_root.get();
  return N(hParent);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage,
                    0, 0, 0, hParent, hInsertAfter);
}

// The other overloads end here. Only fields named in nMask are taken and the rest keep the Node
// defaults. The node is built completely before it is linked, so a refused insert leaves the tree
// and m_nCount as they were.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage,
                                UINT nState, UINT nStateMask, LPARAM lParam, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  Node* parent = ParentOf(hParent);
  if (!parent) return nullptr;
  auto node = std::make_unique<Node>();
  if (nMask & TVIF_TEXT) node->text = lpszItem ? lpszItem : "";
  if (nMask & TVIF_IMAGE) node->image = nImage;
  if (nMask & TVIF_SELECTEDIMAGE) node->selectedImage = nSelectedImage;
  // TVIS_SELECTED is stripped because the selection lives in m_hSelected alone; a copy in the node
  // could disagree with it.
  if (nMask & TVIF_STATE) node->state = nState & nStateMask & ~TVIS_SELECTED;
  if (nMask & TVIF_PARAM) node->data = static_cast<DWORD_PTR>(lParam);
  // With check boxes an item needs a state image, so one that brings none starts unchecked. A
  // caller's own state image is kept.
  if ((GetStyle() & TVS_CHECKBOXES) && StateImageOf(node->state) == 0)
    node->state |= INDEXTOSTATEIMAGEMASK(kUncheckedImage);
  node->parent = parent;
  auto& sibs = parent->children;
  size_t at = sibs.size();
  if (hInsertAfter == TVI_FIRST) {
    at = 0;
  } else if (hInsertAfter == TVI_SORT) {
    // Passes every sibling that is not greater than the new text, so equal texts keep their order
    // of insertion. Adding "b" to "A", "B", "c" passes the first two and lands at index 2. This
    // relies on the siblings being sorted already.
    at = 0;
    while (at < sibs.size() && !LessNoCase(node->text, sibs[at]->text)) ++at;
  } else if (hInsertAfter && hInsertAfter != TVI_LAST) {
    Node* after = N(hInsertAfter);
    // The item to insert after must be a live child of the same parent; otherwise the insert is
    // refused and the unique_ptr frees the new node.
    if (!after || after->parent != parent) return nullptr;
    at = static_cast<size_t>(after->Index()) + 1;
  }
  // The pointer is taken before the move empties node; the address stays valid because only
  // ownership passes to the vector.
  Node* raw = node.get();
  sibs.insert(sibs.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
  ++m_nCount;
  Changed();
  return raw->Handle();
}

// Prepares a branch for deletion without freeing it: every node in it is taken off m_nCount, and a
// label edit on one of them is dropped. m_hSelected is left alone, so DeleteItem has to move the
// selection out first.
void CTreeCtrl::ForgetNode(Node* node) {
  for (auto& c : node->children) ForgetNode(c.get());
  --m_nCount;
  if (m_hEditing == node->Handle()) {
    // Cleared before the edit is hidden, so the loss of focus does not report an edit for an item
    // that is going away.
    m_hEditing = nullptr;
    if (m_pEdit && m_pEdit->m_hWnd) m_pEdit->ShowWindow(SW_HIDE);
  }
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
  if (hItem == TVI_ROOT) return DeleteAllItems();
  Node* node = N(hItem);
  if (!node) return FALSE;
  // The selection leaves the doomed branch first, as the user would see it move.
  Node* sel = N(m_hSelected);
  bool inBranch = false;
  // Climbs from the selected item to the root; meeting the doomed node on the way means that the
  // selection is the node itself or lies below it.
  for (Node* p = sel; p; p = p->parent)
    if (p == node) inBranch = true;
  if (inBranch) {
    // The successor is the next sibling, else the previous one, else the parent. Of A, B, C,
    // deleting B selects C, deleting C selects B, and deleting an only child selects its parent.
    // The last top-level item leaves no selection.
    Node* parent = node->parent;
    const int i = node->Index();
    Node* next = nullptr;
    if (i + 1 < static_cast<int>(parent->children.size()))
      next = parent->children[static_cast<size_t>(i + 1)].get();
    else if (i > 0)
      next = parent->children[static_cast<size_t>(i - 1)].get();
    else if (parent != m_root.get())
      next = parent;
    // The parent window can refuse the new selection, but the old one cannot stay on a node about
    // to be freed, so it is cleared instead.
    if (!SelectBy(next ? next->Handle() : nullptr, TVC_UNKNOWN)) m_hSelected = nullptr;
  }
  // Must run before the erase, which frees the node together with all its descendants.
  ForgetNode(node);
  auto& sibs = node->parent->children;
  sibs.erase(sibs.begin() + node->Index());
  Changed();
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  // Cancelled while the nodes still exist, because ending an edit sends the parent the item's
  // data. Clearing the selection below sends no selection notices.
  if (m_hEditing) EndEditLabelNow(TRUE);
  m_root->children.clear();
  m_nCount = 0;
  m_hSelected = nullptr;
  m_nTopRow = 0;
  Changed();
  return TRUE;
}

std::string CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  const Node* n = N(hItem);
  return n ? n->text : std::string();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCSTR lpszItem) {
  Node* n = N(hItem);
  if (!n) return FALSE;
  n->text = lpszItem ? lpszItem : "";
  Changed();
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  const Node* n = N(hItem);
  return n ? n->data : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  Node* n = N(hItem);
  if (!n) return FALSE;
  n->data = dwData;
  return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  const Node* n = N(hItem);
  if (!n) return FALSE;
  nImage = n->image;
  nSelectedImage = n->selectedImage;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  Node* n = N(hItem);
  if (!n) return FALSE;
  n->image = nImage;
  n->selectedImage = nSelectedImage;
  Changed();
  return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  const Node* n = N(hItem);
  if (!n) return 0;
  // The selected bit is made up from m_hSelected at the time of asking, since nodes do not store
  // it.
  UINT state = n->state & ~TVIS_SELECTED;
  if (hItem == m_hSelected) state |= TVIS_SELECTED;
  return state & nStateMask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  Node* n = N(hItem);
  if (!n) return FALSE;
  // Only bits in the mask change, and the selected bit is left out so that a selection has to go
  // through SelectBy and its notices. Checking an expanded item turns 0x1020 into 0x2020: the
  // state image is replaced and TVIS_EXPANDED stays.
  const UINT mask = nStateMask & ~TVIS_SELECTED;
  n->state = (n->state & ~mask) | (nState & mask);
  Changed();
  return TRUE;
}

// Fills everything but the text, for use in notices. A null node leaves the item as it was, which
// the callers have set to zero.
void CTreeCtrl::FillItem(const Node* node, TVITEM& item) const {
  if (!node) return;
  item.hItem = const_cast<Node*>(node)->Handle();
  item.state = GetItemState(item.hItem, ~0u);
  item.stateMask = ~0u;
  item.iImage = node->image;
  item.iSelectedImage = node->selectedImage;
  item.cChildren = node->children.empty() ? 0 : 1;
  item.lParam = static_cast<LPARAM>(node->data);
}

BOOL CTreeCtrl::GetItem(TVITEM* pItem) const {
  if (!pItem) return FALSE;
  const Node* n = N(pItem->hItem);
  if (!n) return FALSE;
  const UINT mask = pItem->mask;
  // Each field is written only if its mask bit is set, so the others keep what the caller had in
  // them.
  if (mask & TVIF_STATE) pItem->state = GetItemState(pItem->hItem, pItem->stateMask);
  if (mask & TVIF_IMAGE) pItem->iImage = n->image;
  if (mask & TVIF_SELECTEDIMAGE) pItem->iSelectedImage = n->selectedImage;
  if (mask & TVIF_PARAM) pItem->lParam = static_cast<LPARAM>(n->data);
  if ((mask & TVIF_TEXT) && pItem->pszText && pItem->cchTextMax > 0) {
    // One place is kept for the terminator: "Folder" into a buffer with cchTextMax 4 becomes
    // "Fol". A cut text still returns TRUE.
    const size_t len = std::min(n->text.size(), static_cast<size_t>(pItem->cchTextMax - 1));
    std::memcpy(pItem->pszText, n->text.data(), len);
    pItem->pszText[len] = '\0';
  }
  return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const {
  // An unknown handle yields state 0 and so reads as unchecked.
  return StateImageOf(GetItemState(hItem, TVIS_STATEIMAGEMASK)) == kCheckedImage;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL bCheck) {
  return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(bCheck ? kCheckedImage : kUncheckedImage),
                      TVIS_STATEIMAGEMASK);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  // TVI_ROOT asks whether the tree has any items at all; a null handle answers FALSE here.
  const Node* n = hItem == TVI_ROOT ? m_root.get() : N(hItem);
  return n && !n->children.empty();
}

// ---- Walks ----

HTREEITEM CTreeCtrl::GetRootItem() const {
  return m_root->children.empty() ? nullptr : m_root->children.front()->Handle();
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
  const Node* n = N(hItem);
  // The hidden root is not given out, so a top-level item reports no parent.
  return n && n->parent != m_root.get() ? n->parent->Handle() : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
  // Going through ParentOf makes a null handle or TVI_ROOT return the first top-level item.
  const Node* n = ParentOf(hItem);
  return n && !n->children.empty() ? n->children.front()->Handle() : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
  const Node* n = N(hItem);
  if (!n) return nullptr;
  const size_t i = static_cast<size_t>(n->Index()) + 1;
  return i < n->parent->children.size() ? n->parent->children[i]->Handle() : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const {
  const Node* n = N(hItem);
  if (!n) return nullptr;
  const int i = n->Index();
  return i > 0 ? n->parent->children[static_cast<size_t>(i - 1)]->Handle() : nullptr;
}

// Lists the items in display order, parents before children, descending only into expanded nodes;
// items scrolled out of the window are included. The position in this list is the row number used
// by m_nTopRow, painting and hit tests. It is built anew on every call, so it cannot go stale, but
// it costs a walk of the open branches.
std::vector<CTreeCtrl::Node*> CTreeCtrl::VisibleRows() const {
  std::vector<Node*> rows;
  std::vector<std::pair<Node*, size_t>> stack{{m_root.get(), 0}};
  while (!stack.empty()) {
    // Each stack entry pairs a node with the index of its next child. With A open over A1 and
    // followed by B, the rows come out as A, A1, B. The root passes the expanded test because the
    // constructor sets that bit.
    auto& [node, next] = stack.back();
    if (next >= node->children.size() || !(node->state & TVIS_EXPANDED)) {
      stack.pop_back();
      continue;
    }
    // The index is advanced before emplace_back, which may move the stack's storage and leave node
    // and next dangling.
    Node* child = node->children[next++].get();
    rows.push_back(child);
    stack.emplace_back(child, 0);
  }
  return rows;
}

int CTreeCtrl::RowOf(const Node* node) const {
  // Gives -1 for an item inside a collapsed branch and also for null, so callers can pass N(h)
  // without a test of their own.
  const auto rows = VisibleRows();
  const auto it = std::find(rows.begin(), rows.end(), node);
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
  const auto rows = VisibleRows();
  return m_nTopRow < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(m_nTopRow)]->Handle()
                                                   : nullptr;
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const {
  const auto rows = VisibleRows();
  const int r = RowOf(N(hItem));
  return r >= 0 && r + 1 < static_cast<int>(rows.size())
             ? rows[static_cast<size_t>(r + 1)]->Handle()
             : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const {
  const auto rows = VisibleRows();
  const int r = RowOf(N(hItem));
  return r > 0 ? rows[static_cast<size_t>(r - 1)]->Handle() : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
  switch (nCode) {
    case TVGN_ROOT:
      return GetRootItem();
    case TVGN_NEXT:
      return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS:
      return GetPrevSiblingItem(hItem);
    case TVGN_PARENT:
      return GetParentItem(hItem);
    case TVGN_CHILD:
      return GetChildItem(hItem);
    case TVGN_FIRSTVISIBLE:
      return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE:
      return GetNextVisibleItem(hItem);
    case TVGN_PREVIOUSVISIBLE:
      return GetPrevVisibleItem(hItem);
    case TVGN_CARET:
      return m_hSelected;
    default:
      return nullptr;
  }
}

// ---- Expanding, selecting, scrolling ----

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  // Changes the state without asking or telling the parent about the expansion; ExpandByUser adds
  // those notices. An item without children can be marked expanded too, and children added later
  // then show at once.
  Node* n = N(hItem);
  if (!n) return FALSE;
  // Starts as a flip of the present state, which stands for TVE_TOGGLE. That code contains both
  // the expand and the collapse bit, so neither test below matches it and only a plain expand or
  // collapse overrides the flip.
  bool expand = (n->state & TVIS_EXPANDED) == 0;
  if ((nCode & TVE_TOGGLE) == TVE_EXPAND) expand = true;
  if ((nCode & TVE_TOGGLE) == TVE_COLLAPSE) expand = false;
  if (expand)
    n->state |= TVIS_EXPANDED;
  else
    n->state &= ~TVIS_EXPANDED;
  // A collapsed branch gives up the selection to the item that hides it, as the system does.
  if (!expand && m_hSelected) {
    // Starts at the selected item's parent, so an item that is itself selected keeps the selection
    // when it collapses. If the parent window refuses the move, the selection is cleared.
    for (Node* p = N(m_hSelected) ? N(m_hSelected)->parent : nullptr; p; p = p->parent)
      if (p == n) {
        if (!SelectBy(hItem, TVC_UNKNOWN)) m_hSelected = nullptr;
        break;
      }
  }
  Changed();
  return TRUE;
}

LRESULT CTreeCtrl::NotifyTree(UINT nCode, UINT nAction, Node* pOld, Node* pNew) {
  CWnd* parent = GetParent();
  // Without a parent or a window the answer is 0, which callers read as consent, so the tree also
  // works before it is created.
  if (!parent || !m_hWnd) return 0;
  NMTREEVIEW nm{};
  nm.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode};
  nm.action = nAction;
  FillItem(pOld, nm.itemOld);
  FillItem(pNew, nm.itemNew);
  nm.ptDrag = m_ptLastClick;
  // SendMessage returns only after the parent has handled the notice, so nm can live on the stack.
  // The parent may change the tree meanwhile, and callers must check their handles again before
  // using them.
  return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(&nm));
}

LRESULT CTreeCtrl::NotifyCode(UINT nCode) {
  CWnd* parent = GetParent();
  if (!parent || !m_hWnd) return 0;
  NMHDR nm{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode};
  return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(&nm));
}

// The common path for selection by mouse, keyboard and program. The parent is asked first and may
// refuse with a nonzero reply; then the selection moves, scrolls into view and is reported. A null
// hItem clears the selection, and an unknown handle fails.
BOOL CTreeCtrl::SelectBy(HTREEITEM hItem, UINT nAction) {
  Node* pNew = hItem ? N(hItem) : nullptr;
  if (hItem && !pNew) return FALSE;
  // Selecting the item already selected succeeds without notices.
  if (hItem == m_hSelected) return TRUE;
  Node* pOld = N(m_hSelected);
  if (NotifyTree(TVN_SELCHANGING, nAction, pOld, pNew) != 0) return FALSE;
  // The parent may have changed the tree while it was told.
  if (hItem && !IsOurs(hItem)) return FALSE;
  m_hSelected = hItem;
  if (hItem) EnsureVisible(hItem);
  Changed();
  // The old item may have been deleted during the first notice, so its address is looked up again
  // and an empty item is reported if it is gone.
  NotifyTree(TVN_SELCHANGED, nAction, IsOurs(pOld ? pOld->Handle() : nullptr) ? pOld : nullptr,
             pNew);
  return TRUE;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) { return SelectBy(hItem, TVC_UNKNOWN); }

BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM hItem) {
  const int r = RowOf(N(hItem));
  if (r < 0) return FALSE;
  m_nTopRow = r;
  // Near the end of the list the item may not reach the top: with 10 rows and a page of 4, row 8
  // is requested but the top stays at 6.
  ClampTop();
  Changed();
  return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
  Node* n = N(hItem);
  if (!n) return FALSE;
  // All ancestors must be open before RowOf is asked, or the item would have no row. They are
  // opened without expansion notices.
  for (Node* p = n->parent; p && p != m_root.get(); p = p->parent) p->state |= TVIS_EXPANDED;
  const int r = RowOf(n);
  const int page = std::max(1, static_cast<int>(GetVisibleCount()));
  // Scrolls by the least amount needed. With a page of 5 and the top at 0, row 7 moves the top to
  // 3, so rows 3 to 7 show; a row already in view moves nothing.
  if (r < m_nTopRow) m_nTopRow = r;
  if (r >= m_nTopRow + page) m_nTopRow = r - page + 1;
  ClampTop();
  Changed();
  return TRUE;
}

UINT CTreeCtrl::GetVisibleCount() const {
  if (!m_hWnd) return 0;
  CRect client;
  GetClientRect(&client);
  // Counts whole rows only: a height of 105 with rows of 20 gives 5. Callers raise a result of 0
  // to 1 when they need a page size.
  return static_cast<UINT>(std::max(0, client.Height() / std::max(1, m_nItemHeight)));
}

void CTreeCtrl::ClampTop() {
  const int rows = static_cast<int>(VisibleRows().size());
  const int page = std::max(1, static_cast<int>(GetVisibleCount()));
  // Keeps the last page filled. With 10 rows and a page of 4 the top is at most 6; with 3 rows and
  // a page of 5 the limit would be -2, and the outer max makes it 0.
  m_nTopRow = std::max(0, std::min(m_nTopRow, rows - page));
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) {
  Node* n = ParentOf(hItem);
  if (!n) return FALSE;
  // Sorts the direct children only, and equal texts keep their order. Handles stay valid because
  // the nodes themselves do not move.
  std::stable_sort(n->children.begin(), n->children.end(),
                   [](const auto& a, const auto& b) { return LessNoCase(a->text, b->text); });
  Changed();
  return TRUE;
}

void CTreeCtrl::Changed() {
  // Items can be added before the window exists; there is nothing to scroll or repaint then.
  if (!m_hWnd) return;
  ClampTop();
  Invalidate();
}

// ---- Geometry ----

int CTreeCtrl::LevelOf(const Node* node) const {
  // Top-level items are at level 0, as the hidden root is not counted.
  int level = 0;
  for (const Node* p = node->parent; p && p != m_root.get(); p = p->parent) ++level;
  return level;
}

// Where the item's check box (or image, or label) starts.
int CTreeCtrl::ItemLeft(const Node* node) const {
  // Top-level items get a column for their button only with TVS_LINESATROOT and either buttons or
  // lines. With an indent of 16 an item at level 1 then starts at 32, otherwise at 16.
  const bool rootButtons =
      (GetStyle() & (TVS_HASBUTTONS | TVS_HASLINES)) && (GetStyle() & TVS_LINESATROOT);
  return (LevelOf(node) + (rootButtons ? 1 : 0)) * static_cast<int>(m_nIndent);
}

int CTreeCtrl::LabelWidth(const Node* node) const {
  CClientDC dc(const_cast<CTreeCtrl*>(this));
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int cx = dc.GetTextExtent(node->text.c_str()).cx;
  if (old) dc.SelectObject(old);
  // Room for kLabelPad on both sides: a text 50 wide gives a label of 54. OnPaint takes the same
  // padding off again before drawing.
  return cx + 2 * kLabelPad;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
  const Node* n = N(hItem);
  if (!n || !lpRect || !m_hWnd) return FALSE;
  const int r = RowOf(n);
  // An item in a collapsed branch has no rectangle. One that is merely scrolled away does, with a
  // top above 0 or below the window.
  if (r < 0) return FALSE;
  CRect client;
  GetClientRect(&client);
  const int top = (r - m_nTopRow) * m_nItemHeight;
  if (!bTextOnly) {
    *lpRect = CRect(0, top, client.right, top + m_nItemHeight);
    return TRUE;
  }
  // The columns run from the left as check box, image and label, each taking space only when in
  // use. HitTest and OnPaint assume the same order, so the three have to change together.
  int x = ItemLeft(n);
  if (GetStyle() & TVS_CHECKBOXES) x += kStateWidth;
  if (m_nImageWidth > 0) x += m_nImageWidth + kImageGap;
  *lpRect = CRect(x, top, x + LabelWidth(n), top + m_nItemHeight);
  return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  // Points above or left of the client area, or below the last row, keep this value and return
  // null.
  UINT flags = TVHT_NOWHERE;
  HTREEITEM hit = nullptr;
  if (m_hWnd && pt.y >= 0 && pt.x >= 0) {
    const auto rows = VisibleRows();
    // The height is held to at least 1 so the division is valid before the rows are measured. With
    // the top at 3 and rows of 20, a y of 45 is row 5.
    const int r = m_nTopRow + pt.y / std::max(1, m_nItemHeight);
    if (r < static_cast<int>(rows.size())) {
      Node* n = rows[static_cast<size_t>(r)];
      CRect label;
      GetItemRect(n->Handle(), &label, TRUE);
      const int left = ItemLeft(n);
      const int stateLeft = left;
      const int imageLeft = left + ((GetStyle() & TVS_CHECKBOXES) ? kStateWidth : 0);
      // Tested from right to left, so each branch needs only its left edge: the ones before it
      // have already taken everything further right.
      if (pt.x >= label.right) {
        flags = TVHT_ONITEMRIGHT;
      } else if (pt.x >= label.left) {
        flags = TVHT_ONITEMLABEL;
      } else if (m_nImageWidth > 0 && pt.x >= imageLeft) {
        flags = TVHT_ONITEMICON;
      } else if ((GetStyle() & TVS_CHECKBOXES) && pt.x >= stateLeft) {
        flags = TVHT_ONITEMSTATEICON;
      } else if ((GetStyle() & TVS_HASBUTTONS) && !n->children.empty() &&
                 pt.x >= left - static_cast<int>(m_nIndent)) {
        flags = TVHT_ONITEMBUTTON;
      } else {
        flags = TVHT_ONITEMINDENT;
      }
      // Set for whichever part of the row was hit, so a caller that cares about the part must look
      // at the flags.
      hit = n->Handle();
    }
  }
  if (pFlags) *pFlags = flags;
  // Only the item itself counts as a hit; the indent and the space right of it name the row.
  return hit;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const {
  if (!pHitTestInfo) return nullptr;
  pHitTestInfo->hItem = HitTest(CPoint(pHitTestInfo->pt), &pHitTestInfo->flags);
  return pHitTestInfo->hItem;
}

void CTreeCtrl::SetIndent(UINT nIndent) {
  m_nIndent = nIndent;
  Changed();
}

void CTreeCtrl::SetImageWidth(int cx) {
  m_nImageWidth = std::max(0, cx);
  Changed();
}

// ---- Label editing ----

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem) {
  Node* n = N(hItem);
  if (!n || !m_hWnd) return nullptr;
  // Only one label is edited at a time, and a running edit is committed first. That sends a notice
  // in which the parent may delete hItem, hence the check that follows.
  if (m_hEditing) EndEditLabelNow(FALSE);
  if (!IsOurs(hItem)) return nullptr;
  // Must come before GetItemRect, since opening branches and scrolling decide where the label is.
  EnsureVisible(hItem);
  if (!m_pEdit) m_pEdit = std::make_unique<CTreeLabelEdit>(this);
  CRect label;
  GetItemRect(hItem, &label, TRUE);
  CRect client;
  GetClientRect(&client);
  // Widens a short label to 120 for typing, but not past the client edge. A label from 40 to 70 in
  // a client 300 wide ends at 160; in one 100 wide it ends at 100.
  label.right = std::max<LONG>(label.right, std::min<LONG>(client.right, label.left + 120));
  // The edit window is made on first use and kept hidden between edits. It has no WS_VISIBLE, so
  // it stays unseen until the parent has agreed.
  if (!m_pEdit->m_hWnd && !m_pEdit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, label, this, 1))
    return nullptr;
  m_pEdit->SetFont(GetFont(), FALSE);
  m_pEdit->LimitText(static_cast<int>(kLabelEditLimit));
  m_pEdit->SetWindowText(n->text.c_str());
  m_pEdit->MoveWindow(&label);
  // Set before the notice so that GetEditControl already returns the edit when the parent's
  // handler asks for it.
  m_hEditing = hItem;
  // The parent may refuse the edit, or set its own limit on the edit now.
  NMTVDISPINFO info{};
  info.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), TVN_BEGINLABELEDIT};
  FillItem(n, info.item);
  info.item.mask = TVIF_TEXT | TVIF_STATE | TVIF_PARAM;
  // The notice gets a copy, so a handler writing through pszText cannot alter the item's own text.
  std::string text = n->text;
  info.item.pszText = text.data();
  CWnd* parent = GetParent();
  if (parent && parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                                    reinterpret_cast<LPARAM>(&info)) != 0) {
    m_hEditing = nullptr;
    return nullptr;
  }
  // The handler can itself end the edit or delete the item, and both clear m_hEditing.
  if (!m_hEditing) return nullptr;
  m_pEdit->ShowWindow(SW_SHOW);
  m_pEdit->SetSel(0, -1);
  m_pEdit->SetFocus();
  return m_pEdit.get();
}

// Null between edits even though the edit object still exists; CTreeLabelEdit relies on this to
// know whether it is active.
CEdit* CTreeCtrl::GetEditControl() const { return m_hEditing ? m_pEdit.get() : nullptr; }

BOOL CTreeCtrl::EndEditLabelNow(BOOL bCancel) {
  if (!m_hEditing || !m_pEdit) return FALSE;
  HTREEITEM hItem = m_hEditing;
  m_hEditing = nullptr;  // the edit's focus loss below must not end it twice
  std::string text;
  if (m_pEdit->m_hWnd) {
    m_pEdit->GetWindowText(text);
    m_pEdit->ShowWindow(SW_HIDE);
  }
  Node* n = N(hItem);
  // The item may be gone by now; the edit is then hidden but nothing is reported.
  if (!n) return FALSE;
  NMTVDISPINFO info{};
  info.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), TVN_ENDLABELEDIT};
  FillItem(n, info.item);
  info.item.mask = TVIF_TEXT | TVIF_STATE | TVIF_PARAM;
  // A null text tells the parent that the edit was cancelled; otherwise it gets the local buffer,
  // whose size includes the terminator.
  info.item.pszText = bCancel ? nullptr : text.data();
  info.item.cchTextMax = static_cast<int>(text.size()) + 1;
  CWnd* parent = GetParent();
  const LRESULT keep = parent ? parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                                                    reinterpret_cast<LPARAM>(&info))
                              : 0;
  // The new text is stored only if the parent answers nonzero, so without a parent the old text
  // stays. The handle is checked again because the handler may have deleted the item.
  if (!bCancel && keep && IsOurs(hItem)) SetItemText(hItem, text.c_str());
  // Takes the focus back from the hidden edit, unless the handler has begun another edit, which
  // must keep it.
  if (m_hWnd && GetFocus() != this && !m_hEditing) SetFocus();
  return TRUE;
}

// ---- Input ----

BOOL CTreeCtrl::ExpandByUser(HTREEITEM hItem, UINT nCode) {
  Node* n = N(hItem);
  if (!n || n->children.empty()) return FALSE;
  const bool expanded = (n->state & TVIS_EXPANDED) != 0;
  UINT action = nCode;
  // The toggle is resolved first so that both notices name the real action, expand or collapse.
  if (nCode == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
  // True when the item is already in the wanted state; no notice is sent then.
  if ((action == TVE_EXPAND) == expanded) return FALSE;
  if (NotifyTree(TVN_ITEMEXPANDING, action, nullptr, n) != 0) return FALSE;
  // The handler of TVN_ITEMEXPANDING may have deleted the item. It may equally have added
  // children, which Expand then shows.
  if (!IsOurs(hItem)) return FALSE;
  Expand(hItem, action);
  NotifyTree(TVN_ITEMEXPANDED, action, nullptr, N(hItem));
  return TRUE;
}

void CTreeCtrl::ToggleCheckByUser(HTREEITEM hItem) {
  if (!N(hItem)) return;
  SetCheck(hItem, !GetCheck(hItem));
}

void CTreeCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
  m_ptLastClick = point;
  m_bPressed = true;
  // Ended before the hit test, because committing the label can change the tree and with it the
  // row under the mouse.
  if (m_hEditing) EndEditLabelNow(FALSE);
  SetFocus();
  UINT flags = 0;
  HTREEITEM hit = HitTest(point, &flags);
  if (!hit) return;
  if (flags & TVHT_ONITEMBUTTON) {
    ExpandByUser(hit, TVE_TOGGLE);
  } else if ((flags & TVHT_ONITEMSTATEICON) && (GetStyle() & TVS_CHECKBOXES)) {
    ToggleCheckByUser(hit);
  } else if ((flags & TVHT_ONITEM) ||
             ((GetStyle() & TVS_FULLROWSELECT) && (flags & TVHT_ONITEMRIGHT))) {
    SelectBy(hit, TVC_BYMOUSE);
  }
}

void CTreeCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
  // A click is reported only if the button also went down here, so a release after a press
  // elsewhere is ignored.
  if (!m_bPressed) return;
  m_bPressed = false;
  NotifyCode(NM_CLICK);
}

void CTreeCtrl::OnLButtonDblClk(UINT /*nFlags*/, CPoint point) {
  m_ptLastClick = point;
  UINT flags = 0;
  HTREEITEM hit = HitTest(point, &flags);
  // The parent hears of the double click first and a nonzero reply stops the default toggle. The
  // hit was taken before that, so IsOurs checks that the item still exists.
  if (NotifyCode(NM_DBLCLK) != 0) return;
  if (hit && IsOurs(hit) && (flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON)))
    ExpandByUser(hit, TVE_TOGGLE);
}

void CTreeCtrl::OnRButtonDown(UINT /*nFlags*/, CPoint point) {
  m_ptLastClick = point;
  NotifyCode(NM_RCLICK);
}

BOOL CTreeCtrl::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
  // One notch is 120: a delta of 120 moves up 3 rows and -240 moves down 6. ClampTop keeps the
  // result within the list.
  m_nTopRow -= (zDelta / 120) * kWheelRows;
  ClampTop();
  Invalidate();
  return TRUE;
}

void CTreeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  NMTVKEYDOWN key{};
  key.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), TVN_KEYDOWN};
  key.wVKey = static_cast<WORD>(nChar);
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(&key));
  // Built after TVN_KEYDOWN, whose handler may have changed the tree; the row numbers and node
  // pointers below must match the present items.
  const auto rows = VisibleRows();
  if (rows.empty()) return;
  Node* sel = N(m_hSelected);
  // Stays -1 without a selection, so Down goes to row 0 and Page Down to the last row of the first
  // page.
  const int r = sel ? RowOf(sel) : -1;
  const int page = std::max(1, static_cast<int>(GetVisibleCount()));
  const int last = static_cast<int>(rows.size()) - 1;
  auto selectRow = [&](int row) {
    // Steps past either end stop at the first or last row, so the cases below can pass r - page or
    // r + 1 without checks.
    row = std::max(0, std::min(row, last));
    SelectBy(rows[static_cast<size_t>(row)]->Handle(), TVC_BYKEYBOARD);
  };
  switch (nChar) {
    case VK_UP:
      selectRow(r < 0 ? 0 : r - 1);
      break;
    case VK_DOWN:
      selectRow(r + 1);
      break;
    case VK_PRIOR:
      selectRow(r - page);
      break;
    case VK_NEXT:
      selectRow(r + page);
      break;
    case VK_HOME:
      selectRow(0);
      break;
    case VK_END:
      selectRow(last);
      break;
    case VK_LEFT:
      // Left closes an open branch first and moves to the parent only when there is nothing to
      // close. A top-level item stays put, as its parent is the hidden root.
      if (sel && (sel->state & TVIS_EXPANDED) && !sel->children.empty())
        ExpandByUser(m_hSelected, TVE_COLLAPSE);
      else if (sel && sel->parent != m_root.get())
        SelectBy(sel->parent->Handle(), TVC_BYKEYBOARD);
      break;
    case VK_RIGHT:
      if (sel && !sel->children.empty()) {
        // Right mirrors this: the first press opens the branch and the next one enters its first
        // child.
        if (!(sel->state & TVIS_EXPANDED))
          ExpandByUser(m_hSelected, TVE_EXPAND);
        else
          SelectBy(sel->children.front()->Handle(), TVC_BYKEYBOARD);
      }
      break;
    case VK_SPACE:
      if (sel && (GetStyle() & TVS_CHECKBOXES)) ToggleCheckByUser(m_hSelected);
      break;
    case VK_F2:
      if (sel && (GetStyle() & TVS_EDITLABELS)) EditLabel(m_hSelected);
      break;
    default:
      CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
      break;
  }
}

// Without these codes a dialog would use the arrow keys to move between its controls.
UINT CTreeCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

void CTreeCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A taller window holds more rows, so the top may have to move up to keep the last page filled.
  ClampTop();
}

// OnPaint fills the whole client area itself, so erasing first would only add flicker.
BOOL CTreeCtrl::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CTreeCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  const DWORD style = GetStyle();
  // Without TVS_SHOWSELALWAYS the selection is not drawn while the focus is elsewhere; m_hSelected
  // keeps its value.
  const bool showSel = (style & TVS_SHOWSELALWAYS) || GetFocus() == this;
  const auto rows = VisibleRows();
  CPen pen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
  CPen* oldPen = dc.SelectObject(&pen);
  for (int r = m_nTopRow; r < static_cast<int>(rows.size()); ++r) {
    const int top = (r - m_nTopRow) * m_nItemHeight;
    // Compares the row's top edge, so a last row that fits only in part is still drawn.
    if (top >= client.bottom) break;
    Node* n = rows[static_cast<size_t>(r)];
    const int left = ItemLeft(n);
    const int midY = top + m_nItemHeight / 2;
    // The button sits in the indent column left of the item. A top-level item without that column
    // has left at 0 and gets no button.
    if ((style & TVS_HASBUTTONS) && !n->children.empty() && left >= static_cast<int>(m_nIndent)) {
      // Centres the box in its column: with left at 32 and an indent of 16, bx is 16 + (16 - 9) /
      // 2 = 19.
      const int bx =
          left - static_cast<int>(m_nIndent) + (static_cast<int>(m_nIndent) - kExpanderSize) / 2;
      const int by = midY - kExpanderSize / 2;
      dc.FillSolidRect(bx, by, kExpanderSize, kExpanderSize, GetSysColor(COLOR_GRAYTEXT));
      // The smaller fill on top of the first leaves a frame one pixel wide; the check box below is
      // made the same way.
      dc.FillSolidRect(bx + 1, by + 1, kExpanderSize - 2, kExpanderSize - 2, GetSysColor(COLOR_WINDOW));
      dc.MoveTo(bx + 2, midY);
      dc.LineTo(bx + kExpanderSize - 2, midY);
      // The upright stroke turns the minus into a plus while the branch is closed.
      if (!(n->state & TVIS_EXPANDED)) {
        dc.MoveTo(bx + kExpanderSize / 2, by + 2);
        dc.LineTo(bx + kExpanderSize / 2, by + kExpanderSize - 2);
      }
    }
    if (style & TVS_CHECKBOXES) {
      const int cx = left + (kStateWidth - kCheckSize) / 2;
      const int cy = midY - kCheckSize / 2;
      dc.FillSolidRect(cx, cy, kCheckSize, kCheckSize, GetSysColor(COLOR_WINDOWTEXT));
      dc.FillSolidRect(cx + 1, cy + 1, kCheckSize - 2, kCheckSize - 2, GetSysColor(COLOR_WINDOW));
      if (StateImageOf(n->state) == kCheckedImage)
        dc.FillSolidRect(cx + 3, cy + 3, kCheckSize - 6, kCheckSize - 6,
                         GetSysColor(COLOR_WINDOWTEXT));
    }
    CRect label;
    GetItemRect(n->Handle(), &label, TRUE);
    const bool selected = n->Handle() == m_hSelected && showSel;
    if (selected) {
      CRect fill = label;
      // The highlight then runs from the label to the right edge, the area where OnLButtonDown
      // also accepts a click for this style.
      if (style & TVS_FULLROWSELECT) fill.right = client.right;
      dc.FillSolidRect(&fill, GetSysColor(COLOR_HIGHLIGHT));
    }
    dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    CRect text = label;
    text.DeflateRect(kLabelPad, 0);
    // DT_NOPREFIX draws an ampersand in an item's text as it is, instead of underlining the next
    // letter.
    dc.DrawText(n->text.c_str(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // The pen is local and must be out of the device context before it is destroyed.
  dc.SelectObject(oldPen);
  if (old) dc.SelectObject(old);
}
