// The whole builder session of tests/data/builder/e2e, shared by its run through kvhost and its
// run in this process on the dlopen'ed module: the copy of its folder it runs in, its clock, its
// golden output, and the checks of the files it writes.
#pragma once

#include <string>
#include <vector>

// The session's clock (UTC) as faketime takes it: frozen at that instant.
inline constexpr char kBuilderSessionClock[] = "2024-03-03 09:07:00";
// The golden file of what kvhost prints: the document, every dialog shown, the alerts.
inline constexpr char kBuilderSessionGolden[] = "builder/e2e_session.txt";

// A fresh temporary folder holding the session and its dialog steps; empty on failure.
std::string CopyBuilderSessionCase(const std::string& label);
// kvhost's arguments, run in that folder: the edit box's steps are the first dialog script.
std::vector<std::string> BuilderSessionArguments();
// The files the session wrote into `folder`, each checked by the tool for its format (gtest
// expectations): the layout XML against its schema and read back byte for byte from XML, Dravel and
// Python; the Python forms compiled, linted and run; the C++ of the layout and of the converted
// legacy layer compiled; the pictures of the layer and of the three test runs.
void ExpectBuilderSessionFiles(const std::string& folder);
