// The view's print loop and the start of its print preview.

#include <memory>

#include "win/Document.h"
#include "win/PreviewView.h"
#include "win/Print.h"

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  if (!pInfo || !pInfo->m_pPD) return FALSE;
  CPrintDialog* pd = pInfo->m_pPD.get();
  // Keeps the range from being inverted: minimum 5 with maximum 1 becomes 5 to 5.
  if (pd->m_pd.nMinPage > pd->m_pd.nMaxPage) pd->m_pd.nMaxPage = pd->m_pd.nMinPage;
  if (pInfo->m_bPreview) {
    pd->GetDefaults();
    auto job = std::make_unique<win::CPrintJob>();
    if (!job->Open(*pd->GetDevMode(), TRUE)) return FALSE;
    // The dialog object owns the job from here until DetachPrintJob takes it out.
    pd->AttachPrintJob(std::move(job));
    return TRUE;
  }
  if (pInfo->m_bDirect) {
    pd->GetDefaults();
    return pd->CreatePrinterDC() != nullptr;
  }
  pd->m_pd.Flags |= PD_RETURNDC;
  if (pd->DoModal() != IDOK) return FALSE;
  // OK without a device context still counts as failure, since there would be nothing to print on.
  return pd->m_pd.hDC != nullptr;
}

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // With the page count unknown, one page is printed unless the view says otherwise.
  if (pInfo && pInfo->GetMaxPage() == 0xFFFF && pInfo->m_nCurPage > 1)
    pInfo->m_bContinuePrinting = FALSE;
  OnPrepareDC(pDC);
}

BOOL CView::OnFilePrint() {
  CPrintInfo info;
  if (!OnPreparePrinting(&info)) return FALSE;
  // The job now belongs to this function; dc is borrowed from it and must not be used after it is
  // gone.
  std::unique_ptr<win::CPrintJob> job = info.m_pPD->DetachPrintJob();
  if (!job || !job->GetDC()) return FALSE;
  CDC* dc = job->GetDC();
  OnBeginPrinting(dc, &info);
  const std::string name = m_pDocument ? m_pDocument->GetTitle() : std::string();
  if (!job->StartDoc(name)) {
    // OnBeginPrinting has run, so from here each return is preceded by OnEndPrinting, which lets
    // the view release what it set up.
    OnEndPrinting(dc, &info);
    return FALSE;
  }
  const UINT from = info.GetFromPage();
  // Read after OnBeginPrinting, so page limits the view sets there can still count.
  const UINT to = info.GetToPage();
  for (UINT page = from; page <= to && info.m_bContinuePrinting; ++page) {
    info.m_nCurPage = page;
    if (!job->StartPage()) break;
    info.m_rectDraw.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    OnPrepareDC(dc, &info);
    // OnPrepareDC may end the run after the page was started, hence the discard. With an unknown
    // page count starting at 1, page 1 prints, page 2 is started, the default OnPrepareDC clears
    // the flag and page 2 is dropped.
    if (!info.m_bContinuePrinting) {
      job->DiscardPage();
      break;
    }
    OnPrint(dc, &info);
    if (!job->EndPage()) {
      job->AbortDoc();
      OnEndPrinting(dc, &info);
      return FALSE;
    }
  }
  // Leaving the loop before a page was finished gives a count of 0: the document is aborted and
  // the result is FALSE.
  const BOOL printed = job->GetPageCount() > 0;
  const BOOL ended = printed ? job->EndDoc() : FALSE;
  if (!printed) job->AbortDoc();
  OnEndPrinting(dc, &info);
  return printed && ended;
}

BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState) {
  // The last test refuses a second preview while this view already has one.
  if (!pPrintView || !pPrintView->GetSafeHwnd() || !pPreviewViewClass || !pState ||
      !pPreviewViewClass->IsDerivedFrom(RUNTIME_CLASS(CPreviewView)) || pPrintView->m_pPreviewView)
    return FALSE;
  CWnd* parent = pPrintView->GetParent();
  if (!parent) return FALSE;
  auto* preview = static_cast<CPreviewView*>(pPreviewViewClass->CreateObject());
  if (!preview) return FALSE;
  CRect rc;
  parent->GetClientRect(&rc);
  auto* bar = new CPreviewToolBar;
  bar->m_pPreview = preview;
  preview->m_pToolBar = bar;
  const CRect rcBar(rc.left, rc.top, rc.right, rc.top + CPreviewToolBar::kHeight);
  if (!bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rcBar, parent, nIDResource)) {
    delete bar;
    delete preview;
    return FALSE;
  }
  preview->CreateToolBarPlaceholders(nIDResource);
  if (!preview->SetPrintView(pPrintView)) {
    // The bar already has a window here, unlike after its own failed Create, so that goes before
    // the object.
    bar->DestroyWindow();
    delete bar;
    delete preview;
    return FALSE;
  }
  pState->bViewWasVisible = pPrintView->IsWindowVisible();
  // State and view are linked before the window exists, so handlers running during creation can
  // find them; the failure branch has to undo both links.
  preview->m_pPreviewState = pState;
  pPrintView->m_pPreviewView = preview;
  CRect rcView = rc;
  rcView.top = rcBar.bottom;
  if (!preview->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rcView, parent, 0xE900)) {
    // A failed creation left the window gone; the preview object is ours again.
    pPrintView->m_pPreviewView = nullptr;
    preview->m_pPreviewState = nullptr;
    preview->EndPreviewPrinting();
    bar->DestroyWindow();
    delete bar;
    delete preview;
    return FALSE;
  }
  // Set only once nothing can fail any more: the error paths above delete both objects themselves,
  // and self-deleting windows would then be freed twice.
  preview->m_bAutoDelete = TRUE;
  bar->m_bAutoDelete = TRUE;
  pPrintView->ShowWindow(SW_HIDE);
  preview->SetFocus();
  return TRUE;
}

void CView::OnEndPrintPreview(CDC* /*pDC*/, CPrintInfo* /*pInfo*/, POINT /*point*/,
                              CPreviewView* pView) {
  if (pView) pView->ClosePreview();
}
