#pragma once
// Control entries of the DASCOM kit stand-in (fake_dascom.cpp), resolved by tests by name:
//   void FakeDascomReset()                       forget records, scripts and tag memory
//   void FakeDascomSetInitResult(int)            what ThermalLibInit returns
//   void FakeDascomSetUid(const char*)           the tag in the field ("" = none); the tag also
//                                                answers the reader protocol and the AFI
//   void FakeDascomSetLowerCaseReadBack(int)     block reads answer in lower case
//   void FakeDascomFailBlock(int)                writes to that block answer rw_status 7
//   void FakeDascomScript(const char* func, int result, const char* reply, int length)
//                                                the next reply of an HF function (length -1:
//                                                the text's own); a failing result hands back
//                                                the reply too unless it is empty
//                                                (the customised command's func is its "data"'s)
//   void FakeDascomScriptEnum(int result, const char* list, int length)
//                                                the next answer of ThermalEnumPrt (length -1:
//                                                the text's own); without one it lists "USB001"
//   void FakeDascomSetSelectResult(int), FakeDascomSetClearResult(int)
//                                                what selecting a device and clearing answer
//   void FakeDascomSetMoveResult(int)            what ThermalLabelMove answers (else a * 1000 + b)
//   int FakeDascomMoveCount(), const char* FakeDascomMoveAt(int)   "a b" per label move
//   int FakeDascomRequestCount(), const char* FakeDascomRequestAt(int)   "func request" records
//   int FakeDascomPrintCount(), const char* FakeDascomPrintAt(int), FakeDascomPrintImageSeenAt(int)
//   int FakeDascomWriteCount(), int FakeDascomWriteAt(int)   block numbers written, in order
//   const char* FakeDascomSelected()             the device last selected
//   void FakeDascomSetSlowCalls(int us), int FakeDascomMostCallsAtOnce()   calls that overlapped
//   const char* FakeDascomCounts()               "init deInit clear enum memFree" call counts
