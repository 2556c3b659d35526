// Path queries over the version-control client's settings: the first line of the input is a path
// expression asked of the rest as an XML document, and the rest is read as the settings file. No
// input ends without an answer or leaves the connection without a server.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "FuzzHost.h"
#include "SimFiles.h"
#include "korvane/IFileIdentifier.h"
#include "korvane/IXMLDocumentFile.h"
#include "tools/function_reference/data/SPerforceConnection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetFuzzHost();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string query = newline == std::string::npos ? input : input.substr(0, newline);
    const std::string document = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    const std::string path = WriteFuzzFile("ApplicationSettings.xml", document);
    {
        KCOMPtr<Korvane::IXMLDocumentFile> xml(Korvane::IID_XMLDocumentFile);
        KCOMPtr<Korvane::IFileIdentifier> file(Korvane::IID_FileIdentifier);
        TXString text, answer;
        KorvaneSim::AssignUTF8(text, path);
        file->SetFromFullPath(text);
        TXString expression;
        KorvaneSim::AssignUTF8(expression, query);
        if (xml->ReadFromFile(file.Get()) == 0) xml->GetValueAtPath(expression, answer);

        DVFR::Data::SPerforceConnection connection("", "", "");
        connection.ReadSettingsFile(text);
        if (connection.Port.GetLength() == 0) std::abort();
    }
    CheckFuzzHost();
    return 0;
}
