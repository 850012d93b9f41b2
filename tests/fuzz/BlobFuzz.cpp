// The page store's binary-to-text codec and the store on it: any bytes encode to a text without
// a zero byte or a quote that decodes to the same bytes; a text the decoder accepts re-encodes to
// a text of the same bytes; a text cut short decodes to a prefix of its bytes or is refused;
// through the store, inserted bytes load back, and a stored text that is not a valid encoding is
// refused with the store's message, never read past its end.
// The first input byte picks what the rest is (bytes or an encoded text), whether the store is
// used too, and where the text is cut.
// Libraries: qo_document
#include <cstddef>
#include <memory>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "qo/document/BlobStore.h"
#include "qo/document/SqliteDb.h"

namespace {

// Decodes text; false when the codec refuses it.
bool BlobDecode(const std::string& text, std::string& bytes) {
  try {
    CSqliteBinary binary;
    binary.SetText(text);
    const int n = binary.GetByteCount();
    bytes.assign(reinterpret_cast<const char*>(binary.GetBytes()), static_cast<std::size_t>(n));
    return true;
  } catch (const CppSQLite3Exception&) {
    return false;
  }
}

std::string BlobEncode(const std::string& bytes) {
  CSqliteBinary binary;
  binary.SetBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                  static_cast<int>(bytes.size()));
  return std::string(binary.GetText(), static_cast<std::size_t>(binary.GetTextLength()));
}

// The encoded form of bytes: no zero byte (it is stored as a terminated text) and no quote.
void BlobCheckEncoding(const std::string& bytes) {
  const std::string text = BlobEncode(bytes);
  QO_FUZZ_CHECK(!text.empty());
  QO_FUZZ_CHECK(text.find('\0') == std::string::npos && text.find('\'') == std::string::npos);
  std::string back;
  QO_FUZZ_CHECK(BlobDecode(text, back));
  QO_FUZZ_CHECK_MSG(back == bytes, std::to_string(bytes.size()) + " bytes came back as " +
                                       std::to_string(back.size()));
}

}  // namespace

QO_FUZZ_TARGET(blob) {
  if (size == 0) return;
  const bool isText = data[0] & 1;
  const bool useStore = (data[0] & 2) && size <= 1024;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string bytes = rest;  // what the store is given
  std::string text;          // what the store holds
  if (!isText) {
    BlobCheckEncoding(rest);
    text = BlobEncode(rest);
  } else {
    text = rest.substr(0, rest.find('\0'));
    if (BlobDecode(text, bytes))
      BlobCheckEncoding(bytes);
    else
      bytes.clear();
  }
  // A text cut anywhere: a prefix of what the whole decodes to, or refused.
  if (!bytes.empty() || !isText) {
    const std::size_t cut = text.empty() ? 0 : (data[0] >> 2) * 131u % text.size();
    std::string prefix;
    if (BlobDecode(text.substr(0, cut), prefix))
      QO_FUZZ_CHECK_MSG(
          bytes.compare(0, prefix.size(), prefix) == 0 && prefix.size() <= bytes.size(),
          "cut at " + std::to_string(cut));
  }
  if (!useStore) return;

  const std::string folder = qo::fuzz::FreshScratch().string();
  CBlobStore store;
  QO_FUZZ_CHECK(store.Open(folder, "fuzz.db") && store.EnsureTable());
  std::string message;
  QO_FUZZ_CHECK_MSG(store.Insert("inserted", rest, message), message);
  std::string loaded;
  if (rest.empty()) {
    // An empty entry counts as none.
    QO_FUZZ_CHECK(!store.Load("inserted", loaded, message));
  } else {
    QO_FUZZ_CHECK_MSG(store.Load(" inserted ", loaded, message) && loaded == rest, message);
  }

  // The input's text stored as it stands, as another writer or a damaged file would leave it.
  {
    CSqliteDb db;
    db.OpenFileInFolder(folder, "fuzz.db");
    CSqliteStatement stmt =
        db.Prepare("insert into tn_string_data(id, FileContent) values('raw', ?1)");
    stmt.BindValue(1, isText ? text : rest);
    stmt.Run();
  }
  std::string raw = isText ? text : rest;
  std::string expected;
  const bool accepted = BlobDecode(raw, expected) && !expected.empty();
  loaded.clear();
  message.clear();
  const bool ok = store.Load("raw", loaded, message);
  QO_FUZZ_CHECK_MSG(ok == accepted, message);
  if (ok)
    QO_FUZZ_CHECK(loaded == expected);
  else
    QO_FUZZ_CHECK_MSG(message.rfind("sqlcloth err : ", 0) == 0, message);
  store.Close();
}
