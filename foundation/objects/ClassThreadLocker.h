// ClassThreadLocker: the one process-wide recursive lock of the record and format handlers. Each
// handler and record item holds it from construction to destruction, so one thread's handlers
// nest freely while another thread's wait until all of them are gone.
#pragma once

#include <mutex>

class ClassThreadLocker {
public:
    // Locks sLock; a failed lock raises std::system_error.
    ClassThreadLocker();
    ClassThreadLocker(const ClassThreadLocker&);
    ClassThreadLocker& operator=(const ClassThreadLocker&) { return *this; }
    ~ClassThreadLocker();

    // How many lockers the calling thread holds (for tests).
    static int GetDepthForTesting();

private:
    static std::recursive_mutex sLock;
};
