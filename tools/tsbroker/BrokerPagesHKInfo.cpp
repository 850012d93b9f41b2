/*
 * Builds a small HTML table as a node tree, prints it to text and carries that text in a CDATA
 * node of the answer's Data element, so the reader of the answer gets the markup as plain
 * character data.
 */
#include "BrokerPagesHKInfo.h"

#include <pugixml.hpp>

#include "BrokerXml.h"

namespace tsbroker {

bool IsHKInfoBrokerPage(const std::string& page) { return page == "eHKQueryActHtm.aspx"; }

std::string AnswerHKInfoBrokerPage(const std::string&, const std::string& account) {
  // The document is built as XML text, so the account id cannot open markup of its own.
  pugi::xml_document html;
  pugi::xml_node body = html.append_child("html").append_child("body");
  body.append_child("h3").text().set("Account status");
  pugi::xml_node table = body.append_child("table");
  const char* const rows[][2] = {{"Account", account.c_str()},
                                 {"Market", "HK"},
                                 {"Status", "Active"},
                                 {"Settlement currency", "HKD"}};
  for (const auto& r : rows) {
    pugi::xml_node tr = table.append_child("tr");
    tr.append_child("td").text().set(r[0]);
    tr.append_child("td").text().set(r[1]);
  }
  std::string text = XmlText(html);
  // Anything printed ahead of the html element is cut, so that the page begins with its own tag;
  // were the tag not found, the text would stay whole.
  const std::size_t open = text.find("<html");
  if (open != std::string::npos) text.erase(0, open);
  pugi::xml_document doc;
  ResultRoot(doc).append_child("Data").append_child(pugi::node_cdata).set_value(text.c_str());
  return XmlText(doc);
}

}  // namespace tsbroker
