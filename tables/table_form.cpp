#include "tables/table_form.h"

#include <string>
#include <vector>

#include "frame/texts.h"
#include "toolkit/toolkit.h"

namespace voltara::tables {

namespace {

constexpr int kRowStep = 40;
constexpr int kButtonRow = 45;    // BtnCalculate, beside the spinner
constexpr int kCheckBoxRow = 85;  // the quantity check boxes
constexpr int kDecimalsLabelRow = 50;
constexpr int kDecimalsLabelWidth = 90;
constexpr int kBoxWidth = 130;

// The text boxes are numbered down the columns: row r of column c (both
// counted from 0) is TBox(6c + r + 1).
std::string box(int column, int row) { return "TBox" + std::to_string(kRows * column + row + 1); }

// The boxes the arrow keys step over: row by row, left to right (TBox1,
// TBox7, TBox13, TBox2, ...).
std::vector<std::string> stepped_boxes() {
    std::vector<std::string> boxes;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) boxes.push_back(box(column, row));
    }
    return boxes;
}

// The record: TBox1 to TBox18 and the decimals.
frame::RecordLayout table_record(const TableForm& form) {
    frame::RecordLayout layout{form.file, {}, true, form.surplus};
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) layout.fields.push_back(box(column, row));
    }
    return layout;
}

// "Calculate": exactly two quantities must be ticked; every row then gets the
// third from them.
void calculate(const TableForm& form, const frame::OpenForm& open) {
    const std::string& window = form.window.name;
    std::array<bool, kColumns> ticks{};
    for (int c = 0; c < kColumns; ++c) {
        ticks[c] = tk::is_checked(window, form.columns[c].check.name);
    }
    const int count = tick_count(ticks);
    if (count != 2) {
        tk::plain_box(tick_count_message(count));
        return;
    }
    const int mode = select_mode(form.calculation, ticks);
    const bool valid = calculate_rows(
        form.calculation, mode,
        [&window](int c, int row) { return tk::get_text(window, box(c, row)); },
        [&window](int c, int row, const std::string& text) {
            tk::set_text(window, box(c, row), text);
        },
        open.state().field_width, open.state().decimals);
    if (!valid) tk::plain_box(frame::kEntryError);
}

void clear_row(const std::string& window, int row) {
    for (int c = 0; c < kColumns; ++c) tk::set_text(window, box(c, row), "");
}

// Calculate, the row clear buttons, the decimals label, the check boxes, the
// line, the caption labels and the boxes with their unit labels, in their
// creation order (which is the Tab order).
void define_controls(const TableForm& form, frame::OpenForm& open) {
    const std::string& w = form.window.name;
    tk::add_button(w, "BtnCalculate", form.window.calculate_col, kButtonRow, "Calculate",
                   open.calculate());
    for (int row = 0; row < kRows; ++row) {
        tk::add_button(w, "BtnClr" + std::to_string(row + 1), form.clear.col,
                       form.tops.clear_buttons + kRowStep * row, form.clear.caption,
                       {form.clear_name, [&w, row] { clear_row(w, row); }}, form.clear.width);
    }
    if (form.decimals_label_col) {
        tk::add_label(w, "Label_S2", *form.decimals_label_col, kDecimalsLabelRow,
                      "Decimals:", kDecimalsLabelWidth);
    }
    for (const TableColumn& column : form.columns) {
        tk::add_check_box(w, column.check.name, column.check.col, kCheckBoxRow,
                          column.check.caption, column.check.width, column.check.ticked);
    }
    if (form.line) {
        tk::draw_line(w, form.line->row, form.line->col1, form.line->row, form.line->col2);
    }

    // Caption labels label_1 .. label_18, down each column in turn.
    for (int c = 0; c < kColumns; ++c) {
        for (int row = 0; row < kRows; ++row) {
            const Cell& cell = form.columns[c].cells[row];
            tk::add_label(w, "label_" + std::to_string(kRows * c + row + 1),
                          form.columns[c].caption_col, form.tops.labels + kRowStep * row,
                          cell.caption, cell.caption_width);
        }
    }
    // TBox1 .. TBox18, each followed by its unit label label_19 .. label_36.
    for (int c = 0; c < kColumns; ++c) {
        for (int row = 0; row < kRows; ++row) {
            const Cell& cell = form.columns[c].cells[row];
            tk::add_text_box(w, box(c, row), form.columns[c].box_col,
                             form.tops.boxes + kRowStep * row, kBoxWidth);
            tk::add_label(w, "label_" + std::to_string(kFields + kRows * c + row + 1),
                          cell.unit_col, form.tops.labels + kRowStep * row, cell.unit,
                          cell.unit_width);
        }
    }
}

}  // namespace

void open_table_form(const TableForm& form) {
    frame::open_form({
        .window = form.window.name,
        .title = form.window.title,
        .outer_width = form.window.outer_width,
        .outer_height = form.window.outer_height,
        .help_button = "BtnTCHelp",
        .report_answer = form.report_answer,
        .spinner_col = form.window.spinner_col,
        .fields = stepped_boxes(),
        .record = table_record(form),
        .help = form.help,
        .names = form.names,
        .define_controls = [&form](frame::OpenForm& open) { define_controls(form, open); },
        .calculate = [&form](frame::OpenForm& open) { calculate(form, open); },
    });
}

}  // namespace voltara::tables
