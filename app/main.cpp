#include "app/phase_app.h"

int main(int argc, char* argv[]) {
    velmora::CPhaseApp app(argc, argv);
    app.RunApplication();
    return 0;
}
