// Resource identifiers shared by the code and the resource script.
#pragma once

#define IDB_BTN_START_NOW    129
#define IDB_BLANK            130
#define IDB_BTN_CANCEL       131
#define IDB_BTN_CUSTOM       132
#define IDB_SCREEN_STARTING  139
#define IDB_SCREEN_NOTICE    140
#define IDB_SCREEN_HINT      141
#define IDB_SCREEN_THANKS    142
#define IDB_DOTS_ALL         145
#define IDB_DOTS_1           146
#define IDB_DOTS_2           147
#define IDB_DOTS_3           148
#define IDB_DOTS_4           149
#define IDB_DOTS_5           150
#define IDB_DOTS_6           151
#define IDB_DOTS_7           152
#define IDB_DOTS_8           153
#define IDB_DOTS_9           154
#define IDB_DOTS_10          155
#define IDB_DOTS_11          156
#define IDB_DOTS_12          157
#define IDB_DOTS_13          158
#define IDB_DOTS_14          159
#define IDB_DOTS_NONE        160
#define IDB_SCREEN_LOGO      175

#define IDS_CLASS_NAME_LOWER 103
#define IDS_INSTALLED_TAIL   104
#define IDS_SEE_GUIDE        105
#define IDS_DEFAULT_TITLE    106
#define IDS_CLASS_NAME       109
#define IDS_ALREADY          162

// The program's own strings of the block that also holds the brand's two (105 and 106): the
// resource script compiles them, and the brand tool writes that block whole. UTF-8.
#define TEXT_CLASS_NAME_LOWER "installer4_win32"
#define TEXT_INSTALLED_TAIL   "がインストールされています。"
#define TEXT_CLASS_NAME       "INSTALLER4_WIN32"
// The name the launcher had when it was first made, which its version block keeps.
#define TEXT_ORIGINAL_FILENAME "installe.exe"

#define IDI_APP              161

// The version block's numbers come from elsewhere: the file version is the launcher's own
// (the file VERSION, through launcher_version.h), the product version is the brand's (brand.h).
