#pragma once

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

// Grabs widgets offscreen into PNG files in a temporary directory of the test and reads them
// back, so that pixels are probed in what was written.
class COffscreenGrab
{
public:
    QImage Grab(QWidget& widget, const QString& name)
    {
        const QString path = m_dir.filePath(name + ".png");
        if (!widget.grab().save(path, "PNG")) {
            return {};
        }
        return QImage(path);
    }

private:
    QTemporaryDir m_dir;
};
