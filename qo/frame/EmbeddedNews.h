#pragma once
// The embedded news page (command 26078): its address from the application's news-embedding
// settings ("NewsEmbedAPI", a JSON text) and a token the broker's web service hands out for the
// user's engine key. Pure over its inputs; the web request is the caller's.

#include <functional>
#include <string>

// The answer text of a GET of an address (empty on failure).
using EmbeddedNewsFetch = std::function<std::string(const std::string& address)>;

// The page's address, or an empty text when either JSON text cannot be read, the settings name
// no token service, or the token's answer holds no "data". The settings' "TokenAPI" and
// "TranferWeb" are lower-cased, "[qoz.newsembed]" in them becomes the "NewsEmbed" text, and
// their first "%s" takes the application id and the token ("%%" a percent sign; no other
// conversion is read: the texts come from outside).
std::string BuildEmbeddedNewsAddress(const std::string& settingsJson, const std::string& appId,
                                     const EmbeddedNewsFetch& fetch);
