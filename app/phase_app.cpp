#include "phase_app.h"

#include "app_info.h"
#include "phase_dlg.h"

namespace velmora {

CPhaseApp::CPhaseApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QString::fromUtf8(kApplicationName));
    setApplicationVersion(QString::fromUtf8(kApplicationVersion));
    setDesktopFileName(QString::fromUtf8(kApplicationId));
}

bool CPhaseApp::RunApplication() {
    CPhaseDlg dialog;
    dialog.exec();
    return false;
}

}  // namespace velmora
