#pragma once
// What the login service tells of the report service: the report server's entry, and the
// message-service subscriptions of report windows.

#include <string>

#include "win/Types.h"

// The report server's id text (bid) and second text. Server id 0 names the report service's
// own entry; another id the message-service server that carries it (bid emptied and FALSE when
// none does). FALSE when login is required and the user is not logged in, or when the login
// service has no entry.
BOOL GetReportServerInfo(std::string& bid, std::string& text2, int nServerId, BOOL bLoginRequired);

// One holder more (add) or less of the message subscription (msgId, msgKey); FALSE when either
// text is empty.
BOOL SetReportSubscription(const std::string& msgId, const std::string& msgKey, BOOL bAdd);
