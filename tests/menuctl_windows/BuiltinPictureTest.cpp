/*
 * Tests BuiltinPictures, which looks up the default picture for a menu caption in a
 * ResourceLibrary opened on a program folder. The fixture writes a TorvaneRes folder holding
 * strings.txt and PNG files named by resource name plus a suffix for each icon set. A caption is
 * matched against the string table, whose third field names the resource, or is used as the name
 * itself when no entry matches. The Torvane control uses the same lookup for its built-in check
 * mark and help strings.
 */
#include "BuiltinPictures.h"
#include "MenuTestSupport.h"
#include "ResourceLibrary.h"
#include "Torvane.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace torvane;

namespace {

// A resource library in a program folder: English strings naming icons,
// and pictures for a few resource names.
class MenuBuiltinPictureLookup : public ::testing::Test {
protected:
    MenuBuiltinPictureLookup()
    {
        menutest::App();
        // The pictures sit in TorvaneRes under the program folder, but ResourceLibrary::Open is
        // given the program folder itself.
        const QString folder = QDir(QString::fromStdString(program.path())).filePath(QStringLiteral("TorvaneRes"));
        QDir().mkpath(folder);
        QFile strings(QDir(folder).filePath(QStringLiteral("strings.txt")));
        EXPECT_TRUE(strings.open(QIODevice::WriteOnly));
        // Each line is an id, a tab, then fields split by a literal backslash-n. The CRLF ending,
        // the second OPEN entry, the one-field ONEFIELD entry and the 7000 entry each test a rule
        // checked below.
        strings.write(
            "1000\tOPEN\\nOpens a file\\nFILEOPEN\r\n"
            "1001\tEXIT\\nLeaves the program\n"
            "1002\tOPEN\\nA second OPEN does not count\\nOTHER\n"
            "1003\tONEFIELD\n"
            "7000\tOEFFNEN\\nOeffnet eine Datei\\nFILEOPEN\n");
        strings.close();
        for (const char* name :
             {"FILEOPEN_I", "FILEOPEN_3", "Save_As_I", "CHECKMARK_3", "CHECKMARK_I", "Checkmark_I"}) {
            QImage image(16, 16, QImage::Format_ARGB32);
            // The red channel comes from a hash of the name, so files with different names will
            // usually hold different pixels.
            image.fill(qRgb(static_cast<int>(qHash(QByteArray(name)) % 256), 0, 0));
            image.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
        }
        QImage outside(16, 16, QImage::Format_ARGB32);
        outside.fill(Qt::red);
        // SECRET_I.png lies outside TorvaneRes. NamesCannotReachOutsideTheLibrary checks that a
        // relative path cannot load it.
        outside.save(QDir(QString::fromStdString(program.path())).filePath(QStringLiteral("SECRET_I.png")));
        library = ResourceLibrary::Open(QString::fromStdString(program.path()));
        pictures.SetLibrary(library.get());
    }

    kantibo::test::TempFolder program;
    std::unique_ptr<ResourceLibrary> library;
    BuiltinPictures pictures;
};

TEST_F(MenuBuiltinPictureLookup, CaptionFindsItsIconInTheChosenSet)
{
    ASSERT_NE(library, nullptr);
    // "&Open..." still matches the OPEN entry, whose third field names FILEOPEN. The default set
    // takes FILEOPEN_I, an icon.
    const PicturePtr icon = pictures.LoadDefaultPicture(QStringLiteral("&Open..."), false, English, tnDefault);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->kind, PictureKind::Icon);
    // tnOffice2003 takes FILEOPEN_3 from the same entry, and that file loads as a bitmap.
    const PicturePtr bitmap = pictures.LoadDefaultPicture(QStringLiteral("Open"), false, English, tnOffice2003);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->kind, PictureKind::Bitmap);
    EXPECT_NE(icon, bitmap);
    // A second lookup for the same entry and set returns the same cached object.
    EXPECT_EQ(pictures.LoadDefaultPicture(QStringLiteral("Open"), false, English, tnDefault), icon) << "cached";
    EXPECT_EQ(PictureWidthPixels(icon), 16);
}

TEST_F(MenuBuiltinPictureLookup, CaptionWithoutAnEntryUsesItself)
{
    // This caption has no table entry, so it is trimmed and its space becomes an underscore: "
    // Save As " turns into Save_As_I, which exists.
    EXPECT_NE(pictures.LoadDefaultPicture(QStringLiteral("  Save As "), false, English, tnDefault), nullptr);
    EXPECT_EQ(pictures.LoadDefaultPicture(QStringLiteral("Save &As"), false, English, tnDefault), nullptr)
        << "the marker stays in the name";
    // EXIT has a table entry, but it has no third field naming a picture.
    EXPECT_EQ(pictures.LoadDefaultPicture(QStringLiteral("Exit"), false, English, tnDefault), nullptr)
        << "a string without an icon name";
    // The library holds no FILEOPEN file for tnSkyline.
    EXPECT_EQ(pictures.LoadDefaultPicture(QStringLiteral("Open"), false, English, tnSkyline), nullptr);
}

TEST_F(MenuBuiltinPictureLookup, CheckmarkOnlyInCapitals)
{
    // LoadDefaultCheckMark looks up CHECKMARK with the set's suffix, which here is CHECKMARK_3.
    const PicturePtr check = pictures.LoadDefaultCheckMark(tnOffice2003);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->kind, PictureKind::Bitmap);
    // "Checkmark" has no table entry, so it becomes Checkmark_I. That is a different file from the
    // CHECKMARK_I that LoadDefaultCheckMark uses.
    const PicturePtr lower = pictures.LoadDefaultPicture(QStringLiteral("Checkmark"), false, English, tnDefault);
    ASSERT_NE(lower, nullptr) << "looked up like any caption: Checkmark_I";
    EXPECT_NE(lower, pictures.LoadDefaultCheckMark(tnDefault));
    EXPECT_NE(pictures.LoadDefaultPicture(QStringLiteral("CHECKMARK"), false, English, 5), nullptr)
        << "an unlisted set takes the icons";
}

TEST_F(MenuBuiltinPictureLookup, LanguageTablesAndTheirStrings)
{
    // Entry 7000 is found only through the German table.
    EXPECT_NE(pictures.LoadDefaultPicture(QStringLiteral("Oeffnen"), false, German, tnDefault), nullptr);
    EXPECT_EQ(pictures.LoadDefaultPicture(QStringLiteral("Oeffnen"), false, English, tnDefault), nullptr);
    EXPECT_NE(pictures.LoadDefaultPicture(QStringLiteral("Open"), false, Auto, tnDefault), nullptr)
        << "Auto reads the English strings";
    const LanguageStrings& english = pictures.Strings(English);
    // The help map is keyed by the table name and holds the second field. The earlier of the two
    // OPEN lines wins, and ONEFIELD has no second field.
    EXPECT_EQ(english.help.value(QStringLiteral("OPEN")), QStringLiteral("Opens a file")) << "the first OPEN counts";
    EXPECT_EQ(english.help.value(QStringLiteral("EXIT")), QStringLiteral("Leaves the program"));
    EXPECT_FALSE(english.help.contains(QStringLiteral("ONEFIELD")));
}

TEST_F(MenuBuiltinPictureLookup, NamesCannotReachOutsideTheLibrary)
{
    EXPECT_EQ(pictures.LoadDefaultPicture(QStringLiteral("../SECRET"), false, English, tnDefault), nullptr);
    EXPECT_TRUE(library->LoadImage(QStringLiteral("../SECRET_I")).isNull());
}

TEST_F(MenuBuiltinPictureLookup, ControlLoadsTheCheckMarkOfItsIconSet)
{
    auto env = menutest::ClassicEnvironment();
    env.programFolder = QString::fromStdString(program.path());
    // The control opens its own library from env.programFolder.
    Torvane control(env);
    EXPECT_NE(control.BuiltinCheckMark(), nullptr);
    control.SetMenuIconSet(tnSunrise);
    // Changing the icon set reloads the check mark. This library has no file for tnSunrise.
    EXPECT_EQ(control.BuiltinCheckMark(), nullptr) << "no CHECKMARK_O in this library";
    control.SetMenuIconSet(tnOffice2003);
    EXPECT_NE(control.BuiltinCheckMark(), nullptr);
    EXPECT_NE(control.GetDefaultPicture(QStringLiteral("Open")), nullptr);
    // Only OPEN and EXIT add help texts: the second OPEN is ignored, ONEFIELD has none, and 7000
    // is not English.
    EXPECT_EQ(control.HelpStrings().help.size(), 2) << "the English help texts of the library";
}

TEST(MenuBuiltinPictures, NoLibraryGivesNoPictures)
{
    BuiltinPictures pictures;
    EXPECT_EQ(pictures.LoadDefaultPicture(QStringLiteral("Open"), false, English, tnDefault), nullptr);
    EXPECT_EQ(pictures.LoadDefaultCheckMark(tnOffice2003), nullptr);
    kantibo::test::TempFolder empty;
    // Open returns null for a folder without TorvaneRes and for an empty path.
    EXPECT_EQ(ResourceLibrary::Open(QString::fromStdString(empty.path())), nullptr);
    EXPECT_EQ(ResourceLibrary::Open(QString()), nullptr);
}

}  // namespace
