// Large layouts through every export and the test run: each costs every control the same host
// calls whatever the size of the form (counted, not timed, so a busy machine or a sanitizer
// cannot sway them), and each still writes or runs the whole form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "ExportFixture.h"
#include "FormLayoutGenerator.h"
#include "Sanitizers.h"
#include "SimChoosers.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDravel.h"
#include "SimFolders.h"
#include "TestFiles.h"
#include "foundation/objects/KVLayerObj.h"
#include "tools/dialog_builder/library/cpp/CKVFCExporter.h"
#include "tools/dialog_builder/controls/CDBControl.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/library/scripts/CExportTestScript.h"
#include "tools/dialog_builder/library/walks/CGeneratedNames.h"
#include "tools/dialog_builder/library/walks/CLayerTraverser.h"
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"
#include "win/WallClock.h"

namespace {

using RavidiDorodur::Library::Serializator::CXMLSerializator;

class ExportScaleTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        KorvaneSim::SetStandardFolder(2, true, fFolder);
        Win::UseFixedWallClock(12345);
    }
    void TearDown() override {
        Win::UseSystemWallClock();
        ExportTest::TearDown();
    }
    // The two-column form of n linked controls imported into a new active layer, with OK and
    // Cancel buttons: a layout file without their texts makes a dialog without them, which the
    // test run's script could not cancel.
    void ImportForm(size_t n) {
        KVFC::KVObjects::KVLayerObj layer{TXString(("Form " + std::to_string(n)).c_str())};
        KorvaneSim::GetDocument().SetActiveLayer(layer.GetHandle());
        std::string xml = FormLayoutGenerator::TwoColumnFormLayout(n);
        const std::string name = "<Name>Form</Name>";
        const size_t at = xml.find(name);
        ASSERT_NE(at, std::string::npos);
        xml.insert(at + name.size(), "<OKText>OK</OKText><CancelText>Cancel</CancelText>");
        ASSERT_TRUE(CXMLSerializator().ImportFromString(TXString(xml.c_str()), TXString()));
        Drain();
    }
};

TEST_F(ExportScaleTest, ExportsAndTheTestRunCostEachControlTheSameWhateverTheLayoutSize) {
    // Each step runs on the form of n controls and tells whether it wrote or ran all of them.
    const struct {
        const char* label;
        std::function<bool(size_t)> run;
    } steps[] = {
        {"xml",
         [](size_t n) {
             TXString text;
             return CXMLSerializator().ExportToString(text) &&
                    std::string(text.GetCharPtr()).find("Edit" + std::to_string(n / 2 - 1)) != std::string::npos;
         }},
        {"dravel include",
         [this](size_t n) {
             const std::string script = DravelScript(true);
             return script.find("kEdit" + std::to_string(n / 2 - 1)) != std::string::npos;
         }},
        {"python include",
         [this](size_t n) {
             const std::string script = PythonScript(true);
             return script.find("kEdit" + std::to_string(n / 2 - 1)) != std::string::npos;
         }},
        {"c++",
         [this](size_t n) {
             KorvaneSim::QueueChooserPath(Path("Form.cpp"));
             RavidiDorodur::Library::KVFCExporter::CKVFCExporter().ExportFiles();
             return ReadFileBytes(Path("Form.cpp")).find("kEdit" + std::to_string(n / 2 - 1)) != std::string::npos;
         }},
        {"test run",
         [](size_t n) {
             KorvaneSim::GetDialogs().QueueScript(KorvaneSim::SimDialogScript().Cancel());
             const size_t runs = KorvaneSim::GetDravel().Runs().size();
             RavidiDorodur::Library::DVExporter::CExportTestScript().Run(0);
             const auto& all = KorvaneSim::GetDravel().Runs();
             return all.size() == runs + 1 && KorvaneSim::GetDravel().Errors().empty() &&
                    all.back().text.find("kEdit" + std::to_string(n / 2 - 1)) != std::string::npos;
         }},
    };
    // A walk of the form per control makes the calls per control grow with it: four times the
    // controls would cost each about four times the calls. Each step runs twice at each size, so
    // what its first run leaves (a file to replace, a script seen before) is the same at both.
    const size_t sizes[2] = {200, 800};
    double perControl[2][std::size(steps)] = {};
    for (size_t run = 0; run < 2; ++run) {
        if (run == 1 && LeftToThePlainRun("the 800-control run and the comparison: host-call counts do not depend on the sanitizers"))
            return;
        const size_t n = sizes[run];
        SCOPED_TRACE(n);
        ImportForm(n);
        for (size_t s = 0; s < std::size(steps); ++s) {
            SCOPED_TRACE(steps[s].label);
            uint64_t calls = 0;
            for (int repeat = 0; repeat < 2; ++repeat) {
                const uint64_t callsBefore = HostCalls();
                EXPECT_TRUE(steps[s].run(n));
                Drain();
                calls = HostCalls() - callsBefore;
            }
            perControl[run][s] = static_cast<double>(calls) / static_cast<double>(n);
        }
        EXPECT_TRUE(KorvaneSim::GetDialogs().Alerts().empty());
    }
    for (size_t s = 0; s < std::size(steps); ++s) {
        SCOPED_TRACE(steps[s].label);
        EXPECT_LT(perControl[1][s], perControl[0][s] * 1.5)
            << perControl[0][s] << " host calls a control at 200, " << perControl[1][s] << " at 800";
    }
}

}  // namespace

namespace {

// Names all of one name form ("Same(1)", "Same(2)", ... keep "Same") take "Same", "Same_2", ...:
// each claim trying every suffix from 2 again would make the k-th name try k. The claims call no
// host, so the name table's CPU time a control is compared (the best of three builds), at sixteen
// times the controls; every control still gets a constant of its own.
TEST_F(ExportScaleTest, NamesOfOneFormAreClaimedAtTheSameCostWhateverTheirCount) {
    using RavidiDorodur::Library::CGeneratedNames;
    using RavidiDorodur::Library::CLayerTraverser;
    auto cpuPerControl = [&](size_t n) {
        KVFC::KVObjects::KVLayerObj layer{TXString(("One form " + std::to_string(n)).c_str())};
        KorvaneSim::GetDocument().SetActiveLayer(layer.GetHandle());
        std::string xml = "<RavidiDorodur><LayoutData><Name>Form</Name></LayoutData><Controls>";
        for (size_t i = 0; i < n; ++i)
            xml += "<Control name=\"RavidiDorodurControl\" x=\"0\" y=\"-" + std::to_string(i * 20) +
                   "\"><Parameter Name=\"constName\">Same(" + std::to_string(i) + ")</Parameter><Parameter Name=\"id\">" +
                   std::to_string(4 + i) + "</Parameter></Control>";
        EXPECT_TRUE(CXMLSerializator().ImportFromString(TXString((xml + "</Controls></RavidiDorodur>").c_str()), TXString()));
        Drain();
        CLayerTraverser traverser(layer.GetHandle());
        EXPECT_EQ(traverser.GetCount(), n);
        // The layout of its own: the table caches the texts' characters in the layout it reads.
        RavidiDorodur::Controls::CLayoutData layout;
        layout.LoadFromLayer(layer.GetHandle());
        layout.kControlsPrefix = "k";
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            CGeneratedNames names;
            const std::clock_t start = std::clock();
            names.Build(traverser, layout);
            best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(n));
            std::set<std::string> constants;
            for (size_t i = 0; i < traverser.GetCount(); ++i)
                constants.insert(names.Control(*traverser.GetControlAt(i)->GetData()).GetCharPtr());
            EXPECT_EQ(constants.size(), n);
            EXPECT_EQ(constants.count("kSame_" + std::to_string(n)), 1u);
        }
        return best;
    };
    // Sixteen times the names: the k-th trying k would cost each about sixteen times as much.
    const double small = cpuPerControl(200);
    if (LeftToThePlainRun("the 3,200-control run and the comparison: the sanitizers' CPU time does not time the module")) return;
    const double large = cpuPerControl(3200);
    EXPECT_LT(large, small * 5) << small * 1e6 << " us a control at 200, " << large * 1e6 << " at 3,200";
}

}  // namespace
