/*
 * Tests the record format and record wrappers against simulated host records: adding typed fields,
 * reading and writing values by name or index, and the wrappers' memory of where each field name
 * sits in a format's list. The fixture checks after every test that the class thread lock is back
 * at depth 0, and builds formats and owner objects through the simulated records and document
 * directly. Other tests withdraw host interfaces, fail allocations one at a time, or compare IFC
 * parameter text with what a python3 child process prints, to show how the wrappers behave when
 * the host cannot help and what text they write.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationSweep.h"
#include "ChildProcess.h"
#include "HostFixture.h"
#include "SimDocument.h"
#include "SimRecordTextForms.h"
#include "SimRecords.h"
#include "SimWorksheets.h"
#include "foundation/objects/ClassThreadLocker.h"
#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/KVRecordObj.h"
#include "sdk/TXString.h"

using KVFC::KVObjects::KVRecordFormatObj;
using KVFC::KVObjects::KVRecordObj;
using KorvaneSim::GetRecords;
using KorvaneSim::SimFieldValue;
namespace Forms = KorvaneSim::TextForms;

namespace {

// Builds the string from pointer and length, so the comparison does not depend on a terminator.
std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

// What python3 writes for "%f" % value, one line per literal, from one run.
std::vector<std::string> PythonPercentF(const std::vector<std::string>& literals) {
    // Joins the literals into one Python tuple, so ["1.5", "1e20"] gives for v in (1.5,1e20,):
    // print("%f" % v); the trailing comma is valid and keeps a one-element tuple a tuple, and -S
    // skips site initialisation.
    std::string program = "for v in (";
    for (const std::string& literal : literals) program += literal + ",";
    program += "): print(\"%f\" % v)";
    std::vector<std::string> lines;
    const ChildProcessResult run = RunChildProcess({"python3", "-S", "-c", program}, {}, false);
    std::istringstream output(run.output);
    // Each output line becomes one entry; a run that fails gives fewer lines, which the caller's
    // size check catches.
    for (std::string line; std::getline(output, line);) lines.push_back(line);
    return lines;
}

class RecordWrapperTest : public HostFixture {
protected:
    void TearDown() override {
        // Every wrapper call must release the class thread lock it took, so a leftover depth fails
        // the test that caused it.
        EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 0);
        HostFixture::TearDown();
    }
    QNObjectHandle NewFormat(const std::string& name) { return GetRecords().CreateFormat(name); }
    QNObjectHandle NewOwner() {
        KorvaneSim::SimDrawObject object;
        // Any document object can own records; this one needs no vertex list.
        object.type = 3;
        return KorvaneSim::GetDocument().Add(object);
    }
    void AddRaw(QNObjectHandle format, const std::string& name, int32_t type, const std::string& text) {
        // Adds straight through the simulated records, so no wrapper has seen the field; a result
        // above 0 means the host took it.
        ASSERT_GT(GetRecords().AddField(format, name, *SimFieldValue::FromText(type, text), false), 0) << name;
    }
};

// Each adder's type and default, read back in every form from the format and from a record.
TEST_F(RecordWrapperTest, AddersKeepTypeAndDefaultReadBackInEveryForm) {
    KVRecordFormatObj format(NewFormat("All kinds"));
    struct Case {
        const char* name;
        int32_t type;
        // asLong, asBool and asReal are the expected conversions of the default: 2.75 truncates to
        // 2, the coordinate 0.1 to 0, text 17 parses to 17, and popup text no reads as false and
        // 0.
        int64_t (*add)(KVRecordFormatObj&, const TXString&);
        std::string text;
        int32_t asLong;
        bool asBool;
        double asReal;
    };
    const Case cases[] = {
        {"Long", 1, [](KVRecordFormatObj& f, const TXString& n) { return f.AddFieldLong(n, -42); },
         Forms::LongText(-42), -42, true, -42.0},
        {"Bool", 2, [](KVRecordFormatObj& f, const TXString& n) { return f.AddFieldBool(n, true); },
         Forms::BoolText(true), 1, true, 1.0},
        {"Real", 3, [](KVRecordFormatObj& f, const TXString& n) { return f.AddFieldReal(n, 2.75); },
         Forms::RealText(2.75), 2, true, 2.75},
        {"Coord", 7, [](KVRecordFormatObj& f, const TXString& n) { return f.AddFieldCoordDisp(n, 0.1); },
         Forms::CoordText(0.1), 0, true, 0.1},
        {"Angle", 20, [](KVRecordFormatObj& f, const TXString& n) { return f.AddFieldAngle(n, -90.0); },
         Forms::RealText(-90.0), -90, true, -90.0},
        {"Area", 21, [](KVRecordFormatObj& f, const TXString& n) { return f.AddFieldArea(n, 0.0); },
         Forms::RealText(0.0), 0, false, 0.0},
        {"Volume", 22, [](KVRecordFormatObj& f, const TXString& n) { return f.AddFieldVolume(n, 1e20); },
         Forms::RealText(1e20), 0, true, 1e20},
        {"Text", 4, [](KVRecordFormatObj& f, const TXString& n) { return f.AddFieldText(n, "17"); },
         "17", 17, true, 17.0},
        {"PopUp", 8, [](KVRecordFormatObj& f, const TXString& n) { return f.AddFieldPopUp(n, "no"); },
         "no", 0, false, 0.0},
        {"Classes", 18, [](KVRecordFormatObj& f, const TXString& n) { return f.AddFieldClassesPopup(n, "None"); },
         "None", 0, false, 0.0},
    };
    int64_t expectedIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each adder returns the new field's 0-based index and -1 for a name already taken in any
        // case, so names compare case-insensitively.
        EXPECT_EQ(c.add(format, c.name), expectedIndex++);
        EXPECT_EQ(c.add(format, TXString(c.name).MakeUpper()), -1) << "a taken name";
    }
    const QNObjectHandle owner = NewOwner();
    // The record is made after every field exists, so it carries each default for reading through
    // both wrappers.
    KVRecordObj record(format.GetHandle(), owner, true);
    ASSERT_TRUE(KVRecordObj::IsRecordObject(record.GetHandle()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TXString name(c.name);
        EXPECT_EQ(format.GetFieldType(name), c.type);
        EXPECT_EQ(Text(format.GetFieldValue(name)), c.text);
        EXPECT_EQ(Text(format.GetFieldValueString(name)), c.text);
        EXPECT_EQ(format.GetFieldValueLong(name), c.asLong);
        EXPECT_EQ(format.GetFieldValueBool(name), c.asBool);
        EXPECT_DOUBLE_EQ(format.GetFieldValueReal(name), c.asReal);
        EXPECT_EQ(record.GetFieldType(name), c.type);
        EXPECT_EQ(Text(record.GetFieldValue(name)), c.text);
        EXPECT_EQ(record.GetFieldValueLong(name), c.asLong);
        EXPECT_EQ(record.GetFieldValueBool(name), c.asBool);
        EXPECT_DOUBLE_EQ(record.GetFieldValueReal(name), c.asReal);
        EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 0);
    }
}

TEST_F(RecordWrapperTest, DeletingAFieldForgetsCachedIndexes) {
    KVRecordFormatObj format(NewFormat("Five"));
    for (const char* name : {"A", "B", "C", "D", "E"}) format.AddFieldLong(name, 0);
    KVRecordObj record(format.GetHandle(), NewOwner(), true);
    // E sits at index 4; after B is deleted the host list is A, C, D, E, and deleting B again
    // fails.
    EXPECT_EQ(format.FindFieldIndex("E"), 4);
    EXPECT_TRUE(format.DeleteField(TXString("B")));
    EXPECT_FALSE(format.DeleteField(TXString("B")));
    format.SetFieldValueLong(TXString("E"), 5);
    ASSERT_EQ(GetRecords().Format(format.GetHandle())->fields.size(), 4u);
    // The default written to E lands on host field 3 and D at 2 keeps 0, so the wrapper dropped
    // its remembered index when it deleted B.
    EXPECT_EQ(GetRecords().Format(format.GetHandle())->fields[3].defaultValue.longValue, 5);
    EXPECT_EQ(GetRecords().Format(format.GetHandle())->fields[2].defaultValue.longValue, 0);
    // A record's wrapper sees the host's new order on its next lookup.
    record.SetFieldValueLong(TXString("e"), 9);
    EXPECT_EQ(GetRecords().Record(record.GetHandle())->values[3].longValue, 9);
    // A field added later keeps a remembered "absent" only until the wrapper changes the list.
    EXPECT_EQ(format.FindFieldIndex("F"), -1);
    EXPECT_EQ(format.AddFieldText("F", "x"), 4);
    // F is found under a lower-case spelling at the index its adder returned.
    EXPECT_EQ(format.FindFieldIndex("f"), 4);
}

// A wrapper that has remembered where its names are answers right after the list changes behind
// its back, through another wrapper or by the host itself; one that remembered a name as absent,
// after the module adds it through any wrapper.
TEST_F(RecordWrapperTest, RememberedNamesFollowChangesMadeElsewhere) {
    struct Case {
        const char* change;
        std::function<void(QNObjectHandle format)> apply;
        std::vector<std::pair<const char*, int32_t>> reads;  // name, value (0: no such field)
    };
    // Fields A to E hold 1 to 5; the record first learns all five positions and remembers F as
    // absent, then the change runs without it, and each read must follow the host's current list;
    // host field indexes here are 1-based, so RenameField(format, 5, ...) renames E.
    const Case cases[] = {
        {"another wrapper deletes B",
         [](QNObjectHandle format) { EXPECT_TRUE(KVRecordFormatObj(format).DeleteField(TXString("B"))); },
         {{"E", 5}, {"b", 0}, {"A", 1}}},
        {"another wrapper adds F",
         [](QNObjectHandle format) { EXPECT_EQ(KVRecordFormatObj(format).AddFieldLong("F", 6), 5); },
         {{"F", 6}, {"E", 5}}},
        {"the host renames E",
         [](QNObjectHandle format) { EXPECT_TRUE(GetRecords().RenameField(format, 5, "Z")); },
         {{"E", 0}, {"z", 5}, {"D", 4}}},
        {"the host moves the name E to D's field",
         [](QNObjectHandle format) {
             // E becomes Y and D's field takes the name e, so the name E now reads 4 and D reads
             // nothing.
             EXPECT_TRUE(GetRecords().RenameField(format, 5, "Y"));
             EXPECT_TRUE(GetRecords().RenameField(format, 4, "e"));
         },
         {{"E", 4}, {"Y", 5}, {"D", 0}}},
        {"the host deletes C", [](QNObjectHandle format) { GetRecords().DeleteField(format, 3); },
         {{"E", 5}, {"D", 4}, {"C", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const QNObjectHandle format = NewFormat(std::string("Five ") + c.change);
        int32_t value = 0;
        for (const char* name : {"A", "B", "C", "D", "E"}) AddRaw(format, name, 1, std::to_string(++value));
        KVRecordObj record(format, NewOwner(), true);
        for (const char* name : {"A", "B", "C", "D", "E"}) EXPECT_GT(record.GetFieldValueLong(TXString(name)), 0);
        EXPECT_EQ(record.GetFieldValueLong(TXString("F")), 0);  // remembered as absent
        c.apply(format);
        for (const auto& [name, expected] : c.reads) {
            SCOPED_TRACE(name);
            EXPECT_EQ(record.GetFieldValueLong(TXString(name)), expected);
            if (expected == 0) continue;
            // A write by name lands on the field of that name.
            record.SetFieldValueLong(TXString(name), expected * 10);
            // FindField answers 1-based, hence field - 1 into the record's values.
            const int16_t field = GetRecords().Format(format)->FindField(name, std::strlen(name));
            ASSERT_GT(field, 0);
            EXPECT_EQ(GetRecords().Record(record.GetHandle())->values[static_cast<size_t>(field - 1)].longValue,
                      expected * 10);
        }
        EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 0);
        // No host interface may stay acquired after the reads and writes.
        EXPECT_EQ(GetRecords().LiveInterfaces(), 0);
    }
}

TEST_F(RecordWrapperTest, AConfirmedRememberedIndexAsksTheHostNoMore) {
    KVRecordFormatObj format(NewFormat("Kept"));
    format.AddFieldLong("Width", 3);
    KVRecordObj record(format.GetHandle(), NewOwner(), true);
    const uint64_t lookups = GetRecords().RecordNameLookups();
    // Three spellings of one name cost one host lookup; after the first, the index is remembered
    // under any case.
    for (const char* spelling : {"Width", "WIDTH", "width"}) EXPECT_EQ(record.GetFieldValueLong(TXString(spelling)), 3);
    EXPECT_EQ(GetRecords().RecordNameLookups(), lookups + 1);
    // A change to another format's fields leaves this list as it was, but the wrapper cannot tell:
    // it asks again once.
    KVRecordFormatObj(NewFormat("Other")).AddFieldLong("Depth", 1);
    EXPECT_EQ(record.GetFieldValueLong(TXString("width")), 3);
    EXPECT_EQ(record.GetFieldValueLong(TXString("Width")), 3);
    // The two reads after that change add one lookup, not two.
    EXPECT_EQ(GetRecords().RecordNameLookups(), lookups + 2);
}

TEST_F(RecordWrapperTest, UnknownNamesMakeNoValueCallAndWriteNothing) {
    KVRecordFormatObj format(NewFormat("Plain"));
    format.AddFieldText("Label", "x");
    KVRecordObj record(format.GetHandle(), NewOwner(), true);
    const uint64_t lookups = GetRecords().RecordNameLookups();
    // The first call looks Missing up once and remembers it as absent; the calls after that make
    // no value call under any spelling.
    record.SetFieldValueString(TXString("Missing"), "y");
    record.SetFieldValueLong(TXString("missing"), 3);
    record.SetFieldFirstFlag(TXString("MISSING"), true);
    EXPECT_EQ(Text(record.GetFieldValue(TXString("Missing"))), "");
    EXPECT_EQ(GetRecords().RecordNameLookups(), lookups + 1) << "one lookup per name per wrapper";
    // The stored text stays x, an index of size_t(-1) gives an empty name and type 0, and no
    // pass-through call was made.
    EXPECT_EQ(GetRecords().Record(record.GetHandle())->values[0].text, "x");
    EXPECT_EQ(Text(record.GetFieldName(static_cast<size_t>(-1))), "");
    EXPECT_EQ(record.GetFieldType(static_cast<size_t>(-1)), 0);
    EXPECT_TRUE(GetRecords().PassThroughCalls().empty());
}

TEST_F(RecordWrapperTest, SettersRefusedByTheItemLeaveTheValue) {
    KVRecordFormatObj format(NewFormat("Typed"));
    format.AddFieldText("Label", "keep");
    format.AddFieldLong("Count", 4);
    // Each write the field's type refuses leaves the old value: a long into a text field, or text
    // four or real 1.5 into a long field.
    format.SetFieldValueLong(TXString("Label"), 3);
    format.SetFieldValue(TXString("Count"), "four");
    format.SetFieldValueReal(TXString("Count"), 1.5);
    EXPECT_EQ(Text(format.GetFieldValue(TXString("Label"))), "keep");
    EXPECT_EQ(format.GetFieldValueLong(TXString("Count")), 4);
    // Text that parses as a whole number is accepted by the long field.
    format.SetFieldValue(TXString("Count"), "12");
    EXPECT_EQ(format.GetFieldValueLong(TXString("Count")), 12);
    format.SetFieldSecondFlag(TXString("Count"), true);
    // The two flags are separate: setting the second leaves the first false.
    EXPECT_FALSE(format.GetFieldFirstFlag(TXString("Count")));
    EXPECT_TRUE(format.GetFieldSecondFlag(TXString("Count")));
}

TEST_F(RecordWrapperTest, WithdrawnInterfacesGiveDefaults) {
    KVRecordFormatObj format(NewFormat("Gone"));
    format.AddFieldLong("Count", 4);
    KVRecordObj record(format.GetHandle(), NewOwner(), true);
    // Each pass withdraws one interface, tries fresh wrappers, and reinstalls the records
    // afterwards; without the record interface only the record wrapper is tried, without the
    // format interface only the format wrapper, and without the item interface both.
    for (const KVIID* id : {&Korvane::IID_RecordItem, &Korvane::IID_Record, &Korvane::IID_RecordFormat}) {
        Host().WithdrawInterface(*id);
        KVRecordObj freshRecord(record.GetHandle());
        KVRecordFormatObj freshFormat(format.GetHandle());
        if (id != &Korvane::IID_RecordFormat) {
            EXPECT_EQ(freshRecord.GetFieldValueLong(TXString("Count")), 0);
            freshRecord.SetFieldValueLong(TXString("Count"), 9);
        }
        if (id != &Korvane::IID_Record) {
            EXPECT_EQ(freshFormat.GetFieldValueLong(TXString("Count")), 0);
            // With its interface gone the format wrapper reads 0 and refuses a new field with -1.
            EXPECT_EQ(freshFormat.AddFieldLong("Other", 1), -1);
            freshFormat.SetFieldValueLong(TXString("Count"), 9);
        }
        KorvaneSim::InstallRecords(Host());
    }
    // Nothing written while an interface was gone reached the host: the originals still read 4 and
    // the format has one field.
    EXPECT_EQ(record.GetFieldValueLong(TXString("Count")), 4);
    EXPECT_EQ(format.GetFieldValueLong(TXString("Count")), 4);
    EXPECT_EQ(format.GetFieldCount(), 1);
}

// A lookup the host could not answer (its interface refused) is not remembered as "absent": the
// same wrapper finds the field once the interface is back.
TEST_F(RecordWrapperTest, ARefusedLookupIsNotRemembered) {
    KVRecordFormatObj format(NewFormat("Back"));
    format.AddFieldLong("Count", 4);
    KVRecordObj record(format.GetHandle(), NewOwner(), true);
    Host().WithdrawInterface(Korvane::IID_Record);
    // While the interface is withdrawn the read answers 0 without marking Count absent, so the
    // same wrapper reads 4 once it is back.
    EXPECT_EQ(record.GetFieldValueLong(TXString("Count")), 0);
    KorvaneSim::InstallRecords(Host());
    EXPECT_EQ(record.GetFieldValueLong(TXString("Count")), 4);
    // And a remembered index is not dropped while the interface is away.
    const uint64_t lookups = GetRecords().RecordNameLookups();
    Host().WithdrawInterface(Korvane::IID_Record);
    EXPECT_EQ(record.GetFieldValueLong(TXString("Count")), 0);
    KorvaneSim::InstallRecords(Host());
    EXPECT_EQ(record.GetFieldValueLong(TXString("Count")), 4);
    // The remembered index survived the outage: no further lookup was made.
    EXPECT_EQ(GetRecords().RecordNameLookups(), lookups);
}

// A text too long for a string's own room needs host memory to be read; when that fails the
// read says so (and the getters answer empty), in both text forms, from the format and a record.
TEST_F(RecordWrapperTest, ReadsTellWhenALongTextCouldNotBeCopied) {
    const std::string longText(150, 'w');
    KVRecordFormatObj format(NewFormat("Long"));
    format.AddFieldText("Note", longText.c_str());
    KVRecordObj record(format.GetHandle(), NewOwner(), true);
    KVMM::Partition* partition = Host().MainPartition();
    using Read = std::function<bool(TXString&)>;
    const std::vector<std::pair<const char*, Read>> reads = {
        {"format value", [&](TXString& v) { return format.ReadFieldValue(0, v); }},
        {"format string", [&](TXString& v) { return format.ReadFieldValueString(0, v); }},
        {"record value", [&](TXString& v) { return record.ReadFieldValue(0, v); }},
        {"record string", [&](TXString& v) { return record.ReadFieldValueString(0, v); }},
    };
    for (const auto& [name, read] : reads) {
        TXString whole;
        EXPECT_TRUE(read(whole)) << name;
        EXPECT_EQ(Text(whole), longText) << name;
        bool failedOnce = false;
        // For each n the nth host allocation fails during one read; the read must either succeed
        // with the whole text or report failure with an empty value. The callback returns whether
        // the read made at least n allocations, telling the sweep whether the failure point was
        // reached.
        SweepAllocationFailures([&](uint64_t n) -> bool {
            const uint64_t before = partition->AllocationCount();
            partition->FailNthAllocation(n);
            TXString value;
            const bool ok = read(value);
            const bool reached = partition->AllocationCount() >= before + n;
            partition->FailNthAllocation(0);
            EXPECT_EQ(Text(value), ok ? longText : "") << name << " " << n;
            failedOnce = failedOnce || !ok;
            return reached;
        });
        // At least one failure point made the read fail, so the long text really needs host
        // memory.
        EXPECT_TRUE(failedOnce) << name;
    }
    TXString none;
    // A field index of size_t(-1) reports failure.
    EXPECT_FALSE(record.ReadFieldValue(static_cast<size_t>(-1), none)) << "no such field";
}

// IFC parameter lists over formats and records of the same fields.
TEST_F(RecordWrapperTest, IfcParameterListsOfFormatsAndRecords) {
    struct Param {
        int n;
        const char* name;
        const char* value;
    };
    struct Case {
        const char* format;
        std::vector<Param> params;
        std::vector<std::string> expectedNames;
        std::vector<bool> expectedBools;
    };
    // Cases: two parameters; a gap after prm0, so prm2 is never reached and only First counts;
    // names differing only in case; and no parameters. As booleans TRUE, Yes, 2, 1 and yes read
    // true, no and 0 false.
    const std::vector<Case> cases = {
        {"ZRT_IfcWall", {{0, "Height", "TRUE"}, {1, "Width", "Yes"}}, {"Height", "Width"}, {true, true}},
        {"ZRT_IfcGaps", {{0, "First", "2"}, {2, "Third", "1"}}, {"First"}, {true}},
        {"ZRT_4IfcDup", {{0, "name", "no"}, {1, "NAME", "0"}, {2, "Other", "yes"}}, {"name", "NAME", "Other"},
         {false, false, true}},
        {"ZRT_IfcNone", {}, {}, {}},
    };
    const QNObjectHandle owner = NewOwner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const QNObjectHandle handle = NewFormat(c.format);
        AddRaw(handle, "Leading", 1, "0");
        for (const Param& p : c.params) {
            // Each parameter is three raw text or long fields, prmN_name, prmN_type and
            // prmN_value, stored after a Leading field.
            AddRaw(handle, "prm" + std::to_string(p.n) + "_name", 4, p.name);
            AddRaw(handle, "prm" + std::to_string(p.n) + "_type", 1, "4");
            AddRaw(handle, "prm" + std::to_string(p.n) + "_value", 4, p.value);
        }
        const QNObjectHandle recordHandle = GetRecords().CreateRecord(handle, owner);
        KVRecordFormatObj format(handle, true);
        KVRecordObj record(recordHandle, true);
        ASSERT_TRUE(format.IsParameterListInUse());
        ASSERT_TRUE(record.IsParameterListInUse());
        EXPECT_EQ(format.GetFieldCount(), static_cast<int64_t>(c.expectedNames.size()));
        EXPECT_EQ(record.GetFieldCount(), static_cast<int64_t>(c.expectedNames.size()));
        for (size_t i = 0; i < c.expectedNames.size(); ++i) {
            EXPECT_EQ(Text(format.GetFieldName(i)), c.expectedNames[i]);
            EXPECT_EQ(Text(record.GetFieldName(i)), c.expectedNames[i]);
            EXPECT_EQ(format.GetFieldType(i), 4);
            EXPECT_EQ(format.GetFieldValueBool(i), c.expectedBools[i]);
            EXPECT_EQ(record.GetFieldValueBool(i), c.expectedBools[i]);
        }
        // Duplicate names: the later one answers the case-insensitive lookup.
        if (!c.expectedNames.empty()) {
            EXPECT_EQ(record.GetFieldIndex(TXString(c.expectedNames.back().c_str())),
                      static_cast<int64_t>(c.expectedNames.size()) - 1);
        }
        // Leading is hidden from the list, the name one past its end is empty, and a
        // parameter-list format refuses new fields.
        EXPECT_EQ(format.GetFieldIndex("Leading"), -1);
        EXPECT_EQ(Text(format.GetFieldName(c.expectedNames.size())), "");
        EXPECT_FALSE(format.IsParametric());
        EXPECT_EQ(format.AddFieldLong("Blocked", 1), -1);
    }
    // The localised name drops ZRT_, and a 4 after it moves behind Ifc: ZRT_4IfcDup reads Ifc4Dup.
    EXPECT_EQ(Text(KVRecordFormatObj(GetRecords().FindFormat("ZRT_IfcWall"), true).GetLocalizedName()), "IfcWall");
    EXPECT_EQ(Text(KVRecordFormatObj(GetRecords().FindFormat("ZRT_4IfcDup"), true).GetLocalizedName()), "Ifc4Dup");
}

TEST_F(RecordWrapperTest, IfcParameterValuesAreWrittenAsText) {
    // The value field is the third raw field, so values[2] holds the written text.
    const QNObjectHandle handle = NewFormat("ZRT_IfcSlab");
    AddRaw(handle, "prm0_name", 4, "Thickness");
    AddRaw(handle, "prm0_type", 1, "3");
    AddRaw(handle, "prm0_value", 4, "");
    KVRecordObj record(GetRecords().CreateRecord(handle, NewOwner()), true);
    const std::vector<std::string> literals = {"1.5", "1e20", "-0.0", "0.1", "-123456.0000005", "2.5e-7"};
    // Real writes must match Python's %f text, six decimals such as 1.500000 for 1.5; the expected
    // lines come from python3 at run time.
    const std::vector<std::string> expected = PythonPercentF(literals);
    ASSERT_EQ(expected.size(), literals.size());
    for (size_t i = 0; i < literals.size(); ++i) {
        SCOPED_TRACE(literals[i]);
        // The lower-case name still finds the parameter Thickness.
        record.SetFieldValueReal(TXString("thickness"), std::strtod(literals[i].c_str(), nullptr));
        EXPECT_EQ(GetRecords().Record(record.GetHandle())->values[2].text, expected[i]);
    }
    // Bool and long writes by index 0 also go in as text.
    record.SetFieldValueBool(size_t{0}, true);
    EXPECT_EQ(GetRecords().Record(record.GetHandle())->values[2].text, "true");
    record.SetFieldValueLong(size_t{0}, -7);
    EXPECT_EQ(GetRecords().Record(record.GetHandle())->values[2].text, "-7");
    EXPECT_EQ(record.GetFieldValueLong(size_t{0}), -7);
    record.SetFieldValueLong(size_t{1}, 5);  // beyond the list: nothing
    EXPECT_EQ(GetRecords().Record(record.GetHandle())->values[2].text, "-7");
}

TEST_F(RecordWrapperTest, IfcNamesAndPrefixes) {
    struct Case {
        const char* text;
        bool ifc;
        size_t prefix;  // 0: not written
    };
    // prefix is the length of the leading text recognised, 7 for ZRT_Ifc and 8 for ZRT_4Ifc. It
    // stays 0 for ZRT_Ifc and ZRT_IfcX yet is written for some names that are not IFC, and
    // zrt_IfcXY fails because the match is case-sensitive.
    const Case cases[] = {
        {"ZRT_Ifc", false, 0},      {"ZRT_IfcX", false, 0},  {"ZRT_IfcXY", true, 7},
        {"ZRT_4IfcX", true, 8},     {"zrt_IfcXY", false, 7}, {"ZRT_4abcde", false, 8},
        {"Something else", false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        size_t prefix = 0;
        EXPECT_EQ(KVRecordFormatObj::IsIfcName(c.text, &prefix), c.ifc);
        EXPECT_EQ(prefix, c.prefix);
    }
    const QNObjectHandle plain = NewFormat("ZRT_Ifc");
    // A format named only ZRT_Ifc has no parameter list.
    EXPECT_FALSE(KVRecordFormatObj(plain, true).IsParameterListInUse());
    const QNObjectHandle wall = NewFormat("ZRT_IfcWall");
    // IsIfcFormatOf compares the text with the part after ZRT_Ifc, ignoring case; IsFormatNamed
    // compares the whole name, ignoring case.
    EXPECT_TRUE(KVRecordFormatObj::IsIfcFormatOf(wall, "WALL"));
    EXPECT_FALSE(KVRecordFormatObj::IsIfcFormatOf(wall, "IfcWall"));
    EXPECT_TRUE(KVRecordFormatObj::IsFormatNamed(wall, "zrt_ifcwall"));
}

TEST_F(RecordWrapperTest, RecordNamesCompareWhole) {
    KVRecordFormatObj format(NewFormat("Door"));
    KVRecordObj record(format.GetHandle(), NewOwner(), true);
    // A record's name is its format's name, matched whole and in any case; a format handle is not
    // a record.
    EXPECT_TRUE(KVRecordObj::IsRecordNamed(record.GetHandle(), "DOOR"));
    EXPECT_FALSE(KVRecordObj::IsRecordNamed(record.GetHandle(), "Doors"));
    EXPECT_FALSE(KVRecordObj::IsRecordNamed(record.GetHandle(), "Doo"));
    EXPECT_FALSE(KVRecordObj::IsRecordNamed(format.GetHandle(), "Door"));
    EXPECT_EQ(Text(record.GetIfcUUID()), "");
    EXPECT_EQ(record.GetInstanceID(), 0);
    // A plain record has no IFC UUID, instance ID 0, and GetIfcSubRecords leaves the given list
    // empty.
    std::vector<QNObjectHandle> subRecords{record.GetHandle()};
    record.GetIfcSubRecords(subRecords);
    EXPECT_TRUE(subRecords.empty());
    // A null format makes no record.
    KVRecordObj none(nullptr, NewOwner(), true);
    EXPECT_EQ(none.GetHandle(), nullptr);
}

// Visibility is the format's object variable 900, a boolean; the parameter list hides it.
TEST_F(RecordWrapperTest, VisibilityOfAFormat) {
    KVRecordFormatObj format(NewFormat("Shown"));
    EXPECT_TRUE(format.IsVisible());
    // SetVisible writes the host's flag directly, and a fresh wrapper reads it back.
    format.SetVisible(false);
    EXPECT_FALSE(GetRecords().Format(format.GetHandle())->visible);
    EXPECT_FALSE(format.IsVisible());
    format.SetVisible(true);
    EXPECT_TRUE(KVRecordFormatObj(format.GetHandle()).IsVisible());
    EXPECT_FALSE(KVRecordFormatObj(NewFormat("ZRT_IfcShown"), true).IsVisible());
    EXPECT_FALSE(KVRecordFormatObj(nullptr).IsVisible()) << "no format answers no variable";
}

// A new format by name keeps the handle only when the name now names a record format.
TEST_F(RecordWrapperTest, MakingAFormatByName) {
    KVRecordFormatObj made(TXString("Fresh"));
    ASSERT_NE(made.GetHandle(), nullptr);
    EXPECT_EQ(Text(made.GetFormatName()), "Fresh");
    KorvaneSim::GetWorksheets().Create("Sheet", {{"1"}});
    // A worksheet already holding the name Sheet makes the constructor drop the handle it got.
    KVRecordFormatObj sheet(TXString("Sheet"));
    EXPECT_EQ(sheet.GetHandle(), nullptr) << "a name held by another kind";
    // GetFormatHandle finds the made format under a lower-case spelling.
    EXPECT_EQ(KVRecordFormatObj::GetFormatHandle("fresh"), made.GetHandle());
}

}  // namespace
