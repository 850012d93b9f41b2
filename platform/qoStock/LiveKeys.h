#pragma once
// (internal) The live keys of the UI thread, filed by the upper-case forms of their id and read
// id, so that a notice reaches the keys of its symbol without a walk over every key. A key files
// itself when it is made and again whenever its id or read id changes; it leaves at destruction
// or when it becomes a detached copy.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CStockKey;

class CLiveKeys {
 public:
  static CLiveKeys& Instance();
  CLiveKeys();

  // Adds the key (or files it again under its current names).
  void File(CStockKey* key);
  void Remove(CStockKey* key);
  bool Contains(const CStockKey* key) const { return m_names.count(key) != 0; }
  size_t Size() const { return m_names.size(); }

  // The keys whose id or read id is the text, letter case ignored (each once); valid until the
  // next File or Remove. The last text asked for is remembered: the hub hands a notice to a
  // window's keys and to the library's walk one after the other.
  const std::vector<CStockKey*>& Find(std::string_view id) const;

  // Every live key, in no particular order.
  std::vector<CStockKey*> All() const;

 private:
  using Names = std::array<std::string, 2>;  // upper-case id and read id ("" when the same)
  static Names NamesOf(const CStockKey& key);
  void Unfile(CStockKey* key, const Names& names);

  std::unordered_map<const CStockKey*, Names> m_names;
  std::unordered_map<std::string, std::vector<CStockKey*>> m_byName;
  uint64_t m_nChanges = 0;  // File and Remove calls that changed something

  // A filter of the names filed (two bits of a small table per name): most notices name a
  // symbol that no key follows, and the filter tells so without a look into the table. A name
  // that leaves keeps its bits until enough have left that the filter is made again.
  static constexpr size_t kFilterBits = 8192;
  static uint32_t NameHash(std::string_view upper);
  bool MayHold(uint32_t hash) const;
  void FilterAdd(const std::string& upper);
  void RebuildFilter();
  std::array<uint64_t, kFilterBits / 64> m_filter{};
  size_t m_nLeftSinceFilter = 0;  // names unfiled since the filter was made

  // The last Find: its text as given, the changes count then and its answer.
  mutable std::string m_lastID;
  mutable uint64_t m_nLastChanges = ~uint64_t{0};
  mutable const std::vector<CStockKey*>* m_pLast = nullptr;
};
