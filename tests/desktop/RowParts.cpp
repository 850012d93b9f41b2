// The shared steps of RowParts.h that need more than a header: an order placed beside the client.

#include "desktop/RowParts.h"

#include <fstream>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "desktop/ClientRun.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvObject.h"
#include "win/Codec.h"

namespace desk {

namespace {

// A file that cannot be opened gives an empty string, which the caller takes as a failure.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Sets up a connector of its own from the client's installed settings, sends one request, and
// judges it by the XML answer as well as by the return value. why is written only on failure.
bool PlaceConnectorOrder(CClientRun& client, const CConnectorOrder& order, std::string* why) {
  const std::string config = ReadText(client.Install() / "Config" / "tsRuvo.xml");
  CTradeSrvObject connector;
  if (config.empty() || connector.Init(config.c_str()) != 1) {
    *why = "the connector does not take the client's settings";
    return false;
  }
  // The connector takes a market's orders once it knows that market, as the trade login's
  // account list tells it.
  connector.SetMarketFlags(order.market);
  CTradeSrvAccount account;
  account.m_user = order.user;
  account.m_text4 = order.login;
  account.m_password = order.password;
  account.m_marketType = order.market;
  CTradeSrvSignature signature;
  TradeSrvParamRecords records = {order.fields};
  std::string result;
  const int sent =
      connector.Request(order.request, 1, {&account}, &signature, records, nullptr, result,
                        nullptr);
  const std::string text = win::Big5ToUtf8(result);
  pugi::xml_document doc;
  // Text ahead of the Result element is skipped before parsing. The position is tested before it
  // is used as an offset, and a missing element or Code reads as -1, so only an explicit 0 counts
  // as taken.
  const size_t at = text.find("<Result");
  if (sent != 1 || at == std::string::npos || !doc.load_string(text.c_str() + at) ||
      doc.child("Result").attribute("Code").as_int(-1) != 0) {
    *why = "the broker did not take the " + order.what + ": " + text.substr(0, 400);
    return false;
  }
  return true;
}

// The keys wait for the popup, and the last step waits until it is gone, so later steps do not
// meet an open menu. With nth 2 and sub set, the keys are Down, Down, Right, Return.
std::vector<CStep> ChooseMenuItem(int menuX, int nth, bool sub, int menuY) {
  const CTarget popup = WindowOfClass("CXTPPopupBar");
  std::vector<CStep> steps = {ClickAt(MainFrame(), menuX, menuY), WaitWindow(popup)};
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  if (sub) steps.push_back(Press("Right"));
  steps.push_back(Press("Return"));
  steps.push_back(ExpectGone(popup));
  return steps;
}

}  // namespace desk
