#include "bias/bias_calc.h"

#include "common/divide.h"
#include "common/notation.h"

namespace voltara::bias {

namespace {

// The input quantities, in the order they are read.
struct Inputs {
    double vcc = 0;
    double ic = 0;
    double hfe = 0;
    double bcr = 0;
    double ve = 0;
};

// Reads the entries in order; once the flag is false the remaining readings
// are skipped. The gain and the ratio are plain decimals and never fail.
std::optional<Inputs> read_entries(const Entries& e) {
    Inputs in;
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
std::string plain_decimal(double x, int decimals) {
    return strip_leading_blanks(fixed_width_text(x, kFieldWidth, decimals));
}

}  // namespace

std::optional<Writes> calculate(const Entries& entries, int decimals) {
    const auto in = read_entries(entries);
    if (!in) return std::nullopt;

    // Emitter at Ve, base 0.7 V above it, collector halfway between the
    // emitter and the supply; the divider carries BCR times the base current
    // through R1, and that less the base current through R2. Nothing is
    // tested for sign: negative values pass through.
    const double vb = in->ve + 0.7;
    const double vc = divide(in->vcc - in->ve, 2) + in->ve;
    const double ib = divide(in->ic, in->hfe);
    const double ich = ib * in->bcr;
    const double ie = in->ic + ib;
    const double r3 = divide(in->ve, ie);
    const double r4 = divide(in->vcc - vc, in->ic);
    const double r1 = divide(in->vcc - vb, ich);
    const double r2 = divide(vb, ich - ib);

    const int w = kFieldWidth;
    const int d = decimals;
    return Writes{{
        {"TBox_Vcc", NUMTOVOLTS(in->vcc, w, d)},
        {"TBoxEnt_Vcc", NUMTOVOLTS(in->vcc, w, d)},
        {"TboxEnt_Ve", NUMTOVOLTS(in->ve, w, d)},
        {"TBox_Vc", NUMTOVOLTS(vc, w, d)},
        {"TBox_Ib", NUMTOAMPS(ib, w, d)},
        {"TboxEnt_Ic", NUMTOAMPS(in->ic, w, d)},
        {"TBox_Ie", NUMTOAMPS(ie, w, d + 1)},
        {"TBox_Re", NUMTORES(r3, w, d)},
        {"TBox_Rc", NUMTORES(r4, w, d)},
        {"TBox_RB1", NUMTORES(r1, w, d)},
        {"TBox_RB2", NUMTORES(r2, w, d)},
        {"TboxEnt_bcr", plain_decimal(in->bcr, d)},
        {"TboxEnt_Hfe", plain_decimal(in->hfe, d)},
    }};
}

}  // namespace voltara::bias
