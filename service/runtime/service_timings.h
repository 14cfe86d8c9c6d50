#pragma once
// The service's intervals and time limits; tests shorten them.

#include <chrono>

namespace kest::service {

using std::chrono::milliseconds;

struct ServiceTimings {
  milliseconds heartbeat{10000};      // link idle time before a heartbeat
  milliseconds reconnect{10000};      // wait after a link failure
  milliseconds linkWaitStep{100};     // one wait for link data
  milliseconds connectLimit{10000};   // one connect attempt
  milliseconds sendLimit{60000};      // one send of a message
  milliseconds receiveLimit{60000};   // a job connection without data
  milliseconds flushInterval{1000};   // log flushes of the main loop
  milliseconds stopPoll{50};          // how often the main loop looks at the stop request
  milliseconds jobStopWait{20000};    // how long a stop waits for running jobs
};

}  // namespace kest::service
