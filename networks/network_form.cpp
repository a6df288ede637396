#include "networks/network_form.h"

#include <array>
#include <string>
#include <utility>

#include "common/divide.h"
#include "common/notation.h"
#include "networks/saved_results.h"
#include "toolkit/toolkit.h"

namespace voltara::networks {

namespace {

constexpr int kFields = 12;       // input fields, six per column
constexpr int kColumnFields = 6;
constexpr const char* kSpinner = "Spn_2";
constexpr const char* kSeriesAnswer = "TBox_SAnswer";
constexpr const char* kParallelAnswer = "TBox_PAnswer";
constexpr const char* kEntryError =
    "Formatting error or missing data\rPlease check the data entry fields";

std::string box(int field) { return "TBox" + std::to_string(field); }
std::string label(int number) { return "label_" + std::to_string(number); }

// Row of input field k (1..12) and of its labels: the columns run down from 140
// in steps of 30.
int field_row(int field) { return 140 + 30 * ((field - 1) % kColumnFields); }

// The working state of an open form.
struct WorkingState {
    frame::State frame;
    std::array<double, kFields> AVAL{};  // the form's ARES, ACAP or AIND
    std::array<bool, kFields> ADATA{};
};

// The value of a column (fields first..first+5, counted from 0) by its rule.
double combine(Rule rule, const WorkingState& state, int first) {
    double result = 0.0;
    int count = 0;
    for (int k = first; k < first + kColumnFields; ++k) {
        if (!state.ADATA[k]) continue;
        const double value = state.AVAL[k];
        if (rule == Rule::Sum) {
            result += value;
            continue;
        }
        if (!(value > 0.0)) continue;
        ++count;
        if (count == 1) {
            result = value;
        } else if (result + value > 0.0) {
            result = divide(result * value, result + value);
        }
    }
    return result;
}

void calculate(const Description& form, WorkingState& state) {
    const std::string& window = form.window;
    state.AVAL.fill(0.0);
    state.ADATA.fill(false);

    std::array<std::string, kFields> texts;
    for (int k = 0; k < kFields; ++k) {
        texts[k] = tk::get_text(window, box(k + 1));
        state.ADATA[k] = !strip_leading_blanks(texts[k]).empty();
    }

    // One flag for the whole form: the first bad field ends the parsing, and it
    // and every later field keep 0.
    bool valid = true;
    state.AVAL[0] = form.parse(texts[0], valid);
    for (int k = 1; k < kFields && valid; ++k) state.AVAL[k] = form.parse(texts[k], valid);

    const int width = state.frame.FLD_WDTH;
    const int decimals = state.frame.DP_QTY;
    double series = 0.0;
    double parallel = 0.0;
    if (valid) {
        series = combine(form.series.rule, state, 0);
        parallel = combine(form.parallel.rule, state, kColumnFields);
        for (int k = 0; k < kFields; ++k) {
            const Column& column = k < kColumnFields ? form.series : form.parallel;
            const bool shown =
                state.ADATA[k] && (!column.empties_zero_inputs || state.AVAL[k] > 0.0);
            tk::set_text(window, box(k + 1), shown ? form.format(state.AVAL[k], width, decimals) : "");
        }
    } else {
        tk::plain_box(kEntryError);
    }
    tk::set_text(window, kSeriesAnswer, form.format(series, width, decimals));
    tk::set_text(window, kParallelAnswer, form.format(parallel, width, decimals));
}

// Where a column's controls stand and what they are called, alike on every
// network form.
struct ColumnPlace {
    int first_field;       // 1 or 7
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

constexpr ColumnPlace kSeriesPlace{1,        13,         10, 120, 245, "Label_T1", "SERIES:",
                                   "label_SAnswer", "Series value:", kSeriesAnswer};
constexpr ColumnPlace kParallelPlace{7,        20,         320, 440, 565, "Label_P1", "PARALLEL:",
                                     "label_PAnswer", "Parallel value:", kParallelAnswer};

constexpr int kAnswerRow = 320;
constexpr int kBoxWidth = 120;
constexpr int kCaptionWidth = 100;

// The heading, the six captions and the value caption of a column.
void define_captions(const Description& form, const ColumnPlace& place, const Column& column) {
    const std::string& window = form.window;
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
void define_boxes(const Description& form, const ColumnPlace& place, const Column& column) {
    const std::string& window = form.window;
    for (int i = 0; i < kColumnFields; ++i) {
        const int k = place.first_field + i;
        const int row = i == 0 ? column.first_box_row : field_row(k);
        tk::add_text_box(window, box(k), place.box_col, row, kBoxWidth);
        tk::add_label(window, label(place.first_unit_label + i), place.unit_col, field_row(k),
                      form.unit, form.unit_width);
    }
    tk::add_text_box(window, place.answer_box, place.box_col, kAnswerRow, kBoxWidth);
    tk::add_label(window, label(place.first_unit_label + kColumnFields), place.unit_col,
                  column.value_unit_row, form.unit, form.unit_width);
}

struct FormButtons {
    tk::Procedure calculate;
    tk::Procedure clear_series;
    tk::Procedure clear_parallel;
};

// The lines, labels, push buttons and text boxes, in their creation order
// (which is the Tab order).
void define_layout(const Description& form, FormButtons buttons) {
    const std::string& window = form.window;
    tk::draw_line(window, 80, 10, 80, 610);
    tk::draw_line(window, 80, 300, 620, 300);

    tk::add_label(window, "Label_S2", 320, 50, "Decimals:", form.decimals_width);
    define_captions(form, kSeriesPlace, form.series);
    define_captions(form, kParallelPlace, form.parallel);
    tk::add_button(window, "BtnCalculate", 120, 45, "Calculate", std::move(buttons.calculate));
    tk::add_button(window, "BtnClrSeries", 120, 90, "Clear", std::move(buttons.clear_series));
    tk::add_button(window, "BtnClrParallel", 440, 90, "Clear", std::move(buttons.clear_parallel));
    define_boxes(form, kSeriesPlace, form.series);
    define_boxes(form, kParallelPlace, form.parallel);
}

// Empties a column's six input boxes, top to bottom, then its result box.
void clear_column(const std::string& window, int first_field, const char* answer_box) {
    for (int k = first_field; k < first_field + kColumnFields; ++k) tk::set_text(window, box(k), "");
    tk::set_text(window, answer_box, "");
}

// The saved-results row of a network form: TBox1 to TBox12, TBox_SAnswer,
// TBox_PAnswer and the decimals, with the messages naming the file.
saved::Row network_row(const std::string& file) {
    saved::Row row;
    row.file = file;
    for (int k = 1; k <= kFields; ++k) row.text_fields.push_back(box(k));
    row.text_fields.push_back(kSeriesAnswer);
    row.text_fields.push_back(kParallelAnswer);
    row.decimals_field = true;
    row.cannot_open = "Cannot open file " + file + ", DOS error";
    row.missing = "File " + file + " is not present";
    row.surplus = "Loading error";
    return row;
}

// The help window that `help` describes.
frame::HelpWindow network_help(const HelpSpec& help) {
    const std::string& c = help.component;
    const std::array<std::string, 7> texts = {
        "This " + c + " form allows the user to calculate the results of connecting from one to six " +
            c + "s in series and parallel.",
        "Values may be entered using conventional decimal notation e.g. 4.7 or the decimal point "
        "may be replaced by the following multiplier characters:",
        help.multipliers,
        help.examples,
        help.entry_note,
        "The two columns of text boxes holding the " + c +
            " values may be individually cleared using the [clear] buttons.",
        "If the result exceeds the field size (16 characters)then an overflow (****) will occur.",
    };
    frame::HelpWindow window{help.name, help.topic, help.outer_width, help.outer_height, {}};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        window.labels.push_back({help.label_prefix + std::to_string(i + 1), help.rows[i],
                                 help.label_width, texts[i]});
    }
    return window;
}

}  // namespace

void open_network_form(const Description& form) {
    const ProcedureNames& names = form.names;
    WorkingState state;
    state.frame.FLDMAX = kFields;
    const saved::Row row = network_row(form.file);
    const frame::HelpWindow help = network_help(form.help);
    const std::string& window = form.window;

    // The key procedure steps the position; the navigation procedure
    // focuses the field there, selecting its text.
    auto key = [&](int direction) {
        frame::State& s = state.frame;
        s.FLDNUM = frame::stepped_position(s.FLDNUM, direction, s.FLDMAX);
        const int position = s.FLDNUM;
        tk::call(names.navigate, [&] {
            if (position >= 1 && position <= kFields) tk::focus(window, box(position));
        });
    };

    frame::define_form_window(window, form.title, form.outer_width, form.outer_height);
    tk::set_variables(window, [&state] { return frame::variables(state.frame); });
    frame::define_arrow_keys(window, {names.key, [&] { key(1); }},
                             {names.key, [&] { key(2); }});
    frame::define_decimals_spinner(
        window, form.spinner_col,
        {names.decimals, [&] { state.frame.DP_QTY = tk::get_value(window, kSpinner); }});
    frame::define_status_bar(window, form.status_text);
    frame::define_tool_bar(window, form.help_button,
                           {
                               {names.load, [&] { saved::load(window, row); }},
                               {names.report, [&] { tk::plain_box(form.report_answer); }},
                               {names.save, [&] { saved::save(window, row); }},
                               {names.help, [&] { frame::show_help(help); }},
                               {names.exit, [&] { tk::release(window); }},
                           });
    define_layout(form, {
                            {names.calculate, [&] { calculate(form, state); }},
                            {names.clear_series, [&] { clear_column(window, 1, kSeriesAnswer); }},
                            {names.clear_parallel,
                             [&] { clear_column(window, kColumnFields + 1, kParallelAnswer); }},
                        });
    frame::open_form(window);
}

}  // namespace voltara::networks
