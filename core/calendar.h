#pragma once

#include <cstdint>

// Proleptic Gregorian calendar; day numbers count 1 January of year 1 as day 1, months run 1 to 12.
// No range tests: callers pass dates they read or built.

bool IsLeapYear(int year);
int DaysInMonth(int month, int year);
int DaysInYear(int year);
// Days of the year before the month's first day; month 13 gives the year's length.
int DaysPrecedingMonth(int month, int year);
int DayOfYear(int day, int month, int year);
void SplitDayOfYear(int& day, int& month, int year, int dayOfYear);
// Day numbers are 64-bit so that any millisecond value splits without overflow.
int64_t DayNumberFromDate(int day, int month, int year);
// Valid for every day number from 1 on.
void DateFromDayNumber(int& day, int& month, int& year, int64_t dayNumber);
