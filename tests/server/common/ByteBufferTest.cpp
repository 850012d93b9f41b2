// The growable byte buffer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "server/common/ByteBuffer.h"

namespace {

TEST(ByteBufferTest, GrowsInWholeStepsAndKeepsASpareByte) {
  struct Case {
    int initial, step, write;
    int capacity, stepAfter;
  };
  const Case cases[] = {
      {0, 0, 10, 1024, 1024},   // step 0 becomes 1024
      {0, 100, 250, 300, 100},  // position + count + 1 = 251 -> three steps
      {16, 8, 15, 16, 8},       // 16 holds 15 bytes and the spare byte
      {16, 8, 16, 24, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    CByteBuffer buffer(c.initial, c.step);
    std::string bytes(c.write, 'a');
    buffer.Write(bytes.data(), c.write);
    EXPECT_EQ(buffer.GetCapacity(), c.capacity);
    EXPECT_EQ(buffer.GetGrowStep(), c.stepAfter);
    EXPECT_EQ(buffer.GetSize(), c.write);
    EXPECT_EQ(buffer.GetPosition(), c.write);
  }
}

TEST(ByteBufferTest, WritesTextsAndBytesAndKeepsTheOldContentWhenGrowing) {
  CByteBuffer buffer(4, 4);
  buffer.Write("abc", -1);  // a negative count writes the text without its zero
  buffer.Write("x", 0);     // nothing
  buffer.PutByte('d');
  buffer.Write("efgh", 4);
  ASSERT_EQ(buffer.GetSize(), 8);
  buffer.GetData()[buffer.GetPosition()] = 0;  // the spare byte takes a terminator
  EXPECT_STREQ(reinterpret_cast<char*>(buffer.GetData()), "abcdefgh");
  buffer.Reset();
  EXPECT_EQ(buffer.GetSize(), 0);
  EXPECT_EQ(buffer.GetPosition(), 0);
  buffer.Write("z", 1);
  EXPECT_EQ(buffer.GetData()[0], 'z');
}

// Allocation goes through the virtual operations, so an owner can replace them.
class CountingBuffer : public CByteBuffer {
 public:
  using CByteBuffer::CByteBuffer;
  ~CountingBuffer() override {
    if (m_pData) {
      Free(m_pData);
      m_pData = nullptr;
    }
  }
  void* Alloc(size_t n) override {
    ++nAllocs;
    return bFail ? nullptr : std::malloc(n);
  }
  void Free(void* p) override {
    ++nFrees;
    std::free(p);
  }
  int nAllocs = 0, nFrees = 0;
  bool bFail = false;
};

TEST(ByteBufferTest, AllocationOperationsCanBeReplaced) {
  CountingBuffer buffer(0, 8);
  buffer.Write("0123456789", 10);  // one allocation of 16
  buffer.Write("0123456789", 10);  // grows to 24: new block, old one freed
  EXPECT_EQ(buffer.nAllocs, 2);
  EXPECT_EQ(buffer.nFrees, 1);
  EXPECT_EQ(std::memcmp(buffer.GetData(), "01234567890123456789", 20), 0);
  buffer.bFail = true;
  EXPECT_THROW(buffer.Write("x", 100), std::bad_alloc);
  EXPECT_EQ(buffer.GetSize(), 20);  // unchanged
}

}  // namespace
