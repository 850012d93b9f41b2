/*
 * Shows a symbol's name, quote time and labelled values as a single row of twelve cells, and
 * reacts to the mouse on the name alone. The symbol, colours and font are asked from the parent
 * window on each use and none is cached here, so a repaint picks up whatever the parent holds
 * then. A paint measures the cells from left to right and draws them with the same texts and
 * colours the measuring used, normally into an off-screen buffer that is then copied out. Hover,
 * click and context menu measure the name's rectangle afresh and test the point against it.
 */
#include "qo/tick/BaseAttrWnd.h"

#include <memory>

#include "feed/Fields.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoView.h"
#include "qo/news/BaseAttrHost.h"
#include "qo/pane/PaneShared.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/quote/TileBitBlt.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "toolkit/CommandBars.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Menu.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CBaseAttrWnd, CWnd)

namespace {

// Colour scheme slots: text of a positive and a negative change, then the background of a price
// standing at its upper and its lower limit.
constexpr int kAttrSlotRise = 28;
constexpr int kAttrSlotFall = 29;
constexpr int kAttrSlotUpperBack = 31;
constexpr int kAttrSlotLowerBack = 33;
// Measured for the row height, so the height does not depend on the title and stays the same when
// the title is empty.
constexpr char kAttrMeasureChar[] = "國";
constexpr UINT kAttrTextFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX;

// The field of each value cell; the labels stand between them.
constexpr int kAttrCellField[CBaseAttrWnd::kCellCount] = {
    0, FIELD_TIME, 0, FIELD_LAST_PRICE, 0, FIELD_CHANGE, 0, FIELD_CHANGE_RATIO,
    0, FIELD_TICK_VOLUME, 0, FIELD_TOTAL_VOLUME};

// Without a scheme the colour is 0, which is black.
COLORREF AttrSlot(const CColorScheme* colors, int slot) { return colors ? colors->GetColor(slot) : 0; }

}  // namespace

// Null when the parent does not implement the interface. The lookups below pass that on as null,
// so their callers have to test the result.
IBaseAttrHost* CBaseAttrWnd::GetHost() const { return dynamic_cast<IBaseAttrHost*>(GetParent()); }

CStockKey* CBaseAttrWnd::GetSymbolKey() const {
  IBaseAttrHost* host = GetHost();
  return host ? host->GetAttrSymbol() : nullptr;
}

CStockAttr* CBaseAttrWnd::GetStockAttr() { return GetSymbolKey(); }

CColorScheme* CBaseAttrWnd::GetColors() const {
  IBaseAttrHost* host = GetHost();
  return host ? host->GetAttrColors() : nullptr;
}

std::string CBaseAttrWnd::SymbolID() {
  std::string id;
  if (CStockAttr* attr = GetStockAttr()) attr->GetID(id);
  return id;
}

// Null also means that no font was selected, so callers put the old font back only when they got
// one.
CFont* CBaseAttrWnd::SelectTitleFont(CDC* pDC) {
  IBaseAttrHost* host = GetHost();
  CFont* font = host ? host->GetAttrFont(0) : nullptr;
  return font ? pDC->SelectObject(font) : nullptr;
}

void CBaseAttrWnd::GetTitleText(std::string* pText) {
  if (!pText) return;
  pText->clear();
  const std::string id = SymbolID();
  if (!id.empty()) GetSymbolDisplayName(*pText, id, std::string(), TRUE);
}

// Leaves the DC's font as it found it, so a caller that goes on measuring has to select the title
// font again. An empty title still has the full row height but no width.
void CBaseAttrWnd::GetTitleRect(RECT* pRect, CDC* pDC) {
  if (!pRect || !pDC) return;
  CFont* old = SelectTitleFont(pDC);
  std::string title;
  GetTitleText(&title);
  const int width = title.empty() ? 0 : pDC->GetTextExtent(title).cx;
  const int height = pDC->GetTextExtent(kAttrMeasureChar).cy;
  if (old) pDC->SelectObject(old);
  *pRect = CRect(kMargin, kMargin, kMargin + width, height + kMargin);
}

// Measuring and drawing both take a cell's text from here, which keeps widths and output in step.
// Cell 0 is the title, odd cells are values and the even ones after it are labels.
CBaseAttrWnd::CellLook CBaseAttrWnd::GetCellLook(int nCell) {
  CellLook look;
  CColorScheme* colors = GetColors();
  look.crText = AttrSlot(colors, pane::shared::kSlotText);
  look.crBack = AttrSlot(colors, pane::shared::kSlotBackground);
  if (nCell <= 0) {
    GetTitleText(&look.text);
    look.crText = GetSymbolColor(SymbolID(), colors);
    return look;
  }
  // Past the last cell the text stays empty and the colours are the defaults.
  if (nCell >= kCellCount) return look;
  if (nCell % 2 == 0) {
    // Labels use consecutive string ids: cell 2 loads kFirstLabelText + 0 and cell 10 loads
    // kFirstLabelText + 4.
    look.text = win::LoadStringText(kFirstLabelText + static_cast<UINT>(nCell / 2 - 1));
    return look;
  }
  CStockKey* key = GetSymbolKey();
  if (!key) return look;
  const int field = kAttrCellField[nCell];
  // One call gives both forms: the text to show and the raw number that the colour choices below
  // compare.
  const int32_t value = key->GetFieldString(field, look.text, 0);
  switch (field) {
    case FIELD_LAST_PRICE: {
      look.crText = GetPriceColor(this, colors, key, value, field, TRUE, TRUE, FALSE);
      // With no price to show, the limit test is skipped and the normal background stays.
      if (look.text == "--") break;
      const int32_t upper = key->GetField(FIELD_UPPER_LIMIT);
      const int32_t lower = key->GetField(FIELD_LOWER_LIMIT);
      // A limit without a value must not count as a match. When both limits equal the price, the
      // upper one wins.
      if (upper != FIELD_NO_VALUE && upper == value)
        look.crBack = AttrSlot(colors, kAttrSlotUpperBack);
      else if (lower != FIELD_NO_VALUE && lower == value)
        look.crBack = AttrSlot(colors, kAttrSlotLowerBack);
      break;
    }
    case FIELD_CHANGE:
      // Zero or a missing change keeps the normal text colour.
      if (value != FIELD_NO_VALUE && value > 0)
        look.crText = AttrSlot(colors, kAttrSlotRise);
      else if (value != FIELD_NO_VALUE && value < 0)
        look.crText = AttrSlot(colors, kAttrSlotFall);
      break;
    case FIELD_CHANGE_RATIO:
      look.crText = GetChangeColor(key, colors);
      break;
    case FIELD_TICK_VOLUME:
    case FIELD_TOTAL_VOLUME: {
      std::string unit;
      GetSymbolTypeText(key, unit);
      // The unit is part of the text, so it is counted in the measured width too.
      look.text += unit;
      break;
    }
    default:
      break;
  }
  return look;
}

// Each cell starts where the one before it ended, so the rectangles must be computed in order.
// With a title 50 wide, cell 0 spans 3 to 53 and cell 1 starts at 56; if cell 1 is 40 wide it ends
// at 96 and cell 2 starts at 106, after the wider gap.
void CBaseAttrWnd::CalcCellRects(CDC* pDC, RECT cells[kCellCount]) {
  if (!pDC) return;
  GetTitleRect(&cells[0], pDC);
  CFont* old = SelectTitleFont(pDC);
  const int height = pDC->GetTextExtent(kAttrMeasureChar).cy;
  for (int i = 1; i < kCellCount; ++i) {
    const std::string text = GetCellLook(i).text;
    const int width = text.empty() ? 0 : pDC->GetTextExtent(text).cx;
    const int left = cells[i - 1].right + (i == 1 ? kMargin : kCellGap);
    const int top = i == 1 ? kMargin : cells[i - 1].top;
    const int bottom = i == 1 ? height + kMargin : cells[i - 1].bottom;
    cells[i] = CRect(left, top, left + width, bottom);
  }
  if (old) pDC->SelectObject(old);
}

CRect CBaseAttrWnd::TitleCellRect() {
  CRect rc;
  // Before the window exists the rectangle is empty, and no point lies inside it.
  if (!GetSafeHwnd()) return rc;
  CClientDC dc(this);
  GetTitleRect(&rc, &dc);
  return rc;
}

void CBaseAttrWnd::DrawTitleCell(CDC* pDC, const CRect& rc) {
  const CellLook look = GetCellLook(0);
  pDC->SetTextColor(look.crText);
  CRect text = rc;
  pDC->DrawText(look.text, &text, kAttrTextFormat);
  // The hover underline runs along the last pixel row inside the rectangle, so invalidating that
  // rectangle is enough to add or remove it.
  if (m_nHover) {
    CPen pen(PS_SOLID, 1, look.crText);
    CPen* old = pDC->SelectObject(&pen);
    pDC->MoveTo(rc.left, rc.bottom - 1);
    pDC->LineTo(rc.right, rc.bottom - 1);
    // The pen is a local object and must leave the DC before it is destroyed.
    pDC->SelectObject(old);
  }
  pDC->SetTextColor(AttrSlot(GetColors(), pane::shared::kSlotText));
}

void CBaseAttrWnd::DrawValueCell(CDC* pDC, int nCell, const CRect& rc) {
  const CellLook look = GetCellLook(nCell);
  pDC->SetTextColor(look.crText);
  pDC->SetBkColor(look.crBack);
  CRect text = rc;
  pDC->DrawText(look.text, &text, kAttrTextFormat);
  // Only a limit price changes the background, and this puts it back. The text colour needs no
  // reset because each value cell sets its own.
  pDC->SetBkColor(AttrSlot(GetColors(), pane::shared::kSlotBackground));
}

void CBaseAttrWnd::DrawCells(CDC* pDC) {
  RECT cells[kCellCount] = {};
  CalcCellRects(pDC, cells);
  CFont* old = SelectTitleFont(pDC);
  // The caller's text and background colours are kept here and restored after the last cell.
  const COLORREF oldText = pDC->GetTextColor();
  const COLORREF oldBack = pDC->SetBkColor(AttrSlot(GetColors(), pane::shared::kSlotBackground));
  DrawTitleCell(pDC, cells[0]);
  for (int i = 1; i < kCellCount; ++i) DrawValueCell(pDC, i, cells[i]);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (old) pDC->SelectObject(old);
}

void CBaseAttrWnd::DrawAll(CDC* pDC, const CRect& rcClient) {
  pDC->FillSolidRect(&rcClient, AttrSlot(GetColors(), pane::shared::kSlotBackground));
  // Without a symbol only the background is painted, so no labels stand without values.
  if (GetSymbolKey()) DrawCells(pDC);
}

// While the active view prints, the buffer keeps its bitmap rather than making one per page.
BOOL CBaseAttrWnd::IsPrinting() const {
  if (CMainFrameHost* frame = pane::shared::MainFrameOf(this))
    if (auto* view = DYNAMIC_DOWNCAST(CqoView, frame->GetActiveViewWnd()))
      return view->GetPrintFlag();
  return FALSE;
}

void CBaseAttrWnd::PaintTo(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const BOOL print = IsPrinting();
  // An empty client area or a failed buffer falls back to drawing straight into the target DC.
  CDC* mem = rc.IsRectEmpty() ? nullptr : m_buffer.GetDC(rc.Width(), rc.Height(), !print);
  if (!mem) {
    DrawAll(pDC, rc);
    return;
  }
  DrawAll(mem, rc);
  TileBitBlt(pDC, mem, rc, print);
}

void CBaseAttrWnd::OnPaint() {
  CPaintDC dc(this);
  CRect clip;
  dc.GetClipBox(&clip);
  if (clip.IsRectEmpty()) return;
  CRect rc;
  GetClientRect(&rc);
  const BOOL print = IsPrinting();
  CDC* mem = m_buffer.GetDC(rc.Width(), rc.Height(), !print);
  if (!mem) {
    DrawAll(&dc, rc);
    return;
  }
  DrawAll(mem, rc);
  // The whole strip is redrawn in the buffer, but only the part that needs painting is copied to
  // the screen.
  dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), mem, clip.left, clip.top, SRCCOPY);
}

void CBaseAttrWnd::OnMouseMove(UINT nFlags, CPoint point) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetSafeHwnd();
  // Windows drops a leave request once it has been delivered, so each move asks again; otherwise
  // the underline could stay after the pointer has left.
  TrackMouseEvent(&track);
  const CRect title = TitleCellRect();
  m_nHover = title.PtInRect(point) ? 1 : 0;
  // The strip paints its own background, so no erase is asked for, which avoids flicker.
  InvalidateRect(&title, FALSE);
  CWnd::OnMouseMove(nFlags, point);
}

void CBaseAttrWnd::OnMouseLeave() {
  m_nHover = 0;
  const CRect title = TitleCellRect();
  InvalidateRect(&title, FALSE);
}

void CBaseAttrWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (GetStockAttr() && TitleCellRect().PtInRect(point))
    if (CMainFrameHost* frame = pane::shared::MainFrameOf(this))
      frame->PutSymbolText(SymbolID(), 0, 0, -1);
  CWnd::OnLButtonDown(nFlags, point);
}

void CBaseAttrWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint pos) {
  CStockKey* key = GetSymbolKey();
  if (!key) return;
  CPoint client = pos;
  ScreenToClient(&client);
  const CRect title = TitleCellRect();
  if (!title.PtInRect(client)) return;
  CMainFrameHost* frame = pane::shared::MainFrameOf(this);
  if (!frame) return;
  // The returned menu is owned here and destroyed on return, after the popup has closed.
  const std::unique_ptr<CMenu> menu(frame->TrackSymbolMenu(key));
  if (!menu) return;
  frame->SetCommandText(SymbolID());
  menu->AppendMenu(MF_STRING, kAddToListCommand, win::LoadStringText(kAddToListText).c_str());
  // The popup opens at the name's lower left corner, not at the pointer, and needs screen
  // coordinates.
  CPoint corner(title.left, title.bottom);
  ClientToScreen(&corner);
  CXTPCommandBars::TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON, corner.x, corner.y, frame);
}

void CBaseAttrWnd::AddSymbolToList() {
  CStockAttr* attr = GetStockAttr();
  if (!attr) return;
  // Lives until the function returns, so it covers the whole time the dialog is open.
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  IStockMgrService* service = pane::shared::Service();
  CQOSymbolListMgr* lists = service ? service->GetSymbolListMgr() : nullptr;
  CSymbolTableMgr* table = service ? service->GetSymbolTableMgr() : nullptr;
  if (!lists || !table) return;
  CListID list;
  IBaseAttrHost* host = GetHost();
  // Without a host, or when the host gives no list, the dialog gets an empty list text.
  const std::string listText = host && host->GetAttrListID(&list) ? list.GetText() : std::string();
  lists->DoSymbolAddUI(lists, table, this, SymbolID(), listText);
}
