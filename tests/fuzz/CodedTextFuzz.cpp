// Coded tag-value texts of pushed reports and the message service: any text is split (or
// refused) without reading past its end; a map holds only tags of fields the text carries, with
// trimmed values, and reads back each field's first value.
// Libraries: qo_base
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "qo/base/CodedText.h"

namespace codedtextfuzz {

// The part read again by hand: for each piece between 0x07 with exactly one 0x06, the tag (a
// number held within int) and the first value given for it, blanks cut off both ends.
void CheckPart(const std::string& part, const CIntStringMap& map) {
  std::map<int, std::string> expected;
  size_t start = 0;
  while (start <= part.size()) {
    size_t stop = part.find(coded_text::kFieldEnd, start);
    if (stop == std::string::npos) stop = part.size();
    const std::string field = part.substr(start, stop - start);
    const size_t tagEnd = field.find(coded_text::kTagEnd);
    if (tagEnd != std::string::npos && field.find(coded_text::kTagEnd, tagEnd + 1) == std::string::npos) {
      long long n = std::strtoll(field.substr(0, tagEnd).c_str(), nullptr, 10);
      n = std::clamp<long long>(n, INT_MIN, INT_MAX);
      std::string value = field.substr(tagEnd + 1);
      const char* blanks = " \t\n\r\v\f";
      const size_t b = value.find_first_not_of(blanks);
      value = b == std::string::npos ? "" : value.substr(b, value.find_last_not_of(blanks) - b + 1);
      expected.emplace(static_cast<int>(n), value);
    }
    start = stop + 1;
  }
  QO_FUZZ_CHECK(static_cast<size_t>(map.GetCount()) == expected.size());
  for (const auto& [tag, value] : expected) {
    std::string got;
    QO_FUZZ_CHECK(map.Lookup(tag, got));
    QO_FUZZ_CHECK(got == value);
  }
}

}  // namespace codedtextfuzz

QO_FUZZ_TARGET(codedtext) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t mark = text.find(coded_text::kHeadEnd);
  std::unique_ptr<CIntStringMap> head = ParseCodedHead(text);
  QO_FUZZ_CHECK((head != nullptr) == (mark != std::string::npos && mark > 0));
  if (head) codedtextfuzz::CheckPart(text.substr(0, mark), *head);
  std::unique_ptr<CIntStringMap> body = ParseCodedBody(text);
  if (body) {
    QO_FUZZ_CHECK(head != nullptr);
    const std::string rest = text.substr(mark + 1);
    QO_FUZZ_CHECK(!rest.empty() && rest.find(coded_text::kHeadEnd) == std::string::npos);
    codedtextfuzz::CheckPart(rest, *body);
  }
}
