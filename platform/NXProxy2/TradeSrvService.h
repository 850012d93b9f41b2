#pragma once
// The proxy's service object over the broker's trading-server connector (ITradeSrvObject): the
// trade login runs the connector's account list command with the login's user and password, the
// listed accounts become the login's accounts; the logout forgets the user and the state when it
// is sent. The connector object is the library's and outlives this object while the library
// stays loaded.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSObject.h"

class ITradeSrvObject;

// Connector commands the login uses: market 1 (account and certificate checks), its account list.
constexpr int NXP_TRADESRV_ACCOUNT_MARKET = 1;
constexpr int NXP_TRADESRV_ACCOUNT_LIST = 12;
// Login code of a login the connector could not carry out without a code of its own (not
// initialised, or no answer text).
constexpr int NXP_LOGIN_NOT_AVAILABLE = -1;

// One branch of the broker: its code, name and market letter ("S" securities, "F" futures).
struct CTradeSrvBranch {
  std::string code, name, market;
};

// What the proxy's settings say about a service's login: the broker, its branches, the allowed
// login methods and the broker's home page.
struct CTradeSrvLoginConfig {
  std::string brokerCode, brokerName;
  std::vector<CTradeSrvBranch> branches;
  int methods = 0;
  std::string website;
  std::string server, path;  // the trade server and its path
  std::string webLoginPath;  // the configuration value "WebLoginPath"
  // The configuration value "OrderMenu": "1" when the program's menus offer the service's
  // order entry (the trading model's default setting takes it).
  std::string orderMenu;
  // The broker's message server of the accounts' reports ("tcp://host" or "tls://host"), its
  // port and the message id of the reports; no server: the accounts name none.
  std::string msgServer;
  int msgPort = 0;
  std::string msgId;
  // The credit record's kinds (NXP_CREDIT_KINDS_*), the baskets' market-price switch, and the
  // stock accounts that trade on credit (their records' credit word becomes 1).
  int creditKinds = 0;
  int basketMarketPrice = 0;
  std::vector<std::string> creditAccounts;
  // The service's HTML messages to the program, by configuration value name: "<message>Url" (a
  // page address), "<message>Html" (an HTML text) and "<message>Size" ("width,height"), e.g.
  // "StartMessageHtml".
  std::map<std::string, std::string> messages;
};

// A new service object (one reference) for the service id over the connector object.
ITSObject* NXPNewTradeSrvService(const char* serviceId, ITradeSrvObject* connector,
                                 CTradeSrvLoginConfig config = {});
// Service objects alive: each may still call the connector, which stays loaded while one lives.
int NXPLiveTradeSrvServices();
