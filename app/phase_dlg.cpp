#include "phase_dlg.h"

#include <QDateTimeEdit>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <ctime>

#include "bar_style.h"
#include "date_picker.h"
#include "dialog_units.h"
#include "forecast.h"
#include "forecast_chart.h"
#include "moon_phase.h"
#include "text_encoding.h"

namespace velmora {
namespace {

// The dialog's fixed client size, 214 x 132 dialog units.
constexpr QRect kClientRect = FromDialogUnits(0, 0, 214, 132);

// A narrow font close to the one the layout was drawn for, at its pixel size, so that
// every text fits its control whatever the screen's resolution setting.
constexpr const char* kFontFamily = "Liberation Sans Narrow";
constexpr int kFontPixelSize = 11;

// Group boxes in the manner the layout was drawn for: the title sits on the frame's top
// line instead of above it, so the frame encloses what the layout places inside it.
constexpr const char* kGroupBoxStyle =
    "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }";

constexpr int kBarMinimum = 0;
constexpr int kBarMaximum = 100;

QDate ToQDate(const CCalendarDate& date) {
    return {date.m_year, date.m_month, date.m_day};
}

template <typename TWidget>
TWidget* Place(TWidget* widget, const char* name, QRect rect) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(rect);
    return widget;
}

}  // namespace

CPhaseDlg::CPhaseDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_hIcon(QStringLiteral(":/velmora/velmora-32.png")) {
    setWindowTitle(QStringLiteral("Расчет фаз - лун"));
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPixelSize(kFontPixelSize);
    setFont(font);
    setFixedSize(kClientRect.size());
    CreateControls();
    SetUpDialog();
}

void CPhaseDlg::CreateControls() {
    // The group boxes are created first so that they lie beneath the controls they frame.
    auto* visibleGroup = Place(new QGroupBox(QStringLiteral("Видно"), this), "visibleGroup",
                               FromDialogUnits(7, 16, 40, 109));
    auto* forecastGroup = Place(new QGroupBox(QStringLiteral("Прогноз на 15 дней"), this),
                                "forecastGroup", FromDialogUnits(52, 59, 155, 49));
    for (QGroupBox* group : {visibleGroup, forecastGroup}) {
        group->setFocusPolicy(Qt::NoFocus);
        group->setStyleSheet(QString::fromLatin1(kGroupBoxStyle));
    }

    auto* close = Place(new QPushButton(QStringLiteral("Close"), this), "close",
                        FromDialogUnits(157, 111, 50, 14));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    m_date = Place(new CDatePicker(this), "date", FromDialogUnits(156, 7, 50, 15));
    // The picker holds the local wall-clock date and time as they are; conversions to
    // and from moments go through the C library, like every other local time here.
    m_date->setTimeSpec(Qt::UTC);
    m_date->setDisplayFormat(ShortDateFormat());
    m_date->setCalendarPopup(true);
    LimitPickerToSpan();

    Place(new QLabel(QStringLiteral("Дата на которую производится расчет:"), this), "dateLabel",
          FromDialogUnits(7, 7, 134, 8));

    m_result = Place(new QPlainTextEdit(this), "result", FromDialogUnits(51, 24, 156, 32));
    m_result->setReadOnly(true);
    m_result->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_result->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_result->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_result->setTabChangesFocus(true);
    m_result->document()->setDocumentMargin(1);

    auto* calculate = Place(new QPushButton(QStringLiteral("Расчет"), this), "calculate",
                            FromDialogUnits(105, 111, 50, 14));
    connect(calculate, &QPushButton::clicked, this, &CPhaseDlg::OnCalculate);

    m_progress = Place(new QProgressBar(this), "visible", FromDialogUnits(10, 27, 14, 96));
    m_progress->setOrientation(Qt::Vertical);
    m_progress->setTextVisible(false);
    m_progress->setRange(kBarMinimum, kBarMaximum);
    m_progress->setValue(kBarMinimum);

    Place(new QLabel(QStringLiteral("100%"), this), "topLabel", FromDialogUnits(26, 25, 18, 8));
    Place(new QLabel(QStringLiteral("0%"), this), "bottomLabel", FromDialogUnits(27, 111, 10, 8));

    m_chart = new CForecastChart(this);

    setTabOrder(close, m_date);
    setTabOrder(m_date, m_result);
    setTabOrder(m_result, calculate);
}

void CPhaseDlg::LimitPickerToSpan() {
    const CWholeDays days = WholeLocalDaysOfSpan();
    m_date->setDateRange(ToQDate(days.m_first), ToQDate(days.m_last));
}

std::optional<CTimeValue> CPhaseDlg::PickedMoment() const {
    const QDateTime picked = m_date->dateTime();
    return CTimeValue::FromLocal(
        CalendarFields({picked.date().year(), picked.date().month(), picked.date().day()},
                       picked.time().hour(), picked.time().minute(), picked.time().second()));
}

bool CPhaseDlg::ExchangeData(bool save) {
    if (save) {
        const std::optional<CTimeValue> time = PickedMoment();
        if (!time) {
            return false;
        }
        m_time = *time;
        m_text = m_result->toPlainText();
        return true;
    }
    // The picker is rewritten only when it names another moment: a time of day that the
    // clocks skip on the picked date stays as the user's day had it instead of drifting
    // to the hour the C library moved it to.
    if (PickedMoment() != m_time) {
        const std::tm local = m_time.Local();
        m_date->setDateTime(QDateTime(ToQDate(DateOf(local)),
                                      QTime(local.tm_hour, local.tm_min, local.tm_sec), Qt::UTC));
    }
    m_result->setPlainText(m_text);
    return true;
}

bool CPhaseDlg::SetUpDialog() {
    setWindowIcon(m_hIcon);
    // A clock outside the span shows the span's nearer end.
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    m_time =
        CTimeValue::FromSeconds(std::clamp(now, CTimeValue::kFirstSecond, CTimeValue::kLastSecond))
            .value();
    ExchangeData(false);
    return true;
}

void CPhaseDlg::OnCalculate() {
    if (!ExchangeData(true)) {
        return;
    }
    const CMoonPhase report(m_time);
    m_progress->setValue(ShownPercent(report.m_value));
    m_text = QString::fromStdString(Cp1251ToUtf8(report.m_text));
    ExchangeData(false);
    m_chart->SetForecast(ComputeForecast(m_time));
}

}  // namespace velmora
