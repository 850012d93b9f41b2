#include <pugixml.hpp>

#include "qo/session/MgrMv.h"
#include "win/Path.h"
#include "win/TextUtil.h"

std::string CMgrMv::GetDefaultExchanges() {
  const std::string kAll = "1,2,3,4,5,6,7,8,9";
  const std::string folder = win::GetModuleFolder();
  if (folder.empty()) return kAll;
  std::string bytes;
  if (!win::ReadFileBytes(folder + "\\DefExch.xml", bytes)) return kAll;
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size())) return kAll;
  const pugi::xpath_node_set types = doc.select_nodes("//Result/Exchange/Type");
  if (types.empty()) return kAll;
  std::string list;
  for (const pugi::xpath_node& node : types) {
    const std::string id = win::Trim(node.node().attribute("ID").value());
    if (id.empty()) continue;
    if (!list.empty()) list += ',';
    list += id;
  }
  return list;
}
