// The file that holds a form's record (frame/saved_results.h), on POSIX calls
// and the name's own bytes: whether it is there, its start, and its whole
// contents put in place of what it held.
#pragma once

#include <cstddef>
#include <string>

namespace voltara::frame {

// Whether there is an entry of that name, through links: one that cannot be
// read as a file (a directory, say) counts.
bool file_exists(const std::string& name);

// The file's first `limit` bytes, or fewer where it ends first or a read
// fails; empty when it cannot be opened or read, or is not a regular file. A
// FIFO, a socket or a device of that name (or a link to one) is never read: a
// FIFO would block the open until some writer came, and then every read while
// the writer stays; opening a device may act on it. The open itself does not
// block, and what it opened is checked again, as the name may have changed
// meanwhile.
std::string read_file_start(const std::string& name, std::size_t limit);

// Makes the file of that name (relative to the working directory, links
// followed to the regular file they lead to) hold exactly `bytes`, creating
// it where there is none. The result stays the same file in every respect
// its owner set: owner, group, permission bits, ACL, extended attributes and
// every other name (hard link) it has.
//
// Where a new file can take the old one's place unchanged, it is written
// beside it, synced and renamed over it: a failure at any step keeps the old
// file whole. Otherwise (another owner or group, a group or owner the saver
// cannot give, an ACL or attribute that cannot be carried over, a second
// link, a folder that takes no new file, a rename that is refused: a sticky
// folder, a file mounted of its own, another file system) the old file is
// overwritten in place, cut to the new length and synced; on a failure its
// old bytes are written back, so that it keeps the old contents whole where
// it could be read; two saves writing it in place at once take turns. A
// file-size limit makes a write fail (EFBIG) rather than end the program.
//
// False, with the old file as it was, for a target that is not a regular
// file, a file whose owner has no write permission (whoever saves), a folder
// that takes no new file and holds none of that name, and any failure to
// write, sync or put the file in place.
bool replace_file(const std::string& name, const std::string& bytes);

}  // namespace voltara::frame
