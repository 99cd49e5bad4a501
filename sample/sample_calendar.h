// Dates and times as the board writes them: "MM/DD/YYYY" in message
// headers and user records, "MM/DD/YY" in file entries, "HH:MM:SS" clock
// times. Sample boards date everything from 1990 on.
#pragma once

#include <string>

namespace xbd::sample {

struct CivilDate {
  int year;
  int month;  // 1..12
  int day;    // 1..31
};

// Day 0 is 01/01/1990.
CivilDate DateFromDays(int days);

std::string LongDate(const CivilDate& date);         // "03/15/1991"
std::string ShortDate(const CivilDate& date);        // "03/15/91"
std::string ClockTime(int minuteOfDay, int second);  // "14:32:05"

// The decimal digits of value, at least `width` of them (zeros in front).
std::string Digits(long value, int width);

}  // namespace xbd::sample
