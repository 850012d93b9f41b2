#pragma once
// What the login service tells of the report service: its report-server entry.

#include <string>

#include "win/Types.h"

// The report-server entry of the login service: its first text (the id the accounts are kept
// under) and its second. FALSE when login is required and the user is not logged in, or when
// the login service has no entry; the login service names none yet.
BOOL GetReportServerInfo(std::string& first, std::string& second, int nServerId,
                         BOOL bLoginRequired);
