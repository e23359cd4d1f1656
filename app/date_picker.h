#pragma once

#include <QDate>
#include <QDateTimeEdit>
#include <QFont>
#include <QLocale>
#include <QPointer>
#include <QString>

#include "app/date_formats.h"
#include "app/moon_calendar.h"
#include "place/place.h"

namespace velmora {

// The date between `first` and `last` that is widest in a format and font, or one within
// a pixel of it.
[[nodiscard]] QDate WidestDate(const QLocale& locale, const QString& format,
                               const QFontMetrics& metrics, QDate first, QDate last);

// A date picker that shows the whole of every date it offers and that Tab leaves, as a
// dialog's tab stops expect, instead of moving between the day, month and year; the
// arrow keys still move between those. Its drop-down calendar, which F4 and Alt+Down open
// as the button does, shows the Moon of every day
// (CMoonCalendar), made when the calendar first drops down so that the dialog's start
// pays nothing for it.
class CDatePicker : public QDateTimeEdit {
    Q_OBJECT

  public:
    // A picker with a calendar that drops down, holding the local wall-clock date and time
    // of day as they are (a QDateTime in UTC, so that Qt applies no zone of its own), in
    // the user's locale.
    explicit CDatePicker(QWidget* parent);

    // Offers the dates from `first` to `last` and chooses how they show so that the
    // widest fits the text area: the locale's short format where it fits, the numeric
    // form where it does not, and where even that is too wide (the digits of some
    // scripts are), the numeric form in the largest smaller font that fits.
    void OfferDates(QDate first, QDate last);

    // The width in pixels that the text can take: the edit field beside the calendar's
    // drop-down button, less the line edit's margins.
    [[nodiscard]] int TextAreaWidth() const;

    // The place the drop-down calendar turns its discs for (CMoonCalendar::SetPlace).
    void SetPlace(const CWhere& where);

  protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    // Puts the Moon's calendar in place before Qt drops its calendar down, which it does
    // only when the button is pressed.
    void mousePressEvent(QMouseEvent* event) override;
    // F4 and Alt+Down drop the calendar down, as they open a drop-down list in Windows and
    // in Qt's own combo boxes; Qt's picker would take Alt+Down for a step down instead.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    CWhere m_where;
    QPointer<CMoonCalendar> m_calendar;  // owned by Qt's popup, once it is made
};

}  // namespace velmora
