#include "qo/document/qoView.h"

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/base/MainFrameHost.h"
#include "qoCommon/QoCommon.h"
#include "win/Dc.h"
#include "win/MessageBox.h"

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

CMainFrameHost* MainFrameOf(CWnd* pWnd) {
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(pWnd));
}

BOOL ShowsTabs(const CqoDoc* pDoc) {
  IPageSetModel* set = pDoc ? pDoc->GetPageSetModel() : nullptr;
  return set && set->GetFlag(IPageSetModel::kShowTab);
}

// Module views that take typed symbols.
bool ModuleTakesSymbols(int nNumber) {
  return (nNumber >= 7 && nNumber <= 13) || nNumber == 15 || nNumber == 16;
}

}  // namespace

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

CqoDoc* CqoView::GetQoDoc() const { return DYNAMIC_DOWNCAST(CqoDoc, GetDocument()); }

// ---- Framework ----

BOOL CqoView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pChildView && m_pChildView->GetSafeHwnd() &&
         m_pChildView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CqoView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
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

BOOL CqoView::CreateChildView() {
  CqoDoc* doc = GetQoDoc();
  if (!doc || !m_hWnd) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  if (m_pChildView) {
    CChildViewWnd* old = m_pChildView;
    m_pChildView = nullptr;
    if (old->GetSafeHwnd()) old->DestroyWindow();
  }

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
  if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CChildViewWnd))) {
    QoLog().Write(QOLOG_INFO, "CqoView::OnInitialUpdate() no child view for kind %d",
                  doc->GetDocKind());
    return FALSE;
  }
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
  m_pChildView = child;
  child->InitView();
  if (m_pChildView && m_pChildView->GetSafeHwnd()) m_pChildView->SetFocus();
  return m_pChildView != nullptr;
}

void CqoView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (lHint == kSuspendPanesHint) {
    if (m_pChildView && m_pChildView->GetSafeHwnd()) m_pChildView->SuspendPanes();
    return;
  }
  CView::OnUpdate(pSender, lHint, pHint);
}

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
  return 1;
}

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
  if (kind == URL_MODULE && (doc->GetFixedViewNo() == 2 || doc->GetFixedViewNo() == 22))
    return FALSE;
  return TRUE;
}

// ---- Painting ----

void CqoView::PaintPageBackground(CDC* pDC, const CRect& rcClient) {
  CqoDoc* doc = GetQoDoc();
  if (!pDC || !doc || doc->GetDocKind() != URL_PAGE) return;
  CMainFrameHost* frame = MainFrameOf(this);
  CColorScheme* colors = frame ? frame->GetColorTable() : nullptr;
  if (!colors) return;
  if (ShowsTabs(doc)) {
    CRect strip = rcClient;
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
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  CMainFrameHost* frame = MainFrameOf(this);
  if (m_pChildView && m_pChildView->GetSafeHwnd()) {
    int margin = 0;
    if (ShowsTabs(GetQoDoc()) && !(frame && frame->IsDisplayMode2())) margin = kTabInset;
    m_pChildView->SetWindowPos(nullptr, 0, margin, cx - margin, cy - 2 * margin,
                               SWP_NOACTIVATE | SWP_NOZORDER);
  }
  if (frame) frame->PostMessage(QOM_VIEW_RESIZED, 0, 0);
}

void CqoView::OnSetFocus(CWnd* pOldWnd) {
  CView::OnSetFocus(pOldWnd);
  if (m_pChildView && m_pChildView->GetSafeHwnd()) m_pChildView->SetFocus();
}

void CqoView::OnDestroy() {
  if (m_pChildView) {
    CChildViewWnd* child = m_pChildView;
    m_pChildView = nullptr;
    if (child->GetSafeHwnd()) child->DestroyWindow();
  }
  CView::OnDestroy();
}

BOOL CqoView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_SYMBOL_TEXT) {
    *pResult = m_pChildView && m_pChildView->GetSafeHwnd()
                   ? m_pChildView->SendMessage(message, wParam, lParam)
                   : 0;
    return TRUE;
  }
  if (message == QOM_SYMBOL_LIST) {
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
  CMainFrameHost* frame = MainFrameOf(this);
  return !(frame && frame->IsDisplayMode2());
}

void CqoView::RunPrintCommand(UINT nID) {
  CDialogNestGuard guard;
  if (!guard.CanProceed() || !PrintAllowed()) return;
  CqoDoc* doc = GetQoDoc();
  const int kind = doc ? doc->GetDocKind() : URL_NONE;
  const int number = doc ? doc->GetFixedViewNo() : 0;
  const char* what = "printing";
  switch (nID) {
    case ID_QO_PRINT_PREVIEW:
      if (kind == URL_MODULE && (number == 0 || number == 3)) return;
      what = "print preview";
      break;
    case ID_QO_PRINT:
    case ID_FILE_PRINT:
      m_nPreviewFlag = 0;
      if (kind == URL_MODULE &&
          (number == 0 || number == 3 || (number >= 8 && number <= 11) || number == 14))
        return;
      break;
    case ID_QO_SAVE_PICTURE:
      if (!doc || !m_nPrintEnabled || kind == URL_HTTP || kind == URL_HTTP_F10 || kind == URL_HTTP2)
        return;
      what = "saving the view as a picture";
      break;
    default:
      return;
  }
  // No printer and no bitmap writer on this platform.
  QoLog().Write(QOLOG_ERROR, "CqoView::RunPrintCommand(%u) %s is not available", nID, what);
  qoShowMessage(GetSafeHwnd(), kCommandFailedTextId, MB_OK | MB_ICONEXCLAMATION);
}
