// The tick pane's title bar over its chart: the symbol's market tag, its name (a click hands the
// symbol to the page), the symbol-alert mark and up to five quote values with the market-state
// mark after the price; the mouse and the pane's title text that belong to it.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/SymbolChecks.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockList.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/MarketTag.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneShared.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/quote/QuoteCellText.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/tick/TickChildNames.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneWnd.h"
#include "qo/tick/TickTitle.h"
#include "qoGraphic/DrawFunc.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/TextUtil.h"
#include "win/ToolTips.h"

namespace {

using pane::shared::MainFrameOf;

constexpr int kSlotTitleBack = 20;
constexpr int kSlotTitleText = 22;
// Pixels between neighbouring parts of the title.
constexpr int kGap = 8;
constexpr UINT IDS_PANE_TITLE = 36002;
// The market tag's tip: at most 80 characters, at most 500 pixels wide.
constexpr size_t kTagTipChars = 80;
constexpr int kTagTipWidth = 500;

// Without a colour scheme each slot reads as black, so callers need no null check.
COLORREF SlotColor(const CColorScheme* colors, int slot) {
  return colors ? colors->GetColor(slot) : RGB(0, 0, 0);
}

// Measures in the font now selected in the DC, so the font must be selected before the call or the
// width won't match the drawn text.
int TextWidth(CDC* pDC, const std::string& text) { return pDC->GetTextExtent(text).cx; }

// The font a size smaller than the DC's, for the tag square.
bool MakeSmallerFont(CDC* pDC, CFont* pOut, int* pHeight) {
  CFont* current = pDC->GetCurrentFont();
  LOGFONT lf{};
  if (!current || !current->GetLogFont(&lf)) return false;
  *pHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  // Windows reads a negative lfHeight as character height and a positive one as cell height, so
  // each branch moves towards zero: -16 becomes -14 and 16 becomes 14. The height handed out stays
  // 16, which makes the tag's square larger than its text.
  lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight + 2 : lf.lfHeight - 2;
  return pOut->CreateFontIndirect(&lf) != FALSE;
}

}  // namespace

// ---- Rectangles ----

std::string CTickPaneWnd::GetTitleSymbolText() const {
  // The bare id is used until there is a stock key, and also when the lookup yields no name.
  // DrawTitleName and GetTitleRect both take their text from here, so the mouse area follows what
  // is drawn.
  CTickModeData* settings = GetTickModeData();
  if (!settings) return std::string();
  std::string id;
  settings->GetSymbolID(id);
  if (!m_pStockKey || id.empty()) return id;
  std::string name;
  GetSymbolDisplayName(name, id, std::string(), settings->GetShowSymbolID() ? TRUE : FALSE);
  return name.empty() ? id : name;
}

// Gives the whole title band, or just the symbol's name with bSymbolPart. When the title is off or
// the window is missing the result is empty, and an empty rectangle contains no point, so mouse
// code can test it directly.
CRect CTickPaneWnd::GetTitleRect(int nLayout, BOOL bSymbolPart) const {
  CRect rc;
  CTickModeData* settings = GetTickModeData();
  if (!settings || !settings->GetShowTitle() || !GetSafeHwnd()) return rc;
  CRect client;
  GetClientRect(&client);
  rc = client;
  // In layouts 3 and 4 the second visible child takes its width off the band: a client width of
  // 600 and a child of 200 leave 400.
  if (nLayout == 3 || nLayout == 4) {
    if (CTickChildWnd* column = GetChild(m_visible[1]); column && column->GetSafeHwnd()) {
      CRect inner;
      column->GetClientRect(&inner);
      rc.right -= inner.Width();
    }
  }
  CClientDC dc(const_cast<CTickPaneWnd*>(this));
  rc.bottom = rc.top + GetTitleHeight(&dc);
  if (bSymbolPart) {
    const std::string text = GetTitleSymbolText();
    if (text.empty()) return CRect();
    CFontRef* font = settings->GetLargerFont(0);
    CSize size;
    if (font) font->GetTextExtent(size, &dc, text);
    // Where the name is drawn: after the market tag when there is one.
    const int left = m_rcMarketTag.IsRectEmpty() ? rc.left + 2 : m_rcMarketTag.right + 4;
    // The left edge must match the drawing code. With a title starting at 0 and a tag height of
    // 16, the tag spans 6 to 22 and the name starts at 26 in both places; if only one side
    // changes, hover and clicks miss the text. The tag's rectangle is the one left by the last
    // paint.
    rc = CRect(left, rc.top, left + size.cx, rc.bottom + 1);
  }
  rc.right = std::min(rc.right, client.right);
  return rc;
}

// ---- Drawing ----

void CTickPaneWnd::DrawTitle(CDC* pDC, const CRect& rcTitle, const CRect& rcClip) {
  CTickModeData* settings = GetTickModeData();
  CColorScheme* colors = GetPaneColorScheme();
  if (!pDC || !settings || rcTitle.IsRectEmpty()) return;
  CRect title(rcTitle);
  title.DeflateRect(0, 1);
  pDC->FillSolidRect(&rcTitle, SlotColor(colors, kSlotTitleBack));
  const COLORREF oldText = pDC->SetTextColor(SlotColor(colors, kSlotTitleText));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CFontRef* large = settings->GetLargerFont(0);
  CFont* oldFont = large && large->GetFont() ? pDC->SelectObject(large->GetFont()) : nullptr;
  std::string id;
  settings->GetSymbolID(id);
  int x = title.left + 2;
  // Without a key there are no quote fields to read, so only the id is drawn and the tag's area is
  // cleared.
  if (!m_pStockKey) {
    m_rcMarketTag.SetRectEmpty();
    const COLORREF color = GetSymbolColor(id, colors);
    pDC->SetTextColor(color);
    CRect rc(x, title.top, title.right, title.bottom);
    pDC->DrawText(id, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    CRect under(x, title.bottom - 1, std::min(title.right, x + TextWidth(pDC, id)), title.bottom);
    CRect meet;
    if (m_bTitleHover && meet.IntersectRect(&under, &rcClip)) pDC->FillSolidRect(&under, color);
  } else if (x < title.right) {
    // Each part draws at x and returns where the next one may start, so the call order is the
    // order on screen. A tag or alert mark that isn't drawn returns x unchanged and leaves no
    // hole.
    x = DrawTitleTag(pDC, title, x);
    x = DrawTitleName(pDC, title, x, id);
    x = DrawTitleAlert(pDC, title, x, id);
    // Only the values are skipped when they lie outside the clip area. The tag and alert steps run
    // regardless, since they also set the rectangles that the mouse code reads.
    CRect rest(x, title.top, title.right, title.bottom);
    CRect meet;
    if (x < title.right && meet.IntersectRect(&rest, &rcClip)) DrawTitleValues(pDC, rest);
  }
  // A null oldFont means no larger font was selected, so there is nothing to put back.
  if (oldFont) pDC->SelectObject(oldFont);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
}

int CTickPaneWnd::DrawTitleTag(CDC* pDC, const CRect& title, int x) {
  // Emptied first so that each early return below leaves no tag area behind; the name's position
  // and the tip both take an empty rectangle to mean there is no tag.
  m_rcMarketTag.SetRectEmpty();
  CColorScheme* colors = GetPaneColorScheme();
  std::string label;
  COLORREF text = 0;
  COLORREF back = 0;
  if (!GetMarketTagStyle(m_pStockKey->GetField(FIELD_STATUS),
                         m_pStockKey->GetField(FIELD_MARKET_STATE), &label, &text, &back, colors))
    return x;
  CFont smaller;
  int h = 0;
  if (!MakeSmallerFont(pDC, &smaller, &h)) return x;
  const int top = title.top + (title.Height() - h) / 2;
  const CRect square(x + 4, top, x + 4 + h, top + h);
  if (square.right > title.right) return x;
  CFont* old = pDC->SelectObject(&smaller);
  CDrawFunc::DrawTextICON(pDC, square, label, text, back);
  pDC->SelectObject(old);
  m_rcMarketTag = square;
  // The square begins 4 pixels after x, so adding the height and the gap of 8 leaves 4 pixels
  // between the square and the name.
  return x + h + kGap;
}

int CTickPaneWnd::DrawTitleName(CDC* pDC, const CRect& title, int x, const std::string& id) {
  CColorScheme* colors = GetPaneColorScheme();
  const std::string name = GetTitleSymbolText();
  const int width = TextWidth(pDC, name);
  CRect rc(x, title.top, std::min(title.right, x + width), title.bottom);
  COLORREF color = GetSymbolColor(id, colors);
  // The colour is passed by address, so the text and the underline below use whatever value this
  // call leaves in it.
  FillStateCellBackground(m_pStockKey, pDC, colors, rc, &color, id);
  pDC->SetTextColor(color);
  pDC->DrawText(name, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  if (m_bTitleHover) {
    CRect under(rc.left, rc.bottom - 1, rc.right, rc.bottom);
    pDC->FillSolidRect(&under, color);
  }
  // The full width is returned even when the name was cut. With x 26, a width of 90 and a right
  // edge of 100, the name stops at 100 but the result is 124, so the alert mark and the values
  // find no room and are left out.
  return x + width + kGap;
}

int CTickPaneWnd::DrawTitleAlert(CDC* pDC, const CRect& title, int x, const std::string& id) {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  CMainFrameHost* frame = MainFrameOf(this);
  CWnd* bar = frame ? frame->GetExtraBarWnd() : nullptr;
  // The alert mark needs the manager and the frame's extra bar window, which is passed on at
  // registration. Clearing the rectangle also stops clicks from being taken for the mark.
  if (!mgr || !bar || !bar->GetSafeHwnd() || IsFrameDispModeTwo(this)) {
    m_rcAlertIcon.SetRectEmpty();
    return x;
  }
  // The mark is a square one pixel less than the height of a line of text, and at least 1.
  const int size = std::max(1, pDC->GetTextExtent("國").cy - 1);
  const int top = title.top + (title.Height() - size) / 2;
  const CRect icon(x, top, x + size, top + size);
  if (icon.right > title.right) {
    m_rcAlertIcon.SetRectEmpty();
    return x;
  }
  // The manager is given this object's address, so the object is kept in a member and outlives the
  // paint; ReleaseTitleAlert unregisters before letting it go.
  if (!m_pAlertInfo) m_pAlertInfo = std::make_shared<SymbolAlertInfo>();
  SymbolAlertInfo& info = *m_pAlertInfo;
  // When the symbol changes, the old registration is ended under the old name before strSymbol is
  // overwritten. Clearing it leads into the registration below.
  if (!info.strSymbol.empty() && info.strSymbol != id) {
    mgr->Unregister(this, info.strSymbol.c_str());
    info.strSymbol.clear();
  }
  if (info.strSymbol.empty()) {
    info.strSymbol = id;
    info.rcMark = icon;
    mgr->Register(this, &info, bar, m_pTitleTip.get());
  } else if (info.rcMark != icon) {
    // For the same symbol a moved mark needs only an update; with neither changed, the manager is
    // just asked to draw.
    info.rcMark = icon;
    mgr->Update(this, &info);
  }
  m_rcAlertIcon = icon;
  mgr->Draw(this, pDC);
  return x + size + kGap;
}

void CTickPaneWnd::DrawTitleValues(CDC* pDC, const CRect& area) {
  CTickModeData* settings = GetTickModeData();
  CColorScheme* colors = GetPaneColorScheme();
  CFontRef* digit = settings->GetLargerFont(1);
  CFont* oldFont = digit && digit->GetFont() ? pDC->SelectObject(digit->GetFont()) : nullptr;
  // The triangle's side is the font size plus 2, so 16 for size 14, or 20 when no size is set.
  const int triangle = settings->GetFontSize() > 0 ? settings->GetFontSize() + 2 : 20;
  struct Shown {
    int field;
    tick_title::TitleValue value;
    int width;
  };
  std::vector<Shown> shown;
  const tick_title::StateMark mark = tick_title::GetStateMark(m_pStockKey);
  // The arrow and flat marks are as wide as an "s" in the digit font.
  const int markWidth = TextWidth(pDC, "s");
  // The state mark is tied to the price: without a valid last price it is left out even if the key
  // has a state.
  auto markShown = [&] {
    return mark.kind != tick_title::StateMark::kNone &&
           IsValidPrice(m_pStockKey->GetField(FIELD_LAST_PRICE), m_pStockKey->GetSymbolType(),
                        m_pStockKey->GetSubType());
  };
  // Measuring: the values whose end stays inside the title, in the measuring order.
  int x = area.left;
  for (int field : tick_title::kMeasureOrder) {
    if (static_cast<int>(shown.size()) >= tick_title::kMaxValues) break;
    tick_title::TitleValue value = tick_title::GetTitleValue(m_pStockKey, field);
    int width = TextWidth(pDC, value.text);
    if (field == FIELD_CHANGE && value.nTriangle != 0) width += triangle;
    // x moves on even when a value doesn't fit, so nothing after the first misfit fits either.
    // From 0 to 100 with widths 40, 30 and 30, the ends are 40, 78 and 116: two values are kept.
    // The measuring order therefore decides which values survive in a narrow title.
    x += width;
    if (x < area.right) shown.push_back({field, value, width});
    x += kGap;
  }
  x = area.left;
  // Second pass: the surviving values are placed again from the left in drawing order, and fields
  // that were not kept are passed over.
  for (int field : tick_title::kDrawOrder) {
    auto it = std::find_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.field == field; });
    if (it == shown.end()) continue;
    const tick_title::TitleValue& value = it->value;
    CRect rc(x, area.top, std::min(area.right, x + it->width), area.bottom);
    if (value.nBackSlot >= 0) pDC->FillSolidRect(&rc, SlotColor(colors, value.nBackSlot));
    // A negative text slot means the value has no colour of its own and takes that of the price
    // change.
    const COLORREF color = value.nTextSlot >= 0 ? SlotColor(colors, value.nTextSlot)
                                                : GetChangeColor(m_pStockKey, colors);
    if (field == FIELD_CHANGE && value.nTriangle != 0) {
      const int top = area.top + (area.Height() - triangle) / 2;
      DrawUpDownTriangle(pDC, CRect(rc.left, top, rc.left + triangle, top + triangle), color,
                         value.nTriangle > 0 ? TRUE : FALSE);
      // The measured width already includes the triangle, so only the text's left edge moves here
      // while x later advances by the full width.
      rc.left += triangle;
    }
    pDC->SetTextColor(color);
    pDC->DrawText(value.text, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    x += it->width;
    // The mark follows the price after 2 pixels and pushes the remaining values to the right; it
    // is dropped if it would cross the area's edge.
    if (field == FIELD_LAST_PRICE && markShown() && x + 2 + markWidth <= area.right) {
      const int left = x + 2;
      const COLORREF markColor = SlotColor(colors, mark.nSlot);
      switch (mark.kind) {
        case tick_title::StateMark::kText: {
          CRect m(left, area.top, left + markWidth + TextWidth(pDC, mark.text), area.bottom);
          pDC->SetTextColor(markColor);
          pDC->DrawText(mark.text, &m, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
          break;
        }
        case tick_title::StateMark::kFlat:
          DrawFlatMark(pDC, markColor, left, area.top, markWidth, area.Height());
          break;
        case tick_title::StateMark::kUpArrow:
        case tick_title::StateMark::kDownArrow:
          DrawUpDownArrow(pDC, mark.kind == tick_title::StateMark::kUpArrow, markColor, left,
                          area.top, markWidth, area.Height(), area.Height());
          break;
        default:
          break;
      }
      x = left + markWidth;
    }
    x += kGap;
  }
  if (oldFont) pDC->SelectObject(oldFont);
}

// ---- Mouse ----

void CTickPaneWnd::UpdateTitleHover(CPoint point) {
  // Windows drops a leave request once it has sent the leave message, so tracking is asked for
  // again on each call. Without it the underline would stay after the mouse has gone.
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetSafeHwnd();
  TrackMouseEvent(&track);
  CTickModeData* settings = GetTickModeData();
  const CRect name = GetTitleRect(settings ? settings->GetPageType() : 0, TRUE);
  // The name acts as a link only once there is a stock key.
  const BOOL hover = m_pStockKey && name.PtInRect(point) ? TRUE : FALSE;
  // Repainting only when the state flips keeps ordinary mouse moves from redrawing the title.
  if (hover == m_bTitleHover) return;
  m_bTitleHover = hover;
  InvalidateRect(&name, FALSE);
  UpdateWindow();
}

void CTickPaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  UpdateTitleHover(point);
  std::string code, subcode;
  // The codes found here are not used; a click runs its own hit test.
  HitTestGroups(point.x, point.y, code, subcode);
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) mgr->OnMouse(this, 0, point);
  CPaneWnd::OnMouseMove(nFlags, point);
}

void CTickPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CMainFrameHost* frame = MainFrameOf(this);
  if (!m_rcAlertIcon.IsRectEmpty() && m_rcAlertIcon.PtInRect(point) && frame &&
      frame->GetExtraBarWnd())
    if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) mgr->OnMouse(this, 1, point);
  CTickModeData* settings = GetTickModeData();
  std::string code, subcode;
  // The group hit is taken before the symbol is handed on and the base gets the click, while the
  // link itself opens last, after both.
  const BOOL onGroup = m_pStockKey && HitTestGroups(point.x, point.y, code, subcode);
  if (m_pStockKey && settings && GetTitleRect(settings->GetPageType(), TRUE).PtInRect(point)) {
    std::string symbol;
    settings->GetSymbolID(symbol);
    if (CPageViewWnd* view = GetPageViewWnd())
      view->SyncSymbol(symbol, this, FALSE, TRUE, std::string(), 0);
  }
  CPaneWnd::OnLButtonDown(nFlags, point);
  if (onGroup) OpenGroupLink(code, subcode);
}

// A double click on the name is used up here, even when no page view is found; elsewhere it goes
// to the base. The symbol is synchronised with the third argument TRUE, where a single click
// passes FALSE, and the link command is posted only if the page has more than one pane.
void CTickPaneWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CTickModeData* settings = GetTickModeData();
  std::string symbol;
  if (settings) settings->GetSymbolID(symbol);
  if (m_pStockKey && !symbol.empty() &&
      GetTitleRect(settings->GetPageType(), TRUE).PtInRect(point)) {
    CPageViewWnd* view = GetPageViewWnd();
    if (view) view->SyncSymbol(symbol, this, TRUE, TRUE, std::string(), 0);
    if (view && view->GetPaneCount() > 1) {
      const CListID* list = settings->GetListID(FALSE);
      const std::string link = FormatSymbolLink(m_pStockKey, list ? list->GetText() : std::string(),
                                                list ? list->GetType() : 0, TRUE);
      if (CMainFrameHost* frame = MainFrameOf(this))
        frame->PostKeyCommand(kSymbolLinkKeyCommand, link);
    }
    return;
  }
  CPaneWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CTickPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  HCURSOR cursor = nullptr;
  CPageViewWnd* view = GetPageViewWnd();
  // A cursor set by the page's current style wins and ends the handling, so the title's hover
  // isn't updated here in that case.
  if (view && view->GetStyleCursor(&cursor) && cursor) {
    ::SetCursor(cursor);
    return TRUE;
  }
  if (pWnd == this) {
    // WM_SETCURSOR carries no position, so the cursor's screen position is read and converted to
    // client coordinates for the hover test.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    UpdateTitleHover(point);
  }
  return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CTickPaneWnd::OnTitleMouseLeave() {
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) mgr->OnMouseLeave(this);
  ClearGroupHover();
  // The flag is cleared before the name's area is invalidated, so the next paint leaves the
  // underline out.
  if (m_bTitleHover) {
    m_bTitleHover = FALSE;
    CTickModeData* settings = GetTickModeData();
    const CRect name = GetTitleRect(settings ? settings->GetPageType() : 0, TRUE);
    InvalidateRect(&name, FALSE);
  }
  return 1;
}

// ---- The market tag's tip ----

std::string CTickPaneWnd::GetMarketTagTipText() const {
  std::string label;
  if (!m_pStockKey ||
      !GetMarketTagText(m_pStockKey->GetField(FIELD_STATUS),
                        m_pStockKey->GetField(FIELD_MARKET_STATE), &label))
    return std::string();
  // Never cut inside a character.
  char text[kTagTipChars + 1] = {};
  // The limit counts bytes: the buffer of 81 leaves 80 beside the terminating zero, enough for 26
  // characters of three bytes each.
  win::CopyUtf8Prefix(label, text, sizeof text);
  return text;
}

void CTickPaneWnd::UpdateTitleTagTip(CPoint point) {
  if (!m_pTitleTip || !m_pTitleTip->GetSafeHwnd()) return;
  const bool inTag = !m_rcMarketTag.IsRectEmpty() && m_rcMarketTag.PtInRect(point);
  // Moves outside the tag end here unless the tag's text is still set; in that case the code below
  // runs once more to replace it with an empty text.
  if (!inTag && !m_bTagTipShown) return;
  const std::string text = inTag ? GetMarketTagTipText() : std::string();
  // The control shows whole-window tips: the pane's tool carries the tag's text while the
  // mouse is over the tag.
  std::string current;
  m_pTitleTip->GetText(current, this);
  // The tool is set again only when it is missing or its text differs, so moves within the tag
  // leave it alone.
  if (m_pTitleTip->GetToolCount() == 0 || current != text) {
    m_pTitleTip->SetMaxTipWidth(kTagTipWidth);
    m_pTitleTip->AddTool(this, text.c_str());
  }
  m_bTagTipShown = inTag;
}

std::string CTickPaneWnd::GetTitleTipText() const {
  std::string text;
  if (m_pTitleTip) m_pTitleTip->GetText(text, const_cast<CTickPaneWnd*>(this));
  return text;
}

BOOL CTickPaneWnd::PreTranslateMessage(MSG* pMsg) {
  // Only moves sent to the pane's own window count, because the position in lParam is relative to
  // the window that receives the message and would be wrong for a child.
  if (pMsg && pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == GetSafeHwnd()) {
    // The tool takes the tag's text before the move reaches the tip: one move onto the tag
    // (the rest of a quick glide merged into it) must start the tip's wait.
    UpdateTitleTagTip(CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)));
    if (m_pTitleTip) m_pTitleTip->RelayEvent(pMsg);
  }
  return CPaneWnd::PreTranslateMessage(pMsg);
}

void CTickPaneWnd::HandAlertFont() {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  CTickModeData* settings = GetTickModeData();
  if (!mgr || !settings) return;
  CFontRef* font = settings->GetFont(0);
  // The manager draws with the pane's normal text font rather than the larger title font; null is
  // passed when there is none.
  mgr->SetFont(this, font ? font->GetFont() : nullptr);
}

void CTickPaneWnd::ReleaseTitleAlert() {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  // An empty strSymbol means nothing is registered. Unregistering comes before the reset because
  // the manager was given the object's address.
  if (mgr && m_pAlertInfo && !m_pAlertInfo->strSymbol.empty())
    mgr->Unregister(this, m_pAlertInfo->strSymbol.c_str());
  m_pAlertInfo.reset();
  m_rcAlertIcon.SetRectEmpty();
}

// ---- The pane's title text ----

std::string CTickPaneWnd::GetTitle(int bWithSymbol) {
  CTickModeData* settings = GetTickModeData();
  if (!settings) return std::string();
  std::string label;
  if (settings->GetPageType() == 1) {
    // Classes are numbered from 1 and slots from 0, so visible slot 0 names class 1. A slot of -1
    // gives 0, and the fixed word is used instead.
    const int cls = m_visible[0] >= 0 ? m_visible[0] + 1 : 0;
    label = cls > 0 ? win::LoadStringText(tick_child::NameId(cls)) : "Subchart";
  } else {
    label = win::LoadStringText(IDS_PANE_TITLE);
  }
  if (!bWithSymbol) return label;
  std::string id;
  settings->GetSymbolID(id);
  std::string name;
  if (!id.empty()) GetSymbolDisplayName(name, id, std::string(), FALSE);
  // A symbol without a display name appears by its id.
  if (name.empty()) name = id;
  // Without a symbol the label stands alone.
  return name.empty() ? label : name + " " + label;
}
