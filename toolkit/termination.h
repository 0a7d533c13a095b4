// SPDX-License-Identifier: GPL-2.0-or-later
// A termination signal (SIGTERM, SIGINT, SIGHUP) closes a window through its normal close
// path, so a viewer stopped from outside still cleans up as if its user had closed it; the
// program then ends by that signal. Handlers follow the tree's rule (README, Developing).
#pragma once

class TWindow;

// Installs the handlers, where the action is the default, for as long as the Qt application
// lives; later calls move them to another window.
void CloseOnTermination(TWindow& window);

// After the application is gone: ends the program by the termination signal that closed its
// window, with the default action restored; returns when no signal came.
void EndByCaughtSignal();
