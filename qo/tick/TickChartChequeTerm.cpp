/*
 * Draws the cheque rate charts of the tick window and runs the two pages that hold them, each with
 * a header bar above a chart pane. A term picked in the header becomes a new symbol for the pane,
 * and the quote date travels back from the chart to the header: by a sent message on the
 * symbol-rate page, by a direct call on the acc-rate page. The shared chart class turns raw rates
 * into labels, inspector rows and tips through the chequerate formatters, which expect the rate
 * scale for some texts and rate times 100 for others. The pages also route font, colour and print
 * requests, and lay the header out again after a font change because its height sets where the
 * chart begins.
 */
#include "qo/tick/TickChartChequeTerm.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/tick/TickModeData.h"
#include "win/Print.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneShared.h"
#include "qo/quote/QuoteFieldText.h"
#include "qo/tick/TickChartChequeRules.h"
#include "qo/tick/TickInspectorTexts.h"
#include "qo/ta/ToolAnchor.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/TextCase.h"

// The shared chart class is registered without dynamic creation, so a runtime class can create the
// two concrete charts and the two pages but not this base. The IsKindOf and DYNAMIC_DOWNCAST tests
// below rely on these entries naming the right parent.
IMPLEMENT_DYNAMIC(CTickChartChequeTermChartWnd, CTickChartModuleWnd)
IMPLEMENT_DYNCREATE(CTickChartChequeSymbolRateModuleWnd, CTickChartChequeTermChartWnd)
IMPLEMENT_DYNCREATE(CTickChartChequeAccRateModuleWnd, CTickChartChequeTermChartWnd)
IMPLEMENT_DYNCREATE(CTickChartChequeSymbolRateBaseModuleWnd, CTickChartBaseModuleWnd)
IMPLEMENT_DYNCREATE(CTickChartChequeAccRateBaseModuleWnd, CTickChartBaseModuleWnd)

namespace {

using pane::shared::MainFrameOf;
using chequerate::AddInspectorRow;

// The slots are indexes into the colour scheme, not colours; GetSchemeColor resolves them at each
// use, so a scheme change needs no update here.
constexpr int kCtmSlotBackground = 20;
constexpr int kCtmSlotText = 22;
constexpr int kCtmSlotFlat = 27;
constexpr int kCtmSlotChart = 41;
constexpr UINT kCtmDateCaption = 60202;
constexpr UINT kCtmAccDateCaption = 60323;
constexpr UINT kCtmToolInspector = 13;

// LocalDateText expects its caller to have ruled out a missing date, so zero, negative values and
// INT_MIN end here as the placeholder.
std::string CtmDateText(int value) {
  if (value == 0 || value == INT_MIN || value < 0) return "--/--/--";
  return chequerate::LocalDateText(value);
}

// Takes seconds since midnight: 48615 gives 13 hours, 48615 / 60 % 60 = 30 minutes and 15 seconds,
// so "13:30:15". Zero counts as missing, which means that midnight itself shows the placeholder.
std::string CtmTimeText(int seconds) {
  if (seconds < 1 || seconds == INT_MIN) return "--:--:--";
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace

// ---- Term charts ----

std::string CTickChartChequeTermChartWnd::FormatRateField(CStockKey* pKey, int nField) {
  // Without a key the result is an empty string, while FormatRateTick gives "--"; callers that
  // join texts must allow for both.
  if (!pKey) return std::string();
  return chequerate::FormatRateValue(GetQuoteField(pKey, nField), pKey->GetDecimalPt());
}

std::string CTickChartChequeTermChartWnd::FormatRateTick(CStockKey* pKey, int nListKind, int nIndex,
                                                         int nField) {
  if (!pKey) return "--";
  const int value = GetTickField(pKey, nListKind, nIndex, nField);
  // Changes need their own formatter because FormatRateValue turns any negative value into "--".
  // With six decimals a change of 5 reads "+0.0005", and a fall keeps its minus sign.
  if (nField == FIELD_CHANGE || nField == FIELD_CHANGE_RATIO)
    return chequerate::FormatRateChange(value, pKey->GetDecimalPt());
  return chequerate::FormatRateValue(value, pKey->GetDecimalPt());
}

std::string CTickChartChequeTermChartWnd::GetDateText(CStockKey* pKey) {
  return pKey ? CtmDateText(GetQuoteField(pKey, 3)) : "--/--/--";
}

// Chooses who fills the grid. A reference position other than 3 goes to the base class; at
// position 3, category 0 gets the rate labels, category 1 gets an empty grid and the rest go to
// the base class.
BOOL CTickChartChequeTermChartWnd::CalcPriceGrid(CDC* pDC) {
  // Cleared before any return, so that DrawPriceGridLinear falls back to the base drawing unless
  // CalcRateLabels runs to its end in this pass. A stale TRUE would make it divide base-class grid
  // values by 100.
  m_bRateGrid = FALSE;
  CStockKey* key = GetStockKey();
  int position = 0, kind = 0;
  if (!key || !GetRefPosition(key, &position, &kind) || position != 3)
    return CTickChartWnd::CalcPriceGrid(pDC);
  int category = 0;
  GetSymbolCategory(key, &category);
  if (category == 0) return CalcRateLabels(pDC, key, 0);
  if (category == 1) {
    // INT_MIN marks an unused grid entry, so filling the array with it leaves no label of an
    // earlier symbol behind.
    std::fill(std::begin(m_nPriceGrid), std::end(m_nPriceGrid), INT_MIN);
    return FALSE;
  }
  return CTickChartWnd::CalcPriceGrid(pDC);
}

// Walks up from the lowest price in uniform steps, keeps the rows that have room for their text,
// and adds the highest price last. With a minimum of 16400, a maximum of 16600, a step of 50 and
// enough height, the rows are 16400, 16450, 16500, 16550 and then 16600, stored as 1640000 to
// 1660000.
BOOL CTickChartChequeTermChartWnd::CalcRateLabels(CDC* pDC, CStockKey* pKey, int) {
  RECT area{};
  int h = 0;
  if (!pKey || !GetPriceAreaRect(pDC, &area) || !GetLineHeight(pDC, &h)) return FALSE;
  int step = 0, count = 0;
  // A step of zero or less is refused, since the walk below would then stay on one price or move
  // downwards.
  if (!UniformTickGrid(pKey, area, h, &step, &count) || step <= 0) return FALSE;
  // The unused tail must hold INT_MIN because the drawing loop stops at the first such entry.
  std::fill(std::begin(m_nPriceGrid), std::end(m_nPriceGrid), INT_MIN);
  RECT upper{}, lower{};
  int top = 0, bottom = 0, ref = 0;
  BOOL single = TRUE;
  if (!GetPricePaintFrame(pKey, area, &upper, &lower, &top, &bottom, &ref, &single)) return FALSE;
  auto yOf = [&](int v) { return YOfPrice(v, upper, lower, ref, top, bottom, single); };
  const int yMax = yOf(m_nPriceMax);
  // There is no earlier label for the first row to keep clear of, so the comparison starts from a
  // y far down the window. Prices rise as y falls, hence lastY - y is the gap to the label below.
  int lastY = 3000;
  int n = 0;
  // The bound of 9 keeps one more entry free for the maximum, which is written at index n after
  // the loop; m_nPriceGrid therefore needs at least ten entries.
  for (int j = 0; j < count + 2 && n < 9; ++j) {
    const int v = m_nPriceMin + j * step;
    const int y = yOf(v);
    // A row must be more than a text line plus one pixel above the last kept label and as far
    // below the maximum's row, otherwise the texts would overlap. With a line height of 12, gaps
    // of 14 pixels pass and gaps of 13 do not.
    if (h + 1 < lastY - y && h + 1 < y - yMax && v < m_nPriceMax) {
      m_nPriceGrid[n++] = v * 100;
      lastY = y;
    }
  }
  m_nPriceGrid[n] = m_nPriceMax * 100;
  // In this volume mode the overlay takes the bottom third of the price area: for an area from 0
  // to 300 it starts at 200.
  if (m_nVolumeMode == 2) m_nVolumeOverlayTop = area.bottom - (area.bottom - area.top) / 3;
  // Set last, once the grid is complete, because this flag tells the drawing code that the entries
  // are scaled by 100.
  m_bRateGrid = TRUE;
  return TRUE;
}

void CTickChartChequeTermChartWnd::DrawPriceGridLinear(CDC* pDC, CStockKey* pKey,
                                                       const CRect& rcLabels, const CRect& rcPrice,
                                                       int nScaleKind) {
  if (!m_bRateGrid) {
    CTickChartWnd::DrawPriceGridLinear(pDC, pKey, rcLabels, rcPrice, nScaleKind);
    return;
  }
  // The rate labels hold their values times 100: the rows use the value, the text the label.
  CFontRef* font = nullptr;
  if (!pDC || !pKey || !GetChartFont(&font, FALSE)) return;
  RECT upper{}, lower{};
  int top = 0, bottom = 0, ref = 0;
  BOOL single = TRUE;
  if (!GetPricePaintFrame(pKey, rcPrice, &upper, &lower, &top, &bottom, &ref, &single)) return;
  // The pen is local and is selected into the DC, so the old pen has to go back before the
  // function ends. The loop leaves by break or continue, not by return, for that reason.
  CPen grid(PS_DOT, 1, GetSchemeColor(GetScheme(), 42));
  CPen* old = pDC->SelectObject(&grid);
  for (int stored : m_nPriceGrid) {
    if (stored == INT_MIN) break;
    // Undoes the scaling of CalcRateLabels: 1650000 becomes 16500, the unit of m_nPriceMin,
    // m_nPriceMax and YOfPrice. Passing the stored number to YOfPrice would place the line far
    // outside the area.
    const int v = stored / 100;
    if (v < m_nPriceMin || v > m_nPriceMax) continue;
    const int y = YOfPrice(v, upper, lower, ref, top, bottom, single);
    pDC->MoveTo(rcPrice.left + 1, y);
    pDC->LineTo(rcPrice.right - 1, y);
    DrawPriceLabel(pDC, pKey, font, stored, rcLabels, y, FALSE);
  }
  pDC->SelectObject(old);
}

// Builds the label's text first and then picks its colours, since the limit test compares the
// finished text with the limit texts. nPrice is expected in label scale, which for rate grids is
// the rate times 100.
void CTickChartChequeTermChartWnd::DrawPriceLabel(CDC* pDC, CStockKey* pKey, CFontRef* pFont,
                                                  int nPrice, const CRect& rcLabels, int y,
                                                  BOOL bPercent) {
  if (!pDC || !pKey || !pFont) return;
  int position = 0, kind = 0;
  if (!GetRefPosition(pKey, &position, &kind)) return;
  std::string text;
  if (IsAccRate() && IsIndexLike(pKey))
    text = FormatScaledValue(pKey, nPrice, FALSE);
  else
    text = chequerate::FormatRateLabel(nPrice, pKey->GetDecimalPt());
  // On the acc-rate chart a percent scale replaces the text by the distance from the reference: a
  // price of 10100 against 10000 reads "1.00%". A missing or zero reference draws no label, which
  // also avoids the division by zero.
  if (IsAccRate() && bPercent) {
    BOOL found = FALSE;
    const int mid = GetRefPrice(pKey, &found);
    if (!found || nPrice == INT_MIN || mid == 0) return;
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2f%%", (nPrice - mid) * 100.0 / mid);
    text = ratio;
  }
  std::string upLimit, downLimit;
  GetQuoteFieldString(pKey, 10, &upLimit, 0);
  GetQuoteFieldString(pKey, 11, &downLimit, 0);
  int ref = GetQuoteField(pKey, 6);
  // The reference has to be in the label's scale before the two are compared: 16500 becomes
  // 1650000, so a label of 1655000 counts as above it. INT_MIN is left alone because multiplying
  // it would overflow.
  if (position == 3 && ref != INT_MIN) ref *= 100;
  int slot = kCtmSlotFlat;
  int back = kCtmSlotBackground;
  // A limit match sets both slots and ends the choice. Otherwise they keep the defaults given
  // above, and the price is coloured 28 above the reference, 29 below it and flat when equal; zero
  // and INT_MIN stay flat.
  if (!chequerate::LimitLabelSlots(text, upLimit, downLimit, &slot, &back) &&
      nPrice != 0 && nPrice != INT_MIN)
    slot = nPrice > ref ? 28 : nPrice < ref ? 29 : kCtmSlotFlat;
  tickmodule::DrawLabelText(pDC, pFont, text, rcLabels, y, GetSchemeColor(GetScheme(), slot),
                            GetSchemeColor(GetScheme(), back));
}

// Fills the rows from the top and returns how many were written. There are five basic rows, two
// more with volume and another two for the acc-rate chart outside tick mode, so pRows needs room
// for nine.
int CTickChartChequeTermChartWnd::GetInspectorRows(int nTick, CStockKey* pKey,
                                                   std::string (*pRows)[4], BOOL, double, BOOL,
                                                   const RECT&) {
  if (!pKey || !pRows) return 0;
  // An index outside the tick list still yields the same rows, with the symbol's name and the text
  // of string 39119 in place of the values, so the inspector keeps its height when no tick is
  // under the cursor.
  const bool has = nTick >= 0 && nTick < GetTickRecordCount(pKey, m_nTickListKind);
  const std::string none = win::LoadStringText(39119);
  const int list = m_nTickListKind;
  int n = 0;
  std::string name;
  pKey->GetName(name);
  AddInspectorRow(pRows, &n, 39016, name, kCtmSlotFlat);
  const int time = has ? GetTickField(pKey, list, nTick, 47) : INT_MIN;
  AddInspectorRow(pRows, &n, 39122, has ? CtmTimeText(time) : none, kCtmSlotFlat);
  const int rate = has ? GetTickField(pKey, list, nTick, 48) : INT_MIN;
  AddInspectorRow(pRows, &n, 39001, has ? FormatRateTick(pKey, list, nTick, 48) : none,
            has ? ColorByReference(GetQuoteField(pKey, 6), rate) : kCtmSlotFlat);
  const int change = has ? GetTickField(pKey, list, nTick, 78) : INT_MIN;
  // One slot serves both the change and its ratio, so the two rows agree in colour even when the
  // ratio has no value.
  const int changeSlot = has ? ColorBySign(change) : kCtmSlotFlat;
  AddInspectorRow(pRows, &n, 40001, has ? FormatRateTick(pKey, list, nTick, 78) : none, changeSlot);
  std::string ratio = none;
  // A return value of INT_MIN means that the tick has no ratio; the row then shows "--", which
  // differs from the text for no tick at all.
  if (has && GetTickFieldString(pKey, list, nTick, 79, &ratio, 0) == INT_MIN) ratio = "--";
  AddInspectorRow(pRows, &n, 40002, ratio, changeSlot);
  if (HasVolume()) {
    std::string unit;
    GetSymbolTypeText(pKey, unit);
    auto volumeText = [&](int v) {
      if (v == INT_MIN) return std::string("--");
      std::string out;
      FormatKeyFieldNumber(pKey, &out, v, 51);
      return out + unit;
    };
    AddInspectorRow(pRows, &n, 39005, has ? volumeText(GetTickField(pKey, list, nTick, 51)) : none,
              has ? ColorByTickDirection(pKey, nTick) : kCtmSlotFlat);
    AddInspectorRow(pRows, &n, 39006, has ? volumeText(GetTickField(pKey, list, nTick, 52)) : none,
              kCtmSlotFlat);
    if (IsAccRate() && !m_bTickMode) {
      // Rounds the tick down to its minute: 34259 is 09:30:59, 34259 % 60 is 59, and 34200
      // remains, shown as "09:30:00".
      const int minute = time < 1 || time == INT_MIN ? INT_MIN : time - time % 60;
      char text[16] = "--:--:--";
      if (minute != INT_MIN)
        std::snprintf(text, sizeof text, "%02d:%02d:00", minute / 3600, minute / 60 % 60);
      AddInspectorRow(pRows, &n, 39125, has ? text : none, kCtmSlotFlat);
      // FindMinuteRecord takes the time by address, so it works on a copy and the rounded minute
      // stays as it was.
      int t = minute;
      int index = -1;
      // The minute's volume starts as "0" and is replaced when a minute record is found. Without
      // one it turns to "--" if the tick's own volume is negative, which includes INT_MIN.
      std::string volume = "0";
      if (minute != INT_MIN && FindMinuteRecord(&t, &index) && index >= 0)
        volume = volumeText(GetTickField(pKey, m_nMinuteListKind, index, 515));
      else if (GetTickField(pKey, list, nTick, 51) < 0)
        volume = "--";
      AddInspectorRow(pRows, &n, 39126, has ? volume : none, kCtmSlotFlat);
    }
  }
  return n;
}

// The base class fills both texts first, and only the value text of area 0 is then rewritten. The
// time text and the other areas keep what the base class gave, and a FALSE from it is passed on
// untouched.
BOOL CTickChartChequeTermChartWnd::GetYValueText(int nArea, CStockKey* pKey, double dValue,
                                                 int nIndex, std::string* pValueText,
                                                 std::string* pTimeText, BOOL bWithUnit) {
  if (!CTickChartModuleWnd::GetYValueText(nArea, pKey, dValue, nIndex, pValueText, pTimeText,
                                          bWithUnit))
    return FALSE;
  CTickModeData* mode = GetModeData();
  if (nArea != 0 || !mode) return TRUE;
  // The fraction is cut off, so 16500.7 counts as 16500. The price formatters below get this value
  // times 100, while FormatRateValue does that scaling itself and must get the plain rate.
  const int v = static_cast<int>(dValue);
  if (bWithUnit) {
    pKey->GetPriceString(v * 100, *pValueText, 1);
  } else if (mode->GetYLabel() == 2) {
    // The change ratio against the reference, as the chart gives it.
  } else if (IsAccRate()) {
    *pValueText = chequerate::FormatRateValue(v, pKey->GetDecimalPt());
  } else {
    *pValueText = chequerate::AsFourDecimals(
        IsIndexLike(pKey) ? FormatScaledValue(pKey, v * 100, TRUE)
                          : CTickChartWnd::FormatScalePrice(pKey, v * 100.0));
  }
  return TRUE;
}

void CTickChartChequeTermChartWnd::GetAnchorTipText(int nArea, const ToolAnchor* pAnchor,
                                                    std::string* pText) {
  CStockKey* key = GetStockKey();
  // The indicator area's point is the chart's to map onto a tick.
  if (nArea == 2 || !key || !pAnchor || !pText) {
    CTickChartModuleWnd::GetAnchorTipText(nArea, pAnchor, pText);
    return;
  }
  // In this method nTime is used as an index into the tick list, not as a clock time, and is
  // checked against the record count before use.
  const int tick = pAnchor->nTime;
  const int list = m_nTickListKind;
  // An index outside the list leaves the caller's text as it was.
  if (nArea < 0 || nArea > 2 || tick < 0 || tick >= GetTickRecordCount(key, list)) return;
  // Missing and negative numbers read as zero in the tip, whereas the inspector shows "--" for a
  // missing volume.
  auto number = [&](int field) {
    int value = GetTickField(key, list, tick, field);
    if (value < 0 || value == INT_MIN) value = 0;
    std::string text;
    FormatKeyFieldNumber(key, &text, value, field);
    return text;
  };
  std::string name, time;
  key->GetName(name);
  GetTickFieldString(key, list, tick, FIELD_TIME, &time, m_bTickMode ? 0 : 1);
  // The template receives nine arguments in this order: name, time, rate, tick volume, open, high,
  // low, reference and total volume. Changing the order here means changing the kBarTip text with
  // it.
  std::vector<std::string> args{name, time, FormatRateTick(key, list, tick, FIELD_LAST_PRICE),
                                number(FIELD_TICK_VOLUME)};
  for (int field : {FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE, FIELD_REF_PRICE})
    args.push_back(FormatRateField(key, field));
  args.push_back(number(FIELD_TOTAL_VOLUME));
  *pText = tick_texts::FillTemplate(win::LoadStringText(tick_texts::kBarTip), args);
}

// The parent pane takes the focus before the click is handled. The call then goes straight to
// CTickChartWnd, not through CTickChartModuleWnd.
void CTickChartChequeTermChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CWnd* pane = GetParentPane())
    if (pane->GetSafeHwnd()) pane->SetFocus();
  CTickChartWnd::OnLButtonDown(nFlags, point);
}

// ---- The symbol-rate chart ----

void CTickChartChequeSymbolRateModuleWnd::OnMVDataNotify(int nType, const void* pRecord,
                                                         BOOL bCurrent) {
  // The base class handles the record first, so the date read afterwards comes from the state
  // after the update.
  CTickChartModuleWnd::OnMVDataNotify(nType, pRecord, bCurrent);
  SendDateText();
}

// Data notices can come in quick succession while the date seldom changes, so the last text is
// kept and an equal one ends the call. TRUE reports that the text changed.
BOOL CTickChartChequeSymbolRateModuleWnd::SendDateText() {
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  const std::string text = GetDateText(key);
  if (text == m_strLastDate) return FALSE;
  m_strLastDate = text;
  CWnd* pane = GetParentPane();
  CWnd* page = pane ? pane->GetParent() : nullptr;
  // The message carries the address of a member string. SendMessage returns after the page has
  // handled it, so the pointer holds for that time; posting the message instead, or keeping the
  // pointer in the receiver, would break this.
  if (page && page->GetSafeHwnd())
    page->SendMessage(QOM_CHEQUE_DATE_TEXT, 0, reinterpret_cast<LPARAM>(&m_strLastDate));
  return TRUE;
}

// Paints in layers from the background up: chart area, scales, volume and price, indicator, then
// the drawing tools on top. Without a key or a layout the window shows just its background.
void CTickChartChequeSymbolRateModuleWnd::OnDraw(CDC* pDC) {
  // The reduced painting of the money-market chart, without its title band.
  if (!pDC || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC)) || !GetScheme()) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  // Drawing goes to the pane's buffer when there is one and is copied over in one go at the end,
  // which avoids flicker. Without a buffer the same steps draw on the window directly and the copy
  // is skipped.
  CDC* dc = buffer ? buffer : pDC;
  dc->FillSolidRect(&client, GetSchemeColor(GetScheme(), kCtmSlotBackground));
  CStockKey* key = GetStockKey();
  TickLayout layout;
  if (key && CalcLayout(dc, client, &layout)) {
    dc->FillSolidRect(&layout.chart, GetSchemeColor(GetScheme(), kCtmSlotChart));
    tickpaint::DrawScaleLayers(this, dc, key, layout);
    DrawVolumeAndPrice(dc, layout.price, layout.volume, layout.chart);
    DrawIndicator(dc, layout.indicator);
    CToolMgr* mgr = GetToolMgr();
    if (mgr && !IsToolDrawSuppressed()) mgr->DrawTools(this, dc, 0);
  }
  if (dc != pDC) pDC->BitBlt(0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
}

// ---- The acc-rate chart ----

void CTickChartChequeAccRateModuleWnd::SendDateToHeader() {
  CWnd* pane = GetParentPane();
  auto* page =
      pane ? DYNAMIC_DOWNCAST(CTickChartChequeAccRateBaseModuleWnd, pane->GetParent()) : nullptr;
  if (page && page->GetHeaderBar().GetSafeHwnd())
    page->GetHeaderBar().SetDateText(GetDateText(GetStockKey()));
}

void CTickChartChequeAccRateModuleWnd::OnMVDataNotify(int nType, const void* pRecord,
                                                      BOOL bCurrent) {
  CTickChartModuleWnd::OnMVDataNotify(nType, pRecord, bCurrent);
  SendDateToHeader();
}

void CTickChartChequeAccRateModuleWnd::DrawPriceLabel(CDC* pDC, CStockKey* pKey, CFontRef* pFont,
                                                      int nPrice, const CRect& rcLabels, int y,
                                                      BOOL bPercent) {
  // Painting a label is a second occasion, beside the data notice, for bringing the header's date
  // up to date, so a repaint suffices when no new record arrives.
  SendDateToHeader();
  CTickChartChequeTermChartWnd::DrawPriceLabel(pDC, pKey, pFont, nPrice, rcLabels, y, bPercent);
}

// ---- The symbol-rate page ----

const char* const CTickChartChequeSymbolRateBaseModuleWnd::kTermSymbols[5] = {
    "rit01.tw", "rit03.tw", "rit06.tw", "rit09.tw", "rit12.tw"};

// The page and its pane must carry the same module kind, and both get it here, before any window
// exists.
CTickChartChequeSymbolRateBaseModuleWnd::CTickChartChequeSymbolRateBaseModuleWnd() {
  m_nModuleKind = kTickModuleSymbolRate;
  m_chartPane.SetModuleKind(kTickModuleSymbolRate);
}

CTickChartChequeSymbolRateBaseModuleWnd::~CTickChartChequeSymbolRateBaseModuleWnd() = default;

// The result doubles as the offset from kFirstRadioId, so the order of kTermSymbols must match the
// order of the radio buttons. Case is ignored; an unknown symbol gives -1.
int CTickChartChequeSymbolRateBaseModuleWnd::FindTerm(const std::string& symbol) {
  for (int i = 0; i < 5; ++i)
    if (win::EqualNoCase(symbol, kTermSymbols[i])) return i;
  return -1;
}

// The base class goes first so that the chart pane's symbol can be read below. Colours and fonts
// are set before the layout, because the bar's height depends on its fonts; -1 makes the window
// creation fail.
int CTickChartChequeSymbolRateBaseModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChartBaseModuleWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_headerBar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0))
    return -1;
  m_headerFont.ResetSize();
  CMainFrameHost* frame = MainFrameOf(this);
  CColorScheme* colors = frame ? frame->GetColorTable() : nullptr;
  m_headerBar.SetBkColor(GetSchemeColor(colors, kCtmSlotBackground));
  m_headerBar.SetTextColor(GetSchemeColor(colors, kCtmSlotText));
  ApplyHeaderFonts();
  const int term = FindTerm(m_chartPane.GetModuleSymbolID());
  // Selects the radio button through its command, as a click would. A symbol outside the five
  // terms gives -1, which is raised to 0 and so selects the first term.
  m_headerBar.SendMessage(WM_COMMAND, CCtrlWnd::kFirstRadioId + std::max(term, 0), 0);
  LayoutChildren();
  return 0;
}

void CTickChartChequeSymbolRateBaseModuleWnd::OnDestroy() {
  if (m_headerBar.GetSafeHwnd()) m_headerBar.DestroyWindow();
  CTickChartBaseModuleWnd::OnDestroy();
}

void CTickChartChequeSymbolRateBaseModuleWnd::LayoutChildren() {
  // Size messages can arrive while the page is still being created, before the header exists; the
  // layout then waits for the call at the end of OnCreate.
  if (!GetSafeHwnd() || !m_headerBar.GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  m_headerBar.RecalcLayout();
  // The bar gets at most the client height and the chart what is left, down to zero: with a bar of
  // 40, a height of 300 leaves 260, while a height of 25 gives the bar 25 and the chart 0.
  const int h = std::min(rc.Height(), m_headerBar.GetLayoutRect().Height());
  m_headerBar.MoveWindow(0, 0, rc.Width(), h, TRUE);
  if (m_chartPane.GetSafeHwnd())
    m_chartPane.MoveWindow(0, h, rc.Width(), std::max(0, static_cast<int>(rc.Height()) - h), TRUE);
}

void CTickChartChequeSymbolRateBaseModuleWnd::OnSize(UINT nType, int cx, int cy) {
  // Calls CChildViewWnd directly instead of CTickChartBaseModuleWnd, since this page places the
  // pane itself below its header.
  CChildViewWnd::OnSize(nType, cx, cy);
  LayoutChildren();
}

LRESULT CTickChartChequeSymbolRateBaseModuleWnd::OnDateText(const std::string* pText) {
  if (pText && m_headerBar.GetSafeHwnd()) m_headerBar.SetDateText(*pText);
  return 0;
}

// Turns the button's offset into a symbol and gives it to the pane. The range test protects the
// table of five even if the header were to have more buttons.
void CTickChartChequeSymbolRateBaseModuleWnd::OnTermCommand(UINT nID) {
  const int index = static_cast<int>(nID) - CCtrlWnd::kFirstRadioId;
  const std::string symbol = index >= 0 && index < 5 ? kTermSymbols[index] : "";
  m_chartPane.SetPaneSymbol(symbol);
  CMainFrameHost* frame = MainFrameOf(this);
  CToolMgr* mgr = frame ? frame->GetToolMgr() : nullptr;
  // With the inspector tool active the pane takes the focus back from the header button just
  // pressed.
  if (mgr && mgr->GetCurrentToolId() == kCtmToolInspector && m_chartPane.GetSafeHwnd())
    m_chartPane.SetFocus();
}

BOOL CTickChartChequeSymbolRateBaseModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                                        LRESULT* pResult) {
  // The date message belongs to this page alone and is answered before the base class sees it. A
  // colour change goes to the base class first, and the header is then recoloured from the frame's
  // table.
  if (message == QOM_CHEQUE_DATE_TEXT) {
    *pResult = OnDateText(reinterpret_cast<const std::string*>(lParam));
    return TRUE;
  }
  const BOOL handled = CTickChartBaseModuleWnd::OnMessage(message, wParam, lParam, pResult);
  if (message == QOM_COLOR_CHANGED) {
    CMainFrameHost* frame = MainFrameOf(this);
    CColorScheme* colors = frame ? frame->GetColorTable() : nullptr;
    m_headerBar.SetBkColor(GetSchemeColor(colors, kCtmSlotBackground));
    m_headerBar.SetTextColor(GetSchemeColor(colors, kCtmSlotText));
    Invalidate();
  }
  return handled;
}

// Sets the fonts but does not move anything, so callers run LayoutChildren afterwards. A font that
// cannot be had leaves the bar's present one in place.
void CTickChartChequeSymbolRateBaseModuleWnd::ApplyHeaderFonts() {
  CFontRef* title = m_headerFont.GetScaledFont(1, 0);
  CFontRef* body = m_headerFont.GetFont(0);
  if (title && title->GetFont()) m_headerBar.SetTitleFont(title->GetFont());
  if (body && body->GetFont()) m_headerBar.SetBodyFont(body->GetFont());
}

// The pane receives the command as a message and the header keeps a font size of its own, so both
// are stepped here to stay together. Any id other than larger or smaller resets the size, which is
// why callers check the range first.
void CTickChartChequeSymbolRateBaseModuleWnd::OnFontCommand(UINT nID) {
  if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(WM_COMMAND, nID, 0);
  if (nID == ID_FONT_SIZE_LARGER)
    m_headerFont.SizeUp();
  else if (nID == ID_FONT_SIZE_SMALLER)
    m_headerFont.SizeDown();
  else
    m_headerFont.ResetSize();
  ApplyHeaderFonts();
  LayoutChildren();
}

BOOL CTickChartChequeSymbolRateBaseModuleWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (static_cast<int>(id) >= CCtrlWnd::kFirstRadioId &&
      static_cast<int>(id) < CCtrlWnd::kFirstRadioId + CCtrlWnd::kRadioCount) {
    OnTermCommand(id);
    return TRUE;
  }
  // An lParam of zero means a menu or accelerator, not a control's notice. The range test needs
  // the three font ids to be consecutive, with the larger one first and the reset last.
  if (lParam == 0 && id >= ID_FONT_SIZE_LARGER && id <= ID_FONT_SIZE_RESET) {
    OnFontCommand(id);
    return TRUE;
  }
  return CTickChartBaseModuleWnd::OnCommand(wParam, lParam);
}

BOOL CTickChartChequeSymbolRateBaseModuleWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                                       void* pHandlerInfo) {
  // The main frame's font commands come routed here, not as WM_COMMAND.
  if (nCode == CN_COMMAND && nID >= ID_FONT_SIZE_LARGER && nID <= ID_FONT_SIZE_RESET) {
    OnFontCommand(nID);
    // TRUE ends the routing, so the base class does not apply the same font step a second time.
    return TRUE;
  }
  return CTickChartBaseModuleWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Prints the header, shifts the origin down by its scaled height and prints the chart there. With
// a scale of 3 and a bar of 40 the chart starts 120 device units lower.
void CTickChartChequeSymbolRateBaseModuleWnd::PrintPage(CDC* pDC, int nPrintKind,
                                                        CPrintInfo* pInfo) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  const tickmodule::PrintFit fit = tickmodule::ApplyPrintFit(pDC, rc, nPrintKind, 300, 400, 150);
  m_headerBar.Print(pDC);
  CRect bar;
  m_headerBar.GetClientRect(&bar);
  pDC->OffsetViewportOrg(0, fit.nScale * bar.Height());
  if (m_chartPane.GetSafeHwnd()) m_chartPane.PrintDraw(pDC, fit.nScale);
  // Takes back the header shift together with the fit's own dx and dy, so the DC's origin is where
  // the caller had it.
  pDC->OffsetViewportOrg(-fit.dx, -fit.dy - fit.nScale * bar.Height());
  (void)pInfo;
}

// ---- The acc-rate page ----

CTickChartChequeAccRateBaseModuleWnd::CTickChartChequeAccRateBaseModuleWnd() {
  m_nModuleKind = kTickModuleAccRate;
  m_chartPane.SetModuleKind(kTickModuleAccRate);
  const char* const symbols[5] = {"ri01.tw", "ri03.tw", "ri06.tw", "ri09.tw", "ri12.tw"};
  for (int i = 0; i < 5; ++i) m_termSymbols[i] = symbols[i];
}

CTickChartChequeAccRateBaseModuleWnd::~CTickChartChequeAccRateBaseModuleWnd() = default;

// An unknown symbol gives 5, one past the last term, where the symbol-rate page's FindTerm gives
// -1. SelectTerm ignores that index.
int CTickChartChequeAccRateBaseModuleWnd::FindTerm(const std::string& symbol) const {
  for (int i = 0; i < 5; ++i)
    if (win::EqualNoCase(symbol, m_termSymbols[i])) return i;
  return 5;
}

int CTickChartChequeAccRateBaseModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChartBaseModuleWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CTickModeData* settings = GetPaneSettings();
  if (!settings) return -1;
  std::string symbol;
  settings->GetSymbolID(symbol);
  // The selection is set before the bar's window is created, so the bar comes up showing the term
  // of the stored symbol.
  m_headerBar.SetSelIndex(FindTerm(symbol));
  if (!m_headerBar.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this,
                          kHeaderId))
    return -1;
  CRect rc;
  GetClientRect(&rc);
  LayoutChildren(rc);
  return 0;
}

void CTickChartChequeAccRateBaseModuleWnd::OnDestroy() {
  if (m_headerBar.GetSafeHwnd()) m_headerBar.DestroyWindow();
  if (m_chartPane.GetSafeHwnd()) m_chartPane.DestroyWindow();
  CTickChartBaseModuleWnd::OnDestroy();
}

// The bar works out its own rectangle within rc, and the chart begins at its bottom edge: in a
// height of 300, a bar ending at 40 leaves 260 for the chart.
void CTickChartChequeAccRateBaseModuleWnd::LayoutChildren(const CRect& rc) {
  if (!m_headerBar.GetSafeHwnd()) return;
  const CRect bar = m_headerBar.Layout(rc.left, rc.top, rc.right, rc.bottom, TRUE);
  m_headerBar.MoveWindow(&bar, TRUE);
  if (m_chartPane.GetSafeHwnd())
    m_chartPane.MoveWindow(rc.left, bar.bottom, rc.Width(), rc.bottom - bar.bottom, TRUE);
}

void CTickChartChequeAccRateBaseModuleWnd::OnSize(UINT, int cx, int cy) {
  LayoutChildren(CRect(0, 0, cx, cy));
}

CModeData* CTickChartChequeAccRateBaseModuleWnd::GetBtnWndModeData() { return GetPaneSettings(); }

// Switches the pane to the term's symbol and then sends the date at once, so the header does not
// show the old symbol's date until the next data notice.
void CTickChartChequeAccRateBaseModuleWnd::SelectTerm(int nIndex) {
  if (!GetPaneSettings() || nIndex < 0 || nIndex >= 5) return;
  m_chartPane.SetPaneSymbol(m_termSymbols[nIndex]);
  if (m_headerBar.GetSafeHwnd())
    if (auto* chart = DYNAMIC_DOWNCAST(CTickChartChequeAccRateModuleWnd, m_chartPane.GetChild(0)))
      chart->SendDateToHeader();
  CToolMgr* mgr = m_chartPane.GetToolMgr();
  if (mgr && mgr->GetCurrentToolId() == kCtmToolInspector && m_chartPane.GetSafeHwnd())
    m_chartPane.SetFocus();
}

BOOL CTickChartChequeAccRateBaseModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                                     LRESULT* pResult) {
  const BOOL handled = CTickChartBaseModuleWnd::OnMessage(message, wParam, lParam, pResult);
  if (message == QOM_COLOR_CHANGED && m_headerBar.GetSafeHwnd()) m_headerBar.OnColorChanged();
  return handled;
}

BOOL CTickChartChequeAccRateBaseModuleWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // The base class runs first so that the new font size is in force when the bar is measured
  // again. Its result is returned unchanged, as the layout is an addition and not the handling of
  // the command.
  const BOOL handled = CTickChartBaseModuleWnd::OnCommand(wParam, lParam);
  if (lParam == 0 && id >= ID_FONT_SIZE_LARGER && id <= ID_FONT_SIZE_RESET && GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    LayoutChildren(rc);
  }
  return handled;
}

BOOL CTickChartChequeAccRateBaseModuleWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                                    void* pHandlerInfo) {
  const BOOL handled = CTickChartBaseModuleWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  // A routed font command resizes the bar's texts too.
  if (nCode == CN_COMMAND && nID >= ID_FONT_SIZE_LARGER && nID <= ID_FONT_SIZE_RESET &&
      GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    LayoutChildren(rc);
  }
  return handled;
}

// Writes the frame's title at the left and the page count at the right of one shared line. The
// coordinates are half device units, because PrintPage doubles the scale: a width of 4950 gives a
// right edge of 2400, which lands at 4800 on the paper.
void CTickChartChequeAccRateBaseModuleWnd::DrawPrintHeader(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  const int horz = pDC->GetDeviceCaps(HORZRES);
  CTickModeData* settings = GetPaneSettings();
  CFontRef* font = settings ? settings->GetFont(0) : nullptr;
  // The old font is remembered only if a new one was selected, so the restore at the end is
  // skipped when the settings supply no font.
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldBack = pDC->SetBkColor(RGB(255, 255, 255));
  CMainFrameHost* frame = MainFrameOf(this);
  const COLORREF oldText =
      pDC->SetTextColor(GetSchemeColor(frame ? frame->GetColorTable() : nullptr, 46));
  CRect rc(75, 15, (horz - 150) / 2, 100);
  std::string title;
  if (frame) frame->GetWindowText(title);
  pDC->DrawText(title, &rc, DT_SINGLELINE | DT_LEFT | DT_TOP);
  char page[128];
  // String 47021 is used as the format itself and must take exactly two integers, the current page
  // and the page total. The total is 0 when there is no print dialog data to ask.
  std::snprintf(page, sizeof page, win::LoadStringText(47021).c_str(),
                static_cast<int>(pInfo->m_nCurPage),
                pInfo->m_pPD ? static_cast<int>(pInfo->GetMaxPage()) : 0);
  pDC->DrawText(page, &rc, DT_SINGLELINE | DT_RIGHT | DT_TOP);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CTickChartChequeAccRateBaseModuleWnd::DrawPrintTime(CDC* pDC) {
  if (!pDC) return;
  const int horz = pDC->GetDeviceCaps(HORZRES);
  const int vert = pDC->GetDeviceCaps(VERTRES);
  const time_t now = ::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d/%d %.2d:%.2d:%.2d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour % 12, tm.tm_min, tm.tm_sec);
  // Covers the last 100 device rows of the page at the doubled scale: a height of 6600 gives 3250
  // to 3300, which is 6500 to 6600 on the paper.
  CRect rc(75, (vert - 100) / 2, (horz - 150) / 2, vert / 2);
  const CSize size = pDC->GetTextExtent(text);
  // Text taller than the box pushes the top edge up and not the bottom one down, so the line stays
  // on the page.
  if (rc.Height() < size.cy) rc.top = rc.bottom - size.cy;
  pDC->DrawText(text, &rc, DT_SINGLELINE | DT_RIGHT | DT_TOP);
}

void CTickChartChequeAccRateBaseModuleWnd::PrintPage(CDC* pDC, int nPrintKind, CPrintInfo* pInfo) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  // Page head and time belong to a real print job; a call without print info or with no page count
  // gets just the bar and the chart.
  if (pInfo && pInfo->m_pPD && pInfo->GetMaxPage() != 0) {
    // The head and the time are written at twice the page's scale.
    const int oldMode = pDC->SetMapMode(MM_ISOTROPIC);
    const CSize oldWindow = pDC->SetWindowExt(rc.Width(), rc.Height());
    const CSize oldViewport = pDC->SetViewportExt(2 * rc.Width(), 2 * rc.Height());
    DrawPrintHeader(pDC, pInfo);
    DrawPrintTime(pDC);
    // The extents go back while the isotropic mode still holds, since fixed modes such as MM_TEXT
    // ignore attempts to set them; the old mode follows last.
    pDC->SetViewportExt(oldViewport);
    pDC->SetWindowExt(oldWindow);
    pDC->SetMapMode(oldMode);
  }
  const tickmodule::PrintFit fit = tickmodule::ApplyPrintFit(pDC, rc, nPrintKind, 400, 300, 200);
  m_headerBar.PrintTo(pDC);
  CRect bar;
  // The bar's rectangle is taken in the page's client coordinates, so its bottom includes any
  // space above the bar and the printed chart starts at the same place as on screen.
  m_headerBar.GetWindowRect(&bar);
  ScreenToClient(&bar);
  pDC->OffsetViewportOrg(0, fit.nScale * bar.bottom);
  if (m_chartPane.GetSafeHwnd()) m_chartPane.PrintDraw(pDC, fit.nScale);
  pDC->OffsetViewportOrg(-fit.dx, -fit.dy - fit.nScale * bar.bottom);
}
