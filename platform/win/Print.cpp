// Printing on Qt's print support: a job's page is a memory DC over a 300-dpi page image, which
// EndPage paints onto the QPrinter's page (a system printer or a PDF file).

#include "win/Print.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/Surface.h"
#include "win/detail/DcImpl.h"
#include "win/detail/QtSurface.h"

// Carries printing from the settings dialog to finished pages. CPrintDialog turns the choices made
// into a DEVMODE and a page range and can open a CPrintJob, which callers may detach and run. A
// job goes through Open and StartDoc, then StartPage with EndPage or DiscardPage for each page,
// and last EndDoc or AbortDoc; flags in Impl refuse steps out of turn. Pages share one DC and
// bitmap, so EndPage has to take the image before the next StartPage whitens it. A preview job
// follows the same path without a QPrinter and keeps its latest page instead.
IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

namespace win {

// One set of settings for the whole process. Dialogs copy it when constructed, so a change made
// through this reference reaches later dialogs, not those already open.
DEVMODE& PrinterDefaults() {
  static DEVMODE defaults;
  return defaults;
}

std::vector<std::string> AvailablePrinters() {
  // Index 0 stands for the PDF file and system printers start at 1; OnInitDialog and OnOK both
  // count on this order.
  std::vector<std::string> names{""};
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    names.push_back(name.toStdString());
  return names;
}

std::string DefaultPdfPath(const std::string& title) {
  std::string name = title.empty() ? std::string("print") : title;
  // Characters that file systems reject become underscores, so a title of a/b:c gives a_b_c.pdf.
  // The cast matters because char may be signed: bytes of UTF-8 text above 0x7F would otherwise be
  // negative and pass for control characters.
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
        c == '>' || c == '|' || static_cast<unsigned char>(c) < 0x20)
      c = '_';
  return QDir::homePath().toStdString() + "/" + name + ".pdf";
}

// Members are destroyed in reverse order, so the painter goes before the printer it paints on.
struct CPrintJob::Impl {
  bool open = false;
  bool preview = false;
  bool inDoc = false;
  bool inPage = false;
  int pages = 0;
  DEVMODE settings;
  CSize size;
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPainter> painter;
  CDC dc;
  CBitmap bitmap;
  CGdiObject* oldBitmap = nullptr;
  CSurface lastPage;
  bool hasLastPage = false;
};

CPrintJob::CPrintJob() : m_p(std::make_unique<Impl>()) {}

CPrintJob::~CPrintJob() {
  // A job dropped in mid-document counts as aborted, which also removes its partial PDF.
  if (m_p->inDoc) AbortDoc();
  // The bitmap must be out of the DC before either is destroyed.
  if (m_p->oldBitmap) m_p->dc.SelectObject(m_p->oldBitmap);
}

BOOL CPrintJob::Open(const DEVMODE& settings, BOOL bPreview) {
  // A job opens once; its settings and page size then stay fixed.
  if (m_p->open) return FALSE;
  m_p->settings = settings;
  m_p->preview = bPreview != FALSE;
  const bool landscape = settings.dmOrientation == DMORIENT_LANDSCAPE;
  // The starting size, A4 at the job's resolution, is what a preview uses; a real printer may
  // replace it below.
  QSize px = QPageSize(QPageSize::A4).sizePixels(kDotsPerInch);
  if (!m_p->preview) {
    m_p->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // No printer name means output to a PDF file at settings.outputFile.
    if (settings.printerName.empty()) {
      m_p->printer->setOutputFormat(QPrinter::PdfFormat);
      m_p->printer->setOutputFileName(QString::fromStdString(settings.outputFile));
    } else {
      m_p->printer->setPrinterName(QString::fromStdString(settings.printerName));
      if (!m_p->printer->isValid()) return FALSE;
    }
    m_p->printer->setResolution(kDotsPerInch);
    // Puts the origin at the paper's corner instead of the printable margin, so the page image
    // drawn at 0, 0 covers the whole sheet.
    m_p->printer->setFullPage(true);
    m_p->printer->setPageSize(QPageSize(QPageSize::A4));
    m_p->printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_p->printer->setCopyCount(std::max<int>(1, settings.dmCopies));
    const QRect paper = m_p->printer->pageLayout().fullRectPixels(kDotsPerInch);
    if (paper.width() > 0 && paper.height() > 0) px = paper.size();
  }
  // Makes the shape match the orientation wherever the size came from: a landscape preview turns
  // 2480 x 3508 into 3508 x 2480, while a printer size that is already turned stays as it is.
  if (landscape && px.width() < px.height()) px.transpose();
  if (!landscape && px.width() > px.height()) px.transpose();
  m_p->size = CSize(px.width(), px.height());
  if (!m_p->dc.CreateCompatibleDC(nullptr)) return FALSE;
  if (!m_p->bitmap.CreateBitmap(px.width(), px.height(), 1, 32, nullptr)) return FALSE;
  m_p->oldBitmap = m_p->dc.SelectObject(&m_p->bitmap);
  // Gives the memory DC the measurements of a printer, so code that asks it for HORZRES or VERTRES
  // lays out for the page instead of the screen.
  if (detail::DcImpl* d = detail::LookupDc(m_p->dc.m_hDC)) {
    d->printer.horzRes = px.width();
    d->printer.vertRes = px.height();
    d->printer.dpi = kDotsPerInch;
    d->printer.numColors = -1;
  }
  // Set last, so after a failure above GetDC returns null and StartDoc refuses.
  m_p->open = true;
  return TRUE;
}

BOOL CPrintJob::IsOpen() const { return m_p->open; }
BOOL CPrintJob::IsPreview() const { return m_p->preview; }
CDC* CPrintJob::GetDC() const { return m_p->open ? &m_p->dc : nullptr; }
CSize CPrintJob::GetPageSize() const { return m_p->size; }
int CPrintJob::GetPageCount() const { return m_p->pages; }
// Filled by preview jobs alone; for a printing job this stays null.
const CSurface* CPrintJob::GetLastPage() const {
  return m_p->hasLastPage ? &m_p->lastPage : nullptr;
}

BOOL CPrintJob::StartDoc(const std::string& docName) {
  if (!m_p->open || m_p->inDoc) return FALSE;
  m_p->pages = 0;
  if (!m_p->preview) {
    m_p->printer->setDocName(QString::fromStdString(docName));
    m_p->painter = std::make_unique<QPainter>();
    // Starts the output and its first page. On failure the painter is dropped and inDoc stays
    // false, so the document can't receive pages.
    if (!m_p->painter->begin(m_p->printer.get())) {
      m_p->painter.reset();
      return FALSE;
    }
  }
  m_p->inDoc = true;
  return TRUE;
}

BOOL CPrintJob::StartPage() {
  if (!m_p->inDoc || m_p->inPage) return FALSE;
  CDC& dc = m_p->dc;
  // The view's print hooks may have changed the mapping, origins and clipping for the previous
  // page, so each page starts from plain pixel coordinates on white paper.
  dc.SetMapMode(MM_TEXT);
  dc.SetWindowOrg(0, 0);
  dc.SetViewportOrg(0, 0);
  dc.SelectClipRgn(nullptr);
  if (CSurface* s = m_p->bitmap.GetSurface())
    s->Fill(CRect(0, 0, s->Width(), s->Height()), RGB(255, 255, 255));
  m_p->inPage = true;
  return TRUE;
}

BOOL CPrintJob::EndPage() {
  if (!m_p->inPage) return FALSE;
  // Cleared before the work, so a page that fails to come out doesn't block the next StartPage.
  m_p->inPage = false;
  CSurface* s = m_p->bitmap.GetSurface();
  if (!s) return FALSE;
  if (m_p->preview) {
    m_p->lastPage = *s;
    m_p->hasLastPage = true;
  } else {
    // The painter's begin already opened page one, so a new sheet is asked for from the second
    // page on: three pages make two calls.
    if (m_p->pages > 0 && !m_p->printer->newPage()) return FALSE;
    const QImage& image = detail::SurfaceImage(*s);
    m_p->painter->drawImage(QRect(0, 0, image.width(), image.height()), image);
  }
  // Counts finished pages only; a discarded or failed page leaves the number as it was.
  ++m_p->pages;
  return TRUE;
}

// Nothing has reached the output by now, so dropping the flag is enough; the next StartPage paints
// over whatever was drawn.
void CPrintJob::DiscardPage() { m_p->inPage = false; }

BOOL CPrintJob::EndDoc() {
  if (!m_p->inDoc) return FALSE;
  // A page left open is finished and included, not lost.
  if (m_p->inPage) EndPage();
  m_p->inDoc = false;
  if (m_p->painter) {
    // Ending the painter completes the output, so a failure at this point is reported to the
    // caller.
    const bool ok = m_p->painter->end();
    m_p->painter.reset();
    return ok ? TRUE : FALSE;
  }
  return TRUE;
}

void CPrintJob::AbortDoc() {
  m_p->inPage = false;
  // This return protects finished work: after EndDoc inDoc is false, so a late abort doesn't
  // delete the completed PDF.
  if (!m_p->inDoc) return;
  m_p->inDoc = false;
  if (m_p->painter) {
    // The order matters: abort cancels the output, end closes it, and the partial file can be
    // removed after that. A preview job has no painter and no printer, so it skips all of this.
    m_p->printer->abort();
    m_p->painter->end();
    m_p->painter.reset();
  }
  // A half-written PDF is no document.
  if (m_p->printer && m_p->settings.printerName.empty() && !m_p->settings.outputFile.empty())
    std::remove(m_p->settings.outputFile.c_str());
}

}  // namespace win

// ---- CPrintDialog ----

namespace {

constexpr DWORD kPrintChild = WS_CHILD | WS_VISIBLE;

template <class T>
T* MakeControl(std::vector<std::unique_ptr<CWnd>>& owned) {
  // The vector owns the control and the raw pointer is for setup. The pointer stays good as the
  // vector grows, because growth moves the owners and not the controls, until m_controls is
  // cleared.
  auto p = std::make_unique<T>();
  T* raw = p.get();
  owned.push_back(std::move(p));
  return raw;
}

}  // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_bPrintSetupOnly(bPrintSetupOnly) {
  m_pd.Flags = dwFlags;
  if (bPrintSetupOnly) m_pd.Flags |= PD_PRINTSETUP;
  // A private copy: choices made in this dialog don't alter the shared defaults.
  m_devMode = win::PrinterDefaults();
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 240, 150, "列印");
}

CPrintDialog::~CPrintDialog() = default;

BOOL CPrintDialog::GetDefaults() {
  m_devMode = win::PrinterDefaults();
  if (m_devMode.outputFile.empty() && m_devMode.printerName.empty())
    m_devMode.outputFile = win::DefaultPdfPath("");
  return TRUE;
}

std::unique_ptr<win::CPrintJob> CPrintDialog::DetachPrintJob() {
  // The handle belongs to the job's DC, so the dialog forgets it when the caller takes over the
  // job.
  m_pd.hDC = nullptr;
  return std::move(m_pJob);
}

// Any job held before is destroyed, and the handle always follows the new one; it is null for a
// null or unopened job.
void CPrintDialog::AttachPrintJob(std::unique_ptr<win::CPrintJob> pJob) {
  m_pJob = std::move(pJob);
  m_pd.hDC = m_pJob && m_pJob->GetDC() ? m_pJob->GetDC()->m_hDC : nullptr;
}

HDC CPrintDialog::CreatePrinterDC() {
  auto job = std::make_unique<win::CPrintJob>();
  // The copy count from m_pd overrides the one in m_devMode, on a local copy and with a minimum of
  // 1.
  DEVMODE settings = m_devMode;
  settings.dmCopies = static_cast<SHORT>(std::max<int>(1, m_pd.nCopies));
  // On failure the new job is discarded, and a job and handle held from before stay in place.
  if (!job->Open(settings, FALSE)) return nullptr;
  m_pJob = std::move(job);
  m_pd.hDC = m_pJob->GetDC()->m_hDC;
  return m_pd.hDC;
}

INT_PTR CPrintDialog::DoModal() {
  // Answers with the defaults without showing a window.
  if (m_pd.Flags & PD_RETURNDEFAULT) {
    GetDefaults();
    // A printer that can't be opened is reported as a cancel, so IDOK together with PD_RETURNDC
    // means m_pd.hDC is set.
    if ((m_pd.Flags & PD_RETURNDC) && !CreatePrinterDC()) return IDCANCEL;
    return IDOK;
  }
  if (m_pd.Flags & PD_ENABLEPRINTTEMPLATE) m_nIDHelp = m_pd.nPrintTemplateId;
  // Done before the dialog appears, so OnInitDialog has a path to put in the file box.
  if (m_devMode.printerName.empty() && m_devMode.outputFile.empty())
    m_devMode.outputFile = win::DefaultPdfPath("");
  const INT_PTR result = CDialog::DoModal();
  if (result == IDOK && (m_pd.Flags & PD_RETURNDC) && !CreatePrinterDC()) return IDCANCEL;
  return result;
}

BOOL CPrintDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Removes the controls of an earlier run when the same dialog object is shown again.
  m_controls.clear();
  // Positions below are in dialog units, as left, top, right and bottom; MapDialogRect turns them
  // into pixels for the dialog's font.
  auto dlu = [this](int l, int t, int r, int b) {
    CRect rc(l, t, r, b);
    MapDialogRect(&rc);
    return rc;
  };
  MakeControl<CStatic>(m_controls)->Create("印表機", kPrintChild, dlu(8, 9, 50, 19), this);
  auto* printers = MakeControl<CComboBox>(m_controls);
  printers->Create(kPrintChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, dlu(52, 7, 232, 80),
                   this, kPrintPrinterList);
  // Stays at 0, the PDF entry, when the saved printer is no longer in the list.
  int sel = 0;
  const std::vector<std::string> names = win::AvailablePrinters();
  for (size_t i = 0; i < names.size(); ++i) {
    printers->AddString(names[i].empty() ? "PDF 檔案" : names[i].c_str());
    if (names[i] == m_devMode.printerName) sel = static_cast<int>(i);
  }
  printers->SetCurSel(sel);
  MakeControl<CStatic>(m_controls)->Create("檔案", kPrintChild, dlu(8, 25, 50, 35), this);
  auto* file = MakeControl<CEdit>(m_controls);
  file->Create(kPrintChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, dlu(52, 23, 232, 35), this,
               kPrintOutputFile);
  file->SetWindowText(m_devMode.outputFile.c_str());

  MakeControl<CStatic>(m_controls)->Create("列印範圍", kPrintChild, dlu(8, 44, 100, 54), this);
  const DWORD radio = kPrintChild | BS_AUTORADIOBUTTON;
  auto* all = MakeControl<CButton>(m_controls);
  all->Create("全部", radio | WS_GROUP | WS_TABSTOP, dlu(12, 56, 110, 66), this, kPrintRangeAll);
  auto* selection = MakeControl<CButton>(m_controls);
  selection->Create("選取範圍", radio, dlu(12, 68, 110, 78), this, kPrintRangeSelection);
  auto* pages = MakeControl<CButton>(m_controls);
  pages->Create("頁數", radio, dlu(12, 80, 50, 90), this, kPrintRangePages);
  auto* from = MakeControl<CEdit>(m_controls);
  from->Create(kPrintChild | WS_TABSTOP | WS_BORDER | ES_NUMBER, dlu(52, 79, 80, 91), this,
               kPrintFromPage);
  MakeControl<CStatic>(m_controls)->Create("到", kPrintChild, dlu(84, 81, 96, 91), this);
  auto* to = MakeControl<CEdit>(m_controls);
  to->Create(kPrintChild | WS_TABSTOP | WS_BORDER | ES_NUMBER, dlu(98, 79, 126, 91), this,
             kPrintToPage);
  MakeControl<CStatic>(m_controls)->Create("份數", kPrintChild, dlu(140, 56, 170, 66), this);
  auto* copies = MakeControl<CEdit>(m_controls);
  copies->Create(kPrintChild | WS_TABSTOP | WS_BORDER | ES_NUMBER, dlu(172, 54, 200, 66), this,
                 kPrintCopies);
  MakeControl<CButton>(m_controls)
      ->Create("確定", kPrintChild | WS_TABSTOP | BS_DEFPUSHBUTTON, dlu(128, 128, 178, 142), this,
               IDOK);
  MakeControl<CButton>(m_controls)
      ->Create("取消", kPrintChild | WS_TABSTOP, dlu(182, 128, 232, 142), this, IDCANCEL);

  SetDlgItemInt(kPrintFromPage, m_pd.nFromPage);
  SetDlgItemInt(kPrintToPage, m_pd.nToPage);
  SetDlgItemInt(kPrintCopies, std::max<int>(1, m_pd.nCopies));
  selection->EnableWindow(!(m_pd.Flags & PD_NOSELECTION));
  const BOOL pageNumbers = !(m_pd.Flags & PD_NOPAGENUMS);
  pages->EnableWindow(pageNumbers);
  // Later tests win: All is the fallback, Selection replaces it if allowed, and Pages replaces
  // both. PD_SELECTION together with PD_NOSELECTION therefore ends at All, so a disabled button is
  // never the checked one.
  UINT checked = kPrintRangeAll;
  if ((m_pd.Flags & PD_SELECTION) && !(m_pd.Flags & PD_NOSELECTION)) checked = kPrintRangeSelection;
  if ((m_pd.Flags & PD_PAGENUMS) && pageNumbers) checked = kPrintRangePages;
  CheckRadioButton(kPrintRangeAll, kPrintRangePages, checked);
  // The page boxes accept input while the page range is chosen; OnCommand keeps them in step
  // afterwards.
  from->EnableWindow(checked == kPrintRangePages);
  to->EnableWindow(checked == kPrintRangePages);
  return TRUE;
}

BOOL CPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Relies on the three range ids being consecutive with All first and Pages last, as
  // CheckRadioButton does above.
  if (HIWORD(wParam) == BN_CLICKED && id >= kPrintRangeAll && id <= kPrintRangePages) {
    const BOOL pages = id == kPrintRangePages;
    if (CWnd* w = GetDlgItem(kPrintFromPage)) w->EnableWindow(pages);
    if (CWnd* w = GetDlgItem(kPrintToPage)) w->EnableWindow(pages);
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPrintDialog::OnOK() {
  // Both flags are cleared first, so neither being set means all pages.
  m_pd.Flags &= ~(PD_SELECTION | PD_PAGENUMS);
  if (IsDlgButtonChecked(kPrintRangeSelection)) m_pd.Flags |= PD_SELECTION;
  if (IsDlgButtonChecked(kPrintRangePages)) m_pd.Flags |= PD_PAGENUMS;
  BOOL ok = FALSE;
  UINT from = GetDlgItemInt(kPrintFromPage, &ok, FALSE);
  // An empty or unreadable first page means the minimum, and an unreadable last page means the
  // first one.
  if (!ok) from = m_pd.nMinPage;
  UINT to = GetDlgItemInt(kPrintToPage, &ok, FALSE);
  if (!ok) to = from;
  // The first page is fixed before the last, whose lower limit it is. With limits 1 to 20, an
  // entry of 8 to 3 becomes 8 to 8, and 0 to 99 becomes 1 to 20. The minimum must not exceed the
  // maximum, or std::clamp has no defined result.
  from = std::clamp<UINT>(from, m_pd.nMinPage, m_pd.nMaxPage);
  to = std::clamp<UINT>(to, from, m_pd.nMaxPage);
  m_pd.nFromPage = static_cast<WORD>(from);
  m_pd.nToPage = static_cast<WORD>(to);
  UINT copies = GetDlgItemInt(kPrintCopies, &ok, FALSE);
  m_pd.nCopies = static_cast<WORD>(ok ? std::clamp<UINT>(copies, 1, 999) : 1);
  if (auto* list = static_cast<CComboBox*>(GetDlgItem(kPrintPrinterList))) {
    const std::vector<std::string> names = win::AvailablePrinters();
    const int sel = list->GetCurSel();
    // The list is read afresh here; index 0, no selection or an index beyond the new list all
    // select PDF output.
    m_devMode.printerName = sel > 0 && sel < static_cast<int>(names.size()) ? names[sel] : "";
  }
  GetDlgItemText(kPrintOutputFile, m_devMode.outputFile);
  if (m_devMode.printerName.empty() && m_devMode.outputFile.empty())
    m_devMode.outputFile = win::DefaultPdfPath("");
  // Keeps both records of the copy count equal, already limited to 1 to 999.
  m_devMode.dmCopies = static_cast<SHORT>(m_pd.nCopies);
  // Last, because it closes the dialog and the controls have to be read before that.
  CDialog::OnOK();
}

// ---- CPrintInfo ----

CPrintInfo::CPrintInfo()
    : m_pPD(std::make_unique<CPrintDialog>(FALSE,
                                           PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
  // Until the view sets a real maximum the range is 1 to 65535, and the end of the document shows
  // up when OnPrepareDC clears m_bContinuePrinting.
  SetMinPage(1);
  SetMaxPage(0xFFFF);
  m_pPD->m_pd.nFromPage = 1;
  m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() = default;

UINT CPrintInfo::GetFromPage() const {
  // A chosen range is cut to the document: with pages 1 to 20, a request for 5 to 30 gives 5 here
  // and 20 from GetToPage. Without a chosen range the document's own limits apply.
  return m_pPD->PrintRange() ? std::max<UINT>(m_pPD->m_pd.nFromPage, GetMinPage()) : GetMinPage();
}

UINT CPrintInfo::GetToPage() const {
  return m_pPD->PrintRange() ? std::min<UINT>(m_pPD->m_pd.nToPage, GetMaxPage()) : GetMaxPage();
}
