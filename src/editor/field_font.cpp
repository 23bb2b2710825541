#include "editor/field_font.h"

#include "platform/textfile.h"

namespace oq {

namespace {
constexpr std::size_t FontNameLimit = 255;
}

std::string LoadFieldFont(const std::string &path)
{
    TextReader reader(path);
    std::string name = reader.readLine(FontNameLimit);
    reader.close();
    return name;
}

void SaveFieldFont(const std::string &path, const std::string &name)
{
    SafeFileWriter writer(path);
    writer.write(name);
    writer.commit();
}

} // namespace oq
