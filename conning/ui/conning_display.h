#pragma once

#include "conning/iconning_display.h"
#include "conning/iconning_layout_target.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CConningIndicators;
class CDispatcher;
class CEvent;
class CToolTipCD;
class IEventTypes;
class QPainter;
class QWidget;

// One composite display: a panel of a given size with a background colour or picture, its window
// interface, the ordered list of its top-level indicators and the fonts they share. Each conning
// channel owns one; it reads its layout file (through the layout reader, of which it is the target),
// links the indicators that name each other, paints them into its own picture, hands them playback
// events and commands, and binds them to the channel's event sources.
class CConningDisplay final : public IConningDisplay, public IConningLayoutTarget
{
public:
    // Fonts are made for this many pixels per inch; by default the screen's.
    explicit CConningDisplay(int dotsPerInch = 0);
    ~CConningDisplay() override;
    CConningDisplay(const CConningDisplay&) = delete;
    CConningDisplay& operator=(const CConningDisplay&) = delete;

    // IConningDisplay
    bool Load(const std::string& folder, const std::string& templateFolder,
              const std::string& fileName) override;
    bool Save(const std::string& folder) override;
    const std::string& GetFileName() const override { return m_fileName; }
    std::vector<IConningIndicator*> GetIndicators() const override;
    void SetIndicatorEvent(const CSourceAddress& reference, const std::string& name) override;
    void ClearEventRefs() override;
    std::vector<std::uint8_t> BuildBindingBlock() const override;
    void BindToChannel(const CChannel& source, CChConning& target) override;

    // IConningLayoutTarget
    void SetInterface(const ConningWindowInterface& window) override;
    // Loads the background picture from the template folder; one that cannot be loaded is reported
    // and forgotten, and the colour is used instead.
    void SetWindowProperties(const ConningWindowProperties& properties) override;
    bool CheckIndicatorName(const std::string& name, bool report) override;
    bool GetFont(FONT_DATA& font) override;
    const std::string& GetTemplateFolder() const override { return m_templateFolder; }
    bool AddIndicator(const ConningBlock& block, int group, GroupSection section) override;
    int AddGroup(const std::string& name, int groupMode) override;
    void SetSectionName(int group, GroupSection section, const std::string& name) override;

    // Reads the layout file of the folder as it stands and links its indicators; false with the
    // reader's text.
    bool ReadLayout(const std::string& folder, const std::string& templateFolder, const std::string& fileName,
                    std::string& errorText);
    // The layout text as Save writes it, before it is scrambled.
    std::string LayoutText() const;
    // The same in its parts: the window's head, then each top-level indicator's block.
    std::vector<std::string> LayoutBlocks() const;
    // Joins the indicators that name each other: labels, owners, groups over their members.
    void LinkIndicators();
    // The display's font for a font description's handle; null for none.
    const QFont* GetFontByHandle(int handle) const;
    static int ParseAlignText(const std::string& text) { return ::ParseAlign(text); }

    // Makes the display's picture at its size.
    void CreateBitmap();
    // Composes the area (background, then the indicators from the last to the first, so that earlier
    // ones lie on top) in the display's picture and copies it to the painter.
    void Paint(QPainter& painter, const QRect& area);
    const QImage& GetBitmap() const { return m_bitmap; }

    void SetShowUnconfigured(int show);
    void AttachAll(QWidget* parent, int attached);
    void ShowNoData();
    void OnPlayStart();
    void OnPlayStop();
    void OnPlayPause();
    // A group gets every event; any other indicator only an event of its reference.
    void DispatchEvent(CEvent* event);
    // Gives the target display's indicator of the same name copies of the indicator's bindings (and,
    // for bars, its scale range).
    void CopyIndicatorEvents(const CConningIndicators& indicator);
    // The first indicator but the excluded one bound to the event type; a group's members before the
    // group. Null when none is.
    CConningIndicators* FindIndicatorByRef(int eventType, const CConningIndicators* excluded) const;
    // The indicator under a point of the display: shown, not a label, not a rotor over its owner; a
    // group only where one of its members lies. Null when none is.
    CConningIndicators* HitTest(int x, int y) const;
    void AddTooltips(CToolTipCD& tooltip) const;
    // The indicator (or group member) of the name; null when none has it.
    CConningIndicators* FindByName(const std::string& name) const;
    const std::vector<std::unique_ptr<CConningIndicators>>& Indicators() const { return m_indicators; }

    const ConningWindowInterface& GetInterface() const { return m_window; }
    const ConningWindowProperties& GetWindowProperties() const { return m_properties; }
    const std::string& GetCaption() const { return m_properties.caption; }
    void SetCaption(const std::string& caption) { m_properties.caption = caption; }
    int GetWidth() const { return m_properties.width; }
    int GetHeight() const { return m_properties.height; }
    const std::string& GetFolder() const { return m_folder; }
    int GetDotsPerInch() const { return m_dotsPerInch; }
    // The registry and the source tree of the program's root; null without one.
    IEventTypes* GetEventTypes() const;
    CDispatcher* GetDispatcher() const;
    // A new number for an indicator of this display.
    int NextId() { return ++m_lastId; }

private:
    // ReadLayout, its failure shown.
    bool ReadOrTell(const std::string& folder, const std::string& templateFolder,
                    const std::string& fileName);

    struct CachedFont
    {
        FONT_DATA description;
        QFont font;
    };

    // A top-level indicator as dispatch looks at it: the reference where the indicator keeps it, or
    // none for a group, which takes every event.
    struct DispatchEntry
    {
        const CSourceAddress* reference;
        CConningIndicators* indicator;
    };

    CConningIndicators* FindGroup(int id) const;
    void AddTopLevel(std::unique_ptr<CConningIndicators> indicator);
    // Every indicator but the groups, members included, in list order (members before their group).
    template <typename Visit> void ForEachBindable(Visit visit) const;
    void LinkLabels(CConningIndicators& indicator);

    int m_dotsPerInch;
    std::string m_folder;
    std::string m_templateFolder;
    // The layout over the current file as it is now: what this display changed since it read or
    // wrote the file, the rest as the file holds it (another pane's display may have written it).
    std::string MergedLayout(const std::string& folder, const std::vector<std::string>& blocks) const;

    // The file last read or written, and the layout this display had then.
    std::filesystem::path m_readPath;
    std::vector<std::string> m_readBlocks;
    std::string m_fileName;
    ConningWindowInterface m_window;
    ConningWindowProperties m_properties;
    QImage m_background;
    QImage m_bitmap;
    std::vector<CachedFont> m_fonts;
    std::vector<std::unique_ptr<CConningIndicators>> m_indicators;
    std::vector<DispatchEntry> m_dispatch;
    int m_lastId = 0;
};

// Installs the maker of the program's composite displays for the conning channels.
void InstallConningDisplayFactory();
