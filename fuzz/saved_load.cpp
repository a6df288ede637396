// The load of a saved-results record, without a window, on arbitrary bytes,
// for each shape of record the forms keep:
//   network forms  14 text fields and the decimals,
//   table forms    18 text fields and the decimals,
//   bias form      13 text fields, no decimals.
// Only the first kMaxRecordBytes of the file count. With k commas in those
// bytes, the plan holds the first min(k, T) fields as texts,
// the decimals (on a form with them) when there are more than T fields, read
// by decimal prefix reading, and one surplus per field beyond the form's last,
// at most kMaxSurplusMessages.
// Nothing after the bound ends up anywhere in the plan.
//
// When the input's first byte is 0xB1, the rest of the input is placed
// behind a filler that brings it up to the bound, so that short inputs reach
// the 64 KiB edge: the second and third bytes choose the filler (no commas, or
// a comma every few hundred bytes) and how far before the bound the input
// starts.
//
// Then the fields that hold no comma are written back with encode_record and
// planned again: they come back unchanged, with the decimals (on short inputs;
// an input brought up to the bound is checked on one shape, in turn).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/oracle.h"
#include "frame/record.h"

using namespace voltara::fuzz;
namespace frame = voltara::frame;

namespace {

frame::RecordLayout make_layout(const std::string& file, int text_fields, bool decimals) {
    frame::RecordLayout layout;
    layout.file = file;
    for (int i = 1; i <= text_fields; ++i) {
        layout.fields.push_back("TBox" + std::to_string(i));
    }
    layout.decimals = decimals;
    layout.surplus = "Loading error";
    return layout;
}

const frame::RecordLayout kLayouts[] = {
    make_layout("Resistors.txt", 14, true),
    make_layout("OhmsLaw.txt", 18, true),
    make_layout("BipolarBias.txt", 13, false),
};

constexpr std::uint8_t kPadded = 0xB1;

std::string build_input(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    if (size < 3 || data[0] != kPadded) {
        return std::string(raw);
    }
    const std::size_t before = (data[1] | (static_cast<std::size_t>(data[2]) << 8)) % 1024;
    const std::size_t filler = frame::kMaxRecordBytes - before;
    const std::size_t every = data[1] % 4 == 0 ? 0 : 256 + (data[2] % 8) * 256;
    std::string bytes(filler, 'x');
    if (every != 0) {
        for (std::size_t i = every - 1; i < filler; i += every) {
            bytes[i] = ',';
        }
    }
    bytes.append(raw.substr(3));
    return bytes;
}

// The fields, split here a second time. Left out of the coverage feedback:
// only the program's own branches should guide the fuzzer.
__attribute__((no_sanitize("coverage"))) std::vector<std::string_view> split_here(
    std::string_view bytes) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == ',') {
            fields.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

// `file` is the whole input, `bytes` its part up to the bound, which the
// expected fields come from.
void check_plan(const frame::RecordLayout& layout, std::string_view file, std::string_view bytes,
                const std::vector<std::string_view>& fields, std::string_view input,
                bool round_trip) {
    const std::size_t t = layout.fields.size();
    const std::size_t last = t + (layout.decimals ? 1 : 0);

    const frame::LoadPlan plan = frame::plan_load(layout, file);
    const std::string about = layout.file + ", " + std::to_string(fields.size()) + " fields";
    if (plan.texts.size() != std::min(fields.size(), t)) {
        fail("wrong number of texts", input, about + ", got " + std::to_string(plan.texts.size()));
    }
    std::size_t used = 0;
    for (std::size_t k = 0; k < plan.texts.size(); ++k) {
        if (plan.texts[k] != fields[k]) {
            fail("a text is not its field", input, about + ", field " + std::to_string(k + 1));
        }
        used += plan.texts[k].size();
    }
    if (used > frame::kMaxRecordBytes) {
        fail("the texts hold more than the bound", input, about);
    }
    const bool has_decimals = layout.decimals && fields.size() > t;
    if (plan.decimals.has_value() != has_decimals) {
        fail(has_decimals ? "decimals field missed" : "decimals from nowhere", input, about);
    }
    if (has_decimals) {
        const double want = voltara::decimal_prefix_value(fields[t]);
        if (!(*plan.decimals == want)) {
            fail("decimals not read as the field's prefix", input,
                 about + ", got " + show(*plan.decimals) + ", expected " + show(want));
        }
    }
    const std::size_t surplus = std::min<std::size_t>(
        fields.size() > last ? fields.size() - last : 0, frame::kMaxSurplusMessages);
    if (plan.surplus < 0 || static_cast<std::size_t>(plan.surplus) != surplus) {
        fail("wrong surplus count", input,
             about + ", got " + std::to_string(plan.surplus) + ", expected " +
                 std::to_string(surplus));
    }

    if (!round_trip) {
        return;
    }
    // What the program writes comes back as it was.
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < t; ++k) {
        texts.emplace_back(k < fields.size() ? fields[k] : std::string_view{});
    }
    const int decimals = static_cast<int>(bytes.size() % 13);
    const std::optional<int> spinner =
        layout.decimals ? std::optional<int>(decimals) : std::nullopt;
    const std::string record = frame::encode_record(texts, spinner);
    const frame::LoadPlan again = frame::plan_load(layout, record);
    if (again.texts != texts || again.surplus != 0 ||
        again.decimals != (layout.decimals ? std::optional<double>(decimals) : std::nullopt)) {
        fail("a record written by the program does not load back", input, about);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = build_input(data, size);
    // What counts of such a file.
    const std::string_view bytes =
        std::string_view(input).substr(0, std::min(input.size(), frame::kMaxRecordBytes));
    const std::string_view shown(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string_view> fields = split_here(bytes);
    // A long input is checked on one shape, in turn, to keep the rate up.
    const bool padded = input.size() != size;
    for (std::size_t i = 0; i < std::size(kLayouts); ++i) {
        if (!padded || i == data[1] % std::size(kLayouts)) {
            check_plan(kLayouts[i], input, bytes, fields, shown, !padded);
        }
    }
    return 0;
}
