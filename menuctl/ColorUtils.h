#pragma once

#include "SystemColors.h"

#include <QColor>

namespace torvane {

// Plain arithmetic on colour values; only TranslateColor resolves system
// colour references, so the others take resolved colours.
void SplitRGB(OleColor color, int& red, int& green, int& blue);
OleColor JoinRGB(int red, int green, int blue);
int ColorDistance(OleColor color1, OleColor color2);
OleColor ScaleColor(OleColor color, float factor);
OleColor DarkenColor(OleColor color);
OleColor LightenColor(OleColor color);
// factor is the weight of the first colour, limited to 0..1.
OleColor BlendColors(OleColor color1, OleColor color2, float factor);
OleColor GetMeanColor(OleColor color1, OleColor color2);
OleColor TranslateColor(OleColor color, const SystemColors& system);
// How far apart two resolved colours are for the eye: the ratio of their
// relative luminances (each plus 0.05), from 1 (alike) to 21 (black and
// white).
double ContrastRatio(OleColor color1, OleColor color2);

QRgb ToQRgb(OleColor resolved);
OleColor FromQRgb(QRgb rgb);

}  // namespace torvane
