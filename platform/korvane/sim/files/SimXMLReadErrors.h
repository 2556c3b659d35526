// The simulated host's collector of libxml2's errors around one read or validation: while it
// lives, every error libxml2 raises goes to it rather than to standard error. The encoding and I/O
// errors are raised outside the parser's context, where its options do not reach, and Relax-NG
// reports through no parser at all. An encoding or I/O error fails the read; the parser's own
// errors are judged by well-formedness. The first failing error's message is kept for the
// reader's one error line.
#pragma once

#include <libxml/xmlerror.h>

#include <string>

namespace KorvaneSim {

class SimXMLReadErrors {
public:
    SimXMLReadErrors();
    SimXMLReadErrors(const SimXMLReadErrors&) = delete;
    SimXMLReadErrors& operator=(const SimXMLReadErrors&) = delete;
    ~SimXMLReadErrors();

    // True once an encoding or I/O error was raised: the bytes did not all decode or arrive.
    bool Failed() const { return fFailed; }
    // The first encoding or I/O error's message, without its line end, and its line (0: not
    // known); empty while the read has not failed.
    const std::string& Failure() const { return fFailure; }
    int FailureLine() const { return fFailureLine; }

private:
    template <class Error>
    static void Collect(void* context, Error error);
    xmlStructuredErrorFunc fPrevious;
    void* fPreviousContext;
    bool fFailed = false;
    std::string fFailure;
    int fFailureLine = 0;
};

}  // namespace KorvaneSim
