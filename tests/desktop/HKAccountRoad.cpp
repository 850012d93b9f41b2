// The road to the 複委託 group's account pages (HKAccountRoad.h).

#include "desktop/HKAccountRoad.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvObject.h"
#include "win/Codec.h"

namespace desk {
namespace {

// A file that cannot be opened reads as an empty string, which HKAcctPlaceAndFill takes as missing
// settings.
std::string HKAcctReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The order number of a placed order's answer (its record's F2).
std::string HKAcctOrderNumber(const std::string& text) {
  pugi::xml_document doc;
  // Parsing starts at the Result tag, so anything before it, such as an XML declaration, plays no
  // part.
  const size_t at = text.find("<Result");
  if (at == std::string::npos || !doc.load_string(text.c_str() + at)) return std::string();
  const pugi::xml_node result = doc.child("Result");
  // An answer without a Code counts as refused: the default of -1 stands in for it, and only 0
  // goes on.
  if (result.attribute("Code").as_int(-1) != 0) return std::string();
  // A missing node or attribute gives an empty value in pugixml, so an incomplete answer also
  // comes back as no order number.
  return result.child("Data").child("Records").child("Record").attribute("F2").value();
}

// One form posted to the broker's control address; its status line must say 200.
bool HKAcctPostControl(int port, const std::string& path, const std::string& form,
                       std::string* why) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) {
    *why = "no socket";
    return false;
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  // A failed connect skips the exchange and leaves the answer empty, so the status check below
  // reports it like any other refusal.
  if (connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
    const std::string request = "POST " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n" +
                                "Content-Type: application/x-www-form-urlencoded\r\n" +
                                "Content-Length: " + std::to_string(form.size()) + "\r\n\r\n" +
                                form;
    size_t sent = 0;
    // One send may take only part of the request, so the rest goes out from where it stopped.
    // MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE that would
    // end the test process.
    while (sent < request.size()) {
      const ssize_t n = send(s, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    char buffer[512];
    // The request keeps no connection open (HTTP/1.0), so the reply is complete when the broker
    // closes its side and recv gives 0.
    ssize_t n;
    while ((n = recv(s, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, n);
  }
  close(s);
  if (answer.rfind("HTTP/1.", 0) != 0 || answer.find(" 200 ") == std::string::npos) {
    *why = "the broker did not take " + path + ": " + answer.substr(0, 200);
    return false;
  }
  return true;
}

}  // namespace

bool HKAcctPlaceAndFill(CClientRun& client, const CHKAcctOrder& order, std::string* why) {
  const std::string config = HKAcctReadText(client.Install() / "Config" / "tsRuvo.xml");
  CTradeSrvObject connector;
  if (config.empty() || connector.Init(config.c_str()) != 1) {
    *why = "the connector does not take the client's settings";
    return false;
  }
  // The Hong Kong market (flag 16); its account is of market type 3; request 5 command 1 is
  // eHKOrder: -, trade type, order type, side (1 buy), symbol, shares, price type 0, price.
  connector.SetMarketFlags(16);
  CTradeSrvAccount account;
  account.m_user = kHKAcctAccount;
  account.m_text4 = kHKAcctLogin;
  account.m_password = kHKAcctPassword;
  account.m_marketType = 3;
  CTradeSrvSignature signature;
  // The default order goes out as "", 0, 0, 1, 00700, 500, 0, 350; the fields are told apart by
  // position alone.
  TradeSrvParamRecords records = {
      {"", "0", "0", order.side, order.symbol, order.shares, "0", order.price}};
  std::string result;
  const int sent =
      connector.Request(5, 1, {&account}, &signature, records, nullptr, result, nullptr);
  // The answer is converted before it is parsed, so the reason given in why is UTF-8 too.
  const std::string text = win::Big5ToUtf8(result);
  // A failed request and a refused order both end as an empty number, so one check covers them.
  const std::string orderNo = sent == 1 ? HKAcctOrderNumber(text) : std::string();
  if (orderNo.empty()) {
    *why = "the broker did not take the Hong Kong order: " + text.substr(0, 400);
    return false;
  }
  // The fill reuses the order's own shares and price, which is what makes the match whole.
  return HKAcctFill(client, orderNo, order, why);
}

std::vector<CStep> HKAcctOpenGroup() {
  // Each click waits on the state the one before it brings. The group's button is the fifth of 92
  // pixels, so its middle is 4 * 92 + 46 = 414.
  return {ClickAt(kPageTabs, kHKAcctTradeTabX, kTabY), ExpectUsable(kHKAcctGroups),
          ClickAt(kHKAcctGroups, kHKAcctGroupX, kHKAcctGroupY),
          ExpectHolds(kHKAcctGroupButton, kHKAcctGroupOn, 300)};
}

bool HKAcctFill(CClientRun& client, const std::string& orderNo, const CHKAcctOrder& order,
                std::string* why) {
  // For the default order the form ends in qty=500&price=350. Values go in as they stand, without
  // percent-encoding, so they must hold no & or other reserved character.
  return HKAcctPostControl(client.BrokerPort(), "/control/match",
                           std::string("book=hk&account=") + kHKAcctAccount + "&order=" + orderNo +
                               "&qty=" + order.shares + "&price=" + order.price,
                           why);
}

std::vector<CStep> HKAcctLoggedInWithAFill() {
  // The order is placed and matched before the group is opened, so the fill is already at the
  // broker when the account pages first show.
  return Steps({LoginSteps(),
                ToolbarTradeLogin(75),
                {Beside("a buy of 500 shares of 00700 for the Hong Kong account, placed at the "
                        "broker through the connector and matched whole there",
                        [](CClientRun& client, std::string* why) {
                          // This runs when the step does, not when the list is built. The step's
                          // text spells out the default order, so a change to the defaults needs a
                          // change there too.
                          return HKAcctPlaceAndFill(client, CHKAcctOrder{}, why);
                        })},
                HKAcctOpenGroup()});
}

}  // namespace desk
