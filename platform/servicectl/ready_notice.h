#pragma once
// Tells the service manager that started the program how it is doing (the notify protocol: one
// datagram to the socket named by $NOTIFY_SOCKET).

namespace kest::servicectl {

// "READY=1": start-up is over and the service runs. False when no manager listens for it (the
// program was not started by one) or the notice could not be sent.
bool NotifyReady();

}  // namespace kest::servicectl
