#pragma once
// Operating-system chores of many windows and managers: opening a web address outside the
// program, checking an address, file names and files, single numbers in the program's registry
// key, the machine's adapter addresses and the separator line of a dialog. UI thread; no state
// between calls.

#include <istream>
#include <string>
#include <vector>

#include "win/Types.h"

class CComboBox;
class CDC;
class CDialog;

// Addresses go to the desktop's URL handler, which opens the user's browser (or mail program);
// only http, https and mailto addresses go out. FALSE for a refused address or when no browser
// could be started. There is no separate Chrome road: the desktop picks the browser.
BOOL OpenUrlInDefaultBrowser(const std::string& address);
BOOL OpenUrlInChrome(const std::string& address);
// The address (at most 2047 characters) canonicalises and splits as a URL.
BOOL IsValidUrl(const char* address);

// The hardware addresses of the machine's adapters ("%03d-%03d-%03d-%03d-%03d-%03d", with
// bWithIP followed by ": " and the first IPv4 address), all-zero ones left out, appended to list;
// the number added. No adapter: one empty line (or the text of string 62675 / 62677 when the
// list is empty or cannot be read).
int GetMacAddressList(std::vector<std::string>& list, BOOL bWithIP);
// 1 for Windows 5.x, 0 for 6.x, 2 for anything else (this system).
int GetWindowsVersionClass();

// A file or folder exists at the path (backslash paths allowed); FALSE for a null path.
BOOL FileExists(const char* path);
// 1 to 259 characters, none of / \ < > : " | and no dot.
BOOL IsValidFileName(const std::string& name);
// The rest of an open file as text; a failed read gives what was read.
std::string ReadFileToString(std::istream& file);

// A number in a section of the program's registry key (HKEY_CURRENT_USER); FALSE when there is
// no application object or the value cannot be read or written.
BOOL ReadRegistryDword(const char* name, DWORD& value, const char* section);
BOOL WriteRegistryDword(const char* name, DWORD value, const char* section);

// The etched line of a dialog: from the control's left edge at its middle to the dialog's right
// edge less nRightMargin dialog units. Nothing when the control does not exist.
void DrawDialogSeparator(CDC* pDC, CDialog* pDialog, int nCtrlId, int nRightMargin);
// The drop-down list as wide as the widest item (with the box's font) plus an average character,
// a scroll bar and two edges. FALSE for a null box or without a DC or font; an empty list is left.
BOOL AdjustComboDropWidth(CComboBox* pBox);
