/*
 * Converts between a tick count and calendar parts, and between a tick count and the round-trip
 * text. Both directions go through a day number relative to 1970, shifted by EPOCH_DAYS so that
 * tick 0 is 0001-01-01. The calendar constructor checks its parts before computing ticks, and
 * Parse relies on those checks for values that have the right shape but no place in the calendar.
 * Local times depend on the machine's offset at the moment of the call, both when written and when
 * read.
 */
#include "Scripts/Core/Keystash/DateTime.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace Core::Keystash {
namespace {

constexpr std::int64_t TICKS_PER_MINUTE = DateTime::TICKS_PER_SECOND * 60;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the civil-day algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the year's end.
    y -= m <= 2;
    // Rounds down for negative years, where plain division rounds toward zero: year -1 gives (-1 -
    // 399) / 400 = -1, not 0.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yearOfEra = y - era * 400;
    // Day counted from 1 March as 0. The 153/5 factor reproduces the 31- and 30-day pattern of the
    // months: 26 December gives (153 * 9 + 2) / 5 + 25 = 300.
    std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 is the distance from 0000-03-01 to
    // 1970-01-01, which therefore gives 0.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    int Year, Month, Day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, while without the 1 it would give 400.
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t mp = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February get back the year that the March-based count took from them.
    return {static_cast<int>(yearOfEra + era * 400 + (month <= 2)), month, day};
}

// Equals -719162, so subtracting it turns days since 1970 into days since 0001-01-01, and adding
// it goes back.
const std::int64_t EPOCH_DAYS = DaysFromCivil(1, 1, 1);

int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must already be within 1..12, as it is used as an array index.
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

void CheckRange(const char* part, std::int64_t value, std::int64_t min, std::int64_t max) {
    if (value < min || value > max) throw Engine::ArgumentOutOfRangeException(part, std::to_string(value));
}

[[noreturn]] void NotADateTime(const std::string& text) {
    throw std::invalid_argument("String '" + text + "' was not recognized as a valid DateTime.");
}

/// Reads `count` digits of `text` at `pos`.
bool ReadDigits(const std::string& text, size_t pos, size_t count, int& value) {
    // Checks the length itself, so callers may pass a position past the end. After a failure
    // `value` may hold a partial number.
    if (pos + count > text.size()) return false;
    value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    CheckRange("ticks", ticks, 0, MAX_TICKS);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int fraction, DateTimeKind kind)
    : _kind(kind) {
    CheckRange("year", year, 1, 9999);
    CheckRange("month", month, 1, 12);
    // The month check has to run first, because DaysInMonth indexes its table with the month.
    CheckRange("day", day, 1, DaysInMonth(year, month));
    CheckRange("hour", hour, 0, 23);
    CheckRange("minute", minute, 0, 59);
    CheckRange("second", second, 0, 59);
    CheckRange("fraction", fraction, 0, TICKS_PER_SECOND - 1);
    _ticks = (DaysFromCivil(year, month, day) - EPOCH_DAYS) * TICKS_PER_DAY +
             ((hour * 60 + minute) * 60 + second) * TICKS_PER_SECOND + fraction;
}

std::int64_t DateTime::LocalUtcOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Dividing before multiplying drops odd seconds: 19800 seconds become 330 minutes, or +05:30.
    return local.tm_gmtoff / 60 * TICKS_PER_MINUTE;
}

std::string DateTime::ToRoundTripString() const {
    Civil date = CivilFromDays(_ticks / TICKS_PER_DAY + EPOCH_DAYS);
    std::int64_t inDay = _ticks % TICKS_PER_DAY;
    std::int64_t seconds = inDay / TICKS_PER_SECOND;
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", date.Year, date.Month, date.Day,
                                   seconds / 3600, seconds / 60 % 60, seconds % 60, inDay % TICKS_PER_SECOND);
    if (_kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        std::int64_t minutes = LocalUtcOffset() / TICKS_PER_MINUTE;
        // The sign is written apart from the absolute parts, so -30 minutes gives "-00:30", where
        // the zero hour alone would lose it.
        text += fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
    }
    return text;
}

DateTime DateTime::Parse(const std::string& text) {
    int year, month, day, hour, minute, second;
    // The size test stands before the first direct index, so each text[n] here is read only when
    // the text has at least 19 characters.
    if (!ReadDigits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !ReadDigits(text, 5, 2, month) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, day) || text[10] != 'T' || !ReadDigits(text, 11, 2, hour) ||
        text[13] != ':' || !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second))
        NotADateTime(text);
    size_t pos = 19;
    int fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        size_t digits = 0;
        for (++pos; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits)
            fraction = fraction * 10 + (text[pos] - '0');
        if (digits == 0 || digits > 7) NotADateTime(text);
        // Scales to ticks: ".5" reads as 5 and is multiplied by ten six times, giving 5000000. No
        // fraction at all leaves 0.
        for (; digits < 7; ++digits) fraction *= 10;
    }

    DateTimeKind kind = DateTimeKind::Unspecified;
    std::int64_t offset = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        kind = DateTimeKind::Utc;
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int offsetHours, offsetMinutes;
        if (!ReadDigits(text, pos + 1, 2, offsetHours) || pos + 3 >= text.size() || text[pos + 3] != ':' ||
            !ReadDigits(text, pos + 4, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
            NotADateTime(text);
        offset = (offsetHours * 60 + offsetMinutes) * TICKS_PER_MINUTE * (text[pos] == '-' ? -1 : 1);
        kind = DateTimeKind::Local;
        pos += 6;
    }
    // Anything left after the suffix makes the whole text invalid.
    if (pos != text.size()) NotADateTime(text);

    // Turns the constructor's range errors, such as month 13, into the one exception type that
    // Parse promises.
    try {
        DateTime read(year, month, day, hour, minute, second, fraction, kind);
        if (kind != DateTimeKind::Local) return read;
        // The written instant, seen on this machine's clock.
        std::int64_t ticks = read._ticks - offset + LocalUtcOffset();
        // With a machine at +05:00, "08:30" written at +02:00 becomes 11:30 local. Near either end
        // of the range this shift can leave it.
        if (ticks < 0 || ticks > MAX_TICKS) NotADateTime(text);
        return DateTime(ticks, DateTimeKind::Local);
    } catch (const Engine::ArgumentOutOfRangeException&) {
        NotADateTime(text);
    }
}

} // namespace Core::Keystash
