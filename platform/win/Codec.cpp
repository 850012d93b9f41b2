// Conversions through glibc's iconv. A descriptor is not safe to share between threads, so each
// thread keeps its own per direction.

#include "win/Codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace win {
namespace {

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";  // U+FFFD

const char* CharsetOf(UINT cp) {
  switch (cp) {
    case CP_BIG5:
      return "CP950";
    case CP_GBK:
      return "GBK";
    case CP_GB2312:
      return "GB2312";
    default:
      return nullptr;  // UTF-8
  }
}

// Length of the valid UTF-8 sequence at the start of s, or 0 when it is not one.
std::size_t Utf8SeqLen(std::string_view s) {
  if (s.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return 1;
  std::size_t len;
  uint32_t min;
  uint32_t cp;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, min = 0x80, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, min = 0x800, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, min = 0x10000, cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Length of the broken sequence at the start of s: its lead byte and the continuation bytes
// that follow it, up to the length the lead byte announces.
std::size_t BrokenSeqLen(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  const std::size_t want = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 1;
  std::size_t n = 1;
  while (n < want && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Replaces every broken sequence with U+FFFD.
std::string SanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  while (!s.empty()) {
    std::size_t n = Utf8SeqLen(s);
    if (n == 0) {
      out += kReplacementUtf8;
      s.remove_prefix(BrokenSeqLen(s));
    } else {
      out.append(s.substr(0, n));
      s.remove_prefix(n);
    }
  }
  return out;
}

class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (Ok()) iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as possible into out. Returns the number of input bytes consumed; stops at
  // the first byte sequence that cannot be converted (or the end).
  std::size_t Run(std::string_view in, std::string& out) {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
      char* dst = buf;
      std::size_t dstLeft = sizeof buf;
      std::size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, static_cast<std::size_t>(dst - buf));
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    // Flush any shift state (none for these charsets, but harmless).
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    return in.size() - srcLeft;
  }

 private:
  iconv_t m_cd;
};

Converter* GetConverter(const char* to, const char* from) {
  thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<Converter>> cache;
  auto& slot = cache[{to, from}];
  if (!slot) slot = std::make_unique<Converter>(to, from);
  return slot->Ok() ? slot.get() : nullptr;
}

std::string Encode(std::string_view text, const char* charset) {
  std::string out;
  Converter* conv = GetConverter(charset, "UTF-8");
  if (!conv) return SanitizeUtf8(text);
  out.reserve(text.size());
  while (!text.empty()) {
    text.remove_prefix(conv->Run(text, out));
    if (text.empty()) break;
    // A character the code page lacks, or a broken UTF-8 sequence: one '?' for it.
    std::size_t n = Utf8SeqLen(text);
    out += '?';
    text.remove_prefix(n ? n : BrokenSeqLen(text));
  }
  return out;
}

std::string Decode(std::string_view bytes, const char* charset) {
  std::string out;
  Converter* conv = GetConverter("UTF-8", charset);
  if (!conv) return SanitizeUtf8(bytes);
  out.reserve(bytes.size() * 3 / 2);
  while (!bytes.empty()) {
    bytes.remove_prefix(conv->Run(bytes, out));
    if (bytes.empty()) break;
    out += kReplacementUtf8;
    bytes.remove_prefix(1);
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t n = Utf8SeqLen(bytes);
    if (n == 0) return false;
    bytes.remove_prefix(n);
  }
  return true;
}

std::string ToCodePage(std::string_view text, UINT cp) {
  const char* cs = CharsetOf(cp);
  return cs ? Encode(text, cs) : SanitizeUtf8(text);
}

std::string FromCodePage(std::string_view bytes, UINT cp) {
  const char* cs = CharsetOf(cp);
  return cs ? Decode(bytes, cs) : SanitizeUtf8(bytes);
}

std::string Big5ToUtf8(std::string_view bytes) { return FromCodePage(bytes, CP_BIG5); }
std::string Utf8ToBig5(std::string_view text) { return ToCodePage(text, CP_BIG5); }
std::string Gb2312ToUtf8(std::string_view bytes) { return FromCodePage(bytes, CP_GB2312); }
std::string Utf8ToGb2312(std::string_view text) { return ToCodePage(text, CP_GB2312); }

std::size_t CodePageByteCount(std::string_view text, UINT cp) {
  return ToCodePage(text, cp).size();
}

std::string CutToBytes(std::string_view text, std::size_t maxBytes, UINT cp) {
  const std::string clean = SanitizeUtf8(text);
  std::string_view rest = clean;
  std::size_t used = 0;
  std::size_t keep = 0;
  const bool utf8 = CharsetOf(cp) == nullptr;
  while (!rest.empty()) {
    const std::size_t n = Utf8SeqLen(rest);  // never 0 after sanitising
    std::size_t cost = n;
    if (!utf8 && n > 1) cost = ToCodePage(rest.substr(0, n), cp).size();
    if (used + cost > maxBytes) break;
    used += cost;
    keep += n;
    rest.remove_prefix(n);
  }
  return clean.substr(0, keep);
}

}  // namespace win
