/*
 * Keeps named values per symbol and per symbol type in two in-memory stores, each guarded by its
 * own mutex and backed by its own text file. A public call passes a lambda to WithValues or
 * WithTypeValues, which takes the lock, loads the file on first use and hands over the entry for
 * that key. Changes stay in memory until fnUpdateStockFile or fnUpdateSymbolFile serializes the
 * whole store, and fnReloadStockFile replaces both stores from disk. Escaping on write and
 * unescaping on read must stay exact mirrors, or saved values come back changed.
 */
#include "qoStock/StockData.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>

#include "QOLog/QOLog.h"
#include "qoStock/StockKey.h"
#include "win/Path.h"

namespace {

// The three kinds are separate maps, so one name can hold an int, a string array and an int array
// at once, and removing one leaves the others.
struct StockDataValues {
  std::map<std::string, int> ints;
  std::map<std::string, std::vector<std::string>> strings;
  std::map<std::string, std::vector<int>> intArrays;
};

using StockDataMap = std::map<std::string, StockDataValues>;

// The lock covers both the map and the loaded flag; references into the map are used only while it
// is held.
struct StockDataStore {
  std::mutex lock;
  StockDataMap bySymbol;
  bool loaded = false;
};

void StockDataLog(const std::string& text) {
  CQOLog log;
  log.Open(nullptr, "QO", "qoStock");
  // The text goes through "%s" so that a percent sign in a file path is not read as a format.
  log.Write(QOLOG_INFO, "%s", text.c_str());
}

std::string StockDataFolder() {
  // An empty variable counts as unset, here and for HOME below; the user database is asked last.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/qozRuvo";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  return home + "/.config/qozRuvo";
}

std::string StockDataFile() { return StockDataFolder() + "/stockdata"; }
// Values kept per symbol type (the key's type number stands in the symbol id's place).
std::string SymbolTypeDataFile() { return StockDataFolder() + "/symboltypedata"; }

// Leaves no raw tab or newline in a text, so in the file those two only separate fields and lines.
void StockDataEscape(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

// Reads escapes in pairs from the left: an escaped backslash followed by the letter t gives a
// backslash and a t, not a tab.
std::string StockDataUnescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the very end has no partner and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// Accepts a text only if all of it is a number in 32-bit range: "12x" stops at the x and is
// refused. The target is written only on success.
bool StockDataInt(const std::string& text, int* pValue) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  *pValue = static_cast<int>(v);
  return true;
}

// A line that does not parse is skipped: one damaged value does not lose the rest.
void StockDataParse(const std::string& bytes, StockDataMap& out) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    for (size_t start = 0;;) {
      const size_t tab = line.find('\t', start);
      // Without a further tab the length is npos, so substr takes the rest of the line.
      const size_t len = tab == std::string::npos ? tab : tab - start;
      // Unescaping comes after the split; done before, a tab inside a text would break its field
      // in two.
      f.push_back(StockDataUnescape(line.substr(start, len)));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (f.size() < 3 || f[0].empty()) continue;
    if (f[2] == "i") {
      int v = 0;
      if (f.size() == 4 && StockDataInt(f[3], &v)) out[f[0]].ints[f[1]] = v;
    } else if (f[2] == "s") {
      // The fields after the kind are the list: none gives an empty list, while a single empty
      // field gives a list of one empty string.
      out[f[0]].strings[f[1]].assign(f.begin() + 3, f.end());
    } else if (f[2] == "n") {
      std::vector<int> values;
      int v = 0;
      bool ok = true;
      for (size_t i = 3; i < f.size() && ok; ++i) {
        ok = StockDataInt(f[i], &v);
        values.push_back(v);
      }
      // One bad number drops this whole array, as a shortened list would shift the positions of
      // the rest.
      if (ok) out[f[0]].intArrays[f[1]] = std::move(values);
    }
  }
}

// The maps are sorted, so equal contents give equal bytes. A symbol whose values are all gone
// writes no line.
std::string StockDataSerialize(const StockDataMap& map) {
  std::string out = "# qoStock symbol data\n";
  auto head = [&](const std::string& id, const std::string& name, const char* kind) {
    StockDataEscape(out, id);
    out += '\t';
    StockDataEscape(out, name);
    out += '\t';
    out += kind;
  };
  for (const auto& [id, values] : map) {
    for (const auto& [name, v] : values.ints) {
      head(id, name, "i");
      out += '\t' + std::to_string(v) + '\n';
    }
    for (const auto& [name, list] : values.strings) {
      head(id, name, "s");
      for (const std::string& text : list) {
        out += '\t';
        StockDataEscape(out, text);
      }
      out += '\n';
    }
    for (const auto& [name, list] : values.intArrays) {
      head(id, name, "n");
      for (int v : list) out += '\t' + std::to_string(v);
      out += '\n';
    }
  }
  return out;
}

// Called with the store's lock held.
void StockDataLoad(StockDataStore& store, const std::string& file = StockDataFile()) {
  // Set before the read, so a file that cannot be read leaves an empty store and is not tried
  // again on each call.
  store.loaded = true;
  store.bySymbol.clear();
  std::string bytes;
  if (win::ReadFileBytes(file, bytes)) StockDataParse(bytes, store.bySymbol);
}

StockDataStore& Store() {
  static StockDataStore store;
  return store;
}

StockDataStore& TypeStore() {
  static StockDataStore store;
  return store;
}

// The caller holds the store's lock, which keeps the map still while it is turned into text.
bool WriteStore(StockDataStore& store, const std::string& file) {
  const std::string bytes = StockDataSerialize(store.bySymbol);
  // The folder is made first, since on a first save it may not exist; both modes give access to
  // the owner alone.
  if (!win::CreateDirectories(StockDataFolder(), 0700) || !win::WriteFileAtomic(file, bytes, 0600)) {
    StockDataLog("qoStock: the symbol data store file could not be written: " + file);
    return false;
  }
  return true;
}

template <typename Fn>
void WithTypeValues(CStockKey* pKey, Fn fn) {
  if (!pKey) return;
  StockDataStore& store = TypeStore();
  std::lock_guard<std::mutex> guard(store.lock);
  if (!store.loaded) StockDataLoad(store, SymbolTypeDataFile());
  // Keys of one type share an entry: type 3 is filed under "3", whatever the symbol.
  fn(store.bySymbol[std::to_string(pKey->GetSymbolType())]);
}

std::string StockDataId(CStockKey* pKey) {
  std::string id;
  if (pKey) pKey->GetID(id);
  return id;
}

// Runs fn on the symbol's entry under the lock. The mutex is not recursive, so fn must not call
// another function of this store, nor keep the reference it is given.
template <typename Fn>
void WithValues(CStockKey* pKey, Fn fn) {
  const std::string id = StockDataId(pKey);
  if (id.empty()) return;
  StockDataStore& store = Store();
  std::lock_guard<std::mutex> guard(store.lock);
  if (!store.loaded) StockDataLoad(store);
  // Even a lookup creates the entry; an empty one adds nothing to the file.
  fn(store.bySymbol[id]);
}

}  // namespace

void fnRemoveStockDataInt(CStockKey* pKey, const std::string& name) {
  WithValues(pKey, [&](StockDataValues& v) { v.ints.erase(name); });
}

void fnRemoveStockDataStrings(CStockKey* pKey, const std::string& name) {
  WithValues(pKey, [&](StockDataValues& v) { v.strings.erase(name); });
}

void fnRemoveStockDataInts(CStockKey* pKey, const std::string& name) {
  WithValues(pKey, [&](StockDataValues& v) { v.intArrays.erase(name); });
}

void fnSetStockDataInt(CStockKey* pKey, const std::string& name, int value) {
  WithValues(pKey, [&](StockDataValues& v) { v.ints[name] = value; });
}

// The first append creates the list and later ones keep their order; to replace a list, remove it
// and append anew.
void fnAppendStockDataString(CStockKey* pKey, const std::string& name, const std::string& value) {
  WithValues(pKey, [&](StockDataValues& v) { v.strings[name].push_back(value); });
}

void fnAppendStockDataInt(CStockKey* pKey, const std::string& name, int value) {
  WithValues(pKey, [&](StockDataValues& v) { v.intArrays[name].push_back(value); });
}

// A null pValue makes this a plain test for presence; when nothing is found, the target is left
// untouched.
BOOL fnGetStockDataInt(CStockKey* pKey, const std::string& name, int* pValue) {
  BOOL found = FALSE;
  WithValues(pKey, [&](StockDataValues& v) {
    auto it = v.ints.find(name);
    if (it == v.ints.end()) return;
    if (pValue) *pValue = it->second;
    found = TRUE;
  });
  return found;
}

BOOL fnGetStockDataStrings(CStockKey* pKey, const std::string& name,
                           std::vector<std::string>* pValues) {
  BOOL found = FALSE;
  WithValues(pKey, [&](StockDataValues& v) {
    auto it = v.strings.find(name);
    if (it == v.strings.end()) return;
    if (pValues) *pValues = it->second;
    found = TRUE;
  });
  return found;
}

BOOL fnGetStockDataInts(CStockKey* pKey, const std::string& name, std::vector<int>* pValues) {
  BOOL found = FALSE;
  WithValues(pKey, [&](StockDataValues& v) {
    auto it = v.intArrays.find(name);
    if (it == v.intArrays.end()) return;
    if (pValues) *pValues = it->second;
    found = TRUE;
  });
  return found;
}

// The key only has to be non-null: the values of all symbols are written, not just its own.
BOOL fnUpdateStockFile(CStockKey* pKey) {
  if (!pKey) return FALSE;
  StockDataStore& store = Store();
  // Under the lock, so two writers cannot leave the older content last.
  std::lock_guard<std::mutex> guard(store.lock);
  // Without this load, a save before any other call would replace the file with an empty store.
  if (!store.loaded) StockDataLoad(store);
  return WriteStore(store, StockDataFile()) ? TRUE : FALSE;
}

void fnReloadStockFile() {
  {
    // The inner block frees the first lock before the second is taken, so the two are never held
    // together and cannot deadlock.
    StockDataStore& store = Store();
    std::lock_guard<std::mutex> guard(store.lock);
    StockDataLoad(store);
  }
  StockDataStore& types = TypeStore();
  std::lock_guard<std::mutex> guard(types.lock);
  StockDataLoad(types, SymbolTypeDataFile());
}

void fnSymbolTypeSetInt(CStockKey* pKey, const std::string& name, int value) {
  WithTypeValues(pKey, [&](StockDataValues& v) { v.ints[name] = value; });
}

BOOL fnSymbolTypeGetInt(CStockKey* pKey, const std::string& name, int* pValue) {
  BOOL found = FALSE;
  WithTypeValues(pKey, [&](StockDataValues& v) {
    auto it = v.ints.find(name);
    if (it == v.ints.end()) return;
    if (pValue) *pValue = it->second;
    found = TRUE;
  });
  return found;
}

// Needs no key, since the file holds every type's values; it loads first for the same reason as
// fnUpdateStockFile.
BOOL fnUpdateSymbolFile() {
  StockDataStore& store = TypeStore();
  std::lock_guard<std::mutex> guard(store.lock);
  if (!store.loaded) StockDataLoad(store, SymbolTypeDataFile());
  return WriteStore(store, SymbolTypeDataFile()) ? TRUE : FALSE;
}
