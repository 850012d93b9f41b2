#include "qo/ranking/RankBase.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/ranking/RankListParts.h"
#include "qo/session/Entitlements.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CRankBase, CTickChildWnd)

namespace {

constexpr int kRbSlotBack = 20;
constexpr int kRbSlotHeaderBack = 50;
constexpr int kRbSlotHeaderText = 56;
constexpr int kRbSlotFrame = 388;
constexpr int kRbSlotTitleBack = 399;
constexpr int kRbSlotTitleText[2] = {428, 429};
constexpr int kRbDispModeShift = 17;
constexpr int kRbRowPad = 6;
constexpr int kRbCodeChars = 6;
// WM_PRINT: the client area, the children and the owned windows.
constexpr LPARAM kRbPrintFlags = 0x04 | 0x10 | 0x20;

// ',' between groups of three digits of the integer part of a "%d" or "%.2f" text.
std::string GroupDigits(const std::string& text) {
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  const size_t dot = text.find('.');
  const size_t end = dot == std::string::npos ? text.size() : dot;
  std::string digits = text.substr(sign, end - sign);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return text.substr(0, sign) + grouped + text.substr(end);
}

}  // namespace

CRankBase::CRankBase() : m_ColumnWidths(kColumns, 0) {}

CRankBase::~CRankBase() = default;

COLORREF CRankBase::Slot(int n) const { return GetSchemeColor(GetScheme(), n); }

// ---- Formatting ----

void CRankBase::FormatRankSymbolID(const std::string& code, BOOL bNoValue, std::string& out) {
  if (bNoValue) {
    out = "--";
    return;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s.SH", code.substr(0, kRbCodeChars).c_str());
  out = buf;
}

void CRankBase::FormatThousands(int value, std::string& out) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", value);
  out = GroupDigits(buf);
}

void CRankBase::FormatThousands2(double value, std::string& out) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  out = GroupDigits(buf);
}

// ---- Keys ----

CStockKey* CRankBase::RebindPoolKey(const std::string& id) {
  // A key that was not there may be reported as not removed; it is added all the same.
  m_KeyPool.DelPoolStockKey(id);
  if (!m_KeyPool.AddPoolStockKey(id, CStockKey::kKeyKindRanking, TRUE, TRUE)) return nullptr;
  return m_KeyPool.GetPoolStockKey(id);
}

// ---- Creation and size ----

int CRankBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CColorScheme* scheme = GetScheme();
  if (!scheme) return -1;
  const CRect none(0, 0, 0, 0);
  if (!m_ExchSel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, this, kSelectorId))
    return -1;
  const int style = scheme->GetStyle();
  if (!m_HScroll.Create(nullptr, nullptr, WS_CHILD, none, this, kScrollId, 0, style)) return -1;
  if (!m_VScroll.Create(nullptr, nullptr, WS_CHILD, none, this, kScrollId, 1, style)) return -1;
  return 0;
}

void CRankBase::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  RecalcLayout(FALSE);
  if (m_ExchSel.GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    m_ExchSel.MoveWindow(GetListArea().left, client.top, kSelectorWidth, kStripHeight, TRUE);
  }
}

CRect CRankBase::GetListArea() const {
  CRect rc;
  GetClientRect(&rc);
  rc.top = std::min(rc.top + kStripHeight, rc.bottom);
  return rc;
}

// ---- Tick-child protocol ----

void CRankBase::OnSymbolChanged() {
  if (m_VScroll.GetSafeHwnd()) m_VScroll.SetScrollPos(0, TRUE);
  if (m_HScroll.GetSafeHwnd()) m_HScroll.SetScrollPos(0, TRUE);
  BindRankSymbols();
  Refresh();
}

void CRankBase::OnMVDataNotify(int, const void*, BOOL) {}

void CRankBase::OnFontChanged() {
  UpdateColumnWidths(TRUE, TRUE, 0);
  UpdateColumnWidths(TRUE, TRUE, 1);
  RecalcLayout(FALSE);
  Invalidate();
  UpdateWindow();
}

void CRankBase::OnColorChanged() {
  RecolorRankBars(GetScheme(), m_VScroll, m_HScroll);
  if (m_ExchSel.GetSafeHwnd()) m_ExchSel.Invalidate();
  Invalidate();
  UpdateWindow();
}

void CRankBase::OnActivate(BOOL bShown) {
  if (!bShown) return;
  m_ExchSel.SyncChecks();
  m_RankType = std::max(m_ExchSel.GetSelection(), 0);
  m_KeyPool.Init(std::string());
  OnSymbolChanged();
}

void CRankBase::OnDataReload() {}

BOOL CRankBase::IsAvailableForSymbol() {
  return IsRankExchangeAvailable(GetStockKey());
}

LRESULT CRankBase::OnExchangeSelected(WPARAM wParam) {
  m_RankType = wParam == 1 ? 1 : 0;
  MarkPageModifiedFrom(this);
  OnSymbolChanged();
  return 1;
}

BOOL CRankBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == CExchSelWnd::kExchangeSelected) {
    *pResult = OnExchangeSelected(wParam);
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- Refresh ----

BOOL CRankBase::Refresh() {
  if (!PollRankData()) return FALSE;
  RebuildRows();
  UpdateColumnWidths(TRUE, TRUE, 0);
  UpdateColumnWidths(TRUE, TRUE, 1);
  RecalcLayout(FALSE);
  if (GetPageSplitInfo()) {
    NotifyPane(1);
  } else {
    Invalidate();
    UpdateWindow();
  }
  return TRUE;
}

// ---- Column widths ----

CRankBase::Widths CRankBase::MeasureHeaderWidths(int nList) {
  std::vector<int> widths(kColumns, 0);
  if (nList < 0 || nList > 1) return {widths, FALSE};
  CClientDC dc(this);
  for (int c = 0; c < m_ColumnCount[nList] && c < kColumns; ++c)
    widths[static_cast<size_t>(c)] =
        CalcTextWidth(&dc, 0, GetColumnTitle(m_ColumnIds[nList][c]), FALSE);
  return {widths, widths != m_ColumnWidths ? TRUE : FALSE};
}

CRankBase::Widths CRankBase::MeasureRowWidths(int) {
  std::vector<int> widths(kColumns, 0);
  return {widths, widths != m_ColumnWidths ? TRUE : FALSE};
}

BOOL CRankBase::MergeColumnWidths(std::vector<int>& stored, const Widths& headers,
                                  const Widths& rows, int nList) {
  const size_t n = stored.size();
  if (headers.first.size() == n && rows.first.size() == n) {
    for (size_t i = 0; i < n; ++i) {
      const int widest = std::max(headers.first[i], rows.first[i]);
      stored[i] = nList == 0 ? widest : std::max(stored[i], widest);
    }
  } else {
    const Widths* grow = headers.second ? &headers : rows.second ? &rows : nullptr;
    if (grow && grow->first.size() == n)
      for (size_t i = 0; i < n; ++i) stored[i] = std::max(stored[i], grow->first[i]);
  }
  return headers.second || rows.second ? TRUE : FALSE;
}

BOOL CRankBase::UpdateColumnWidths(BOOL bHeaders, BOOL bRows, int nList) {
  const Widths headers = bHeaders ? MeasureHeaderWidths(nList) : Widths{{}, FALSE};
  const Widths rows = bRows ? MeasureRowWidths(nList) : Widths{{}, FALSE};
  return MergeColumnWidths(m_ColumnWidths, headers, rows, nList);
}

int CRankBase::WidthSum() const {
  return std::accumulate(m_ColumnWidths.begin(), m_ColumnWidths.end(), 0);
}

int CRankBase::CalcColumnSpacing(int nWidth) {
  const int lists = m_Stacked ? 1 : 2;
  const int count = m_Stacked ? m_ColumnCount[0] : m_ColumnCount[0] + m_ColumnCount[1];
  if (count == 0) return kMinSpacing;
  const int spacing = (nWidth - WidthSum() * lists) / count;
  return spacing < kMinSpacing ? kMinSpacing : spacing;
}

// ---- Layout ----

BOOL CRankBase::ChooseStacked(BOOL bStacked, int nAvailable, int nWidthSum, int nColumns) {
  const BOOL narrow = nAvailable < 2 * nWidthSum + 2 * kMinSpacing * nColumns ? TRUE : FALSE;
  if (!bStacked && narrow) return TRUE;
  if (bStacked && !narrow) return FALSE;
  return bStacked;
}

void CRankBase::UpdateLayoutMode() {
  const CRect area = GetListArea();
  CClientDC dc(this);
  const int textHeight =
      std::max(CalcTextHeight(&dc, TRUE, TRUE, TRUE), CalcTextHeight(&dc, FALSE, TRUE, TRUE));
  const int rowHeight = std::max(textHeight + kRbRowPad, 1);
  const int fit = area.Height() / rowHeight;
  int available = area.Width();
  if (fit < std::max(m_RowCount[0], m_RowCount[1]) + 2) available -= kBarSize;
  m_Stacked = ChooseStacked(m_Stacked, available, WidthSum(), m_ColumnCount[0]);
}

void CRankBase::RecalcLayout(BOOL) {
  const BOOL dispTwo = GetModeData() && IsFrameDispModeTwo(this) ? TRUE : FALSE;
  const int shift = dispTwo ? kRbDispModeShift : 0;
  UpdateLayoutMode();
  const CRect area = GetListArea();
  if (area.IsRectEmpty() || !GetModeData()) return;
  m_RowHeight = CalcRowHeight();
  if (m_RowHeight <= 0) return;
  const int fit = area.Height() / m_RowHeight;
  const int rowsNeeded =
      m_Stacked ? m_RowCount[0] + m_RowCount[1] + 4 : std::max(m_RowCount[0], m_RowCount[1]) + 2;
  const BOOL vNeeded = fit < rowsNeeded ? TRUE : FALSE;
  m_ColumnSpacing = CalcColumnSpacing(area.Width() - (vNeeded ? kBarSize + 1 : 0));
  int content = WidthSum() + m_ColumnSpacing * m_ColumnCount[0];
  if (!m_Stacked) content *= 2;
  const int visible = area.Width() - (vNeeded ? kBarSize : 0);
  content = std::max(content, visible);
  const BOOL hNeeded = visible < content ? TRUE : FALSE;

  const CRect hRect(area.left, area.bottom - kBarSize - 2 + shift, area.right,
                    area.bottom - 2 + shift);
  PlaceBar(m_HScroll, hNeeded, hRect, content, visible, -1);
  const CRect vRect(area.right - kBarSize + shift, area.top, area.right + shift,
                    area.bottom - (hNeeded ? kBarSize : 0));
  const int vMax =
      m_Stacked ? m_RowCount[0] + m_RowCount[1] + 3 : std::max(m_RowCount[0], m_RowCount[1]) + 1;
  PlaceBar(m_VScroll, vNeeded, vRect, vMax, fit, -1);
  m_HScrollShown = hNeeded;
  m_VScrollShown = vNeeded;
}

void CRankBase::PlaceBar(CFlatScrollbar& bar, BOOL bUse, const CRect& where, int nMax, int nPage,
                         int nPos) {
  if (!bar.GetSafeHwnd()) return;
  SCROLLINFO old{};
  old.cbSize = sizeof old;
  old.fMask = SIF_ALL;
  const BOOL had = bar.GetScrollInfo(&old);
  SCROLLINFO now{};
  now.cbSize = sizeof now;
  now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  if (bUse) {
    now.nMax = nMax;
    now.nPage = static_cast<UINT>(std::max(nPage, 0));
    const int pos = nPos >= 0 ? nPos : had ? old.nPos : 0;
    now.nPos = std::clamp(pos, 0, std::max(nMax - nPage + 1, 0));
    bar.MoveWindow(&where, TRUE);
    bar.SetScrollInfo(&now, TRUE);
    bar.ShowWindow(SW_SHOW);
  } else {
    bar.SetScrollInfo(&now, TRUE);
    bar.MoveWindow(CRect(0, 0, 0, 0), TRUE);
    bar.ShowWindow(SW_HIDE);
  }
}

int CRankBase::CalcRowHeight() {
  CClientDC dc(this);
  return std::max(CalcTextHeight(&dc, TRUE, TRUE, TRUE), CalcTextHeight(&dc, FALSE, TRUE, TRUE)) +
         kRbRowPad;
}

// ---- Painting ----

void CRankBase::OnDraw(CDC* pDC) {
  if (!pDC || !GetScheme()) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* target = buffer ? buffer : pDC;
  const CRect clip = RankPaintClip(this, client);
  target->FillSolidRect(&clip, Slot(kRbSlotBack));
  if (GetPaneHost() && !(client & clip).IsRectEmpty()) DrawLists(target);
  if (buffer) BlitRankBuffer(pDC, buffer, clip);
}

CRankBase::ListOrigin CRankBase::FirstListOrigin() const {
  const CRect area = GetListArea();
  ListOrigin o;
  o.x = area.left + (m_HScrollShown ? -m_HScroll.GetScrollPos() : 0);
  o.y = area.top + (m_VScrollShown ? -m_RowHeight * m_VScroll.GetScrollPos() : 0);
  o.width = WidthSum() + m_ColumnSpacing * m_ColumnCount[0];
  return o;
}

void CRankBase::DrawLists(CDC* pDC) {
  CTickModeData* mode = GetModeData();
  if (!mode || m_RowHeight <= 0) return;
  const RankListFonts fonts = PickRankListFonts(*mode);
  CFont* title = fonts.title;
  CFont* header = fonts.header;
  CFont* text = fonts.text;
  CFont* digits = fonts.digits;
  COLORREF back = Slot(kRbSlotHeaderBack);
  COLORREF headText = Slot(kRbSlotHeaderText);
  CRect area = GetListArea();
  const ListOrigin origin = FirstListOrigin();
  const int w = origin.width;
  const int h = m_RowHeight;
  const int x0 = origin.x;
  const int y0 = origin.y;
  CRect title0(x0, y0, x0 + w, y0 + h);
  CRect header0(x0, y0 + h, x0 + w, y0 + 2 * h);
  CRect rows0(x0, y0 + 2 * h, x0 + w, y0 + 2 * h + m_RowCount[0] * h);
  CRect title1, header1, rows1;
  if (m_Stacked) {
    const int top = y0 + h * (m_RowCount[0] + 2);
    title1 = CRect(x0, top, x0 + w, top + h);
  } else {
    title1 = CRect(x0 + w, y0, x0 + 2 * w, y0 + h);
  }
  header1 = CRect(title1.left, title1.bottom, title1.right, title1.bottom + h);
  rows1 = CRect(title1.left, header1.bottom, title1.right, header1.bottom + m_RowCount[1] * h);
  m_RowsRect[0] = rows0;
  m_RowsRect[1] = rows1;
  DrawFirstListTitle(pDC, title, &title0, &area);
  DrawFirstListHeader(pDC, header, &header0, &area, &back, &headText);
  DrawFirstListRows(pDC, text, digits, &rows0, &area);
  DrawSecondListTitle(pDC, title, &title1, &area);
  DrawSecondListHeader(pDC, header, &header1, &area, &back, &headText);
  DrawSecondListRows(pDC, text, digits, &rows1, &area);
}

void CRankBase::DrawFirstListTitle(CDC* pDC, CFont* pFont, RECT* pTitle, RECT* pArea) {
  DrawListTitle(pDC, pFont, pTitle, 0, pArea);
}

void CRankBase::DrawSecondListTitle(CDC* pDC, CFont* pFont, RECT* pTitle, RECT* pArea) {
  DrawListTitle(pDC, pFont, pTitle, 1, pArea);
}

void CRankBase::DrawListTitle(CDC* pDC, CFont* pFont, RECT* pTitle, int nList, RECT* pArea) {
  if (!pDC || !pTitle || !pArea || nList < 0 || nList > 1) return;
  const CRect title(*pTitle);
  const CRect area(*pArea);
  const int bottom = area.bottom - (m_HScrollShown ? kBarSize : 0);
  if ((title & area).IsRectEmpty() || title.bottom > bottom) return;
  pDC->FillSolidRect(&title, Slot(kRbSlotTitleBack));
  DrawCellFrame(pDC, title);
  CFont* old = pFont ? pDC->SelectObject(pFont) : nullptr;
  pDC->SetTextColor(Slot(kRbSlotTitleText[nList]));
  DrawCellText(pDC, GetListTitle(nList), title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (old) pDC->SelectObject(old);
  RECT extra = title;
  DrawTitleExtra(pDC, nList, &extra);
}

void CRankBase::DrawFirstListHeader(CDC* pDC, CFont* pFont, RECT* pHeader, RECT* pArea,
                                    COLORREF* pBack, COLORREF* pText) {
  DrawListHeader(pDC, pFont, pHeader, pArea, 0, pBack, pText);
}

void CRankBase::DrawSecondListHeader(CDC* pDC, CFont* pFont, RECT* pHeader, RECT* pArea,
                                     COLORREF* pBack, COLORREF* pText) {
  DrawListHeader(pDC, pFont, pHeader, pArea, 1, pBack, pText);
}

void CRankBase::DrawListHeader(CDC* pDC, CFont* pFont, RECT* pHeader, RECT* pArea, int nList,
                               COLORREF* pBack, COLORREF* pText) {
  if (!pDC || !pHeader || !pArea || nList < 0 || nList > 1) return;
  const CRect header(*pHeader);
  const CRect area(*pArea);
  const int bottom = area.bottom - (m_HScrollShown ? kBarSize : 0);
  if ((header & area).IsRectEmpty() || header.bottom > bottom) return;
  CFont* old = pFont ? pDC->SelectObject(pFont) : nullptr;
  int x = header.left;
  for (int c = 0; c < m_ColumnCount[nList] && c < kColumns; ++c) {
    const CRect cell(x, header.top, x + m_ColumnWidths[static_cast<size_t>(c)] + m_ColumnSpacing,
                     header.bottom);
    pDC->FillSolidRect(&cell, pBack ? *pBack : Slot(kRbSlotHeaderBack));
    DrawCellFrame(pDC, cell);
    pDC->SetTextColor(pText ? *pText : Slot(kRbSlotHeaderText));
    DrawCellText(pDC, GetColumnTitle(m_ColumnIds[nList][c]), cell,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    x = cell.right;
  }
  if (old) pDC->SelectObject(old);
}

void CRankBase::DrawCellFrame(CDC* pDC, const RECT& cell) {
  CPen pen(PS_SOLID, 1, Slot(kRbSlotFrame));
  CPen* oldPen = pDC->SelectObject(&pen);
  CGdiObject* oldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
  pDC->Rectangle(cell.left, cell.top, cell.right + 1, cell.bottom + 1);
  pDC->SelectObject(oldPen);
  if (oldBrush) pDC->SelectObject(oldBrush);
}

void CRankBase::DrawCellText(CDC* pDC, const std::string& text, RECT cell, UINT nFormat) {
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(text, &cell, nFormat | DT_END_ELLIPSIS);
  pDC->SetBkMode(oldMode);
}

void CRankBase::DrawUnderline(CDC* pDC, CFont* pFont, RECT* pCell, std::string text, COLORREF cr) {
  if (!pDC || !pCell || text.empty()) return;
  CFont* old = pFont ? pDC->SelectObject(pFont) : nullptr;
  const CSize size = pDC->GetTextExtent(text);
  if (old) pDC->SelectObject(old);
  const int height = pCell->bottom - pCell->top;
  const int y = pCell->bottom - (height - size.cy) / 2;
  CPen pen(PS_SOLID, 1, cr);
  CPen* oldPen = pDC->SelectObject(&pen);
  pDC->MoveTo(pCell->left, y);
  pDC->LineTo(pCell->left + size.cx, y);
  pDC->SelectObject(oldPen);
}

// ---- Printing ----

void CRankBase::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetFrameColorTable(), kRbSlotBack));
  if (!GetPaneHost()) return;
  CDC mem;
  CBitmap bitmap;
  if (mem.CreateCompatibleDC(pDC) &&
      bitmap.CreateCompatibleBitmap(pDC, client.Width(), client.Height())) {
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    mem.FillSolidRect(&client, Slot(kRbSlotBack));
    DrawLists(&mem);
    pDC->BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldBitmap);
  }
  auto shifted = [&](CWnd& child, const std::function<void(CDC*)>& draw) {
    if (!child.GetSafeHwnd() || !child.IsWindowVisible()) return;
    CRect at;
    child.GetWindowRect(&at);
    ScreenToClient(&at);
    const CPoint origin = pDC->GetViewportOrg();
    pDC->SetViewportOrg(origin.x + at.left * nOffsetFactor, origin.y + at.top * nOffsetFactor);
    draw(pDC);
    pDC->SetViewportOrg(origin.x, origin.y);
  };
  shifted(m_ExchSel, [&](CDC* dc) {
    m_ExchSel.FillBackground(dc);
    m_ExchSel.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), kRbPrintFlags);
  });
  if (m_HScrollShown) shifted(m_HScroll, [&](CDC* dc) { m_HScroll.Printing(dc); });
  if (m_VScrollShown) shifted(m_VScroll, [&](CDC* dc) { m_VScroll.Printing(dc); });
}

// ---- Scrolling and keys ----

BOOL CRankBase::ScrollTo(CFlatScrollbar& bar, UINT nCode, UINT nPos, BOOL bHorizontal) {
  if (!bar.GetSafeHwnd()) return FALSE;
  // An unknown code still clips a position left past the range's end.
  int pos = bar.GetScrollPos();
  StepRankScroll(nCode, nPos, bHorizontal, RankBarPage(bar), &pos);
  return MoveRankBar(bar, pos);
}

void CRankBase::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (ScrollTo(m_VScroll, nSBCode, nPos, FALSE)) {
    Invalidate();
    UpdateWindow();
  }
}

void CRankBase::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (ScrollTo(m_HScroll, nSBCode, nPos, TRUE)) {
    Invalidate();
    UpdateWindow();
  }
}

void CRankBase::OnKeyDown(UINT nChar, UINT, UINT) {
  const LPARAM vBar = reinterpret_cast<LPARAM>(m_VScroll.GetSafeHwnd());
  const LPARAM hBar = reinterpret_cast<LPARAM>(m_HScroll.GetSafeHwnd());
  switch (nChar) {
    case VK_PRIOR:
      SendMessage(WM_VSCROLL, SB_PAGEUP, vBar);
      break;
    case VK_NEXT:
      SendMessage(WM_VSCROLL, SB_PAGEDOWN, vBar);
      break;
    case VK_UP:
      SendMessage(WM_VSCROLL, SB_LINEUP, vBar);
      break;
    case VK_DOWN:
      SendMessage(WM_VSCROLL, SB_LINEDOWN, vBar);
      break;
    case VK_LEFT:
      SendMessage(WM_HSCROLL, 6, hBar);
      break;
    case VK_RIGHT:
      SendMessage(WM_HSCROLL, 7, hBar);
      break;
    default:
      break;
  }
}

BOOL CRankBase::GetVisibleRowRange(int nList, int* pFirst, int* pLast) {
  if (nList < 0 || nList > 1 || !pFirst || !pLast) return FALSE;
  CRect bar;
  if (m_VScroll.GetSafeHwnd()) m_VScroll.GetWindowRect(&bar);
  if (!m_VScroll.GetSafeHwnd() || bar.IsRectEmpty()) {
    *pFirst = 0;
    *pLast = m_RowCount[nList] - 1;
  } else {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    m_VScroll.GetScrollInfo(&info);
    const int offset = !m_Stacked || nList == 0 ? 2 : nList * (m_RowCount[0] + 2) + 2;
    *pFirst = std::max(info.nPos - offset, 0);
    *pLast = std::min(info.nPos - offset - 1 + static_cast<int>(info.nPage), m_RowCount[nList] - 1);
  }
  return *pLast >= *pFirst ? TRUE : FALSE;
}

// ---- Links ----

void CRankBase::LinkSymbol(const std::string& id, BOOL bDouble) {
  ITickPaneHost* host = FindPaneHost();
  if (!host || id.empty() || id == "--" || IsFrameDispModeTwo(this)) return;
  if (bDouble)
    host->OpenListSymbol(id);
  else
    host->BroadcastPaneSymbol(id, FALSE, TRUE, std::string(), -1);
}

BOOL CRankBase::TrackSymbolMenu(const std::string& id, CPoint screen) {
  ITickPaneHost* host = FindPaneHost();
  if (!host || id.empty() || id == "--") return FALSE;
  CStockKey key;
  if (!key.Setup(id)) return FALSE;
  return host->TrackListSymbolMenu(&key, screen.x, screen.y);
}
