// The bipolar bias form: a drawn single-transistor stage, the bias
// calculation, and its saved results in "BipolarBias.txt".
#pragma once

namespace voltara {

// Builds the form "Bias Form ", opens it and returns when it has been closed.
void OPENBIASFRM();

}  // namespace voltara
