/*
 * Tests the record wrappers TRecordHandler, TRecordItem and TFormatHandler over a simulated record
 * store. Each wrapper holds a ClassThreadLocker for its lifetime: nested holders raise a per-test
 * depth, and another thread waits until they are gone. The fixture creates format "Door" with the
 * 1-based fields Width (type 3, 0.9) and Label (type 4, "D1"), a second format used as the owner,
 * and one record; TearDown requires the lock depth to be back at 0. Other tests cover item copies,
 * host interfaces that are withdrawn, fields added and deleted through a format and reaching
 * existing records, and typed text conversion.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "HostFixture.h"
#include "SimRecordTextForms.h"
#include "SimRecords.h"
#include "foundation/objects/ClassThreadLocker.h"
#include "foundation/objects/TFormatHandlers.h"
#include "foundation/objects/TRecordItem.h"
#include "sdk/TXString.h"

namespace {

namespace Forms = KorvaneSim::TextForms;
using KorvaneSim::GetRecords;
using KorvaneSim::SimFieldValue;

// Copies exactly GetLength characters, so the comparison does not rely on a terminating zero.
std::string Text(const TXString& s) { return std::string(s.GetCharPtr(), s.GetLength()); }

class RecordHandlersTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        format = GetRecords().CreateFormat("Door");
        GetRecords().AddField(format, "Width", *SimFieldValue::FromText(3, "0.9"), false);
        GetRecords().AddField(format, "Label", *SimFieldValue::FromText(4, "D1"), false);
        owner = GetRecords().CreateFormat("Owner stand-in");
        record = GetRecords().CreateRecord(format, owner);
    }
    void TearDown() override {
        EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 0);
        HostFixture::TearDown();
    }
    QNObjectHandle format = nullptr, owner = nullptr, record = nullptr;
};

// Each live wrapper adds one level of depth: the handler 1, the item 2 and the format handler 3.
// Leaving each scope lowers the depth again.
TEST_F(RecordHandlersTest, NestedHandlersCountTheLockDepthBackToZero) {
    EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 0);
    {
        TRecordHandler handler(record);
        EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 1);
        {
            TRecordItem item(handler.GetFieldType(1));
            EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 2);
            TFormatHandler formatHandler(format);
            EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 3);
            ASSERT_TRUE(handler.GetFieldValue(1, item));
            double width = 0;
            EXPECT_TRUE(item.GetReal(&width));
            EXPECT_DOUBLE_EQ(width, 0.9);
        }
        EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 1);
    }
    EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 0);
    EXPECT_EQ(GetRecords().LiveInterfaces(), 0);
}

TEST_F(RecordHandlersTest, AnotherThreadsHandlerWaitsWhileOneLives) {
    std::promise<void> started;
    std::future<int> done;
    {
        TRecordHandler handler(record);
        // The worker thread signals first, then blocks in its ClassThreadLocker while the handler
        // is still alive. The 100 ms timeout shows that it is waiting, and once the handler's
        // scope closes, it gets the lock with depth 1.
        done = std::async(std::launch::async, [&started] {
            started.set_value();
            ClassThreadLocker locker;  // what every handler and item takes first
            return ClassThreadLocker::GetDepthForTesting();
        });
        started.get_future().wait();
        EXPECT_EQ(done.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    }
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(done.get(), 1);
}

TEST_F(RecordHandlersTest, CopiedItemHoldsItsOwnInterfaceWithTheValue) {
    TRecordItem item(4);
    ASSERT_TRUE(item.SetText("abc", 3));
    // The copy creates its own interface: two are live, and each item holds the locker, so the
    // depth is 2.
    TRecordItem copy(item);
    EXPECT_NE(copy.GetInterface(), item.GetInterface());
    EXPECT_EQ(GetRecords().LiveInterfaces(), 2);
    TXString text;
    EXPECT_TRUE(copy.GetText(text));
    EXPECT_EQ(Text(text), "abc");
    EXPECT_EQ(ClassThreadLocker::GetDepthForTesting(), 2);
    // Assignment copies the value, never the pointer.
    TRecordItem other(4);
    Korvane::IRecordItem* own = other.GetInterface();
    other = item;
    EXPECT_EQ(other.GetInterface(), own);
    EXPECT_TRUE(other.GetText(text));
    EXPECT_EQ(Text(text), "abc");
}

TEST_F(RecordHandlersTest, WithdrawnInterfacesAnswerDefaultsAndWriteNothing) {
    for (const KVIID* id : {&Korvane::IID_RecordItem, &Korvane::IID_Record, &Korvane::IID_RecordFormat}) {
        SCOPED_TRACE(::testing::Message() << "withdrawn " << (id == &Korvane::IID_RecordItem ? "item" : id == &Korvane::IID_Record ? "record" : "format"));
        // With one interface withdrawn, every write below must have no effect. The records are
        // then reinstalled, and the tests check that the format still has two fields and, except
        // when the format interface was withdrawn, that Width is still 0.9.
        Host().WithdrawInterface(*id);
        {
            TRecordHandler handler(record);
            TRecordItem item(handler.GetFieldType(1));
            item.SetReal(5.0);
            handler.SetFieldValue(1, item);
            double value = -1;
            if (handler.GetFieldValue(1, item)) item.GetReal(&value);
            TFormatHandler formatHandler(format);
            EXPECT_EQ(formatHandler.AddField("New", item, false), 0);
            if (id == &Korvane::IID_RecordFormat) formatHandler.DeleteField(2);
        }
        KorvaneSim::InstallRecords(Host());
        EXPECT_EQ(GetRecords().Format(format)->fields.size(), 2u);
        if (id != &Korvane::IID_RecordFormat) {
            EXPECT_DOUBLE_EQ(GetRecords().Record(record)->values[0].realValue, 0.9);
        }
        // Width is restored to 0.9 so that the next withdrawn interface starts from the same
        // record.
        GetRecords().Record(record)->values[0].realValue = 0.9;
    }
    // A handler built without the record interface reports defaults: it is not valid, all counts
    // and indexes are 0, and the name is an empty Pascal string.
    Host().WithdrawInterface(Korvane::IID_Record);
    TRecordHandler handler(record);
    EXPECT_FALSE(handler.IsValid());
    EXPECT_EQ(handler.GetFieldCount(), 0);
    EXPECT_EQ(handler.GetFieldIndex("Width"), 0);
    EXPECT_EQ(handler.GetFieldType(1), 0);
    EXPECT_FALSE(handler.IsParametric());
    unsigned char name[256] = {0};
    handler.GetName(name);
    EXPECT_EQ(name[0], 0);
}

TEST_F(RecordHandlersTest, FormatHandlerMakesFieldsAndRecordsFollowThem) {
    {
        TFormatHandler handler(format);
        TRecordItem item(1);
        ASSERT_TRUE(item.SetLong(7));
        // AddField returns the new 1-based index, 3 after the two fixture fields, and 0 when the
        // name is already taken ignoring case. Field lookup also ignores case.
        EXPECT_EQ(handler.AddField("Count", item, true), 3);
        EXPECT_EQ(handler.AddField("count", item, true), 0) << "a taken name, ignoring case";
        EXPECT_EQ(handler.GetFieldIndex("LABEL"), 2);
        EXPECT_EQ(handler.GetFieldIndex("Nothing"), 0);
        TRecordItem defaultValue(1);
        ASSERT_TRUE(handler.GetFieldDefault(3, defaultValue));
        int32_t count = 0;
        EXPECT_TRUE(defaultValue.GetLong(&count));
        EXPECT_EQ(count, 7);
        EXPECT_FALSE(handler.GetFieldDefault(0, defaultValue));
        EXPECT_FALSE(handler.GetFieldDefault(4, defaultValue));
    }
    // Once the handler's scope has closed, the existing record carries a third value holding the
    // new field's default of 7.
    ASSERT_EQ(GetRecords().Record(record)->values.size(), 3u);
    EXPECT_EQ(GetRecords().Record(record)->values[2].longValue, 7);
    {
        TFormatHandler handler(format);
        // Deleting field 1 (Width) leaves Label as the record's first value.
        handler.DeleteField(1);
    }
    ASSERT_EQ(GetRecords().Record(record)->values.size(), 2u);
    EXPECT_EQ(GetRecords().Record(record)->values[0].text, "D1");
    // A made format answers its name; a taken name makes none.
    unsigned char name[256] = {5, 'W', 'i', 'n', 'd', 'o'};
    TFormatHandler made(reinterpret_cast<const unsigned char*>("\x06Window"));
    EXPECT_TRUE(GetRecords().FindFormat("window"));
    // "DOOR" collides with "Door" ignoring case, so no format is created and the handler reports 0
    // fields.
    TFormatHandler taken(reinterpret_cast<const unsigned char*>("\x04" "DOOR"));
    EXPECT_EQ(taken.GetFieldCount(), 0);
    made.GetName(name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Window");
}

TEST_F(RecordHandlersTest, RecordFieldsOutsideTheFormatAnswerFalse) {
    TRecordHandler handler(record);
    TRecordItem item(4);
    // Field indexes are 1-based: with two fields, 0 and 3 are out of range and return false.
    EXPECT_FALSE(handler.GetFieldValue(0, item));
    EXPECT_FALSE(handler.GetFieldValue(3, item));
    EXPECT_TRUE(handler.GetFieldValue(2, item));
    EXPECT_EQ(handler.GetFieldCount(), 2);
    TXString name;
    handler.GetFieldName(2, name);
    EXPECT_EQ(Text(name), "Label");
}

TEST_F(RecordHandlersTest, PassThroughSlotsReachTheHostUnchanged) {
    TRecordItem item(1);
    item.CallSlot9(1, 2, 3);
    EXPECT_TRUE(item.ChangeValue());
    EXPECT_TRUE(item.ChangeValueFrom(nullptr, true));
    TRecordHandler handler(record);
    handler.CallSlot(13, 4, 5, 6);
    handler.CallSlot24(7, 8, 9);
    TFormatHandler formatHandler(format);
    formatHandler.CallSlot30(10, 11, 12);
    // Calls are recorded in order: the item's slot 9, ChangeValue, ChangeValueFrom, then record
    // slots 13 and 24, and format slot 30.
    const auto& calls = GetRecords().PassThroughCalls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].interfaceName, "item");
    EXPECT_EQ(calls[0].slot, 9);
    EXPECT_EQ(calls[0].c, 3);
    EXPECT_EQ(calls[3].interfaceName, "record");
    EXPECT_EQ(calls[3].slot, 13);
    EXPECT_EQ(calls[4].slot, 24);
    EXPECT_EQ(calls[5].interfaceName, "format");
    EXPECT_EQ(calls[5].slot, 30);
    EXPECT_EQ(calls[5].b, 11);
}

// The typed item accessors on each kind, against the host's own text forms.
TEST_F(RecordHandlersTest, ItemTextFormsAndTypedSettersFollowTheFieldKind) {
    struct Case {
        int32_t type;
        const char* text;
        std::string display;
    };
    const Case cases[] = {
        {1, "-42", Forms::LongText(-42)},       {2, "yes", Forms::BoolText(true)},
        {2, "0", Forms::BoolText(false)},       {3, "1e20", Forms::RealText(1e20)},
        {20, "0.1", Forms::RealText(0.1)},      {4, "free text", "free text"},
        {8, "Choice", "Choice"},
    };
    // Each case parses its text into an item of the given kind, and then compares the item's
    // display text with the host's form for that value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TRecordItem item(c.type);
        ASSERT_TRUE(item.SetFromText(c.text));
        TXString text;
        EXPECT_TRUE(item.GetAsText(text));
        EXPECT_EQ(Text(text), c.display);
    }
    TRecordItem text(4);
    // A text field rejects typed numeric and bool setters. An integer field takes 2.0 but not 1.5,
    // a real field rejects "nan" and hex but takes "-0.0", and a bool field rejects "maybe" but
    // takes "TRUE".
    EXPECT_FALSE(text.SetLong(3)) << "an integer into a text field";
    EXPECT_FALSE(text.SetReal(1.5));
    EXPECT_FALSE(text.SetBool(true));
    TRecordItem integer(1);
    EXPECT_FALSE(integer.SetFromText("1.5"));
    EXPECT_FALSE(integer.SetReal(1.5));
    EXPECT_TRUE(integer.SetReal(2.0));
    TRecordItem real(3);
    EXPECT_FALSE(real.SetFromText("nan"));
    EXPECT_FALSE(real.SetFromText("0x10"));
    EXPECT_TRUE(real.SetFromText("-0.0"));
    TRecordItem boolean(2);
    EXPECT_FALSE(boolean.SetFromText("maybe"));
    EXPECT_TRUE(boolean.SetFromText("TRUE"));
}

}  // namespace
