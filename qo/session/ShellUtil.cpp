/*
 * Gathers small independent helpers over the system layer: browser launching, URL and file name
 * checks, adapter addresses, registry numbers and dialog drawing. Failures are reported through
 * return values, and the address launcher also logs them. The registry pair shares one pattern:
 * open the section's key through the application object, do one operation, close the key. The
 * drawing helpers work in pixels and put back or release the device context state they borrow.
 */
#include "qo/session/ShellUtil.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "inet/WinInet.h"
#include "qo/base/AppLog.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Dialog.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Registry.h"
#include "win/SysInfo.h"
#include "win/UrlLaunch.h"
#include "win/WinApp.h"

namespace {

constexpr size_t kMaxUrl = 2047;
constexpr size_t kMaxFileName = 259;
constexpr UINT IDS_ADAPTERS_NONE = 62675;
constexpr UINT IDS_ADAPTERS_FAILED = 62677;

// The address without its query and fragment: a query may carry a key.
std::string LoggedAddress(const std::string& address) {
  return address.substr(0, address.find_first_of("?#"));
}

}  // namespace

// The address is checked before the launch is tried, so a refused one never reaches the desktop's
// handler. The two log texts tell a refusal from a failed start.
BOOL OpenUrlInDefaultBrowser(const std::string& address) {
  if (!win::IsExternalUrlAllowed(address)) {
    QoLog().Write(QOLOG_ERROR, "OpenUrlInDefaultBrowser refused: %s", LoggedAddress(address).c_str());
    return FALSE;
  }
  if (!win::OpenUrlExternally(address)) {
    QoLog().Write(QOLOG_ERROR, "OpenUrlInDefaultBrowser no browser started: %s",
                  LoggedAddress(address).c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL OpenUrlInChrome(const std::string& address) { return OpenUrlInDefaultBrowser(address); }

BOOL IsValidUrl(const char* address) {
  if (!address || !*address) return FALSE;
  // Text beyond the limit is cut off before the split, so the answer concerns the first 2047
  // characters.
  const std::string text = std::string(address).substr(0, kMaxUrl);
  URL_COMPONENTSA parts{};  // no buffers: split only
  parts.dwStructSize = sizeof parts;
  return InternetCrackUrl(text.c_str(), static_cast<DWORD>(text.size()), 0, &parts);
}

// A return of 0 still leaves one line in the list, either a message or an empty string, so callers
// should go by the count and not by the list's size.
int GetMacAddressList(std::vector<std::string>& list, BOOL bWithIP) {
  std::vector<win::AdapterAddress> adapters;
  if (!win::GetAdapterTable(adapters)) {
    list.push_back(win::LoadStringText(IDS_ADAPTERS_FAILED));
    return 0;
  }
  if (adapters.empty()) {
    list.push_back(win::LoadStringText(IDS_ADAPTERS_NONE));
    return 0;
  }
  int count = 0;
  for (const win::AdapterAddress& a : adapters) {
    char text[32];
    // Bytes are written in decimal, not hexadecimal: 0x1A becomes "026" and 0xFF becomes "255".
    // The full text is 23 characters and fits the buffer.
    std::snprintf(text, sizeof text, "%03d-%03d-%03d-%03d-%03d-%03d", a.mac[0], a.mac[1], a.mac[2],
                  a.mac[3], a.mac[4], a.mac[5]);
    if (std::string(text) == "000-000-000-000-000-000") continue;
    list.push_back(bWithIP ? std::string(text) + ": " + a.ip : std::string(text));
    ++count;
  }
  if (count == 0) list.emplace_back();
  return count;
}

int GetWindowsVersionClass() { return 2; }

BOOL FileExists(const char* path) {
  if (!path || !*path) return FALSE;
  // With the error_code overload a failed lookup does not throw; it comes out as FALSE.
  std::error_code error;
  return std::filesystem::exists(win::NativePath(path), error) ? TRUE : FALSE;
}

BOOL IsValidFileName(const std::string& name) {
  if (name.empty() || name.size() > kMaxFileName) return FALSE;
  // The dot is refused too, so "report1" passes and "report1.txt" does not: this is for names
  // without an extension.
  return name.find_first_of("/\\<>:\"|.") == std::string::npos;
}

std::string ReadFileToString(std::istream& file) {
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    // What was read so far stands.
  }
  return text;
}

BOOL ReadRegistryDword(const char* name, DWORD& value, const char* section) {
  CWinApp* app = AfxGetApp();
  HKEY key = app && name && section ? app->GetSectionKey(section) : nullptr;
  if (!key) return FALSE;
  DWORD type = 0;
  DWORD data = 0;
  DWORD size = sizeof data;
  const LSTATUS status =
      RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
  RegCloseKey(key);
  // The caller's variable is written only after both checks pass, so a default placed there
  // beforehand survives a missing value or one of another type.
  if (status != ERROR_SUCCESS || type != REG_DWORD) return FALSE;
  value = data;
  return TRUE;
}

BOOL WriteRegistryDword(const char* name, DWORD value, const char* section) {
  CWinApp* app = AfxGetApp();
  HKEY key = app && name && section ? app->GetSectionKey(section) : nullptr;
  if (!key) return FALSE;
  const LSTATUS status =
      RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

void DrawDialogSeparator(CDC* pDC, CDialog* pDialog, int nCtrlId, int nRightMargin) {
  CWnd* control = pDC && pDialog ? pDialog->GetDlgItem(nCtrlId) : nullptr;
  if (!control) return;
  CRect rc;
  control->GetWindowRect(&rc);
  pDialog->ScreenToClient(&rc);
  // The margin is given in dialog units and goes through MapDialogRect, since the other
  // coordinates are pixels.
  CRect margin(0, 0, nRightMargin, 0);
  pDialog->MapDialogRect(&margin);
  CRect client;
  pDialog->GetClientRect(&client);
  // Centres the two-pixel line on the control: with top 40 and height 10, y is 44 and the line
  // covers rows 44 and 45.
  const int y = rc.top + rc.Height() / 2 - 1;
  pDC->Draw3dRect(rc.left, y, client.right - margin.right - rc.left, 2,
                  GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

BOOL AdjustComboDropWidth(CComboBox* pBox) {
  if (!pBox) return FALSE;
  CFont* font = pBox->GetFont();
  CDC* dc = pBox->GetDC();
  if (!dc || !font) {
    if (dc) pBox->ReleaseDC(dc);
    return FALSE;
  }
  // The box's font must be selected before measuring, or the widths would be those of the DC's
  // current font. The old font goes back before the DC is released.
  CFont* old = dc->SelectObject(font);
  int widest = 0;
  const int count = pBox->GetCount();
  for (int i = 0; i < count; ++i) {
    std::string text;
    pBox->GetLBText(i, text);
    widest = std::max(widest, static_cast<int>(dc->GetTextExtent(text).cx));
  }
  TEXTMETRIC metrics{};
  dc->GetTextMetrics(&metrics);
  dc->SelectObject(old);
  pBox->ReleaseDC(dc);
  // For example, a widest text of 100, an average character of 7, a scroll bar of 17 and edges of
  // 2 give 100 + 7 + 17 + 4 = 128.
  if (count > 0)
    pBox->SetDroppedWidth(static_cast<UINT>(widest + metrics.tmAveCharWidth +
                                            GetSystemMetrics(SM_CXVSCROLL) +
                                            2 * GetSystemMetrics(SM_CXEDGE)));
  return TRUE;
}
