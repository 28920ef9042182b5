// What the launcher keeps of installer.ini's window and link values: buffer widths and defaults.
#pragma once

enum {
    TITLE_WIDTH = 100,       // [WINDOW] TITLE: the caption keeps at most 99 bytes
    LINK_VALUE_WIDTH = 256,  // [LINK] INSTALL and CUSTUM: at most 255 bytes reach the installer
    DEFAULT_CLIENT_WIDTH = 500,
    DEFAULT_CLIENT_HEIGHT = 300
};

// A configured client size as read from [WINDOW]; 0 or less has no use for a picture window
// and stands for the default.
int ClientSizeOrDefault(unsigned configured, int def);
