#pragma once

#include <QDate>
#include <QDateTimeEdit>
#include <QFont>
#include <QLocale>
#include <QString>

namespace velmora {

// The locale's short date format, with a four-digit year so that no century is guessed.
[[nodiscard]] QString ShortDateFormat(const QLocale& locale = QLocale());

// The same fields in the same order with the locale's separators and digits, but every
// one a number: the form to fall back on where the short format is too wide. Where the
// short format writes the month as a word, with spaces between the fields (the C
// locale's "d MMM yyyy"), it is the ISO 8601 form "yyyy-MM-dd".
[[nodiscard]] QString NumericDateFormat(const QLocale& locale = QLocale());

// The date between `first` and `last` that is widest in a format and font, or one within
// a pixel of it.
[[nodiscard]] QDate WidestDate(const QLocale& locale, const QString& format,
                               const QFontMetrics& metrics, QDate first, QDate last);

// A date picker that shows the whole of every date it offers and that Tab leaves, as a
// dialog's tab stops expect, instead of moving between the day, month and year; the
// arrow keys still move between those.
class CDatePicker : public QDateTimeEdit {
    Q_OBJECT

  public:
    using QDateTimeEdit::QDateTimeEdit;

    // Offers the dates from `first` to `last` and chooses how they show so that the
    // widest fits the text area: the locale's short format where it fits, the numeric
    // form where it does not, and where even that is too wide (the digits of some
    // scripts are), the numeric form in the largest smaller font that fits.
    void OfferDates(QDate first, QDate last);

    // The width in pixels that the text can take: the edit field beside the calendar's
    // drop-down button, less the line edit's margins.
    [[nodiscard]] int TextAreaWidth() const;

  protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

}  // namespace velmora
