/*
 * Picks the pictures that switch sources show for no data, state 1 and state 0, for one source or
 * for all together, beside the page's colours. OnInitPage has to run first: it takes the shared
 * picture table and fills the three combo boxes in state order, so that a combo index is a state
 * number. m_selection then calls Load and Commit with an entry that is either a CESrc address or
 * kAllItems. An index of -1 means that nothing is chosen.
 */
#include "dialogs/properties/prop_switch_view.h"

#include "channels/channel.h"
#include "dialogs/znr_dialog.h"
#include "events/src_event.h"
#include "instruments/ui/switch_states.h"
#include "shell/controls/bitmap_picker_combo.h"
#include "shell/controls/ext_list_ctrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// What "All items" stands for.
constexpr quintptr kAllItems = quintptr(-1);

} // namespace

CPropSwitchView::CPropSwitchView(QWidget* parent)
    : CPropColorPairPage(kPageId, "Switch view", parent), m_list(MakeSourceList(1186)),
      m_selection(*m_list, {.enable = [this](bool enable) { EnablePictureLists(enable); },
                            .commit = [this](quintptr entry) { Commit(entry); },
                            .load = [this](quintptr entry) { Load(entry); }})
{
    BindColors(m_values.digit.background, m_values.digit.text, m_values.digit.fontIndex);
    auto* lists = new QGridLayout;
    // The order is that of Pictures: no data, state 1, state 0. Load and Commit rely on it when
    // they use positions 0 to 2.
    const char* labels[] = {"no data", "state = 1", "state = 0"};
    for (std::size_t i = 0; i < m_pictureLists.size(); ++i) {
        m_pictureLists[i] = new CBitmapPickerCombo(this);
        m_pictureLists[i]->setObjectName(QString::number(kPictureLists[i]));
        lists->addWidget(MakeLabel(labels[i]), 0, int(i));
        lists->addWidget(m_pictureLists[i], 1, int(i));
    }
    // Hidden and disabled, but still created because DoDataExchange looks it up; showTitles passes
    // through it.
    QCheckBox* titles = MakeCheck(1047, "Show sub channel titles");
    titles->setEnabled(false);
    titles->hide();
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_list);
    page->addLayout(lists);
    page->addLayout(MakeColorBlock());
    page->addWidget(MakeCheck(1048, "Bold"));
    page->addLayout(MakeDefaultButtons());
}

CPropSwitchView::~CPropSwitchView()
{
    // A page that was never initialised has not acquired the table and must not release it.
    if (m_statesTaken) {
        CSwitchStates::Shared().Release();
    }
}

// Gives for each position the number that all sources share, or -1 where they differ: {2, 5, 1}
// and {2, 7, 1} merge to {2, -1, 1}. Without sources all three are -1.
CPropSwitchView::Pictures CPropSwitchView::MergePictures(const std::vector<const CSwitchSettings*>& sources)
{
    Pictures merged{-1, -1, -1};
    for (std::size_t position = 0; position < merged.size(); ++position) {
        // The flag tells the first source apart from a stored -1. Testing for -1 instead would
        // turn -1 followed by 3 into 3, though the two differ.
        bool set = false;
        for (const CSwitchSettings* settings : sources) {
            const int number = std::array<int, 3>{settings->noDataPicture, settings->stateOnePicture,
                                                  settings->stateZeroPicture}[position];
            if (!set) {
                merged[position] = number;
                set = true;
            } else if (merged[position] != number) {
                merged[position] = -1;
                break;
            }
        }
    }
    return merged;
}

// A -1 leaves that position alone, so the mixed values found by MergePictures survive an unchanged
// commit: {4, -1, -1} sets the no-data picture everywhere and nothing else.
void CPropSwitchView::SetAllPictures(const Pictures& chosen, const std::vector<CSwitchSettings*>& sources)
{
    for (CSwitchSettings* settings : sources) {
        std::int32_t* numbers[] = {&settings->noDataPicture, &settings->stateOnePicture,
                                   &settings->stateZeroPicture};
        for (std::size_t position = 0; position < chosen.size(); ++position) {
            if (chosen[position] != -1) {
                *numbers[position] = chosen[position];
            }
        }
    }
}

bool CPropSwitchView::OnApply()
{
    // 0 means no entry is selected. Commit checks nothing, so applying can't fail.
    if (m_selection.Selected() != 0) {
        Commit(m_selection.Selected());
    }
    return true;
}

// The pictures exist while someone holds the shared table: the page holds it while it lives, so
// every state it lists has its picture.
void CPropSwitchView::OnInitPage()
{
    CSwitchStates& states = CSwitchStates::Shared();
    // The flag keeps repeated initialisation to one Acquire, matching the one Release in the
    // destructor.
    if (!m_statesTaken) {
        states.Acquire();
        m_statesTaken = true;
    }
    m_pictures.clear();
    for (int state = 0; state < CSwitchStates::kCount; ++state) {
        const QImage* picture = states.GetPicture(state);
        // A missing picture still takes a place, as an empty pixmap, so positions keep matching
        // state numbers.
        m_pictures.push_back(picture ? QPixmap::fromImage(*picture) : QPixmap());
    }
    // The combo boxes receive addresses of the pixmaps, so m_pictures is filled completely before
    // this loop and must not change while they use them.
    for (CBitmapPickerCombo* list : m_pictureLists) {
        for (int state = 0; state < CSwitchStates::kCount; ++state) {
            list->AddBitmap(&m_pictures[std::size_t(state)], CSwitchStates::GetText(state));
        }
        list->setCurrentIndex(-1);
    }
    FillList();
    EnablePictureLists(false);
    UpdateData(false);
}

bool CPropSwitchView::DoDataExchange(DataExchange exchange)
{
    DDX_Check(exchange, Item<QCheckBox>(1047), m_values.showTitles);
    DDX_Check(exchange, Item<QCheckBox>(1048), m_values.digit.bold);
    return ExchangeColors(exchange);
}

// Leaves out null sources and those without switch settings, which is why Load and Commit use the
// settings without a null check.
std::vector<CESrc*> CPropSwitchView::SwitchSources() const
{
    std::vector<CESrc*> sources;
    if (m_channel) {
        for (CESrc* source : m_channel->GetEvents()) {
            if (source && source->GetSwitchSettings()) {
                sources.push_back(source);
            }
        }
    }
    return sources;
}

void CPropSwitchView::FillList()
{
    std::vector<ListEntry> entries{{"All items", kAllItems}};
    for (CESrc* source : SwitchSources()) {
        entries.push_back(SourceEntry(source));
    }
    m_selection.Fill(entries);
}

void CPropSwitchView::EnablePictureLists(bool enable)
{
    for (CBitmapPickerCombo* list : m_pictureLists) {
        list->setEnabled(enable);
    }
}

void CPropSwitchView::Load(quintptr entry)
{
    // kAllItems is no address, so it has to be sorted out before the entry is cast to a source.
    if (entry == kAllItems) {
        std::vector<const CSwitchSettings*> settings;
        for (const CESrc* source : SwitchSources()) {
            settings.push_back(source->GetSwitchSettings());
        }
        Choose(MergePictures(settings));
        return;
    }
    const CSwitchSettings* settings = reinterpret_cast<CESrc*>(entry)->GetSwitchSettings();
    Choose({settings->noDataPicture, settings->stateOnePicture, settings->stateZeroPicture});
}

// For a single source all three numbers are written, -1 included; for All items a -1 means no
// change.
void CPropSwitchView::Commit(quintptr entry)
{
    const Pictures chosen = Chosen();
    if (entry == kAllItems) {
        std::vector<CSwitchSettings*> settings;
        for (CESrc* source : SwitchSources()) {
            settings.push_back(source->GetSwitchSettings());
        }
        SetAllPictures(chosen, settings);
        return;
    }
    CSwitchSettings* settings = reinterpret_cast<CESrc*>(entry)->GetSwitchSettings();
    settings->noDataPicture = chosen[0];
    settings->stateOnePicture = chosen[1];
    settings->stateZeroPicture = chosen[2];
}

CPropSwitchView::Pictures CPropSwitchView::Chosen() const
{
    return {m_pictureLists[0]->currentIndex(), m_pictureLists[1]->currentIndex(),
            m_pictureLists[2]->currentIndex()};
}

void CPropSwitchView::Choose(const Pictures& pictures)
{
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int number = pictures[i];
        // A stored number outside the table shows as no choice.
        m_pictureLists[i]->setCurrentIndex(number >= 0 && number < CSwitchStates::kCount ? number : -1);
    }
}
