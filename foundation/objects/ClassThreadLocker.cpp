#include "foundation/objects/ClassThreadLocker.h"

namespace {
thread_local int tDepth = 0;
}  // namespace

std::recursive_mutex ClassThreadLocker::sLock;

ClassThreadLocker::ClassThreadLocker() {
    sLock.lock();
    ++tDepth;
}

// A copy takes a lock of its own: each locker releases exactly one.
ClassThreadLocker::ClassThreadLocker(const ClassThreadLocker&) : ClassThreadLocker() {}

ClassThreadLocker::~ClassThreadLocker() {
    --tDepth;
    sLock.unlock();
}

int ClassThreadLocker::GetDepthForTesting() { return tDepth; }
