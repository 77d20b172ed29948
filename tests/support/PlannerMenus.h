#pragma once
// Drives the planner's menus in a test as a click would.

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QVariant>

#include "planner/PlannerWindow.h"

// Chooses a menu entry as a click would: the one of `group` that stands for `value`.
inline void Choose(PlannerWindow& window, const char* group, const QVariant& value) {
  auto* actions = window.findChild<QActionGroup*>(group);
  ASSERT_NE(actions, nullptr) << group;
  for (QAction* action : actions->actions())
    if (action->data() == value) return action->trigger();
  FAIL() << group << " has no entry for " << value.toString().toStdString();
}
