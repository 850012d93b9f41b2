#pragma once
// Printing: the process's printer defaults, the print dialog, the printer device context of a
// print job and the print information of the document/view print loop (CView::OnFilePrint,
// win/Document.h).
//
// A printer DC is a memory DC over one page at the printer's resolution (300 dots per inch);
// each finished page goes to the job's output: a printer of the system, or a PDF file where no
// printer is chosen (or none is installed). A preview job has no output: its pages are drawn,
// kept and shown by the preview view (win/PreviewView.h).

#include <memory>
#include <string>
#include <vector>

#include "win/Dc.h"
#include "win/Dialog.h"

// ---- Print dialog flags (PRINTDLG Flags) ----
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x00004000;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

// ---- Orientation (DEVMODE dmOrientation) ----
constexpr SHORT DMORIENT_PORTRAIT = 1;
constexpr SHORT DMORIENT_LANDSCAPE = 2;

// The print dialog's range buttons and fields, as the system's dialog numbers them.
constexpr UINT kPrintRangeAll = 1056;        // rad1
constexpr UINT kPrintRangeSelection = 1057;  // rad2
constexpr UINT kPrintRangePages = 1058;      // rad3
constexpr UINT kPrintFromPage = 1152;        // edt1
constexpr UINT kPrintToPage = 1153;          // edt2
constexpr UINT kPrintPrinterList = 1139;     // cmb4
constexpr UINT kPrintCopies = 1154;          // edt3
constexpr UINT kPrintOutputFile = 1155;      // where a PDF is written

// The printer settings a dialog or a job works with.
struct DEVMODE {
  SHORT dmOrientation = DMORIENT_PORTRAIT;
  SHORT dmCopies = 1;
  // Empty: no system printer, the pages go to a PDF file.
  std::string printerName;
  // The PDF file (native path) when printerName is empty.
  std::string outputFile;
};

struct PRINTDLG {
  DWORD Flags = 0;
  WORD nFromPage = 1;
  WORD nToPage = 1;
  WORD nMinPage = 1;
  WORD nMaxPage = 0xFFFF;
  WORD nCopies = 1;
  HINSTANCE hInstance = nullptr;
  UINT nPrintTemplateId = 0;  // with PD_ENABLEPRINTTEMPLATE
  HDC hDC = nullptr;          // with PD_RETURNDC: the printer DC DoModal made (the dialog owns it)
};

namespace win {

// The process's default printer settings (the application's device mode): the dialogs start
// from them and store their choice back.
DEVMODE& PrinterDefaults();
// The printers of the system ("" first: the PDF file).
std::vector<std::string> AvailablePrinters();
// The default PDF file of a document title: the home folder, the title with characters a file
// name cannot hold replaced, ".pdf".
std::string DefaultPdfPath(const std::string& title);

// A print job's device context and output.
class CPrintJob {
 public:
  CPrintJob();
  ~CPrintJob();
  CPrintJob(const CPrintJob&) = delete;
  CPrintJob& operator=(const CPrintJob&) = delete;

  static constexpr int kDotsPerInch = 300;

  // Opens the job's DC for the settings; bPreview makes a job without output. FALSE when the
  // printer cannot be opened.
  BOOL Open(const DEVMODE& settings, BOOL bPreview);
  BOOL IsOpen() const;
  BOOL IsPreview() const;
  // The page's DC: a memory DC over the page, answering the printer's device capabilities.
  CDC* GetDC() const;
  // Page size in dots (HORZRES x VERTRES) and in inches x 1000.
  CSize GetPageSize() const;

  // The document's run: StartDoc, then StartPage / EndPage per page, then EndDoc (or
  // AbortDoc). StartDoc fails when the output cannot be written.
  BOOL StartDoc(const std::string& docName);
  // Clears the page to white and resets the DC's drawing state.
  BOOL StartPage();
  // Sends the page to the output (a preview keeps it).
  BOOL EndPage();
  // Drops the started page: nothing goes to the output.
  void DiscardPage();
  BOOL EndDoc();
  void AbortDoc();
  // Pages ended since StartDoc.
  int GetPageCount() const;
  // The last ended page's pixels (preview jobs), or null.
  const CSurface* GetLastPage() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_p;
};

}  // namespace win

// The print dialog: printer, range (all, selection, page numbers), copies and the PDF file. It
// is a dialog of this layer (its controls made in OnInitDialog with the system dialog's ids), so
// DoModal goes through the modal hook like any dialog. A class may add controls after the
// base's OnInitDialog (the print template).
class CPrintDialog : public CDialog {
  DECLARE_DYNAMIC(CPrintDialog)

 public:
  CPrintDialog(BOOL bPrintSetupOnly,
               DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                               PD_HIDEPRINTTOFILE | PD_NOSELECTION,
               CWnd* pParentWnd = nullptr);
  ~CPrintDialog() override;

  PRINTDLG m_pd;

  // With PD_RETURNDEFAULT: no dialog, the defaults (and a DC with PD_RETURNDC). Otherwise the
  // dialog; on OK the chosen settings (and a DC with PD_RETURNDC).
  INT_PTR DoModal() override;
  // The dialog's device mode: the defaults until the dialog changes them.
  DEVMODE* GetDevMode() { return &m_devMode; }
  // Opens a job for the dialog's settings and hands its DC (owned by the dialog) to m_pd.hDC.
  HDC CreatePrinterDC();
  win::CPrintJob* GetPrintJob() const { return m_pJob.get(); }
  // Hands the job (and its DC) to the caller, or takes one (m_pd.hDC becomes its DC).
  std::unique_ptr<win::CPrintJob> DetachPrintJob();
  void AttachPrintJob(std::unique_ptr<win::CPrintJob> pJob);
  // Reads the defaults into the device mode without a dialog.
  BOOL GetDefaults();

  BOOL PrintAll() const { return (m_pd.Flags & (PD_SELECTION | PD_PAGENUMS)) == 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  int GetFromPage() const { return m_pd.nFromPage; }
  int GetToPage() const { return m_pd.nToPage; }
  int GetCopies() const { return m_pd.nCopies; }
  BOOL m_bPrintSetupOnly;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  DEVMODE m_devMode;
  std::unique_ptr<win::CPrintJob> m_pJob;
  std::vector<std::unique_ptr<CWnd>> m_controls;
};

// What the print loop and the preview share with the view's print hooks.
class CPrintInfo {
 public:
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  std::unique_ptr<CPrintDialog> m_pPD;  // the dialog the view may replace
  BOOL m_bDirect = FALSE;               // print without a dialog
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;  // 1 or 2
  std::string m_strPageDesc = "Page %u";
  void* m_lpUserData = nullptr;
  CRect m_rectDraw;  // the page's printable rectangle in logical units, set per page

  void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage); }
  void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  // The range the loop prints: the dialog's page numbers with PD_PAGENUMS, else all pages.
  UINT GetFromPage() const;
  UINT GetToPage() const;
};
