#pragma once

#include <QApplication>

namespace velmora {

// The application: it shows the one modal dialog, and the program ends when the dialog
// does.
class CPhaseApp : public QApplication {
    Q_OBJECT

  public:
    CPhaseApp(int& argc, char** argv);

    // Runs the dialog modally. Returns false: there is nothing left to run afterwards.
    bool RunApplication();
};

}  // namespace velmora
