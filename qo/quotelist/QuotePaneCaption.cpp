// The quote list pane's caption strip: the special list's caption, the group and title links
// with their hover, cursor and clicks, and the drawing of the column scroll buttons.

#include <string>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FontRef.h"
#include "qo/base/QovCommands.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockList.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/quotelist/QuoteListDetail.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTitle/QOTitleMgr.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace quotelist::caption {

// Both numbers are string resource ids; the texts are loaded again at each draw, not kept.
constexpr UINT kGroupLinkText = 59288;
constexpr UINT kTitleLinkText = 59289;
// Colour slots: caption back, caption text and link lines, the column buttons' light and dark
// edges.
constexpr int kSlotCaptionBack = 20;
constexpr int kSlotCaptionText = 21;
constexpr int kSlotLightEdge = 52;
constexpr int kSlotDarkEdge = 53;
// The column buttons' images: 16 x 9 cells.
constexpr int kButtonImageWidth = 16;
// Source cells are cut out of the image at multiples of this size, so the image has to keep a 16 x
// 9 grid without gaps.
constexpr int kButtonImageHeight = 9;

// Without a scheme every slot comes back black, so callers may pass a null scheme.
COLORREF Colour(CColorScheme* scheme, int slot) {
  return scheme ? scheme->GetColor(slot) : RGB(0, 0, 0);
}

// The settings' list is not an explicit id list (those show no caption strip).
bool ShowsCaption(CQuoteModeData* s) {
  // Missing settings hide the strip, whereas settings without a list still show it; only a list of
  // the explicit id type turns it off.
  if (!s || !s->GetShowTitle()) return false;
  CListID* list = s->GetListID(1);
  return !list || list->GetType() != LIST_TYPE_IDS;
}

// Draws one link from scratch: background first, then text, then the optional lines. Everything
// selected into or set on the DC is put back at the end, so two links can be drawn one after the
// other on the same DC.
void DrawLink(CDC* pDC, const CRect& rc, const std::string& text, CFontRef* font,
              CColorScheme* scheme, bool hot, bool separator) {
  pDC->FillSolidRect(&rc, Colour(scheme, kSlotCaptionBack));
  CFont* old = pDC->SelectObject(font->GetFont());
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = pDC->SetTextColor(Colour(scheme, kSlotCaptionText));
  CRect textRect = rc;
  pDC->DrawText(text, &textRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (hot)
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, Colour(scheme, kSlotCaptionText));
  // The separator stands outside the filled rectangle. With rc from x 40 to 100 and y 0 to 18 it
  // is at x 102, running from y 1 to 16, since LineTo leaves out its end point.
  if (separator) {
    CPen pen(PS_SOLID, 1, Colour(scheme, kSlotCaptionText));
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rc.right + 2, rc.top + 1);
    pDC->LineTo(rc.right + 2, rc.bottom - 1);
    // The pen is a local object and must leave the DC before the block ends and destroys it.
    pDC->SelectObject(oldPen);
  }
  pDC->SetTextColor(oldColour);
  pDC->SetBkMode(mode);
  pDC->SelectObject(old);
}

}  // namespace quotelist::caption

namespace qlcaption = quotelist::caption;

// Draws only for a special list; for other kinds of list the cast gives null and the strip stays
// without this text. The caption fills the gap between the list selector and the first link that
// has a rectangle.
void CQuotePaneWnd::DrawListCaptionText(CDC* pDC) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!pDC || !qlcaption::ShowsCaption(s) || !m_pCaptionFont || !m_pCaptionFont->GetFont()) return;
  const auto* special = dynamic_cast<const CSpecialList*>(m_pStockList.get());
  if (!special) return;
  // The ranking symbol's caption, not the group's name.
  std::string text;
  special->GetRankFieldText(text);
  CRect rc;
  if (m_cbList.GetSafeHwnd()) {
    m_cbList.GetWindowRect(&rc);
    ScreenToClient(&rc);
  }
  // The left edge is taken from the selector's right edge, so this has to come before rc.right is
  // given its new value below. A selector ending at x 200 puts the text at 206.
  rc.left = rc.right + 6;
  rc.top = 0;
  rc.bottom = GetCaptionHeight();
  // The font is selected before the right edge is worked out, because GetTextExtent measures with
  // the font currently in the DC.
  CFont* old = pDC->SelectObject(m_pCaptionFont->GetFont());
  // The group link limits the text if it is there, otherwise the title link does; with neither,
  // the text takes its own measured width. Text too long for the gap ends in an ellipsis.
  if (!m_rcLink1.IsRectEmpty())
    rc.right = m_rcLink1.left;
  else if (m_rcLink2.IsRectEmpty())
    rc.right = rc.left + pDC->GetTextExtent(text).cx;
  else
    rc.right = m_rcLink2.left;
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColour =
      pDC->SetTextColor(qlcaption::Colour(m_pColorScheme, qlcaption::kSlotCaptionText));
  pDC->DrawText(text, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SetTextColor(oldColour);
  pDC->SetBkMode(mode);
  pDC->SelectObject(old);
}

// A selector that is missing or hidden cannot be covered, so the link counts as clear. The
// selector's screen rectangle is turned into client coordinates first, as the link's already is.
// Edges that merely touch do not overlap: a selector ending at x 200 leaves a link starting at 200
// clear.
bool CQuotePaneWnd::LinkClearOfListSelector(const CRect& link) const {
  if (!m_cbList.GetSafeHwnd() || !m_cbList.IsWindowVisible()) return true;
  CRect selector;
  m_cbList.GetWindowRect(&selector);
  ScreenToClient(&selector);
  CRect overlap;
  return !overlap.IntersectRect(&link, &selector);
}

void CQuotePaneWnd::DrawGroupLink(CDC* pDC) {
  CQuoteModeData* s = GetQuoteModeData();
  // Leaves m_rcLink1 as it was, so the rectangle may still be set in this display mode;
  // OnSetCursor and OnLButtonDown therefore test the mode themselves.
  if (!pDC || IsFrameDispModeTwo(this) || !s || !s->GetShowTitle()) return;
  CListID* list = s->GetListID(1);
  const bool shown = m_pStockList && m_pStockList->GetListID().GetType() == LIST_TYPE_USER &&
                     !(list && list->GetType() == LIST_TYPE_IDS);
  if (!shown) {
    // Emptying the rectangle also switches the link off for the mouse, since no point lies in an
    // empty rectangle, and it frees the space for the list caption.
    m_rcLink1.SetRectEmpty();
    return;
  }
  // A pane too narrow for the link beside the list selector does not draw it over the selector.
  if (!m_pTextFont || !m_pTextFont->GetFont() || m_rcLink1.IsRectEmpty() ||
      !LinkClearOfListSelector(m_rcLink1))
    return;
  qlcaption::DrawLink(pDC, m_rcLink1, win::LoadStringText(qlcaption::kGroupLinkText),
                      m_pTextFont.get(), m_pColorScheme, m_bGroupLinkHot != 0, true);
}

// Unlike the group link, this one does not need a user list; only an explicit id list removes it
// and empties its rectangle.
void CQuotePaneWnd::DrawTitleLink(CDC* pDC) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!pDC || IsFrameDispModeTwo(this) || !s || !s->GetShowTitle()) return;
  CListID* list = s->GetListID(1);
  if (list && list->GetType() == LIST_TYPE_IDS) {
    m_rcLink2.SetRectEmpty();
    return;
  }
  if (!m_pTextFont || !m_pTextFont->GetFont() || m_rcLink2.IsRectEmpty() ||
      !LinkClearOfListSelector(m_rcLink2))
    return;
  qlcaption::DrawLink(pDC, m_rcLink2, win::LoadStringText(qlcaption::kTitleLinkText),
                      m_pTextFont.get(), m_pColorScheme, m_bTitleLinkHot != 0, false);
}

// Keeps the two hot flags that the drawing, the cursor and OnMouseLeave share. Leave tracking ends
// once the leave message has been sent, so it is asked for again on each move.
void CQuotePaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetSafeHwnd();
  track.dwHoverTime = 1;
  ::TrackMouseEvent(&track);
  const char group = m_rcLink1.PtInRect(point) ? 1 : 0;
  const char title = m_rcLink2.PtInRect(point) ? 1 : 0;
  // A repaint is asked for only when the flag flips; moving about inside a link does not redraw
  // it.
  if (group != m_bGroupLinkHot) {
    m_bGroupLinkHot = group;
    InvalidateRect(&m_rcLink1, TRUE);
  }
  if (title != m_bTitleLinkHot) {
    m_bTitleLinkHot = title;
    InvalidateRect(&m_rcLink2, TRUE);
  }
  CPaneWnd::OnMouseMove(nFlags, point);
}

// No further move arrives once the pointer is outside, so the underlines are taken off here.
void CQuotePaneWnd::OnMouseLeave() {
  m_bGroupLinkHot = 0;
  m_bTitleLinkHot = 0;
  InvalidateRect(&m_rcLink1, TRUE);
  InvalidateRect(&m_rcLink2, TRUE);
}

// A cursor set by the page view's style wins over the link cursor. The link test reads the hot
// flags from the last move instead of testing a point. TRUE stops the base class from setting its
// own cursor afterwards.
BOOL CQuotePaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  HCURSOR cursor = nullptr;
  if (CPageViewWnd* view = GetPageViewWnd(); view && view->GetStyleCursor(&cursor) && cursor) {
    ::SetCursor(cursor);
    return TRUE;
  }
  if (GetQuoteModeData() && !IsFrameDispModeTwo(this) && (m_bGroupLinkHot || m_bTitleLinkHot) &&
      m_pColorScheme && AfxGetApp()) {
    cursor = AfxGetApp()->LoadCursor(static_cast<UINT>(m_pColorScheme->GetStyleCursorID()));
    // The system hand stands in when the application has no cursor under the scheme's id.
    if (!cursor) cursor = ::LoadCursor(nullptr, IDC_HAND);
    ::SetCursor(cursor);
    return TRUE;
  }
  return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

// A press on a link opens its dialog and is otherwise swallowed; presses elsewhere, or in display
// mode two, go to the base class.
void CQuotePaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CQuoteModeData* s = GetQuoteModeData();
  IStockMgrService* service = quotelist::detail::Service();
  if (!s || IsFrameDispModeTwo(this)) {
    CPaneWnd::OnLButtonDown(nFlags, point);
    return;
  }
  if (m_rcLink1.PtInRect(point)) {
    // The guard is a local of this block, so it stays in force while the dialog is open. When it
    // refuses, the press does nothing.
    CDialogNestGuard guard;
    if (!guard.CanProceed(this)) return;
    CListID* mode = GetModeListID(s, 1);
    CQOSymbolListMgr* mgr = service ? service->GetSymbolListMgr() : nullptr;
    if (!mode || !mgr) return;
    // The dialog works on a local list filled by the symbol list manager; the change is announced
    // only when the dialog reports TRUE.
    CListID list;
    if (!mgr->GetSymbolList(mode->GetID(), &list, mode->GetType())) return;
    if (RunGroupListUI(&list)) AnnounceChange(QOV_CMD_LISTS_IMPORTED);
    return;
  }
  if (m_rcLink2.PtInRect(point)) {
    CDialogNestGuard guard;
    if (!guard.CanProceed(this)) return;
    std::string id = s->GetTitleListID();
    // An id the service does not know is replaced through the default title before the editor
    // opens.
    if (service && !service->HasTitle(id)) service->GetDefaultTitleID(id);
    // The base class sees this press only after the title editor returned TRUE.
    if (RunTitleEditUI(id)) CPaneWnd::OnLButtonDown(nFlags, point);
    return;
  }
  CPaneWnd::OnLButtonDown(nFlags, point);
}

BOOL CQuotePaneWnd::RunGroupListUI(CListID* pList) {
  IStockMgrService* service = quotelist::detail::Service();
  CQOSymbolListMgr* mgr = service ? service->GetSymbolListMgr() : nullptr;
  if (!mgr) return FALSE;
  return mgr->DoGroupListUI(mgr, service->GetSymbolTableMgr(), pList, 0, this, 1);
}

BOOL CQuotePaneWnd::RunTitleEditUI(const std::string& id) {
  IStockMgrService* service = quotelist::detail::Service();
  CQOTitleMgr* mgr = service ? service->GetTitleMgr() : nullptr;
  return mgr ? mgr->DoTitleEditUI(id, this) : FALSE;
}

// ---- Column scroll buttons ----

void CColumnScrollButton::DrawColumnButton(CDC* pDC, const CRect& rect, UINT nButtonId,
                                           CColorScheme* pScheme) const {
  if (!pDC || !pScheme || !m_pBitmap || rect.IsRectEmpty()) return;
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return;
  CBitmap* old = mem.SelectObject(m_pBitmap.get());
  // A button without a window of its own counts as enabled; only an existing, disabled window
  // picks the second image row.
  const int enabled = !GetSafeHwnd() || IsWindowEnabled() ? 1 : 0;
  // Each style owns two neighbouring cells, left then right, and styles repeat after three. For
  // the id after kColumnLeftId and style 4 this gives 1 + 2 * (4 % 3) = 3, so the cell starts at x
  // 48; disabled, it starts at y 9.
  const int column = static_cast<int>(nButtonId) - static_cast<int>(CQuotePaneWnd::kColumnLeftId) +
                     2 * (pScheme->GetStyle() % 3);
  const int row = enabled ? 0 : 1;
  pDC->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &mem,
                  column * qlcaption::kButtonImageWidth, row * qlcaption::kButtonImageHeight,
                  qlcaption::kButtonImageWidth, qlcaption::kButtonImageHeight, SRCCOPY);
  // The button keeps the bitmap for later draws, so it has to be out of the memory DC before that
  // DC is destroyed.
  mem.SelectObject(old);
  if (enabled)
    pDC->Draw3dRect(&rect, pScheme->GetColor(qlcaption::kSlotLightEdge),
                    pScheme->GetColor(qlcaption::kSlotDarkEdge));
}
