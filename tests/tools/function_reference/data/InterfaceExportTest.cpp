// The script interface export: which entries it takes and why it refuses the others, declarations
// and bodies with safe and distinct parameter names, and targets that keep their bytes when the
// export stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneratorTestSupport.h"
#include "SimProgress.h"
#include "korvane/IProgressDialog.h"

namespace {

using namespace GeneratorTesting;

class InterfaceExportTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        MakeSourceTree();
    }
    // Builds an implemented entry in category "Objects", so each refusal a test wants comes from
    // the one field it then changes; each pair is a parameter name and its mode code, added in
    // order with an empty description.
    static CItemData Entry(const char* name, EItemType type, std::vector<std::pair<const char*, int32_t>> params,
                           const char* returnType = "") {
        CItemData entry(nullptr);
        entry.SetNameAndType(name, type);
        entry.SetReturnType(returnType);
        entry.SetImplemented(true);
        entry.SetCategory("Objects");
        for (const auto& [param, code] : params) entry.AddParam({FromUTF8(param), code, {}});
        return entry;
    }
};

// Each refused entry posts its reasons in call order. "Arrays", with its two parameters of codes 6
// and 7, posts the unsupported-type message twice. The low-level entry is refused yet posts
// nothing, and the accepted entry posts nothing either, so the list holds six messages.
TEST_F(InterfaceExportTest, TheFilterPostsEachReason) {
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    CItemData dialog = Entry("Show", kProcedure, {});
    dialog.SetCategory("dialogs - modern");
    CItemData special = Entry("Special", kProcedure, {});
    special.SetImplementationDetails(kImplSpecial);
    CItemData notImplemented = Entry("Later", kProcedure, {});
    notImplemented.SetImplemented(false);
    CItemData lowLevel = Entry("Low", kProcedure, {});
    lowLevel.SetLowLevel(true);
    // This entry is otherwise exactly as Entry makes it, so its refusal comes from the name alone.
    EXPECT_FALSE(hub.IsInterfaceFunction(Entry("GetPtL3D", kProcedure, {})));
    EXPECT_FALSE(hub.IsInterfaceFunction(dialog));
    EXPECT_FALSE(hub.IsInterfaceFunction(Entry("Arrays", kProcedure, {{"a", 6}, {"b", 7}})));
    EXPECT_FALSE(hub.IsInterfaceFunction(special));
    EXPECT_FALSE(hub.IsInterfaceFunction(notImplemented));
    EXPECT_FALSE(hub.IsInterfaceFunction(lowLevel));
    EXPECT_TRUE(hub.IsInterfaceFunction(Entry("Fine", kProcedure, {{"n", 29}})));
    EXPECT_EQ(Messages(hub), (std::vector<std::string>{"ERROR (GetPtL3D) -- Flagged for Removal",
                                                       "ERROR (Show) -- Dialog function",
                                                       "ERROR (Arrays) -- Unsupported Parameter type",
                                                       "ERROR (Arrays) -- Unsupported Parameter type",
                                                       "ERROR (Special) -- Special Function",
                                                       "ERROR (Later) -- Funciton not implemented"}));
}

// The expected lines show the rules. Code 21 splits a parameter into _x and _y parts. The name
// "class" becomes classparam, while its split parts keep class_x and class_y. The function "EOF"
// gets a DV_ prefix. The last argument chooses between a pure "= 0;" and a plain ";". A space
// becomes an underscore, a clash gets a digit appended (my_value2), and a name that starts with a
// digit gets a leading underscore.
TEST_F(InterfaceExportTest, DeclarationsUseSafeDistinctNames) {
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    EXPECT_EQ(UTF8(hub.BuildInterfaceDeclaration(Entry("Foo", kFunction, {{"h", 26}, {"p", 21}}, "BOOLEAN"), true)),
              "\t\tvirtual bool KCOM_CALLTYPE Foo(QNObjectHandle h, double p_x, double p_y ) = 0;");
    EXPECT_EQ(UTF8(hub.BuildInterfaceDeclaration(Entry("EOF", kFunction, {{"class", 29}, {"class", 21}}, "BOOLEAN"), false)),
              "\t\tvirtual bool KCOM_CALLTYPE DV_EOF(Sint16 classparam, double class_x, double class_y );");
    EXPECT_EQ(UTF8(hub.BuildInterfaceDeclaration(Entry("Odd", kProcedure, {{"my value", 29}, {"my_value", 29}, {"2", 35}}), false)),
              "\t\tvirtual void KCOM_CALLTYPE Odd(Sint16 my_value, Sint16 my_value2, double _2);");
}

// Name has one strVarMode parameter and Bare has none. Name's body must copy s into a Str255
// local, pass the local to MP_Name and then assign the local back to s, so the value the call
// leaves reaches the caller. Bare's call has empty parentheses. Bodies use CRLF line ends.
TEST_F(InterfaceExportTest, BodiesCopyResultsBack) {
    auto provider = LoadReferenceText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DravelReference>\n  <Item>\n    <Name>Name</Name>\n"
        "    <Category>C</Category>\n    <Type>Procedure</Type>\n    <ID>1</ID>\n"
        "    <InternalFunctionName>MP_Name</InternalFunctionName>\n    <Implemented>True</Implemented>\n"
        "    <Params>\n      <Param>\n        <Name>s</Name>\n        <Type>strVarMode</Type>\n      </Param>\n"
        "    </Params>\n  </Item>\n  <Item>\n    <Name>Bare</Name>\n    <Category>C</Category>\n"
        "    <Type>Procedure</Type>\n    <ID>2</ID>\n    <InternalFunctionName>MP_Bare</InternalFunctionName>\n"
        "    <Implemented>True</Implemented>\n  </Item>\n</DravelReference>\n");
    CDVExport hub(SPerforceConnection("p", "u", "c"));
    // No progress dialog is given; the bodies are looked for in the third of the interface files.
    hub.ExportInterface(*provider, nullptr);
    const std::string source = Output(kInterfaceFiles[2]);
    EXPECT_NE(source.find("\tStr255 ps_s;\r\n\ts.CopyInto(ps_s);\r\n\r\n\t::MP_Name( ps_s );\r\n\r\n\ts = ps_s;\r\n"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find("\t::MP_Bare();\r\n"), std::string::npos);
}

// A first run counts how often the export asks the simulated dialog whether to cancel. Then each
// of those queries in turn is made the one that cancels. Every target is primed with "old"
// beforehand and must still read "old" after the run, so a cancel at any check leaves no partial
// write behind.
TEST_F(InterfaceExportTest, CancelAtEveryCheckLeavesTheTargetsAsTheyWere) {
    auto provider = LoadReference("codegen_reference.xml");
    int32_t questions = 0;
    {
        KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
        CDVExport hub(SPerforceConnection("p", "u", "c"));
        hub.ExportInterface(*provider, progress.Detach());
        // The count is read while the dialog and exporter are still alive; the scope then ends
        // both before the loop makes new ones.
        questions = KorvaneSim::GetProgress().cancelQueries;
    }
    EXPECT_GE(questions, 1);
    for (int32_t query = 1; query <= questions; ++query) {
        for (const std::string& file : kInterfaceFiles) WriteFileBytes(InFolder(file), "old");
        // The query count restarts at zero, so cancelFromQuery is measured against this run's
        // queries alone.
        KorvaneSim::GetProgress().cancelQueries = 0;
        KorvaneSim::GetProgress().cancelFromQuery = query;
        KCOMPtr<Korvane::IProgressDialog> progress(Korvane::IID_ProgressDialog);
        CDVExport hub(SPerforceConnection("p", "u", "c"));
        hub.ExportInterface(*provider, progress.Detach());
        for (const std::string& file : kInterfaceFiles) EXPECT_EQ(Output(file), "old") << query << " " << file;
    }
    // Puts cancelFromQuery back to -1 so the setting from the loop's last run does not reach later
    // tests.
    KorvaneSim::GetProgress().cancelFromQuery = -1;
}

}  // namespace
