#pragma once

#include <QString>

class QLabel;
class QPlainTextEdit;

// The pieces the forum's cells share: plain-text labels named after their outlet, and the
// round author picture, which is always "headicon".
class ForumCellParts
{
public:
    static constexpr int HeadSize = 50;

    static QLabel *label(const QString &objectName, int pixelSize);
    static QLabel *headImage();
    // A read-only text view that does not scroll: its row is as high as its text.
    static QPlainTextEdit *infoView();
};
