// What the SDK interface reference tests share: a fixture that writes header texts into a folder
// of its own and analyses them through the simulated host's text file, and a one-line-a-record
// description of a definition that tables of cases compare.
#pragma once

#include <string>

#include "HostFixture.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "SimFolders.h"
#include "TestFiles.h"
#include "korvane/IFileIdentifier.h"
#include "sdk/KCOM.h"
#include "tools/utilities/sdk_reference/CSDKDefinition.h"
#include "tools/utilities/sdk_reference/CSDKFileAnalyser.h"

class SDKReferenceFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fFolder = MakeTemporaryFolder("sdkref");
        ASSERT_FALSE(fFolder.empty());
    }
    std::string Path(const std::string& name) const { return fFolder + "/" + name; }
    // The next chooser's answer.
    static void Choose(const std::string& path) { KorvaneSim::GetChoosers().queue.push_back(path); }

    // Writes the header and analyses it into `definition`.
    bool Analyse(const std::string& header, SDKFR::Data::CSDKDefinition& definition, const std::string& name = "I.h") {
        WriteFileBytes(Path(name), header);
        KCOMPtr<Korvane::IFileIdentifier> file;
        file.Adopt(KorvaneSim::NewFileIdentifier(Path(name)));
        SDKFR::Data::CSDKFileAnalyser analyser(file.Get(), &definition);
        return analyser.Analyse();
    }

    // The alerts shown so far, each "text | advice".
    static std::string AlertTexts() {
        std::string texts;
        for (const auto& alert : KorvaneSim::GetDialogs().Alerts()) texts += alert.text + " | " + alert.advice + "\n";
        return texts;
    }

    std::string fFolder;
};

// "Class ns::Name : Base" lines, then "  R Name(T name = default [n], ...)" lines per function,
// then "types: " and the C++ texts of the type table.
inline std::string Describe(const SDKFR::Data::CSDKDefinition& definition) {
    std::string text;
    for (size_t c = 0; c < definition.GetClassCount(); ++c) {
        const auto& record = definition.GetClass(c);
        text += "class ";
        for (const TXString& name : record.namespacePath) text += std::string(name.GetCharPtr()) + "::";
        text += record.name.GetCharPtr();
        if (record.baseName.GetLength()) text += std::string(" : ") + record.baseName.GetCharPtr();
        text += "\n";
        for (const auto& function : record.functions) {
            text += std::string("  ") + definition.GetCppText(function.returnTypeIndex).GetCharPtr() + " " +
                    function.name.GetCharPtr() + "(";
            for (size_t i = 0; i < function.parameters.size(); ++i) {
                const auto& parameter = function.parameters[i];
                if (i) text += ", ";
                text += std::string(definition.GetCppText(parameter.typeIndex).GetCharPtr()) + " " +
                        parameter.name.GetCharPtr();
                if (parameter.defaultValue.GetLength()) text += std::string(" = ") + parameter.defaultValue.GetCharPtr();
                if (parameter.arraySize) text += " [" + std::to_string(parameter.arraySize) + "]";
            }
            text += ")\n";
        }
    }
    text += "types:";
    for (size_t t = 0; t < definition.GetTypeCount(); ++t)
        text += std::string(" ") + definition.GetCppText(static_cast<int64_t>(t)).GetCharPtr();
    return text;
}
