// The builder's own string list, which its commands, controls, exporters and dialogs all read
// their menu texts, captions, prompts and alerts from, and the entries more than one of them uses.
#pragma once

namespace RavidiDorodur {

inline constexpr short kBuilderStrings = 13100;
// The alert that an export target exists and is read-only (the path follows it).
inline constexpr short kReadOnlyTargetText = 4;
// The out-of-memory alert of a command or an export.
inline constexpr short kOutOfMemoryText = 46;

}  // namespace RavidiDorodur
