#pragma once
// Lets a window's own shortcuts win over a text field's key bindings. A
// line edit claims keys it would edit with (Ctrl+E moves to the line's end
// on X11, Ctrl+A selects its text), so with the year box focused, as it is
// at start, Ctrl+E would never export; installed on such a field, this
// hands each key a window action has as its shortcut to the action.

#include <QObject>

class QWidget;

class ShortcutsFirst final : public QObject {
public:
  // Watches `field` (and the line edit inside it, for a spin box) for the
  // actions of `window`.
  ShortcutsFirst(QWidget* window, QWidget* field);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* window_;
};
