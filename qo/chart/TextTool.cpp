/*
 * Places, edits, draws and hit-tests boxed text comments on a chart. A mouse button or key that
 * ends a drag goes to the base tool first; if the record's list grew, the dialog runs over the new
 * last item. Drags, previews and the final store all work through m_item, so it must hold the
 * right item before a dialog opens. Previews change the list but leave the record's stored text
 * alone, which is what lets a cancelled edit be rebuilt from that text.
 */
#include "qo/chart/TextTool.h"

#include "qo/base/DialogNestGuard.h"
#include "qo/chart/ToolDraw.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/pane/PaneRecord.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/KeyboardLayout.h"
#include "win/Messages.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CCommentTool, CTrendTool)

using tool_draw::CClipScope;
using tool_draw::CNullBrushScope;
using tool_draw::COutlineMode;
using tool_draw::CSelectScope;

namespace {

constexpr UINT kCommentKeyEnter = 13;
constexpr UINT kCommentKeySpace = 32;
constexpr INT_PTR kCommentDialogOk = 1;
constexpr INT_PTR kCommentDialogCancel = 2;
constexpr INT_PTR kCommentDialogFailed = -1;

bool IsCommentPlaceKey(UINT message, UINT nKey) {
  return message == WM_KEYDOWN && (nKey == kCommentKeySpace || nKey == kCommentKeyEnter);
}

// A null pane or missing record counts as 0. Callers compare the size before and after the base
// handler, since growth is their sign of a placed item.
size_t CommentListSize(CToolPaneBase* pPane) {
  CPaneRecord* record = pPane ? pPane->GetPaneRecord() : nullptr;
  return record ? record->GetToolData().size() : 0;
}

}  // namespace

namespace comment_text {

// Takes the expected UTF-8 length from the lead byte, then counts only the continuation bytes
// present: C3 A9 gives 2, C3 41 gives 1. Inside the text the result is at least 1, so a caller
// stepping by it advances; at the end it is 0.
size_t CharLength(const std::string& text, size_t i) {
  if (i >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t n = 1;
  if (lead >= 0xF0)
    n = 4;
  else if (lead >= 0xE0)
    n = 3;
  else if (lead >= 0xC0)
    n = 2;
  // A broken sequence ends at the first byte that does not continue it.
  size_t len = 1;
  while (len < n && i + len < text.size() &&
         (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80)
    ++len;
  return len;
}

std::vector<PlacedLine> LayOutCommentText(const std::string& text, const CRect& box,
                               const std::function<CSize(const std::string&)>& measure) {
  std::vector<PlacedLine> out;
  if (box.IsRectEmpty() || text.empty() || !measure) return out;
  int top = box.top;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t feed = text.find('\n', start);
    std::string rest = text.substr(start, feed == std::string::npos ? std::string::npos
                                                                    : feed - start);
    if (!rest.empty() && rest.back() == '\r') rest.pop_back();
    while (!rest.empty()) {
      const CSize size = measure(rest);
      const int room = box.bottom - top;
      // A height of zero or less must end the layout too: top would not advance, and a box too
      // narrow for one character would loop forever.
      if (room < size.cy || size.cy <= 0) return out;
      if (size.cx <= box.Width()) {
        out.push_back({rest, top});
        top += size.cy;
        break;
      }
      // Too wide: the longest prefix that fits.
      size_t fit = 0;
      // With a width of 50 and characters 8 wide, six fit at 48 and the seventh, at 56, stops the
      // search.
      for (size_t end = CharLength(rest, 0); end <= rest.size();) {
        if (measure(rest.substr(0, end)).cx > box.Width()) break;
        fit = end;
        // CharLength gives 0 at the end, so without this break the loop would repeat with the same
        // end.
        if (end == rest.size()) break;
        end += CharLength(rest, end);
      }
      // When not even one character fits, fit is 0: an empty line is placed and rest stays whole,
      // but top still advances, so the loop ends once the height is used up.
      out.push_back({rest.substr(0, fit), top});
      top += size.cy;
      rest.erase(0, fit);
    }
    if (feed == std::string::npos) break;
    start = feed + 1;
  }
  return out;
}

UINT AlignFormat(int nAlign) {
  return nAlign == 1 ? DT_CENTER : nAlign == 2 ? DT_RIGHT : DT_LEFT;
}

}  // namespace comment_text

CCommentTool::CCommentTool() {
  m_bCrosshairDuringDrag = TRUE;
  ResetComment();
}

BOOL CCommentTool::Init() {
  CTrendTool::Init();
  m_bCrosshairDuringDrag = TRUE;
  ResetComment();
  return TRUE;
}

// Clears the drag points and restores the default style; the other fields of m_item, anchors
// included, stay. Alignment -1 draws as left, and colour 255 is pure red, since a COLORREF keeps
// red in its low byte.
void CCommentTool::ResetComment() {
  m_ptStart = m_ptEnd = CPoint(kNoPoint, kNoPoint);
  m_item.textStyle.nFlags = 0;
  m_item.textStyle.nAlign = -1;
  m_item.textStyle.crText = 255;
  m_item.textStyle.strText = win::LoadStringText(kDefaultTextId);
  m_item.textStyle.nSize = 12;
}

BOOL CCommentTool::OnSetCursor(CToolPaneBase* pPane, UINT nHitTest, UINT message) {
  if (m_bCursorSuspended) return TRUE;
  return CTrendTool::OnSetCursor(pPane, nHitTest, message);
}

void CCommentTool::DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) {
  // Only a showing pass moves the points. A hiding pass leaves them as they are, so the marks are
  // removed where they were drawn.
  if (!bHide && pDC && pPane && pPane->IsToolDragging() && IsActiveOn(pPane)) FollowChart(pPane);
  // No crosshair over the chart while the dialog asks for the text.
  const BOOL crosshair = m_bCrosshairDuringDrag;
  if (m_bDialogOpen) m_bCrosshairDuringDrag = FALSE;
  CTrendTool::DrawMarks(pPane, pDC, bHide);
  m_bCrosshairDuringDrag = crosshair;
}

void CCommentTool::FollowChart(CToolPaneBase* pPane) {
  // The chart may have moved under the drag (a resize, a scroll, a new bar): the box's start
  // stands where its anchor converts now, its end goes back under the pointer.
  POINT a{}, b{};
  bool okA = false, okB = false;
  // Both anchors must convert before either point changes, so a failure leaves the box as it was.
  if (!StoredAnchorToScreen(pPane, &m_item, &m_item.anchors[0], &a, &okA, true) || !okA ||
      !StoredAnchorToScreen(pPane, &m_item, &m_item.anchors[1], &b, &okB, true) || !okB)
    return;
  m_ptStart = a;
  if (CPoint(b) == m_ptEnd) return;
  POINT pt{};
  ::GetCursorPos(&pt);
  pPane->ScreenToClient(&pt);
  m_ptEnd = RetrackQuietly(pPane, &pt, &m_item.anchors[1]) ? pt : b;
  if (!m_bDialogOpen) ShowItemValueLabel(pPane, m_item.anchors[1]);
}

int CCommentTool::OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) {
  const bool finishing = pPane && pPane->IsToolDragging() &&
                         (message == WM_LBUTTONUP || message == WM_LBUTTONDOWN);
  if (!finishing) return CTrendTool::OnMouse(pPane, message, nFlags, x, y);
  // Cleared before the base call, so that a placed item does not carry the default text into the
  // list.
  m_item.textStyle.strText.clear();
  const size_t before = CommentListSize(pPane);
  const int result = CTrendTool::OnMouse(pPane, message, nFlags, x, y);
  // An equal item already in the list added nothing: no other item is touched. A placed box
  // always has its area (its start was tracked in one), so the dialog follows; no empty comment
  // is left in the list.
  if (CommentListSize(pPane) <= before) return result;
  return AskNewComment(pPane);
}

// Enter or Space pressed during a drag takes the same path as the mouse; other keys leave the text
// alone and open no dialog.
int CCommentTool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) {
  const bool finishing = pPane && pPane->IsToolDragging() && IsCommentPlaceKey(message, nKey);
  if (finishing) m_item.textStyle.strText.clear();
  const size_t before = CommentListSize(pPane);
  const int result = CTrendTool::OnKey(pPane, message, nKey, nRepeat, nFlags);
  if (!finishing || CommentListSize(pPane) <= before) return result;
  return AskNewComment(pPane);
}

INT_PTR CCommentTool::RunDialog(CCommentTextDlg* pDlg) {
  // The user may switch the layout to type the comment: the chart's keys come back in the
  // layout they had.
  char layout[KL_NAMELENGTH] = {};
  const bool saved = ::GetKeyboardLayoutName(layout) != FALSE;
  // DoModal dispatches messages, so the chart can repaint while it runs; DrawMarks and FollowChart
  // read this flag to hold back the crosshair and the value label.
  m_bDialogOpen = true;
  const INT_PTR answer = pDlg->DoModal();
  m_bDialogOpen = false;
  if (saved) ::LoadKeyboardLayout(layout, KLF_ACTIVATE);
  return answer;
}

// Relies on the new item being the last in the list. The result is a mouse code: 3 releases the
// capture, 1 only reports the event as handled.
int CCommentTool::AskNewComment(CToolPaneBase* pPane) {
  CPaneRecord* record = pPane->GetPaneRecord();
  if (!record || record->GetToolData().empty()) return 3;
  ToolDataList& items = record->GetToolData();
  const int last = static_cast<int>(items.size()) - 1;
  if (pPane->GetSafeHwnd() && CWnd::GetCapture() == pPane) ::ReleaseCapture();
  CDialogNestGuard guard;
  if (!guard.CanProceed(pPane)) {
    record->RemoveTools(&last, 1);
    pPane->Invalidate(FALSE);
    ResetComment();
    return 3;
  }
  CCommentTextDlg dlg(pPane);
  dlg.SetOwner(pPane);
  dlg.SetPreviewTarget(this);
  dlg.SetIndex(-1);
  const INT_PTR answer = RunDialog(&dlg);
  if (answer == kCommentDialogFailed) {
    m_bCursorSuspended = true;
    return 1;
  }
  if (answer == kCommentDialogOk) {
    m_item.textStyle.nFlags = dlg.GetStyle();
    m_item.textStyle.nAlign = dlg.GetAlign();
    m_item.textStyle.crText = static_cast<int>(dlg.GetColor());
    m_item.textStyle.strText = dlg.GetText();
    m_item.textStyle.nSize = dlg.GetSizeValue();
    if (!record->GetToolData().empty()) record->GetToolData().back() = m_item;
  } else {
    // The size is read again because messages were dispatched while the dialog ran, so the index
    // taken before it may be out of date.
    const int now = static_cast<int>(record->GetToolData().size()) - 1;
    if (now >= 0) record->RemoveTools(&now, 1);
    pPane->Invalidate(FALSE);
  }
  // The refresh comes first, so that the text broadcast below describes the changed list.
  record->RefreshToolDataText();
  pPane->OnToolNotify(CToolPaneBase::kToolItemsChanged);
  pPane->BroadcastToolMessage(record->GetNameText().c_str());
  pPane->InvalidateArea(m_nArea, m_item.strAreaKey.c_str());
  if (IsSnapped()) ClearSnap();
  ResetComment();
  return 3;
}

bool CCommentTool::EditComment(CToolPaneBase* pPane, ToolItem* pItem, int nIndex) {
  if (!pPane || !pItem || nIndex < 0) return false;
  CDialogNestGuard guard;
  if (!guard.CanProceed(pPane)) return false;
  CPaneRecord* record = pPane->GetPaneRecord();
  if (!record) return false;
  // Each preview writes the whole of m_item over the listed item, so it must start as a full copy;
  // otherwise the comment would take on the anchors of an earlier drag.
  m_item = *pItem;
  CCommentTextDlg dlg(pPane);
  dlg.SetColor(static_cast<COLORREF>(pItem->textStyle.crText));
  dlg.SetStyle(std::max(pItem->textStyle.nFlags, 0));
  dlg.SetSizeValue(pItem->textStyle.nSize);
  dlg.SetAlign(pItem->textStyle.nAlign);
  dlg.SetText(pItem->textStyle.strText);
  dlg.SetHintFlag(0);
  dlg.SetOwner(pPane);
  dlg.SetPreviewTarget(this);
  dlg.SetIndex(nIndex);
  const INT_PTR answer = RunDialog(&dlg);
  if (answer == kCommentDialogOk) {
    m_item.textStyle.nFlags = dlg.GetStyle();
    m_item.textStyle.nAlign = dlg.GetAlign();
    m_item.textStyle.crText = static_cast<int>(dlg.GetColor());
    m_item.textStyle.strText = dlg.GetText();
    m_item.textStyle.nSize = dlg.GetSizeValue();
    ToolDataList& items = record->GetToolData();
    // The list may have become shorter during the dialog, so the index is checked again.
    if (nIndex < static_cast<int>(items.size())) items[nIndex] = m_item;
    record->RefreshToolDataText();
    pPane->OnToolNotify(CToolPaneBase::kToolItemsChanged);
    pPane->BroadcastToolMessage(record->GetNameText().c_str());
    pPane->Invalidate(FALSE);
    ResetComment();
    return false;
  }
  if (answer == kCommentDialogCancel) {
    // The stored text still holds the comment as it was: the previews are undone.
    record->SetToolDataCommand(record->GetNameText().c_str());
    pPane->Invalidate(FALSE);
    ResetComment();
    return false;
  }
  if (answer == kCommentDialogFailed) {
    m_bCursorSuspended = true;
    return false;
  }
  pPane->Invalidate(FALSE);
  return true;
}

// Overwrites the listed item but not the record's stored text. Index -1 means the last item, so 2
// in a list of three; other indexes outside the list change no item.
void CCommentTool::ApplyCommentPreview(CToolPaneBase* pPane, const std::string& text, int nSize,
                                       int nAlign, COLORREF clr, int nFlags, int nIndex) {
  CPaneRecord* record = pPane ? pPane->GetPaneRecord() : nullptr;
  if (!record || !GetManager()) return;
  m_item.textStyle.strText = text;
  m_item.textStyle.nSize = nSize;
  m_item.textStyle.nAlign = nAlign;
  m_item.textStyle.crText = static_cast<int>(clr);
  m_item.textStyle.nFlags = nFlags;
  ToolDataList& items = record->GetToolData();
  if (!items.empty()) {
    const int index = nIndex == -1 ? static_cast<int>(items.size()) - 1 : nIndex;
    if (index >= 0 && index < static_cast<int>(items.size())) items[index] = m_item;
  }
  pPane->Invalidate(FALSE);
}

void CCommentTool::PreviewComment(CWnd* pOwner, const std::string& text, int nSize, int nAlign,
                                  COLORREF clr, int nStyle, int nIndex) {
  ApplyCommentPreview(dynamic_cast<CToolPaneBase*>(pOwner), text, nSize, nAlign, clr, nStyle,
                      nIndex);
}

void CCommentTool::DrawComment(CToolPaneBase* pPane, CDC* pDC, POINT p0, POINT p1,
                               const CRect& rcArea, const ToolItem& item, bool bXor) {
  CClipScope clip(pDC, rcArea);
  CNullBrushScope nullBrush(pDC);
  if (bXor) {
    COutlineMode mode(pDC, true);
    pDC->Rectangle(p0.x, p0.y, p1.x, p1.y);
    return;
  }
  CRect box(p0, p1);
  // The corners can come in any order: (200,150) and (100,50) become left 100, top 50, right 200,
  // bottom 150. Cutting the box to the area before the layout makes the text wrap within the part
  // that shows.
  box.NormalizeRect();
  box.IntersectRect(&box, &rcArea);
  if (box.IsRectEmpty()) return;
  const LOGFONT lf = MakeCommentLogFont(item.textStyle.nSize, std::max(item.textStyle.nFlags, 0),
                                        pDC->GetDeviceCaps(LOGPIXELSY));
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return;
  // Selected before the layout because GetTextExtent measures with the current font. It has to be
  // deselected again before the CFont destructor deletes it.
  CFont* oldFont = pDC->SelectObject(&font);
  pDC->SetTextColor(static_cast<COLORREF>(item.textStyle.crText));
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const UINT format = comment_text::AlignFormat(item.textStyle.nAlign) | DT_NOPREFIX;
  const auto lines = comment_text::LayOutCommentText(item.textStyle.strText, box, [&](const std::string& s) {
    return pDC->GetTextExtent(s);
  });
  for (const comment_text::PlacedLine& line : lines) {
    if (line.text.empty()) continue;
    CRect rc(box.left, line.nTop, box.right, box.bottom);
    pDC->DrawText(line.text, &rc, format);
  }
  pDC->SetBkMode(mode);
  if (oldFont) pDC->SelectObject(oldFont);
  (void)pPane;
}

BOOL CCommentTool::DrawOutline(CToolPaneBase* pPane, ToolItem*, CDC* pDC, int x0, int y0, int x1,
                               int y1, const RECT* pArea, bool bXor, bool) {
  if (!pPane || !pDC || x0 == x1 || y0 == y1) return TRUE;
  CRect area;
  if (pArea) area = *pArea;
  // Declared before the selection scope, so the pen is destroyed only after that scope has ended.
  CPen pen(PS_SOLID, 1, GetSchemeColour(pPane, kSlotFrame));
  CSelectScope<CPen> sel(pDC, &pen);
  CClipScope clip(pDC, area);
  CNullBrushScope nullBrush(pDC);
  COutlineMode mode(pDC, bXor);
  pDC->Rectangle(x0, y0, x1, y1);
  return TRUE;
}

BOOL CCommentTool::DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn*) {
  if (!pDC || !pItem) return FALSE;
  POINT p0{}, p1{};
  CRect rc;
  if (!ItemPoints(pPane, pItem, &p0, &p1, nullptr, &rc, false)) return FALSE;
  DrawComment(pPane, pDC, p0, p1, rc, *pItem, false);
  return TRUE;
}

// The whole inside of the box is a hit, not just its frame. PtInRect needs normalised corners and
// leaves out the right and bottom edges: in a box from 100 to 200 across, x = 100 hits and x = 200
// misses.
BOOL CCommentTool::HitShape(CToolPaneBase*, POINT p0, POINT p1, POINT pt, const CRect&) {
  CRect box(p0, p1);
  box.NormalizeRect();
  return box.PtInRect(pt);
}
