#pragma once
// Puts Anoteca::YearCalendar in Qt Designer's widget box, under "Anoteca".
// Thin by design: every property Designer edits is the widget's own.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class YearCalendarPlugin final : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
  Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
  explicit YearCalendarPlugin(QObject* parent = nullptr);

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override;
  QWidget* createWidget(QWidget* parent) override;
  QString domXml() const override;
};
