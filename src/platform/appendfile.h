#pragma once

#include <string>

namespace oq {

// Appends a record to a shared log file so that writers on several
// computers (a lab's shared folder) never interleave: the bytes go in with
// one append write and are synced to the disk before this returns. The
// file is never truncated or rewritten.
//
// When the file is created here, or exists empty, `header` goes in front of
// `record` in the same write. Where the file does not end in a line feed (a
// line cut short by a writer that failed), a carriage return and line feed
// go first, so that the new record stands on a line of its own. A file
// marked read-only is refused, also for the super-user. Throws IoError with
// the platform's code; a write cut short counts as a full disk.
void AppendRecordWithSync(const std::string &path, const std::string &header, const std::string &record);

} // namespace oq
