// The data-service manager's download of a changed configuration file: one GET over the
// internet client with the system's proxy settings, a bounded answer, the old file kept in the
// backup folder and the new one put in its place whole.
#include <string>

#include "qo/base/AppLog.h"
#include "qo/session/MgrQov.h"
#include "qoUtil/URLRespStrUtil.h"
#include "win/Path.h"

namespace {

// A configuration file is small; a bigger answer is no configuration file.
constexpr unsigned long kConfigMaxBytes = 16 * 1024 * 1024;

bool FetchConfigFile(const std::string& url, std::string& body) {
  std::string error;
  body = CURLRespStrUtil::GetRespStr(url, error, std::string(), kConfigMaxBytes);
  return error.empty();
}

}  // namespace

BOOL CMgrQov::DownloadConfigFile(const std::string& url, const std::string& target,
                                 const std::string& backup) {
  std::string body;
  if (!FetchConfigFile(url, body)) {
    QoLog().Write(QOLOG_ERROR, "MgrQov DownloadConfigFile: %s failed", url.c_str());
    return FALSE;
  }
  const std::string native = win::NativePath(target);
  const size_t slash = native.find_last_of('/');
  if (slash != std::string::npos) win::CreateDirectories(native.substr(0, slash), 0755);
  // The file as it was stays in the backup folder.
  std::string old;
  if (!backup.empty() && win::ReadFileBytes(native, old))
    win::WriteFileAtomic(win::NativePath(backup) + "/" + native.substr(slash + 1), old, 0644);
  if (!win::WriteFileAtomic(native, body, 0644)) {
    QoLog().Write(QOLOG_ERROR, "MgrQov DownloadConfigFile: %s cannot be written", target.c_str());
    return FALSE;
  }
  return TRUE;
}
