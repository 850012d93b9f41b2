#pragma once
// Fuzz targets of the file and message parsers. A target parses one input, saves again what it
// parsed and checks that the saved form reads back the same. Each target is built two ways: into
// test_fuzz, which replays the seed inputs under tests/fuzz/corpus/<target>/ as ordinary tests,
// and, with -DQO_FUZZ=ON (clang), into its own libFuzzer program fuzz_<target>.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qo::fuzz {

using TargetFn = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;
  TargetFn fn;
};

// Adds a target (at static initialisation); returns true so it can initialise a constant.
bool Register(const char* name, TargetFn fn);
const std::vector<Target>& Targets();

// A broken promise (a read-back that differs): the replay fails the test naming the input, the
// fuzzer stops with the input saved as a crash.
void Fail(const char* file, int line, const std::string& what);

// What a written XML text reads back as: the parser folds line ends and, in attributes, blanks.
inline std::string XmlFolded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    out += c;
  }
  return out;
}

// An empty folder for the files one input writes, made anew for every input.
std::filesystem::path FreshScratch();

// The input as the file `name` in a fresh scratch folder (a plain write: the fuzzer runs many
// inputs a second, and the file writer is not what is tested); returns its path.
std::filesystem::path WriteInput(const char* name, const std::uint8_t* data, std::size_t size);

}  // namespace qo::fuzz

#define QO_FUZZ_CHECK(cond)                                             \
  do {                                                                  \
    if (!(cond)) ::qo::fuzz::Fail(__FILE__, __LINE__, "failed: " #cond); \
  } while (0)

// QO_FUZZ_CHECK_MSG(cond, text): text (a std::string) says what differed.
#define QO_FUZZ_CHECK_MSG(cond, text)                                   \
  do {                                                                  \
    if (!(cond)) ::qo::fuzz::Fail(__FILE__, __LINE__, std::string("failed: " #cond ": ") + (text)); \
  } while (0)

// QO_FUZZ_TARGET(name) { ... body using data, size ... }
#define QO_FUZZ_TARGET(name)                                                           \
  static void QoFuzzTarget_##name(const std::uint8_t* data, std::size_t size);        \
  [[maybe_unused]] static const bool QoFuzzRegistered_##name =                         \
      ::qo::fuzz::Register(#name, &QoFuzzTarget_##name);                               \
  static void QoFuzzTarget_##name(const std::uint8_t* data, std::size_t size)
