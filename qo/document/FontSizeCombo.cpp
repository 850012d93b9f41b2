#include "qo/document/FontSizeCombo.h"

#include <cstdio>
#include <string>

#include "qo/document/FontMgr2.h"
#include "win/Module.h"

namespace {

constexpr UINT IDS_FONT_SIZE_ITEM = 44195;

// The caption of one size: the format's first integer conversion (%d or %i with flags and
// width) takes the size and "%%" gives "%". The format comes from a resource file, so any
// other conversion is written as it stands instead of being handed to printf.
std::string SizeCaption(const std::string& format, int nSize) {
  std::string out;
  bool used = false;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < format.size() && std::string("-+ 0#").find(format[j]) != std::string::npos) ++j;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
    if (!used && j < format.size() && (format[j] == 'd' || format[j] == 'i') && j - i < 16) {
      std::string conversion(format, i, j - i);
      conversion += 'd';
      char buf[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
      std::snprintf(buf, sizeof buf, conversion.c_str(), nSize);
#pragma GCC diagnostic pop
      out += buf;
      used = true;
      i = j;
      continue;
    }
    out += '%';
  }
  if (!used && format.empty()) out = std::to_string(nSize);
  return out;
}

}  // namespace

void CFontSizeCombo::Fill() {
  ResetContent();
  const std::string format = win::LoadStringText(IDS_FONT_SIZE_ITEM);
  for (int i = 0; i < FONT_SIZE_COUNT; ++i) {
    const int size = GetFontSizeAt(i);
    const int item = AddString(SizeCaption(format, size).c_str());
    if (item >= 0) SetItemData(item, static_cast<DWORD_PTR>(size));
  }
}

int CFontSizeCombo::GetSelSize() const {
  const int sel = GetCurSel();
  if (sel < 0) return GetFontMgr2()->GetSysDefaultFontSize();
  return static_cast<int>(GetItemData(sel));
}

void CFontSizeCombo::SelectSize(int nSize) {
  for (int i = 0; i < GetCount(); ++i) {
    if (static_cast<int>(GetItemData(i)) == nSize) {
      SetCurSel(i);
      return;
    }
  }
  SetCurSel(0);
}
