// The hot-key file of mini and hidden mode ("minimode.xml"): any bytes give each index no key (0)
// or a usable one (1 to 254); writing one index keeps the key the other index read, and reads
// back as written.
// Libraries: miniVexaApp platform_win
#include <cstddef>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "miniVexaApp/MiniVexa.h"

namespace {

constexpr int kWrittenKey = 77;

bool Usable(int key) { return key == 0 || (key >= 1 && key <= 254); }

}  // namespace

QO_FUZZ_TARGET(hotkey) {
  const std::string file = qo::fuzz::WriteInput("minimode.xml", data, size).string();
  const int first = GetHotkey(0, file.c_str(), 1);
  const int second = GetHotkey(1, file.c_str(), 1);
  QO_FUZZ_CHECK_MSG(Usable(first), std::to_string(first));
  QO_FUZZ_CHECK_MSG(Usable(second), std::to_string(second));
  const int third = GetHotkey(2, file.c_str(), 1);
  QO_FUZZ_CHECK_MSG(Usable(third), std::to_string(third));

  QO_FUZZ_CHECK(SetHotkey(0, kWrittenKey, file.c_str(), 1));
  QO_FUZZ_CHECK_MSG(GetHotkey(0, file.c_str(), 1) == kWrittenKey,
                    std::to_string(GetHotkey(0, file.c_str(), 1)));
  QO_FUZZ_CHECK_MSG(
      GetHotkey(1, file.c_str(), 1) == second,
      std::to_string(second) + " became " + std::to_string(GetHotkey(1, file.c_str(), 1)));
}
