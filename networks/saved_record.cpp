// The record format of the saved-results file, without any file or window.
#include <algorithm>
#include <cstddef>

#include "common/notation.h"
#include "networks/saved_results.h"

namespace voltara::saved {

// Every text gets a trailing comma, the last one too. So {"4K7", "1m2"} with decimals 3 becomes
// "4K7,1m2,", then the decimals' integer text and one more comma. That final comma matters,
// because split_record makes no field of bytes no comma ends.
std::string encode_record(const std::vector<std::string>& texts, std::optional<int> decimals) {
    std::string bytes;
    for (const std::string& text : texts) {
        bytes += text;
        bytes += ',';
    }
    if (decimals) {
        bytes += plain_integer_text(*decimals);
        bytes += ',';
    }
    return bytes;
}

std::vector<std::string> split_record(std::string_view bytes) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == ',') {
            fields.emplace_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

LoadPlan plan_load(const Row& row, std::string_view bytes) {
    // Truncating before the split bounds the work on a huge file. A field that crosses the
    // kMaxRecordBytes mark loses its comma and is dropped.
    const std::vector<std::string> fields = split_record(bytes.substr(0, kMaxRecordBytes));
    const std::size_t text_count = row.text_fields.size();
    const std::size_t field_count = text_count + (row.decimals_field ? 1 : 0);

    LoadPlan plan;
    for (std::size_t k = 0; k < fields.size() && k < text_count; ++k) plan.texts.push_back(fields[k]);
    if (row.decimals_field && fields.size() > text_count) {
        plan.decimals = decimal_prefix_value(fields[text_count]);
    }
    // A row of 14 texts plus decimals that reads 17 fields gives a surplus of 2.
    if (fields.size() > field_count) {
        plan.surplus = static_cast<int>(std::min<std::size_t>(fields.size() - field_count,
                                                              kMaxSurplusMessages));
    }
    return plan;
}

}  // namespace voltara::saved
