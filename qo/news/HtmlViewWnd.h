#pragma once
// The HTML view base: what every web window of the program asks of it so far. The user-key
// request headers (and the matching cookies) that tell the maker's HTML server who is logged
// in, the page style text of a colour scheme at a font setting, and the address cut that drops
// a document address's list part. The view window itself (its browser, external object, page
// parameters and data subscriptions) comes with the HTML views; the windows that show one page
// of their own call these operations directly.
//
// UI thread only.

#include <string>
#include <utility>
#include <vector>

#include "win/Types.h"

class CColorScheme;
class CFontSizeSetting;

// The login values the user-key headers carry.
struct CUserKeyValues {
  std::string htmlServer;    // the maker's HTML server; empty when the login names none
  std::string mvKey;         // the quote engine's session key: a secret
  std::string userKey;       // the user key: a secret
  std::string userIdFull;    // empty: no "QOZUser2"
  std::string fullVersion;   // the program's full version
  std::string mvInitString;  // empty: none
  std::string dataSet;       // already defaulted (string 10018)
};

// Request headers and the cookies that go with them, in the order they are built.
struct CHeaderCookies {
  std::string headers;  // "Name: value\r\n" lines
  // In the order they are set; a cookie set again keeps its place with the later value.
  std::vector<std::pair<std::string, std::string>> cookies;
  void AddHeader(const std::string& name, const std::string& value);
  void SetCookie(const std::string& name, const std::string& value);
};

// The address is one of the HTML server's (the rule the login's engine key follows): its host
// part begins with the server's text and the server's text ends there (a path, query or
// fragment follows, or nothing); schemes aside, letter case ignored. The server's text found
// elsewhere in a foreign address does not count.
bool IsHtmlServerAddress(const std::string& url, const std::string& server);

struct CUserKeyHeaders : CHeaderCookies {
  std::string cookieUrl;  // the address the cookies belong to
};

class CHtmlViewWnd {
 public:
  // The user-key headers of an address from the login; the cookies go into the browser's
  // session. 1, or 0 with the headers unchanged when the engine key or the user key is missing.
  static int GetUserKey(const std::string& url, std::string& headers);
  // The headers and cookies of an address from given values. The engine key goes only to the
  // addresses of the HTML server: another site never sees it.
  static CUserKeyHeaders BuildUserKeyHeaders(const std::string& url, const CUserKeyValues& values);
  // The address the cookies of an address belong to: up to and including the HTML server's
  // name when the address holds it, else the whole address.
  static std::string CookieUrlOf(const std::string& url, const std::string& htmlServer);

  // The page style text: the scheme's style template with its font-size placeholders put in
  // from the setting's size (the system parameters' default font without a setting); empty
  // without a scheme.
  static std::string BuildCss(const CColorScheme* pScheme, const CFontSizeSetting* pSetting);

  // The address without the text from its first "|" up to its first "&c" (when that comes
  // after the "|"); other addresses unchanged.
  static std::string PrepareUrl(const std::string& url);
};
