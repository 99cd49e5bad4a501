/*
 * Turns day counts and minutes into the fixed-width texts of the board's records. DateFromDays
 * gives a CivilDate, the two date functions print it, and Digits supplies the leading zeros for
 * dates and clock times alike.
 */
#include "sample/sample_calendar.h"

namespace xbd::sample {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

// Takes off whole years, then whole months; the rest is the day, counted from 0. Day 59 loses 31
// and 28 and gives 03/01/1990. days must not be negative, as neither loop goes backwards.
CivilDate DateFromDays(int days) {
  CivilDate date{1990, 1, 1};
  while (days >= (IsLeapYear(date.year) ? 366 : 365)) {
    days -= IsLeapYear(date.year) ? 366 : 365;
    ++date.year;
  }
  while (days >= DaysIn(date.year, date.month)) {
    days -= DaysIn(date.year, date.month);
    ++date.month;
  }
  date.day = 1 + days;
  return date;
}

std::string Digits(long value, int width) {
  std::string text = std::to_string(value);
  // Only fills up, never cuts: a value wider than width keeps its digits.
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

std::string LongDate(const CivilDate& date) {
  return Digits(date.month, 2) + "/" + Digits(date.day, 2) + "/" + Digits(date.year, 4);
}

std::string ShortDate(const CivilDate& date) {
  return Digits(date.month, 2) + "/" + Digits(date.day, 2) + "/" + Digits(date.year % 100, 2);
}

std::string ClockTime(int minuteOfDay, int second) {
  return Digits(minuteOfDay / 60, 2) + ":" + Digits(minuteOfDay % 60, 2) + ":" + Digits(second, 2);
}

}  // namespace xbd::sample
