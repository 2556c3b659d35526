#include "SimXMLReadErrors.h"

#include <libxml/globals.h>

#include <string>

namespace KorvaneSim {

SimXMLReadErrors::SimXMLReadErrors() : fPrevious(xmlStructuredError), fPreviousContext(xmlStructuredErrorContext) {
    xmlSetStructuredErrorFunc(this, &Collect);
}

SimXMLReadErrors::~SimXMLReadErrors() { xmlSetStructuredErrorFunc(fPreviousContext, fPrevious); }

template <class Error>
void SimXMLReadErrors::Collect(void* context, Error error) {
    if (!error || error->level < XML_ERR_ERROR || (error->domain != XML_FROM_I18N && error->domain != XML_FROM_IO)) return;
    auto* self = static_cast<SimXMLReadErrors*>(context);
    if (self->fFailed) return;
    self->fFailed = true;
    // libxml2 calls this: nothing may be thrown back through it.
    try {
        self->fFailure = error->message ? error->message : "";
        while (!self->fFailure.empty() && (self->fFailure.back() == '\n' || self->fFailure.back() == ' '))
            self->fFailure.pop_back();
    } catch (...) {
        self->fFailure.clear();
    }
    self->fFailureLine = error->line;
}

}  // namespace KorvaneSim
