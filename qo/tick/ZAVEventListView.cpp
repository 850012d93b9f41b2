#include "qo/tick/ZAVEventListView.h"

#include "qo/pane/PaneShared.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "feed/QuoteRecords.h"
#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/tick/ZAVModeData.h"
#include "qoSymbol/ListID.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/TextUtil.h"

namespace {

using pane::shared::kSlotBackground;
using pane::shared::kSlotText;
constexpr int kSlotGridLine = 73;
constexpr int kRowPadding = 4;
constexpr int kDefaultDecimals = 2;

std::string FormatScaled(int value, int decimals) {
  if (decimals <= 0) return std::to_string(value);
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const long long v = value < 0 ? -static_cast<long long>(value) : value;
  std::string part = std::to_string(v % scale);
  part.insert(0, static_cast<size_t>(decimals) - part.size(), '0');
  return (value < 0 ? "-" : "") + std::to_string(v / scale) + "." + part;
}

}  // namespace

void ZAVEventListView::SetPriceDecimals(const std::string& symbol, int nDecimals) {
  m_decimals[symbol] = std::clamp(nDecimals, 0, 6);
}

BOOL ZAVEventListView::Create(CWnd* pPane, const CRect& rcClient, const CRect& rcTitle,
                              int nColumns) {
  if (!pPane) return FALSE;
  m_pPane = pPane;
  m_rcView = rcClient;
  m_rcTitle = rcTitle;
  m_nColumns = std::clamp(nColumns, 1, 5);
  return TRUE;
}

void ZAVEventListView::DestroyView() { m_pPane = nullptr; }

void ZAVEventListView::SetList(CListID* pList) {
  m_symbols.clear();
  m_strListName.clear();
  if (pList) {
    m_strListName = pList->GetName();
    m_symbols = win::Split(pList->GetSymbolList(), ',', win::SplitEmpty::Drop);
  }
  // Trades of symbols that left the list go with them.
  m_events.erase(std::remove_if(m_events.begin(), m_events.end(),
                                [&](const TradeEvent& e) { return !IsListed(e.symbol); }),
                 m_events.end());
  Repaint();
}

void ZAVEventListView::OnResize(const CRect& rcClient, const CRect& rcTitle) {
  m_rcView = rcClient;
  m_rcTitle = rcTitle;
  Repaint();
}

void ZAVEventListView::Move(const CRect& rcClient, const CRect& rcTitle, int /*nFlag*/) {
  OnResize(rcClient, rcTitle);
}

void ZAVEventListView::Print(CDC* pDC, int nScale) { Draw(pDC, nScale); }

void ZAVEventListView::DrawTitle(CDC* pDC, const CRect& rect, CFont* pFont) {
  if (!pDC || rect.IsRectEmpty()) return;
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = pDC->SetTextColor(GetSchemeColor(GetColorScheme(), kSlotText));
  CRect rc = rect;
  pDC->DrawText(m_strListName, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetTextColor(oldColour);
  pDC->SetBkMode(oldMode);
  if (pOld) pDC->SelectObject(pOld);
}

int ZAVEventListView::Suspend(int nSuspend) {
  const int old = m_nSuspend;
  m_nSuspend = nSuspend;
  if (old && !nSuspend) Repaint();
  return old;
}

int ZAVEventListView::GetSymbolsText(std::string* pText) {
  if (pText) {
    pText->clear();
    for (size_t i = 0; i < m_symbols.size(); ++i) {
      if (i) *pText += ',';
      *pText += m_symbols[i];
    }
  }
  return static_cast<int>(m_symbols.size());
}

int ZAVEventListView::OnDataNotify(int nType, const void* pRecord) {
  // Exchange and group notices hold nothing for the list itself; answering them lets the pane
  // go on and reload when they concern its symbols.
  if (nType == MVS_ExchSymbolChage || nType == MVS_GropTypeChange || nType == MVS_GroupChange ||
      nType == MVS_ExchChangeStart || nType == MVS_ExchChangeEnd)
    return 1;
  if (nType != MVS_SymbolTick || !pRecord) return 0;
  const CDataNotice notice(nType, pRecord);
  const std::string symbol = notice.Symbol();
  if (!IsListed(symbol)) return 0;
  // The trade itself travels in the tick block that overlays the notice's tail.
  SimTickRecord tick{};
  if (!notice.Trade(&tick)) return 0;
  const bool known = std::any_of(m_events.begin(), m_events.end(), [&](const TradeEvent& e) {
    return e.nIndex == tick.nIndex && strcasecmp(e.symbol.c_str(), symbol.c_str()) == 0;
  });
  if (known) return 0;
  TradeEvent event{symbol, tick.nIndex, tick.nTime, tick.nPrice, tick.nVolume};
  // Newest first by trade time; among trades of the same second the later notice leads.
  auto at = std::find_if(m_events.begin(), m_events.end(),
                         [&](const TradeEvent& e) { return e.nTime <= event.nTime; });
  m_events.insert(at, std::move(event));
  if (m_events.size() > static_cast<size_t>(kMaxEvents)) m_events.pop_back();
  Repaint();
  return 1;
}

BOOL ZAVEventListView::Release(int /*nFlag*/) {
  delete this;
  return TRUE;
}

std::string ZAVEventListView::FormatRow(const TradeEvent& event) const {
  char time[16];
  const int t = std::max(event.nTime, 0);
  std::snprintf(time, sizeof(time), "%02d:%02d:%02d", t / 3600 % 100, t / 60 % 60, t % 60);
  const auto it = m_decimals.find(event.symbol);
  const int decimals = it == m_decimals.end() ? kDefaultDecimals : it->second;
  return std::string(time) + " " + event.symbol + " " + FormatScaled(event.nPrice, decimals) + " " +
         std::to_string(event.nVolume);
}

void ZAVEventListView::Draw(CDC* pDC, int nScale) {
  if (!pDC || m_rcView.IsRectEmpty()) return;
  const int scale = std::max(nScale, 1);
  CRect rc(m_rcView.left * scale, m_rcView.top * scale, m_rcView.right * scale,
           m_rcView.bottom * scale);
  CColorScheme* pScheme = GetColorScheme();
  pDC->FillSolidRect(&rc, GetSchemeColor(pScheme, kSlotBackground));

  CFontRef* pFontRef = m_pModeData ? m_pModeData->GetFont(FONT_KIND_TEXT) : nullptr;
  if (!pFontRef) GetFontMgr2()->GetFont(GetDefaultFontSize(), &pFontRef);
  const int fontHeight = pFontRef ? pFontRef->GetHeight() : 0;
  const int rowHeight = (std::max(fontHeight, 1) + kRowPadding) * scale;
  const int columnWidth = rc.Width() / m_nColumns;
  const int rowsPerColumn = rowHeight > 0 ? rc.Height() / rowHeight : 0;
  if (columnWidth <= 0 || rowsPerColumn <= 0) return;

  CFont* pOld = pFontRef && pFontRef->GetFont() ? pDC->SelectObject(pFontRef->GetFont()) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = pDC->SetTextColor(GetSchemeColor(pScheme, kSlotText));
  for (int column = 1; column < m_nColumns; ++column) {
    const int x = rc.left + column * columnWidth;
    pDC->FillSolidRect(x, rc.top, 1, rc.Height(), GetSchemeColor(pScheme, kSlotGridLine));
  }
  const size_t capacity = static_cast<size_t>(rowsPerColumn) * static_cast<size_t>(m_nColumns);
  for (size_t i = 0; i < m_events.size() && i < capacity; ++i) {
    const int column = static_cast<int>(i) / rowsPerColumn;
    const int row = static_cast<int>(i) % rowsPerColumn;
    CRect cell(rc.left + column * columnWidth + 2 * scale, rc.top + row * rowHeight,
               rc.left + (column + 1) * columnWidth - 2 * scale, rc.top + (row + 1) * rowHeight);
    pDC->DrawText(FormatRow(m_events[i]), &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  pDC->SetTextColor(oldColour);
  pDC->SetBkMode(oldMode);
  if (pOld) pDC->SelectObject(pOld);
}

void ZAVEventListView::Repaint() {
  if (m_nSuspend || !m_pPane || !::IsWindow(m_pPane->GetSafeHwnd())) return;
  CClientDC dc(m_pPane);
  Draw(&dc);
}

bool ZAVEventListView::IsListed(const std::string& symbol) const {
  return std::any_of(m_symbols.begin(), m_symbols.end(), [&](const std::string& s) {
    return strcasecmp(s.c_str(), symbol.c_str()) == 0;
  });
}

CColorScheme* ZAVEventListView::GetColorScheme() const {
  auto* pFrame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(m_pPane));
  return pFrame ? pFrame->GetColorTable() : nullptr;
}
