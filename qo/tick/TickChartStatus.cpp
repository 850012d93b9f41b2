// The intraday chart's status text: a large text behind the lines while the symbol's data or
// market is in a special state (closed for the day, before the opening, end-of-day data, ...).

#include <algorithm>
#include <string>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoUtil/ExchAuthUtil.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextMetrics.h"

namespace {

constexpr int kStateSimQuote = 54;
// The slot constants are colour indexes: DrawStatusWatermark passes the chosen one to the scheme's
// GetColor.
constexpr int kTagSlot = 548;
constexpr int kEodSlot = 549;
constexpr int kOtherSlot = 152;
constexpr unsigned int kEodText = 64630;
constexpr unsigned int kDelayText = 64632;

// A state that tags the symbol, and a second state code that does.
struct TagRow {
  int state;
  unsigned int text;
};
constexpr TagRow kStateTags[] = {{50, 40114}, {51, 40115}, {55, 40118}};
constexpr TagRow kExtraTags[] = {{49, 64754}, {50, 64755}};

// The text and colour of each trading state that has one: 10 before the opening, 11 closed.
struct StateRow {
  int state;
  unsigned int text;
  int slot;
};
constexpr StateRow kStates[] = {
    {10, 40160, 540},        {11, 40161, 541},        {50, 40114, 542},        {51, 40115, 543},
    {52, 40116, kOtherSlot}, {53, 40116, kOtherSlot}, {54, 40117, kOtherSlot}, {55, 40118, 544}};

}  // namespace

namespace tickpaint {

// The first match wins, in the order state tag, extra tag, delay, end-of-day, state table, so a
// delay hides an ordinary state text. State 52 with extra state 0 and a delay of 15 gives
// kDelayText with 15; with nDelayMinutes at -1 and no end-of-day flag it gives text 40116. Zero
// minutes still counts as a delay.
StatusMark StatusMarkOf(int nState, int nStateExtra, int nDelayMinutes, bool bEodInTrading,
                        bool bShowSimQuote) {
  for (const TagRow& tag : kStateTags)
    if (tag.state == nState) return {tag.text, kTagSlot};
  for (const TagRow& tag : kExtraTags)
    if (tag.state == nStateExtra) return {tag.text, kTagSlot};
  if (nDelayMinutes >= 0) return {kDelayText, kTagSlot, nDelayMinutes};
  if (bEodInTrading) return {kEodText, kEodSlot};
  for (const StateRow& row : kStates) {
    if (row.state != nState) continue;
    // Leaving the loop here ends in text id 0, which StatusTextOf turns into an empty string, so
    // state 54 shows nothing while the setting is off.
    if (nState == kStateSimQuote && !bShowSimQuote) break;
    return {row.text, row.slot};
  }
  return {0, kOtherSlot};
}

std::string StatusTextOf(const StatusMark& mark) {
  if (mark.nTextId == 0) return std::string();
  std::string text = win::LoadStringText(mark.nTextId);
  // The minutes go into the text's one number; the text itself is never a format.
  if (mark.nTextId == kDelayText) {
    const size_t at = text.find("%d");
    // A negative count is written as 0, and a text without "%d" stays as loaded.
    if (at != std::string::npos) text.replace(at, 2, std::to_string(std::max(mark.nDelayMinutes, 0)));
  }
  return text;
}

// Heights follow LOGFONT, where a negative value gives the character height. A base of -12 asks
// for -36: a width of 600 for 4 characters leaves 150 each, so -36 stands, while a width of 100
// leaves 25 each and the result is -25. A positive base is simply tripled.
int StatusFontHeight(int nBaseHeight, int nWidth, int nChars) {
  const int height = 3 * nBaseHeight;
  // An empty text has no width per character, and this return also keeps the division below from
  // dividing by zero.
  if (nChars <= 0) return height;
  const int perChar = nWidth / nChars;
  return perChar < -3 * nBaseHeight ? -perChar : height;
}

}  // namespace tickpaint

namespace {

// The quote fields are read through the window, which a derived chart may answer itself.
tickpaint::StatusMark MarkOf(CTickChartWnd& wnd, CStockKey* pKey) {
  const int state = wnd.GetQuoteField(pKey, FIELD_STATUS);
  const int exchange = pKey->GetExchID();
  const bool trading = CExchAuthUtil::IsInTradingTime(state) != FALSE;
  int minutes = 0;
  // Delay and end-of-day are looked up during trading time alone; outside it both flags are false
  // and the tags or the state table decide.
  const bool delayed = trading && CExchAuthUtil::IsDelay(exchange, &minutes);
  const bool eod =
      trading && CExchAuthUtil::IsEOD(exchange, wnd.GetQuoteField(pKey, FIELD_EXCH_MARKET));
  CSysParam* param = GetSysParam();
  // No delay is passed as -1 because 0 would be taken for a delay of zero minutes. Without system
  // parameters, state 54 is treated as switched off.
  return tickpaint::StatusMarkOf(state, wnd.GetQuoteField(pKey, FIELD_MARKET_STATE),
                                 delayed ? minutes : -1, eod, param && param->IsShowSimQuote());
}

}  // namespace

std::string CTickChartWnd::GetStatusText(CStockKey* pKey) {
  // MarkOf dereferences the key without a test, so the null check has to come first.
  if (!pKey || !GetSysParam()) return std::string();
  return tickpaint::StatusTextOf(MarkOf(*this, pKey));
}

BOOL CTickChartWnd::IsStatusShownFor(const std::string& symbol) {
  // The state stays 0, and the answer FALSE, when there is no stock manager to ask.
  int state = 0;
  if (g_pStockMgr) g_pStockMgr->GetSymbolState(symbol, &state);
  return state != 0 ? TRUE : FALSE;
}

int CTickChartWnd::CalcWatermarkFontHeight(CDC*, CStockKey* pKey, int nBaseHeight,
                                           const CRect& rc) {
  const std::string text = GetStatusText(pKey);
  // The text is decoded to count characters, not bytes: four Chinese characters take twelve bytes
  // in UTF-8 and would otherwise come out at a third of their size.
  return tickpaint::StatusFontHeight(nBaseHeight, rc.Width(),
                                     static_cast<int>(win::DecodeUtf8(text).size()));
}

void CTickChartWnd::DrawStatusWatermark(CDC* pDC, const CRect& rcChart) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  CColorScheme* scheme = GetScheme();
  if (!pDC || rcChart.IsRectEmpty() || !key || !mode || !scheme) return;
  const std::string text = GetStatusText(key);
  if (text.empty()) return;
  CFontRef* ref = mode->GetFont(0);
  CFont* base = ref ? ref->GetFont() : nullptr;
  if (!base) return;
  std::string symbol;
  mode->GetSymbolID(symbol);
  if (!IsStatusShownFor(symbol)) return;
  LOGFONT lf{};
  base->GetLogFont(&lf);
  // The base font's height goes in and the enlarged one replaces it; face, weight and the other
  // attributes carry over.
  lf.lfHeight = CalcWatermarkFontHeight(pDC, key, lf.lfHeight, rcChart);
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return;
  CFont* old = pDC->SelectObject(&font);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = pDC->SetTextColor(scheme->GetColor(MarkOf(*this, key).nSlot));
  CRect rc = rcChart;
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetTextColor(oldColour);
  pDC->SetBkMode(oldMode);
  // The old font must be back in the DC before the local font is destroyed at the end of the
  // function.
  pDC->SelectObject(old);
}

// TRUE with an empty rectangle means nothing changed, TRUE with the chart rectangle means that
// area needs repainting, and FALSE means there was no key, no window or no layout.
BOOL CTickChartWnd::CheckStatusChange(CStockKey* pKey, RECT* pInvalid) {
  if (pInvalid) ::SetRectEmpty(pInvalid);
  if (!pKey) return FALSE;
  const int state = GetQuoteField(pKey, FIELD_STATUS);
  const int extra = GetQuoteField(pKey, FIELD_MARKET_STATE);
  if (state == m_nLastStatus && extra == m_nLastStatusExtra) return TRUE;
  // The pair is stored before the window and layout are looked at, so a further call with the same
  // values takes the unchanged path above.
  m_nLastStatus = state;
  m_nLastStatusExtra = extra;
  if (!GetSafeHwnd()) return FALSE;
  CRect client;
  GetClientRect(&client);
  CClientDC dc(this);
  TickLayout layout;
  if (!CalcLayout(&dc, client, &layout)) return FALSE;
  if (pInvalid) *pInvalid = layout.chart;
  return TRUE;
}
