/*
 * Opens the bipolar bias form through frame::open_form, which is handed two callbacks: one that
 * builds the controls and one that runs Calculate. Building draws the circuit from the form's list
 * of drawing operations, then adds the Calculate and Clear buttons and the labels and text boxes.
 * On Calculate, each entry box's text is copied into an Entries through a member pointer and
 * passed to calculate. Then either every result box is rewritten from texts formatted at the open
 * form's field width and decimals, or a message box shows the entry error.
 */
#include "bias/bias_form.h"

#include <optional>
#include <string>

#include "bias/bias_calc.h"
#include "toolkit/toolkit.h"

namespace voltara::bias {

namespace {

// Shown when an entry cannot be read.
constexpr const char* kBiasEntryError =
    "Formatting error or missing data,\rplease check each entry field.";

// Each operation becomes one toolkit call, in list order, all drawn in black; only ellipses take a
// second colour, white.
void draw_circuit(const BiasForm& form) {
    const std::string& window = form.frame.window;
    for (const DrawOp& op : form.circuit) {
        switch (op.shape) {
            case Shape::Line:
                tk::draw_line(window, op.row1, op.col1, op.row2, op.col2, op.pen, tk::kBlack);
                break;
            case Shape::Rectangle:
                tk::draw_rectangle(window, op.row1, op.col1, op.row2, op.col2, op.pen, tk::kBlack);
                break;
            case Shape::Ellipse:
                tk::draw_ellipse(window, op.row1, op.col1, op.row2, op.col2, op.pen, tk::kBlack,
                                 tk::kWhite);
                break;
        }
    }
}

// "Calculate": the five entries in; every box rewritten, or the entry error.
void on_calculate(const BiasForm& form, const frame::OpenForm& open) {
    const std::string& window = form.frame.window;
    Entries entries;
    // Each EntryBox pairs a box name with a pointer to the Entries member it fills. A member no
    // box names stays empty: for vcc that makes calculate return nothing, while for bcr and ve it
    // means the defaults.
    for (const EntryBox& box : form.entries) entries.*box.text = tk::get_text(window, box.name);
    const std::optional<Stage> stage = calculate(entries);
    // No box is written on failure, so the previous results stay shown beside the message.
    if (!stage) {
        tk::plain_box(kBiasEntryError);
        return;
    }
    // Width and decimals are read from the open form's state at each click.
    const StageTexts shown = texts(*stage, open.state().field_width, open.state().decimals);
    for (const ResultBox& box : form.results) tk::set_text(window, box.name, shown.*box.text);
}

// "Clear": empties every box of the record.
void clear(const frame::OpenForm& open) {
    const frame::Description& form = open.description();
    // Empties every field the description's record lists, not only the result boxes.
    for (const std::string& box : form.record.fields) tk::set_text(form.window, box, "");
}

// The stage drawn, then Calculate, Clear and the labels and boxes in their
// creation order (which is the Tab order).
void define_controls(const BiasForm& form, frame::OpenForm& open) {
    const std::string& window = form.frame.window;
    draw_circuit(form);
    // The frame's Calculate procedure leads to the on_calculate callback given in open_bias_form.
    tk::add_button(window, "BtnCalculate", form.calculate_button.col, form.calculate_button.row,
                   "Calculate", open.calculate_procedure());
    tk::add_button(window, "BtnClear", form.clear_button.col, form.clear_button.row, "Clear",
                   open.procedure(form.clear_procedure, clear));
    for (const Control& c : form.controls) {
        switch (c.kind) {
            case ControlKind::Label:
                tk::add_label(window, c.name, c.col, c.row, c.caption, c.width);
                break;
            case ControlKind::TextBox:
                tk::add_text_box(window, c.name, c.col, c.row, c.width);
                break;
        }
    }
}

}  // namespace

// Both callbacks capture form by reference, so it must outlive every call the frame makes to them.
void open_bias_form(const BiasForm& form) {
    frame::open_form(
        form.frame,
        {.define_controls = [&form](frame::OpenForm& open) { define_controls(form, open); },
         .on_calculate = [&form](frame::OpenForm& open) { on_calculate(form, open); }});
}

}  // namespace voltara::bias
