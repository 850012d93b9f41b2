#include "qoUtil/CheckFileName.h"

#include <cctype>

#include "win/MessageBox.h"
#include "win/TextCase.h"

namespace {

bool IsReservedDevice(const std::string& name) {
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
  for (const char* d : kDevices)
    if (win::EqualNoCase(stem, d)) return true;
  if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9')
    return win::EqualNoCase(stem.substr(0, 3), "COM") || win::EqualNoCase(stem.substr(0, 3), "LPT");
  return false;
}

}  // namespace

int CCheckFileName::CheckName(const std::string& name, int nFlag) {
  if (name.empty()) return kEmpty;
  for (unsigned char c : name) {
    if (c < 0x20) return kBadChar;
    switch (c) {
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|':
      case ':':
      case '/':
      case '\\':
        return kBadChar;
      default:
        break;
    }
  }
  const char last = name.back();
  if (last == ' ' || (last == '.' && nFlag != 1)) return kBadEnd;
  if (IsReservedDevice(name)) return kReserved;
  return kOk;
}

BOOL CCheckFileName::IsValidName(HWND hWnd, const std::string& name, int nFlag) {
  static const char* const kReasons[] = {
      "", "名稱不可空白。", "名稱不可包含下列字元：\\ / : * ? \" < > |",
      "名稱不可以空白或句點結尾。", "這個名稱是系統保留的裝置名稱，請改用其他名稱。"};
  const int reason = CheckName(name, nFlag);
  if (reason == kOk) return TRUE;
  ::MessageBox(hWnd, kReasons[reason], nullptr, MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}
