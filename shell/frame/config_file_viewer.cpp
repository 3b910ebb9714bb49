/*
 * Shows a text file in a read-only window, which Load fills with either the file's text or the
 * reason it could not be read.
 */
#include "shell/frame/config_file_viewer.h"

#include "platform/codepage.h"
#include "platform/path_text.h"
#include "platform/text_line_reader.h"

#include <QFontDatabase>
#include <cstring>

CConfigFileViewer::CConfigFileViewer(const std::string& name, QWidget* owner)
    : QPlainTextEdit(owner), m_name(name)
{
    // Without this flag a widget with an owner would be drawn inside it.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setWindowTitle(FromCp1252(name));
    resize(640, 480);
}

bool CConfigFileViewer::Load(const std::string& path)
{
    CTextLineReader reader(path);
    std::string text;
    std::string line;
    while (reader.Next(line)) {
        text += line;
        text += '\n';
    }
    // Next ends the loop on failure as well as at the end of the file, so a partly read text is
    // dropped here.
    if (reader.GetError() != 0) {
        setPlainText(PathText(path) + ": " + FromMessageText(std::strerror(reader.GetError())));
        return false;
    }
    setPlainText(FromCp1252(text));
    return true;
}
