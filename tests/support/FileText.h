#pragma once
// A file's bytes as they are on the disk; empty when it cannot be read.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text of every file in a folder (a log folder), one after another in the folder's order.
inline std::string ReadFolder(const std::filesystem::path& folder) {
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    all += ReadAll(entry.path());
  return all;
}

// What a run appends to a file that outlives it (a log): the file's size when marked, then the
// text written since. Empty where the file has shrunk below the mark.
class CFileMark {
 public:
  explicit CFileMark(std::filesystem::path path)
      : m_path(std::move(path)), m_from(ReadAll(m_path).size()) {}
  std::string Since() const {
    const std::string text = ReadAll(m_path);
    return m_from < text.size() ? text.substr(m_from) : std::string();
  }
  // The text since the mark, moving the mark to the file's end.
  std::string TakeNew() {
    const std::string text = ReadAll(m_path);
    const std::string fresh = m_from < text.size() ? text.substr(m_from) : std::string();
    m_from = text.size();
    return fresh;
  }

 private:
  std::filesystem::path m_path;
  std::size_t m_from;
};
