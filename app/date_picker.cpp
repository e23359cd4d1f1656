#include "date_picker.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace velmora {
namespace {

// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kLineEditTextMargin = 2;
// The smallest font the picker shrinks to; no date in any locale needs less.
constexpr int kSmallestPixelSize = 6;

constexpr int kWidestYearEver = 2000;  // a leap year, so that 29 February is among the days
constexpr int kSearchRounds = 4;
// What the text's width may differ by from the widest date found, where shaping makes
// the width of a digit depend on its neighbours (Myanmar digits do, by a pixel).
constexpr int kShapingSlack = 1;

bool IsFieldLetter(QChar c) {
    return c == u'd' || c == u'M' || c == u'y';
}

int TextWidth(const QLocale& locale, QDate date, const QString& format, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(locale.toString(date, format));
}

}  // namespace

QString ShortDateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy"))) {
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    }
    return format;
}

QString NumericDateFormat(const QLocale& locale) {
    const QString shortFormat = ShortDateFormat(locale);
    // The fields and what lies between them, leaving out quoted text and what precedes
    // the first field or follows the last (" 'г'." in Bulgarian).
    QString numeric;
    QString separator;
    bool monthInWords = false;
    bool wordAfterFields = false;
    for (qsizetype i = 0; i < shortFormat.size();) {
        const QChar c = shortFormat[i];
        if (c == u'\'') {
            const qsizetype close = shortFormat.indexOf(u'\'', i + 1);
            i = close < 0 ? shortFormat.size() : close + 1;
            separator.clear();  // a quoted word is no separator
            wordAfterFields = !numeric.isEmpty();
            continue;
        }
        if (!IsFieldLetter(c)) {
            separator += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < shortFormat.size() && shortFormat[i + run] == c) {
            ++run;
        }
        i += run;
        if (c == u'd' && run > 2) {
            separator.clear();  // a weekday's name has no place in a number
            continue;
        }
        monthInWords = monthInWords || (c == u'M' && run > 2);
        wordAfterFields = false;
        if (!numeric.isEmpty()) {
            numeric += separator;
        }
        separator.clear();
        numeric += c == u'y' ? QStringLiteral("yyyy") : QString(std::min<qsizetype>(run, 2), c);
    }
    if (monthInWords) {
        return QStringLiteral("yyyy-MM-dd");
    }
    // A closing separator stays ("yyyy. M. d." in Korean), a closing word does not.
    return wordAfterFields ? numeric : numeric + separator.trimmed();
}

QDate WidestDate(const QLocale& locale, const QString& format, const QFontMetrics& metrics,
                 QDate first, QDate last) {
    const auto width = [&](QDate date) {
        return metrics.horizontalAdvance(locale.toString(date, format));
    };
    // The widest day of a leap year, then the widest year with that day, and so on in
    // turn until neither changes: a field's width hardly depends on its neighbours, but
    // shaping can make it depend a little.
    QDate result = std::clamp(QDate(kWidestYearEver, 1, 1), first, last);
    for (int round = 0; round < kSearchRounds; ++round) {
        const QDate before = result;
        const int year = result.year();
        for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1)) {
            if (date >= first && date <= last && width(date) > width(result)) {
                result = date;
            }
        }
        for (int other = first.year(); other <= last.year(); ++other) {
            const QDate date(other, result.month(),
                             std::min(result.day(), QDate(other, result.month(), 1).daysInMonth()));
            if (date >= first && date <= last && width(date) > width(result)) {
                result = date;
            }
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
}

}  // namespace velmora
