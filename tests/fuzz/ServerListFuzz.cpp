// Login server list: a list file that reads is written again by the list itself and reads back
// with the same servers (name, host, path, backup) in the same order; the number of servers is
// bounded by the bytes of the file.
// Libraries: qo_session platform_win
#include <cstring>
#include <fstream>
#include <string>

#include "QOVObj/QOVObj.h"
#include "fuzz/FuzzTarget.h"
#include "qo/session/QovServerList.h"
#include "qoCommon/QoLang.h"
#include "win/Codec.h"

namespace {

// The file is written in the code page of the user interface; a character it lacks is the
// writer's loss, not a reading fault.
bool HeldByCodePage(const char* field) {
  const UINT cp = IsTraditionChinese() ? win::CP_BIG5 : win::CP_GBK;
  return win::FromCodePage(win::ToCodePage(field, cp), cp) == field;
}

std::string RecordText(const QOV_SERVERINFO& r) {
  return std::string("Name='") + r.szName + "' IP='" + r.szHost + "' Path='" + r.szPath +
         "' Backup=" + std::to_string(r.nBackup);
}

}  // namespace

QO_FUZZ_TARGET(serverlist) {
  const std::string file = qo::fuzz::WriteInput("Qov.cfg", data, size).string();
  CQovServerList list(file);
  if (!list.Read()) return;
  // The smallest server element, <Qov IP='a' Path='b'/>, takes 22 bytes.
  QO_FUZZ_CHECK_MSG(static_cast<std::size_t>(list.GetCount()) * 22 <= size,
                    std::to_string(list.GetCount()) + " servers from " + std::to_string(size) +
                        " bytes");

  QO_FUZZ_CHECK(list.Write());
  CQovServerList again(file);
  QO_FUZZ_CHECK_MSG(again.Read(), "the written list does not read: " + list.BuildText());
  QO_FUZZ_CHECK_MSG(again.GetCount() == list.GetCount(),
                    std::to_string(list.GetCount()) + " servers became " +
                        std::to_string(again.GetCount()) + ": " + list.BuildText());
  for (int i = 0; i < list.GetCount() && i < again.GetCount(); ++i) {
    const QOV_SERVERINFO& a = *list.GetAt(i);
    const QOV_SERVERINFO& b = *again.GetAt(i);
    if (!HeldByCodePage(a.szName) || !HeldByCodePage(a.szHost) || !HeldByCodePage(a.szPath))
      continue;
    const bool same = std::strcmp(a.szName, b.szName) == 0 &&
                      std::strcmp(a.szHost, b.szHost) == 0 &&
                      std::strcmp(a.szPath, b.szPath) == 0 && a.nBackup == b.nBackup;
    QO_FUZZ_CHECK_MSG(same, RecordText(a) + " became " + RecordText(b));
  }
}
