// Change dates and the entry filter.
#include <gtest/gtest.h>

#include "ReferenceTestSupport.h"
#include "tools/function_reference/data/CFunctionFilter.h"
#include "tools/function_reference/data/CItemData.h"
#include "win/WallClock.h"

namespace {

using namespace DVFR::Data;
using namespace ReferenceTesting;

// Parse reads "YYYY:MM:DDTHH:MM:SS" and stores the month from zero, so "05" becomes 4. Any other
// shape, such as missing seconds, dashes, an empty text, an extra field or empty fields, leaves
// the date empty instead of keeping the value it had before.
TEST(ChangeDateTest, TextFormAndValidity) {
    SChangeDate date(1, 1, 1, 1, 1);
    date.Parse("2014:05:21T13:45:00");
    EXPECT_TRUE(date.IsEqual(SChangeDate(2014, 4, 21, 13, 45)));
    EXPECT_EQ(UTF8(date.Format()), "2014:05:21T13:45:00");
    for (const char* text : {"2014:05:21T13:45", "2014-05-21", "", "2014:05:21T13:45:00:00", "::::T"}) {
        date.Parse(text);
        EXPECT_TRUE(date.IsEmpty()) << text;
    }
    // An out-of-range month and extreme negative numbers also leave the date empty.
    date.Parse("2014:13:21T13:45:00");
    EXPECT_TRUE(date.IsEmpty());
    date.Parse("-2147483648:-2147483648:1T0:0:0");
    EXPECT_TRUE(date.IsEmpty());
    // The constructor checks its fields in the same way: day 0 and hour 24 make the date empty,
    // while zero-based month 11 with day 31 is valid.
    EXPECT_TRUE(SChangeDate(2014, 11, 0, 0, 0).IsEmpty());
    EXPECT_TRUE(SChangeDate(2014, 0, 1, 24, 0).IsEmpty());
    EXPECT_FALSE(SChangeDate(2014, 11, 31, 23, 59).IsEmpty());
    // IsBefore compares whole days: 23:59 on the 20th is before midnight on the 21st, but 9:00 is
    // not before 10:00 on the same day.
    EXPECT_TRUE(SChangeDate(2014, 4, 20, 23, 59).IsBefore(SChangeDate(2014, 4, 21, 0, 0)));
    EXPECT_FALSE(SChangeDate(2014, 4, 21, 9, 0).IsBefore(SChangeDate(2014, 4, 21, 10, 0)));

    Win::UseFixedWallClock(1400679900, 120);  // 2014-05-21 13:45 UTC, two hours east
    // The default constructor reads local time, so 13:45 UTC with an offset of 120 minutes gives
    // 15:45.
    EXPECT_TRUE(SChangeDate().IsEqual(SChangeDate(2014, 4, 21, 15, 45)));
    // Restores the real clock so later tests do not see the fixed time.
    Win::UseSystemWallClock();
}

class FunctionFilterTest : public ::testing::Test {
protected:
    // Builds an entry with no owner from a name, a version and a change date, the only fields the
    // filter tests read.
    static CItemData Entry(const char* name, const char* version, SChangeDate changed) {
        CItemData entry(nullptr);
        entry.SetName(name);
        entry.SetVersion(version);
        entry.SetChangedDate(changed);
        return entry;
    }
};

// The dialog edits days only, so a bound holds its whole day: an entry changed earlier on the
// day of DateTo passes, as one changed later on the day of DateFrom does.
TEST_F(FunctionFilterTest, DateBoundsHoldTheirWholeDay) {
    // With only DateTo set, any time on the 21st passes and the 22nd fails.
    CFunctionFilter filter;
    filter.SetDateToOn(true);
    filter.SetDateTo(SChangeDate(2014, 4, 21, 10, 0));
    EXPECT_TRUE(filter.Match(Entry("A", "", SChangeDate(2014, 4, 21, 10, 0))));
    EXPECT_TRUE(filter.Match(Entry("A", "", SChangeDate(2014, 4, 21, 9, 0))));
    EXPECT_TRUE(filter.Match(Entry("A", "", SChangeDate(2014, 4, 21, 23, 59))));
    EXPECT_TRUE(filter.Match(Entry("A", "", SChangeDate(2014, 4, 20, 23, 59))));
    EXPECT_FALSE(filter.Match(Entry("A", "", SChangeDate(2014, 4, 22, 0, 0))));
    filter.SetDateFromOn(true);
    // DateFrom is set at 18:00 on the 20th, yet 9:00 that day passes while the 19th fails.
    filter.SetDateFrom(SChangeDate(2014, 4, 20, 18, 0));
    EXPECT_TRUE(filter.Match(Entry("A", "", SChangeDate(2014, 4, 20, 9, 0))));
    EXPECT_TRUE(filter.Match(Entry("A", "", SChangeDate(2014, 4, 21, 9, 0))));
    EXPECT_FALSE(filter.Match(Entry("A", "", SChangeDate(2014, 4, 19, 23, 59))));
    // Switching DateTo off removes the upper bound and leaves only DateFrom.
    filter.SetDateToOn(false);
    EXPECT_TRUE(filter.Match(Entry("A", "", SChangeDate(2015, 0, 1, 0, 0))));
    // An entry without a date is not held back by dates.
    SChangeDate none;
    // Clear gives the entry no date, and Match lets it through even though DateFrom is on.
    none.Clear();
    EXPECT_TRUE(filter.Match(Entry("A", "", none)));
}

TEST_F(FunctionFilterTest, NamesVersionsAndIds) {
    const SChangeDate day(2014, 4, 21, 0, 0);
    CFunctionFilter filter;
    // A filter with nothing switched on matches every entry.
    EXPECT_TRUE(filter.Match(Entry("Anything", "", day)));
    filter.SetNameOn(true);
    // The pattern is split at '|' and each piece matches anywhere in the name, so "Rect" matches
    // GetBBoxRect.
    filter.SetNamePattern("Poly|Rect");
    EXPECT_TRUE(filter.Match(Entry("CreatePolygon", "", day)));
    EXPECT_TRUE(filter.Match(Entry("GetBBoxRect", "", day)));
    EXPECT_FALSE(filter.Match(Entry("GetPt", "", day)));
    // An empty piece between two bars matches every name, but an empty pattern matches none. A
    // single trailing bar in "poly|" does not match everything, and "poly" matches CreatePolygon
    // regardless of case.
    filter.SetNamePattern("Poly||");
    EXPECT_TRUE(filter.Match(Entry("GetPt", "", day)));
    filter.SetNamePattern("");
    EXPECT_FALSE(filter.Match(Entry("GetPt", "", day)));
    filter.SetNamePattern("poly|");
    EXPECT_TRUE(filter.Match(Entry("CreatePolygon", "", day)));
    EXPECT_FALSE(filter.Match(Entry("GetPt", "", day)));

    filter.SetVersionOn(true);
    // Reversed bounds are put in order: (2010, 1600) reads back as min 1600 and max 2010. The
    // lower bound is inclusive, and 2015 falls outside.
    filter.SetVersionRange(2010, 1600);
    int32_t min = 0, max = 0;
    filter.GetVersionRange(min, max);
    EXPECT_EQ(min, 1600);
    EXPECT_EQ(max, 2010);
    EXPECT_FALSE(filter.Match(Entry("CreatePolygon", "2015", day)));
    EXPECT_TRUE(filter.Match(Entry("CreatePolygon", "1600", day)));
    filter.DisableAll();
    filter.SetOldVersionOn(true);
    // With the range (0, 0), an entry whose old version was never set still matches.
    filter.SetOldVersionRange(0, 0);
    EXPECT_TRUE(filter.Match(Entry("A", "2015", day)));
    filter.DisableAll();
    filter.SetIDOn(true);
    filter.SetID(7);
    // With the ID filter on, an entry with an empty id matches, "7" matches and "8" does not.
    CItemData entry = Entry("A", "", day);
    EXPECT_TRUE(filter.Match(entry));
    entry.SetID("7");
    EXPECT_TRUE(filter.Match(entry));
    entry.SetID("8");
    EXPECT_FALSE(filter.Match(entry));
    // The copy keeps the ID setting and rejects the same entry.
    CFunctionFilter copy(filter);
    EXPECT_FALSE(copy.Match(entry));
}

}  // namespace
