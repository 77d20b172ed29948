#pragma once
// How often a published calendar asks to be fetched again, as it says in its
// own properties: REFRESH-INTERVAL (the standard one) or X-PUBLISHED-TTL (what
// Google and Outlook write). Only properties of the calendar itself count,
// not those of its events; the duration is read by libical.

#include <chrono>
#include <optional>
#include <string_view>

// The interval the calendar asks for, or nothing when it names none that can
// be read (missing, malformed or negative). Zero is returned as zero: how
// short an interval may be is the schedule's rule, not the calendar's.
// Linear in the text's length.
std::optional<std::chrono::seconds> PublishedRefreshInterval(std::string_view calendarText);
