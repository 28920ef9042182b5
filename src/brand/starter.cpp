// launcher-brand init: a new brand folder with a brand.toml that names every key, in the user's
// language. What identifies a maker (version texts, logo, mascot, name, slogan, icon, voices) is
// left for the publisher to fill in, so that a brand made from it carries nothing of the sample
// maker; everything else is there as a comment with the sample's value.
#include "brand/starter.h"

#include <string.h>

#include "brand/files/brand_files.h"
#include "brand/files/output_files.h"

namespace {

// The starter written for every language other than Japanese. The keys that identify a maker are
// empty or point at files the publisher must add, and the optional keys are commented out. Lines
// in this raw string end with LF alone; WriteStarter turns them into CR LF.
const char STARTER_ENGLISH[] = R"toml(# A brand for the launcher, made by launcher-brand init. Fill in every value that is empty or
# names a file you do not have yet, put your files beside this one, then check it:
#   launcher-brand check THIS-FOLDER
# Paths are relative to this folder, and must stay inside it. A key left out (or commented out)
# takes the sample brand's value; the check warns about anything of the sample maker (its name,
# logo, mascot, voices, icon, version texts) your brand would still carry, and a release stops.
# Every key is explained in docs/make-it-yours.md.

[version]
# The version block of launcher.exe (Properties > Details in Explorer).
# original_filename = "setup.exe"   # the name you ship the launcher under
company_name     = ""          # for example "MIRAI SOFT K.K."
file_description = ""          # for example "MIRAI Installer"
product_name     = ""          # for example "MIRAI Office 2026"
legal_copyright  = ""          # for example "Copyright (C) 2026 MIRAI SOFT K.K."
product_version  = "1.0.0.0"   # four numbers from 0 to 65535

[texts]
# The window caption when installer.ini has no [WINDOW] TITLE (code page 932, at most 99 bytes).
default_caption     = ""
# The last line of the "already installed" message when [SWITCH] MSG is not given (at most 255).
installed_last_line = ""

[icon]
# A square picture of 48 x 48 pixels or more (transparency kept), or a .ico of the launcher's
# eight images.
file = "art/icon.png"
small = "art/icon16.png"       # the icon drawn for 16 x 16 pixels (title bar, taskbar)
# fit = "letterbox"            # only for a picture that is not square: "letterbox" or "scale"

[voices]
# WAV or Ogg Vorbis. VOICE01 plays with the logo for up to 4 s, VOICE02 with the notice for up
# to 16 s.
voice01 = "voices/voice01.wav"
voice02 = "voices/voice02.wav"

# Finished pictures, used as they are, in place of those drawn from the parts below. Give one
# only when you have the whole picture; it then hides the parts it would be drawn from.
# [pictures]
# background      = "#FFFFFF"   # what transparency is laid over
# blank           = "pictures/blank.png"             # 500 x 300, the frame alone
# screen_logo     = "pictures/screen_logo.png"       # 500 x 300
# screen_thanks   = "pictures/screen_thanks.png"     # 500 x 300
# screen_notice   = "pictures/screen_notice.png"     # 500 x 300
# screen_hint     = "pictures/screen_hint.png"       # 500 x 300
# screen_starting = "pictures/screen_starting.png"   # 500 x 300
# btn_cancel      = "pictures/btn_cancel.png"        # any size that fits
# btn_start_now   = "pictures/btn_start_now.png"
# btn_custom      = "pictures/btn_custom.png"
# dots_00         = "pictures/dots_00.png"           # 289 x 22; dots_00 to dots_15
# screen_logo = { file = "art/logo-screen.png", fit = "letterbox" }   # another size, fitted

[parts]
logo       = "art/logo.png"    # large on the logo screen, small at the top left of every screen
# logo_small = "art/logo_small.png"   # another picture for the small logo (200 x 24 at most)
mascot     = "art/mascot.png"  # at the top centre of every screen (200 x 80 at most); "" for none
maker_name = ""                # under the slogan on the logo screen; {maker_name} in the texts
slogan     = ""                # above the maker name on the logo screen; "" for none
frame      = "art/frame.png"   # 500 x 300 background of the screens
accent_colour = ""             # "#RRGGBB": slogan, maker name, and the buttons' and lit dots' hue
# dot_lit          = "art/dot_lit.png"  # one dot of the strip, 15 x 15 at most
# dot_unlit        = "art/dot_unlit.png"
# font             = "fonts/MyFont.otf" # default Noto Sans CJK JP
# font_bold        = "fonts/MyFont-Bold.otf"
# font_index       = 0                  # the face in a collection (.ttc)
# text_size        = 17                 # the screen texts, in pixels
# text_colour      = "#000000"
# logo_background  = "#FFFFFF"          # the logo screen's ground
# strip_background = "#FFFFFF"          # the dot strip's ground (left out: the screen shows)

# [parts.backgrounds]            # a screen's own background (500 x 300), with its texts on it
# thanks   = "art/thanks.jpg"    # also logo, notice, hint, starting

# [parts.screens]                # two lines per screen; {maker_name} is your maker_name
# thanks   = ["{maker_name}の製品をご利用いただき、", "まことにありがとうございます。"]
# notice   = ["15秒後にインストールを自動で開始します。", "しばらくお待ちください。"]
# hint     = ["すぐにインストールを開始したいときは", "「今すぐ開始」をクリックしてください。"]
# starting = ["自動インストールを開始します。", "しばらくお待ちください。"]

# [parts.buttons]                # the colours of all three buttons, each one's label and size
# edge         = "#408828"
# top          = "#ECFBDA"
# bottom       = "#96D66C"
# label_colour = "#000000"
# corner       = "#FFFFFF"    # only for square corners of one colour; left out, the screen shows
# cancel    = { label = "中止", size = [101, 33] }
# start_now = { label = "今すぐ開始", size = [161, 33] }
# custom    = { label = "カスタム・インストール", size = [161, 33] }
)toml";

// The Japanese starter carries the same sections and keys, in the same order, as the English one,
// with its comments in Japanese. A key added to one belongs in the other too.
const char STARTER_JAPANESE[] = R"toml(# ランチャーのブランド（launcher-brand init で作成）。空の値と、まだないファイルを指す値を
# すべて自社のものにし、ファイルをこのファイルと同じフォルダーに置いてから、確かめてください:
#   launcher-brand check このフォルダー
# パスはこのフォルダーからの相対パスで、フォルダーの外は指定できません。省いた（または
# コメントにした）キーは見本のブランドの値になります。見本のメーカーのもの（名前、ロゴ、
# マスコット、音声、アイコン、バージョン情報）が残っていると、検査で警告し、リリースは止まります。
# すべてのキーの説明: docs/make-it-yours.ja.md

[version]
# launcher.exe のバージョン情報（エクスプローラーのプロパティ → 詳細）
# original_filename = "setup.exe"   # ランチャーを配布するときのファイル名
company_name     = ""          # 会社名。例: "MIRAI SOFT K.K."
file_description = ""          # ファイルの説明。例: "ミライ インストーラー"
product_name     = ""          # 製品名。例: "ミライ オフィス 2026"
legal_copyright  = ""          # 著作権表示。例: "Copyright (C) 2026 MIRAI SOFT K.K."
product_version  = "1.0.0.0"   # 製品バージョン: 0 から 65535 までの数を四つ

[texts]
# installer.ini に [WINDOW] TITLE がないときのウィンドウのタイトル（コードページ 932 で 99 バイトまで）
default_caption     = ""
# 「すでにインストールされています」のメッセージの最終行（[SWITCH] MSG がないとき。255 バイトまで）
installed_last_line = ""

[icon]
# 48 x 48 ピクセル以上の正方形の画像（透明部分は残ります）、またはランチャー用の 8 画像の .ico
file = "art/icon.png"
small = "art/icon16.png"       # 16 x 16 ピクセル用に描いたアイコン（タイトルバー、タスクバー）
# fit = "letterbox"            # 正方形でない画像のときだけ: "letterbox" または "scale"

[voices]
# WAV または Ogg Vorbis。VOICE01 はロゴの画面で最大 4 秒、VOICE02 はお知らせの画面で最大 16 秒
voice01 = "voices/voice01.wav"
voice02 = "voices/voice02.wav"

# 完成画像。下の部品から描く代わりに、そのまま使います。画像全体があるときだけ指定してください。
# 指定すると、その画像を描くための部品は使われなくなります。
# [pictures]
# background      = "#FFFFFF"   # 透明部分の下に敷く色
# blank           = "pictures/blank.png"             # 500 x 300、枠だけの画像
# screen_logo     = "pictures/screen_logo.png"       # 500 x 300
# screen_thanks   = "pictures/screen_thanks.png"     # 500 x 300
# screen_notice   = "pictures/screen_notice.png"     # 500 x 300
# screen_hint     = "pictures/screen_hint.png"       # 500 x 300
# screen_starting = "pictures/screen_starting.png"   # 500 x 300
# btn_cancel      = "pictures/btn_cancel.png"        # 収まる大きさなら自由
# btn_start_now   = "pictures/btn_start_now.png"
# btn_custom      = "pictures/btn_custom.png"
# dots_00         = "pictures/dots_00.png"           # 289 x 22。dots_00 から dots_15 まで
# screen_logo = { file = "art/logo-screen.png", fit = "letterbox" }   # 大きさの違う画像を合わせる

[parts]
logo       = "art/logo.png"    # ロゴの画面の中央に大きく、各画面の左上に小さく描きます
# logo_small = "art/logo_small.png"   # 左上の小さいロゴを別の画像にするとき（200 x 24 まで）
mascot     = "art/mascot.png"  # 各画面の上部中央（200 x 80 まで）。マスコットがなければ ""
maker_name = ""                # ロゴの画面のスローガンの下。文字列の {maker_name} もこの名前です
slogan     = ""                # ロゴの画面のメーカー名の上。スローガンがなければ ""
frame      = "art/frame.png"   # 各画面の背景 500 x 300
accent_colour = ""             # "#RRGGBB": スローガン、メーカー名、ボタンと点灯したドットの色合い
# dot_lit          = "art/dot_lit.png"  # ドットの帯の点灯したドット 1 個（15 x 15 まで）
# dot_unlit        = "art/dot_unlit.png"
# font             = "fonts/MyFont.otf" # 既定値: Noto Sans CJK JP
# font_bold        = "fonts/MyFont-Bold.otf"
# font_index       = 0                  # フォントコレクション（.ttc）の中の書体の番号
# text_size        = 17                 # 画面の文字の大きさ（ピクセル）
# text_colour      = "#000000"
# logo_background  = "#FFFFFF"          # ロゴの画面の地の色
# strip_background = "#FFFFFF"          # ドットの帯の地の色（省くと画面が透けて見えます）

# [parts.backgrounds]            # 画面ごとの背景（500 x 300）。その画面の文字をその上に描きます
# thanks   = "art/thanks.jpg"    # logo、notice、hint、starting も同じ

# [parts.screens]                # 画面ごとに 2 行。{maker_name} は上の maker_name です
# thanks   = ["{maker_name}の製品をご利用いただき、", "まことにありがとうございます。"]
# notice   = ["15秒後にインストールを自動で開始します。", "しばらくお待ちください。"]
# hint     = ["すぐにインストールを開始したいときは", "「今すぐ開始」をクリックしてください。"]
# starting = ["自動インストールを開始します。", "しばらくお待ちください。"]

# [parts.buttons]                # 三つのボタンの色と、それぞれのラベルと大きさ
# edge         = "#408828"
# top          = "#ECFBDA"
# bottom       = "#96D66C"
# label_colour = "#000000"
# corner       = "#FFFFFF"    # 角を 1 色の四角にするときだけ。省くと画面が透けて見えます
# cancel    = { label = "中止", size = [101, 33] }
# start_now = { label = "今すぐ開始", size = [161, 33] }
# custom    = { label = "カスタム・インストール", size = [161, 33] }
)toml";

}  // namespace

// LANG_JA selects the Japanese text, and any other Language value selects the English one.
const char* StarterToml(Language language)
{
    return language == LANG_JA ? STARTER_JAPANESE : STARTER_ENGLISH;
}

// The steps run in a fixed order: refuse an existing brand.toml, refuse a non-folder path, make
// the folders, then write the file. `result.problem` names the first step that stops, and
// `result.reason` holds the failing call's text.
StarterResult WriteStarter(const std::string& folder, Language language)
{
    StarterResult result;
    // `result.file` names brand.toml for every outcome except a folder that cannot be made, which
    // replaces it with that folder's path.
    std::string toml = JoinPath(folder, "brand.toml");
    result.file = toml;
    // Checked before anything is made, so init never overwrites a brand and creates no folders
    // when it refuses.
    if (PathExists(toml)) {
        result.problem = STARTER_EXISTS;
        return result;
    }
    // A plain file at the folder's path is refused here, before MakeFolders would fail on it.
    if (PathExists(folder) && !IsFolder(folder)) {
        result.problem = STARTER_NOT_FOLDER;
        return result;
    }
    // The empty entry stands for the brand folder itself, which is made first, then art and voices
    // inside it. These match the relative paths the starter's keys use.
    for (const char* sub : {"", "art", "voices"}) {
        std::string made = sub[0] ? JoinPath(folder, sub) : folder;
        // MakeFolders returns an empty string on success and a reason otherwise.
        result.reason = MakeFolders(made);
        if (!result.reason.empty()) {
            result.problem = STARTER_WRITE_FAILED;
            // The path reported is the folder that could not be made, not brand.toml.
            result.file = made;
            return result;
        }
    }
    // CR LF line ends, as Windows editors write them: Notepad before Windows 10 1809 shows a
    // file of LF line ends as one long line. brand.toml is read with either.
    std::string text;
    // Each LF becomes CR LF, so "a\nb" is written as "a\r\nb". The starter texts hold no CR, so no
    // line end is doubled.
    for (const char* c = StarterToml(language); *c != '\0'; ++c) text += *c == '\n' ? "\r\n" : std::string(1, *c);
    // Written under a new name of its own and renamed, so that brand.toml is whole or not
    // there; the rename goes only where nothing is by then, so that a brand.toml that appeared
    // meanwhile is left as it is.
    std::string temporary;
    // Writes the text under a fresh name beside brand.toml and returns that name in `temporary`.
    // An empty reason means the write succeeded.
    result.reason = WriteNewFileBeside(toml, (const uint8_t*)text.data(), text.size(), &temporary);
    if (result.reason.empty()) {
        // Fails, rather than replacing, when brand.toml exists by the time of the rename.
        result.reason = RenameNoReplace(temporary, toml);
        if (!result.reason.empty()) {
            // The temporary file is removed whatever made the rename fail, so no stray file is
            // left beside brand.toml.
            RemoveFile(temporary);
            // A brand.toml that appeared in the meantime is reported just as one found at the
            // start would be, with the rename's reason cleared.
            if (PathExists(toml)) {
                result.problem = STARTER_EXISTS;
                result.reason.clear();
                return result;
            }
        }
    }
    // What is left is a failed write, or a failed rename with no brand.toml present. Both are
    // write failures, and `result.file` still names brand.toml.
    if (!result.reason.empty()) result.problem = STARTER_WRITE_FAILED;
    return result;
}
