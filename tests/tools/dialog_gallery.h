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
