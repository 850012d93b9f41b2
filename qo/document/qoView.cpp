/*
 * Hosts one child view window inside the document window, picks its class from the kind of the
 * document's address, and forwards focus, size, symbol messages and unanswered commands to it.
 * CreateChildView runs on the initial update and may run again; it replaces the child it finds.
 * Printing, preview and saving as a picture enter through RunPrintCommand, which filters by
 * document kind; the framework then calls OnPreparePrinting, OnBeginPrinting, OnPrint and
 * OnEndPrinting. These share m_nPrintScope (all, pages or selection) and m_nPreviewFlag, which
 * must be set before the framework's calls begin. The child pointer can be null at any time, so
 * users test both it and its window handle.
 */
#include "qo/document/qoView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/RegistryManager.h"
#include "qo/document/QOImageFileDialog.h"
#include "qo/document/QOPreviewView.h"
#include "qo/document/QOPrintDialog.h"
#include "qo/document/PrintPageFrame.h"
#include "QOSaveBmp/QOSaveBmp.h"
#include "qoCommon/QoCommon.h"
#include "win/Dc.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/PreviewView.h"

IMPLEMENT_DYNCREATE(CqoView, CView)

namespace {

// Colour slots of the page background.
constexpr int kSlotPlain = 0;
constexpr int kSlotPageArea = 12;
constexpr int kSlotTabStrip = 20;
// Width of the page tab strip at the left of a page view.
constexpr int kTabStripWidth = 25;
// Inset of a page view whose page set shows tabs.
constexpr int kTabInset = 2;
// The page framework's view of page sets (qo/pane), made by class name.
constexpr char kPageViewClass[] = "CPageViewWnd";

// Null when the view has no owner main frame or when that frame is of another class; callers have
// to test the result.
CMainFrameHost* MainFrameOf(CWnd* pWnd) {
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pWnd));
}

// A missing document or one without a page set counts as showing no tabs, so callers may pass the
// result of GetQoDoc untested.
BOOL ShowsTabs(const CqoDoc* pDoc) {
  IPageSetModel* set = pDoc ? pDoc->GetPageSetModel() : nullptr;
  return set && set->GetFlag(IPageSetModel::kShowTab);
}

// Module views that take typed symbols.
bool ModuleTakesSymbols(int nNumber) {
  // Number 14 is the gap in the range: 13 and 15 take symbols, 14 does not.
  return (nNumber >= 7 && nNumber <= 13) || nNumber == 15 || nNumber == 16;
}

}  // namespace

// The print commands share one entry point so that its checks apply to each of them. Menu state
// follows m_nPrintEnabled, except for the picture command, which CanSavePicture narrows further by
// document kind.
CqoView::CqoView() {
  m_commands.OnCommand(ID_QO_PRINT_PREVIEW, [this] { RunPrintCommand(ID_QO_PRINT_PREVIEW); });
  m_commands.OnCommand(ID_QO_PRINT, [this] { RunPrintCommand(ID_QO_PRINT); });
  m_commands.OnCommand(ID_FILE_PRINT, [this] { RunPrintCommand(ID_FILE_PRINT); });
  m_commands.OnCommand(ID_QO_SAVE_PICTURE, [this] { RunPrintCommand(ID_QO_SAVE_PICTURE); });
  m_commands.OnUpdate(ID_QO_PRINT_PREVIEW,
                      [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_nPrintEnabled); });
  m_commands.OnUpdate(ID_QO_PRINT, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_nPrintEnabled); });
  m_commands.OnUpdate(ID_QO_SAVE_PICTURE,
                      [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanSavePicture()); });
}

CqoView::~CqoView() = default;

// Null without a document or with one of another class.
CqoDoc* CqoView::GetQoDoc() const { return DYNAMIC_DOWNCAST(CqoDoc, GetDocument()); }

// ---- Framework ----

BOOL CqoView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // The base routing goes first, so a command answered there never reaches the child view.
  if (CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pChildView && m_pChildView->GetSafeHwnd() &&
         m_pChildView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CqoView::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps this window's own painting out of the child view's area, which would otherwise flicker
  // when the background is filled.
  cs.style |= WS_CLIPCHILDREN;
  // The class is registered without a background brush; the background comes from OnDraw alone, as
  // OnEraseBkgnd also reports the erasing as done.
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
  return CView::PreCreateWindow(cs);
}

int CqoView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CView::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CqoView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  // Reusing an HTML view for a new web address comes with the HTML views; every update makes
  // the child view anew.
  CreateChildView();
}

// Returns FALSE and leaves m_pChildView null when there is no document or window, when the kind
// has no usable class, or when creation fails. The former child is gone by then in the latter two
// cases.
BOOL CqoView::CreateChildView() {
  CqoDoc* doc = GetQoDoc();
  if (!doc || !m_hWnd) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  if (m_pChildView) {
    CChildViewWnd* old = m_pChildView;
    // Cleared before the window is destroyed, so that messages arriving during the destruction,
    // such as a focus change, find no child to be forwarded to.
    m_pChildView = nullptr;
    if (old->GetSafeHwnd()) old->DestroyWindow();
  }

  // Classes are looked up by run-time name, so this code needs no declaration of the concrete
  // views. A name that is not registered gives null and ends in the log entry below.
  CRuntimeClass* pClass = nullptr;
  switch (doc->GetDocKind()) {
    case URL_PAGE:
      pClass = CRuntimeClass::FromName(kPageViewClass);
      break;
    case URL_HTTP:
    case URL_HTTP2:
      pClass = CRuntimeClass::FromName("CHtmlViewWnd");
      break;
    case URL_MODULE:
      pClass = CqoDoc::GetFixedViewClass(doc->GetFixedViewNo());
      break;
    case URL_HTTP_F10:
      pClass = CRuntimeClass::FromName("CF10ProfileView");
      break;
    default:
      break;
  }
  // The derivation test is what makes the static_cast below valid, since the class was found by
  // name or number and not by type.
  if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CChildViewWnd))) {
    QoLog().Write(QOLOG_INFO, "CqoView::OnInitialUpdate() no child view for kind %d",
                  doc->GetDocKind());
    return FALSE;
  }
  // The child keeps the left edge and gives up 2 pixels on the other three sides: a client area of
  // 800 x 600 gives (0, 2, 798, 598). OnSize has to arrive at the same rectangle, or the child
  // would jump at the first resize.
  if (doc->GetDocKind() == URL_PAGE && ShowsTabs(doc)) {
    rc.DeflateRect(kTabInset, kTabInset);
    rc.left = 0;
  }
  CObject* obj = pClass->CreateObject();
  auto* child = static_cast<CChildViewWnd*>(obj);
  if (!child) return FALSE;
  // A child view that fails in its own creation destroys and deletes itself.
  if (!child->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, this, kChildViewId)) {
    QoLog().Write(QOLOG_ERROR, "CqoView::OnInitialUpdate() creating %s failed",
                  pClass->m_lpszClassName);
    return FALSE;
  }
  // Set before InitView so that calls coming back to this view during it already find the child.
  // Afterwards the member is tested again instead of using the local pointer, because the child
  // may have been taken down meanwhile.
  m_pChildView = child;
  child->InitView();
  if (m_pChildView && m_pChildView->GetSafeHwnd()) m_pChildView->SetFocus();
  return m_pChildView != nullptr;
}

// The hint arrives while the page set still exists; the panes must be suspended within this call.
// It is not passed on to the base class, which would treat it as an ordinary update.
void CqoView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (lHint == kSuspendPanesHint) {
    if (m_pChildView && m_pChildView->GetSafeHwnd()) m_pChildView->SuspendPanes();
    return;
  }
  CView::OnUpdate(pSender, lHint, pHint);
}

// The two branches mirror each other: view and panes are active before the window is shown, and
// the window is hidden before panes and view are deactivated. Child views that are not page views
// skip the pane step.
void CqoView::ActivateChildView(BOOL bActivate) {
  if (!m_pChildView || !m_pChildView->GetSafeHwnd()) return;
  auto* pageView = dynamic_cast<IPageView*>(m_pChildView);
  if (bActivate) {
    m_pChildView->ActivateView(TRUE);
    if (pageView) pageView->ActivatePanes(TRUE);
    m_pChildView->ShowWindow(SW_SHOW);
  } else {
    m_pChildView->ShowWindow(SW_HIDE);
    if (pageView) pageView->ActivatePanes(FALSE);
    m_pChildView->ActivateView(FALSE);
  }
}

// ---- Queries ----

int CqoView::AcceptsSymbol(const std::string& code, BOOL bTarget) {
  // Page documents leave the decision to their page view, modules are judged by number alone, and
  // the remaining kinds refuse with 0.
  CqoDoc* doc = GetQoDoc();
  if (!doc) return 0;
  switch (doc->GetDocKind()) {
    case URL_PAGE: {
      auto* pageView = dynamic_cast<IPageView*>(m_pChildView);
      return pageView ? pageView->AcceptsSymbol(code, bTarget) : 0;
    }
    case URL_MODULE:
      return ModuleTakesSymbols(doc->GetFixedViewNo()) ? 1 : 0;
    default:
      // The HTML views answer for themselves once they exist.
      return 0;
  }
}

int CqoView::TranslateSymbolText(const std::string& text, int* pOut) {
  CqoDoc* doc = GetQoDoc();
  auto* pageView = dynamic_cast<IPageView*>(m_pChildView);
  if (doc && doc->GetDocKind() == URL_PAGE && pageView)
    return pageView->CheckSymbolText(text, pOut);
  // Without a page view the text counts as accepted, and pOut is left untouched.
  return 1;
}

BOOL CqoView::TakeEscape() {
  return m_pChildView && m_pChildView->GetSafeHwnd() && m_pChildView->TakeEscape();
}

// Works on a copy of the flags and returns it. "All" has no flag of its own (PD_ALLPAGES is 0), so
// it is expressed by clearing both others; with the pages scope, PD_SELECTION goes and PD_PAGENUMS
// comes. Scope 0 keeps the caller's choice. OnPreparePrinting applies it to the dialog's flags and
// OnBeginPrinting again after the user's answer.
DWORD CqoView::ApplyPrintScope(DWORD dwFlags) const {
  switch (m_nPrintScope) {
    case QO_PRINT_ALL:
      dwFlags &= ~(PD_SELECTION | PD_PAGENUMS);
      break;
    case QO_PRINT_PAGES:
      dwFlags = (dwFlags | PD_PAGENUMS) & ~PD_SELECTION;
      break;
    case QO_PRINT_SELECTION:
      dwFlags = (dwFlags | PD_SELECTION) & ~PD_PAGENUMS;
      break;
    default:
      break;
  }
  const CqoDoc* doc = GetQoDoc();
  const int kind = doc ? doc->GetDocKind() : URL_NONE;
  // PD_NOPAGENUMS disables the page range choice in the dialog; modules lose the selection choice
  // as well.
  if (kind == URL_PAGE || kind == URL_MODULE || (doc && doc->IsSystemPage()))
    dwFlags |= PD_NOPAGENUMS;
  if (kind == URL_MODULE) dwFlags |= PD_NOSELECTION;
  return dwFlags;
}

BOOL CqoView::CanSavePicture() const {
  if (!m_nPrintEnabled) return FALSE;
  const CqoDoc* doc = GetQoDoc();
  if (!doc) return TRUE;
  const int kind = doc->GetDocKind();
  if (kind == URL_HTTP || kind == URL_HTTP2) return FALSE;
  // RunPrintCommand groups the same two module views with the web addresses when printing.
  if (kind == URL_MODULE && (doc->GetFixedViewNo() == 2 || doc->GetFixedViewNo() == 22))
    return FALSE;
  return TRUE;
}

// ---- Painting ----

void CqoView::PaintPageBackground(CDC* pDC, const CRect& rcClient) {
  // Paints nothing for other kinds or without a colour table. The device context may belong to the
  // screen, a printer or a bitmap, so the rectangle is passed in instead of being read from the
  // window.
  CqoDoc* doc = GetQoDoc();
  if (!pDC || !doc || doc->GetDocKind() != URL_PAGE) return;
  CMainFrameHost* frame = MainFrameOf(this);
  CColorScheme* colors = frame ? frame->GetColorTable() : nullptr;
  if (!colors) return;
  if (ShowsTabs(doc)) {
    CRect strip = rcClient;
    // A client area 800 wide is split into 0 to 25 for the strip and 25 to 800 for the page. In
    // one of 25 or less the second rectangle is empty and is not filled.
    strip.right = strip.left + kTabStripWidth;
    pDC->FillSolidRect(&strip, colors->GetColor(kSlotTabStrip));
    CRect rest = rcClient;
    rest.left = strip.right;
    if (!rest.IsRectEmpty()) pDC->FillSolidRect(&rest, colors->GetColor(kSlotPageArea));
  } else {
    pDC->FillSolidRect(&rcClient, colors->GetColor(kSlotPlain));
  }
}

void CqoView::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  PaintPageBackground(pDC, rc);
}

BOOL CqoView::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- Messages ----

void CqoView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  // A minimized or empty window leaves the child at its last size, and the main frame is not
  // notified.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  CMainFrameHost* frame = MainFrameOf(this);
  if (m_pChildView && m_pChildView->GetSafeHwnd()) {
    int margin = 0;
    // Display mode 2 drops the margin even when the page set shows tabs. Otherwise 800 x 600 gives
    // the child position (0, 2) and size 798 x 596, as in CreateChildView.
    if (ShowsTabs(GetQoDoc()) && !(frame && frame->IsDisplayMode2())) margin = kTabInset;
    m_pChildView->SetWindowPos(nullptr, 0, margin, cx - margin, cy - 2 * margin,
                               SWP_NOACTIVATE | SWP_NOZORDER);
  }
  // Posted and not sent, so the frame reacts after this resize has been handled.
  if (frame) frame->PostMessage(QOM_VIEW_RESIZED, 0, 0);
}

void CqoView::OnSetFocus(CWnd* pOldWnd) {
  CView::OnSetFocus(pOldWnd);
  if (m_pChildView && m_pChildView->GetSafeHwnd()) m_pChildView->SetFocus();
}

void CqoView::OnDestroy() {
  if (m_pChildView) {
    CChildViewWnd* child = m_pChildView;
    // Cleared first for the same reason as in CreateChildView; the child goes before the base
    // class ends this window.
    m_pChildView = nullptr;
    if (child->GetSafeHwnd()) child->DestroyWindow();
  }
  CView::OnDestroy();
}

BOOL CqoView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Both symbol messages count as handled even without a child; the sender then reads 0 as the
  // result.
  if (message == QOM_SYMBOL_TEXT) {
    *pResult = m_pChildView && m_pChildView->GetSafeHwnd()
                   ? m_pChildView->SendMessage(message, wParam, lParam)
                   : 0;
    return TRUE;
  }
  if (message == QOM_SYMBOL_LIST) {
    // The cast of a null child gives null, so a true result also proves that there is a child to
    // send to.
    const bool pageView = dynamic_cast<IPageView*>(m_pChildView) != nullptr;
    *pResult = pageView && m_pChildView->GetSafeHwnd()
                   ? m_pChildView->SendMessage(message, wParam, lParam)
                   : 0;
    return TRUE;
  }
  return CView::OnMessage(message, wParam, lParam, pResult);
}

// ---- Printing ----

BOOL CqoView::PrintAllowed() {
  // A view without a main frame may print; only display mode 2 forbids it.
  CMainFrameHost* frame = MainFrameOf(this);
  return !(frame && frame->IsDisplayMode2());
}

// The news panes come with the main-frame dock panes; until then no page prints its selection
// by itself.
BOOL CqoView::OffersSelectionPrint() const { return FALSE; }

void CqoView::SetDialogOrientationWithSelection(CQOPrintDialog* pDlg) const {
  if (pDlg) pDlg->SetOrientationWithSelection(TRUE);
}

BOOL CqoView::PrintSelectionDirect() {
  if (!OffersSelectionPrint()) return FALSE;
  m_nPrintScope = QO_PRINT_ALL;
  return TRUE;
}

int CqoView::PrintScale(CSize client, int nHorzRes, int nVertRes) {
  return PrintPageScale(client, nHorzRes, nVertRes);
}

BOOL CqoView::OnPreparePrinting(CPrintInfo* pInfo) {
  // A preview asks no questions, so the custom dialog is built for real printing only.
  if (m_nPreviewFlag) return DoPreparePrinting(pInfo);
  auto dlg = std::make_unique<CQOPrintDialog>(
      FALSE, TRUE, PD_NOSELECTION | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE, this);
  dlg->m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
  dlg->m_pd.hInstance = AfxGetResourceHandle();
  dlg->m_pd.nPrintTemplateId = kPrintTemplateId;
  dlg->m_pd.nMinPage = 1;
  dlg->m_pd.nMaxPage = 0xFFFF;
  dlg->m_pd.nFromPage = 1;
  dlg->m_pd.nToPage = 1;
  // Undoes the flag given to the constructor so that the selection can be chosen; ApplyPrintScope
  // sets it again for modules.
  dlg->m_pd.Flags &= ~PD_NOSELECTION;
  auto* pageView = dynamic_cast<IPageView*>(m_pChildView);
  // A zoomed pane preselects printing the selection, and a page range makes no sense for it at
  // this point.
  if (pageView && pageView->IsPaneZoomed()) {
    m_nPrintScope = QO_PRINT_SELECTION;
    dlg->m_pd.Flags |= PD_NOPAGENUMS;
  }
  dlg->m_pd.Flags = ApplyPrintScope(dlg->m_pd.Flags);
  SetDialogOrientationWithSelection(dlg.get());
  // Taken before ownership moves to pInfo. The pointer stays usable as long as pInfo keeps the
  // dialog, and the answers are read through it below.
  CQOPrintDialog* pDlg = dlg.get();
  pInfo->m_pPD = std::move(dlg);
  if (!DoPreparePrinting(pInfo)) {
    // A cancelled or failed dialog must not leave its preselected scope to the next job.
    m_nPrintScope = 0;
    return FALSE;
  }
  win::PrinterDefaults().dmOrientation = static_cast<SHORT>(pDlg->GetOrientation());
  m_nPrintScope = pDlg->PrintRange()       ? QO_PRINT_PAGES
                  : pDlg->PrintSelection() ? QO_PRINT_SELECTION
                                           : QO_PRINT_ALL;
  // The page itself is one printed page; a pane printed alone counts its own (OnBeginPrinting).
  pInfo->SetMaxPage(1);
  return TRUE;
}

// Here the printer's resolution is known, so the real page count replaces the 1 set in
// OnPreparePrinting. It is counted when a selection is printed or a pane is zoomed; a count of 0
// or less is raised to 1. In real printing the main frame is disabled until OnEndPrinting, so the
// user cannot change the page while it prints.
void CqoView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  int pages = 1;
  auto* pageView = dynamic_cast<IPageView*>(m_pChildView);
  if (pageView && (m_nPrintScope == QO_PRINT_SELECTION || pageView->IsPaneZoomed()))
    pages = pageView->CountActivePanePages(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES),
                                           m_nPreviewFlag != 0);
  pInfo->SetMaxPage(static_cast<UINT>(std::max(1, pages)));
  pInfo->m_pPD->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
  pInfo->m_pPD->m_pd.Flags = ApplyPrintScope(pInfo->m_pPD->m_pd.Flags);
  if (m_pChildView && m_pChildView->GetSafeHwnd()) m_pChildView->BeginPrint(pDC, pInfo);
  if (!m_nPreviewFlag)
    if (CWnd* frame = GetOwnerMainFrame(this)) frame->EnableWindow(FALSE);
}

void CqoView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  // Kept in the member because RunSavePicture passes the last orientation on to the child view as
  // well.
  m_nOrientation =
      pInfo && pInfo->m_pPD ? pInfo->m_pPD->GetDevMode()->dmOrientation : DMORIENT_PORTRAIT;
  m_nPrinterColours = pDC->GetDeviceCaps(NUMCOLORS);
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  const int horz = pDC->GetDeviceCaps(HORZRES);
  const int vert = pDC->GetDeviceCaps(VERTRES);
  const int scale = PrintScale(rc.Size(), horz, vert);
  // Centres the page horizontally. With a client width of 1000, 4800 device pixels and a scale of
  // 4, the page takes 4000 and starts at (4800 - 4000) / 2 = 400.
  const CPoint offset((horz - rc.Width() * scale) / 2, kPrintMarginY);
  // The order matters: extents are ignored unless the mapping mode allows them, and in
  // MM_ISOTROPIC the window extent has to be set before the viewport extent. The child can then
  // draw in its screen coordinates.
  pDC->SetMapMode(MM_ISOTROPIC);
  pDC->SetWindowExt(rc.Width(), rc.Height());
  pDC->SetViewportExt(rc.Width() * scale, rc.Height() * scale);
  pDC->SetViewportOrg(offset.x, offset.y);
  // A zoomed pane is printed alone: no page background around it on paper.
  const BOOL zoomed = scale != 1 && m_pChildView && m_pChildView->GetSafeHwnd() &&
                      m_pChildView->IsPaneZoomed();
  if (m_nPrintScope == QO_PRINT_ALL && !zoomed) PaintPageBackground(pDC, rc);
  if (m_pChildView && m_pChildView->GetSafeHwnd())
    m_pChildView->PrintView(pDC, m_nPrintScope, m_nOrientation, pInfo);
}

// Counterpart of OnBeginPrinting: whatever it disabled for a real print job has to be enabled
// again here, or the main frame would stay locked.
void CqoView::OnEndPrinting(CDC*, CPrintInfo*) {
  if (m_pChildView && m_pChildView->GetSafeHwnd()) m_pChildView->EndPrint();
  if (!m_nPreviewFlag)
    if (CWnd* frame = GetOwnerMainFrame(this)) frame->EnableWindow(TRUE);
}

namespace {
// The application knows the printing main frame while a preview starts or ends.
class CPrintingMainFrameScope {
 public:
  explicit CPrintingMainFrameScope(CWnd* pView) : m_pApp(GetAppHost()) {
    if (m_pApp) m_pApp->SetPrintingMainFrame(GetOwnerMainFrame(pView));
  }
  ~CPrintingMainFrameScope() {
    // Sets null and not the former frame, so these scopes must not be nested.
    if (m_pApp) m_pApp->SetPrintingMainFrame(nullptr);
  }
  // A copy would clear the application's printing frame when the first of the two ends.
  CPrintingMainFrameScope(const CPrintingMainFrameScope&) = delete;
  CPrintingMainFrameScope& operator=(const CPrintingMainFrameScope&) = delete;

 private:
  CAppHost* m_pApp;
};
}  // namespace

void CqoView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) {
  if (CMainFrameHost* frame = MainFrameOf(this)) frame->ShowBarsForPreview(TRUE);
  m_nPreviewFlag = 0;
  // Lives until the end of the method and so covers the base class call that closes the preview.
  CPrintingMainFrameScope printing(this);
  CView::OnEndPrintPreview(pDC, pInfo, point, pView);
}

void CqoView::RunPrintPreview() {
  // One preview of a view at a time.
  if (GetPreviewView()) return;
  // Set before DoPrintPreview, because the printing callbacks it triggers read the flag to skip
  // the dialog and leave the main frame enabled.
  m_nPreviewFlag = 1;
  // On the heap because the preview outlives this method and goes on using the state. It is
  // deleted here only when the preview did not start.
  auto* state = new CPrintPreviewState;
  bool started = false;
  {
    CPrintingMainFrameScope printing(this);
    started = DoPrintPreview(kPreviewToolBarResource, this, RUNTIME_CLASS(CQOPreviewView), state);
  }
  if (!started) {
    QoLog().Write(QOLOG_ERROR, "CqoView::OnFilePrintPreview() the preview cannot start");
    delete state;
    // Left set, it would make the next print job run without its dialog.
    m_nPreviewFlag = 0;
    qoShowMessage(GetSafeHwnd(), kCommandFailedTextId, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The bars are hidden only once the preview runs; OnEndPrintPreview shows them again.
  if (CMainFrameHost* frame = MainFrameOf(this)) frame->ShowBarsForPreview(FALSE);
}

void CqoView::RunSavePicture() {
  const std::string filter = win::LoadStringText(kImageDlgFilter);
  CQOImageFileDialog dlg(FALSE, "Bmp", "*.bmp",
                         OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXTENSIONDIFFERENT,
                         filter.c_str(), 1, this);
  const char* home = std::getenv("HOME");
  // The format's first part is the system folder's drive, which this system has not.
  char folder[520] = {};
  std::snprintf(folder, sizeof folder, win::LoadStringText(kPictureFolderFormat).c_str(), "",
                home ? home : "");
  const std::string fallback = folder;
  CRegistryManager registry;
  // The folder built above is just the default for when no last folder is stored.
  dlg.m_strInitialDir = registry.GetProfileString("Setting", "LastDirectory", fallback.c_str());
  if (dlg.DoModal() != IDOK) return;
  std::string path = dlg.GetPathName();
  if (path.empty()) return;
  AppendExtensionIfMissing(path, ".bmp");
  const int scope = dlg.GetScope();

  // Scope 2 takes the size of the active pane's frame. Without a page view or an active pane the
  // whole view remains the source.
  CWnd* source = this;
  if (scope == 2)
    if (auto* pageView = dynamic_cast<IPageView*>(m_pChildView))
      if (CWnd* pane = pageView->GetActivePaneFrameWnd()) source = pane;
  CRect rc;
  source->GetClientRect(&rc);
  CClientDC dcView(this);
  CDC dcMem;
  if (!dcMem.CreateCompatibleDC(&dcView)) {
    qoShowMessage(GetSafeHwnd(), kPictureDcFailed, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  dcMem.SetMapMode(dcView.GetMapMode());
  CBitmap bitmap;
  // The bitmap is made from the window's device context: a fresh memory context holds a monochrome
  // bitmap, and one compatible with it would lose the colours. The empty test comes first so that
  // no bitmap of size zero is requested.
  if (rc.IsRectEmpty() || !bitmap.CreateCompatibleBitmap(&dcView, rc.Width(), rc.Height())) {
    qoShowMessage(GetSafeHwnd(), kPictureBitmapFailed, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CGdiObject* old = dcMem.SelectObject(&bitmap);
  if (scope == 1) PaintPageBackground(&dcMem, rc);
  // No print job stands behind this drawing, hence the null print info.
  if (m_pChildView && m_pChildView->GetSafeHwnd())
    m_pChildView->PrintView(&dcMem, scope == 1 ? 1 : 3, m_nOrientation, nullptr);
  // The bitmap has to leave the device context before its bits are read for the file, and also
  // before it is destroyed, which happens ahead of dcMem.
  dcMem.SelectObject(old);
  if (!SaveDIB(path.c_str(), bitmap, 0))
    QoLog().Write(QOLOG_ERROR, "CqoView::OnSaveAsPicture() writing %s failed", path.c_str());
  const size_t slash = path.find_last_of("/\\");
  if (slash != std::string::npos)
    registry.WriteProfileString("Setting", "LastDirectory", path.substr(0, slash).c_str());
}

void CqoView::RunPrintCommand(UINT nID) {
  // Held until the method returns, so it spans the dialogs opened from here.
  CDialogNestGuard guard;
  if (!guard.CanProceed() || !PrintAllowed()) return;
  CqoDoc* doc = GetQoDoc();
  const int kind = doc ? doc->GetDocKind() : URL_NONE;
  const int number = doc ? doc->GetFixedViewNo() : 0;
  // In the switch, a return ignores the command silently, while a break leads to the message at
  // the end that browser printing is not available.
  const bool html = kind == URL_HTTP || kind == URL_HTTP2 ||
                    (kind == URL_MODULE && (number == 2 || number == 22));
  switch (nID) {
    case ID_QO_PRINT_PREVIEW:
      if (kind == URL_MODULE && (number == 0 || number == 3)) return;
      if (html) break;
      if (PrintSelectionDirect()) return;
      RunPrintPreview();
      return;
    case ID_QO_PRINT:
    case ID_FILE_PRINT:
      // Makes OnPreparePrinting show the dialog. The module numbers refused next go beyond those
      // of the preview: number 9 can be previewed but not printed.
      m_nPreviewFlag = 0;
      if (kind == URL_MODULE &&
          (number == 0 || number == 3 || (number >= 8 && number <= 11) || number == 14))
        return;
      if (html) break;
      if (PrintSelectionDirect()) return;
      if (!OnFilePrint()) QoLog().Write(QOLOG_INFO, "CqoView::OnFilePrint() nothing was printed");
      return;
    case ID_QO_SAVE_PICTURE:
      if (!doc || !m_nPrintEnabled || kind == URL_HTTP || kind == URL_HTTP_F10 || kind == URL_HTTP2)
        return;
      RunSavePicture();
      return;
    default:
      return;
  }
  // The HTML views' and the browser control's own printing.
  QoLog().Write(QOLOG_ERROR, "CqoView::RunPrintCommand(%u) the browser's printing is not available",
                nID);
  qoShowMessage(GetSafeHwnd(), kCommandFailedTextId, MB_OK | MB_ICONEXCLAMATION);
}
