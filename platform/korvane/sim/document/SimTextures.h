// The simulated host's texture services of Korvane::ISDK: new texture resources (kResource of
// resource type 97 on the header's auxiliary list, in the one name index), image files imported
// as image objects (the host checks that the file exists and starts with the PNG or JPEG
// signature), texture bitmaps made from images, a texture's parts named by two numbers (its
// members, made on the first ask), and the requests 5572 and 3009. Every call is kept in order,
// one line each, for tests to compare with what the command should have asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "korvane/HostRecords.h"

struct HXValueBlock;

namespace KorvaneSim {

class SimTextures {
public:
    // The calls as the host received them: "create #5", "import \"/w/wall.png\" #6", "bitmap #6 #7",
    // "part #5 1,41 #8", "add #7 #8", "name #5 \"wall\"", "variable #7 524 tag0 0", "request 5572",
    // "request 3009 #5"; a refused call shows "none" (or "refused") for its answer.
    const std::vector<std::string>& Calls() const { return fCalls; }
    void Record(std::string call) { fCalls.push_back(std::move(call)); }
    // The texture's part (a, b), made when asked first; null for a handle that is no texture.
    QNObjectHandle Part(QNObjectHandle texture, int32_t first, int32_t second);
    void Reset() { fCalls.clear(); }

private:
    std::vector<std::string> fCalls;
};

SimTextures& GetTextures();
void ResetTextures();

// Whether the file at the path starts with the PNG or the JPEG signature.
bool HasImageSignature(const std::string& path);
// "#<internal index>" of a live object, "none" for null or any other handle.
std::string ObjectLabel(QNObjectHandle handle);
// A typed value as the calls show it: "tag0 0" (a byte), "tag3 2" (a double), "tag7 0" (a 32-bit
// integer), the tag alone for other kinds.
std::string TypedValueText(const HXValueBlock& value);
// Requests 5572 and 3009 of slot 1005, recorded in the calls.
void RecordTextureRequest(int32_t code, const void* input);

}  // namespace KorvaneSim
