// Thousands of random user actions on the dialog from a fixed seed; after every press of
// "Расчет" the bar, the box and the chart must agree with the computation.
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include "bar_style.h"
#include "forecast.h"
#include "forecast_chart.h"
#include "moon_phase.h"
#include "phase_app.h"
#include "phase_dlg.h"

using namespace velmora;

class PhaseDialogMonkeyTest : public QObject {
    Q_OBJECT

  private slots:
    void randomActionsKeepTheDialogConsistent();
};

namespace {

constexpr quint32 kSeed = 20021231;
constexpr int kActions = 3000;

// The moment the picker holds, converted as the dialog converts it.
CTimeValue PickedMoment(const QDateTimeEdit& picker) {
    const QDateTime picked = picker.dateTime();
    return CTimeValue::FromLocal(
               CalendarFields({picked.date().year(), picked.date().month(), picked.date().day()},
                              picked.time().hour(), picked.time().minute(), picked.time().second()))
        .value();
}

// Columns with a bar: every bar reaches at least the row above the baseline.
std::size_t DrawnBars(CForecastChart& chart) {
    const QImage image = chart.grab().toImage();
    const QRect area = CForecastChart::ClientRect();
    std::size_t bars = 0;
    for (int column = 0; column < kForecastDays; ++column) {
        const QPoint pixel(ColumnLeft(column) + kChartColumnWidth / 2 - area.left(),
                           kChartBaseline - 1 - area.top());
        if (image.pixelColor(pixel) != QColor(Qt::black)) {
            ++bars;
        }
    }
    return bars;
}

}  // namespace

void PhaseDialogMonkeyTest::randomActionsKeepTheDialogConsistent() {
    CPhaseDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* picker = dialog.findChild<QDateTimeEdit*>(QStringLiteral("date"));
    auto* calculate = dialog.findChild<QPushButton*>(QStringLiteral("calculate"));
    auto* box = dialog.findChild<QPlainTextEdit*>(QStringLiteral("result"));
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("visible"));
    auto* chart = dialog.findChild<CForecastChart*>(QStringLiteral("chart"));
    QVERIFY(picker && calculate && box && bar && chart);

    QRandomGenerator random(kSeed);
    const qint64 firstDay = picker->minimumDate().toJulianDay();
    const qint64 lastDay = picker->maximumDate().toJulianDay();
    const std::array keys = {Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Up,     Qt::Key_Down,
                             Qt::Key_Left,  Qt::Key_Right,   Qt::Key_PageUp, Qt::Key_Return,
                             Qt::Key_Space, Qt::Key_Escape,  Qt::Key_5};
    int presses = 0;
    for (int action = 0; action < kActions; ++action) {
        switch (random.bounded(5)) {
            case 0: {  // a date anywhere in the picker's range, its ends most of all
                const int end = random.bounded(4);
                const qint64 day = end == 0   ? firstDay
                                   : end == 1 ? lastDay
                                              : firstDay + random.bounded(lastDay - firstDay + 1);
                picker->setDateTime(QDateTime(
                    QDate::fromJulianDay(day),
                    QTime(random.bounded(24), random.bounded(60), random.bounded(60)), Qt::UTC));
                break;
            }
            case 1:
            case 2:
                QTest::mouseClick(calculate, Qt::LeftButton);
                ++presses;
                {
                    const CTimeValue moment = PickedMoment(*picker);
                    const CMoonPhase report(moment);
                    QCOMPARE(bar->value(), static_cast<int>(report.m_value));
                    QVERIFY(box->toPlainText().startsWith(QStringLiteral("Луна сейчас ")));
                    const std::size_t days = ComputeForecast(moment).size();
                    QCOMPARE(chart->Forecast().size(), days);
                    QCOMPARE(DrawnBars(*chart), days);
                }
                break;
            case 3:
                dialog.hide();
                dialog.show();
                break;
            default: {
                QWidget* target =
                    QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
                QTest::keyClick(target, keys[random.bounded(static_cast<quint32>(keys.size()))]);
                if (!dialog.isVisible()) {  // Escape or Return ended the dialog
                    dialog.show();
                }
                break;
            }
        }
    }
    QVERIFY(presses > kActions / 3);
}

int main(int argc, char* argv[]) {
    velmora::CPhaseApp app(argc, argv);
    PhaseDialogMonkeyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "phase_dlg_monkey_test.moc"
