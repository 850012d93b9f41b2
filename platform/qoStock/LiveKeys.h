#pragma once
// (internal) The live keys of the UI thread, filed by the upper-case forms of their id and read
// id, so that a notice reaches the keys of its symbol without a walk over every key. A key files
// itself when it is made and again whenever its id or read id changes; it leaves at destruction
// or when it becomes a detached copy.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CStockKey;

class CLiveKeys {
 public:
  static CLiveKeys& Instance();

  // Adds the key (or files it again under its current names).
  void File(CStockKey* key);
  void Remove(CStockKey* key);
  bool Contains(const CStockKey* key) const { return m_names.count(key) != 0; }
  size_t Size() const { return m_names.size(); }

  // The keys whose id or read id is the text, letter case ignored (each once); into out, which
  // is cleared first.
  void Find(std::string_view id, std::vector<CStockKey*>& out) const;

  // Every live key, in no particular order.
  std::vector<CStockKey*> All() const;

 private:
  using Names = std::array<std::string, 2>;  // upper-case id and read id ("" when the same)
  static Names NamesOf(const CStockKey& key);
  void Unfile(CStockKey* key, const Names& names);

  std::unordered_map<const CStockKey*, Names> m_names;
  std::unordered_map<std::string, std::vector<CStockKey*>> m_byName;
};
