#pragma once

// Reading a printed PDF back with poppler's tools: its page count, its text
// and where each word landed (pdftotext -bbox), as a user would find them on
// paper.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

#include "support/WaitLimit.h"

namespace orvik::test {

inline QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(kantibo::test::kWaitLimitMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPages(const QString& path) {
    const QRegularExpressionMatch m = QRegularExpression(R"(Pages:\s+(\d+))").match(RunTool("pdfinfo", {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline QString PdfPageText(const QString& path, int page) {
    return RunTool("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
}

inline QString PdfText(const QString& path) { return RunTool("pdftotext", {"-layout", path, "-"}); }

// A word of a page as pdftotext places it, in points from the top-left.
struct PdfWord {
    double xMin, yMin, xMax, yMax;
    QString text;
};

// A page's size in points and its words.
struct PdfSheet {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

// The pages of a PDF as pdftotext -bbox lays them out; `extra` narrows the
// run (-f, -l).
inline std::vector<PdfSheet> PdfSheets(const QString& path, const QStringList& extra = {}) {
    const QString html = RunTool("pdftotext", QStringList{"-bbox"} + extra + QStringList{path, "-"});
    std::vector<PdfSheet> sheets;
    auto it = QRegularExpression(
                  R"re(<page width="([\d.]+)" height="([\d.]+)">|)re"
                  R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re")
                  .globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0) {
            sheets.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!sheets.empty()) {
            sheets.back().words.push_back({m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5).toDouble(),
                                           m.captured(6).toDouble(), m.captured(7)});
        }
    }
    return sheets;
}

inline std::vector<PdfWord> PdfWords(const QString& path, int page) {
    const QString n = QString::number(page);
    const std::vector<PdfSheet> sheets = PdfSheets(path, {"-f", n, "-l", n});
    return sheets.empty() ? std::vector<PdfWord>{} : sheets.front().words;
}

}  // namespace orvik::test
