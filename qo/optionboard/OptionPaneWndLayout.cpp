// The option board's layout (the selector band, the strips, the grids, the middle column, the
// row hot areas and the scroll bar) and its painting of the band and the middle column.

#include <algorithm>
#include <cstdio>

#include "qo/base/AppWnd.h"
#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/marketdata/StockMgr.h"
#include "feed/Fields.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTitle/QOTitleMgr.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

using namespace optionlook;
constexpr int kSlotText = kSlotHeaderText;
constexpr int kSlotEven = kSlotRowEven;
constexpr int kSlotFrame = kSlotEdgeDark;
constexpr UINT kLabelByMonth = 43403;
constexpr UINT kLabelByStrike = 43404;

int FontHeight(CFontRef* font) { return (font ? font->GetHeight() : 12) + 2; }

}  // namespace

void COptionPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !m_Ready) return;
  const int rowsBefore = m_VisibleRows;
  Relayout(TRUE);
  if (m_AutoCentred && m_VisibleRows != rowsBefore) {
    m_AtmCentred = false;
    CentreAtTheMoney();
  }
  SubscribeVisibleRows(TRUE);
  CollectRowUnderlyings();
  Invalidate(FALSE);
}

void COptionPaneWnd::SetupColumns() {
  // Each grid shows the settings' fields, titled by the title library, at fixed widths; the put
  // side runs the same fields from the middle outwards.
  COptionModeData* settings = GetOptionModeData();
  CQOTitleMgr* titles = g_pStockMgr ? g_pStockMgr->GetTitleMgr() : nullptr;
  std::vector<std::string> names;
  std::vector<UINT> widths;
  CClientDC dc(this);
  CFontRef* font = settings ? settings->GetFont(kFontText) : nullptr;
  CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
  const int pad = dc.GetTextExtent("國").cx;
  for (int field : m_TitleIDs) {
    char buffer[260] = {};
    std::string name = titles && titles->GetFieldName(field, buffer) ? buffer : std::to_string(field);
    names.push_back(name);
    const int sample = std::max(dc.GetTextExtent(name).cx, dc.GetTextExtent("99999.9").cx);
    widths.push_back(static_cast<UINT>(sample + pad));
  }
  if (old) dc.SelectObject(old);
  m_CallGrid.SetColumns(names, widths, widths);
  m_PutGrid.SetColumns(names, widths, widths);
  m_CallColCount = m_CallGrid.GetColumnCount();
  m_PutColCount = m_PutGrid.GetColumnCount();
}

int COptionPaneWnd::MeasureLabelWidth(CDC* pDC) {
  COptionModeData* settings = GetOptionModeData();
  CFontRef* text = settings ? settings->GetFont(kFontText) : nullptr;
  CFontRef* digit = settings ? settings->GetFont(kFontDigit) : nullptr;
  auto width = [&](CFontRef* font, const std::string& s) {
    CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
    const int cx = pDC->GetTextExtent(s).cx;
    if (old) pDC->SelectObject(old);
    return cx;
  };
  const int pad = 2 * (width(text, "國") + 2);
  int label = 0;
  if (m_SeriesType == 1) {
    label = std::max(width(digit, "0000/00W0 ") + 30, width(text, win::LoadStringText(kLabelByMonth)));
    label = std::max(label, pad + width(digit, m_WidestLabel));
  } else {
    label = std::max(width(digit, "0000 ") + 30, width(text, win::LoadStringText(kLabelByStrike)));
    label = std::max(label, pad + width(digit, "0000/00 "));
  }
  return label;
}

void COptionPaneWnd::SplitTBoard(const CRect& area, int nMiddleWidth, CRect& callRect,
                                 CRect& putRect) {
  const int width = area.Width();
  int call = 0;
  int middle = nMiddleWidth;
  if (!m_ShowArbitrage || m_Transposed) {
    call = std::max(0, (width - nMiddleWidth) / 2);
    middle = width - 2 * call;
  } else {
    call = std::max(0, (width - nMiddleWidth) / 3);
  }
  callRect = CRect(area.left, area.top, area.left + call, area.bottom);
  m_MiddleRect = CRect(callRect.right, area.top, callRect.right + middle, area.bottom);
  putRect = CRect(m_MiddleRect.right, area.top, area.right, area.bottom);
  if (putRect.right < putRect.left) putRect.right = putRect.left;
}

void COptionPaneWnd::UpdateVisibleRowCount() {
  int rows = m_CallGrid.GetSafeHwnd() ? m_CallGrid.GetVisibleRowCount(m_ContentRect.Height()) : 0;
  if (rows <= 0 && m_PutGrid.GetSafeHwnd())
    rows = m_PutGrid.GetVisibleRowCount(m_ContentRect.Height());
  m_VisibleRows = std::max(0, rows);
}

void COptionPaneWnd::Relayout(BOOL bStrips) {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty() || !m_CallGrid.GetSafeHwnd()) return;
  COptionModeData* settings = GetOptionModeData();
  m_FrameRect = client;
  m_FrameRect.DeflateRect(!m_ShowQuote || m_ShowType == 4 ? 1 : 3,
                          !m_ShowQuote || m_ShowType == 4 ? 1 : 3);
  CFontRef* larger = settings ? settings->GetLargerFont(kFontText) : nullptr;
  CFontRef* digit = settings ? settings->GetFont(kFontDigit) : nullptr;
  CFontRef* text = settings ? settings->GetFont(kFontText) : nullptr;
  CRect combo;
  if (m_ProductCombo.GetSafeHwnd()) m_ProductCombo.GetClientRect(&combo);
  const int base = std::max(combo.Height(), FontHeight(digit) + 4);
  const int band = std::max({base, FontHeight(larger), FontHeight(digit)});
  const int header = std::max(base, FontHeight(text) + 6);

  m_HeaderRect = m_FrameRect;
  m_HeaderRect.bottom = m_HeaderRect.top + band + 2;
  m_HeaderRect.left = m_HeaderComboCount < 1
                          ? m_FrameRect.left
                          : m_FrameRect.left + kProductSlotWidth * m_HeaderComboCount + 5;
  m_HeaderRect.right = std::max(m_HeaderRect.left, m_FrameRect.right);

  CRect area = m_FrameRect;
  area.top += m_HeaderRect.Height() + 1;
  if (m_ShowType != 4) area.top += header + 1;
  m_ContentRect = area;
  m_FrameRect.bottom = m_ContentRect.bottom + 1;

  // The grids own their header row: give them the header band above the rows.
  CRect gridArea = m_ContentRect;
  gridArea.top -= header + 1;
  UpdateVisibleRowCount();
  m_VisibleRows = std::max(0, m_CallGrid.GetVisibleRowCount(gridArea.Height()));
  const bool needScroll = m_Series && m_VisibleRows >= 1 &&
                          (m_Transposed ? m_VisibleRows < GetRowCount()
                                        : m_VisibleRows < static_cast<int>(m_Series->calls.size()));
  if (needScroll) gridArea.right -= kScrollWidth;

  {
    CClientDC dc(this);
    m_LabelWidth = MeasureLabelWidth(&dc);
  }
  CRect callRect, putRect;
  if (m_ShowType == 1) {
    SplitTBoard(gridArea, m_LabelWidth, callRect, putRect);
  } else if (m_ShowType == 2 || m_ShowType == 3) {
    m_MiddleRect = CRect(gridArea.left, gridArea.top, gridArea.left + m_LabelWidth, gridArea.bottom);
    CRect side(m_MiddleRect.right, gridArea.top, gridArea.right, gridArea.bottom);
    (m_ShowType == 2 ? callRect : putRect) = side;
  } else {
    m_MiddleRect.SetRectEmpty();
  }
  m_CallGrid.ResetColumnScroll();
  m_PutGrid.ResetColumnScroll();
  m_CallGrid.MoveWindow(&callRect, TRUE);
  m_PutGrid.MoveWindow(&putRect, TRUE);
  m_CallGrid.ShowWindow(callRect.IsRectEmpty() ? SW_HIDE : SW_SHOW);
  m_PutGrid.ShowWindow(putRect.IsRectEmpty() ? SW_HIDE : SW_SHOW);
  m_CallGrid.RecalcLayout();
  m_PutGrid.RecalcLayout();

  m_ScrollBar.ShowWindow(needScroll ? SW_SHOW : SW_HIDE);
  m_CycleButton.ShowWindow(needScroll ? SW_SHOW : SW_HIDE);
  UpdateScrollBar(needScroll);

  m_GridRect = m_ShowType == 4 ? CRect() : CRect(gridArea.left, gridArea.top, gridArea.right,
                                                 gridArea.top + header + 1);
  m_CornerHeaderRect = CRect(m_MiddleRect.left, m_GridRect.top, m_MiddleRect.right, m_GridRect.bottom);
  m_CallHeaderRect = CRect(m_GridRect.left, m_GridRect.top, m_MiddleRect.left, m_GridRect.bottom);
  m_PutHeaderRect = CRect(m_MiddleRect.right, m_GridRect.top, m_GridRect.right, m_GridRect.bottom);
  if (m_ShowType == 2) m_PutHeaderRect.SetRectEmpty();
  if (m_ShowType == 3) m_CallHeaderRect.SetRectEmpty();

  if (bStrips) {
    // The underlying's strip at the left of the band, the related future's after it.
    m_SpotStripRect = m_HeaderRect;
    m_SpotStripRect.right = m_HeaderRect.left + m_HeaderRect.Width() / 2;
    m_RelatedStripRect = m_HeaderRect;
    m_RelatedStripRect.left = m_SpotStripRect.right;
    if (!GetRelatedKey()) m_RelatedStripRect.SetRectEmpty();
  }
  RebuildHotAreas();
  PlaceSelectors();
  PlaceScrollBar();
}

void COptionPaneWnd::RebuildHotAreas() {
  m_CallHotAreas.clear();
  m_PutHotAreas.clear();
  if (m_Transposed || m_ShowType == 4 || !m_Series || m_MiddleRect.IsRectEmpty()) return;
  CClientDC dc(this);
  const int pad = dc.GetTextExtent("國").cx + 2;
  const int rows = std::min(m_VisibleRows, static_cast<int>(m_Series->calls.size()) -
                                               m_Series->firstRow);
  for (int r = 0; r < rows; ++r) {
    CRect cell;
    if (!GetRowCellRect(r, TRUE, TRUE, cell)) continue;
    const CRect left(cell.left, cell.top, cell.left + pad, cell.bottom);
    const CRect right(cell.right - pad, cell.top, cell.right, cell.bottom);
    if (m_ShowType == 1) {
      m_CallHotAreas.push_back({100 + r, left, 1});
      m_PutHotAreas.push_back({200 + r, right, 0});
    } else if (m_ShowType == 2) {
      m_CallHotAreas.push_back({100 + r, right, 1});
    } else if (m_ShowType == 3) {
      m_PutHotAreas.push_back({200 + r, right, 0});
    }
  }
}

BOOL COptionPaneWnd::GetRowCellRect(int nRow, BOOL bCallSide, BOOL bMiddle, CRect& rect) const {
  const COptionGridWnd& grid = (bMiddle ? m_ShowType != 3 : bCallSide) ? m_CallGrid : m_PutGrid;
  RECT row;
  if (!grid.GetSafeHwnd() || !grid.GetRowRect(nRow, row)) return FALSE;
  CRect r(row);
  grid.ClientToScreen(&r);
  ScreenToClient(&r);
  if (bMiddle) {
    r.left = m_MiddleRect.left;
    r.right = m_MiddleRect.right;
  } else if (bCallSide) {
    r.left = m_GridRect.left;
    r.right = m_MiddleRect.left;
  } else {
    r.left = m_MiddleRect.right;
    r.right = m_GridRect.right;
  }
  rect = r;
  return TRUE;
}

void COptionPaneWnd::PlaceSelectors() {
  if (m_HeaderComboCount >= 1 && m_ProductCombo.GetSafeHwnd()) {
    const int top = m_HeaderRect.IsRectEmpty() ? 4 : m_HeaderRect.top;
    m_ProductCombo.MoveCombo(CRect(4, top, 4 + kProductSlotWidth, top + kProductSlotWidth));
  }
  if (!m_SeriesCombo.GetSafeHwnd()) return;
  if (m_ShowType == 4) {
    m_SeriesCombo.ShowWindow(SW_HIDE);
    return;
  }
  CRect grid;
  const COptionGridWnd& g = m_ShowType == 3 ? m_PutGrid : m_CallGrid;
  g.GetWindowRect(&grid);
  ScreenToClient(&grid);
  m_SeriesCombo.MoveCombo(
      CRect(m_MiddleRect.left, grid.top, m_MiddleRect.right, grid.top + 200));
  m_SeriesCombo.ShowWindow(SW_SHOW);
}

void COptionPaneWnd::PlaceScrollBar() {
  if (!m_ScrollBar.GetSafeHwnd()) return;
  CRect ref = m_ContentRect;
  if (ref.IsRectEmpty()) {
    GetClientRect(&ref);
    ref.DeflateRect(2, 2);
  }
  const int x = ref.right - kScrollWidth;
  CRect grid;
  m_CallGrid.GetWindowRect(&grid);
  ScreenToClient(&grid);
  const int top = grid.IsRectEmpty() ? ref.top : grid.top;
  m_CycleButton.MoveWindow(x, ref.bottom - kScrollWidth, kScrollWidth, kScrollWidth, TRUE);
  m_ScrollBar.MoveWindow(x, top, kScrollWidth, std::max(0, ref.bottom - kScrollWidth - top), TRUE);
}

// ---- Painting of the band and the middle column ----

std::string COptionPaneWnd::GetStripText(const std::string& symbol) const {
  CStockKey* key = m_ProductPool->GetPoolStockKey(symbol);
  if (!key) return std::string();
  std::string name, price, change;
  key->GetFieldString(FIELD_SYMBOL_NAME, name);
  key->GetFieldString(FIELD_LAST_PRICE, price);
  key->GetFieldString(FIELD_CHANGE, change);
  return name + " " + price + " " + change;
}

void COptionPaneWnd::DrawStrip(CDC* pDC, const CRect& rect, CStockKey* pKey) {
  if (!pKey || rect.IsRectEmpty()) return;
  CColorScheme* colors = GetColors();
  std::string name, price, change;
  pKey->GetFieldString(FIELD_SYMBOL_NAME, name);
  pKey->GetFieldString(FIELD_LAST_PRICE, price);
  const int32_t delta = pKey->GetFieldString(FIELD_CHANGE, change);
  CRect r = rect;
  r.DeflateRect(4, 0);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Slot(colors, kSlotText));
  pDC->DrawText(name, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  r.left += pDC->GetTextExtent(name + " ").cx;
  const COLORREF move = delta == INT32_MIN || delta == 0 ? Slot(colors, kSlotText)
                        : delta > 0                      ? Slot(colors, kSlotUp)
                                                         : Slot(colors, kSlotDown);
  pDC->SetTextColor(move);
  const std::string values = price + "  " + change;
  pDC->DrawText(values, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void COptionPaneWnd::DrawMiddleColumn(CDC* pDC) {
  if (m_MiddleRect.IsRectEmpty()) return;
  CColorScheme* colors = GetColors();
  COptionModeData* settings = GetOptionModeData();
  CFontRef* digit = settings ? settings->GetFont(kFontDigit) : nullptr;
  CFont* old = digit && digit->GetFont() ? pDC->SelectObject(digit->GetFont()) : nullptr;
  pDC->FillSolidRect(m_MiddleRect, Slot(colors, kSlotBack));
  pDC->FillSolidRect(m_CornerHeaderRect, Slot(colors, kSlotHeader));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Slot(colors, kSlotText));
  const int first = m_Series ? m_Series->firstRow : 0;
  for (int r = 0; r < m_VisibleRows; ++r) {
    CRect cell;
    if (!GetRowCellRect(r, TRUE, TRUE, cell)) continue;
    const std::string text = GetMiddleText(first + r);
    if (text.empty()) continue;
    if (r % 2 == 0) pDC->FillSolidRect(cell, Slot(colors, kSlotEven));
    pDC->DrawText(text, &cell, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (old) pDC->SelectObject(old);
}

void COptionPaneWnd::OnDraw(CDC* pDC) {
  CColorScheme* colors = GetColors();
  if (!colors) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(client, Slot(colors, kSlotBack));
  pDC->FillSolidRect(m_HeaderRect, Slot(colors, kSlotHeader));
  COptionModeData* settings = GetOptionModeData();
  CFontRef* digit = settings ? settings->GetLargerFont(kFontDigit) : nullptr;
  CFont* old = digit && digit->GetFont() ? pDC->SelectObject(digit->GetFont()) : nullptr;
  if (m_DrawQuoteStrips) {
    DrawStrip(pDC, m_SpotStripRect, GetSpotKey());
    DrawStrip(pDC, m_RelatedStripRect, GetRelatedKey());
  }
  if (old) pDC->SelectObject(old);
  DrawMiddleColumn(pDC);
  CBrush frame(Slot(colors, kSlotFrame));
  pDC->FrameRect(&m_FrameRect, &frame);
}
