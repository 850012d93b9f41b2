#pragma once
// The utility library's web request: one GET whose answer body comes back as text, over the
// internet client with the system's proxy settings, bounded in time and size. The strategy store
// and the embedded news read their JSON this way.

#include <string>

class CURLRespStrUtil {
 public:
  // The answer body of a GET of the address; error gets an empty text on success, else what
  // failed (a bad address, no connection, a status other than 200, a broken-off answer). A
  // non-empty key goes along as the request header "MVKEY" (the user's engine key; never
  // logged).
  static std::string GetRespStr(const std::string& url, std::string& error, const std::string& key);
  // The same with the answer bounded to nMaxBytes (0: the default 16 MiB).
  static std::string GetRespStr(const std::string& url, std::string& error, const std::string& key,
                                unsigned long nMaxBytes);
};
