#include "fuzz/FuzzTarget.h"

namespace qo::fuzz {

namespace {
std::vector<Target>& Table() {
  static std::vector<Target> table;
  return table;
}
}  // namespace

bool Register(const char* name, TargetFn fn) {
  Table().push_back({name, fn});
  return true;
}

const std::vector<Target>& Targets() { return Table(); }

}  // namespace qo::fuzz
