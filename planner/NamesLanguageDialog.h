#pragma once
// Chooses the language of the sheet's month and weekday names alone, among
// the languages the Language menu does not list: every language Qt can
// name the months in, one entry each, named in itself. A search field
// narrows the list as the user types, matching the language's own name,
// its English name or its code, with or without accents.

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;

class NamesLanguageDialog final : public QDialog {
  Q_OBJECT
public:
  // `current` is the names' locale now, selected when the list has it.
  explicit NamesLanguageDialog(const QString& current, QWidget* parent = nullptr);

  // The locale chosen ("it_IT"); empty when none is selected.
  QString Chosen() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void Filter(const QString& text);
  void Retranslate();

  QLineEdit* search_ = nullptr;
  QListWidget* list_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};
