/*
 * Checks how ReportErrors turns an error into UI messages. Listed file-error numbers get a fixed
 * text, and 384 shows nothing. Any other number gets a text naming its number, its description and
 * the label passed in, and an exception other than RuntimeError is reported as number 0.
 * ErrorFromErrno is checked for the numbers it gives to operating-system reasons.
 */
#include <gtest/gtest.h>

#include "foundation/ReportErrors.h"
#include "support/RecordingUiPort.h"

namespace kantibo {
namespace {

struct ReportCase {
    int32_t number;
    const char* text;
};

class ReportErrorsTexts : public ::testing::TestWithParam<ReportCase> {};

// The label is left out of a fixed text; only the general form names it.
TEST_P(ReportErrorsTexts, FixedTextsForFileErrors) {
    test::RecordingUiPort ui;
    ReportErrors(ui, RuntimeError(GetParam().number), "SaveStyle");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ReportErrorsTexts,
    ::testing::Values(
        ReportCase{57, "Internal disk error."}, ReportCase{61, "Disk is full."},
        ReportCase{67, "Too Many Files For Directory. Use Save Style, create subdirectory, and place style there"},
        ReportCase{68, "That device appears unavailable."},
        ReportCase{70, "Error writing to file- make sure it is not being used by another program and that the media "
                       "is available."},
        ReportCase{71, "Insert a disk in the drive "},
        ReportCase{75, "File may have read-only attribute. Change attribute or choose another name."}));

TEST(ReportErrors, Error384ShowsNothing) {
    test::RecordingUiPort ui;
    ReportErrors(ui, RuntimeError(384, "Form moved"), "Form_Resize");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(ReportErrors, OtherErrorsNameNumberDescriptionAndLabel) {
    test::RecordingUiPort ui;
    ReportErrors(ui, RuntimeError(5), "Entry");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              "Error #: 5, Invalid procedure call or argument, encountered in Function Entry. If the solution is not "
              "obvious, please report this to the author.");
}

// rfind from position 0 checks only that the message begins with this text.
TEST(ReportErrors, ForeignExceptionsReportAsNumberZero) {
    test::RecordingUiPort ui;
    ReportErrors(ui, std::runtime_error("boom"), "prepareMidi");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind("Error #: 0, boom, encountered in Function prepareMidi.", 0), 0u);
}

// Numbers 61, 75, 70 and 57 have fixed texts above, so these reasons reach the user as those
// messages; 53 is not among them and gets the general form.
TEST(ErrorFromErrno, MapsOperatingSystemReasons) {
    EXPECT_EQ(ErrorFromErrno(ENOSPC, "x").number(), 61);
    EXPECT_EQ(ErrorFromErrno(EROFS, "x").number(), 75);
    EXPECT_EQ(ErrorFromErrno(EACCES, "x").number(), 75);
    EXPECT_EQ(ErrorFromErrno(EBUSY, "x").number(), 70);
    EXPECT_EQ(ErrorFromErrno(ENOENT, "x").number(), 53);
    EXPECT_EQ(ErrorFromErrno(EIO, "x").number(), 57);
}

}  // namespace
}  // namespace kantibo
