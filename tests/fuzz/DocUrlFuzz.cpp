// Document addresses: an address that parses is built again from its parts and parses to the
// same type, path and query (the help address too). The path of a system page reaches the
// resource files: a load serves only files inside the system folder or the user's copies, a
// saved copy lands inside the copies' folder and reads back, and a reset drops it.
// Libraries: qo_document qoRcFile
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz/FuzzTarget.h"
#include "qo/base/AppHost.h"
#include "qo/document/DocUrl.h"
#include "qoRcFile/QoRcFile.h"

namespace fs = std::filesystem;

namespace {

void DocUrlWrite(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string DocUrlFields(const CDocUrl& url) {
  return std::to_string(url.GetType()) + " \"" + url.GetPath() + "\" \"" + url.GetQuery() + "\"";
}

// The resource layer's folders under root: the installation's "System" and the user's copies,
// with files of the same names outside them and links that lead out.
void DocUrlSandbox(const fs::path& root) {
  const fs::path system = root / "System", user = root / "User";
  for (const char* name : {"Default", "Page/Default.qop", "Layout/Default.qoa", "a/b"})
    DocUrlWrite(system / name, std::string("INSIDE ") + name);
  for (const char* name : {"Default", "Page/Default.qop", "Layout/Default.qoa", "secret",
                           "User/secret", "User/Default", "System/secret"})
    DocUrlWrite(root / "out" / name, "OUTSIDE");
  DocUrlWrite(root / "secret", "OUTSIDE");
  DocUrlWrite(root / "Default", "OUTSIDE");
  DocUrlWrite(root / "Page/Default.qop", "OUTSIDE");
  fs::create_directories(user / "SysFile");
  std::error_code ec;
  fs::create_directory_symlink(root / "out", system / "link", ec);
  fs::create_directory_symlink(root / "out", user / "SysFile" / "link", ec);
  fs::create_symlink(root / "secret", system / "Page" / "Secret.qop", ec);
  qoRcSetSystemFolder(system.c_str(), TRUE);
  qoRCSetPath(user.c_str());
}

// Every file under root that is not inside the copies' folder and reads "SAVED".
std::string DocUrlStraySave(const fs::path& root) {
  std::error_code ec;
  const fs::path copies = root / "User" / "SysFile";
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_symlink() || !it->is_regular_file()) continue;
    const fs::path rel = it->path().lexically_relative(copies);
    if (!rel.empty() && *rel.begin() != "..") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::string text;
    std::getline(in, text);
    if (text == "SAVED") return it->path().string();
  }
  return {};
}

}  // namespace

QO_FUZZ_TARGET(docurl) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CDocUrl url;
  if (!url.Parse(text)) return;
  QO_FUZZ_CHECK(url.GetType() > URL_NONE && url.GetType() <= URL_HTTP2);
  QO_FUZZ_CHECK(url.GetText() == text);
  QO_FUZZ_CHECK(url.GetPath().find('?') == std::string::npos);

  // Built again from the parts. The plain web schemes build as the web addresses they stand for
  // (opened outside, not parsed again); "http-F10" does not build.
  const std::string built = CDocUrl::Build(url.GetType(), url.GetPath(), url.GetQuery());
  const std::string query = url.GetQuery().empty() ? "" : "?" + url.GetQuery();
  if (url.GetType() == URL_OHTTP || url.GetType() == URL_OHTTPS) {
    const std::string web = url.GetType() == URL_OHTTP ? "http://" : "https://";
    QO_FUZZ_CHECK_MSG(built == web + url.GetPath() + query, built);
  } else if (url.GetType() == URL_HTTP_F10) {
    QO_FUZZ_CHECK(built.empty());
  } else {
    CDocUrl again;
    QO_FUZZ_CHECK_MSG(again.Parse(built), built);
    QO_FUZZ_CHECK_MSG(again.GetType() == url.GetType() && again.GetPath() == url.GetPath() &&
                          again.GetQuery() == url.GetQuery(),
                      DocUrlFields(url) + " became " + DocUrlFields(again) + " via " + built);
    QO_FUZZ_CHECK_MSG(url.IsSameText(built), built);
    CDocUrl parts;
    QO_FUZZ_CHECK(parts.SetFromParts(url.GetType(), url.GetPath(), url.GetQuery()));
    QO_FUZZ_CHECK(parts.GetText() == built && parts.IsSame(url));
  }
  CDocUrl help;
  QO_FUZZ_CHECK(help.Parse(BuildHelpUrl(url.GetPath(), url.GetQuery())));
  QO_FUZZ_CHECK_MSG(help.GetType() == URL_OHTTP && help.GetSuffix() == "help" &&
                        help.GetPath() == url.GetPath() && help.GetQuery() == url.GetQuery(),
                    DocUrlFields(url) + " became " + DocUrlFields(help));

  if (url.GetType() != URL_PAGE) return;
  const std::string name = CAppHost::StripRcFilePlaceholder(url.GetPath());
  if (name.empty()) return;
  const fs::path root = qo::fuzz::FreshScratch();
  DocUrlSandbox(root);
  std::string bytes;
  if (qoRcLoadFile(name.c_str(), bytes))
    QO_FUZZ_CHECK_MSG(bytes.rfind("INSIDE ", 0) == 0, name + " served \"" + bytes + "\"");
  std::string message;
  if (qoRcSaveSysFile(name.c_str(), "SAVED", message)) {
    const std::string stray = DocUrlStraySave(root);
    QO_FUZZ_CHECK_MSG(stray.empty(), name + " saved to " + stray);
    bytes.clear();
    QO_FUZZ_CHECK_MSG(qoRcLoadFile(name.c_str(), bytes) && bytes == "SAVED", name);
    QO_FUZZ_CHECK_MSG(qoRcDoResetSysFileByName(name.c_str()), name);
    bytes.clear();
    QO_FUZZ_CHECK_MSG(!qoRcLoadFile(name.c_str(), bytes) || bytes != "SAVED", name);
  }
}
