#include "platform/thread_wake.h"

namespace trp520 {

// A COM port's read waits in slices and looks at the console's break
// between them (windows_serial_port.h): no thread needs waking.
ThreadWake ThreadWake::ofThisThread() { return ThreadWake{}; }

void ThreadWake::wake() const {}

}  // namespace trp520
