// Which logical processors a test may run on, and which one it runs on: the
// system's own calls behind one small interface.
#pragma once

namespace testsupport {

// Whether this process may run on the logical processor.
bool mayRunOn(unsigned processor);
// Whether it may run on each of the processors 0 .. n-1.
bool mayRunOnFirst(unsigned n);
// The logical processor the calling thread runs on now; -1 when unknown.
int currentProcessor();
// Binds the calling thread to the processor it runs on now.
void stayOnCurrentProcessor();

}  // namespace testsupport
