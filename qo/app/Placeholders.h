#pragma once
// The bracketed placeholders that page files, addresses and paths carry, expanded from the
// values of the running program and collapsed again before a path is stored. Pure: every value
// comes in explicitly (CqoApp::ExpandPlaceholders gathers them).

#include <functional>
#include <string>

struct CPlaceholderValues {
  std::string userIdPart;        // "\<user folder>" of the current user; empty before a login
  std::string htmlServer;        // the base address of the maker's web pages
  std::string installFolder;     // the installation root
  std::string systemPageFolder;  // "<root>\System\Page"
  std::string mvKey;             // the quote engine's session key
  std::string appName;           // the product name of the version record
  std::string appId;
  std::string userId;            // the hub's user id
  std::string webServiceHost;    // the address of the maker's web-service host (a setting)
  // Asked only when the text holds "[QOZ.QOV]": the login server's address.
  std::function<std::string()> loginServerAddress;
  // Resource string 47271 + i (i from 0 to 5): the default symbols.
  std::function<std::string(int)> defaultSymbolText;
};

// Every occurrence of from replaced by to, left to right; an empty from changes nothing.
std::string ReplaceAllText(const std::string& text, const std::string& from,
                           const std::string& to);
// The symbol cut before its first vertical bar and then before its last full stop; empty when
// no full stop is left ("2330.TW|1" -> "2330", "2330" -> "").
std::string SymbolWithoutExchange(const std::string& symbol);
// The placeholders of text replaced; the symbol ones only when a symbol is given.
std::string ExpandPlaceholderText(const std::string& text, const std::string* pSymbol,
                                  const CPlaceholderValues& values);
// The HTML server, the installation root and "User" with the user's folder part put back as
// "[QOZ.HTMLSERVER]", "[QOZ.INSTALLFOLDER]" and "[QOZ.USER]", in that order.
std::string CollapsePlaceholderText(const std::string& text, const CPlaceholderValues& values);
