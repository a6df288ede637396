/*
 * Lays out and runs the twelve-box network forms, each from one NetworkForm description.
 * open_network_form hands frame::open_form two callbacks. define_controls creates the lines,
 * labels, buttons and boxes in Tab order, and on_calculate reads TBox1 to TBox12, runs calculate
 * and writes the boxes back. Column placement is shared through the two ColumnPlace constants, so
 * only widths, rows, names and rules vary from form to form. input_boxes, record_boxes and
 * help_window build the matching parts of each form's frame description.
 */
#include "networks/network_form.h"

#include <array>
#include <string>
#include <vector>

#include "frame/texts.h"
#include "toolkit/toolkit.h"

namespace voltara::networks {

namespace {

constexpr const char* kSeriesAnswer = "TBox_SAnswer";
constexpr const char* kParallelAnswer = "TBox_PAnswer";

// Box and label names are numbered from 1: box(7) is TBox7, the first parallel input.
std::string box(int field) { return "TBox" + std::to_string(field); }
std::string label(int number) { return "label_" + std::to_string(number); }

// Row of input field k (1..12) and of its labels: the columns run down from 140
// in steps of 30.
int field_row(int field) { return 140 + 30 * ((field - 1) % kColumnFields); }

// "Calculate": the twelve texts in, every box rewritten.
void on_calculate(const NetworkForm& form, const frame::OpenForm& open) {
    const std::string& window = form.frame.window;
    std::array<std::string, kFields> texts;
    for (int k = 0; k < kFields; ++k) texts[k] = tk::get_text(window, box(k + 1));

    // Width and decimals are read from the open form's state on each click, not fixed when the
    // form was defined.
    const Outcome outcome =
        calculate(texts, form.parse, form.format, form.series.rule, form.parallel.rule,
                  open.state().field_width, open.state().decimals);
    if (outcome.valid) {
        for (int k = 0; k < kFields; ++k) tk::set_text(window, box(k + 1), outcome.inputs[k]);
    } else {
        // On a bad text the inputs are left as typed, and only the two answer boxes change, both
        // to the formatted zero.
        tk::plain_box(frame::kEntryError);
    }
    tk::set_text(window, kSeriesAnswer, outcome.series);
    tk::set_text(window, kParallelAnswer, outcome.parallel);
}

// Where a column's controls stand and what they are called, alike on every
// network form.
struct ColumnPlace {
    int first_field;       // 1 or 7
    // Unit labels are numbered after the twelve captions: series 13 to 18 plus 19 for its result,
    // parallel 20 to 25 plus 26, so no label name repeats.
    int first_unit_label;  // 13 or 20; the result box's unit label follows the six
    int caption_col;
    int box_col;
    int unit_col;
    const char* heading_name;
    const char* heading;
    const char* value_name;
    const char* value_caption;
    const char* answer_box;
};

constexpr ColumnPlace kSeriesPlace{.first_field = 1,
                                   .first_unit_label = 13,
                                   .caption_col = 10,
                                   .box_col = 120,
                                   .unit_col = 245,
                                   .heading_name = "Label_T1",
                                   .heading = "SERIES:",
                                   .value_name = "label_SAnswer",
                                   .value_caption = "Series value:",
                                   .answer_box = kSeriesAnswer};
constexpr ColumnPlace kParallelPlace{.first_field = 7,
                                     .first_unit_label = 20,
                                     .caption_col = 320,
                                     .box_col = 440,
                                     .unit_col = 565,
                                     .heading_name = "Label_P1",
                                     .heading = "PARALLEL:",
                                     .value_name = "label_PAnswer",
                                     .value_caption = "Parallel value:",
                                     .answer_box = kParallelAnswer};

constexpr int kAnswerRow = 320;
constexpr int kBoxWidth = 120;
constexpr int kCaptionWidth = 100;

// The heading, the six captions and the value caption of a column.
void define_captions(const NetworkForm& form, const ColumnPlace& place,
                     const NetworkColumn& column) {
    const std::string& window = form.frame.window;
    // The heading stands at row 95; the captions stand at field_row, 140 to 290 in each column,
    // and read, for example, "Capacitor 7:".
    tk::add_label(window, place.heading_name, place.caption_col, 95, place.heading,
                  column.heading_width);
    for (int k = place.first_field; k < place.first_field + kColumnFields; ++k) {
        tk::add_label(window, label(k), place.caption_col, field_row(k),
                      form.component + " " + std::to_string(k) + ":", kCaptionWidth);
    }
    tk::add_label(window, place.value_name, place.caption_col, kAnswerRow, place.value_caption,
                  column.value_width);
}

// The six input boxes and the result box of a column, each followed by its
// unit label.
void define_boxes(const NetworkForm& form, const ColumnPlace& place, const NetworkColumn& column) {
    const std::string& window = form.frame.window;
    for (int i = 0; i < kColumnFields; ++i) {
        const int k = place.first_field + i;
        // Only the first box may leave its row: with first_box_row 135 it sits 5 above its caption
        // and unit label, which stay at field_row.
        const int row = i == 0 ? column.first_box_row : field_row(k);
        tk::add_text_box(window, box(k), place.box_col, row, kBoxWidth);
        // Each box is followed at once by its unit label, so creation order runs box, label, box,
        // label.
        tk::add_label(window, label(place.first_unit_label + i), place.unit_col, field_row(k),
                      form.unit, form.unit_width);
    }
    tk::add_text_box(window, place.answer_box, place.box_col, kAnswerRow, kBoxWidth);
    // The result's unit label takes the form's value_unit_row rather than kAnswerRow, so it can
    // stand apart from its box at row 320.
    tk::add_label(window, label(place.first_unit_label + kColumnFields), place.unit_col,
                  column.value_unit_row, form.unit, form.unit_width);
}

// Empties a column's six input boxes, top to bottom, then its result box.
void clear_column(const std::string& window, int first_field, const char* answer_box) {
    for (int k = first_field; k < first_field + kColumnFields; ++k) {
        tk::set_text(window, box(k), "");
    }
    tk::set_text(window, answer_box, "");
}

// The lines, labels, push buttons and text boxes, in their creation order
// (which is the Tab order).
void define_controls(const NetworkForm& form, frame::OpenForm& open) {
    const std::string& window = form.frame.window;
    tk::draw_line(window, 80, 10, 80, 610);
    tk::draw_line(window, 80, 300, 620, 300);

    tk::add_label(window, "Label_S2", 320, 50, "Decimals:", form.decimals_width);
    define_captions(form, kSeriesPlace, form.series);
    define_captions(form, kParallelPlace, form.parallel);
    // The buttons are created before any box, so Tab reaches Calculate and the two Clear buttons
    // first, then the series boxes, then the parallel ones.
    tk::add_button(window, "BtnCalculate", 120, 45, "Calculate", open.calculate_procedure());
    // The lambdas capture window by reference; it refers into form.frame, which must outlive the
    // open window.
    tk::add_button(window, "BtnClrSeries", 120, 90, "Clear",
                   {form.clear_series, [&window] { clear_column(window, 1, kSeriesAnswer); }});
    tk::add_button(window, "BtnClrParallel", 440, 90, "Clear",
                   {form.clear_parallel,
                    [&window] { clear_column(window, kColumnFields + 1, kParallelAnswer); }});
    define_boxes(form, kSeriesPlace, form.series);
    define_boxes(form, kParallelPlace, form.parallel);
}

}  // namespace

// TBox1 to TBox12 in field order, the series column first; the forms pass these as their input
// fields.
std::vector<std::string> input_boxes() {
    std::vector<std::string> boxes;
    for (int k = 1; k <= kFields; ++k) boxes.push_back(box(k));
    return boxes;
}

// The saved record's fields: the twelve inputs, then the series answer, then the parallel answer,
// fourteen texts in all.
std::vector<std::string> record_boxes() {
    std::vector<std::string> boxes = input_boxes();
    boxes.push_back(kSeriesAnswer);
    boxes.push_back(kParallelAnswer);
    return boxes;
}

tk::HelpWindow help_window(const HelpSpec& help) {
    const std::string& c = help.component;
    // The seven paragraphs in order. The component name is spliced in, so "capacitor" gives
    // "...from one to six capacitors in series and parallel."
    const std::array<std::string, 7> texts = {
        "This " + c +
            " form allows the user to calculate the results of connecting from one to six " + c +
            "s in series and parallel.",
        "Values may be entered using conventional decimal notation e.g. 4.7 or the decimal point "
        "may be replaced by the following multiplier characters:",
        help.multipliers,
        help.examples,
        help.entry_note,
        "The two columns of text boxes holding the " + c +
            " values may be individually cleared using the [clear] buttons.",
        "If the result exceeds the field size (16 characters)then an overflow (****) will occur.",
    };
    tk::HelpWindow window{.name = help.name,
                          .topic = help.topic,
                          .outer_width = help.outer_width,
                          .outer_height = help.outer_height,
                          .labels = {}};
    // Label i takes help.rows[i], so rows needs seven entries; the names run from the prefix plus
    // 1 to the prefix plus 7, for example Label_CH1 to Label_CH7.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        window.labels.push_back({.name = help.label_prefix + std::to_string(i + 1),
                                 .row = help.rows[i],
                                 .width = help.label_width,
                                 .text = texts[i]});
    }
    return window;
}

// Both callbacks capture form by reference, so the form must stay alive until open_form returns;
// the forms shown pass function-local statics.
void open_network_form(const NetworkForm& form) {
    frame::open_form(
        form.frame,
        {.define_controls = [&form](frame::OpenForm& open) { define_controls(form, open); },
         .on_calculate = [&form](frame::OpenForm& open) { on_calculate(form, open); }});
}

}  // namespace voltara::networks
