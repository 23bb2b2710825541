// The reading page: the contents tree and the lesson viewer.
#include "ui/Unit2.h"

#include "platform/paths.h"
#include "ui/Pictures.h"

#include <QTreeWidget>

#include <cerrno>
#include <cstdio>

void TForm2::build_oku() {}

void TForm2::b_1Click() { SetActivePage(QStringLiteral("oku")); }

void TForm2::TreeView1Click() {}

void TForm2::SpeedButton1Click() { SetActivePage(QStringLiteral("default")); }

void TForm2::SpeedButton2Click() {}

void TForm2::LoadContentsTree()
{
    // Until the contents loader comes: only the failure of a missing file.
    const std::string path = oq::DataPath(BaseDir, "\\teor\\maz.txt");
    errno = 0;
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw oq::ui::CannotOpenFile(path, errno != 0 ? errno : ENOENT);
    std::fclose(file);
    if (TreeView1)
        TreeView1->clear();
}

void TForm2::ExpandContentsTree()
{
    if (TreeView1)
        TreeView1->expandAll();
}
