#pragma once
// A calendar date-time as the keystash stores it: 100 ns ticks since 0001-01-01 00:00:00 and the kind of time,
// written and read in the round-trip text form "2026-12-26T08:30:15.1234567Z".
#include <cstdint>
#include <string>

namespace Core::Keystash {

/// What a date-time's clock reading refers to.
enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
    /// Ticks of 9999-12-31 23:59:59.9999999, the last representable moment.
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    /// Throws ArgumentOutOfRangeException("ticks") outside 0..MAX_TICKS.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// From calendar parts, `fraction` being the ticks below the second (0..9999999);
    /// throws ArgumentOutOfRangeException naming the first invalid part.
    DateTime(int year, int month, int day, int hour, int minute, int second, int fraction = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }

    /// "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for Utc, the machine's current UTC offset "+hh:mm" or
    /// "-hh:mm" for Local, nothing for Unspecified.
    std::string ToRoundTripString() const;
    /// Reads the round-trip text (the fraction may have 0 to 7 digits): "Z" gives a Utc time, an offset gives the
    /// same instant as Local time at the machine's current offset, no suffix an Unspecified time.
    /// Throws std::invalid_argument for any other text or a moment outside the representable range.
    static DateTime Parse(const std::string& text);
    /// The machine's current offset of local time from UTC, in ticks, to whole minutes.
    static std::int64_t LocalUtcOffset();

    /// Equal when both the ticks and the kind are equal.
    bool operator==(const DateTime&) const = default;

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace Core::Keystash
