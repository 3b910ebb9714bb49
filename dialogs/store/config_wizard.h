#pragma once

class IZennorith;
class QWidget;

// The options wizard "Zennorith configuration" over the parent: the folders page, the modules'
// pages in the root's order, the closing page. After Finish the root takes the page's folders and
// the pages store what they keep; true then. The modules keep their pages.
bool RunConfigWizard(IZennorith& root, QWidget* parent);
// The wizard's object name.
inline constexpr const char* kConfigWizardName = "optionsWizard";

// Fills the root's page registry with the wizard pages the user interface has for modules.
void RegisterConfigPages(IZennorith& root);
