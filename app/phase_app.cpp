#include "app/phase_app.h"

#include <QDir>
#include <QFontDatabase>

#include "app/phase_dlg.h"
#include "res/app_info.h"

namespace velmora {
namespace {

// Windows has no Liberation Sans Narrow: the program brings it in a fonts folder beside
// itself (app/CMakeLists.txt). Elsewhere the system's font is used.
void AddBundledFonts() {
#ifdef _WIN32
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    }
#endif
}

}  // namespace

CPhaseApp::CPhaseApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QString::fromUtf8(kApplicationName));
    setApplicationVersion(QString::fromUtf8(kApplicationVersion));
    setDesktopFileName(QString::fromUtf8(kApplicationId));
    AddBundledFonts();
}

bool CPhaseApp::RunApplication() {
    CPhaseDlg dialog;
    dialog.exec();
    return false;
}

}  // namespace velmora
