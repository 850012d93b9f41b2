#pragma once
// The handlers of trade-menu items that open a broker web page instead of a trade view: the
// certificate area, the trust-agreement signature page, purchase and account pages that need
// the user logged in. Each is made by class name for one click (the item's "Class", or the
// handler class of the service's view settings) and given the item's address, the active
// trading-service id and the menu item (which may be null). UI thread.

#include <ctime>
#include <string>
#include <vector>

#include "qo/trade/TradePaneActionItem.h"
#include "win/Wnd.h"

// Opens the address in a new browser window.
class CMenuCustomHandler : public CWnd {
  DECLARE_DYNCREATE(CMenuCustomHandler)

 public:
  CMenuCustomHandler() = default;
  // TRUE when the page was opened.
  virtual BOOL Execute(const std::string& url, const std::string& tsid,
                       const CTradeMenuActionItem* pItem);
};

// Posts the user's encrypted web login to the address in a new browser window.
class CMenuPurchaseHandler : public CMenuCustomHandler {
  DECLARE_DYNCREATE(CMenuPurchaseHandler)

 public:
  BOOL Execute(const std::string& url, const std::string& tsid,
               const CTradeMenuActionItem* pItem) override;
};

// Opens the address and, once its page has loaded, fills its login form with the user's id
// and password and submits it (only a page of the address's own origin is filled).
class CMenuWKFFormFiller : public CMenuCustomHandler {
  DECLARE_DYNCREATE(CMenuWKFFormFiller)

 public:
  BOOL Execute(const std::string& url, const std::string& tsid,
               const CTradeMenuActionItem* pItem) override;
};

// Opens the trust-agreement login page with the user's identifiers.
class CMenuTrustMITAuthHandler : public CMenuCustomHandler {
  DECLARE_DYNCREATE(CMenuTrustMITAuthHandler)

 public:
  // The page of an empty address: the broker's agreement login ("CID", "GUID", "IP",
  // "bookGUID" as its four text places) on the host of the installation's setting ("\qo.ini",
  // [Web] "TrustAgreeHost", "https://host"); empty without the setting.
  static const char* const kDefaultPage;
  static const char* const kBookGuid;
  static std::string GetDefaultAddress();

  BOOL Execute(const std::string& url, const std::string& tsid,
               const CTradeMenuActionItem* pItem) override;
};

// Puts a time-bound verification code into the address (login id, date, time and digest as its
// four text places), then opens it as the base does.
class CMenuCAHandler : public CMenuCustomHandler {
  DECLARE_DYNCREATE(CMenuCAHandler)

 public:
  BOOL Execute(const std::string& url, const std::string& tsid,
               const CTradeMenuActionItem* pItem) override;
};

// ---- The pieces over explicit inputs ----

// The format with each "%s" replaced by the next value ("" when they run out) and "%%" by "%";
// nothing else of the text is read as a format, so an address cannot reach outside its values.
std::string FillTextPlaces(const std::string& format, const std::vector<std::string>& values);
// The agreement GUID of an account's trade key: the text after its first "###", without the
// braces around it; empty without "###".
std::string ExtractAgreementGuid(const std::string& tradeKey);
// The text after the first ":" of an adapter list entry, trimmed; empty without a colon.
std::string AdapterEntryAddress(const std::string& entry);
// The address of the first entry of the program's adapter list (with addresses); empty without
// an entry.
std::string FirstAdapterAddress();
// The verification code text of rule A (view id 7001) or rule B (7005, 7006) for the login id
// at that moment; FALSE for another view id.
BOOL BuildVerifyCodeText(int nViewId, const std::string& loginId, const std::tm& now,
                         std::string& code);
// MD5 of the text as 32 lower-case hexadecimal digits.
std::string Md5HexDigest(const std::string& text);
// The address format filled with the login id, "%Y%m%d" and "%H%M%S" of the moment and the
// digest of the code text; FALSE without an item or for a view id without a code rule.
BOOL BuildVerifiedAddressAt(const std::string& loginId, const std::string& format,
                            const CTradeMenuActionItem* pItem, const std::tm& now,
                            std::string& out);
// The same for the service's trade UID (the trading manager's service of that id) now; FALSE
// when the trading manager has no such service.
BOOL BuildVerifiedAddress(const std::string& tsid, const std::string& format,
                          const CTradeMenuActionItem* pItem, std::string& out);
