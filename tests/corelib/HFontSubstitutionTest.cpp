#include "HFontSubstitution.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(HFontSubstitution, MicrosoftYaHeiIsDrawnWithWenQuanYiMicroHei)
{
    Lumo::HFontSubstitution::Install();
    EXPECT_TRUE(QFont::substitutes("Microsoft YaHei").contains("WenQuanYi Micro Hei", Qt::CaseInsensitive));
    EXPECT_EQ(QFontInfo(QFont("Microsoft YaHei", 20)).family(), "WenQuanYi Micro Hei");
}
