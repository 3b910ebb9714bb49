#include "shell/app_resources.h"

// Outside any namespace: the resources of a static library are registered by hand.
static void RegisterAppResources()
{
    Q_INIT_RESOURCE(zennorith);
}

namespace {

QPixmap LoadPicture(const QString& name)
{
    static const bool registered = (RegisterAppResources(), true);
    (void)registered;
    return QPixmap(":/" + name + ".png");
}

} // namespace

QPixmap LoadToolBarStrip(int resourceId)
{
    return LoadPicture(QString("toolbar_%1").arg(resourceId));
}

QPixmap LoadAppBitmap(int resourceId)
{
    return LoadPicture(QString("bitmap_%1").arg(resourceId));
}

QPixmap LoadAppIcon(int resourceId)
{
    return LoadPicture(QString("icon_%1").arg(resourceId));
}
