#pragma once
// Per-user data protection: a secret sealed with it can be opened again only by the same user on
// the same machine. Here the seal is AES-256-GCM with a random key kept in the user's
// configuration folder (qozRuvo/protect.key, mode 0600, made on first use); the sealed bytes
// carry a four-byte mark and a version, a fresh 96-bit nonce and the 128-bit tag.
//
// Bytes in and out are held in std::string. Nothing here is logged.

#include <string>

#include "win/Types.h"

// Seals plain into sealed. FALSE when no key can be read or made.
BOOL CryptProtectData(const std::string& plain, std::string& sealed);
// Opens sealed into plain. FALSE, plain untouched, when the bytes are not a seal of this layer,
// were changed, or were sealed with another key.
BOOL CryptUnprotectData(const std::string& sealed, std::string& plain);

namespace win {
// True when the bytes start with the seal's mark (whether or not they open).
bool IsProtectedData(const std::string& bytes);
}  // namespace win
