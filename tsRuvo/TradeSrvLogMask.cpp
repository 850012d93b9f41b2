#include "tsRuvo/TradeSrvLogMask.h"

#include <cstring>

#include "tsRuvo/TradeSrvText.h"

namespace {

bool IsSecretParam(const std::string& name) {
  auto digitsFrom = [&](size_t at) {
    if (name.size() <= at) return false;
    for (size_t i = at; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
  };
  if (name == "t1") return true;
  if (name.size() == 2 && name[0] == 'u' && digitsFrom(1)) return true;
  return name.compare(0, 2, "ca") == 0 && digitsFrom(2);
}

// Where a page's own parameters carry an account or a bank credential. The post names its page
// by URL or by API name (the socket path): both reduce to the name without folder and ".aspx".
enum class PageSecrets {
  None,
  WholeForm,      // every value is the customer's certificate signature
  RecordAccount,  // p1...pN are records joined by "|" whose field 0 is the order's account
  OneParam,       // the value of one parameter (secretParam)
};

struct PageSecretRule {
  const char* page;
  PageSecrets kind;
  const char* secretParam;
};

const PageSecretRule kPageSecretRules[] = {
    {"eCASignCheck", PageSecrets::WholeForm, nullptr},
    {"eMultiOrder", PageSecrets::RecordAccount, nullptr},
    {"eMultiCancelOrder", PageSecrets::RecordAccount, nullptr},
    {"eHKMultiOrder", PageSecrets::RecordAccount, nullptr},
    {"eHKMultiCancelOrder", PageSecrets::RecordAccount, nullptr},
    {"efMultiOrder", PageSecrets::RecordAccount, nullptr},
    {"efMultiCancelOrder", PageSecrets::RecordAccount, nullptr},
    {"eQueryAct", PageSecrets::OneParam, "p3"},        // the accounts of the login, joined
    {"eHKWithdraw", PageSecrets::OneParam, "p2"},      // the bank account paid into
    {"eHKBankBalance2", PageSecrets::OneParam, "p1"},  // the bank's cookie stands for the account
};

const PageSecretRule* FindPageSecretRule(const std::string& target) {
  std::string page = target.substr(0, target.find('?'));
  const size_t slash = page.rfind('/');
  if (slash != std::string::npos) page.erase(0, slash + 1);
  const size_t dot = page.size() >= 5 ? page.size() - 5 : std::string::npos;
  if (dot != std::string::npos && page.compare(dot, 5, ".aspx") == 0) page.erase(dot);
  for (const PageSecretRule& rule : kPageSecretRules)
    if (page == rule.page) return &rule;
  return nullptr;
}

bool IsRecordParam(const std::string& name) {
  return name.size() > 1 && name[0] == 'p' &&
         name.find_first_not_of("0123456789", 1) == std::string::npos && name != "p0";
}

// The group text of the multi-group post names accounts in "aid" and "id" and carries the
// signature in "<CA0>" to "<CA7>". Its values are XML-escaped, so no quote or "<" inside a value
// can end one early or fake a name.
std::string MaskGroupText(const std::string& text) {
  if (text.compare(0, 8, "<Result>") != 0) return text;
  std::string out = text;
  for (const char* key : {" aid='", " id='"}) {
    const size_t keyLength = std::strlen(key);
    for (size_t pos = 0; (pos = out.find(key, pos)) != std::string::npos;) {
      const size_t from = pos + keyLength;
      size_t end = out.find('\'', from);
      if (end == std::string::npos) end = out.size();
      out.replace(from, end - from, "***");
      pos = from + 3;
    }
  }
  for (size_t pos = 0; (pos = out.find("<CA", pos)) != std::string::npos;) {
    const size_t close = out.find('>', pos);
    if (close == std::string::npos) break;
    const std::string tag = out.substr(pos + 1, close - pos - 1);
    if (tag.size() < 3 || tag.find_first_not_of("0123456789", 2) != std::string::npos) {
      pos = close;
      continue;
    }
    size_t end = out.find("</" + tag + ">", close + 1);
    if (end == std::string::npos) end = out.size();
    out.replace(close + 1, end - close - 1, "***");
    pos = close + 4;
  }
  return out;
}

}  // namespace

std::string FormatParamsForLog(const std::string& params, const std::string& url) {
  const PageSecretRule* rule = FindPageSecretRule(url);
  const PageSecrets kind = rule ? rule->kind : PageSecrets::None;
  // Split the encoded text: its values carry no raw "&" or "=".
  std::string masked;
  size_t at = 0;
  while (at <= params.size()) {
    size_t end = params.find('&', at);
    if (end == std::string::npos) end = params.size();
    const std::string pair = params.substr(at, end - at);
    const size_t eq = pair.find('=');
    if (!masked.empty() || at > 0) masked += '&';
    if (eq == std::string::npos) {
      masked += DecodeFormValueForLog(pair);
    } else {
      const std::string name = pair.substr(0, eq);
      masked += DecodeFormValueForLog(name) + '=';
      if (kind == PageSecrets::WholeForm || IsSecretParam(name) ||
          (kind == PageSecrets::OneParam && name == rule->secretParam)) {
        masked += "***";
      } else if (kind == PageSecrets::RecordAccount && IsRecordParam(name)) {
        // The account up to the first "|" goes; the order fields stay readable.
        const std::string record = DecodeFormValueForLog(pair.substr(eq + 1));
        const size_t bar = record.find('|');
        masked += "***" + (bar == std::string::npos ? std::string() : record.substr(bar));
      } else {
        masked += MaskGroupText(DecodeFormValueForLog(pair.substr(eq + 1)));
      }
    }
    at = end + 1;
  }
  return masked;
}
