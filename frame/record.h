// The record of the saved-results file, without any file or window: one
// form's field texts, each written as its bytes followed by ",", the decimals
// setting (on forms with a spinner) last as 10-wide plain integer text; no
// line end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voltara::frame {

// Which controls a form's record holds, in record order, and where it goes.
struct RecordLayout {
    std::string file;                 // "Resistors.txt", in the working directory
    std::vector<std::string> fields;  // text box names
    bool decimals = true;             // the decimals spinner's value last
    std::string surplus;              // shown once per field beyond the layout, up to
                                      // kMaxSurplusMessages times
};

// The most a load reads of a file; the rest is ignored.
inline constexpr std::size_t kMaxRecordBytes = 64 * 1024;

// The most surplus-field messages one load shows, however many surplus fields
// the record holds: the 64 KiB a load reads can hold tens of thousands of
// commas, which would otherwise keep the form behind one message box after
// another for minutes.
inline constexpr int kMaxSurplusMessages = 300;

// The record bytes for these texts and, when given, the decimals setting.
std::string encode_record(const std::vector<std::string>& texts, std::optional<int> decimals);

// The fields of a record: every run of bytes that a comma ends, in order.
// Bytes after the last comma form no field.
std::vector<std::string> split_record(std::string_view bytes);

// What a load does with a record, without a window: the texts for the text
// fields (only as many as the record holds), the decimals field's value (when
// present and the layout has one), and the number of surplus fields, at most
// kMaxSurplusMessages. Only the first kMaxRecordBytes bytes count.
struct LoadPlan {
    std::vector<std::string> texts;
    std::optional<double> decimals;
    int surplus = 0;
};
LoadPlan plan_load(const RecordLayout& layout, std::string_view bytes);

}  // namespace voltara::frame
