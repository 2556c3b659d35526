// The simulated host reads a module's TXString through the layout they share; this guards that
// reading against the string's own accessors.

#include "SimExtensions.h"

#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "sdk/TXString.h"
#include "sdk/TXStringArray.h"

namespace {

class NamedExtension final : public Korvane::Extension::IExtension {
public:
    explicit NamedExtension(const char* name) : fName(name) {}
    int32_t AddRef() override { return 1; }
    int32_t Release() override { return 0; }
    TXString& GetUniversalName() override { return fName; }
    int32_t QueryExtensionValue() override { return 1; }
    Korvane::Extension::IEventSink* GetEventSink(const KVIID&) override { return nullptr; }

private:
    TXString fName;
};

class SimExtensionsTest : public HostFixture {};

TEST_F(SimExtensionsTest, ReadsInlineAndPartitionTexts) {
    // Empty, inline, and long enough to live in the host partition.
    for (const std::string& text : {std::string(), std::string("Ravidi Dorodur Link"), std::string(300, 'x')}) {
        SCOPED_TRACE(text.size());
        NamedExtension extension(text.c_str());
        const TXString& name = extension.GetUniversalName();
        ASSERT_EQ(std::string(name.GetCharPtr(), name.GetLength()), text);
        EXPECT_EQ(KorvaneSim::UniversalNameOf(&extension), text);
    }
}

TEST_F(SimExtensionsTest, ReadsTheElementsOfAStringArray) {
    TXStringArray array(0, 10);
    EXPECT_TRUE(KorvaneSim::ModuleStringArrayTexts(array).empty());
    array.Append("first");
    array.Append(std::string(200, 'y').c_str());
    array.Append("");
    EXPECT_EQ(KorvaneSim::ModuleStringArrayTexts(array),
              (std::vector<std::string>{"first", std::string(200, 'y'), ""}));
}

// A class the host does not know, or one that is not an extension, makes no extension.
TEST_F(SimExtensionsTest, HostsOnlyRegisteredExtensionKinds) {
    KorvaneSim::SimExtension unknown(Host(), "{00000000-0000-0000-0000-0000000000AB}"_kviid);
    EXPECT_FALSE(unknown.Valid());
    EXPECT_EQ(unknown.AskSink(Korvane::Extension::IID_MenuEventSink), nullptr);
    EXPECT_FALSE(unknown.RunMenuCommand(1));
    EXPECT_TRUE(unknown.MenuItems().empty());
}

}  // namespace
