// Binds every name of a parsed script before any statement runs: variables to their frame
// slots, constants to their values, calls to the script's routines or the host's built-ins, a
// function's own name inside it to its result. A name is looked up in the routine that uses it,
// then in each enclosing one, then among the built-ins, so a script's declaration hides a
// built-in of the same name (letter case ignored). Unknown names, wrong argument counts, VAR
// arguments that are not variables of the parameter's type, and RUN lines that name no
// procedure without parameters are errors here, with the line that names them.
#pragma once

#include "DravelSyntax.h"

namespace KorvaneSim {

// True when every name resolved; otherwise false with the first error.
bool ResolveDravel(DravelProgram& program, DravelError& error);

}  // namespace KorvaneSim
