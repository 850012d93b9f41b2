#include "qo/document/DocUrl.h"

#include "win/TextCase.h"

namespace {

// The position is the type number, so entries must not be reordered without the URL_ constants.
constexpr const char* kSchemes[] = {"",      "page",   "http",     "module",
                                    "ohttp", "ohttps", "http-F10", "http2"};
constexpr int kSchemeCount = sizeof(kSchemes) / sizeof(kSchemes[0]);
constexpr char kSeparator[] = "://";

}  // namespace

bool CDocUrl::Parse(const std::string& text) {
  const std::size_t sep = text.find(kSeparator);
  if (sep == std::string::npos) return false;
  std::string scheme = text.substr(0, sep);
  const std::string rest = text.substr(sep + 3);
  if (const std::size_t slash = scheme.find('/'); slash != std::string::npos) {
    m_strSuffix = scheme.substr(slash + 1);
    scheme.erase(slash);
  }
  // Index 0 is left out, so an empty scheme never matches.
  int type = URL_NONE;
  for (int i = 1; i < kSchemeCount; ++i) {
    if (win::EqualNoCase(scheme, kSchemes[i])) {
      type = i;
      break;
    }
  }
  if (type == URL_NONE) return false;
  m_nType = type;
  m_strText = text;
  if (const std::size_t q = rest.find('?'); q != std::string::npos) {
    m_strPath = rest.substr(0, q);
    m_strQuery = rest.substr(q + 1);
  } else {
    m_strPath = rest;
    m_strQuery.clear();
  }
  return true;
}

// The two ohttp types are written as plain http and https, so their result does not parse back to
// the same type. A type without a case gives an empty text.
std::string CDocUrl::Build(int nType, const std::string& path, const std::string& query) {
  std::string url;
  switch (nType) {
    case URL_OHTTP:
      url = "http://" + path;
      break;
    case URL_OHTTPS:
      url = "https://" + path;
      break;
    case URL_PAGE:
    case URL_HTTP:
    case URL_MODULE:
    case URL_HTTP2:
      url = std::string(kSchemes[nType]) + kSeparator + path;
      break;
    default:
      return url;
  }
  if (!query.empty()) url += "?" + query;
  return url;
}

bool CDocUrl::SetFromParts(int nType, const std::string& path, const std::string& query) {
  // Refused types leave the object unchanged.
  if (nType != URL_PAGE && nType != URL_HTTP && nType != URL_MODULE && nType != URL_HTTP2)
    return false;
  m_nType = nType;
  m_strPath = path;
  m_strQuery = query;
  m_strText = Build(nType, path, query);
  return true;
}

void CDocUrl::Clear() {
  m_nType = URL_NONE;
  m_strText.clear();
  m_strPath.clear();
  m_strQuery.clear();
  m_strExtra.clear();
}

// An unset address equals nothing, not even another unset one. Case is ignored, and the suffix
// takes no part.
bool CDocUrl::IsSame(const CDocUrl& other) const {
  return m_nType != URL_NONE && m_nType == other.m_nType &&
         win::EqualNoCase(m_strPath, other.m_strPath) &&
         win::EqualNoCase(m_strQuery, other.m_strQuery);
}

bool CDocUrl::IsSameText(const std::string& text) const {
  // Parsed into a temporary, so this object keeps its own parts.
  CDocUrl other;
  return other.Parse(text) && IsSame(other);
}

bool IsUrlText(const std::string& text) {
  const std::size_t sep = text.find(kSeparator);
  return sep != std::string::npos && sep > 0;
}

std::string GetUrlSchemeName(int nType) {
  return nType >= 0 && nType < kSchemeCount ? kSchemes[nType] : "";
}

std::string BuildHelpUrl(const std::string& path, const std::string& query) {
  // Parse reads this back as scheme ohttp with the suffix "help".
  std::string url = "ohttp/help" + std::string(kSeparator) + path;
  if (!query.empty()) url += "?" + query;
  return url;
}
