#pragma once
// The exception logger's settings: the folder and file-name prefix of its crash reports. The
// reports themselves (dump and readable report of an exception nobody handles) come with the
// exception logger, which is not built yet.

#include <string>

class CExceptionLogger {
 public:
  // Keeps the folder ("//" becomes one backslash) and creates it with its parents.
  static void SetLogFolder(const std::string& folder);
  static void SetLogPrefix(const std::string& prefix);
  static std::string GetLogFolder();
  static std::string GetLogPrefix();
};
