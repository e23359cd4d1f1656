#include "app/date_formats.h"

#include <algorithm>

namespace velmora {
namespace {

bool IsFieldLetter(QChar c) {
    return c == u'd' || c == u'M' || c == u'y';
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

}  // namespace velmora
