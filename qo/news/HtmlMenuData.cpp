// The menu data of an HTML view's page.

#include "qo/news/HtmlMenuData.h"

#include <vector>

#include "qo/base/AppHost.h"
#include "qo/session/StringHelpers.h"

namespace {

constexpr const char* kNoMenuId = "-1";
constexpr char kItemSeparator = ',';
constexpr char kPairSeparator = '$';

// Every occurrence of key (non-empty) replaced by value, left to right; a value holding the key
// is not looked at again.
void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
  for (size_t pos = text.find(key); pos != std::string::npos;
       pos = text.find(key, pos + value.size())) {
    text.replace(pos, key.size(), value);
  }
}

}  // namespace

void CHtmlMenuData::Reset() {
  m_strFirstId = kNoMenuId;
  m_strSecondId = kNoMenuId;
  m_strThird.clear();
  m_strReplaceList.clear();
  m_strFifth.clear();
}

std::string CHtmlMenuData::ExpandUrl(const std::string& url, const std::string& replaceList) {
  std::string out = url;
  if (CAppHost* pApp = GetAppHost()) out = pApp->ExpandPlaceholders(out);
  std::vector<std::string> items;
  SplitStringToArray(replaceList, items, kItemSeparator);
  for (const std::string& item : items) {
    std::vector<std::string> pieces;
    SplitStringToArray(item, pieces, kPairSeparator);
    if (pieces.empty() || out.find(pieces[0]) == std::string::npos) continue;
    ReplaceAll(out, pieces[0], pieces.size() == 2 ? pieces[1] : std::string());
  }
  return out;
}
