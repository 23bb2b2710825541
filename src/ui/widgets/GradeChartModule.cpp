#include "ui/widgets/GradeChartModule.h"

#include "ui/widgets/ProgramModule.h"

namespace oq::ui {

std::unique_ptr<GradeChart> CreateGradeChart(QWidget *parent, const QFont &font, const QString &title)
{
    const auto create = reinterpret_cast<CreateGradeChartFunction>(
        LoadProgramModule(GradeChartModuleName, CreateGradeChartSymbol, QStringLiteral("the chart of grades")));
    return std::unique_ptr<GradeChart>(create(parent, font, title));
}

} // namespace oq::ui
