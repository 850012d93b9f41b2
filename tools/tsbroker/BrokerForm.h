#pragma once
// A posted form (application/x-www-form-urlencoded) in the order its pairs were written. The
// escaped bytes are Big5, the connector's form character set; names and values are kept as UTF-8
// (a byte that is no Big5 character reads U+FFFD).

#include <string>
#include <utility>
#include <vector>

namespace tsbroker {

class CBrokerForm {
 public:
  // False when a pair has a bad escape ("%" not followed by two hex digits).
  bool Parse(const std::string& body);
  bool Has(const std::string& name) const;
  // The first value of the name, or an empty text.
  std::string Get(const std::string& name) const;
  const std::vector<std::pair<std::string, std::string>>& Pairs() const { return m_pairs; }

 private:
  std::vector<std::pair<std::string, std::string>> m_pairs;
};

// "+" is a blank, "%XX" a byte; false on a broken escape.
bool UrlDecode(const std::string& text, std::string* out);

// Whether a day (yyyymmdd) lies within the days a history page asks for (p0 the first, p1 the
// last, yyyymmdd); a page that names no days takes every day.
bool IsInFormDays(const CBrokerForm& form, const std::string& yyyymmdd);

// Splits a text at a separator; an empty text gives one empty field.
std::vector<std::string> SplitText(const std::string& text, char separator);

}  // namespace tsbroker
