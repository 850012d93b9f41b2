#include "qoSSFile/SSFile.h"

#include <cstring>
#include <memory>

#include "win/Path.h"

namespace qossfile::detail {

namespace {

constexpr char kMagic[8] = {'Q', 'O', 'S', 'S', 'F', '1', '\r', '\n'};
constexpr uint32_t kMaxValues = 1u << 20;
constexpr uint32_t kMaxNameLength = 4096;

void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::string& text) {
  PutU32(out, static_cast<uint32_t>(text.size()));
  out += text;
}

class CReader {
 public:
  explicit CReader(const std::string& bytes) : m_bytes(bytes) {}
  bool U32(uint32_t& value) {
    if (m_bytes.size() - m_pos < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i)
      value |= static_cast<uint32_t>(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
    m_pos += 4;
    return true;
  }
  bool Text(std::string& text, uint32_t limit) {
    uint32_t length = 0;
    if (!U32(length) || length > limit || m_bytes.size() - m_pos < length) return false;
    text.assign(m_bytes, m_pos, length);
    m_pos += length;
    return true;
  }
  bool AtEnd() const { return m_pos == m_bytes.size(); }

 private:
  const std::string& m_bytes;
  size_t m_pos = sizeof kMagic;
};

}  // namespace

std::string Encode(const std::string& storage, const std::map<std::string, std::string>& values) {
  std::string out(kMagic, sizeof kMagic);
  PutText(out, storage);
  PutU32(out, static_cast<uint32_t>(values.size()));
  for (const auto& [name, data] : values) {
    PutText(out, name);
    PutText(out, data);
  }
  return out;
}

bool Decode(const std::string& bytes, const std::string& storage,
            std::map<std::string, std::string>& values) {
  values.clear();
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return false;
  CReader reader(bytes);
  std::string name;
  uint32_t count = 0;
  if (!reader.Text(name, kMaxNameLength) || name != storage || !reader.U32(count) ||
      count > kMaxValues)
    return false;
  for (uint32_t i = 0; i < count; ++i) {
    std::string key, data;
    if (!reader.Text(key, kMaxNameLength) || !reader.Text(data, UINT32_MAX) || values.count(key)) {
      values.clear();
      return false;
    }
    values.emplace(std::move(key), std::move(data));
  }
  if (!reader.AtEnd()) {
    values.clear();
    return false;
  }
  return true;
}

}  // namespace qossfile::detail

namespace {

class CSSFile final : public ISSFile {
 public:
  CSSFile(std::string path, std::string storage, bool bWrite)
      : m_path(std::move(path)), m_storage(std::move(storage)), m_bWrite(bWrite) {}

  bool Load() {
    std::string bytes;
    return win::ReadFileBytes(m_path, bytes) &&
           qossfile::detail::Decode(bytes, m_storage, m_values);
  }

  BOOL Exists(LPCSTR name) const override { return name && m_values.count(name) ? TRUE : FALSE; }
  BOOL Create(LPCSTR name) override {
    if (!m_bWrite || !name) return FALSE;
    m_values[name].clear();
    return TRUE;
  }
  DWORD Size(LPCSTR name) const override {
    auto it = name ? m_values.find(name) : m_values.end();
    return it == m_values.end() ? 0 : static_cast<DWORD>(it->second.size());
  }
  DWORD Read(LPCSTR name, void* buffer, DWORD length) const override {
    auto it = name ? m_values.find(name) : m_values.end();
    if (it == m_values.end() || !buffer) return 0;
    const DWORD n = std::min<DWORD>(length, static_cast<DWORD>(it->second.size()));
    std::memcpy(buffer, it->second.data(), n);
    return n;
  }
  DWORD Write(LPCSTR name, const void* data, DWORD length) override {
    if (!m_bWrite || !name || (!data && length)) return 0;
    m_values[name].assign(static_cast<const char*>(data), length);
    return length;
  }
  BOOL Commit() override {
    if (!m_bWrite) return FALSE;
    return win::WriteFileAtomic(m_path, qossfile::detail::Encode(m_storage, m_values)) ? TRUE
                                                                                       : FALSE;
  }
  void Release() override { delete this; }

 private:
  std::string m_path;
  std::string m_storage;
  bool m_bWrite;
  std::map<std::string, std::string> m_values;
};

}  // namespace

ISSFile* ssFileOpen(LPCSTR path, LPCSTR storage, int, int mode) {
  if (!path || !*path || !storage) return nullptr;
  if (mode == SSFILE_MODE_WRITE) return new CSSFile(path, storage, true);
  if (mode != SSFILE_MODE_READ) return nullptr;
  auto file = std::make_unique<CSSFile>(path, storage, false);
  if (!file->Load()) return nullptr;
  return file.release();
}
