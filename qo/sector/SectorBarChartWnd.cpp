#include "qo/sector/SectorBarChartWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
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
    ++at;
    while (at < name.size() && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) ++at;
  }
  return name.substr(0, at);
}

}  // namespace

SectorChartRange RoundSectorChartRange(double min, double max, int type, int heightInTexts) {
  SectorChartRange r;
  const int h = heightInTexts / 2;
  r.lines = h >= 11 ? 11 : h >= 5 ? 5 : h >= 3 ? 3 : 0;
  r.max = max != std::trunc(max) ? std::trunc(max) + 1 : max;
  r.min = min != std::trunc(min) ? std::trunc(min) - 1 : min;
  if (type == 1 || type == 3) {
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

CSectorPaneWnd* CSectorBarChartWnd::Pane() const {
  return GetSafeHwnd() ? DYNAMIC_DOWNCAST(CSectorPaneWnd, GetParent()) : nullptr;
}

CSectorModeData* CSectorBarChartWnd::Settings() const {
  CSectorPaneWnd* pane = Pane();
  return pane ? pane->GetSettings() : nullptr;
}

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

void CSectorBarChartWnd::GetBarRect(int row, RECT* out) const {
  if (!out) return;
  CSectorPaneWnd* pane = Pane();
  *out = CRect();
  if (pane && row >= 0 && row < pane->GetSectorCount() && row < kMaxBars)
    *out = m_columnRects[static_cast<size_t>(row)];
}

BOOL CSectorBarChartWnd::Recalc() {
  CSectorPaneWnd* pane = Pane();
  CSectorModeData* s = Settings();
  if (!pane || !s) return FALSE;
  const double oldMin = m_min, oldMax = m_max;
  m_min = m_max = 0;
  m_values.fill(0);
  const int count = std::min(pane->GetSectorCount(), kMaxBars);
  auto valid = [](CStockKey* k) { return k && k->IsQuoteValid(); };
  const bool indexValid = win::UpperAscii(s->GetGroupIdx()) == "2"
                              ? valid(pane->GetIndexKey(0)) && valid(pane->GetIndexKey(1))
                              : valid(pane->GetIndexKey(0));
  auto share = [](CStockKey* k) {
    std::string text;
    // The key gives the share in hundredths of a percent.
    const double v = k->GetDoubleFieldString(FIELD_VOLUME_SHARE, text);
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
        v = f == FIELD_NO_VALUE || f < -kBarRatioLimit || f > kBarRatioLimit ? 0 : f * 0.01;
      }
    } else if (type == 2) {
      if (indexValid && valid(k)) v = std::max(share(k), 0.0);
    } else if (type == 3) {
      if (indexValid && valid(k)) {
        std::string text;
        const double today = share(k);
        const double ref = k->GetFieldString(FIELD_REF_SHARE, text, 0) == FIELD_NO_VALUE
                               ? -1
                               : std::atof(text.c_str()) * 100;
        if (today != -1 && ref != -1) v = today - ref;
      }
    }
    m_values[static_cast<size_t>(row)] = v;
    if (type != 2) {
      m_min = std::min(m_min, v);
      m_max = std::max(m_max, v);
    }
  }
  return m_min < oldMin || m_max > oldMax;
}

void CSectorBarChartWnd::PrintTo(CDC* dc) {
  if (!dc || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  Draw(dc, client);
}

void CSectorBarChartWnd::OnPaint() {
  CPaintDC paint(this);
  CSectorPaneWnd* pane = Pane();
  if (!pane || pane->IsDragging()) return;
  CRect client;
  GetClientRect(&client);
  CDC mem;
  CBitmap bitmap;
  CDC* dc = &paint;
  CBitmap* old = nullptr;
  if (mem.CreateCompatibleDC(&paint) &&
      bitmap.CreateCompatibleBitmap(&paint, std::max(client.Width(), 1), std::max(client.Height(), 1))) {
    old = mem.SelectObject(&bitmap);
    dc = &mem;
  }
  Draw(dc, client);
  if (dc == &mem) {
    paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
  }
}

void CSectorBarChartWnd::Draw(CDC* dc, const CRect& R) {
  CSectorPaneWnd* pane = Pane();
  CSectorModeData* s = Settings();
  CColorScheme* scheme = pane ? pane->GetGrid().GetColorScheme() : nullptr;
  auto color = [scheme](int slot) { return scheme ? scheme->GetColor(slot) : RGB(0, 0, 0); };
  dc->FillSolidRect(&R, color(kBarSlotBack));
  if (!pane || !s) return;
  CFontRef* font = s->GetFont(0);
  CFontRef* small = s->GetSmallerFont(1);
  const int S = font ? std::max(font->GetHeight(), 1) : 12;
  const int W = font ? std::max(font->GetLatinWidth(), 1) : 6;
  if (R.Height() / S <= 1) return;
  const int type = s->GetType();
  SectorChartRange range = RoundSectorChartRange(m_min, m_max, type, R.Height() / S);
  if (range.lines == 0) return;
  if (type == 2) {
    range.min = 0;
    range.max = 100;
  }
  char text[64];
  auto label = [&](double v) {
    if (type == 2)
      std::snprintf(text, sizeof text, "%d", static_cast<int>(v));
    else
      std::snprintf(text, sizeof text, "%.1f", v);
    return std::string(text);
  };
  const int textH = MeasureText(font, "國").cy;
  CRect P;
  P.top = R.top + S / 2 + 6;
  P.left = MeasureText(s->GetSmallerFont(0), "國").cx + 5 +
           std::max(MeasureText(small, label(range.max)).cx, MeasureText(small, label(range.min)).cx) + 11;
  P.right = R.right - 2 * W;
  P.bottom = R.bottom - (textH + 6);

  // Labels: full names in one row when they fit, else two staggered rows of the longest form
  // that fits, else none.
  const int count = std::min(pane->GetSectorCount(), kMaxBars);
  std::vector<std::string> names(static_cast<size_t>(count));
  for (int row = 0; row < count; ++row) pane->GetSectorName(row, names[static_cast<size_t>(row)]);
  const int plotW = P.Width() - 2;
  const int colW = count > 0 ? std::max((plotW - kGap * count) / count, 1) : 1;
  auto fits = [&](int cut, int rows) {
    for (int row = 0; row < count; ++row) {
      const int width = MeasureText(font, Cut(names[static_cast<size_t>(row)], cut)).cx + 2;
      if (width > (colW + kGap) * rows) return false;
    }
    return true;
  };
  int rows = 0, cut = 0;
  if (fits(0, 1)) {
    rows = 1;
  } else {
    for (int c : {0, 2, 1})
      if (fits(c, 2)) {
        rows = 2;
        cut = c;
        break;
      }
  }
  if (rows == 2) P.bottom -= textH + 6;

  // The measure's name, downwards at the left edge.
  if (type >= 1 && type <= 3) {
    const std::string title = win::LoadStringText(kTypeTitleBase + static_cast<UINT>(type));
    std::vector<std::string> chars;
    for (size_t i = 0; i < title.size();) {
      size_t n = 1;
      while (i + n < title.size() && (static_cast<unsigned char>(title[i + n]) & 0xC0) == 0x80) ++n;
      chars.push_back(title.substr(i, n));
      i += n;
    }
    chars.push_back("%");
    const int spacing = (R.Height() - P.top) / static_cast<int>(chars.size() + 1);
    if (spacing >= S) {
      CFont* oldFont = font && font->GetFont() ? dc->SelectObject(font->GetFont()) : nullptr;
      dc->SetTextColor(color(kBarSlotText));
      dc->SetBkMode(TRANSPARENT);
      for (size_t i = 0; i < chars.size(); ++i) {
        CRect box(5, P.top + static_cast<int>(i) * spacing, 2 * W + 5,
                  P.top + static_cast<int>(i + 1) * spacing);
        dc->DrawText(chars[i], &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      }
      if (oldFont) dc->SelectObject(oldFont);
    }
  }
  if (P.Width() < 6 || P.Height() < 6) return;
  dc->FillSolidRect(&P, color(kBarSlotPlot));
  {
    CBrush frame(color(kBarSlotFrame));
    dc->FrameRect(&P, &frame);
  }
  const double lo = range.min > 0 ? 0 : range.min;
  const double hi = range.max;
  auto y = [&](double v) {
    if (v == lo) return P.bottom - 1;
    if (v == hi) return P.top + 1;
    return static_cast<int>(P.bottom - 1 - (P.bottom - P.top) * (v - lo) / (hi - lo));
  };
  // Axis.
  if (range.lines > 1 && P.Width() > 11 && hi > lo) {
    const double step = (hi - lo) / (range.lines - 1);
    CFont* oldFont = small && small->GetFont() ? dc->SelectObject(small->GetFont()) : nullptr;
    dc->SetTextColor(color(kBarSlotText));
    dc->SetBkMode(TRANSPARENT);
    const int half = small ? small->GetHeight() / 2 : S / 2;
    for (int k = 0; k < range.lines; ++k) {
      const double v = lo + k * step;
      const int at = k == 0 ? P.bottom - 1 : k == range.lines - 1 ? P.top : y(v);
      CRect box(0, at - half, P.left - 6, at + half + 1);
      dc->DrawText(label(v), &box, DT_RIGHT | DT_SINGLELINE);
      DrawSolidLine(dc, P.left - 6, at, P.left + 6, at, 0, color(kBarSlotText));
      if (k > 0 && k < range.lines - 1)
        DrawSolidLine(dc, P.left + 6, at, P.right - 1, at, 0, color(v == 0 ? kBarSlotText : kBarSlotGrid));
    }
    if (oldFont) dc->SelectObject(oldFont);
  }
  // Bars and labels.
  const int zero = hi > lo ? y(0) : P.bottom - 1;
  CFont* oldFont = font && font->GetFont() ? dc->SelectObject(font->GetFont()) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  const int H = textH + 6;
  for (int row = 0; row < count; ++row) {
    const size_t i = static_cast<size_t>(row);
    const int left = P.left + 1 + row * (colW + kGap);
    m_columnRects[i] = CRect(left, P.top, left + colW, P.bottom);
    const double v = m_values[i];
    if (v != 0 && hi > lo) {
      CRect bar = m_columnRects[i];
      bar.DeflateRect(colW / 4, 0);
      const int at = y(v);
      if (v > 0) {
        bar.top = std::max(at, P.top + 1);
        bar.bottom = zero;
        if (bar.top >= bar.bottom) bar.top = bar.bottom - 1;
      } else {
        bar.top = zero + 1;
        bar.bottom = std::max(at + 1, zero + 2);
      }
      if (bar.right < P.right - 6)
        dc->FillSolidRect(&bar, color(type == 2 ? kBarSlotVolume : v > 0 ? kBarSlotUp : kBarSlotDown));
    }
    m_labelRects[i].SetRectEmpty();
    if (rows == 0) continue;
    const std::string name = Cut(names[i], cut);
    const int width = MeasureText(font, name).cx;
    const int centre = left + colW / 2;
    const int top = P.bottom + (rows == 2 && row % 2 == 1 ? H : 0);
    CRect box(centre - width / 2, top, centre + width / 2 + 1, top + H);
    bool overlaps = false;
    for (int before = 0; before < row; ++before) {
      CRect meet;
      if (meet.IntersectRect(&box, &m_labelRects[static_cast<size_t>(before)])) overlaps = true;
    }
    if (overlaps) continue;
    m_labelRects[i] = box;
    std::string symbol;
    pane->GetSectorSymbol(row, symbol);
    const COLORREF ink = GetSymbolColor(symbol, scheme);
    dc->SetTextColor(ink);
    CRect drawn = box;
    dc->DrawText(name, &drawn, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (m_hover && box == m_hoverRect)
      DrawSolidLine(dc, box.left, box.bottom - 2, box.right, box.bottom - 2, 0, ink);
  }
  if (oldFont) dc->SelectObject(oldFont);
}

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
  const int row = RowAtLabel(p);
  if (row < 0) {
    if (m_hover) {
      KillTimer(kLabelHoverTimer);
      m_hover = FALSE;
      InvalidateRect(&m_hoverRect, FALSE);
    }
    return;
  }
  const CRect& label = m_labelRects[static_cast<size_t>(row)];
  if (m_hover && label == m_hoverRect) return;
  if (m_hover) InvalidateRect(&m_hoverRect, FALSE);
  m_hoverRect = label;
  m_hover = TRUE;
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
  const int row = m_hover ? RowAtLabel(point) : RowAtBar(point);
  if (row < 0) return;
  std::string id;
  pane->GetSectorSymbol(row, id);
  pane->BroadcastSymbol(id, FALSE, TRUE, std::string(), -1);
  pane->OnBarChartSelect(id);
}

void CSectorBarChartWnd::OnLButtonDblClk(UINT, CPoint point) {
  CSectorPaneWnd* pane = Pane();
  if (!pane || !m_hover) return;
  const int row = RowAtLabel(point);
  if (row < 0) return;
  std::string id;
  pane->GetSectorSymbol(row, id);
  pane->BroadcastSymbol(id, TRUE, TRUE, std::string(), -1);
}

int CSectorBarChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  EnableToolTips(TRUE);
  return 0;
}

std::string CSectorBarChartWnd::TipText(int row) const {
  CSectorPaneWnd* pane = Pane();
  CSectorModeData* s = Settings();
  if (!pane || !s || row < 0 || row >= kMaxBars) return {};
  const int type = s->GetType();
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

INT_PTR CSectorBarChartWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  for (int row = 0; row < kMaxBars; ++row) {
    const CRect& column = m_columnRects[static_cast<size_t>(row)];
    if (column.IsRectEmpty() || !column.PtInRect(point)) continue;
    m_tip = TipText(row);
    if (m_tip.empty()) return -1;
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
