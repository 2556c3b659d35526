// Bytes drive a TXGenericArray beside a std::vector: each byte picks an operation (append a
// value, append another array or the array itself while it is small, set at an index, reserve,
// copy, assign, clear), the next bytes its values; some operations run with the host allocator's
// n-th request failing. After every step the array holds what the vector holds (a failed step
// changes nothing), zeros fill it past the count, and no host block is left when it ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzHost.h"
#include "sdk/TXGenericArray.h"

namespace {

// The most elements an array may hold when it is appended to itself.
constexpr size_t kMaxDoubledCount = 4096;

// A value of 24 bits around 0.
int64_t Value(FuzzBytes& in) {
    int64_t v = 0;
    for (int i = 0; i < 3; ++i) v = v * 256 + in.Byte();
    return v - (1 << 23);
}
void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckSame(const TXGenericArray& a, const std::vector<int64_t>& expected) {
    Check(a.GetCount() == expected.size());
    Check(a.GetCapacity() >= a.GetCount() && a.GetCapacity() % a.GetGrowthStep() == 0);
    for (size_t i = 0; i < expected.size(); ++i) Check(a.GetAt(i) == expected[i]);
    for (size_t i = a.GetCount(); i < a.GetCapacity(); ++i) Check(a.GetAt(i) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvaneSim::SimHost& host = ResetFuzzHost();
    FuzzBytes in(data, size);
    {
        TXGenericArray a(in.Byte() % 40, in.Byte() % 16);
        std::vector<int64_t> expected;
        while (in.More()) {
            const uint8_t op = in.Byte();
            // The high bit: this step's n-th host block request fails.
            host.FailBlockRequest(op & 0x80 ? 1 + in.Byte() % 3 : 0);
            const std::vector<int64_t> before = expected;
            bool ok = true;
            switch (op % 8) {
                case 0: {
                    const int64_t v = Value(in);
                    ok = a.Append(v);
                    if (ok) expected.push_back(v);
                    break;
                }
                case 1: {
                    TXGenericArray other(0, in.Byte() % 5);
                    const size_t n = in.Byte() % 24;
                    host.FailBlockRequest(0);
                    for (size_t i = 0; i < n; ++i) Check(other.Append(static_cast<int64_t>(i) - 7));
                    if (op & 0x80) host.FailBlockRequest(1);
                    ok = a.Append(other);
                    if (ok)
                        for (size_t i = 0; i < n; ++i) expected.push_back(static_cast<int64_t>(i) - 7);
                    break;
                }
                case 2:
                    // Doubling without end spends the run on memory; past the cap the step is
                    // skipped, so the inputs go to the failing requests instead.
                    if (a.GetCount() > kMaxDoubledCount) break;
                    ok = a.Append(a);
                    if (ok) expected.insert(expected.end(), before.begin(), before.end());
                    break;
                case 3: {
                    const size_t index = in.Byte() % 200;
                    const int64_t v = Value(in);
                    const size_t count = a.GetCount();
                    a.SetAt(index, v);
                    ok = a.GetCount() != count || index < count;
                    if (ok) {
                        if (index >= expected.size()) expected.resize(index + 1, 0);
                        expected[index] = v;
                    }
                    break;
                }
                case 4:
                    a.Reserve(in.Byte() % 2 ? SIZE_MAX / 4 : in.Byte());
                    break;
                case 5: {
                    TXGenericArray copy(a);
                    if (copy.GetCount() == a.GetCount()) CheckSame(copy, expected);
                    else Check(copy.GetCount() == 0);
                    break;
                }
                case 6: {
                    TXGenericArray& same = a;
                    a = same;
                    TXGenericArray other(0, 3);
                    other = a;
                    if (other.GetCount() == a.GetCount()) CheckSame(other, expected);
                    else Check(other.GetCount() == 0 && other.GetCapacity() == 0);
                    break;
                }
                default:
                    if (in.Byte() % 4 == 0) {
                        a.Clear();
                        expected.clear();
                    }
            }
            if (!ok) Check(expected == before);
            host.FailBlockRequest(0);
            CheckSame(a, expected);
        }
    }
    Check(host.LiveBlocks() == 0);
    CheckFuzzHost();
    return 0;
}
