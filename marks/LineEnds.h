#pragma once
// Line ends as calendar files come: CR LF as iCalendar writes them, LF from
// Unix programs, a lone CR from old Mac ones, sometimes mixed in one file.
// They are made one kind before any line is read, so that unfolding and
// every later step see line feeds only.

#include <cstddef>
#include <string>
#include <string_view>

// The text with each CR LF and each lone CR made a LF, in one pass; the text
// itself, nothing copied, when it holds no CR. The result may live in
// `storage`.
std::string_view WithLineFeeds(std::string_view text, std::string& storage);

// The line `offset` is on, from 1, any of the three line ends counting one.
std::size_t LineAt(std::string_view text, std::size_t offset);
