/*
 * Selects, moves, reshapes, deletes and restyles the drawing items in a pane's tool list. A press
 * runs FindItemAt, which sets the selected index, the working copy m_item and a drag code. Drag
 * steps change only m_item, through ApplyDrag, and redraw it in XOR; CommitDrag then writes it
 * over the list entry, and StoreList announces the change. The functions in namespace modify hold
 * no state: they work out handle positions, drag codes and cursors from the anchors' screen
 * points. The selection is an index, so SelectedValid has to pass before the list is read with it.
 */
#include "qo/chart/ModifyTool.h"

#include <algorithm>
#include <cstdlib>

#include "qo/chart/ChartToolPaint.h"
#include "qo/chart/FiboTools.h"
#include "qo/chart/OXChartWnd.h"
#include "qo/chart/TextTool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/pane/PaneRecord.h"
#include "toolkit/CommandBars.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Menu.h"
#include "win/Messages.h"
#include "win/TextCase.h"

IMPLEMENT_DYNAMIC(CModifyTool, CBaseTool)

// ---- Handle geometry ----

namespace modify {

// The category decides how many anchors have handles. A kind not listed here gets no handles, so
// FindItemAt can only offer it for a move as a whole.
HandleCategory CategoryOf(int nKind) {
  switch (nKind) {
    case 2:
    case 3:
    case 9:
    case 15:
    case 16:
      return kOneAnchor;
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
      return kTwoAnchor;
    case 17:
    case 18:
    case 19:
      return kBox;
    default:
      return kNoHandles;
  }
}

bool UsesSecondAnchor(int nKind) {
  const HandleCategory c = CategoryOf(nKind);
  return c == kTwoAnchor || c == kBox;
}

// The right and bottom edges are left out, as GDI's Rectangle leaves them out, so the area that
// reacts is the square DrawHandleSquare paints.
bool InHandle(POINT c, POINT pt) {
  return pt.x >= c.x - kHandleHalf && pt.x < c.x + kHandleHalf && pt.y >= c.y - kHandleHalf &&
         pt.y < c.y + kHandleHalf;
}

// Handles run row by row from the top left without the centre, which comes last as 8; kBoxCodes
// and DrawOutline depend on this order. For (30, 10) and (10, 50), handle 0 is (10, 10), handle 4
// is (30, 30), handle 7 is (30, 50) and the centre is (20, 30).
void BoxHandlePoints(POINT p0, POINT p1, POINT out[9]) {
  const int left = std::min(p0.x, p1.x), top = std::min(p0.y, p1.y);
  const int w = std::abs(p0.x - p1.x), h = std::abs(p0.y - p1.y);
  const int xs[3] = {left, left + w / 2, left + w};
  const int ys[3] = {top, top + h / 2, top + h};
  int n = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      if (!(row == 1 && col == 1)) out[n++] = POINT{xs[col], ys[row]};
  out[8] = POINT{xs[1], ys[1]};
}

namespace {

// Codes of the eight box handles by the anchors' orientation.
constexpr int kBoxCodes[4][8] = {
    {2, 3, 4, 5, 9, 8, 7, 6},
    {4, 3, 2, 9, 5, 6, 7, 8},
    {8, 7, 6, 5, 9, 2, 3, 4},
    {6, 7, 8, 9, 5, 4, 3, 2},
};

// Picks the row of kBoxCodes from where p1 lies: 0 right and below p0, 1 left and below, 2 right
// and above, 3 left and above. Equal coordinates count as left or above. In each row the corner on
// anchor 0 has code 2 and the one on anchor 1 has code 6, so a code names the anchor parts to
// change, whichever way the box was drawn.
int Orientation(POINT p0, POINT p1) {
  const bool right = p0.x < p1.x, down = p0.y < p1.y;
  if (right && down) return 0;
  if (!right && down) return 1;
  if (right) return 2;
  return 3;
}

}  // namespace

int HandleCode(HandleCategory category, POINT p0, POINT p1, POINT pt) {
  switch (category) {
    case kOneAnchor:
      return InHandle(p0, pt) ? kDragAnchor0 : kDragNone;
    case kTwoAnchor:
      // Anchor 1 is tested first, so where both handles overlap the second end is the one taken.
      if (InHandle(p1, pt)) return kDragAnchor1;
      return InHandle(p0, pt) ? kDragAnchor0 : kDragNone;
    case kBox: {
      POINT handles[9];
      BoxHandlePoints(p0, p1, handles);
      // The centre counts only if none of the eight outer handles is hit. In a box so small that
      // they overlap, the outer handle wins and the box can still be resized.
      int code = InHandle(handles[8], pt) ? kDragMove : kDragNone;
      for (int i = 0; i < 8; ++i)
        if (InHandle(handles[i], pt)) return kBoxCodes[Orientation(p0, p1)][i];
      return code;
    }
    default:
      return kDragNone;
  }
}

const char* HandleCursor(int nCode, HandleCategory category, POINT p0, POINT p1) {
  // True when the anchors lie on a diagonal from top left to bottom right, as (10, 10) and (50,
  // 40) do. The anchors' own corners then get the NW-SE cursor and the other two corners the NE-SW
  // one; otherwise it is the reverse.
  const bool same = (p1.y >= p0.y) == (p1.x >= p0.x);
  switch (nCode) {
    case kDragMove:
      return IDC_SIZEALL;
    case kDragAnchor0:
    case kDragAnchor1:
      if (category == kBox) return same ? IDC_SIZENWSE : IDC_SIZENESW;
      return category == kNoHandles ? IDC_ARROW : IDC_CROSS;
    case kDragValue0:
    case kDragValue1:
      return IDC_SIZENS;
    case kDragTime1Value0:
    case kDragTime0Value1:
      return same ? IDC_SIZENESW : IDC_SIZENWSE;
    case kDragTime0:
    case kDragTime1:
      return IDC_SIZEWE;
    default:
      return IDC_ARROW;
  }
}

// Changes only the parts the dragged handle stands for: kDragTime1Value0 moves p1 to the new bar
// and p0 to the new value, and p1's value and p0's bar stay. The drag code does not change during
// a drag, so an edge pulled past the opposite one goes on moving the same anchor. Whole-anchor and
// move codes change nothing here.
void ApplyEdgeDrag(int nCode, const ToolItemAnchor& at, ToolItemAnchor* p0, ToolItemAnchor* p1) {
  // Date, time and bar position describe one bar and are copied together, so they cannot come to
  // name different bars.
  auto time = [&](ToolItemAnchor* to) {
    to->nDate = at.nDate;
    to->nTime = at.nTime;
    to->nBarPos = at.nBarPos;
  };
  switch (nCode) {
    case kDragValue0:
      p0->dValue = at.dValue;
      break;
    case kDragValue1:
      p1->dValue = at.dValue;
      break;
    case kDragTime0:
      time(p0);
      break;
    case kDragTime1:
      time(p1);
      break;
    case kDragTime1Value0:
      time(p1);
      p0->dValue = at.dValue;
      break;
    case kDragTime0Value1:
      time(p0);
      p1->dValue = at.dValue;
      break;
    default:
      break;
  }
}

}  // namespace modify

using namespace modify;

namespace {

// Checks the window handle, not the object: pWnd has to be null or point to a CWnd that still
// exists.
bool IsLiveHost(CWnd* pWnd) {
  return pWnd && pWnd->GetSafeHwnd() && ::IsWindow(pWnd->GetSafeHwnd());
}

// Clips the DC to a rectangle for the life of the object.
class CAreaClip {
 public:
  CAreaClip(CDC* pDC, const RECT& rc) : m_pDC(pDC) {
    if (m_rgn.CreateRectRgnIndirect(&rc)) m_pDC->SelectClipRgn(&m_rgn);
  }
  // Removes the clip region altogether instead of bringing back an earlier one, so a caller with a
  // clip of its own has to select it again afterwards.
  ~CAreaClip() { m_pDC->SelectClipRgn(nullptr); }
  CAreaClip(const CAreaClip&) = delete;
  CAreaClip& operator=(const CAreaClip&) = delete;

 private:
  CDC* m_pDC;
  CRgn m_rgn;
};

void DrawHandleSquare(CDC* pDC, POINT c) {
  pDC->Rectangle(c.x - kHandleHalf, c.y - kHandleHalf, c.x + kHandleHalf, c.y + kHandleHalf);
}

}  // namespace

CModifyTool::CModifyTool() { m_bCrosshairDuringDrag = TRUE; }

BOOL CModifyTool::Init() {
  CBaseTool::Init();
  m_bCrosshairDuringDrag = TRUE;
  return TRUE;
}

// ---- The item list ----

ToolDataList* CModifyTool::ItemList(CToolPaneBase* pPane) const {
  // A list comes back only if the pane has both a record and a tool manager, so callers that got
  // one use either without a further check.
  CPaneRecord* record = pPane ? pPane->GetPaneRecord() : nullptr;
  if (!record || !pPane->GetToolMgr()) return nullptr;
  return &record->GetToolData();
}

// Shows that the index is in range, not that the same item still stands there; code that removes
// an item has to reset m_nSelected.
bool CModifyTool::SelectedValid(CToolPaneBase* pPane) const {
  ToolDataList* list = ItemList(pPane);
  return list && m_nSelected >= 0 && m_nSelected < static_cast<int>(list->size());
}

// Call it after changing the list in place. The record's text is refreshed before the notification
// and the broadcast go out, so whoever reacts to them finds the new text.
void CModifyTool::StoreList(CToolPaneBase* pPane) {
  CPaneRecord* record = pPane->GetPaneRecord();
  if (!record) return;
  record->RefreshToolDataText();
  pPane->OnToolNotify(CToolPaneBase::kToolItemsChanged);
  pPane->BroadcastToolMessage(record->GetNameText().c_str());
}

// Returns the drag code of the item under the point, or 0 for none. The old selection is dropped
// first, so every early return leaves nothing selected.
int CModifyTool::FindItemAt(CToolPaneBase* pPane, int x, int y) {
  m_nSelected = -1;
  ToolDataList* list = ItemList(pPane);
  if (!list) return 0;
  CToolMgr* mgr = pPane->GetToolMgr();
  POINT pt{x, y};
  const int area = pPane->HitTestArea(&pt, nullptr, false);
  m_nArea = area;
  std::string key;
  if (area < 0 || !pPane->GetAreaKey(area, &key)) return 0;
  m_nDragCode = 0;
  // Areas are compared by normalised key, ignoring case. The copy takes this key over, and with it
  // m_item, so CommitDrag later writes the normalised key to the list.
  std::string normal = key;
  pPane->NormalizeAreaKey(&normal);
  // Runs from the end of the list and stops at the first hit, so where items overlap the later one
  // is selected.
  for (int pos = static_cast<int>(list->size()) - 1; pos >= 0 && m_nSelected < 0; --pos) {
    const ToolItem& stored = (*list)[static_cast<size_t>(pos)];
    std::shared_ptr<CTool> tool = mgr->GetTool(stored.nKind);
    if (!tool || !win::EqualNoCase(normal, stored.strAreaKey)) continue;
    ToolItem copy = stored;
    copy.strAreaKey = normal;
    if (tool->HitTestItem(pPane, &pt, &copy, false, true)) {
      m_nDragCode = kDragMove;
      m_nSelected = pos;
    }
    // Tested after the body, so a handle's code replaces kDragMove where both are hit. A handle
    // also selects an item whose body was missed, such as a box grabbed just outside its corner.
    if (const int code = HitTestHandles(pPane, x, y, copy)) {
      m_nDragCode = code;
      m_nSelected = pos;
    }
    if (m_nSelected >= 0) {
      m_item = copy;
      // DrawItem paints the handles only on this pane.
      m_pSelPane = pPane;
    }
  }
  return m_nSelected >= 0 ? m_nDragCode : 0;
}

// Anchor 1 is converted only for categories that use it. For a one-anchor item p1 stays at (0, 0),
// and HandleCode does not read it.
int CModifyTool::HitTestHandles(CToolPaneBase* pPane, int x, int y, const ToolItem& item) {
  const HandleCategory category = CategoryOf(item.nKind);
  if (category == kNoHandles) return 0;
  POINT p0{}, p1{};
  bool ok0 = false, ok1 = false;
  if (!StoredAnchorToScreen(pPane, &item, &item.anchors[0], &p0, &ok0, true)) return 0;
  if (category != kOneAnchor &&
      !StoredAnchorToScreen(pPane, &item, &item.anchors[1], &p1, &ok1, true))
    return 0;
  return HandleCode(category, p0, p1, POINT{x, y});
}

// Keeps the anchors' screen points for the cursor choice and for the check that a trend line's
// ends stay apart. An anchor that cannot be converted is marked with kNoPoint.
void CModifyTool::ComputeAnchorPoints(CToolPaneBase* pPane, const ToolItem& item) {
  POINT p{};
  bool ok = false;
  m_pt0 = StoredAnchorToScreen(pPane, &item, &item.anchors[0], &p, &ok, true)
              ? CPoint(p)
              : CPoint(kNoPoint, kNoPoint);
  m_pt1 = StoredAnchorToScreen(pPane, &item, &item.anchors[1], &p, &ok, true)
              ? CPoint(p)
              : CPoint(kNoPoint, kNoPoint);
}

void CModifyTool::CursorAnchorAt(CToolPaneBase* pPane, int x, int y) {
  POINT pt{x, y};
  ToolAnchor anchor;
  if (!TrackPoint(pPane, &pt, &anchor, nullptr, 0, 0, 0, true)) return;
  ToolItemAnchor& a = m_cursorCopy.anchors[0];
  a.nDate = anchor.nDate;
  a.nTime = anchor.nTime;
  a.dValue = anchor.dValue;
  pPane->StoreAnchorBar(m_nArea, &anchor, &a, 0, false);
}

// ---- Mouse ----

int CModifyTool::OnMouse(CToolPaneBase* pPane, UINT message, UINT, int x, int y) {
  ToolDataList* list = ItemList(pPane);
  if (!list) return 0;
  SetPane(pPane);
  // The pane holds the drag state, which is only read here. The result is 2 when a press takes
  // hold of an item, 3 when a drag is over, 1 for other handled messages and 0 for the rest.
  const bool dragging = pPane->IsToolDragging() != FALSE;
  switch (message) {
    case WM_LBUTTONDOWN: {
      if (dragging) break;
      // The handles of a previous selection go with the repaint.
      const bool hadSelection = m_nSelected != -1;
      m_nSelected = -1;
      m_ptLastMouse = CPoint(x, y);
      POINT pt{x, y};
      m_nArea = pPane->HitTestArea(&pt, nullptr, false);
      if (!FindItemAt(pPane, x, y)) {
        if (hadSelection) pPane->Invalidate(FALSE);
        return 0;
      }
      m_bFrame = true;
      m_cursorCopy = m_item;
      ComputeAnchorPoints(pPane, m_item);
      CRect rc;
      pPane->GetAreaRect(&rc, m_nArea);
      AreaInfo info;
      if (pPane->GetAreaInfo(m_nArea, &info)) rc = info.rcArea;
      // ClipCursor works in screen coordinates. The pointer is held inside the item's area until
      // the drag ends, so every path that ends a drag has to lift the clip.
      pPane->ClientToScreen(&rc);
      CursorAnchorAt(pPane, x, y);
      if (m_nDragCode != kDragMove) {
        POINT out{};
        ToolItemAnchor store;
        TrackCursor(x, y, &out, &store, false, false, false);
        // Starts from the grabbed end itself, not from the spot within the handle that was
        // pressed, which may be a few pixels off.
        if (m_nDragCode == kDragAnchor0) m_cursorCopy.anchors[0] = m_item.anchors[0];
        if (m_nDragCode == kDragAnchor1) m_cursorCopy.anchors[0] = m_item.anchors[1];
      }
      ::ClipCursor(&rc);
      pPane->Invalidate(FALSE);
      return 2;
    }
    case WM_MOUSEMOVE: {
      if (!dragging) {
        POINT out{};
        ToolItemAnchor store;
        TrackCursor(x, y, &out, &store, false, false, false);
        // Only the selected item's handles change the cursor; other items under the pointer do
        // not.
        if (SelectedValid(pPane)) {
          const ToolItem& item = (*list)[static_cast<size_t>(m_nSelected)];
          const int code = HitTestHandles(pPane, x, y, item);
          if (code) {
            SetHandleCursor(pPane, code, CategoryOf(item.nKind));
            return 0;
          }
        }
        CBaseTool::OnSetCursor(pPane, HTCLIENT, message);
        return 0;
      }
      // The list may have shrunk during the drag. The drag then ends without a commit, as there is
      // no entry left to write to.
      if (!SelectedValid(pPane)) {
        ::ClipCursor(nullptr);
        return 3;
      }
      if (m_item.nKind == 1 && (m_nDragCode == kDragAnchor0 || m_nDragCode == kDragAnchor1)) {
        // A trend line's end cannot be put on its other end.
        POINT pt{x, y};
        ToolAnchor anchor;
        POINT snapped{};
        if (pPane->PointToAnchor(m_nArea, &pt, &anchor) &&
            pPane->AnchorToPointClamped(m_nArea, &anchor, &snapped)) {
          // The end that is not dragged. The cursor was turned into an anchor and back into pixels
          // first, so a pointer slightly off the bar is still recognised as landing on this end.
          // Returning 1 keeps the drag going with the item unchanged.
          const CPoint fixed = m_nDragCode == kDragAnchor0 ? m_pt1 : m_pt0;
          if (CPoint(snapped) == fixed) return 1;
        }
      }
      AreaInfo info;
      if (!pPane->GetAreaInfo(m_nArea, &info)) return 1;
      CClientDC dc(pPane);
      // Inverts the shape drawn last and so removes it; the call after ApplyDrag draws the new
      // one. This pass needs m_item as it was drawn, so it has to come before ApplyDrag, and a
      // return between the two would leave the screen without the shape.
      DrawXorShape(pPane, &dc, &m_item, info.rcArea, true);
      ApplyDrag(pPane, x, y);
      const HandleCategory category = CategoryOf(m_item.nKind);
      const int code = HitTestHandles(pPane, x, y, m_item);
      // Off the handles, a box still shows the move cursor while it is dragged.
      if (category == kBox && code == 0)
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
      else
        SetHandleCursor(pPane, code, category);
      DrawXorShape(pPane, &dc, &m_item, info.rcArea, true);
      CursorAnchorAt(pPane, x, y);
      return 1;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
      CBaseTool::OnSetCursor(pPane, HTCLIENT, message);
      // Each of these three messages ends a running drag and keeps its result; the right button
      // does not cancel it.
      if (dragging) {
        // A release away from the last move (the move was not delivered) still lands there.
        if (message == WM_LBUTTONUP && CPoint(x, y) != m_ptLastMouse && SelectedValid(pPane))
          OnMouse(pPane, WM_MOUSEMOVE, 0, x, y);
        if (m_nDragCode != kDragMove) {
          POINT out{};
          TrackCursor(x, y, &out, &m_cursorCopy.anchors[0], true, true, false);
        }
        CommitDrag(pPane);
        return 3;
      }
      // Without a drag, only the release of the right button does something: it selects the item
      // and opens its menu.
      if (message != WM_RBUTTONUP) return 0;
      if (!FindItemAt(pPane, x, y)) {
        pPane->Invalidate(FALSE);
        return 0;
      }
      pPane->Invalidate(FALSE);
      // Kinds 15 and 16, the arrow marks, and 19 are selected but get no menu.
      if (m_item.nKind != 15 && m_item.nKind != 16 && m_item.nKind != 19) {
        CMenu menu;
        // The submenu belongs to menu, which therefore has to live until TrackPopupMenu returns.
        CMenu* popup = menu.LoadMenu(kItemMenuId) ? menu.GetSubMenu(0) : nullptr;
        if (popup) {
          POINT screen{x, y};
          pPane->ClientToScreen(&screen);
          CXTPCommandBars::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screen.x, screen.y, pPane);
        }
      }
      return 1;
    }
    case WM_LBUTTONDBLCLK: {
      if (!FindItemAt(pPane, x, y)) return 0;
      pPane->Invalidate(FALSE);
      if (!SelectedValid(pPane)) return 0;
      // Read again from the list, so the edit starts from the stored item with its own area key,
      // not from the normalised copy FindItemAt made.
      m_item = (*ItemList(pPane))[static_cast<size_t>(m_nSelected)];
      if (m_item.nKind != ToolItem::kCommentTool) return 0;
      CToolMgr* mgr = pPane->GetToolMgr();
      auto* comment =
          mgr ? dynamic_cast<CCommentTool*>(mgr->GetTool(ToolItem::kCommentTool).get()) : nullptr;
      if (!comment) return 0;
      const ToolItem before = m_item;
      // False: the comment tool stored or undid the edit itself.
      if (!comment->EditComment(pPane, &m_item, m_nSelected)) return 1;
      // Checked again because the edit was given the index and could have changed the list. On
      // this path the entry is put back as it was before the edit, and the record's text is
      // refreshed to match.
      if (SelectedValid(pPane)) {
        (*ItemList(pPane))[static_cast<size_t>(m_nSelected)] = before;
        if (CPaneRecord* record = pPane->GetPaneRecord()) record->RefreshToolDataText();
      }
      return 0;
    }
    default:
      break;
  }
  return 0;
}

void CModifyTool::SetHandleCursor(CToolPaneBase* pPane, int nCode,
                                  HandleCategory category) {
  // For a real handle the cursor's diagonal comes from m_pt0 and m_pt1, so ComputeAnchorPoints has
  // to have run for the selected item.
  if (nCode == kDragNone) {
    CBaseTool::OnSetCursor(pPane, HTCLIENT, WM_MOUSEMOVE);
    return;
  }
  ::SetCursor(::LoadCursor(nullptr, HandleCursor(nCode, category, m_pt0, m_pt1)));
}

void CModifyTool::CommitDrag(CToolPaneBase* pPane) {
  {
    // The drag's crosshair goes with the drag.
    CClientDC dc(pPane);
    MoveCrosshair(pPane, &dc, nullptr);
  }
  if (SelectedValid(pPane)) {
    // Up to here the drag has changed only m_item; the whole item now replaces the list entry, and
    // StoreList may follow only after that.
    ToolDataList* list = ItemList(pPane);
    (*list)[static_cast<size_t>(m_nSelected)] = m_item;
    StoreList(pPane);
  }
  m_ptLastMouse = CPoint(0, 0);
  // m_nSelected stays, so the item remains selected and the repaint shows its handles at the new
  // place.
  m_nDragCode = 0;
  pPane->Invalidate(FALSE);
  ::ClipCursor(nullptr);
}

void CModifyTool::ApplyDrag(CToolPaneBase* pPane, int x, int y) {
  POINT pt{x, y};
  switch (m_nDragCode) {
    case kDragMove: {
      const int dx = x - m_ptLastMouse.x, dy = y - m_ptLastMouse.y;
      // Each step is measured from the last point reached, not from the press. From (100, 100) to
      // (108, 97) the step is 8 and -3; if the chart stops the item at (104, 97), a cursor at
      // (110, 97) next gives 6 and 0.
      if (dx != 0 || dy != 0) MoveWhole(pPane, dx, dy, m_ptLastMouse, &pt);
      break;
    }
    case kDragAnchor0:
    case kDragAnchor1: {
      POINT out{};
      ToolItemAnchor& a = m_item.anchors[m_nDragCode == kDragAnchor0 ? 0 : 1];
      // TrackCursor writes into a copy, which is taken over only on success, so a refused point
      // leaves the anchor as it was.
      ToolItemAnchor moved = a;
      // Not forced: a forced track freezes the crosshair where the drag's first step put it.
      if (TrackCursor(x, y, &out, &moved, false, false, false)) a = moved;
      break;
    }
    default: {
      ToolAnchor anchor;
      // A point without a chart position leaves the item unchanged for this step.
      if (!pPane->PointToAnchor(m_nArea, &pt, &anchor)) break;
      ToolItemAnchor at;
      at.nDate = anchor.nDate;
      at.nTime = anchor.nTime;
      at.dValue = anchor.dValue;
      pPane->StoreAnchorBar(m_nArea, &anchor, &at, 0, false);
      ApplyEdgeDrag(m_nDragCode, at, &m_item.anchors[0], &m_item.anchors[1]);
      break;
    }
  }
  ComputeAnchorPoints(pPane, m_item);
  // A move the chart cut short keeps the point where the item stopped.
  m_ptLastMouse = CPoint(pt);
}

bool CModifyTool::MoveWhole(CToolPaneBase* pPane, int dx, int dy, POINT ptPrev, POINT* pNew) {
  // The point-and-figure chart moves by whole columns and boxes within what it shows.
  if (auto* ox = dynamic_cast<COXChartWnd*>(pPane)) {
    ToolItem moved;
    ox->MoveToolAnchors(0, m_item, &moved, ptPrev, pNew);
    m_item = moved;
    return true;
  }
  const POINT ptNew = *pNew;
  // The parallel lines' third anchor fixes their spacing: it moves with the other two.
  const HandleCategory category = CategoryOf(m_item.nKind);
  const int count = category == kNoHandles || m_item.nKind == 4 ? ToolItem::kAnchorCount
                    : UsesSecondAnchor(m_item.nKind)            ? 2
                                                                : 1;
  int order[ToolItem::kAnchorCount] = {0, 1, 2};
  if (count >= 2) {
    // The anchor that leads in the direction of the move is shifted first. With bars 10 and 20, a
    // move to the right takes the order 1, 0, 2 and a move to the left 0, 1, 2.
    const bool ahead = m_item.anchors[0].nBarPos < m_item.anchors[1].nBarPos;
    if ((dx > 0 && ahead) || (dx < 0 && !ahead)) std::swap(order[0], order[1]);
  }
  // The shifts work on a copy that replaces m_item only after every anchor has succeeded. A
  // failure halfway returns false and leaves the item's shape intact.
  ToolItem moved = m_item;
  for (int i = 0; i < count; ++i) {
    ToolItemAnchor& a = moved.anchors[static_cast<size_t>(order[i])];
    // A fresh copy for each anchor: ShiftStoredAnchor takes the point by address, and a change
    // made for one anchor must not reach the next.
    POINT to = ptNew;
    bool atLast = false, atFirst = false;
    if (pPane->ShiftStoredAnchor(m_nArea, &a, &a, ptPrev, &to, &atLast, &atFirst, 0)) {
      pPane->ResolveStoredAnchor(&a, 0);
      continue;
    }
    // Windows without their own shift: the anchor's point moves by the step and is read back.
    POINT p{};
    bool ok = false;
    if (!StoredAnchorToScreen(pPane, &m_item, &a, &p, &ok, true)) return false;
    p.x += dx;
    p.y += dy;
    ToolAnchor anchor;
    if (!pPane->PointToAnchor(m_nArea, &p, &anchor)) return false;
    // If no bar can be stored for the new point, the anchor keeps its old bar position while date,
    // time and value are the new ones.
    const int oldBar = a.nBarPos;
    a.nDate = anchor.nDate;
    a.nTime = anchor.nTime;
    a.dValue = anchor.dValue;
    if (!pPane->StoreAnchorBar(m_nArea, &anchor, &a, 0, false)) a.nBarPos = oldBar;
  }
  m_item = moved;
  return true;
}

// ---- Keys ----

int CModifyTool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT, UINT) {
  ToolDataList* list = ItemList(pPane);
  if (!list) return 0;
  // Delete acts in whichever key message the pane passes on, during a drag too (the dragged item
  // goes). A character message's 46 is the full stop typed, not the key.
  const bool character = message == WM_CHAR || message == WM_SYSCHAR || message == WM_DEADCHAR;
  if (nKey == kKeyDelete && !character) {
    if (SelectedValid(pPane)) {
      const int pos = m_nSelected;
      pPane->GetPaneRecord()->RemoveTools(&pos, 1);
      StoreList(pPane);
      // Has to be reset before the CommitDrag below, which would otherwise write the deleted item
      // over the one that moved up into its place.
      m_nSelected = -1;
    }
    pPane->InvalidateArea(m_nArea, m_item.strAreaKey.c_str());
  }
  if (pPane->IsToolDragging()) {
    // Any key ends a drag where it is.
    CommitDrag(pPane);
    return 3;
  }
  return 0;
}

// ---- Lifecycle ----

void CModifyTool::OnCancelMode(CToolPaneBase* pPane) {
  m_nSelected = -1;
  CBaseTool::OnCancelMode(pPane);
}

// Does the same whatever the argument: the selection goes, and the repaint removes its handles.
BOOL CModifyTool::Activate(bool) {
  m_nSelected = -1;
  CToolPaneBase* pane = GetPane();
  if (IsLiveHost(pane)) pane->Invalidate(FALSE);
  return TRUE;
}

void CModifyTool::CancelDrag() {
  // Clearing the selection discards the drag: with SelectedValid false, a later CommitDrag does
  // not write m_item, and the list entry still holds the item as it was. This comes before
  // ReleaseCapture, which sends the window a message at once.
  m_nSelected = -1;
  CToolPaneBase* pane = GetPane();
  if (IsLiveHost(pane) && CWnd::GetCapture() == pane) ::ReleaseCapture();
  ::ClipCursor(nullptr);
}

// ---- Drawing ----

BOOL CModifyTool::DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0,
                              int x1, int y1, const RECT* pArea, bool bXor, bool) {
  if (!pDC || !pItem || !pArea) return FALSE;
  const HandleCategory category = CategoryOf(pItem->nKind);
  // Having nothing to draw is not a failure, hence TRUE.
  if (category == kNoHandles) return TRUE;
  CAreaClip clip(pDC, *pArea);
  const POINT p0{x0, y0}, p1{x1, y1};
  // A one-time frame: a press and DrawItem set m_bFrame, and this clears it, so later passes leave
  // the frame out until it is set again. It is drawn before SetROP2 and so in the mode the DC came
  // with.
  if (pItem->nKind == ToolItem::kCommentTool && m_bFrame) {
    CPen frame(PS_SOLID, 1, GetSchemeColour(pPane, kSlotCommentFrame));
    CPen* oldPen = pDC->SelectObject(&frame);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
    m_bFrame = false;
  }
  CPen pen(PS_SOLID, 1, GetSchemeColour(pPane, kSlotHandle));
  CPen* oldPen = pDC->SelectObject(&pen);
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  // R2_NOT inverts the pixels whatever the pen's colour, so a second equal pass restores them.
  // R2_COPYPEN draws in the handle colour for a normal paint.
  const int rop = pDC->SetROP2(bXor ? R2_NOT : R2_COPYPEN);
  switch (category) {
    case kOneAnchor: {
      auto* zones = pItem->nKind == CFibSectionTool::kId && pPane && pPane->GetToolMgr()
                        ? dynamic_cast<CFibSectionTool*>(
                              pPane->GetToolMgr()->GetTool(CFibSectionTool::kId).get())
                        : nullptr;
      if (!zones) {
        DrawHandleSquare(pDC, p0);
        break;
      }
      // Marks each zone line at the anchor's height. Only the square on the anchor works as a
      // handle, since HandleCode tests p0 alone.
      for (const fibo::ZoneLine& line : zones->ZoneLinesAt(pPane, pItem, x0))
        DrawHandleSquare(pDC, POINT{line.x, y0});
      break;
    }
    case kTwoAnchor:
      DrawHandleSquare(pDC, p0);
      DrawHandleSquare(pDC, p1);
      break;
    case kBox: {
      POINT handles[9];
      BoxHandlePoints(p0, p1, handles);
      // Joins the top left and bottom right handles, whichever corners the anchors hold.
      pDC->MoveTo(handles[0].x, handles[0].y);
      pDC->LineTo(handles[7].x, handles[7].y);
      for (const POINT& h : handles) DrawHandleSquare(pDC, h);
      break;
    }
    default:
      break;
  }
  // The old pen has to be selected again before the local one is destroyed at the end of the
  // function.
  pDC->SetROP2(rop);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  return TRUE;
}

BOOL CModifyTool::DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem*, CRgn*) {
  // The panes ask the tool of kind 0; the selection is held by whichever selection tool is current.
  if (CToolMgr* mgr = pPane ? pPane->GetToolMgr() : nullptr) {
    auto* current = dynamic_cast<CModifyTool*>(mgr->GetCurrentTool().get());
    // The call goes no deeper than this, because the tool it reaches finds itself to be the
    // current one.
    if (current && current != this) return current->DrawItem(pPane, pDC, nullptr, nullptr);
  }
  // The index alone could also fit another pane's list, so the pane has to be the one where the
  // selection was made.
  if (!pDC || pPane != m_pSelPane || !SelectedValid(pPane)) return FALSE;
  ToolItem item = (*ItemList(pPane))[static_cast<size_t>(m_nSelected)];
  POINT p0{}, p1{};
  bool ok0 = false, ok1 = false;
  if (!StoredAnchorToScreen(pPane, &item, &item.anchors[0], &p0, &ok0, true) || !ok0) return FALSE;
  if (UsesSecondAnchor(item.nKind) &&
      (!StoredAnchorToScreen(pPane, &item, &item.anchors[1], &p1, &ok1, true) || !ok1))
    return FALSE;
  const int area = pPane->FindAreaByKey(item.strAreaKey.c_str(), true);
  AreaInfo info;
  if (area < 0 || !pPane->GetAreaInfo(area, &info)) return FALSE;
  m_bFrame = true;
  return DrawOutline(pPane, &item, pDC, p0.x, p0.y, p1.x, p1.y, &info.rcArea, false, true);
}

// Each call toggles: drawing the same item twice in the same area leaves the screen as it was.
// bOutline adds the shape drawn by the item's own tool to the handles.
void CModifyTool::DrawXorShape(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, const RECT& rcArea,
                               bool bOutline) {
  POINT p0{}, p1{};
  bool ok = false;
  StoredAnchorToScreen(pPane, pItem, &pItem->anchors[0], &p0, &ok, true);
  StoredAnchorToScreen(pPane, pItem, &pItem->anchors[1], &p1, &ok, true);
  CToolMgr* mgr = pPane->GetToolMgr();
  if (bOutline && mgr)
    if (auto* tool = dynamic_cast<CBaseTool*>(mgr->GetTool(pItem->nKind).get()))
      tool->DrawOutline(pPane, pItem, pDC, p0.x, p0.y, p1.x, p1.y, &rcArea, true, false);
  DrawOutline(pPane, pItem, pDC, p0.x, p0.y, p1.x, p1.y, &rcArea, true, false);
}

void CModifyTool::DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) {
  if (!pPane || !pPane->IsToolDragging() || !pDC || !SelectedValid(pPane)) {
    CBaseTool::DrawMarks(pPane, pDC, bHide);
    return;
  }
  // A fresh paint took the drag's crosshair away.
  if (!bHide) ForgetCrosshair();
  AreaInfo info;
  if (!pPane->GetAreaInfo(m_nArea, &info)) return;
  ToolItem stored = (*ItemList(pPane))[static_cast<size_t>(m_nSelected)];
  // With the same area key, both items are converted alike. Before the first move the two passes
  // below therefore cover the same pixels and cancel out; afterwards they mark the old and the new
  // place.
  stored.strAreaKey = m_item.strAreaKey;
  // For kind 18 the first pass inverts only the handles, so the outline its tool draws in the
  // second pass stays visible even before the item has moved.
  DrawXorShape(pPane, pDC, &stored, info.rcArea, m_item.nKind != 18);
  DrawXorShape(pPane, pDC, &m_item, info.rcArea, true);
}

// ---- Styles ----

BOOL CModifyTool::GetSelectedItemStyle(CToolPaneBase* pPane, ToolLineStyle* pStyle, int* pKind) {
  if (!SelectedValid(pPane)) return FALSE;
  // Besides answering, the call reloads the working copy from the list, so changes held only in
  // m_item are lost.
  m_item = (*ItemList(pPane))[static_cast<size_t>(m_nSelected)];
  if (pStyle) *pStyle = m_item.lineStyle;
  if (pKind) *pKind = m_item.nKind;
  return TRUE;
}

BOOL CModifyTool::SetSelectedItemStyle(CToolPaneBase* pPane, const ToolLineStyle& style) {
  if (!SelectedValid(pPane)) return FALSE;
  ToolItem& stored = (*ItemList(pPane))[static_cast<size_t>(m_nSelected)];
  m_item = stored;
  m_item.lineStyle = style;
  // The entry has to be updated before StoreList, which refreshes the text and tells the other
  // panes.
  stored = m_item;
  StoreList(pPane);
  pPane->Invalidate(FALSE);
  return TRUE;
}

int CModifyTool::GetDefaultLineColour(CToolPaneBase* pPane, int nKind) {
  const int slot = GetToolDefaultSlots(nKind).nLine;
  // -1 means the kind has no line colour. An RGB value has a zero high byte, so it cannot be
  // mistaken for it.
  return slot < 0 ? -1 : static_cast<int>(GetSchemeColour(pPane, slot));
}

int CModifyTool::GetDefaultFillColour(CToolPaneBase* pPane, int nKind) {
  const int slot = GetToolDefaultSlots(nKind).nFill;
  // -1 here marks a kind without a fill, by the same rule as for the line colour.
  return slot < 0 ? -1 : static_cast<int>(GetSchemeColour(pPane, slot));
}
