// CFunctionFilter: the criteria by which the reference browser narrows its list of entries: a
// version range, an obsolete-version range, name alternatives ("Poly|Rect"), an id and a range of
// change days. An entry passes when it passes every criterion that is on. Versions are the
// reference's version texts read as decimal integers ("%.2d%.1d%.1d" of major, minor and
// maintenance: 2010 for 20.1.0).
#pragma once

#include <cstdint>

#include "sdk/TXString.h"
#include "tools/function_reference/data/SChangeDate.h"

namespace DVFR::Data {

class CItemData;

class CFunctionFilter {
public:
    // Every criterion off, the numbers 0, no pattern, both dates now.
    CFunctionFilter();
    CFunctionFilter(const CFunctionFilter& other) = default;
    CFunctionFilter& operator=(const CFunctionFilter& other) = default;
    virtual ~CFunctionFilter();

    bool GetVersionOn() const { return fVersionOn; }
    void SetVersionOn(bool on) { fVersionOn = on; }
    void GetVersionRange(int32_t& min, int32_t& max) const { min = fVersionMin, max = fVersionMax; }
    // The smaller value becomes the minimum.
    void SetVersionRange(int32_t a, int32_t b);
    bool GetOldVersionOn() const { return fOldVersionOn; }
    void SetOldVersionOn(bool on) { fOldVersionOn = on; }
    void GetOldVersionRange(int32_t& min, int32_t& max) const { min = fOldVersionMin, max = fOldVersionMax; }
    void SetOldVersionRange(int32_t a, int32_t b);
    bool GetNameOn() const { return fNameOn; }
    void SetNameOn(bool on) { fNameOn = on; }
    TXString GetNamePattern() const { return fNamePattern; }
    void SetNamePattern(const TXString& pattern) { fNamePattern = pattern; }
    bool GetIDOn() const { return fIDOn; }
    void SetIDOn(bool on) { fIDOn = on; }
    int32_t GetID() const { return fID; }
    void SetID(int32_t id) { fID = id; }
    bool GetDateToOn() const { return fDateToOn; }
    void SetDateToOn(bool on) { fDateToOn = on; }
    const SChangeDate& GetDateTo() const { return fDateTo; }
    void SetDateTo(const SChangeDate& date) { fDateTo = date; }
    bool GetDateFromOn() const { return fDateFromOn; }
    void SetDateFromOn(bool on) { fDateFromOn = on; }
    const SChangeDate& GetDateFrom() const { return fDateFrom; }
    void SetDateFrom(const SChangeDate& date) { fDateFrom = date; }

    void DisableAll();
    // True when the entry passes every criterion that is on. Both date bounds compare whole days
    // and include their day; an entry without a date passes them.
    bool Match(const CItemData& entry) const;

private:
    bool fVersionOn = false;
    int32_t fVersionMin = 0;
    int32_t fVersionMax = 0;
    bool fOldVersionOn = false;
    int32_t fOldVersionMin = 0;
    int32_t fOldVersionMax = 0;
    bool fNameOn = false;
    TXString fNamePattern;
    bool fIDOn = false;
    int32_t fID = 0;
    bool fDateToOn = false;
    SChangeDate fDateTo;
    bool fDateFromOn = false;
    SChangeDate fDateFrom;
};

}  // namespace DVFR::Data
