/*
 * Keeps bookmarks in an XML file of categories, folders and items. A change takes one of two ways:
 * open the document, alter its nodes and save it, or rebuild the whole text from records in
 * SaveCategories. Both end in WriteText, which converts UTF-8 to the file's code page. On the
 * first way pugixml escapes values when it saves; on the second the Escape functions have to do
 * it. Categories are addressed by their position among the root's elements, and a BMNode is valid
 * only while the CXmlDoc it came from lives. The free functions at the end apply CBookmarkFile to
 * the user's own file.
 */
#include "qo/document/BookmarkStore.h"

#include <cctype>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/document/BookmarkDlgs.h"
#include "qo/document/ProgramConfig.h"
#include "qo/document/UserFolders.h"
#include "qoCommon/QoCommon.h"
#include "qoCommon/QoLang.h"
#include "qoCommon/QoModal.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextCase.h"
#include "win/Wnd.h"

namespace {

constexpr char kBigDeclaration[] = "<?xml version='1.0' encoding='big5' ?>";
constexpr char kGbDeclaration[] = "<?xml version='1.0' encoding='gb2312' ?>";
constexpr UINT kBig5 = 950;
constexpr UINT kGb = 936;

// Wraps the raw pointer in a pugixml handle, which owns nothing. A null pointer gives an empty
// node that tests false.
pugi::xml_node BMNodeOf(BMNode node) { return pugi::xml_node(node); }

// The encoding named here must match GetBookmarkCodePage, which WriteText uses for the bytes; both
// follow IsTraditionChinese. If they differed, a reader would decode the Chinese text wrongly.
const char* BMDeclaration() { return IsTraditionChinese() ? kBigDeclaration : kGbDeclaration; }

// The search goes on behind the inserted text, so a replacement may contain what it replaces. In
// "a&b" the hit is at 1, "&amp;" is put in, and the next search starts at 6, on the "b". "from"
// must not be empty, since an empty string is found at every position and the loop would not end.
std::string BMReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Raw line breaks and tabs in an attribute would read back as blanks.
std::string BMEscapeBlanks(std::string text) {
  // This step has to come after the ampersands have been replaced, or "&#10;" would turn into
  // "&amp;#10;" and read back as those characters.
  text = BMReplaceAll(text, "\t", "&#9;");
  text = BMReplaceAll(text, "\n", "&#10;");
  return BMReplaceAll(text, "\r", "&#13;");
}

bool BMIsFolderTag(const char* tag) { return win::EqualNoCase(tag, "folder"); }

// This list defines the category index used throughout: comments and text between elements do not
// count, but an element of any name does. Code that takes or returns an nIndex must count this
// same way.
std::vector<pugi::xml_node> BMElementChildren(const pugi::xml_node& node) {
  std::vector<pugi::xml_node> out;
  for (const pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element) out.push_back(child);
  return out;
}

// Folders nest three deep through the dialogs; a hand-made file may go further, but not without
// end (the readers recurse).
constexpr int kReadDepthLimit = 64;

// Turns the children of a node into records, in file order. An element that is not a folder is
// read as an item, whatever its tag.
void BMReadChildren(const pugi::xml_node& node, CBMFolder& target, int nDepth) {
  for (const pugi::xml_node child : BMElementChildren(node)) {
    if (BMIsFolderTag(child.name())) {
      auto folder = std::make_unique<CBMFolder>(kBMFolderKind, child.attribute("Name").value());
      // A folder without a name is dropped along with all it contains, as this comes before the
      // recursion.
      if (folder->m_strName.empty()) continue;
      // At the limit the folder itself is kept, but its content is not read.
      if (nDepth < kReadDepthLimit) BMReadChildren(child, *folder, nDepth + 1);
      target.m_children.push_back(std::move(folder));
    } else {
      auto item = std::make_unique<CBMItem>(child.attribute("Text").value(),
                                            child.attribute("Url").value());
      if (item->m_strText.empty() || item->m_strUrl.empty()) continue;
      target.m_children.push_back(std::move(item));
    }
  }
}

// Looks for an item text at any depth and stops at the first match. Case is ignored, so "news" is
// found when "News" is stored. Unlike BMReadChildren it accepts only ITEM elements as items, and
// it searches folders whether or not they have a name.
bool BMTextIn(const pugi::xml_node& node, const std::string& text, int nDepth) {
  for (const pugi::xml_node child : BMElementChildren(node)) {
    if (win::EqualNoCase(child.name(), "ITEM")) {
      if (win::EqualNoCase(child.attribute("Text").value(), text)) return true;
    } else if ((win::EqualNoCase(child.name(), "FOLDER") ||
                win::EqualNoCase(child.name(), "CATEGORY")) &&
               nDepth < kReadDepthLimit) {
      if (BMTextIn(child, text, nDepth + 1)) return true;
    }
  }
  return false;
}

// Collects the folders alone, each with a pointer to its node, so that a bookmark can later be
// appended to that very node. The pointers do not keep the document alive.
void BMReadFolderTree(const pugi::xml_node& node, CBMDomFolder& target, int nDepth) {
  for (const pugi::xml_node child : BMElementChildren(node)) {
    if (!BMIsFolderTag(child.name())) continue;
    auto folder = std::make_unique<CBMDomFolder>();
    folder->m_strName = child.attribute("Name").value();
    folder->m_node = child.internal_object();
    if (folder->m_strName.empty()) continue;
    if (nDepth < kReadDepthLimit) BMReadFolderTree(child, *folder, nDepth + 1);
    target.m_children.push_back(std::move(folder));
  }
}

bool BMIsElementName(const std::string& text) {
  if (text.empty() || text.size() > 200) return false;
  // The casts matter because the character functions are undefined for negative values, which
  // bytes above 127 can have as plain char.
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (!std::isalpha(first) && first != '_') return false;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Slashes, brackets, quotes and colons all fail here, so "a/b" is refused while "_x-1" passes.
    if (!std::isalnum(u) && u != '_' && u != '-' && u != '.') return false;
  }
  return true;
}

// Returns the first match, or an empty node both when nothing matches and when the expression is
// malformed. Callers therefore need a single test and no exception handling.
pugi::xml_node BMSelect(const pugi::xml_node& from, const std::string& expression) {
  try {
    return from.select_node(expression.c_str()).node();
  } catch (const pugi::xpath_exception& e) {
    QoLog().Write(QOLOG_ERROR, "Bookmarks: bad expression %s: %s", expression.c_str(), e.what());
    return {};
  }
}

std::string BMDefaultCategories() {
  std::string text;
  for (UINT i = 0; i < 5; ++i) {
    // The names go straight into markup, between single quotes, so they must be escaped here; five
    // consecutive string ids supply them.
    text += "<CATEGORY Name='" +
            EscapeBookmarkName(win::LoadStringText(kBMFirstDefaultCategory + i)) +
            "'></CATEGORY>\n";
  }
  return text;
}

}  // namespace

// ---- Records ----

std::unique_ptr<CBMEntry> CBMItem::Clone() const {
  return std::make_unique<CBMItem>(m_strText, m_strUrl);
}

// The children are held by unique pointers, so a folder can be moved but not copied; Clone makes
// the deep copy. The source keeps its kind and is left without children.
CBMFolder::CBMFolder(CBMFolder&& other) noexcept
    : CBMEntry(other.m_nKind),
      m_strName(std::move(other.m_strName)),
      m_children(std::move(other.m_children)) {}

CBMFolder& CBMFolder::operator=(CBMFolder&& other) noexcept {
  m_nKind = other.m_nKind;
  m_strName = std::move(other.m_strName);
  m_children = std::move(other.m_children);
  return *this;
}

std::unique_ptr<CBMEntry> CBMFolder::Clone() const {
  auto copy = std::make_unique<CBMFolder>(m_nKind, m_strName);
  // Each child clones itself, so items and nested folders are copied down to the leaves and the
  // two trees share nothing.
  for (const auto& child : m_children) copy->m_children.push_back(child->Clone());
  return copy;
}

// ---- Escapes ----

std::string EscapeBookmarkText(const std::string& text) {
  std::string ampersand = win::LoadStringText(kBMCaptionAmpersand);
  // A replacement from the string table is used only if it holds no ampersand itself; otherwise
  // the standard entity is written. With a plain replacement the caption reads back with that text
  // in place of the ampersand.
  if (ampersand.empty() || ampersand.find('&') != std::string::npos) ampersand = "&amp;";
  std::string out = BMReplaceAll(text, "&", ampersand);
  out = BMReplaceAll(out, "\"", "&quot;");
  out = BMReplaceAll(out, "'", "&apos;");
  out = BMReplaceAll(out, "<", "&lt;");
  return BMEscapeBlanks(BMReplaceAll(out, ">", "&gt;"));
}

std::string EscapeBookmarkUrl(const std::string& url) {
  std::string out = BMReplaceAll(url, "\"", "&quot;");
  out = BMReplaceAll(out, "&", "&amp;");
  out = BMReplaceAll(out, "'", "&apos;");
  out = BMReplaceAll(out, "<", "&lt;");
  return BMEscapeBlanks(BMReplaceAll(out, ">", "&gt;"));
}

std::string EscapeBookmarkName(const std::string& name) {
  // The ampersand goes first, or it would break the entities added after it. "R&D's" becomes
  // "R&amp;D's" and then "R&amp;D&apos;s". The apostrophe matters because the writers put names
  // between single quotes.
  std::string out = BMReplaceAll(name, "&", "&amp;");
  out = BMReplaceAll(out, "'", "&apos;");
  out = BMReplaceAll(out, "\"", "&quot;");
  out = BMReplaceAll(out, "<", "&lt;");
  return BMEscapeBlanks(BMReplaceAll(out, ">", "&gt;"));
}

std::string EscapeAddedBookmarkUrl(const std::string& url) {
  std::string out = BMReplaceAll(url, "<", "&lt;");
  out = BMReplaceAll(out, ">", "&gt;");
  return BMReplaceAll(out, "&", "&amp;");
}

// Changes the records in place, and only the items: folder names stay plain because
// WriteBookmarkChildren escapes them as it writes. Run it once on plain records, as a second pass
// would escape the entities of the first.
void EscapeBookmarkFolder(CBMFolder& folder) {
  for (auto& child : folder.m_children) {
    if (child->IsFolder()) {
      EscapeBookmarkFolder(static_cast<CBMFolder&>(*child));
    } else {
      auto& item = static_cast<CBMItem&>(*child);
      item.m_strText = EscapeBookmarkText(item.m_strText);
      item.m_strUrl = EscapeBookmarkUrl(item.m_strUrl);
    }
  }
}

void EscapeBookmarkItems(CBMCategoryArray& categories) {
  for (CBMFolder& category : categories) EscapeBookmarkFolder(category);
}

// Expects item texts and addresses already escaped by EscapeBookmarkFolder, but folder names still
// plain. Mixing this up gives either broken markup or names with visible entities.
void WriteBookmarkChildren(std::string& text, const CBMFolder& folder) {
  for (const auto& child : folder.m_children) {
    if (!child) continue;
    if (child->IsFolder()) {
      const auto& sub = static_cast<const CBMFolder&>(*child);
      text += "<FOLDER Name='" + EscapeBookmarkName(sub.m_strName) + "'>\n";
      WriteBookmarkChildren(text, sub);
      text += "</FOLDER>\n";
    } else {
      const auto& item = static_cast<const CBMItem&>(*child);
      text += "<ITEM Text='" + item.m_strText + "' Url='" + item.m_strUrl + "' />\n";
    }
  }
}

// ---- The file ----

BOOL CBookmarkFile::Find(std::string& path) const {
  std::error_code ec;
  // With an error code the test does not throw, and a path that cannot be examined counts as
  // absent, as does a directory of that name.
  if (!m_strPath.empty() && std::filesystem::is_regular_file(win::NativePath(m_strPath), ec)) {
    path = m_strPath;
    return TRUE;
  }
  path.clear();
  return FALSE;
}

BOOL CBookmarkFile::Open(CXmlDoc& doc, BMNode* pRoot) const {
  // The root is cleared first, so every failure below leaves the caller with null. A caller that
  // only wants to know whether the file is acceptable may pass no pRoot.
  if (pRoot) *pRoot = nullptr;
  std::string path;
  if (!Find(path) || path.empty()) return FALSE;
  std::error_code ec;
  const auto size = std::filesystem::file_size(win::NativePath(path), ec);
  // The size is tested before parsing, so an oversized file is not read into memory. A size that
  // cannot be determined is refused too.
  if (ec || size > kBookmarkFileLimit) {
    QoLog().Write(QOLOG_WARNING, "OpenBookmarkDocument: %s is too big to be a bookmark file",
                  path.c_str());
    return FALSE;
  }
  if (!CXMLHelper::ParseXMLFile(path, doc)) {
    QoLog().Write(QOLOG_WARNING, "OpenBookmarkDocument: %s does not parse", path.c_str());
    return FALSE;
  }
  // XPath names are case-sensitive, so the root must be spelled BOOKMARK in capitals, while the
  // tags below it are compared without regard to case.
  const pugi::xml_node root = BMSelect(doc.GetDocument(), "/BOOKMARK");
  if (!root) return FALSE;
  if (pRoot) *pRoot = root.internal_object();
  return TRUE;
}

// Every save in this class ends here. The text must be UTF-8 and already carry its declaration.
// Failure is only logged; telling the user is left to the caller.
BOOL CBookmarkFile::WriteText(const std::string& utf8) const {
  const std::string bytes = win::ToCodePage(utf8, GetBookmarkCodePage());
  const std::string native = win::NativePath(m_strPath);
  const std::filesystem::path folder = std::filesystem::path(native).parent_path();
  if (!folder.empty() && !win::CreateDirectories(folder.string())) return FALSE;
  if (!win::WriteFileAtomic(native, bytes, 0600)) {
    QoLog().Write(QOLOG_ERROR, "CBookmarkFile: %s cannot be written", m_strPath.c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL CBookmarkFile::SaveDocument(CXmlDoc& doc) const {
  std::ostringstream out;
  // The default declaration of pugixml is switched off because BMDeclaration supplies the one that
  // names the code page. The output stays UTF-8 here, since WriteText does the conversion.
  doc.GetDocument().save(out, "\t", pugi::format_default | pugi::format_no_declaration,
                         pugi::encoding_utf8);
  return WriteText(std::string(BMDeclaration()) + "\n" + out.str());
}

BOOL CBookmarkFile::CreateDefault(const std::string& grantedXml) const {
  std::string existing;
  // An existing file is never replaced: FALSE is returned, even if that file would not open.
  if (Find(existing)) return FALSE;
  const std::string defaults = BMDefaultCategories();
  std::string text;
  if (!grantedXml.empty()) {
    // Trailing white space has to go first, because the next test looks at the last two
    // characters.
    text = grantedXml;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "/>") == 0) {
      // An element without content gets a start and an end tag around the defaults.
      text.erase(text.size() - 2);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      // "<BOOKMARK />" has by now been cut to "<BOOKMARK", so this closes the start tag, adds the
      // defaults and supplies the end tag.
      text += ">" + defaults + "</BOOKMARK>";
    } else {
      // The last end tag closes the outer element, so inserting before it puts the defaults behind
      // the granted entries. Text without an end tag is discarded in favour of the defaults alone.
      const size_t end = text.rfind("</");
      if (end == std::string::npos) {
        text = "<BOOKMARK>" + defaults + "</BOOKMARK>";
      } else {
        text.insert(end, defaults);
      }
    }
  } else {
    text = "<BOOKMARK>" + defaults + "</BOOKMARK>";
  }
  return WriteText(std::string(BMDeclaration()) + "\n" + text);
}

void CBookmarkFile::LoadCategories(CBMCategoryArray& categories) const {
  // The array is emptied before the file is opened, so a missing or refused file yields no
  // categories instead of the caller's old ones.
  categories.clear();
  CXmlDoc doc;
  BMNode root = nullptr;
  if (!Open(doc, &root)) return;
  for (const pugi::xml_node child : BMElementChildren(BMNodeOf(root))) {
    // A category without a name is kept, unlike a folder, so that positions in the array match the
    // indexes the other methods use.
    CBMFolder category(kBMCategoryKind, child.attribute("Name").value());
    BMReadChildren(child, category, 0);
    categories.push_back(std::move(category));
  }
}

BOOL CBookmarkFile::SaveCategories(CBMCategoryArray& categories, CWnd* pOwner) const {
  // The caller's array is altered here: afterwards its item texts and addresses are in escaped
  // form, even if the write fails.
  EscapeBookmarkItems(categories);
  // The file is rebuilt from the records alone, so comments, other attributes and entries skipped
  // on loading are not in the new file.
  std::string text = std::string(BMDeclaration()) + "\n<BOOKMARK>\n";
  for (const CBMFolder& category : categories) {
    text += "<CATEGORY Name='" + EscapeBookmarkName(category.m_strName) + "'>\n";
    WriteBookmarkChildren(text, category);
    text += "</CATEGORY>\n";
  }
  text += "</BOOKMARK>\n";
  if (!WriteText(text)) {
    qoShowMessage(pOwner ? pOwner->GetSafeHwnd() : nullptr, kBMMsgCannotWrite, 0);
    return FALSE;
  }
  return TRUE;
}

BOOL CBookmarkFile::FindCategory(const std::string& name, int& nIndex) const {
  nIndex = -1;
  CXmlDoc doc;
  BMNode root = nullptr;
  if (!Open(doc, &root)) return FALSE;
  const auto children = BMElementChildren(BMNodeOf(root));
  for (size_t i = 0; i < children.size(); ++i) {
    if (win::EqualNoCase(children[i].attribute("Name").value(), name)) {
      nIndex = static_cast<int>(i);
      return TRUE;
    }
  }
  return FALSE;
}

// FALSE also covers a file that does not open and an index out of range, so it means "not found"
// and does not prove that the file was searched.
BOOL CBookmarkFile::TextExists(const std::string& text, int nIndex) const {
  CXmlDoc doc;
  BMNode root = nullptr;
  if (!Open(doc, &root)) return FALSE;
  const auto children = BMElementChildren(BMNodeOf(root));
  if (nIndex < 0 || nIndex >= static_cast<int>(children.size())) return FALSE;
  return BMTextIn(children[static_cast<size_t>(nIndex)], text, 0) ? TRUE : FALSE;
}

BOOL CBookmarkFile::InsertCategory(const std::string& name, int& nIndex, CWnd* pOwner) const {
  CXmlDoc doc;
  BMNode rootNode = nullptr;
  if (!Open(doc, &rootNode)) return FALSE;
  pugi::xml_node root = BMNodeOf(rootNode);
  const int count = static_cast<int>(BMElementChildren(root).size());
  if (count >= kBookmarkMaxCategories) {
    ShowMessageBoxId(pOwner, kBMMsgTooManyCategories, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  int found = -1;
  // This parses the file a second time into a document of its own, so the nodes of "doc" stay
  // valid.
  if (FindCategory(name, found)) {
    ShowMessageBoxId(pOwner, kBMMsgNameTaken, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  pugi::xml_node category = root.append_child("CATEGORY");
  // The plain name is right here: pugixml escapes it on saving, and escaping it beforehand would
  // do so twice.
  category.append_attribute("Name") = name.c_str();
  if (!SaveDocument(doc)) return FALSE;
  // The new category is the last element, so the old count is its index: with three categories it
  // gets 3. On failure nIndex is left as the caller set it.
  nIndex = count;
  return TRUE;
}

BOOL CBookmarkFile::RenameCategory(int nIndex, const std::string& currentName,
                                   const std::string& newName, CWnd* pOwner) const {
  CXmlDoc doc;
  BMNode root = nullptr;
  if (!Open(doc, &root)) return FALSE;
  const auto children = BMElementChildren(BMNodeOf(root));
  if (nIndex < 0 || nIndex >= static_cast<int>(children.size())) return FALSE;
  // A name that differs only in case counts as unchanged, so "news" to "News" saves nothing.
  // Without this test FindCategory would find the category itself and report the name as taken.
  if (win::EqualNoCase(newName, currentName)) return FALSE;
  int found = -1;
  if (FindCategory(newName, found)) {
    ShowMessageBoxId(pOwner, kBMMsgNameTaken, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  pugi::xml_node category = children[static_cast<size_t>(nIndex)];
  pugi::xml_attribute attr = category.attribute("Name");
  if (!attr) attr = category.append_attribute("Name");
  attr.set_value(newName.c_str());
  return SaveDocument(doc);
}

BOOL CBookmarkFile::DeleteCategory(int nIndex) const {
  CXmlDoc doc;
  BMNode root = nullptr;
  if (!Open(doc, &root)) return FALSE;
  const auto children = BMElementChildren(BMNodeOf(root));
  if (nIndex < 0 || nIndex >= static_cast<int>(children.size())) return FALSE;
  // The categories behind the removed one move down by one, so indexes held by callers must be
  // adjusted after a successful delete.
  BMNodeOf(root).remove_child(children[static_cast<size_t>(nIndex)]);
  return SaveDocument(doc);
}

// The target must be a node of "doc", as LoadFolderTree supplies it. The document is written
// whole, so the file then holds what "doc" holds. If the save fails, the new item is still in the
// document.
BOOL CBookmarkFile::AddItem(CXmlDoc& doc, BMNode target, const std::string& text,
                            const std::string& url) const {
  if (!target || !doc.IsLoaded()) return FALSE;
  pugi::xml_node item = BMNodeOf(target).append_child("ITEM");
  item.append_attribute("Text") = text.c_str();
  item.append_attribute("Url") = url.c_str();
  return SaveDocument(doc);
}

BOOL CBookmarkFile::LoadFolderTree(CXmlDoc& doc, CBMDomFolder& root, int nIndex) const {
  // The tree is reset first, so on failure the caller sees an empty one and no pointers into an
  // earlier document.
  root = CBMDomFolder();
  BMNode rootNode = nullptr;
  if (!Open(doc, &rootNode)) return FALSE;
  const auto children = BMElementChildren(BMNodeOf(rootNode));
  if (nIndex < 0 || nIndex >= static_cast<int>(children.size())) return FALSE;
  const pugi::xml_node category = children[static_cast<size_t>(nIndex)];
  root.m_strName = category.attribute("Name").value();
  // The category's own node heads the tree, so a bookmark can also go directly into the category.
  root.m_node = category.internal_object();
  BMReadFolderTree(category, root, 0);
  return TRUE;
}

// ---- The program's file ----

UINT GetBookmarkCodePage() { return IsTraditionChinese() ? kBig5 : kGb; }

std::string GetBookmarkFilePath() { return GetUserFolders()->GetDataFolder() + "\\BookMark.xml"; }

BOOL FindBookmarkFile(std::string& path) { return CBookmarkFile(GetBookmarkFilePath()).Find(path); }

BOOL OpenBookmarkDocument(CXmlDoc& doc, BMNode* pRoot) {
  return CBookmarkFile(GetBookmarkFilePath()).Open(doc, pRoot);
}

// Builds the XPath of the granted bookmarks from the user's key, such as "//A1/BOOKMARK" for the
// key "A1". A missing, empty or unsuitable key, or a path that matches nothing in the
// configuration, gives the fixed path instead.
std::string GetGrantedBookmarkPath() {
  constexpr char kConfigured[] = "/Configuration/BOOKMARK";
  char buffer[1024] = {};
  if (!QOVGetUserExtraValue("", "FullMenuKey", buffer, sizeof(buffer))) return kConfigured;
  // The last byte is forced to zero so that making the string cannot run past the buffer when the
  // answer fills it.
  buffer[sizeof(buffer) - 1] = '\0';
  const std::string key = buffer;
  if (key.empty()) return kConfigured;
  // The key comes from the login answer: it names an element, never more of an expression.
  if (!BMIsElementName(key)) {
    QoLog().Write(QOLOG_INFO, "GetGrantedBookmarkPath: the user class is not an element name");
    return kConfigured;
  }
  const std::string path = "//" + key + "/BOOKMARK";
  CXmlDoc doc;
  if (!LoadProgramConfig(doc) || !BMSelect(doc.GetDocument(), path)) return kConfigured;
  return path;
}

BOOL GetGrantedBookmarkXml(std::string& text) {
  text.clear();
  CXmlDoc doc;
  if (!LoadProgramConfig(doc)) return FALSE;
  const pugi::xml_node node = BMSelect(doc.GetDocument(), GetGrantedBookmarkPath());
  if (!node) return FALSE;
  std::ostringstream out;
  // An element without content prints in the "/>" form, which CreateDefault has a branch for.
  node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
  text = out.str();
  return TRUE;
}

BOOL CreateDefaultBookmarkFile() {
  std::string granted;
  // The result can be ignored: on failure "granted" is empty, and CreateDefault then writes the
  // defaults alone.
  GetGrantedBookmarkXml(granted);
  return CBookmarkFile(GetBookmarkFilePath()).CreateDefault(granted);
}

void LoadBookmarkCategories(CBMCategoryArray& categories) {
  CBookmarkFile(GetBookmarkFilePath()).LoadCategories(categories);
}

BOOL SaveBookmarkCategories(CBMCategoryArray& categories, CWnd* pOwner) {
  return CBookmarkFile(GetBookmarkFilePath()).SaveCategories(categories, pOwner);
}

BOOL FindBookmarkCategory(const std::string& name, int& nIndex) {
  return CBookmarkFile(GetBookmarkFilePath()).FindCategory(name, nIndex);
}

BOOL BookmarkTextExists(const std::string& text, int nIndex) {
  return CBookmarkFile(GetBookmarkFilePath()).TextExists(text, nIndex);
}

void AddBookmarkCategory(int& nIndex, CWnd* pOwner) {
  // Set before the first exit, so -1 tells the caller that nothing was added, whether the dialog
  // was refused or cancelled or the insert failed.
  nIndex = -1;
  CDialogNestGuard guard;
  if (!guard.CanProceed(pOwner)) return;
  CBMNameDlg dlg(pOwner, "", CBMNameDlg::kNewCategory);
  if (qoDoModal(&dlg) != IDOK) return;
  InsertBookmarkCategory(dlg.GetName(), nIndex, pOwner);
}

BOOL InsertBookmarkCategory(const std::string& name, int& nIndex, CWnd* pOwner) {
  return CBookmarkFile(GetBookmarkFilePath()).InsertCategory(name, nIndex, pOwner);
}

BOOL RenameBookmarkCategory(int nIndex, const std::string& currentName, CWnd* pOwner) {
  const CBookmarkFile file(GetBookmarkFilePath());
  CXmlDoc doc;
  BMNode root = nullptr;
  if (!file.Open(doc, &root)) return FALSE;
  // The index is checked before the dialog appears, so the user is not asked for a name that has
  // nowhere to go. RenameCategory opens the file and checks again, as it may have changed while
  // the dialog was up.
  if (nIndex < 0 || nIndex >= static_cast<int>(BMElementChildren(BMNodeOf(root)).size()))
    return FALSE;
  CDialogNestGuard guard;
  if (!guard.CanProceed(pOwner)) return FALSE;
  CBMNameDlg dlg(pOwner, currentName, CBMNameDlg::kRenameCategory);
  if (qoDoModal(&dlg) != IDOK) return FALSE;
  return file.RenameCategory(nIndex, currentName, dlg.GetName(), pOwner);
}

BOOL DeleteBookmarkCategory(int nIndex) {
  return CBookmarkFile(GetBookmarkFilePath()).DeleteCategory(nIndex);
}

BOOL AddBookmarkItem(CXmlDoc& doc, BMNode target, const std::string& text, const std::string& url) {
  return CBookmarkFile(GetBookmarkFilePath()).AddItem(doc, target, text, url);
}

BOOL LoadBookmarkFolderTree(CXmlDoc& doc, CBMDomFolder& root, int nIndex) {
  return CBookmarkFile(GetBookmarkFilePath()).LoadFolderTree(doc, root, nIndex);
}
