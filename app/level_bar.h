#pragma once

#include <QProgressBar>

namespace velmora {

// The dialog's vertical bar of the lit percentage, filled from the bottom: every value
// above the minimum shows, in proportion, however small.
//
// A plain QProgressBar repaints after a change only when the change spans one of the
// style's chunks: Fusion's make a change under 6% go unpainted, and a Windows theme's may
// be tens of pixels long, so that a low first value was never drawn at all. This bar
// repaints on every change.
//
// On Windows the style (windowsvista) also draws the fill from the theme's picture, which
// has margins: where the fill is thinner than they are, nothing shows. There the bar has
// the style draw a full bar's fill, which it always can, cut down to the value's rows.
// Elsewhere the style draws the fill as it would.
class CLevelBar : public QProgressBar {
  public:
    explicit CLevelBar(QWidget* parent = nullptr);

#ifdef _WIN32
  protected:
    void paintEvent(QPaintEvent* event) override;
#endif
};

}  // namespace velmora
