#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class CZennorith;
class GalleryStore;

// A modal dialog's opener returns what DoModal returned; a modeless one's returns the dialog shown.
using Opener = std::function<int()>;
using ModelessOpener = std::function<std::unique_ptr<QWidget>()>;

struct GalleryOpeners
{
    std::map<int, Opener> modal;
    std::map<int, ModelessOpener> modeless;
};

// Each family of dialogs adds its openers here, from a file of its own.
void AddStoreOpeners(GalleryOpeners& openers, CZennorith& root, const GalleryStore& store);
void AddConningOpeners(GalleryOpeners& openers, CZennorith& root);
void AddWindowDialogOpeners(GalleryOpeners& openers, CZennorith& root, const GalleryStore& store);
void AddPlaybackSetupOpeners(GalleryOpeners& openers, CZennorith& root, const GalleryStore& store);
void AddPlaybackPagesOpeners(GalleryOpeners& openers, CZennorith& root, const GalleryStore& store);
// Source mounting and export dialogs, and the small dialogs no command opens.
void AddSourceDialogOpeners(GalleryOpeners& openers, CZennorith& root);
void AddPropertySheetOpeners(GalleryOpeners& openers, CZennorith& root);
// The demo maker's dialogs and its wizard's pages; false, saying so, when the root has no demo maker.
bool AddDemoMakerOpeners(GalleryOpeners& openers, CZennorith& root);
