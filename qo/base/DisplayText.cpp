/*
 * Fits texts into pixel widths for drawing, cuts exchange parts off symbol ids and registers tools
 * with a tool-tip control. Widths come from CFontRef::MeasureText, so shortening and cell fitting
 * rest on the same measurement. Results go back through reference parameters and nothing is kept
 * between calls. A tool is known to the control by its owner window together with its id, so a
 * removal must name the same pair the tool was added with.
 */
#include "qo/base/DisplayText.h"

#include <algorithm>
#include <array>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/StockMgrLink.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/ToolTips.h"

namespace {

constexpr char kEllipsis[] = "...";

// Uses MeasureText rather than GetTextExtent, so the partial strings tried while shortening do not
// pile up in the font's extent cache.
int Width(CDC* pDC, CFontRef* pFont, const std::string& text) {
  CSize size(0, 0);
  pFont->MeasureText(size, pDC, text);
  return size.cx;
}

// Start of the character the byte belongs to: a UTF-8 text is cut between characters only.
bool IsCharStart(const std::string& text, size_t pos) {
  // A position at or past the end counts as a start, which ends the loop that advances to the next
  // character. In "é" (bytes C3 A9) the A9 masks to 80, so no cut falls before it.
  return pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80;
}

}  // namespace

void ShortenTextLeft(CDC* pDC, CFontRef* pFont, std::string& text, const RECT& rect) {
  const int avail = rect.right - rect.left;
  if (!pDC || !pFont || text.empty() || avail == 0) return;
  if (Width(pDC, pFont, text) <= avail) return;
  // The tail as wide as the room sets where the head to give up for the "..." starts.
  size_t start = 0;
  // Stops before 0, as an unsigned position would wrap below it; start stays 0 when no shorter
  // tail fills the room. With 10-pixel characters, 30-pixel dots and 60 pixels of room,
  // "ABCDEFGHIJ" gives start 4, the tail "EFGHIJ".
  for (size_t pos = text.size() - 1; pos >= 1; --pos) {
    if (!IsCharStart(text, pos)) continue;
    if (Width(pDC, pFont, text.substr(pos)) >= avail) {
      start = pos;
      break;
    }
  }
  const int dots = Width(pDC, pFont, kEllipsis);
  size_t end = start;
  // Gives up whole characters until they are as wide as the dots: in that example "EFG" goes and
  // "...HIJ" is left. If the tail runs out first, the "..." stands alone.
  while (end < text.size()) {
    ++end;
    while (!IsCharStart(text, end)) ++end;
    if (Width(pDC, pFont, text.substr(start, end - start)) >= dots) break;
  }
  text = kEllipsis + text.substr(std::min(end, text.size()));
}

bool IsTextCellField(int nFieldId) {
  // 155 and 156 are the English and the full name here (the ranking lists' time and value).
  static constexpr std::array<int, 18> kTextFields = {
      FIELD_SYMBOL_ID,   FIELD_SYMBOL_NAME,        FIELD_CURRENCY,        FIELD_TEXT,
      FIELD_TEXT_B,      FIELD_ENTITLED_TEXT_A,    FIELD_ENTITLED_TEXT_B, FIELD_RANK_TIME,
      FIELD_RANK_VALUE,  FIELD_ENGLISH_SHORT_NAME, FIELD_SHORT_NAME,      FIELD_CALL_PUT,
      FIELD_UNDERLYING,  FIELD_CELL_TEXT_A,        FIELD_CELL_TEXT_B,     FIELD_CELL_TEXT_C,
      FIELD_CELL_TEXT_D, FIELD_SIM_MATCH_TEXT};
  // FitCellText treats an id that is not in the list as a number.
  return std::find(kTextFields.begin(), kTextFields.end(), nFieldId) != kTextFields.end();
}

void FitCellText(CDC* pDC, CFontRef* pFont, std::string& text, int& nAlign, const RECT& rect,
                 int nFieldId) {
  const CRect cell(rect);
  // nAlign keeps the caller's value on this return and on the next one.
  if (!pDC || !pFont || cell.IsRectEmpty()) {
    text.clear();
    return;
  }
  if (text.empty()) return;
  CFont* old = pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : nullptr;
  // Only what the branch taken needs is measured: every cell of a grid comes through here.
  const int width = cell.Width();
  if (IsTextCellField(nFieldId)) {
    if (width < Width(pDC, pFont, kEllipsis)) text.clear();
    nAlign = kCellAlignLeft;
  } else if (width > Width(pDC, pFont, "1...")) {
    nAlign = kCellAlignRight;
  } else {
    // With 8-pixel digits and 4-pixel dots, "1..." takes 20 pixels, so a cell of 18 comes here:
    // "12" (16) goes right and "123" (24) left. A cell of 7 loses its text.
    nAlign = Width(pDC, pFont, text) >= width ? kCellAlignLeft : kCellAlignRight;
    if (width < Width(pDC, pFont, "1")) text.clear();
  }
  if (old) pDC->SelectObject(old);
}

void StripExchangeSuffix(std::string& id, BOOL bStrip) {
  while (!id.empty() && id.back() == ' ') id.pop_back();
  if (!bStrip) return;
  IStockMgrLink* link = GetStockMgrLink();
  if (CSymbolTableMgr* table = link ? link->GetSymbolTableMgr() : nullptr) {
    std::pair<std::string, std::string> parts;
    if (table->GetSymbolAndExchID(id, parts)) {
      id = parts.first;
      return;
    }
  }
  // Reached when there is no table or it does not resolve the id. "AB.C.X" becomes "AB.C"; an id
  // without a dot stays whole.
  const size_t dot = id.rfind('.');
  if (dot == std::string::npos) return;
  if (dot == 0) {
    id.clear();
  } else {
    id.resize(dot);
  }
}

void GetListSymbol(std::string& out, const std::vector<std::string>& list, int nIndex,
                   BOOL bStrip) {
  if (nIndex < 0 || nIndex >= static_cast<int>(list.size())) return;
  // Works on a copy, so the list entry keeps its exchange part.
  out = list[static_cast<size_t>(nIndex)];
  StripExchangeSuffix(out, bStrip);
}

void WrapHtml(const std::string& head, const std::string& body, std::string& out) {
  // Both parts go in unescaped and no body tags are added; the caller supplies valid markup.
  out = "<html><head>" + head + "</head>" + body + "</html>";
}

void ToolTipAddWindowTool(CToolTipCtrl* pTip, CWnd* pChild, const std::string& text) {
  if (!pTip || !pTip->GetSafeHwnd() || !pChild) return;
  TOOLINFO info;
  // TTF_IDISHWND makes uId a window handle, so the whole child is the tool. TTF_SUBCLASS lets the
  // control pick up the mouse messages itself, without the owner relaying them.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  CWnd* parent = pChild->GetParent();
  info.hwnd = parent ? parent->GetSafeHwnd() : nullptr;
  info.uId = reinterpret_cast<UINT_PTR>(pChild->GetSafeHwnd());
  info.hinst = AfxGetResourceHandle();
  info.lpszText = const_cast<LPSTR>(text.c_str());
  pTip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

void ToolTipAddRectTool(CToolTipCtrl* pTip, CWnd* pOwner, const std::string& text, const RECT& rect,
                        UINT_PTR nToolId) {
  if (!pTip || !pTip->GetSafeHwnd()) return;
  TOOLINFO info;
  info.uFlags = TTF_SUBCLASS;
  info.hwnd = pOwner ? pOwner->GetSafeHwnd() : nullptr;
  info.uId = nToolId;
  // In client coordinates of the owner; the control does not adjust it when the layout changes.
  info.rect = rect;
  info.hinst = AfxGetResourceHandle();
  info.lpszText = const_cast<LPSTR>(text.c_str());
  pTip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

int ToolTipRemoveTools(CToolTipCtrl* pTip, CWnd* pOwner, UINT_PTR nToolId) {
  if (!pTip || !pTip->GetSafeHwnd()) return 1;
  TOOLINFO info;
  info.hwnd = pOwner ? pOwner->GetSafeHwnd() : nullptr;
  info.uId = nToolId;
  // Counts the control's tools of every id, so it is an upper bound for the copies: with 5 tools
  // of which 2 match, two deletions take effect and three find nothing.
  const LRESULT count = pTip->SendMessage(TTM_GETTOOLCOUNT, 0, 0);
  // A tool added more than once is there more than once.
  for (LRESULT i = 0; i < count; ++i)
    pTip->SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&info));
  if (count != 0) pTip->SendMessage(TTM_GETTOOLCOUNT, 0, 0);
  return 1;
}
