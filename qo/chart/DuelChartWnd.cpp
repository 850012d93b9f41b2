/*
 * Draws a primary and a compare symbol as two price lines over one shared date axis, each line on
 * a price scale of its own, and handles the window's buttons, scrolling, zoom, notices, mouse and
 * printing. ReloadChart is the full path: it sets up the compare key, lays out the window, loads
 * both histories into m_data, merges in the bar still trading, then works out the date axis, the
 * scales and the scroll range. RecalcSeries refits bars already loaded after a zoom, size or font
 * change, and UpdateNewestBars handles a new trade or quote. The layout has to come before loading
 * or refitting, because the number of bars in view is taken from the plot's width, and the scales
 * come after the axis. Painting then reads the rectangles, slots and scales that these steps left
 * in the members.
 */
#include "qo/chart/DuelChartWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/chart/ChartTAServices.h"
#include "qo/chart/ChartTagTip.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/session/SymbolSearch.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/ToolTips.h"

IMPLEMENT_DYNCREATE(CDuelChartWnd, CTABaseWnd)

namespace {

// One bitmap resource serves the frequency buttons: OnCreate gives button i the picture with index
// i.
constexpr UINT kDuelButtonBitmap = 77;
constexpr UINT kDuelCompareBitmap = 25190;
constexpr COLORREF kDuelIconMask = RGB(192, 192, 192);
constexpr int kDuelCompareButtonStyle = 1;
constexpr int kDuelButton = 16;
constexpr UINT kDuelCompareTip = 43681;
// Sent to the pane at the end of ReloadChart, whether or not the load succeeded.
constexpr UINT kDuelRelayout = 0x60C;
constexpr UINT kCursorLabelId = 9000;
constexpr int kDuelSlotHovered = 202;
// Indexes into the frame's colour table. The compare slot colours the compare line, its left axis
// labels and its marks' neighbours in one hue, apart from the primary's slot.
constexpr int kDuelSlotBack = 20, kDuelSlotText = 21, kDuelSlotPlotBack = 41, kDuelSlotFrame = 70,
              kDuelSlotGrid = 73, kDuelSlotTimeText = 74, kDuelSlotCompare = 221,
              kDuelSlotPrimary = 222;
// This table and kDuelFreqOfButton are both indexed by button number, so their orders must stay in
// step. Button 3, for instance, sends command 8615 and is checked while the mode data's frequency
// is 8.
constexpr UINT kDuelFreqCommands[CDuelChartWnd::kFreqButtonCount] = {8603, 8604, 8609, 8615,
                                                                     8616, 8617, 8621, 8623};
constexpr int kDuelFreqOfButton[CDuelChartWnd::kFreqButtonCount] = {2, 3, 7, 8, 9, 10, 14, 16};

// A missing font or a negative height counts as 0, so the layout sums stay usable without a font.
int DuelFontHeight(CFontRef* f) { return f ? std::max(0, f->GetHeight()) : 0; }

}  // namespace

// Both models exist from construction on. Other methods dereference m_model[0] and m_model[1]
// without a null check, so neither entry may be left empty.
CDuelChartWnd::CDuelChartWnd() {
  for (std::unique_ptr<CTAObj>& model : m_model) {
    model = std::make_unique<CTAObj>();
    model->SetServices(GetChartTAServices());
  }
}
CDuelChartWnd::~CDuelChartWnd() = default;

int CDuelChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTABaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect empty;
  for (int i = 0; i < kFreqButtonCount; ++i) {
    // The buttons are created with an empty rectangle; CalcLayout and PlaceFreqButtons give them
    // their places later. Their ids run on from kFirstFreqButtonId, which OnCommand relies on to
    // turn an id back into an index.
    if (!m_btnFreq[i].Create("", WS_CHILD | WS_VISIBLE | BS_CENTER | BS_PUSHBUTTON, empty, this,
                             kFirstFreqButtonId + static_cast<UINT>(i)))
      return -1;
    m_btnFreq[i].InitBitmap(kDuelButtonBitmap, kDuelButton, kDuelButton, i);
  }
  // The button opens the symbol search for the compare symbol.
  if (!m_btnCompare.Create("…", WS_CHILD | WS_VISIBLE | BS_CENTER, empty, this, kCompareButtonId))
    return -1;
  m_btnCompare.SetStyle(kDuelCompareButtonStyle);
  SetCompareIcon();
  // The crosshair's labels, shown while it is on the chart.
  for (CToolYValueWnd* label : {&m_wndPriceLabel, &m_wndDateLabel})
    if (!label->Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, empty, this, kCursorLabelId))
      return -1;
  for (CDRMarkLayer& layer : m_drLayer) layer.SetOwner(this);
  // The mode data is handed over here and not in the constructor; CalcKChartInfo passes it again
  // before it asks a model for scale labels.
  for (std::unique_ptr<CTAObj>& model : m_model) model->SetModeData(GetModeData());
  m_pTip = std::make_unique<CToolTipCtrl>();
  // A tip window that cannot be created makes the whole window's creation fail, with m_pTip back
  // at null.
  if (!m_pTip->Create(this)) {
    m_pTip.reset();
    return -1;
  }
  // The compare button's tip: the string up to its first full stop.
  std::string tip = win::LoadStringText(kDuelCompareTip);
  // npos is the largest size_t, so the minimum gives the earlier stop that was found and stays
  // npos only when neither occurs. "Compare. Pick a symbol" becomes "Compare".
  const size_t stop = std::min(tip.find('.'), tip.find("\xe3\x80\x82"));  // ".", "。"
  if (stop != std::string::npos) tip.erase(stop);
  m_pTip->AddTool(&m_btnCompare, tip.c_str());
  return 0;
}

std::string CDuelChartWnd::CompareSymbol() const {
  CKChartModeData* data = GetModeData();
  std::string symbol;
  if (data) data->GetCompareSymbol(symbol);
  return symbol;
}

// Decides between the two-line and the one-line form of the window. An empty compare symbol, or
// one whose text equals the primary's exactly, gives one title, one price line and the primary's
// scale on both axes.
bool CDuelChartWnd::HasDistinctCompare() const {
  CKChartModeData* data = GetModeData();
  if (!data) return false;
  std::string symbol;
  data->GetSymbolID(symbol);
  const std::string compare = CompareSymbol();
  return !compare.empty() && compare != symbol;
}

// Coordinate type 2 is the logarithmic scale. Without mode data the scale counts as linear.
bool CDuelChartWnd::IsLogScale() const {
  CKChartModeData* data = GetModeData();
  return data && data->GetCoordType() == 2;
}

// ---- Loading ----

void CDuelChartWnd::InitChart() {
  CTABaseWnd::InitChart();
  // This has to come before ReloadChart, which loads nothing while the compare symbol is empty.
  if (CKChartModeData* data = GetModeData()) data->EnsureCompareSymbol();
  ReloadChart();
}

void CDuelChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTABaseWnd::OnSize(nType, cx, cy);
  // An empty client, as when the window is minimized, or a size with no update pending leaves the
  // bars and rectangles as they are.
  if (cx <= 0 || cy <= 0 || !IsUpdatePending()) return;
  CalcLayout(CRect(0, 0, cx, cy));
  // A loaded chart is fitted to the new size where it stands; an empty one loads.
  if (m_data.GetBars(CDuelChartData::kPrimary).empty() ? !ReloadChart() : !RecalcSeries()) return;
  // Reached only after a load or a refit that worked, so a size at which both failed is not
  // recorded.
  SetLastSize(cx, cy);
  Invalidate(FALSE);
}

// Builds the key in a local and moves it into m_pCompareKey as the last step. On an early return
// the former compare key, if there was one, stays in place.
bool CDuelChartWnd::LoadCompareSymbol() {
  const std::string symbol = CompareSymbol();
  if (symbol.empty()) return false;
  CKChartModeData* data = GetModeData();
  std::unique_ptr<CStockKey> key = NewCompareKey(symbol);
  if (!key) return false;
  // Its trades reach the chart as tick notices only once the key follows them.
  m_model[CDuelChartData::kCompare]->UpdateTickForFreq(key.get(), GetFreq(GetStockKey(), data), 0,
                                                       0);
  // The quote is requested here because CurrentBar builds the newest bar from the key's quote.
  key->UpdateQuote();
  if (data && data->GetStoredShowDR()) key->UpdateDBData(DB_EX_RIGHTS, "");
  m_pCompareKey = std::move(key);
  return true;
}

// Returns null when the symbol cannot be set up; LoadCompareSymbol passes that on as a failed
// load.
std::unique_ptr<CStockKey> CDuelChartWnd::NewCompareKey(const std::string& symbol) {
  auto key = std::make_unique<CStockKey>();
  if (!key->Setup(symbol)) return nullptr;
  return key;
}

// Makes the bar of the period still trading from the key's quote and tells whether it belongs to
// the last bar in the history. For a weekly chart whose last bar is dated 20240304, a quote of
// 20240306 is in the same week and sets pSamePeriod; at frequencies outside 8 to 16 the flag stays
// false. A quote older than the last bar never sets it.
bool CDuelChartWnd::CurrentBar(CStockKey* pKey, int nFreq, const std::vector<QOHistData>& bars,
                               QOHistData* pNow, bool* pSamePeriod) {
  if (!pKey || !pNow || !pSamePeriod) return false;
  // The period still trading, as the pane's quote bars make it from the key's quote.
  KChartHistBars history;
  history.nCount =
      pKey->GetNewHistData(nFreq, -1, 0, kchart::kQuoteBarCount, 0, history.bars, 1, 1);
  // The acknowledge date and count are read after the history request, so that they go with the
  // bars just fetched.
  history.nAckDate = pKey->GetHistAckDate(nFreq);
  history.nHistCount = pKey->GetHistDataCount(nFreq);
  QOHistData quote[kchart::kQuoteBarCount] = {};
  if (!CKChartPaneWnd::BuildKChartQuoteData(pKey, history, quote, nFreq, -1)) return false;
  *pNow = quote[kchart::kQuoteBarCount - 1];
  // A quote without a date or without prices yields no bar, and the series keeps its last history
  // bar as the newest.
  if (pNow->nDate <= 0 || !CDuelChartData::HasPrices(*pNow)) return false;
  // A week, month or longer period already begun in the history is that period's bar.
  const bool longPeriod = nFreq >= 8 && nFreq <= 16;
  *pSamePeriod = longPeriod && !bars.empty() && pNow->nDate >= bars.back().nDate &&
                 !CKChartPaneWnd::IsNewPeriod(bars.back().nDate, pNow->nDate, nFreq);
  return true;
}

// Returns true when the series changed. pAppended tells the two kinds of change apart: true for a
// bar added at the end, false for the last bar updated in place.
bool CDuelChartWnd::MergeCurrentBar(int nSeries, bool* pAppended) {
  CStockKey* key = nSeries == CDuelChartData::kPrimary ? GetStockKey() : m_pCompareKey.get();
  QOHistData now{};
  bool same = false;
  // Cleared before the early return below, so the caller reads a defined value even when there is
  // no current bar.
  if (pAppended) *pAppended = false;
  if (!CurrentBar(key, m_data.GetFreq(), m_data.GetBars(nSeries), &now, &same)) return false;
  return m_data.MergeNewestBar(nSeries, now, same, pAppended);
}

// The light path for a trade or quote: it merges the newest bar of both series and rebuilds the
// axis only if the primary grew. It returns false when nothing changed, and then nothing is
// repainted.
bool CDuelChartWnd::UpdateNewestBars() {
  CKChartModeData* data = GetModeData();
  const auto& axis = m_data.GetDateAxis();
  if (!GetStockKey() || !data || axis.empty()) return false;
  // The count, the view's end and its first slot must be read before the merge, which can change
  // the bars they are measured against. With 100 bars the view shows the newest when its last slot
  // is 99 or more, margin slots included.
  const int countBefore = static_cast<int>(m_data.GetBars(CDuelChartData::kPrimary).size());
  const bool showsNewest = m_data.GetLastSlot() >= countBefore - 1;
  const int first = m_data.GetFirstSlot();
  bool appended[2] = {false, false};
  bool changed = false;
  // The |= operator does not short-circuit, so the compare series is merged even when the primary
  // has already changed.
  for (int s = 0; s < 2; ++s) changed |= MergeCurrentBar(s, &appended[s]);
  if (!changed) return false;
  if (appended[CDuelChartData::kPrimary]) {
    // A new primary bar is a new axis slot: a view that showed the newest bar moves on with it.
    const int count = static_cast<int>(m_data.GetBars(CDuelChartData::kPrimary).size());
    const int capacity = BarCapacity();
    const int freq = m_data.GetFreq();
    // At tick and minute frequencies the new bar takes an empty slot of the margin until none
    // is left; at the others the margin stays and the axis grows.
    if (CFrequencyUtility::IsTick(freq) || CFrequencyUtility::IsMin(freq)) {
      // With a margin of 3, a new minute bar leaves 2, then 1, then 0; the next one would give -1,
      // and a full margin is set up again. While the margin shrinks, count plus margin stays
      // constant (100 + 3, 101 + 2), so a short series does not shift in its view.
      if (--m_nMargin < 0) m_nMargin = CDuelChartData::CalcRightMargin(freq, capacity);
    } else {
      m_nMargin = CDuelChartData::CalcRightMargin(freq, capacity);
    }
    // At least one slot and at most what the plot can hold.
    m_nVisible = std::min(capacity, std::max(1, count + m_nMargin));
    if (!m_data.BuildDateAxis(m_nVisible, true, m_nMargin)) return false;
    // The rebuild places the view anew. For a user who had scrolled back, the difference of the
    // first slots brings back the bars shown before.
    if (!showsNewest) m_data.ScrollSlots(first - m_data.GetFirstSlot());
  }
  int moved = 0;
  // Tells whether either scale differs after rounding to label steps. A new high that rounds to
  // the same top leaves the scale, and with it the other bars' heights, unchanged.
  CalcKChartInfo(true, &moved);
  const bool scalesMoved = moved != 0;
  if (appended[CDuelChartData::kPrimary]) {
    UpdateScrollBar();
    ReanchorTools(FALSE);
  }
  // Only the newest bar's column changed while the scales and the slots stayed.
  const CRect last = LastBarRect();
  // An empty rectangle means that the newest bar is out of view or there is no plot; the whole
  // window is then repainted instead of one column.
  if (!scalesMoved && !appended[0] && !appended[1] && !last.IsRectEmpty()) {
    InvalidateRect(&last, FALSE);
    // The titles show the latest close, so they change with the bar.
    InvalidateRect(&m_rcTitle, FALSE);
    InvalidateRect(&m_rcCompareTitle, FALSE);
    // The newest bar may take the high or the low from a bar elsewhere in the view.
    if (data->GetShowHighLowPrice()) InvalidateRect(&m_rcPlot, FALSE);
  } else {
    Invalidate(FALSE);
  }
  m_rcLastBar = LastBarRect();
  // A tool cursor that sat on the newest bar moves on to the new one while the view shows it.
  CToolMgr* mgr = GetToolMgr();
  // Taken after the merge, so back() below is the bar just added.
  const std::vector<QOHistData>& primary = m_data.GetBars(CDuelChartData::kPrimary);
  if (appended[CDuelChartData::kPrimary] && mgr && mgr->IsToolActiveOn(this) &&
      IsCursorAtLastBar() && m_data.GetLastSlot() >= static_cast<int>(primary.size()) - 1) {
    const QOHistData& last = primary.back();
    MoveToolCursor(TRUE, TRUE, last.nClose, last.nCalDate > 0 ? last.nCalDate : last.nDate,
                   last.nTime);
    ShowToolCursor(TRUE, TRUE);
  }
  // The crosshair's labels are placed last, once the slots and scales they are read against are
  // final.
  PlaceCursorLabels();
  return true;
}

// The area to repaint when only the newest bar moved. Empty when the bar's slot lies outside the
// view.
CRect CDuelChartWnd::LastBarRect() const {
  const int slot = static_cast<int>(m_data.GetBars(CDuelChartData::kPrimary).size()) - 1;
  if (slot < m_data.GetFirstSlot() || slot > m_data.GetLastSlot() || m_rcPlot.IsRectEmpty())
    return CRect();
  // The column from the slot before to the one after: the line's segments into and out of it.
  const int count = m_data.GetLastSlot() - m_data.GetFirstSlot() + 1;
  // The width of one slot, at least a pixel. A plot 600 wide with 60 slots gives 10, and a bar at
  // x = 300 then gives a column from 288 to 313.
  const int w = std::max(1, m_rcPlot.Width() / std::max(count, 1));
  const int x = m_data.SlotToX(m_rcPlot, slot);
  // The extra pixels at the sides leave room for the line's width, which DrawLine allows up to 3.
  // The column runs down through the time axis when there is one.
  CRect rc(x - w - 2, m_rcPlot.top, x + w + 3,
           m_rcTimeAxis.IsRectEmpty() ? m_rcPlot.bottom : m_rcTimeAxis.bottom);
  // Cut at the plot's sides only, so the price axes are not repainted with the column.
  rc.IntersectRect(&rc, CRect(m_rcPlot.left, rc.top, m_rcPlot.right, rc.bottom));
  return rc;
}

// Works out both scales for the current view and rounds them out to label steps. The old limits
// are kept first, because CalcScales overwrites them and pChanged is judged on the final, rounded
// values.
bool CDuelChartWnd::CalcKChartInfo(bool, int* pChanged) {
  if (pChanged) *pChanged = 0;
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  if (!key || !data) return false;
  const double top[2] = {m_data.GetTop(0), m_data.GetTop(1)};
  const double bottom[2] = {m_data.GetBottom(0), m_data.GetBottom(1)};
  m_data.CalcScales();
  CStockKey* keys[2] = {key, m_pCompareKey.get()};
  const bool log = IsLogScale();
  for (int s = 0; s < 2; ++s) {
    double hi = m_data.GetTop(s), lo = m_data.GetBottom(s);
    // A series without a key or without a positive price range keeps what CalcScales gave it and
    // gets no labels here.
    if (!keys[s] || hi <= 0 || lo <= 0) continue;
    CTAObj& model = *m_model[s];
    model.SetModeData(data);
    model.SetColorTable(GetFrameColorTable());
    model.SetLogScale(log);
    // The labels stand on whole price steps: the scale is rounded out to them.
    if (model.CalcPriceScaleLabels(keys[s], data, m_rcPlot, hi, lo, true, log) && hi > lo && lo > 0)
      m_data.SetScale(s, hi, lo);
  }
  if (pChanged)
    for (int s = 0; s < 2; ++s)
      if (top[s] != m_data.GetTop(s) || bottom[s] != m_data.GetBottom(s)) *pChanged = 1;
  return true;
}

// The name as the titles show it, empty without a key. CalcLayout measures this same text to place
// the name rectangles and the compare button, so both uses have to stay in agreement.
std::string CDuelChartWnd::DisplayName(int nSeries) const {
  CStockKey* key = nSeries == CDuelChartData::kPrimary ? GetStockKey() : m_pCompareKey.get();
  std::string name;
  if (!key) return name;
  std::string id;
  key->GetID(id);
  CKChartModeData* data = GetModeData();
  m_model[nSeries]->GetSymbolDisplayName(name, id, data && data->GetShowSymbolID());
  return name;
}

std::vector<int> CDuelChartWnd::PriceLabelPositions() const {
  std::vector<int> ys;
  m_model[CDuelChartData::kPrimary]->GetPriceLabelPositions(ys);
  return ys;
}

// The number of slots that fit the plot at the current bar width, which zooming changes. Before
// the first layout, or without mode data, a default stands in.
int CDuelChartWnd::BarCapacity() const {
  CKChartModeData* data = GetModeData();
  if (m_rcPlot.IsRectEmpty() || !data) return kDefaultVisible;
  return CDuelChartData::CalcBarCapacity(m_rcPlot.Width(), data->GetBarWidth());
}

// Fetches the history of both series at one frequency and builds the axis and the scales from it.
// Needs a finished layout for BarCapacity, and the compare key set up beforehand.
bool CDuelChartWnd::LoadSeries() {
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  if (!key || !data) return false;
  const int freq = GetFreq(key, data);
  // Set before the merges below, since MergeCurrentBar takes the frequency from m_data.
  m_data.SetFreq(freq);
  std::vector<QOHistData> bars;
  key->GetNewHistData(freq, -1, 0, kHistoryBars, 0, bars, 1, 1);
  m_data.SetBars(CDuelChartData::kPrimary, std::move(bars));
  // The vector was moved from, so it is cleared before it is used again. Without a compare key it
  // stays empty, and the compare series is set to no bars instead of keeping old ones.
  bars.clear();
  if (m_pCompareKey) m_pCompareKey->GetNewHistData(freq, -1, 0, kHistoryBars, 0, bars, 1, 1);
  m_data.SetBars(CDuelChartData::kCompare, std::move(bars));
  // Merged before the bars are counted, because a quote bar may add one to the series.
  for (int s = 0; s < 2; ++s) MergeCurrentBar(s, nullptr);
  const int capacity = BarCapacity();
  m_nMargin = CDuelChartData::CalcRightMargin(freq, capacity);
  const int count = static_cast<int>(m_data.GetBars(CDuelChartData::kPrimary).size());
  // A series shorter than the view keeps its bar slots and its margin: the view shrinks to
  // them, the rest of the axis is empty slots.
  m_nVisible = std::min(capacity, std::max(1, count + m_nMargin));
  if (!m_data.BuildDateAxis(m_nVisible, true, m_nMargin)) return false;
  CalcKChartInfo(true, nullptr);
  m_rcLastBar = LastBarRect();
  if (data->GetShowDR()) key->UpdateDBData(DB_EX_RIGHTS, "");
  return true;
}

// Loads the chart from the mode data's symbols and frequency. Returns true only when both the
// compare key and the series were loaded; the pane is laid out and both windows are repainted
// either way.
bool CDuelChartWnd::ReloadChart() {
  CKChartModeData* data = GetModeData();
  if (!data) return false;
  // The compare key first: the title lines and the compare button are laid out for its name.
  const bool compare = LoadCompareSymbol();
  CRect client;
  GetClientRect(&client);
  CalcLayout(client);
  // The buttons follow the mode data's frequency here, so a click needs no handling of its own for
  // the check marks.
  UpdateFreqButtons();
  // Without a compare symbol (none set and no benchmark) nothing is loaded: the chart keeps
  // what it showed and the pane's scroll bar is emptied.
  const bool ok = compare && LoadSeries();
  if (ok) {
    UpdateScrollBar();
    ReanchorTools(FALSE);
  } else {
    ClearScrollBar();
  }
  // SendMessage returns after the pane has handled the relayout, so its repaint is requested for
  // the new arrangement.
  if (CKChartPaneWnd* pane = GetKChartPane()) {
    pane->SendMessage(kDuelRelayout, 0, 0);
    pane->Invalidate(FALSE);
  }
  Invalidate(FALSE);
  return ok;
}

// Positions are axis slots. Windows lets the thumb go no further than nMax - nPage + 1: with 500
// slots and 120 in view that is 499 - 120 + 1 = 380, the first slot of the last full view.
void CDuelChartWnd::UpdateScrollBar() {
  CKChartPaneWnd* pane = GetKChartPane();
  if (!pane) return;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  // SIF_DISABLENOSCROLL keeps a bar with nothing to scroll visible but disabled, so the pane does
  // not change its inner width.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  const int total = static_cast<int>(m_data.GetDateAxis().size());
  info.nMin = 0;
  info.nMax = total > 0 ? total - 1 : 0;
  info.nPage = static_cast<UINT>(total > 0 ? m_nVisible : 0);
  info.nPos = info.nTrackPos = total > 0 ? m_data.GetFirstSlot() : 0;
  pane->SetScrollInfo(&info);
}

// A zero range with a zero page, so the bar stands there disabled.
void CDuelChartWnd::ClearScrollBar() {
  CKChartPaneWnd* pane = GetKChartPane();
  if (!pane) return;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  pane->SetScrollInfo(&info);
}

// The common end of key, scroll bar and thumb moves. A positive count goes towards newer slots; a
// move that is stopped at an end returns 0 and costs no recalculation or repaint.
void CDuelChartWnd::ScrollBars(int nCount) {
  if (m_data.ScrollSlots(nCount) == 0) return;
  CalcKChartInfo(true, nullptr);
  UpdateScrollBar();
  Invalidate(FALSE);
}

// Returns true for a key this chart takes, even when the view did not move.
bool CDuelChartWnd::OnKeyDown(int nKey, int, int) {
  int step = 0;
  switch (static_cast<UINT>(nKey)) {
    case VK_PRIOR:
      // A page moves one slot less than the view, so one bar stays in sight as a reference: with
      // 120 slots the step is -119.
      step = 1 - m_nVisible;
      break;
    case VK_NEXT:
      step = m_nVisible - 1;
      break;
    // Both keys are taken but scroll nothing, as step stays 0.
    case VK_END:
    case VK_HOME:
      break;
    case VK_LEFT:
      step = -1;
      break;
    case VK_RIGHT:
      step = 1;
      break;
    default:
      return false;
  }
  if (step != 0) ScrollBars(step);
  // Paints at once instead of waiting for the queue, so a held key shows its single steps.
  UpdateWindow();
  return true;
}

void CDuelChartWnd::OnHScroll(int nCode, int nPos, CWnd*) {
  int shift = 0;
  switch (nCode) {
    case SB_LINELEFT:
      shift = -1;
      break;
    case SB_LINERIGHT:
      shift = 1;
      break;
    case SB_PAGELEFT:
      shift = -(m_nVisible - 1);
      break;
    case SB_PAGERIGHT:
      shift = m_nVisible - 1;
      break;
    // The bar's ends move by a slot, as its arrows do.
    case SB_LEFT:
      shift = -1;
      break;
    case SB_RIGHT:
      shift = 1;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The thumb gives an absolute slot, while ScrollBars takes a distance. A thumb at 380 with
      // the view starting at 400 gives -20.
      shift = nPos - m_data.GetFirstSlot();
      break;
    default:
      return;
  }
  ScrollBars(shift);
}

// Returns 1 when the chart was rebuilt and 0 otherwise. A reset loads the chart anew; the two
// steps only refit the bars already there.
int CDuelChartWnd::OnZoom(int nCommandId) {
  CKChartModeData* data = GetModeData();
  if (!data) return 0;
  const UINT id = static_cast<UINT>(nCommandId);
  if (id == CKChartPaneWnd::kZoomResetId) {
    data->ResetZoom();
    if (!ReloadChart()) return 0;
    ToolCursorToNewestBar();
    return 1;
  }
  // A step that the mode data refuses ends here, with the chart untouched.
  if ((id == CKChartPaneWnd::kZoomOutId && !data->ZoomOut()) ||
      (id == CKChartPaneWnd::kZoomInId && !data->ZoomIn()))
    return 0;
  // A zoom keeps the view's newest slot where it was.
  return RecalcSeries() ? 1 : 0;
}

// Refits loaded bars to a new bar width, plot or font without asking for history. Returns false
// with no bars, and callers such as OnFontChanged then fall back to a full load.
bool CDuelChartWnd::RecalcSeries() {
  CKChartModeData* data = GetModeData();
  const int count = static_cast<int>(m_data.GetBars(CDuelChartData::kPrimary).size());
  if (!data || !GetStockKey() || count == 0) return false;
  // Read before the axis is rebuilt, because the rebuild moves the view.
  const int last = m_data.GetLastSlot();
  const int capacity = BarCapacity();
  m_nMargin = CDuelChartData::CalcRightMargin(m_data.GetFreq(), capacity);
  m_nVisible = std::min(capacity, std::max(1, count + m_nMargin));
  if (!m_data.BuildDateAxis(m_nVisible, true, m_nMargin)) return false;
  // If the view ended at slot 400 and the rebuilt one ends at 504, it scrolls by -104. A negative
  // last slot means there was no view to restore.
  if (last >= 0) m_data.ScrollSlots(last - m_data.GetLastSlot());
  CalcKChartInfo(true, nullptr);
  m_rcLastBar = LastBarRect();
  UpdateScrollBar();
  ReanchorTools(FALSE);
  Invalidate(FALSE);
  return true;
}

// Takes over new settings and picks the smallest reaction that covers the change: a symbol change,
// a frequency change or a plain reload.
void CDuelChartWnd::ApplyModeData(CKChartModeData* pOld, CKChartModeData* pNew, int) {
  CKChartModeData* data = GetModeData();
  if (!data || !pNew) return;
  // Without old settings the current ones serve for the comparison. The symbols, frequency and DR
  // flag are therefore read before the assignment below, which would otherwise make old and new
  // look equal.
  CKChartModeData* before = pOld ? pOld : data;
  std::string oldSymbol, newSymbol, oldCompare, newCompare;
  before->GetSymbolID(oldSymbol);
  before->GetCompareSymbol(oldCompare);
  pNew->GetSymbolID(newSymbol);
  pNew->GetCompareSymbol(newCompare);
  const int oldFreq = before->GetFreq();
  const bool drOn = pNew->GetStoredShowDR() && !before->GetStoredShowDR();
  // The chart's own object is overwritten, not replaced, so pointers to it held by the models stay
  // valid.
  if (data != pNew) *data = *pNew;
  const bool symbolChanged = oldSymbol != newSymbol || oldCompare != newCompare;
  // A new symbol loads its marks with it.
  if (drOn && !symbolChanged) {
    if (CStockKey* key = GetStockKey()) key->UpdateDBData(DB_EX_RIGHTS, "");
    if (m_pCompareKey) m_pCompareKey->UpdateDBData(DB_EX_RIGHTS, "");
  }
  if (symbolChanged)
    OnSymbolChanged();
  else if (oldFreq == data->GetFreq())
    ReloadChart();
  else
    OnFreqChanged();
  Invalidate(FALSE);
}

void CDuelChartWnd::OnSymbolChanged() {
  ReloadChart();
  ToolCursorToNewestBar();
}

// An active tool is restarted after the reload, so that its cursor lands on a bar of the new
// frequency.
void CDuelChartWnd::OnFreqChanged() {
  ReloadChart();
  CToolMgr* mgr = GetToolMgr();
  if (!mgr || !mgr->IsToolActiveOn(this)) return;
  // A drag under way was measured on the old bars, so it is dropped before the tool is activated
  // again.
  CancelToolDrag();
  ActivateTool();
  ToolCursorToNewestBar();
}

void CDuelChartWnd::OnFontChanged() {
  CRect client;
  GetClientRect(&client);
  // The axis widths and title heights come from the fonts, and the plot's width decides how many
  // bars fit, so the layout precedes the refit.
  CalcLayout(client);
  if (m_data.GetBars(CDuelChartData::kPrimary).empty() || !RecalcSeries()) ReloadChart();
  Invalidate(FALSE);
}

void CDuelChartWnd::OnDataNotify(int nType, const char* pRecord, int nAccepted) {
  // Asked before any return, so that the compare key takes in the notice even when the rest of
  // this method ignores it. The compare key belongs to this window, hence nAccepted does not speak
  // for it.
  const int compareAnswer = m_pCompareKey ? m_pCompareKey->OnMVSDataNotify(nType, pRecord) : 0;
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  if (!key || !data || (!nAccepted && !compareAnswer)) return;
  // A notice without a record has an empty symbol.
  const std::string symbol = pRecord ? CDataNotice(nType, pRecord).Symbol() : std::string();
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
    case MVS_Sunrise:
    case MVS_HistDataChange: {
      // A new day's quote counts for the pane's own symbol only.
      if (nType == MVS_Sunrise && !key->IsMyID(symbol)) return;
      if (nType == MVS_ExchChange || nType == MVS_ExchSymbolChage) {
        if (!nAccepted) return;
        // A hidden chart reloads when it is shown again.
        if (!IsWindowVisible()) {
          m_bReloadWhenShown = true;
          return;
        }
      }
      // These notices start from the default zoom, which ReloadChart then uses for its bar
      // capacity.
      data->ResetZoom();
      if (!ReloadChart()) return;
      // ReloadChart has already re-anchored the tools with FALSE; changed history does it once
      // more with TRUE.
      if (nType == MVS_HistDataChange) ReanchorTools(TRUE);
      ToolCursorToNewestBar();
      if (nType == MVS_Sunrise && data->GetStoredShowDR()) {
        key->UpdateDBData(DB_EX_RIGHTS, "");
        if (m_pCompareKey) m_pCompareKey->UpdateDBData(DB_EX_RIGHTS, "");
      }
      Invalidate(TRUE);
      return;
    }
    case MVS_SymbolChange:
    case MVS_SymbolTick:
      // New trades or a new quote move the newest bar of either line.
      if (key->IsMyID(symbol) || (m_pCompareKey && m_pCompareKey->IsMyID(symbol)))
        UpdateNewestBars();
      return;
    case MVS_DBDataChange:
      if (nAccepted && data->GetShowDR()) Invalidate(TRUE);
      return;
    default:
      return;
  }
}

void CDuelChartWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  CTABaseWnd::OnShowWindow(bShow, nStatus);
  if (!bShow || !m_bReloadWhenShown) return;
  // Cleared before the reload, so several notices to a hidden chart lead to one reload when it is
  // shown.
  m_bReloadWhenShown = false;
  ReloadChart();
}

// Puts an active tool's cursor on the newest primary bar at its close. Does nothing without bars
// or when the active tool belongs to another window.
void CDuelChartWnd::ToolCursorToNewestBar() {
  CToolMgr* mgr = GetToolMgr();
  const std::vector<QOHistData>& primary = m_data.GetBars(CDuelChartData::kPrimary);
  if (!mgr || !mgr->IsToolActiveOn(this) || primary.empty()) return;
  const QOHistData& last = primary.back();
  // The calendar date is used when the bar has one, and the bar's own date otherwise.
  // UpdateNewestBars makes the same choice, so both find the same slot.
  MoveToolCursor(TRUE, TRUE, last.nClose, last.nCalDate > 0 ? last.nCalDate : last.nDate,
                 last.nTime);
  ShowToolCursor(TRUE, TRUE);
  // Remembers that the cursor sits on the newest bar; UpdateNewestBars tests this to move it on
  // when a bar is added.
  SetCursorAtLastBar(TRUE);
}

// ---- Commands ----

BOOL CDuelChartWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kCompareButtonId) {
    OnCompareButton();
    return TRUE;
  }
  if (id >= kFirstFreqButtonId && id < kFirstFreqButtonId + kFreqButtonCount) {
    // The button changes nothing here: the pane gets the frequency command, and the check marks
    // follow at the next ReloadChart.
    if (CKChartPaneWnd* pane = GetKChartPane()) {
      pane->SendMessage(WM_COMMAND, kDuelFreqCommands[id - kFirstFreqButtonId], 0);
      // A click gives the button the focus; handing it to the pane lets the keyboard work on the
      // chart again.
      pane->SetFocus();
    }
    return TRUE;
  }
  return CTABaseWnd::OnCommand(wParam, lParam);
}

void CDuelChartWnd::OnCompareButton() {
  CKChartModeData* data = GetModeData();
  if (!data) return;
  // Closing the search without a choice leaves the compare symbol as it was.
  std::string chosen;
  // An empty text opens the search itself (a known code would be taken at once).
  if (!SearchSymbolUI(GetSafeHwnd(), std::string(), chosen) || chosen.empty()) return;
  // Stored before the reload, which reads the compare symbol from the mode data.
  data->SetCompareSymbolForAllFreqs(chosen);
  data->SetUserDualSymbol(1);
  ReloadChart();
}

void CDuelChartWnd::UpdateFreqButtons() {
  CKChartModeData* data = GetModeData();
  // No button stands for 0, so without mode data none is checked. The same holds for a frequency
  // that has no button.
  const int freq = data ? data->GetFreq() : 0;
  for (int i = 0; i < kFreqButtonCount; ++i)
    if (m_btnFreq[i].GetSafeHwnd()) m_btnFreq[i].SetCheck(kDuelFreqOfButton[i] == freq ? 1 : 0);
}

void CDuelChartWnd::PlaceFreqButtons() {
  const CRect& strip = m_rcStrip;
  // Centres the buttons in the strip. In the strip of 20 that CalcLayout makes, the top is 2 below
  // the strip's and the height is 16; an odd difference would add a pixel to the height.
  const int top = strip.top + (strip.Height() - kDuelButton) / 2;
  const int height = kDuelButton + (strip.Height() - kDuelButton) % 2;
  for (int k = 0; k < kFreqButtonCount; ++k) {
    if (!m_btnFreq[k].GetSafeHwnd()) continue;
    m_btnFreq[k].MoveWindow(strip.left + 2 + kDuelButton * k, top, kDuelButton, height, FALSE);
    // A button is shown only if the strip reaches its right edge: button 0 needs a width of 18 and
    // button 7 needs 130.
    m_btnFreq[k].ShowWindow(strip.right >= strip.left + 18 + kDuelButton * k ? SW_SHOW : SW_HIDE);
  }
}

// ---- Layout ----

void CDuelChartWnd::CalcLayout(const CRect& rcClient) {
  CKChartModeData* data = GetModeData();
  if (!data || rcClient.IsRectEmpty()) return;
  // Cleared first, so that a part which the new size has no room for does not keep its old
  // rectangle.
  m_rcTitle = m_rcCompareTitle = m_rcStrip = m_rcPlot = m_rcLeftAxis = m_rcRightAxis =
      m_rcTimeAxis = CRect();
  CClientDC dc(this);
  CFontRef* small = data->GetSmallerFont(1);
  CFontRef* large = data->GetLargerFont(0);
  CSize axis(0, 0);
  // A sample text sets the width of both price axes, so the plot does not change its width with
  // the prices.
  if (small) small->GetTextExtent(axis, &dc, "999999M");
  // With the scale strip hidden both axes get width 0, and the axis drawing skips them.
  const int w = data->IsScaleStripShown() ? axis.cx : 0;
  const int t = DuelFontHeight(small);
  CRect rc = rcClient;
  rc.DeflateRect(2, 2);
  const bool two = HasDistinctCompare();
  int h = 0;
  if (data->GetShowTitle()) {
    // The tallest of 16 and the two fonts, plus 8 percent and 2 pixels: 16 gives 17 + 2 = 19, and
    // two lines take 38.
    h = std::max({16, DuelFontHeight(large), t}) * 108 / 100 + 2;
    if (two) h *= 2;
  }
  m_rcTitle.SetRect(rc.left, rc.top, rc.right, rc.top + h);
  // A client lower than the title lines together shows no titles and no compare button.
  m_bTitlesFit = h > 0 && rcClient.Height() >= h;
  CRect block(rc.left, m_rcTitle.bottom + t / 2, rc.right, rc.bottom);
  // Traced with a client 800 wide and w = 50: the block runs from 2 to 798, the left axis from 2
  // to 52, the right axis from 748 to 798 and the plot between them from 54 to 746.
  if (w < block.Width()) {
    m_rcRightAxis.SetRect(block.right - w, block.top, block.right, block.bottom);
    m_rcLeftAxis.SetRect(block.left, block.top, block.left + w, block.bottom);
    m_rcPlot.SetRect(m_rcLeftAxis.right + 2, block.top, m_rcRightAxis.left - 2, block.bottom);
    // A block wider than one axis but narrower than two would put the plot's right edge left of
    // its left edge; it becomes a plot of no width instead.
    if (m_rcPlot.right < m_rcPlot.left) m_rcPlot.right = m_rcPlot.left;
    // One text line, half a line of space and 2 pixels, taken from the plot's bottom: a font of 12
    // gives 6 + 12 + 2 = 20.
    m_rcTimeAxis.SetRect(m_rcPlot.left, rc.bottom - (t / 2 + t + 2), m_rcPlot.right, rc.bottom);
    m_rcPlot.bottom = m_rcTimeAxis.top;
  } else {
    m_rcPlot = block;
  }
  CRect symbol = m_rcTitle;
  for (CRect& rc : m_rcName) rc.SetRectEmpty();
  if (two) {
    m_rcCompareTitle = m_rcTitle;
    // h covers both lines here, so each title gets half of it.
    m_rcTitle.bottom = m_rcTitle.top + h / 2;
    m_rcCompareTitle.top = m_rcTitle.bottom;
    symbol = m_rcTitle;
    // The button stands right of the compare symbol's name.
    int nameRight = m_rcCompareTitle.left;
    // Needs the compare key for the name to be loaded already, which is why ReloadChart sets it up
    // before the layout. Without it the name has no width and the button stands at the line's
    // start.
    if (m_pCompareKey && large) {
      CSize size;
      large->GetTextExtent(size, &dc, DisplayName(CDuelChartData::kCompare));
      nameRight += size.cx;
    }
    m_rcName[CDuelChartData::kCompare].SetRect(m_rcCompareTitle.left, m_rcCompareTitle.top,
                                               nameRight, m_rcCompareTitle.bottom);
    const int top = m_rcCompareTitle.top + (m_rcCompareTitle.Height() - kDuelButton) / 2;
    if (m_btnCompare.GetSafeHwnd()) {
      m_btnCompare.MoveWindow(nameRight + 2, top, kDuelButton, kDuelButton, FALSE);
      m_btnCompare.ShowWindow(m_bTitlesFit ? SW_SHOW : SW_HIDE);
    }
  } else if (m_btnCompare.GetSafeHwnd()) {
    // With one line the button stands at the title's right end.
    const bool room = m_bTitlesFit && m_rcTitle.Width() > kDuelButton;
    m_btnCompare.MoveWindow(m_rcTitle.right - kDuelButton, m_rcTitle.top, kDuelButton,
                            std::min(kDuelButton, m_rcTitle.Height()), FALSE);
    m_btnCompare.ShowWindow(room ? SW_SHOW : SW_HIDE);
  }
  if (CStockKey* key = GetStockKey(); key && large && m_bTitlesFit) {
    CSize size;
    large->GetTextExtent(size, &dc, DisplayName(CDuelChartData::kPrimary));
    m_rcName[CDuelChartData::kPrimary].SetRect(m_rcTitle.left, m_rcTitle.top,
                                               m_rcTitle.left + size.cx, m_rcTitle.bottom);
  }
  if (!m_bTitlesFit) m_rcName[CDuelChartData::kCompare].SetRectEmpty();
  // With two lines the primary's chart rect is its name; with one, the whole title.
  SetChartRect(two && !m_rcName[CDuelChartData::kPrimary].IsRectEmpty()
                   ? m_rcName[CDuelChartData::kPrimary]
                   : symbol);
  // The frequency strip lies directly under the last title line and the plot starts 2 below the
  // strip, which replaces the provisional top from the block. With one title line of 19 the strip
  // runs from 21 to 41 and the plot starts at 43.
  const int stripTop = (two ? m_rcCompareTitle.bottom : m_rcTitle.bottom);
  m_rcStrip.SetRect(std::min(m_rcPlot.left, m_rcPlot.right), stripTop, m_rcPlot.right,
                    stripTop + 20);
  m_rcPlot.top = m_rcStrip.bottom + 2;
  // In a low window the plot ends up with height 0, not a negative one; DrawAll and the axis
  // methods test for that.
  if (m_rcPlot.top > m_rcPlot.bottom) m_rcPlot.top = m_rcPlot.bottom;
  // The axes take the plot's final top and bottom, so this has to stay after the plot's last
  // change.
  m_rcLeftAxis.top = m_rcRightAxis.top = m_rcPlot.top;
  m_rcLeftAxis.bottom = m_rcRightAxis.bottom = m_rcPlot.bottom;
}

// ---- Painting ----

void CDuelChartWnd::OnPaint() {
  // Constructed before the first return, because it is what validates the update region; without
  // it Windows would keep sending paint messages.
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&paint) ||
      !bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
    return;
  // Drawing goes to a bitmap and reaches the screen in one copy, so the filled background does not
  // flicker.
  CBitmap* old = mem.SelectObject(&bitmap);
  DrawAll(&mem);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap must be out of the DC before it is destroyed, and as the later local it is
  // destroyed first.
  mem.SelectObject(old);
}

void CDuelChartWnd::DrawTitle(CDC* pDC, const CRect& rc, CStockKey* pKey,
                              const std::vector<QOHistData>& bars, COLORREF colour) {
  CKChartModeData* data = GetModeData();
  if (!pKey || !data || rc.IsRectEmpty()) return;
  // The key's identity picks the series, so a caller has to pass the window's own key pointers.
  const int series = pKey == GetStockKey() ? CDuelChartData::kPrimary : CDuelChartData::kCompare;
  const std::string name = DisplayName(series);
  std::string rest = CFrequencyUtility::GetKChartString(m_data.GetFreq());
  if (!bars.empty()) {
    std::string close;
    pKey->FormatField(FIELD_LAST_PRICE, bars.back().nClose, close);
    // The newest bar's close, formatted by the symbol's own key. Without bars the line shows the
    // frequency alone.
    rest += " " + close;
  }
  CFontRef* large = data->GetLargerFont(0);
  CFont* old = large && large->GetFont() ? pDC->SelectObject(large->GetFont()) : nullptr;
  pDC->SetTextColor(colour);
  pDC->SetBkMode(TRANSPARENT);
  CRect r = rc;
  pDC->DrawText(name, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The rest of the line follows the name's alert icon and, on the compare line, the compare
  // button, which stand right after the name.
  const int space = pDC->GetTextExtent(" ").cx;
  // The name is measured with the font selected above, so the rest starts one space after it.
  int left = rc.left + pDC->GetTextExtent(name).cx + space;
  if (!m_alert[series].rcMark.IsRectEmpty())
    left = std::max(left, m_alert[series].rcMark.right + space);
  // A hidden button takes no room. The test is for the compare line only, since in the one-line
  // form the button stands at the title's right end.
  if (series == CDuelChartData::kCompare && m_btnCompare.GetSafeHwnd() &&
      m_btnCompare.IsWindowVisible()) {
    CRect button;
    m_btnCompare.GetWindowRect(&button);
    ScreenToClient(&button);
    left = std::max(left, static_cast<int>(button.right) + space);
  }
  CRect rr(left, rc.top, rc.right, rc.bottom);
  if (rr.left < rr.right)
    pDC->DrawText(rest, &rr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // A hovered name (it links the symbol to the page) is drawn again in the hover colour.
  CColorScheme* colors = GetFrameColorTable();
  if (m_bHover[series] && colors) {
    pDC->SetTextColor(colors->GetColor(kDuelSlotHovered));
    CRect n = rc;
    pDC->DrawText(name, &n, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // The font belongs to the mode data and the DC to the caller, so the old font goes back in.
  if (old) pDC->SelectObject(old);
}

void CDuelChartWnd::DrawRightAxis(CDC* pDC) {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (!data || !key || m_rcRightAxis.Width() <= 0 || m_rcPlot.Height() <= 0) return;
  CFontRef* small = data->GetSmallerFont(1);
  const int t = DuelFontHeight(small);
  CRect label = m_rcRightAxis;
  // Half a line more at both ends, so that labels centred on the plot's top and bottom edges have
  // room.
  label.InflateRect(0, t / 2);
  CRect client;
  GetClientRect(&client);
  // Only this axis passes the grid setting; the left one passes false, so the horizontal grid
  // lines are drawn once.
  m_model[CDuelChartData::kPrimary]->DrawDualChartPriceAxis(
      pDC, key, m_rcPlot, label, client, data->GetShowGrid() != 0,
      small ? small->GetFont() : nullptr, DT_LEFT);
}

void CDuelChartWnd::DrawLeftAxis(CDC* pDC) {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (!data || !key || m_rcLeftAxis.Width() <= 0 || m_rcLeftAxis.right > m_rcPlot.left ||
      m_rcPlot.Height() <= 0)
    return;
  CFontRef* small = data->GetSmallerFont(1);
  const int t = DuelFontHeight(small);
  CRect label = m_rcLeftAxis;
  label.InflateRect(0, t / 2);
  // With a single symbol the left axis repeats the primary's scale.
  if (!HasDistinctCompare() || !m_pCompareKey) {
    CRect client;
    GetClientRect(&client);
    m_model[CDuelChartData::kPrimary]->DrawDualChartPriceAxis(
        pDC, key, m_rcPlot, label, client, false, small ? small->GetFont() : nullptr, DT_LEFT);
    return;
  }
  // The compare's values at the heights of the primary's labels, so both read off one grid.
  const double top = m_data.GetTop(CDuelChartData::kCompare);
  const double bottom = m_data.GetBottom(CDuelChartData::kCompare);
  // A scale without a positive, rising range cannot turn heights into prices, so the axis stays
  // blank.
  if (top <= 0 || bottom <= 0 || top <= bottom) return;
  CFont* old = small && small->GetFont() ? pDC->SelectObject(small->GetFont()) : nullptr;
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->SetTextColor(GetFrameColorTable()->GetColor(kDuelSlotCompare));
  const int h = pDC->GetTextExtent("9").cy;
  CRect last;
  for (int y : PriceLabelPositions()) {
    if (m_rcPlot.Height() < h) break;
    // Centred on the grid line: a text 12 high at y = 100 takes 94 to 106.
    CRect rc(label.left, y - h / 2, label.right, y - h / 2 + h);
    if (rc.bottom > label.bottom) break;
    CRect overlap;
    // On a tight scale a label that would touch the last one drawn is left out.
    if (!last.IsRectEmpty() && overlap.IntersectRect(&rc, &last)) continue;
    const double v = CDuelChartData::YToValue(y, m_rcPlot, top, bottom, IsLogScale());
    std::string text;
    // FormatField takes the price as an integer, as the bars hold it, so the value read off the
    // scale is rounded first.
    m_pCompareKey->FormatField(FIELD_LAST_PRICE, static_cast<int32_t>(std::lround(v)), text);
    pDC->DrawText(text, &rc, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    last = rc;
  }
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldBk);
  if (old) pDC->SelectObject(old);
}

void CDuelChartWnd::DrawTimeAxis(CDC* pDC) {
  CKChartModeData* data = GetModeData();
  const auto& axis = m_data.GetDateAxis();
  if (!data || axis.empty() || m_rcTimeAxis.IsRectEmpty()) return;
  CFontRef* small = data->GetSmallerFont(1);
  CFont* old = small && small->GetFont() ? pDC->SelectObject(small->GetFont()) : nullptr;
  // The colour table is used without a check here and in DrawLeftAxis, because DrawAll returns
  // early when there is none.
  pDC->SetTextColor(GetFrameColorTable()->GetColor(kDuelSlotTimeText));
  pDC->SetBkMode(TRANSPARENT);
  CPen grid(PS_SOLID, 1, GetFrameColorTable()->GetColor(kDuelSlotGrid));
  // Far enough left that the first label is never held back by the gap test.
  int lastRight = -100000;
  for (int s = m_data.GetFirstSlot(); s <= m_data.GetLastSlot(); ++s) {
    // A label where the month (the day for intraday frequencies) changes.
    const int32_t d = axis[static_cast<size_t>(s)].first;
    const int32_t prev = s > 0 ? axis[static_cast<size_t>(s - 1)].first : 0;
    const bool intraday = m_data.GetFreq() <= 7 || m_data.GetFreq() >= 17;
    // The first slot in view always gets a try. For longer periods, 20240329 and 20240401 differ
    // as 202403 and 202404, so the second starts a month and is labelled 2024/04; an intraday
    // chart would label it 04/01.
    if (s > m_data.GetFirstSlot() && (intraday ? d == prev : d / 100 == prev / 100)) continue;
    char text[16];
    snprintf(text, sizeof text, intraday ? "%02d/%02d" : "%04d/%02d",
             intraday ? d / 100 % 100 : d / 10000, intraday ? d % 100 : d / 100 % 100);
    const int x = m_data.SlotToX(m_rcPlot, s);
    const CSize size = pDC->GetTextExtent(text);
    // A label needs more than 4 pixels after the last one and must end inside the axis: after one
    // ending at 100 the next may start at 105. A label left out here gets no grid line either.
    if (x <= lastRight + 4 || x + size.cx > m_rcTimeAxis.right) continue;
    CRect r(x, m_rcTimeAxis.top + 2, x + size.cx, m_rcTimeAxis.bottom);
    pDC->DrawText(text, &r, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    lastRight = x + size.cx;
    // The grid's vertical lines stand at the labelled slots.
    if (data->GetShowGrid()) {
      CPen* oldPen = pDC->SelectObject(&grid);
      pDC->MoveTo(x, m_rcPlot.top + 1);
      pDC->LineTo(x, m_rcPlot.bottom - 1);
      // Deselected straight after use, so the pen is in no DC when it is destroyed at the end of
      // the method.
      pDC->SelectObject(oldPen);
    }
  }
  if (old) pDC->SelectObject(old);
}

// Joins the series' points with straight segments, in the width from the mode data held between 1
// and 3.
void CDuelChartWnd::DrawLine(CDC* pDC, int nSeries, COLORREF colour) {
  CKChartModeData* data = GetModeData();
  const std::vector<CPoint> points = m_data.LinePoints(nSeries, m_rcPlot, IsLogScale());
  if (points.empty()) return;
  CPen pen(PS_SOLID, data ? std::clamp(data->GetLineWidth(), 1, 3) : 1, colour);
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) pDC->LineTo(points[i].x, points[i].y);
  // LineTo does not paint its end point, so a single bar gets a segment one pixel long to be
  // visible at all.
  if (points.size() == 1) pDC->LineTo(points[0].x + 1, points[0].y);
  pDC->SelectObject(old);
}

// Rebuilds the marks at each paint, since their slots and heights move with the view and the
// scales.
void CDuelChartWnd::DrawMarks(CDC* pDC, int nSeries, CStockKey* pKey) {
  CKChartModeData* data = GetModeData();
  CDRMarkLayer& layer = m_drLayer[nSeries];
  // Every bar found on the shared axis keeps its own slot: dropping the bar before a gap in the
  // axis would hand its events to the bar before it.
  std::vector<DRBar> bars;
  for (const QOHistData& b : m_data.GetBars(nSeries)) {
    if (!CDuelChartData::HasPrices(b)) continue;
    const int slot = m_data.FindDateSlot(b);
    if (slot < 0) continue;
    DRBar d;
    d.slot = slot;
    d.bar = b;
    // The anchor is the bar's close on the series' own scale, so the mark sits on that series'
    // line.
    d.anchor = CPoint(m_data.SlotToX(m_rcPlot, slot),
                      CDuelChartData::ValueToY(b.nClose, m_rcPlot, m_data.GetTop(nSeries),
                                               m_data.GetBottom(nSeries), IsLogScale()));
    bars.push_back(d);
  }
  layer.BuildMarks(pKey, data->GetFreq(), bars, CDRMarkLayer::LocalToday());
  layer.DrawMarks(pDC, GetFrameColorTable(), m_rcPlot);
}

void CDuelChartWnd::DrawAll(CDC* pDC) {
  CColorScheme* colors = GetFrameColorTable();
  CKChartModeData* data = GetModeData();
  // The drawing methods called from here rely on the colour table and the mode data checked at
  // this point.
  if (!pDC || !colors || !data) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, colors->GetColor(kDuelSlotBack));
  CStockKey* key = GetStockKey();
  const bool two = HasDistinctCompare();
  if (data->GetShowTitle() && m_bTitlesFit) {
    DrawTitles(pDC, colors);
  } else {
    // Without title lines the alert marks and tag rectangles of an earlier paint must not stay
    // behind.
    for (int i = 0; i < 2; ++i) {
      ForgetAlert(i);
      m_rcTag[i].SetRectEmpty();
    }
  }
  PlaceFreqButtons();
  // A frequency that the chart does not support ends the painting here, with the titles and
  // buttons in place.
  if (DrawFreqNotSupported(pDC, m_rcPlot)) return;
  pDC->FillSolidRect(&m_rcPlot, colors->GetColor(kDuelSlotPlotBack));
  // The placed rectangles and ellipses lie under the lines, the other placed tools over them.
  CRect back = m_rcPlot;
  back.InflateRect(1, 1);
  DrawSingleAreaBackItems(pDC, back);
  pDC->Draw3dRect(&m_rcPlot, colors->GetColor(kDuelSlotFrame), colors->GetColor(kDuelSlotFrame));
  // The chart needs the height of one line of the axes' text.
  if (m_rcPlot.Height() < DuelFontHeight(data->GetSmallerFont(1))) return;
  DrawTimeAxis(pDC);
  DrawRightAxis(pDC);
  DrawLeftAxis(pDC);
  if (data->GetShowDR()) {
    // The compare's marks come first, so the primary's lie on top; OnMouseMove asks them in the
    // opposite order. Both lines are drawn after the marks.
    if (two) DrawMarks(pDC, CDuelChartData::kCompare, m_pCompareKey.get());
    DrawMarks(pDC, CDuelChartData::kPrimary, key);
  }
  if (two) DrawLine(pDC, CDuelChartData::kCompare, colors->GetColor(kDuelSlotCompare));
  DrawLine(pDC, CDuelChartData::kPrimary, colors->GetColor(kDuelSlotPrimary));
  DrawHighLowLabels(pDC, colors);
  DrawSingleAreaFrontItems(pDC, m_rcPlot);
  CToolMgr* mgr = GetToolMgr();
  // The tools come last and so lie over the lines, labels and marks.
  if (mgr && !IsToolDrawSuppressed()) mgr->DrawTools(this, pDC, 0);
}

// ---- Mouse ----

void CDuelChartWnd::HideBalloonTip() {
  // With the marks switched off there is nothing to close.
  CKChartModeData* data = GetModeData();
  if (!data || !data->GetShowDR()) return;
  for (CDRMarkLayer& layer : m_drLayer) layer.CloseBalloon();
}

void CDuelChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!IsFreqSupported() || !GetModeData()) return;
  // The page's own cursor (a layout being edited) leaves the chart out.
  CKChartPaneWnd* pane = GetKChartPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  HCURSOR cursor = nullptr;
  if (view && view->GetStyleCursor(&cursor)) return;
  // A move to the same point (a repaint's synthetic move) changes nothing.
  if (point == m_ptLastMouse) return;
  // Stored only for moves the chart handles, so a move made under the page's own cursor is not
  // remembered.
  m_ptLastMouse = point;
  CKChartModeData* data = GetModeData();
  if (data) {
    const bool dr = data->GetShowDR() != 0;
    // The primary's marks are drawn over the compare's: they answer first.
    CDRMarkLayer& primary = m_drLayer[CDuelChartData::kPrimary];
    CDRMarkLayer& compare = m_drLayer[CDuelChartData::kCompare];
    primary.OnMouseMove(point, dr);
    // Only one balloon shows at a time: a hit on a primary mark closes the compare's.
    if (primary.GetHoveredMark() < 0)
      compare.OnMouseMove(point, dr);
    else
      compare.CloseBalloon();
  }
  // A negative index means that no tip area lies under the pointer, and the shared tip is then
  // hidden.
  const int tip = TipHitTest(point);
  chart_tag::UpdateTip(*this, m_pTip.get(), tip >= 0, tip >= 0 ? TipText(tip) : std::string(),
                       &m_bTipShown);
  if (IVexaSymbolAlertMgr* alerts = GetIVexaSymbolAlertMgr()) alerts->OnMouse(this, 0, point);
  HoverTest(point);
  RouteMouseMove(nFlags, point);
}

void CDuelChartWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  // A tool let go over the plot leaves its last marks there.
  if (m_rcPlot.PtInRect(point)) InvalidateRect(&m_rcPlot, FALSE);
  // The base class ends the tool's action after the plot has been marked for repainting.
  CTABaseWnd::OnLButtonUp(nFlags, point);
}

// True for a typed space alone, and only as WM_CHAR; the key's down and up messages are not
// covered.
bool CDuelChartWnd::IsPassThroughKey(const MSG* pMsg) {
  return pMsg && pMsg->message == WM_CHAR && pMsg->wParam == ' ';
}

int CDuelChartWnd::CompareIconImage() {
  // The icon of each colour style, by the style's index.
  static constexpr int kImageOfStyle[] = {0, 2, 1, 5, 3, 4};
  CColorScheme* colors = GetFrameColorTable();
  const int style = colors ? colors->GetStyle() : 0;
  // An unknown style, or no colour table, falls back to image 0. Style 3, for example, uses image
  // 5.
  return style >= 0 && style < static_cast<int>(std::size(kImageOfStyle)) ? kImageOfStyle[style]
                                                                          : 0;
}

void CDuelChartWnd::SetCompareIcon() {
  if (!m_btnCompare.GetSafeHwnd()) return;
  // Without the icon strip the button keeps its caption.
  if (m_btnCompare.SetBitmap(kDuelCompareBitmap, kDuelButton, kDuelButton, CompareIconImage(),
                             kDuelIconMask))
    m_btnCompare.SetWindowText("");
  m_btnCompare.Invalidate(FALSE);
}

// The compare icon depends on the colour style, so it is chosen again; the other colours are read
// from the table at the next paint.
int CDuelChartWnd::OnColorChanged() {
  SetCompareIcon();
  Invalidate(FALSE);
  return 0;
}

void CDuelChartWnd::PrintChart(CDC* pDC, int nScale) {
  if (!pDC) return;
  // This also places the frequency buttons, so the rectangles read below are current.
  DrawAll(pDC);
  // The buttons are windows of their own: each prints itself at its place.
  auto print = [&](CQOIconButton& button, auto how) {
    // A button the layout has hidden is left out of the print as well.
    if (!button.GetSafeHwnd() || !button.IsWindowVisible()) return;
    CRect rc;
    button.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The viewport origin is in device units, so the client position is multiplied by the scale: a
    // button at 100, 40 with scale 4 moves it by 400, 160. The same amount is taken back
    // afterwards, so the next button starts from the old origin.
    pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
    how();
    pDC->OffsetViewportOrg(-nScale * rc.left, -nScale * rc.top);
  };
  print(m_btnCompare, [&] {
    m_btnCompare.Printing(pDC, kDuelCompareBitmap, kDuelButton, kDuelButton, CompareIconImage());
  });
  for (CQOTwoStateBtn& button : m_btnFreq) print(button, [&] { button.Printing(pDC); });
}
