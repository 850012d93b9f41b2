// The engine library's start, shutdown and exported control functions.

#include <cstdlib>

#include "server/MVObj2/IMVApplication.h"
#include "server/MVObj2/RefMgr.h"
#include "tests/server/MVObj2/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adds nothing to the engine fixture; it groups the tests of start and shutdown apart from those
// of the exported functions.
class MVObjStartTest : public CEngineTest {};

TEST_F(MVObjStartTest, StartsOnceWithTheConfigFolderAndKeepsTheFirstTexts) {
  ASSERT_TRUE(StartEngine());
  CMVObjModule& module = CMVObjModule::Instance();
  // The fake factories store the provider they made in these globals, so an unchanged pointer
  // later on means that no second provider was created.
  fake::DBProxy* pDB = fake::g_pDB;
  fake::RTProxy* pRT = fake::g_pRT;
  ASSERT_NE(pDB, nullptr);
  ASSERT_NE(pRT, nullptr);
  const std::string strConfig = m_strBase + "\\Config";
  // The data set DS, the first argument of the start, goes to the database provider but not to the
  // real-time provider.
  EXPECT_THAT(pDB->log.Matching("Init"), ElementsAre("Init " + strConfig + " APP DS TW"));
  EXPECT_THAT(pRT->log.Matching("Init"), ElementsAre("Init " + strConfig + " APP TW"));
  EXPECT_NE(module.GetRefMgr(), nullptr);
  EXPECT_TRUE(module.IsStarted());

  // A second start, with any texts, changes nothing.
  EXPECT_EQ(MVInitData("OTHER", "X", "CN"), 1);
  // The call above returned 1 for an engine that was already running, so 1 does not mean that the
  // new texts were taken over.
  EXPECT_EQ(fake::g_pDB, pDB);
  EXPECT_EQ(module.GetDataSet(), "DS");
  EXPECT_EQ(pDB->log.Count("Init"), 1u);

  std::string log = EngineLogText();
  EXPECT_THAT(log, HasSubstr("MVObj Init "));
  // The cost lines are matched as literal text, including the padding after CRefMgr, so a change
  // to the log format shows up here.
  EXPECT_THAT(log, HasSubstr("MVObj::Init MVDBProxy Cost = "));
  EXPECT_THAT(log, HasSubstr("MVObj::Init MVRTProxy Cost = "));
  EXPECT_THAT(log, HasSubstr("MVObj::Init CRefMgr   Cost = "));
}

TEST_F(MVObjStartTest, BridgeOfTheDatabaseProviderReachesTheRealTimeProvider) {
  ASSERT_TRUE(StartEngine());
  // The bridge is handed to the database provider during the start, so it must be in place as soon
  // as StartEngine returns.
  ASSERT_NE(fake::g_pDB->pBridge, nullptr);
  // The answer travels back the same way: 15 is 1 + 2 + 3 + 4 + 5.
  EXPECT_EQ(fake::g_pDB->pBridge->Call(1, 2, 3, 4, 5), 15);
  EXPECT_THAT(fake::g_pRT->log.Matching("BridgeCall"), ElementsAre("BridgeCall 1 2 3 4 5"));
}

TEST_F(MVObjStartTest, ShutdownEndsBothProvidersAndTheEngineDoesNotStartAgain) {
  ASSERT_TRUE(StartEngine());
  MVFiniData();
  CMVObjModule& module = CMVObjModule::Instance();
  EXPECT_EQ(module.GetDBProxy(), nullptr);
  EXPECT_EQ(module.GetRTProxy(), nullptr);
  EXPECT_EQ(module.GetRefMgr(), nullptr);
  EXPECT_THAT(EngineLogText(), HasSubstr("MVObj Fini "));

  // Cleared so that a provider made by the next start would be noticed.
  fake::g_pDB = nullptr;
  fake::g_pRT = nullptr;
  // After a shutdown the start still answers 1 but creates nothing. Callers must not take the 1 as
  // proof that providers exist.
  EXPECT_EQ(MVInitData("DS", "APP", "TW"), 1);
  EXPECT_EQ(fake::g_pDB, nullptr);
  EXPECT_EQ(module.GetDBProxy(), nullptr);
  // The final shutdown has to cope with providers that MVFiniData has already ended.
  MVFini();
}

struct StartFailure {
  const char* name;
  // Prepares one failure. A plain function pointer is enough because the lambdas capture nothing.
  void (*arrange)();
  // Whether the database provider is held after the failure. It is obtained first, so this is
  // false only when it could not be created at all.
  bool bDBHeld;
};

TEST_F(MVObjStartTest, EachFailedStepFailsTheStartAfterTheLogWasOpened) {
  // The cases follow the order of the start: database provider, its init, real-time provider, its
  // init. A failure in one step must leave the engine without a reference manager.
  const StartFailure cases[] = {
      {"no database provider", [] { fake::g_bNoDB = true; }, false},
      {"database init fails",
       [] { fake::g_pfnSetupDB = [](fake::DBProxy* p) { p->nInitResult = 0; }; }, true},
      {"no real-time provider", [] { fake::g_bNoRT = true; }, true},
      {"real-time init fails",
       [] { fake::g_pfnSetupRT = [](fake::RTProxy* p) { p->nInitResult = 0; }; }, true},
  };
  for (const StartFailure& c : cases) {
    SCOPED_TRACE(c.name);
    // The engine starts only once, so each case needs a fresh module.
    CMVObjModule::Instance().ResetForTests();
    fake::ResetFactories();
    MVInit(nullptr, m_strBase.c_str(), "", "");
    // Must come after ResetFactories, which would undo the arrangement, and before MVInitData,
    // which runs into it.
    c.arrange();
    EXPECT_EQ(MVInitData("DS", "APP", "TW"), 0);
    CMVObjModule& module = CMVObjModule::Instance();
    EXPECT_FALSE(module.IsStarted());
    EXPECT_EQ(module.GetRefMgr(), nullptr);
    // Providers obtained so far stay held until the shutdown.
    EXPECT_EQ(module.GetDBProxy() != nullptr, c.bDBHeld);
    EXPECT_THAT(EngineLogText(), HasSubstr("MVObj Init "));
  }
}

// StartEngine is called in the tests that need providers; the others run against an engine that
// has not been started.
class MVObjExportsTest : public CEngineTest {};

TEST_F(MVObjExportsTest, WithoutProvidersFunctionsGiveZeroAndKeepTheirTexts) {
  CMVObjModule& module = CMVObjModule::Instance();
  EXPECT_EQ(MVDBConnect("db.example"), 0);
  // The server name is stored even though the connect returned 0.
  EXPECT_EQ(module.GetDBServer(), "db.example");
  MVSetAuth("user1", "b", "c", "d");
  EXPECT_EQ(module.GetUser(), "user1");
  ConnectionInfo info;
  EXPECT_EQ(MVRTConnect(&info), 0);
  EXPECT_EQ(MVRTGetPullState(), 0);
  EXPECT_EQ(MVRefreshBegin("a", "b", "c"), 0);
  DWORD result = 9;
  EXPECT_EQ(MVRefreshSetting(1, &result, 0), 0);
  EXPECT_EQ(MVRefreshEnd(), 0);
  EXPECT_EQ(MVRefreshAbort(), 0);
  EXPECT_EQ(MVSetPullFreq(1, 3), 0);
  EXPECT_EQ(MVSetExchBackup(1, 2), 0);
  EXPECT_EQ(MVBackHistExec(nullptr, 0), 0);
  // Presets of 1 add up to 4, so a sum of 0 shows that the outputs were overwritten.
  LONG a = 1, b = 1, c = 1, d = 1;
  MVGetFrameSummary(a, b, c, d);
  EXPECT_EQ(a + b + c + d, 0);
  void* pObject = nullptr;
  int nSteps = -3;
  // The result is 1 even without a provider, and the step count keeps its -3. Whether there is an
  // object shows only in pObject.
  EXPECT_EQ(MVNewBackHistObj(1, 2, 3, 4, "t", &pObject, nSteps, "u"), 1);
  EXPECT_EQ(pObject, nullptr);
  EXPECT_EQ(nSteps, -3);
  // These four return nothing; the test is that they can be called without a provider.
  MVDBDisconnect();
  MVRTDisconnect();
  MVRTSetExch("1,2");
  MVSetServerTime(-1, -1);
}

TEST_F(MVObjExportsTest, ConnectsPassTheUserTextAndNormaliseTheResult) {
  ASSERT_TRUE(StartEngine());
  // Any non-zero answer has to become 1, hence a 5 here.
  fake::g_pDB->nConnectResult = 5;
  // The first text is the user, kept by the module and sent along with both connects. The other
  // three go to SetAuth of each provider.
  MVSetAuth("user1", "b", "c", "d");
  EXPECT_EQ(MVDBConnect("db.example"), 1);
  ConnectionInfo info;
  info.pszPushHost = "push.example";
  info.nPort = 8080;
  fake::g_pRT->nConnectResult = 0;
  EXPECT_EQ(MVRTConnect(&info), 0);
  EXPECT_THAT(fake::g_pDB->log.Matching("Connect"), ElementsAre("Connect db.example user1"));
  EXPECT_THAT(fake::g_pRT->log.Matching("Connect"), ElementsAre("Connect user1 push.example 8080"));
  EXPECT_THAT(fake::g_pDB->log.Matching("SetAuth"), ElementsAre("SetAuth b c d"));
  EXPECT_THAT(fake::g_pRT->log.Matching("SetAuth"), ElementsAre("SetAuth b c d"));
}

TEST_F(MVObjExportsTest, RefreshResultsFollowWhatTheProviderReported) {
  ASSERT_TRUE(StartEngine());
  std::vector<UINT> in{1}, out;
  fake::g_pDB->nRefreshSymbolResult = 1;
  EXPECT_EQ(MVRefreshSymbol(in, out, 0, 0), 0);  // an empty answer, whatever the provider said
  // The reverse of the case above: the provider answers 0 but delivers a symbol, and the result is
  // 1. The list decides, not the answer.
  fake::g_pDB->refreshSymbolsOut = {7};
  fake::g_pDB->nRefreshSymbolResult = 0;
  EXPECT_EQ(MVRefreshSymbol(in, out, 0, 0), 1);

  DWORD result = 0;
  // For settings and groups the reported number decides: 0 gives 0, while 4 gives 1 and is handed
  // out in result.
  fake::g_pDB->nRefreshOut = 0;
  EXPECT_EQ(MVRefreshSetting(3, &result, 1), 0);
  fake::g_pDB->nRefreshOut = 4;
  EXPECT_EQ(MVRefreshGroup(3, &result, 1, "G1"), 1);
  EXPECT_EQ(result, 4u);
  // These three pass the provider's number through as it is, without turning it into 0 or 1.
  EXPECT_EQ(MVRefreshBegin("a", "b", "c"), 7);
  EXPECT_EQ(MVRefreshEnd(), 3);
  EXPECT_EQ(MVRefreshAbort(), 4);
}

TEST_F(MVObjExportsTest, FrameSummaryTakesTheSecondTimeWhenSetElseTheFirst) {
  ASSERT_TRUE(StartEngine());
  fake::g_pRT->bHasFrameStat = true;
  fake::g_pRT->frameStat.nFirstTime = 1000;
  fake::g_pRT->frameStat.nSecondTime = 0;
  fake::g_pRT->frameStat.nFirstCount = 11;
  fake::g_pRT->frameStat.nSecondCount = 22;
  fake::g_pRT->frameStat.nThirdCount = 33;
  // Left unset on purpose to read: the function has to write all four outputs.
  LONG a, b, c, d;
  MVGetFrameSummary(a, b, c, d);
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 22);
  EXPECT_EQ(c, 33);
  EXPECT_EQ(d, 1000);
  // Both times are set now, and the second one wins over the first.
  fake::g_pRT->frameStat.nSecondTime = 2000;
  MVGetFrameSummary(a, b, c, d);
  EXPECT_EQ(d, 2000);
  // Without statistics all four outputs become 0, so the values of the previous call do not
  // remain.
  fake::g_pRT->bHasFrameStat = false;
  MVGetFrameSummary(a, b, c, d);
  EXPECT_EQ(a + b + c + d, 0);
}

TEST_F(MVObjExportsTest, BackgroundHistoryObjectIsHandedOutOnlyWhenTheProviderMadeOne) {
  ASSERT_TRUE(StartEngine());
  void* pObject = nullptr;
  int nSteps = -1;
  fake::g_pDB->nNewBackHistResult = 0;
  // The provider made nothing, yet the result is 1. The caller's -1 survives although the provider
  // was given a 0, so the provider does not work on the caller's variable directly.
  EXPECT_EQ(MVNewBackHistObj(1, 2, 3, 4, "grp", &pObject, nSteps, "x"), 1);
  EXPECT_EQ(pObject, nullptr);
  EXPECT_EQ(nSteps, -1);
  // The provider gets a step count preset to 0.
  EXPECT_THAT(fake::g_pDB->log.Matching("NewBackHistObj"),
              ElementsAre("NewBackHistObj 1 2 3 4 grp 0 x"));

  fake::g_pDB->nNewBackHistResult = 1;
  EXPECT_EQ(MVNewBackHistObj(1, 2, 3, 4, "grp", &pObject, nSteps, "x"), 1);
  // The fake hands itself out as the object. The later calls pass this pointer back, so it must
  // stay valid until MVReleaseBackHistObj.
  EXPECT_EQ(pObject, fake::g_pDB);
  EXPECT_EQ(nSteps, 6);
  EXPECT_EQ(MVBackHistExec(pObject, 2), 1);
  EXPECT_EQ(MVBackHistAbort(pObject), 1);
  EXPECT_EQ(MVReleaseBackHistObj(1, 2, 3, 4, "grp", pObject), 1);
  EXPECT_EQ(fake::g_pDB->log.Count("BackHistExec 2"), 1u);
}

TEST_F(MVObjExportsTest, FixedAnswersHoldInEveryState) {
  int n1 = 0, n2 = 0;
  EXPECT_EQ(MVProcessCmdLine("-x", &n1, &n2), 1);
  EXPECT_EQ(MVRegisterClassFactory(), 1);
  EXPECT_EQ(MVGetLockCount(), 0);
  // The same three answers are checked again once providers exist.
  ASSERT_TRUE(StartEngine());
  EXPECT_EQ(MVProcessCmdLine("", &n1, &n2), 1);
  EXPECT_EQ(MVRegisterClassFactory(), 1);
  EXPECT_EQ(MVGetLockCount(), 0);
}

TEST_F(MVObjExportsTest, ForwardsControlCallsToTheProviders) {
  ASSERT_TRUE(StartEngine());
  MVRTSetExch("1,2");
  MVSetServerTime(20261216, 93000);
  EXPECT_EQ(MVSetExchBackup(3, 4), 1);
  fake::g_pRT->nPullState = 2;
  // The state is passed through unchanged; without a provider it is 0.
  EXPECT_EQ(MVRTGetPullState(), 2);
  EXPECT_EQ(MVBeginHistReqDirect(nullptr, 1, 2, 3, 4, "t"), 1);
  MVDBDisconnect();
  MVRTDisconnect();
  // The search text SetExch also matches SetExchBackup, so both calls appear here in the order
  // they were made.
  EXPECT_THAT(fake::g_pRT->log.Matching("SetExch"),
              ElementsAre("SetExch 1,2", "SetExchBackup 3 4"));
  // The server time goes to the database provider.
  EXPECT_THAT(fake::g_pDB->log.Matching("SetServerTime"),
              ElementsAre("SetServerTime 20261216 93000"));
  EXPECT_EQ(fake::g_pDB->log.Count("BeginHistReqDirect 1 2 3 4 t"), 1u);
  EXPECT_EQ(fake::g_pDB->log.Count("Disconnect"), 1u);
  EXPECT_EQ(fake::g_pRT->log.Count("Disconnect"), 1u);
}

TEST_F(MVObjExportsTest, ServerReadyFlagIsSetByServerOK) {
  // No engine is started in this test: the flag depends on MVServerOK alone and not on the
  // providers.
  EXPECT_FALSE(CMVObjModule::Instance().IsServerReady());
  MVServerOK();
  EXPECT_TRUE(CMVObjModule::Instance().IsServerReady());
}

TEST_F(MVObjExportsTest, CreateAndReleaseTheApplicationObject) {
  IMVApplication* pApp = nullptr;
  // A null pointer counts as released and gives 1, so a caller may release without a check.
  EXPECT_EQ(MVReleaseApp(&pApp), 1);  // nothing to release
  ASSERT_EQ(MVCreateApp(&pApp), 1);
  ASSERT_NE(pApp, nullptr);
  EXPECT_EQ(MVReleaseApp(&pApp), 1);
  // The caller's pointer is cleared, which makes a second release harmless.
  EXPECT_EQ(pApp, nullptr);
}

}  // namespace
