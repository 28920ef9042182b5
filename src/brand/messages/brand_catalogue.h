// Every message of launcher-brand, in English and in Japanese (UTF-8), with the same {name}
// placeholders in both: MESSAGE(id, english, japanese), included where MESSAGE is defined
// (brand_messages.h, brand_messages.cpp). Japanese wording: です・ます; file names, keys of
// brand.toml, resource names and values as they are; "{file}: " opens a message about a file in
// both languages, so that a line is found by its file.
MESSAGE(MSG_LEVEL_ERROR,
    "error",
    "エラー")
MESSAGE(MSG_LEVEL_WARNING,
    "warning",
    "警告")
MESSAGE(MSG_SUMMARY_FAILED,
    "{errors} error(s), {warnings} warning(s): nothing was written.",
    "エラー {errors} 件、警告 {warnings} 件: 何も書き込んでいません。")
MESSAGE(MSG_SUMMARY_FAILED_STRICT,
    "{errors} error(s), {warnings} warning(s) taken as errors (--warnings-as-errors): nothing "
    "was written.",
    "エラー {errors} 件、警告 {warnings} 件（--warnings-as-errors によりエラーとして扱います"
    "）: 何も書き込んでいません。")
MESSAGE(MSG_SUMMARY_CHECKED,
    "{errors} error(s), {warnings} warning(s).",
    "エラー {errors} 件、警告 {warnings} 件。")
MESSAGE(MSG_SUMMARY_CHECKED_STRICT,
    "{errors} error(s), {warnings} warning(s) taken as errors (--warnings-as-errors).",
    "エラー {errors} 件、警告 {warnings} 件（--warnings-as-errors によりエラーとして扱います"
    "）。")
MESSAGE(MSG_SUMMARY_BUILT,
    "{warnings} warning(s); the converted brand is in {out} (preview: {preview}).",
    "警告 {warnings} 件。変換したブランドは {out} にあります（プレビュー: {preview}）。")
MESSAGE(MSG_CLI_USAGE_MAIN,
    "usage: launcher-brand [-h] [--lang ja|en] [--encoding cp932|utf-8] COMMAND ...\n",
    "使い方: launcher-brand [-h] [--lang ja|en] [--encoding cp932|utf-8] COMMAND ...\n")
MESSAGE(MSG_CLI_USAGE_INIT,
    "usage: launcher-brand init [-h] brand\n",
    "使い方: launcher-brand init [-h] brand\n")
MESSAGE(MSG_CLI_USAGE_CHECK,
    "usage: launcher-brand check [-h] [--allow-sample KINDS] [--forbid-sample]\n"
    "                            [--warnings-as-errors]\n"
    "                            brand\n",
    "使い方: launcher-brand check [-h] [--allow-sample KINDS] [--forbid-sample]\n"
    "                             [--warnings-as-errors]\n"
    "                             brand\n")
MESSAGE(MSG_CLI_USAGE_BUILD,
    "usage: launcher-brand build [-h] --out OUT [--no-res] [--no-preview]\n"
    "                            [--warnings-as-errors] [--allow-sample KINDS]\n"
    "                            [--forbid-sample] [--quiet]\n"
    "                            brand\n",
    "使い方: launcher-brand build [-h] --out OUT [--no-res] [--no-preview]\n"
    "                             [--warnings-as-errors] [--allow-sample KINDS]\n"
    "                             [--forbid-sample] [--quiet]\n"
    "                             brand\n")
MESSAGE(MSG_CLI_USAGE_APPLY,
    "usage: launcher-brand apply [-h] --exe EXE --out OUT [--warnings-as-errors]\n"
    "                            [--allow-sample KINDS] [--forbid-sample]\n"
    "                            brand\n",
    "使い方: launcher-brand apply [-h] --exe EXE --out OUT [--warnings-as-errors]\n"
    "                             [--allow-sample KINDS] [--forbid-sample]\n"
    "                             brand\n")
MESSAGE(MSG_CLI_HELP_MAIN,
    "\n"
    "Make the launcher yours: check a brand folder, convert it into the launcher's resources with "
    "a preview, or brand a built launcher.exe.\n"
    "\n"
    "positional arguments:\n"
    "  COMMAND\n"
    "    init        start a brand folder: a brand.toml with every key, to fill in\n"
    "    check       check a brand folder and show what would be made\n"
    "    build       check and convert a brand folder, with a preview\n"
    "    apply       write a branded copy of a built launcher.exe\n"
    "    try         run the branded launcher with a stand-in installer and say what\n"
    "                it started\n"
    "\n"
    "options:\n"
    "  -h, --help    show this help message and exit\n"
    "  --lang ja|en  the language of the messages: ja (Japanese) or en (English);\n"
    "                default: the locale (LC_ALL, LC_MESSAGES, LANG) on Linux, the user's\n"
    "                display language on Windows\n"
    "  --encoding cp932|utf-8\n"
    "                the encoding of messages written to a file or a pipe (default:\n"
    "                UTF-8 on Linux, code page 932 on Windows); a console always shows\n"
    "                them correctly\n"
    "\n"
    "Exit codes: 0 done (with or without warnings); 1 the brand has errors, nothing was written; "
    "2 wrong arguments; 3 the output could not be written, nothing was written. The brand folder "
    "is described in docs/make-it-yours.md.\n",
    "\n"
    "ランチャーを自社のものにします。ブランドフォルダーを検査する、ランチャーのリソースに変換し"
    "てプレビューを作る、またはビルド済みの launcher.exe にブランドを適用します。\n"
    "\n"
    "位置引数:\n"
    "  COMMAND\n"
    "    init        ブランドフォルダーを始めます（すべてのキーを書いた brand.toml）\n"
    "    check       ブランドフォルダーを検査し、何が作られるかを表示します\n"
    "    build       ブランドフォルダーを検査・変換し、プレビューを作ります\n"
    "    apply       ビルド済みの launcher.exe にブランドを適用したコピーを書き込みます\n"
    "    try         ブランドを適用したランチャーを代役のインストーラーと動かし、\n"
    "                何を起動したかを表示します\n"
    "\n"
    "オプション:\n"
    "  -h, --help    このヘルプを表示して終了します\n"
    "  --lang ja|en  メッセージの言語: ja（日本語）または en（英語）。既定値は、Linux では\n"
    "                ロケール（LC_ALL、LC_MESSAGES、LANG）、Windows ではユーザーの表示言語で\n"
    "                決まります\n"
    "  --encoding cp932|utf-8\n"
    "                ファイルやパイプに書き出すメッセージの文字コード（既定値: Linux では\n"
    "                UTF-8、Windows ではコードページ 932）。コンソールには常に正しく表示されます"
    "\n"
    "\n"
    "終了コード: 0 完了（警告の有無を問わず）、1 ブランドにエラーがあり何も書き込んでいない、2 "
    "引数の誤り、3 出力を書き込めず何も書き込んでいない。ブランドフォルダーの書き方は docs/make-it-yours.ja.md "
    "にあります。\n")
MESSAGE(MSG_CLI_HELP_CHECK,
    "\n"
    "Check a brand folder: every error and warning, and where each picture, clip\n"
    "and text would come from. Writes nothing.\n"
    "\n"
    "positional arguments:\n"
    "  brand                 the brand folder (holds brand.toml)\n"
    "\n"
    "options:\n"
    "  -h, --help            show this help message and exit\n"
    "  --allow-sample KINDS  let these parts of the sample maker through without a\n"
    "                        word: version, voices, logo, mascot, maker-name, slogan,\n"
    "                        screens, icon (comma-separated)\n"
    "  --forbid-sample       anything else of the sample maker is an error, not a\n"
    "                        warning (what a release does)\n"
    "  --warnings-as-errors  end with exit code 1 when there is a warning\n"
    "  --lang ja|en          the language of the messages (default: the user's)\n",
    "\n"
    "ブランドフォルダーを検査します。すべてのエラーと警告、そして各画像・音声・文字列を\n"
    "どこから取るかを表示します。何も書き込みません。\n"
    "\n"
    "位置引数:\n"
    "  brand                 ブランドフォルダー（brand.toml を置いたフォルダー）\n"
    "\n"
    "オプション:\n"
    "  -h, --help            このヘルプを表示して終了します\n"
    "  --allow-sample KINDS  見本のメーカーのこれらの部分を、警告せずに残します:\n"
    "                        version, voices, logo, mascot, maker-name, slogan,\n"
    "                        screens, icon（コンマ区切り）\n"
    "  --forbid-sample       それ以外の見本のメーカーの部分を、警告ではなくエラーにします\n"
    "                        （リリースと同じ扱い）\n"
    "  --warnings-as-errors  警告があれば終了コード 1 で終了します\n"
    "  --lang ja|en          メッセージの言語（既定値はユーザーの言語です）\n")
MESSAGE(MSG_CLI_HELP_INIT,
    "\n"
    "Start a brand folder: write brand.toml with every key, commented, in the\n"
    "language of the messages, and the folders art/ and voices/. Fill in what is\n"
    "empty and give your files; then run launcher-brand check. An existing\n"
    "brand.toml is never overwritten.\n"
    "\n"
    "positional arguments:\n"
    "  brand         the brand folder to start (made when missing)\n"
    "\n"
    "options:\n"
    "  -h, --help    show this help message and exit\n"
    "  --lang ja|en  the language of the messages and of brand.toml's comments\n"
    "                (default: the user's)\n",
    "\n"
    "ブランドフォルダーを始めます。すべてのキーを説明付きで書いた brand.toml（メッセージと\n"
    "同じ言語）と、フォルダー art/ と voices/ を作ります。空の値を埋めてファイルを置き、\n"
    "launcher-brand check を実行してください。すでにある brand.toml は上書きしません。\n"
    "\n"
    "位置引数:\n"
    "  brand         始めるブランドフォルダー（なければ作ります）\n"
    "\n"
    "オプション:\n"
    "  -h, --help    このヘルプを表示して終了します\n"
    "  --lang ja|en  メッセージと brand.toml のコメントの言語（既定値はユーザーの言語です）\n")
MESSAGE(MSG_CLI_HELP_BUILD,
    "\n"
    "Check the brand folder and, when it has no errors, write the converted brand\n"
    "to --out: art/ (the launcher's resource files), brand.res, brand.json and\n"
    "preview/ (each stage as the launcher paints it, a contact sheet, the icon,\n"
    "report.txt). Nothing is written when there is an error.\n"
    "\n"
    "positional arguments:\n"
    "  brand                 the brand folder (holds brand.toml)\n"
    "\n"
    "options:\n"
    "  -h, --help            show this help message and exit\n"
    "  --out OUT             folder to write (replaced as a whole)\n"
    "  --no-res              do not make brand.res\n"
    "  --no-preview          do not write preview/\n"
    "  --warnings-as-errors  treat every warning as an error\n"
    "  --allow-sample KINDS  let these parts of the sample maker through without a\n"
    "                        word: version, voices, logo, mascot, maker-name, slogan,\n"
    "                        screens, icon (comma-separated)\n"
    "  --forbid-sample       anything else of the sample maker is an error, not a\n"
    "                        warning (what a release does)\n"
    "  --quiet               show only problems\n"
    "  --base-res FILE       for the launcher's build: write launcher.res too, the\n"
    "                        launcher's own resources in FILE with the brand's put in\n"
    "  --lang ja|en          the language of the messages and of preview/report.txt\n"
    "                        (default: the user's)\n",
    "\n"
    "ブランドフォルダーを検査し、エラーがなければ変換したブランドを --out に書き込みます:\n"
    "art/（ランチャーのリソースファイル）、brand.res、brand.json、preview/\n"
    "（ランチャーが描く各段階の画像、一覧画像、アイコン、report.txt）。エラーがあるときは\n"
    "何も書き込みません。\n"
    "\n"
    "位置引数:\n"
    "  brand                 ブランドフォルダー（brand.toml を置いたフォルダー）\n"
    "\n"
    "オプション:\n"
    "  -h, --help            このヘルプを表示して終了します\n"
    "  --out OUT             書き込むフォルダー（丸ごと置き換えます）\n"
    "  --no-res              brand.res を作りません\n"
    "  --no-preview          preview/ を書き込みません\n"
    "  --warnings-as-errors  警告をすべてエラーとして扱います\n"
    "  --allow-sample KINDS  見本のメーカーのこれらの部分を、警告せずに残します:\n"
    "                        version, voices, logo, mascot, maker-name, slogan,\n"
    "                        screens, icon（コンマ区切り）\n"
    "  --forbid-sample       それ以外の見本のメーカーの部分を、警告ではなくエラーにします\n"
    "                        （リリースと同じ扱い）\n"
    "  --quiet               問題だけを表示します\n"
    "  --base-res FILE       ランチャーのビルド用: FILE にあるランチャー自身のリソースに\n"
    "                        ブランドのものを入れた launcher.res も書き込みます\n"
    "  --lang ja|en          メッセージと preview/report.txt の言語\n"
    "                        （既定値はユーザーの言語です）\n")
MESSAGE(MSG_CLI_HELP_APPLY,
    "\n"
    "Write a branded copy of a built launcher.exe without a compiler: the brand's\n"
    "pictures, voice clips, icon, default caption, message line and version texts\n"
    "replace the launcher's; its own file version and everything else stay. The copy\n"
    "is written whole and checked before it takes the name --out, and the folder of\n"
    "--out is made when missing. A signed launcher's copy carries no signature:\n"
    "sign the copy again.\n"
    "\n"
    "positional arguments:\n"
    "  brand                 a brand folder, or a converted brand (holds brand.res)\n"
    "\n"
    "options:\n"
    "  -h, --help            show this help message and exit\n"
    "  --exe EXE             the built launcher.exe\n"
    "  --out OUT             the branded copy to write\n"
    "  --warnings-as-errors  treat every warning of the brand as an error\n"
    "  --allow-sample KINDS  let these parts of the sample maker through without a\n"
    "                        word: version, voices, logo, mascot, maker-name, slogan,\n"
    "                        screens, icon (comma-separated)\n"
    "  --forbid-sample       anything else of the sample maker is an error, not a\n"
    "                        warning (what a release does)\n"
    "  --lang ja|en          the language of the messages (default: the user's)\n",
    "\n"
    "コンパイラーなしで、ビルド済みの launcher.exe にブランドを適用したコピーを書き込みます。\n"
    "ブランドの画像、音声、アイコン、既定のタイトル、メッセージの最終行、バージョン情報の\n"
    "文字列がランチャーのものと置き換わり、ファイルバージョンとそれ以外のすべてはそのまま\n"
    "残ります。コピーは丸ごと書いて確かめてから --out の名前にし、--out のフォルダーが\n"
    "なければ作ります。署名のあるランチャーのコピーには署名がありません。コピーにもう一度\n"
    "署名してください。\n"
    "\n"
    "位置引数:\n"
    "  brand                 ブランドフォルダー、または変換済みのブランド（brand.res を置いた\n"
    "                        フォルダー）\n"
    "\n"
    "オプション:\n"
    "  -h, --help            このヘルプを表示して終了します\n"
    "  --exe EXE             ビルド済みの launcher.exe\n"
    "  --out OUT             書き込むコピー\n"
    "  --warnings-as-errors  ブランドの警告をすべてエラーとして扱います\n"
    "  --allow-sample KINDS  見本のメーカーのこれらの部分を、警告せずに残します:\n"
    "                        version, voices, logo, mascot, maker-name, slogan,\n"
    "                        screens, icon（コンマ区切り）\n"
    "  --forbid-sample       それ以外の見本のメーカーの部分を、警告ではなくエラーにします\n"
    "                        （リリースと同じ扱い）\n"
    "  --lang ja|en          メッセージの言語（既定値はユーザーの言語です）\n")
MESSAGE(MSG_CLI_ERROR,
    "{program}: error: {message}",
    "{program}: エラー: {message}")
MESSAGE(MSG_CLI_REQUIRED,
    "the following arguments are required: {names}",
    "次の引数が必要です: {names}")
MESSAGE(MSG_CLI_UNRECOGNIZED,
    "unrecognized arguments: {arguments}",
    "認識できない引数です: {arguments}")
MESSAGE(MSG_CLI_NEEDS_VALUE,
    "argument {option}: expected one argument",
    "引数 {option}: 値を 1 つ指定してください")
MESSAGE(MSG_CLI_BAD_COMMAND,
    "argument COMMAND: invalid choice: '{value}' (choose from 'init', 'check', 'build', 'apply', "
    "'try')",
    "引数 COMMAND: '{value}' というコマンドはありません（init、check、build、apply、try の"
    "いずれかを指定してください）")
MESSAGE(MSG_CLI_BAD_SAMPLE_KIND,
    "argument --allow-sample: '{value}' is no part of the sample maker (choose from {kinds})",
    "引数 --allow-sample: '{value}' は見本のメーカーの部分の名前ではありません（{kinds} のい"
    "ずれかを指定してください）")
MESSAGE(MSG_INIT_WRITTEN,
    "{file}: written. Fill in the empty values, put your pictures in {art} and your "
    "voice clips in {voices}, then run: {command}",
    "{file}: 書き込みました。空の値を埋め、画像を {art} に、音声を {voices} に"
    "置いてから、次のコマンドを実行してください: {command}")
MESSAGE(MSG_INIT_EXISTS,
    "{file}: already exists and is left as it is. Start a new brand in another folder.",
    "{file}: すでにあるため、そのままにします。新しいブランドは別のフォルダーで始めてくださ"
    "い。")
MESSAGE(MSG_INIT_NOT_FOLDER,
    "{file}: exists and is not a folder. Name a new folder for the brand.",
    "{file}: フォルダーではないものがすでにあります。ブランド用に新しいフォルダーを指定してく"
    "ださい。")
MESSAGE(MSG_CLI_BAD_LANG,
    "argument --lang: invalid choice: '{value}' (choose from 'ja', 'en')",
    "引数 --lang: '{value}' は指定できません（ja または en を指定してください）")
MESSAGE(MSG_BRAND_NO_FOLDER,
    "{folder}: no such folder. Name the brand folder, the one that holds brand.toml.",
    "{folder}: このフォルダーはありません。brand.toml を置いたブランドフォルダーを指定してく"
    "ださい。")
MESSAGE(MSG_BRAND_NO_TOML,
    "{file}: not found. A brand folder needs its description file brand.toml; start one with launcher-brand "
    "init FOLDER.",
    "{file}: 見つかりません。ブランドフォルダーには記述ファイル brand.toml が必要です。launcher-brand "
    "init フォルダー で始めてください。")
MESSAGE(MSG_BRAND_NOT_UTF8,
    "{file}: not UTF-8 text ({reason}). Save it in UTF-8.",
    "{file}: UTF-8 のテキストではありません（{reason}）。UTF-8 で保存してください。")
MESSAGE(MSG_BRAND_TOML_SYNTAX,
    "{file}: line {line}, column {column} is not valid TOML{reason}. Mend that line; texts go in "
    "double quotes.",
    "{file}: {line} 行目、{column} 文字目が TOML として正しくありません{reason}。その行を直して"
    "ください。文字列はダブルクォートで囲みます。")
MESSAGE(MSG_BRAND_UNKNOWN_KEY,
    "{file}: unknown key {key}, ignored. Check its spelling against the brand folder reference "
    "(docs/make-it-yours.md).",
    "{file}: 不明なキー {key} は無視します。ブランドフォルダーの説明（docs/make-it-yours.ja.md）"
    "と綴りを照らし合わせてください。")
MESSAGE(MSG_BRAND_BAD_TYPE,
    "{file}: {key} must be {expected}, found {found}.",
    "{file}: {key} は{expected}でなければなりませんが、{found} が書かれています。")
MESSAGE(MSG_BRAND_BAD_COLOUR,
    "{file}: {key} = {found} is not a colour. Write it as \"#RRGGBB\", for example \"#F38C1C\".",
    "{file}: {key} = {found} は色ではありません。\"#RRGGBB\" の形で、たとえば \"#F38C1C\" の"
    "ように書いてください。")
MESSAGE(MSG_BRAND_BAD_FIT,
    "{file}: {key}: fit = {found} is unknown. Use \"scale\" (stretched to the size) or \"letterbox\" "
    "(shape kept, the rest filled with the background colour).",
    "{file}: {key}: fit = {found} は使えません。\"scale\"（大きさに合わせて引き伸ばす）また"
    "は \"letterbox\"（縦横比を保ち、余りを背景色で埋める）を指定してください。")
MESSAGE(MSG_BRAND_BAD_SIZE,
    "{file}: {key} must be [width, height] in pixels, each 1 to {max}, found {found}.",
    "{file}: {key} はピクセル単位の [幅, 高さ]（それぞれ 1 から {max}）でなければなりません"
    "が、{found} が書かれています。")
MESSAGE(MSG_BRAND_BAD_LINES,
    "{file}: {key} must be two lines of text, [\"first\", \"second\"], found {found}.",
    "{file}: {key} は 2 行の文字列 [\"1 行目\", \"2 行目\"] でなければなりませんが、{found} "
    "が書かれています。")
MESSAGE(MSG_BRAND_BAD_PLACEHOLDER,
    "{file}: {key} holds {found}; the only placeholder a text may hold is {maker_name}. Double "
    "a brace to write it: {{ or }}.",
    "{file}: {key} に {found} が含まれています。文字列に書けるプレースホルダーは {maker_name} "
    "だけです。波かっこそのものは {{ または }} のように二つ重ねて書いてください。")
MESSAGE(MSG_VERSION_BAD,
    "{file}: {key} = {found} is not four numbers from 0 to 65535 joined by dots. Write it like "
    "\"1.2.0.0\".",
    "{file}: {key} = {found} は、0 から 65535 までの四つの数をドットでつないだ形ではありませ"
    "ん。\"1.2.0.0\" のように書いてください。")
MESSAGE(MSG_TEXT_EMPTY,
    "{file}: {key} is empty. Give the text, or leave the key out to keep the sample's.",
    "{file}: {key} が空です。文字列を書くか、見本の文字列を使う場合はキーごと省いてください"
    "。")
MESSAGE(MSG_TEXT_NOT_CP932,
    "{file}: {key} holds {chars}, which Japanese Windows (code page 932) cannot show: the launcher "
    "shows this text through the ANSI functions. Replace those characters.",
    "{file}: {key} に、日本語版 Windows（コードページ 932）では表示できない文字 {chars} が含"
    "まれています。ランチャーはこの文字列を ANSI 版の関数で表示します。これらの文字を置き換"
    "えてください。")
MESSAGE(MSG_TEXT_TOO_LONG,
    "{file}: {key} is {length} bytes in code page 932, but the launcher keeps only {limit}. "
    "Shorten it.",
    "{file}: {key} はコードページ 932 で {length} バイトありますが、ランチャーが保持できるの"
    "は {limit} バイトまでです。短くしてください。")
MESSAGE(MSG_TEXT_CONTROL,
    "{file}: {key} holds {chars}; a text may hold no control characters (line breaks, tabs "
    "and the like). Write it on one line with ordinary characters.",
    "{file}: {key} に {chars} が含まれています。文字列に制御文字（改行、タブなど）は使えませ"
    "ん。通常の文字で 1 行に書いてください。")
MESSAGE(MSG_TEXT_TOO_MANY_CHARS,
    "{file}: {key} is {length} characters long; a text may be at most {limit}. Shorten it.",
    "{file}: {key} は {length} 文字あります。文字列は {limit} 文字までです。短くしてください"
    "。")
MESSAGE(MSG_TEXT_FROM_SAMPLE,
    "{file}: {key} is not given, so the sample maker's text is used: \"{value}\". Give your "
    "own.",
    "{file}: {key} が指定されていないため、見本のメーカーの文字列「{value}」を使います。自社"
    "の文字列を指定してください。")
MESSAGE(MSG_SAMPLE_CONTENT,
    "{resource} carries the sample maker's {what}. Give your own (docs/make-it-yours.md), or "
    "let it through on purpose with --allow-sample {names}.",
    "{resource} に見本のメーカーの{what}が含まれています。自社のものを指定するか（docs/make-it-yours.ja.md）"
    "、意図して残す場合は --allow-sample {names} を指定してください。")
MESSAGE(MSG_SAMPLE_VERSION,
    "version texts",
    "バージョン情報の文字列")
MESSAGE(MSG_SAMPLE_VOICES,
    "voice clip",
    "音声")
MESSAGE(MSG_SAMPLE_LOGO,
    "logo",
    "ロゴ")
MESSAGE(MSG_SAMPLE_MASCOT,
    "mascot",
    "マスコット")
MESSAGE(MSG_SAMPLE_MAKER_NAME,
    "name",
    "名前")
MESSAGE(MSG_SAMPLE_SLOGAN,
    "slogan",
    "スローガン")
MESSAGE(MSG_SAMPLE_SCREENS,
    "pictures (logo, mascot and name)",
    "画像（ロゴ、マスコット、名前）")
MESSAGE(MSG_SAMPLE_ICON,
    "icon",
    "アイコン")
MESSAGE(MSG_TEXT_IS_SAMPLE,
    "{file}: {key} is the sample maker's text \"{value}\". Give your own.",
    "{file}: {key} は見本のメーカーの文字列「{value}」のままです。自社の文字列を指定してくだ"
    "さい。")
MESSAGE(MSG_PART_UNUSED,
    "{file}: no picture is drawn from {keys}: the finished pictures of [pictures] are used "
    "as they are for {pictures}. Remove those [pictures] entries to have the pictures drawn "
    "from your parts, or remove the parts.",
    "{file}: {keys} から描く画像はありません。{pictures} には [pictures] の完成画像をそのま"
    "ま使います。部品から描かせるには [pictures] のそれらの指定を削除するか、部品の指定を削"
    "除してください。")
MESSAGE(MSG_REPORT_SAMPLE_ALLOWED,
    "{resource}: the sample maker's {what}, let through on purpose (--allow-sample)",
    "{resource}: 見本のメーカーの{what}を意図して残しています（--allow-sample）")
MESSAGE(MSG_EXPECT_TEXT,
    "a text in double quotes",
    "ダブルクォートで囲んだ文字列")
MESSAGE(MSG_EXPECT_NUMBER,
    "a whole number from 0 to 400",
    "0 から 400 までの整数")
MESSAGE(MSG_EXPECT_FILE,
    "a file name in double quotes",
    "ダブルクォートで囲んだファイル名")
MESSAGE(MSG_EXPECT_BUTTON,
    "a table { label = \"...\", size = [w, h] }",
    "テーブル { label = \"...\", size = [w, h] }")
MESSAGE(MSG_FOUND_TABLE,
    "a table",
    "テーブル")
MESSAGE(MSG_REASON_FOLDER,
    "a folder, not a file",
    "ファイルではなくフォルダーです")
MESSAGE(MSG_REASON_PIPE,
    "a pipe or socket",
    "パイプまたはソケット")
MESSAGE(MSG_REASON_DEVICE,
    "a device",
    "デバイス")
MESSAGE(MSG_REASON_NOT_FOUND,
    "not found",
    "見つかりません")
MESSAGE(MSG_CHAR_NAMED,
    "\"{char}\" (U+{code})",
    "「{char}」(U+{code})")
MESSAGE(MSG_CHAR_CONTROL,
    "U+{code} (a control character)",
    "U+{code}（制御文字）")
MESSAGE(MSG_WHERE_SAMPLE,
    "{file}: the sample's {key}",
    "{file}: 見本の {key}")
MESSAGE(MSG_WHERE_LINE,
    "{where}, line {number}",
    "{where} の {number} 行目")
MESSAGE(MSG_RESOURCE_FRAME,
    "the frame",
    "枠（frame）")
MESSAGE(MSG_BUTTON_CANCEL,
    "Cancel",
    "中止")
MESSAGE(MSG_BUTTON_START_NOW,
    "Start now",
    "今すぐ開始")
MESSAGE(MSG_BUTTON_CUSTOM,
    "Custom install",
    "カスタム・インストール")
MESSAGE(MSG_SIDE_ABOVE,
    "above",
    "上")
MESSAGE(MSG_SIDE_BELOW,
    "below",
    "下")
MESSAGE(MSG_OVER_RIGHT,
    "{pixels} pixels to the right",
    "右に {pixels} ピクセル")
MESSAGE(MSG_OVER_BELOW,
    "{pixels} pixels below",
    "下に {pixels} ピクセル")
MESSAGE(MSG_OVER_BOTH,
    "{right} and {below}",
    "{right}、{below}")
MESSAGE(MSG_FIT_SCALE,
    "stretched",
    "引き伸ばし")
MESSAGE(MSG_FIT_LETTERBOX,
    "letterboxed",
    "縦横比を保って合わせ")
MESSAGE(MSG_FILE_MISSING,
    "{file}: not found (named by {key} in {toml}). Paths are relative to the brand folder.",
    "{file}: 見つかりません（{toml} の {key} で指定）。パスはブランドフォルダーからの相対パ"
    "スです。")
MESSAGE(MSG_FILE_UNREADABLE,
    "{file}: cannot be read ({reason}).",
    "{file}: 読み込めません（{reason}）。")
MESSAGE(MSG_FILE_OUTSIDE,
    "{file}: named by {key}, lies outside the brand folder {folder} (an absolute path, \"..\" "
    "or a link that leads out of it). A brand may name only files inside its own folder: copy "
    "the file into it.",
    "{file}: {key} で指定されたファイルが、ブランドフォルダー {folder} の外にあります（絶対"
    "パス、\"..\"、またはフォルダーの外を指すリンク）。ブランドが指定できるのは自分のフォル"
    "ダーの中のファイルだけです。ファイルをフォルダーの中にコピーしてください。")
MESSAGE(MSG_FILE_NOT_REGULAR,
    "{file}: {what}, not a file (named by {key}). Name an ordinary file inside the brand folder.",
    "{file}: ファイルではなく{what}です（{key} で指定）。ブランドフォルダーの中の通常のファ"
    "イルを指定してください。")
MESSAGE(MSG_FILE_TOO_LARGE,
    "{file}: {size} bytes; a file of a brand may hold at most {limit} bytes. Give a smaller "
    "file.",
    "{file}: {size} バイトあります。ブランドのファイルは {limit} バイトまでです。小さいファ"
    "イルを指定してください。")
MESSAGE(MSG_PICTURE_TOO_LARGE,
    "{file}: {found} pixels; a picture may be at most {side} pixels wide and high and {pixels} "
    "pixels in all. Make it smaller (a screen is 500 x 300).",
    "{file}: {found} ピクセルあります。画像は幅と高さがそれぞれ {side} ピクセルまで、全体で"
    " {pixels} ピクセルまでです。小さくしてください（画面は 500 x 300 です）。")
MESSAGE(MSG_PICTURE_TOTAL_TOO_LARGE,
    "{file}: with this picture the brand's pictures hold more than {pixels} pixels in all. "
    "Make the large pictures smaller (a screen is 500 x 300).",
    "{file}: この画像を加えると、ブランドの画像が全体で {pixels} ピクセルを超えます。大きい"
    "画像を小さくしてください（画面は 500 x 300 です）。")
MESSAGE(MSG_PICTURE_UNREADABLE,
    "{file}: not a picture that can be read ({reason}). Give a PNG, JPEG, BMP or GIF file.",
    "{file}: 読み込める画像ではありません（{reason}）。PNG、JPEG、BMP、GIF のいずれかのファイル"
    "を指定してください。")
MESSAGE(MSG_PICTURE_SIZE,
    "{file}: {resource} must be {want} pixels, found {found}. Make it that size, or add fit "
    "= \"scale\" or fit = \"letterbox\" to its entry to have it scaled.",
    "{file}: {resource} は {want} ピクセルでなければなりませんが、{found} です。その大きさに"
    "するか、拡大・縮小させるには指定に fit = \"scale\" または fit = \"letterbox\" を加えて"
    "ください。")
MESSAGE(MSG_PICTURE_BUTTON_SIZE,
    "{file}: {resource} is {found} pixels; a button must be 1 to {max} pixels wide and high.",
    "{file}: {resource} は {found} ピクセルです。ボタンの幅と高さは 1 から {max} ピクセルで"
    "なければなりません。")
MESSAGE(MSG_FONT_UNREADABLE,
    "{file}: not a font that can be read ({reason}). Name a TrueType or OpenType file (.ttf, "
    ".otf, .ttc).",
    "{file}: 読み込めるフォントではありません（{reason}）。TrueType または OpenType のファイ"
    "ル（.ttf、.otf、.ttc）を指定してください。")
MESSAGE(MSG_FONT_MISSING_GLYPHS,
    "{file}: the font has no glyph for {chars} ({key}); they would be drawn as empty boxes. "
    "Choose a font that has them.",
    "{file}: このフォントには {chars} の字形がありません（{key}）。空の四角で描かれてしまい"
    "ます。これらの文字を含むフォントを選んでください。")
MESSAGE(MSG_ICON_NOT_SQUARE,
    "{file}: the icon picture must be square, found {found}. Crop it, or add fit = \"letterbox\" "
    "to the icon entry.",
    "{file}: アイコンの画像は正方形でなければなりませんが、{found} です。切り抜くか、[icon] "
    "に fit = \"letterbox\" を加えてください。")
MESSAGE(MSG_ICON_SMALL,
    "{file}: the icon picture is only {found} pixels; it is enlarged to 48 x 48 and will look "
    "blurred. Give a picture of 48 x 48 pixels or more.",
    "{file}: アイコンの画像が {found} ピクセルしかありません。48 x 48 に拡大するため、ぼやけ"
    "て見えます。48 x 48 ピクセル以上の画像を指定してください。")
MESSAGE(MSG_ICON_NOT_LAUNCHER_ICON,
    "{file}: not the launcher's eight-image icon ({reason}); its largest image is used as the "
    "picture the eight images are made from.",
    "{file}: ランチャーの 8 画像のアイコンではありません（{reason}）。その中で最も大きい画像"
    "から 8 つの画像を作ります。")
MESSAGE(MSG_ICON_WHY_NOT_ICON,
    "not an icon file",
    "アイコンファイルではありません")
MESSAGE(MSG_ICON_WHY_COUNT,
    "{count} images instead of {want}",
    "画像が {want} 個ではなく {count} 個です")
MESSAGE(MSG_ICON_WHY_TRUNCATED,
    "truncated directory",
    "ディレクトリが途中で切れています")
MESSAGE(MSG_ICON_WHY_FORMAT,
    "image {number} is {width} x {height} at {bits} bits, not {size} x {size} at {want_bits}",
    "画像 {number} が {width} x {height}、{bits} ビットです（{size} x {size}、{want_bits} ビ"
    "ットであるべきところ）")
MESSAGE(MSG_ICON_WHY_PLACE,
    "image {number} is not where the directory says, or truncated",
    "画像 {number} がディレクトリの示す位置にないか、途中で切れています")
MESSAGE(MSG_ICON_WHY_BITMAP,
    "image {number} is not a classic bitmap image with an AND mask (a PNG image?)",
    "画像 {number} が AND マスク付きの従来形式のビットマップではありません（PNG 画像？）")
MESSAGE(MSG_ICON_WHY_TRAILING,
    "data after the last image",
    "最後の画像の後にデータがあります")
MESSAGE(MSG_VOICE_TOO_LONG,
    "{file}: the clip lasts {length} s; a voice clip may last at most {limit} s (the launcher "
    "plays VOICE01 for 4 s and VOICE02 for 16 s at most). Give a shorter clip.",
    "{file}: 音声の長さが {length} 秒あります。音声は {limit} 秒までです（ランチャーが再生す"
    "るのは VOICE01 が最大 4 秒、VOICE02 が最大 16 秒です）。短い音声を指定してください。")
MESSAGE(MSG_VOICE_VOICE01_LONG,
    "{file}: VOICE01 lasts {length} s, but VOICE02 starts {limit} s after it and stops it: "
    "it will be cut at {limit} s, and its last {cut} s will not be heard. Shorten it to {limit} "
    "s.",
    "{file}: VOICE01 の長さは {length} 秒ですが、{limit} 秒後に VOICE02 が始まって止められま"
    "す。{limit} 秒で切れ、最後の {cut} 秒は聞こえません。{limit} 秒に縮めてください。")
MESSAGE(MSG_VOICE_VOICE02_LONG,
    "{file}: VOICE02 lasts {length} s, but the installer starts {limit} s after it and silences "
    "it: it will be cut at {limit} s, and its last {cut} s will not be heard. Shorten it to "
    "{limit} s.",
    "{file}: VOICE02 の長さは {length} 秒ですが、{limit} 秒後にインストーラーが起動して止め"
    "られます。{limit} 秒で切れ、最後の {cut} 秒は聞こえません。{limit} 秒に縮めてください。")
MESSAGE(MSG_VOICE_SILENT,
    "{file}: {resource} is silent (its loudest sample is {peak}). Check that it is the right "
    "file.",
    "{file}: {resource} は無音です（最大の音量は {peak}）。正しいファイルか確かめてください"
    "。")
MESSAGE(MSG_VOICE_NO_SOUND,
    "no sound at all",
    "音がまったくありません")
MESSAGE(MSG_VOICE_CLIPPED,
    "{file}: {resource}: {count} samples were clipped in the conversion to 16-bit mono. Lower "
    "its level.",
    "{file}: {resource}: 16 ビット モノラルへの変換で {count} サンプルが音割れしました（クリ"
    "ップ）。音量を下げてください。")
MESSAGE(MSG_LIST_SEPARATOR,
    ", ",
    "、")
MESSAGE(MSG_VOICE_SOURCE,
    "{rate} Hz, {channels} channel(s)",
    "{rate} Hz、{channels} チャンネル")
MESSAGE(MSG_BUTTON_OUTSIDE,
    "{file}: the {button} button is {size} pixels; at ({left}, {top}) it reaches ({right}, "
    "{bottom}), {over} outside the {client} picture. Make it at most {max} pixels.",
    "{file}: 「{button}」ボタンは {size} ピクセルで、({left}, {top}) に置くと ({right}, {bottom}) "
    "まで届き、{client} の画像から{over}はみ出します。{max} ピクセル以下にしてください。")
MESSAGE(MSG_BUTTON_OVERLAP,
    "{file}: the {button} button {rect} overlaps the {other} button {other_rect} by {overlap} "
    "pixels. Make it smaller.",
    "{file}: 「{button}」ボタン {rect} が「{other}」ボタン {other_rect} と {overlap} ピクセ"
    "ル重なっています。小さくしてください。")
MESSAGE(MSG_BUTTON_STRIP,
    "{file}: the {button} button {rect} covers the dot strip {strip} by {overlap} pixels. Make "
    "it smaller.",
    "{file}: 「{button}」ボタン {rect} がドットの帯 {strip} に {overlap} ピクセル重なってい"
    "ます。小さくしてください。")
MESSAGE(MSG_TEXT_TOO_WIDE,
    "{where}: \"{text}\" is {width} pixels wide, {over} pixels more than the {room} pixels "
    "it has. Shorten it, or choose a smaller text_size.",
    "{where}: 「{text}」は幅が {width} ピクセルあり、使える {room} ピクセルより {over} ピク"
    "セルはみ出します。短くするか、text_size を小さくしてください。")
MESSAGE(MSG_TEXT_OUTSIDE_BAND,
    "{where}: \"{text}\" reaches {over} pixels {side} the text band (rows {top} to {bottom}), "
    "where the buttons and the dot strip would cover it. Choose a smaller text_size or another "
    "font.",
    "{where}: 「{text}」が文字の帯（{top} 行目から {bottom} 行目）の{side}に {over} ピクセル"
    "はみ出し、ボタンやドットの帯に隠れてしまいます。text_size を小さくするか、別のフォント"
    "を選んでください。")
MESSAGE(MSG_LABEL_TOO_WIDE,
    "{where}: the label \"{text}\" is {width} pixels wide even at {size} pixels, {over} pixels "
    "more than the {room} pixels a {button_width}-pixel button leaves. Shorten it or widen "
    "the button.",
    "{where}: ラベル「{text}」は {size} ピクセルの大きさでも幅が {width} ピクセルあり、幅 {button_width} "
    "ピクセルのボタンで使える {room} ピクセルより {over} ピクセルはみ出します。短くするか、"
    "ボタンの幅を広げてください。")
MESSAGE(MSG_TOOL_INTERNAL,
    "internal error ({reason}); nothing was written. Please report it together with the brand "
    "folder.",
    "内部エラーです（{reason}）。何も書き込んでいません。ブランドフォルダーを添えて報告して"
    "ください。")
MESSAGE(MSG_OUTPUT_WRITE_FAILED,
    "{file}: cannot be written ({reason}); nothing was written.",
    "{file}: 書き込めません（{reason}）。何も書き込んでいません。")
MESSAGE(MSG_OUTPUT_HOLDS_BRAND,
    "{file}: the output folder holds the brand folder {folder}; the output is replaced as a "
    "whole, which would delete the brand. Choose another --out.",
    "{file}: 出力先のフォルダーがブランドフォルダー {folder} を含んでいます。出力先は丸ごと"
    "置き換えるため、ブランドが消えてしまいます。別の --out を指定してください。")
MESSAGE(MSG_OUTPUT_NOT_FOLDER,
    "{file}: exists and is not a folder. Choose another --out.",
    "{file}: フォルダーではないものがすでにあります。別の --out を指定してください。")
MESSAGE(MSG_OUTPUT_NOT_OURS,
    "{file}: this folder exists and was not written by launcher-brand build (it holds no {marker} "
    "file). The output folder is replaced as a whole, so it must be a new or an empty folder, "
    "or one the tool wrote before. Choose another --out.",
    "{file}: このフォルダーはすでにあり、launcher-brand build が書き込んだものではありません"
    "（{marker} ファイルがありません）。出力先は丸ごと置き換えるため、新しいフォルダー、空の"
    "フォルダー、または以前にこのツールが書き込んだフォルダーでなければなりません。別の --out "
    "を指定してください。")
MESSAGE(MSG_OUTPUT_HOLDS_CWD,
    "{file}: the output folder holds the current folder; it is replaced as a whole. Choose "
    "another --out.",
    "{file}: 出力先のフォルダーが現在のフォルダーを含んでいます。出力先は丸ごと置き換えます"
    "。別の --out を指定してください。")
MESSAGE(MSG_OUTPUT_INSIDE_BRAND,
    "{file}: the output may not lie inside the brand folder {folder}. Choose another --out.",
    "{file}: 出力先をブランドフォルダー {folder} の中に置くことはできません。別の --out を指"
    "定してください。")
MESSAGE(MSG_REPORT_TITLE,
    "Brand {folder}: where each part of the launcher comes from.",
    "ブランド {folder}: ランチャーの各部分をどこから取るか。")
MESSAGE(MSG_REPORT_FINISHED,
    "{resource}: finished picture {file}",
    "{resource}: 完成画像 {file}")
MESSAGE(MSG_REPORT_FINISHED_FITTED,
    "{resource}: finished picture {file}, {how} from {found} to {want}",
    "{resource}: 完成画像 {file}（{found} から {want} に{how}）")
MESSAGE(MSG_REPORT_FLATTENED,
    "{resource}: transparency of {file} laid over {colour}",
    "{resource}: {file} の透明部分は {colour} の上に重ねています")
MESSAGE(MSG_REPORT_DRAWN,
    "{resource}: drawn from parts ({part} from the brand)",
    "{resource}: 部品から描画（{part} はブランドから）")
MESSAGE(MSG_REPORT_DRAWN_WITH_SAMPLE,
    "{resource}: drawn from parts ({part} from the brand; the rest from the sample)",
    "{resource}: 部品から描画（{part} はブランドから、残りは見本から）")
MESSAGE(MSG_REPORT_SAMPLE,
    "{resource}: the sample's picture",
    "{resource}: 見本の画像")
MESSAGE(MSG_REPORT_CMYK,
    "{file}: a CMYK picture, converted to RGB; check its colours in the preview",
    "{file}: CMYK の画像のため RGB に変換しました。プレビューで色を確かめてください")
MESSAGE(MSG_REPORT_ICON_FINISHED,
    "icon: the eight images of {file}, as they are",
    "icon: {file} の 8 つの画像をそのまま使用")
MESSAGE(MSG_REPORT_ICON_MADE,
    "icon: eight images made from {file} ({found})",
    "icon: {file}（{found}）から 8 つの画像を作成")
MESSAGE(MSG_REPORT_ICON_SAMPLE,
    "icon: the sample's",
    "icon: 見本のもの")
MESSAGE(MSG_REPORT_VOICE_AS_IS,
    "{resource}: {file}, {length} s, already PCM mono 44,100 Hz 16-bit",
    "{resource}: {file}、{length} 秒、PCM モノラル 44,100 Hz 16 ビットのため変換なし")
MESSAGE(MSG_REPORT_VOICE_CONVERTED,
    "{resource}: {file} ({source}), converted to PCM mono 44,100 Hz 16-bit, {length} s",
    "{resource}: {file}（{source}）を PCM モノラル 44,100 Hz 16 ビットに変換、{length} 秒")
MESSAGE(MSG_REPORT_VOICE_SAMPLE,
    "{resource}: the sample's ({length} s)",
    "{resource}: 見本のもの（{length} 秒）")
MESSAGE(MSG_REPORT_TEXT,
    "{key}: \"{value}\" ({origin})",
    "{key}: 「{value}」（{origin}）")
MESSAGE(MSG_REPORT_ORIGIN_BRAND,
    "from the brand",
    "ブランドから")
MESSAGE(MSG_REPORT_ORIGIN_SAMPLE,
    "from the sample",
    "見本から")
MESSAGE(MSG_REPORT_DIGEST,
    "brand digest (SHA-256 of the list of the brand's files): {digest}",
    "ブランドのダイジェスト（ブランドのファイルの一覧の SHA-256）: {digest}")
MESSAGE(MSG_REPORT_PROBLEMS,
    "Problems:",
    "問題:")
MESSAGE(MSG_REPORT_NONE,
    "none",
    "なし")
MESSAGE(MSG_APPLY_NO_RES,
    "{file}: not found. Name a brand folder, or a converted brand (the --out folder of launcher-brand "
    "build, which holds brand.res).",
    "{file}: 見つかりません。ブランドフォルダーか、変換済みのブランド（launcher-brand build "
    "の --out のフォルダーで、brand.res があるもの）を指定してください。")
MESSAGE(MSG_APPLY_THE_BRAND,
    "the brand {folder}",
    "ブランド {folder}")
MESSAGE(MSG_APPLY_RES_UNREADABLE,
    "{file}: cannot be read ({reason}).",
    "{file}: 読み込めません（{reason}）。")
MESSAGE(MSG_APPLY_RES_INVALID,
    "{file}: not a resource file made by launcher-brand build ({reason}). Build the brand again.",
    "{file}: launcher-brand build で作ったリソースファイルではありません（{reason}）。ブラン"
    "ドをもう一度ビルドしてください。")
MESSAGE(MSG_APPLY_RES_INCOMPLETE,
    "{file}: lacks {what}. Build the brand again with launcher-brand build.",
    "{file}: 次のものがありません: {what}。launcher-brand build でブランドをもう一度ビルドし"
    "てください。")
MESSAGE(MSG_APPLY_EXE_UNREADABLE,
    "{file}: cannot be read ({reason}).",
    "{file}: 読み込めません（{reason}）。")
MESSAGE(MSG_APPLY_NOT_LAUNCHER,
    "{file}: not a launcher.exe of this project ({reason}). Give the launcher.exe of a release "
    "or a build.",
    "{file}: このプロジェクトの launcher.exe ではありません（{reason}）。リリースまたはビル"
    "ドの launcher.exe を指定してください。")
MESSAGE(MSG_APPLY_SIGNED,
    "{file} is signed, and branding changes it: the copy {out} carries no signature. Sign {out} "
    "again.",
    "{file} には署名がありますが、ブランドの適用でファイルが変わるため、コピー {out} には署"
    "名がありません。{out} にもう一度署名してください。")
MESSAGE(MSG_APPLY_VERIFY_FAILED,
    "{file}: after writing, {what} does not hold what was written; nothing was written.",
    "{file}: 書き込んだ後に確かめると、次のものが書き込んだ内容と一致しません: {what}。何も書き"
    "込んでいません。")
MESSAGE(MSG_APPLY_DONE,
    "{out}: written from {exe} with {count} resources of {res}; file version {version} kept.",
    "{out}: {exe} に {res} のリソース {count} 個を入れて書き込みました。ファイルバージョン "
    "{version} はそのままです。")
MESSAGE(MSG_APPLY_WHY_EMPTY,
    "it is empty",
    "空のファイルです")
MESSAGE(MSG_APPLY_WHY_NOT_PROGRAM,
    "it is not a Windows program",
    "Windows のプログラムではありません")
MESSAGE(MSG_APPLY_WHY_RES_START,
    "it does not begin as a 32-bit resource file",
    "32 ビットのリソースファイルの形で始まっていません")
MESSAGE(MSG_APPLY_WHY_RES_ENDS_IN_HEADER,
    "it ends inside an entry's header",
    "エントリのヘッダーの途中でファイルが終わっています")
MESSAGE(MSG_APPLY_WHY_RES_HEADER_CUT,
    "an entry's header is cut short",
    "エントリのヘッダーが途中で切れています")
MESSAGE(MSG_APPLY_WHY_RES_ID_CUT,
    "an entry's type or name is cut short",
    "エントリの種類または名前が途中で切れています")
MESSAGE(MSG_APPLY_WHY_RES_DATA_CUT,
    "an entry's data runs past the end of the file",
    "エントリのデータがファイルの終わりを越えています")
MESSAGE(MSG_APPLY_WHY_RES_TOO_MANY,
    "it holds more entries than a launcher has",
    "ランチャーが持つより多くのエントリがあります")
MESSAGE(MSG_APPLY_WHY_NO_CLASS,
    "its string table lacks string {number}, the window class INSTALLER4_WIN32",
    "文字列テーブルに文字列 {number}（ウィンドウクラス INSTALLER4_WIN32）がありません")
MESSAGE(MSG_APPLY_WHY_NO_VERSION,
    "it has no version block",
    "バージョン情報がありません")
MESSAGE(MSG_APPLY_WHY_VERSION_UNREADABLE,
    "its version block cannot be read",
    "バージョン情報を読み取れません")
MESSAGE(MSG_APPLY_LACKS_BITMAP,
    "bitmap {number}",
    "ビットマップ {number}")
MESSAGE(MSG_APPLY_LACKS_WAVE,
    "the WAVE resource {name}",
    "WAVE リソース {name}")
MESSAGE(MSG_APPLY_LACKS_ICON_GROUP,
    "the icon group {number}",
    "アイコングループ {number}")
MESSAGE(MSG_APPLY_LACKS_WHOLE_ICON_GROUP,
    "a whole icon group {number}",
    "完全なアイコングループ {number}")
MESSAGE(MSG_APPLY_LACKS_ICON_IMAGE,
    "icon image {number} of the icon group",
    "アイコングループのアイコン画像 {number}")
MESSAGE(MSG_APPLY_LACKS_VERSION,
    "the version block",
    "バージョン情報")
MESSAGE(MSG_APPLY_LACKS_STRING_BLOCK,
    "string block {number} (the default caption and message line)",
    "文字列ブロック {number}（既定のタイトルとメッセージの最終行）")
MESSAGE(MSG_APPLY_LACKS_READABLE_STRINGS,
    "a readable string block",
    "読み取れる文字列ブロック")
MESSAGE(MSG_APPLY_VERIFY_FILE,
    "the file as a whole",
    "ファイル全体")
MESSAGE(MSG_FOUND_OTHER,
    "a value of another kind",
    "別の種類の値")
MESSAGE(MSG_REASON_BAD_UTF8,
    "the byte {byte} at offset {offset} is not UTF-8",
    "{offset} バイト目のバイト {byte} が UTF-8 ではありません")
MESSAGE(MSG_REASON_UNKNOWN_PICTURE,
    "not a PNG, JPEG, BMP, GIF or ICO file",
    "PNG、JPEG、BMP、GIF、ICO のいずれのファイルでもありません")
MESSAGE(MSG_REASON_DAMAGED_PICTURE,
    "the picture is damaged or cut short",
    "画像が壊れているか、途中で切れています")
MESSAGE(MSG_REASON_NOT_A_FONT,
    "not a TrueType or OpenType font",
    "TrueType または OpenType のフォントではありません")
MESSAGE(MSG_REASON_FONT_NO_FACE,
    "the collection has no face number {index}",
    "コレクションに番号 {index} の書体がありません")
MESSAGE(MSG_REASON_FONT_DAMAGED,
    "the font is damaged",
    "フォントが壊れています")
MESSAGE(MSG_VOICE_NOT_SOUND,
    "{file}: not a sound file the tool reads. Give a WAV or Ogg Vorbis file.",
    "{file}: このツールが読める音声ファイルではありません。WAV または Ogg Vorbis のファイルを"
    "指定してください。")
MESSAGE(MSG_VOICE_FORMAT_NOT_READ,
    "{file}: a file in {format}; the tool reads WAV, FLAC and Ogg Vorbis. Save the clip as WAV "
    "first: on Windows open it in Audacity (free) and choose File > Export > Export as WAV; on "
    "Linux run sox IN out.wav.",
    "{file}: {format} のファイルです。このツールが読めるのは WAV、FLAC、Ogg Vorbis です。先に音"
    "声を WAV で保存してください。Windows では無料の Audacity で開き、[ファイル] → [書き出し] → "
    "[WAV として書き出し] を選びます。Linux では sox IN out.wav を実行します。")
MESSAGE(MSG_VOICE_DAMAGED,
    "{file}: the sound cannot be read ({reason}). Save it again as WAV or Ogg Vorbis.",
    "{file}: 音声を読み込めません（{reason}）。WAV または Ogg Vorbis で保存し直してください。")
MESSAGE(MSG_VOICE_KIND_OGG_OTHER,
    "an Ogg stream of another codec",
    "Vorbis 以外の Ogg")
MESSAGE(MSG_VOICE_KIND_WAVE_OTHER,
    "RIFX or RF64 WAVE",
    "RIFX または RF64 の WAVE")
MESSAGE(MSG_VOICE_WHY_CHUNK_CUT,
    "a chunk at byte {offset} runs past the end of the file",
    "{offset} バイト目のチャンクがファイルの終わりを越えています")
MESSAGE(MSG_VOICE_WHY_NO_FORMAT,
    "the WAVE file has no fmt chunk",
    "WAVE ファイルに fmt チャンクがありません")
MESSAGE(MSG_VOICE_WHY_FORMAT_CUT,
    "the fmt chunk is only {bytes} bytes",
    "fmt チャンクが {bytes} バイトしかありません")
MESSAGE(MSG_VOICE_WHY_NO_DATA,
    "the WAVE file has no data chunk",
    "WAVE ファイルに data チャンクがありません")
MESSAGE(MSG_VOICE_WHY_DATA_CUT,
    "the data chunk declares {declared} bytes, but the file holds {present}",
    "data チャンクは {declared} バイトとしていますが、ファイルには {present} バイトしかありません")
MESSAGE(MSG_VOICE_WHY_ENCODING,
    "the encoding {code} is neither integer nor float PCM",
    "エンコーディング {code} は整数 PCM でも浮動小数点 PCM でもありません")
MESSAGE(MSG_VOICE_WHY_BITS,
    "{bits} bits per sample",
    "サンプルあたり {bits} ビットです")
MESSAGE(MSG_VOICE_WHY_BLOCK_ALIGN,
    "a frame is declared {declared} bytes, where the channels and bits give {expected}",
    "フレームが {declared} バイトとされていますが、チャンネル数とビット数からは {expected} "
    "バイトです")
MESSAGE(MSG_VOICE_WHY_RATE,
    "{rate} samples a second, outside {min} to {max}",
    "1 秒あたり {rate} サンプルで、{min} から {max} の範囲外です")
MESSAGE(MSG_VOICE_WHY_CHANNELS,
    "{channels} channels; at most {max} are read",
    "{channels} チャンネルです。読めるのは {max} チャンネルまでです")
MESSAGE(MSG_VOICE_WHY_OGG_CUT,
    "the Ogg stream ends at byte {offset}, before its last page",
    "Ogg ストリームが最後のページの前、{offset} バイト目で終わっています")
MESSAGE(MSG_VOICE_WHY_OGG_PAGE,
    "the Ogg page at byte {offset} is damaged",
    "{offset} バイト目の Ogg ページが壊れています")
MESSAGE(MSG_VOICE_WHY_VORBIS,
    "the Vorbis data cannot be decoded (error {error})",
    "Vorbis のデータを復号できません（エラー {error}）")
MESSAGE(MSG_VOICE_ENCODING_INTEGER,
    "{bits}-bit integer PCM",
    "{bits} ビット整数 PCM")
MESSAGE(MSG_VOICE_ENCODING_FLOAT,
    "{bits}-bit float PCM",
    "{bits} ビット浮動小数点 PCM")
MESSAGE(MSG_CLI_BAD_ENCODING,
    "argument --encoding: invalid choice: '{value}' (choose from 'cp932', 'utf-8')",
    "引数 --encoding: '{value}' は指定できません（cp932 または utf-8 を指定してください）")
MESSAGE(MSG_CLI_OPTION_UNUSED,
    "{option} is no longer used: the tool writes brand.res and brands a launcher itself, "
    "without a resource compiler or another program. Leave the option out.",
    "{option} はもう使われません。このツールは brand.res の作成とランチャーへのブランドの適用を、"
    "リソースコンパイラーやほかのプログラムなしで自分で行います。このオプションは省いてください。")
MESSAGE(MSG_OUTPUT_BASE_RES,
    "{file}: not a resource file of the launcher's own resources; build the launcher again.",
    "{file}: ランチャー自身のリソースのリソースファイルではありません。ランチャーをもう一度"
    "ビルドしてください。")
MESSAGE(MSG_REASON_TOO_LARGE,
    "{size} bytes, more than a launcher can be",
    "{size} バイトあり、ランチャーとしては大きすぎます")
MESSAGE(MSG_APPLY_SIGN_BEFORE_SHIPPING,
    "{out} carries no signature: sign it before you ship it (docs/releasing.md, Signing on "
    "Windows).",
    "{out} には署名がありません。出荷する前に署名してください（docs/releasing.ja.md の "
    "「Windows での署名」）。")
MESSAGE(MSG_TOOL_NO_SAMPLE,
    "{folder}: missing. launcher-brand takes the sample brand (what a brand does not give) and "
    "its fonts from the folders sample and fonts beside it: unpack the release bundle's launcher-brand "
    "folder whole.",
    "{folder}: ありません。launcher-brand は、見本のブランド（ブランドが指定しないもの）とフォン"
    "トを、同じ場所にある sample と fonts のフォルダーから取ります。リリースバンドルの launcher-brand "
    "フォルダーを丸ごと展開してください。")
MESSAGE(MSG_APPLY_SIGNATURE_ELSEWHERE,
    "{file} is signed, but its signature is not at the end of the file, where signing tools "
    "put it: branding can neither remove it nor keep it valid. Give the launcher.exe as it "
    "was built or as the signing tool wrote it.",
    "{file} には署名がありますが、署名ツールが置くファイルの終わりに署名がないため、ブランド"
    "の適用で署名を取り除くことも正しく保つこともできません。ビルドしたままの launcher.exe "
    "か、署名ツールが書き込んだままのものを指定してください。")
MESSAGE(MSG_APPLY_RES_UNUSABLE,
    "{file}: {what}. Build the brand again with launcher-brand build.",
    "{file}: {what}。launcher-brand build でブランドをもう一度ビルドしてください。")
MESSAGE(MSG_APPLY_TOO_MANY_ICON_IMAGES,
    "its icon group lists {number} images, more than the {limit} a launcher takes",
    "アイコングループに画像が {number} 個あり、ランチャーに入れられる {limit} 個を超えていま"
    "す")
MESSAGE(MSG_APPLY_TOO_MANY_UPDATES,
    "it holds more resources than the {limit} a launcher takes",
    "ランチャーに入れられる {limit} 個より多くのリソースがあります")
MESSAGE(MSG_APPLY_PLAN_INCOMPLETE,
    "{file}: the branding plan lacks {what}; nothing was written.",
    "{file}: ブランドの適用の計画に次のものがありません: {what}。何も書き込んでいません。")
MESSAGE(MSG_APPLY_CANNOT_UPDATE,
    "{file}: its resources cannot be rewritten ({reason}); nothing was written.",
    "{file}: リソースを書き換えられません（{reason}）。何も書き込んでいません。")
MESSAGE(MSG_APPLY_WHY_RESOURCES_DAMAGED,
    "its resources cannot be read",
    "リソースを読み取れません")
MESSAGE(MSG_APPLY_WHY_RESOURCES_SHARED,
    "its resources do not fill a section of their own",
    "リソースが専用のセクションにありません")
MESSAGE(MSG_APPLY_WHY_CANNOT_MOVE,
    "what follows its resources cannot be moved",
    "リソースの後ろにあるものを移動できません")
MESSAGE(MSG_APPLY_WHY_DUPLICATE_RESOURCE,
    "it holds the same resource twice",
    "同じリソースが 2 つあります")
MESSAGE(MSG_APPLY_WHY_TOO_LARGE,
    "the branded copy would be too large",
    "ブランドを適用したコピーが大きくなりすぎます")
// A brand from outside, read and written with care: file names every system reads alike, files
// read once and never through a link, a converted brand checked again, an output folder that
// records what the tool wrote into it.
MESSAGE(MSG_FILE_BAD_NAME,
    "{file}: named by {key}, {why}. Name the file so that every system reads the name alike.",
    "{file}: {key} で指定された名前は、{why}。どのシステムでも同じに読める名前でファイルを指"
    "定してください。")
MESSAGE(MSG_NAME_WHY_EMPTY,
    "names no file",
    "ファイルを指していません")
MESSAGE(MSG_NAME_WHY_CONTROL,
    "holds {part}, a control character",
    "制御文字 {part} を含んでいます")
MESSAGE(MSG_NAME_WHY_RESERVED,
    "has \"{part}\", which holds one of < > : \" | ? * (Windows takes them for something else)",
    "「{part}」に < > : \" | ? * のいずれかが含まれています（Windows では別の意味になりま"
    "す）")
MESSAGE(MSG_NAME_WHY_TRAILING,
    "has \"{part}\", which ends in a dot or a space (Windows drops them and would read another "
    "file)",
    "「{part}」がピリオドか空白で終わっています（Windows はそれを取り除き、別のファイルを読"
    "みます）")
MESSAGE(MSG_NAME_WHY_DEVICE,
    "has \"{part}\", a name Windows keeps for a device",
    "「{part}」は Windows がデバイスのために予約している名前です")
MESSAGE(MSG_FILE_IS_LINK,
    "{file}: named by {key}, is a link or lies behind one{target}. The tool reads a brand's "
    "files only as themselves, never through a link: put the file itself in the brand folder.",
    "{file}: {key} で指定されたファイルは、リンクか、リンクの先にあります{target}。ブランドの"
    "ファイルはリンクを通さず、そのファイル自体だけを読み込みます。ファイルそのものをブランド"
    "フォルダーに置いてください。")
MESSAGE(MSG_LINK_TARGET,
    " (it leads to {target})",
    "（リンク先: {target}）")
MESSAGE(MSG_FILE_OTHER_NAME,
    "{file}: named by {key}, is found by the system as {found}: another letter case, a short "
    "name or a link. Write the name in {toml} exactly as the file is named in the brand folder.",
    "{file}: {key} で指定されたファイルは、システムでは {found} として見つかります（大文字と"
    "小文字の違い、短い名前、またはリンク）。{toml} には、ブランドフォルダーでのファイル名をそ"
    "のとおりに書いてください。")
MESSAGE(MSG_FILE_HARD_LINKED,
    "{file}: named by {key}, is one file with {links} names (hard links); another of its names "
    "may lie outside the brand folder. Copy the file into the brand folder as a file of its own.",
    "{file}: {key} で指定されたファイルは、{links} 個の名前（ハードリンク）を持つファイルです"
    "。ほかの名前がブランドフォルダーの外にあるかもしれません。ファイルを独立したファイルとし"
    "てブランドフォルダーにコピーしてください。")
MESSAGE(MSG_FILE_CHANGED,
    "{file}: named by {key}, changed while the brand was converted (read again, it was another "
    "file or held other bytes). Convert the brand again when nothing is writing to its folder.",
    "{file}: {key} で指定されたファイルが、ブランドの変換中に変わりました（読み直すと別のファ"
    "イルか、別の内容でした）。ブランドフォルダーに何も書き込んでいないときに、もう一度変換し"
    "てください。")
MESSAGE(MSG_REASON_LINK,
    "a link; the tool does not read through links",
    "リンクです。リンクを通しては読み込みません")
MESSAGE(MSG_REASON_HARD_LINKED,
    "a file with {links} names (hard links)",
    "{links} 個の名前（ハードリンク）を持つファイルです")
MESSAGE(MSG_REASON_OTHER_NAME,
    "found by the system as {found}",
    "システムでは {found} として見つかります")
MESSAGE(MSG_CHAR_FORMAT,
    "U+{code} (an invisible format character)",
    "U+{code}（目に見えない書式文字）")
MESSAGE(MSG_TEXT_FORMAT_CHARS,
    "{file}: {key} holds {chars}; a version text may hold no characters that turn the text "
    "around, join or hide parts of it, or are no characters at all: Explorer's Details would "
    "show another text than the one that is read. Remove them.",
    "{file}: {key} に {chars} が含まれています。バージョン情報の文字列には、文字列の向きを変"
    "える文字、つなげたり隠したりする文字、文字でない符号は使えません。エクスプローラーの詳細"
    "に、読み取られるものとは別の文字列が表示されてしまいます。取り除いてください。")
MESSAGE(MSG_TEXT_SIZE_UNDRAWN,
    "{where}: text_size {size} cannot be drawn; the screens' text is drawn at 1 to {max} pixels "
    "(the text band is 42 pixels high). Give a smaller text_size.",
    "{where}: text_size {size} では文字を描けません。画面の文字は 1 から {max} ピクセルで描き"
    "ます（文字の帯の高さは 42 ピクセルです）。小さい text_size を指定してください。")
MESSAGE(MSG_OUTPUT_MARKER_NOT_OURS,
    "{file}: its {marker} is not the record launcher-brand build writes (a file listing what "
    "it wrote there), so the folder is not replaced. Choose another --out, or empty the folder "
    "if nothing in it is needed.",
    "{file}: {marker} が launcher-brand build の書き込む記録（書き込んだファイルの一覧）では"
    "ないため、このフォルダーは置き換えません。別の --out を指定するか、中のものが不要なら"
    "フォルダーを空にしてください。")
MESSAGE(MSG_OUTPUT_FOREIGN,
    "{file}: holds {found}, which launcher-brand build did not write there or which was changed "
    "since; the output folder is replaced as a whole. Move it out of the folder, or choose "
    "another --out.",
    "{file}: launcher-brand build が書き込んだものではないか、書き込んだ後に変更された {found}"
    " があります。出力先のフォルダーは丸ごと置き換えます。フォルダーの外に移すか、別の --out"
    " を指定してください。")
MESSAGE(MSG_OUTPUT_OLD_LEFT,
    "{file}: the earlier output held files launcher-brand did not write by the time it was "
    "replaced; they were left in {folder}.",
    "{file}: 置き換えたときの以前の出力に launcher-brand が書き込んでいないファイルがあったた"
    "め、{folder} に残しました。")
MESSAGE(MSG_APPLY_OUT_IS_EXE,
    "{file}: the branded copy would be written over the launcher it is made from ({exe}). "
    "Write it to another --out.",
    "{file}: ブランドを適用したコピーが、元のランチャー（{exe}）に上書きされてしまいます。別"
    "の --out を指定してください。")
MESSAGE(MSG_APPLY_CONVERTED_OPTION,
    "{option} judges a brand folder's own files, and {folder} is a converted brand (its "
    "brand.res): give apply the brand folder it was built from, or leave the option out.",
    "{option} はブランドフォルダーのファイルを判定するオプションですが、{folder} は変換済みの"
    "ブランド（brand.res）です。変換元のブランドフォルダーを apply に指定するか、このオプシ"
    "ョンを外してください。")
MESSAGE(MSG_APPLY_RES_NOT_RECORDED,
    "{file}: not in a folder launcher-brand build wrote (its {marker} does not record this "
    "brand.res). Give apply the brand folder, or the --out folder of launcher-brand build as "
    "it wrote it.",
    "{file}: launcher-brand build が書き込んだフォルダーにありません（{marker} にこの brand.res"
    " の記録がありません）。ブランドフォルダーか、launcher-brand build が書き込んだままの "
    "--out のフォルダーを apply に指定してください。")
MESSAGE(MSG_APPLY_RES_CHANGED,
    "{file}: differs from the brand.res launcher-brand build wrote there (its {marker} records "
    "other bytes). Build the brand again.",
    "{file}: launcher-brand build が書き込んだ brand.res と内容が違います（{marker} には別の"
    "内容が記録されています）。ブランドをもう一度ビルドしてください。")
MESSAGE(MSG_RES_NOT_AS_BUILT,
    "{file}: {resource} is not as launcher-brand build writes it; a brand.res made or changed "
    "by hand is not applied. Build the brand again from its folder, or give apply the brand "
    "folder itself.",
    "{file}: {resource} が launcher-brand build の書き込む形ではありません。手で作ったり変更"
    "したりした brand.res は適用しません。ブランドフォルダーからもう一度ビルドするか、ブランド"
    "フォルダーそのものを apply に指定してください。")
MESSAGE(MSG_RES_PICTURE_SIZE,
    "{file}: {resource} is {found} pixels; the launcher needs {want}. Build the brand again "
    "from its folder.",
    "{file}: {resource} は {found} ピクセルですが、ランチャーには {want} が必要です。ブラン"
    "ドフォルダーからもう一度ビルドしてください。")
MESSAGE(MSG_RES_ICON,
    "{file}: its icon is not the launcher's eight images ({reason}). Build the brand again "
    "from its folder.",
    "{file}: アイコンがランチャーの 8 個の画像になっていません（{reason}）。ブランドフォルダ"
    "ーからもう一度ビルドしてください。")
MESSAGE(MSG_APPLY_WHY_TOO_MANY_RESOURCES,
    "it holds more resources, or longer resource names, than any program has",
    "どのプログラムよりも多くのリソースか、長いリソース名があります")
// A brand that looks like its maker: buttons and strips laid over the screens, backgrounds per
// screen, text that stands out, the sample's look named where it stays, legibility, the icon's
// small images, the version block's file name.
MESSAGE(MSG_REPORT_COMPOSED,
    "{resource}: transparency laid over {screen}, the screen the launcher shows them on",
    "{resource}: 透明部分は、ランチャーが表示する画面 {screen} の上に重ねています")
MESSAGE(MSG_BUTTON_GROUND_DIFFERS,
    "{file}: the {button} button is shown over {shown} and {other}, which differ under its "
    "transparent pixels at {rect}. The launcher copies one fixed picture, laid over {shown}, so "
    "on {other} it shows {shown}'s pixels there. Give both screens the same ground under the "
    "button, or make the button opaque there.",
    "{file}: 「{button}」ボタンは {shown} と {other} の上に表示されますが、ボタンの透明部分の下 "
    "{rect} で二つの画面が異なります。ランチャーは決まった 1 枚の画像（{shown} の上に重ねたもの）"
    "をコピーするため、{other} ではそこに {shown} の画素が見えます。ボタンの下を両方の画面で同じ"
    "にするか、ボタンのその部分を不透明にしてください。")
MESSAGE(MSG_TEXT_LOW_CONTRAST,
    "{where}: \"{text}\" in {colour} is hard to read: under {share} % of its box {box} the ground "
    "gives it less than 3:1 contrast (at worst {worst}:1). Choose a colour that stands out from "
    "the ground ({key}), or a calmer ground there; preview/contact-sheet.png outlines the place.",
    "{where}: {colour} の「{text}」は読みにくくなっています。文字の範囲 {box} の {share} % で、"
    "下の地とのコントラストが 3:1 に足りません（最も低いところで {worst}:1）。地から浮き立つ色"
    "（{key}）にするか、そこを落ち着いた地にしてください。preview/contact-sheet.png にその場所を"
    "枠で示しています。")
MESSAGE(MSG_LOOK_KEPT,
    "{file}: your brand gives its own {own}, but keeps the sample's {part}, which will clash "
    "with them. Give {keys}.",
    "{file}: ブランドは独自の {own} を指定していますが、見本の{part}が残っていて、調和しません。"
    "{keys} を指定してください。")
MESSAGE(MSG_LOOK_FRAME,
    "frame (the pale-yellow striped panel) behind {screens}",
    "枠（淡い黄色の縞模様のパネル。{screens} の背景）")
MESSAGE(MSG_LOOK_FRAME_KEYS,
    "[parts] frame (one picture behind every screen), or a background per screen in "
    "[parts.backgrounds]",
    "[parts] frame（すべての画面の背景の画像 1 枚）、または [parts.backgrounds] で画面ごとの背景")
MESSAGE(MSG_LOOK_BUTTONS,
    "green buttons",
    "緑のボタン")
MESSAGE(MSG_LOOK_BUTTONS_KEYS,
    "[parts] accent_colour (the buttons take its hue), or the colours edge, top and bottom in "
    "[parts.buttons]",
    "[parts] accent_colour（ボタンがその色合いになります）、または [parts.buttons] の edge、top、"
    "bottom の色")
MESSAGE(MSG_LOOK_DOTS,
    "green dots",
    "緑のドット")
MESSAGE(MSG_LOOK_DOTS_KEYS,
    "[parts] accent_colour (the lit dots take its hue), or a lit dot of your own as [parts] "
    "dot_lit",
    "[parts] accent_colour（点灯したドットがその色合いになります）、または独自の点灯したドットの"
    "画像 [parts] dot_lit")
MESSAGE(MSG_LOGO_SMALL_SHRUNK,
    "{file}: {key} ({found}) is shrunk to {shown} for the small logo at the top left of the "
    "screens, {percent} % of its height: too small to read. Give [parts] logo_small, a picture "
    "drawn for that place (at most {box} pixels).",
    "{file}: {key}（{found}）は画面左上の小さいロゴとして {shown} に縮小され、高さが {percent} % "
    "になるため読めません。その場所のために描いた画像（{box} ピクセルまで）を [parts] logo_small "
    "に指定してください。")
MESSAGE(MSG_CAPTION_LONG,
    "{file}: {key} is about {width} pixels wide in the window's title bar, which shows about "
    "{room} pixels of text on a window this size; the rest is cut. Make the caption shorter.",
    "{file}: {key} はウィンドウのタイトルバーで約 {width} ピクセルの幅になりますが、この大きさの"
    "ウィンドウのタイトルバーに表示される文字は約 {room} ピクセルまでで、残りは切れます。タイト"
    "ルを短くしてください。")
MESSAGE(MSG_MESSAGE_LINE_LONG,
    "{file}: {key} is about {width} pixels wide; a message box of the usual width shows about "
    "{room} pixels of text on a line, so this line is broken in two. Make it shorter.",
    "{file}: {key} は約 {width} ピクセルの幅になります。通常の幅のメッセージボックスの 1 行に表示"
    "される文字は約 {room} ピクセルまでなので、この行は途中で折り返されます。短くしてください。")
MESSAGE(MSG_ICON_NO_SMALL,
    "{file}: the icon's 16 x 16 images, shown in the title bar and the taskbar, are shrunk "
    "from this {found} picture and may be hard to make out. Draw the icon for 16 x 16 pixels "
    "and give it as [icon] small.",
    "{file}: タイトルバーやタスクバーに表示されるアイコンの 16 x 16 の画像は、この {found} の画像"
    "から縮小するため、見分けにくいことがあります。16 x 16 ピクセル用に描いたアイコンを [icon] "
    "small に指定してください。")
MESSAGE(MSG_ICON_SMALL_SIZE,
    "{file}: [icon] small must be a picture of 16 x 16 pixels, found {found}.",
    "{file}: [icon] small は 16 x 16 ピクセルの画像にしてください（この画像は {found} です）。")
MESSAGE(MSG_REPORT_ICON_SMALL,
    "icon: the 16 x 16 images from {file}",
    "icon: 16 x 16 の画像は {file} から")
MESSAGE(MSG_ORIGINAL_FILENAME_BAD,
    "{file}: {key} \"{value}\" is not a file name Windows allows ({why}). Give the name you ship "
    "the launcher under, for example \"setup.exe\".",
    "{file}: {key} の \"{value}\" は Windows で使えるファイル名ではありません（{why}）。ランチャー"
    "を配布するときのファイル名を指定してください。例: \"setup.exe\"")
MESSAGE(MSG_WHY_NAME_CHARS,
    "it holds {chars}",
    "{chars} を含んでいます")
MESSAGE(MSG_WHY_NAME_END,
    "it ends with a space or a dot",
    "空白またはピリオドで終わっています")
MESSAGE(MSG_WHY_NAME_DEVICE,
    "Windows takes {name} for a device",
    "Windows は {name} をデバイスとして扱います")
MESSAGE(MSG_REPORT_ORIGIN_LAUNCHER,
    "the launcher's own",
    "ランチャー自身のもの")
// FLAC voice clips.
MESSAGE(MSG_VOICE_WHY_FLAC,
    "the FLAC data is damaged or cut short, or does not match its MD5 signature",
    "FLAC のデータが壊れているか、途中で切れているか、MD5 署名と一致しません")
MESSAGE(MSG_VOICE_ENCODING_FLAC,
    "FLAC, {bits}-bit",
    "FLAC {bits} ビット")
// --- Trying a branded launcher (try), commands named as the tool was started, encodings --------
MESSAGE(MSG_CLI_USAGE_TRY,
    "usage: launcher-brand try [-h] [--ini INI] [--exe EXE] [--bits 32|64] [--keep]\n"
    "                          [--warnings-as-errors] [--allow-sample KINDS]\n"
    "                          [--forbid-sample]\n"
    "                          brand\n",
    "使い方: launcher-brand try [-h] [--ini INI] [--exe EXE] [--bits 32|64] [--keep]\n"
    "                           [--warnings-as-errors] [--allow-sample KINDS]\n"
    "                           [--forbid-sample]\n"
    "                           brand\n")
MESSAGE(MSG_CLI_HELP_TRY,
    "\n"
    "Try a branded launcher running: lay out a distribution folder in a temporary\n"
    "place with the launcher, installer.ini and a stand-in program at every place\n"
    "the configuration starts a program (setup\\setup.exe, the preparatory program,\n"
    "the programs of its rules), start the launcher, wait until it and every program\n"
    "it started have ended, and say what happened. The stand-in shows what it was\n"
    "given. The folder is removed afterwards. On Linux the launcher runs through Wine.\n"
    "\n"
    "positional arguments:\n"
    "  brand                 a brand folder (holds brand.toml), a converted brand (holds\n"
    "                        brand.res), or a branded launcher.exe\n"
    "\n"
    "options:\n"
    "  -h, --help            show this help message and exit\n"
    "  --ini INI             the installer.ini to try with (default: the bundle's\n"
    "                        template)\n"
    "  --exe EXE             the launcher.exe to brand (default: the bundle's launcher\n"
    "                        of --bits)\n"
    "  --bits 32|64          the bundle's 32-bit or 64-bit launcher (default 32)\n"
    "  --keep                keep the folder afterwards, and say where it is\n"
    "  --allow-sample KINDS, --forbid-sample, --warnings-as-errors\n"
    "                        as for apply\n"
    "\n"
    "exit codes: 0 the launcher started the installer; 4 its window was closed\n"
    "without a hand-off (Cancel, the close box); 5 a rule of installer.ini ended the\n"
    "run; 1, 2 and 3 as for the other commands.\n",
    "\n"
    "ブランドを適用したランチャーを実際に動かして試します。一時的な場所に配布フォルダーを\n"
    "作り、ランチャー、installer.ini と、設定がプログラムを起動するすべての場所\n"
    "（setup\\setup.exe、準備用のプログラム、規則のプログラム）に代役のプログラムを置き、\n"
    "ランチャーを起動して、ランチャーとランチャーが起動したプログラムがすべて終わるまで\n"
    "待ち、何が起きたかを表示します。代役のプログラムは、受け取ったものを表示します。\n"
    "フォルダーは最後に削除します。Linux では Wine でランチャーを動かします。\n"
    "\n"
    "位置引数:\n"
    "  brand                 ブランドフォルダー（brand.toml があるフォルダー）、変換済みの\n"
    "                        ブランド（brand.res があるフォルダー）、またはブランドを適用\n"
    "                        した launcher.exe\n"
    "\n"
    "オプション:\n"
    "  -h, --help            このヘルプを表示して終了します\n"
    "  --ini INI             試しに使う installer.ini（既定値は同梱のひな形）\n"
    "  --exe EXE             ブランドを適用する launcher.exe（既定値は --bits の同梱の\n"
    "                        ランチャー）\n"
    "  --bits 32|64          同梱の 32 ビット版か 64 ビット版のランチャー（既定値は 32）\n"
    "  --keep                フォルダーを削除せずに残し、場所を表示します\n"
    "  --allow-sample KINDS、--forbid-sample、--warnings-as-errors\n"
    "                        apply と同じです\n"
    "\n"
    "終了コード: 0 ランチャーがインストーラーを起動しました。4 引き継ぎをせずにウィンドウが\n"
    "閉じられました（「中止」または閉じるボタン）。5 installer.ini の規則で終わりました。\n"
    "1、2、3 はほかのコマンドと同じです。\n")
MESSAGE(MSG_TRY_FOLDER,
    "Trial folder: {folder}",
    "試すフォルダー: {folder}")
MESSAGE(MSG_TRY_LAUNCHER_BRANDED,
    "Launcher: {exe} ({bits}-bit), branded with {brand}",
    "ランチャー: {exe}（{bits} ビット）に {brand} のブランドを適用したもの")
MESSAGE(MSG_TRY_LAUNCHER_AS_GIVEN,
    "Launcher: {exe} ({bits}-bit), as it is",
    "ランチャー: {exe}（{bits} ビット）をそのまま使います")
MESSAGE(MSG_TRY_INI_GIVEN,
    "installer.ini: {file}",
    "使う installer.ini: {file}")
MESSAGE(MSG_TRY_INI_TEMPLATE,
    "installer.ini: the bundle's template ({file})",
    "使う installer.ini: 同梱のひな形（{file}）")
MESSAGE(MSG_TRY_PLACES,
    "The stand-in program is at:",
    "代役のプログラムを置いた場所:")
MESSAGE(MSG_TRY_PLACE,
    "  {path} ({role})",
    "  {path}（{role}）")
MESSAGE(MSG_TRY_ROLE_INSTALLER,
    "the installer",
    "インストーラー")
MESSAGE(MSG_TRY_ROLE_PREPARATORY,
    "the preparatory program of [SSS]",
    "[SSS] の準備用のプログラム")
MESSAGE(MSG_TRY_ROLE_SWITCH,
    "the program of [SWITCH]",
    "[SWITCH] のプログラム")
MESSAGE(MSG_TRY_ROLE_RULE,
    "the program of [APP{rule}]",
    "[APP{rule}] のプログラム")
MESSAGE(MSG_TRY_ROLE_UNKNOWN,
    "a program",
    "プログラム")
MESSAGE(MSG_TRY_NOTE_OUTSIDE,
    "note: {role}, {path}, lies outside the folder, so no stand-in is put there: should that "
    "rule decide, the launcher starts the real program.",
    "注意: {role} {path} はフォルダーの外にあるため、代役は置いていません。その規則で決まると、"
    "ランチャーは実際のプログラムを起動します。")
MESSAGE(MSG_TRY_NOTE_TOO_LONG,
    "note: the path of {role}, {path}, does not fit the launcher's buffer in this folder: the "
    "launcher starts nothing there.",
    "注意: {role} のパス {path} は、このフォルダーではランチャーのバッファーに収まりません。"
    "ランチャーはそこでは何も起動しません。")
MESSAGE(MSG_TRY_NOTE_NO_NAME,
    "note: {role} names no program (\"{path}\"): the launcher starts nothing for it.",
    "注意: {role} はプログラムを指定していません（「{path}」）。ランチャーはそこでは何も起動し"
    "ません。")
MESSAGE(MSG_TRY_STARTING,
    "The launcher is running. Waiting for it and for every program it starts to end (the "
    "stand-in's box closes with OK)...",
    "ランチャーを起動しました。ランチャーと、ランチャーが起動するプログラムがすべて終わるまで"
    "待ちます（代役のプログラムの画面は OK で閉じます）...")
MESSAGE(MSG_TRY_RESULT_INSTALLER,
    "Result: the launcher handed over to the installer setup\\setup.exe ({how}).",
    "結果: ランチャーはインストーラー setup\\setup.exe を起動して引き継ぎました（{how}）。")
MESSAGE(MSG_TRY_HOW_START_NOW,
    "Start now, or the end of the countdown: [LINK] INSTALL",
    "「今すぐ開始」またはカウントダウンの終わり: [LINK] INSTALL")
MESSAGE(MSG_TRY_HOW_CUSTOM,
    "Custom install: [LINK] CUSTUM",
    "「カスタム・インストール」: [LINK] CUSTUM")
MESSAGE(MSG_TRY_HOW_EITHER,
    "Start now, the end of the countdown or Custom install: [LINK] INSTALL and CUSTUM give the "
    "same command line",
    "「今すぐ開始」、カウントダウンの終わり、または「カスタム・インストール」: [LINK] INSTALL と "
    "CUSTUM のコマンドラインが同じです")
MESSAGE(MSG_TRY_HOW_NEITHER,
    "a command line that is neither [LINK] INSTALL's nor CUSTUM's",
    "[LINK] INSTALL とも CUSTUM とも違うコマンドライン")
MESSAGE(MSG_TRY_COMMAND_LINE,
    "  command line: {command}",
    "  コマンドライン: {command}")
MESSAGE(MSG_TRY_CURRENT_FOLDER,
    "  current folder: {folder}",
    "  作業フォルダー: {folder}")
MESSAGE(MSG_TRY_STARTED,
    "The launcher started {role}, {program}:",
    "ランチャーは{role} {program} を起動しました:")
MESSAGE(MSG_TRY_RAN_BEFORE,
    "Before that, the launcher ran {role}, {program}, and waited for it to end:",
    "その前に、ランチャーは{role} {program} を実行し、終わるまで待ちました:")
MESSAGE(MSG_TRY_RESULT_CLOSED,
    "Result: the window was closed without a hand-off (Cancel, or the close box); the "
    "installer was not started.",
    "結果: 引き継ぎをせずにウィンドウが閉じられました（「中止」または閉じるボタン）。"
    "インストーラーは起動されていません。")
MESSAGE(MSG_TRY_RESULT_MESSAGE,
    "Result: [APP{rule}] matched with ACTION \"MSG\": the launcher showed this message and ended "
    "without starting anything:",
    "結果: [APP{rule}] が当てはまりました（ACTION「MSG」）。ランチャーは次のメッセージを表示し、"
    "何も起動せずに終わりました:")
MESSAGE(MSG_TRY_RESULT_LAUNCH,
    "Result: [APP{rule}] matched with ACTION \"LAUNCH\": the launcher started the command line "
    "{command} and ended.",
    "結果: [APP{rule}] が当てはまりました（ACTION「LAUNCH」）。ランチャーはコマンドライン "
    "{command} を起動して終わりました。")
MESSAGE(MSG_TRY_NO_STAND_IN_STARTED,
    "  No stand-in was started: the program lies outside the folder, or Windows did not find it.",
    "  代役のプログラムは起動されていません。プログラムがフォルダーの外にあるか、Windows が"
    "見つけられませんでした。")
MESSAGE(MSG_TRY_RESULT_INSTALLED,
    "Result: [APP{rule}] found the product already installed and [SWITCH] MSGBOX is on: the "
    "launcher showed this message and ended:",
    "結果: [APP{rule}] で製品がインストール済みと判断され、[SWITCH] MSGBOX が有効です。"
    "ランチャーは次のメッセージを表示して終わりました:")
MESSAGE(MSG_TRY_EMPTY_DISPLAY_NAME,
    "warning: the key of [APP{rule}] has no DisplayName value, so the message's second line, "
    "the product's name, is empty. Point KEY at the product's own key under "
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall, which carries its DisplayName.",
    "警告: [APP{rule}] のキーに値 DisplayName がないため、メッセージの 2 行目（製品の名前）が"
    "空です。KEY には、DisplayName を持つ SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall "
    "の下の製品のキーを指定してください。")
MESSAGE(MSG_TRY_RESULT_SWITCH,
    "Result: [APP{rule}] found the product already installed and [SWITCH] LAUNCH is on: the "
    "launcher handed over to {program}.",
    "結果: [APP{rule}] で製品がインストール済みと判断され、[SWITCH] LAUNCH が有効です。"
    "ランチャーは {program} を起動して引き継ぎました。")
MESSAGE(MSG_TRY_RESULT_SWITCH_FAILED,
    "Result: [APP{rule}] found the product already installed and [SWITCH] LAUNCH is on, but "
    "its program {program} could not be started: the launcher ended.",
    "結果: [APP{rule}] で製品がインストール済みと判断され、[SWITCH] LAUNCH が有効ですが、その"
    "プログラム {program} を起動できませんでした。ランチャーは終わりました。")
MESSAGE(MSG_TRY_LAUNCHER_EXIT,
    "warning: the launcher ended with exit code {code}, not 0.",
    "警告: ランチャーの終了コードが 0 ではなく {code} でした。")
MESSAGE(MSG_TRY_REMOVED,
    "The trial folder was removed.",
    "試したフォルダーを削除しました。")
MESSAGE(MSG_TRY_KEPT,
    "The trial folder is kept: {folder}",
    "試したフォルダーを残しました: {folder}")
MESSAGE(MSG_TRY_NO_WINE,
    "Wine is not installed. On Linux the launcher, a Windows program, is tried through Wine: "
    "install it (on Debian: sudo apt-get install wine), or try the launcher on Windows.",
    "Wine がインストールされていません。Linux では、Windows のプログラムであるランチャーを "
    "Wine で動かして試します。Wine をインストールするか（Debian では sudo apt-get install "
    "wine）、Windows で試してください。")
MESSAGE(MSG_TRY_WINE_UNUSABLE,
    "{program}: no such program. WINE names the Wine loader to use: set it to one, or unset it "
    "to use wine from the PATH.",
    "{program}: そのようなプログラムはありません。WINE には使う Wine のローダーを指定します。"
    "正しく設定するか、設定を消して PATH の wine を使ってください。")
MESSAGE(MSG_TRY_NO_DISPLAY,
    "there is no display for the launcher's window (neither DISPLAY nor WAYLAND_DISPLAY is "
    "set): try it in a desktop session, or under xvfb-run.",
    "ランチャーのウィンドウを表示するディスプレイがありません（DISPLAY も WAYLAND_DISPLAY も"
    "設定されていません）。デスクトップのセッションで試すか、xvfb-run の下で試してください。")
MESSAGE(MSG_TRY_WINE_FAILED,
    "the trial could not be run through {program}: {output}",
    "{program} で試すことができませんでした: {output}")
MESSAGE(MSG_TRY_NO_RECORD,
    "{file}: the run left no complete record of what happened; nothing can be said about it.",
    "{file}: 実行の記録がそろっていないため、何が起きたかを表示できません。")
MESSAGE(MSG_TRY_NEEDS_ADMIN,
    "the launcher could not be started: it asks for administrator rights. Run the Command "
    "Prompt as administrator and try again.",
    "ランチャーを起動できませんでした。ランチャーは管理者の権限を求めます。コマンド プロンプト"
    "を管理者として実行して、もう一度試してください。")
MESSAGE(MSG_TRY_CANNOT_START,
    "the launcher could not be started (the system's error {code}).",
    "ランチャーを起動できませんでした（システムのエラー {code}）。")
MESSAGE(MSG_TRY_CANNOT_LAY_OUT,
    "{file}: cannot be written ({reason}); nothing was run.",
    "{file}: 書き込めません（{reason}）。何も実行していません。")
MESSAGE(MSG_TRY_NO_STAND_IN,
    "{file}: missing: the stand-in program launcher-brand try puts in place of the installer. "
    "Unpack the release bundle whole; from the source tree, build both Windows trees "
    "(scripts/build.sh).",
    "{file}: ありません。launcher-brand try がインストーラーの代わりに置く代役のプログラムです。"
    "リリースバンドルを丸ごと展開してください。ソースツリーからは、Windows の両方のツリーを"
    "ビルドしてください（scripts/build.sh）。")
MESSAGE(MSG_TRY_NO_LAUNCHER,
    "{file}: missing: the {bits}-bit launcher.exe to brand. Give one with --exe, or unpack the "
    "release bundle whole.",
    "{file}: ありません。ブランドを適用する {bits} ビットの launcher.exe です。--exe で指定する"
    "か、リリースバンドルを丸ごと展開してください。")
MESSAGE(MSG_TRY_NOT_LAUNCHER,
    "{file}: not a launcher.exe of this project ({reason}). Name a brand folder, a converted "
    "brand, or a launcher.exe that apply wrote.",
    "{file}: このプロジェクトの launcher.exe ではありません（{reason}）。ブランドフォルダー、"
    "変換済みのブランド、または apply で書き込んだ launcher.exe を指定してください。")
MESSAGE(MSG_TRY_WHY_NO_STRINGS,
    "it lacks the launcher's own texts",
    "ランチャー自身の文字列がありません")
MESSAGE(MSG_TRY_NO_TEMPLATE,
    "{file}: missing: the installer.ini template. Give your installer.ini with --ini.",
    "{file}: ありません。installer.ini のひな形です。--ini で installer.ini を指定してくだ"
    "さい。")
MESSAGE(MSG_TRY_INI_UNREADABLE,
    "{file}: cannot be read ({reason}). Give an installer.ini with --ini.",
    "{file}: 読み取れません（{reason}）。--ini で installer.ini を指定してください。")
MESSAGE(MSG_CLI_BAD_BITS,
    "argument --bits: invalid choice: '{value}' (choose from '32', '64')",
    "引数 --bits: '{value}' は指定できません（32 または 64 を指定してください）")
MESSAGE(MSG_APPLY_TRY_IT,
    "Try it running: {command}",
    "動かして試すには: {command}")
MESSAGE(MSG_CHAR_REPLACEABLE,
    "\"{char}\" (U+{code}; Japanese text writes \"{replacement}\" there)",
    "「{char}」(U+{code}。代わりに「{replacement}」と書きます)")
MESSAGE(MSG_BRAND_SAVED_SHIFT_JIS,
    "{file}: saved in Shift_JIS (what Notepad on Japanese Windows calls ANSI), but brand.toml is "
    "read as UTF-8. Open it in Notepad, choose File > Save As, set Encoding to UTF-8 and save it.",
    "{file}: Shift_JIS（日本語版 Windows のメモ帳でいう ANSI）で保存されていますが、brand.toml "
    "は UTF-8 として読みます。メモ帳で開き、「ファイル」→「名前を付けて保存」で「エンコード」（Windows 10 では「文字コード」）を「UTF-8」にして保存してください。")
MESSAGE(MSG_BRAND_SAVED_UTF16,
    "{file}: saved in UTF-16 (what Notepad calls Unicode or UTF-16 LE), but brand.toml is read "
    "as UTF-8. Open it in Notepad, choose File > Save As, set Encoding to UTF-8 and save it.",
    "{file}: UTF-16（メモ帳でいう Unicode または UTF-16 LE）で保存されていますが、brand.toml は "
    "UTF-8 として読みます。メモ帳で開き、「ファイル」→「名前を付けて保存」で「エンコード」（Windows 10 では「文字コード」）を「UTF-8」にして保存してください。")
MESSAGE(MSG_APPLY_BRAND_IS_FILE,
    "{file}: a file, not a folder. Name the brand folder, or the folder build wrote (for its "
    "brand.res, that is {folder}).",
    "{file}: フォルダーではなくファイルです。ブランドフォルダーか、build で書き込んだフォルダー"
    "（この brand.res なら {folder}）を指定してください。")
MESSAGE(MSG_CLI_DOUBLE_CLICKED,
    "launcher-brand.exe is a command-line program: it works in Command Prompt, not by a double "
    "click. Open Command Prompt in the folder the release zip unpacked into (type cmd in "
    "Explorer's address bar there and press Enter), then type, for the commands and what they "
    "do:\n\n    launcher-brand\\launcher-brand.exe --help\n\nThe guide is "
    "docs\\make-it-yours.md. Press Enter to close this window.\n",
    "launcher-brand.exe はコマンドラインのプログラムです。ダブルクリックではなく、コマンド "
    "プロンプトで使います。リリースの zip を展開したフォルダーでコマンド プロンプトを開き"
    "（エクスプローラーでそのフォルダーのアドレスバーに cmd と入力して Enter キーを押します）、"
    "コマンドとその働きを見るには次のように入力してください:\n\n    "
    "launcher-brand\\launcher-brand.exe --help\n\n説明書は docs\\make-it-yours.ja.md です。"
    "Enter キーを押すと、このウィンドウを閉じます。\n")
// The brand studio, launcher-brand-studio.exe: its window, its controls and what it says.
MESSAGE(MSG_STUDIO_TITLE,
    "Brand studio",
    "ブランド スタジオ")
MESSAGE(MSG_STUDIO_TITLE_FOLDER,
    "{folder} - Brand studio",
    "{folder} - ブランド スタジオ")
MESSAGE(MSG_STUDIO_FOLDER_LABEL,
    "Brand &folder:",
    "ブランドのフォルダー(&F):")
MESSAGE(MSG_STUDIO_OPEN,
    "&Open",
    "開く(&O)")
MESSAGE(MSG_STUDIO_BROWSE,
    "&Browse...",
    "参照(&B)...")
MESSAGE(MSG_STUDIO_NEW,
    "&New brand...",
    "新しいブランド(&N)...")
MESSAGE(MSG_STUDIO_RECENT_LABEL,
    "&Recent folders:",
    "最近使ったフォルダー(&R):")
MESSAGE(MSG_STUDIO_COUNTER,
    "&Counter: {counter}",
    "カウンター(&C): {counter}")
MESSAGE(MSG_STUDIO_PLAY,
    "&Play",
    "再生(&P)")
MESSAGE(MSG_STUDIO_STOP,
    "Sto&p",
    "停止(&P)")
MESSAGE(MSG_STUDIO_VOICE,
    "Play {resource} ({seconds} s) (&{number})",
    "{resource} を再生（{seconds} 秒）(&{number})")
MESSAGE(MSG_STUDIO_NO_VOICE,
    "{resource}: none yet (&{number})",
    "{resource}: まだありません(&{number})")
MESSAGE(MSG_STUDIO_ICON_LABEL,
    "The icon's images, at their sizes:",
    "アイコンの画像（実際の大きさ）:")
MESSAGE(MSG_STUDIO_ICON_DEPTH,
    "{bits}-bit colour",
    "{bits} ビット カラー")
MESSAGE(MSG_STUDIO_VERSION_LABEL,
    "&Version texts, as Explorer shows them:",
    "バージョン情報（エクスプローラーでの表示）(&V):")
MESSAGE(MSG_STUDIO_VERSION_FILE_DESCRIPTION,
    "File description",
    "ファイルの説明")
MESSAGE(MSG_STUDIO_VERSION_FILE_VERSION,
    "File version",
    "ファイル バージョン")
MESSAGE(MSG_STUDIO_VERSION_KEPT,
    "{version} (the launcher's own: branding keeps it)",
    "{version}（ランチャー自身のもので、ブランドを適用してもそのままです）")
MESSAGE(MSG_STUDIO_VERSION_PRODUCT_NAME,
    "Product name",
    "製品名")
MESSAGE(MSG_STUDIO_VERSION_PRODUCT_VERSION,
    "Product version",
    "製品バージョン")
MESSAGE(MSG_STUDIO_VERSION_COPYRIGHT,
    "Copyright",
    "著作権")
MESSAGE(MSG_STUDIO_VERSION_LANGUAGE,
    "Language",
    "言語")
MESSAGE(MSG_STUDIO_LANGUAGE_JAPANESE,
    "Japanese (Japan)",
    "日本語 (日本)")
MESSAGE(MSG_STUDIO_VERSION_ORIGINAL_FILENAME,
    "Original filename",
    "元のファイル名")
MESSAGE(MSG_STUDIO_VERSION_COMPANY,
    "Company (in the file's tip)",
    "会社（ファイルのヒント）")
MESSAGE(MSG_STUDIO_VERSION_NONE,
    "Shown once the brand has no errors.",
    "ブランドのエラーがなくなると表示します。")
MESSAGE(MSG_STUDIO_PROBLEMS,
    "Prob&lems: {summary}",
    "問題(&L): {summary}")
MESSAGE(MSG_STUDIO_COLUMN_LEVEL,
    "Kind",
    "種類")
MESSAGE(MSG_STUDIO_COLUMN_FILE,
    "File",
    "ファイル")
MESSAGE(MSG_STUDIO_COLUMN_KEY,
    "Key",
    "キー")
MESSAGE(MSG_STUDIO_COLUMN_TEXT,
    "Message (double-click: open the file)",
    "内容（ダブルクリックでファイルを開きます）")
MESSAGE(MSG_STUDIO_LINE,
    "line {line}",
    "{line} 行目")
MESSAGE(MSG_STUDIO_TRY,
    "&Try",
    "試す(&T)")
MESSAGE(MSG_STUDIO_BUILD,
    "&Export...",
    "書き出す(&E)...")
MESSAGE(MSG_STUDIO_APPLY,
    "&Apply...",
    "適用(&A)...")
MESSAGE(MSG_STUDIO_RESULT_LABEL,
    "Res&ult:",
    "結果(&U):")
MESSAGE(MSG_STUDIO_START,
    "Open a brand folder (one with brand.toml) or start a new brand. The window checks the brand "
    "whenever a file in its folder changes, and shows the launcher's window as it will be.",
    "ブランドのフォルダー（brand.toml のあるフォルダー）を開くか、新しいブランドを作ってくださ"
    "い。フォルダーのファイルが変わるたびにブランドを確認し、ランチャーのウィンドウを実際のとおり"
    "に表示します。")
MESSAGE(MSG_STUDIO_NOT_FOLDER,
    "{folder}: no such folder. Give a brand folder (one with brand.toml), or start a new brand.",
    "{folder}: このフォルダーはありません。ブランドのフォルダー（brand.toml のあるフォルダー）"
    "を指定するか、新しいブランドを作ってください。")
MESSAGE(MSG_STUDIO_CHECKING,
    "Checking {folder}...",
    "{folder} を確認しています...")
MESSAGE(MSG_STUDIO_CHECKED,
    "Checked at {time}: {seconds} s from the change to this view (the conversion {convert} s). "
    "Watching the folder for changes (F5: check again).",
    "{time} に確認しました。変更からこの表示まで {seconds} 秒（変換 {convert} 秒）です。フォル"
    "ダーの変更を見張っています（F5 でもう一度確認します）。")
MESSAGE(MSG_STUDIO_WATCH_FAILED,
    "{folder}: changes cannot be watched ({reason}): press F5 to check the brand again after "
    "a change.",
    "{folder}: 変更を見張れません（{reason}）。変更したら F5 を押して、もう一度確認してください。")
MESSAGE(MSG_STUDIO_PREVIEW_STALE,
    "The preview shows the last brand that could be drawn: mend the errors.",
    "プレビューは最後に描けたときのものです。エラーを直してください。")
MESSAGE(MSG_STUDIO_NO_PREVIEW,
    "No preview yet: the brand's errors keep its pictures from being drawn.",
    "まだプレビューがありません。ブランドのエラーのため、画像を描けません。")
MESSAGE(MSG_STUDIO_BUTTON_LIVE,
    "{button}: the pointer is a hand here, as in the launcher; the picture stays the same.",
    "{button}: ランチャーと同じく、ここではポインターが手の形になります。画像は変わりません。")
MESSAGE(MSG_STUDIO_BUTTON_FIRED,
    "{button} released: the launcher would {action} here.",
    "{button} を離しました: ランチャーはここで{action}。")
MESSAGE(MSG_STUDIO_FIRES_CANCEL,
    "close without starting anything",
    "何も起動せずに閉じます")
MESSAGE(MSG_STUDIO_FIRES_INSTALL,
    "start setup\\setup.exe with the [LINK] INSTALL text",
    "[LINK] INSTALL の文字列を付けて setup\\setup.exe を起動します")
MESSAGE(MSG_STUDIO_FIRES_CUSTOM,
    "start setup\\setup.exe with the [LINK] CUSTUM text",
    "[LINK] CUSTUM の文字列を付けて setup\\setup.exe を起動します")
MESSAGE(MSG_STUDIO_OPEN_NOTHING,
    "This problem names no file of the brand folder to open.",
    "この問題には、開けるブランドのフォルダーのファイルがありません。")
MESSAGE(MSG_STUDIO_OPEN_FAILED,
    "{file}: could not be opened ({reason}).",
    "{file}: 開けませんでした（{reason}）。")
MESSAGE(MSG_STUDIO_NEW_TITLE,
    "Choose or make the folder of the new brand",
    "新しいブランドのフォルダーを選ぶか作ってください")
MESSAGE(MSG_STUDIO_NEW_WRITTEN,
    "{file}: written. Fill in its empty values (double-click a problem to open the file), put "
    "your pictures in {art} and your voice clips in {voices}: this window shows each change as "
    "you save it.",
    "{file}: 書き込みました。空の値を埋め（問題をダブルクリックするとファイルが開きます）、画像を "
    "{art} に、音声を {voices} に置いてください。保存するたびに、このウィンドウに反映されます。")
MESSAGE(MSG_STUDIO_OPEN_TITLE,
    "Choose a brand folder",
    "ブランドのフォルダーを選んでください")
MESSAGE(MSG_STUDIO_BUILD_TITLE,
    "Choose the folder to export the converted brand to",
    "変換したブランドを書き出すフォルダーを選んでください")
MESSAGE(MSG_STUDIO_APPLY_PICK_TITLE,
    "Choose the launcher.exe to brand (one or more)",
    "ブランドを適用する launcher.exe を選んでください（複数選べます）")
MESSAGE(MSG_STUDIO_APPLY_SAVE_TITLE,
    "Where to write the branded copy of {exe}",
    "{exe} にブランドを適用したコピーの保存先")
MESSAGE(MSG_STUDIO_PROGRAMS,
    "Programs",
    "プログラム")
MESSAGE(MSG_STUDIO_RUNNING,
    "{action}: running...",
    "{action}: 実行しています...")
MESSAGE(MSG_STUDIO_BUSY,
    "Wait until {action} has ended.",
    "{action} が終わるまでお待ちください。")
MESSAGE(MSG_STUDIO_DONE,
    "{action}: done (exit code 0, as the command line gives).",
    "{action}: 完了しました（コマンドラインと同じく終了コード 0）。")
MESSAGE(MSG_STUDIO_FAILED,
    "{action}: nothing was written (exit code {code}, as the command line gives).",
    "{action}: 何も書き込んでいません（コマンドラインと同じく終了コード {code}）。")
MESSAGE(MSG_STUDIO_BUILD_NEXT,
    "Next: look at the frames in {preview}, then Apply to brand a launcher.exe (or build the "
    "launcher from source with this brand: docs\\make-it-yours.md).",
    "次に: {preview} のフレームを確かめてから、「適用」で launcher.exe にブランドを入れてくださ"
    "い（またはこのブランドでランチャーをソースからビルドします: docs\\make-it-yours.ja.md）。")
MESSAGE(MSG_STUDIO_APPLY_NEXT,
    "Next: sign {out} (docs\\releasing.md, Signing on Windows), put it in the distribution "
    "folder, and check that folder with launcher-check ship before you ship it.",
    "次に: {out} に署名し（docs\\releasing.ja.md の「Windows での署名」）、配布フォルダーに置い"
    "て、出荷する前に launcher-check ship でそのフォルダーを確かめてください。")
MESSAGE(MSG_STUDIO_TRY_ENDED,
    "{action}: the run has ended (exit code {code}, as the command line gives); what the launcher "
    "did is above.",
    "{action}: 実行が終わりました（コマンドラインと同じく終了コード {code}）。ランチャーが何をしたかは"
    "上のとおりです。")
MESSAGE(MSG_STUDIO_TRY_NEXT,
    "Next: Apply to write the branded launcher.exe, sign it (docs\\releasing.md, Signing on "
    "Windows), and check the distribution folder with launcher-check ship before you ship it.",
    "次に: 「適用」でブランドを入れた launcher.exe を書き出し、署名し（docs\\releasing.ja.md の"
    "「Windows での署名」）、出荷する前に launcher-check ship で配布フォルダーを確かめてください。")
MESSAGE(MSG_STUDIO_NO_BRAND,
    "Open a brand folder first.",
    "先にブランドのフォルダーを開いてください。")
MESSAGE(MSG_STUDIO_ACTION_TRY,
    "Try",
    "試す")
MESSAGE(MSG_STUDIO_ACTION_BUILD,
    "Export",
    "書き出す")
MESSAGE(MSG_STUDIO_ACTION_APPLY,
    "Apply",
    "適用")
MESSAGE(MSG_STUDIO_NEEDS_LOADER_UPDATE,
    "This Windows cannot keep the studio from loading libraries out of its own folder (the "
    "loader update KB2533623 is missing). Install Windows' updates, or use launcher-brand.exe "
    "from a command prompt.",
    "この Windows では、スタジオが自分のフォルダーからライブラリを読み込まないようにできません"
    "（ローダーの更新プログラム KB2533623 がありません）。Windows の更新プログラムを入れるか、"
    "コマンド プロンプトから launcher-brand.exe を使ってください。")
