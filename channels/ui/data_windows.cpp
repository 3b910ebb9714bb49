/*
 * Gives the view-class registry a factory for each window class name, and the channels a way from
 * a window to its text lines.
 */
#include "channels/ui/data_windows.h"

#include "channels/ui/msg_view.h"
#include "channels/ui/picture_view.h"
#include "channels/ui/pxovq_text_view.h"
#include "channels/ui/text_view.h"
#include "channels/window_lines.h"
#include "core/view_classes.h"

namespace {

template <typename Window> ViewFactory Factory()
{
    // The channel and the number are ignored: the window gets only its parent, and joins the
    // frame's channel later, in Create.
    return [](CChannel*, int, QWidget* parent) -> QWidget* { return new Window(parent); };
}

CTextLineBuffer* TextViewLines(QWidget* window)
{
    // Classes derived from CTextView, such as CMsgView, pass this cast too.
    auto* text = qobject_cast<CTextView*>(window);
    return text ? &text->GetLineBuffer() : nullptr;
}

} // namespace

void RegisterDataWindows(IViewClasses& viewClasses)
{
    viewClasses.SetViewFactory("NULL", Factory<CTextView>());
    viewClasses.SetViewFactory("TEXT", Factory<CTextView>());
    viewClasses.SetViewFactory("MESSAGES", Factory<CMsgView>());
    viewClasses.SetViewFactory("PXOVQ", Factory<CPxovqTextView>());
    viewClasses.SetViewFactory("PICTURE", Factory<CPictureView>());
    SetWindowLinesLookup(TextViewLines);
}
