#pragma once

namespace oq {

// Makes a write over the file-size limit fail with an error that the program
// reports (a full disk) instead of ending the process with a signal.
void IgnoreFileSizeSignal();

} // namespace oq
