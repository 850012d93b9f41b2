// The SQLite object layer: error texts, queries, tables, statements with bound values, and the
// binary-to-text codec.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "qo/document/SqliteDb.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// Runs fn and returns the exception it threw (code -1 when none).
template <typename Fn>
std::pair<int, std::string> Thrown(Fn fn) {
  // The text is copied into the pair while the exception is still alive. Other exception types
  // pass through and fail the test in gtest.
  try {
    fn();
  } catch (const CppSQLite3Exception& e) {
    return {e.ErrorCode(), e.ErrorMessage()};
  }
  return {-1, ""};
}

// Builds what Thrown returns for an error raised by the layer itself, so that code and full text
// are checked in one comparison.
std::pair<int, std::string> Own(const char* text) {
  return {CPPSQLITE_ERROR, std::string("CPPSQLITE_ERROR[1000]: ") + text};
}

class SqliteDbTest : public ::testing::Test {
 protected:
  // Deleting the old file first gives each test a new database; otherwise "create table" would
  // fail on the second run. Row 1 has a value in each column, row 2 has NULL everywhere but in id,
  // and the tests below rely on these two rows.
  void SetUp() override {
    m_folder = QoTestScratch() / "sqlite";
    fs::create_directories(m_folder);
    fs::remove(m_folder / "t.db");
    m_db.OpenFileInFolder(m_folder.string(), "t.db");
    m_db.RunStatement(
        "create table t(id integer, name text, price real, data blob);"
        "insert into t values(1, 'one', 1.5, x'00ff');"
        "insert into t values(2, null, null, null);");
  }
  fs::path m_folder;
  CSqliteDb m_db;
};

// The format is name, code in brackets, colon, detail. A null detail counts as empty, and a code
// without a known name, such as -3 or 999, is still printed with its number.
TEST(CppSQLite3Exception, MessageNamesTheCode) {
  EXPECT_STREQ(CppSQLite3Exception(SQLITE_BUSY, "locked").ErrorMessage(), "SQLITE_BUSY[5]: locked");
  EXPECT_STREQ(CppSQLite3Exception(SQLITE_RANGE, nullptr).ErrorMessage(), "SQLITE_RANGE[25]: ");
  EXPECT_STREQ(CppSQLite3Exception(SQLITE_ROW, "").ErrorMessage(), "SQLITE_ROW[100]: ");
  EXPECT_STREQ(CppSQLite3Exception(SQLITE_DONE, "x").ErrorMessage(), "SQLITE_DONE[101]: x");
  EXPECT_STREQ(CppSQLite3Exception(1000, "own").ErrorMessage(), "CPPSQLITE_ERROR[1000]: own");
  EXPECT_STREQ(CppSQLite3Exception(-3, "odd").ErrorMessage(), "UNKNOWN_ERROR[-3]: odd");
  EXPECT_STREQ(CppSQLite3Exception(999, "odd").ErrorMessage(), "UNKNOWN_ERROR[999]: odd");
  // A detail from SQLite's formatter is taken over and freed (the leak checker sees it).
  CppSQLite3Exception owned(SQLITE_ERROR, sqlite3_mprintf("near %s", "x"), true);
  EXPECT_STREQ(owned.ErrorMessage(), "SQLITE_ERROR[1]: near x");
  // Both objects are destroyed at the end of the test, so the copy must not end up freeing the
  // same buffer as its source.
  const CppSQLite3Exception copy = owned;
  EXPECT_STREQ(copy.ErrorMessage(), owned.ErrorMessage());
}

TEST_F(SqliteDbTest, QueryWalksRowsAndReadsColumns) {
  // RunQuery already stands on the first row when it returns, so values are read before any call
  // of Advance.
  CSqliteQuery q = m_db.RunQuery("select id, name, price, data from t order by id");
  ASSERT_FALSE(q.AtEnd());
  EXPECT_EQ(q.ColumnCount(), 4);
  EXPECT_EQ(q.ColumnIndex("price"), 2);
  EXPECT_STREQ(q.ColumnName(1), "name");
  EXPECT_STRCASEEQ(q.ColumnDeclaredType(1), "text");
  EXPECT_EQ(q.ColumnValueType(2), SQLITE_FLOAT);
  EXPECT_EQ(q.IntAt("id"), 1);
  EXPECT_EQ(q.Int64At(0), 1);
  EXPECT_STREQ(q.TextAt("name"), "one");
  EXPECT_DOUBLE_EQ(q.DoubleAt(2), 1.5);
  int length = 0;
  // The blob holds a zero byte, so its size can only be taken from length, not from a terminator.
  const unsigned char* blob = q.BlobAt(3, length);
  ASSERT_EQ(length, 2);
  EXPECT_EQ(blob[0], 0x00);
  EXPECT_EQ(blob[1], 0xFF);
  q.Advance();
  ASSERT_FALSE(q.AtEnd());
  EXPECT_TRUE(q.IsNullAt("name"));
  // The second argument is returned because the column is NULL; the numeric readers below follow
  // the same rule, by index or by name.
  EXPECT_STREQ(q.TextAt(1, "none"), "none");
  EXPECT_EQ(q.IntAt(2, -7), -7);
  EXPECT_DOUBLE_EQ(q.DoubleAt("price", 2.5), 2.5);
  q.Advance();
  EXPECT_TRUE(q.AtEnd());
  q.Release();

  // A query without rows is not an error: it is at its end from the start.
  EXPECT_TRUE(m_db.RunQuery("select id from t where id = 9").AtEnd());
}

TEST_F(SqliteDbTest, LayerErrors) {
  CSqliteQuery q = m_db.RunQuery("select id, name from t");
  // Two columns make 0 and 1 the valid indexes, so -1 and 2 test both sides. Column names are
  // matched by case: "ID" does not find "id".
  EXPECT_EQ(Thrown([&] { q.ColumnText(-1); }), Own("Invalid field index requested"));
  EXPECT_EQ(Thrown([&] { q.IntAt(2); }), Own("Invalid field index requested"));
  EXPECT_EQ(Thrown([&] { q.TextAt("ID"); }), Own("Invalid field name requested"));

  // The move takes the statement; the source is left without one.
  CSqliteQuery moved(std::move(q));
  // The new owner goes on at the row the source had reached, without running the query again.
  EXPECT_EQ(moved.IntAt(0), 1);
  EXPECT_EQ(Thrown([&] { q.AtEnd(); }), Own("Null Virtual Machine pointer"));
  EXPECT_EQ(Thrown([&] { q.Advance(); }), Own("Null Virtual Machine pointer"));

  // No row at all is an error for a scalar query, while a row whose value is NULL yields the
  // caller's default, here 42.
  EXPECT_EQ(Thrown([&] { m_db.QueryInteger("select id from t where id = 9"); }),
            Own("Invalid scalar query"));
  EXPECT_EQ(m_db.QueryInteger("select price from t where id = 2", 42), 42);
  EXPECT_EQ(m_db.QueryInteger("select count(*) from t"), 2);

  // SQLite's own failures carry its code and message.
  const auto syntax = Thrown([&] { m_db.RunQuery("select frm t"); });
  EXPECT_EQ(syntax.first, SQLITE_ERROR);
  EXPECT_NE(syntax.second.find("SQLITE_ERROR[1]: "), std::string::npos);
  EXPECT_EQ(Thrown([&] { m_db.RunStatement("insert into nowhere values(1)"); }).first,
            SQLITE_ERROR);

  // A connection that was never opened refuses work with the layer's own error, but closing it
  // does nothing and does not throw.
  CSqliteDb closed;
  EXPECT_EQ(Thrown([&] { closed.RunStatement("select 1"); }), Own("Database not open"));
  EXPECT_EQ(Thrown([&] { closed.HasTable("t"); }), Own("Database not open"));
  EXPECT_EQ(Thrown([&] { closed.InAutoCommit(); }), Own("Database not open"));
  EXPECT_NO_THROW(closed.CloseConnection());
}

// RunQuery steps to the first row, so the error can only surface in a later Advance: ids 1 and 2
// pass, the second Advance fails. The query then has no statement left, so a loop that swallowed
// the exception would get another one from AtEnd instead of an end of rows.
TEST_F(SqliteDbTest, FailedStepAfterTheFirstRowThrowsAndDropsTheStatement) {
  // abs() of the smallest integer overflows on the third row only.
  m_db.RunStatement("insert into t(id) values(-9223372036854775807 - 1)");
  CSqliteQuery q = m_db.RunQuery("select abs(id) from t");
  ASSERT_FALSE(q.AtEnd());
  q.Advance();
  EXPECT_EQ(q.IntAt(0), 2);
  const auto error = Thrown([&] { q.Advance(); });
  EXPECT_EQ(error.first, SQLITE_ERROR);
  EXPECT_NE(error.second.find("integer overflow"), std::string::npos);
  EXPECT_EQ(Thrown([&] { q.AtEnd(); }), Own("Null Virtual Machine pointer"));
}

// The table stands on row 0 after the fetch, and SelectRow accepts 0 and 1 for its two rows.
// TextAt replaces NULL with a default, CellText takes none. A moved-from or released table has no
// results and throws even for its counts.
TEST_F(SqliteDbTest, TableHoldsEveryRow) {
  CSqliteTable table = m_db.FetchAll("select id, name from t order by id");
  EXPECT_EQ(table.ColumnCount(), 2);
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_STREQ(table.ColumnName(1), "name");
  EXPECT_STREQ(table.CellText("name"), "one");
  table.SelectRow(1);
  EXPECT_EQ(table.IntAt(0), 2);
  EXPECT_TRUE(table.IsNullAt("name"));
  EXPECT_STREQ(table.TextAt(1, "-"), "-");
  EXPECT_EQ(Thrown([&] { table.SelectRow(2); }), Own("Invalid row index requested"));
  EXPECT_EQ(Thrown([&] { table.SelectRow(-1); }), Own("Invalid row index requested"));
  EXPECT_EQ(Thrown([&] { table.CellText(2); }), Own("Invalid field index requested"));
  EXPECT_EQ(Thrown([&] { table.CellText("x"); }), Own("Invalid field name requested"));
  CSqliteTable other = std::move(table);
  EXPECT_EQ(other.RowCount(), 2);
  EXPECT_EQ(Thrown([&] { table.RowCount(); }), Own("Null Results pointer"));
  other.Release();
  EXPECT_EQ(Thrown([&] { other.ColumnCount(); }), Own("Null Results pointer"));
}

TEST_F(SqliteDbTest, StatementBindsValuesNeverSqlText) {
  // SQLite numbers parameters from 1 in order of appearance, so :id is 1 and :name is 2, which
  // fits the explicit ?3 and ?4. Names and numbers can therefore be mixed on one statement.
  CSqliteStatement insert =
      m_db.Prepare("insert into t(id, name, price, data) values(:id, :name, ?3, ?4)");
  // Pasted into SQL text this value would end the string and drop the table; as a bound value it
  // is only data and must come back unchanged.
  const std::string hostile = "x'); drop table t; --";
  insert.BindValue(":id", 3);
  insert.BindValue(":name", hostile);
  insert.BindValue(3, 2.25);
  const unsigned char bytes[] = {0x00, 0x27, 0x01};
  insert.BindValue(4, bytes, 3);
  EXPECT_EQ(insert.Run(), 1);
  insert.Rewind();
  // All four parameters are set again, so no value of the previous row can carry over into this
  // one.
  insert.BindValue(":id", 4);
  insert.BindNullValue(":name");
  insert.BindNullValue(3);
  // sqlite3_bind_blob stores NULL for a null pointer, so the layer has to treat a null pointer
  // with length 0 separately to store an empty blob, as the IsNullAt check further down expects.
  insert.BindValue(4, static_cast<const unsigned char*>(nullptr), 0);
  EXPECT_EQ(insert.Run(), 1);

  EXPECT_TRUE(m_db.HasTable("t"));
  // The name is compared as a plain value; if it became part of the SQL, the added condition would
  // be true and the table would seem to exist.
  EXPECT_FALSE(m_db.HasTable("t' or '1'='1"));
  CSqliteStatement select = m_db.Prepare("select name, data from t where id = ?");
  select.BindValue(1, 3);
  CSqliteQuery row = select.RunQuery();
  ASSERT_FALSE(row.AtEnd());
  EXPECT_EQ(row.TextAt(0), hostile);
  int length = 0;
  const unsigned char* data = row.BlobAt(1, length);
  ASSERT_EQ(length, 3);
  EXPECT_EQ(std::memcmp(data, bytes, 3), 0);
  // The query leaves the statement to its owner, which can run it again.
  row.Release();
  // SQLite accepts new values only on a statement that has been reset, and this one was last
  // stopped on a row.
  select.Rewind();
  select.BindValue(1, 4);
  CSqliteQuery empty = select.RunQuery();
  ASSERT_FALSE(empty.AtEnd());
  EXPECT_TRUE(empty.IsNullAt(0));
  EXPECT_FALSE(empty.IsNullAt(1));  // a zero-length blob, not NULL

  select.Rewind();
  // An unknown name is caught by the layer, which puts the name into its message. A wrong number
  // is left to SQLite: the statement has one parameter, so 5 gives SQLITE_RANGE.
  EXPECT_EQ(Thrown([&] { select.BindValue(":nope", 1); }),
            Own("Parameter ':nope' is not valid for this statement"));
  const auto range = Thrown([&] { select.BindValue(5, 1); });
  EXPECT_EQ(range.first, SQLITE_RANGE);
  EXPECT_EQ(range.second, "SQLITE_RANGE[25]: Error binding int param");
  select.Release();
  EXPECT_EQ(Thrown([&] { select.Run(); }), Own("Null Virtual Machine pointer"));
  EXPECT_EQ(m_db.QueryInteger("select count(*) from t"), 4);
}

TEST_F(SqliteDbTest, ConnectionStateAndClose) {
  EXPECT_TRUE(m_db.InAutoCommit());
  m_db.RunStatement("begin");
  EXPECT_FALSE(m_db.InAutoCommit());
  m_db.RunStatement("insert into t(id) values(5)");
  // The id column is not a primary key, so SQLite keeps a row id of its own: after two rows the
  // next is 3, although id is 5.
  EXPECT_EQ(m_db.GetLastInsertRowId(), 3);
  m_db.RunStatement("rollback");
  EXPECT_TRUE(m_db.InAutoCommit());
  // The rollback took the inserted row away, so the count of changed rows is 2, not 3.
  EXPECT_EQ(m_db.RunStatement("update t set price = 0"), 2);

  {
    // SQLite will not close a connection that still has a prepared statement. The block ends the
    // statement's life, after which the same call succeeds; the failed attempt leaves the
    // connection usable.
    CSqliteStatement alive = m_db.Prepare("select 1");
    EXPECT_EQ(Thrown([&] { m_db.CloseConnection(); }), Own("Unable to close database"));
  }
  m_db.CloseConnection();
  EXPECT_FALSE(m_db.IsOpen());

  CSqliteDb bad;
  // Opening creates a missing file but not a missing folder, and a failed open must leave the
  // object closed.
  const auto open = Thrown([&] { bad.OpenFileInFolder((m_folder / "missing").string(), "x.db"); });
  EXPECT_EQ(open.first, SQLITE_CANTOPEN);
  EXPECT_FALSE(bad.IsOpen());
}

TEST(SqliteBuffer, FormatsWithSqlitePrintf) {
  CSqliteBuffer buffer;
  // %q only doubles the quotes inside the text; %Q also puts quotes around it and turns a null
  // pointer into the bare word NULL.
  EXPECT_STREQ(buffer.Print("%q|%Q|%d", "it's", "a'b", 7), "it''s|'a''b'|7");
  EXPECT_STREQ(buffer.Print("%Q", static_cast<const char*>(nullptr)), "NULL");
  buffer.Clear();
  EXPECT_STREQ(buffer.Text(), "");
}

// ---------------------------------------------------------------------------------------------
// Codec

std::string Encode(const std::string& bytes) {
  // The length is passed along in both directions, because the raw bytes may contain zeros that
  // would end a C string.
  CSqliteBinary binary;
  binary.SetBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                  static_cast<int>(bytes.size()));
  return std::string(binary.GetText(), static_cast<size_t>(binary.GetTextLength()));
}

std::string Decode(const std::string& text) {
  CSqliteBinary binary;
  binary.SetText(text);
  const int count = binary.GetByteCount();
  return std::string(reinterpret_cast<const char*>(binary.GetBytes()), static_cast<size_t>(count));
}

// The first text byte is the offset, and the rest are the data bytes less that offset, modulo 256.
// A difference of 0, 1 or 39 is written as byte 1 followed by 1, 2 or 3, which keeps zero and the
// quote out of the text. The chosen offset is the lowest with the fewest escapes. With offset 4,
// byte 1 becomes 0xFD and byte 40 becomes 0x24.
TEST(SqliteBinary, KnownEncodings) {
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", "x"},
      // Offset 1 (the first with no escapes: no 1, 2 or 40 bytes): each byte less one.
      {"ABC", std::string("\x01") + "@AB"},
      // Offset 2 is the first whose bytes 2, 3 and 41 do not occur.
      {std::string("\x00\x01\x27", 3), std::string("\x02\xFE\xFF\x25", 4)},
      // Bytes 1, 2, 40 and 3 push the offset to 4.
      {std::string("\x01\x02\x28\x03", 4), std::string("\x04\xFD\xFE\x24\xFF", 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(Encode(c.bytes), c.text);
    EXPECT_EQ(Decode(c.text), c.bytes);
  }
  // Every byte value once: every offset meets three, so the first (1) is taken, and the bytes 1,
  // 2 and 40 (differences 0, 1 and 39) are escaped.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string text = Encode(all);
  // One offset byte, 256 data bytes and one extra byte for each of the three escapes make 260.
  ASSERT_EQ(text.size(), 1u + 256u + 3u);
  EXPECT_EQ(text.substr(0, 7), std::string("\x01\xFF\x01\x01\x01\x02\x02", 7));
  // Two escapes come earlier, so byte b stands at position b + 3 here: position 40 holds byte 37
  // as 0x24. Byte 40 differs by 39 and becomes 1, 3; byte 41 follows as 0x28.
  EXPECT_EQ(text.substr(40, 6), std::string("\x24\x25\x26\x01\x03\x28", 6));
}

TEST(SqliteBinary, RoundTripsAnyBytesWithoutZerosOrQuotesInTheText) {
  // A fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937 random(20261216);
  std::vector<std::string> inputs;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  inputs.push_back(all);
  // Runs of one or two values would need an escape for each byte under a badly chosen offset, so
  // they test the choice of offset.
  inputs.push_back(std::string(1000, '\0'));
  inputs.push_back(std::string(1000, '\x27'));
  inputs.push_back(std::string(500, '\x01') + std::string(500, '\x02'));
  for (int n : {1, 2, 3, 17, 254, 255, 4096}) {
    std::string bytes(static_cast<size_t>(n), '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    inputs.push_back(bytes);
  }
  for (const std::string& bytes : inputs) {
    const std::string text = Encode(bytes);
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_EQ(text.find('\''), std::string::npos);
    // A byte value needs an escape at three offsets. Offsets 0 and 39 cannot occur, since the
    // offset is itself part of the text, which leaves 254; the best of them adds at most 3n/254
    // bytes to n. For 254 bytes that is 1 + 254 + 3, plus 1 for a terminator: 259 against a limit
    // of 260.
    EXPECT_LE(text.size() + 1, bytes.size() * 257 / 254 + 3);
    EXPECT_EQ(Decode(text), bytes);
  }
}

TEST(SqliteBinary, BadTextIsRefused) {
  // After the escape byte 1 only 1, 2 or 3 may follow: the first text has a 4 there, the second
  // ends too early.
  for (const std::string& text : {std::string("\x05\x01\x04", 3), std::string("\x05\x01", 2)}) {
    CSqliteBinary binary;
    // Storing the text does not check it; the error comes when the bytes are asked for. Empty
    // text, tested last, decodes to no bytes without an error.
    binary.SetText(text);
    EXPECT_EQ(Thrown([&] { binary.GetBytes(); }), Own("Cannot decode binary"));
  }
  EXPECT_EQ(Decode(""), "");
}

}  // namespace
