#pragma once
// Internal to the qo/session sources: what several of them share. Not for callers.

#include <cstddef>
#include <cstring>
#include <string>

#include "win/Types.h"

namespace session::detail {

// Resource texts and data set ids several managers use.
constexpr UINT kAskLogout = 37024;
constexpr UINT kDefaultDataSet = 10018;
// The application title.
constexpr UINT kAppTitleId = 57344;

// A fixed-size text field up to its first NUL.
inline std::string FieldText(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

}  // namespace session::detail
