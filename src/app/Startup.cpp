#include "app/Startup.h"

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/textfile.h"
#include "ui/Application.h"
#include "ui/DeferredIcon.h"
#include "ui/Dialogs.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/widgets/WebControl.h"

#include <QFile>
#include <QFontDatabase>

namespace oq::app {

namespace {

struct RegisteredFont {
    std::string file;
    int id = -1;
};

std::vector<RegisteredFont> g_fonts;
std::vector<std::string> g_fontLog;

void RegisterFonts()
{
    for (const std::string &file : FontFiles()) {
        g_fontLog.push_back("add " + file);
        // A missing or unreadable file gives -1 and is passed over silently;
        // so does anything but a regular file, which could block the read.
        const QString path = QFile::decodeName(oq::LocalPath(file).c_str());
        const int id = oq::fileExists(oq::LocalPath(file)) ? QFontDatabase::addApplicationFont(path) : -1;
        g_fonts.push_back({file, id});
    }
}

void WithdrawFonts()
{
    for (const RegisteredFont &font : g_fonts) {
        g_fontLog.push_back("remove " + font.file);
        if (font.id >= 0)
            QFontDatabase::removeApplicationFont(font.id);
    }
    g_fonts.clear();
}

} // namespace

const std::vector<std::string> &FontFiles()
{
    static const std::vector<std::string> files{
        "font\\FKARIL0.TTF",  "font\\FKARIL2.TTF",  "font\\FKARIL3.TTF",  "font\\FKARIL4.TTF",
        "font\\FKARIL5.TTF",  "font\\FKARIL6.TTF",  "font\\FKTAHOMA.TTF", "font\\Times_k0.ttf",
        "font\\Times_k1.ttf", "font\\Times_k2.ttf", "font\\Times_k3.ttf",
    };
    return files;
}

const std::vector<std::string> &FontLog()
{
    return g_fontLog;
}

void PrepareProcess()
{
    // A write over the file-size limit is then a "Disk full" report, not
    // the end of the process.
    oq::IgnoreFileSizeSignal();
    oq::ui::WebControl::prepareProcess();
}

std::unique_ptr<QApplication> CreateApplication(int &argc, char **argv)
{
    return std::make_unique<oq::ui::Application>(argc, argv);
}

void StartUp(const StartOptions &options)
{
    RegisterFonts();
    QGuiApplication::setApplicationDisplayName(oq::ui::ApplicationTitle());
    // Decoded when a window system first asks for it (where one takes
    // window icons at all), not before the first window exists.
    QGuiApplication::setWindowIcon(oq::ui::ProgramIcon());
    new TForm1();
    new TForm2(options.baseDir);
}

int RunLoop()
{
    if (Form1)
        Form1->show();
    return QCoreApplication::exec();
}

void ShutDown()
{
    WithdrawFonts();
    delete Form2;
    delete Form1;
}

} // namespace oq::app
