// Settings files: every key of every section reads the same after another key is written, and the
// written key reads back.
// Libraries: platform_win
#include <map>
#include <string>
#include <utility>

#include "fuzz/FuzzTarget.h"
#include "win/Path.h"
#include "win/Profile.h"

QO_FUZZ_TARGET(ini) {
  const std::string file = qo::fuzz::WriteInput("fuzz.ini", data, size).string();

  std::map<std::pair<std::string, std::string>, std::string> before;
  for (const std::string& section : win::ProfileGetSections(file))
    for (const std::string& key : win::ProfileGetKeys(file, section))
      before.emplace(std::make_pair(section, key), win::ProfileGetString(file, section, key));

  // A key no input spells: the write appends a section of its own.
  const std::string section = "QoFuzz\x01Section", key = "Written", value = "報價 value";
  QO_FUZZ_CHECK(win::ProfileWriteString(file, section, key, value));
  for (const auto& [where, text] : before) {
    const std::string again = win::ProfileGetString(file, where.first, where.second, "\x02missing");
    QO_FUZZ_CHECK_MSG(again == text, "[" + where.first + "] " + where.second + ": \"" + text +
                                         "\" became \"" + again + "\"");
  }
  const std::string written = win::ProfileGetString(file, section, key);
  // A Big5 file stores what Big5 has; these characters are all in it.
  QO_FUZZ_CHECK_MSG(written == value, "written key reads \"" + written + "\"");
}
