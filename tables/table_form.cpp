/*
 * Builds and runs the shared two-of-three table form from a TableForm description. open_table_form
 * gives the frame two hooks, one that lays out the controls and one that runs Calculate; both
 * capture the description by reference, so it must outlive the call. Boxes are named by table_box,
 * which numbers them down the columns. stepped_boxes lists them across the rows, and record_boxes
 * lists them in number order. Calculate needs exactly two ticked check boxes, then lets
 * calculate_rows read and write the boxes through callbacks that turn its zero-based column and
 * row into box names.
 */
#include "tables/table_form.h"

#include <string>
#include <vector>

#include "frame/texts.h"
#include "toolkit/toolkit.h"

namespace voltara::tables {

namespace {

// Row r (counted from 1) sits at its top plus 40 × (r − 1), so with a top of 120, row 6 lands at
// 320.
constexpr int kRowStep = 40;
constexpr int kButtonRow = 45;    // BtnCalculate, beside the spinner
constexpr int kCheckBoxRow = 85;  // the quantity check boxes
constexpr int kDecimalsLabelRow = 50;
constexpr int kDecimalsLabelWidth = 90;
constexpr int kBoxWidth = 130;

// "Calculate": exactly two quantities must be ticked; every row then gets the
// third from them.
void on_calculate(const TableForm& form, const frame::OpenForm& open) {
    const std::string& window = form.frame.window;
    std::array<bool, kColumns> ticks{};
    for (int c = 0; c < kColumns; ++c) {
        ticks[c] = tk::is_checked(window, form.columns[c].check.name);
    }
    const int count = tick_count(ticks);
    // Any count other than two, including none or all three, stops here before any box is read or
    // written; the message comes from tick_count_message given that count.
    if (count != 2) {
        tk::plain_box(tick_count_message(count));
        return;
    }
    const int mode = select_mode(form.calculation, ticks);
    // calculate_rows works in zero-based column and row indices and reaches the window only
    // through these two callbacks, which add one to each index for table_box. The frame state's
    // current field width and decimals go with them.
    const bool valid = calculate_rows(
        form.calculation, mode,
        [&window](int column, int row) {
            return tk::get_text(window, table_box(row + 1, column + 1));
        },
        [&window](int column, int row, const std::string& text) {
            tk::set_text(window, table_box(row + 1, column + 1), text);
        },
        open.state().field_width, open.state().decimals);
    // A single entry-error box follows the whole pass when calculate_rows reports invalid input.
    if (!valid) tk::plain_box(frame::kEntryError);
}

// Empties the three boxes of table row `row` (counted from 1).
void clear_row(const std::string& window, int row) {
    for (int column = 1; column <= kColumns; ++column) {
        tk::set_text(window, table_box(row, column), "");
    }
}

// Calculate, the row clear buttons, the decimals label, the check boxes, the
// line, the caption labels and the boxes with their unit labels, in their
// creation order (which is the Tab order).
void define_controls(const TableForm& form, frame::OpenForm& open) {
    const std::string& w = form.frame.window;
    tk::add_button(w, "BtnCalculate", form.calculate_col, kButtonRow, "Calculate",
                   open.calculate_procedure());
    for (int row = 1; row <= kRows; ++row) {
        // Each clear button captures the window name by reference, which stays valid because it
        // lives in the description. It captures its row by value, so button 3 always clears row 3.
        tk::add_button(w, "BtnClr" + std::to_string(row), form.clear.col,
                       form.tops.clear_buttons + kRowStep * (row - 1), form.clear.caption,
                       {form.clear.procedure, [&w, row] { clear_row(w, row); }}, form.clear.width);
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
            // Caption labels are numbered down each column: column c, row r (both from 0) gets
            // label_(6c + r + 1), so column 1, row 0 is label_7.
            tk::add_label(w, "label_" + std::to_string(kRows * c + row + 1),
                          form.columns[c].caption_col, form.tops.labels + kRowStep * row,
                          cell.caption, cell.caption_width);
        }
    }
    // TBox1 .. TBox18, each followed by its unit label label_19 .. label_36.
    for (int c = 0; c < kColumns; ++c) {
        for (int row = 0; row < kRows; ++row) {
            const Cell& cell = form.columns[c].cells[row];
            tk::add_text_box(w, table_box(row + 1, c + 1), form.columns[c].box_col,
                             form.tops.boxes + kRowStep * row, kBoxWidth);
            // Unit labels are numbered kFields past the captions and are placed at the label top,
            // not the box top, so they line up with the captions.
            tk::add_label(w, "label_" + std::to_string(kFields + kRows * c + row + 1),
                          cell.unit_col, form.tops.labels + kRowStep * row, cell.unit,
                          cell.unit_width);
        }
    }
}

}  // namespace

std::array<Cell, kRows> numbered_cells(const Cell& cell) {
    std::array<Cell, kRows> cells;
    for (int row = 0; row < kRows; ++row) {
        cells[row] = cell;
        cells[row].caption = cell.caption + std::to_string(row + 1) + ":";
    }
    return cells;
}

std::string table_box(int row, int column) {
    // Row 1 of column 2 gives 6 × 1 + 1, which is TBox7.
    return "TBox" + std::to_string(kRows * (column - 1) + row);
}

std::vector<std::string> stepped_boxes() {
    std::vector<std::string> boxes;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) boxes.push_back(table_box(row, column));
    }
    return boxes;
}

std::vector<std::string> record_boxes() {
    std::vector<std::string> boxes;
    // This is plain numeric order, which runs column by column, unlike the row-by-row order of
    // stepped_boxes.
    for (int k = 1; k <= kFields; ++k) boxes.push_back("TBox" + std::to_string(k));
    return boxes;
}

void open_table_form(const TableForm& form) {
    frame::open_form(
        form.frame,
        {.define_controls = [&form](frame::OpenForm& open) { define_controls(form, open); },
         .on_calculate = [&form](frame::OpenForm& open) { on_calculate(form, open); }});
}

}  // namespace voltara::tables
