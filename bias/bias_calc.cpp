#include "bias/bias_calc.h"

#include "common/divide.h"
#include "common/notation.h"

namespace voltara::bias {

namespace {

// Reads the entries in order; once the flag is false the remaining readings
// are skipped. The gain and the ratio are plain decimals and never fail.
std::optional<Stage> read_entries(const Entries& e) {
    Stage in{};
    bool valid = !e.vcc.empty();  // one blank counts as text (and fails below)
    if (valid) in.vcc = VOLTSTONUM(e.vcc, valid);
    if (valid) in.ic = AMPSTONUM(e.ic, valid);
    if (valid) in.hfe = decimal_prefix_value(e.hfe);
    if (valid) in.bcr = e.bcr.empty() ? 10.0 : decimal_prefix_value(e.bcr);
    if (valid) in.ve = e.ve.empty() ? in.vcc * 0.15 : VOLTSTONUM(e.ve, valid);
    if (!valid) return std::nullopt;
    return in;
}

// A plain decimal without a unit letter: the gain and the ratio.
std::string plain_decimal(double x, int width, int decimals) {
    return strip_leading_blanks(fixed_width_text(x, width, decimals));
}

}  // namespace

std::optional<Stage> calculate(const Entries& entries) {
    auto stage = read_entries(entries);
    if (!stage) return std::nullopt;
    Stage& s = *stage;

    // Emitter at Ve, base 0.7 V above it, collector halfway between the
    // emitter and the supply; the divider carries BCR times the base current
    // through R1, and that less the base current through R2. Nothing is
    // tested for sign: negative values pass through.
    const double vb = s.ve + 0.7;
    s.vc = divide(s.vcc - s.ve, 2) + s.ve;
    s.ib = divide(s.ic, s.hfe);
    const double divider_current = s.ib * s.bcr;
    s.ie = s.ic + s.ib;
    s.re = divide(s.ve, s.ie);
    s.rc = divide(s.vcc - s.vc, s.ic);
    s.rb1 = divide(s.vcc - vb, divider_current);
    s.rb2 = divide(vb, divider_current - s.ib);
    return stage;
}

StageTexts texts(const Stage& s, int width, int decimals) {
    const int w = width;
    const int d = decimals;
    return {
        .vcc = NUMTOVOLTS(s.vcc, w, d),
        .ic = NUMTOAMPS(s.ic, w, d),
        .hfe = plain_decimal(s.hfe, w, d),
        .bcr = plain_decimal(s.bcr, w, d),
        .ve = NUMTOVOLTS(s.ve, w, d),
        .vc = NUMTOVOLTS(s.vc, w, d),
        .ib = NUMTOAMPS(s.ib, w, d),
        .ie = NUMTOAMPS(s.ie, w, d + 1),
        .re = NUMTORES(s.re, w, d),
        .rc = NUMTORES(s.rc, w, d),
        .rb1 = NUMTORES(s.rb1, w, d),
        .rb2 = NUMTORES(s.rb2, w, d),
    };
}

}  // namespace voltara::bias
