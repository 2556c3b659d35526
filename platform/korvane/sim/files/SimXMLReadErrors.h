// The simulated host's collector of libxml2's errors around one read or validation: while it
// lives, every error libxml2 raises goes to it rather than to standard error. The encoding and I/O
// errors are raised outside the parser's context, where its options do not reach, and Relax-NG
// reports through no parser at all. An encoding or I/O error fails the read; the parser's own
// errors are judged by well-formedness. The first failing error's message is kept for the
// reader's one error line, and so is the first fatal error of any kind: later ones only follow
// from it ("Extra content at the end" after a value too long). Messages are kept on one line.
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
    // The first fatal error's message, on one line, and its line; empty when there was none.
    const std::string& FirstFatal() const { return fFirstFatal; }
    int FirstFatalLine() const { return fFirstFatalLine; }

private:
    template <class Error>
    static void Collect(void* context, Error error);
    xmlStructuredErrorFunc fPrevious;
    void* fPreviousContext;
    bool fFailed = false;
    std::string fFailure;
    int fFailureLine = 0;
    std::string fFirstFatal;
    int fFirstFatalLine = 0;
};

}  // namespace KorvaneSim
