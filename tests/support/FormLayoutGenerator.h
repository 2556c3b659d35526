// FormLayoutGenerator: the layout XML of a two-column form of any size, for the tests and the
// benchmarks that measure the builder's commands on large layouts without keeping large files.
// Header only.
#pragma once

#include <cstddef>
#include <string>

namespace FormLayoutGenerator {

// n controls in rows of a label whose right relation is an edit box and whose below relation is
// the next row's label, so every control is reached from the first label. Ids run backwards, so a
// renumbering from 4 changes every one.
inline std::string TwoColumnFormLayout(size_t n) {
    auto uuid = [](size_t k) { return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + k) + "}"; };
    auto parameter = [](const char* name, const std::string& value) {
        return std::string("<Parameter Name=\"") + name + "\">" + value + "</Parameter>";
    };
    std::string xml = "<RavidiDorodur><LayoutData><Name>Form</Name></LayoutData><Controls>";
    for (size_t i = 0; i < n; ++i) {
        const bool label = i % 2 == 0;
        xml += "<Control name=\"RavidiDorodurControl\" x=\"" + std::string(label ? "0" : "100") + "\" y=\"-" +
               std::to_string(i / 2 * 30) + "\">" + parameter("type", label ? "kStaticText" : "kEditTextBox") +
               parameter("constName", (label ? "Label" : "Edit") + std::to_string(i / 2)) +
               parameter("id", std::to_string(4 + n - i)) + parameter("__UUID", uuid(i));
        if (label && i + 1 < n) xml += parameter("__RightUUID", uuid(i + 1));
        if (label && i + 2 < n) xml += parameter("__BottomUUID", uuid(i + 2));
        xml += "</Control>";
    }
    return xml + "</Controls></RavidiDorodur>";
}

}  // namespace FormLayoutGenerator
