/*
 * Builds and reads back the saved-results record: encode_record writes each text and an optional
 * decimals field, each followed by a comma; plan_load splits a stored record and maps its fields
 * onto a layout.
 */
#include "frame/record.h"

#include <algorithm>

#include "common/notation.h"

namespace voltara::frame {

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

LoadPlan plan_load(const RecordLayout& layout, std::string_view bytes) {
    // Only the first 64 KiB are split, so a field the cut leaves without its comma is dropped.
    const std::vector<std::string> fields = split_record(bytes.substr(0, kMaxRecordBytes));
    const std::size_t text_count = layout.fields.size();
    const std::size_t field_count = text_count + (layout.decimals ? 1 : 0);

    LoadPlan plan;
    for (std::size_t k = 0; k < fields.size() && k < text_count; ++k) {
        plan.texts.push_back(fields[k]);
    }
    if (layout.decimals && fields.size() > text_count) {
        plan.decimals = decimal_prefix_value(fields[text_count]);
    }
    // With three texts and a decimals field, field_count is 4; a six-field record gives surplus 2.
    if (fields.size() > field_count) {
        plan.surplus = static_cast<int>(
            std::min<std::size_t>(fields.size() - field_count, kMaxSurplusMessages));
    }
    return plan;
}

}  // namespace voltara::frame
