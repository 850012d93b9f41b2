/*
 * Keeps the fuzz targets in one process-wide table and hands an input to file-reading code as a
 * file.
 */
#include "fuzz/FuzzTarget.h"

#include <fstream>

namespace qo::fuzz {

namespace {
// Built on first use, so registering during static initialization works in any order.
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

// FreshScratch empties the folder, so each call deletes the previous call's file.
std::filesystem::path WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = FreshScratch() / name;
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

}  // namespace qo::fuzz
