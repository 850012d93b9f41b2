#pragma once
// Named values of the logged-in user, as the login service hands them out, for the host object
// of the plug-ins, the frame manager and the web views. Lookups never fail loudly: a value the
// login service cannot give is empty. Secrets among them (the quote engine's key) are never
// logged.

#include <functional>
#include <string>

#include "win/Types.h"

// "USERIDFULL", "MVKEY", "FULLMENUKEY", "MVINITSTRING", "HTMLKEY", "NEWSAUTH", "FEATURES",
// "DATASET", "RMENUEXCHAUTH", "EXCHAUTH", "RTEXCHAUTH", "REALTIMEEXCHAUTH", "KEYTIME",
// "NewsEmbedAPI" (case matters); trailing blanks removed; any other key gives an empty text.
std::string GetUserValue(const std::string& key);
// The extra value "Features"; with bMap, mapped by MapFeatures.
std::string GetFeatures(BOOL bMap);
// The extra value "HtmlKey"; without bKeep, mapped by MapHtmlKey.
std::string GetHtmlKey(BOOL bKeep);

// ---- The mappings, over explicit values ----

// "A;B" -> "@A@B@" with every item "ZK09" replaced by "ZK10"; an empty value stays empty.
std::string MapFeatures(const std::string& value);
// Every "CN" becomes "SZ;SH".
std::string MapHtmlKey(const std::string& value);
// The exchange ids of a comma list with the login service's real-time exchange of each (0 for
// none). All ids: a mapped id becomes its real-time exchange, the others stay. Real-time only:
// an id of 10, 11 or 12 stays (mapped) only when it has a mapping, any other only when it has
// none. Empty items are skipped; the result is comma-separated.
std::string MapExchAuth(const std::string& exchAuth,
                        const std::function<int(const std::string&)>& realtimeExchOf,
                        bool bRealtimeOnly);
