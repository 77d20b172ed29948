#include "platform/Names.h"

// English until the application fills them from the regional settings.
std::array<std::string, 8> WeekdayNames = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
std::array<std::string, 13> MonthNames = {"",       "January",  "February", "March",  "April",
                                          "May",    "June",     "July",     "August", "September",
                                          "October", "November", "December"};
