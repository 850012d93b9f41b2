// The quote list pane on paper: a picture of the pane's controls and grids, or the whole list
// as a table over printer pages (column pages after row pages) from a snapshot of every row.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/document/qoView.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/ProgressDlg.h"
#include "qo/quote/QuoteCellMarks.h"
#include "qo/quote/TileBitBlt.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quotelist/QuoteListDetail.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/quotelist/QuotePrintLayout.h"
#include "qoCommon/QoModal.h"
#include "qoStock/StockKey.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace quotelist::print {

constexpr UINT kMessageHeaderText = 42058;
constexpr int kPrintScale = 3;
constexpr int kSlotBack = 20;
constexpr int kSlotUp = 28;
constexpr int kSlotDown = 29;
constexpr int kSlotBarB = 33;
constexpr int kSlotRangeBack = 302;
constexpr COLORREF kBlack = RGB(0, 0, 0);

COLORREF Slot(CColorScheme* scheme, int slot) { return scheme ? scheme->GetColor(slot) : kBlack; }

bool IsLeftAligned(int field) {
  switch (field) {
    case 1:
    case 2:
    case 81:
    case 99:
    case 100:
    case 134:
    case 135:
    case 155:
    case 156:
    case 157:
    case 164:
    case 1000:
      return true;
    default:
      return false;
  }
}

// The rectangle of a child in the pane's client coordinates.
CRect ChildRect(CWnd& child, CWnd& parent) {
  CRect rc;
  if (!child.GetSafeHwnd()) return rc;
  child.GetWindowRect(&rc);
  parent.ScreenToClient(&rc);
  return rc;
}

// Draws with the viewport moved to the part's place at the scale, and moved back afterwards.
template <typename Fn>
void AtPart(CDC* pDC, const CRect& part, int scale, Fn draw) {
  const CPoint old = pDC->GetViewportOrg();
  pDC->SetViewportOrg(old.x + part.left * scale, old.y + part.top * scale);
  draw();
  pDC->SetViewportOrg(old);
}

// The cached values of a price mark: fields 5, 82, 48, the exchange, 714 and 12 for 48 and
// 268; field 103's own value first, then 5, 82, the exchange, 714 and 12 for 103.
struct PriceMarkValues {
  int status, current, reference, exch, exch2, status2;
};
PriceMarkValues MarkValuesOf(int field, const std::vector<int>& v) {
  if (field == FIELD_PRICE_PAIR) return {v[1], v[2], v[0], v[3], v[4], v[5]};
  return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

// The numeric value of a formatted text in hundredths ("1.25%" -> 125); none for "--".
int NumberOf(const std::string& text) {
  std::string digits;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+') digits += c;
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  if (digits.empty() || end == digits.c_str()) return FIELD_NO_VALUE;
  return static_cast<int>(value * 100.0);
}

// The view of the pane's main frame: its print flag is set while it prints a preview.
CqoView* ViewOf(const CWnd* pane) {
  CMainFrameHost* frame = pane::shared::MainFrameOf(pane);
  return frame ? DYNAMIC_DOWNCAST(CqoView, frame->GetActiveViewWnd()) : nullptr;
}

BOOL ViewPrintFlag(const CWnd* pane) {
  const CqoView* view = ViewOf(pane);
  return view && view->GetPrintFlag();
}

}  // namespace quotelist::print

namespace qlprint = quotelist::print;

// ---- The pane base's printing ----

int CQuotePaneWnd::PrintPane(CDC* pDC, int nScale, int nPage, RECT, int, int) {
  PrintPage(pDC, nScale, nPage);
  return 1;
}

int CQuotePaneWnd::PrintDraw(CDC* pDC, int nScale) {
  DrawForPrint(pDC, nScale);
  return 1;
}

int CQuotePaneWnd::PreparePrint(int nScale, int left, int top, int right, int bottom, int, int) {
  return BeginPrinting(nScale, left, top, right, bottom);
}

int CQuotePaneWnd::GetPrintScale(int* pScale) {
  int scale = 0;
  const BOOL ok = GetPrintScale(scale);
  if (pScale) *pScale = scale;
  return ok;
}

BOOL CQuotePaneWnd::GetPrintScale(int& nScale) {
  nScale = qlprint::kPrintScale;
  return TRUE;
}

// ---- A picture of the pane ----

void CQuotePaneWnd::DrawColumnButtons(CDC* pDC, int nScale, const CPoint&) {
  for (CColumnScrollButton* button : {&m_btnColLeft, &m_btnColRight}) {
    const CRect rc = qlprint::ChildRect(*button, *this);
    if (rc.IsRectEmpty()) continue;
    const UINT id = button == &m_btnColLeft ? kColumnLeftId : kColumnRightId;
    qlprint::AtPart(pDC, rc, nScale, [&] {
      button->DrawColumnButton(pDC, CRect(0, 0, rc.Width(), rc.Height()), id, m_pColorScheme);
    });
  }
}

void CQuotePaneWnd::RenderToDC(CDC* pDC, int nScale) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!pDC || !s) return;
  CRect client;
  GetClientRect(&client);
  CListID* list = s->GetListID(1);
  if (s->GetShowTitle() && !(list && list->GetType() == LIST_TYPE_IDS)) {
    pDC->FillSolidRect(&client, qlprint::Slot(m_pColorScheme, qlprint::kSlotBack));
    DrawCaption(pDC);
  }
  if (s->GetShowSubTitle()) {
    const CRect rc = qlprint::ChildRect(m_btnPartialSort, *this);
    if (!rc.IsRectEmpty())
      qlprint::AtPart(pDC, rc, nScale, [&] { m_btnPartialSort.Printing(pDC); });
  }
  for (const auto& grid : m_grids) {
    const CRect rc = qlprint::ChildRect(*grid, *this);
    if (rc.IsRectEmpty()) continue;
    qlprint::AtPart(pDC, rc, nScale, [&] { grid->Paint(pDC); });
  }
  if (ColumnsOverflow(client.Width())) DrawColumnButtons(pDC, nScale, CPoint());
  const int below = client.Height() - GetCaptionHeight() + (IsFrameDispModeTwo(this) ? 1 : 0);
  if (HasMoreRowsThanFit(below)) {
    const CRect cycle = qlprint::ChildRect(m_btnCycle, *this);
    if (!cycle.IsRectEmpty())
      qlprint::AtPart(pDC, cycle, nScale, [&] { m_btnCycle.Printing(pDC); });
    const CRect bar = qlprint::ChildRect(m_scrollBar, *this);
    if (!bar.IsRectEmpty()) qlprint::AtPart(pDC, bar, nScale, [&] { m_scrollBar.Printing(pDC); });
  }
}

void CQuotePaneWnd::DrawForPrint(CDC* pDC, int nScale) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!pDC || !s) return;
  CRect client;
  GetClientRect(&client);
  const BOOL printFlag = qlprint::ViewPrintFlag(this);
  CDC* mem = CMemDCBuffer::GetShared().GetDC(client.Width(), client.Height(), !printFlag);
  CDC* dc = mem ? mem : pDC;
  const int scale = mem ? 1 : nScale;
  dc->FillSolidRect(&client, qlprint::Slot(m_pColorScheme, qlprint::kSlotBack));
  OnDraw(dc);
  if (s->GetShowSubTitle()) {
    const CRect rc = qlprint::ChildRect(m_btnPartialSort, *this);
    if (!rc.IsRectEmpty()) qlprint::AtPart(dc, rc, scale, [&] { m_btnPartialSort.Printing(dc); });
  }
  CListID* list = s->GetListID(1);
  if (s->GetShowTitle() && !(list && list->GetType() == LIST_TYPE_IDS)) {
    for (CQOCustomizeComboBox* combo : {&m_cbGroup, &m_cbList}) {
      const CRect rc = qlprint::ChildRect(*combo, *this);
      if (!rc.IsRectEmpty() && combo->IsWindowVisible())
        qlprint::AtPart(dc, rc, scale, [&] { combo->Printing(dc, 0); });
    }
  }
  for (const auto& grid : m_grids) {
    const CRect rc = qlprint::ChildRect(*grid, *this);
    if (rc.IsRectEmpty()) continue;
    qlprint::AtPart(dc, rc, scale, [&] { grid->Paint(dc); });
  }
  if (s->GetShowHeader() && ColumnsOverflow(client.Width())) DrawColumnButtons(dc, scale, CPoint());
  const int below = client.Height() - GetCaptionHeight() + (IsFrameDispModeTwo(this) ? 1 : 0);
  if (HasMoreRowsThanFit(below)) {
    const CRect cycle = qlprint::ChildRect(m_btnCycle, *this);
    if (!cycle.IsRectEmpty()) qlprint::AtPart(dc, cycle, scale, [&] { m_btnCycle.Printing(dc); });
    const CRect bar = qlprint::ChildRect(m_scrollBar, *this);
    if (!bar.IsRectEmpty()) qlprint::AtPart(dc, bar, scale, [&] { m_scrollBar.Printing(dc); });
  }
  if (mem) TileBitBlt(pDC, mem, client, printFlag);
}

// ---- The list as a table ----

int CQuotePaneWnd::BeginPrinting(int nScale, int left, int top, int right, int bottom) {
  m_printWidths.clear();
  m_pageColumnStarts.clear();
  m_printFields.clear();
  m_printRows.clear();
  m_printRangeCache.clear();
  m_printSpotRangeCache.clear();
  m_printField103Cache.clear();
  m_printField80Cache.clear();
  m_printChangeCache.clear();
  m_printSpotChangeCache.clear();
  m_printField160Cache.clear();
  m_printField161Cache.clear();
  m_printField159Texts.clear();
  m_nPrintRows = 0;
  m_nRowsPerPage = 0;
  m_nRowPages = 1;
  m_nColumnPages = 1;
  m_pPrintFont = nullptr;
  CFontRef* font = nullptr;
  CFontMgr2* fonts = GetFontMgr2();
  if (!fonts || !fonts->GetFont(fonts->GetDefaultFontSize(), &font) || !font || !m_pStockList)
    return 1;
  m_pPrintFont = font;
  const int scale = std::max(1, nScale);
  m_nPrintRows = m_nRowCount;
  m_nRowsPerPage = quoteprint::RowsPerPage(top, bottom, scale, font->GetHeight());
  m_nRowPages = quoteprint::RowPages(m_nPrintRows, m_nRowsPerPage);
  m_nColumnPages = std::max(1, PaginateColumns(right - left, scale));
  SnapshotRows();
  const int pages = m_nColumnPages * m_nRowPages;
  return pages > 0 ? pages : 1;
}

int CQuotePaneWnd::PaginateColumns(int nPageWidth, int nScale) {
  CQuoteModeData* s = GetQuoteModeData();
  m_pageColumnStarts.clear();
  if (!m_pTitle || !m_pPrintFont || !m_pPrintFont->GetFont() || !m_pStockList || !s) return 0;
  const std::vector<UINT> saved = s->GetColumnWidths();
  const int columns = m_pTitle->GetColumnCount() + (m_bShowMessageField ? 1 : 0);
  // The screen's measuring in the print font gives every field its room (bars, arrows, marks).
  MeasureColumnWidths(m_pPrintFont, 0, TRUE, TRUE);
  const std::vector<UINT>& measured = s->GetColumnWidths();
  m_printWidths.assign(static_cast<size_t>(columns), 0);
  for (int c = 0; c < columns && c < static_cast<int>(measured.size()); ++c)
    m_printWidths[static_cast<size_t>(c)] = measured[static_cast<size_t>(c)];
  const int average = std::max(1, m_pPrintFont->GetLatinWidth());
  for (int c = 0; c < columns; ++c) {
    const bool message = c >= m_pTitle->GetColumnCount();
    char name[260] = "";
    if (!message) m_pTitle->GetFieldName(0, c, name);
    const std::string header =
        message ? win::LoadStringText(qlprint::kMessageHeaderText) : std::string(name);
    // The name's length counts its Big5 bytes, as the stored texts do.
    const int length = static_cast<int>(win::CodePageByteCount(header, win::CP_BIG5));
    const unsigned headerWidth = static_cast<unsigned>(length * average + 20);
    unsigned& width = m_printWidths[static_cast<size_t>(c)];
    width = std::max(width, headerWidth);
  }
  // Measuring for print leaves the screen's widths as they were.
  s->GetColumnWidths() = saved;
  return quoteprint::PaginateColumns(m_printWidths, nPageWidth, nScale, m_pageColumnStarts);
}

void CQuotePaneWnd::CollectPrintFields() {
  m_printFields.clear();
  if (!m_pTitle) return;
  for (int c = 0; c < m_pTitle->GetColumnCount(); ++c)
    m_printFields.push_back(m_pTitle->GetFieldID(0, c));
  if (m_bShowMessageField) m_printFields.push_back(kMessageField);
}

void CQuotePaneWnd::LoadAllQuotesForPrint() {
  if (!m_pStockList) return;
  const std::string ids = m_pStockList->BuildIDText(nullptr);
  if (ids.empty()) return;
  CBackProcProgressDlg dialog(this);
  // A feed that starts nothing has nothing to wait for.
  if (dialog.Start(ids.c_str()) && dialog.GetRequestId() != 0) qoDoModal(&dialog, 0, 1, 0);
}

void CQuotePaneWnd::SnapshotRows() {
  if (!m_pStockList || !m_pPrintFont || !GetSafeHwnd()) return;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(m_pPrintFont->GetFont());
  CollectPrintFields();
  LoadAllQuotesForPrint();
  m_pStockList->LoadQuotes(nullptr, 0);
  const int listCount = m_pStockList->GetCount();
  for (const CQuoteRowRef& row : m_rows) {
    if (!row.IsListRow(listCount)) continue;
    CStockKey* key = FindPoolKey(m_pStockList->GetSymbolID(row.listRow));
    if (!key) key = m_pStockList->GetStockKey(row.listRow);
    if (!key) continue;
    SnapshotRow(m_pStockList.get(), key, &dc, row.listRow);
  }
  dc.SelectObject(old);
}

void CQuotePaneWnd::SnapshotRow(CStockList* pList, CStockKey* pKey, CDC* pDC, int nListRow) {
  std::vector<std::string> texts;
  std::vector<int> cached;
  for (size_t c = 0; c < m_printFields.size(); ++c) {
    const int field = m_printFields[c];
    std::string text;
    if (field == kMessageField) {
      auto it = m_messageMap.find(pList->GetSymbolID(nListRow));
      if (it != m_messageMap.end()) text = it->second.text;
    } else {
      // The grids' formatter, so the paper shows what the screen shows.
      int value = FIELD_NO_VALUE;
      const int width = c < m_printWidths.size() ? static_cast<int>(m_printWidths[c]) : 0;
      FormatQuoteCell(this, pDC, width, pKey, m_pPrintFont, field, nListRow, text, nullptr, &value);
      if (std::find(cached.begin(), cached.end(), field) == cached.end()) {
        cached.push_back(field);
        CachePrintValues(field, pKey, nListRow, value);
      }
    }
    texts.push_back(std::move(text));
  }
  m_printRows[nListRow] = std::move(texts);
}

void CQuotePaneWnd::CachePrintValues(int nField, CStockKey* pKey, int nListRow, int nValue) {
  if (!pKey) return;
  std::string spotId;
  pKey->GetSpotID(spotId);
  CStockKey* spot = spotId.empty() ? nullptr : m_spotPool.GetPoolStockKey(spotId);
  auto orZero = [](int v) { return v == FIELD_NO_VALUE ? 0 : v; };
  auto rangeOf = [&](CStockKey* key) {
    return std::vector<int>{
        orZero(key->GetField(FIELD_STATUS)),     orZero(key->GetField(FIELD_PREV_PRICE)),
        orZero(key->GetField(FIELD_LAST_PRICE)), key->GetExchID(),
        key->GetField(FIELD_EXCH_MARKET),        key->GetField(FIELD_MARKET_STATE)};
  };
  // The spot's values count only for the kinds that have a spot price.
  const bool spotKind =
      (pKey->GetSymbolType() == 1 && pKey->GetSubType() == 2) || pKey->GetSymbolType() == 9;
  std::string text;
  switch (nField) {
    case 48:
      m_printRangeCache[nListRow] = rangeOf(pKey);
      break;
    case 268:
      m_printSpotRangeCache[nListRow] = spot && spotKind ? rangeOf(spot) : std::vector<int>(6, 0);
      break;
    case 78:
      pKey->GetFieldString(FIELD_CHANGE, text);
      m_printChangeCache[nListRow] = qlprint::NumberOf(text);
      break;
    case 269:
      if (spot && spotKind) spot->GetFieldString(FIELD_CHANGE, text);
      m_printSpotChangeCache[nListRow] = text.empty() ? FIELD_NO_VALUE : qlprint::NumberOf(text);
      break;
    case 80:
      m_printField80Cache[nListRow] = nValue;
      break;
    case 103:
      m_printField103Cache[nListRow] = {
          nValue == FIELD_NO_VALUE ? 0 : nValue,    orZero(pKey->GetField(FIELD_STATUS)),
          orZero(pKey->GetField(FIELD_PREV_PRICE)), pKey->GetExchID(),
          pKey->GetField(FIELD_EXCH_MARKET),        pKey->GetField(FIELD_MARKET_STATE)};
      break;
    case 159:
      ComputeUnderlyingRatio(m_pUnderlyingList, m_underlyingKeys, pKey, text);
      m_printField159Texts[nListRow] = text;
      break;
    case 160:
      m_printField160Cache[nListRow] =
          ComputeUnderlyingRatio(m_pUnderlyingList, m_underlyingKeys, pKey, text);
      break;
    case 161:
      pKey->GetFieldString(FIELD_CHANGE_RATIO, text);
      m_printField161Cache[nListRow] = qlprint::NumberOf(text);
      break;
    default:
      break;
  }
}

const std::vector<std::string>* CQuotePaneWnd::GetPrintRowTexts(int nListRow) const {
  auto it = m_printRows.find(nListRow);
  return it == m_printRows.end() ? nullptr : &it->second;
}

// The view's own print and a printer of many colours take the scheme's pair; any other printer
// a fixed pair that prints apart.
void CQuotePaneWnd::SelectPrintColors(CDC*) {
  const CqoView* view = qlprint::ViewOf(this);
  if ((view && view->GetPrintFlag()) || (view && view->GetPrinterColourCount() > 256)) {
    m_printColorA = qlprint::Slot(m_pColorScheme, qlprint::kSlotUp);
    m_printColorB = qlprint::Slot(m_pColorScheme, qlprint::kSlotBarB);
    return;
  }
  m_printColorA = RGB(237, 27, 35);
  m_printColorB = RGB(186, 217, 128);
}

void CQuotePaneWnd::PrintPage(CDC* pDC, int, int nPage) {
  if (!pDC || m_printFields.empty() || !m_pPrintFont || !m_pPrintFont->GetFont()) return;
  const quoteprint::PageRange range = quoteprint::GetPageRange(nPage, m_nRowPages, m_nRowsPerPage,
                                                               m_nPrintRows, m_pageColumnStarts);
  SelectPrintColors(pDC);
  CFont* old = pDC->SelectObject(m_pPrintFont->GetFont());
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const int height = m_pPrintFont->GetHeight() + 20;
  CRect rect(0, 0, 0, height);
  PrintHeaderRow(pDC, range.firstColumn, range.endColumn, rect);
  const int listCount = m_pStockList ? m_pStockList->GetCount() : 0;
  for (int r = range.firstRow; r < range.endRow && r < m_nRowCount; ++r) {
    rect.OffsetRect(0, height);
    const CQuoteRowRef& row = m_rows[static_cast<size_t>(r)];
    if (row.IsSubTitle()) {
      PrintSubTitleRow(pDC, r, rect);
      continue;
    }
    if (!row.IsListRow(listCount)) continue;
    CRect cell(0, rect.top, 0, rect.bottom);
    for (int c = range.firstColumn; c < range.endColumn; ++c) {
      cell.right = cell.left + static_cast<int>(m_printWidths[static_cast<size_t>(c)]);
      PrintCell(pDC, r, c, cell);
      cell.left = cell.right;
    }
  }
  pDC->SetBkMode(mode);
  pDC->SelectObject(old);
}

void CQuotePaneWnd::PrintHeaderRow(CDC* pDC, int nFirst, int nEnd, CRect rect) {
  rect.right = rect.left;
  for (int c = nFirst; c < nEnd && c < static_cast<int>(m_printFields.size()); ++c) {
    rect.right = rect.left + static_cast<int>(m_printWidths[static_cast<size_t>(c)]);
    pDC->Draw3dRect(&rect, qlprint::kBlack, qlprint::kBlack);
    const int field = m_printFields[static_cast<size_t>(c)];
    std::string name;
    if (field == kMessageField) {
      name = win::LoadStringText(qlprint::kMessageHeaderText);
    } else if (m_pTitle) {
      char buffer[260] = "";
      m_pTitle->GetFieldName(0, c, buffer);
      name = buffer;
    }
    CRect text = rect;
    text.DeflateRect(1, 1);
    const COLORREF oldColour = pDC->SetTextColor(qlprint::kBlack);
    pDC->DrawText(name, &text,
                  (qlprint::IsLeftAligned(field) ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE |
                      DT_VCENTER | DT_NOPREFIX);
    pDC->SetTextColor(oldColour);
    rect.left = rect.right;
  }
}

void CQuotePaneWnd::PrintSubTitleRow(CDC* pDC, int nRow, CRect rect) {
  int width = 0;
  for (unsigned w : m_printWidths) width += static_cast<int>(w);
  rect.right = rect.left + width;
  pDC->Draw3dRect(&rect, qlprint::kBlack, qlprint::kBlack);
  const COLORREF oldColour = pDC->SetTextColor(qlprint::kBlack);
  CRect text = rect;
  text.DeflateRect(1, 1);
  pDC->DrawText(m_rows[static_cast<size_t>(nRow)].symbolText, &text,
                DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  pDC->SetTextColor(oldColour);
}

void CQuotePaneWnd::PrintCell(CDC* pDC, int nRow, int nColumn, CRect rect) {
  const CQuoteRowRef& row = m_rows[static_cast<size_t>(nRow)];
  const std::vector<std::string>* texts = GetPrintRowTexts(row.listRow);
  if (!texts || nColumn < 0 || nColumn >= static_cast<int>(texts->size())) return;
  const std::string& text = (*texts)[static_cast<size_t>(nColumn)];
  const int field = m_printFields[static_cast<size_t>(nColumn)];
  pDC->Draw3dRect(&rect, qlprint::kBlack, qlprint::kBlack);
  const COLORREF oldColour = pDC->SetTextColor(qlprint::kBlack);
  CRect inner = rect;
  inner.DeflateRect(1, 1);
  const UINT single = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  switch (field) {
    case 80: {
      auto it = m_printField80Cache.find(row.listRow);
      const int v = it == m_printField80Cache.end() ? FIELD_NO_VALUE : it->second;
      if (v == FIELD_NO_VALUE) {
        pDC->DrawText("--", &inner, DT_RIGHT | single);
      } else {
        const double a = v == -1 ? 0.0 : (10000 - v) * 0.01;
        const double b = v == -1 ? 0.0 : v * 0.01;
        DrawRatioBar(pDC, inner, m_printColorA, a, m_printColorB, b, qlprint::kBlack, FALSE);
      }
      break;
    }
    case 78:
    case 269: {
      const auto& cache = field == FIELD_CHANGE ? m_printChangeCache : m_printSpotChangeCache;
      auto it = cache.find(row.listRow);
      PrintChangeCell(pDC, inner, it == cache.end() ? FIELD_NO_VALUE : it->second, text);
      break;
    }
    case FIELD_LAST_PRICE:
    case FIELD_SPOT_LAST:
    case FIELD_PRICE_PAIR: {
      // The screen's price mark from the values of the snapshot; the text left of it.
      const auto& cache = field == FIELD_LAST_PRICE ? m_printRangeCache
                          : field == FIELD_SPOT_LAST ? m_printSpotRangeCache
                                                    : m_printField103Cache;
      auto it = cache.find(row.listRow);
      CRect textRect = inner;
      if (it != cache.end() && it->second.size() == 6) {
        const qlprint::PriceMarkValues v = qlprint::MarkValuesOf(field, it->second);
        if (v.reference != 0) {
          CRect marked = inner;
          marked.right -= 2;
          textRect = DrawQuoteStatusMark(
              pDC, m_pPrintFont, m_pColorScheme, marked, v.status, v.status2, v.reference,
              v.current, qlprint::kBlack, qlprint::Slot(m_pColorScheme, qlprint::kSlotUp),
              qlprint::Slot(m_pColorScheme, qlprint::kSlotDown), v.exch, v.exch2, 0, 0, field);
        }
      }
      pDC->DrawText(text, &textRect, DT_RIGHT | single);
      break;
    }
    case 160:
    case 161: {
      // The screen's bars, against the ranges of the field table's rows.
      CColumnBarStats stats;
      if (const CQuoteFieldTable* table = m_pFieldTable.get()) {
        stats.m_dMax = table->GetPrimaryMax();
        stats.m_dMin = table->GetPrimaryMin();
        stats.m_dMax2 = table->GetSecondaryMax();
        stats.m_dMin2 = table->GetSecondaryMin();
      }
      if (field == FIELD_UNDERLYING_RATIO) {
        auto it = m_printField160Cache.find(row.listRow);
        if (it != m_printField160Cache.end())
          DrawPositiveBar(pDC, stats, inner, m_printColorA, it->second);
      } else {
        auto it = m_printField161Cache.find(row.listRow);
        if (it != m_printField161Cache.end() && it->second != FIELD_NO_VALUE)
          DrawSignedBar(pDC, stats, inner, m_printColorA, m_printColorB, it->second,
                        qlprint::Slot(m_pColorScheme, qlprint::kSlotRangeBack));
      }
      break;
    }
    case 159: {
      auto it = m_printField159Texts.find(row.listRow);
      pDC->DrawText(it == m_printField159Texts.end() ? std::string() : it->second, &inner,
                    DT_RIGHT | single);
      break;
    }
    case 253:
      if (CQuoteListGridWnd* grid = GetGrid(m_nFocusGrid))
        grid->DrawKBarCell(row.listRow, inner, pDC, TRUE);
      break;
    case FIELD_TREND_MARKS:
    case FIELD_TREND_MARKS_B:
      if (field == FIELD_TREND_MARKS_B || text != "--")
        DrawTrendMarks(pDC, m_pPrintFont, inner.left, inner.top, inner.right, inner.bottom, text,
                       qlprint::kBlack, qlprint::Slot(m_pColorScheme, qlprint::kSlotUp),
                       qlprint::Slot(m_pColorScheme, qlprint::kSlotDown));
      else
        pDC->DrawText(text, &inner, DT_RIGHT | single);
      break;
    default:
      pDC->DrawText(text, &inner, (qlprint::IsLeftAligned(field) ? DT_LEFT : DT_RIGHT) | single);
      break;
  }
  pDC->SetTextColor(oldColour);
}

void CQuotePaneWnd::PrintChangeCell(CDC* pDC, CRect rect, int nValue, const std::string& text) {
  if (!m_pPrintFont) return;
  const quoteprint::ChangeKind kind = quoteprint::ClassifyChange(nValue);
  const UINT format = DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  const COLORREF oldColour = pDC->GetTextColor();
  std::string shown = text;
  if (kind == quoteprint::ChangeKind::kNone) {
    shown = "--";
  } else if (kind == quoteprint::ChangeKind::kZero) {
    shown = "0.00";
  } else if (kind == quoteprint::ChangeKind::kRising || kind == quoteprint::ChangeKind::kFalling) {
    const bool up = kind == quoteprint::ChangeKind::kRising;
    const COLORREF colour =
        qlprint::Slot(m_pColorScheme, up ? qlprint::kSlotUp : qlprint::kSlotDown);
    pDC->SetTextColor(colour);
    CQuoteModeData* s = GetQuoteModeData();
    if (s && s->GetShowUpDownSymbol()) {
      const int offset = std::max(1, m_pPrintFont->GetDigitWidth());
      const int height = m_pPrintFont->GetHeight();
      const int left =
          rect.right - (static_cast<int>(text.size()) * m_pPrintFont->GetLatinWidth() + offset);
      const int top = rect.top + (rect.Height() - height) / 2;
      DrawUpDownTriangle(pDC, CRect(left, top, left + offset, top + height - 1), colour, up);
    }
  }
  pDC->DrawText(shown, &rect, format);
  pDC->SetTextColor(oldColour);
}
