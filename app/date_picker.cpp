#include "app/date_picker.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace velmora {
namespace {

// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kLineEditTextMargin = 2;
// The smallest font the picker shrinks to; no date in any locale needs less.
constexpr int kSmallestPixelSize = 6;

constexpr int kWidestYearEver = 2000;  // a leap year, so that 29 February is among the days
constexpr int kSearchRounds = 4;
constexpr int kMonthsPerYear = 12;
constexpr int kMostDaysPerMonth = 31;
// How many of the days and of the years whose digits are widest are measured in full.
constexpr std::size_t kCandidates = 4;
// What the text's width may differ by from the widest date found, where shaping makes
// the width of a digit depend on its neighbours (Myanmar digits do, by a pixel).
constexpr int kShapingSlack = 1;

int TextWidth(const QLocale& locale, QDate date, const QString& format, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(locale.toString(date, format));
}

// Qt 6.4 reads past the end of its text while a new date editor parses its default
// date-and-time format in some locales (Ewe in Ghana, whose format spells the time of day
// in words). A widget takes its parent's locale while it is built: the parent (the dialog,
// which has no locale of its own) lends it the C locale for that moment.
QWidget* WithCLocaleLent(QWidget* parent) {
    if (parent != nullptr) {
        parent->setLocale(QLocale::c());
    }
    return parent;
}

// The numbers from `first` to `last` whose digits are widest, widest first, judged by the
// sum of each digit's own width in the locale's digits: shaping a whole date for every
// year of four centuries and every day of a month would cost more than all the rest of the
// dialog's start. A handful of them are then measured in full.
std::vector<int> NumbersWithWidestDigits(const QLocale& locale, const QFontMetrics& metrics,
                                         int first, int last) {
    std::array<int, 10> digitWidth{};
    for (int digit = 0; digit < 10; ++digit) {
        digitWidth[static_cast<std::size_t>(digit)] =
            metrics.horizontalAdvance(locale.toString(digit));
    }
    const auto digitsWidth = [&](int number) {
        int width = 0;
        for (; number > 0; number /= 10) {
            width += digitWidth[static_cast<std::size_t>(number % 10)];
        }
        return width;
    };
    std::vector<int> numbers;
    for (int number = first; number <= last; ++number) {
        numbers.push_back(number);
    }
    const std::size_t kept = std::min(kCandidates, numbers.size());
    std::partial_sort(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(kept),
                      numbers.end(), [&](int a, int b) { return digitsWidth(a) > digitsWidth(b); });
    numbers.resize(kept);
    return numbers;
}

}  // namespace

CDatePicker::CDatePicker(QWidget* parent) : QDateTimeEdit(WithCLocaleLent(parent)) {
    // A plain format of ours first, then the user's locale, and only then the parent's
    // back: the picker must never parse its default format in the user's locale.
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setLocale(QLocale());
    if (parent != nullptr) {
        parent->unsetLocale();
    }
    // Conversions to and from moments go through the C library, like every other local
    // time here (qt_calendar.h).
    setTimeSpec(Qt::UTC);
    setCalendarPopup(true);
}

QDate WidestDate(const QLocale& locale, const QString& format, const QFontMetrics& metrics,
                 QDate first, QDate last) {
    const auto width = [&](QDate date) {
        return metrics.horizontalAdvance(locale.toString(date, format));
    };
    QDate result = std::clamp(QDate(kWidestYearEver, 1, 1), first, last);
    int resultWidth = width(result);
    const auto tryDate = [&](int year, int month, int day) {
        const QDate date(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
        if (date == result || date < first || date > last) {
            return;
        }
        if (const int dateWidth = width(date); dateWidth > resultWidth) {
            result = date;
            resultWidth = dateWidth;
        }
    };
    // The widest of the days with the widest digits, then the widest month with that day
    // (every month: its name may be spelt), then the widest of the years with the widest
    // digits, and so on in turn until none changes: a field's width hardly depends on its
    // neighbours, but shaping can make it depend a little.
    const std::vector<int> days = NumbersWithWidestDigits(locale, metrics, 1, kMostDaysPerMonth);
    const std::vector<int> years =
        NumbersWithWidestDigits(locale, metrics, first.year(), last.year());
    for (int round = 0; round < kSearchRounds; ++round) {
        const QDate before = result;
        for (const int day : days) {
            tryDate(result.year(), result.month(), day);
        }
        for (int month = 1; month <= kMonthsPerYear; ++month) {
            tryDate(result.year(), month, result.day());
        }
        for (const int year : years) {
            tryDate(year, result.month(), result.day());
        }
        if (result == before) {
            break;
        }
    }
    return result;
}

int CDatePicker::TextAreaWidth() const {
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return field.width() - 2 * kLineEditTextMargin;
}

void CDatePicker::OfferDates(QDate first, QDate last) {
    setDateRange(first, last);
    // The order and separators are the user's; the digits are the picker's own, which
    // are Western where Qt cannot read the user's (below).
    const QLocale user;
    const QLocale shown = locale();
    const int width = TextAreaWidth() - kShapingSlack;
    QFont shownFont = font();
    if (shownFont.pixelSize() <= 0) {
        shownFont.setPixelSize(QFontInfo(shownFont).pixelSize());  // sized in points
    }
    QString format = ShortDateFormat(user);
    QDate widest = WidestDate(shown, format, QFontMetrics(shownFont), first, last);
    if (TextWidth(shown, widest, format, shownFont) > width) {
        format = NumericDateFormat(user);
        widest = WidestDate(shown, format, QFontMetrics(shownFont), first, last);
        while (TextWidth(shown, widest, format, shownFont) > width &&
               shownFont.pixelSize() > kSmallestPixelSize) {
            shownFont.setPixelSize(shownFont.pixelSize() - 1);
        }
    }
    // What the picker shows it must read back; where Qt's parser cannot, Western digits.
    if (shown.toDate(shown.toString(widest, format), format) != widest) {
        QLocale westernDigits = QLocale::c();
        westernDigits.setNumberOptions(shown.numberOptions());
        setLocale(westernDigits);
    }
    setDisplayFormat(format);
    if (shownFont != font()) {
        setFont(shownFont);
    }
    if (m_calendar) {
        m_calendar->SetDateFormat(locale(), displayFormat());
    }
}

void CDatePicker::SetPlace(const CWhere& where) {
    m_where = where;
    if (m_calendar) {
        m_calendar->SetPlace(m_where);
    }
}

void CDatePicker::keyPressEvent(QKeyEvent* event) {
    const bool opens = event->key() == Qt::Key_F4 ||
                       (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
    if (!calendarPopup() || !opens || isReadOnly()) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    // Qt places and shows its popup from a press on the button and nowhere else: the key
    // presses the button, so the calendar drops down where and as a click drops it.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    const QPoint button =
        style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
            .center();
    QMouseEvent press(QEvent::MouseButtonPress, button, mapToGlobal(button), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
    event->accept();
}

void CDatePicker::mousePressEvent(QMouseEvent* event) {
    // The line edit takes the presses on the text: what reaches the picker is on its button
    // or frame.
    if (calendarPopup() && !m_calendar) {
        auto* calendar = new CMoonCalendar;
        calendar->SetPlace(m_where);
        calendar->SetDateFormat(locale(), displayFormat());
        setCalendarWidget(calendar);  // Qt's popup takes it, with the picker's range and date
        m_calendar = calendar;
    }
    QDateTimeEdit::mousePressEvent(event);
}

}  // namespace velmora
