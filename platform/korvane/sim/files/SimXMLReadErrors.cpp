#include "SimXMLReadErrors.h"

#include <libxml/globals.h>

#include <string>

namespace KorvaneSim {

SimXMLReadErrors::SimXMLReadErrors() : fPrevious(xmlStructuredError), fPreviousContext(xmlStructuredErrorContext) {
    xmlSetStructuredErrorFunc(this, &Collect);
}

SimXMLReadErrors::~SimXMLReadErrors() { xmlSetStructuredErrorFunc(fPreviousContext, fPrevious); }

namespace {

// libxml2's message as one line: it ends in a line end and may hold more ("Input is not proper
// UTF-8, indicate encoding !\nBytes: 0xFF ..."), which would make a second error line.
void KeepOneLine(const char* message, std::string& line) {
    line = message ? message : "";
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

}  // namespace

template <class Error>
void SimXMLReadErrors::Collect(void* context, Error error) {
    if (!error || error->level < XML_ERR_ERROR) return;
    auto* self = static_cast<SimXMLReadErrors*>(context);
    // libxml2 calls this: nothing may be thrown back through it.
    try {
        if (error->level == XML_ERR_FATAL && self->fFirstFatal.empty()) {
            KeepOneLine(error->message, self->fFirstFatal);
            self->fFirstFatalLine = error->line;
        }
        if (self->fFailed || (error->domain != XML_FROM_I18N && error->domain != XML_FROM_IO)) return;
        self->fFailed = true;
        self->fFailureLine = error->line;
        KeepOneLine(error->message, self->fFailure);
    } catch (...) {
        self->fFailure.clear();
    }
}

}  // namespace KorvaneSim
