/*
 * Checks the runtime class records that the DECLARE_ and IMPLEMENT_ macros give to CObject types,
 * on a small hierarchy: an abstract shape, two concrete shapes under it and an unrelated note. The
 * tests find records by name, create objects through them, then compare kinds, record fields and
 * checked downcasts. The last test puts CWnd through the same lookup and creation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "win/RuntimeClass.h"
#include "win/Wnd.h"

namespace {
// Shared by the tests and not reset between them, so a check has to compare it with a value read
// just beforehand.
int g_destroyed = 0;
}

// The pure virtual Corners() rules out instances, hence the macro pair without a factory: the
// record can be found by name but creates nothing.
class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
 public:
  ~CShape() override { ++g_destroyed; }
  virtual int Corners() const = 0;
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
  DECLARE_DYNCREATE(CCircle)
 public:
  int Corners() const override { return 0; }
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape {
  DECLARE_SERIAL(CSquare)
 public:
  int Corners() const override { return 4; }
  // The non-zero default shows that creation by name ran the constructor.
  int m_side = 3;
};
// The 2 is the schema number, read back below as m_wSchema; the DYNCREATE classes carry 0xFFFF
// instead.
IMPLEMENT_SERIAL(CSquare, CShape, 2)

class CNote : public CObject {
  DECLARE_DYNCREATE(CNote)
 public:
  std::string m_text = "new";
};
IMPLEMENT_DYNCREATE(CNote, CObject)

TEST(RuntimeClass, CreatesByNameAndKnowsItsKind) {
  CRuntimeClass* pClass = CRuntimeClass::FromName("CCircle");
  ASSERT_EQ(pClass, RUNTIME_CLASS(CCircle));
  std::unique_ptr<CObject> obj(pClass->CreateObject());
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CCircle)));
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(obj->IsKindOf(RUNTIME_CLASS(CSquare)));
  EXPECT_FALSE(obj->IsKindOf(RUNTIME_CLASS(CNote)));
  EXPECT_FALSE(obj->IsKindOf(nullptr));
  EXPECT_EQ(static_cast<CShape*>(obj.get())->Corners(), 0);

  // Deleting through the base runs the whole chain of destructors.
  obj.reset();
  // Read after the circle is gone, since its destructor counts too; only the square's deletion may
  // add the one expected below.
  const int before = g_destroyed;
  obj.reset(CRuntimeClass::CreateObject("CSquare"));
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(static_cast<CSquare*>(obj.get())->m_side, 3);
  obj.reset();
  EXPECT_EQ(g_destroyed, before + 1);
}

TEST(RuntimeClass, NamesThatDoNotCreate) {
  // Known and creatable are separate answers: CShape has a record, yet creating it by name gives
  // null.
  struct Case {
    const char* name;
    bool known;
    bool creatable;
  } cases[] = {
      {"CNote", true, true},      {"CShape", true, false},    // dynamic only: no factory
      {"CObject", true, false},   {"ccircle", false, false},  // names are exact
      {"CCircle ", false, false}, {"", false, false},
      {nullptr, false, false},    {"CUnknownThing", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    CRuntimeClass* pClass = CRuntimeClass::FromName(c.name);
    EXPECT_EQ(pClass != nullptr, c.known);
    std::unique_ptr<CObject> obj(CRuntimeClass::CreateObject(c.name));
    EXPECT_EQ(obj != nullptr, c.creatable);
    if (obj) {
      EXPECT_EQ(obj->GetRuntimeClass(), pClass);
    }
  }
}

TEST(RuntimeClass, RecordsCarryNameSizeSchemaAndBase) {
  const CRuntimeClass* sq = RUNTIME_CLASS(CSquare);
  EXPECT_STREQ(sq->m_lpszClassName, "CSquare");
  EXPECT_EQ(sq->m_nObjectSize, static_cast<int>(sizeof(CSquare)));
  EXPECT_EQ(sq->m_wSchema, 2u);
  EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_wSchema, 0xFFFFu);
  EXPECT_EQ(sq->m_pBaseClass, RUNTIME_CLASS(CShape));
  EXPECT_EQ(RUNTIME_CLASS(CShape)->m_pBaseClass, RUNTIME_CLASS(CObject));
  EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
  EXPECT_TRUE(sq->IsDerivedFrom(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(sq));
}

TEST(RuntimeClass, DynamicDowncastChecksTheClass) {
  CCircle circle;
  CObject* p = &circle;
  const CObject* cp = &circle;
  EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, p), &circle);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, cp), &circle);
  // A sibling is refused although both classes derive from CShape.
  EXPECT_EQ(DYNAMIC_DOWNCAST(CSquare, p), nullptr);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CNote, p), nullptr);
  CObject* none = nullptr;
  EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, none), nullptr);
}

TEST(RuntimeClass, FrameworkClassesJoinTheSameRegistry) {
  CRuntimeClass* wnd = CRuntimeClass::FromName("CWnd");
  ASSERT_EQ(wnd, RUNTIME_CLASS(CWnd));
  EXPECT_TRUE(wnd->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget)));
  std::unique_ptr<CObject> obj(wnd->CreateObject());
  ASSERT_NE(obj, nullptr);
  EXPECT_NE(DYNAMIC_DOWNCAST(CWnd, obj.get()), nullptr);
  // Creating the object makes no window, so its handle is still null.
  EXPECT_EQ(DYNAMIC_DOWNCAST(CWnd, obj.get())->GetSafeHwnd(), nullptr);
}
