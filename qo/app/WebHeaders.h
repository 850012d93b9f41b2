#pragma once
// The request headers and cookies handed to an embedded web page: who the user is, the program's
// version and features, the data set. Pure: the values come in explicitly
// (CqoApp::BuildWebHeaders gathers them from the login service).

#include <string>
#include <utility>
#include <vector>

#include "qo/news/HtmlViewWnd.h"

struct CWebHeaderValues {
  std::string htmlServer;    // the base address of the maker's web pages
  std::string mvKey;         // the quote engine's session key
  std::string userName;
  std::string userIdFull;    // empty: no "QOZUser2"
  std::string fullVersion;
  std::string mvInitString;  // empty: none
  std::string features;      // mapped ("@A@B@"); empty gives "@Vexa@"
  std::string dataSet;       // already defaulted
};

struct CWebHeaders : CHeaderCookies {
  std::string site;  // the address the cookies belong to (placeholders not yet expanded)
};

// The cookie site: the address up to the end of the HTML server text when it holds it; else,
// for an address of scheme type 2, 4 or 5, up to its last slash (the whole address when it
// has none); else empty.
std::string WebCookieSite(const std::string& url, int nUrlType, const std::string& htmlServer);
// The group: the text after "A=" (upper-cased) of the first '&' piece of the upper-cased
// address that holds "A="; empty when none does.
std::string WebGroupOf(const std::string& url);
// The quote engine's session key ("MV-COOKIE" and its cookie) goes only to addresses under the
// HTML server's base address: other sites never see it.
CWebHeaders BuildWebHeaderText(const std::string& url, int nUrlType,
                               const CWebHeaderValues& values);
