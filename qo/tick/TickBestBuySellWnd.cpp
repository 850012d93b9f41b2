/*
 * Draws a table of bid and ask prices and volumes for the current symbol, one row per level under
 * a header row of labels and side totals. The symbol type picks the layout, the texts are measured
 * into shared width arrays, the widths are fitted to the window, and then the cells are drawn with
 * either four columns or six, the extra two holding volume bars. Value cells record their
 * rectangles while being drawn, and double clicks and the cursor look them up later. Data notices
 * don't draw anything themselves: they ask for a repaint or for a tick update.
 */
#include "qo/tick/TickBestBuySellWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/SymbolChecks.h"
#include "qo/base/SymbolDisplayField.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/tick/TickModeData.h"
#include "qoGraphic/Bar.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickBestBuySellWnd, CTickChildWnd)

namespace {

// Label ids share one number space with field ids: GetLabelText and DrawLabelCell accept either
// these or the first-level price fields for the same two captions.
constexpr int kBbsLabelBid = 40;
constexpr int kBbsLabelAsk = 42;
constexpr UINT kBbsBidLabelString = 39007;
constexpr UINT kBbsAskLabelString = 39008;
constexpr int kBbsLevels = 5;
// Fixed space in pixels between a bar and the price beside it. The other three gaps of the
// six-column table stretch with the window, this one doesn't.
constexpr int kBbsBarGap = 15;
// Serves twice: as the least width a bar column is given when measured, and as the width it must
// still have after fitting for the six-column table to be used.
constexpr int kBbsMinBar = 50;
constexpr int kBbsDepthAttr = 8;

bool IsDepthLevel(int nField, int nFirst) {
  return nField >= nFirst && nField < nFirst + FIELD_DEPTH_LEVELS;
}
bool IsBbsPriceField(int nField) {
  return IsDepthLevel(nField, FIELD_BID_PRICE1) || IsDepthLevel(nField, FIELD_ASK_PRICE1);
}
bool IsBbsVolumeField(int nField) {
  return IsDepthLevel(nField, FIELD_BID_VOLUME1) || IsDepthLevel(nField, FIELD_ASK_VOLUME1);
}
// These are the types for which LayoutOfType gives a layout other than 0. The two lists must
// agree, or a drawn type would get no width for its totals and labels.
bool IsBbsMeasuredType(int nType) {
  return nType == 1 || nType == 6 || nType == 9 || nType == 12 || nType == 16;
}

}  // namespace

CTickBestBuySellWnd::CTickBestBuySellWnd() = default;
CTickBestBuySellWnd::~CTickBestBuySellWnd() = default;

// ---- Rules by symbol type ----

int CTickBestBuySellWnd::TickKindOfType(int nSymbolType) {
  // The kind goes to UpdateTick and is looked for in notices, and -1 means the type has none. It
  // is independent of the layout: type 2 has a kind but layout 0, type 1 has layout 1 but no kind,
  // and type 12 has both.
  switch (nSymbolType) {
    case 2:
    case 3:
    case 4:
    case 11:
    case 15:
      return 5;
    case 12:
    case 27:
      return 9;
    default:
      return -1;
  }
}

// DrawTable asks this before it asks for a layout. LayoutOfType already gives 0 for the types
// refused here, so the test matters when an override of GetTableLayout would answer otherwise.
BOOL CTickBestBuySellWnd::IsDrawableSymbol(int nSymbolType) {
  return !(nSymbolType == 5 || (nSymbolType >= 20 && nSymbolType <= 25) || nSymbolType == 28);
}

// Layout 1 goes to DrawFiveLevels, 2 to DrawLevelsByDepth, and 0 leaves the table undrawn.
int CTickBestBuySellWnd::LayoutOfType(int nSymbolType) {
  switch (nSymbolType) {
    case 1:
    case 6:
    case 9:
    case 12:
      return 1;
    case 16:
      return 2;
    default:
      return 0;
  }
}

int CTickBestBuySellWnd::GetTickKind() {
  CStockKey* key = GetStockKey();
  return key ? TickKindOfType(key->GetSymbolType()) : -1;
}

BOOL CTickBestBuySellWnd::GetTableLayout(CStockKey* pKey, int* pLayout) {
  if (!pKey) return FALSE;
  if (pLayout) *pLayout = LayoutOfType(pKey->GetSymbolType());
  return TRUE;
}

// ---- Fitting ----

void CTickBestBuySellWnd::FitFourColumns(int nTableWidth, int* pWidths, int* pGap) {
  // With a gap of 5 and widths 40, 50, 50, 40, a table 200 wide exceeds the needed 195 but not the
  // 215 for four equal columns, so 185 is shared out as 42, 50, 50, 42. At 245 each column gets 50
  // and the gap grows to 15.
  int sum = 0, widest = 0;
  for (int i = 0; i < 4; ++i) {
    sum += pWidths[i];
    widest = std::max(widest, pWidths[i]);
  }
  const int g = *pGap;
  // Wider than the window: the table is cut at the right.
  if (nTableWidth <= sum + 3 * g) return;
  if (nTableWidth < 3 * g + 4 * widest) {
    DistributeWidths(nTableWidth - 3 * g, pWidths, 4);
    return;
  }
  for (int i = 0; i < 4; ++i) pWidths[i] = widest;
  *pGap = (nTableWidth - 4 * widest) / 3;
}

// Columns wider than an equal share keep their width, and the rest split what remains by the same
// rule. The total must be at least the sum of the widths: then some column is always within the
// share and the recursion ends with TRUE. Otherwise the list can run empty, which gives FALSE and
// leaves the widths untouched.
BOOL CTickBestBuySellWnd::DistributeWidths(int nTotal, int* pWidths, int n) {
  if (n <= 0) return FALSE;
  // For 185 over 40, 50, 50, 40 the share is 46. The two 50s stay and leave 85 for the others,
  // whose new share is 42; the pixel lost to integer division is not handed out.
  const int share = nTotal / n;
  std::vector<int> narrow;
  for (int i = 0; i < n; ++i) {
    if (pWidths[i] > share)
      nTotal -= pWidths[i];
    else
      narrow.push_back(i);
  }
  if (static_cast<int>(narrow.size()) == n) {
    for (int i = 0; i < n; ++i) pWidths[i] = share;
    return TRUE;
  }
  std::vector<int> widths;
  for (int i : narrow) widths.push_back(pWidths[i]);
  if (!DistributeWidths(nTotal, widths.data(), static_cast<int>(widths.size()))) return FALSE;
  // Written back only after the inner call succeeded, through the indexes that map the shortened
  // list to the caller's columns.
  for (size_t k = 0; k < narrow.size(); ++k) pWidths[narrow[k]] = widths[k];
  return TRUE;
}

void CTickBestBuySellWnd::FitSixColumns(int nTableWidth, int* pWidths, int* pGap) {
  int sum = 0;
  for (int i = 0; i < 6; ++i) sum += pWidths[i];
  // Only the two bar columns give way, a pixel each per turn, so the text columns keep their
  // measured width. With a sum of 400, a gap of 5 and a table 441 wide, the bars lose 3 pixels
  // each before the table fits.
  while (nTableWidth <= sum + 3 * *pGap + 2 * kBbsBarGap) {
    if (pWidths[1] < 1 || pWidths[4] < 1) {
      // Zero bars tell the caller that six columns don't fit, since it compares them with
      // kBbsMinBar. The gap keeps its incoming value in this case.
      pWidths[1] = pWidths[4] = 0;
      return;
    }
    --pWidths[1];
    --pWidths[4];
    sum -= 2;
  }
  *pGap = (nTableWidth - sum - 2 * kBbsBarGap) / 3;
}

// ---- Colours ----

BOOL CTickBestBuySellWnd::PriceCellSlots(int nValue, int nReference, int nUpper, int nLower,
                                         int* pTextSlot, int* pBackSlot, BOOL* pDashes,
                                         BOOL bMarketColour) {
  *pBackSlot = 20;
  *pDashes = FALSE;
  // The order of the tests matters. Zero comes first, so it shows as dashes even if a limit is
  // also zero. With reference 100, upper limit 110 and lower limit 90, a price of 110 gives TRUE
  // with slots 347 on 31, 105 gives text slot 28, 95 gives 29 and 100 gives 27.
  if (nValue == 0) {
    *pTextSlot = 27;
    *pDashes = TRUE;
    return FALSE;
  }
  // Tested before the limits so that its own colour wins. When bMarketColour is FALSE the value
  // falls through and is compared like an ordinary price.
  if (nValue == kMarketPrice && bMarketColour) {
    *pTextSlot = 21;
    return FALSE;
  }
  // A missing price is never a limit price, even when the limit is missing too.
  if (nValue != FIELD_NO_VALUE && nValue == nUpper) {
    *pBackSlot = 31;
    *pTextSlot = 347;
    return TRUE;
  }
  if (nValue != FIELD_NO_VALUE && nValue == nLower) {
    *pBackSlot = 33;
    *pTextSlot = 348;
    return TRUE;
  }
  if (nValue == FIELD_NO_VALUE) {
    *pTextSlot = 27;
    *pDashes = TRUE;
    return FALSE;
  }
  *pTextSlot = nValue > nReference ? 28 : nValue < nReference ? 29 : 27;
  return FALSE;
}

// ---- Texts ----

std::string CTickBestBuySellWnd::GetLabelText(int nId) {
  if (!GetStockKey()) return std::string();
  if (nId == FIELD_BID_PRICE1 || nId == kBbsLabelBid)
    return win::LoadStringText(kBbsBidLabelString);
  if (nId == FIELD_ASK_PRICE1 || nId == kBbsLabelAsk)
    return win::LoadStringText(kBbsAskLabelString);
  return std::string();
}

// FALSE means the value or the unit is missing and the text was left as it came in, so callers put
// their fallback there first.
BOOL CTickBestBuySellWnd::FormatVolumeText(CStockKey* pKey, int nField, int nValue,
                                           std::string* pText) {
  const int unit = GetSymbolDisplayField(pKey);
  if (nValue == FIELD_NO_VALUE || unit == FIELD_NO_VALUE) return FALSE;
  FormatInUnit(pKey, nField, nValue, unit, pText);
  return TRUE;
}

// Only type 12 passes its unit on as the scale; other types are formatted with a scale of 1.
int CTickBestBuySellWnd::VolumeScale(int nSymbolType, int nUnit) {
  return nSymbolType == 12 ? nUnit : 1;
}

// pText is input as well as output. For the lot-quoted symbols it must hold the raw field text,
// since the value is computed from it and nValue is ignored: "1.5" with a unit of 1000 becomes
// 1500. Passing text that is already formatted would apply the unit twice.
void CTickBestBuySellWnd::FormatInUnit(CStockKey* pKey, int nField, int nValue, int nUnit,
                                       std::string* pText) {
  const int unit = nUnit;
  const int type = pKey->GetSymbolType();
  double value = nValue;
  // Emerging stocks and the exchange-12 type-16 symbols give their volumes in lots as text.
  if ((type == 16 && pKey->GetExchID() == 12) || type == 12)
    value = static_cast<int>(std::atof(pText->c_str()) * unit);
  std::string id;
  pKey->GetID(id);
  FormatQuoteValue(id, type, pKey->GetSubType(), *pText, value, nField,
                   pKey->GetField(FIELD_PREV_VOLUME), VolumeScale(type, unit), nullptr, FALSE);
}

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
int CTickBestBuySellWnd::GetFieldText(int nField, std::string* pText) {
  // The text is for display while the return value stays the raw field value, which the colours,
  // bars and largest volume are worked out from. A field this window doesn't handle gives
  // FIELD_NO_VALUE and an empty text.
  pText->clear();
  CStockKey* key = GetStockKey();
  if (!key) return FIELD_NO_VALUE;
  if (IsBbsPriceField(nField)) {
    const int value = key->GetFieldString(nField, *pText);
    if (!IsValidPrice(value, key->GetSymbolType(), key->GetSubType())) *pText = "--";
    return value;
  }
  if (IsBbsVolumeField(nField)) {
    *pText = "--";
    const int value = key->GetFieldString(nField, *pText);
    FormatVolumeText(key, nField, value, pText);
    return value;
  }
  if (nField == FIELD_BID_SIDE_TOTAL || nField == FIELD_ASK_SIDE_TOTAL) {
    const int value = key->GetFieldString(nField, *pText);
    if (key->GetSymbolType() != 12) {
      std::string id;
      key->GetID(id);
      FormatFieldNumber(id, key->GetSymbolType(), key->GetSubType(), pText, value, nField,
                        key->GetField(FIELD_PREV_VOLUME),
                        VolumeScale(key->GetSymbolType(), GetSymbolDisplayField(key)), nullptr,
                        FALSE);
    }
    // Comes after the formatting so that it overrides whatever that produced for an empty side.
    if (value == 0 || value == FIELD_NO_VALUE) *pText = "0";
    return value;
  }
  return FIELD_NO_VALUE;
}
#pragma GCC diagnostic pop

BOOL CTickBestBuySellWnd::IsStateShifted() {
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  // The state field holds a character code, so it is compared with the characters '1' and '2', not
  // with the numbers.
  const int state = key->GetField(FIELD_MARKET_STATE);
  return state == '1' || state == '2';
}

// ---- Measuring ----

int CTickBestBuySellWnd::W0(CDC* pDC, const std::string& text) {
  // Labels are measured here with index 0 and values in W1 with index 1, the same indexes
  // DrawLabelCell and DrawValueCell use to get their fonts. Measuring with the other one would
  // give columns that don't match the drawn text.
  return CalcTextWidth(pDC, 0, text, FALSE);
}
int CTickBestBuySellWnd::W1(CDC* pDC, const std::string& text) {
  return CalcTextWidth(pDC, 1, text, FALSE);
}

int CTickBestBuySellWnd::RowHeight(CDC* pDC) {
  return std::max(CalcTextHeight(pDC, TRUE, FALSE, TRUE), CalcTextHeight(pDC, FALSE, FALSE, TRUE));
}

// Widths only ever grow here, so the caller must zero m_nWidths4 first or widths from an earlier
// symbol would linger. Types outside the measured list leave the array as it is.
void CTickBestBuySellWnd::MeasureHeaderWidths(CDC* pDC) {
  CStockKey* key = GetStockKey();
  if (!key || !IsBbsMeasuredType(key->GetSymbolType())) return;
  // Room for the two parentheses that DrawValueCell puts around a side total, which GetFieldText
  // doesn't include. Volume cells lose the same amount through their side margins.
  const int pad = 2 * W1(pDC, ")");
  const int extra = IsStateShifted() ? W1(pDC, "0") : 0;
  std::string text;
  // Only type 16 measures its level volumes here. For the others the outer columns get their width
  // at this step from the side totals alone.
  if (key->GetSymbolType() == 16) {
    for (int n = 0; n < kBbsLevels; ++n) {
      GetFieldText(FIELD_BID_VOLUME1 + n, &text);
      m_nWidths4[0] = std::max(m_nWidths4[0], W1(pDC, text) + pad);
      GetFieldText(FIELD_ASK_VOLUME1 + n, &text);
      m_nWidths4[3] = std::max(m_nWidths4[3], W1(pDC, text) + pad);
    }
  }
  GetFieldText(FIELD_BID_SIDE_TOTAL, &text);
  m_nWidths4[0] = std::max(m_nWidths4[0], W1(pDC, text) + pad);
  m_nWidths4[1] = std::max(m_nWidths4[1], W0(pDC, GetLabelText(FIELD_BID_PRICE1)) + extra);
  m_nWidths4[2] = std::max(m_nWidths4[2], W0(pDC, GetLabelText(FIELD_ASK_PRICE1)) + extra);
  GetFieldText(FIELD_ASK_SIDE_TOTAL, &text);
  m_nWidths4[3] = std::max(m_nWidths4[3], W1(pDC, text) + pad);
}

void CTickBestBuySellWnd::MeasurePriceWidths(CDC* pDC) {
  std::string text;
  for (int n = 0; n < kBbsLevels; ++n) {
    GetFieldText(FIELD_BID_PRICE1 + n, &text);
    m_nWidths4[1] = std::max(m_nWidths4[1], W1(pDC, text));
    GetFieldText(FIELD_ASK_PRICE1 + n, &text);
    m_nWidths4[2] = std::max(m_nWidths4[2], W1(pDC, text));
  }
}

// Overwrites all of m_nWidths6 with the header widths and empty bar columns, so it has to run
// before the two methods that widen that array and set its bars.
void CTickBestBuySellWnd::MeasureBarColumns(CDC* pDC) {
  MeasureHeaderWidths(pDC);
  CStockKey* key = GetStockKey();
  if (!key || !IsBbsMeasuredType(key->GetSymbolType())) return;
  const int six[6] = {m_nWidths4[0], 0, m_nWidths4[1], m_nWidths4[2], 0, m_nWidths4[3]};
  std::copy(six, six + 6, m_nWidths6);
}

void CTickBestBuySellWnd::MeasureBarPriceWidths(CDC* pDC) {
  std::string text;
  for (int n = 0; n < kBbsLevels; ++n) {
    GetFieldText(FIELD_BID_PRICE1 + n, &text);
    m_nWidths6[2] = std::max(m_nWidths6[2], W1(pDC, text));
    GetFieldText(FIELD_ASK_PRICE1 + n, &text);
    m_nWidths6[3] = std::max(m_nWidths6[3], W1(pDC, text));
  }
  // Both bars get the same width, three times the wider price column but at least 50: prices of 42
  // and 45 pixels give bars of 135. FitSixColumns may shrink them afterwards.
  m_nWidths6[1] = m_nWidths6[4] = std::max(kBbsMinBar, 3 * std::max(m_nWidths6[2], m_nWidths6[3]));
}

// Unlike MeasureBarPriceWidths, this also measures the level volumes and asks for bars only twice
// as wide as the wider price column.
void CTickBestBuySellWnd::MeasureBarAllWidths(CDC* pDC) {
  std::string text;
  const int fields[4] = {FIELD_BID_VOLUME1, FIELD_BID_PRICE1, FIELD_ASK_PRICE1, FIELD_ASK_VOLUME1};
  const int columns[4] = {0, 2, 3, 5};
  for (int n = 0; n < kBbsLevels; ++n) {
    for (int c = 0; c < 4; ++c) {
      GetFieldText(fields[c] + n, &text);
      m_nWidths6[columns[c]] = std::max(m_nWidths6[columns[c]], W1(pDC, text));
    }
  }
  m_nWidths6[1] = m_nWidths6[4] = std::max(kBbsMinBar, 2 * std::max(m_nWidths6[2], m_nWidths6[3]));
}

// One maximum over both sides, so that bid and ask bars share a scale and can be compared.
// Starting from 0 makes 0 the answer when no volume is positive, and the callers then choose the
// table without bars.
int CTickBestBuySellWnd::GetMaxVolume() {
  int largest = 0;
  std::string text;
  for (int n = 0; n < kBbsLevels; ++n) {
    largest = std::max(largest, GetFieldText(FIELD_BID_VOLUME1 + n, &text));
    largest = std::max(largest, GetFieldText(FIELD_ASK_VOLUME1 + n, &text));
  }
  return largest;
}

// ---- Drawing ----

void CTickBestBuySellWnd::OnDraw(CDC* pDC) {
  // The cells add themselves again while being drawn, so stale rectangles must go first. Leaving
  // early below means that no cell answers to the mouse.
  m_cellHits.clear();
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  if (!pDC || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC)) || !GetPaneHost()) return;
  CRect clip;
  {
    // A client DC's clip box is the visible client area rather than just the invalid part, so the
    // visible table is drawn as a whole and its cells are all recorded.
    CClientDC dc(this);
    dc.GetClipBox(&clip);
  }
  CDC* target = buffer ? buffer : pDC;
  CRect table = client;
  table.DeflateRect(1, 1);
  target->FillSolidRect(&clip, GetSchemeColor(GetScheme(), 20));
  if (!(clip & table).IsRectEmpty()) DrawTable(target, table, clip);
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

// Draws straight into the given DC, without the pane's buffer and with the whole client area as
// the clip.
void CTickBestBuySellWnd::FillBackground(CDC* pDC, int /*nOffset*/) {
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), 20));
  if (!GetPaneHost()) return;
  CRect table = client;
  table.DeflateRect(1, 1);
  DrawTable(pDC, table, client);
}

int CTickBestBuySellWnd::DrawTable(CDC* pDC, const CRect& table, const CRect& /*clip*/) {
  CStockKey* key = GetStockKey();
  int layout = 0;
  if (!key || !GetScheme() || !IsDrawableSymbol(key->GetSymbolType()) ||
      !GetTableLayout(key, &layout))
    return 0;
  // The layout comes from a virtual method, so an override may give values other than 1 and 2.
  // Those draw nothing here but still return nonzero.
  if (layout == 1) DrawFiveLevels(pDC, table, key);
  if (layout == 2) DrawLevelsByDepth(pDC, table, key);
  return layout != 0;
}

void CTickBestBuySellWnd::DrawFiveLevels(CDC* pDC, const CRect& table, CStockKey* pKey) {
  int g = 5;
  // The measuring methods only widen, so both arrays start from zero on each draw.
  std::fill(m_nWidths4, m_nWidths4 + 4, 0);
  std::fill(m_nWidths6, m_nWidths6 + 6, 0);
  MeasureBarColumns(pDC);
  if (pKey->GetSymbolType() == 12)
    MeasureBarAllWidths(pDC);
  else
    MeasureBarPriceWidths(pDC);
  // The gap starts at 5 and may be widened by this fit. If the four-column table is used after
  // all, its own fit starts from that widened gap.
  FitSixColumns(table.Width(), m_nWidths6, &g);
  // Six columns need bars of at least 50 pixels on both sides and some volume to scale them by;
  // otherwise the table falls back to four columns.
  if (m_nWidths6[1] >= kBbsMinBar && m_nWidths6[4] >= kBbsMinBar && GetMaxVolume() > 0) {
    DrawSixColumns(pDC, table, g, 6);
    return;
  }
  std::fill(m_nWidths4, m_nWidths4 + 4, 0);
  MeasureHeaderWidths(pDC);
  MeasurePriceWidths(pDC);
  FitFourColumns(table.Width(), m_nWidths4, &g);
  DrawFourColumns(pDC, table, g, 6);
}

void CTickBestBuySellWnd::DrawLevelsByDepth(CDC* pDC, const CRect& table, CStockKey* pKey) {
  std::fill(m_nWidths4, m_nWidths4 + 4, 0);
  std::string attr;
  const int depth = GetExtAttrV1(kBbsDepthAttr, pKey, attr);
  if (depth == 1) return;
  int g = 5;
  std::fill(m_nWidths6, m_nWidths6 + 6, 0);
  MeasureBarColumns(pDC);
  MeasureBarPriceWidths(pDC);
  FitSixColumns(table.Width(), m_nWidths6, &g);
  const bool six = m_nWidths6[1] >= kBbsMinBar && m_nWidths6[4] >= kBbsMinBar && GetMaxVolume() > 0;
  if (!six) {
    std::fill(m_nWidths4, m_nWidths4 + 4, 0);
    MeasureHeaderWidths(pDC);
    MeasurePriceWidths(pDC);
    FitFourColumns(table.Width(), m_nWidths4, &g);
  }
  // The count includes the header row. An empty attribute text means the usual five levels, so 6
  // rows; a depth of 3 gives 4 rows. A text with a depth of zero or less draws nothing, and a
  // depth of 1 has already returned above.
  int rows = 0;
  if (attr.empty())
    rows = 6;
  else if (depth > 0)
    rows = depth + 1;
  if (rows == 0) return;
  if (six)
    DrawSixColumns(pDC, table, g, rows);
  else
    DrawFourColumns(pDC, table, g, rows);
}

void CTickBestBuySellWnd::DrawFourColumns(CDC* pDC, const CRect& table, int nGap, int nRows) {
  CPen pen(PS_SOLID, 1, GetSchemeColor(GetScheme(), 28));
  CPen* oldPen = pDC->SelectObject(&pen);
  const int h = RowHeight(pDC);
  const int pw = W1(pDC, ")");
  if (table.top + h <= table.bottom) {
    int lefts[4];
    lefts[0] = table.left;
    for (int i = 1; i < 4; ++i) lefts[i] = lefts[i - 1] + m_nWidths4[i - 1] + nGap;
    auto cell = [&](int c, int top) {
      return CRect(lefts[c], top, lefts[c] + m_nWidths4[c], top + h);
    };
    int top = table.top;
    DrawValueCell(pDC, cell(0, top), table, FIELD_BID_SIDE_TOTAL, 2);
    DrawLabelCell(pDC, cell(1, top), table, kBbsLabelBid, 2, 2, TRUE);
    DrawLabelCell(pDC, cell(2, top), table, kBbsLabelAsk, 2, 2, TRUE);
    DrawValueCell(pDC, cell(3, top), table, FIELD_ASK_SIDE_TOTAL, 2);
    for (int n = 1; n < nRows && GetStockKey(); ++n) {
      top += h;
      // A row may overhang the table by one pixel; the first one that overhangs further ends the
      // loop, so no partly visible rows are drawn.
      if (top + h > table.bottom + 1) break;
      CRect bidVolume = cell(0, top);
      // Totals are right-aligned with a closing parenthesis at the edge. Taking its width off the
      // volume cells lines up their last digits with those of the total above.
      bidVolume.DeflateRect(pw, 0);
      CRect askVolume = cell(3, top);
      askVolume.DeflateRect(pw, 0);
      // Level n counts from 1 because row 0 is the header. With six rows it ends at 5, so the
      // columns show fields 22 to 26, 17 to 21, 27 to 31 and 32 to 36. The alignment 2 is
      // DT_RIGHT, as the value is passed on as DrawText flags.
      DrawValueCell(pDC, bidVolume, table, 21 + n, 2);
      DrawValueCell(pDC, cell(1, top), table, 16 + n, 2);
      DrawValueCell(pDC, cell(2, top), table, 26 + n, 2);
      DrawValueCell(pDC, askVolume, table, 31 + n, 2);
    }
  }
  pDC->SelectObject(oldPen);
}

void CTickBestBuySellWnd::DrawSixColumns(CDC* pDC, const CRect& table, int nGap, int nRows) {
  CPen pen(PS_SOLID, 1, GetSchemeColor(GetScheme(), 28));
  CPen* oldPen = pDC->SelectObject(&pen);
  const int h = RowHeight(pDC);
  const int pw = W1(pDC, ")");
  if (table.top + h <= table.bottom) {
    int lefts[6];
    lefts[0] = table.left;
    // Columns 2 and 4 follow the fixed bar gap, which sets each bar apart from its price; the
    // other three use the fitted gap. This must match the sum FitSixColumns reckons with.
    for (int i = 1; i < 6; ++i)
      lefts[i] = lefts[i - 1] + m_nWidths6[i - 1] + (i == 2 || i == 4 ? kBbsBarGap : nGap);
    auto cell = [&](int c, int top) {
      return CRect(lefts[c], top, lefts[c] + m_nWidths6[c], top + h);
    };
    int top = table.top;
    DrawValueCell(pDC, cell(0, top), table, FIELD_BID_SIDE_TOTAL, 2);
    DrawLabelCell(pDC, cell(2, top), table, kBbsLabelBid, 2, 2, TRUE);
    DrawLabelCell(pDC, cell(3, top), table, kBbsLabelAsk, 2, 2, TRUE);
    DrawValueCell(pDC, cell(5, top), table, FIELD_ASK_SIDE_TOTAL, 2);
    const int maxVolume = GetMaxVolume();
    // Stays 0 when there is no mode data or font, which leaves the bars without height.
    int digitHeight = 0;
    if (CTickModeData* mode = GetModeData()) {
      if (CFontRef* font = mode->GetFont(0)) {
        CSize size;
        font->GetTextExtent(size, pDC, "8");
        digitHeight = size.cy;
      }
    }
    const COLORREF barColour = GetSchemeColor(GetScheme(), 306);
    std::string text;
    for (int n = 1; n < nRows && GetStockKey(); ++n) {
      top += h;
      if (top + h > table.bottom + 1) break;
      CRect bidVolume = cell(0, top);
      bidVolume.DeflateRect(pw, 0);
      CRect askVolume = cell(5, top);
      askVolume.DeflateRect(pw, 0);
      DrawValueCell(pDC, bidVolume, table, 21 + n, 2);
      DrawValueCell(pDC, cell(2, top), table, 16 + n, 2);
      DrawValueCell(pDC, cell(3, top), table, 26 + n, 2);
      DrawValueCell(pDC, askVolume, table, 31 + n, 2);
      for (int side = 0; side < 2; ++side) {
        CRect bar = cell(side == 0 ? 1 : 4, top);
        // The bar is as tall as a digit less one pixel and sits at the foot of the row: in a row
        // from 100 to 120 with a digit height of 14 it spans 106 to 119.
        bar.top = bar.bottom - digitHeight;
        bar.bottom -= 1;
        const int value = GetFieldText(side == 0 ? 21 + n : 31 + n, &text);
        // Both sides grow outwards from the prices in the middle, the bid bar to the left and the
        // ask bar to the right.
        CBar::DrawBar(pDC, bar, maxVolume, value, barColour,
                      side == 0 ? CBar::kFromRight : CBar::kFromLeft);
      }
    }
  }
  // The pen is a local object, so it must leave the DC before it is destroyed.
  pDC->SelectObject(oldPen);
}

void CTickBestBuySellWnd::DrawLabelCell(CDC* pDC, CRect cell, const CRect& table, int nId,
                                        int nShiftMode, int nAlign, BOOL bStateShift) {
  CTickModeData* mode = GetModeData();
  if (!GetStockKey() || !mode) return;
  CFontRef* font = mode->GetFont(0);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), 20));
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 91));
  const std::string text = GetLabelText(nId);
  if (!text.empty()) {
    const bool priceLabel = nId == 17 || nId == 27 || nId == kBbsLabelBid || nId == kBbsLabelAsk;
    const int shift = bStateShift && IsStateShifted() && priceLabel && cell.left <= table.right
                          ? cell.Width()
                          : 0;
    if (nShiftMode == 2) cell.left += shift;
    cell.right = std::min(cell.right, table.right);
    pDC->DrawText(text, &cell,
                  static_cast<UINT>(nAlign) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
  // The same DC serves the following cells, so colours and font are put back. oldFont is null when
  // no font was selected, and then there is nothing to restore.
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CTickBestBuySellWnd::DrawValueCell(CDC* pDC, CRect cell, const CRect& table, int nField,
                                        int nAlign) {
  // Recorded before the cell is lowered, narrowed or cut below, so the whole cell answers to the
  // mouse and neighbouring rows don't overlap.
  m_cellHits.push_back({cell, nField});
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return;
  CFontRef* font = mode->GetFont(nField == FIELD_TEXT ? 0 : 1);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  cell.bottom += 1;
  std::string text;
  const int value = GetFieldText(nField, &text);
  CColorScheme* scheme = GetScheme();
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(scheme, 20));
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(scheme, 91));
  int textSlot = 27;
  int backSlot = 20;
  BOOL limit = FALSE;
  if (IsBbsPriceField(nField)) {
    BOOL dashes = FALSE;
    limit = PriceCellSlots(value, key->GetField(FIELD_REF_PRICE), key->GetField(FIELD_UPPER_LIMIT),
                           key->GetField(FIELD_LOWER_LIMIT), &textSlot, &backSlot, &dashes,
                           MarketPriceHasOwnColour());
    if (dashes) text = "--";
  } else if (nField == FIELD_BID_SIDE_TOTAL || nField == FIELD_ASK_SIDE_TOTAL) {
    if (value != FIELD_NO_VALUE) {
      // GetFieldText may have formatted the text already, and FormatInUnit needs the raw field
      // text, so the field is read again. The volume branch below does the same.
      key->GetFieldString(nField, text);
      FormatInUnit(key, nField, value, GetSymbolDisplayField(key), &text);
      if (!text.empty()) text = "(" + text + ")";
    }
  } else if (IsBbsVolumeField(nField)) {
    text = "--";
    const int v = key->GetFieldString(nField, text);
    FormatVolumeText(key, nField, v, &text);
  }
  pDC->SetTextColor(GetSchemeColor(scheme, textSlot));
  if (limit) {
    // The limit colour lies behind the text only.
    pDC->SetBkColor(GetSchemeColor(scheme, backSlot));
    // nAlign matters only here; the alignment used for drawing is chosen further down. A cell from
    // 100 to 160 with text 38 wide is narrowed to start at 122, while text wider than the cell
    // leaves it whole.
    if (nAlign == 2) {
      const int left = cell.right - W1(pDC, text);
      if (left >= cell.left) cell.left = left;
    }
  }
  cell.right = std::min(cell.right, table.right);
  int align = 2;
  FitCellText(pDC, font, &text, &align, cell, nField);
  // FitCellText may change the alignment. Truncatable fields go back to right-aligned, except on a
  // limit price, whose cell was already narrowed to its text.
  if (!limit && IsTruncatableField(nField)) align = 2;
  // Filled after the cell was cut at the table's right edge and before the text, which would
  // otherwise be painted over.
  if (limit) pDC->FillSolidRect(&cell, GetSchemeColor(scheme, backSlot));
  pDC->DrawText(text, &cell,
                static_cast<UINT>(align) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (oldFont) pDC->SelectObject(oldFont);
}

// ---- Clicks ----

int CTickBestBuySellWnd::HitTestCell(CPoint point) const {
  // The first recorded cell containing the point wins, and -1 means none. Labels and bars are not
  // recorded, so only value cells can be hit.
  for (const CellHit& hit : m_cellHits)
    if (hit.rect.PtInRect(point)) return hit.nField;
  return -1;
}

void CTickBestBuySellWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  const int field = HitTestCell(point);
  if (field >= 0) {
    if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this)))
      frame->SendSymbolPriceToPane(GetStockKey(), field, FALSE, -1);
  }
  CTickChildWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CTickBestBuySellWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The cursor message carries no client position, so it is read from the system and converted
  // before the cells are searched.
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  const int field = HitTestCell(point);
  if (field >= 0) {
    auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
    // Returning TRUE ends the handling, so the base class doesn't replace the cursor.
    if (frame && frame->SendSymbolPriceToPane(GetStockKey(), field, TRUE, -1)) return TRUE;
  }
  return CTickChildWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Notices ----

void CTickBestBuySellWnd::Repaint() {
  // Within a split page the pane is notified instead of the window being invalidated. Invalidating
  // without erasing is enough, as OnDraw fills the background itself.
  if (GetPageSplitInfo())
    NotifyPane(1);
  else if (GetSafeHwnd())
    Invalidate(FALSE);
}

BOOL CTickBestBuySellWnd::IsNoticeForSymbol(int nType, const void* pRecord, int nTickKind) {
  CStockKey* key = GetStockKey();
  if (!key || !pRecord) return FALSE;
  const CDataNotice notice(nType, pRecord);
  const std::string symbol = notice.Symbol();
  std::string id, readId;
  key->GetID(id);
  key->GetReadID(readId);
  // Either id of the symbol may match, ignoring case. An empty read id is left out, since it would
  // match a notice that has no symbol.
  const bool match = strcasecmp(symbol.c_str(), id.c_str()) == 0 ||
                     (!readId.empty() && strcasecmp(symbol.c_str(), readId.c_str()) == 0);
  if (!match) return FALSE;
  if (nType == MVS_Sunrise) return TRUE;
  if (nType == MVS_SymbolChange || nType == MVS_SymbolTick) {
    // A change or tick notice that lists no fields counts as relevant. A tick list change has no
    // such rule and must carry the symbol's kind or TICK_TRADES.
    if (notice.FieldCount() == 0) return TRUE;
    return notice.Carries(nTickKind) || notice.Carries(TICK_TRADES) ? TRUE : FALSE;
  }
  if (nType == MVS_SymbolTickListChange)
    return notice.Carries(nTickKind) || notice.Carries(TICK_TRADES) ? TRUE : FALSE;
  return FALSE;
}

void CTickBestBuySellWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  CStockKey* key = GetStockKey();
  if (!key) {
    // Without a symbol the notice can't be matched to anything, so the window is simply redrawn.
    Repaint();
    return;
  }
  const int kind = GetTickKind();
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      // Only the tick update is triggered here; no repaint is asked for.
      if (bCurrent && kind != -1) key->UpdateTick(kind, 0, 0);
      return;
    case MVS_Sunrise:
      if (IsNoticeForSymbol(nType, pRecord, kind) && GetSafeHwnd()) Invalidate(FALSE);
      return;
    case MVS_SymbolChange:
    case MVS_SymbolTick: {
      bool limitsChanged = false;
      if (nType == MVS_SymbolChange) {
        const int upper = key->GetField(FIELD_UPPER_LIMIT);
        const int lower = key->GetField(FIELD_LOWER_LIMIT);
        // The limits decide which prices get the limit colours, so a change in them repaints even
        // if the notice fails the symbol test below.
        if (upper != m_nLastUpper || lower != m_nLastLower) {
          m_nLastUpper = upper;
          m_nLastLower = lower;
          limitsChanged = true;
        }
      }
      // Types without a tick kind, such as 1 and 16, repaint on each of these notices without a
      // symbol check. Types with a kind need changed limits or a matching notice.
      if (kind == -1 && !limitsChanged)
        Repaint();
      else if (limitsChanged || IsNoticeForSymbol(nType, pRecord, kind))
        Repaint();
      return;
    }
    case MVS_SymbolTickListChange:
      if (IsNoticeForSymbol(nType, pRecord, kind)) Repaint();
      return;
    case MVS_InfoDataChange: {
      // For this notice the record is a plain 16-bit code, not a symbol record, so it must not go
      // through IsNoticeForSymbol. A null record counts as code 0, which matches neither case.
      const int code = pRecord ? *static_cast<const int16_t*>(pRecord) : 0;
      const int type = key->GetSymbolType();
      if ((code == 1 && type == 12) || (code == 5 && type == 27)) Repaint();
      return;
    }
    default:
      return;
  }
}

void CTickBestBuySellWnd::OnSymbolChanged() {
  CStockKey* key = GetStockKey();
  const int kind = GetTickKind();
  // Symbols without a tick kind skip the update and are only redrawn.
  if (key && kind != -1) key->UpdateTick(kind, 0, 0);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickBestBuySellWnd::OnActivate(BOOL bShown) {
  // Being shown is handled like a symbol change, which updates the tick and redraws; being hidden
  // does nothing.
  if (bShown) OnSymbolChanged();
}

void CTickBestBuySellWnd::OnDataReload() {
  if (!GetSafeHwnd()) return;
  Invalidate(FALSE);
  // Paints at once instead of waiting for the next paint message.
  UpdateWindow();
}
