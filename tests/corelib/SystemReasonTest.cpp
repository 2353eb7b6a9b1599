// Why a file operation failed is said in the operator's language where it is
// one of the common reasons, and in the system's own words otherwise.
#include "HLanguageHelper.h"
#include "SystemReason.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using Lumo::HLanguageHelper;
using Lumo::SystemReason;

namespace {

const int CommonCodes[] = {ENOENT, EACCES, EROFS, ENOSPC, EIO};

class SystemReasonTest : public ::testing::Test
{
protected:
    void TearDown() override { HLanguageHelper::GetInstance()->SetLanguage("en"); }

    static void SpeakChinese()
    {
        HLanguageHelper *helper = HLanguageHelper::GetInstance();
        helper->SetTranslationFolder(qEnvironmentVariable("LUMO_APP_DIR") + "/translations");
        ASSERT_TRUE(helper->SetLanguage("zh_CN"));
    }
};

} // namespace

// In English the common reasons read as the system's; in Chinese each has
// its own text.
TEST_F(SystemReasonTest, TheCommonReasonsAreSaidInTheOperatorsLanguage)
{
    QStringList english;
    for (const int code : CommonCodes) {
        english << SystemReason::Of(code);
        EXPECT_EQ(english.last(), QString::fromLocal8Bit(std::strerror(code)));
    }
    ASSERT_NO_FATAL_FAILURE(SpeakChinese());
    QStringList chinese;
    for (int i = 0; i < english.size(); ++i) {
        const QString said = SystemReason::Of(CommonCodes[i]);
        EXPECT_NE(said, english[i]) << english[i].toStdString() << " is not translated";
        EXPECT_FALSE(chinese.contains(said)) << said.toStdString() << " says two reasons";
        chinese << said;
    }
}

// A file that takes no write, in a folder that is not there: its reason is
// the common one, in Chinese; a reason that is not common stays the system's.
TEST_F(SystemReasonTest, AFilesFailureIsSaidAsItsErrorNumberIs)
{
    ASSERT_NO_FATAL_FAILURE(SpeakChinese());
    QFile file(QDir(TestEnvironment::TempRoot()).filePath("no-such-folder/plan.lmp"));
    ASSERT_FALSE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(SystemReason::Of(file), SystemReason::Of(ENOENT));
    EXPECT_EQ(SystemReason::Of(ENOTDIR), qt_error_string(ENOTDIR));
}
