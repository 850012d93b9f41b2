#pragma once
// Form texts in log lines: the values of the account block (u0 to u9), the token (t1) and the
// certificate signature (ca0 to ca7) are replaced by "***" before the text is URL-decoded for
// the line; in the multi-market batch (a value "<Result>...") the account ids ("id", "aid") and
// the signature elements ("CA0" ...) read "***" too. Order fields and the time stamp stay
// readable.

#include <string>

// The form text as it may appear in a log line.
std::string FormatParamsForLog(const std::string& params);
