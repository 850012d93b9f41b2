/*
 * Turns the records of a report grid into a CSV file and looks after the dialog, its remembered
 * folder and the export button. Both exports check the grid, ask for the path, collect the whole
 * text in one string through AppendCsvField and then hand it to WriteCsvFile, so a cancelled
 * dialog or a missing cell touches no file. AppendCsvField tells the start of a line by the end of
 * that string, so each line has to be closed with a bare '\n' before the next begins.
 */
#include "qo/report/ViewCsvExport.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"
#include "qoCommon/QoModal.h"
#include "qoUI/QOIconButton.h"
#include "qoTrade/Order.h"
#include "win/Codec.h"
#include "win/FileDialog.h"
#include "win/FileException.h"
#include "win/Module.h"
#include "win/ToolTips.h"
#include "win/WinApp.h"

namespace {

constexpr const char* kCsvSettingsSection = "Settings";
constexpr const char* kCsvUserFolderEntry = "USERFOLDER";
// The symbol field of a virtual-mode row.
constexpr int kCsvVirtualSymbolColumn = 50;
// The export button: bitmap 94 (24 x 24, grey transparent), its tip, its size and gap.
constexpr UINT kExportBitmap = 94;
constexpr int kExportImage = 24;
constexpr COLORREF kExportMask = 0xC0C0C0;
constexpr UINT kExportTip = 57890;
constexpr int kExportSize = 26;
constexpr int kExportGap = 3;

bool CsvIsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Takes either separator, whichever comes last: "/home/a/x.csv" gives "/home/a". A bare name gives
// an empty string, and so does "/x.csv", so PromptCsvPath remembers no folder for them.
std::string CsvFolderOf(const std::string& path) {
  const size_t sep = path.find_last_of("/\\");
  return sep == std::string::npos ? std::string() : path.substr(0, sep);
}

// A number as a spreadsheet reads one: a leading sign is no formula there.
bool CsvIsPlainNumber(const std::string& text) {
  // Compiled once, on the first call. The whole text must match, so "-12.5" and "+3%" pass while
  // "-", "-.5" and "-1+2" do not.
  static const std::regex number(R"([+-]?[0-9]+(\.[0-9]+)?%?)");
  return std::regex_match(text, number);
}

// The string with the path for its first "%s" and nothing for a second one.
std::string CsvFormatPathText(UINT id, const std::string& path) {
  std::string text = win::LoadStringText(id);
  const size_t first = text.find("%s");
  // A text without a placeholder gets the path after a blank, and an empty text is replaced by the
  // path alone, so the user sees the path in either case.
  if (first == std::string::npos) return text.empty() ? path : text + " " + path;
  text.replace(first, 2, path);
  // The search goes on behind the inserted path, so a "%s" that is part of the path stays.
  const size_t second = text.find("%s", first + path.size());
  if (second != std::string::npos) text.erase(second, 2);
  return text;
}

std::string CsvRemoveCommas(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ',') out += c;
  return out;
}

}  // namespace

std::string GetUserDocumentsFolder() {
  const char* home = std::getenv("HOME");
  const std::string base = home && *home ? home : "/";
  const std::string docs = base + "/Documents";
  return CsvIsFolder(docs) ? docs : base;
}

std::string GetCsvDialogFolder() {
  CWinApp* app = AfxGetApp();
  const std::string remembered =
      app ? app->GetProfileString(kCsvSettingsSection, kCsvUserFolderEntry, "") : std::string();
  return CsvIsFolder(remembered) ? remembered : GetUserDocumentsFolder();
}

std::string PromptCsvPath(CWnd* pView, BOOL bOpen, LPCSTR lpszDefExt, LPCSTR lpszTitle,
                          LPCSTR lpszFileName, LPCSTR lpszFilter, DWORD dwFlags) {
  CFileDialog dialog(bOpen, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pView);
  dialog.m_strTitle = lpszTitle && *lpszTitle
                          ? std::string(lpszTitle)
                          : win::LoadStringText(bOpen ? IDS_CSV_OPEN_TITLE : IDS_CSV_SAVE_TITLE);
  CWinApp* app = AfxGetApp();
  // The raw entry is kept for the comparison below, not the folder the dialog opens in: when the
  // entry is stale and the user accepts the fallback folder, the two differ and the new one gets
  // stored.
  const std::string remembered =
      app ? app->GetProfileString(kCsvSettingsSection, kCsvUserFolderEntry, "") : std::string();
  dialog.m_strInitialDir = GetCsvDialogFolder();
  CDialogNestGuard guard;
  if (!guard.CanProceed(pView)) return {};
  if (qoDoModal(&dialog, 0, 1, 0) != IDOK) return {};
  std::string path = dialog.GetPathName();
  if (path.empty()) return {};
  // Case does not matter: "a.CSV" stays, while "a.txt" becomes "a.txt.csv".
  if (strcasecmp(dialog.GetFileExt().c_str(), "csv") != 0) path += ".csv";
  const std::string folder = CsvFolderOf(path);
  if (app && !folder.empty() && folder != remembered)
    app->WriteProfileString(kCsvSettingsSection, kCsvUserFolderEntry, folder.c_str());
  return path;
}

std::string MakeCsvFieldText(const std::string& text) {
  // Commas go first because CsvIsPlainNumber knows no thousands separators: "-1,234" must become
  // "-1234" to count as a number and not as a formula.
  std::string s = CsvRemoveCommas(text);
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  const char first = s.empty() ? '\0' : s[0];
  const bool formula =
      (first == '=' || first == '+' || first == '-' || first == '@' || first == '\t') &&
      !CsvIsPlainNumber(s);
  // Put in before the quoting below, so that the single quote lands inside the double quotes: ="x"
  // ends up as "'=""x""".
  if (formula) s.insert(0, 1, '\'');
  if (s.find('"') != std::string::npos) {
    std::string quoted = "\"";
    for (char c : s) {
      quoted += c;
      if (c == '"') quoted += '"';
    }
    return quoted + "\"";
  }
  return s;
}

void CViewTitleReport::AppendCsvField(std::string& strBuffer, const std::string& strText,
                                      BOOL bTextField) {
  std::string field = MakeCsvFieldText(strText);
  const bool first = strBuffer.empty() || strBuffer.back() == '\n';
  if (first) {
    // An empty first field is written as a blank. Left empty, the buffer would still look like the
    // start of a line and the next field would lose its comma. This branch ignores bTextField, so
    // a first column gets no tab.
    strBuffer += field.empty() ? " " : field;
    return;
  }
  strBuffer += ',';
  if (!bTextField) {
    strBuffer += field;
    return;
  }
  // The tab keeps a spreadsheet from turning the text into a number; inside the quotes when the
  // field is quoted.
  if (!field.empty() && field[0] == '"')
    strBuffer += "\"\t" + field.substr(1);
  else
    strBuffer += "\t" + field;
}

BOOL WriteCsvFile(CWnd* pView, const std::string& strPath, const std::string& strText) {
  // Line ends as a text-mode file on the original holds them, in the program's code page.
  std::string bytes;
  bytes.reserve(strText.size() + strText.size() / 16);
  for (char c : strText) {
    // Expects bare '\n' in strText: a "\r\n" would come out as "\r\r\n". Fields bring none of
    // their own, as MakeCsvFieldText blanks them.
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  bytes = win::Utf8ToBig5(bytes);
  FILE* file = std::fopen(strPath.c_str(), "w+b");
  if (!file) {
    ShowMessageBox(pView, CsvFormatPathText(IDS_CSV_CANNOT_OPEN, strPath).c_str(), MB_OK);
    return FALSE;
  }
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int error = written ? 0 : errno;
  // fclose writes out what is still buffered, so a full disk may show up here first. An error of
  // the write itself wins, and EIO stands in where errno says nothing.
  if (std::fclose(file) != 0 && !error) error = errno ? errno : EIO;
  if (!written && !error) error = EIO;
  if (error) {
    // A file that opened but could not take the text: the framework reports its file error.
    CFileException(CFileException::OsErrorToException(error), error, strPath.c_str())
        .ReportError(MB_ICONEXCLAMATION);
    return FALSE;
  }
  return TRUE;
}

BOOL CViewTitleReport::ExportCsv(CWnd* pView, CQotReportCtrl* pGrid,
                                 const std::vector<int>& columns, int nSymbolColumn) {
  if (!pGrid || !pGrid->m_hWnd) return FALSE;
  CXTPReportRecords* records = pGrid->GetRecords();
  if (!records || records->GetCount() == 0) return FALSE;
  const std::string path =
      PromptCsvPath(pView, FALSE, kCsvDefaultExt, nullptr, nullptr, kCsvFilter, kCsvDialogFlags);
  if (path.empty()) return FALSE;
  CXTPReportColumns* gridColumns = pGrid->GetColumns();
  const std::string symbolCaption = win::LoadStringText(IDS_CSV_SYMBOL);
  std::string text;
  for (int index : columns) {
    CXTPReportColumn* column = gridColumns ? gridColumns->Find(index) : nullptr;
    AppendCsvField(text, column ? column->GetCaption() : std::string(), TRUE);
    if (index == nSymbolColumn) AppendCsvField(text, symbolCaption, TRUE);
  }
  text += '\n';
  // One line of a record; false when it lacks a cell of an exported column.
  auto line = [&](CXTPReportRecord* rec, const std::string& symbol) {
    for (int index : columns) {
      // One missing cell gives up the whole export; the half-built line goes nowhere because the
      // loop below returns before the file is written.
      CXTPReportRecordItem* item = rec->GetItem(index);
      if (!item) return false;
      CXTPReportColumn* column = gridColumns ? gridColumns->Find(index) : nullptr;
      AppendCsvField(text, item->GetCaption(column), IsTextColumn(index));
      if (index == nSymbolColumn) AppendCsvField(text, symbol, TRUE);
    }
    text += '\n';
    return true;
  };
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* rec = records->GetAt(i);
    auto* trade = DYNAMIC_DOWNCAST(CStockTradeRec, rec);
    // A record of another class, or one without an order, gets an empty symbol, so its line keeps
    // the same number of fields.
    const COrder* order = trade ? trade->GetOrder() : nullptr;
    if (!line(rec, order ? order->m_strSymbol : std::string())) return FALSE;
    if (!rec->HasChildren()) continue;
    CXTPReportRecords* childs = rec->GetChilds();
    if (!childs || childs->GetCount() == 0) break;
    // The first child is the second leg and gets a line of its own with that leg's symbol; further
    // children are not written.
    if (!line(childs->GetAt(0), order ? order->m_strLeg2Symbol : std::string())) return FALSE;
  }
  return WriteCsvFile(pView, path, text);
}

BOOL CViewTitleReport::ExportCsvVirtual(CWnd* pView, CQotReportCtrl* pGrid,
                                        const std::vector<int>& columns, int nSymbolColumn) {
  if (!pGrid || !pGrid->m_hWnd) return FALSE;
  CXTPReportRecords* records = pGrid->GetRecords();
  if (!records || records->GetCount() == 0) return FALSE;
  const std::string path =
      PromptCsvPath(pView, FALSE, kCsvDefaultExt, nullptr, nullptr, kCsvFilter, kCsvDialogFlags);
  if (path.empty()) return FALSE;
  CXTPReportColumns* gridColumns = pGrid->GetColumns();
  // Hidden and unknown columns drop out here, while ExportCsv writes the listed columns whether
  // visible or not. The captions below can use Find without a check because of this, and a hidden
  // symbol column takes the symbol field with it.
  std::vector<int> shown;
  for (int index : columns) {
    CXTPReportColumn* column = gridColumns ? gridColumns->Find(index) : nullptr;
    if (column && column->IsVisible()) shown.push_back(index);
  }
  std::string text;
  for (int index : shown) {
    AppendCsvField(text, gridColumns->Find(index)->GetCaption(), TRUE);
    if (index == nSymbolColumn) AppendCsvField(text, win::LoadStringText(IDS_CSV_SYMBOL), TRUE);
  }
  text += '\n';
  std::string cell;
  for (int row = 0; row < records->GetCount(); ++row) {
    for (int index : shown) {
      AppendCsvField(text, GetVirtualCellText(cell, row, index), IsTextColumn(index));
      if (index == nSymbolColumn)
        AppendCsvField(text, GetVirtualCellText(cell, row, kCsvVirtualSymbolColumn), TRUE);
    }
    text += '\n';
  }
  return WriteCsvFile(pView, path, text);
}

// ---- The export button ----

void SetExportButtonLook(CQOIconButton& button, CToolTipCtrl& tip, CWnd* pOwner) {
  button.SetBitmap(kExportBitmap, kExportImage, kExportImage, 0, kExportMask);
  if (tip.Create(pOwner)) tip.AddTool(&button, win::LoadStringText(kExportTip).c_str());
}

BOOL CreateViewExportButton(CWnd* pView, CQOIconButton& button, CToolTipCtrl& tip, UINT nId,
                            int nTop) {
  if (!button.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER,
                     CRect(0, nTop, kExportSize, nTop + kExportSize), pView, nId))
    return FALSE;
  SetExportButtonLook(button, tip, pView);
  return TRUE;
}

void PlaceViewExportButton(CWnd* pView, CQOIconButton& button, CWnd& query) {
  if (!button.m_hWnd) return;
  CRect rc, at, queryAt;
  pView->GetClientRect(&rc);
  button.GetWindowRect(&at);
  pView->ScreenToClient(&at);
  // In a client area 400 wide the 26 wide button goes to x = 371. It hides once the query button's
  // right edge reaches 368, that is with a gap of 3 or less.
  const int x = rc.right - at.Width() - kExportGap;
  query.GetWindowRect(&queryAt);
  pView->ScreenToClient(&queryAt);
  if (x <= queryAt.right + kExportGap) {
    button.ShowWindow(SW_HIDE);
    return;
  }
  button.MoveWindow(x, at.top, at.Width(), at.Height(), TRUE);
  button.ShowWindow(SW_SHOW);
}
