/*
 * Gives the integer values of the control's enumerated properties as unscoped enums, so they pass
 * as plain int. HighlightName and LanguageName return the display names, looked up by value.
 */
#pragma once

namespace torvane {

// In InitColorScheme, only XP and Office2003 alter the derived colours; every other style keeps
// the plain system scheme.
enum tnHighlight : int {
    Plain = 0,
    HorizontalLeftToRight = 1,
    HorizontalRightToLeft = 2,
    HorizontalCenter = 3,
    VerticalTopToBottom = 4,
    VerticalBottomToTop = 5,
    VerticalCenter = 6,
    Diagonal = 7,
    Radial = 8,
    XP = 9,
    Office2003 = 10,
};

enum tnBorder : int { Normal = 0, Flat = 1, FlatWithShadow = 2 };

enum tnHighlightAppearance : int {
    tnFlat = 0,
    tn3DRaised = 1,
    tn3DSunken = 2,
    tnEdgeEtched = 3,
    tnFlatWithBorder = 4,
};

enum tnHighlightOverBitmap : int { tnCompatible = 0, tnAlways = 1, tnNever = 2 };

// The values jump from 1 to 16, so they cannot serve as a dense range or a table index.
enum tnMenuIconSet : int {
    tnDefault = 0,
    tnOffice2003 = 1,
    tnSkyline = 16,
    tnSunrise = 17,
    tnSnowflakes = 18,
};

enum tnTooltipStyle : int { tnBalloon = 0, tnRectangle = 1 };

enum tnLanguage : int {
    English = 0,
    Korean = 1,
    Japanese = 2,
    Italian = 3,
    French = 4,
    Spanish = 5,
    German = 6,
    ChineseTraditional = 7,
    ChineseSimplified = 8,
    Auto = 9,
    Russian = 10,
};

enum tnDrawStage : int { tnPreErase = 0, tnPostErase = 1, tnPostDraw = 2 };

// The members as the type information names them, blanks and parentheses
// included, for hosts that show or look up the names.
const char* HighlightName(int style);
const char* LanguageName(int language);

}  // namespace torvane
