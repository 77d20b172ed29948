#pragma once
// Whether what a server sent can be a calendar at all, before it replaces
// the copy kept: a sign-in page or an error page sent with "200 OK" must not
// take the place of the last good calendar.

#include <string_view>

// True when the text opens an iCalendar object ("BEGIN:VCALENDAR", in any
// case), after an optional UTF-8 byte order mark and blank space.
bool LooksLikeCalendar(std::string_view body) noexcept;

// True when the text opens as a web page does ("<" after blank space), for
// the message that says what came instead.
bool LooksLikeWebPage(std::string_view body) noexcept;
