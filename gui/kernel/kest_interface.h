#pragma once
// The label kernel as its host sees it: an embeddable, windowless user interface that logs in to the
// label platform, loads, previews and prints labels, and binds them to printers. The operations keep
// their order; texts are UTF-16 (a null text counts as an empty one), and a text result stays valid
// until the same operation runs again or the kernel is destroyed.

#include <string>

class QWidget;

class KestInterface {
 public:
  virtual int IsAvailable(int value) = 0;
  // Logins (0 = started asynchronously; the login's code when modal; -1 for a missing text).
  virtual int Login(const char16_t* appId, const char16_t* appKey, bool async) = 0;
  virtual int OAuth(const char16_t* loginName, const char16_t* loginPwd, bool async) = 0;
  virtual int Connect(const char16_t* ipAddr, int port, const char16_t* appId, const char16_t* appKey,
                      bool async) = 0;
  virtual int Callback(const char16_t* appId, const char16_t* nonce, const char16_t* signature, int timestamp,
                       bool async) = 0;
  virtual int Reserved6(int, int) = 0;
  virtual int LoadLabelById(const char16_t* labelId, bool async) = 0;
  virtual int LoadLabelByCode(const char16_t* labelCode, bool async) = 0;
  virtual int LoadPrintDataFromDatabase(const char16_t* connection, const char16_t* sql, int value) = 0;
  virtual int SetPrintData(const char* utf8, int length, bool group) = 0;
  virtual int SetFlowPrintData(const char16_t* text, bool group) = 0;
  virtual int Reserved12(int, int, int, int, int) = 0;
  virtual int Reserved13(int, int, int, int, int) = 0;
  virtual int Reserved14(int, int, int, int, int, int, int, int, int) = 0;
  virtual int Reserved15(int, int, int, int, int, int) = 0;
  virtual int Reserved16(int, int, int, int, int) = 0;
  virtual int Reserved17(int, int, int, int, int, int, int, int, int, int) = 0;
  virtual int Reserved18(int, int, int, int) = 0;
  virtual int Reserved19(int, int, int, int, int, int) = 0;
  virtual const std::u16string& ShowPrintSetting() = 0;
  virtual const std::u16string& GetUserLabelsJson() = 0;
  virtual const std::u16string& GetStatusText() = 0;
  virtual const std::u16string& GetPrintResult() = 0;
  virtual const std::u16string& SelectLabel() = 0;
  virtual const std::u16string& SelectPrintService(int flag) = 0;
  virtual bool IsLoggedIn() = 0;
  virtual int SetOwner(const char16_t* text) = 0;
  virtual int SetAuxText(const char16_t* text) = 0;
  virtual int SetBinder(const char16_t* text) = 0;
  virtual int SetPrintPort(const char16_t* section) = 0;
  virtual int SetPrintCopies(int count) = 0;
  virtual int Reserved32(int) = 0;
  virtual int Reserved33(int) = 0;
  virtual int SetName(const char16_t* text) = 0;
  virtual int Reserved35(int, int, int, int) = 0;
  virtual int Reserved36(int, int, int, int) = 0;
  virtual int Reserved37(int, int, int, int, int, int, int, int) = 0;
  virtual int Reserved38(int, int, int, int, int) = 0;
  virtual int Reserved39(int, int, int, int) = 0;
  virtual int Reserved40(int, int, int, int, int, int, int, int, int) = 0;
  virtual int Reserved41(int, int, int) = 0;
  virtual int Reserved42(int, int, int, int, int) = 0;
  virtual int Reserved43(int) = 0;
  virtual int Reserved44() = 0;
  virtual int Reserved45() = 0;
  virtual int Reserved46() = 0;
  virtual int ReturnsTrue47(int, int) = 0;
  virtual ~KestInterface() = default;
  virtual void ShowStatus(const std::u16string& text) = 0;
  // Builds the kernel's controls inside the host window, filling it; 1, or 0 when it cannot.
  virtual int Create(QWidget* host) = 0;
  virtual int ConnectEx(const char16_t* ipAddr, int port, const char16_t* appId, const char16_t* appKey,
                        bool async) = 0;
};
