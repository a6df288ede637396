// Saving and loading a form's record, on the bytes of the file's name,
// relative to the working directory: no path goes through a text type, so a
// folder whose name is not UTF-8 works as any other. The file itself is put
// in place and read by frame/record_file.h.
#include "frame/saved_results.h"

#include "frame/record_file.h"
#include "frame/texts.h"
#include "toolkit/toolkit.h"

namespace voltara::frame {

void save(const std::string& window, const RecordLayout& layout) {
    // A record that would not load back as the form shows it is refused
    // before the file is touched.
    std::vector<std::string> texts;
    texts.reserve(layout.fields.size());
    bool latin1 = true;
    for (const std::string& control : layout.fields) {
        texts.push_back(tk::get_text(window, control));
        latin1 = latin1 && tk::text_is_latin1(window, control);
    }
    // A comma would end the field early on loading and move every later
    // field into the wrong control.
    for (const std::string& text : texts) {
        if (text.find(',') != std::string::npos) {
            tk::plain_box(refused_save_message(layout.file, "a field holds a comma"));
            return;
        }
    }
    // The record holds single bytes: any other character would be saved as
    // "?".
    if (!latin1) {
        tk::plain_box(
            refused_save_message(layout.file, "a field holds a character outside Latin-1"));
        return;
    }
    std::optional<int> decimals;
    if (layout.decimals) decimals = tk::get_value(window, kDecimalsSpinner);
    const std::string record = encode_record(texts, decimals);
    // A load reads no further than the bound: a longer record would come back
    // without its end.
    if (record.size() > kMaxRecordBytes) {
        tk::plain_box(refused_save_message(layout.file, "the record is longer than " +
                                                            std::to_string(kMaxRecordBytes) +
                                                            " bytes"));
        return;
    }

    if (!replace_file(layout.file, record)) tk::plain_box(cannot_open_message(layout.file));
}

void load(const std::string& window, const RecordLayout& layout) {
    // Presence is the existence of any entry of that name, through links;
    // one that cannot be read as a file (a directory, say) then loads
    // nothing, like any other unreadable file.
    if (!file_exists(layout.file)) {
        tk::plain_box(missing_message(layout.file));
        return;
    }
    const LoadPlan plan = plan_load(layout, read_file_start(layout.file, kMaxRecordBytes));
    for (std::size_t k = 0; k < plan.texts.size(); ++k) {
        tk::set_text(window, layout.fields[k], plan.texts[k]);
    }
    if (plan.decimals) tk::set_value(window, kDecimalsSpinner, *plan.decimals);
    for (int i = 0; i < plan.surplus; ++i) tk::plain_box(layout.surplus);
}

}  // namespace voltara::frame
