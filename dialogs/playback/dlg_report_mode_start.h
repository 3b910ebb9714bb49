/*
 * Declares the dialog that adds a writing step, a file name and a locale switch to the range and
 * sources of its base class; the caller sets the public members beforehand and reads them
 * afterwards.
 */
#pragma once

#include "dialogs/playback/range_sources_dialog.h"

#include <string>

class QScrollBar;

// "Play to file": the range, the sources, the writing step and the file of a report.
class CDlgReportModeStart : public CRangeSourcesDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 253;
    static constexpr int kStepId = 1214;
    static constexpr int kSpinId = 1215;
    static constexpr int kFileId = 1204;
    static constexpr int kBrowseId = 1216;
    static constexpr int kLocaleId = 1217;
    // In seconds; the typed step and the scroll bar share these limits.
    static constexpr int kMinStep = 1;
    static constexpr int kMaxStep = 600;

    CDlgReportModeStart(CTimeValue dataStart, CTimeValue dataEnd, CTimeValue visibleStart,
                        CTimeValue visibleEnd, QWidget* parent = nullptr);

    int m_step = 1;
    std::string m_fileName;
    int m_locale = 0;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    void OnBrowse();

    QScrollBar* m_spin;
};
