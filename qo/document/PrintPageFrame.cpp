/*
 * Scales and frames what is printed around a page. The first three functions are plain
 * calculations; only the drawing function touches the device context, and it uses the time
 * formatter for its footer. Margins are in device pixels, but header and footer are drawn in units
 * of two pixels.
 */
#include "qo/document/PrintPageFrame.h"

#include <algorithm>
#include <cstdio>

#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Wnd.h"

namespace {

constexpr int kMarginX = 150;
constexpr int kMarginY = 200;
constexpr int kHeaderLeft = 75;
constexpr int kHeaderTop = 15;
constexpr int kHeaderBottom = 100;

}  // namespace

int PrintPageScale(CSize client, int nHorzRes, int nVertRes) {
  // An empty client would divide by zero below.
  if (client.cx <= 0 || client.cy <= 0) return 1;
  // Both sides are whole-number quotients. A 1000 x 700 client on 4800 x 6600 compares 9 with 4,
  // so the width decides: (4800 - 300) / 1000 gives 4.
  const int scale = nVertRes / client.cy < nHorzRes / client.cx
                        ? (nVertRes - 2 * kMarginY) / client.cy
                        : (nHorzRes - 2 * kMarginX) / client.cx;
  return std::max(1, scale);
}

CPoint PrintPageOffset(int nKind, CSize client, int nScale, int nHorzRes) {
  if (nKind != 1 && nKind != 2) return CPoint(0, 0);
  return CPoint((nHorzRes - client.cx * nScale) / 2, kMarginY);
}

std::string FormatPrintTime(const std::tm& t) {
  char text[64];
  // std::tm counts years from 1900 and months from 0. An hour of 15 prints as 03, and both noon
  // and midnight print as 00.
  std::snprintf(text, sizeof text, "%d/%d/%d %0.2d:%0.2d:%0.2d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour % 12, t.tm_min, t.tm_sec);
  return text;
}

void DrawPrintHeaderFooter(CDC* pDC, CWnd* pView, CSize client, UINT nPage, UINT nMaxPage) {
  if (!pDC || client.cx <= 0 || client.cy <= 0) return;
  const int horz = pDC->GetDeviceCaps(HORZRES);
  const int vert = pDC->GetDeviceCaps(VERTRES);
  // Mapping, colours and the selected font all change below; the matching RestoreDC at the end
  // undoes them together.
  const int saved = pDC->SaveDC();
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(client.cx, client.cy);
  // One logical unit now covers two device pixels, which is why the device sizes are halved in the
  // rectangles below: with 4800 pixels the right edge is 2325 units, or pixel 4650.
  pDC->SetViewportExt(client.cx * 2, client.cy * 2);
  pDC->SetViewportOrg(0, 0);
  CColorScheme* colors = pView ? GetFrameColorTable(pView) : nullptr;
  pDC->SetTextColor(colors ? colors->GetColor(kPrintHeaderSlot) : RGB(0, 0, 0));
  pDC->SetBkColor(RGB(255, 255, 255));
  pDC->SetBkMode(OPAQUE);
  CFontRef* largest = GetLargestTextFont();
  if (largest && largest->GetFont()) pDC->SelectObject(largest->GetFont());

  CRect header(kHeaderLeft, kHeaderTop, (horz - kMarginX) / 2, kHeaderBottom);
  std::string title;
  if (CWnd* frame = pView ? GetOwnerMainFrame(pView) : nullptr) frame->GetWindowText(title);
  pDC->DrawText(title, &header, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  char page[128];
  // The loaded text serves as the format, so it has to take exactly two ints, the page before the
  // page count.
  std::snprintf(page, sizeof page, win::LoadStringText(kPrintPageText).c_str(),
                static_cast<int>(nPage), static_cast<int>(nMaxPage));
  pDC->DrawText(page, &header, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  CRect footer(kHeaderLeft, (vert - kHeaderBottom) / 2, (horz - kMarginX) / 2, vert / 2);
  const std::string time = FormatPrintTime(local);
  // DT_CALCRECT rewrites the rectangle it is given, so the measuring works on a copy.
  CRect measure = footer;
  pDC->DrawText(time, &measure, DT_RIGHT | DT_SINGLELINE | DT_CALCRECT);
  // A text taller than its rectangle is moved up so that it stays on the page.
  if (measure.Height() > footer.Height()) footer.top = footer.bottom - measure.Height();
  pDC->DrawText(time, &footer, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
  pDC->RestoreDC(saved);
}
