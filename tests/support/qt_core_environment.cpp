// Gives a test executable that runs on GoogleTest's own main the one QCoreApplication that
// Qt SerialPort's socket notifiers want.
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class QtCoreEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            app_ = new QCoreApplication(argc_, argv_);
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    int argc_ = 1;
    char name_[8] = "test";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtCoreEnvironment);

} // namespace
