#pragma once
// One readable line per calendar event, as the pick demo prints it:
// "OnMouseDown left 30 30 2001-01-01", "OnClick 2001-01-01". Tests log the
// calendar's events in the same lines, so what a person sees and what a test
// checks cannot differ.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Dates.h"
#include "platform/GraphicControl.h"

// "left", "right" or "middle".
std::string_view ButtonName(TMouseButton button);

// "OnMouseDown left 30 30 2001-01-01": the event, the button, the point in
// the control's coordinates and the date the event reported.
std::string MouseEventLine(std::string_view event, TMouseButton button, int x, int y, TDateTime date);

// "OnClick 2001-01-01".
std::string NotifyEventLine(std::string_view event, TDateTime date);

// The line followed by the texts of the day's marks, "; " between them:
// "OnClick 2026-04-25 Dia da Liberdade; Anos da Ana". Marks without text add
// nothing.
std::string WithMarkTexts(std::string line, const std::vector<std::string>& texts);
