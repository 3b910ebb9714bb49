#pragma once

class IViewClasses;

// Registers every data-window factory of the program with the view-class registry. The program's
// start-up and the test programs call this one function, so a window kind is offered wherever its
// factory is known and nowhere else.
void RegisterWindowFactories(IViewClasses& viewClasses);
