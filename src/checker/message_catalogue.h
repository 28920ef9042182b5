// Every message of launcher-check: its id, its English text and its Japanese text (UTF-8), with
// the same named placeholders {like_this} in both. Included by messages.h (for the ids) and by
// messages.cpp (for the table); the unit tests check that both texts exist and agree.
//
// Japanese wording: です・ます; values, paths and names of things in the folder in 「」; section
// and key names as written in installer.ini; the launcher's own texts (確認, すでに, ...) are not
// here, they come byte for byte from the launcher.

// --- the command line -----------------------------------------------------------------------

MESSAGE(MSG_USAGE,
    "usage: launcher-check lint FOLDER|INI [--program-folder PATH] [--launcher PATH] [--json]\n"
    "       launcher-check simulate FOLDER|INI [--registry FILE.reg] [--program-folder PATH]\n"
    "                               [--launcher PATH] [--json]\n"
    "       launcher-check ship FOLDER [--registry FILE.reg] [--program-folder PATH]\n"
    "                           [--allow-sample KINDS] [--allow-unsigned] [--ca ROOT.pem]\n"
    "                           [--sums] [--json]\n"
    "       launcher-check sums FOLDER [--json]\n"
    "       launcher-check --version | --help\n"
    "       Every command also takes --lang ja|en and --encoding cp932|utf-8.\n"
    "\n"
    "FOLDER is the distribution folder (installer.ini, setup\\setup.exe, ...); a path to an\n"
    "installer.ini stands for the folder it lies in. --program-folder is the folder the launcher\n"
    "will run from on the user's machine (default C:\\dist\\); simulate also says how the\n"
    "launcher copes with a folder too deep or named with characters outside code page 932.\n"
    "--registry is an export written by regedit (REGEDIT4 or version 5.00); without it no\n"
    "registry key exists.\n"
    "ship checks the folder as it will go out, one row a check: the launcher carries a brand\n"
    "(the sample maker's screens, icon, voices or version texts are errors unless --allow-sample\n"
    "names their kinds), it is signed and the signature holds (on Windows as Windows verifies\n"
    "it; on Linux with osslsigncode, trusting --ca's roots too), installer.ini passes lint, and\n"
    "setup\\setup.exe and every program installer.ini starts inside the folder are Windows\n"
    "programs; --allow-unsigned lets an unsigned launcher through; --sums writes SHA256SUMS, or\n"
    "verifies it when the folder has one. sums does that alone.\n"
    "--launcher is the launcher.exe the folder will carry, as branded: its default caption and\n"
    "the last line of its already-installed message are read from it (default: the launcher.exe\n"
    "beside installer.ini; without one, the sample launcher's texts).\n"
    "--lang is the language of the messages (default: the user's language, Japanese or\n"
    "English); rule codes and JSON field names stay English.\n"
    "--encoding is the encoding of output to a file or a pipe: cp932 or utf-8 (default cp932 on\n"
    "Windows, utf-8 elsewhere). A console always shows the text correctly; --json is always UTF-8.\n"
    "lint, ship and sums exit with 0 when clean, 1 with warnings only, 2 with errors; every\n"
    "command exits with 3 when the check cannot be made. --version prints the launcher version\n"
    "this checker belongs to.\n",
    "使い方: launcher-check lint FOLDER|INI [--program-folder PATH] [--launcher PATH] [--json]\n"
    "        launcher-check simulate FOLDER|INI [--registry FILE.reg] [--program-folder PATH]\n"
    "                                [--launcher PATH] [--json]\n"
    "        launcher-check ship FOLDER [--registry FILE.reg] [--program-folder PATH]\n"
    "                            [--allow-sample KINDS] [--allow-unsigned] [--ca ROOT.pem]\n"
    "                            [--sums] [--json]\n"
    "        launcher-check sums FOLDER [--json]\n"
    "        launcher-check --version | --help\n"
    "        どのコマンドにも --lang ja|en と --encoding cp932|utf-8 を付けられます。\n"
    "\n"
    "FOLDER は配布フォルダー（installer.ini や setup\\setup.exe などがあるフォルダー）です。\n"
    "installer.ini のパスを指定すると、そのファイルがあるフォルダーを指定したことになります。\n"
    "--program-folder は、利用者のコンピューターでランチャーが実行されるフォルダーです（既定値は\n"
    "C:\\dist\\）。simulate は、このフォルダーが深すぎる場合や、コードページ 932 にない文字が名前に\n"
    "含まれる場合に、ランチャーがどう対処するかも示します。\n"
    "--registry は regedit で書き出したエクスポート ファイル（REGEDIT4 またはバージョン 5.00）です。\n"
    "指定しない場合、レジストリ キーは一つも存在しないものとして扱います。\n"
    "ship は、出荷するとおりのフォルダーを検査し、検査ごとに 1 行で示します。ランチャーにブランドが\n"
    "入っていること（見本のメーカーの画面、アイコン、音声、バージョン情報の文字列は、--allow-sample\n"
    "で種類を指定しない限りエラー）、署名があって正しいこと（Windows では Windows が検証し、Linux では\n"
    "osslsigncode が --ca のルート証明書も信頼して検証）、installer.ini が lint に通ること、\n"
    "setup\\setup.exe と、installer.ini がフォルダーの中から起動するプログラムが Windows の\n"
    "プログラムであることを確かめます。--allow-unsigned は署名のないランチャーを認めます。--sums は\n"
    "SHA256SUMS を書き込み、フォルダーにすでにある場合は照合します。sums はそれだけを行います。\n"
    "--launcher は、配布フォルダーに入れる（ブランドを適用した）launcher.exe です。既定のタイトルと\n"
    "「インストール済み」メッセージの最終行をここから読み取ります（既定では installer.ini と同じ\n"
    "フォルダーの launcher.exe。それもない場合はサンプルのランチャーの文字列を使います）。\n"
    "--lang はメッセージの言語です（既定値は利用者の言語に合わせて日本語か英語）。ルールのコードと\n"
    "JSON のフィールド名は英語のままです。\n"
    "--encoding は、ファイルやパイプへ出力するときの文字コードです: cp932 または utf-8（既定値は\n"
    "Windows では cp932、それ以外では utf-8）。コンソールには常に正しく表示され、--json の出力は\n"
    "常に UTF-8 です。\n"
    "lint、ship、sums の終了コードは、問題がなければ 0、警告だけなら 1、エラーがあれば 2 です。\n"
    "チェックができなかった場合は、どのコマンドも 3 で終了します。--version は、このチェッカーが\n"
    "対応するランチャーのバージョンを表示します。\n")
MESSAGE(MSG_ERR_NO_COMMAND,
    "no command given",
    "コマンドが指定されていません")
MESSAGE(MSG_ERR_UNKNOWN_COMMAND,
    "unknown command {command}",
    "{command} というコマンドはありません")
MESSAGE(MSG_ERR_BAD_OPTION,
    "unknown or incomplete option {option}",
    "{option} は不明なオプションか、値が足りないオプションです")
MESSAGE(MSG_ERR_TWO_FOLDERS,
    "more than one folder given",
    "フォルダーが 2 つ以上指定されています")
MESSAGE(MSG_ERR_NO_FOLDER,
    "no folder given",
    "フォルダーが指定されていません")
MESSAGE(MSG_ERR_BAD_LANGUAGE,
    "--lang takes ja or en, not {value}",
    "--lang に指定できるのは ja か en です（指定された値: {value}）")
MESSAGE(MSG_ERR_BAD_ENCODING,
    "--encoding takes cp932 or utf-8, not {value}",
    "--encoding に指定できるのは cp932 か utf-8 です（指定された値: {value}）")
MESSAGE(MSG_ERR_JSON_ENCODING,
    "--json output is always UTF-8; leave out --encoding cp932",
    "--json の出力は常に UTF-8 です。--encoding cp932 は付けないでください")
MESSAGE(MSG_ERR_FOLDER_NOT_UTF8,
    "the program folder is not UTF-8",
    "ランチャーのフォルダーの指定が UTF-8 ではありません")
MESSAGE(MSG_ERR_LINT_FOLDER_NOT_CP932,
    "the program folder has characters code page 932 lacks; {command} tells what the launcher "
    "does there",
    "ランチャーのフォルダーに、コードページ 932 にない文字が含まれています。そこでランチャーが"
    "どう動くかは {command} で確認できます")
MESSAGE(MSG_ERR_NOT_FOLDER_OR_FILE,
    "{target} is neither a folder nor a readable file",
    "{target} はフォルダーでも、読み取れるファイルでもありません")
MESSAGE(MSG_ERR_UNNAMEABLE_PATH,
    "{path} cannot be opened: its name has characters that the system's code page lacks, and "
    "there is no short name for it; copy it to a folder with a plain name",
    "{path} を開けません。名前にシステムのコードページにない文字が含まれ、短い名前もありません。"
    "簡単な名前のフォルダーへコピーしてください")
MESSAGE(MSG_ERR_CANNOT_READ,
    "cannot read {file}",
    "{file} を読み取れません")
MESSAGE(MSG_ERR_INCONSISTENT,
    "the dry run is inconsistent; please report this case",
    "シミュレーションの結果に矛盾があります。このケースを報告してください")

// --- the launcher's own texts -------------------------------------------------------------------

MESSAGE(MSG_LAUNCHER_UNREADABLE,
    "the launcher {file} cannot be read for its own texts: {reason}. Its default caption and the "
    "last line of its already-installed message, which a brand replaces, go unchecked. Name the "
    "launcher.exe the folder will carry with --launcher PATH.",
    "ランチャー {file} から、ランチャー自身の文字列を読み取れません: {reason}。ブランドで置き換わる"
    "既定のタイトルと「インストール済み」メッセージの最終行を確認できません。配布フォルダーに入れる "
    "launcher.exe を --launcher PATH で指定してください。")
MESSAGE(MSG_LAUNCHER_MISSING,
    "there is no such file, or it cannot be opened",
    "ファイルが存在しないか、開けません")
MESSAGE(MSG_LAUNCHER_TOO_BIG,
    "it is larger than {limit} MB, which no launcher is",
    "{limit} MB を超えており、ランチャーとしては大きすぎます")
MESSAGE(MSG_LAUNCHER_NOT_PROGRAM,
    "it is not a Windows program",
    "Windows のプログラムではありません")
MESSAGE(MSG_LAUNCHER_DAMAGED,
    "its headers or its resources are damaged",
    "ヘッダーまたはリソースが壊れています")
MESSAGE(MSG_LAUNCHER_NO_STRINGS,
    "it has no strings 105 and 106, so it is not this launcher",
    "文字列リソースの 105 と 106 がないため、このランチャーではありません")
MESSAGE(MSG_SIM_LAUNCHER_READ,
    "Launcher texts: read from {file}.",
    "ランチャーの文字列: {file} から読み取りました。")
MESSAGE(MSG_SIM_LAUNCHER_LABEL,
    "Launcher texts: ",
    "ランチャーの文字列: ")
MESSAGE(MSG_SIM_LAUNCHER_FALLBACK,
    " The dry run shows the sample launcher's built-in texts instead. [launcher-unreadable]",
    "このシミュレーションでは、代わりにサンプルのランチャーに組み込まれた文字列を表示します。"
    "[launcher-unreadable]")

// --- registry exports -----------------------------------------------------------------------

MESSAGE(MSG_REG_EMPTY,
    "the file is empty",
    "ファイルが空です")
MESSAGE(MSG_REG_NOT_EXPORT,
    "not a registry export: the first line is neither \"{first}\" nor \"{second}\"",
    "レジストリのエクスポート ファイルではありません。1 行目が「{first}」でも「{second}」でも"
    "ありません")
MESSAGE(MSG_REG_NOTE_UNMAPPED,
    "{count} character(s) have no code page 932 form, first {first}; the launcher reads them "
    "as '?'",
    "{count} 文字がコードページ 932 にありません（最初は {first}）。ランチャーにはこれらが '?' "
    "として渡ります")
MESSAGE(MSG_REG_NOTE_KEY_LINE,
    "key line without ']': skipped",
    "']' のないキーの行です。読み飛ばしました")
MESSAGE(MSG_REG_NOTE_VALUE_OUTSIDE,
    "value outside any key: skipped",
    "どのキーにも属さない値です。読み飛ばしました")
MESSAGE(MSG_REG_NOTE_NOT_UNDERSTOOD,
    "line not understood: skipped",
    "解釈できない行です。読み飛ばしました")
MESSAGE(MSG_REG_NOTE_NO_EQUALS,
    "value line without '=': skipped",
    "'=' のない値の行です。読み飛ばしました")
MESSAGE(MSG_REG_NOTE_BAD_DATA,
    "value data not understood: skipped",
    "解釈できない値のデータです。読み飛ばしました")

// --- lint: the file ---------------------------------------------------------------------------

MESSAGE(MSG_NO_INI_IN_FOLDER,
    "there is no installer.ini in the folder: the launcher runs with every default (a 500 x 300 "
    "window, no rules, the installer started with \"setup.exe\" alone).",
    "フォルダーに installer.ini がありません。ランチャーはすべて既定値で動きます（500 x 300 の"
    "ウィンドウ、ルールなし、インストーラーは引数なしの「setup.exe」で起動）。")
MESSAGE(MSG_NO_INI_AT,
    "there is no installer.ini at {path}: the launcher runs with every default (a 500 x 300 "
    "window, no rules, the installer started with \"setup.exe\" alone).",
    "installer.ini（{path}）がありません。ランチャーはすべて既定値で動きます（500 x 300 の"
    "ウィンドウ、ルールなし、インストーラーは引数なしの「setup.exe」で起動）。")
MESSAGE(MSG_CHECKER_FAULT,
    "the checker's line scan and the launcher's reader disagree about this line; the findings "
    "below may be wrong. Please report this file.",
    "この行の読み方が、チェッカーとランチャーの読み取り処理とで食い違っています。以下の指摘は"
    "正しくない可能性があります。このファイルを報告してください。")
MESSAGE(MSG_UTF16BE_FILE,
    "the file is saved as UTF-16 big-endian, which the launcher cannot read: no section or key "
    "reaches it. Save it in Shift_JIS (code page 932). In Notepad: File > Save As, then Encoding: ANSI, which is Shift_JIS on Japanese Windows.",
    "ファイルが UTF-16 ビッグ エンディアンで保存されています。ランチャーはこれを読めないため、"
    "セクションもキーも一つも読まれません。Shift_JIS（コードページ 932）で保存してください。"
    "メモ帳では「ファイル」→「名前を付けて保存」で、「エンコード」（Windows 10 では「文字コード」）を「ANSI」にします（日本語版 Windows では Shift_JIS です）。")
MESSAGE(MSG_UTF16LE_FILE,
    "the file is saved as UTF-16 with a byte-order mark. Windows converts it to code page 932 for "
    "the launcher, but the launcher's own reader on other systems keeps only ASCII. Save it in "
    "Shift_JIS (code page 932) so every reader sees the same bytes. In Notepad: File > Save As, then Encoding: ANSI, which is Shift_JIS on Japanese Windows.",
    "ファイルが BOM 付きの UTF-16 で保存されています。Windows はランチャーのためにコードページ "
    "932 へ変換しますが、ほかのシステムで使われるランチャー自身の読み取り処理には ASCII の文字しか"
    "残りません。どの読み取り処理でも同じバイト列になるよう、Shift_JIS（コードページ 932）で保存"
    "してください。メモ帳では「ファイル」→「名前を付けて保存」で、「エンコード」（Windows 10 では「文字コード」）を「ANSI」にします（日本語版 Windows では Shift_JIS です）。")
MESSAGE(MSG_UTF16_CHAR_NOT_CP932,
    "the character {character} has no form in code page 932: the launcher sees '?' in its place.",
    "文字 {character} はコードページ 932 にないため、ランチャーには代わりに '?' が渡ります。")
MESSAGE(MSG_UTF8BOM_FILE,
    "the file is saved as UTF-8 with a byte-order mark. The launcher reads code page 932: "
    "Japanese text shows as garbage, and on Windows the mark sticks to the first line, so that "
    "line's section or key is not found. Save it in Shift_JIS (code page 932). In Notepad: File > Save As, then Encoding: ANSI, which is Shift_JIS on Japanese Windows.",
    "ファイルが BOM 付きの UTF-8 で保存されています。ランチャーはコードページ 932 として読む"
    "ため、日本語が文字化けします。また Windows では BOM が 1 行目に付いたままになるため、その行の"
    "セクションまたはキーが見つかりません。Shift_JIS（コードページ 932）で保存してください。"
    "メモ帳では「ファイル」→「名前を付けて保存」で、「エンコード」（Windows 10 では「文字コード」）を「ANSI」にします（日本語版 Windows では Shift_JIS です）。")
MESSAGE(MSG_UTF8_FILE,
    "the file looks like UTF-8 (this is its first line with other than ASCII). The launcher reads "
    "code page 932, so its Japanese text shows as garbage on a Japanese system. Save it in "
    "Shift_JIS (code page 932). In Notepad: File > Save As, then Encoding: ANSI, which is Shift_JIS on Japanese Windows.",
    "ファイルが UTF-8 で保存されているようです（ASCII 以外の文字がある最初の行です）。ランチャー"
    "はコードページ 932 として読むため、日本語の Windows では日本語が文字化けします。Shift_JIS"
    "（コードページ 932）で保存してください。メモ帳では「ファイル」→「名前を付けて保存」で、「エンコード」（Windows 10 では「文字コード」）を「ANSI」にします（日本語版 Windows では Shift_JIS です）。")
MESSAGE(MSG_NOT_CP932_BYTE,
    "byte {bytes} at column {column} are not a character of code page 932: the launcher shows "
    "garbage there.",
    "{column} 桁目のバイト {bytes} はコードページ 932 の文字ではありません。ランチャーでは"
    "この部分が文字化けします。")
MESSAGE(MSG_NOT_CP932_BYTES,
    "bytes {bytes} at column {column} are not a character of code page 932: the launcher shows "
    "garbage there.",
    "{column} 桁目のバイト {bytes} はコードページ 932 の文字ではありません。ランチャーでは"
    "この部分が文字化けします。")

// --- lint: sections, keys and values -----------------------------------------------------------

MESSAGE(MSG_DUPLICATE_SECTION,
    "[{section}] was already opened on line {line}. The launcher reads only that first one: the "
    "keys below this line up to the next section are never read.",
    "[{section}] は {line} 行目ですでに始まっています。ランチャーが読むのは最初のものだけなので、"
    "この行から次のセクションまでのキーは読まれません。")
MESSAGE(MSG_UNKNOWN_SECTION,
    "the launcher reads no section [{section}].{suggestion}",
    "ランチャーは [{section}] というセクションを読みません。{suggestion}")
MESSAGE(MSG_DID_YOU_MEAN,
    " Did you mean {name}?",
    "{name} の書き間違いではありませんか？")
MESSAGE(MSG_KEY_OUTSIDE_SECTION,
    "this key comes before any section line, so the launcher never reads it.",
    "このキーはどのセクション行よりも前にあるため、ランチャーは読みません。")
MESSAGE(MSG_DUPLICATE_KEY,
    "{key} is already set on line {line} of this section; the launcher uses that first value and "
    "ignores this one.",
    "{key} はこのセクションの {line} 行目ですでに設定されています。ランチャーは最初の値を使い、"
    "この行は無視します。")
MESSAGE(MSG_UNKNOWN_KEY,
    "the launcher reads no key {key} in [{section}].{suggestion}",
    "ランチャーは [{section}] のキー {key} を読みません。{suggestion}")
MESSAGE(MSG_STRAY_BRACKET,
    "this line has '[' but no ']', so it does not open a section; the launcher ignores it and "
    "keeps reading into the section above.",
    "この行には '[' があるのに ']' がないため、セクションは始まりません。ランチャーはこの行を"
    "無視し、上のセクションの続きとして読み進めます。")
MESSAGE(MSG_STRAY_LINE,
    "this line is neither a [section], a key=value line nor a ';' comment; the launcher ignores "
    "it.",
    "この行は [セクション] の行でも、キー=値 の行でも、';' で始まるコメントでもないため、"
    "ランチャーは無視します。")
MESSAGE(MSG_VALUE_TOO_LONG,
    "{key} is {bytes} bytes long; the launcher keeps only the first {kept} bytes and drops the "
    "rest without notice{half}. What survives ends in \"{end}\".",
    "{key} の値は {bytes} バイトあります。ランチャーは先頭の {kept} バイトだけを使い、残りは"
    "知らせずに捨てます{half}。残る部分の末尾は「{end}」です。")
MESSAGE(MSG_CUT_IN_HALF,
    ", cutting the last character in half",
    "（最後の文字は途中で切れます）")
MESSAGE(MSG_USES_DEFAULT_SIZE,
    "so the launcher uses the default {size}",
    "ランチャーは既定値の {size} を使います")
MESSAGE(MSG_TURNS_OFF,
    "which turns {key} off",
    "{key} はオフになります")
MESSAGE(MSG_INT_EMPTY,
    "{key} is empty: it reads as 0, {effect}.",
    "{key} の値が空です。0 として読まれるため、{effect}。")
MESSAGE(MSG_INT_NOT_NUMBER,
    "{key} = \"{value}\" is not a number: it reads as 0, {effect}.",
    "{key} の値「{value}」は数値ではありません。0 として読まれるため、{effect}。")
MESSAGE(MSG_INT_NOT_PLAIN,
    "{key} = \"{value}\" is not a plain number: the launcher reads {number} and ignores "
    "\"{rest}\".",
    "{key} の値「{value}」は数字だけではありません。ランチャーは {number} と読み、「{rest}」は"
    "無視します。")
MESSAGE(MSG_INT_TOO_BIG,
    "{key} = \"{value}\" does not fit 32 bits: the launcher reads {number}.",
    "{key} の値「{value}」は 32 ビットに収まりません。ランチャーは {number} と読みます。")
MESSAGE(MSG_INT_NEGATIVE_SIZE,
    "{key} = \"{value}\" is negative: the launcher reads {number} and uses the default size.",
    "{key} の値「{value}」は負の数です。ランチャーは {number} と読み、既定のサイズを使います。")
MESSAGE(MSG_INT_NEGATIVE_SWITCH,
    "{key} = \"{value}\" is negative: the launcher reads {number}, which counts as on.",
    "{key} の値「{value}」は負の数です。ランチャーは {number} と読み、オンとして扱います。")
MESSAGE(MSG_INT_NO_USE,
    "{key} = \"{value}\" has no use for a window: {effect}.",
    "{key} の値「{value}」はウィンドウのサイズとして使えないため、{effect}。")

// --- lint: rules --------------------------------------------------------------------------------

MESSAGE(MSG_RULE_NEVER_READ,
    "[{section}] is never read: rule sections are named APP1, APP2, APP3 and so on, in decimal "
    "without leading zeros.",
    "[{section}] は読まれません。ルールのセクション名は APP1、APP2、APP3 のように、先頭に 0 を"
    "付けない 10 進数で番号を付けます。")
MESSAGE(MSG_RULE_LIST_ENDS,
    "[{section}] has no KEY (or an empty one), so the list of rules ends here: this rule and every "
    "later one are never read.",
    "[{section}] に KEY がない（または空の）ため、ルールの一覧はここで終わります。このルールと"
    "それ以降のルールは読まれません。")
MESSAGE(MSG_RULE_GAP_NO_KEY,
    "[{section}] is never read: the launcher reads APP1, APP2, ... in turn and stops at {end}, "
    "which has no KEY.",
    "[{section}] は読まれません。ランチャーは APP1、APP2、… を順に読み、KEY のない {end} で"
    "止まります。")
MESSAGE(MSG_RULE_GAP_MISSING,
    "[{section}] is never read: the launcher reads APP1, APP2, ... in turn and stops at {end}, "
    "which is missing.",
    "[{section}] は読まれません。ランチャーは APP1、APP2、… を順に読み、存在しない {end} で"
    "止まります。")
MESSAGE(MSG_KEY_HAS_ROOT,
    "KEY starts with the name of a registry root. The launcher opens KEY below HKEY_LOCAL_MACHINE "
    "itself, so write the path without it (for example SOFTWARE\\Maker\\Product).",
    "KEY がレジストリのルート キーの名前で始まっています。ランチャーは KEY を HKEY_LOCAL_MACHINE "
    "の下で開くので、ルート キーの名前を付けずに書いてください（例: SOFTWARE\\Maker\\Product）。")
MESSAGE(MSG_KEY_LEADING_BACKSLASH,
    "KEY starts with a backslash; the registry takes no such path, so the rule can never match. "
    "Write it without the leading backslash.",
    "KEY が \\ で始まっています。レジストリはこのようなパスを受け付けないため、このルールは決して"
    "一致しません。先頭の \\ を取って書いてください。")
MESSAGE(MSG_HALF_VALUE_TEST,
    "{set} is set but {unset} is empty, so there is no value test: the rule matches as soon as "
    "the key exists.",
    "{set} は設定されていますが {unset} が空のため、値の比較は行われません。キーが存在するだけで"
    "このルールは一致します。")
MESSAGE(MSG_ACTION_CASE,
    "ACTION \"{action}\" is not {meant}: only \"MSG\" and \"LAUNCH\" written exactly so, in "
    "capitals, are recognised. A match with this rule reports the product as already installed "
    "and hands over to [SWITCH] instead.",
    "ACTION の値「{action}」は {meant} ではありません。認識されるのは、大文字でこのとおりに書いた"
    "「MSG」と「LAUNCH」だけです。このルールが一致すると、製品はインストール済みと判断され、"
    "その後は [SWITCH] の設定に従います。")
MESSAGE(MSG_TRAIL_5C,
    "the message holds {characters}, whose second byte is 0x5C, the code of the backslash that "
    "marks a line break. This launcher reads the text character by character and shows such "
    "characters whole, with no break; a tool that replaces the byte 0x5C would split them. Check "
    "that no line break was meant there.",
    "メッセージに{characters}が含まれています。2 バイト目が、改行を表す \\ と同じコード 0x5C に"
    "なる文字です。このランチャーはテキストを文字単位で読むので、こうした文字は改行せずにそのまま"
    "表示しますが、0x5C のバイトを置き換えるツールでは文字が分断されます。そこで改行するつもりでは"
    "なかったか確認してください。")
MESSAGE(MSG_TRAIL_5C_CHARACTER,
    "{character}",
    "「{character}」")
MESSAGE(MSG_EMPTY_PARAM_MSG,
    "ACTION is MSG but PARAM is empty: the message box shows no text.",
    "ACTION は MSG ですが PARAM が空のため、メッセージボックスには何も表示されません。")
MESSAGE(MSG_EMPTY_PARAM_LAUNCH,
    "ACTION is LAUNCH but PARAM is empty: nothing is started and the launcher closes.",
    "ACTION は LAUNCH ですが PARAM が空のため、何も起動されずにランチャーが終了します。")

// --- lint: command lines -------------------------------------------------------------------------

MESSAGE(MSG_WRITE_PARAM,
    " Write PARAM={value}.",
    "「PARAM={value}」と書いてください。")
MESSAGE(MSG_OUTER_QUOTES,
    " The outer pair of quotation marks is for the launcher, which takes it away when it reads "
    "installer.ini.",
    "外側の引用符はランチャーのためのもので、installer.ini を読むときに取り除かれます。")
MESSAGE(MSG_NAME_FIRST,
    "\"{name}\"",
    "「{name}」")
MESSAGE(MSG_NAME_THEN,
    ", then \"{name}\"",
    "、次に「{name}」")
MESSAGE(MSG_MORE_NAME,
    ", then {count} more name",
    "、さらに別の名前 {count} 個")
MESSAGE(MSG_MORE_NAMES,
    ", then {count} more names",
    "、さらに別の名前 {count} 個")
MESSAGE(MSG_UNCLOSED_QUOTE,
    "PARAM opens a quotation mark that is never closed, so Windows cannot tell where the name of "
    "the program ends: it starts no program, or not the one meant. Close the quotation mark after "
    "the program's path.",
    "PARAM で開いた引用符が閉じられていないため、Windows はプログラムの名前がどこで終わるのかを"
    "判断できません。プログラムが起動しないか、意図しないプログラムが起動します。プログラムのパスの"
    "後で引用符を閉じてください。")
MESSAGE(MSG_UNQUOTED_PROGRAM,
    "PARAM starts a program whose path holds a blank and is not in quotation marks. Windows then "
    "reads the command line in pieces, cut at each blank in turn: it looks for {names}, and starts "
    "the first that exists. A program put at one of the earlier names runs in its place, with the "
    "launcher's rights.",
    "PARAM で起動するプログラムのパスに空白が含まれていますが、引用符で囲まれていません。この場合 "
    "Windows はコマンドラインを空白で一つずつ区切って読み、{names}を順に探して、最初に見つかった"
    "ものを起動します。手前の名前の場所にプログラムが置かれると、そちらがランチャーの権限で代わりに"
    "実行されます。")
MESSAGE(MSG_WHOLE_VALUE_QUOTES,
    " The quotation marks around the whole value do not reach Windows: the launcher takes them "
    "away when it reads installer.ini.",
    "値全体を囲む引用符は Windows には届きません。ランチャーが installer.ini を読むときに"
    "取り除きます。")

// --- lint: paths and programs --------------------------------------------------------------------

MESSAGE(MSG_LOOKED_FOR,
    "\"{path}\"",
    "「{path}」")
MESSAGE(MSG_LOOKED_FOR_EXTENSIONS,
    "\"{path}\" with .com, .exe, .bat or .cmd added",
    "「{path}」に .com、.exe、.bat、.cmd を付けたもの")
MESSAGE(MSG_LAUNCHPATH_FOLDER_LOOKS,
    "LAUNCHPATH \"{value}\" does not end in a backslash. The launcher puts LAUNCHEXE straight "
    "after it, so it looks for {looked_for}, not for a file in the sub-folder \"{value}\". Write "
    "\"{fixed}\".",
    "LAUNCHPATH の値「{value}」の末尾が \\ ではありません。ランチャーは LAUNCHPATH のすぐ後に "
    "LAUNCHEXE をつなげるため、サブフォルダー「{value}」の中のファイルではなく、{looked_for}を"
    "探します。「{fixed}」と書いてください。")
MESSAGE(MSG_LAUNCHPATH_FOLDER,
    "LAUNCHPATH \"{value}\" does not end in a backslash. The launcher puts LAUNCHEXE straight "
    "after it, not for a file in the sub-folder \"{value}\". Write \"{fixed}\".",
    "LAUNCHPATH の値「{value}」の末尾が \\ ではありません。ランチャーは LAUNCHPATH のすぐ後に "
    "LAUNCHEXE をつなげるため、サブフォルダー「{value}」の中のファイルは探されません。「{fixed}」"
    "と書いてください。")
MESSAGE(MSG_LAUNCHPATH_LOOKS,
    "LAUNCHPATH \"{value}\" does not end in a backslash. The launcher puts LAUNCHEXE straight "
    "after it, so it looks for {looked_for}. If it names a sub-folder, write \"{fixed}\".",
    "LAUNCHPATH の値「{value}」の末尾が \\ ではありません。ランチャーは LAUNCHPATH のすぐ後に "
    "LAUNCHEXE をつなげるため、{looked_for}を探します。サブフォルダーを指すのであれば、「{fixed}」"
    "と書いてください。")
MESSAGE(MSG_LAUNCHPATH,
    "LAUNCHPATH \"{value}\" does not end in a backslash. The launcher puts LAUNCHEXE straight "
    "after it. If it names a sub-folder, write \"{fixed}\".",
    "LAUNCHPATH の値「{value}」の末尾が \\ ではありません。ランチャーは LAUNCHPATH のすぐ後に "
    "LAUNCHEXE をつなげます。サブフォルダーを指すのであれば、「{fixed}」と書いてください。")
MESSAGE(MSG_FOLDER_TOO_LONG,
    "the program folder \"{folder}\" is {bytes} bytes; the launcher builds setup\\setup.exe from "
    "it within 255 bytes, so the folder may have at most 239 (and the launcher's own path, with "
    "{file}, at most 255). It then works from the folder's short form (8.3 names) where the user's "
    "volume keeps one that fits, and otherwise shows a notice and starts nothing: choose a shorter "
    "folder, such as one directly under C:\\.",
    "ランチャーのフォルダー「{folder}」は {bytes} バイトあります。ランチャーはここから "
    "setup\\setup.exe のパスを 255 バイト以内で組み立てるため、フォルダーは 239 バイトまで"
    "（{file} を含むランチャー自身のパスは 255 バイトまで）です。この場合ランチャーは、利用者の"
    "ボリュームに収まる短い名前（8.3 形式）があればそれを使い、なければお知らせを表示して何も起動"
    "しません。C:\\ の直下など、もっと短いフォルダーを選んでください。")
MESSAGE(MSG_MISSING_INSTALLER,
    "setup\\setup.exe is missing from the folder: Start now, Custom install and the end of the "
    "countdown start nothing, and the launcher closes without a message.",
    "フォルダーに setup\\setup.exe がありません。「今すぐ開始」や「カスタム・インストール」を"
    "押しても、カウントダウンが終わっても何も起動されず、ランチャーはメッセージを出さずに終了"
    "します。")
MESSAGE(MSG_INSTALLER_IS_FOLDER,
    "setup\\setup.exe is a folder, not a program: the launcher cannot start it and closes without "
    "a message.",
    "setup\\setup.exe はプログラムではなくフォルダーです。ランチャーはこれを起動できず、"
    "メッセージを出さずに終了します。")
MESSAGE(MSG_PREP_PATH_TOO_LONG,
    "the preparatory program's path (program folder, LAUNCHPATH, LAUNCHEXE) passes 259 bytes, so "
    "the launcher never runs it.",
    "準備プログラムのパス（ランチャーのフォルダー、LAUNCHPATH、LAUNCHEXE）が 259 バイトを超える"
    "ため、ランチャーはこれを実行しません。")
MESSAGE(MSG_PREP_MISSING,
    "the preparatory program \"{program}\" is not in the folder (the launcher looks for "
    "{looked_for}): it is skipped without a message.",
    "準備プログラム「{program}」がフォルダーにありません（ランチャーは{looked_for}を探します）。"
    "メッセージなしで飛ばされます。")
MESSAGE(MSG_PREP_IS_FOLDER,
    "the preparatory program \"{program}\" is a folder: the launcher hides its window, fails to "
    "start it and goes on with the installer.",
    "準備プログラム「{program}」はフォルダーです。ランチャーはウィンドウを隠しますが、これを起動"
    "できず、そのままインストーラーの起動に進みます。")
MESSAGE(MSG_SWITCH_LAUNCH_IGNORED,
    "LAUNCH is never read while MSGBOX is on: the launcher shows the already-installed message "
    "and starts nothing.",
    "MSGBOX がオンの間、LAUNCH は読まれません。ランチャーはインストール済みのメッセージを表示"
    "し、何も起動しません。")
MESSAGE(MSG_SWITCH_NO_PROGRAM,
    "LAUNCH is on but LAUNCHEXE is empty: when a rule finds the product installed, nothing is "
    "started and the launcher closes.",
    "LAUNCH はオンですが LAUNCHEXE が空です。ルールによって製品がインストール済みと判断される"
    "と、何も起動されずにランチャーが終了します。")
MESSAGE(MSG_SWITCH_PATH_TOO_LONG,
    "the path of the [SWITCH] program (program folder, a backslash, LAUNCHPATH, LAUNCHEXE) passes "
    "255 bytes, so the launcher never starts it and closes instead.",
    "[SWITCH] のプログラムのパス（ランチャーのフォルダー、\\、LAUNCHPATH、LAUNCHEXE）が 255 "
    "バイトを超えるため、ランチャーはこれを起動せずに終了します。")
MESSAGE(MSG_SWITCH_IS_FOLDER,
    "the [SWITCH] program \"{program}\" is a folder: when a rule finds the product installed, its "
    "start fails and the launcher closes.",
    "[SWITCH] のプログラム「{program}」はフォルダーです。ルールによって製品がインストール済みと"
    "判断されると、起動に失敗してランチャーが終了します。")
MESSAGE(MSG_SWITCH_MISSING,
    "the [SWITCH] program \"{program}\" is not in the folder (the launcher looks for "
    "{looked_for}): when a rule finds the product installed, nothing is started and the launcher "
    "closes.",
    "[SWITCH] のプログラム「{program}」がフォルダーにありません（ランチャーは{looked_for}を"
    "探します）。ルールによって製品がインストール済みと判断されると、何も起動されずにランチャーが"
    "終了します。")

// --- lint: the report --------------------------------------------------------------------------

MESSAGE(MSG_SEVERITY_ERROR,
    "error",
    "エラー")
MESSAGE(MSG_SEVERITY_WARNING,
    "warning",
    "警告")
MESSAGE(MSG_WHERE_FOLDER,
    "folder",
    "フォルダー")
MESSAGE(MSG_ERRORS_ONE,
    "{count} error",
    "エラー {count} 件")
MESSAGE(MSG_ERRORS_MANY,
    "{count} errors",
    "エラー {count} 件")
MESSAGE(MSG_WARNINGS_ONE,
    "{count} warning",
    "警告 {count} 件")
MESSAGE(MSG_WARNINGS_MANY,
    "{count} warnings",
    "警告 {count} 件")
MESSAGE(MSG_LINT_SUMMARY,
    "{errors}, {warnings} (program folder {folder})",
    "{errors}、{warnings}（ランチャーのフォルダー: {folder}）")

// --- simulate: the folder and the registry -----------------------------------------------------

MESSAGE(MSG_SIM_PROGRAM_FOLDER,
    "Program folder: {folder}",
    "ランチャーのフォルダー: {folder}")
MESSAGE(MSG_SIM_UNMAPPED,
    "Its name holds characters that code page 932 lacks:{characters}. The launcher's paths are in "
    "that code page and cannot name this folder.",
    "フォルダーの名前に、コードページ 932 にない文字が含まれています: {characters}。ランチャーの"
    "パスはこのコードページで表すため、このフォルダーを指すことができません。")
MESSAGE(MSG_SIM_CHARACTER_FIRST,
    " \"{character}\" ({code})",
    "「{character}」({code})")
MESSAGE(MSG_SIM_CHARACTER_NEXT,
    ", \"{character}\" ({code})",
    "、「{character}」({code})")
MESSAGE(MSG_SIM_FOLDER_TOO_LONG,
    "It is {bytes} bytes long: the launcher builds setup\\setup.exe from it within 255 bytes, so "
    "the folder may have at most 239, and its own path (with {file}) at most 255.",
    "このフォルダーは {bytes} バイトあります。ランチャーはここから setup\\setup.exe のパスを 255 "
    "バイト以内で組み立てるため、フォルダーは 239 バイトまで、ランチャー自身のパス（{file} を"
    "含む）は 255 バイトまでです。")
MESSAGE(MSG_SIM_SHORT_FORM,
    "So the launcher works from the folder's short form instead (the 8.3 names Windows keeps for "
    "long and foreign names), which only the user's volume knows; in the paths below it stands as "
    "{stand_in}.",
    "そのためランチャーは、代わりにフォルダーの短い名前（長い名前やほかの言語の文字を含む名前に "
    "Windows が付ける 8.3 形式の名前）を使います。短い名前は利用者のボリュームにしかわからない"
    "ため、以下のパスでは {stand_in} と表します。")
MESSAGE(MSG_SIM_NO_SHORT_FORM,
    "Where the volume keeps no short names, or the short form still passes 239 bytes, the "
    "launcher shows this message before its window, starts nothing and ends:",
    "ボリュームに短い名前がない場合や、短い名前でも 239 バイトを超える場合、ランチャーはウィン"
    "ドウを出す前に次のメッセージを表示し、何も起動せずに終了します:")
MESSAGE(MSG_SIM_FOLDER_ADVICE,
    "What to do: tell users to copy the folder to a short path whose names use only Japanese and "
    "ASCII characters, such as directly under C:\\, before they start the launcher.",
    "対処: ランチャーを起動する前に、日本語と半角英数字だけを使った短い場所（C:\\ の直下など）へ"
    "フォルダーをコピーするよう、利用者に案内してください。")
MESSAGE(MSG_SIM_NO_REGISTRY,
    "Registry: none given, so no key exists.",
    "レジストリ: 指定がないため、キーは一つも存在しません。")
MESSAGE(MSG_SIM_REGISTRY,
    "Registry: {file} ({format}, {keys}{wow64})",
    "レジストリ: {file}（{format}、{keys}{wow64}）")
MESSAGE(MSG_SIM_KEYS_ONE,
    "{count} key",
    "キー {count} 個")
MESSAGE(MSG_SIM_KEYS_MANY,
    "{count} keys",
    "キー {count} 個")
MESSAGE(MSG_SIM_WOW64,
    "; an export of 64-bit Windows: the 32-bit view is read from Wow6432Node, {count} keys of the "
    "64-bit view left out",
    "。64 ビット版 Windows のエクスポートなので、32 ビットのビューを Wow6432Node から読み、"
    "64 ビットのビューのキー {count} 個は除きます")
MESSAGE(MSG_SIM_NO_INI_PATH,
    "The launcher cannot build the path of installer.ini from this program folder: it reads every "
    "key as missing.",
    "ランチャーはこのフォルダーから installer.ini のパスを組み立てられないため、どのキーも"
    "ないものとして読みます。")

// --- simulate: the rules -------------------------------------------------------------------------

MESSAGE(MSG_SIM_CHECK_HEADING,
    "Installed-product check:",
    "インストール済み製品のチェック:")
MESSAGE(MSG_RULE_END_OF_LIST,
    "APP{rule}: no KEY, so the list of rules ends here.",
    "APP{rule}: KEY がないため、ルールの一覧はここで終わります。")
MESSAGE(MSG_RULE_KEY_ABSENT,
    "APP{rule}: not matched: the key HKEY_LOCAL_MACHINE\\{key} does not exist.",
    "APP{rule}: 不一致: キー HKEY_LOCAL_MACHINE\\{key} は存在しません。")
MESSAGE(MSG_RULE_VALUE_ABSENT,
    "APP{rule}: not matched: the key exists but has no value \"{name}\".",
    "APP{rule}: 不一致: キーは存在しますが、値「{name}」がありません。")
MESSAGE(MSG_RULE_VALUE_TOO_LONG_SIZE,
    "APP{rule}: not matched: the value \"{name}\" holds {size} bytes, more than the launcher's "
    "260-byte buffer takes with its NUL, so it counts as empty.",
    "APP{rule}: 不一致: 値「{name}」のデータは {size} バイトあり、NUL を含めてランチャーの "
    "260 バイトのバッファーに収まらないため、空として扱われます。")
MESSAGE(MSG_RULE_VALUE_TOO_LONG,
    "APP{rule}: not matched: the value \"{name}\" holds more than the launcher's 260-byte buffer "
    "takes with its NUL, so it counts as empty.",
    "APP{rule}: 不一致: 値「{name}」のデータは NUL を含めてランチャーの 260 バイトのバッファーに"
    "収まらないため、空として扱われます。")
MESSAGE(MSG_RULE_VALUE_DIFFERS,
    "APP{rule}: not matched: the value \"{name}\" holds {found}, the rule wants \"{wanted}\".",
    "APP{rule}: 不一致: 値「{name}」の中身は{found}で、ルールが求める「{wanted}」とは違います。")
MESSAGE(MSG_RULE_MATCHES_VALUE,
    "APP{rule}: matches: the key HKEY_LOCAL_MACHINE\\{key} exists and its value \"{name}\" holds "
    "\"{wanted}\".",
    "APP{rule}: 一致: キー HKEY_LOCAL_MACHINE\\{key} が存在し、値「{name}」は「{wanted}」です。")
MESSAGE(MSG_RULE_MATCHES_KEY,
    "APP{rule}: matches: the key HKEY_LOCAL_MACHINE\\{key} exists (no value test: NAME or VALUE is "
    "empty).",
    "APP{rule}: 一致: キー HKEY_LOCAL_MACHINE\\{key} が存在します（NAME か VALUE が空なので、"
    "値は比較しません）。")
MESSAGE(MSG_DATA_TEXT,
    "\"{text}\"",
    "「{text}」")
MESSAGE(MSG_DATA_TEXT_WITHOUT_NUL,
    "\"{text}\" (stored without its NUL)",
    "「{text}」（終端の NUL なしで格納）")
MESSAGE(MSG_DATA_BYTES,
    "the bytes {bytes}, not a text (a number never equals a text)",
    "テキストではなくバイト列 {bytes}（数値はテキストと一致しません）")
MESSAGE(MSG_SIM_LATER_NOT_READ,
    "APP{rule} and later: not read.",
    "APP{rule} 以降: 読まれません。")
MESSAGE(MSG_SIM_CHECKER_FAULT,
    "CHECKER FAULT: this walk and the launcher's decision (rule {rule}) disagree. Please report it.",
    "チェッカーの不具合: 上のルールの確認結果とランチャーの判断（ルール {rule}）が一致しません。"
    "報告してください。")

// --- simulate: the outcome -----------------------------------------------------------------------

MESSAGE(MSG_SIM_OUTCOME,
    "Outcome: ",
    "結果: ")
MESSAGE(MSG_OUTCOME_MESSAGE,
    "APP{rule} has ACTION \"MSG\": a message box, then the launcher closes; its window is never "
    "shown.",
    "APP{rule} の ACTION が「MSG」なので、メッセージボックスを表示してランチャーは終了します。"
    "ランチャーのウィンドウは表示されません。")
MESSAGE(MSG_OUTCOME_LAUNCH,
    "APP{rule} has ACTION \"LAUNCH\": the launcher starts this command line without waiting, then "
    "closes; its window is never shown.",
    "APP{rule} の ACTION が「LAUNCH」なので、ランチャーは次のコマンドラインを起動し、その終了を"
    "待たずに終了します。ランチャーのウィンドウは表示されません。")
MESSAGE(MSG_OUTCOME_INSTALLED_MESSAGE,
    "APP{rule} reports the product as already installed (ACTION {action}), and [SWITCH] MSGBOX "
    "is on: this message box, after which the launcher closes.",
    "APP{rule} により製品はインストール済みと判断され（ACTION は{action}）、[SWITCH] の "
    "MSGBOX がオンなので、次のメッセージボックスを表示した後、ランチャーは終了します。")
MESSAGE(MSG_OUTCOME_SWITCH_LAUNCH,
    "APP{rule} reports the product as already installed (ACTION {action}); [SWITCH] MSGBOX is "
    "off and LAUNCH on: the launcher hands over to another program and ends.",
    "APP{rule} により製品はインストール済みと判断され（ACTION は{action}）、[SWITCH] の "
    "MSGBOX がオフで LAUNCH がオンなので、ランチャーは別のプログラムを起動して終了します。")
MESSAGE(MSG_OUTCOME_SWITCH_EMPTY,
    "LAUNCHEXE is empty: nothing is started and the launcher closes.",
    "LAUNCHEXE が空のため、何も起動されずにランチャーが終了します。")
MESSAGE(MSG_OUTCOME_CLOSE,
    "APP{rule} reports the product as already installed; [SWITCH] LAUNCH is on, but the program's "
    "path passes 255 bytes: nothing is started and the launcher closes.",
    "APP{rule} により製品はインストール済みと判断されます。[SWITCH] の LAUNCH はオンですが、"
    "プログラムのパスが 255 バイトを超えるため、何も起動されずにランチャーが終了します。")
MESSAGE(MSG_OUTCOME_NORMAL_INSTALLED,
    "normal run: APP{rule} reports the product as already installed (ACTION {action}), but "
    "[SWITCH] MSGBOX and LAUNCH are both off.",
    "通常どおりの実行: APP{rule} により製品はインストール済みと判断されます（ACTION は"
    "{action}）が、[SWITCH] の MSGBOX と LAUNCH がどちらもオフです。")
MESSAGE(MSG_OUTCOME_NORMAL,
    "normal run: no rule matched.",
    "通常どおりの実行: 一致したルールはありません。")
MESSAGE(MSG_VALUE_QUOTED,
    "\"{value}\"",
    "「{value}」")
MESSAGE(MSG_VALUE_EMPTY,
    "\"\"",
    "空")
MESSAGE(MSG_SIM_CAPTION,
    "caption: {caption}",
    "タイトル: {caption}")
MESSAGE(MSG_SIM_TEXT,
    "text:",
    "本文:")
MESSAGE(MSG_SIM_COMMAND_LINE,
    "command line: {command_line}",
    "コマンドライン: {command_line}")

// --- simulate: the programs started --------------------------------------------------------------

MESSAGE(MSG_PROGRAM,
    "program: {path}",
    "プログラム: {path}")
MESSAGE(MSG_PROGRAM_NOT_BUILT,
    "program: the path does not fit its buffer: {failure}",
    "プログラム: パスがバッファーに収まらないため、{failure}")
MESSAGE(MSG_PROGRAM_IS_FOLDER,
    "program: {path} (a folder, not a program: its start fails, and {failure})",
    "プログラム: {path}（プログラムではなくフォルダーなので起動に失敗し、{failure}）")
MESSAGE(MSG_PROGRAM_FOUND_AS,
    "program: {path} (found as {resolved})",
    "プログラム: {path}（{resolved} として見つかります）")
MESSAGE(MSG_PROGRAM_FOUND,
    "program: {path} (found)",
    "プログラム: {path}（見つかります）")
MESSAGE(MSG_PROGRAM_NOT_FOUND_EXTENSIONS,
    "program: {path} (not found, nor with .com, .exe, .bat or .cmd added: {failure})",
    "プログラム: {path}（見つからず、.com、.exe、.bat、.cmd を付けても見つからないため、"
    "{failure}）")
MESSAGE(MSG_PROGRAM_NOT_FOUND,
    "program: {path} (not found: {failure})",
    "プログラム: {path}（見つからないため、{failure}）")
MESSAGE(MSG_FAILURE_CLOSES,
    "nothing is started and the launcher closes",
    "何も起動されずにランチャーが終了します")
MESSAGE(MSG_FAILURE_CLOSES_SILENTLY,
    "nothing is started and the launcher closes without a message",
    "何も起動されず、ランチャーはメッセージを出さずに終了します")
MESSAGE(MSG_LAUNCH_NO_PROGRAM,
    "program: none; the command line names no program, so nothing is started.",
    "プログラム: なし。コマンドラインにプログラムの名前がないため、何も起動されません。")
MESSAGE(MSG_LAUNCH_UNCLOSED,
    "program: unclear; the command line opens a quotation mark that is never closed "
    "[unclosed-quote].",
    "プログラム: 不明。コマンドラインで開いた引用符が閉じられていません [unclosed-quote]。")
MESSAGE(MSG_LAUNCH_LOOKS_FOR,
    "program: Windows looks for {first} first{then}, and starts the first that exists.",
    "プログラム: Windows はまず {first} を探し{then}、最初に見つかったものを起動します。")
MESSAGE(MSG_LAUNCH_THEN,
    ", then {name}",
    "、次に {name} を探し")
MESSAGE(MSG_LAUNCH_NEEDS_QUOTES,
    "The program's path holds a blank and is not in quotation marks, so a program at an earlier "
    "name runs instead [unquoted-program-path].",
    "プログラムのパスに空白が含まれているのに引用符で囲まれていないため、手前の名前の場所にある"
    "プログラムが代わりに実行されます [unquoted-program-path]。")

// --- simulate: a normal run ----------------------------------------------------------------------

MESSAGE(MSG_SIM_WINDOW,
    "Window: client area {width} x {height}, caption \"{title}\"",
    "ウィンドウ: クライアント領域 {width} x {height}、タイトル「{title}」")
MESSAGE(MSG_SIM_START_NOW,
    "Start now, and the end of the countdown ([LINK] INSTALL {value}):",
    "「今すぐ開始」とカウントダウンの終了（[LINK] の INSTALL は{value}）:")
MESSAGE(MSG_SIM_CUSTOM,
    "Custom install ([LINK] CUSTUM {value}):",
    "「カスタム・インストール」（[LINK] の CUSTUM は{value}）:")
MESSAGE(MSG_SIM_PREP,
    "Preparatory program, before either: ",
    "準備プログラム（どちらの場合も先に実行）: ")
MESSAGE(MSG_PREP_NO_INI,
    "none (the hand-off cannot build the path of installer.ini).",
    "なし（引き継ぎの処理が installer.ini のパスを組み立てられません）。")
MESSAGE(MSG_PREP_OFF,
    "none ([SSS] LAUNCH is 0).",
    "なし（[SSS] の LAUNCH が 0）。")
MESSAGE(MSG_PREP_NOT_BUILT,
    "none: its path passes 259 bytes, so it is skipped.",
    "なし。パスが 259 バイトを超えるため、飛ばされます。")
MESSAGE(MSG_PREP_NOT_FOUND,
    "{path} is not found, so it is skipped without a message.",
    "{path} が見つからないため、メッセージなしで飛ばされます。")
MESSAGE(MSG_PREP_FOLDER,
    "{path} is a folder: the launcher hides its window, the start fails, and the hand-off goes on "
    "at once.",
    "{path} はフォルダーです。ランチャーはウィンドウを隠しますが起動に失敗し、そのまま"
    "インストーラーの起動に進みます。")
MESSAGE(MSG_PREP_RUNS,
    "runs first with its window hidden, and the launcher waits for its end.",
    "ランチャーのウィンドウを隠して先に実行し、その終了を待ちます。")
// Control characters in a value.
MESSAGE(MSG_VALUE_CONTROL,
    "{key} holds {character}, a control character: a caption or message shows it as a box or "
    "not at all, and a command line hands it on as it is. Remove it.",
    "{key} に制御文字 {character} が含まれています。タイトルやメッセージでは四角で表示される"
    "か表示されず、コマンドラインではそのまま渡されます。取り除いてください。")

// --- ship: the folder as it will go out; sums; the program folder as typed in cmd ---------------

MESSAGE(MSG_SHIP_HEADING,
    "Checked for shipping: {folder}",
    "出荷前の検査: {folder}")
MESSAGE(MSG_SHIP_LEVEL_OK,
    "ok",
    "問題なし")
MESSAGE(MSG_SHIP_LEVEL_NOTE,
    "note",
    "注意")
MESSAGE(MSG_SHIP_READY,
    "{errors}, {warnings}: ready to ship.",
    "{errors}、{warnings}。出荷できます。")
MESSAGE(MSG_SHIP_NOT_READY,
    "{errors}, {warnings}: not ready to ship; mend the rows marked error.",
    "{errors}、{warnings}。まだ出荷できません。エラーの行を直してください。")
MESSAGE(MSG_SHIP_CHECK_LAUNCHER,
    "launcher",
    "ランチャー")
MESSAGE(MSG_SHIP_CHECK_BRAND,
    "brand",
    "ブランド")
MESSAGE(MSG_SHIP_CHECK_SIGNATURE,
    "signature",
    "署名")
MESSAGE(MSG_SHIP_CHECK_INI,
    "installer.ini",
    "installer.ini の検査")
MESSAGE(MSG_SHIP_CHECK_NAME,
    "product name",
    "製品の名前")
MESSAGE(MSG_SHIP_CHECK_SUMS,
    "SHA256SUMS",
    "SHA256SUMS の一覧")
MESSAGE(MSG_SHIP_ROLE_INSTALLER,
    "installer",
    "インストーラー")
MESSAGE(MSG_SHIP_ROLE_PREPARATORY,
    "[SSS] program",
    "[SSS] の準備用のプログラム")
MESSAGE(MSG_SHIP_ROLE_SWITCH,
    "[SWITCH] program",
    "[SWITCH] のプログラム")
MESSAGE(MSG_SHIP_ROLE_RULE,
    "[APP{rule}] program",
    "[APP{rule}] のプログラム")
MESSAGE(MSG_SHIP_LAUNCHER_MISSING,
    "missing: the folder carries no launcher.exe. Copy the branded launcher.exe (launcher-brand "
    "apply writes it) into the folder.",
    "ありません。フォルダーに launcher.exe がありません。ブランドを適用した launcher.exe"
    "（launcher-brand apply で書き込みます）をフォルダーにコピーしてください。")
MESSAGE(MSG_SHIP_LAUNCHER_OK,
    "a launcher ({bits}-bit), readable.",
    "読み取れるランチャー（{bits} ビット）です。")
MESSAGE(MSG_SHIP_BRAND_OK,
    "carries a brand of its own: none of the sample maker's screens, icon, voice clips or "
    "version texts.",
    "独自のブランドが入っています。見本のメーカーの画面、アイコン、音声、バージョン情報の文字列"
    "はありません。")
MESSAGE(MSG_SHIP_SAMPLE,
    "carries the sample maker's {what} ({resources}). Brand it with your own (launcher-brand "
    "apply), or let them through on purpose with --allow-sample {kind}.",
    "見本のメーカーの{what}が入っています（{resources}）。自社のブランドを適用するか"
    "（launcher-brand apply）、意図して残す場合は --allow-sample {kind} を指定してください。")
MESSAGE(MSG_SHIP_SAMPLE_ALLOWED,
    "carries the sample maker's {what} ({resources}), let through with --allow-sample {kind}.",
    "見本のメーカーの{what}が入っています（{resources}）。--allow-sample {kind} により認めます。")
MESSAGE(MSG_SHIP_KIND_VERSION,
    "version texts",
    "バージョン情報の文字列")
MESSAGE(MSG_SHIP_KIND_VOICES,
    "voice clips",
    "音声")
MESSAGE(MSG_SHIP_KIND_SCREENS,
    "screens",
    "画面の画像")
MESSAGE(MSG_SHIP_KIND_ICON,
    "icon",
    "アイコン")
MESSAGE(MSG_SHIP_UNSIGNED,
    "carries no signature. Sign it (docs\\releasing.md, \"Signing on Windows\"), or give "
    "--allow-unsigned when an unsigned folder is meant.",
    "署名がありません。署名してください（docs\\releasing.ja.md の「Windows での署名」）。署名の"
    "ないフォルダーを意図している場合は --allow-unsigned を指定してください。")
MESSAGE(MSG_SHIP_UNSIGNED_ALLOWED,
    "carries no signature, as --allow-unsigned allows.",
    "署名はありませんが、--allow-unsigned により認めます。")
MESSAGE(MSG_SHIP_SIGNATURE_VERIFIED,
    "signed; {verifier} verified the signature.",
    "署名があり、{verifier} で検証できました。")
MESSAGE(MSG_SHIP_SIGNATURE_BROKEN,
    "signed, but the signature does not hold for the file as it is ({detail}): it was changed "
    "after signing. Sign it again, after the last change.",
    "署名はありますが、今のファイルに対して署名が成り立ちません（{detail}）。署名の後で変更"
    "されています。最後の変更の後で、もう一度署名してください。")
MESSAGE(MSG_SHIP_SIGNATURE_UNTRUSTED,
    "signed and intact, but {verifier} does not trust its certificate ({detail}). Sign with a "
    "certificate from an authority Windows trusts; on Linux, name the root of a private one "
    "with --ca ROOT.pem.",
    "署名があり、ファイルも変更されていませんが、{verifier} がその証明書を信頼しません"
    "（{detail}）。Windows が信頼する認証局の証明書で署名してください。Linux では、社内の"
    "認証局のルート証明書を --ca ROOT.pem で指定できます。")
MESSAGE(MSG_SHIP_SIGNATURE_UNVERIFIED,
    "signed; the signature lies where signing tools put it and is well formed, but nothing here "
    "can verify it. Install osslsigncode (sudo apt-get install osslsigncode), or run "
    "launcher-check.exe ship on Windows, which asks Windows itself.",
    "署名があり、署名ツールが置く場所に正しい形で入っていますが、ここでは検証できません。"
    "osslsigncode をインストールするか（sudo apt-get install osslsigncode）、Windows で "
    "launcher-check.exe ship を実行してください（Windows 自身が検証します）。")
MESSAGE(MSG_SHIP_SIGNATURE_DAMAGED,
    "carries a signature that is not well formed (not at the end of the file, or not "
    "Authenticode). Sign it again.",
    "署名の形が正しくありません（ファイルの終わりにないか、Authenticode の署名ではありません）。"
    "もう一度署名してください。")
MESSAGE(MSG_SHIP_INI_CLEAN,
    "the lint finds nothing.",
    "lint の指摘はありません。")
MESSAGE(MSG_SHIP_INI_FINDINGS,
    "the lint finds {errors} and {warnings}: {command} shows them.",
    "lint の指摘が {errors}、{warnings}あります。{command} で確認してください。")
MESSAGE(MSG_SHIP_PROGRAM_OK,
    "a Windows program ({bits}-bit).",
    "Windows のプログラム（{bits} ビット）です。")
MESSAGE(MSG_SHIP_INSTALLER_MISSING,
    "missing: without it the launcher closes at the end of its countdown without a word. Put the "
    "installer there.",
    "ありません。これがないと、ランチャーはカウントダウンの終わりに何も表示せずに閉じます。"
    "インストーラーを置いてください。")
MESSAGE(MSG_SHIP_PROGRAM_MISSING,
    "missing: installer.ini makes the launcher start it from here. Put the program there.",
    "ありません。installer.ini により、ランチャーはここからこのプログラムを起動します。"
    "プログラムを置いてください。")
MESSAGE(MSG_SHIP_PROGRAM_FOLDER,
    "a folder, not a program: the launcher cannot start it. Put the program itself there.",
    "プログラムではなくフォルダーです。ランチャーは起動できません。プログラムそのものを"
    "置いてください。")
MESSAGE(MSG_SHIP_PROGRAM_NOT_WINDOWS,
    "not a Windows program: the launcher cannot start it. Put the program itself there.",
    "Windows のプログラムではありません。ランチャーは起動できません。プログラムそのものを"
    "置いてください。")
MESSAGE(MSG_SHIP_PROGRAM_OUTSIDE,
    "lies outside the folder, so it does not ship with it: it must be on the users' machines.",
    "フォルダーの外にあるため、一緒には出荷されません。利用者のコンピューターにあるものでなければ"
    "なりません。")
MESSAGE(MSG_SHIP_NAME_OK,
    "[APP{rule}]: the key's DisplayName \"{name}\" names the product in the already-installed "
    "message.",
    "[APP{rule}]: 「インストール済み」のメッセージでは、キーの DisplayName「{name}」が製品の"
    "名前になります。")
MESSAGE(MSG_SHIP_NAME_EMPTY,
    "[APP{rule}]: the key {key} has no DisplayName, so the already-installed message's second "
    "line, the product's name, is empty. Point KEY at the product's own key under "
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall, which carries its DisplayName.",
    "[APP{rule}]: キー {key} に DisplayName がないため、「インストール済み」のメッセージの 2 行目"
    "（製品の名前）が空になります。KEY には、DisplayName を持つ "
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall の下の製品のキーを指定してください。")
MESSAGE(MSG_SHIP_NAME_ABSENT,
    "[APP{rule}]: the key {key} is not in this export, so its DisplayName goes unchecked.",
    "[APP{rule}]: キー {key} がこのエクスポートにないため、DisplayName は確認していません。")
MESSAGE(MSG_SHIP_NAME_UNCHECKED,
    "[APP{rule}]: the already-installed message names the product by the DisplayName of {key}; "
    "give --registry FILE.reg, exported from a machine with the product, to check it has one.",
    "[APP{rule}]: 「インストール済み」のメッセージは、{key} の DisplayName で製品を示します。"
    "DisplayName があることを確かめるには、製品が入ったコンピューターから書き出した "
    "--registry FILE.reg を指定してください。")
MESSAGE(MSG_SHIP_SUMS_WRITTEN,
    "written: the SHA-256 of the folder's {count} files.",
    "書き込みました。フォルダーの {count} 個のファイルの SHA-256 です。")
MESSAGE(MSG_SHIP_SUMS_VERIFIED,
    "verified: the {count} files listed are as listed, and no other file is in the folder.",
    "照合しました。一覧の {count} 個のファイルはどれも一覧のとおりで、ほかのファイルはありま"
    "せん。")
MESSAGE(MSG_SHIP_SUMS_DIFFER,
    "differs from the folder ({what}). Once the folder is as it will ship, delete SHA256SUMS and "
    "run again with --sums to write it anew.",
    "フォルダーと一致しません（{what}）。フォルダーを出荷するとおりにしてから、SHA256SUMS を"
    "削除し、--sums を付けてもう一度実行して書き直してください。")
MESSAGE(MSG_SHIP_SUMS_CHANGED,
    "changed: {files}",
    "変更: {files}")
MESSAGE(MSG_SHIP_SUMS_MISSING,
    "missing: {files}",
    "なし: {files}")
MESSAGE(MSG_SHIP_SUMS_UNLISTED,
    "not listed: {files}",
    "一覧にない: {files}")
MESSAGE(MSG_SHIP_SUMS_NOT_WRITTEN,
    "not written: the folder fails the checks above.",
    "上の検査に通らないため、書き込んでいません。")
MESSAGE(MSG_SHIP_SUMS_UNREADABLE,
    "{file} cannot be read, so the list cannot be made.",
    "{file} を読み取れないため、一覧を作れません。")
MESSAGE(MSG_SHIP_SUMS_MALFORMED,
    "not a SHA256SUMS list: a line is not \"digest  path\" as sha256sum writes it.",
    "SHA256SUMS の一覧ではありません。sha256sum が書く「ダイジェスト  パス」の形でない行が"
    "あります。")
MESSAGE(MSG_SHIP_SUMS_CANNOT_WRITE,
    "cannot be written ({reason}).",
    "書き込めません（{reason}）。")
MESSAGE(MSG_ERR_FOLDER_QUOTE,
    "--program-folder {folder}: a folder's name holds no quotation mark. In cmd a backslash before "
    "a closing quotation mark keeps the mark, and the rest of the line joins the folder: \"D:\\\" "
    "gives D:\" and what follows. Write D:\\ without quotation marks, or \"D:\\\\\" with the "
    "backslash doubled",
    "--program-folder {folder}: フォルダーの名前に引用符は含まれません。cmd では、閉じる引用符の"
    "直前の円記号（\\）が引用符を残し、行の残りがフォルダーの一部になります（\"D:\\\" は D:\" "
    "とその後ろの文字になります）。D:\\ のように引用符なしで書くか、\"D:\\\\\" のように円記号を"
    "二つ重ねてください")
MESSAGE(MSG_ERR_FOLDER_NOT_FULL,
    "--program-folder {folder}: not a full path. Give a drive and its folders (D:\\ or "
    "C:\\dist\\) or a network path (\\\\server\\share\\dist\\); in cmd, single "
    "quotation marks are part of the text",
    "--program-folder {folder}: 完全なパスではありません。ドライブとフォルダー（D:\\ や "
    "C:\\dist\\）か、ネットワークのパス（\\\\server\\share\\dist\\）を指定してください。cmd "
    "では、一重引用符（'）も文字の一部になります")
MESSAGE(MSG_ERR_BAD_SAMPLE_KIND,
    "--allow-sample: {value} is no kind of the sample maker's content (choose from {kinds})",
    "--allow-sample: {value} は見本のメーカーのものの種類ではありません（{kinds} から選んで"
    "ください）")
MESSAGE(MSG_LINT_SUMMARY_ASSUMED,
    "{errors}, {warnings} (paths judged as if the launcher ran from {folder}: --program-folder "
    "names the folder it will run from)",
    "{errors}、{warnings}（パスは、ランチャーが {folder} にあるものとして判定しました。"
    "--program-folder で実際のフォルダーを指定できます）")
MESSAGE(MSG_SAMPLE_LAUNCHER,
    "the launcher {file} still carries the sample maker's content ({kinds}): brand it before you "
    "ship it (launcher-brand apply), then check the folder as it will ship with launcher-check "
    "ship.",
    "ランチャー {file} に、見本のメーカーのもの（{kinds}）がまだ入っています。出荷する前にブランドを"
    "適用し（launcher-brand apply）、出荷するとおりのフォルダーを launcher-check ship で検査して"
    "ください。")
MESSAGE(MSG_SIM_PROGRAM_FOLDER_ASSUMED,
    "Program folder: {folder} (assumed: --program-folder names the folder the launcher will run "
    "from)",
    "ランチャーのフォルダー: {folder}（仮の場所です。--program-folder で実際のフォルダーを指定"
    "できます）")
MESSAGE(MSG_SIM_NO_DISPLAY_NAME,
    "warning: the key of [APP{rule}] has no DisplayName, so the message's second line, the "
    "product's name, is empty. Point KEY at the product's own key under "
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall, which carries its DisplayName.",
    "警告: [APP{rule}] のキーに DisplayName がないため、メッセージの 2 行目（製品の名前）が空"
    "です。KEY には、DisplayName を持つ SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall "
    "の下の製品のキーを指定してください。")
MESSAGE(MSG_SIM_DOUBLED_SEPARATOR,
    "(The launcher puts two backslashes after its folder in this path; Windows reads them as "
    "one.)",
    "（ランチャーはこのパスでフォルダーの後ろに円記号を二つ続けますが、Windows は一つとして"
    "読みます。）")
MESSAGE(MSG_UTF16_CHAR_REPLACEABLE,
    "the character {character} ({shown}) has no form in code page 932: the launcher sees '?' in its "
    "place. Japanese text writes {replacement} there.",
    "文字 {character}（{shown}）はコードページ 932 にないため、ランチャーには代わりに '?' が渡り"
    "ます。日本語の文章では、代わりに「{replacement}」と書きます。")
MESSAGE(MSG_DOUBLE_CLICKED,
    "launcher-check.exe is a command-line program: it works in Command Prompt, not by a double "
    "click. Open Command Prompt in the folder the release zip unpacked into (type cmd in "
    "Explorer's address bar there and press Enter), then type, to check a distribution folder "
    "D:\\dist as it will ship:\n\n    launcher-check.exe ship D:\\dist\n\n"
    "launcher-check.exe --help lists every command; the guide is docs\\configuration.md. Press "
    "Enter to close this window.\n",
    "launcher-check.exe はコマンドラインのプログラムです。ダブルクリックではなく、コマンド "
    "プロンプトで使います。リリースの zip を展開したフォルダーでコマンド プロンプトを開き"
    "（エクスプローラーでそのフォルダーのアドレスバーに cmd と入力して Enter キーを押します）、"
    "配布フォルダー D:\\dist を出荷するとおりに検査するには、次のように入力してください:\n\n    "
    "launcher-check.exe ship D:\\dist\n\nlauncher-check.exe --help ですべてのコマンドを表示"
    "します。説明書は docs\\configuration.ja.md です。Enter キーを押すと、このウィンドウを閉じ"
    "ます。\n")
