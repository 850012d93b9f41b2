#pragma once
// Helpers of the page tests: forms split into names and values, sample accounts and signature,
// request records, and the answer and result texts around a page's data.

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvResult.h"

namespace pagetest {

using Pairs = std::vector<std::pair<std::string, std::string>>;

inline Pairs SplitForm(const std::string& text) {
  Pairs pairs;
  std::size_t from = 0;
  while (from <= text.size() && !text.empty()) {
    std::size_t amp = text.find('&', from);
    if (amp == std::string::npos) amp = text.size();
    const std::string pair = text.substr(from, amp - from);
    const std::size_t eq = pair.find('=');
    pairs.emplace_back(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
    from = amp + 1;
  }
  return pairs;
}

inline std::string Names(const Pairs& pairs) {
  std::string names;
  for (const auto& p : pairs) names += (names.empty() ? "" : ",") + p.first;
  return names;
}

inline std::string ValueOf(const Pairs& pairs, const std::string& name) {
  for (const auto& p : pairs)
    if (p.first == name) return p.second;
  return "<none>";
}

struct StockAccounts {
  CTradeSrvAccount a1, a2;
  StockAccounts() {
    a1.m_user = "A1";
    a1.m_text4 = "B1";
    a1.m_text2 = "C1";
    a1.m_password = "pw1";
    a1.m_marketType = 1;
    a2.m_user = "A2";
    a2.m_marketType = 1;
  }
  TradeSrvAccountList One() const { return {&a1}; }
  TradeSrvAccountList Two() const { return {&a1, &a2}; }
};

inline CTradeSrvSignature Signature() {
  CTradeSrvSignature sig;
  for (int i = 0; i < 7; ++i) sig.m_texts[static_cast<std::size_t>(i)] = "s" + std::to_string(i);
  return sig;
}

inline TradeSrvParamRecord Numbered(int count) {
  TradeSrvParamRecord r;
  for (int i = 0; i < count; ++i) r.push_back("v" + std::to_string(i));
  return r;
}

inline const char* const kAuth = "u0,u1,u3,u5,u6,u7,u8,u9,t0,t1";
inline const char* const kAuthPw = "u0,u1,u3,u4,u5,u6,u7,u8,u9,t0,t1";
inline const char* const kSig = "ca0,ca1,ca2,ca3,ca5,ca6,ca7";

inline std::string Join(std::initializer_list<std::string> parts) {
  std::string s;
  for (const auto& p : parts)
    if (!p.empty()) s += (s.empty() ? "" : ",") + p;
  return s;
}

inline std::string PNames(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += (i ? ",p" : "p") + std::to_string(i);
  return s;
}

inline const std::string kHead =
    "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='0'>\r\n\t<Data>\r\n"
    "\t\t<ServerTime>20240102 093000</ServerTime>\r\n";
inline const std::string kTail = "\t</Data>\r\n</Result>";

inline std::string Answer(const std::string& data) {
  return "<?xml version='1.0'?><Result ServerTime='20240102 093000'><Data>" + data +
         "</Data></Result>";
}

// A record of a result text: its F attributes and, per Detail element, that detail's.
using Fields = std::map<std::string, std::string>;
struct QueryRow {
  Fields fields;
  std::vector<Fields> details;
};

inline std::vector<QueryRow> QueryRowsOf(const CTradeSrvResult& result) {
  std::vector<QueryRow> rows;
  pugi::xml_document doc;
  if (!doc.load_string(result.WriteXmlText().c_str())) return rows;
  for (pugi::xml_node r : doc.child("Result").child("Data").child("Records").children("Record")) {
    QueryRow row;
    for (pugi::xml_attribute a : r.attributes()) row.fields[a.name()] = a.value();
    for (pugi::xml_node d : r.children("Detail")) {
      Fields detail;
      for (pugi::xml_attribute a : d.attributes()) detail[a.name()] = a.value();
      row.details.push_back(detail);
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace pagetest
