// Code-page text: decoding any bytes gives valid UTF-8 and what it decoded encodes back to the
// same text; UTF-8 text the code page can hold comes back unchanged from the code page; a cut to
// a byte budget fits the budget, keeps whole characters and is the longest that fits.
// The first input byte picks the code page and the budget, the rest is the text.
// Libraries: platform_win
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "win/Codec.h"

namespace {

std::string CodecHex(std::string_view s) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s.substr(0, 64)) {
    out += digits[c >> 4];
    out += digits[c & 15];
    out += ' ';
  }
  return out;
}

// Length of the character at the start of valid UTF-8.
std::size_t CodecCharLen(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

QO_FUZZ_TARGET(codec) {
  if (size == 0) return;
  static constexpr UINT kPages[] = {win::CP_BIG5, win::CP_GBK, win::CP_GB2312, win::CP_UTF8};
  const UINT cp = kPages[data[0] & 3];
  const std::size_t budget = data[0] >> 2;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string where = " (code page " + std::to_string(cp) + ")";

  // Any bytes: the decoder's output is valid UTF-8, and encoding it gives bytes that decode to the
  // same text. (Not always the same bytes: Big5 holds some characters under two codes, e.g. 兀 as
  // A461 and C94A, and encoding gives one of them.)
  const std::string decoded = win::FromCodePage(input, cp);
  QO_FUZZ_CHECK_MSG(win::IsValidUtf8(decoded), CodecHex(decoded) + where);
  if (decoded.find("\xEF\xBF\xBD") == std::string::npos) {
    const std::string encoded = win::ToCodePage(decoded, cp);
    const std::string again = win::FromCodePage(encoded, cp);
    QO_FUZZ_CHECK_MSG(again == decoded, CodecHex(input) + "-> " + CodecHex(encoded) + where);
  }

  // The input as UTF-8 text: when no character became '?', the code page held them all and the
  // text comes back unchanged (no trail byte of these code pages is '?').
  const std::string encoded = win::ToCodePage(input, cp);
  QO_FUZZ_CHECK(win::CodePageByteCount(input, cp) == encoded.size());
  if (win::IsValidUtf8(input) && std::count(encoded.begin(), encoded.end(), '?') ==
                                     std::count(input.begin(), input.end(), '?')) {
    const std::string back = win::FromCodePage(encoded, cp);
    QO_FUZZ_CHECK_MSG(back == input,
                      CodecHex(input) + "-> " + CodecHex(encoded) + "-> " + CodecHex(back) + where);
  }

  // The cut: a prefix of the (repaired) text, whole characters, within the budget, and one more
  // character would not fit.
  const std::string clean = win::FromCodePage(input, win::CP_UTF8);
  const std::string cut = win::CutToBytes(input, budget, cp);
  QO_FUZZ_CHECK(win::IsValidUtf8(cut));
  QO_FUZZ_CHECK_MSG(clean.compare(0, cut.size(), cut) == 0, CodecHex(cut) + where);
  QO_FUZZ_CHECK_MSG(win::CodePageByteCount(cut, cp) <= budget,
                    CodecHex(cut) + "budget " + std::to_string(budget) + where);
  if (cut.size() < clean.size()) {
    const std::size_t next = CodecCharLen(static_cast<unsigned char>(clean[cut.size()]));
    QO_FUZZ_CHECK_MSG(win::CodePageByteCount(clean.substr(0, cut.size() + next), cp) > budget,
                      CodecHex(cut) + "budget " + std::to_string(budget) + where);
  }
}
