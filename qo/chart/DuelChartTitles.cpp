// The dual-symbol chart's title lines under the mouse and the alert manager: each symbol's
// market tag before its title and its alert icon after its name, the tips of the tags, the two
// lines and the compare button.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/chart/ChartTagTip.h"
#include "qo/chart/DuelChartWnd.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/MarketTag.h"
#include "qo/pane/PageViewWnd.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ToolTips.h"

namespace {
// Colour slots indexed by series, the primary first; the high and low labels use them too, so they
// match their title.
constexpr int kDuelTitleSlot[2] = {222, 221};
// Ids that TipHitTest returns and TipText takes; -1 stands for no tip.
constexpr int kDuelTipPrimaryLine = 0, kDuelTipCompareLine = 1, kDuelTipPrimaryTag = 2,
              kDuelTipCompareTag = 3;
}  // namespace

CWnd* CDuelChartWnd::GetAlertBar() { return chart_tag::FrameAlertBar(*this); }

bool CDuelChartWnd::IsDisplayModeTwo() { return IsFrameDispModeTwo(this) != FALSE; }

// Draws the tag at the left of the title and moves rcTitle.left past it, so that the name is laid
// out after the tag. An empty result means nothing was drawn and rcTitle is unchanged.
CRect CDuelChartWnd::DrawTitleTag(CDC* pDC, CRect& rcTitle, CStockKey* pKey, CColorScheme* colors) {
  std::string label;
  COLORREF fore = 0, back = 0;
  if (!pKey || !colors ||
      !GetMarketTagStyle(pKey->GetField(FIELD_STATUS), pKey->GetField(FIELD_MARKET_STATE), &label,
                         &fore, &back, colors) ||
      label.empty())
    return CRect();
  // The box is a square as high as a line of the selected font, so the caller must select the
  // title font first. At a height of 16 it starts 4 pixels in and the title moves 24 pixels to the
  // right.
  const int fh = pDC->GetTextExtent("\xe5\x9c\x8b").cy;
  // A title narrower than the box shows no tag.
  if (rcTitle.Width() < fh + 8) return CRect();
  CRect box(rcTitle.left + 4, rcTitle.top + (rcTitle.Height() - fh) / 2, rcTitle.left + 4 + fh,
            rcTitle.top + (rcTitle.Height() - fh) / 2 + fh);
  pDC->FillSolidRect(&box, back);
  pDC->Draw3dRect(&box, fore, fore);
  const COLORREF oldText = pDC->SetTextColor(fore);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rcLabel = box;
  pDC->DrawText(label.c_str(), -1, &rcLabel, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The title text is drawn with the same DC next, so mode and colour go back to what they were.
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  rcTitle.left += fh + 8;
  return box;
}

// Keeps the series' alert record in step with its symbol and the place of its icon. rcTitle must
// be the title already cut by DrawTitleTag and the title font must be selected, or the icon misses
// the end of the name: with a left of 24 and a name 60 wide it starts at 86.
void CDuelChartWnd::SyncTitleAlert(CDC* pDC, int nSeries, CStockKey* pKey, const CRect& rcTitle,
                                   CWnd* pBar) {
  if (!pKey) {
    ForgetAlert(nSeries);
    return;
  }
  std::string symbol;
  pKey->GetID(symbol);
  const std::string name = DisplayName(nSeries);
  // The icon is a character square after the name.
  const CSize nameSize = pDC->GetTextExtent(name);
  // One pixel less than the line height, but at least 1 so that the rectangle is not empty.
  const int s = std::max(pDC->GetTextExtent("\xe5\x9c\x8b").cy - 1, 1);
  const int left = rcTitle.left + nameSize.cx + 2;
  const int top = rcTitle.top + (rcTitle.Height() - s) / 2;
  chart_tag::SyncAlertMark(*this, m_alert[nSeries], symbol, CRect(left, top, left + s, top + s),
                           pBar, m_pTip.get(), nullptr);
}

// The symbol is needed to unregister, so the record is reset last. An empty symbol counts as not
// registered, which makes a second call harmless.
void CDuelChartWnd::ForgetAlert(int nSeries) {
  SymbolAlertInfo& info = m_alert[nSeries];
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr())
    if (!info.strSymbol.empty()) mgr->Unregister(this, info.strSymbol.c_str());
  info = SymbolAlertInfo();
}

// Paints both title lines and refreshes the rectangles that the hover, tip and click tests read
// later, so those follow the last paint. The larger font is selected before the first measurement
// because the tag, the name and the icon are all sized with it.
void CDuelChartWnd::DrawTitles(CDC* pDC, CColorScheme* colors) {
  CKChartModeData* data = GetModeData();
  CFontRef* large = data ? data->GetLargerFont(0) : nullptr;
  CFont* old = large && large->GetFont() ? pDC->SelectObject(large->GetFont()) : nullptr;
  CWnd* bar = GetAlertBar();
  const bool two = HasDistinctCompare();
  CStockKey* keys[2] = {GetStockKey(), m_pCompareKey.get()};
  const CRect titles[2] = {m_rcTitle, m_rcCompareTitle};
  for (int i = 0; i < 2; ++i) {
    // Without a second symbol the compare's alert and rectangles are cleared, so that no hit test
    // finds the place of an earlier name. Compare is the last index, so the break skips nothing
    // else.
    if (i == CDuelChartData::kCompare && !two) {
      ForgetAlert(i);
      m_rcTag[i].SetRectEmpty();
      m_rcName[i].SetRectEmpty();
      break;
    }
    // A copy, because DrawTitleTag cuts it; the member must stay whole for the next paint.
    CRect title = titles[i];
    m_rcTag[i] = DrawTitleTag(pDC, title, keys[i], colors);
    // The name as drawn, after the tag: the part of the title the mouse hovers and clicks.
    m_rcName[i].SetRectEmpty();
    if (keys[i]) {
      const std::string name = DisplayName(i);
      m_rcName[i].SetRect(title.left, title.top, title.left + pDC->GetTextExtent(name).cx,
                          title.bottom);
      // Past the market tag, as drawn.
      if (i == CDuelChartData::kPrimary && two) SetChartRect(m_rcName[i]);
    }
    DrawTitle(pDC, title, keys[i], m_data.GetBars(i), colors->GetColor(kDuelTitleSlot[i]));
    SyncTitleAlert(pDC, i, keys[i], title, bar);
  }
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  // The icons are drawn after the loop, when both records hold their current rectangles.
  if (mgr && bar && !IsDisplayModeTwo()) mgr->Draw(this, pDC);
  // The compare button follows the compare symbol's icon (its name in display mode 2).
  const CRect& icon = m_alert[CDuelChartData::kCompare].rcMark;
  if (two && m_btnCompare.GetSafeHwnd() && !icon.IsRectEmpty() && !IsDisplayModeTwo()) {
    CRect button;
    m_btnCompare.GetWindowRect(&button);
    // GetWindowRect answers in screen coordinates, while the icon and MoveWindow use the chart's
    // client coordinates.
    ScreenToClient(&button);
    // The button is moved only when its left edge is off, so a repaint with an unchanged layout
    // leaves the window alone.
    if (button.left != icon.right + 2)
      m_btnCompare.MoveWindow(icon.right + 2, button.top, button.Width(), button.Height(), FALSE);
  }
  if (old) pDC->SelectObject(old);
}

// Tells whether a point lies within 2 pixels above or below the line that joins the points in
// their order. One point alone is hit in its own pixel column only.
bool CDuelChartWnd::InLineBand(const std::vector<CPoint>& points, CPoint point) {
  if (points.empty()) return false;
  if (points.size() == 1)
    return std::abs(point.x - points[0].x) <= 0 && std::abs(point.y - points[0].y) <= 2;
  for (size_t i = 1; i < points.size(); ++i) {
    const CPoint a = points[i - 1], b = points[i];
    if (point.x < std::min(a.x, b.x) || point.x > std::max(a.x, b.x)) continue;
    // A vertical segment has no slope and would divide by zero below, so its y range is tested
    // directly.
    if (a.x == b.x) {
      if (point.y >= std::min(a.y, b.y) - 2 && point.y <= std::max(a.y, b.y) + 2) return true;
      continue;
    }
    // The band is the line moved 2 pixels up and down.
    const double y = a.y + static_cast<double>(b.y - a.y) * (point.x - a.x) / (b.x - a.x);
    // Between (10,100) and (20,120) the line is at 110 for x = 15, so y from 108 to 112 hits.
    if (point.y >= y - 2 && point.y <= y + 2) return true;
  }
  return false;
}

// The tags are tested before the plot check, so they are found outside the plot too. Where the two
// lines cross, the primary wins because its line is tried first. The points are computed anew from
// the current view and scales on each call that reaches them.
int CDuelChartWnd::TipHitTest(CPoint point) const {
  if (!m_rcTag[CDuelChartData::kPrimary].IsRectEmpty() &&
      m_rcTag[CDuelChartData::kPrimary].PtInRect(point))
    return kDuelTipPrimaryTag;
  if (!m_rcTag[CDuelChartData::kCompare].IsRectEmpty() &&
      m_rcTag[CDuelChartData::kCompare].PtInRect(point))
    return kDuelTipCompareTag;
  if (!m_rcPlot.PtInRect(point)) return -1;
  const bool log = IsLogScale();
  if (InLineBand(m_data.LinePoints(CDuelChartData::kPrimary, m_rcPlot, log), point))
    return kDuelTipPrimaryLine;
  if (HasDistinctCompare() &&
      InLineBand(m_data.LinePoints(CDuelChartData::kCompare, m_rcPlot, log), point))
    return kDuelTipCompareLine;
  return -1;
}

// A line id gives the symbol's name and a tag id the market text. An id that is not the primary's
// is taken as the compare's, so callers should drop -1 beforehand.
std::string CDuelChartWnd::TipText(int nId) const {
  CStockKey* key = (nId == kDuelTipPrimaryLine || nId == kDuelTipPrimaryTag) ? GetStockKey()
                                                                             : m_pCompareKey.get();
  std::string text;
  if (!key) return text;
  if (nId == kDuelTipPrimaryLine || nId == kDuelTipCompareLine)
    key->GetName(text);
  else
    GetMarketTagText(key->GetField(FIELD_STATUS), key->GetField(FIELD_MARKET_STATE), &text);
  return text;
}

// Collects the window's state for the static decision and fills symbols by series index, so that
// nBroadcast can index the array directly.
CDuelChartData::ClickAction CDuelChartWnd::ClickActionAt(CPoint point, bool bDouble,
                                                         std::string symbols[2]) {
  CDuelChartData::ClickInput in;
  in.point = point;
  // The chart rect holds the primary's name, set by DrawTitles when two symbols are shown. When
  // the titles do not fit, an empty rectangle keeps the name from being hit.
  in.name[CDuelChartData::kPrimary] = m_bTitlesFit ? CRect(GetChartRect()) : CRect();
  in.name[CDuelChartData::kCompare] = m_rcName[CDuelChartData::kCompare];
  in.plot = m_rcPlot;
  in.hasKey[CDuelChartData::kPrimary] = GetStockKey() != nullptr;
  in.hasKey[CDuelChartData::kCompare] = m_pCompareKey != nullptr;
  // Without mode data both hasSymbol flags stay false, and no click broadcasts an empty symbol.
  if (CKChartModeData* data = GetModeData()) {
    in.hasSymbol[CDuelChartData::kPrimary] = data->GetSymbolID(symbols[0]) && !symbols[0].empty();
    in.hasSymbol[CDuelChartData::kCompare] =
        data->GetCompareSymbol(symbols[1]) && !symbols[1].empty();
  }
  in.bDouble = bDouble;
  CKChartPaneWnd* pane = GetKChartPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  // No page counts as a single pane, which rules out a link.
  in.nPaneCount = view ? view->GetPaneCount() : 1;
  return CDuelChartData::ClickActionAt(in);
}

// The broadcast does not use up the click: the base class still gets it for the drawing tools, and
// the alert manager gets it when it lands on an icon.
void CDuelChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  std::string symbols[2];
  const CDuelChartData::ClickAction action = ClickActionAt(point, false, symbols);
  if (action.nBroadcast >= 0)
    if (CKChartPaneWnd* pane = GetKChartPane())
      pane->BroadcastSymbol(symbols[action.nBroadcast], FALSE, TRUE, std::string(), -1);
  CTABaseWnd::OnLButtonDown(nFlags, point);
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  if (!mgr) return;
  for (const SymbolAlertInfo& info : m_alert)
    if (!info.rcMark.IsRectEmpty() && info.rcMark.PtInRect(point)) {
      mgr->OnMouse(this, 1, point);
      break;
    }
}

// At an unsupported frequency the double click is dropped whole, without reaching the base class.
void CDuelChartWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!IsFreqSupported()) return;
  std::string symbols[2];
  const CDuelChartData::ClickAction action = ClickActionAt(point, true, symbols);
  CKChartPaneWnd* pane = GetKChartPane();
  if (pane && action.nBroadcast >= 0)
    pane->BroadcastSymbol(symbols[action.nBroadcast], action.bToMainFrame, TRUE, std::string(), -1);
  if (pane && action.nLink >= 0)
    pane->PostSymbolLink(
        action.nLink == CDuelChartData::kPrimary ? GetStockKey() : m_pCompareKey.get(),
        pane->GetStockList());
  // Set to false for a double click on the primary's name, which therefore ends here after the
  // broadcast and the link.
  if (!action.bToolHandling) return;
  // Editing a comment comes before the crosshair switch, so a double click on a comment inside the
  // plot does not toggle the crosshair as well.
  if (DoubleClickEditsComment(point)) {
    CTABaseWnd::OnLButtonDblClk(nFlags, point);
    return;
  }
  if (pane && action.bToggleInspector)
    pane->RunCommand(std::make_unique<CToggleInspectorCommand>());
  CTABaseWnd::OnLButtonDblClk(nFlags, point);
}

void CDuelChartWnd::OnDestroy() {
  // The alerts are registered with this window, so they are withdrawn before the base class
  // finishes the destruction.
  for (int i = 0; i < 2; ++i) ForgetAlert(i);
  if (m_bHoverTimer) KillTimer(kHoverTimer);
  m_bHoverTimer = false;
  CTABaseWnd::OnDestroy();
}

// Works in three passes: measure the labels of both series, drop the compare labels that meet a
// primary one, then draw. An empty rectangle means no label throughout, so a skipped series
// neither hides nor draws anything.
void CDuelChartWnd::DrawHighLowLabels(CDC* pDC, CColorScheme* colors) {
  // Cleared before the early return, so that labels switched off leave no old rectangles.
  for (auto& series : m_rcHighLow)
    for (CRect& rc : series) rc.SetRectEmpty();
  CKChartModeData* data = GetModeData();
  if (!data || !data->GetShowHighLowPrice() || !colors) return;
  CFontRef* small = data->GetSmallerFont(1);
  CFont* old = small && small->GetFont() ? pDC->SelectObject(small->GetFont()) : nullptr;
  const bool log = IsLogScale();
  const bool two = HasDistinctCompare();
  CStockKey* keys[2] = {GetStockKey(), m_pCompareKey.get()};
  std::string texts[2][2];
  for (int s = 0; s < 2; ++s) {
    if (!keys[s] || (s == CDuelChartData::kCompare && !two)) continue;
    const std::vector<QOHistData>& bars = m_data.GetBars(s);
    const auto [high, low] = m_data.HighLowBars(s);
    const int which[2] = {high, low};
    for (int k = 0; k < 2; ++k) {
      if (which[k] < 0) continue;
      const QOHistData& bar = bars[which[k]];
      keys[s]->GetPriceString(bar.nClose, texts[s][k], 1);
      const CSize size = pDC->GetTextExtent(texts[s][k]);
      // The slot is valid here because HighLowBars picks among bars that FindDateSlot finds in the
      // view.
      const int x = m_data.SlotToX(m_rcPlot, m_data.FindDateSlot(bar));
      const int y = CDuelChartData::ValueToY(bar.nClose, m_rcPlot, m_data.GetTop(s),
                                             m_data.GetBottom(s), log);
      m_rcHighLow[s][k] = k == 0 ? CDuelChartData::HighLabelRect(size, x, y, m_rcPlot)
                                 : CDuelChartData::LowLabelRect(size, x, y, m_rcPlot);
    }
  }
  const int hidden = CDuelChartData::ResolveHighLowOverlap(m_rcHighLow[CDuelChartData::kPrimary],
                                                           m_rcHighLow[CDuelChartData::kCompare]);
  for (int k = 0; k < 2; ++k)
    if (hidden & (1 << k)) m_rcHighLow[CDuelChartData::kCompare][k].SetRectEmpty();
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  // The compare's labels first: the primary's stand over them.
  for (int s : {CDuelChartData::kCompare, CDuelChartData::kPrimary}) {
    pDC->SetTextColor(colors->GetColor(kDuelTitleSlot[s]));
    for (int k = 0; k < 2; ++k) {
      CRect rc = m_rcHighLow[s][k];
      if (!rc.IsRectEmpty())
        pDC->DrawText(texts[s][k].c_str(), -1, &rc, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  pDC->SetBkMode(oldMode);
  if (old) pDC->SelectObject(old);
}
