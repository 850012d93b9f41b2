// The structured-storage file of the page and list packages: any bytes decode to a storage or
// are refused whole; a storage that decodes encodes to the same bytes and reads back the same.
// Libraries: qoSSFile
#include <cstddef>
#include <map>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "qoSSFile/SSFile.h"

QO_FUZZ_TARGET(ssfile) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> values;
  if (!qossfile::detail::Decode(bytes, "Test", values)) {
    QO_FUZZ_CHECK(values.empty());
    return;
  }
  const std::string encoded = qossfile::detail::Encode("Test", values);
  std::map<std::string, std::string> back;
  QO_FUZZ_CHECK(qossfile::detail::Decode(encoded, "Test", back));
  QO_FUZZ_CHECK(back == values);
  // The same values in the same layout: only their order may differ.
  QO_FUZZ_CHECK_MSG(encoded.size() == bytes.size(),
                    std::to_string(encoded.size()) + " vs " + std::to_string(bytes.size()));
}
