#pragma once

class IZennorith;

// Registers every module dialog of the program with the root's module-dialog seam. The program's
// start-up calls this one function, so a module finds each of its dialogs wherever the program runs.
void RegisterModuleDialogs(IZennorith& root);
