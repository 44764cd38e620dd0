#include "Theme.h"

#include "Image.h"

#include <QFile>
#include <QStyle>
#include <QWidget>

// The sheet lives in a resource file of a static library: register it once before use (the
// macro may not stand inside a namespace).
static void initThemeResources()
{
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(theme);
    }
}

QColor Theme::color(Role role)
{
    switch (role) {
    case Brand:
        return QColor(0x38, 0xad, 0x56);
    case SystemTint:
        return QColor(0x00, 0x7a, 0xff);
    case TabTitle:
        return QColor(0x92, 0x92, 0x92);
    case BarBackground:
        return QColor(0xf7, 0xf7, 0xf7);
    case BarShadow:
        return QColor(0xc8, 0xc8, 0xc8);
    case Dim:
        return QColor(0, 0, 0, 90);
    case HudBackground:
        return QColor(0, 0, 0, 160);
    case Disclosure:
        return QColor(0xc7, 0xc7, 0xcc);
    case Separator:
        return QColor(0xe0, 0xe0, 0xe0);
    case ListLine:
        return QColor(0xe6, 0xe6, 0xe6);
    case RowLine:
        return QColor(0xe3, 0xe3, 0xe3);
    case DetailText:
        return QColor(0x99, 0x99, 0x99);
    case HoursBadge:
        return QColor(0x00, 0xc8, 0x9b);
    case PressedShade:
        return QColor(0, 0, 0, 40);
    case MapGround:
        return QColor(0xf2, 0xef, 0xe9);
    case MapGrid:
        return QColor(0xdd, 0xd8, 0xcf);
    case MapUser:
        return QColor(0x1e, 0x88, 0xe5);
    case MapLabel:
        return QColor(0xff, 0xff, 0xff, 230);
    case PinRed:
        return QColor(0xe5, 0x39, 0x35);
    case PinGreen:
        return QColor(0x43, 0xa0, 0x47);
    case PinPurple:
        return QColor(0x8e, 0x44, 0xad);
    case CameraGround:
        return QColor(0x10, 0x10, 0x10);
    case BalanceGround:
        return QColor(0xff, 0xfe, 0xdd);
    case NoticeRed:
        return QColor(0xff, 0x00, 0x00);
    case BarShade:
        return QColor(0, 0, 0, 140);   // a white picture under it becomes a mid grey
    case FocusRing:
        return QColor(0x0b, 0x3a, 0x1c);
    case FocusRingOnDark:
        return QColor(0xff, 0xff, 0xff);
    }
    return {};
}

QString Theme::styleSheet()
{
    initThemeResources();
    Image::registerResources();   // the sheet draws some bundled pictures
    QFile file(QStringLiteral(":/theme/velmora.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void Theme::setRole(QWidget *widget, const char *role)
{
    const QString name = QString::fromLatin1(role);
    if (!widget || widget->property("role").toString() == name)
        return;
    widget->setProperty("role", name);
    // The sheet matches a widget when it is polished; one polished before needs it again.
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}
