#include "app/level_bar.h"

#ifdef _WIN32
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <algorithm>
#include <cstdint>
#endif

namespace velmora {

CLevelBar::CLevelBar(QWidget* parent) : QProgressBar(parent) {
    connect(this, &QProgressBar::valueChanged, this, qOverload<>(&QWidget::update));
}

#ifdef _WIN32
namespace {

// The rows of a fill `rows` tall that `value` fills between `minimum` and `maximum`, a part
// of a row counting as a whole one, as the chart's bars count them: the lowest step above
// the minimum fills a row even where the theme frames its fill with one.
int FilledRows(int value, int minimum, int maximum, int rows) {
    if (value <= minimum || maximum <= minimum) {
        return 0;
    }
    const std::int64_t range = std::int64_t{maximum} - minimum;
    const std::int64_t filled = ((std::int64_t{value} - minimum) * rows + range - 1) / range;
    return static_cast<int>(std::min<std::int64_t>(filled, rows));
}

}  // namespace

void CLevelBar::paintEvent(QPaintEvent* event) {
    if (orientation() != Qt::Vertical || invertedAppearance()) {
        QProgressBar::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_ProgressBarGroove, option);
    const QRect contents = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
    const int rows = FilledRows(option.progress, option.minimum, option.maximum, contents.height());
    if (rows == 0) {
        return;
    }
    painter.setClipRect(contents.adjusted(0, contents.height() - rows, 0, 0));
    option.rect = contents;
    option.progress = option.maximum;
    painter.drawControl(QStyle::CE_ProgressBarContents, option);
}
#endif

}  // namespace velmora
