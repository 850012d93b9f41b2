#pragma once
// Form texts in log lines: the values of the account block (u0 to u9), the token (t1) and the
// certificate signature (ca0 to ca7), the accounts and signatures inside the group text of the
// multi-group post, and what a page carries of accounts in its own parameters (every value of
// the signature check's form, field 0 of each record of the multi-record order pages, the
// account list of the account query, the bank account of a withdrawal and the bank's cookie)
// read "***". The rest is decoded for the line (Big5 form bytes shown as UTF-8); order fields and
// the time stamp stay readable. What is posted is never changed.

#include <string>

// The form text as it may appear in a log line; the target names the page the form goes to: its
// URL, or the API name of the socket path.
std::string FormatParamsForLog(const std::string& params, const std::string& url = std::string());
