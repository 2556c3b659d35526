/*
 * Checks three shims: sequential UUIDs, which can come from a fixed counter or from the system; a
 * wall clock that can be pinned to an instant with a local offset and then moved forward; and the
 * profile-folder lookup through HOME or the account database. ScopedEnvironment sets or removes
 * one environment variable for the length of a block and restores the earlier value in its
 * destructor. Nested scopes therefore unwind in reverse order.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "win/Files.h"
#include "win/Guid.h"
#include "win/TextCodec.h"
#include "win/WallClock.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // A null value removes the variable. The old value is copied into fOld before setenv can
    // replace the string getenv pointed to. fName keeps the caller's pointer, so that string must
    // outlive the object, as the string literals here do.
    ScopedEnvironment(const char* name, const char* value) : fName(name) {
        if (const char* old = std::getenv(name)) fOld = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (fOld) setenv(fName, fOld->c_str(), 1);
        else unsetenv(fName);
    }

private:
    const char* fName;
    std::optional<std::string> fOld;
};

// A fixed sequence makes Data1 count up from the given start, 0x10 and then 0x11, and calling
// UseFixedUuidSequence again restarts the count. System UUIDs are only checked to differ from each
// other and to carry version 1 in the top four bits of Data3.
TEST(WinGuidTest, FixedSequenceIsStableAndSystemIdentifiersComeBack) {
    Win::UseFixedUuidSequence(0x10);
    Win::GUID first{}, second{};
    Win::UuidCreateSequential(&first);
    Win::UuidCreateSequential(&second);
    EXPECT_EQ(first.Data1, 0x10u);
    EXPECT_EQ(second.Data1, 0x11u);
    EXPECT_EQ(first.Data3 >> 12, 1);          // version 1
    EXPECT_EQ(first.Data4[0] & 0xC0, 0x80);   // the standard variant
    Win::UseFixedUuidSequence(0x10);
    Win::GUID again{};
    Win::UuidCreateSequential(&again);
    EXPECT_EQ(again.Data1, first.Data1);

    Win::UseSystemUuids();
    Win::GUID a{}, b{};
    Win::UuidCreateSequential(&a);
    Win::UuidCreateSequential(&b);
    // The three fields together must not all match.
    EXPECT_NE(a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3, true);
    EXPECT_EQ(a.Data3 >> 12, 1);
}

TEST(WinWallClockTest, FixedInstantGivesUTCAndLocalTimeToTheMinute) {
    // 2024-02-29 23:59:30 UTC, a Thursday; local time two hours ahead crosses into March.
    Win::UseFixedWallClock(1709251170, 120);
    Win::SYSTEMTIME utc{}, local{};
    Win::GetSystemTime(&utc);
    Win::GetLocalTime(&local);
    EXPECT_EQ(utc.wYear, 2024);
    EXPECT_EQ(utc.wMonth, 2);
    EXPECT_EQ(utc.wDay, 29);
    EXPECT_EQ(utc.wDayOfWeek, 4);
    EXPECT_EQ(utc.wHour, 23);
    EXPECT_EQ(utc.wMinute, 59);
    EXPECT_EQ(utc.wSecond, 30);
    EXPECT_EQ(utc.wMilliseconds, 0);
    EXPECT_EQ(local.wMonth, 3);
    EXPECT_EQ(local.wDay, 1);
    EXPECT_EQ(local.wHour, 1);
    EXPECT_EQ(local.wMinute, 59);
    EXPECT_EQ(local.wSecond, 0);

    // Moving 30 seconds on from 23:59:30 reaches 00:00:00 on the first of the next month.
    Win::AdvanceWallClock(30);
    Win::GetSystemTime(&utc);
    EXPECT_EQ(utc.wMonth, 3);
    EXPECT_EQ(utc.wHour, 0);
    EXPECT_EQ(utc.wMinute, 0);

    Win::UseSystemWallClock();
    Win::GetSystemTime(&utc);
    EXPECT_GE(utc.wYear, 2024);
}

// A trailing slash is dropped from HOME. An empty HOME falls back to the password entry of the
// current user, stripped the same way but keeping a lone '/'. Folder ids other than CSIDL_PROFILE,
// such as 0x001A, get E_INVALIDARG.
TEST(WinFilesTest, ProfileFolderIsHomeElseTheAccountsHome) {
    char path[Win::MAX_PATH];
    {
        ScopedEnvironment home("HOME", "/home/someone/");
        ASSERT_EQ(Win::SHGetFolderPathA(nullptr, Win::CSIDL_PROFILE, nullptr, 0, path), Win::S_OK);
        EXPECT_STREQ(path, "/home/someone");
        EXPECT_EQ(Win::SHGetFolderPathA(nullptr, 0x001A, nullptr, 0, path), Win::E_INVALIDARG);
    }
    {
        ScopedEnvironment home("HOME", "");
        ASSERT_EQ(Win::SHGetFolderPathA(nullptr, Win::CSIDL_PROFILE, nullptr, 0, path), Win::S_OK);
        const passwd* entry = getpwuid(getuid());
        ASSERT_NE(entry, nullptr);
        std::string expected = entry->pw_dir;
        while (expected.size() > 1 && expected.back() == '/') expected.pop_back();
        EXPECT_EQ(path, expected);
    }
    {
        // A name the ANSI code page cannot hold is refused, not answered with "?".
        ScopedEnvironment home("HOME", "/home/\xE6\x97\xA5\xE6\x9C\xAC");
        EXPECT_EQ(Win::SHGetFolderPathA(nullptr, Win::CSIDL_PROFILE, nullptr, 0, path), Win::E_FAIL);
        // This scope is nested inside the previous one and undone first. Its UTF-8 name converts
        // to one 1252 byte, so the call succeeds.
        ScopedEnvironment latin("HOME", "/home/Z\xC3\xBCrich");
        ASSERT_EQ(Win::SHGetFolderPathA(nullptr, Win::CSIDL_PROFILE, nullptr, 0, path), Win::S_OK);
        EXPECT_STREQ(path, "/home/Z\xFCrich");  // cp1252
    }
}

}  // namespace
