#pragma once
// The script of the certificate plug-in library of the tests (libtsTestCAPlugin.so): what its
// plug-in objects answer and what they were asked. The library exports it as "TestCAPluginScript".

struct TestCAPluginScript {
  int initResult = 1;
  int notifyResult = 1;
  int state = 0;       // the state command 4 answers
  int signResult = 1;  // 0: Sign fails with the error below
  char errorText[128] = "no certificate";
  int errorCode = -4;
  // What was asked.
  int inits = 0;
  int statusQueries = 0;
  int uidNotices = 0;
  int resets = 0;
  int signs = 0;
  int lastDays = 0;
  char lastSigner[256] = {};
  char lastText2[256] = {};
  char lastSignData[256] = {};
};

using PFN_TESTCAPLUGINSCRIPT = TestCAPluginScript* (*)();
