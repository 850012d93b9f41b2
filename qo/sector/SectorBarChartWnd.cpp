/*
 * Charts the sector pane's rows as bars of one of three measures, chosen by the settings' type.
 * Recalc reads the values and their range from the pane's keys; Draw then works out axis, plot and
 * label fit in a Frame, and paints from it. While painting, DrawBars and DrawLabel store a
 * rectangle per column and label, and the mouse, menu and tip handlers hit-test those, so they
 * answer for what was last laid out. The free functions hold the rounding and layout arithmetic
 * and need no window, as text widths come in through a callback.
 */
#include "qo/sector/SectorBarChartWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/document/qoView.h"
#include "qo/pane/PaneShared.h"
#include "qo/quote/TileBitBlt.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/sector/SectorModeData.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/sector/SectorPaneWnd.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/TextCase.h"
#include "win/ToolTips.h"

IMPLEMENT_DYNAMIC(CSectorBarChartWnd, CWnd)

namespace {

constexpr UINT_PTR kLabelHoverTimer = 3;
constexpr UINT kLabelHoverMs = 500;
constexpr int kGap = 6;
constexpr int32_t kBarRatioLimit = 100000;
constexpr UINT kTypeTitleBase = 40310;
// The tip's texts: the name column's title, and the measure's column title by Type.
constexpr UINT kTipNameTitle = 40302;
constexpr UINT kTipNationalTitle = 62697;
constexpr UINT kTipMeasureTitles[] = {40306, 40308, 40310};

constexpr int kBarSlotBack = 20;
constexpr int kBarSlotText = 21;
constexpr int kBarSlotUp = 28;
constexpr int kBarSlotDown = 29;
constexpr int kBarSlotVolume = 34;
constexpr int kBarSlotPlot = 41;
constexpr int kBarSlotFrame = 70;
constexpr int kBarSlotGrid = 73;

CSize MeasureText(CFontRef* font, const std::string& text) {
  CSize size(0, 0);
  if (font) font->MeasureText(size, nullptr, text);
  return size;
}

// The name cut to its first n double-byte characters (n 0: whole).
std::string Cut(const std::string& name, int n) {
  if (n <= 0) return name;
  // Names are UTF-8 here: a character is one code point.
  size_t at = 0;
  for (int k = 0; k < n && at < name.size(); ++k) {
    // One round takes a lead byte and its continuation bytes, so the cut never splits a character:
    // n 2 on a name of three 3-byte characters keeps 6 bytes.
    ++at;
    while (at < name.size() && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) ++at;
  }
  return name.substr(0, at);
}

// Type 2 shows whole numbers, which its grid steps of 10, 25 or 50 allow; the other types show one
// decimal.
std::string BarAxisLabel(double v, int type) {
  char text[32];
  if (type == 2)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(v));
  else
    std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

// Rounds the range outward to whole numbers and picks the number of grid lines from the height.
// For types 1 and 3 the range is also made symmetric around zero: -1.2 to 2.3 rounds to -2 and 3
// and ends as -3 to 3.
SectorChartRange RoundSectorChartRange(double min, double max, int type, int heightInTexts) {
  SectorChartRange r;
  const int h = heightInTexts / 2;
  // Two text heights are allowed per line: 23 texts give 11 lines, 10 give 5, 6 give 3 and fewer
  // give 0. The counts are odd so that a symmetric range has a line in its middle.
  r.lines = h >= 11 ? 11 : h >= 5 ? 5 : h >= 3 ? 3 : 0;
  r.max = max != std::trunc(max) ? std::trunc(max) + 1 : max;
  r.min = min != std::trunc(min) ? std::trunc(min) - 1 : min;
  if (type == 1 || type == 3) {
    // With values on one side only, the other side mirrors it: 0 to 3 becomes -3 to 3.
    if (r.max == 0)
      r.max = -r.min;
    else if (r.min == 0)
      r.min = -r.max;
    if (std::fabs(r.max) != std::fabs(r.min)) {
      const double v = std::max(std::fabs(r.max), std::fabs(r.min));
      r.min = r.min < 0 ? -v : 0;
      r.max = r.max > 0 ? v : 0;
    }
  }
  return r;
}

SectorChartAxis SectorChartAxisOf(const SectorChartRange& range, int type) {
  SectorChartAxis a;
  if (type == 2) {
    a.lo = 0;
    a.hi = 100;
    a.lines = range.lines == 3 || range.lines == 5 || range.lines == 11 ? range.lines : 1;
  } else {
    a.lo = range.min;
    a.hi = range.max;
    a.lines = range.lines;
  }
  // Bars grow from zero, so zero must lie on the axis.
  if (a.lo > 0) a.lo = 0;
  // The step divides by lines - 1, so a single line has to leave before it.
  if (a.lines <= 1) return a;
  a.step = (a.hi - a.lo) / (a.lines - 1);
  // A range of zero height, as when all values are 0, gets unit steps around zero: 5 lines run
  // from -2 to 2.
  if (a.step == 0) {
    a.step = 1;
    a.lo = -((a.lines - 1) / 2);
    a.hi = (a.lines - 1) / 2;
  }
  return a;
}

// Counts a name's width in half-width cells: 1 for an ASCII character and 2 for any other,
// whatever its UTF-8 length. Two letters and one Chinese character make 4.
int SectorNameBytes(const std::string& name) {
  int bytes = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x80)
      ++bytes;
    else if ((c & 0xC0) != 0x80)
      bytes += 2;  // the lead byte of a character beyond ASCII
  }
  return bytes;
}

// The wider of the nominal and the measured width wins, so the text is not clipped. The right edge
// is taken from the left one to keep an odd width whole: centre 50 and width 15 give 43 to 58.
CRect SectorLabelBox(int centre, int top, int height, int bytes, int charWidth, int measured) {
  const int width = std::max(bytes * charWidth, measured);
  return CRect(centre - width / 2, top, centre - width / 2 + width, top + height);
}

namespace {

// Must agree with the column positions in DrawBars, or labels would be tested at places other than
// where they are drawn. With left 41, column width 20 and row 2 the centre is 41 + 52 + 10 = 103.
int ColumnCentre(const SectorLabelPlace& p, int row) {
  return p.left + row * (p.columnWidth + kGap) + p.columnWidth / 2;
}

// Whether a label of the row overlaps the one `stride` rows before it.
bool LabelsMeet(const std::vector<std::string>& names, const SectorLabelPlace& p,
                const SectorTextWidth& measure, int cut, int stride) {
  // A stride of 1 compares neighbours on a single line; a stride of 2 compares labels that share a
  // line when rows alternate between two.
  for (size_t row = static_cast<size_t>(stride); row < names.size(); ++row) {
    const std::string a = Cut(names[row - static_cast<size_t>(stride)], cut);
    const std::string b = Cut(names[row], cut);
    const CRect before = SectorLabelBox(ColumnCentre(p, static_cast<int>(row) - stride), 0, 1,
                                        SectorNameBytes(a), p.charWidth, measure(a));
    const CRect box = SectorLabelBox(ColumnCentre(p, static_cast<int>(row)), 0, 1,
                                     SectorNameBytes(b), p.charWidth, measure(b));
    // Boxes that only touch do not count as overlapping.
    if (box.left < before.right) return true;
  }
  return false;
}

}  // namespace

// True when the whole names do not fit on one line. The joined text with 2 pixels per name is
// tried first; even when that fits, one long name may still run into its neighbour, so the boxes
// are compared too.
bool SectorLabelsOverflow(const std::vector<std::string>& names, const SectorLabelPlace& place,
                          const SectorTextWidth& measure) {
  std::string all;
  for (const std::string& n : names) all += n;
  if (measure(all) + 2 * static_cast<int>(names.size()) >= place.width) return true;
  return LabelsMeet(names, place, measure, 0, 1);
}

// Tries the layouts from most to least readable: one line of whole names, then two lines with
// names whole, cut to 2 characters and cut to 1. When none fits, the default fit is returned.
SectorLabelFit FitSectorLabels(const std::vector<std::string>& names, const SectorLabelPlace& place,
                               const SectorTextWidth& measure) {
  if (names.empty()) return {};
  if (!SectorLabelsOverflow(names, place, measure)) return {1, 0};
  for (int cut : {0, 2, 1}) {
    // Starting at minus one gap cancels the gap added after the last name: two names of 4 bytes at
    // width 6 give -6 + 30 + 30 = 54, which is 24 + 6 + 24.
    int rowWidth[2] = {-kGap, -kGap};
    for (size_t row = 0; row < names.size(); ++row)
      rowWidth[row % 2] += SectorNameBytes(Cut(names[row], cut)) * place.charWidth + kGap;
    if (std::max(rowWidth[0], rowWidth[1]) < place.width &&
        !LabelsMeet(names, place, measure, cut, 2))
      return {2, cut};
  }
  return {};
}

// Gives the bar's rectangle inside its column, empty for a value of 0. A nonzero value gets at
// least one pixel, so a tiny change can still be told from none.
CRect SectorBarRect(const CRect& column, double value, int yValue, int yZero, int plotTop) {
  if (value == 0) return CRect();
  CRect bar = column;
  // A quarter goes from each side, so a column 20 wide holds a bar 10 wide. RowAtBar trims by the
  // same amount and has to change along with this.
  bar.DeflateRect(column.Width() / 4, 0);
  if (value > 0) {
    // The bar stays below the plot's top edge, and its exclusive bottom leaves the zero line
    // itself uncovered.
    bar.top = std::max(yValue, plotTop + 1);
    bar.bottom = yZero;
    // A value that lands on the zero line is lifted by one pixel: with both at 100 the bar covers
    // 99 only.
    if (bar.top >= bar.bottom) bar.top = bar.bottom - 1;
  } else if (yZero - 1 == plotTop) {
    // The zero line is the plot's top: the bar starts on it.
    bar.top = yZero;
    bar.bottom = yValue == yZero ? yZero + 1 : yValue;
  } else {
    bar.top = yZero + 1;
    // The bottom is exclusive, so the + 1 includes the value's own pixel; a value on the zero line
    // at 100 covers 101 only.
    bar.bottom = yValue == yZero ? yZero + 2 : yValue + 1;
  }
  return bar;
}

// Null before the window exists or when the parent is of another class, so callers test the
// result.
CSectorPaneWnd* CSectorBarChartWnd::Pane() const {
  return GetSafeHwnd() ? DYNAMIC_DOWNCAST(CSectorPaneWnd, GetParent()) : nullptr;
}

CSectorModeData* CSectorBarChartWnd::Settings() const {
  CSectorPaneWnd* pane = Pane();
  return pane ? pane->GetSettings() : nullptr;
}

// Emptied rectangles contain no point, so after this nothing is hit until the chart is laid out
// again.
void CSectorBarChartWnd::ResetValues() {
  m_max = m_min = 0;
  m_values.fill(0);
  m_labelRects.fill(CRect());
  m_columnRects.fill(CRect());
  m_hoverRect.SetRectEmpty();
  m_hover = FALSE;
}

double CSectorBarChartWnd::GetValue(int row) const {
  return row >= 0 && row < kMaxBars ? m_values[static_cast<size_t>(row)] : 0;
}

// Gives the whole column at plot height, not the painted bar; a row outside the sectors or the bar
// limit gives an empty rectangle.
void CSectorBarChartWnd::GetBarRect(int row, RECT* out) const {
  if (!out) return;
  CSectorPaneWnd* pane = Pane();
  *out = CRect();
  if (pane && row >= 0 && row < pane->GetSectorCount() && row < kMaxBars)
    *out = m_columnRects[static_cast<size_t>(row)];
}

// Reloads the values and range. The result tells only whether the range now reaches beyond the old
// one at either end; values that changed within it, or a range that shrank, return FALSE.
BOOL CSectorBarChartWnd::Recalc() {
  CSectorPaneWnd* pane = Pane();
  CSectorModeData* s = Settings();
  if (!pane || !s) return FALSE;
  const double oldMin = m_min, oldMax = m_max;
  // Starting both ends at 0 keeps zero inside the range even when all values have the same sign.
  m_min = m_max = 0;
  m_values.fill(0);
  const int count = std::min(pane->GetSectorCount(), kMaxBars);
  auto valid = [](CStockKey* k) { return k && k->IsQuoteValid(); };
  // A share is only used when its index has a valid quote; group "2" has two indexes and needs
  // both.
  const bool indexValid = win::UpperAscii(s->GetGroupIdx()) == "2"
                              ? valid(pane->GetIndexKey(0)) && valid(pane->GetIndexKey(1))
                              : valid(pane->GetIndexKey(0));
  auto share = [](CStockKey* k) {
    std::string text;
    // The key gives the share in hundredths of a percent.
    const double v = k->GetDoubleFieldString(FIELD_VOLUME_SHARE, text);
    // -1 marks a missing share, which a caller must sort out before using the number.
    return v == static_cast<double>(FIELD_NO_VALUE) ? -1.0 : v / 100;
  };
  const int type = s->GetType();
  if (type == 2) {
    m_min = 0;
    m_max = 100;
  }
  for (int row = 0; row < count; ++row) {
    CStockKey* k = pane->GetSectorKey(row);
    double v = 0;
    if (type == 1) {
      if (valid(k)) {
        const int32_t f = k->GetField(FIELD_CHANGE_RATIO);
        // The field is in hundredths, so 250 becomes 2.50. A missing value or one beyond the
        // limit, 1000.00 either way, is charted as 0, so one bad quote cannot flatten the other
        // bars.
        v = f == FIELD_NO_VALUE || f < -kBarRatioLimit || f > kBarRatioLimit ? 0 : f * 0.01;
      }
    } else if (type == 2) {
      // The missing mark -1 is raised to 0 here, leaving no bar.
      if (indexValid && valid(k)) v = std::max(share(k), 0.0);
    } else if (type == 3) {
      if (indexValid && valid(k)) {
        std::string text;
        const double today = share(k);
        // The reference text is a fraction, brought to percent to match today's share: "0.125"
        // gives 12.5, and a share field of 1300 gives 13.0, so the value is 0.5.
        const double ref = k->GetFieldString(FIELD_REF_SHARE, text, 0) == FIELD_NO_VALUE
                               ? -1
                               : std::atof(text.c_str()) * 100;
        // If either share is missing the value stays 0 rather than a difference with the -1 mark.
        if (today != -1 && ref != -1) v = today - ref;
      }
    }
    m_values[static_cast<size_t>(row)] = v;
    // Type 2 keeps the fixed range 0 to 100 set above.
    if (type != 2) {
      m_min = std::min(m_min, v);
      m_max = std::max(m_max, v);
    }
  }
  return m_min < oldMin || m_max > oldMax;
}

// Paints the chart onto a foreign device context through the shared buffer, and straight onto it
// when no buffer is to be had.
void CSectorBarChartWnd::PrintTo(CDC* dc) {
  if (!dc || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  BOOL print = FALSE;
  if (CMainFrameHost* frame = pane::shared::MainFrameOf(this))
    if (auto* view = DYNAMIC_DOWNCAST(CqoView, frame->GetActiveViewWnd()))
      print = view->GetPrintFlag();
  CDC* mem = CMemDCBuffer::GetShared().GetDC(client.Width(), client.Height(), print ? FALSE : TRUE);
  if (!mem) {
    Draw(dc, client);
    return;
  }
  Draw(mem, client);
  TileBitBlt(dc, mem, client, print);
}

void CSectorBarChartWnd::OnPaint() {
  // Constructed ahead of the early return, because it validates the update region; without that,
  // Windows would keep sending paint messages during a drag.
  CPaintDC paint(this);
  CSectorPaneWnd* pane = Pane();
  if (!pane || pane->IsDragging()) return;
  CRect client;
  GetClientRect(&client);
  CDC mem;
  CBitmap bitmap;
  CDC* dc = &paint;
  CBitmap* old = nullptr;
  // Drawing off screen avoids flicker. If either object cannot be made, dc still points at the
  // paint context and the chart is drawn directly.
  if (mem.CreateCompatibleDC(&paint) &&
      bitmap.CreateCompatibleBitmap(&paint, std::max(client.Width(), 1), std::max(client.Height(), 1))) {
    old = mem.SelectObject(&bitmap);
    dc = &mem;
  }
  Draw(dc, client);
  if (dc == &mem) {
    paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory context, so it has to be deselected first.
    mem.SelectObject(old);
  }
}

// S is a divisor; Draw keeps it at 1 or more.
SectorChartRange CSectorBarChartWnd::CalcGridLines(const CRect& client, int S) const {
  CSectorModeData* s = Settings();
  return RoundSectorChartRange(m_min, m_max, s ? s->GetType() : 0, client.Height() / S);
}

// Measures with the font DrawLabel draws in, so the fit found here holds for the painted text.
bool CSectorBarChartWnd::LabelsOverflow(const Frame& f, const SectorLabelPlace& place) const {
  CFontRef* font = Settings() ? Settings()->GetFont(0) : nullptr;
  return SectorLabelsOverflow(f.names, place,
                              [font](const std::string& t) { return MeasureText(font, t).cx; });
}

SectorLabelFit CSectorBarChartWnd::FitLabels(const Frame& f, const SectorLabelPlace& place) const {
  CFontRef* font = Settings() ? Settings()->GetFont(0) : nullptr;
  return FitSectorLabels(f.names, place,
                         [font](const std::string& t) { return MeasureText(font, t).cx; });
}

// Maps a value to a pixel row, the low end to the plot's last row and the high end to the row
// below its top edge. With the plot from 10 to 211 and an axis of -3 to 3, zero gives 210 - 201 *
// 3 / 6 = 109.5, cut to 109.
int CSectorBarChartWnd::Y(const Frame& f, double v) const {
  const CRect& P = f.plot;
  const double lo = f.axis.lo, hi = f.axis.hi;
  if (v == lo) return P.bottom - 1;
  if (v == hi) return P.top + 1;
  // Keeps an axis without height out of the division below.
  if (hi <= lo) return P.bottom - 1;
  return static_cast<int>(P.bottom - 1 - (P.bottom - P.top) * (v - lo) / (hi - lo));
}

void CSectorBarChartWnd::Draw(CDC* dc, const CRect& R) {
  CSectorPaneWnd* pane = Pane();
  CSectorModeData* s = Settings();
  CColorScheme* scheme = pane ? pane->GetGrid().GetColorScheme() : nullptr;
  auto color = [scheme](int slot) { return scheme ? scheme->GetColor(slot) : RGB(0, 0, 0); };
  // The background is filled before any early return, so a chart that cannot be drawn leaves a
  // plain area.
  dc->FillSolidRect(&R, color(kBarSlotBack));
  if (!pane || !s) return;
  Frame f;
  f.dc = dc;
  f.type = s->GetType();
  CFontRef* font = s->GetFont(0);
  CFontRef* small = s->GetSmallerFont(1);
  f.S = font ? std::max(font->GetHeight(), 1) : 12;
  // W is a byte of a name: half a double-byte character.
  f.W = font ? std::max(font->GetCJKWidth() > 0 ? font->GetCJKWidth() : font->GetLatinWidth(), 1) : 6;
  if (R.Height() / f.S <= 1) return;
  SectorChartRange range = CalcGridLines(R, f.S);
  if (range.lines == 0) return;
  f.axis = SectorChartAxisOf(range, f.type);
  f.textH = MeasureText(font, "國").cy;
  CRect& P = f.plot;
  const std::string top = f.type == 2 ? "100" : BarAxisLabel(range.max, f.type);
  const std::string bottom = f.type == 2 ? "1" : BarAxisLabel(range.min, f.type);
  P.top = R.top + f.S / 2 + 6;
  // The left margin holds the upright type title and the wider of the two end labels, so the
  // plot's left edge moves with the range.
  P.left = MeasureText(s->GetSmallerFont(0), "國").cx + 5 +
           std::max(MeasureText(small, top).cx, MeasureText(small, bottom).cx) + 11;
  P.right = R.right - 2 * f.W;
  // Room for one line of labels; a second is taken off once the fit is known.
  P.bottom = R.bottom - (f.textH + 6);

  const int count = std::min(pane->GetSectorCount(), kMaxBars);
  f.names.resize(static_cast<size_t>(std::max(count, 0)));
  for (int row = 0; row < count; ++row) pane->GetSectorName(row, f.names[static_cast<size_t>(row)]);
  SectorLabelPlace place;
  place.left = P.left + 1;
  place.width = P.Width() - 2;
  // DrawBars repeats this arithmetic, and the two must stay equal. A width of 300 with 10 bars
  // gives (300 - 60) / 10 = 24.
  place.columnWidth = count > 0 ? std::max((place.width - kGap * count) / count, 1) : 1;
  place.charWidth = f.W;
  if (count > 0) f.labels = LabelsOverflow(f, place) ? FitLabels(f, place) : SectorLabelFit{1, 0};
  // The fit depends on the plot's width alone, so lowering the bottom now does not upset it. It
  // has to happen before anything uses Y.
  if (f.labels.rows == 2) P.bottom -= f.textH + 6;

  DrawTypeTitle(f, R);
  if (P.Width() < 6 || P.Height() < 6) return;
  dc->FillSolidRect(&P, color(kBarSlotPlot));
  {
    CBrush frame(color(kBarSlotFrame));
    dc->FrameRect(&P, &frame);
  }
  DrawAxis(f);
  DrawBars(f);
}

// Writes the measure's title downwards along the left edge, one character per slot, with "%" as
// the last.
void CSectorBarChartWnd::DrawTypeTitle(Frame& f, const CRect& client) {
  if (f.type < 1 || f.type > 3) return;
  CSectorModeData* s = Settings();
  CColorScheme* scheme = Pane()->GetGrid().GetColorScheme();
  const std::string title = win::LoadStringText(kTypeTitleBase + static_cast<UINT>(f.type));
  std::vector<std::string> chars;
  for (size_t i = 0; i < title.size();) {
    size_t n = 1;
    while (i + n < title.size() && (static_cast<unsigned char>(title[i + n]) & 0xC0) == 0x80) ++n;
    chars.push_back(title.substr(i, n));
    i += n;
  }
  chars.push_back("%");
  // One slot more than there are characters stays free at the bottom: 200 pixels for 5 characters
  // give slots of 33.
  const int spacing = (client.Height() - f.plot.top) / static_cast<int>(chars.size() + 1);
  // Slots lower than the text would make the characters overlap, so the title is left out.
  if (spacing < f.S) return;
  CFontRef* font = s->GetFont(0);
  CFont* oldFont = font && font->GetFont() ? f.dc->SelectObject(font->GetFont()) : nullptr;
  f.dc->SetTextColor(scheme ? scheme->GetColor(kBarSlotText) : RGB(0, 0, 0));
  f.dc->SetBkMode(TRANSPARENT);
  for (size_t i = 0; i < chars.size(); ++i) {
    CRect box(5, f.plot.top + static_cast<int>(i) * spacing, 2 * f.W + 5,
              f.plot.top + static_cast<int>(i + 1) * spacing);
    f.dc->DrawText(chars[i], &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (oldFont) f.dc->SelectObject(oldFont);
}

void CSectorBarChartWnd::DrawAxis(Frame& f) {
  const CRect& P = f.plot;
  const SectorChartAxis& a = f.axis;
  if (a.lines <= 1 || P.Width() <= 11) return;
  CColorScheme* scheme = Pane()->GetGrid().GetColorScheme();
  auto color = [scheme](int slot) { return scheme ? scheme->GetColor(slot) : RGB(0, 0, 0); };
  CFontRef* small = Settings()->GetSmallerFont(1);
  CFont* oldFont = small && small->GetFont() ? f.dc->SelectObject(small->GetFont()) : nullptr;
  f.dc->SetTextColor(color(kBarSlotText));
  f.dc->SetBkMode(TRANSPARENT);
  const int half = small ? small->GetHeight() / 2 : f.S / 2;
  CPen dotted(PS_DOT, 1, color(kBarSlotGrid));
  for (int k = 0; k < a.lines; ++k) {
    const double v = a.lo + k * a.step;
    // The end lines are pinned to the plot's edges, since Y would put the upper one a pixel below
    // the frame.
    const int at = k == 0 ? P.bottom - 1 : k == a.lines - 1 ? P.top : Y(f, v);
    CRect box(0, at - half, P.left - 6, at + half + 1);
    f.dc->DrawText(BarAxisLabel(v, f.type), &box, DT_RIGHT | DT_SINGLELINE);
    DrawSolidLine(f.dc, P.left - 6, at, P.left + 6, at, 0, color(kBarSlotText));
    // The frame already runs along both ends, so they get only a label and a tick.
    if (k == 0 || k == a.lines - 1) continue;
    // The zero line is solid to stand out from the dotted grid; an axis of -3 to 3 with 5 lines
    // meets it at -3 + 2 * 1.5.
    if (v == 0) {
      DrawSolidLine(f.dc, P.left + 1, at, P.right - 1, at, 0, color(kBarSlotGrid));
    } else {
      CPen* oldPen = f.dc->SelectObject(&dotted);
      f.dc->MoveTo(P.left + 6, at);
      f.dc->LineTo(P.right - 1, at);
      // The dotted pen must be out of the device context before it is destroyed at the end of the
      // method.
      f.dc->SelectObject(oldPen);
    }
  }
  if (oldFont) f.dc->SelectObject(oldFont);
}

void CSectorBarChartWnd::DrawBars(Frame& f) {
  const CRect& P = f.plot;
  const int count = static_cast<int>(f.names.size());
  // Rows past the current count may still hold rectangles from a longer list, and these would go
  // on answering clicks and tips.
  for (int row = std::max(count, 0); row < kMaxBars; ++row) {
    m_columnRects[static_cast<size_t>(row)].SetRectEmpty();
    m_labelRects[static_cast<size_t>(row)].SetRectEmpty();
  }
  if (count <= 0) return;
  const int inner = P.Width() - 2;
  const int w = std::max((inner - kGap * count) / count, 1);
  CFontRef* font = Settings()->GetFont(0);
  CFont* oldFont = font && font->GetFont() ? f.dc->SelectObject(font->GetFont()) : nullptr;
  f.dc->SetBkMode(TRANSPARENT);
  for (int row = 0; row < count; ++row) {
    const size_t i = static_cast<size_t>(row);
    // Columns follow each other at w + kGap, starting just inside the frame.
    const int left = P.left + 1 + row * (w + kGap);
    m_columnRects[i] = CRect(left, P.top, left + w, P.bottom);
    DrawBar(f, m_columnRects[i], m_values[i]);
    if (f.labels.rows == 0)
      m_labelRects[i].SetRectEmpty();
    else
      DrawLabel(f, row, m_columnRects[i]);
  }
  if (oldFont) f.dc->SelectObject(oldFont);
}

void CSectorBarChartWnd::DrawBar(Frame& f, const CRect& column, double value) {
  const CRect bar = SectorBarRect(column, value, Y(f, value), Y(f, 0), f.plot.top);
  // When there are too many sectors the column width stops at 1 and the columns run past the plot;
  // bars that would reach its right margin are not painted.
  if (bar.IsRectEmpty() || bar.right >= f.plot.right - 6) return;
  CColorScheme* scheme = Pane()->GetGrid().GetColorScheme();
  // Type 2 has no direction and one colour; the other types are coloured by sign.
  const int slot = f.type == 2 ? kBarSlotVolume : value > 0 ? kBarSlotUp : kBarSlotDown;
  f.dc->FillSolidRect(&bar, scheme ? scheme->GetColor(slot) : RGB(0, 0, 0));
}

// Places and draws one label, relying on the labels of lower rows being placed already, as
// DrawBars does in order.
void CSectorBarChartWnd::DrawLabel(Frame& f, int row, const CRect& column) {
  CSectorPaneWnd* pane = Pane();
  const size_t i = static_cast<size_t>(row);
  // Emptied first, so a label that is not placed can neither be hit nor block a later one.
  m_labelRects[i].SetRectEmpty();
  const std::string name = Cut(f.names[i], f.labels.cut);
  CFontRef* font = Settings()->GetFont(0);
  const int bytes = SectorNameBytes(name);
  const int H = f.textH + 6;
  // With two label lines the odd rows go to the lower one, matching the stride of 2 in
  // FitSectorLabels.
  const int top = f.plot.bottom + (f.labels.rows == 2 && row % 2 == 1 ? H : 0);
  const int centre = column.left + column.Width() / 2;
  const CRect box = SectorLabelBox(centre, top, H, bytes, f.W, MeasureText(font, name).cx);
  for (int before = 0; before < row; ++before) {
    CRect meet;
    // The earlier label wins; this one is left out rather than drawn over it.
    if (meet.IntersectRect(&box, &m_labelRects[static_cast<size_t>(before)])) return;
  }
  m_labelRects[i] = box;
  std::string symbol;
  pane->GetSectorSymbol(row, symbol);
  const COLORREF ink = GetSymbolColor(symbol, pane->GetGrid().GetColorScheme());
  f.dc->SetTextColor(ink);
  CRect drawn = box;
  f.dc->DrawText(name, &drawn, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The underline needs an exact match, so a hover rectangle from before a change of layout draws
  // none.
  if (m_hover && box == m_hoverRect) {
    // Half the nominal width to each side: 6 bytes at width 6 reach 18 pixels left and right.
    const int reach = bytes / 2 * f.W;
    DrawSolidLine(f.dc, centre - reach, box.bottom - 2, centre + reach, box.bottom - 2, 0, ink);
  }
}

void CSectorBarChartWnd::OnContextMenu(CWnd*, CPoint pos) {
  CSectorPaneWnd* pane = Pane();
  if (!pane) return;
  CPoint client = pos;
  // The position arrives in screen coordinates. The labels need client ones, while the menu is
  // given the original.
  ScreenToClient(&client);
  const int item = RowAtLabel(client);
  const CRect rect = item >= 0 ? m_labelRects[static_cast<size_t>(item)] : CRect();
  pane->ShowBarChartMenu(this, pos.x, pos.y, item, rect);
}

// Hits the bar's width over the full plot height, so a sector with a short bar or none can still
// be clicked.
int CSectorBarChartWnd::RowAtBar(CPoint p) const {
  for (int row = 0; row < kMaxBars; ++row) {
    CRect bar = m_columnRects[static_cast<size_t>(row)];
    bar.DeflateRect(bar.Width() / 4, 0);
    if (!bar.IsRectEmpty() && bar.PtInRect(p)) return row;
  }
  return -1;
}

int CSectorBarChartWnd::RowAtLabel(CPoint p) const {
  for (int row = 0; row < kMaxBars; ++row)
    if (m_labelRects[static_cast<size_t>(row)].PtInRect(p)) return row;
  return -1;
}

void CSectorBarChartWnd::UpdateHover(CPoint p) {
  // Row 0 is on the upper label line, so a point above it can be dismissed without a search.
  const int row = p.y < m_labelRects[0].top ? -1 : RowAtLabel(p);
  if (row < 0) {
    if (m_hover) {
      KillTimer(kLabelHoverTimer);
      m_hover = FALSE;
      InvalidateRect(&m_hoverRect, FALSE);
    }
    return;
  }
  const CRect& label = m_labelRects[static_cast<size_t>(row)];
  // Staying on the same label must not repaint it on every mouse move.
  if (m_hover && label == m_hoverRect) return;
  // The old rectangle is invalidated before it is overwritten, or its underline would stay on
  // screen.
  if (m_hover) InvalidateRect(&m_hoverRect, FALSE);
  m_hoverRect = label;
  m_hover = TRUE;
  // No mouse move arrives once the pointer has left the window, so a timer checks for that.
  SetTimer(kLabelHoverTimer, kLabelHoverMs, nullptr);
  InvalidateRect(&m_hoverRect, FALSE);
}

void CSectorBarChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  UpdateHover(point);
  CWnd::OnMouseMove(nFlags, point);
}

BOOL CSectorBarChartWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint p;
  GetCursorPos(&p);
  ScreenToClient(&p);
  // The page view's style cursor comes first (a page being edited).
  HCURSOR style = nullptr;
  CSectorPaneWnd* pane = Pane();
  if (CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
      view && view->GetStyleCursor(&style) && style) {
    SetCursor(style);
    return TRUE;
  }
  // Hover is also refreshed here, but only when no style cursor has taken over.
  UpdateHover(p);
  if (RowAtBar(p) >= 0) {
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSectorBarChartWnd::OnTimer(UINT_PTR id) {
  if (id != kLabelHoverTimer) return;
  CPoint p;
  GetCursorPos(&p);
  ScreenToClient(&p);
  // The timer keeps firing while the pointer rests on the label; once it has left, the hover ends
  // and the underline is repainted away.
  if (m_hover && !m_hoverRect.PtInRect(p)) {
    m_hover = FALSE;
    KillTimer(kLabelHoverTimer);
    InvalidateRect(&m_hoverRect, FALSE);
    m_hoverRect.SetRectEmpty();
  }
}

void CSectorBarChartWnd::OnLButtonDown(UINT, CPoint point) {
  CSectorPaneWnd* pane = Pane();
  if (!pane) return;
  // While a label is hovered the click is looked up among the labels, otherwise among the bars.
  const int row = m_hover ? RowAtLabel(point) : RowAtBar(point);
  if (row < 0) return;
  std::string id;
  pane->GetSectorSymbol(row, id);
  pane->BroadcastSymbol(id, FALSE, TRUE, std::string(), -1);
  pane->OnBarChartSelect(id);
}

void CSectorBarChartWnd::OnLButtonDblClk(UINT, CPoint point) {
  CSectorPaneWnd* pane = Pane();
  // Only labels answer a double click. The broadcast differs from the single click's in its second
  // argument, and the selection is not set again.
  if (!pane || !m_hover) return;
  const int row = RowAtLabel(point);
  if (row < 0) return;
  std::string id;
  pane->GetSectorSymbol(row, id);
  pane->BroadcastSymbol(id, TRUE, TRUE, std::string(), -1);
}

int CSectorBarChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Makes the framework ask OnToolHitTest what lies under the pointer.
  EnableToolTips(TRUE);
  return 0;
}

std::string CSectorBarChartWnd::TipText(int row) const {
  CSectorPaneWnd* pane = Pane();
  CSectorModeData* s = Settings();
  if (!pane || !s || row < 0 || row >= kMaxBars) return {};
  const int type = s->GetType();
  // Also guards the title lookup below, which uses type - 1 as an index.
  if (type < 1 || type > 3) return {};
  std::string name;
  pane->GetSectorName(row, name);
  const std::string t1 = win::LoadStringText(s->GetNationalIndex() ? kTipNationalTitle : kTipNameTitle);
  const std::string t3 = win::LoadStringText(kTipMeasureTitles[type - 1]);
  char text[256];
  std::snprintf(text, sizeof text,
                type == 2 ? "%s ： %s \r\n%s ： %.2f%%" : "%s ： %s \r\n%s     ： %.2f%%",
                t1.c_str(), name.c_str(), t3.c_str(), m_values[static_cast<size_t>(row)]);
  return text;
}

// The tip answers over the whole column, including the parts beside and above the bar. The row is
// returned as the hit's id, so moving to another column counts as a new hit; -1 means no tip.
INT_PTR CSectorBarChartWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  for (int row = 0; row < kMaxBars; ++row) {
    const CRect& column = m_columnRects[static_cast<size_t>(row)];
    if (column.IsRectEmpty() || !column.PtInRect(point)) continue;
    m_tip = TipText(row);
    if (m_tip.empty()) return -1;
    // Two lines: the tip must be allowed to wrap at the line break.
    if (CToolTipCtrl* tip = win::GetThreadToolTip()) tip->SetMaxTipWidth(500);
    if (pTI) {
      pTI->hwnd = GetSafeHwnd();
      pTI->uId = static_cast<UINT_PTR>(row);
      pTI->rect = column;
      pTI->lpszText = nullptr;
      pTI->text = m_tip;
    }
    return row;
  }
  return -1;
}
