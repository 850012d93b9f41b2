/*
 * Draws one credit-rate record at a time as a single line of text. Symbol changes, activation and
 * data notices refill CCreditRateRecords from the stock key, and it works out which records share
 * the greatest date. The cycle timer asks it for the next of those and keeps the index in
 * m_nCurrent. Painting reads that index and the loaded records and does not go back to the
 * database, so new data shows only after LoadRecords and a repaint.
 */
#include "qo/tick/TickCreditRateWnd.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "feed/DBData.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CTickCreditRateWnd, CTickNoToolChildWnd)

namespace {

constexpr int kCrsSlotBack = 20;
constexpr int kCrsSlotText = 21;
// DrawItem gives each text the whole rest of the strip as its rectangle, so a text that reaches
// the right edge ends in an ellipsis.
constexpr UINT kCrsLineFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// The stand-in key keeps a credit-rate record as texts whose first one is its date
// ("yyyymmdd"); the rest are the record's fields. -1 when the first text is no date.
long CreditItemDate(const std::vector<std::string>& item) {
  // "20240131" gives 20240131, while "2024/01/31" gives -1 because of the slashes. Base 10 keeps
  // leading zeros from being read as octal.
  if (item.empty() || item[0].empty()) return -1;
  for (char c : item[0])
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
  return std::strtol(item[0].c_str(), nullptr, 10);
}

}  // namespace

// ---- CCreditRateRecords ----

void CCreditRateRecords::Clear() {
  m_records.clear();
  m_dates.clear();
  m_dateTexts.clear();
  m_sortedDates.clear();
  m_strNewestDate.clear();
  m_newest.clear();
  // The next Cycle starts again at the first of the newest records.
  m_nRotation = 0;
}

// m_records, m_dates and m_dateTexts grow together, so one index addresses the same record in all
// three. The newest list is rebuilt after each append and is valid as soon as Add returns.
void CCreditRateRecords::Add(std::vector<std::string> fields, long nDate) {
  char buf[32];
  // An undated record gets the text "-1". The minus sign sorts before the digits, so such a record
  // counts as newest only when no record has a date.
  std::snprintf(buf, sizeof buf, "%ld", nDate);
  m_records.push_back(std::move(fields));
  m_dates.push_back(nDate);
  m_dateTexts.emplace_back(buf);
  FindNewest();
}

void CCreditRateRecords::Load(CStockKey* pKey) {
  // A null key leaves the earlier records in place, because Clear comes after this test.
  if (!pKey) return;
  Clear();
  const int n = pKey->GetDBItemCount(DB_CREDIT_RATES, std::string());
  for (int i = 0; i < n; ++i) {
    std::vector<std::string> item;
    // Skipped items leave no gap, so a record's index can be lower than its position in the
    // database.
    if (!pKey->GetDBItemStringArrayAt(DB_CREDIT_RATES, i, std::string(), item) || item.empty())
      continue;
    // The date has to be read before the erase, which leaves only the fields. An item holding just
    // a date still becomes a record, with no fields.
    const long date = CreditItemDate(item);
    item.erase(item.begin());
    Add(std::move(item), date);
  }
}

// Sorting works on a copy so that m_dateTexts stays in step with m_records. For the dates
// 20230105, 20240220 and 20240220 the newest text is "20240220" and m_newest becomes {1, 2}, in
// load order.
void CCreditRateRecords::FindNewest() {
  m_sortedDates = m_dateTexts;
  std::sort(m_sortedDates.begin(), m_sortedDates.end());
  m_newest.clear();
  m_strNewestDate = m_sortedDates.empty() ? std::string() : m_sortedDates.back();
  if (m_sortedDates.empty()) return;
  for (size_t i = 0; i < m_dateTexts.size(); ++i)
    if (win::EqualNoCase(m_dateTexts[i], m_strNewestDate)) m_newest.push_back(static_cast<int>(i));
}

BOOL CCreditRateRecords::Cycle(int* pCurrent) {
  if (m_newest.empty()) return FALSE;
  if (m_newest.size() == 1) {
    *pCurrent = m_newest[0];
    m_nRotation = 0;
    return TRUE;
  }
  // m_nRotation is the position for the next call and may stand one past the end between calls.
  // With m_newest {1, 2} successive calls give 1, 2, 1.
  if (m_nRotation >= static_cast<int>(m_newest.size())) m_nRotation = 0;
  *pCurrent = m_newest[static_cast<size_t>(m_nRotation)];
  ++m_nRotation;
  return TRUE;
}

// 20240131 becomes "2024/01/31". Only the length is checked, not month or day; -1 gives two
// characters and so an empty text.
std::string CCreditRateRecords::DateText(long nDate) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", static_cast<int>(nDate));
  std::string text = buf;
  if (text.size() != 8) return std::string();
  return text.substr(0, 4) + "/" + text.substr(4, 2) + "/" + text.substr(6);
}

// Load has already taken the date off, so a database item of a date and three texts arrives here
// as three fields and shows two.
std::vector<std::string> CCreditRateRecords::ShownFields(const std::vector<std::string>& fields) {
  if (fields.size() >= static_cast<size_t>(CTickCreditRateWnd::kMaxFields)) return {};
  std::vector<std::string> shown = fields;
  if (shown.size() > 2) shown.pop_back();
  return shown;
}

// ---- CTickCreditRateWnd ----

void CTickCreditRateWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CTickCreditRateWnd::LoadRecords() { m_records.Load(GetStockKey()); }

void CTickCreditRateWnd::OnSymbolChanged() {
  if (CStockKey* key = GetStockKey()) key->UpdateDBData(DB_CREDIT_RATES, std::string());
  LoadRecords();
  // Index 0 is the first record loaded; the next cycle tick replaces it with one of the newest.
  m_nCurrent = 0;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickCreditRateWnd::OnMVDataNotify(int nType, const void* /*pRecord*/, BOOL bCurrent) {
  CStockKey* key = GetStockKey();
  if (!bCurrent || !key) return;
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      // The loaded records stay as they are here; they are read again when a database change
      // notice comes.
      key->UpdateDBData(DB_CREDIT_RATES, std::string());
      break;
    case MVS_Sunrise:
      key->UpdateDBData(DB_CREDIT_RATES, std::string());
      LoadRecords();
      break;
    case MVS_DBDataChange:
      LoadRecords();
      break;
    default:
      // Other notices leave the strip untouched, without a repaint.
      return;
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickCreditRateWnd::OnColorChanged() {
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickCreditRateWnd::OnActivate(BOOL bShown) {
  if (bShown) OnSymbolChanged();
}

void CTickCreditRateWnd::OnDataReload() {
  // While the flag is set DrawStrip shows "--" for the date and the fields. UpdateWindow below
  // paints that state at once, and OnDraw then clears the flag, so the following paint shows the
  // values.
  m_bReloadPending = TRUE;
  if (GetSafeHwnd()) Invalidate(FALSE);
  OnSymbolChanged();
  if (GetSafeHwnd()) UpdateWindow();
}

void CTickCreditRateWnd::OnCycleTimer() {
  if (!m_records.Cycle(&m_nCurrent)) return;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickCreditRateWnd::DrawItem(CDC* pDC, const std::string& text, int nFont, const CRect& area,
                                  int* pX) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(nFont) : nullptr;
  // Without a font *pX does not move, and the next item takes this place.
  if (!font || !font->GetFont()) return;
  CFont* old = pDC->SelectObject(font->GetFont());
  CRect rect(*pX, area.top, area.right, area.bottom);
  // An item that starts past the right edge is not drawn, but *pX still advances.
  if (rect.right > rect.left) pDC->DrawText(text, &rect, kCrsLineFormat);
  pDC->SelectObject(old);
  *pX += CalcTextWidth(pDC, nFont, text, FALSE) + kTextGap;
}

void CTickCreditRateWnd::DrawStrip(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  CRect area = client;
  area.DeflateRect(3, 3);
  CTickModeData* mode = GetModeData();
  CFontRef* textFont = mode ? mode->GetFont(0) : nullptr;
  if (textFont && textFont->GetFont()) {
    const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), kCrsSlotText));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    int x = area.left;
    DrawItem(pDC, win::LoadStringText(kCaption), 0, area, &x);
    // The caption's own width, without the gap the items keep between them.
    x -= kTextGap;
    CStockKey* key = GetStockKey();
    const int current = m_nCurrent;
    // A database change reloads the records without resetting m_nCurrent, so the index may lie
    // past the new end. In that case, or for an undated record, only the caption appears.
    if (key && current >= 0 && current < m_records.GetCount() && m_records.GetDate(current) != -1) {
      const std::string date = m_bReloadPending
                                   ? std::string("--")
                                   : CCreditRateRecords::DateText(m_records.GetDate(current));
      DrawItem(pDC, date, 1, area, &x);
      for (const std::string& field :
           CCreditRateRecords::ShownFields(m_records.GetFields(current))) {
        // A text that starts with a number other than zero takes font 1: "3A" does, "A+" and "0"
        // take font 0.
        const bool digits = std::strtol(field.c_str(), nullptr, 10) != 0;
        DrawItem(pDC, m_bReloadPending ? std::string("--") : field, digits ? 1 : 0, area, &x);
      }
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
  }
  DrawModuleFrame(pDC, client);
}

void CTickCreditRateWnd::OnDraw(CDC* pDC) {
  CColorScheme* scheme = GetScheme();
  if (!pDC || !scheme || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* target = buffer ? buffer : pDC;
  CRect clip;
  pDC->GetClipBox(&clip);
  // An empty clip box is taken as the whole client area.
  if (clip.IsRectEmpty()) clip = client;
  target->FillSolidRect(&clip, GetSchemeColor(scheme, kCrsSlotBack));
  // The reload flag survives this return, so the "--" state waits for a paint that has a host.
  if (!GetPaneHost()) return;
  DrawStrip(target);
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
  m_bReloadPending = FALSE;
}

// Paints straight into the given DC without the pane buffer and leaves the reload flag alone.
void CTickCreditRateWnd::FillBackground(CDC* pDC, int /*nOffsetFactor*/) {
  CColorScheme* scheme = GetScheme();
  if (!pDC || !scheme || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(scheme, kCrsSlotBack));
  if (GetPaneHost()) DrawStrip(pDC);
}
