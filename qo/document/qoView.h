#pragma once
// The view of a page document. It has no content of its own: when the document is shown it
// creates the child view that suits the document kind (the page view for pages, the HTML views
// for web addresses, the module views), keeps it sized to its client area, and passes it the
// focus, commands and the symbol messages.
//
// Printing and print preview run the framework's print loop and preview (win/Print.h,
// win/PreviewView.h) with the program's print dialog and preview view; saving the view as a
// picture asks for a file and a capture scope and writes the child view's drawing as a bitmap.
// The HTML views' own printing is not available.

#include <string>

#include "qo/base/Messages.h"
#include "win/Document.h"
#include "win/Print.h"

class CChildViewWnd;
class CqoDoc;
class CQOPrintDialog;

// Commands of the view.
constexpr UINT ID_QO_PRINT_PREVIEW = 6007;
constexpr UINT ID_QO_PRINT = 6008;
constexpr UINT ID_QO_SAVE_PICTURE = 6009;
constexpr UINT ID_FILE_PRINT = 57607;
// The framework's "command failed" text, shown when printing cannot start.
constexpr UINT kCommandFailedTextId = 61705;
// Posted to the main frame after the view was resized.
constexpr UINT QOM_VIEW_RESIZED = 1475;
// The child view's control id.
constexpr UINT kChildViewId = 1;

// Print scopes.
constexpr int QO_PRINT_ALL = 1;
constexpr int QO_PRINT_PAGES = 2;
constexpr int QO_PRINT_SELECTION = 3;

// The preview's toolbar resource; the page's top margin (printer dots).
constexpr UINT kPreviewToolBarResource = 8436;
constexpr int kPrintMarginY = 200;
// Texts of the picture command: the start folder's format, the allocation failures.
constexpr UINT kPictureFolderFormat = 47020;
constexpr UINT kPictureDcFailed = 35075;
constexpr UINT kPictureBitmapFailed = 35076;

class CqoView : public CView {
  DECLARE_DYNCREATE(CqoView)

 public:
  CqoView();
  ~CqoView() override;

  // ---- Framework ----
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnInitialUpdate() override;
  // The document's contents are about to go (the suspend hint): the child view lets go of its
  // panes first.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  // Shows (TRUE) or hides the child view and tells it; only while its window exists.
  virtual void ActivateChildView(BOOL bActivate);

  // ---- Queries ----
  CqoDoc* GetQoDoc() const;
  CChildViewWnd* GetChildView() const { return m_pChildView; }
  // Whether the main frame may send this typed symbol code to the view (message 1537); with
  // bTarget the page view's active pane answers for the code.
  int AcceptsSymbol(const std::string& code, BOOL bTarget);
  // The page view's check of a symbol text; 1 for other views.
  int TranslateSymbolText(const std::string& text, int* pOut);
  // The frame's Escape for the child view; TRUE when it used the key.
  BOOL TakeEscape();

  // ---- Printing state ----
  // TRUE while a print preview started by the view runs.
  BOOL GetPrintFlag() const { return m_nPreviewFlag != 0; }
  int GetPreviewFlag() const { return m_nPreviewFlag; }
  int GetPrinterColourCount() const { return m_nPrinterColours; }
  int GetPrintScope() const { return m_nPrintScope; }
  void SetPrintScope(int nScope) { m_nPrintScope = nScope; }
  BOOL IsPrintingEnabled() const { return m_nPrintEnabled != 0; }
  // The printer dialog flags for a scope: selection or page numbers as the scope says, neither
  // where the document kind cannot use them.
  DWORD ApplyPrintScope(DWORD dwFlags) const;
  // Whether the picture command is enabled for this document.
  BOOL CanSavePicture() const;

  // The background of a page document: the tab strip in slot 20 and the rest in slot 12 when
  // the page set shows tabs, else slot 0; nothing without a colour table.
  void PaintPageBackground(CDC* pDC, const CRect& rcClient);

  // ---- Print preview's setup (CQOPreviewView) ----
  // Whether the page prints its selection itself (a news pane that prints itself).
  BOOL OffersSelectionPrint() const;
  // Orientation is free with the selection unless the active pane is a news pane.
  void SetDialogOrientationWithSelection(CQOPrintDialog* pDlg) const;
  // Prints the selection directly: the range returns to 1 and TRUE; FALSE when the page does
  // not print that way.
  BOOL PrintSelectionDirect();

  // ---- Printing hooks ----
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
  // The scale of a page: (VERTRES - 400) / height when the height limits, else
  // (HORZRES - 300) / width; at least 1.
  static int PrintScale(CSize client, int nHorzRes, int nVertRes);

 protected:
  void OnDraw(CDC* pDC) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnDestroy() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // Creates the child view of the document kind; FALSE (and no child) when there is none.
  BOOL CreateChildView();
  // Runs a print command after the guard and display-mode checks.
  void RunPrintCommand(UINT nID);
  BOOL PrintAllowed();
  void RunPrintPreview();
  void RunSavePicture();

  CChildViewWnd* m_pChildView = nullptr;  // owns itself
  int m_nPreviewFlag = 0;
  int m_nPrintEnabled = 1;
  int m_nPrintScope = QO_PRINT_ALL;
  int m_nPrinterColours = 2;
  int m_nOrientation = DMORIENT_PORTRAIT;  // of the print under way
};
