// The module's QApplication: made once, kept, and the driver's numbers stay
// locale-free after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <clocale>
#include <cstdio>
#include <string>

#include "Drivers/ui/module/application.h"

namespace {

TEST(ModuleApplication, NumbersStayLocaleFreeAfterQtSetsTheLocale) {
  // Qt took the process locale from LC_ALL (see the test main)...
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
  // ...but printf's numbers stay as the driver writes them into its files.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 1.5);
  EXPECT_EQ(std::string(text), "1.50");
}

TEST(ModuleApplication, OneApplicationReusedOnEveryCall) {
  QCoreApplication *first = QCoreApplication::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(kv::ui::qt::EnsureApplication());
  EXPECT_EQ(QCoreApplication::instance(), first);
  EXPECT_TRUE(kv::ui::qt::OwnApplication());
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed()) << "closing our window must not quit";
}

TEST(ModuleApplication, PicturesUseFusionAndARealFont) {
  EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
  const QFont font = QApplication::font();
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
  EXPECT_TRUE(QFontMetrics(font).inFont(QLatin1Char('B'))) << "glyphs would be drawn as boxes";
}

}  // namespace
