/*
 * Builds the page as one string, a heading and then a table with a row per attribute, from the
 * symbol and the exchange record the master finds for it. Rows for the English name, the sessions
 * and the underlying appear only when there is something to show.
 */
#include "MVSim/SimAttrPage.h"

#include <cstdio>

#include "MVSim/SimCalendar.h"
#include "win/TextUtil.h"

namespace mvsim {
namespace {

// Only the value is escaped; the title goes in as it stands, so it must be a literal without
// markup characters.
std::string AttrRow(const char* title, const std::string& value) {
  return std::string("<tr><th>") + title + "</th><td>" + win::EscapeXmlAttribute(value) +
         "</td></tr>";
}

// Pads to two digits each: 905 gives 09:05. The remainders keep the text within the eight bytes.
std::string AttrHhmm(int hhmm) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", (hhmm / 100) % 100, hhmm % 100);
  return text;
}

}  // namespace

std::string AttrPageHtml(const CSymbolMaster& master, const SimSymbol& symbol) {
  const SimExchange* exchange = master.FindExchange(symbol.exchange);
  std::string sessions;
  for (const Session& s : symbol.sessions) {
    if (!sessions.empty()) sessions += ", ";
    sessions += AttrHhmm(s.HhmmStart()) + "-" + AttrHhmm(s.HhmmEnd());
  }
  std::string body = "<body><P class=\"name\">" + win::EscapeXmlAttribute(symbol.name) + " " +
                     win::EscapeXmlAttribute(symbol.code) + "</P><table>";
  body += AttrRow("代碼", symbol.id);
  body += AttrRow("名稱", symbol.name);
  if (!symbol.englishName.empty()) body += AttrRow("英文名稱", symbol.englishName);
  body += AttrRow("市場", exchange ? exchange->name : symbol.exchangeCode);
  body += AttrRow("類別", std::to_string(symbol.type) + "/" + std::to_string(symbol.subType));
  body += AttrRow("交易單位", std::to_string(symbol.lotSize));
  body += AttrRow("價格小數位", std::to_string(symbol.decimals));
  if (!sessions.empty()) body += AttrRow("交易時段", sessions);
  if (!symbol.underlying.empty()) body += AttrRow("標的", symbol.underlying);
  body += "</table></body>";
  return body;
}

}  // namespace mvsim
