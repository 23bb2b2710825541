#include "bank/test_session.h"

#include "platform/paths.h"

namespace oq {

std::string TTestSession::BankFileIn(const std::string &baseDir)
{
    return DataPath(baseDir, "\\test\\data.dat");
}

} // namespace oq
