/*
 * Keeps one process-wide copy of the authorisation text; a reload overwrites it, so references
 * handed out earlier show the new text.
 */
#include "qo/session/ExchAuth.h"

#include "QOVProxy/QOVProxy.h"

namespace {

std::string& Table() {
  static std::string text;
  return text;
}

}  // namespace

BOOL ReloadExchAuth() {
  char buffer[4096] = {};
  const BOOL found = QOVGetUserExtraValue("", "EXCHAUTH", buffer, sizeof buffer);
  Table() = found ? buffer : "";
  return found;
}

const std::string& GetExchAuthText() { return Table(); }
