// The generated engine files as the engine builds them: the prototypes, the ids, the registration at
// file scope and the call switch inside the function that dispatches a call.
#include "StdHeaders.h"
#include "Pascal.Execute.Defs.h"
#include "Pascal.ProcCalls.Defs.h"
#include "Pascal.Runtime.h"
#include "Pascal.ProcCallsInit.Defs.cpp"

void DispatchEngineCall(short procID)
{
#include "Pascal.ProcCallsSwitch.Defs.cpp"
}
