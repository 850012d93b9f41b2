// The analysis chart window's frequency buttons, news query, inspect window feed, the
// market tag's tooltip and the symbol-alert mark.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/chart/ChartTagTip.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/InspectTool.h"
#include "qo/chart/InspectWnd.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/ta/TAObj.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Controls.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/TextUtil.h"

namespace {

// Ties one button's control id to the frequency it stands for and to the WM_COMMAND id that
// switches the pane to it.
struct FreqButton {
  UINT nId;
  int nFreq;
  UINT nCommand;
};

// The position in this table is also the button's index in m_btnFreq, so a reordered row would
// light or label the wrong button. The control ids must stay consecutive, because OnCommand
// recognises them by a range test and not by a lookup.
constexpr FreqButton kFreqButtons[CTAChartWnd::kFreqButtonCount] = {
    {13002, 2, 8603}, {13003, 3, 8604},  {13004, 7, 8609},  {13005, 8, 8615},
    {13006, 9, 8616}, {13007, 10, 8617}, {13008, 14, 8621}, {13009, 16, 8623},
};

constexpr UINT kInspectorToolId = 13;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(int y, int m, int d) {
  // January and February count as months 10 and 11 of the year before, so a leap day falls at the
  // very end of the counted year and needs no special case.
  y -= m <= 2 ? 1 : 0;
  // Negative years are shifted by 399 first, because integer division rounds toward zero and would
  // put them in the wrong 400-year era.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Day of the year counted from March 1: March 1 gives (0 + 2) / 5 + 1 - 1 = 0, and January 1
  // gives (1530 + 2) / 5 + 1 - 1 = 306.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 is the day number of 1970-01-01 in this count: 4 * 146097 +
  // 135080 = 719468, so that date yields 0.
  return static_cast<long>(era) * 146097 + doe - 719468;
}

// Takes a date packed as yyyymmdd: 20240301 splits into 2024, 3 and 1.
long DaysOf(int32_t date) { return DaysFromCivil(date / 10000, date / 100 % 100, date % 100); }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12, as in a zero date, counts no days and keeps the table index in range.
  if (m < 1 || m > 12) return 0;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// Turns seconds since 1970 into a packed yyyymmdd date in the local time zone. A time that cannot
// be converted gives 0, which the news query reads as no quote date.
int32_t LocalDateOf(int32_t t) {
  const time_t value = t;
  struct tm tm {};
  if (!localtime_r(&value, &tm)) return 0;
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

// The tag's long text for a tooltip, chosen as the tag itself: the trading state first, then
// the board; empty when no tag applies.
UINT MarketTagTextId(int nMarketCode, int nBoard) {
  // Both fields carry character codes, so the cases compare with '2' and not with the number 2.
  switch (nMarketCode) {
    case '2':
      return 40114;
    case '3':
      return 40115;
    case '7':
      return 40118;
    default:
      break;
  }
  if (nBoard == '1') return 64754;
  if (nBoard == '2') return 64755;
  return 0;
}

// Decodes UTF-8 by the lead byte. A byte that cannot start a character becomes one U+FFFD, and a
// sequence cut off by the end of the string becomes a single U+FFFD that uses up the remaining
// bytes.
std::u16string ChartTipToUtf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = 1;
    char32_t cp = 0xFFFD;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      len = 2;
    } else if ((c >> 4) == 0xE) {
      len = 3;
    } else if ((c >> 3) == 0x1E) {
      len = 4;
    }
    if (len > 1) {
      if (i + len > s.size()) {
        len = s.size() - i;
      } else {
        // The mask keeps the payload bits of the lead byte: for a three-byte character 0xFF >> 4
        // leaves 0x0F. Each following byte then adds six bits.
        cp = c & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k)
          cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      }
    }
    // Code points past the 16-bit range need a surrogate pair: U+1F600 becomes 0xF600 after the
    // subtraction and is stored as D83D DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

}  // namespace

// ---- Frequency buttons ----

UINT CTAChartWnd::GetFreqButtonCommand(UINT nId) {
  for (const FreqButton& b : kFreqButtons)
    if (b.nId == nId) return b.nCommand;
  // Zero stands for an id outside the table, and OnFreqButton then sends no command.
  return 0;
}

int CTAChartWnd::GetFreqButtonFreq(int i) {
  return i >= 0 && i < kFreqButtonCount ? kFreqButtons[i].nFreq : 0;
}

std::string CTAChartWnd::GetFreqButtonCaption(int i) {
  const int freq = GetFreqButtonFreq(i);
  const std::string name = CFrequencyUtility::GetKChartString(freq);
  if (name.empty()) return {};
  // Sixteen pixels hold the minutes as a number and the longer periods as their first character.
  if (CFrequencyUtility::IsMin(freq)) return name.substr(0, name.find_first_not_of("0123456789"));
  // The lead byte tells how many bytes the first UTF-8 character has, so the caption is not cut
  // inside it: a lead of 0xE6 takes three bytes.
  const auto lead = static_cast<unsigned char>(name[0]);
  const size_t first = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return name.substr(0, first);
}

std::string CTAChartWnd::GetFreqButtonTip(int i) {
  return CFrequencyUtility::GetKChartString(GetFreqButtonFreq(i));
}

// May run repeatedly: a tip is added only where the button has none, and a caption is set only
// where it is still empty. Buttons whose window does not exist yet are passed over and picked up
// by a later call.
void CTAChartWnd::LabelFreqButtons() {
  CKChartModeData* data = GetModeData();
  CFontRef* font = data ? data->GetSmallerFont(0) : nullptr;
  for (int i = 0; i < kFreqButtonCount; ++i) {
    CQOTwoStateBtn& button = m_btnFreq[i];
    if (!button.GetSafeHwnd()) continue;
    if (m_pToolTip && m_pToolTip->GetSafeHwnd()) {
      std::string tip;
      m_pToolTip->GetText(tip, &button);
      if (tip.empty()) m_pToolTip->AddTool(&button, GetFreqButtonTip(i).c_str());
    }
    // A button with an image keeps its look and gets only the tip above.
    if (button.HasImage()) continue;
    if (font && font->GetFont()) button.SetFont(font->GetFont(), FALSE);
    std::string caption;
    button.GetWindowText(caption);
    if (caption.empty()) button.SetWindowText(GetFreqButtonCaption(i).c_str());
    button.Invalidate(FALSE);
  }
}

int CTAChartWnd::GetFreqButtonIndex(int nFreq) {
  for (int i = 0; i < kFreqButtonCount; ++i)
    if (kFreqButtons[i].nFreq == nFreq) return i;
  // A frequency without a button of its own gives -1, and UpdateFreqButtons then leaves the whole
  // row unchecked.
  return -1;
}

void CTAChartWnd::OnFreqButton(UINT nId) {
  CKChartPaneWnd* pane = GetKChartPane();
  if (!pane) return;
  // SendMessage returns only after the pane has handled the command, so the focus moves once the
  // switch is done.
  if (const UINT command = GetFreqButtonCommand(nId)) pane->SendMessage(WM_COMMAND, command, 0);
  pane->SetFocus();
}

void CTAChartWnd::UpdateFreqButtons() {
  // Clearing every button before checking one keeps at most one of them lit.
  for (CQOTwoStateBtn& button : m_btnFreq)
    if (button.GetSafeHwnd()) button.SetCheck(0);
  CKChartModeData* data = GetModeData();
  const int i = data ? GetFreqButtonIndex(data->GetFreq()) : -1;
  if (i >= 0 && m_btnFreq[i].GetSafeHwnd()) m_btnFreq[i].SetCheck(1);
}

BOOL CTAChartWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // The low word of wParam is the control id. Ids inside the button range are used up here, and
  // the rest go on to the base class.
  if (id >= kFirstFreqButtonId && id < kFirstFreqButtonId + kFreqButtonCount) {
    OnFreqButton(id);
    return TRUE;
  }
  return CTABaseWnd::OnCommand(wParam, lParam);
}

// ---- News query ----

int CTAChartWnd::DaysBetween(int32_t a, int32_t b) {
  // Positive when b is the later date, and exact across month ends: from 20240228 to 20240301 is
  // 2.
  return static_cast<int>(DaysOf(b) - DaysOf(a));
}

// Finds the day the news should belong to: the quote's day when the view reaches the newest bar or
// bToNewest asks for it, otherwise the day of the last data bar in view. Returns 0 without
// history.
int32_t CTAChartWnd::GetNewsBarDate(const CTAObj& model, int nLastVisible, int32_t nQuoteDate,
                                    bool bToNewest) {
  TADataSeriesRef main = model.GetMainData();
  const QOHistData* hist = main ? main->GetHist() : nullptr;
  if (!hist) return 0;
  const int newest = main->GetF() + main->GetV() - 1;
  // Guards the array access below, since an empty view would give index -1.
  if (newest < 0) return 0;
  if (bToNewest || nLastVisible >= model.GetBarCount() - 1)
    return nQuoteDate > 0 ? nQuoteDate : model.GetLastDate();
  // The last data bar of the view (its slots past the newest bar are empty).
  return hist[newest].nCalDate > 0 ? hist[newest].nCalDate : hist[newest].nDate;
}

// Tells how many calendar days the bar of this date covers, so that a weekly or monthly bar brings
// the news of its whole period.
int CTAChartWnd::GetNewsDayCount(int32_t nDate, int nFreq) {
  const int y = nDate / 10000;
  const int m = nDate / 100 % 100;
  if (CFrequencyUtility::IsWAdjustW(nFreq)) return 7;
  if (CFrequencyUtility::IsMAdjustM(nFreq)) return DaysInMonth(y, m);
  if (CFrequencyUtility::IsQHY(nFreq)) {
    // The months of the period that ends with the date's month.
    int days = 0;
    int yy = y;
    int mm = m;
    // Walks backwards from the date's month, passing from January to December of the year before.
    // Three months ending in 20240331 give 31 + 29 + 31 = 91 days.
    for (int k = CFrequencyUtility::QHYMonths(nFreq); k > 0; --k) {
      days += DaysInMonth(yy, mm);
      if (--mm < 1) {
        mm = 12;
        --yy;
      }
    }
    return days;
  }
  return 1;
}

// Works only on its input and touches no window, so the date rules can be followed apart from
// UpdateNewsQuery, which gathers the values.
CTAChartWnd::NewsQuery CTAChartWnd::CalcNewsQuery(const NewsQueryInput& in) {
  NewsQuery q;
  int32_t quoteDate = in.nQuoteDate;
  q.nDate = in.nNewsBarDate;
  if (q.nDate != 0 && q.nDate != kNoNewsDate)
    q.nDayCount = in.nBarDayCount;
  else if (quoteDate < 1)
    q.nDayCount = 0;
  // Must come after the day count is chosen, because the test above asks whether a real quote date
  // was given. With no quote, no bar date and a last model date of 20240105, the count is 0 and
  // the mode becomes 1.
  if (quoteDate == 0 && in.nModelLastDate > 0) quoteDate = in.nModelLastDate;
  // Headlines newer than the bar (a new day before its first bar): the query reaches them.
  if (in.nLatestHeadline > 0 && q.nDate != 0 && q.nDate == quoteDate &&
      in.nLatestHeadline > q.nDate) {
    // The count has to grow before the date is overwritten. A bar of 20240105 with count 1 and a
    // headline of 20240108 give 1 + 3 = 4 days ending on 20240108, and so mode 2.
    q.nDayCount += DaysBetween(q.nDate, in.nLatestHeadline);
    q.nDate = in.nLatestHeadline;
  }
  if (q.nDate < quoteDate)
    q.nMode = 1;
  else if (q.nDayCount >= 2)
    q.nMode = 2;
  else
    q.nMode = 0;
  return q;
}

// Gathers the quote date, the bar's date and its day count, and passes the query on only when the
// result differs from the last one sent.
void CTAChartWnd::UpdateNewsQuery(CStockKey* pKey, CKChartModeData* pData, bool bForce) {
  if (!pKey || !pData) return;
  std::string id;
  pKey->GetID(id);
  NewsQueryInput in;
  if (pKey->IsQuoteValid()) in.nQuoteDate = LocalDateOf(pKey->GetField(FIELD_QUOTE_DATE));
  // The quote date never goes below the floor, which also stands in when the quote is not valid.
  in.nQuoteDate = std::max(in.nQuoteDate, m_nNewsDateFloor);
  CToolMgr* mgr = GetToolMgr();
  const bool toNewest = mgr && mgr->GetCurrentToolId() == 0;
  in.nNewsBarDate = GetNewsBarDate(*m_pTAObj, m_nLastVisible, in.nQuoteDate, toNewest);
  if (in.nNewsBarDate != 0 && in.nNewsBarDate != kNoNewsDate)
    in.nBarDayCount = GetNewsDayCount(in.nNewsBarDate, m_pTAObj->GetFrequency(pKey));
  in.nModelLastDate = m_pTAObj->GetLastDate();
  // The hub keeps no latest headline date of the symbol query yet: the bar's day stands.
  const NewsQuery q = CalcNewsQuery(in);
  // Only the date and the day count are compared, so after a change of symbol alone the caller has
  // to set bForce to have the new query sent.
  if (q.nDate != m_nLastNewsDate || q.nDayCount != m_nLastNewsDayCount || bForce) {
    if (m_wndNews.GetSafeHwnd())
      m_wndNews.SetQuery(id.c_str(), std::to_string(q.nDate).c_str(), q.nDayCount, q.nMode);
    m_nLastNewsDate = q.nDate;
    m_nLastNewsDayCount = q.nDayCount;
  }
  if (m_wndNews.GetSafeHwnd()) m_wndNews.Invalidate(FALSE);
}

// ---- Inspect window ----

void CTAChartWnd::UpdateInspectWnd() {
  CKChartPaneWnd* pane = GetKChartPane();
  if (!pane || !pane->IsInspectorShown() || !IsFreqSupported()) return;
  // The column's blocks stand beside the areas of the last layout.
  pane->GetInspectWnd()->SetMainShown(m_rcAreas[0].IsRectEmpty() ? FALSE : TRUE);
  pane->GetInspectWnd()->SetAreas(std::vector<CRect>(m_rcAreas, m_rcAreas + kAreaCount));
  CToolMgr* mgr = GetToolMgr();
  // The inspector tool on this window feeds the inspect window itself.
  if (!mgr || (mgr->GetCurrentToolId() == kInspectorToolId && mgr->GetActivePane() == this)) return;
  CInspectWnd* inspect = pane->GetInspectWnd();
  if (!inspect) return;
  CStockKey* key = GetStockKey();
  AreaInfo info;
  ToolAnchor anchor;
  if (!key || !GetAreaInfo(0, &info)) {
    // Without a symbol or a laid-out main area the old rows are removed, so the column does not go
    // on showing values that no longer apply.
    inspect->SetGroups({});
    if (inspect->GetSafeHwnd()) inspect->Invalidate(FALSE);
    return;
  }
  // Without the crosshair the column lists the newest bar shown.
  const POINT last{info.rcPlot.right, info.rcArea.top + 1};
  if (!PointToAnchor(0, &last, &anchor)) anchor.nBar = -1;
  FeedInspectWnd(anchor);
}

// Shared by UpdateInspectWnd and the crosshair path in GetCursorValueTexts. It does nothing while
// the inspect column is hidden.
void CTAChartWnd::FeedInspectWnd(const ToolAnchor& anchor) {
  CKChartPaneWnd* pane = GetKChartPane();
  CStockKey* key = GetStockKey();
  if (!pane || !key || !m_pTAObj || !pane->IsInspectorShown()) return;
  CInspectWnd* inspect = pane->GetInspectWnd();
  std::vector<std::vector<InspectRow>> groups;
  m_pTAObj->GetInspectorData(key, 0, anchor, &groups, 0, 0);
  inspect->SetGroups(groups);
  if (inspect->GetSafeHwnd()) inspect->Invalidate(FALSE);
}

// Writes label, value, colour and extra text for each item and returns the number of rows filled.
// pRows must have room for CInspectorTool::kRowCapacity rows, and items beyond that are dropped.
int CTAChartWnd::GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor,
                                     std::string (*pRows)[4]) {
  CStockKey* key = GetStockKey();
  if (!pAnchor || !pRows || !key || !m_pTAObj || nArea < 0 || nArea >= kAreaCount) return 0;
  std::vector<TAValueText> items;
  CKChartModeData* data = GetModeData();
  const int kind = data ? data->GetChartType(data->GetFreq()) : 0;
  const int n = m_pTAObj->GetCursorValueTexts(key, nArea, *pAnchor, items, true, kind);
  int count = 0;
  for (int i = 0; i < n && count < CInspectorTool::kRowCapacity; ++i) {
    const TAValueText& t = items[static_cast<size_t>(i)];
    pRows[count][0] = t.label;
    pRows[count][1] = t.value;
    // The colour travels as text, a # followed by the decimal number: 255 becomes #255.
    pRows[count][2] = "#" + std::to_string(t.color);
    pRows[count][3] = t.extra;
    ++count;
  }
  // Keeps the inspect column on the same bar as the crosshair texts just built.
  FeedInspectWnd(*pAnchor);
  return count;
}

// The inspect column and the tool's own display exclude each other. A window without a pane has no
// column, so the answer there is TRUE.
BOOL CTAChartWnd::IsInspectAllowed() const {
  CKChartPaneWnd* pane = GetKChartPane();
  return pane && pane->IsInspectorShown() ? FALSE : TRUE;
}

// ---- Market tag tooltip ----

int CTAChartWnd::OnToolHitTest(CPoint point, ChartToolInfo* pTI) const {
  return chart_tag::HitTest(*this, m_rcMarketTag, point, pTI);
}

std::string CTAChartWnd::GetMarketTagTipText() {
  CStockKey* key = GetStockKey();
  if (!key) return std::string();
  const UINT id = MarketTagTextId(key->GetField(FIELD_STATUS), key->GetField(FIELD_MARKET_STATE));
  return id ? win::LoadStringText(id) : std::string();
}

void CTAChartWnd::CopyToolText(const std::string& s, char (&text)[kToolTextSize]) {
  // Never cut inside a character.
  win::CopyUtf8Prefix(s, text, kToolTextSize);
}

void CTAChartWnd::CopyToolText(const std::string& s, char16_t (&text)[kToolTextSize]) {
  const std::u16string w = ChartTipToUtf16(s);
  size_t n = std::min(w.size(), static_cast<size_t>(kToolTextSize - 1));
  // Only a cut text can end in a lone high surrogate, which is then dropped too.
  if (n > 0 && n < w.size() && w[n - 1] >= 0xD800 && w[n - 1] < 0xDC00) --n;
  std::copy(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(n), text);
  text[n] = u'\0';
}

bool CTAChartWnd::OnToolTipNeedText(char (&text)[kToolTextSize]) {
  if (!m_pToolTip || !m_pToolTip->GetSafeHwnd()) return false;
  CopyToolText(GetMarketTagTipText(), text);
  return true;
}

bool CTAChartWnd::OnToolTipNeedText(char16_t (&text)[kToolTextSize]) {
  // On false the buffer is left untouched, so the caller must have set it up beforehand.
  if (!m_pToolTip || !m_pToolTip->GetSafeHwnd()) return false;
  CopyToolText(GetMarketTagTipText(), text);
  return true;
}

void CTAChartWnd::UpdateMarketTagTip(CPoint point) {
  ChartToolInfo info;
  const bool inTag = OnToolHitTest(point, &info) == 1;
  // Starts empty, so that moving off the tag hands an empty text to the tip.
  char text[kToolTextSize] = {};
  if (inTag) OnToolTipNeedText(text);
  chart_tag::UpdateTip(*this, m_pToolTip.get(), inTag, text, &m_bTagTipShown);
}

BOOL CTAChartWnd::PreTranslateMessage(MSG* pMsg) {
  // Reacts only to moves over this window itself, not over its child windows. The message still
  // goes to the base class afterwards.
  if (pMsg && pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == GetSafeHwnd()) {
    if (m_pToolTip) m_pToolTip->RelayEvent(pMsg);
    UpdateMarketTagTip(CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)));
  }
  return CTABaseWnd::PreTranslateMessage(pMsg);
}

// ---- Symbol-alert mark ----

CWnd* CTAChartWnd::GetSymbolAlertBar() { return chart_tag::FrameAlertBar(*this); }

std::string CTAChartWnd::GetAlertSymbol() const {
  return m_pAlertInfo ? m_pAlertInfo->strSymbol : std::string();
}

CRect CTAChartWnd::GetAlertRect() const { return m_pAlertInfo ? m_pAlertInfo->rcMark : CRect(); }

void CTAChartWnd::SetSymbolAlertFont() {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  CKChartModeData* data = GetModeData();
  if (!mgr || !data) return;
  CFontRef* font = data->GetFont(0);
  mgr->SetFont(this, font ? font->GetFont() : nullptr);
}

void CTAChartWnd::SyncSymbolAlert(CDC* pDC) {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  if (!mgr) return;
  // The record is created on first use and then reused, since it carries the registered symbol and
  // the mark's rectangle from one sync to the next. m_pTAObj must already exist here.
  if (!m_pAlertInfo) m_pAlertInfo = std::make_shared<SymbolAlertInfo>();
  const std::string& symbol = m_pTAObj->m_headerSymbolId;
  chart_tag::SyncAlertMark(*this, *m_pAlertInfo, symbol, m_pTAObj->m_headerTargetRect,
                           symbol.empty() ? nullptr : GetSymbolAlertBar(), m_pToolTip.get(), pDC);
}

void CTAChartWnd::RelaySymbolAlertMouse(int nKind, CPoint point) {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  if (!mgr) return;
  // Kind 0 is passed on wherever the pointer is, as long as the frequency is supported. Other
  // kinds count only inside the mark and are all reported as 1.
  if (nKind == 0) {
    if (IsFreqSupported()) mgr->OnMouse(this, 0, point);
  } else if (m_pAlertInfo && m_pAlertInfo->rcMark.PtInRect(point)) {
    mgr->OnMouse(this, 1, point);
    SetSymbolAlertFont();
  }
}

void CTAChartWnd::OnSymbolAlertMouseLeave() {
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) mgr->OnMouseLeave(this);
}

void CTAChartWnd::UnregisterSymbolAlert() {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  if (!mgr || !m_pAlertInfo || m_pAlertInfo->strSymbol.empty()) return;
  // The manager needs the symbol as the key, so the stored copy is cleared only afterwards. The
  // cleared symbol also makes a second call do nothing.
  mgr->Unregister(this, m_pAlertInfo->strSymbol.c_str());
  m_pAlertInfo->strSymbol.clear();
  m_pAlertInfo->rcMark.SetRectEmpty();
}
