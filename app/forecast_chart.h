#pragma once

#include <QWidget>
#include <vector>

#include "forecast.h"

namespace velmora {

// The fifteen-day forecast as coloured bars on a black background: one column per day,
// the fuller the Moon the taller and paler its bar. The widget keeps the last forecast
// and paints it whenever it is exposed. Hovering over a bar shows its date and
// percentage.
//
// It covers the dialog's client pixels x 85 to 310 and y 109 to 170 (the baseline),
// where the chart was designed to stand inside the forecast group box; the top row is
// reached only by bars above 100 percent.
class CForecastChart : public QWidget {
    Q_OBJECT

  public:
    explicit CForecastChart(QWidget* parent);

    // Where the chart stands in its parent's client pixels.
    [[nodiscard]] static QRect ClientRect();

    void SetForecast(std::vector<CForecastDay> days);
    [[nodiscard]] const std::vector<CForecastDay>& Forecast() const { return m_days; }

    // "31.05.2002: 73%" in the locale's short date format, for tooltips and screen readers.
    [[nodiscard]] static QString DescribeDay(const CForecastDay& day);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    [[nodiscard]] int ColumnAt(QPoint position) const;

    std::vector<CForecastDay> m_days;  // empty until the first calculation
};

}  // namespace velmora
