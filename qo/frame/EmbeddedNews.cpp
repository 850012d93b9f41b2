/*
 * Builds the news page's address in two steps: the application id goes into the token service's
 * address, and the token from its answer goes into the page's address. Each missing piece ends the
 * work with an empty text, before the fetch where possible.
 */
#include "qo/frame/EmbeddedNews.h"

#include <json/json.h>

#include <memory>

#include "qo/base/SharedUtil.h"
#include "win/TextCase.h"

namespace {

const char kNewsEmbedPlaceholder[] = "[qoz.newsembed]";

// Arrays and plain values are refused too, because the lookups by name that follow need an object.
bool ReadJsonObject(const std::string& text, Json::Value& root) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  return reader->parse(text.data(), text.data() + text.size(), &root, &errors) && root.isObject();
}

std::string TextOf(const Json::Value& root, const char* name) {
  const Json::Value& v = root[name];
  return v.isString() ? v.asString() : std::string();
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement that itself contains the
  // placeholder cannot loop for ever.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

std::string BuildEmbeddedNewsAddress(const std::string& settingsJson, const std::string& appId,
                                     const EmbeddedNewsFetch& fetch) {
  Json::Value settings;
  if (!ReadJsonObject(settingsJson, settings)) return {};
  const std::string embed = TextOf(settings, "NewsEmbed");
  // Lower-casing comes before the replacement: it lets the placeholder match in any case and
  // leaves the inserted text's own case alone.
  const std::string tokenApi =
      ReplaceAll(win::LowerAscii(TextOf(settings, "TokenAPI")), kNewsEmbedPlaceholder, embed);
  const std::string transferWeb =
      ReplaceAll(win::LowerAscii(TextOf(settings, "TranferWeb")), kNewsEmbedPlaceholder, embed);
  if (tokenApi.empty() || !fetch) return {};
  Json::Value answer;
  if (!ReadJsonObject(fetch(FillFirstTextSlot(tokenApi, appId)), answer)) return {};
  const Json::Value& data = answer["data"];
  // The token may come as a JSON number; asString below turns it into text.
  if (!data.isString() && !data.isNumeric()) return {};
  return FillFirstTextSlot(transferWeb, data.asString());
}
