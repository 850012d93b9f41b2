/*
 * Builds the log window's controls in code and fills its grid with log entries. OnInitDialog
 * creates the grid, its columns and the buttons, then loads today's entries of the kind and passes
 * them to AddEntries, the same way that later entries take. Ownership moves from the caller's
 * array into the grid's records. m_pReport is set only once the grid has a window, and AddEntries
 * relies on that to accept or refuse a batch.
 */
#include "qo/app/CommLogDlg.h"

#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportPaintManager.h"
#include "toolkit/ReportRow.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace {

// The template's caption, after the kind's name.
constexpr const char kCommLogCaption[] = "通訊記錄";
constexpr UINT kCommLogNoItemsText = 37474;
constexpr UINT kCommLogNoGroupText = 37473;
constexpr UINT kCommLogTimeTitle = 38988;
constexpr UINT kCommLogKindTitle = 38989;
constexpr UINT kCommLogDescTitle = 38990;
constexpr DWORD kCommLogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | DS_CENTER;

}  // namespace

CCommLogDlg::CCommLogDlg(int nKind, CWnd* pParent) : CDialog(IDD, pParent), m_nKind(nKind) {
  SetTemplate(kCommLogStyle, 420, 220,
              CCommLogRecord::KindName(nKind != 1 ? 0 : 1) + kCommLogCaption);
}

CCommLogDlg::~CCommLogDlg() {
  // Destroyed here, while this class's OnDestroy can still be reached; from the base destructor
  // the virtual call would no longer come to it.
  if (m_hWnd) DestroyWindow();
}

BOOL CCommLogDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  // The grid takes the place of the template's placeholder.
  const CRect grid = rc(7, 7, 413, 190);
  auto report = std::make_unique<CXTPReportControl>();
  if (!report->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, grid, this,
                      kGridPlaceholder)) {
    // The member is still null here, so AddEntries goes on refusing entries and its callers keep
    // them.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  m_pReport = std::move(report);
  const CRect hidden = rc(7, 197, 67, 211);
  m_btnHidden.Create("", WS_CHILD | WS_DISABLED, hidden, this, kHiddenButton);
  const CRect ok = rc(353, 197, 413, 211);
  m_btnOK.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, ok, this,
                 IDOK);
  m_anchors.Add(*m_pReport, grid, 0, 0, 1, 1);
  m_anchors.Add(m_btnHidden, hidden, 1, 1, 0, 0);
  m_anchors.Add(m_btnOK, ok, 1, 1, 0, 0);
  CRect client;
  GetClientRect(&client);
  m_anchors.Start(client.Width(), client.Height());

  CXTPReportPaintManager* paint = m_pReport->GetPaintManager();
  paint->m_nHorizontalGridStyle = xtpReportGridSolid;
  paint->m_nVerticalGridStyle = xtpReportGridNoLines;
  paint->m_strNoItems = win::LoadStringText(kCommLogNoItemsText);
  paint->m_strNoGroupBy = win::LoadStringText(kCommLogNoGroupText);

  auto* time = new CXTPReportColumn(0, win::LoadStringText(kCommLogTimeTitle), 140, FALSE);
  m_pReport->AddColumn(time);
  m_pReport->AddColumn(
      new CXTPReportColumn(1, win::LoadStringText(kCommLogKindTitle), 120, TRUE, -1, TRUE, FALSE));
  m_pReport->AddColumn(
      new CXTPReportColumn(2, win::LoadStringText(kCommLogDescTitle), 480, TRUE, -1, FALSE));
  // Ascending by time, which makes the last row the latest entry, the one AddEntries scrolls to.
  m_pReport->GetColumns()->SetSortColumn(time, TRUE);

  CCommLogEntries entries;
  LoadSaveCommLog(TRUE, m_nKind, entries);
  AddEntries(entries);
  return TRUE;
}

BOOL CCommLogDlg::AddEntries(CCommLogEntries& entries) {
  if (!m_pReport || !m_pReport->GetSafeHwnd()) return FALSE;
  // Null entries are skipped. Moving leaves null pointers in the array, which clear() then
  // removes.
  for (auto& entry : entries)
    if (entry) m_pReport->AddRecord(new CCommLogRecord(std::move(entry)));
  entries.clear();
  // The rows are built from the records, so this has to come before GetRows() for the new entries
  // to have rows.
  m_pReport->Populate();
  CXTPReportRows* rows = m_pReport->GetRows();
  if (rows && rows->GetCount() > 0) m_pReport->EnsureVisible(rows->GetAt(rows->GetCount() - 1));
  return TRUE;
}

BOOL CCommLogDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kHiddenButton) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

void CCommLogDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  m_anchors.Layout(cx, cy);
}

void CCommLogDlg::OnDestroy() {
  // The grid's window goes before the dialog's own, and with the pointer null a late AddEntries
  // returns FALSE.
  if (m_pReport && m_pReport->GetSafeHwnd()) m_pReport->DestroyWindow();
  m_pReport.reset();
  CDialog::OnDestroy();
}
