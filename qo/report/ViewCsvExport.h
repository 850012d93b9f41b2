#pragma once
// The CSV export of the account grids: the save dialog with its remembered folder ("USERFOLDER"
// of the registry section "Settings") and the file's fields. The exports themselves are
// CViewTitleReport::ExportCsv and ExportCsvVirtual.
//
// A field carries a cell's text without its commas, as a line of the file has no quoting of its
// own. Texts from outside (symbols, names, notes) must not be able to change the sheet they are
// opened in: a line break becomes a blank, a text holding a double quote is quoted (the quote
// doubled), and a text a spreadsheet would take as a formula (first character "=", "+", "-",
// "@", a tab or a carriage return, unless it is a plain number such as "-12.5" or "+3%") is
// written after a single quote.

#include <string>

#include "win/Types.h"

class CWnd;
class CQOIconButton;
class CToolTipCtrl;

// Strings of the export.
constexpr UINT IDS_CSV_NESTED = 35077;
constexpr UINT IDS_CSV_SAVE_TITLE = 57650;
constexpr UINT IDS_CSV_OPEN_TITLE = 57651;
constexpr UINT IDS_CSV_SYMBOL = 57885;
constexpr UINT IDS_CSV_CANNOT_OPEN = 62718;

// What the exports pass to PromptCsvPath.
constexpr const char* kCsvDefaultExt = "*.csv";
constexpr const char* kCsvFilter = "CSV File (*.csv) |*.csv||";
constexpr DWORD kCsvDialogFlags = 518;

// The file dialog for a CSV file: its first folder the remembered one (when it exists) or the
// user's Documents folder; a chosen name without the extension csv gets ".csv"; the chosen
// folder is remembered. The path, or empty (cancelled, or another guarded command runs).
std::string PromptCsvPath(CWnd* pView, BOOL bOpen, LPCSTR lpszDefExt, LPCSTR lpszTitle,
                          LPCSTR lpszFileName, LPCSTR lpszFilter, DWORD dwFlags);

// Writes the text to the chosen path as a text-mode file in the program's code page. A file that
// cannot be made shows message 62718 with the path (pView its owner); one that opens but cannot
// take the text gets the framework's file-error report. TRUE when written.
BOOL WriteCsvFile(CWnd* pView, const std::string& strPath, const std::string& strText);

// The user's Documents folder (native), or the home folder when it has none.
std::string GetUserDocumentsFolder();
// The folder the CSV dialog opens in: the remembered one when it still exists, else the user's
// Documents folder.
std::string GetCsvDialogFolder();

// A cell text as one field's content (see above): no commas, no line breaks, no formula.
std::string MakeCsvFieldText(const std::string& text);

// The export button of the account views and dialogs: bitmap 94's icon over grey and tip 57890.
void SetExportButtonLook(CQOIconButton& button, CToolTipCtrl& tip, CWnd* pOwner);
// Makes the view's export button (26 x 26, nTop its top) with that look; FALSE when it cannot be
// made.
BOOL CreateViewExportButton(CWnd* pView, CQOIconButton& button, CToolTipCtrl& tip, UINT nId,
                            int nTop);
// Puts the button at the view's right edge; it hides when there is no room right of the query
// button rather than cover it.
void PlaceViewExportButton(CWnd* pView, CQOIconButton& button, CWnd& query);
