// SPDX-License-Identifier: GPL-2.0-or-later
// A termination signal (SIGTERM, SIGINT, SIGHUP) closes a window through its normal close
// path, so a viewer stopped from outside still cleans up as if its user had closed it.
#pragma once

class TWindow;

// Installs the handlers once per process; later calls move them to another window.
void CloseOnTermination(TWindow& window);
