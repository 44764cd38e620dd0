#pragma once

#include <QString>

class QLabel;

// The pieces the forum's cells share: plain-text labels named after their outlet, and the
// round author picture, which is always "headicon".
class ForumCellParts
{
public:
    static constexpr int HeadSize = 50;

    static QLabel *label(const QString &objectName, int pixelSize);
    static QLabel *headImage();
    // A post's or reply's text: read, and selectable with the mouse, but no control the
    // keyboard stops at; assistive technology reads it as static text. Its row is as high as
    // its text.
    static QLabel *infoView();
};
