// The fixed-element array.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "server/common/FixedArray.h"

namespace {

// Element sizes must stay within the 64-byte buffer; the callers here use 2 to 8.
std::string TextAt(const CFixedArray& a, int i) {
  char buffer[64] = {};
  a.GetAt(i, buffer);
  return buffer;
}

TEST(FixedArrayTest, TextElementsAreCutAndAlwaysEndWithZero) {
  CFixedArray a(8);
  EXPECT_EQ(a.Add("ABCDEFGHIJ"), 0);
  EXPECT_EQ(a.Add("XY"), 1);
  // Compares the raw element, because TextAt's zeroed buffer would hide a missing terminator: 8
  // bytes hold seven characters and the zero.
  EXPECT_EQ(std::memcmp(a.ElementAt(0), "ABCDEFG\0", 8), 0);
  EXPECT_EQ(TextAt(a, 1), "XY");
  a.SetAt(5, "far");  // past the end without grow: nothing
  EXPECT_EQ(a.GetSize(), 2);
  a.SetAt(3, "far", true);
  EXPECT_EQ(a.GetSize(), 4);
  EXPECT_EQ(TextAt(a, 2), "");  // the elements grown over are zero
  EXPECT_EQ(TextAt(a, 3), "far");
}

TEST(FixedArrayTest, AutomaticGrowthAddsAnEighthWithinItsLimits) {
  struct Case {
    int from, to, capacity;
  };
  // An eighth of the size is added, but at least 4 and at most 1024: 40 + 5 = 45, 8 + 4 = 12,
  // 16000 + 1024 = 17024.
  const Case cases[] = {{40, 41, 45}, {8, 9, 12}, {16000, 16001, 17024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    CFixedArray a(4);
    a.SetSize(c.from);
    EXPECT_EQ(a.GetCapacity(), c.from);
    a.SetSize(c.to);
    EXPECT_EQ(a.GetCapacity(), c.capacity);
    EXPECT_EQ(a.GetSize(), c.to);
  }
  CFixedArray b(4);
  b.SetSize(10, 100);
  // No step is passed here, so the 100 given before still applies: 10 + 100 = 110.
  b.SetSize(11);
  EXPECT_EQ(b.GetCapacity(), 110);
  b.FreeExtra();
  EXPECT_EQ(b.GetCapacity(), 11);
  b.SetSize(0);
  EXPECT_EQ(b.GetData(), nullptr);
}

TEST(FixedArrayTest, InsertAndRemoveMoveTheElements) {
  CFixedArray a(4);
  for (const char* t : {"a", "b", "c", "d"}) a.Add(t);
  a.InsertAt(1, "x");
  EXPECT_EQ(a.GetSize(), 5);
  EXPECT_EQ(TextAt(a, 1), "x");
  EXPECT_EQ(TextAt(a, 2), "b");
  a.InsertAt(7, "z");  // past the end: the array grows to hold it
  EXPECT_EQ(a.GetSize(), 8);
  EXPECT_EQ(TextAt(a, 7), "z");
  // Drops "x" and "b" from a, x, b, c, d, two empty elements and z; the result is the new size.
  EXPECT_EQ(a.RemoveAt(1, 2), 6);
  EXPECT_EQ(TextAt(a, 1), "c");
  EXPECT_EQ(a.RemoveAt(5), 5);  // the last element: nothing to move
  EXPECT_EQ(TextAt(a, 3), "");
  a.RemoveAll();
  EXPECT_EQ(a.GetSize(), 0);
}

TEST(FixedArrayTest, RecordFormCopiesElementsWhole) {
  // With true, all four bytes are data; the text form would give the last one to a terminator.
  CFixedArray a(4, true);
  const unsigned char record[4] = {1, 2, 3, 4};
  a.Add(record);
  unsigned char out[4] = {};
  a.GetAt(0, out);
  EXPECT_EQ(std::memcmp(out, record, 4), 0);
}

TEST(FixedArrayTest, StoresAndLoadsWithTheCountEncoding) {
  for (int count : {3, 70000}) {
    SCOPED_TRACE(count);
    CFixedArray a(2);
    a.SetSize(count);
    a.SetAt(count - 1, "q");
    std::stringstream stream;
    ASSERT_TRUE(a.Store(stream));
    std::string bytes = stream.str();
    // Counts below 0xFFFF take two bytes, larger ones six: 3 elements make 8 bytes, 70000 make
    // 140006.
    EXPECT_EQ(bytes.size(), static_cast<size_t>(count) * 2 + (count < 0xFFFF ? 2 : 6));
    CFixedArray b(2);
    ASSERT_TRUE(b.Load(stream));
    EXPECT_EQ(b.GetSize(), count);
    EXPECT_EQ(TextAt(b, count - 1), "q");
  }
  // The count says five elements, ten bytes, but only two follow. The explicit length 2 keeps the
  // zero byte in the string.
  std::stringstream truncated(std::string("\x05\x00", 2) + "ab");
  CFixedArray c(2);
  EXPECT_FALSE(c.Load(truncated));
}

TEST(FixedArrayTest, CreatedByClassNameWithElementSizeOne) {
  std::unique_ptr<CObject> p(CRuntimeClass::CreateObject("CFixedArray"));
  auto* pArray = dynamic_cast<CFixedArray*>(p.get());
  ASSERT_NE(pArray, nullptr);
  EXPECT_EQ(pArray->GetElementSize(), 1);
}

}  // namespace
