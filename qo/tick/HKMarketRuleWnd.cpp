/*
 * Paints a pane with two tables of a symbol's CAS and VCM rule fields, or a centred notice when
 * the symbol is of another exchange or type. A symbol change or activation calls UpdateTick for
 * some types and invalidates the window, and painting enters at DrawAll, which picks the layout.
 * The table layout first measures both tables through GetFieldTitle and GetFieldValueText, fits
 * one shared set of column widths, then draws heading and rows from top to bottom. Cells read the
 * key again when drawn, and ValueSlot turns the value returned with the text into a colour slot.
 */
#include "qo/tick/HKMarketRuleWnd.h"

#include <algorithm>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickQuoteDraw.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CHKMarketRuleWnd, CTickQuoteWnd)

const int CHKMarketRuleWnd::kTable1[6] = {FIELD_HK_CAS_REF_PRICE, FIELD_HK_CAS_LOWER,
                                          FIELD_HK_CAS_UPPER,     FIELD_HK_CAS_START,
                                          FIELD_HK_CAS_END,       -1};
// The first half of a table fills the left title/value pair and the second half the right one.
// With 10 entries there are 5 rows and row i pairs entries i and i + 5, so the lower limit in row
// 1 sits beside the cooling minutes. A -1 keeps its cell blank; the entry count must stay even and
// match the literals in DrawSymbolTypeLayout.
const int CHKMarketRuleWnd::kTable2[10] = {FIELD_HK_VCM_REF_PRICE,  FIELD_HK_VCM_LOWER,
                                           FIELD_HK_VCM_UPPER,      FIELD_HK_VCM_TRIGGERS,
                                           FIELD_HK_VCM_SIDE,       FIELD_HK_VCM_COOLING_REF,
                                           FIELD_HK_VCM_COOLING_MINUTES, -1, -1, -1};

namespace {

constexpr int kHkrExchange = kHKRuleExchange;
constexpr int kHkrStockType = kHKRuleSymbolType;
constexpr UINT kHkrNotice = 64589;
constexpr UINT kHkrHeading1 = 64590;
constexpr UINT kHkrHeading2 = 64591;
constexpr int kHkrBack = 20;
constexpr int kHkrText = 21;
constexpr int kHkrFrame = 395;

struct HkrTitle {
  int field;
  UINT id;
};
// The string ids do not follow the field order, so a title has to be looked up, not computed from
// its position.
constexpr HkrTitle kHkrTitles[] = {
    {FIELD_HK_CAS_REF_PRICE, 64592}, {FIELD_HK_CAS_LOWER, 64594},
    {FIELD_HK_CAS_UPPER, 64596},     {FIELD_HK_CAS_START, 64593},
    {FIELD_HK_CAS_END, 64595},       {FIELD_HK_VCM_REF_PRICE, 64597},
    {FIELD_HK_VCM_LOWER, 64599},     {FIELD_HK_VCM_UPPER, 64601},
    {FIELD_HK_VCM_TRIGGERS, 64602},  {FIELD_HK_VCM_SIDE, 64603},
    {FIELD_HK_VCM_COOLING_REF, 64598}, {FIELD_HK_VCM_COOLING_MINUTES, 64600}};

bool HkrIsPriceRule(int field) { return IsHKRulePriceField(field); }

// Symbol types for which DrawAll paints nothing, not even the notice.
bool HkrHidden(int type) { return type == 5 || (type >= 20 && type <= 25) || type == 28; }

// A missing font or an empty text measures 0, so it never widens a column.
int HkrTextWidth(CDC* pDC, CFontRef* font, const std::string& text) {
  if (!font || text.empty()) return 0;
  CSize size;
  font->GetTextExtent(size, pDC, text);
  return size.cx;
}

}  // namespace

// 0 stands for a field without a title; GetFieldTitle turns it into an empty string.
UINT CHKMarketRuleWnd::TitleIdOf(int nField) {
  for (const HkrTitle& t : kHkrTitles)
    if (t.field == nField) return t.id;
  return 0;
}

std::string CHKMarketRuleWnd::SideCodeText(int nCode) {
  switch (nCode) {
    case 'B': return win::LoadStringText(64605);
    case 'N': return win::LoadStringText(64604);
    case 'S': return win::LoadStringText(64606);
    default: return "--";
  }
}

// Slot 27 is the neutral colour, 28 is for above and 29 for below. Change fields compare with
// zero, price fields with the reference: against 100, a price of 105 gives 28, 95 gives 29 and 100
// gives 27. Other fields stay neutral.
int CHKMarketRuleWnd::ValueSlot(int nField, int nValue, int nReference) {
  const bool missing = nValue == FIELD_NO_VALUE;
  if (nField == FIELD_CHANGE || nField == FIELD_CHANGE_RATIO) return missing || nValue == 0 ? 27 : nValue > 0 ? 28 : 29;
  // The sentinel and zero are ruled out before the comparison, which would otherwise colour a
  // missing price as a real one.
  if (!HkrIsPriceRule(nField) || missing || nValue == 0 || nReference == FIELD_NO_VALUE) return 27;
  return nValue > nReference ? 28 : nValue < nReference ? 29 : 27;
}

void CHKMarketRuleWnd::OnSymbolChanged() {
  CStockKey* key = GetStockKey();
  if (key) {
    const int type = key->GetSymbolType();
    const int set = (type >= 2 && type <= 4) || type == 11 || type == 15 ? 5
                    : type == 12 || type == 27                          ? 9
                                                                        : 0;
    ResetRememberedWidths();
    // Types outside the two groups have set 0 and request nothing.
    if (set) key->UpdateTick(set, 0, 0);
  }
  // Reached without a key too, so the previous symbol's content is repainted.
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CHKMarketRuleWnd::OnActivate(BOOL bShown) {
  if (bShown) OnSymbolChanged();
}

std::string CHKMarketRuleWnd::GetFieldTitle(int nField) {
  const UINT id = TitleIdOf(nField);
  return GetStockKey() && id ? win::LoadStringText(id) : std::string();
}

// The text goes to the caller's string and the raw value is returned for colouring. Without a key,
// or for a field outside the tables' kinds, the text is empty and the result is FIELD_NO_VALUE.
int CHKMarketRuleWnd::GetFieldValueText(int nField, std::string& text) {
  text.clear();
  CStockKey* key = GetStockKey();
  if (!key) return FIELD_NO_VALUE;
  if (HkrIsPriceRule(nField) || nField == FIELD_HK_CAS_START || nField == FIELD_HK_CAS_END)
    return key->GetFieldString(nField, text, 0);
  if (nField == FIELD_HK_VCM_COOLING_MINUTES || nField == FIELD_HK_VCM_TRIGGERS) {
    text = "--";
    const int value = key->GetField(nField);
    std::string id;
    key->GetID(id);
    // Minutes and a count are no lots: the lot size would scale 5 minutes to 500.
    FormatQuoteValue(id, key->GetSymbolType(), key->GetSubType(), text, value, nField,
                     key->GetField(FIELD_PREV_VOLUME), 1, nullptr, FALSE);
    return value;
  }
  if (nField == FIELD_HK_VCM_SIDE) {
    const int code = key->GetField(nField);
    text = SideCodeText(code);
    return code;
  }
  return FIELD_NO_VALUE;
}

// Returns 0 when nothing was painted, else 1.
int CHKMarketRuleWnd::DrawAll(CDC* pDC, const CRect& rcTable, const CRect& /*rcClip*/) {
  CStockKey* key = GetStockKey();
  if (!key || HkrHidden(key->GetSymbolType())) return 0;
  if (key->GetExchID() == kHkrExchange && key->GetSymbolType() == kHkrStockType) {
    DrawSymbolTypeLayout(pDC, rcTable, key);
    return 1;
  }
  CColorScheme* scheme = GetScheme();
  pDC->FillSolidRect(&rcTable, GetSchemeColor(scheme, kHkrBack));
  CFontRef* font = TextFont();
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(scheme, kHkrText));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rc = rcTable;
  pDC->DrawText(win::LoadStringText(kHkrNotice), &rc, DT_CENTER);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
  return 1;
}

// Returns the box's bottom, from which the caller places the table. With a kGap of 4 and a row
// height of 16, a heading at 100 spans 104 to 124.
int CHKMarketRuleWnd::DrawHeading(CDC* pDC, const CRect& rc, int nTop, UINT nText,
                                  int nRowHeight) {
  CColorScheme* scheme = GetScheme();
  const std::string text = win::LoadStringText(nText);
  CFontRef* font = TextFont();
  const CRect box(rc.left, nTop + kGap, rc.left + HkrTextWidth(pDC, font, text) + kGap,
                  nTop + kGap + nRowHeight + kGap);
  CPen pen(PS_SOLID, 1, GetSchemeColor(scheme, kHkrFrame));
  CBrush brush(GetSchemeColor(scheme, kHkrBack));
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  pDC->Rectangle(&box);
  // The old objects go back before the local pen and brush are destroyed, since a GDI object must
  // not be deleted while selected.
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(scheme, kHkrText));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect inner = box;
  pDC->DrawText(text, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
  return box.bottom;
}

int CHKMarketRuleWnd::DrawTableRows(CDC* pDC, const CRect& rc, int nTop, const int* pFields,
                                    int nCount, const int widths[4], int nGap,
                                    int nRowHeight) {
  const int rows = nCount / 2;
  int top = nTop;
  for (int i = 0; i < rows; ++i) {
    // A row that does not fit is dropped whole, with one pixel of tolerance: for a bottom of 200
    // and rows of 20, a row at 181 is drawn and one at 182 is not.
    if (top + nRowHeight > rc.bottom + 1) break;
    int x = rc.left;
    for (int half = 0; half < 2; ++half) {
      const int field = pFields[i + half * rows];
      for (int part = 0; part < 2; ++part) {
        const int w = widths[half * 2 + part];
        const bool last = half == 1 && part == 1;
        // The last column runs to the table's right edge instead of using its measured width.
        CRect cell(x, top, last ? rc.right - 1 : x + w, top + nRowHeight);
        if (cell.left < rc.right && field != -1) {
          if (part == 0)
            DrawFieldTitle(pDC, cell, rc, field, 0, FALSE);
          else
            DrawFieldValue(pDC, cell, rc, field, 0);
        }
        // Blank cells advance x as well, which keeps the columns aligned.
        x += w + nGap;
      }
    }
    top += nRowHeight;
  }
  return top;
}

void CHKMarketRuleWnd::DrawSymbolTypeLayout(CDC* pDC, const CRect& rc, CStockKey* pKey) {
  if (!pKey || pKey->GetSymbolType() != kHkrStockType) return;
  CFontRef* text = TextFont();
  CFontRef* digit = DigitFont();
  const int rowH = std::max(CalcTextHeight(pDC, TRUE, FALSE, FALSE),
                            CalcTextHeight(pDC, FALSE, FALSE, FALSE));
  // The widest title and value of each of the four columns over both tables.
  int widths[4] = {};
  // Both tables feed the same four maxima, so their columns line up. The half is i / rows: entry 6
  // of 10 gives 6 / 5 = 1, the right pair.
  auto measure = [&](const int* fields, int count) {
    const int rows = count / 2;
    for (int i = 0; i < count; ++i) {
      if (fields[i] == -1) continue;
      const int half = i / rows;
      std::string value;
      GetFieldValueText(fields[i], value);
      widths[half * 2] = std::max(widths[half * 2], HkrTextWidth(pDC, text, GetFieldTitle(fields[i])));
      widths[half * 2 + 1] =
          std::max(widths[half * 2 + 1],
                   HkrTextWidth(pDC, fields[i] == FIELD_HK_VCM_SIDE ? text : digit, value));
    }
  };
  measure(kTable1, 6);
  measure(kTable2, 10);
  // Fitted into the rectangle as the quote table fits its columns.
  int gap = kGap;
  FitQuoteColumns4(widths, gap, rc.Width());
  const int box1 = DrawHeading(pDC, rc, rc.top, kHkrHeading1, rowH);
  const int table1 = box1 + kGap;
  DrawTableRows(pDC, rc, table1, kTable1, 6, widths, gap, rowH);
  // The 3 is kTable1's row count, 6 / 2, and must change with it. The position does not depend on
  // how many rows DrawTableRows managed to draw.
  const int box2 = DrawHeading(pDC, rc, table1 + 3 * rowH + kGap, kHkrHeading2, rowH);
  DrawTableRows(pDC, rc, box2 + kGap, kTable2, 10, widths, gap, rowH);
}

void CHKMarketRuleWnd::DrawFieldValue(CDC* pDC, const CRect& rcCell, const CRect& rcTable,
                                      int nField, int /*nAlign*/) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  CColorScheme* scheme = GetScheme();
  CRect cell = rcCell;
  cell.right = std::min(cell.right, rcTable.right);
  // A cell clipped away entirely is skipped before any text is fetched.
  if (cell.IsRectEmpty()) return;
  pDC->FillSolidRect(&cell, GetSchemeColor(scheme, kHkrBack));
  std::string text;
  const int value = GetFieldValueText(nField, text);
  // A zero price counts as no value and shows dashes, in line with its neutral colour in
  // ValueSlot.
  if (HkrIsPriceRule(nField) && (value == FIELD_NO_VALUE || value == 0)) text = "--";
  // Price cells of both tables are coloured against FIELD_REF_PRICE, not against the CAS or VCM
  // reference shown beside them.
  const int slot = ValueSlot(nField, value, key->GetField(FIELD_REF_PRICE));
  DrawPlacedText(pDC, text, cell, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS,
                 nField == FIELD_HK_VCM_SIDE ? TextFont() : DigitFont(),
                 GetSchemeColor(scheme, slot));
}
