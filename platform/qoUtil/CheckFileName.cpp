#include "qoUtil/CheckFileName.h"

#include "qoCommon/QoCommon.h"
#include "qoCommon/QoLang.h"
#include "win/MessageBox.h"
#include "win/Wnd.h"

namespace {

constexpr char kForbidden[] = "\\/:*?\"<>|";

}  // namespace

BOOL CCheckFileName::CheckName(const std::string& name, int nMode, std::string* pReason) {
  const BOOL tw = IsTraditionChinese();
  auto fail = [&](const char* twText, const char* cnText) {
    if (pReason) *pReason = tw ? twText : cnText;
    return FALSE;
  };
  if (name.empty()) return fail("名稱不可空白。", "名称不可空白。");
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return fail("名稱不可包含控制字元。", "名称不可包含控制字符。");
    if (nMode == 1 && std::string_view(kForbidden).find(c) != std::string_view::npos)
      return fail("名稱不可包含下列字元：\\ / : * ? \" < > |",
                  "名称不可包含下列字符：\\ / : * ? \" < > |");
  }
  const char last = name.back();
  if (last == '.' || last == ' ')
    return fail("名稱不可以句點或空白結尾。", "名称不可以句点或空格结尾。");
  return TRUE;
}

BOOL CCheckFileName::IsValidName(CWnd* pWnd, const std::string& name, int nMode) {
  std::string reason;
  if (CheckName(name, nMode, &reason)) return TRUE;
  qoShowMessageStr(pWnd ? pWnd->GetSafeHwnd() : nullptr, reason.c_str(),
                   MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}
