/*
 * Expands placeholders by replacing one after another in a single working copy, so a text put in
 * early is seen by the later steps. The order therefore matters: the user's folder comes first,
 * the cut at the vertical bar follows the symbol, and the default symbols come last. A placeholder
 * whose value cannot be worked out may stay in the text. Collapsing goes the other way for the
 * server, the root and the user's folder.
 */
#include "qo/app/Placeholders.h"

#include <cstdio>

#include "qo/document/DocUrl.h"

namespace {
// Scheme types of CDocUrl whose addresses carry a symbol after a vertical bar.
constexpr int kUrlTypeOHttp = 4;
constexpr int kUrlTypeOHttps = 5;
constexpr int kDefaultSymbolCount = 6;
}  // namespace

std::string ReplaceAllText(const std::string& text, const std::string& from,
                           const std::string& to) {
  if (from.empty()) return text;
  std::string out = text;
  for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
    out.replace(at, from.size(), to);
  return out;
}

std::string SymbolWithoutExchange(const std::string& symbol) {
  const std::string plain = symbol.substr(0, symbol.find('|'));
  const size_t dot = plain.rfind('.');
  return dot == std::string::npos ? std::string() : plain.substr(0, dot);
}

std::string ExpandPlaceholderText(const std::string& text, const std::string* pSymbol,
                                  const CPlaceholderValues& values) {
  CDocUrl url;
  const bool parsed = url.Parse(text);
  std::string out = text;

  // The user's folder goes in once: not into a path that has it already, nor into a temporary.
  const std::string userFolder = "\\User" + values.userIdPart;
  if (out.find(userFolder) == std::string::npos && out.find(".tmp") == std::string::npos) {
    // With the part "\ann", "C:\QO\User\a.xml" becomes "C:\QO\User\ann\a.xml". This runs before
    // the bracketed form is replaced, because the "\User" that one brings in would otherwise get
    // the folder twice.
    if (!values.userIdPart.empty()) out = ReplaceAllText(out, "\\User", userFolder);
    out = ReplaceAllText(out, "\\[QOZ.USER]", userFolder);
  }

  out = ReplaceAllText(out, "[QOZ.HTMLSERVER]", values.htmlServer);
  out = ReplaceAllText(out, "[QOZ.INSTALLFOLDER]", values.installFolder);
  out = ReplaceAllText(out, "[QOZ.SYSTEMPAGEFOLDER]", values.systemPageFolder);
  out = ReplaceAllText(out, "[QOZ.MVKEY]", values.mvKey);

  if (pSymbol) {
    out = ReplaceAllText(out, "[QOZ.SYMBOL]", *pSymbol);
    const std::string unexch = SymbolWithoutExchange(*pSymbol);
    // A symbol without a full stop gives no short form, and the placeholder then stays.
    if (!unexch.empty()) out = ReplaceAllText(out, "[QOZ.SYMBOLUNEXCH]", unexch);
  }

  out = ReplaceAllText(out, "[QO.APPNAME]", values.appName);
  out = ReplaceAllText(out, "[QO.QOZAPPID]", values.appId);
  out = ReplaceAllText(out, "[QO.USERID]", values.userId);

  if (out.find("[QOZ.QOV]") != std::string::npos) {
    const std::string address = values.loginServerAddress ? values.loginServerAddress() : "";
    out = ReplaceAllText(out, "[QOZ.QOV]", address);
  }

  out = ReplaceAllText(out, "[VOSK.HTMLSERVER]", values.webServiceHost);

  // The scheme was read from the text before expansion, but the bar is searched after it, so the
  // tail of a symbol such as "2330.TW|1" is cut as well.
  if (parsed && (url.GetType() == kUrlTypeOHttp || url.GetType() == kUrlTypeOHttps)) {
    const size_t bar = out.find('|');
    if (bar != std::string::npos) out.resize(bar);
  }

  if (out.find("[QOZ.DEFSYMBOL") != std::string::npos && values.defaultSymbolText) {
    for (int i = 0; i < kDefaultSymbolCount; ++i) {
      const std::string list = values.defaultSymbolText(i);
      // The resource text may be a list; its first entry counts. The loop ends after the first
      // placeholder it could fill.
      const std::string first = list.substr(0, list.find(','));
      if (first.empty()) continue;
      char placeholder[32];
      std::snprintf(placeholder, sizeof placeholder, "[QOZ.DEFSYMBOL%d]", i);
      if (out.find(placeholder) == std::string::npos) continue;
      out = ReplaceAllText(out, placeholder, first);
      break;
    }
  }
  return out;
}

std::string CollapsePlaceholderText(const std::string& text, const CPlaceholderValues& values) {
  // An empty server or root changes nothing, since ReplaceAllText ignores an empty search text.
  std::string out = ReplaceAllText(text, values.htmlServer, "[QOZ.HTMLSERVER]");
  out = ReplaceAllText(out, values.installFolder, "[QOZ.INSTALLFOLDER]");
  return ReplaceAllText(out, "User" + values.userIdPart, "[QOZ.USER]");
}
