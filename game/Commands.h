// The command executor: what a command number reached through a menu does.
#pragma once

// Runs command `command` of menu `menu` (1 the editor menu, 2 the selected object's menu, 3 the
// game menu). A number that the menu does not define does nothing.
void ExecuteCommand(int menu, int command);
