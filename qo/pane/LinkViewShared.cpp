/*
 * Holds the steps that the link grid views have in common, as free functions that work on a view
 * and its panel. CreatePanel runs once while the view is being created; fonts, colours, fitting
 * and printing then act on the panel it made. Calls to the main frame go through OwnerFrame, and
 * calls to the market-data hub through the global manager; both may be absent. The functions keep
 * no state of their own.
 */
#include "qo/pane/LinkViewShared.h"

#include "qo/document/PrintPageFrame.h"
#include "win/Print.h"

#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/document/LinkGridPanel.h"
#include "qo/marketdata/StockMgr.h"
#include "win/CmdUI.h"
#include "win/Controls.h"

namespace linkview {

namespace {

constexpr UINT kFontLarger = 6105;
constexpr UINT kFontSmaller = 6106;
constexpr UINT kFontThird = 6107;
constexpr UINT kRefresh = 6203;
constexpr UINT kModeSelect = 5022;
constexpr UINT kModeCombo = 5023;

// Colour slots of the grid panels: background, title, title frame, item text, cell fill, cell
// frame, two more, highlighted text.
constexpr int kSlotBack = 20;
constexpr int kSlotTitle = 336;
constexpr int kSlotTitleFrame = 337;
constexpr int kSlotText = 335;
constexpr int kSlotCellFill = 331;
constexpr int kSlotCellFrame = 330;
constexpr int kSlotExtra1 = 333;
constexpr int kSlotExtra2 = 332;
constexpr int kSlotHighlight = 334;
constexpr BYTE kByteValue = 255;

// The cast gives null when the owner is not a main frame host, so callers must test the result.
CMainFrameHost* OwnerFrame(CWnd* pView) {
  return pView ? dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(pView)) : nullptr;
}

}  // namespace

void ApplyFonts(CLinkGridPanelBase& panel, CFontSizeSetting& setting) {
  const int size = GetFontMgr2() ? GetFontMgr2()->GetLargestFontSize() : *setting.GetSize();
  panel.SetFontSizes(size, size);
}

void ApplyColors(CLinkGridPanelBase& panel, CWnd* pOwner) {
  CColorScheme* colors = GetFrameColorTable(pOwner);
  // Without a colour table the panel keeps the colours it has.
  if (!colors) return;
  panel.SetColors(colors->GetStyle(), colors->GetColor(kSlotBack), colors->GetColor(kSlotTitle),
                  colors->GetColor(kSlotTitleFrame), colors->GetColor(kSlotText), kByteValue,
                  colors->GetColor(kSlotCellFill), colors->GetColor(kSlotCellFrame),
                  colors->GetColor(kSlotExtra1), colors->GetColor(kSlotExtra2),
                  colors->GetColor(kSlotHighlight));
}

BOOL UpdateDisabledCommand(UINT nID, CCmdUI* pCmdUI) {
  if (!pCmdUI) return FALSE;
  switch (nID) {
    case kFontLarger:
    case kFontSmaller:
    case kFontThird:
    case kRefresh:
      pCmdUI->Enable(FALSE);
      return TRUE;
    case kModeSelect:
    case kModeCombo:
      // Selection -1 empties the combo box, so that it shows no mode while disabled. The cast
      // skips the step when the update is for something other than a combo box.
      if (auto* combo = dynamic_cast<CComboBox*>(pCmdUI->m_pOther)) combo->SetCurSel(-1);
      pCmdUI->Enable(FALSE);
      return TRUE;
    default:
      return FALSE;
  }
}

bool IsTypedSpace(const MSG* pMsg) {
  return pMsg && pMsg->message == WM_CHAR && pMsg->wParam == ' ';
}

BOOL PostKeyCommand(CWnd* pView, int nCode, const std::string& text) {
  CMainFrameHost* frame = OwnerFrame(pView);
  return frame ? frame->PostKeyCommand(nCode, text) : FALSE;
}

void NotifyModeZero(CWnd* pView) {
  if (CMainFrameHost* frame = OwnerFrame(pView)) frame->NotifyModeToolStrips(0, nullptr);
}

BOOL RegisterWithHub(CWnd* pView) {
  // A missing hub counts as a failure, and CreatePanel then refuses to create the view.
  return g_pStockMgr && pView && g_pStockMgr->AddNotifyWnd(pView->GetSafeHwnd()) ? TRUE : FALSE;
}

void UnregisterFromHub(CWnd* pView) {
  if (g_pStockMgr && pView) g_pStockMgr->RemoveNotifyWnd(pView->GetSafeHwnd());
}

BOOL CreatePanel(CWnd* pView, CLinkGridPanelBase& panel, CFontSizeSetting& font) {
  if (!RegisterWithHub(pView)) return FALSE;
  // The style is set before Create, so the panel's window already starts with it. The window is
  // created with an empty rectangle; FitPanel gives it its size later.
  if (CColorScheme* colors = GetFrameColorTable(pView))
    panel.SetInitialColorStyle(colors->GetStyle());
  if (!panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pView,
                    kLinkGridPanelId))
    return FALSE;
  font.ResetSize();
  NotifyModeZero(pView);
  return TRUE;
}

void FitPanel(CLinkGridPanelBase& panel, int cx, int cy) {
  // A size message can come before the panel has a window, and a minimised window reports a size
  // of zero; both are passed over.
  if (cx != 0 && cy != 0 && panel.GetSafeHwnd()) ShowAndMoveWindow(&panel, 0, 0, cx, cy);
}

void PrintPanel(CWnd* pView, CLinkGridPanelBase& panel, CDC* pDC, int nKind, CPrintInfo* pInfo) {
  if (!pDC || !panel.GetSafeHwnd()) return;
  if (!pInfo) {
    panel.Print(pDC, 1);
    return;
  }
  CRect client;
  pView->GetClientRect(&client);
  // An empty client area cannot be scaled to a page: it would give zero extents for the mapping
  // below.
  if (client.IsRectEmpty()) return;
  const int horz = pDC->GetDeviceCaps(HORZRES);
  const int scale = PrintPageScale(client.Size(), horz, pDC->GetDeviceCaps(VERTRES));
  const CPoint offset = PrintPageOffset(nKind, client.Size(), scale, horz);
  // Drawn before the mapping changes, so the header and footer use the device context's own units
  // and not the panel's scaled ones.
  if (pInfo->GetMaxPage() != 0)
    DrawPrintHeaderFooter(pDC, pView, client.Size(), pInfo->m_nCurPage, pInfo->GetMaxPage());
  const int saved = pDC->SaveDC();
  // The mode must come first, because GDI ignores the extents in its fixed mapping modes. One
  // client pixel then covers scale device units: a client area of 800 by 600 at scale 3 fills 2400
  // by 1800. SaveDC and RestoreDC give the caller its own mapping back.
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(client.Width(), client.Height());
  pDC->SetViewportExt(client.Width() * scale, client.Height() * scale);
  pDC->SetViewportOrg(offset.x, offset.y);
  panel.Print(pDC, scale);
  pDC->RestoreDC(saved);
}

}  // namespace linkview
