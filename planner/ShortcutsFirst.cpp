/*
 * Lets a window's enabled actions take keys that a text field would otherwise keep. On each
 * ShortcutOverride, a key matching an action's shortcut is ignored and filtered out, so the
 * shortcut map hands it to the action.
 */
#include "planner/ShortcutsFirst.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

// Parented to the field, the filter goes away with it. Only line edits that exist now are watched.
ShortcutsFirst::ShortcutsFirst(QWidget* window, QWidget* field) : QObject(field), window_(window) {
  field->installEventFilter(this);
  for (QLineEdit* edit : field->findChildren<QLineEdit*>()) edit->installEventFilter(this);
}

bool ShortcutsFirst::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
  const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
  for (const QAction* action : window_->findChildren<QAction*>()) {
    if (action->isEnabled() && action->shortcuts().contains(pressed)) {
      // Not claimed by the field: the shortcut map gives it to the action.
      event->ignore();
      // Returning true keeps the field from accepting the override itself.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
