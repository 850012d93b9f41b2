#pragma once
// Text bytes at file and wire boundaries. Inside the program text is UTF-8; files and records
// of the Chinese editions hold Big5 (code page 950) or GB2312/GBK bytes, and byte limits of
// captions and names count those bytes, not UTF-8 ones.

#include <cstddef>
#include <string>
#include <string_view>

#include "win/Types.h"

namespace win {

constexpr UINT CP_BIG5 = 950;      // Traditional Chinese (iconv "CP950")
constexpr UINT CP_GBK = 936;       // Simplified Chinese, GBK superset of GB2312
constexpr UINT CP_GB2312 = 20936;  // Simplified Chinese, strict GB2312 (EUC-CN)
constexpr UINT CP_UTF8 = 65001;

// Decoding replaces every byte that is not part of a valid character with U+FFFD (a broken UTF-8
// sequence counts once); encoding replaces every character the code page lacks, and every broken
// UTF-8 sequence, with '?'. Neither ever fails.
std::string Big5ToUtf8(std::string_view bytes);
std::string Utf8ToBig5(std::string_view text);
std::string Gb2312ToUtf8(std::string_view bytes);
std::string Utf8ToGb2312(std::string_view text);

// cp is one of CP_BIG5, CP_GBK, CP_GB2312, CP_UTF8; any other code page is treated as UTF-8.
std::string ToCodePage(std::string_view text, UINT cp);
std::string FromCodePage(std::string_view bytes, UINT cp);

// Number of bytes the UTF-8 text takes in the code page.
std::size_t CodePageByteCount(std::string_view text, UINT cp);
// The longest prefix of the UTF-8 text whose encoding fits in maxBytes, cut between
// characters (a double-byte character is never split). Returned as UTF-8.
std::string CutToBytes(std::string_view text, std::size_t maxBytes, UINT cp);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

}  // namespace win
