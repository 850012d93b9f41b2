#pragma once
// The user's bookmark file ("BookMark.xml" of the user's data folder): categories (the root's
// children) holding folders and bookmarks. The file is the only state: every reader parses it
// when it needs it, every writer writes the whole file.
//
// Two models: the record tree (CBMCategoryArray) that the management and category order dialogs
// edit and the text writer writes, and the parsed document that the direct operations and the
// add dialog change and save back with the document writer.
//
// The file is the user's, but it is outside input: a file that does not parse, has another root
// or is larger than kBookmarkFileLimit is refused (nothing is changed, nothing is overwritten),
// and every writer composes the whole new file before it replaces the old one in one step.
// UI thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "win/Types.h"

class CWnd;
class CXmlDoc;

namespace pugi {
struct xml_node_struct;
}  // namespace pugi

// A node of a parsed bookmark document; it lives as long as its CXmlDoc.
using BMNode = pugi::xml_node_struct*;

constexpr int kBMItemKind = 4;
constexpr int kBMFolderKind = 5;
constexpr int kBMCategoryKind = 6;
// The limits the file's writers keep.
constexpr int kBookmarkMaxCategories = 20;
constexpr int kBookmarkMaxEntries = 30;
constexpr size_t kBookmarkNameBytes = 62;  // names and captions stay below this
// A bigger file is no bookmark file of ours.
constexpr size_t kBookmarkFileLimit = 4u << 20;

// The messages of the store and its dialogs.
constexpr UINT kBMMsgTooManyCategories = 62925;
constexpr UINT kBMMsgFolderFull = 62926;
constexpr UINT kBMMsgNameTaken = 62927;
constexpr UINT kBMMsgCannotWrite = 62928;
constexpr UINT kBMMsgNameTooLong = 62988;
constexpr UINT kBMMsgNameEmpty = 62989;
constexpr UINT kBMMsgTooDeep = 62995;
constexpr UINT kBMFirstDefaultCategory = 62990;  // 62990 to 62994
constexpr UINT kBMCaptionAmpersand = 62996;      // what "&" becomes in a saved caption

class CBMEntry {
 public:
  explicit CBMEntry(int nKind) : m_nKind(nKind) {}
  virtual ~CBMEntry() = default;
  CBMEntry(const CBMEntry&) = delete;
  CBMEntry& operator=(const CBMEntry&) = delete;
  BOOL IsFolder() const { return m_nKind != kBMItemKind; }
  // A deep copy.
  virtual std::unique_ptr<CBMEntry> Clone() const = 0;

  int m_nKind;
};

class CBMItem : public CBMEntry {
 public:
  CBMItem(std::string text, std::string url)
      : CBMEntry(kBMItemKind), m_strText(std::move(text)), m_strUrl(std::move(url)) {}
  std::unique_ptr<CBMEntry> Clone() const override;

  std::string m_strText;
  std::string m_strUrl;
};

class CBMFolder : public CBMEntry {
 public:
  explicit CBMFolder(int nKind = kBMCategoryKind, std::string name = {})
      : CBMEntry(nKind), m_strName(std::move(name)) {}
  CBMFolder(CBMFolder&& other) noexcept;
  CBMFolder& operator=(CBMFolder&& other) noexcept;
  std::unique_ptr<CBMEntry> Clone() const override;

  std::string m_strName;
  std::vector<std::unique_ptr<CBMEntry>> m_children;  // items and folders in order
};

// The categories, in file order.
using CBMCategoryArray = std::vector<CBMFolder>;

// A folder (or the category) of a parsed document, with its folders at every depth.
struct CBMDomFolder {
  std::string m_strName;
  BMNode m_node = nullptr;
  std::vector<std::unique_ptr<CBMDomFolder>> m_children;
};

// The operations on one bookmark file.
class CBookmarkFile {
 public:
  explicit CBookmarkFile(std::string path) : m_strPath(std::move(path)) {}
  const std::string& GetPath() const { return m_strPath; }

  // The path when the file exists, else empty and FALSE.
  BOOL Find(std::string& path) const;
  // FALSE when there is no file, it is too big, does not parse or has no "BOOKMARK" root.
  BOOL Open(CXmlDoc& doc, BMNode* pRoot) const;
  // The document back to the file with the edition's declaration.
  BOOL SaveDocument(CXmlDoc& doc) const;

  // The first file: the granted element's content (grantedXml, the element itself; empty for
  // none), then the five default categories. Never replaces an existing file.
  BOOL CreateDefault(const std::string& grantedXml) const;

  // The record model (emptied first; empty for an unreadable file).
  void LoadCategories(CBMCategoryArray& categories) const;
  // The whole file from the records (their texts escaped in place); message 62928 over pOwner
  // when it cannot be written.
  BOOL SaveCategories(CBMCategoryArray& categories, CWnd* pOwner) const;

  BOOL FindCategory(const std::string& name, int& nIndex) const;
  BOOL TextExists(const std::string& text, int nIndex) const;
  // Appends a category; messages 62925 (20 already) and 62927 (the name is taken).
  BOOL InsertCategory(const std::string& name, int& nIndex, CWnd* pOwner) const;
  // The category's new name, as the rename dialog gave it: FALSE when it is its name again
  // (ignoring case) or another category's (message 62927).
  BOOL RenameCategory(int nIndex, const std::string& currentName, const std::string& newName,
                      CWnd* pOwner) const;
  BOOL DeleteCategory(int nIndex) const;
  // Appends an ITEM to a FOLDER or CATEGORY node of doc and saves doc.
  BOOL AddItem(CXmlDoc& doc, BMNode target, const std::string& text, const std::string& url) const;
  // doc is parsed here and kept for the tree's nodes.
  BOOL LoadFolderTree(CXmlDoc& doc, CBMDomFolder& root, int nIndex) const;

 private:
  BOOL WriteText(const std::string& utf8) const;

  std::string m_strPath;
};

// The code page of the file's text (Big5 for the Taiwan edition, GB2312 for the mainland one);
// byte limits count in it.
UINT GetBookmarkCodePage();

// The program's bookmark file.
std::string GetBookmarkFilePath();
BOOL FindBookmarkFile(std::string& path);
BOOL OpenBookmarkDocument(CXmlDoc& doc, BMNode* pRoot);

// The XPath of the user's granted bookmark element of the rights document.
std::string GetGrantedBookmarkPath();
BOOL GetGrantedBookmarkXml(std::string& text);
BOOL CreateDefaultBookmarkFile();

void LoadBookmarkCategories(CBMCategoryArray& categories);
BOOL SaveBookmarkCategories(CBMCategoryArray& categories, CWnd* pOwner);
// The record escapes of the text writer, in place.
void EscapeBookmarkItems(CBMCategoryArray& categories);
void EscapeBookmarkFolder(CBMFolder& folder);
// The lines of a container's children.
void WriteBookmarkChildren(std::string& text, const CBMFolder& folder);

BOOL FindBookmarkCategory(const std::string& name, int& nIndex);
BOOL BookmarkTextExists(const std::string& text, int nIndex);
// Asks for a name (name dialog, mode 0) and appends the category; nIndex -1 unless added.
void AddBookmarkCategory(int& nIndex, CWnd* pOwner);
BOOL InsertBookmarkCategory(const std::string& name, int& nIndex, CWnd* pOwner);
// Asks for the new name (name dialog, mode 4); TRUE only when the file changed.
BOOL RenameBookmarkCategory(int nIndex, const std::string& currentName, CWnd* pOwner);
BOOL DeleteBookmarkCategory(int nIndex);
BOOL AddBookmarkItem(CXmlDoc& doc, BMNode target, const std::string& text, const std::string& url);
BOOL LoadBookmarkFolderTree(CXmlDoc& doc, CBMDomFolder& root, int nIndex);

// The escapes the text writer gives captions, addresses and names, and the add dialog's address
// escape (its entities undone by the opener's second decoding).
std::string EscapeBookmarkText(const std::string& text);
std::string EscapeBookmarkUrl(const std::string& url);
std::string EscapeBookmarkName(const std::string& name);
std::string EscapeAddedBookmarkUrl(const std::string& url);
