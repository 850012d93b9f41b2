/*
 * Builds the preview on top of CPreviewView. OnCreate swaps tool bar placeholders for real
 * controls, and clicks and list choices both end in SetZoomState, which calls the base class and
 * then brings the list into line. Layout, cursor and paging read the inherited zoom state and
 * current page. Commands arrive in OnCommand: Print closes the preview before the main frame is
 * told to print, while an accepted print setup either prints a selection directly and closes, or
 * builds the preview anew for the same view.
 */
#include "qo/document/QOPreviewView.h"

#include <algorithm>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/document/PreviewZoom.h"
#include "qo/document/QOPrintDialog.h"
#include "qo/document/qoView.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CQOPreviewView, CPreviewView)

namespace {

constexpr int kZoomListExtra = 150;
constexpr COLORREF kImageMask = 0xC0C0C0;
constexpr int kImageSize = 16;
constexpr UINT kImagePrint = 0;
constexpr UINT kImageMark = 1;
constexpr UINT kImageSetup = 2;
// The print dialog of the setup button: print to file hidden, copies through the device mode,
// no page numbers, no selection.
constexpr DWORD kSetupFlags = 0x14000C;
constexpr int kVScrollWidth = 16;
constexpr UINT kFilePrintCommand = 57607;

}  // namespace

CQOPreviewView::CQOPreviewView() = default;
CQOPreviewView::~CQOPreviewView() = default;

// Null when the printed view is missing or of another class, so callers have to check.
CqoView* CQOPreviewView::GetQoView() const { return DYNAMIC_DOWNCAST(CqoView, m_pPrintView); }

// OnCreate replaces the window of each of these five ids and fails when one cannot be found, so
// the two have to stay in step.
std::vector<PreviewToolItem> CQOPreviewView::GetToolBarItems(UINT) const {
  return {{AFX_ID_PREVIEW_PRINT, 64, ""},
          {kPreviewZoomListId, 90, ""},
          {kPreviewSetupId, 64, ""},
          {AFX_ID_PREVIEW_CLOSE, 64, ""},
          {kPreviewMarkId, 24, ""}};
}

void CQOPreviewView::GetZoomScale(UINT nZoomState, int* pNum, int* pDen) const {
  const preview::ZoomScale s = preview::ScaleOf(nZoomState);
  *pNum = s.num;
  *pDen = s.den;
}

CQOIconButton* CQOPreviewView::GetButton(UINT nID) const {
  switch (nID) {
    case AFX_ID_PREVIEW_PRINT:
      return m_btnPrint.get();
    case AFX_ID_PREVIEW_CLOSE:
      return m_btnClose.get();
    case kPreviewSetupId:
      return m_btnSetup.get();
    case kPreviewMarkId:
      return m_btnMark.get();
    default:
      return nullptr;
  }
}

// The new button takes over the placeholder's rectangle and id. The placeholder is destroyed
// first, so the id never belongs to two windows; if creation then fails, neither window is left
// and the pointer is null. A text id of 0 gives a button without a caption.
BOOL CQOPreviewView::ReplaceButton(UINT nID, UINT nTextId, std::unique_ptr<CQOIconButton>& button) {
  CWnd* placeholder = m_pToolBar->GetDlgItem(nID);
  if (!placeholder) return FALSE;
  CRect rc;
  placeholder->GetWindowRect(&rc);
  // GetWindowRect answers in screen coordinates, but a child is created in those of its parent.
  m_pToolBar->ScreenToClient(&rc);
  placeholder->DestroyWindow();
  button = std::make_unique<CQOIconButton>();
  const std::string text = nTextId ? win::LoadStringText(nTextId) : std::string();
  if (!button->Create(text.c_str(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, rc, m_pToolBar, nID)) {
    button.reset();
    return FALSE;
  }
  return TRUE;
}

int CQOPreviewView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The base class has to run first, since the tool bar checked next is inherited. Any -1 from
  // here on makes the creation of the whole view fail.
  if (CPreviewView::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_pToolBar || !m_pToolBar->GetSafeHwnd()) return -1;
  // The zoom list in place of its placeholder, 150 pixels taller for its drop-down.
  CWnd* placeholder = m_pToolBar->GetDlgItem(kPreviewZoomListId);
  if (!placeholder) return -1;
  CRect rc;
  placeholder->GetWindowRect(&rc);
  m_pToolBar->ScreenToClient(&rc);
  placeholder->DestroyWindow();
  // A drop-down combo box counts its opened list in the height it is created with; without the
  // extra there would be no room for the entries.
  rc.bottom += kZoomListExtra;
  m_pZoomList = std::make_unique<CComboBox>();
  if (!m_pZoomList->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, rc, m_pToolBar,
                           kPreviewZoomListId)) {
    m_pZoomList.reset();
    return -1;
  }
  // The captions go in by list position, not by state, and the list has no sorting style. The
  // selection below therefore needs the conversion: state 0 is position 1.
  for (UINT i = 0; i < preview::kZoomStates; ++i)
    m_pZoomList->AddString(win::LoadStringText(kZoomTextFirst + i).c_str());
  m_pZoomList->SetCurSel(preview::ListPosOf(m_nZoomState));

  if (!ReplaceButton(AFX_ID_PREVIEW_PRINT, kPrintText, m_btnPrint) ||
      !ReplaceButton(AFX_ID_PREVIEW_CLOSE, kCloseText, m_btnClose) ||
      !ReplaceButton(kPreviewSetupId, kSetupText, m_btnSetup) ||
      !ReplaceButton(kPreviewMarkId, 0, m_btnMark))
    return -1;
  CFont* font = m_pToolBar->GetFont();
  for (CQOIconButton* b : {m_btnPrint.get(), m_btnClose.get(), m_btnSetup.get(), m_btnMark.get()})
    if (font) b->SetFont(font);
  m_btnPrint->SetBitmap(kPreviewButtonBitmap, kImageSize, kImageSize, kImagePrint, kImageMask);
  m_btnMark->SetBitmap(kPreviewButtonBitmap, kImageSize, kImageSize, kImageMark, kImageMask);
  m_btnSetup->SetBitmap(kPreviewButtonBitmap, kImageSize, kImageSize, kImageSetup, kImageMask);
  m_btnMark->SetCheck(BST_CHECKED);
  m_btnClose->SetNoFocus(FALSE);
  return 0;
}

// ---- Layout ----

CSize CQOPreviewView::CalcPageDisplaySize() {
  CRect rc;
  GetClientRect(&rc);
  return preview::DisplaySize(rc.Size(), m_nPages, IsOverviewState(m_nZoomState), GetPageCount(),
                              kVScrollWidth);
}

// Fills in the scale and the screen rectangle of one shown page; nIndex is its place in the
// window, not its page number.
void CQOPreviewView::PositionPage(UINT nIndex) {
  int num = 1, den = 1;
  GetZoomScale(m_nZoomState, &num, &den);
  PAGE_INFO& info = m_pageInfo[nIndex];
  info.sizeScaleRatio = CSize(num, den);
  CRect rc;
  GetClientRect(&rc);
  const BOOL overview = IsOverviewState(m_nZoomState);
  info.rectScreen =
      preview::PageRect(UnscaledPageSize(), {num, den}, overview, rc.Size(), m_nPages, nIndex);
  // Outside the overview the total size reaches 16 pixels past the page: a page scaled to 800 ends
  // at 811 and gives 827. The overview leaves the total as it was.
  if (!overview) m_sizeTotal = CSize(info.rectScreen.right + 16, info.rectScreen.bottom + 16);
}

void CQOPreviewView::OnSize(UINT nType, int cx, int cy) {
  CPreviewView::OnSize(nType, cx, cy);
  // Sizing can happen before there is a tool bar.
  if (!m_pToolBar) return;
  // Separators two pixels beside Print and Print setup and right of Close.
  m_pToolBar->m_separatorX.clear();
  auto edges = [this](CQOIconButton* b, bool left) {
    // Buttons that have no window yet are passed over.
    if (!b || !b->GetSafeHwnd()) return;
    CRect r;
    b->GetWindowRect(&r);
    m_pToolBar->ScreenToClient(&r);
    if (left) m_pToolBar->m_separatorX.push_back(r.left - 2);
    m_pToolBar->m_separatorX.push_back(r.right + 2);
  };
  edges(m_btnPrint.get(), true);
  edges(m_btnSetup.get(), true);
  edges(m_btnClose.get(), false);
  m_pToolBar->Invalidate();
}

// ---- Zoom ----

void CQOPreviewView::SetZoomState(UINT nNewState, UINT nPage, CPoint point) {
  // The base class goes first because the list is then set from m_nZoomState, not from the
  // requested state.
  CPreviewView::SetZoomState(nNewState, nPage, point);
  if (m_pZoomList && m_pZoomList->GetSafeHwnd())
    m_pZoomList->SetCurSel(preview::ListPosOf(m_nZoomState));
}

void CQOPreviewView::ZoomByClick(CPoint point, BOOL bIn) {
  const UINT next = bIn ? preview::ZoomIn(m_nZoomState) : preview::ZoomOut(m_nZoomState);
  // At either end of the list the step returns the same state, and the click does nothing.
  if (next == m_nZoomState) return;
  UINT index = 0;
  CPoint pt = point;
  // Only a click on a page zooms; the margin around it keeps the arrow and does nothing.
  if (!FindPageRect(pt, index)) return;
  // The index counts from the first page shown: with page 4 current, a click on the second page
  // passes 5.
  SetZoomState(next, m_nCurrentPage + index, pt);
}

void CQOPreviewView::OnLButtonDown(UINT, CPoint point) { ZoomByClick(point, TRUE); }
void CQOPreviewView::OnRButtonDown(UINT, CPoint point) { ZoomByClick(point, FALSE); }

void CQOPreviewView::OnZoomListChosen() {
  if (!m_pZoomList) return;
  const int pos = m_pZoomList->GetCurSel();
  // GetCurSel gives -1 when nothing is selected.
  if (pos < 0) return;
  SetZoomState(preview::StateOfListPos(pos), m_nCurrentPage, CPoint(0, 0));
}

UINT CQOPreviewView::CursorIdAt(CPoint point) const {
  UINT index = 0;
  CPoint pt = point;
  // At the largest state a left click cannot enlarge further, so the arrow shows even over a page.
  if (m_nZoomState != preview::kZoomLargest && FindPageRect(pt, index)) return AFX_IDC_MAGNIFY;
  return 32512;  // the arrow
}

BOOL CQOPreviewView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // Borders and scroll bars keep the cursors of the base class.
  if (nHitTest != HTCLIENT) return CPreviewView::OnSetCursor(pWnd, nHitTest, message);
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  // No magnifier image here: the cross stands for it.
  ::SetCursor(::LoadCursor(nullptr, CursorIdAt(pt) == AFX_IDC_MAGNIFY ? IDC_CROSS : IDC_ARROW));
  return TRUE;
}

// ---- Paging ----

void CQOPreviewView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // Only in the overview does the scroll bar turn pages; otherwise, or without preview data, the
  // base class handles it.
  if (!IsOverviewState(m_nZoomState) || !m_pPreviewInfo) {
    CPreviewView::OnVScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  const UINT first = m_pPreviewInfo->GetMinPage();
  const UINT last = m_pPreviewInfo->GetMaxPage();
  const UINT step = preview::PageStep(first, last);
  UINT page = m_nCurrentPage;
  switch (nSBCode) {
    case SB_LINEUP:
      page = page > first ? page - 1 : first;
      break;
    case SB_LINEDOWN:
      page = page + 1;
      break;
    case SB_PAGEUP:
      // Comparing before subtracting keeps the unsigned page from wrapping below zero: with first
      // 1 and step 3, page 5 goes to 2, but page 2 goes to 1.
      page = page > first + step ? page - step : first;
      break;
    case SB_PAGEDOWN:
      page = page + step;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      page = nPos;
      break;
    case SB_TOP:
      page = first;
      break;
    case SB_BOTTOM:
      page = last;
      break;
    // Codes such as the end of scrolling leave the page alone.
    default:
      return;
  }
  // The downward steps may run past the end and are cut back here: page 24 plus step 3 in 1 to 25
  // gives 25. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp requires.
  SetCurrentPage(std::clamp(page, first, std::max(first, last)), TRUE);
}

// ---- Commands ----

BOOL CQOPreviewView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kPreviewZoomListId) {
    // Other notifications of the list are swallowed without effect.
    if (code == CBN_SELENDOK) OnZoomListChosen();
    return TRUE;
  }
  switch (id) {
    case AFX_ID_PREVIEW_PRINT:
      OnPreviewPrint();
      return TRUE;
    case kPreviewSetupId:
      OnPrintSetup();
      return TRUE;
    case kPreviewMarkId:
      // The mark button only keeps its check.
      if (m_btnMark) m_btnMark->SetCheck(BST_CHECKED);
      return TRUE;
    default:
      return CPreviewView::OnCommand(wParam, lParam);
  }
}

void CQOPreviewView::OnPreviewPrint() {
  CView* view = m_pPrintView;
  CWnd* frame = view ? GetOwnerMainFrame(view) : nullptr;
  // The handle is fetched before closing, because afterwards no member of this view may be relied
  // on; a plain handle can still be tested with IsWindow.
  const HWND hFrame = frame ? frame->GetSafeHwnd() : nullptr;
  OnPreviewClose();
  // The preview is gone now; the main frame routes the print to the active view.
  if (hFrame && ::IsWindow(hFrame)) ::SendMessage(hFrame, WM_COMMAND, kFilePrintCommand, 0);
}

void CQOPreviewView::OnPrintSetup() {
  CqoView* view = GetQoView();
  CQOPrintDialog dlg(FALSE, TRUE, kSetupFlags, this);
  dlg.m_pd.nMinPage = 1;
  dlg.m_pd.nMaxPage = 0xFFFF;
  dlg.m_pd.nFromPage = 1;
  dlg.m_pd.nToPage = 1;
  dlg.m_pd.hInstance = AfxGetResourceHandle();
  dlg.m_pd.nPrintTemplateId = kPrintTemplateId;
  dlg.m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
  // kSetupFlags carries this bit; clearing it makes the selection choice available unless the
  // view's own flags below take it away again.
  dlg.m_pd.Flags &= ~PD_NOSELECTION;
  if (view && view->OffersSelectionPrint()) {
    view->SetPrintScope(QO_PRINT_SELECTION);
    dlg.m_pd.Flags |= PD_NOPAGENUMS;
    dlg.m_bAllowAllPages = FALSE;
  }
  if (view) {
    // The view gets the flags assembled so far and its answer replaces them, so this has to follow
    // the changes above.
    dlg.m_pd.Flags = view->ApplyPrintScope(dlg.m_pd.Flags);
    view->SetDialogOrientationWithSelection(&dlg);
  }
  // Cancelling returns before the orientation is stored and leaves the running preview in place.
  if (dlg.DoModal() != IDOK) return;
  win::PrinterDefaults().dmOrientation = static_cast<SHORT>(dlg.GetOrientation());
  if (view)
    view->SetPrintScope(dlg.PrintRange()       ? QO_PRINT_PAGES
                        : dlg.PrintSelection() ? QO_PRINT_SELECTION
                                               : QO_PRINT_ALL);
  if (view && view->PrintSelectionDirect()) {
    // Posted rather than called, so that this method has returned before the view is closed.
    PostMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    return;
  }
  RestartPreview();
}

// Takes down the old job and has SetPrintView set up a new one. The old run is ended before its
// pages, job and info are released, and m_bPrintingEnded is cleared for the new run.
void CQOPreviewView::RestartPreview() {
  CView* view = m_pPrintView;
  if (!view) return;
  EndPreviewPrinting();
  m_pages.clear();
  m_pPreviewJob.reset();
  m_pPreviewInfo.reset();
  m_bPrintingEnded = FALSE;
  if (!SetPrintView(view)) {
    QoLog().Write(QOLOG_ERROR, "CQOPreviewView::OnPrintSetup() the preview cannot start again");
    // Without a job there is nothing to show, so the preview closes; the return matters, as no
    // member may be touched after that.
    OnPreviewClose();
    return;
  }
  LayoutPages();
}
