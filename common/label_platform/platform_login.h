#pragma once
// The login kinds the windows run, each with its method, endpoint and credential texts. Each takes the
// platform service lock itself; the result and message are those of DataService::Authenticate.

#include "common/label_platform/data_service.h"
#include "common/label_platform/request_records.h"

namespace orvane {

// "Login" at the service's host and port with AppID and the hashed AppKey.
int LoginApplication(DataService& service, const LoginInfo& info, ByteVector& data);
// "OAuth" with the login name and the hashed password.
int LoginUser(DataService& service, const OAuthInfo& info, ByteVector& data);
// "Connect" (hashed key) or "ConnectEx" (key as it is) at the record's address and port.
int ConnectService(DataService& service, const ConnectInfo& info, bool hashKey, ByteVector& data);
// "Callback" with the callback's nonce, signature and timestamp as its key text.
int LoginCallback(DataService& service, const CallbackInfo& info, ByteVector& data);

}  // namespace orvane
