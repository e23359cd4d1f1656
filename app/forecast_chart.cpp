#include "forecast_chart.h"

#include <QDate>
#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QStringList>
#include <QToolTip>

#include "bar_style.h"
#include "date_picker.h"

namespace velmora {
namespace {

// A stored value above 100 draws its bar one row above the background.
constexpr int kChartClientTop = kChartTop - 1;
constexpr int kChartWidth = kForecastDays * kChartColumnWidth;

QColor ToQColor(const CBarColour& colour) {
    return {colour.m_red, colour.m_green, colour.m_blue};
}

}  // namespace

CForecastChart::CForecastChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chart"));
    setGeometry(ClientRect());
    setAccessibleName(QStringLiteral("Прогноз на 15 дней"));
}

QRect CForecastChart::ClientRect() {
    return {kChartLeft, kChartClientTop, kChartWidth, kChartBaseline - kChartClientTop};
}

void CForecastChart::SetForecast(std::vector<CForecastDay> days) {
    m_days = std::move(days);

    QStringList descriptions;
    for (const CForecastDay& day : m_days) {
        descriptions << DescribeDay(day);
    }
    setAccessibleDescription(descriptions.join(QStringLiteral("; ")));
    update();
}

QString CForecastChart::DescribeDay(const CForecastDay& day) {
    const CCalendarDate date = DateOf(day.m_time.Local());
    const QString shownDate =
        QLocale().toString(QDate(date.m_year, date.m_month, date.m_day), ShortDateFormat());
    return QStringLiteral("%1: %2%").arg(shownDate).arg(ShownPercent(day.m_value));
}

void CForecastChart::paintEvent(QPaintEvent* /*event*/) {
    if (m_days.empty()) {
        return;  // nothing is drawn before the first calculation
    }
    QPainter painter(this);
    // Everything below is in the parent's client pixels, as the bars were designed.
    painter.translate(-ClientRect().topLeft());
    painter.fillRect(QRect(kChartLeft, kChartTop, kChartWidth, kChartBaseline - kChartTop),
                     Qt::black);
    for (std::size_t i = 0; i < m_days.size(); ++i) {
        const double value = m_days[i].m_value;
        const int left = ColumnLeft(static_cast<int>(i));
        const int top = BarTop(value);
        painter.fillRect(QRect(left, top, kChartColumnWidth, kChartBaseline - top),
                         ToQColor(BarColour(value)));
    }
}

bool CForecastChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int column = ColumnAt(help->pos());
        if (column >= 0) {
            QToolTip::showText(help->globalPos(),
                               DescribeDay(m_days[static_cast<std::size_t>(column)]), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

int CForecastChart::ColumnAt(QPoint position) const {
    if (position.x() < 0) {
        return -1;
    }
    const auto column = static_cast<std::size_t>(position.x() / kChartColumnWidth);
    return column < m_days.size() ? static_cast<int>(column) : -1;
}

}  // namespace velmora
