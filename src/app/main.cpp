#include "app/Startup.h"
#include "app/Textbook.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

// Where textbooks are looked for: beside the program, installed with it (at
// the same place relative to the program as at build time), and the user's
// own. The one place where the program looks at its environment.
oq::app::TextbookPlaces Places()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(programDir + QStringLiteral("/" OQ_INSTALLED_RELATIVE));
    return {QFile::encodeName(programDir).toStdString(), QFile::encodeName(installed).toStdString(),
            oq::app::UserTextbooksDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))};
}

} // namespace

int main(int argc, char **argv)
{
    const oq::app::Arguments arguments = oq::app::ReadArguments(argc, argv);
    switch (arguments.kind) {
    case oq::app::Arguments::Kind::Help:
        std::fputs(oq::app::HelpText().c_str(), stdout);
        return 0;
    case oq::app::Arguments::Kind::Version:
        std::fputs(oq::app::VersionText().c_str(), stdout);
        return 0;
    case oq::app::Arguments::Kind::Wrong:
        std::fprintf(stderr, "%s\n", arguments.wrong.toUtf8().constData());
        return 2;
    case oq::app::Arguments::Kind::Start:
        break;
    }

    oq::app::PrepareProcess();
    // The arguments are the program's own: Qt is given none of them.
    int applicationArgc = 1;
    const auto application = oq::app::CreateApplication(applicationArgc, argv);
    const oq::app::Textbook textbook = oq::app::ChooseTextbook(arguments, Places());
    if (!textbook.failure.isEmpty()) {
        // Said on the terminal for whoever started it there, and in a box
        // for whoever started it from the desktop.
        std::fprintf(stderr, "%s\n", textbook.failure.toUtf8().constData());
        oq::ui::ShowErrorReport(textbook.failure);
        return 2;
    }
    oq::app::EnterTextbook(textbook);
    oq::app::StartUp({textbook.folder});
    const int code = oq::app::RunLoop();
    oq::app::ShutDown();
    return code;
}
