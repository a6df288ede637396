#include "tables/table_form.h"

#include <functional>
#include <string>
#include <utility>

#include "toolkit/toolkit.h"

namespace voltara::tables {

namespace {

constexpr int kRowStep = 40;
constexpr int kButtonRow = 45;      // BtnCalculate, beside the spinner
constexpr int kCheckBoxRow = 85;    // the quantity check boxes
constexpr int kDecimalsLabelRow = 50;
constexpr int kDecimalsLabelWidth = 90;
constexpr int kBoxWidth = 130;

// The procedures of one open form, over its description and working state.
class TableForm {
public:
    explicit TableForm(const Description& form) : form_(form) { state_.FLDMAX = kFields; }

    // Defines the form, opens it and returns once it has been closed.
    void open();

private:
    const std::string& window() const { return form_.frame.name; }
    const ProcedureNames& names() const { return form_.names; }

    static tk::Procedure procedure(const std::string& name, std::function<void()> body) {
        return tk::Procedure{name, std::move(body)};
    }

    void calculate();
    void clear_row(int row);
    void step(int direction);
    void navigate(int n);
    void define_line(LinePlace place);

    const Description& form_;
    frame::State state_;
};

void TableForm::open() {
    const std::string& w = window();
    frame::define_form_window(w, form_.frame.title, form_.frame.outer_width,
                              form_.frame.outer_height);
    tk::set_variables(w, [this] { return frame::variables(state_); });
    frame::define_decimals_spinner(
        w, form_.frame.spinner_col,
        procedure(names().decimals, [this] { state_.DP_QTY = tk::get_value(window(), "Spn_2"); }));
    frame::define_arrow_keys(w, procedure(names().key, [this] { step(1); }),
                             procedure(names().key, [this] { step(2); }));
    tk::add_button(w, "BtnCalculate", form_.frame.calculate_col, kButtonRow, "Calculate",
                   procedure(names().calculate, [this] { calculate(); }));
    frame::define_status_bar(w, "Status: ");
    frame::define_tool_bar(
        w, "BtnTCHelp",
        frame::ToolProcedures{
            procedure(names().load, [this] { saved::load(window(), form_.saved); }),
            procedure(names().report,
                      [this] {
                          if (form_.report_answer) tk::plain_box(*form_.report_answer);
                      }),
            procedure(names().save, [this] { saved::save(window(), form_.saved); }),
            procedure(names().help, [this] { frame::show_help(form_.help); }),
            procedure(names().exit, [this] { tk::release(window()); }),
        });
    define_line(LinePlace::AfterToolBar);

    for (int row = 0; row < kRows; ++row) {
        tk::add_button(w, "BtnClr" + std::to_string(row + 1), form_.clear.col,
                       form_.tops.clear_buttons + kRowStep * row, form_.clear.caption,
                       procedure(names().clear, [this, row] { clear_row(row); }), form_.clear.width);
    }
    if (form_.decimals_label_col) {
        tk::add_label(w, "Label_S2", *form_.decimals_label_col, kDecimalsLabelRow, "Decimals:",
                      kDecimalsLabelWidth);
    }
    for (const Column& column : form_.columns) {
        tk::add_check_box(w, column.check.name, column.check.col, kCheckBoxRow,
                          column.check.caption, column.check.width, column.check.ticked);
    }
    define_line(LinePlace::AfterCheckBoxes);

    // Caption labels label_1 .. label_18, down each column in turn.
    for (int c = 0; c < kColumns; ++c) {
        for (int row = 0; row < kRows; ++row) {
            const Cell& cell = form_.columns[c].cells[row];
            tk::add_label(w, "label_" + std::to_string(kRows * c + row + 1),
                          form_.columns[c].caption_col, form_.tops.labels + kRowStep * row,
                          cell.caption, cell.caption_width);
        }
    }
    // TBox1 .. TBox18, each followed by its unit label label_19 .. label_36.
    for (int c = 0; c < kColumns; ++c) {
        for (int row = 0; row < kRows; ++row) {
            const Cell& cell = form_.columns[c].cells[row];
            tk::add_text_box(w, box_name(c, row), form_.columns[c].box_col,
                             form_.tops.boxes + kRowStep * row, kBoxWidth);
            tk::add_label(w, "label_" + std::to_string(kFields + kRows * c + row + 1), cell.unit_col,
                          form_.tops.labels + kRowStep * row, cell.unit, cell.unit_width);
        }
    }
    frame::open_form(w);
}

void TableForm::define_line(LinePlace place) {
    if (form_.line.place != place) return;
    tk::draw_line(window(), form_.line.row, form_.line.col1, form_.line.row, form_.line.col2);
}

void TableForm::calculate() {
    std::array<bool, kColumns> ticks{};
    for (int c = 0; c < kColumns; ++c) ticks[c] = tk::is_checked(window(), form_.columns[c].check.name);
    const int count = tick_count(ticks);
    if (count != 2) {
        tk::plain_box(tick_count_message(count));
        return;
    }
    const int mode = select_mode(form_.calculation, ticks);
    const bool valid = calculate_rows(
        form_.calculation, mode,
        [this](int c, int row) { return tk::get_text(window(), box_name(c, row)); },
        [this](int c, int row, const std::string& text) {
            tk::set_text(window(), box_name(c, row), text);
        },
        state_.FLD_WDTH, state_.DP_QTY);
    if (!valid) tk::plain_box(kFormattingMessage);
}

void TableForm::clear_row(int row) {
    if (row < 0 || row >= kRows) return;
    for (int c = 0; c < kColumns; ++c) tk::set_text(window(), box_name(c, row), "");
}

void TableForm::step(int direction) {
    state_.FLDNUM = frame::stepped_position(state_.FLDNUM, direction, state_.FLDMAX);
    const int n = state_.FLDNUM;
    tk::call(names().navigate, [this, n] { navigate(n); });
}

void TableForm::navigate(int n) {
    const std::string box = field_box(n);
    if (!box.empty()) tk::focus(window(), box);
}

}  // namespace

saved::Row table_row(const std::string& file, const std::string& surplus) {
    saved::Row row;
    row.file = file;
    for (int n = 1; n <= kFields; ++n) row.text_fields.push_back("TBox" + std::to_string(n));
    row.decimals_field = true;
    row.cannot_open = "Cannot open file " + file + ", DOS error";
    row.missing = "File " + file + " is not present";
    row.surplus = surplus;
    return row;
}

void open_table_form(const Description& form) {
    TableForm table(form);
    table.open();
}

}  // namespace voltara::tables
