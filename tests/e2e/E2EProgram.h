// What the end-to-end program knows of itself: whether it runs as the child that the gated case
// starts in a process of its own, and where the built module and kvhost lie (a generated source,
// so no compile of this folder depends on the build folder).
#pragma once

// The program's own flag for the gated child; test discovery never passes it, so the child's case
// is never listed.
inline constexpr char kGatedChildFlag[] = "--qb-gated-child";

// True in the process started with kGatedChildFlag.
bool RunsAsGatedChild();
// Registers the gated child's one case; called by main in that process only.
void RegisterGatedChildCase();
// The reference tool's cases that need the internal tools on (ReferenceModuleE2ETest.cpp).
void RegisterReferenceChildCases();
// The builder session run on the loaded module under faketime (BuilderSessionModuleTest.cpp).
void RegisterBuilderSessionChildCase();

const char* BuiltModulePath();
const char* BuiltKvhostPath();
// The fixture module of other modules' extensions (tests/fixtures/foreign_module).
const char* BuiltForeignFixturePath();
