#pragma once
// Form texts in log lines: the values of the account block (u0 to u9), the token (t1) and the
// certificate signature (ca0 to ca7), every value of a page whose form is the signature, and
// the accounts and signatures inside the group text of the multi-group post are replaced by
// "***" before the text is URL-decoded for the line; so is the account that leads each record
// (p1 to pN) of the batch order pages. Order fields and the time stamp stay readable.

#include <string>

// The form text as it may appear in a log line; the URL names the page the form goes to.
std::string FormatParamsForLog(const std::string& params, const std::string& url = std::string());
