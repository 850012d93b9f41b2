#pragma once
// The framework's print preview: while it runs it stands in place of the printed view inside the
// view's frame, under a tool bar of its own. The pages are drawn by the printed view's print
// hooks (OnPrepareDC, OnPrint) into a preview job's page DC (win/Print.h) and shown scaled.
//
// Zoom states and their scales belong to the class: the base has one overview state (0) and
// GetZoomScale to override. Scrolling is the view's own (this layer's windows draw no scroll
// bars): WM_VSCROLL / WM_HSCROLL with the SB_* codes move through pages (overview) or the page.

#include <map>
#include <memory>

#include "win/Document.h"
#include "win/Gdi.h"
#include "win/Print.h"
#include "win/Surface.h"

constexpr UINT AFX_ID_PREVIEW_CLOSE = 58112;
constexpr UINT AFX_ID_PREVIEW_PRINT = 58116;
constexpr UINT AFX_IDC_MAGNIFY = 30978;

class CPreviewView;

// One placeholder of the preview's tool bar, left to right.
struct PreviewToolItem {
  UINT id;
  int width;
  const char* text;
};

// The tool bar over the preview: a plain window whose placeholder controls (buttons with the
// ids of the toolbar resource) a preview class may replace. Its commands go to the preview.
class CPreviewToolBar : public CWnd {
 public:
  static constexpr int kHeight = 30;
  CPreviewView* m_pPreview = nullptr;

  BOOL m_bAutoDelete = FALSE;  // set once the preview runs

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void PostNcDestroy() override;
  // The placeholder controls (buttons; destroyed or kept by the preview class).
  std::vector<std::unique_ptr<CWnd>> m_placeholders;
  // Short separator lines the bar draws at these x (from y 5 to 25).
  std::vector<int> m_separatorX;
};

// What the print view keeps while its preview runs (restored when it ends).
struct CPrintPreviewState {
  CView* pViewActiveOld = nullptr;
  BOOL bViewWasVisible = TRUE;
};

class CPreviewView : public CWnd {
  DECLARE_DYNCREATE(CPreviewView)

 public:
  CPreviewView();
  ~CPreviewView() override;

  // Prepares the print information (OnPreparePrinting, OnBeginPrinting of the print view with a
  // preview job); FALSE when the view refuses or no job can be made.
  virtual BOOL SetPrintView(CView* pPrintView);
  // Ends the preview: the print view's OnEndPrintPreview, which closes it.
  virtual void OnPreviewClose();
  // Destroys the preview and its tool bar and shows the print view again (the base's
  // OnEndPrintPreview calls it).
  void ClosePreview();
  // The print view's OnEndPrinting on the preview's DC (once).
  void EndPreviewPrinting();
  // The tool bar's placeholders for a toolbar resource; the base: Print and Close.
  virtual std::vector<PreviewToolItem> GetToolBarItems(UINT nIDResource) const;
  void CreateToolBarPlaceholders(UINT nIDResource);
  // Forgets the drawn pages (the next paint prints them again).
  void ClearPageCache() { m_pages.clear(); }

  // ---- Pages ----
  CPrintInfo* GetPrintInfo() const { return m_pPreviewInfo.get(); }
  CView* GetPrintView() const { return m_pPrintView; }
  // The document's pages: the print information's maximum (65535 while unknown).
  UINT GetPageCount() const;
  UINT GetCurrentPage() const { return m_nCurrentPage; }
  UINT GetZoomState() const { return m_nZoomState; }
  UINT GetShownPages() const { return m_nPages; }
  CRect GetPageRect(UINT nIndex) const { return m_pageInfo[nIndex].rectScreen; }
  CPoint GetScrollPosition() const { return m_ptScroll; }
  // The printed page's pixels (drawn on first use and kept); null past the document's end.
  const win::CSurface* RenderPage(UINT nPage);
  CPreviewToolBar* GetToolBar() const { return m_pToolBar; }

  // Zoom: scale numerator / denominator of the unscaled page size for a state.
  virtual void GetZoomScale(UINT nZoomState, int* pNum, int* pDen) const;
  // Whether a state shows the overview (one or two whole pages).
  virtual BOOL IsOverviewState(UINT nZoomState) const { return nZoomState == 0; }
  // Changes the zoom; in a zoomed state nPage becomes the current page and point (in page
  // units of the printer) is centred.
  virtual void SetZoomState(UINT nNewState, UINT nPage, CPoint point);
  void SetCurrentPage(UINT nPage, BOOL bClearRatios);
  // The page under a client point and the point in printer units; FALSE when none.
  BOOL FindPageRect(CPoint& point, UINT& nPage) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void PostNcDestroy() override;

  // The page rectangles for the current zoom (m_pageInfo), the scroll sizes in a zoomed state.
  virtual void PositionPage(UINT nIndex);
  // The area one page may take in the overview.
  virtual CSize CalcPageDisplaySize();
  // Lays out every shown page and repaints.
  void LayoutPages();
  // Scroll limits of the zoomed state.
  void ClampScroll();
  virtual void OnDisplayPageNumber(UINT /*nPage*/, UINT /*nPagesDisplayed*/) {}
  // The page's size in screen pixels at scale 1 (paper at 96 per inch).
  CSize UnscaledPageSize() const;

  friend class CView;
  friend class CPreviewToolBar;

  struct PAGE_INFO {
    CRect rectScreen;
    CSize sizeScaleRatio{1, 1};  // numerator, denominator
  };

  CView* m_pPrintView = nullptr;                  // not owned
  CPreviewToolBar* m_pToolBar = nullptr;          // owned
  CPrintPreviewState* m_pPreviewState = nullptr;  // owned
  std::unique_ptr<CPrintInfo> m_pPreviewInfo;
  std::unique_ptr<win::CPrintJob> m_pPreviewJob;
  std::map<UINT, std::unique_ptr<CBitmap>> m_pages;
  UINT m_nZoomState = 0;
  UINT m_nCurrentPage = 1;
  UINT m_nPages = 1;         // shown now
  UINT m_nZoomOutPages = 1;  // shown in the overview
  PAGE_INFO m_pageInfo[2];
  CPoint m_ptScroll{0, 0};
  CSize m_sizeTotal{0, 0};
  CSize m_sizePage{0, 0};  // scroll steps of the zoomed state
  CSize m_sizeLine{0, 0};
  BOOL m_bHScroll = FALSE;
  BOOL m_bVScroll = FALSE;
  BOOL m_bAutoDelete = FALSE;  // set once the window runs
  BOOL m_bPrintingEnded = FALSE;
  BOOL m_bClosing = FALSE;
};
