// The SDK interface reference on a generated interface class. Its wiki export of 5,000 functions
// (the interface page and a page per function, written line by line through the host's text
// file to disk) beside libxml2's xmlTextWriter writing the same pages to a file: the same page
// texts, built from the same definition, escaped and written by the peer's own writer. And the
// header analyser reading headers of 1,000 and 10,000 methods through the host's text file,
// beside a plain scan that reads the same file line by line and splits it into the same tokens:
// the analyser's time per method stays the same (growth from n to 10 n at most 15, the cost of a
// definition that outgrows the caches included).
//
// ratio: BM_WikiExport_SDKClassDlg / BM_WikiExport_XmlTextWriter <= 2.0
// ratio: BM_Analyse_CSDKFileAnalyser / BM_Analyse_LineScan growth <= 15
// Heap policy: freed memory stays with the process and no block is mapped apart (KeepFreedMemory),
// set before main, the same for every row.
#include <benchmark/benchmark.h>
#include <libxml/xmlwriter.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "SimFolders.h"
#include "korvane/IFileIdentifier.h"
#include "sdk/KCOM.h"
#include "tools/utilities/sdk_reference/CHostTextWriter.h"
#include "tools/utilities/sdk_reference/CSDKDefinition.h"
#include "tools/utilities/sdk_reference/CSDKFileAnalyser.h"
#include "tools/utilities/sdk_reference/SDKClassDlg.h"

namespace {

// Rows free blocks of megabytes and fill them again; they stay with the process, as in a host that
// has run a while, rather than faulting in again at every iteration.
[[maybe_unused]] const bool kHeapPolicy = KeepFreedMemory();

using SDKFR::Data::CSDKDefinition;

std::string BenchPath(const char* name) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/qb-sdkref-bench-" + std::to_string(::getpid()) + name;
}

// A header of one class in two namespaces with `count` methods of a few shapes.
std::string GenerateHeader(int count) {
    static const char* kShapes[] = {
        "virtual Sint32 KCOM_CALLTYPE Count%d(Sint32& out, const TXString& name = \"default\") const = 0;\n",
        "virtual void KCOM_CALLTYPE Reset%d() = 0;\n",
        "virtual bool KCOM_CALLTYPE Find%d(const WorldPt& point, WorldPt3* found, short flags = (short)-1) = 0;\n",
        "virtual TXString& KCOM_CALLTYPE Name%d(QNObjectHandle handle, double_param x, Uint32 index) = 0;\n",
    };
    std::string header = "namespace Korvane {\nnamespace Bench {\n\n// The generated interface.\nclass IBench : public IKVUnknown {\npublic:\n";
    char line[256];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, kShapes[i % 4], i);
        header += "    ";
        header += line;
    }
    return header + "};\n\n}  // namespace Bench\n}  // namespace Korvane\n";
}

bool Analyse(const std::string& path, CSDKDefinition& definition) {
    KCOMPtr<Korvane::IFileIdentifier> file;
    file.Adopt(KorvaneSim::NewFileIdentifier(path));
    SDKFR::Data::CSDKFileAnalyser analyser(file.Get(), &definition);
    return analyser.Analyse();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// ---- wiki export ---------------------------------------------------------------------------------

void BM_WikiExport_SDKClassDlg(benchmark::State& state) {
    ConnectBenchHost();
    const std::string header = BenchPath(".h"), out = BenchPath(".wiki.xml");
    WriteFile(header, GenerateHeader(static_cast<int>(state.range(0))));
    CSDKDefinition definition;
    if (!Analyse(header, definition)) state.SkipWithError("the header did not parse");
    SDKFR::UI::SDKClassDlg dialog(&definition, 0);
    KCOMPtr<Korvane::IFileIdentifier> target;
    target.Adopt(KorvaneSim::NewFileIdentifier(out));
    const size_t functions = definition.GetClass(0).functions.size();
    for (auto _ : state) {
        SDKFR::CHostTextWriter file;
        file.Open(target.Get(), 1);
        file.WriteLine("<mediawiki xmlns=\"http://www.mediawiki.org/xml/export-0.3/\" version=\"0.3\" xml:lang=\"en\">");
        dialog.WriteInterfacePage(file);
        for (size_t f = 0; f < functions; ++f) dialog.WriteFunctionPage(file, f, false);
        file.WriteLine("</mediawiki>");
        if (!file.Close()) state.SkipWithError("the export failed");
    }
    std::remove(header.c_str());
    std::remove(out.c_str());
}

// The peer's page texts, built from the same definition by its own code.
struct PeerPages {
    const CSDKDefinition& d;
    const SDKFR::Data::SSDKClass& c;
    std::string dashes = std::string(107, '-');

    std::string Type(int64_t index) const {
        const SDKFR::Data::SSDKType& t = d.GetType(index);
        std::string text = std::string(t.isConst ? "const " : "") + (t.isUnsigned ? "unsigned " : "") + t.name.GetCharPtr();
        return text + (t.indirection == 1 ? "&" : t.indirection == 2 ? "*" : "");
    }
    std::string Qualified() const {
        std::string text;
        for (const TXString& n : c.namespacePath) text += std::string(n.GetCharPtr()) + ":";
        return text + c.name.GetCharPtr();
    }
    std::string Joined() const {
        std::string text;
        for (size_t i = 0; i < c.namespacePath.size(); ++i) text += (i ? "::" : "") + std::string(c.namespacePath[i].GetCharPtr());
        return text;
    }
    std::string Interface() const {
        const std::string name = c.name.GetCharPtr(), q = Qualified();
        std::string t = "\r\n__TOC__\r\n<kvDoc>\r\n\r\n" + dashes + "\r\n<desc>\r\nnamespace <code>" + Joined() +
                        "</code>\r\n\r\n..put some descriptoin in here...\r\n</desc>\r\n\r\n" + dashes +
                        "\r\n<interface>\r\n<code lang=\"cpp\">\r\n...put the class definition, including the UUID, "
                        "here...\r\n</code>\r\n</interface>\r\n\r\n" + dashes + "\r\n<members>\r\n<lineList ident=1>\r\n";
        for (const auto& f : c.functions)
            t += "<line>\r\n[[KCOM:" + q + "::" + f.name.GetCharPtr() + "|" + f.name.GetCharPtr() + "]]\r\n\r\n</line>\r\n";
        t += "</lineList>\r\n</members>\r\n\r\n" + dashes +
             "\r\n<remark>\r\n\r\nThere is predefined type for [[KCOM:KCOMPtr|smart KCOM pointer KCOMPtr]] to " + name +
             " interface:\r\n\r\n<code lang=\"cpp\">\r\ntypedef KCOMPtr<" + name + ">  " + name + "Ptr;\r\n</code>\r\n"
             "</remark>\r\n\r\n" + dashes + "\r\n<sample>\r\n\r\n</sample>\r\n\r\n" + dashes +
             "\r\n<version>\r\nAvailable from: \r\n</version>\r\n\r\n" + dashes +
             "\r\n<seeAlso>\r\n[[KCOM:KCOMPtr]]\r\n</seeAlso>\r\n\r\n</kvDoc>\r\n\r\n[[Category:KCOM";
        for (const TXString& n : c.namespacePath) t += std::string(":") + n.GetCharPtr();
        return t + "|" + name + "]]\r\n      ";
    }
    std::string Function(const SDKFR::Data::SSDKFunction& f) const {
        const std::string q = Qualified(), name = f.name.GetCharPtr();
        std::string def = "virtual " + Type(f.returnTypeIndex) + " KCOM_CALLTYPE " + name + "(";
        std::string params;
        for (size_t i = 0; i < f.parameters.size(); ++i) {
            const auto& p = f.parameters[i];
            def += (i ? ", " : "") + Type(p.typeIndex) + " " + p.name.GetCharPtr();
            if (p.defaultValue.GetLength()) def += std::string(" = ") + p.defaultValue.GetCharPtr();
            params += std::string("<line>\r\n") + p.name.GetCharPtr() + "\r\n" + d.GetWikiText(p.typeIndex).GetCharPtr() +
                      "\r\nno info.\r\n</line>\r\n";
        }
        return "\r\n__TOC__\r\n<kvDoc>\r\n\r\n" + dashes + "\r\n<desc>\r\nnamespace <code>" + Joined() +
               "</code>\r\n\r\nMember of [[KCOM:" + q + "]]\r\n\r\n...put some description here...\r\n</desc>\r\n\r\n" +
               dashes + "\r\n<def>\r\n<funcDef lang=\"cpp\">\r\n" + def + ") = 0;\r\n</funcDef>\r\n</def>\r\n\r\n" + dashes +
               "\r\n<params>\r\n<lineList ident=1>\r\n" + params + "</lineList>\r\n</params>\r\n\r\n" + dashes +
               "\r\n<return>\r\nUses standard [[KCOM:KCOMError|KCOM Error Reporting]].\r\n\r\nReturn value meaning:\r\n"
               "<lineList ident=1>\r\n<line>\r\nkKCOMError_NotInitialized\r\nBad KCOM instance used to call the fuction."
               "\r\n</line>\r\n<line>\r\nkKCOMError_Failed\r\nRoutine failed.\r\n</line>\r\n</lineList>\r\n</return>\r\n\r\n" +
               dashes + "\r\n<remark>\r\n</remark>\r\n\r\n" + dashes + "\r\n<sample>\r\n</sample>\r\n\r\n" + dashes +
               "\r\n<seeAlso>\r\n</seeAlso>\r\n\r\n" + dashes + "\r\n<version>\r\nAvailability: from \r\n\r\n</version>"
               "\r\n\r\n</kvDoc>\r\n\r\n[[Category:KCOM:" + q + "|" + name + "]]\r\n      ";
    }
};

void WritePeerPage(xmlTextWriterPtr writer, const std::string& title, const std::string& text) {
    xmlTextWriterStartElement(writer, BAD_CAST "page");
    xmlTextWriterWriteElement(writer, BAD_CAST "title", BAD_CAST title.c_str());
    xmlTextWriterStartElement(writer, BAD_CAST "revision");
    xmlTextWriterWriteElement(writer, BAD_CAST "timestamp", BAD_CAST "2026-03-04T05:06:07Z");
    xmlTextWriterWriteElement(writer, BAD_CAST "text", BAD_CAST text.c_str());
    xmlTextWriterEndElement(writer);
    xmlTextWriterEndElement(writer);
}

void BM_WikiExport_XmlTextWriter(benchmark::State& state) {
    ConnectBenchHost();
    const std::string header = BenchPath(".h"), out = BenchPath(".peer.xml");
    WriteFile(header, GenerateHeader(static_cast<int>(state.range(0))));
    CSDKDefinition definition;
    if (!Analyse(header, definition)) state.SkipWithError("the header did not parse");
    const PeerPages pages{definition, definition.GetClass(0)};
    for (auto _ : state) {
        xmlTextWriterPtr writer = xmlNewTextWriterFilename(out.c_str(), 0);
        xmlTextWriterStartElement(writer, BAD_CAST "mediawiki");
        xmlTextWriterWriteAttribute(writer, BAD_CAST "xmlns", BAD_CAST "http://www.mediawiki.org/xml/export-0.3/");
        xmlTextWriterWriteAttribute(writer, BAD_CAST "version", BAD_CAST "0.3");
        WritePeerPage(writer, "KCOM:" + pages.Qualified(), pages.Interface());
        for (const auto& f : pages.c.functions)
            WritePeerPage(writer, "KCOM:" + pages.Qualified() + "::" + f.name.GetCharPtr(), pages.Function(f));
        xmlTextWriterEndElement(writer);
        if (xmlTextWriterEndDocument(writer) < 0) state.SkipWithError("the peer failed");
        xmlFreeTextWriter(writer);
    }
    std::remove(header.c_str());
    std::remove(out.c_str());
}

BENCHMARK(BM_WikiExport_SDKClassDlg)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WikiExport_XmlTextWriter)->Arg(5000)->Unit(benchmark::kMillisecond);

// ---- analyser --------------------------------------------------------------------------------------

void BM_Analyse_CSDKFileAnalyser(benchmark::State& state) {
    ConnectBenchHost();
    const std::string header = BenchPath(".h");
    WriteFile(header, GenerateHeader(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        CSDKDefinition definition;
        if (!Analyse(header, definition)) state.SkipWithError("the header did not parse");
        benchmark::DoNotOptimize(definition.GetClassCount());
    }
    std::remove(header.c_str());
}

// The peer reads the file line by line and splits each line into the same tokens.
void BM_Analyse_LineScan(benchmark::State& state) {
    const std::string header = BenchPath(".scan.h");
    WriteFile(header, GenerateHeader(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        std::ifstream in(header, std::ios::binary);
        std::vector<std::string> tokens;
        std::string line, token;
        while (std::getline(in, line)) {
            for (char c : line) {
                if (std::strchr(" \t;,():*&=", c)) {
                    if (!token.empty()) tokens.push_back(token);
                    token.clear();
                    if (c != ' ' && c != '\t') tokens.emplace_back(1, c);
                } else {
                    token += c;
                }
            }
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        }
        benchmark::DoNotOptimize(tokens.size());
    }
    std::remove(header.c_str());
}

BENCHMARK(BM_Analyse_CSDKFileAnalyser)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analyse_LineScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
