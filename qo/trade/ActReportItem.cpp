/*
 * Paints one notice as a card. Draw asks the grid's parent dialog for the notice at the row's
 * index, measures its four texts, has LayoutActReportCard place the parts and then draws them
 * there. Each text has to be measured in the font it is drawn with, so the bold font is selected
 * once for measuring and again for drawing. A completed paint writes the close icon's rectangle
 * back into the notice.
 */
#include "qo/trade/ActReportItem.h"

#include "qo/trade/ActReportRules.h"
#include "qo/trade/WinActReportDlg.h"
#include "toolkit/ReportControl.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(ActReportItem, CXTPReportRecordItem)

namespace {
constexpr UINT kCloseIconId = 26252;
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

// A text measured with no height gets the height of "X", so that an empty text still takes a line
// and the parts laid out below it keep their places. Its width stays as measured.
CSize OneLine(CDC* pDC, const std::string& text) {
  CSize size = pDC->GetTextExtent(text);
  if (size.cy == 0) size.cy = pDC->GetTextExtent("X").cy;
  return size;
}
}  // namespace

ActReportItem::ActReportItem() { SetEditable(FALSE); }
ActReportItem::~ActReportItem() = default;

// Each channel is a base plus a remainder and so stays within a byte: red 40 to 199, green 60 to
// 199, blue 80 to 199. Id 26252 gives remainders 124, 72 and 116, hence RGB(164, 132, 196).
COLORREF ActReportItem::IconColor(UINT nIconId) {
  return RGB(40 + nIconId * 37 % 160, 60 + nIconId * 71 % 140, 80 + nIconId * 13 % 120);
}

void ActReportItem::DrawIcon(CDC* pDC, UINT nIconId, const CRect& rc) {
  if (!pDC || nIconId == 0) return;
  pDC->FillSolidRect(rc, IconColor(nIconId));
  if (nIconId != kCloseIconId) return;
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* pOld = pDC->SelectObject(&pen);
  pDC->MoveTo(rc.left + 3, rc.top + 3);
  pDC->LineTo(rc.right - 3, rc.bottom - 3);
  // LineTo leaves out its end pixel, so this stroke starts at right - 4 to mirror the first: in a
  // square from 0 to 16 both cover columns 3 to 12.
  pDC->MoveTo(rc.right - 4, rc.top + 3);
  pDC->LineTo(rc.left + 2, rc.bottom - 3);
  // The old pen goes back before the local pen is destroyed, so the context never holds a deleted
  // one.
  pDC->SelectObject(pOld);
}

int ActReportItem::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl || !pDrawArgs->pRow) return 0;
  auto* dlg = dynamic_cast<CWinActReportDlg*>(pDrawArgs->pControl->GetParent());
  ActReportNotice* notice = dlg ? dlg->GetViewNotice(pDrawArgs->pRow->GetIndex()) : nullptr;
  if (!notice) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CXTPReportPaintManager* pPaintManager = pDrawArgs->pControl->GetPaintManager();
  const CRect R = pDrawArgs->pRow->GetRect();

  // RestoreDC at the end undoes the clip, fonts, colours and background mode together; a return
  // added in between would leak them into the next cell's paint.
  const int saved = pDC->SaveDC();
  // The card covers the grid line above it.
  pDC->IntersectClipRect(R.left, R.top - 1, R.right, R.bottom);
  pDC->FillSolidRect(R, notice->m_clrBack);
  pDC->SetBkMode(TRANSPARENT);

  pDC->SelectObject(pPaintManager->GetBoldTextFont());
  const CSize title = OneLine(pDC, notice->m_strTitle);
  pDC->SelectObject(pPaintManager->GetTextFont());
  const CSize text2 = OneLine(pDC, notice->m_strText2);
  const CSize text3 = OneLine(pDC, notice->m_strText3);
  const CSize time = OneLine(pDC, notice->m_strTime);
  const ActReportCardRects rc = LayoutActReportCard(R, title, text2, text3, time);

  pDC->SelectObject(pPaintManager->GetBoldTextFont());
  pDC->SetTextColor(notice->m_clrText);
  CRect rcTitle = rc.title;
  pDC->DrawText(notice->m_strTitle, &rcTitle, kTextFormat);

  DrawIcon(pDC, dlg->GetIconId(notice->m_nIconIndex), rc.icon);

  pDC->SelectObject(pPaintManager->GetTextFont());
  pDC->SetTextColor(notice->m_clrTime);
  CRect rcTime = rc.time;
  pDC->DrawText(notice->m_strTime, &rcTime, DT_SINGLELINE | DT_NOPREFIX);
  CRect rcText2 = rc.text2;
  pDC->DrawText(notice->m_strText2, &rcText2, kTextFormat);
  CRect rcText3 = rc.text3;
  pDC->DrawText(notice->m_strText3, &rcText3, kTextFormat);

  DrawIcon(pDC, dlg->GetIconId(0), rc.close);
  notice->m_rcClose = rc.close;
  pDC->RestoreDC(saved);
  return R.Width();
}
