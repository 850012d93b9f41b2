#pragma once
// The loopback broker's public offerings: the offerings open for subscription
// ("eListUnderwriting.aspx") and an application for one ("eOrderUnderwriting.aspx", signed: p0
// the offered stock, p1 the application day). An account applies once per offering, inside the
// offering's subscription days; each application counts in the offering's applications. The
// applications are kept in memory for the broker's run.

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tsbroker {

class CBrokerForm;

struct CBrokerOffering {
  std::string stockId, name, type;
  std::string price;      // the subscription price
  std::string refPrice;   // the reference price
  long shares = 0;        // per application
  long offered = 0;       // shares offered
  long applications = 0;  // so far
  std::string dates[6];   // start, end, fee deduction, drawing, refund, listing (yyyymmdd)
  std::string underwriter;
};

class CBrokerOfferings {
 public:
  // The offerings around the day given (yyyymmdd): two open, one whose subscription has ended.
  explicit CBrokerOfferings(const std::string& today);
  std::vector<CBrokerOffering> List() const;
  // Records the account's application; empty when accepted (the reference into *reference),
  // else why it is refused.
  std::string Apply(const std::string& account, const std::string& stockId, const std::string& day,
                    std::string* reference);
  bool HasApplied(const std::string& account, const std::string& stockId) const;

 private:
  mutable std::mutex m_lock;
  std::vector<CBrokerOffering> m_offerings;
  std::map<std::string, std::set<std::string>> m_applied;  // account: stocks
  int m_next = 0;
};

bool IsIPOBrokerPage(const std::string& page);
// The application page, which commits money and so needs the password and the signature.
bool IsIPOTradePage(const std::string& page);
// A refusal replaces the data with the page's error element.
void AnswerIPOPage(const std::string& page, const CBrokerForm& form,
                   const std::vector<std::string>& accounts, CBrokerOfferings& offerings,
                   pugi::xml_node result, pugi::xml_node data);

}  // namespace tsbroker
