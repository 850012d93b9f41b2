/*
 * Chooses the address by the root element's name, in exact case, and writes url only when it
 * returns 0, so an error leaves the caller's text as it was.
 */
#include "qo/app/PageFileUrl.h"

#include <pugixml.hpp>

#include "qo/document/DocUrl.h"
#include "qo/document/qoDoc.h"

namespace {
constexpr int kPageScheme = 1;  // "page://"
}  // namespace

int PageFileUrlOfRoot(const pugi::xml_node& root, const std::string& path, std::string& url) {
  const std::string name = root.name();
  if (name == "Page") {
    url = CDocUrl::Build(kPageScheme, path, "");
    return 0;
  }
  if (name == "Link") {
    std::string link;
    if (!CqoDoc::ReadLinkUrl(root, link)) return kPageFileLinkError;
    url = link;
    return 0;
  }
  return kPageFileKindError;
}
