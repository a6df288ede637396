// The saved-results file: one record of a form's field texts, in the working
// directory (the record's bytes are in frame/record.h).
#pragma once

#include <string>

#include "frame/record.h"

namespace voltara::frame {

// "&Save": writes the form's record to its file in the working directory, on
// the file name's own bytes (frame/record_file.h: replaced atomically where a
// new file can be the old one in every respect, written in place otherwise).
// A record that would not load back as saved (a field with a comma, a
// character outside Latin-1, more than kMaxRecordBytes) is refused with a
// message and nothing is written. A file that cannot be written, made durable
// or put in place, a target that is not a regular file, a file that its owner
// may not write and a refusing folder without a record show the cannot-open
// message, and the old record is kept. The form stays open either way.
void save(const std::string& window, const RecordLayout& layout);

// "&Load": puts the record's fields back into the form's controls, unchecked;
// the decimals field sets the spinner (which runs its change procedure). Only
// a regular file is read; anything else of that name loads nothing.
void load(const std::string& window, const RecordLayout& layout);

}  // namespace voltara::frame
