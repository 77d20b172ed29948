/*
 * Offers each language Qt has month names for, except those in the interface's Language menu, as a
 * searchable list, and returns the chosen language's main locale name. The list is built once from
 * Qt's locales. Typing hides each entry whose folded search text lacks the folded query and keeps
 * a shown entry selected, so Ok and Enter act only on a visible language. Texts are set in
 * Retranslate, which runs at construction and again on each LanguageChange.
 */
#include "planner/NamesLanguageDialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <vector>

#include "planner/InterfaceLanguage.h"

namespace {

// The roles under which each list item holds its locale name and its folded search text.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kSearchRole = Qt::UserRole + 1;

// Text as a search compares it: accents dropped, case folded, so that
// "cestina" finds "Čeština".
QString Folded(const QString& text) {
  QString folded;
  // Decomposing first splits Č into C plus a combining caron, a non-spacing mark that the loop
  // then skips.
  for (const QChar c : text.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing) folded += c.toCaseFolded();
  return folded;
}

bool InLanguageMenu(QLocale::Language language) {
  for (const InterfaceLanguage& listed : InterfaceLanguages())
    if (QLocale(QString::fromLatin1(listed.code)).language() == language) return true;
  return false;
}

struct NamesLanguage {
  QString name;    // in itself, as a title
  QString code;    // the language's main locale
  QString search;  // what the search field matches, folded
};

// One entry per language, in its main territory, sorted by its own name.
std::vector<NamesLanguage> OtherLanguages() {
  // Keyed by main locale name: every territory of a language maps to the same main locale, and the
  // count check keeps only the first.
  std::map<QString, NamesLanguage> byCode;
  for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    const QLocale main(locale.language());
    // Languages already in the interface menu, and those without month names, are left out.
    if (byCode.count(main.name()) != 0 || InLanguageMenu(main.language()) || !NamesTheMonths(main)) continue;
    const QString english = QLocale::languageToString(main.language());
    QString name = main.nativeLanguageName();
    if (name.isEmpty()) name = english;
    // Only the first character is raised, using the language's own casing rules; the rest of the
    // native name is kept as Qt gives it.
    name = main.toUpper(name.left(1)) + name.mid(1);
    // The search text holds the native name, the English name and the code, so a language can be
    // found by any of the three.
    byCode.emplace(main.name(), NamesLanguage{name, main.name(), Folded(name + ' ' + english + ' ' + main.name())});
  }
  std::vector<NamesLanguage> languages;
  for (auto& [code, language] : byCode) languages.push_back(std::move(language));
  // Sorting on the folded name puts accented or capital initials together with their plain
  // letters.
  std::sort(languages.begin(), languages.end(),
            [](const NamesLanguage& a, const NamesLanguage& b) { return Folded(a.name) < Folded(b.name); });
  return languages;
}

}  // namespace

NamesLanguageDialog::NamesLanguageDialog(const QString& current, QWidget* parent) : QDialog(parent) {
  setObjectName("namesLanguage");
  auto* layout = new QVBoxLayout(this);
  search_ = new QLineEdit(this);
  search_->setObjectName("search");
  search_->setClearButtonEnabled(true);
  list_ = new QListWidget(this);
  list_->setObjectName("languages");
  list_->setUniformItemSizes(true);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(search_);
  layout->addWidget(list_, 1);
  layout->addWidget(buttons_);

  const QLocale currentLocale(current);
  for (const NamesLanguage& language : OtherLanguages()) {
    auto* item = new QListWidgetItem(language.name, list_);
    item->setData(kCodeRole, language.code);
    item->setData(kSearchRole, language.search);
    // The current choice's language is preselected, whatever its territory.
    if (currentLocale.language() == QLocale(language.code).language()) list_->setCurrentItem(item);
  }

  connect(search_, &QLineEdit::textChanged, this, &NamesLanguageDialog::Filter);
  connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(item != nullptr && !item->isHidden());
  });
  connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Ok starts disabled when no entry matched the current choice.
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(list_->currentItem() != nullptr);
  if (list_->currentItem()) list_->scrollToItem(list_->currentItem(), QAbstractItemView::PositionAtCenter);
  search_->setFocus();
  Retranslate();
  resize(360, 420);
}

QString NamesLanguageDialog::Chosen() const {
  const QListWidgetItem* item = list_->currentItem();
  // Empty when nothing is selected, or when the search hides the selection.
  return item && !item->isHidden() ? item->data(kCodeRole).toString() : QString();
}

void NamesLanguageDialog::Filter(const QString& text) {
  const QString wanted = Folded(text.trimmed());
  QListWidgetItem* first = nullptr;
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    // An empty query is contained in every search text, so clearing the field shows every entry
    // again.
    item->setHidden(!item->data(kSearchRole).toString().contains(wanted));
    if (!first && !item->isHidden()) first = item;
  }
  // The selection stays on a language still shown; else the first shown,
  // so that Enter takes what the search found.
  if (!list_->currentItem() || list_->currentItem()->isHidden()) list_->setCurrentItem(first);
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(list_->currentItem() && !list_->currentItem()->isHidden());
}

void NamesLanguageDialog::changeEvent(QEvent* event) {
  // Retranslates before the base handling, on every language change.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void NamesLanguageDialog::Retranslate() {
  setWindowTitle(tr("Month and Day Names"));
  search_->setPlaceholderText(tr("Search languages"));
  search_->setAccessibleName(tr("Search languages"));
  list_->setAccessibleName(tr("Languages for the sheet's month and day names"));
}
