#include "app/Startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    oq::app::PrepareProcess();
    const auto application = oq::app::CreateApplication(argc, argv);
    oq::app::StartUp();
    const int code = oq::app::RunLoop();
    oq::app::ShutDown();
    return code;
}
