// Broker answers as the transport decodes them: header lines ("Name: value"), an empty line,
// then the answer bytes. Whatever comes, decoding either gives the answer text (the bytes as
// they are when no header names gzip or M1) or fails with 8200, a text and no answer.
// Libraries: tsRuvo
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvTransport.h"
#include "win/TextCase.h"

namespace {

std::vector<std::string> FuzzPhrases() {
  std::vector<std::string> lines;
  for (int i = 0; i < 32; ++i) lines.push_back("fuzz phrase line " + std::to_string(i));
  return lines;
}

}  // namespace

QO_FUZZ_TARGET(tstransport) {
  static const bool acquired = GetTradeSrvCrypto().AcquireContext() == 0;
  QO_FUZZ_CHECK(acquired);
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find("\n\n");
  const std::string head = split == std::string::npos ? std::string() : input.substr(0, split);
  const std::string body = split == std::string::npos ? input : input.substr(split + 2);
  std::vector<std::string> headers;
  bool packedOrEncrypted = false;
  size_t at = 0;
  while (at < head.size()) {
    size_t end = head.find('\n', at);
    if (end == std::string::npos) end = head.size();
    const std::string line = head.substr(at, end - at);
    at = end + 1;
    const size_t colon = line.find(": ");
    if (colon == std::string::npos) continue;
    headers.push_back(line.substr(0, colon));
    headers.push_back(line.substr(colon + 2));
    const std::string name = win::LowerAscii(headers[headers.size() - 2]);
    if (name == "content-encoding" || name == "x-zw-encmethod") packedOrEncrypted = true;
  }
  CTradeSrvTransport transport(1, 1, "", FuzzPhrases());
  CTradeSrvPost post;
  post.m_answerBytes = body;
  if (transport.DecodeSocketAnswer(post, headers)) {
    QO_FUZZ_CHECK(post.m_errorCode == 0);
    if (!packedOrEncrypted) QO_FUZZ_CHECK(post.m_answer == body);
  } else {
    QO_FUZZ_CHECK(post.m_errorCode == 8200);
    QO_FUZZ_CHECK(!post.m_errorText.empty());
    QO_FUZZ_CHECK(post.m_answer.empty());
  }
}
