// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The command executor: what a command number reached through a menu does.
#pragma once

// Runs command `command` of menu `menu` (1 the editor menu, 2 the selected object's menu, 3 the
// game menu; the numbers are in MenuCommands.h). A number that the menu does not define does
// nothing.
void ExecuteCommand(int menu, int command);

// Moves through the current menu with one typed character (see MoveThroughMenu); a command
// reached runs, and menuCommand is 0 again afterwards.
void NavigateMenu(int key);

// Where NavigateMenu sends the commands it reaches: ExecuteCommand unless a test sets another
// (nullptr restores it).
using CommandExecutor = void (*)(int menu, int command);
void SetCommandExecutor(CommandExecutor executor);
