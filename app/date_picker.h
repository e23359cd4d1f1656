#pragma once

#include <QDateTimeEdit>

namespace velmora {

// A date picker that Tab leaves, as a dialog's tab stops expect, instead of moving
// between the day, month and year; the arrow keys still move between those.
class CDatePicker : public QDateTimeEdit {
    Q_OBJECT

  public:
    using QDateTimeEdit::QDateTimeEdit;

  protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

}  // namespace velmora
