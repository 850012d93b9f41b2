// The shipped resource tables: every id is given once, and the two editions of the resource
// library give the same ids. A later line of a string table silently replaces an earlier one, so
// an id given twice shows one of its texts on screens that meant the other.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kResources = QO_SHIPPED_RESOURCES;

// The tables of a resource library folder that are keyed by a number.
enum class Table { Strings, ToolBars, Menus };

struct TableFile {
  const char* name;
  Table table;
};
constexpr TableFile kTableFiles[] = {{"strings.txt", Table::Strings},
                                     {"toolbars.txt", Table::ToolBars},
                                     {"menus.txt", Table::Menus}};

bool IsId(const std::string& text) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return std::stoull(text) <= 0xFFFFFFFFull;
}

// Id -> the line numbers that give it, read with the loader's line rules (BOM, CR, blank lines
// and '#' comments; a string line is an id, a TAB and the text; a toolbar line starts with its id
// after optional blanks; a menu starts with "MENU", a TAB and its id).
std::map<std::string, std::vector<int>> ReadIds(std::istream& in, Table table) {
  std::map<std::string, std::vector<int>> ids;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (table != Table::Strings) line.erase(0, line.find_first_not_of(" \t"));
    if (line.empty() || line[0] == '#') continue;
    std::string first = line.substr(0, line.find('\t'));
    std::string id;
    if (table == Table::Menus) {
      if (first != "MENU" || first.size() == line.size()) continue;
      std::string rest = line.substr(first.size() + 1);
      id = rest.substr(0, rest.find('\t'));
    } else if (first.size() < line.size()) {
      id = first;
    }
    if (IsId(id)) ids[std::to_string(std::stoull(id))].push_back(number);
  }
  return ids;
}

std::map<std::string, std::vector<int>> ReadIds(const fs::path& file, Table table) {
  std::ifstream in(file, std::ios::binary);
  return ReadIds(in, table);
}

// "37226 (lines 888, 1093)" for each id given more than once.
std::string Duplicates(const std::map<std::string, std::vector<int>>& ids) {
  std::string out;
  for (const auto& [id, lines] : ids) {
    if (lines.size() < 2) continue;
    out += "\n  " + id + " (lines";
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? ", " : " ") + std::to_string(lines[i]);
    out += ")";
  }
  return out;
}

std::set<std::string> Keys(const std::map<std::string, std::vector<int>>& ids) {
  std::set<std::string> keys;
  for (const auto& entry : ids) keys.insert(entry.first);
  return keys;
}

TEST(ResourceTablesTest, TheCheckFindsAnIdGivenTwice) {
  struct Case {
    Table table;
    const char* text;
    const char* duplicates;
  } cases[] = {
      {Table::Strings,
       "\xEF\xBB\xBF"
       "1\tone\r\n# 1\tcomment\n2\ttwo\n01\tagain\n",
       "\n  1 (lines 1, 4)"},
      {Table::Strings, "1\tone\n 1\tnot a string line\n1 one\n12345678901\tlong\n", ""},
      {Table::ToolBars, "10\t1 2\n\t10\t3\n11\t4\n", "\n  10 (lines 1, 2)"},
      {Table::Menus, "MENU\t2\n\tITEM\t2\tx\nMENU\t3\nMENU\t2\n", "\n  2 (lines 1, 4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    EXPECT_EQ(Duplicates(ReadIds(in, c.table)), c.duplicates);
  }
}

TEST(ResourceTablesTest, EveryShippedTableGivesEachIdOnce) {
  ASSERT_TRUE(fs::is_directory(kResources)) << kResources;
  int tables = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kResources)) {
    for (const TableFile& file : kTableFiles) {
      if (!entry.is_regular_file() || entry.path().filename() != file.name) continue;
      ++tables;
      const auto ids = ReadIds(entry.path(), file.table);
      EXPECT_FALSE(ids.empty()) << entry.path();
      EXPECT_EQ(Duplicates(ids), "") << entry.path();
    }
  }
  // The two editions, the trading model's, the connector's and the program's string tables at
  // least.
  EXPECT_GE(tables, 5);
}

TEST(ResourceTablesTest, BothEditionsGiveTheSameIds) {
  for (const TableFile& file : kTableFiles) {
    SCOPED_TRACE(file.name);
    const auto traditional = Keys(ReadIds(kResources / "qoVersion" / file.name, file.table));
    const auto simplified = Keys(ReadIds(kResources / "qoVersionTWCN" / file.name, file.table));
    EXPECT_FALSE(traditional.empty());
    std::vector<std::string> onlyTraditional, onlySimplified;
    for (const auto& id : traditional)
      if (!simplified.count(id)) onlyTraditional.push_back(id);
    for (const auto& id : simplified)
      if (!traditional.count(id)) onlySimplified.push_back(id);
    EXPECT_EQ(onlyTraditional, std::vector<std::string>{}) << "missing from qoVersionTWCN";
    EXPECT_EQ(onlySimplified, std::vector<std::string>{}) << "missing from qoVersion";
  }
}

}  // namespace
