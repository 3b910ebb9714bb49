#pragma once

#include "channels/ui/base_wnd.h"
#include "channels/ui/picture_loader.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class QScrollBar;

// The recorded pictures of a channel, scaled to the window or at their real size. Each picture is
// decoded on the window's loader thread: the channel hands the next picture over as PREPARE while
// the current one is shown, and UPDATE takes it without decoding it again.
class CPictureView : public CBaseWnd
{
    Q_OBJECT

public:
    static constexpr QRgb kBackground = qRgb(96, 96, 96);
    static constexpr QRgb kEmptyText = qRgb(64, 192, 64);
    static constexpr const char* kNotAvailable = "Picture is Not available";

    explicit CPictureView(QWidget* frame, PictureDecoder decoder = DecodePictureFile);
    ~CPictureView() override;

    // The "Shrink to fit" and "Enlarge to fit" options of the application, read at each full-screen
    // decision; on and off until the application gives its own.
    static void SetFitOptions(const bool* shrinkToFit, const bool* enlargeToFit);

    void Create() override;
    bool SupportsSysCommand(int command) const override;
    void OnCaptionModeChanged(bool fullScreen) override;
    QSize GetPreferredSize() const override;
    void OnEvent(CEvent* event) override;
    void SetSizeIndex(int sizeIndex) override;

    // What the window shows, for its tests: the message over the picture (or the empty window's
    // text), the rectangle the picture is drawn into, and whether it is drawn unscaled.
    std::string GetShownText() const;
    QRect GetPictureRect() const;
    bool IsActualSize() const { return m_actualSize; }
    QSize GetPictureSize() const { return m_pictureSize; }
    // How long a load is awaited before the window goes on with the picture it has.
    void SetLoadWaitLimit(std::chrono::milliseconds limit) { m_waitLimit = limit; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void StartLoad();
    void EndThread();
    bool Request(const std::string& name);
    void TakePicture(bool show);
    // The picture of the name decoded, unless the loader has it already, and taken.
    void Load(const std::string& name, bool show);
    std::string DataFolder() const;
    void PaintScaled(QPainter& painter);
    void PaintActualSize(QPainter& painter);
    void PlaceScrollBars();

    bool m_actualSize = false;
    QImage m_scaledCache;
    std::unique_ptr<CPictureLoader> m_loader;
    PICTURE_DATA m_current;
    // The last picture named while brought to a time, not yet decoded.
    std::optional<std::string> m_held;
    QSize m_pictureSize{400, 200};
    bool m_busy = false;
    std::chrono::milliseconds m_waitLimit{20000};
    QScrollBar* m_hBar;
    QScrollBar* m_vBar;
};
