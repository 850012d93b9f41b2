// The quote list grid's message cells.
#include <map>

#include "qo/document/ColorScheme.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "win/Dc.h"
#include "win/Gdi.h"

void CQuoteListGridWnd::DrawMessageCell(int nListRow, const CRect& rect, CDC* pDC, CFont* pFont) {
  CQuotePaneWnd* pane = GetPane();
  if (!pane || !pDC || !m_pStockList || nListRow < 0 || nListRow >= m_pStockList->GetCount())
    return;
  const std::map<std::string, CMessageRecord>& messages = pane->GetMessageMap();
  // Messages are keyed by symbol, not by row, so reordering the list leaves each with its symbol.
  // No record, or an empty text, leaves the cell as it was.
  auto found = messages.find(m_pStockList->GetSymbolID(nListRow));
  if (found == messages.end() || found->second.text.empty()) return;
  // A copy: the record may change while the text is drawn.
  const CMessageRecord record = found->second;
  // With a null pFont the text takes the font already selected; old then stays null and nothing is
  // put back at the end.
  CFont* old = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int mode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSchemeColor(m_pColorScheme, record.colour));
  CRect text = rect;
  pDC->DrawText(record.text, &text,
                DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SetBkMode(mode);
  if (old) pDC->SelectObject(old);
}
