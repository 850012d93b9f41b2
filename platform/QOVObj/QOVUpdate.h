#pragma once
// The login service's update side: the update list it announces (changed components,
// configuration files, system messages), the version and message checks, the confirmation of
// shown messages, server groups, and the three callbacks through which the service asks the
// program what it has installed.

#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"

// One entry of an update item: a file or title text, a time or version text, a URL or content
// text, and a fourth text.
struct CUpEntry {
  std::string m_strFile;
  std::string m_strTime;
  std::string m_strUrl;
  std::string m_strExtra;
};
// An update item: "SysMsgUpdate" carries system messages, other names are configuration files
// and components.
struct CUpItem {
  std::string m_strName;
  std::vector<CUpEntry> m_arrEntries;
};
using CUpItemVector = std::vector<CUpItem>;

// The service's current update list into items (replaced); empty until a publisher sets one.
BOOL QOVGetUpdateInfo(CUpItemVector& items);
// What the local service announces from now on (the update publisher's side: tools and tests).
void QOVSetUpdateInfo(const CUpItemVector& items);

// Asks the service for a version (message) check; the answer comes as notice type 5 (6) at the
// notice window. FALSE when no window takes notices.
BOOL QOVVersionCheck();
BOOL QOVMessageCheck();
// The system messages up to seq were shown to the user.
BOOL QOVMessageConfirm(unsigned seq);
// The last confirmed number; FALSE when none was confirmed since the service started.
BOOL QOVGetMessageConfirmed(unsigned* seq);

// Server groups of the quote engine: the local service has the one group "SIM". Default: back
// to it; Next (name): another group, refused when there is none of that name.
BOOL QOVServerGroupDefault();
BOOL QOVServerGroupNext(LPCSTR name);

// The program's answer to the service's question (key: a component name) into out (size
// bytes); non-zero when it answered.
using QOV_INFO_CALLBACK = int (*)(LPCSTR key, LPSTR out, int size, void* context);
constexpr int QOV_ASK_VERSION = 0;
constexpr int QOV_ASK_CONFIG = 1;
constexpr int QOV_ASK_SYSMSG = 2;
BOOL QOVSetVersionInfoCallback(QOV_INFO_CALLBACK callback, void* context);
BOOL QOVSetConfigInfoCallback(QOV_INFO_CALLBACK callback, void* context);
BOOL QOVSetSysMsgInfoCallback(QOV_INFO_CALLBACK callback, void* context);
// The service's side: asks the program through the callback of that kind. 0 and an empty text
// when none is set.
int QOVAskProgram(int kind, LPCSTR key, std::string& answer);

namespace qov {
// Forgets the update side (QOVFini).
void ResetUpdateState();
}  // namespace qov
