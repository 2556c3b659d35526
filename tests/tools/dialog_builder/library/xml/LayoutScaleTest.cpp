// Large layouts: the import, the reset, the arrangement and the renumbering cost each control the
// same host calls whatever the size of the layout (counted, not timed, so a busy machine cannot
// sway them), names, UUIDs and ids still come out unique, and a layout the layer cannot hold is
// refused with the import alert before any control is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <string>

#include "BuilderFixture.h"
#include "FormLayoutGenerator.h"
#include "Sanitizers.h"
#include "SimChoosers.h"
#include "SimDialogs.h"
#include "TestFiles.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/objects/ObjectVariables.h"
#include "sdk/HXObjectOperations.h"
#include "tools/dialog_builder/LayoutCommands.h"
#include "tools/dialog_builder/controls/CLayerControlIndex.h"
#include "tools/dialog_builder/controls/CLayoutData.h"
#include "tools/dialog_builder/library/xml/CXMLSerializator.h"

namespace {

constexpr const char* kLargerRunLeftOut = "the 800-control run and the comparison: host-call counts do not depend on the sanitizers";

using RavidiDorodur::Controls::CLayerControlIndex;
using RavidiDorodur::Controls::CLayoutData;
using RavidiDorodur::Controls::kMaxLayerControls;
using RavidiDorodur::Library::Serializator::CXMLSerializator;

// n controls of four types; every second one repeats the name and UUID of the one before, so the
// regenerations rename and give fresh UUIDs. Ids are left unique: a repeated id moves every control
// above it up by one, which costs what it moves whatever keeps the ids.
std::string Layout(size_t n) {
    static const char* const kTypes[] = {"kStaticText", "kPushButton", "kEditTextBox", "kCheckBox"};
    std::string xml = "<RavidiDorodur><LayoutData><Name>Big</Name></LayoutData><Controls>";
    for (size_t i = 0; i < n; ++i) {
        const size_t k = i - i % 2;
        xml += "<Control name=\"RavidiDorodurControl\" x=\"" + std::to_string(i % 10 * 60) + "\" y=\"-" +
               std::to_string(i / 10 * 20) + "\"><Parameter Name=\"type\">" + kTypes[i % 4] +
               "</Parameter><Parameter Name=\"constName\">c" + std::to_string(k) +
               "</Parameter><Parameter Name=\"id\">" + std::to_string(4 + i) +
               "</Parameter><Parameter Name=\"__UUID\">{00000000-0000-0000-0000-" + std::to_string(100000000000 + k) +
               "}</Parameter></Control>";
    }
    return xml + "</Controls></RavidiDorodur>";
}

// n controls all named `name` (ids and UUIDs their own), in a column.
std::string LayoutOfOneName(size_t n, const std::string& name) {
    std::string xml = "<RavidiDorodur><LayoutData><Name>Big</Name></LayoutData><Controls>";
    for (size_t i = 0; i < n; ++i)
        xml += "<Control name=\"RavidiDorodurControl\" x=\"0\" y=\"-" + std::to_string(i * 20) +
               "\"><Parameter Name=\"constName\">" + name + "</Parameter><Parameter Name=\"id\">" +
               std::to_string(4 + i) + "</Parameter><Parameter Name=\"__UUID\">{00000000-0000-0000-0000-" +
               std::to_string(100000000000 + i) + "}</Parameter></Control>";
    return xml + "</Controls></RavidiDorodur>";
}

class LayoutScaleTest : public BuilderTest {
protected:
    void NewActiveLayer(const std::string& name) {
        KVFC::KVObjects::KVLayerObj layer{TXString(name.c_str())};
        KorvaneSim::GetDocument().SetActiveLayer(layer.GetHandle());
    }
    // Host calls of importing n controls into a new layer, regenerations included.
    uint64_t ImportCalls(size_t n) {
        NewActiveLayer("Import " + std::to_string(n));
        const TXString xml(Layout(n).c_str());
        const uint64_t before = HostCalls();
        EXPECT_TRUE(CXMLSerializator().ImportFromString(xml, TXString()));
        Drain();
        return HostCalls() - before;
    }
    // Host calls of the builder's reset of the active layer, regenerations included.
    uint64_t ResetCalls() {
        const uint64_t before = HostCalls();
        RavidiDorodur::ResetLayoutControls();
        Drain();
        return HostCalls() - before;
    }
    // `calls(n)` returns the host calls of one run over n controls; at 800 controls each may cost
    // at most 1.5 times what it costs at 200.
    template <class Calls>
    void ExpectSameCostPerControl(Calls calls) {
        const size_t sizes[2] = {200, 800};
        double perControl[2] = {};
        if (LeftToThePlainRun(kLargerRunLeftOut)) {
            calls(sizes[0]);
            return;
        }
        for (size_t run = 0; run < 2; ++run) {
            SCOPED_TRACE(sizes[run]);
            perControl[run] = static_cast<double>(calls(sizes[run])) / static_cast<double>(sizes[run]);
        }
        EXPECT_LT(perControl[1], perControl[0] * 1.5)
            << perControl[0] << " host calls a control at 200, " << perControl[1] << " at 800";
    }
    // Every control of the active layer has a name, UUID and id of its own.
    void ExpectUnique(size_t n) {
        std::set<std::string> names;
        std::set<std::string> uuids;
        std::set<int32_t> ids;
        size_t count = 0;
        for (QNObjectHandle control : ObjectsNamed("RavidiDorodurControl")) {
            if (KVFC::KVObjects::KVParametricObj(control).GetParentLayer() != Layer()) continue;
            ++count;
            names.insert(Text(control, "constName"));
            uuids.insert(Text(control, "__UUID"));
            ids.insert(Long(control, "id"));
        }
        EXPECT_EQ(count, n);
        EXPECT_EQ(names.size(), n);
        EXPECT_EQ(uuids.size(), n);
        EXPECT_EQ(ids.size(), n);
    }
};

// A walk of every sibling per control makes the calls per control grow with the layout: four
// times the controls would cost each about four times the calls.
TEST_F(LayoutScaleTest, ImportAndResetCostEachControlTheSameWhateverTheLayoutSize) {
    struct Run {
        size_t n;
        double importPerControl;
        double resetPerControl;
    };
    std::vector<Run> runs;
    for (size_t n : {200u, 800u}) {
        if (n == 800u && LeftToThePlainRun(kLargerRunLeftOut))
            return;
        SCOPED_TRACE(n);
        const uint64_t imported = ImportCalls(n);
        ExpectUnique(n);
        const uint64_t reset = ResetCalls();
        ExpectUnique(n);
        runs.push_back({n, static_cast<double>(imported) / n, static_cast<double>(reset) / n});
    }
    EXPECT_LT(runs[1].importPerControl, runs[0].importPerControl * 1.5)
        << runs[0].importPerControl << " host calls a control at 200, " << runs[1].importPerControl << " at 800";
    EXPECT_LT(runs[1].resetPerControl, runs[0].resetPerControl * 1.5)
        << runs[0].resetPerControl << " host calls a control at 200, " << runs[1].resetPerControl << " at 800";
    EXPECT_TRUE(KorvaneSim::GetPluginObjects().TakeFailures().empty());
}

// Controls that all bear one name are renamed name1, name2, ...: each search for a free number
// starting again from 1 would make the k-th control try k names. Those tries call no host, so the
// import's CPU time a control is compared (the best of three runs), at sixteen times the controls.
TEST_F(LayoutScaleTest, ImportOfControlsAllOfOneNameCostsEachTheSameWhateverTheCount) {
    auto cpuPerControl = [&](size_t n) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            NewActiveLayer("One name " + std::to_string(n) + " " + std::to_string(run));
            const TXString xml(LayoutOfOneName(n, "Same").c_str());
            const std::clock_t start = std::clock();
            EXPECT_TRUE(CXMLSerializator().ImportFromString(xml, TXString()));
            Drain();
            best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(n));
            ExpectUnique(n);
        }
        return best;
    };
    // The host's work a control stays the same and the renaming's grows with the count: about five
    // and a half times the CPU a control at 3,200 when each renaming starts from 1.
    const double small = cpuPerControl(200);
    if (LeftToThePlainRun("the 3,200-control run and the comparison: the sanitizers' CPU time does not time the module")) {
        EXPECT_TRUE(KorvaneSim::GetPluginObjects().TakeFailures().empty());
        return;
    }
    const double large = cpuPerControl(3200);
    EXPECT_LT(large, small * 3) << small * 1e6 << " us a control at 200, " << large * 1e6 << " at 3,200";
    EXPECT_TRUE(KorvaneSim::GetPluginObjects().TakeFailures().empty());
}

// The arrangement and the renumbering regenerate every control they move or number; each of
// those regenerations reading all its siblings would make the calls per control grow with the form.
TEST_F(LayoutScaleTest, ArrangeAndRenumberCostEachControlTheSameWhateverTheLayoutSize) {
    const struct {
        const char* label;
        void (*command)();
        bool numbers;
    } cases[] = {{"arrange", &RavidiDorodur::ArrangeLayout, false},
                 {"renumber", [] { RavidiDorodur::RenumberLayout(4); }, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectSameCostPerControl([&](size_t n) -> uint64_t {
            NewActiveLayer(std::string(c.label) + " " + std::to_string(n));
            const TXString xml(FormLayoutGenerator::TwoColumnFormLayout(n).c_str());
            EXPECT_TRUE(CXMLSerializator().ImportFromString(xml, TXString()));
            Drain();
            const uint64_t before = HostCalls();
            c.command();
            Drain();
            const uint64_t calls = HostCalls() - before;
            ExpectUnique(n);
            if (c.numbers) {
                // Every control is reached from the first label, so the numbering leaves 4 to n + 3.
                std::set<int32_t> ids;
                for (QNObjectHandle control : ObjectsNamed("RavidiDorodurControl"))
                    if (KVFC::KVObjects::KVParametricObj(control).GetParentLayer() == Layer())
                        ids.insert(Long(control, "id"));
                EXPECT_EQ(ids.size(), n);
                EXPECT_EQ(ids.empty() ? 0 : *ids.begin(), 4);
                EXPECT_EQ(ids.empty() ? 0 : *ids.rbegin(), static_cast<int32_t>(n + 3));
            }
            return calls;
        });
    }
    EXPECT_TRUE(KorvaneSim::GetPluginObjects().TakeFailures().empty());
}

// The host sends the regenerations it has queued in an order of its own. Here a script has made n
// controls on another layer (the host's create call, not regenerated yet) before the import, and
// the import's layer holds controls regenerated before whose regenerations are due again: sent
// in the order queued, the script's controls come first; shuffled, every kind comes among the
// import's. Neither kind may make each of the import's controls read all its siblings.
TEST_F(LayoutScaleTest, ImportCostsEachControlTheSameInWhateverOrderTheHostRegenerates) {
    static const char* const kTypes[] = {"kStaticText", "kPushButton", "kEditTextBox", "kCheckBox"};
    const struct {
        const char* label;
        size_t held;
        bool shuffled;
    } cases[] = {{"script's controls first", 0, false}, {"shuffled among held controls", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectSameCostPerControl([&](size_t n) -> uint64_t {
            NewActiveLayer(std::string(c.label) + " import " + std::to_string(n));
            const QNObjectHandle import = Layer();
            std::vector<QNObjectHandle> held;
            for (size_t i = 0; i < c.held; ++i) {
                held.push_back(Place("kCheckBox", 700, -40.0 * i));
                SetLong(held.back(), "id", static_cast<int32_t>(1000000 + i));  // no import id moves it
            }
            for (QNObjectHandle control : held) HX_ResetObject(Callback(), control);
            NewActiveLayer(std::string(c.label) + " home " + std::to_string(n));
            const QNObjectHandle home = Layer();
            for (size_t i = 0; i < n; ++i) {
                const QNObjectHandle made = PlaceUnrecalculated(kTypes[i % 4], i % 10 * 60.0, -(i / 10 * 20.0));
                SetText(made, "constName", "script" + std::to_string(i));
                SetLong(made, "id", static_cast<int32_t>(4 + i));
                SetText(made, "__UUID", "{00000000-0000-0000-0001-" + std::to_string(100000000000 + i) + "}");
            }
            KorvaneSim::GetDocument().SetActiveLayer(import);
            const TXString xml(Layout(n).c_str());
            const uint64_t before = HostCalls();
            EXPECT_TRUE(CXMLSerializator().ImportFromString(xml, TXString()));
            if (c.shuffled) KorvaneSim::GetPluginObjects().ShuffleRecalculations(static_cast<uint32_t>(n));
            Drain();
            const uint64_t calls = HostCalls() - before;
            ExpectUnique(n + c.held);
            KorvaneSim::GetDocument().SetActiveLayer(home);
            ExpectUnique(n);
            return calls;
        });
    }
    EXPECT_TRUE(KorvaneSim::GetPluginObjects().TakeFailures().empty());
}

// The names, UUIDs and ids an import into a layer already holding controls gives, through the
// index, are those the regeneration of one control at a time gives by reading its siblings: with a
// held control that repeats a name and an id, and with one at the top of the id range while the
// file's controls ask for new ids (each then takes the lowest free id, never a duplicate). The
// index is the import's own, or, the import's index gone, the one the first of its controls to be
// regenerated starts; the walk is what is left when neither serves (no index, and every control
// taken for one regenerated before), and it asks the host more.
TEST_F(LayoutScaleTest, ImportOntoHeldControlsNormalisesAsOneRegenerationAtATime) {
    std::string newIDs = Layout(12);
    for (size_t at = newIDs.find("\"id\">"); at != std::string::npos; at = newIDs.find("\"id\">", at + 1)) {
        const size_t end = newIDs.find('<', at);
        newIDs.replace(at + 5, end - (at + 5), "0");
    }
    const struct {
        const char* label;
        std::string xml;
        int32_t heldID;
    } cases[] = {{"repeated name and id", Layout(12), 6}, {"top of the range", newIDs, INT32_MAX}};
    enum class Served { kWalk, kImportIndex, kFirstRegeneration };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        uint64_t calls = 0;
        auto importAndRead = [&](Served served) {
            NewActiveLayer(std::string(c.label) + " " + std::to_string(static_cast<int>(served)));
            const QNObjectHandle held = Place("kStaticText", 0, 100);
            SetText(held, "constName", "c4");
            SetLong(held, "id", c.heldID);
            Recalculate(held);
            EXPECT_TRUE(CXMLSerializator().ImportFromString(TXString(c.xml.c_str()), TXString()));
            if (served != Served::kImportIndex) CLayerControlIndex::End();
            if (served == Served::kWalk)
                for (QNObjectHandle control : ObjectsNamed("RavidiDorodurControl"))
                    KVFC::KVObjects::ObjectVariables::WriteBool(control, RavidiDorodur::Controls::kRecalculatedVariable, true);
            const uint64_t before = HostCalls();
            Drain();
            calls = HostCalls() - before;
            std::vector<std::string> seen;
            for (QNObjectHandle control : ObjectsNamed("RavidiDorodurControl"))
                if (KVFC::KVObjects::KVParametricObj(control).GetParentLayer() == Layer())
                    seen.push_back(Text(control, "constName") + " " + std::to_string(Long(control, "id")));
            ExpectUnique(13);
            return seen;
        };
        const std::vector<std::string> walked = importAndRead(Served::kWalk);
        const uint64_t walkCalls = calls;
        EXPECT_EQ(importAndRead(Served::kImportIndex), walked);
        EXPECT_LT(calls, walkCalls);
        EXPECT_EQ(importAndRead(Served::kFirstRegeneration), walked);
        EXPECT_LT(calls, walkCalls);
    }
}

// Past the limit nothing is made: the layer keeps its layout record as it was and gets no control, the alert
// names the limit and both counts, and the host is asked little more than the count, well under what making a
// control costs.
TEST_F(LayoutScaleTest, LayoutPastWhatTheLayerHoldsIsRefusedNamingTheLimitAndTheCounts) {
    const std::string folder = MakeTemporaryFolder("layoutscale");
    ASSERT_FALSE(folder.empty());
    struct Case {
        const char* file;
        size_t held;
        size_t inFile;
        const char* alert;
    };
    const Case cases[] = {
        {"one_past.xml", 0, kMaxLayerControls + 1,
         "A layer holds at most 10,000 controls: the layout has 10,001, and the layer already holds 0."},
        {"with_held.xml", 2, kMaxLayerControls - 1,
         "A layer holds at most 10,000 controls: the layout has 9,999, and the layer already holds 2."},
        {"far_past.xml", 0, 20 * kMaxLayerControls,
         "A layer holds at most 10,000 controls: the layout has 200,000, and the layer already holds 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        NewActiveLayer(c.file);
        for (size_t i = 0; i < c.held; ++i) PlaceUnrecalculated("kStaticText", 0, -30.0 * i);
        Drain();
        const bool recordBefore = CLayoutData::HasLayoutData(Layer());
        const size_t objectsBefore = KorvaneSim::GetPluginObjects().Count();
        std::string xml = "<RavidiDorodur><LayoutData><Name>Big</Name></LayoutData><Controls>";
        for (size_t i = 0; i < c.inFile; ++i) xml += "<Control/>";
        xml += "</Controls></RavidiDorodur>";
        const std::string path = folder + "/" + c.file;
        ASSERT_TRUE(WriteFileBytes(path, xml));
        KorvaneSim::QueueChooserPath(path);
        const size_t alertsBefore = KorvaneSim::GetDialogs().Alerts().size();
        const uint64_t callsBefore = HostCalls();
        CXMLSerializator().ImportFromFile();
        Drain();
        const uint64_t calls = HostCalls() - callsBefore;
        const auto& alerts = KorvaneSim::GetDialogs().Alerts();
        ASSERT_EQ(alerts.size(), alertsBefore + 1);
        EXPECT_EQ(alerts.back().kind, KorvaneSim::SimAlert::Kind::Critical);
        EXPECT_EQ(alerts.back().text, c.alert);
        EXPECT_EQ(alerts.back().advice, "");
        EXPECT_EQ(KorvaneSim::GetPluginObjects().Count(), objectsBefore);
        EXPECT_EQ(CLayoutData::HasLayoutData(Layer()), recordBefore);
        EXPECT_LT(calls, 4 * (c.held + c.inFile + 1)) << calls << " host calls";
    }
}

}  // namespace
