/*
 * One coded-request handler dispatches on the request code. The component table pointer is written
 * through the output address, and a text piece goes to ConvertPiece. Object-link requests and
 * every other code go to handlers that live elsewhere. ConvertPiece decodes the input to UTF-16
 * and encodes it again in the other code page; each step first asks for the size and then fills a
 * buffer of exactly that size.
 */
#include "SimTextConversion.h"

#include <cstdint>
#include <vector>

#include "SimHost.h"
#include "sdk/HXTraversal.h"
#include "sdk/HostTextConversion.h"
#include "win/TextCodec.h"

namespace KorvaneSim {
namespace {

uint32_t DecodeFlags(uint32_t codePage) {
    // The ANSI code page is resolved to the actual page first, because it may itself be UTF-8, and
    // the precomposed flag is not accepted for UTF-8.
    const uint32_t resolved = codePage == Win::kCodePageAnsi ? Win::GetACP() : codePage;
    return resolved == Win::kCodePageUTF8 ? 0 : Win::kMultiBytePrecomposed;
}

bool ConvertPiece(const TextConversionRecord* record, int16_t* count) {
    if (!record || !count) return false;
    const bool toMac = record->direction == kConvertToMac;
    if (!toMac && record->direction != kConvertFromMac) return false;
    const char* input = toMac ? record->toMacInput : record->fromMacInput;
    char* output = toMac ? record->toMacOutput : record->fromMacOutput;
    const auto bytes = static_cast<int32_t>(record->inputBytes);
    // Both pointers must be present, and the piece must hold 1 to kTextConversionPieceBytes bytes.
    // On failure the output and the count are left untouched.
    if (!input || !output || bytes == 0 || static_cast<size_t>(bytes) > kTextConversionPieceBytes) return false;

    const uint32_t from = toMac ? Win::kCodePageAnsi : Win::kCodePageMac;
    const uint32_t to = toMac ? Win::kCodePageMac : Win::kCodePageAnsi;
    const int32_t units = Win::MultiByteToWideChar(from, DecodeFlags(from), input, bytes, nullptr, 0);
    if (units <= 0) return false;
    std::vector<char16_t> wide(static_cast<size_t>(units));
    // The filling call must yield exactly the measured number of units, or the piece fails before
    // anything is written.
    if (Win::MultiByteToWideChar(from, DecodeFlags(from), input, bytes, wide.data(), units) != units) return false;
    const int32_t produced = Win::WideCharToMultiByte(to, 0, wide.data(), units, nullptr, 0);
    // The result count is stored as a signed 16-bit value, so a result larger than INT16_MAX bytes
    // fails instead of being truncated.
    if (produced <= 0 || produced > INT16_MAX) return false;
    if (Win::WideCharToMultiByte(to, 0, wide.data(), units, output, produced) != produced) return false;
    *count = static_cast<int16_t>(produced);
    return true;
}

}  // namespace

void InstallTextConversion(SimHost& host) {
    host.Install<hx::rows::SendHostRequest>([&host](uint16_t code, uint64_t operand, uint64_t output,
                                                    uint8_t) -> uint8_t {
        switch (code) {
            case kRequestComponentTable:
                // A zero output address fails without writing anything.
                if (!output) return 0;
                *reinterpret_cast<KCOMTable**>(output) = host.Table();
                return 1;
            case kRequestTextConversion:
                return ConvertPiece(reinterpret_cast<const TextConversionRecord*>(operand),
                                    reinterpret_cast<int16_t*>(output))
                           ? 1
                           : 0;
            case kRequestObjectLink:
                return ServeObjectLinkRequest(operand) ? 1 : 0;
            default:
                // Any other code is forwarded with both operands unchanged.
                return ServeLayerRequest(code, operand, output);
        }
    });
}

}  // namespace KorvaneSim
