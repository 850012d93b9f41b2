#pragma once
// Form texts in log lines: the values of the account block (u0 to u9), the token (t1), the
// certificate signature (ca0 to ca7) and the bank's cookie of the bank-balance follow-up, every
// value of a page whose form is the signature, and the accounts and signatures inside the group
// text of the multi-group post are replaced by "***" before the text is URL-decoded for the
// line. Order fields and the time stamp stay readable.

#include <string>

// The form text as it may appear in a log line; the URL names the page the form goes to.
std::string FormatParamsForLog(const std::string& params, const std::string& url = std::string());
