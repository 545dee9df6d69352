/*
 * Checks that a date and time converts between calendar parts, a tick count and round-trip text
 * without loss, and that bad text or parts are refused. Results for local times depend on the
 * process's time zone, so the tests that need a known offset set one through a scoped helper that
 * puts the old zone back. Text errors surface as std::invalid_argument, whereas bad constructor
 * arguments raise an out-of-range exception naming the part.
 */
#include "Scripts/Core/Keystash/DateTime.h"

#include "engine/core/Errors.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>

using namespace Core::Keystash;

namespace {

/// Sets the process's time zone (TZ) for the life of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The old value is copied because the pointer from getenv may become invalid once setenv
        // changes the variable. An unset variable leaves the optional empty.
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // A variable that was unset is removed again, not set to an empty text. The destructor also
    // runs when a failed assertion leaves the test early, so later tests keep their zone.
    ~ScopedTimeZone() {
        if (_old) setenv("TZ", _old->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _old;
};

using DateTimeTest = EngineTest;

TEST_F(DateTimeTest, CalendarPartsMapToTicksAndRoundTripText) {
    struct Case {
        DateTime Value;
        std::int64_t Ticks;
        const char* Text;
    };
    // One tick is 100 ns, counted from the start of year 1, so the seven fraction digits are ticks
    // within the second. 1970 begins 719,162 days later, and 719,162 * 864,000,000,000 gives the
    // tick count in its row.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0, "0001-01-01T00:00:00.0000000"},
        {{1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc}, 621'355'968'000'000'000, "1970-01-01T00:00:00.0000000Z"},
        {{2024, 2, 29, 23, 59, 59, 1}, 638'448'479'990'000'001, "2024-02-29T23:59:59.0000001"},
        {{2026, 12, 26, 8, 30, 15, 1'234'567, DateTimeKind::Utc},
         639'338'706'151'234'567,
         "2026-12-26T08:30:15.1234567Z"},
        {{9999, 12, 31, 23, 59, 59, 9'999'999}, DateTime::MAX_TICKS, "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Value.Ticks(), c.Ticks) << c.Text;
        EXPECT_EQ(c.Value.ToRoundTripString(), c.Text);
        EXPECT_EQ(DateTime::Parse(c.Text), c.Value) << c.Text;
    }
}

TEST_F(DateTimeTest, LocalTextCarriesTheMachineOffsetAndReadsBackAsTheSameInstant) {
    {
        // POSIX zone strings count westwards, so the sign is the reverse of the one in the text:
        // -05:30 here means a clock ahead of UTC, written +05:30.
        ScopedTimeZone zone("XST-05:30");
        DateTime local(2026, 12, 26, 8, 30, 15, 1'234'567, DateTimeKind::Local);
        EXPECT_EQ(local.ToRoundTripString(), "2026-12-26T08:30:15.1234567+05:30");
        EXPECT_EQ(DateTime::Parse(local.ToRoundTripString()), local);
        // Written at UTC+2, read on a UTC+5:30 machine: the same instant, 3.5 hours later on this clock.
        EXPECT_EQ(DateTime::Parse("2026-12-26T08:30:15.0000000+02:00"),
                  DateTime(2026, 12, 26, 12, 0, 15, 0, DateTimeKind::Local));
    }
    {
        ScopedTimeZone zone("YST+03");
        DateTime local(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);
        EXPECT_EQ(local.ToRoundTripString(), "2026-01-01T00:00:00.0000000-03:00");
        // 02:00 at -01:00 is 03:00 UTC, which is midnight on a clock three hours behind.
        EXPECT_EQ(DateTime::Parse("2026-01-01T02:00:00-01:00"), local);
    }
}

// Fraction digits count from the left, as decimals do: .5 is 5,000,000 ticks and .012 is 120,000,
// not 5 and 12.
TEST_F(DateTimeTest, ParseTakesShortFractionsAndNoFraction) {
    EXPECT_EQ(DateTime::Parse("2026-12-26T08:30:15Z"), DateTime(2026, 12, 26, 8, 30, 15, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::Parse("2026-12-26T08:30:15.5"), DateTime(2026, 12, 26, 8, 30, 15, 5'000'000));
    EXPECT_EQ(DateTime::Parse("2026-12-26T08:30:15.012Z"),
              DateTime(2026, 12, 26, 8, 30, 15, 120'000, DateTimeKind::Utc));
}

TEST_F(DateTimeTest, ParseRejectsOtherText) {
    // The zone is fixed because the last text depends on it: an hour behind UTC, it falls in year
    // 10000 on a UTC clock.
    ScopedTimeZone zone("UTC0");
    const char* texts[] = {
        "",
        "garbage",
        "2026-12-26",
        "2026-12-26 08:30:15",
        "2026-13-01T00:00:00",
        "2026-02-29T00:00:00",
        "0000-01-01T00:00:00",
        "2026-12-26T24:00:00",
        "2026-12-26T08:60:00",
        "2026-12-26T08:30:15.",
        "2026-12-26T08:30:15.12345678",
        "2026-12-26T08:30:15Zjunk",
        "2026-12-26T08:30:15+2:00",
        "2026-12-26T08:30:15+15:00",
        "2026-12-26T08:30:15+02",
        "-026-12-26T08:30:15",
        // Moves past the last representable moment when seen on this clock.
        "9999-12-31T23:59:59.9999999-01:00",
    };
    for (const char* text : texts) EXPECT_THROW(DateTime::Parse(text), std::invalid_argument) << text;
}

TEST_F(DateTimeTest, ConstructionOutsideTheRangeNamesThePart) {
    struct Case {
        // Construction is wrapped in a function so that it throws inside the try block below and
        // not while the table is being built.
        std::function<void()> Make;
        const char* Part;
    };
    const Case cases[] = {
        {[] { DateTime(-1); }, "ticks"},
        {[] { DateTime(DateTime::MAX_TICKS + 1); }, "ticks"},
        {[] { DateTime(2026, 4, 31, 0, 0, 0); }, "day"},
        {[] { DateTime(2025, 2, 29, 0, 0, 0); }, "day"},
        {[] { DateTime(10000, 1, 1, 0, 0, 0); }, "year"},
        {[] { DateTime(2026, 1, 1, 0, 0, 0, DateTime::TICKS_PER_SECOND); }, "fraction"},
    };
    for (const auto& c : cases) {
        try {
            c.Make();
            // Reached only if the constructor accepted the value. An exception of another type is
            // not caught here and fails the test as well.
            ADD_FAILURE() << "no error for " << c.Part;
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName, c.Part);
        }
    }
    // 1900 is no leap year, so 28 February is its last; 2000 is divisible by 400 and has a 29th.
    EXPECT_NO_THROW(DateTime(1900, 2, 28, 0, 0, 0));
    EXPECT_NO_THROW(DateTime(2000, 2, 29, 0, 0, 0));
}

} // namespace
