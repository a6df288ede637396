// The saved-results file: one record of a form's field texts, in the working
// directory. Each field is written as its bytes followed by ",", the decimals
// setting (on forms with a spinner) last as 10-wide plain integer text; no
// line end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voltara::saved {

// What a form supplies: its file, fields and messages.
struct Row {
    std::string file;                      // "Resistors.txt"
    std::vector<std::string> text_fields;  // control names, in record order
    bool decimals_field = true;            // Spn_2 last
    std::string cannot_open;               // "Cannot open file Resistors.txt, DOS error"
    std::string missing;                   // "File Resistors.txt is not present"
    std::string surplus;                   // "Loading error", once per extra field
};

// The most a load reads of a file; the rest is ignored.
inline constexpr std::size_t kMaxRecordBytes = 64 * 1024;

// The most surplus-field messages one load shows. No record of 300 bytes gives
// more; a record crafted with thousands of commas would otherwise keep the
// form behind one message box after another for minutes.
inline constexpr int kMaxSurplusMessages = 300;

// The record bytes for these texts and, when given, the decimals setting.
std::string encode_record(const std::vector<std::string>& texts, std::optional<int> decimals);

// The fields of a record: every run of bytes that a comma ends, in order.
// Bytes after the last comma form no field.
std::vector<std::string> split_record(std::string_view bytes);

// What a load does with a record, without a window: the texts for the text
// fields (only as many as the record holds), the decimals field's value (when
// present and the row has one), and the number of surplus fields, at most
// kMaxSurplusMessages. Only the first kMaxRecordBytes bytes count.
struct LoadPlan {
    std::vector<std::string> texts;
    std::optional<double> decimals;
    int surplus = 0;
};
LoadPlan plan_load(const Row& row, std::string_view bytes);

// "&Save": writes the form's record atomically, keeping the old file's
// permission bits. A record that would not load back as saved (a field with a
// comma, a character outside Latin-1, more than kMaxRecordBytes) is refused
// with a message and nothing is written. A file that cannot be written, made
// durable or put in place, a target that is not a regular file and a file
// that its owner may not write show the row's cannot_open message and keep
// what was there. The form stays open either way.
void save(const std::string& window, const Row& row);

// "&Load": puts the record's fields back into the form's controls, unchecked;
// the decimals field sets the spinner (which runs its change procedure). Only
// a regular file is read; anything else of that name loads nothing.
void load(const std::string& window, const Row& row);

}  // namespace voltara::saved
