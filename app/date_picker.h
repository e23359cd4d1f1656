#pragma once

#include <QDateTimeEdit>
#include <QLocale>
#include <QString>

namespace velmora {

// The locale's short date format, with a four-digit year so that no century is guessed.
inline QString ShortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy"))) {
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    }
    return format;
}

// A date picker that Tab leaves, as a dialog's tab stops expect, instead of moving
// between the day, month and year; the arrow keys still move between those.
class CDatePicker : public QDateTimeEdit {
    Q_OBJECT

  public:
    using QDateTimeEdit::QDateTimeEdit;

  protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

}  // namespace velmora
