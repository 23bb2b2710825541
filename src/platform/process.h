#pragma once

namespace oq {

// Makes a write over the file-size limit fail with an error that the program
// reports (a full disk) instead of ending the process with a signal.
void IgnoreFileSizeSignal();

// Whether the process runs with the super-user's rights, where some
// components refuse their sandbox.
bool RunningAsRoot();

} // namespace oq
