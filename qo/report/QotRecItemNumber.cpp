// The number, text, amount and sort cells of the trade records, and the linked number cell.

#include "qo/report/QotRecItemNumber.h"

#include <cstdlib>

#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "toolkit/ReportControl.h"
#include "win/Codec.h"
#include "win/Dc.h"

// These cells turn a value or text into a caption, paint it, and order the rows of a report when a
// column is sorted. Sorting goes through each cell's Compare: the text cells let
// QotCompareWithAmount settle comparisons with total rows first, then reach the orders of both
// rows through QotItemOrder and compare ranks or symbols. Painting goes through Draw or
// OnDrawCaption, where the font and background mode put into the device context are put back
// before returning. The ladder cell also keeps a hot state, which OnMouseMove sets and both Draw
// and DrawHoverFrame read.
IMPLEMENT_DYNAMIC(CReportRecordItemNumber, CQotBaseRecItemNumber)
IMPLEMENT_DYNAMIC(CQuickRecordItemNumber, CQotBaseRecItemNumber)
IMPLEMENT_DYNAMIC(CReportRecordItemProdID, CQotBaseRecItemText)
IMPLEMENT_DYNAMIC(CQuickRecordItemType, CQotBaseRecItemText)
IMPLEMENT_DYNAMIC(CReportRecordTypeSortItem, CQotBaseRecItemText)
IMPLEMENT_DYNCREATE(CReportRecordItemAmount, CQotBaseRecItem)
IMPLEMENT_DYNAMIC(CRecordItemVirtualText, CXTPReportRecordItemText)
IMPLEMENT_DYNAMIC(CRecordItemVirtualNumber, CXTPReportRecordItemNumber)
IMPLEMENT_DYNAMIC(CQTReportItemText, CQotBaseRecItemText)

namespace {

// Colours of the ladder cells' highlight and gradient.
constexpr int kHighlightUpColor = 25;
constexpr int kHighlightDownColor = 26;
constexpr int kGradientTopColor = 32;
constexpr int kGradientBottomColor = 33;

// Reduces a string comparison, which may be any positive or negative number, to the -1, 0 or 1
// that the other comparisons here return.
int SignOf(int n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

// The texts compared by their bytes in the double-byte code page, as unsigned codes.
int CompareMultibyte(const std::string& a, const std::string& b) {
  // Both texts are converted first, so the order is that of the Big5 codes and not of the UTF-8
  // bytes.
  const std::string x = win::Utf8ToBig5(a), y = win::Utf8ToBig5(b);
  const size_t n = std::min(x.size(), y.size());
  for (size_t i = 0; i < n; ++i) {
    // The unsigned cast matters: where char is signed, the lead bytes of double-byte characters
    // would be negative and sort before plain ASCII letters.
    const auto cx = static_cast<unsigned char>(x[i]), cy = static_cast<unsigned char>(y[i]);
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  // With an equal common part the shorter text comes first, so "AB" sorts before "ABC".
  return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

// The orders of both cells' rows; FALSE when either has none.
bool BothOrders(CXTPReportRecordItem* a, CXTPReportRecordItem* b, COrder** pa, COrder** pb) {
  *pa = QotItemOrder(a);
  *pb = b ? QotItemOrder(b) : nullptr;
  // Both pointers are written even when the answer is FALSE, and one of them may then still be
  // set, so callers use them only after TRUE.
  return *pa && *pb;
}

// The rank is a sort position, not the type itself: types 1 and 2 change places, so comparing 1
// with 2 compares ranks 2 and 1 and answers 1. Unknown types get -1 and come first.
int TradeTypeRank(int nTradeType) {
  switch (nTradeType) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 1;
    default:
      return -1;
  }
}

// B comes before S, and any other side code comes before both.
int SideRank(int nSide) { return nSide == 'B' ? 0 : (nSide == 'S' ? 1 : -1); }

// Folds the codes into three groups, so 1, 3 and 5 tie with each other and come before 2, 4 and 6,
// which also tie. The caller breaks such ties by side.
int CreditRank(int nCredit) {
  switch (nCredit) {
    case 0:
      return 0;
    case 1:
    case 3:
    case 5:
      return 1;
    case 2:
    case 4:
    case 6:
      return 2;
    default:
      return -1;
  }
}

// Compares instead of subtracting, so large values of opposite sign cannot overflow.
int CmpRank(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

// A null item, a record of another class and a record without an order all end in null, so callers
// need just one test.
COrder* QotItemOrder(const CXTPReportRecordItem* pItem) {
  auto* pRecord = pItem ? dynamic_cast<CStockTradeRec*>(pItem->GetRecord()) : nullptr;
  return pRecord ? pRecord->GetOrder() : nullptr;
}

// ---- Number ----

CReportRecordItemNumber::CReportRecordItemNumber(double dValue, int nNumberKind,
                                                 const std::string& strSuffix,
                                                 const std::string& strPrefix, int nUserValue)
    : CQotBaseRecItemNumber(dValue),
      m_nNumberKind(nNumberKind),
      m_strSuffix(strSuffix),
      m_strPrefix(strPrefix),
      m_nUserValue(nUserValue) {}

CReportRecordItemNumber::CReportRecordItemNumber(double dValue, const std::string& strFormat,
                                                 int nNumberKind, const std::string& strSuffix,
                                                 const std::string& strPrefix, int nUserValue)
    : CQotBaseRecItemNumber(dValue, strFormat),
      m_nNumberKind(nNumberKind),
      m_strSuffix(strSuffix),
      m_strPrefix(strPrefix),
      m_nUserValue(nUserValue) {}

// The value is read with strtod, which stops at the first character that cannot belong to a
// number: "12.50 x" gives 12.5, "1,250" gives 1, and a text without a leading number gives 0.
CReportRecordItemNumber::CReportRecordItemNumber(const std::string& strNumberText, int nNumberKind,
                                                 const std::string& strSuffix,
                                                 const std::string& strPrefix, int nUserValue)
    : CQotBaseRecItemNumber(std::strtod(strNumberText.c_str(), nullptr)),
      m_nNumberKind(nNumberKind),
      m_strSuffix(strSuffix),
      m_strPrefix(strPrefix),
      m_nUserValue(nUserValue) {
  SetCaption(strNumberText);
}

std::string CReportRecordItemNumber::GetCaption(CXTPReportColumn* pColumn) {
  // Tested before the prefix and suffix are added, so a blank cell does not show them alone. The
  // test is on the exact value: 0.001 is not blank even if its format shows it as 0.00.
  if (m_bBlankIfZero && m_dValue == 0) return {};
  const std::string text = CXTPReportRecordItemNumber::GetCaption(pColumn);
  // Only the number text is converted; the prefix and suffix are joined on afterwards, unchanged.
  return m_strPrefix + COrderUtil::ConvertNumber(text, m_nNumberKind) + m_strSuffix;
}

// ---- Linked number ----

CReportRecordItemLinkNumber::CReportRecordItemLinkNumber()
    : CReportRecordItemNumber(0.0, -1, std::string(), std::string(), 0) {}

// The length is fixed at the time of the call and counts the bytes of the caption. Call it after
// the value is set, and once per cell, since a further call adds another link.
void CReportRecordItemLinkNumber::LinkWholeCaption() {
  AddHyperlink(0, static_cast<int>(GetCaption(nullptr).size()));
}

// The caption is drawn first and the lines go over it. A link with an empty rectangle takes up no
// place on the screen and is skipped.
void CReportRecordItemLinkNumber::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  CXTPReportRecordItem::OnDrawCaption(pDrawArgs, pMetrics);
  CXTPReportPaintManager* pPaintManager = pDrawArgs->pControl->GetPaintManager();
  for (int i = 0; i < GetHyperlinksCount(); ++i) {
    const CXTPReportHyperlink* pLink = GetHyperlinkAt(i);
    if (!pLink || pLink->m_rcHyperSpot.IsRectEmpty()) continue;
    const CRect& rc = pLink->m_rcHyperSpot;
    pPaintManager->DrawHorizontalLine(pDrawArgs->pDC, rc.left, rc.bottom, rc.Width(),
                                      pPaintManager->m_clrHyper.GetColor());
  }
}

// ---- Quick number ----

CQuickRecordItemNumber::CQuickRecordItemNumber(double dValue, BOOL bTrimZeros)
    : CQotBaseRecItemNumber(dValue), m_bTrimZeros(bTrimZeros ? 1 : 0) {}

std::string CQuickRecordItemNumber::GetCaption(CXTPReportColumn* pColumn) {
  std::string text = CXTPReportRecordItemNumber::GetCaption(pColumn);
  // Only a text with a decimal point is trimmed, otherwise "100" would become "1". "12.500"
  // becomes "12.5", and "12.000" first becomes "12." and then loses its point too.
  if (m_bTrimZeros && text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

// ---- Product ----

CReportRecordItemProdID::CReportRecordItemProdID(const std::string& strText,
                                                 const std::string& strSortKey)
    : CQotBaseRecItemText(strText), m_strSortKey(strSortKey) {}

// Rows that both have orders compare by symbol. If either lacks one, the sort keys decide, and a
// cell of another class counts as having an empty key, which sorts before any non-empty one.
int CReportRecordItemProdID::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int n = 0;
  if (QotCompareWithAmount(pColumn, pItem, &n)) return n;
  COrder *a = nullptr, *b = nullptr;
  if (BothOrders(this, pItem, &a, &b)) return CompareMultibyte(a->m_strSymbol, b->m_strSymbol);
  auto* pOther = DYNAMIC_DOWNCAST(CReportRecordItemProdID, pItem);
  return CompareMultibyte(m_strSortKey, pOther ? pOther->m_strSortKey : std::string());
}

// ---- Type sorts ----

CQuickRecordItemType::CQuickRecordItemType(const std::string& strText)
    : CQotBaseRecItemText(strText) {}

int CQuickRecordItemType::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int n = 0;
  if (QotCompareWithAmount(pColumn, pItem, &n)) return n;
  COrder *a = nullptr, *b = nullptr;
  if (!BothOrders(this, pItem, &a, &b)) return 0;
  // The side counts only within the same rank. A sell of type 2 against a buy of type 1 compares
  // ranks 1 and 2 and answers -1 without looking at the sides.
  n = CmpRank(TradeTypeRank(a->m_nTradeType), TradeTypeRank(b->m_nTradeType));
  return n != 0 ? n : CmpRank(SideRank(a->m_nSide), SideRank(b->m_nSide));
}

CReportRecordTypeSortItem::CReportRecordTypeSortItem(const std::string& strText)
    : CQotBaseRecItemText(strText) {}

int CReportRecordTypeSortItem::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int n = 0;
  if (QotCompareWithAmount(pColumn, pItem, &n)) return n;
  auto* pQotColumn = dynamic_cast<CQotReportCol*>(pColumn);
  // A column of another class counts as kind 0 and so sorts by caption.
  const int nKind = pQotColumn ? pQotColumn->GetSortKind() : 0;
  if (nKind == 1 || nKind == 2) {
    COrder *a = nullptr, *b = nullptr;
    if (!BothOrders(this, pItem, &a, &b)) return 0;
    if (nKind == 1) {
      n = CmpRank(CreditRank(a->m_nOrderType), CreditRank(b->m_nOrderType));
      // The raw side codes are compared here, not their SideRank; B still precedes S because its
      // character code is lower.
      return n != 0 ? n : CmpRank(a->m_nSide, b->m_nSide);
    }
    // Type 9 gets a rank of its own above 0 to 2 and sorts last, where TradeTypeRank alone would
    // put it first with the unknown types.
    auto rank = [](int t) { return t == 9 ? 9 : TradeTypeRank(t); };
    return CmpRank(rank(a->m_nTradeType), rank(b->m_nTradeType));
  }
  return SignOf(GetCaption(pColumn).compare(pItem ? pItem->GetCaption(pColumn) : std::string()));
}

// ---- Amount ----

int CReportRecordItemAmount::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  // Two total cells are equal. Against any other cell the answer follows the sort direction, 1
  // when increasing and -1 when decreasing, so that the total row stays behind the others once a
  // decreasing sort turns the sign round.
  if (!pColumn || (pItem && pItem->IsKindOf(RUNTIME_CLASS(CReportRecordItemAmount)))) return 0;
  return pColumn->IsSortedIncreasing() ? 1 : -1;
}

// ---- Virtual text ----

CRecordItemVirtualText::CRecordItemVirtualText(const std::string& strText, HWND hLinkWnd)
    : CXTPReportRecordItemText(strText), m_hLinkWnd(hLinkWnd) {}

int CRecordItemVirtualText::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  CXTPReportControl* pControl = pDrawArgs->pControl;
  CDC* pDC = pDrawArgs->pDC;
  CPoint pt(0, 0);
  // Sent before the caption is read below, because the parent may set this cell's text while it
  // handles the message. Reading the caption earlier would draw the text of the row drawn before.
  pControl->SendMessageToParent(pDrawArgs->pRow, this, pDrawArgs->pColumn, QOTN_CELL_DRAW, &pt);

  XTP_REPORTRECORDITEM_METRICS metrics;
  metrics.strText = GetCaption(pDrawArgs->pColumn);
  pDrawArgs->pRow->GetItemMetrics(pDrawArgs, &metrics);
  // The default colour means that the row has no background of its own here, so what is already
  // painted stays visible.
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT)
    pDC->FillSolidRect(&pDrawArgs->rcItem, metrics.clrBackground);
  pDC->SetTextColor(metrics.clrForeground);
  CFont* pOldFont = pDC->SelectObject(metrics.pFont);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rcText(pDrawArgs->rcItem);
  rcText.top += 2;
  pDC->DrawText(
      metrics.strText, &rcText,
      static_cast<UINT>(pDrawArgs->nTextAlign) | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The line is measured from the centre of the text rectangle. In a cell 20 high, rcText starts
  // at 2 and is 18 high; text 12 high then puts the line at 2 + 9 + 6 + 1 = 18.
  if (m_bUnderline && !metrics.strText.empty()) {
    const CSize sz = pDC->GetTextExtent(metrics.strText);
    const int x = rcText.CenterPoint().x - sz.cx / 2;
    const int y = rcText.top + rcText.Height() / 2 + sz.cy / 2 + 1;
    pDC->FillSolidRect(x, y, sz.cx, 1, metrics.clrForeground);
  }
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);
  return 0;
}

// The window may have been destroyed since the cell was made, hence the IsWindow test. The message
// carries the address of a local point, so it has to be sent and not posted: the address is valid
// only until this call returns.
LRESULT CRecordItemVirtualText::AskLink(CPoint point) {
  if (!m_hLinkWnd || !::IsWindow(m_hLinkWnd)) return 0;
  return ::SendMessage(m_hLinkWnd, QOM_LINK_QUERY, static_cast<WPARAM>(GetIndex()),
                       reinterpret_cast<LPARAM>(&point));
}

void CRecordItemVirtualText::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl*) {
  // The grid's button codes are no moves of the mouse.
  if (nFlags == QOT_MOUSE_BUTTON_DOWN || nFlags == QOT_MOUSE_BUTTON_UP) return;
  if (AskLink(point)) ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
}

void CRecordItemVirtualText::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  // The link window is asked again for the clicked point; no answer is kept from an earlier mouse
  // move.
  if (!AskLink(pClickArgs->ptClient) || !pClickArgs->pControl) return;
  pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn,
                                            XTP_NM_REPORT_HYPERLINK, &pClickArgs->ptClient);
}

// ---- Ladder text ----

CQTReportItemText::CQTReportItemText(COLORREF clrBack, COLORREF clrHover, BOOL bHoverEnabled,
                                     COLORREF clrMark, BOOL bMark, const std::string& strText,
                                     BOOL bGradient)
    : CQotBaseRecItemText(strText),
      m_clrBack(clrBack),
      m_clrHover(clrHover),
      m_clrMark(clrMark),
      m_bMark(bMark),
      m_bHoverEnabled(bHoverEnabled),
      m_bGradient(bGradient) {}

CRect CQTReportItemText::FrameRect(const CRect& rcCell) {
  // Two pixels wider on the left and one on the right, one pixel up at the bottom.
  return CRect(rcCell.left - 2, rcCell.top, rcCell.right + 1, rcCell.bottom - 1);
}

// The rectangle is a copy, so callers pass the whole cell; the bottom pixel row is left out here.
void CQTReportItemText::FillGradient(CDC* pDC, CRect rc) const {
  rc.bottom -= 1;
  if (rc.IsRectEmpty()) return;
  const COLORREF top = GetColor(kGradientTopColor), bottom = GetColor(kGradientBottomColor);
  // Colour channels of a TRIVERTEX have 16 bits, with the intensity in the high byte, so each
  // 8-bit channel is shifted: 0x80 becomes 0x8000.
  TRIVERTEX v[2] = {
      {rc.left, rc.top, static_cast<USHORT>(GetRValue(top) << 8),
       static_cast<USHORT>(GetGValue(top) << 8), static_cast<USHORT>(GetBValue(top) << 8), 0},
      {rc.right, rc.bottom, static_cast<USHORT>(GetRValue(bottom) << 8),
       static_cast<USHORT>(GetGValue(bottom) << 8), static_cast<USHORT>(GetBValue(bottom) << 8),
       0}};
  // The indices of the two vertices, the upper left and the lower right corner.
  GRADIENT_RECT r{0, 1};
  pDC->GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_V);
}

int CQTReportItemText::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  CDC* pDC = pDrawArgs->pDC;
  CXTPReportControl* pControl = pDrawArgs->pControl;
  CXTPReportPaintManager* pPaintManager = pControl->GetPaintManager();
  CXTPReportRow* pRow = pDrawArgs->pRow;
  CRect rcItem = pDrawArgs->rcItem;

  XTP_REPORTRECORDITEM_METRICS metrics;
  metrics.strText = GetCaption(pDrawArgs->pColumn);
  pRow->GetItemMetrics(pDrawArgs, &metrics);
  // The row's metrics decide only whether to fill; the colour is the cell's own m_clrBack.
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT) pDC->FillSolidRect(&rcItem, m_clrBack);

  int nIndent = 0;
  if (pDrawArgs->pColumn && pDrawArgs->pColumn->IsTreeColumn()) {
    nIndent = pControl->GetIndent(pRow->GetTreeDepth());
    rcItem.left += nIndent;
    if (pRow->HasChildren()) {
      CRect rcBitmap(rcItem);
      const CSize sz = pPaintManager->DrawCollapsedBitmap(pDC, pRow, rcBitmap);
      // The rectangle is kept in the row for use on the screen, so printing, with its different
      // coordinates, must not overwrite it.
      if (!pDC->IsPrinting()) pRow->m_rcCollapse = rcBitmap;
      rcItem.left += sz.cx + 2;
    } else if (pRow->GetTreeDepth() > 0) {
      pPaintManager->DrawTreeStructure(pDrawArgs, &metrics, rcItem, pPaintManager->GetGlyphSize());
    }
  }
  pDC->SetTextColor(metrics.clrForeground);
  pDC->SetBkColor(metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT
                      ? metrics.clrBackground
                      : pPaintManager->m_clrControlBack.GetColor());
  if (GetHasCheckbox()) DrawCheckBox(pDrawArgs, rcItem);
  if (metrics.nItemIcon != -1) pPaintManager->DrawItemBitmap(pDrawArgs, rcItem, metrics.nItemIcon);

  CFont* pOldFont = pDC->SelectObject(metrics.pFont);
  const int nCaption = metrics.strText.empty() ? 0 : pDC->GetTextExtent(metrics.strText).cx;
  // The strip is as wide as the caption and centred like it: with the centre at 50 and a caption
  // 30 wide it runs from 35 to 65. The width was measured with the item's font, so the font must
  // be selected before.
  if (m_nHighlight != 0) {
    const int x = rcItem.CenterPoint().x - nCaption / 2;
    pDC->FillSolidRect(x, rcItem.top, nCaption, rcItem.Height(),
                       GetColor(m_nHighlight > 0 ? kHighlightUpColor : kHighlightDownColor));
    pDC->SetTextColor(RGB(255, 255, 255));
  }
  // Covers the full cell, indent included, and has to come before OnDrawCaption or it would paint
  // over the text.
  if (m_bGradientEnabled && m_bGradient) FillGradient(pDC, pDrawArgs->rcItem);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  // A copy is changed, so the caption gets the indented rectangle and the column's alignment while
  // the caller's arguments stay as they were.
  XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
  args.rcItem = rcItem;
  args.nTextAlign = metrics.nColumnAlignment;
  OnDrawCaption(&args, &metrics);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);

  // The frames come last and use the unindented cell, since they reach beyond its edges. The hover
  // frame covers the mark frame at the same place.
  const CRect rcFrame = FrameRect(pDrawArgs->rcItem);
  if (m_bMark) pDC->Draw3dRect(&rcFrame, m_clrMark, m_clrMark);
  if (m_bHot && m_bHoverEnabled) pDC->Draw3dRect(&rcFrame, m_clrHover, m_clrHover);
  return nCaption + nIndent + 4;
}

// Only the two ladder codes change the state; other moves are ignored. A cell with hover disabled
// never becomes hot. Nothing is repainted here, so the caller follows with DrawHoverFrame.
void CQTReportItemText::OnMouseMove(UINT nFlags, CPoint, CXTPReportControl*) {
  if (nFlags == QOT_MOUSE_HOVER)
    m_bHot = m_bHoverEnabled;
  else if (nFlags == QOT_MOUSE_LEAVE)
    m_bHot = FALSE;
}

void CQTReportItemText::DrawHoverFrame(CXTPReportControl* pControl, CRect rc, BOOL bErase) {
  // Drawing needs a hot cell, but erasing does not: on leaving, the state may be cleared before
  // the frame is removed.
  if (!pControl || !pControl->m_hWnd || !m_bHoverEnabled || (!m_bHot && !bErase)) return;
  if (rc.IsRectEmpty()) {
    CXTPReportRow* pRow = pControl->GetRows()->Find(GetRecord());
    if (pRow) rc = pRow->GetItemRect(this);
  }
  // A record without a row in the grid has no rectangle, so there is nothing to erase.
  if (bErase && rc.IsRectEmpty()) return;
  rc.right -= 1;
  rc.bottom -= 1;
  CClientDC dc(pControl);
  const COLORREF clr = bErase ? m_clrBack : m_clrHover;
  dc.Draw3dRect(&rc, clr, clr);
}

// Paints straight onto the window and does not redraw the caption, which Draw puts on top of the
// gradient.
void CQTReportItemText::DrawGradientNow(CXTPReportControl* pControl, CRect rc) {
  if (!pControl || !pControl->m_hWnd || !m_bGradientEnabled || !m_bGradient) return;
  CClientDC dc(pControl);
  FillGradient(&dc, rc);
}
