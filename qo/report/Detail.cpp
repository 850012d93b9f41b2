#include "qo/report/Detail.h"

#include <algorithm>

#include "toolkit/PaintManager.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CDetail, CWnd)

namespace {

constexpr UINT kPanelSymbolCaption = 61091;
constexpr UINT kPanelQuantityCaption = 61160;
constexpr UINT kPanelPriceCaption = 61159;
constexpr UINT kPanelActionCaption = 61001;
constexpr int kPanelCellMargin = 12;
constexpr COLORREF kPanelLineColor = RGB(182, 179, 177);
constexpr COLORREF kPanelCaptionFill = RGB(253, 230, 232);
constexpr COLORREF kPanelFirstValueFill = RGB(241, 242, 242);

// The panel's lines are two pixels thick: the second one pixel below or to the right.
void PanelHLine(CDC& dc, int x1, int x2, int y) {
  for (int d = 0; d < 2; ++d) {
    dc.MoveTo(x1, y + d);
    dc.LineTo(x2, y + d);
  }
}

void PanelVLine(CDC& dc, int x, int y1, int y2) {
  for (int d = 0; d < 2; ++d) {
    dc.MoveTo(x + d, y1);
    dc.LineTo(x + d, y2);
  }
}

}  // namespace

void CDetail::SetValues(const std::string& symbol, const std::string& quantity,
                        const std::string& price, const std::string& action) {
  m_values.clear();
  m_values.emplace_back(win::LoadStringText(kPanelSymbolCaption), symbol);
  m_values.emplace_back(win::LoadStringText(kPanelQuantityCaption), quantity);
  m_values.emplace_back(win::LoadStringText(kPanelPriceCaption), price);
  m_values.emplace_back(win::LoadStringText(kPanelActionCaption), action);
  if (m_hWnd) Invalidate();
}

int CDetail::ExtraWidth(int contentWidth, const std::vector<int>& textWidths) {
  if (textWidths.empty()) return 0;
  int rest = contentWidth;
  for (int w : textWidths) rest -= w + kPanelCellMargin;
  return rest > 0 ? rest / static_cast<int>(textWidths.size()) : 0;
}

int CDetail::OnCreate(LPCREATESTRUCT) { return 0; }

void CDetail::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
  const COLORREF c16 = XTPPaintManager()->GetXtremeColor(16);
  const COLORREF c20 = XTPPaintManager()->GetXtremeColor(20);
  CRect frame = rc;
  dc.Draw3dRect(&frame, c16, c20);
  frame.DeflateRect(1, 1);
  dc.Draw3dRect(&frame, c20, c16);

  LOGFONT lf{};
  CFont* current = dc.GetCurrentFont();
  if (current) current->GetLogFont(&lf);
  lf.lfHeight = -24;
  CFont big;
  big.CreateFontIndirect(&lf);
  CFont* oldFont = dc.SelectObject(&big);

  CRect content = rc;
  content.DeflateRect(6, 6, 8, 8);
  std::vector<int> widths;
  for (const auto& [caption, value] : m_values)
    widths.push_back(std::max(dc.GetTextExtent(caption).cx, dc.GetTextExtent(value).cx));
  const int extra = ExtraWidth(content.Width(), widths);

  LOGPEN lp{};
  CPen* currentPen = dc.GetCurrentPen();
  if (currentPen) currentPen->GetLogPen(&lp);
  CPen pen(static_cast<int>(lp.lopnStyle), 1, kPanelLineColor);
  CPen* oldPen = dc.SelectObject(&pen);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  PanelVLine(dc, content.left, content.top, content.bottom);

  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  const int h = content.Height() / 2;
  int left = content.left;
  for (std::size_t i = 0; i < m_values.size(); ++i) {
    const int w = widths[i] + extra + kPanelCellMargin;
    CRect caption(left, content.top, left + w, content.top + h);
    PanelHLine(dc, caption.left, caption.right, caption.top);
    CRect inside = caption;
    inside.DeflateRect(2, 2, 0, 0);
    dc.FillSolidRect(&inside, kPanelCaptionFill);
    dc.DrawText(m_values[i].first.c_str(), -1, &caption, format);
    PanelHLine(dc, caption.left, caption.right, caption.bottom);

    CRect value = caption;
    value.OffsetRect(0, h);
    inside = value;
    inside.DeflateRect(2, 2, 0, 0);
    dc.FillSolidRect(&inside, i == 0 ? kPanelFirstValueFill : RGB(255, 255, 255));
    dc.DrawText(m_values[i].second.c_str(), -1, &value, format);
    PanelHLine(dc, value.left, value.right + 2, value.bottom);

    left += w;
    PanelVLine(dc, left, content.top, content.bottom);
  }
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldPen);
  dc.SelectObject(oldFont);
  big.DeleteObject();
}
